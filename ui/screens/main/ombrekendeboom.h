#pragma once
// The main window's navigation tree. A caption longer than the tree is wide
// (the estate's rubrics) wraps at its spaces onto more lines instead of
// losing its end, and the tree is never narrower than the longest word of
// any caption at its level needs, so that every caption can wrap whole.
//
// Each row is measured at the width the tree leaves its text with the
// vertical scroll bar shown: a row's height does not depend on whether the
// bar shows (that would make the bar come and go as rows grow and shrink).
// The rows are measured again when the tree's width changes. The view
// scrolls by pixels: scrolling by rows assumes that as many rows fit
// anywhere in the tree as at its end, which rows of unequal height break
// (scrollToItem then leaves a row below the view).
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <functional>

class TOmbrekendeBoom : public QTreeWidget {
 public:
  explicit TOmbrekendeBoom(QWidget* ouder = nullptr);
  ~TOmbrekendeBoom() override;
  // The narrowest the tree may be while no caption holds a longer word;
  // gewijzigd runs whenever the tree's minimum width changes (empty: none).
  void ZetMinsteBreedte(int breedte, std::function<void()> gewijzigd);
  // The most the longest word may ask of the tree's minimum (0: no limit):
  // on a screen too narrow for it, the tree gives way and a word that does
  // not fit loses its end.
  void ZetHoogsteMinimum(int breedte);
  // The width the tree needs to show the longest word of every caption at
  // its level: the item's margins and icon, the vertical scroll bar and the
  // frame included (0 for an empty tree).
  int WoordBreedte() const;
  // The same for captions the tree does not hold yet, at a level (0 the
  // top), with a warning's icon: what the tree will need once a screen
  // made later adds them.
  int WoordBreedte(const QStringList& teksten, int niveau) const;
  // The width a row's text is measured at: the column (the view's width
  // with the vertical scroll bar shown) less its level's indentation.
  int TekstBreedte(const QModelIndex& index) const;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  int KolomBreedte() const;
  void ZetMinimum();
  // The widest word of a caption in its font, measured once per caption
  // and font (the tree is built a node at a time, each one asking for the
  // minimum again).
  struct Woordmaat {
    QString tekst;
    QFont font;
    int breedte = 0;
  };
  int LangsteWoord(const QTreeWidgetItem* item) const;
  mutable QHash<const QTreeWidgetItem*, Woordmaat> woordmaten_;
  int gemeten_ = -1;
  int basis_ = 0;
  int hoogste_ = 0;
  std::function<void()> gewijzigd_;
};
