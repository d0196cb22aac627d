#pragma once
// A row of tabs standing on a baseline, the selected one joining the page
// below. Tabs whose captions are not listed in TabActive are grey and cannot
// be chosen; a small two-arrow scroller shifts the first visible tab when the
// tabs do not fit.
#include <QColor>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui/controls/controlfouten.h"

class TNbTabset;

// Raised for a tab index outside -1 .. count - 1.
class ETabsetFout : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};

// The two-arrow scroller at the right end of a tab set.
class TtsScroller : public QWidget {
  Q_OBJECT
 public:
  explicit TtsScroller(QWidget* parent = nullptr);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  int Change = 1;
  // Min only takes values below Max, Max only values above Min.
  void SetMin(int v);
  void SetMax(int v);
  void SetPosition(int v);
  bool LinksKan() const { return position_ > min_; }
  bool RechtsKan() const { return position_ < max_; }
  bool IngedruktLinks() const { return pressing_ && down_ && !rechts_; }
  bool IngedruktRechts() const { return pressing_ && down_ && rechts_; }
  std::function<void()> OnClick;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool overArrow(int x) const { return rechts_ ? x >= width() / 2 : x < width() / 2; }
  int min_ = 0, max_ = 0, position_ = 0;
  bool pressing_ = false, down_ = false, rechts_ = false;
};

// The captions of one tab set; keeps the tab set's selection in step.
class TNbTabList {
 public:
  explicit TNbTabList(TNbTabset* owner) : owner_(owner) {}
  int Count() const { return static_cast<int>(items_.size()); }
  const QString& operator[](int i) const { return items_[i]; }
  const QStringList& Strings() const { return items_; }
  int IndexOf(const QString& s) const { return static_cast<int>(items_.indexOf(s)); }
  void Add(const QString& s);
  void AddStrings(const QStringList& list);
  void Insert(int index, const QString& s);
  void Put(int index, const QString& s);
  void Delete(int index);
  void Clear();

 private:
  friend class TNbTabset;
  TNbTabset* owner_;
  QStringList items_;
};

class TNbTabset : public QWidget {
  Q_OBJECT
 public:
  explicit TNbTabset(QWidget* parent = nullptr);

  TNbTabList& Tabs() { return tabs_; }
  const TNbTabList& Tabs() const { return tabs_; }
  // Copies the captions; selects the first tab when there is one.
  void SetTabs(const QStringList& tabs);
  const QStringList& TabActive() const { return active_; }
  void SetTabActive(const QStringList& active);

  int TabIndex() const { return tabIndex_; }
  // Raises ETabsetFout ("Tab index out of bounds") outside -1 .. count - 1.
  // A change made in code fires no event.
  void SetTabIndex(int index);
  int FirstIndex() const { return firstIndex_; }
  void SetFirstIndex(int index);
  int VisibleTabs() const { return visibleTabs_; }

  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool on);
  int StartMargin() const { return startMargin_; }
  int EndMargin() const { return endMargin_; }
  void SetStartMargin(int v);
  void SetEndMargin(int v);

  QColor SelectedColor() const { return selectedColor_; }
  QColor UnselectedColor() const { return unselectedColor_; }
  QColor SelectedTextcolor() const { return selectedTextColor_; }
  QColor BackgroundColor() const { return backgroundColor_; }
  void SetSelectedColor(const QColor& c);
  void SetUnselectedColor(const QColor& c);
  void SetSelectedTextcolor(const QColor& c);
  void SetBackgroundColor(const QColor& c);

  // The computed tab height.
  int TabHoogte() const { return h_; }
  TtsScroller* Scroller() const { return scroller_; }
  // Start x and width of each tab laid out at the last paint.
  struct TabPlek {
    int x, breedte;
  };
  const std::vector<TabPlek>& Plekken() const { return plekken_; }

  // Asked before a change made with the mouse.
  std::function<void(TNbTabset* sender, int newTab, bool& allowChange)> OnChange;
  // Fired after a change made with the mouse or a deletion of the selected tab.
  std::function<void(TNbTabset* sender)> OnClick;

  // Edge width and text margins shared by every tab set.
  static int EdgeWidth();
  static int TekstMarge();
  // On a screen of the smallest class a scaled tab set narrows the edges (7)
  // and text margins (8) for every tab set from then on.
  static void PasAanVoorKleinScherm();
  static void HerstelMaten();  // the default measures (tests)

  // Lays out the tabs as a paint would (also done by paintEvent).
  void Indelen();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  friend class TNbTabList;
  void lijstGewijzigd() { update(); }
  void ingevoegd(int index);
  void verwijderd(int index);
  void geleegd();
  void maakRanden();
  int layout(int startX, int stopX);
  int tekstBreedte(int index) const;
  void pasEersteAan();
  bool magWisselen(int index);

  TNbTabList tabs_;
  QStringList active_;
  int tabIndex_ = -1;
  int firstIndex_ = 0;
  int visibleTabs_ = 0;
  bool autoScroll_ = true;
  int startMargin_ = 5, endMargin_ = 5;
  QColor selectedColor_, unselectedColor_, selectedTextColor_ = Qt::black, backgroundColor_;
  int h_ = 20;
  bool fixPositie_ = false;
  bool doorGebruiker_ = false;
  std::vector<TabPlek> plekken_;
  TtsScroller* scroller_;
  QPixmap randen_[4];  // selected-left, unselected-left, selected-right, unselected-right
};
