/*
 * Runs the totals screen: it connects the buttons and links of its pages, recalculates the return
 * and keeps the few shown values that the return does not hold in that form. The page tables bind
 * to waarden_, so WerkWaardenBij has to run before the binding and again after each calculation.
 * CalcPagina does the whole recalculation and then the step of the current page. The remaining
 * methods cover texts, table of contents, moving to the neighbouring screens and the three user
 * actions.
 */
#include "ui/screens/totalen/totalen.h"

#include <QToolButton>
#include <algorithm>
#include <cstdlib>

#include "platform/checked.h"
#include "platform/codec1252.h"
#include "returndata/calc/business.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/personchecks.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/transfers.h"
#include "returndata/records/persons.h"
#include "returndata/records/rubrictotals.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zyllabel.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/paginatabel/paginabouwer.h"
#include "ui/screens/personalia/personaliahoofd.h"
#include "ui/screens/totalen/totalenregels.h"

namespace {

namespace AdresNr = returndata::AdresNr;
// These two numbers must equal the ones in the page tables, which bind the same address and person
// to the input fields.
constexpr int kAdresWoning = 5;
constexpr int kPersoonInsteller = 5;
// The separated private assets share OndernemingTabel with other entries and occupy 11 to 13.
constexpr int kEersteAPV = 11;
constexpr int kLaatsteAPV = 13;



}  // namespace

// The base is constructed before waarden_, so the tables may only keep a reference to it here and
// not read a value yet.
TfTotalen::TfTotalen(QWidget* parent) : TTabelScherm(parent, totalen::TotalenPaginas(waarden_)) {
  setObjectName(totalen::kSchermNaam);
  Boek()->setObjectName("NbSfTotalen");
}

// Called with one page at a time; a control that is on another page is not found and is skipped.
void TfTotalen::PaginaKlaar(QWidget* pagina) {
  if (auto* k = paginatabel::ZoekControl<QToolButton>(pagina, "ebFictWoningKopieerAdres"))
    connect(k, &QToolButton::clicked, this, [this] { ebFictWoningKopieerAdresClick(); });
  if (auto* k = paginatabel::ZoekControl<QToolButton>(pagina, "btVorigeAPV"))
    connect(k, &QToolButton::clicked, this, [this] { APVKnop(-1); });
  if (auto* k = paginatabel::ZoekControl<QToolButton>(pagina, "btVolgendeAPV"))
    connect(k, &QToolButton::clicked, this, [this] { APVKnop(+1); });
  for (const totalen::TRubriekLink& l : totalen::RubriekLinks())
    if (auto* label = paginatabel::ZoekControl<TZylCustomLabel>(pagina, l.label)) {
      label->SetHyperlink(l.link);
      label->SetHotTrack(true);
      // The link is read from the label at the click, so the handler need not hold a copy.
      label->HyperlinkHandler = [this](TZylCustomLabel* lb) { HyperlinkJumpClick(lb->Hyperlink()); };
    }
}

// Refreshes waarden_ from the return and also pulls HuidigAPVNummer back into range, which the
// field functions of the tables rely on.
void TfTotalen::WerkWaardenBij() {
  returndata::ReturnData& rd = Aangifte();
  // The other costs are kept as a negative total; the screen subtracts
  // them as a positive amount.
  const std::int32_t kosten = rd.RubriekTotalen.get(returndata::Rubriektotaal::OverigeKosten);
  // -1250 is shown as 1250. The lowest 32-bit value has no positive counterpart and becomes the
  // highest one.
  waarden_.kostenNalatenschap = kosten == INT32_MIN ? INT32_MAX : std::abs(kosten);
  rd.HuidigAPVNummer = std::clamp(rd.HuidigAPVNummer, kEersteAPV, kLaatsteAPV);
  // Entries 11, 12 and 13 are shown as 1, 2 and 3.
  waarden_.apvVolgnummer = rd.HuidigAPVNummer - kEersteAPV + 1;
}

void TfTotalen::InitVarList() {
  WerkWaardenBij();
  TTabelScherm::InitVarList();
}

