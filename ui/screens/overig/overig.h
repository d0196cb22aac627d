#pragma once
// The other-questions screen "Overig", the last screen of the return: the
// print choices, two free explanation texts (the second is also the
// covering annex of the sending), the special situations reported to the
// tax office and the list of annexes, on five pages built from their tables
// (overigtabel.h).
#include <string>

#include "ui/screens/paginatabel/tabelscherm.h"

class TfOverig : public paginatabel::TTabelScherm {
  Q_OBJECT
 public:
  explicit TfOverig(QWidget* parent = nullptr);

  // Entering the screen: an acquirer's fiction for a gift on paper whose
  // interest was not paid ticks "Fictieve verkrijging" (never clears it).
  void StartOpPagina(int pagina) override;
  void Herbereken() override;
  void VulPaginaTitel() override;
  void VorigeSubForm() override;
  void VolgendeSubForm() override {}

  // "Lange regels plakken over meerdere regels": the clipboard's text over
  // the lines of the page's block (pages 1 and 2; elsewhere nothing).
  void ebPlakkenMeerdereRegelsClick();
  // The same with a given text (Windows-1252), for the button and tests.
  void PlakTekst(const std::string& tekst1252);

 protected:
  void PaginaKlaar(QWidget* pagina) override;
};

namespace overig {
inline constexpr const char* kSchermNaam = "Overig";
// Ticks entry 66 when an acquirer of either list has a fiction for a gift
// on paper above 0; true when it did.
bool MarkeerFictieveVerkrijging(returndata::ReturnData& rd);
}  // namespace overig
