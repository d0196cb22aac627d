#pragma once
// The news dialog: the shown items with their dates, the selected item's
// link in the status bar, "Lees verder..." (opens only absolute http/https
// links in the browser) and "Sluiten".
#include <QDialog>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/framework/newsfeed/rssdata.h"

class QPushButton;
class QStatusBar;

// The list: the wheel moves the selection one row instead of scrolling.
class TRSSLijst : public QTreeWidget {
  Q_OBJECT
 public:
  using QTreeWidget::QTreeWidget;

 protected:
  void wheelEvent(QWheelEvent* e) override;
};

class TRSSReaderDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TRSSReaderDlg(QWidget* eigenaar = nullptr);
  // Fills the list with the items that are shown; shows the dialog modally
  // when there is at least one row. Always true.
  bool ToonBerichten(const std::vector<TRSSData>& lijst);
  // Opens the selected item's link when it may be opened.
  void LeesVerder();

  TRSSLijst* Lijst() const { return lv_; }
  QPushButton* LeesVerderKnop() const { return leesVerder_; }
  QStatusBar* Status() const { return status_; }

  // Tests: runs instead of the modal show.
  static void ZetToonHaak(std::function<void(TRSSReaderDlg&)> haak);
  // Tests: what opens a link (default: the browser).
  static void ZetOpener(std::function<bool(const std::string&)> opener);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  const TRSSData* Geselecteerd() const;
  TRSSLijst* lv_;
  QPushButton* leesVerder_;
  QStatusBar* status_;
  std::vector<TRSSData> items_;
};
