#pragma once
// The estate screen "Bezit": the rubric list over the notebook of fourteen
// pages. A rubric of specificatieregels shows them in one grid whose
// columns, headers and totals follow the rubric; the overview shows the
// estate results; the record rubrics show one record of their table.
// For the screen base a rubric is a choice (Keuze) on its one page: the
// table of contents has one entry per rubric and PgDn/PgUp step through
// the rubrics, then to the next or previous screen.
#include <QTableWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "returndata/calc/rubrictexts.h"
#include "returndata/records/rubrics.h"
#include "ui/controls/zylnb.h"
#include "ui/framework/forms/tocrec.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/paginatabel/paginasbijnodig.h"
#include "ui/screens/paginatabel/paginatabel.h"
#include "ui/screens/paginatabel/schermcontrols.h"

class TCalcLabel;
class TNewLabel;
class TZylListBox;
class TZylCustomLabel;

class TfBezit : public TZylSubForm {
  Q_OBJECT
 public:
  explicit TfBezit(QWidget* parent = nullptr);

  // ---- Controls (also for the tests) ----
  TZylListBox* BoxBezit() const { return boxBezit_; }
  TZylNb* NbBezit() const { return nbBezit_; }
  paginatabel::TSchermGrid* KgCommon() const { return kgCommon_; }
  QTableWidget* DgHeader() const { return dgHeader_; }
  // The page of that kind, its controls made (when the program makes its
  // screens after the first paint, a kind's controls are made when the
  // page is first needed or in a later turn of the event loop).
  QWidget* Pagina(int soort) const;
  bool PaginaGemaakt(int soort) const;
  bool MaakVolgendePagina() override;
  void MaakAllePaginas() override;

  int HuidigeRubriek() const { return huidigeRubriek_; }
  // The lines shown in the line grid, row by row (the spare line
  // last when there is one).
  const std::vector<int>& GridRegels() const { return gridRegels_; }

  // Goes to rubric n (1-based): below 1 the previous screen, above the
  // last the next screen.
  void GaNaarRubriek(int n);
  void BoxBezitClick();
  // After a return was opened: the list's first entry is chosen.
  void NaOpenen();
  // The link of an overview label: the first page whose path, else whose
  // caption, contains it.
  void HyperlinkJumpClick(const std::string& link);
  // "Kopieer adres overledene".
  void CopyPersonaliaTbvEW();
  // A record button of the page kind: -1 previous, +1 next.
  void RecordKnop(int soort, int richting);
  // Refreshes the list entry of rubric n (written only when it changed)
  // and the mark of its table-of-contents entry.
  void VerversLijstRegel(int n);
  // The hidden label whose font colour the notebook and the total labels
  // take when the screen is shown.
  TNewLabel* Voorbeeld() const { return lblVoorbeeld_; }
  QLabel* TotaalLabel(int k) const;
  QLabel* LijnLabel(int k) const;

  std::int32_t GetKeuze() override { return huidigeRubriek_; }
  void SetKeuze(std::int32_t n) override;

  // ---- Overrides of the screen base ----
  void InitVarList() override;
  void CalcPagina() override;
  void UpdateTekst() override;
  void VulPaginaTitel() override;
  void OpschonenGegevens() override;
  void RegistreerToc() override;
  void VulTocLijst() override;
  void Herbereken() override;
  void StartOpPagina(int pagina) override;
  void VolgendePagina() override;
  void VorigePagina() override;
  void KeuzeGewijzigd() override;
  void VorigeSubForm() override;
  void VolgendeSubForm() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void BouwRubriekPagina(QWidget* pagina);
  // The controls of a page kind, with its buttons and links connected.
  void MaakPagina(int soort);
  void KoppelRubriekPagina();
  void VulKoppen();
  void ToonRubriek();
  int Soort() const;
  void BerekenPagina();
  void Bewaar();
  void ZetBewaardTerug();
  // "**" as the second text of rubric n's table-of-contents entry.
  void ZetTocMerk(int n, bool merk);
  void ZetVoorbeeldKleuren();

  paginatabel::TSchermNotebook* nbSfBezit_ = nullptr;
  TZylListBox* boxBezit_ = nullptr;
  TNewLabel* lbIdent_ = nullptr;
  TNewLabel* lbKaartTitel_ = nullptr;
  TNewLabel* lbHuwelijks_ = nullptr;
  TZylNb* nbBezit_ = nullptr;
  QTableWidget* dgHeader_ = nullptr;
  paginatabel::TSchermGrid* kgCommon_ = nullptr;
  std::array<TCalcLabel*, 4> clTotal_{};
  std::array<TNewLabel*, 4> clLine_{};
  QWidget* totaalStrook_ = nullptr;
  // Places the shown totals under their grid columns.
  void PlaatsTotalen(const std::array<int, 4>& kolom, int aantal);
  TNewLabel* lbNietInPrijs_ = nullptr;
  TNewLabel* nlInfoString2_ = nullptr;
  TNewLabel* lblVoorbeeld_ = nullptr;
  std::vector<std::vector<paginatabel::TPaginaRij>> rijen_;
  std::unique_ptr<paginatabel::TPaginasBijNodig> bijNodig_;

  int huidigeRubriek_ = 0;
  int vorigeRubriek_ = -1;
  returndata::TRubriekRec rubriekKopie_;
  std::vector<std::string> tocPaden_;
  std::vector<std::unique_ptr<TTocRec>> tocRecs_;  // the main window points into them
  std::vector<std::string> koptekst1_;
  std::vector<std::string> koptekst2_;
  std::vector<returndata::TRegelKolom> kolommen_;
  std::vector<int> gridRegels_;
  bool volGemeld_ = false;
  // The page's data as the last complete computation left them.
  std::vector<std::uint8_t> bewaard_;
  std::int32_t bewaardAantal_ = 1;
  std::uint8_t* bewaardRecord_ = nullptr;
  bool bezig_ = false;  // GaNaarRubriek's pending events
};
