#pragma once
// The incremental text search over the navigation tree's page headings and
// the label texts on the screens' pages. A modeless dialog kept by the main
// window: its list is built once (again when "Alleen in inhoudsopgave
// zoeken" changes), its search history lasts as long as the dialog.
// Choosing an entry hides the dialog, opens the page and lets the label the
// text came from blink for about 3.3 seconds.
#include <QPointer>
#include <QTimer>
#include <string>
#include <vector>

#include "foundation/tcolor.h"
#include "ui/controls/zyllabel.h"
#include "ui/framework/dialogs/zoeklijst.h"
#include "ui/framework/forms/zyldlgform.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class TZylCheckBox;

class TZoekDlgExt1 : public TZylDlgForm {
  Q_OBJECT
 public:
  // The owner must be the main window; otherwise EigenaarFout is set and
  // every handler does nothing.
  explicit TZoekDlgExt1(QWidget* eigenaar);
  ~TZoekDlgExt1() override;

  // The searchable entries: the tree's page headings and, unless the
  // short mode is ticked, the screens' label texts; sorted.
  void BouwLijst();
  // The search for the present text (every change of the search line).
  void Entry1Change();
  // The selection display: the page path of the selected row.
  void lboxContentsClick();
  // Goes to the selected row's page (nothing without a selection).
  void GaNaarGevonden();

  const ZylForms::TZoekLijst& Lijst() const { return lijst_; }
  // The texts searched before, newest first.
  std::vector<std::string> Historie() const;
  // The label that blinks (nullptr when none).
  TZylCustomLabel* GevondenControl() const { return gevonden_; }
  TColor OudeKleur() const { return oudeKleur_; }
  int KnipperTeller() const { return teller_; }
  bool EigenaarFout() const { return eigenaarFout_; }
  bool Opgebouwd() const { return opgebouwd_; }

  QLabel* NewLabel1;
  QComboBox* Entry1;
  QListWidget* lboxContents;
  TZylCheckBox* cbShortMode;
  QPushButton* ZoekButton1;
  QPushButton* bbhelp;
  QGroupBox* GroupBox1;
  QLabel* Desc;
  QLabel* RecMax1;
  QTimer Timer1;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* object, QEvent* e) override;
  // The search line, the list and the search button take part in the tab
  // order and focus handling as controls without a variable.
  void InitVarList() override;

 private:
  void VoegKnopenToe();
  void VoegSchermTekstenToe();
  void Knipper();
  // The entry shown in a row, or nullptr.
  const ZylForms::TZoekInfo* InfoVanRij(int rij) const;

  TZylHoofdForm* hoofd_ = nullptr;
  ZylForms::TZoekLijst lijst_;
  std::vector<int> rijen_;  // list position of each shown row
  QPointer<TZylCustomLabel> gevonden_;
  TColor oudeKleur_ = 0;
  int teller_ = 0;
  bool opgebouwd_ = false;
  bool eigenaarFout_ = false;
};
