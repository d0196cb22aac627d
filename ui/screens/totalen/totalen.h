#pragma once
// The totals screen "Totalen": the estate totals in the private, community
// and estate columns, the estate balance, the estate-level fictions (the
// dwelling and other assets transferred during life, the rights on
// benefits from a company, the earlier inheritance, the separated private
// assets), the effect of refused legacies and the informative legitimate
// portion, on eight pages built from their tables (totalentabel.h).
//
// The table-of-contents entries carry the page captions (so the paths are
// "\Totalen\Ficties 3" and the like, as the checks jump to them); the
// descriptive texts are the entries' second texts.
#include <memory>
#include <string>
#include <vector>

#include "ui/framework/forms/tocrec.h"
#include "ui/screens/paginatabel/tabelscherm.h"
#include "ui/screens/totalen/totalentabel.h"

class TfTotalen : public paginatabel::TTabelScherm {
  Q_OBJECT
 public:
  explicit TfTotalen(QWidget* parent = nullptr);

  // The base's binding after the shown values were brought up to date.
  void InitVarList() override;
  // The whole recalculation, then the page's own step. A recalculation
  // error goes on to the caller (a grid cell then takes the input back).
  void CalcPagina() override;
  void UpdateTekst() override;
  void VulPaginaTitel() override;
  void Herbereken() override;
  void VulTocLijst() override {}
  void RegistreerToc() override;
  void VorigeSubForm() override;
  void VolgendeSubForm() override;

  // "Kopieer adres overledene" on page 2.
  void ebFictWoningKopieerAdresClick();
  // "Vorige APV" (-1) and "Volgende APV" (+1) on page 5.
  void APVKnop(int richting);
  // A label with a page path: the estate screen's rubric.
  void HyperlinkJumpClick(const std::string& link);

  const totalen::TSchermWaarden& Waarden() const { return waarden_; }
  totalen::TSchermWaarden& Waarden() { return waarden_; }
  const std::vector<std::unique_ptr<TTocRec>>& TocRecs() const { return tocRecs_; }

 protected:
  void PaginaKlaar(QWidget* pagina) override;

 private:
  void WerkWaardenBij();

  totalen::TSchermWaarden waarden_;
  std::vector<std::unique_ptr<TTocRec>> tocRecs_;  // the main window points into them
};

namespace totalen {
inline constexpr const char* kSchermNaam = "Totalen";
}  // namespace totalen
