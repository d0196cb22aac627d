#pragma once
// The personal-data screen "Personalia": the deceased's personal data and
// partner situation, the children and the absence of a will, the content of
// the will, the notary and the executor, and the sender and the contact
// person, on five pages built from their tables (personaliatabel.h).
//
// The screen owns the return's data: its hooks make and clear the return's
// records and read and write the return file for the main window's file
// flow. The records live for the whole run (controls are bound to them).
#include <string>

#include "ui/screens/paginatabel/tabelscherm.h"

class TfPersonalia : public paginatabel::TTabelScherm {
  Q_OBJECT
 public:
  explicit TfPersonalia(QWidget* parent = nullptr);
  // Gives the main window's currency indicator back before the pages go.
  ~TfPersonalia() override;

  // The page calculation: the date of death moved into 2021, the sending
  // menu, the personal-data step, the country names, then the whole
  // recalculation. A recalculation error goes on to the caller (a grid
  // cell then takes the input back).
  void CalcPagina() override;
  void UpdateTekst() override;
  void VulPaginaTitel() override;
  void VulHelpOnderwerp() override;
  // Page 0 cannot be left without a date of death and a partner situation,
  // unless the return is read-only here.
  bool MagPaginaVerlaten() override;
  void Herbereken() override;
  void VorigeSubForm() override {}
  void VolgendeSubForm() override;

  // The copy buttons of page 4; errors are shown, none goes further.
  void ZylSpeedButton1Click();
  void ZylSpeedButton2Click();
  void ZylSpeedButton3Click();

 protected:
  void PaginaKlaar(QWidget* pagina) override;
};

namespace personalia {
// The screen's registration name.
inline constexpr const char* kSchermNaam = "Personalia";
}  // namespace personalia