// The page step works on the results of the full recalculation and so comes after it. Pages 0 and
// 1 have no step of their own.
void TfTotalen::CalcPagina() {
  TTabelScherm::CalcPagina();
  returndata::ReturnData& rd = Aangifte();
  ::HerberekenAangifte();
  switch (HuidigePagina()) {
    case totalen::kPaginaFicties1:
      // This step is followed by a second full recalculation, so that the totals are worked out
      // again after it.
      BerekenWoningOverdracht();
      ::HerberekenAangifte();
      break;
    case totalen::kPaginaFicties2: BerekenVermogensOverdrachten(); break;
    case totalen::kPaginaFicties3: ControleerPersoon(rd.Persoon(kPersoonInsteller)); break;
    case totalen::kPaginaFicties4: BerekenOndernemingen(); break;
    case totalen::kPaginaGeweigerd: BerekenKeuzeverschilTotalen(); break;
    case totalen::kPaginaBijzonder: BerekenLegitiemePortie(); break;
    default: break;
  }
  // Last, because the steps above may have changed the costs total.
  WerkWaardenBij();
}

void TfTotalen::UpdateTekst() {
  TTabelScherm::UpdateTekst();
  // The rules span the pages; a page not made yet gets them when shown.
  paginatabel::PasToestandenToe(this, totalen::TotalenRegels(Aangifte(), totalen::HuidigeVlaggen()),
                                [this](const std::string& id) { return OpOngemaaktePagina(id); });
  // The label keeps its old size when its text changes, so it is fitted to the new one.
  for (const char* id : {"lbBurgStaat0", "lbBurgStaat1"})
    if (QWidget* l = paginatabel::ZoekControl(this, id)) l->adjustSize();
  Boek()->update();
}

void TfTotalen::VulPaginaTitel() {
  TTabelScherm::VulPaginaTitel();
  PaginaTitel = totalen::PaginaTitel(HuidigePagina());
}

void TfTotalen::Herbereken() {
  TTabelScherm::Herbereken();
  personalia::ToonStatusOpPagina(GetPaginaOuder());
}

void TfTotalen::RegistreerToc() {
  // The base finds the screen's number; the entries are the screen's own
  // and one per page, whose text (and so path) is the page caption.
  TTabelScherm::RegistreerToc();
  // Without a main window there is no table of contents to fill.
  if (!::HoofdForm) return;
  const int nr = ::HoofdForm->SubFormNummer(SchermNaam());
  ::HoofdForm->VoegTocRecToe(TSchermTocRec{1, SchermNaam(), -1, ""}, nr);
  for (int p = 0; p < AantalPaginas(); ++p) {
    auto rec = std::make_unique<TTocRec>();
    rec->Tekst = PaginaLijst()[static_cast<std::size_t>(p)];
    rec->Niveau = 2;
    rec->PaginaNr = p;
    rec->PaginaTekst = totalen::TocTekst(p);
    rec->KnoopTekst = totalen::TocTekst(p);
    ::HoofdForm->VoegTocRecToe(*rec, nr);
    // Moving the unique_ptr leaves the record at its address, so the main window's pointer stays
    // good when the vector grows. The registration has to come first, as rec is empty afterwards.
    tocRecs_.push_back(std::move(rec));
  }
}

// The current page may refuse to be left, for example on wrong input; then the screen stays.
void TfTotalen::VorigeSubForm() {
  if (!VerlaatPagOk()) return;
  personalia::PersonaliaHoofd().StartSubForm("Bezit", 0);
}

void TfTotalen::VolgendeSubForm() {
  if (!VerlaatPagOk()) return;
  personalia::PersonaliaHoofd().StartSubForm("Verkrijgers", 0);
}

void TfTotalen::ebFictWoningKopieerAdresClick() {
  ZylForms::Afgeschermd("Kopieer adres overledene", [this] {
    returndata::ReturnData& rd = Aangifte();
    // Overwrites the whole address of the dwelling, including anything typed there before.
    rd.Adres(kAdresWoning).copyFrom(rd.Adres(AdresNr::Overledene));
    GegevensGewijzigd = true;
    VerversNaWijziging();
    wtAlg32::ToonAlleVariabelen();
  });
}

// Steps to another entry without wrapping: at 13 a further +1 stays at 13, at 11 a -1 stays at 11.
void TfTotalen::APVKnop(int richting) {
  ZylForms::Afgeschermd(richting < 0 ? "Vorige APV" : "Volgende APV", [this, richting] {
    // Input still in a cell has to be finished first, because after the step the same controls
    // stand for another entry.
    if (!ControleerActieveControl()) return;
    returndata::ReturnData& rd = Aangifte();
    rd.HuidigAPVNummer = std::clamp(rd.HuidigAPVNummer + richting, kEersteAPV, kLaatsteAPV);
    WerkWaardenBij();
    VerversNaWijziging();
  });
}

void TfTotalen::HyperlinkJumpClick(const std::string& link) {
  if (link.empty() || !::HoofdForm) return;
  ZylForms::Afgeschermd("Naar rubriek", [&] { ::HoofdForm->ZoekTocRecMetSubstring(link); });
}
