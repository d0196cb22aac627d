#pragma once
// The acquirer dialog TErfVerkDlg: one acquirer record (list 0) or the
// record of that acquirer's partner (list 1, the same number), on eleven
// pages built from their tables (verkrijgertabel.h). The main window's
// current acquirer (verkrijgershoofd.h) says which record is edited; the
// dialog keeps no copy of it.
#include <string>

#include "ui/screens/verkrijgers/paginadlg.h"

class QLabel;
class QPushButton;

class TErfVerkDlg : public TPaginaDlg {
  Q_OBJECT
 public:
  explicit TErfVerkDlg(QWidget* eigenaar);

  paginatabel::TKoppelContext KoppelContext() const;

  void InitVarList() override;
  void UpdateTekst() override;
  void VulHelpOnderwerp() override;
  void VulPaginaTitel() override;
  void VerversNaWijziging() override;
  bool ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) override;

  // ---- Commands ----
  void bVorigeClick();
  void bVolgendeClick();
  void bVerkEchtClick();
  void lCatBClick(char letter);
  void CopyPersonalia();
  void lbFictiesClick() { TabSetChange(4); }

 protected:
  void BouwVerder() override;
  void PaginaGebouwd(int pagina, QWidget* inhoud) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void ZetVerkrijgerKnoppen();
  void ZetPartnerKnop();
  QLabel* wieIsWie_ = nullptr;
  QPushButton* verkEcht_ = nullptr;
  QWidget* verkrijgerPanel_ = nullptr;
  QPushButton* vorige_ = nullptr;
  QPushButton* volgende_ = nullptr;
  QLabel* partnerHint_ = nullptr;
};
