#pragma once
// The capitalisation calculator's own step: the two dates of the dialog
// replace a typed age, then the valuation module capitalises
// (BerekenKapitalisatie works on the Kapitalisatie... variables).
#include <string>

// The dialog's own variables; emptied at every opening.
struct TKapitaliserenGegevens {
  std::string DatumBerekening;   // "ddmmyyyy"
  std::string GeboortedatumLL;   // "ddmmyyyy"
};
TKapitaliserenGegevens& KapitaliserenGegevens();

// The computation of the dialog's update cycle. With both dates filled the
// age becomes the completed years (0 when a date is not valid). False when
// the arithmetic overflowed: the results are then 0.
bool KapCalcPagina(TKapitaliserenGegevens& g);

// "Overnemen uit aangifte": the calculation date becomes the date of death,
// the birth date the surviving partner's; then the step above runs.
bool KapOvernemenUitAangifte(TKapitaliserenGegevens& g, const std::string& overlijdensdatum,
                             const std::string& geboortedatumPartner);

// The age label for the dependency "1", "2", "3"; otherwise vorige stays.
std::string KapLeeftijdLabel(const std::string& afhankelijk, const std::string& vorige);
