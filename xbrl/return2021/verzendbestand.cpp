#include "xbrl/return2021/verzendbestand.h"

#include <ctime>
#include <memory>

#include "foundation/formservices.h"
#include "foundation/names.h"
#include "foundation/paths.h"
#include "foundation/sharedfile.h"
#include "foundation/strtypes.h"
#include "foundation/sysinfo.h"
#include "foundation/valuekinds.h"
#include "platform/checked.h"
#include "returndata/records/persons.h"
#include "returndata/records/scalarfields.h"
#include "xbrl/engine/xbuilder.h"
#include "xbrl/return2021/berichtlimieten.h"
#include "xbrl/return2021/erven2021.h"
#include "xbrl/sending/overdracht.h"

using returndata::ReturnData;

namespace {

// Removes blanks and control characters at both ends, in place.
void Trim(std::string& s) {
  std::size_t e = s.size();
  while (e > 0 && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  s.resize(e);
  std::size_t b = 0;
  while (b < s.size() && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  s.erase(0, b);
}

std::string TweeCijfers(std::int32_t v) {
  std::string s = std::to_string(v);
  return s.size() >= 2 ? s : std::string(2 - s.size(), '0') + s;
}

// The moment now as days since 30-12-1899 (fraction: the time of day).
double Nu() {
  const std::time_t t = std::time(nullptr);
  std::tm lokaal{};
  localtime_r(&t, &lokaal);
  return static_cast<double>(t + lokaal.tm_gmtoff) / 86400.0 + 25569.0;
}

std::string ZonderMap(const std::string& pad) { return SplitsPad(pad).naam; }

}  // namespace

TXbrl_Erven::TXbrl_Erven(ReturnData& rd) : rd_(rd) {}
TXbrl_Erven::TXbrl_Erven() : rd_(returndata::aangifte()) {}
TXbrl_Erven::~TXbrl_Erven() = default;

const TXTree* TXbrl_Erven::FeitenBoom() const { return dict_ ? dict_->FactTree() : nullptr; }

bool TXbrl_Erven::MaakVerzendbestand(std::vector<std::string>* Fouten, bool Verzenden, TTermijn& termijn) {
  dict_ = nullptr;
  limieten_.clear();
  afgebroken_ = false;
  overdrachtGemeld_ = false;
  builder_ = std::make_unique<TErvenXBuilder>();
  TErvenXBuilder* builder = builder_.get();
  bool result = false;
  const auto afronden = [&]() {
    if (Fouten)
      for (const auto& m : builder->Messages().Items()) Fouten->push_back(m.Text);
  };
  try {
    TXParams params(21);
    const std::string fiNummer =
        StrTypes::FiscaalNummerNorm(rd_.Persoon(returndata::PersoonNr::Overledene).get(returndata::TPersoonRec::BSN));
    params.FiNum1 = fiNummer;
    params.HuidigBegin = params.VorigBegin = MakeXBRLDate("01012021");
    params.HuidigEind = params.VorigEind = MakeXBRLDate("31122021");
    params.DitJaar = "2021";
    params.VolgJaar = "2021";
    auto schrijver = std::make_unique<Terven2021>(rd_);
    TTaxData* dict = schrijver->TaxData();
    // The builder writes the whole instance into XmlTekst itself; the send
    // file is written from that text, once, after the checks below.
    XmlTekst.clear();
    XmlTekst.shrink_to_fit();
    if (builder->Start(XmlTekst, params) && builder->AddHolder(std::move(schrijver), "", -1) && builder->Build()) {
      dict_ = dict;
      Trim(XmlTekst);
      if (const TXTree* boom = dict->FactTree()) limieten_ = ::LimietMeldingen(*boom);
      result = !XmlTekst.empty();
      if (Verzenden) {
        result = false;
        if (XmlTekst.empty()) {
          if (Fouten) *Fouten = {"Leeg aangiftebestand"};
        } else if (!limieten_.empty()) {
          // The tax authority refuses such a message: nothing is written.
          if (Fouten) Fouten->insert(Fouten->end(), limieten_.begin(), limieten_.end());
        } else if (!BevestigDoorgaan()) {
          afgebroken_ = true;
        } else {
          result = GeefOver(fiNummer, Fouten, termijn);
        }
      }
    }
  } catch (...) {
    afronden();
    throw;
  }
  afronden();
  return result;
}

bool TXbrl_Erven::BevestigDoorgaan() {
  if (!BevestigBevindingen) return true;
  std::vector<std::string> bevindingen;
  for (const auto& m : builder_->Messages().Items())
    if (m.Level == 0) bevindingen.push_back(m.Text);
  return bevindingen.empty() || BevestigBevindingen(bevindingen);
}

bool TXbrl_Erven::GeefOver(const std::string& fiNummer, std::vector<std::string>* Fouten, TTermijn& termijn) {
  const auto berichtID = [&fiNummer](std::int32_t run) { return kErfBerichtVoorvoegsel + fiNummer + TweeCijfers(run); };
  const std::int32_t eerste = platform::checkedAdd(rd_.AangifteTellers.get(returndata::Teller::Berichtvolgnummer), 1);
  std::int32_t run = eerste;
  TVerzendStatusRec rec;
  rec.FiNummer = fiNummer;
  rec.Jaar = 2021;
  rec.BelastingNummerSoort = 11;
  rec.Periode = 40;
  rec.VerzendMedium = "d";
  const auto persoon = rd_.Persoon(returndata::PersoonNr::Overledene);
  rec.Achternaam = persoon.get(returndata::TPersoonRec::Achternaam);
  rec.Naam = returndata::NaamVanPersoon(persoon);
  rec.Bestandsnaam = PadAlsTekst(ZonderMap(HuidigBestand));
  // The return as saved just before, should the send be cut off.
  if (!HuidigBestand.empty()) rec.Aangiftebestand = HuidigBestand + ".E21A";
  rec.ProgramID = 202;
  rec.AanmaakMoment = Nu();
  rec.VerzendStatus = 100;
  // The send file is the instance with a closing line end, written from
  // this text itself; the line end is taken off again afterwards.
  XmlTekst += "\r\n";
  bool gelukt = false;
  std::string melding;
  Tvm::TNaamGebruik gebruik = Tvm::TNaamGebruik::Vrij;
  bool aandacht = false;
  try {
    // A name another send still needs (a copy of this return sent under the
    // same counter, say) is left to it: the next free run number is taken,
    // as far as the identifier can hold one.
    for (;;) {
      rec.BerichtID = berichtID(run);
      rec.Runnummer = run;
      gelukt = Tvm::ZetTekstInTVM(rec, XmlTekst, nullptr, melding, termijn, &gebruik, &aandacht);
      if (gebruik != Tvm::TNaamGebruik::Bezet) break;
      if (!Tvm::IsBruikbaarBerichtID(berichtID(run + 1))) {
        melding += "\r\nEr is geen vrij volgnummer meer voor het verzendbestand van deze aangifte: " +
                   (run == eerste ? "volgnummer " + std::to_string(run) + " is"
                                  : "de volgnummers " + std::to_string(eerste) + " tot en met " +
                                        std::to_string(run) + " zijn") +
                   " in gebruik bij andere verzendingen.";
        break;
      }
      ++run;
    }
  } catch (...) {
    XmlTekst.resize(XmlTekst.size() - 2);
    throw;
  }
  XmlTekst.resize(XmlTekst.size() - 2);
  // A send refused for its name is said once, in the command's own box.
  if (gebruik != Tvm::TNaamGebruik::Vrij && Fouten)
    Fouten->push_back(melding);
  else {
    Tvm::MeldResultaatTVM(melding, gelukt, aandacht);
    overdrachtGemeld_ = !gelukt;
  }
  if (gelukt) {
    rd_.AangifteTellers.set(returndata::Teller::Berichtvolgnummer, run);
    // The number is used: the return must be saved with it.
    GegevensGewijzigd = true;
  }
  return gelukt;
}
