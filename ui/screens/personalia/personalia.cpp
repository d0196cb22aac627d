#include "ui/screens/personalia/personalia.h"

#include <QToolButton>

#include "foundation/countries.h"
#include "foundation/dates.h"
#include "foundation/formservices.h"
#include "foundation/valuekinds.h"
#include "foundation/paths.h"
#include "foundation/zylfouten.h"
#include "platform/messages.h"
#include "returndata/calc/estate.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/personalia.h"
#include "returndata/calc/personchecks.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/office.h"
#include "returndata/records/persons.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/scalarfields.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/paginatabel/paginabouwer.h"
#include "ui/screens/personalia/personaliahoofd.h"
#include "ui/screens/personalia/personaliaregels.h"
#include "ui/screens/personalia/personaliatabel.h"

namespace {

namespace T = returndata::Tekst;
namespace AdresNr = returndata::AdresNr;
namespace PersoonNr = returndata::PersoonNr;

// The return's records and file, for the main window's file flow.
class PersonaliaHaken : public ZylForms::SchermHaken {
 public:
  void NaAanmaken() override {
    returndata::MaakVerkrijgers();
    returndata::WisAangifte();
    returndata::MaakSpecificatieregels();
  }
  // The records stay: every screen's controls are bound into them.
  void VoorVernietigen() override {}
  void Reset() override {
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
  }
  // The file is read into a return of its own; the open return is only
  // replaced (in Laad) once the whole file turned out sound.
  void LeesVooraf(const std::string& naam) override {
    VergeetVooraf();
    auto gelezen = returndata::ReturnData::create();
    Lees(naam, *gelezen);
    vooraf_ = std::move(gelezen);
    voorafNaam_ = naam;
  }
  void VergeetVooraf() override {
    vooraf_.reset();
    voorafNaam_.clear();
  }
  void Laad() override {
    if (vooraf_ && voorafNaam_ == HuidigBestand) {
      const std::unique_ptr<returndata::ReturnData> gelezen = std::move(vooraf_);
      VergeetVooraf();
      returndata::NeemGelezenAangifteOver(*gelezen, returndata::aangifte());
      return;
    }
    VergeetVooraf();
    Lees(HuidigBestand, returndata::aangifte());
  }
  // The return file, with what the form that holds the return's mark runs
  // before the new file bears the name (the check and the mark).
  void Bewaar(const TVoorPlaatsen& voorPlaatsen) override {
    returndata::SchrijfAangiftebestand(ZylForms::TrimHuidigBestand(), "", voorPlaatsen);
  }

 private:
  // The reader takes a file over whole or not at all.
  static void Lees(const std::string& naam, returndata::ReturnData& doel) {
    int status = 0;
    bool gevonden = false;
    try {
      gevonden = returndata::LeesAangiftebestand(naam, "", status, doel);
    } catch (const ENietGelezen&) {
      throw;  // refused already as it is (a file that holds no return)
    } catch (const EZylFouten& e) {
      throw ENietGelezen(e.what(), e.Reden());
    }
    if (!gevonden)
      throw ENietGelezen("Het bestand " + PadInMelding(naam + ".E21A") + " werd niet gevonden.",
                         "Het bestand werd niet gevonden.");
  }

  std::unique_ptr<returndata::ReturnData> vooraf_;
  std::string voorafNaam_;
};

void Informatie(const std::string& tekst) {
  platform::messages().show(tekst, platform::MsgKind::Information, platform::mbOK, 0);
}

// The country name of a filled country code, when it is still empty.
void VulLandNaam(returndata::ReturnData& rd, int adres, returndata::TekstNr tekst) {
  const std::string code = rd.Adres(adres).get(returndata::TAdresRec::Landcode);
  if (code.empty() || !rd.AangifteTeksten.get(tekst).empty()) return;
  rd.AangifteTeksten.set(tekst, LandNaamBijCode(code).substr(0, 40));
}

}  // namespace

TfPersonalia::TfPersonalia(QWidget* parent) : TTabelScherm(parent, personalia::PersonaliaPaginas()) {
  setObjectName(personalia::kSchermNaam);
  Boek()->setObjectName("NbSfPersonalia");
  ZetHaken(std::make_unique<PersonaliaHaken>());
}

void TfPersonalia::PaginaKlaar(QWidget* pagina) {
  if (auto* k = paginatabel::ZoekControl<QToolButton>(pagina, "ZylSpeedButton1"))
    connect(k, &QToolButton::clicked, this, [this] { ZylSpeedButton1Click(); });
  if (auto* k = paginatabel::ZoekControl<QToolButton>(pagina, "ZylSpeedButton2"))
    connect(k, &QToolButton::clicked, this, [this] { ZylSpeedButton2Click(); });
  if (auto* k = paginatabel::ZoekControl<QToolButton>(pagina, "ZylSpeedButton3"))
    connect(k, &QToolButton::clicked, this, [this] { ZylSpeedButton3Click(); });
}

TfPersonalia::~TfPersonalia() {
  QWidget* valuta = personalia::PersonaliaHoofd().ValutaIndicator();
  if (valuta && isAncestorOf(valuta)) {
    valuta->hide();
    valuta->setParent(::HoofdForm ? static_cast<QWidget*>(::HoofdForm) : nullptr);
  }
}

