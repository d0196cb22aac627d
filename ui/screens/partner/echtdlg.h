#pragma once
// The partner dialog TfEchtDlg ("Partner voor erfbelasting van de
// overledene"): the surviving partner of the deceased as acquirer, on ten
// pages built from their tables (echttabel.h), in the acquirer dialog's
// frame without acquirer stepping and F4. Page 1 carries the two
// optimisation commands of the partner's legacies: the fill-up legacy
// (line 9) and the tax paid on behalf of others (line 10).
#include <string>
#include <vector>

#include "ui/screens/verkrijgers/paginadlg.h"

class TfEchtDlg : public TPaginaDlg {
  Q_OBJECT
 public:
  explicit TfEchtDlg(QWidget* eigenaar);

  void InitVarList() override;
  void CalcPagina() override;
  void UpdateTekst() override;
  void VulHelpOnderwerp() override;
  void VulPaginaTitel() override;
  void VerversNaWijziging() override;
  bool ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) override;

  // ---- Commands ----
  void lblFictiesClick() { TabSetChange(3); }
  // Copies the deceased's address (entry 1) over the partner's (entry 2).
  void CopyPersonalia();
  // "Bereken afvullegaat op" and "Betaalt belasting van".
  void ebCalcAfvullegaatClick();
  void ebBetaaltVruchtgebruikClick();
 protected:
  void BouwVerder() override;
  void PaginaGebouwd(int pagina, QWidget* inhoud) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // Runs one of the optimisations on the current return: its warnings are
  // shown once afterwards, a failed recalculation is reported.
  void Optimaliseer(const std::string& stap, void (*bereken)());
};

namespace partner {
// Opens the partner dialog modally over the main window (or, without one,
// over the owner); the acquirers screen's partner line starts it.
void OpenEchtDlg(QWidget* eigenaar);
}  // namespace partner
