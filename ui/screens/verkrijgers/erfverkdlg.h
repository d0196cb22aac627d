#pragma once
// The acquirer dialog TErfVerkDlg: one acquirer record (list 0) or the
// record of that acquirer's partner (list 1, the same number), on eleven
// pages built from their tables (verkrijgertabel.h). The main window's
// current acquirer (verkrijgershoofd.h) says which record is edited; the
// dialog keeps no copy of it.
#include <string>

#include "ui/framework/forms/zyldlgform.h"
#include "ui/screens/paginatabel/paginatabel.h"
#include "ui/screens/paginatabel/tabelscherm.h"

class QLabel;
class QPushButton;
class QToolButton;
class TNbTabset;

namespace paginatabel {
class TSchermNotebook;
}

class TErfVerkDlg : public TZylDlgForm {
  Q_OBJECT
 public:
  explicit TErfVerkDlg(QWidget* eigenaar);

  int Pagina() const;
  QWidget* PaginaWidget(int pagina) const;
  paginatabel::TPaginaRijen Rijen(int pagina) const;
  paginatabel::TKoppelContext KoppelContext() const;

  void InitVarList() override;
  void UpdateTekst() override;
  void VulHelpOnderwerp() override;
  void VulPaginaTitel() override;
  void VerversNaWijziging() override;
  void ToonHelpOnderwerp() override {}
  bool ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) override;

  // ---- Commands ----
  void TabSetChange(int tab);
  void spbVorigePagClick();
  void spbVolgendePagClick();
  void spbTerugClick();
  void bVorigeClick();
  void bVolgendeClick();
  void bVerkEchtClick();
  void lCatBClick(char letter);
  void CopyPersonalia();
  void lbFictiesClick() { TabSetChange(4); }
  // The business-number buttons of pages 8 and 9 (stap -1 or +1).
  void WijzigABNummer(int stap);
  void WijzigOndernemingNummer(int stap);
  void HelpKlik();

  TNbTabset* TabSet() const { return tabSet_; }

 protected:
  void BouwVerder() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void ZetVerkrijgerKnoppen();
  void ZetPartnerKnop();
  // Lets the active control finish its input; false when it refuses.
  bool LaatInvoerAf();
  std::vector<paginatabel::TPaginaDef> paginas_;
  TNbTabset* tabSet_ = nullptr;
  paginatabel::TSchermNotebook* boek_ = nullptr;
  QPushButton* vorigePag_ = nullptr;
  QPushButton* volgendePag_ = nullptr;
  QPushButton* terug_ = nullptr;
  QLabel* wieIsWie_ = nullptr;
  QPushButton* verkEcht_ = nullptr;
  QWidget* verkrijgerPanel_ = nullptr;
  QPushButton* vorige_ = nullptr;
  QPushButton* volgende_ = nullptr;
  QLabel* partnerHint_ = nullptr;
  bool toetsGezien_ = false;
};