void TfPersonalia::CalcPagina() {
  TTabelScherm::CalcPagina();
  returndata::ReturnData& rd = Aangifte();
  const std::string datum = rd.AangifteTeksten.get(T::Overlijdensdatum);
  if (!datum.empty() && StrTypes::DatumEerder(datum, "01012021")) {
    const std::string nieuw = datum.substr(0, 4) + "2021";
    if (nieuw.substr(0, 4) == "2902") {
      // 29 February does not exist in 2021: the date is asked again.
      rd.AangifteTeksten.set(T::Overlijdensdatum, "");
      Informatie("Overlijden moet in (of na) 2021 liggen: datum " + datum +
                 " bestaat niet in 2021. Vul de datum van overlijden opnieuw in.");
    } else {
      Informatie("Overlijden moet in (of na) 2021 liggen: datum " + datum + " wordt aangepast");
      rd.AangifteTeksten.set(T::Overlijdensdatum, nieuw);
    }
  }
  personalia::PersonaliaHoofd().ZetVerzendenIngeschakeld(personalia::VerzendenMogelijk(rd));
  BerekenPersonalia();
  switch (HuidigePagina()) {
    case personalia::kPaginaOverledene: VulLandNaam(rd, AdresNr::Overledene, T::LandOverledene); break;
    case personalia::kPaginaNotaris: VulLandNaam(rd, AdresNr::Notaris, T::NotarisLandTekst); break;
    case personalia::kPaginaCorrespondentie: VulLandNaam(rd, AdresNr::Contactpersoon, T::LandContact); break;
    default: break;
  }
  BerekenBezit();
  BerekenBoedeloverzicht();
  HerberekenAangifte();
  personalia::PersonaliaHoofd().ToonValuta();
}

void TfPersonalia::UpdateTekst() {
  TTabelScherm::UpdateTekst();
  const int p = HuidigePagina();
  if (p < 0 || p >= personalia::kAantalPaginas) {
    wtAlgAll::DebugMelding("TfPersonalia.UpdateTekst(): Onbekende paginaindex " + std::to_string(p));
    return;
  }
  const returndata::ReturnData& rd = Aangifte();
  const personalia::TPartnerVlaggen vlaggen = personalia::HuidigeVlaggen();
  paginatabel::PasToestandenToe(PaginaWidget(p), personalia::PersonaliaRegels(p, rd, vlaggen));
  if (p == personalia::kPaginaOverledene) {
    const personalia::THoofdItems items = personalia::HoofdItemsPagina0(rd, vlaggen);
    personalia::PersonaliaHoofd().ZetImportPersonaliaIngeschakeld(items.importPersonalia);
    personalia::PersonaliaHoofd().ZetImportBezitIngeschakeld(items.importBezit);
  }
}

void TfPersonalia::VulPaginaTitel() {
  TTabelScherm::VulPaginaTitel();
  PaginaTitel = personalia::PaginaTitel(HuidigePagina());
}

void TfPersonalia::VulHelpOnderwerp() {
  TTabelScherm::VulHelpOnderwerp();
  HelpOnderwerp = personalia::HelpOnderwerp(HuidigePagina());
}

bool TfPersonalia::MagPaginaVerlaten() {
  bool mag = TTabelScherm::MagPaginaVerlaten();
  UpdateTekst();
  // A return this user may not change cannot be filled in here: asking
  // for the date or the partner situation would only keep the user from
  // the other pages, the office data and printing.
  if (!mag || GetAlleenLezen() || HuidigePagina() != personalia::kPaginaOverledene) return mag;
  const returndata::ReturnData& rd = Aangifte();
  const char* melding = nullptr;
  if (rd.AangifteTeksten.get(T::Overlijdensdatum).empty())
    melding = "Vul eerst de datum van overlijden in.";
  else if (rd.AangifteTeksten.get(T::Partnersituatie).empty())
    melding = "Vul de partnersituatie op de sterfdag in.";
  if (!melding) return true;
  platform::messages().show(melding, platform::MsgKind::Warning, platform::mbOK, 0);
  return false;
}

void TfPersonalia::Herbereken() {
  personalia::ToonStatusOpPagina(GetPaginaOuder());
}

void TfPersonalia::VolgendeSubForm() {
  if (!VerlaatPagOk()) return;
  personalia::PersonaliaHoofd().StartSubForm("Bezit", 0);
}

void TfPersonalia::ZylSpeedButton1Click() {
  ZylForms::Afgeschermd("Kopieer uit kantoorgegevens", [] {
    // Without office data (none stored, or a read that failed and said
    // why) the copy would wipe the sender.
    // A read that failed has said why in its own box: one box a command.
    if (!returndata::LeesKantoor()) {
      if (!returndata::LeesKantoorMislukt())
        Informatie("Er zijn geen kantoorgegevens gevonden; er is niets gekopieerd.");
      return;
    }
    KopieerKantoorgegevens();
    wtAlg32::ToonAlleVariabelen();
    GegevensGewijzigd = true;
  });
}

void TfPersonalia::ZylSpeedButton2Click() {
  ZylForms::Afgeschermd("Kopieer van verzender", [] {
    KopieerCorrespondentiegegevens();
    wtAlg32::ToonAlleVariabelen();
    GegevensGewijzigd = true;
  });
}

void TfPersonalia::ZylSpeedButton3Click() {
  ZylForms::Afgeschermd("Kopieer van Langstlevende", [this] {
    if (!personalia::HuidigeVlaggen().erfbelastingPartner) return;
    returndata::ReturnData& rd = Aangifte();
    rd.Adres(AdresNr::Contactpersoon).copyFrom(rd.Adres(AdresNr::Langstlevende));
    rd.AangifteTeksten.set(T::CorrIDnummer2, "");
    rd.AangifteTeksten.set(T::CorrIDnummer1, "");
    rd.Persoon(PersoonNr::Contactpersoon).copyFrom(rd.Persoon(PersoonNr::Langstlevende));
    wtAlg32::ToonAlleVariabelen();
    GegevensGewijzigd = true;
  });
}
