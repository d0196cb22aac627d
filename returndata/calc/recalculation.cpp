#include "returndata/calc/recalculation.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/checked.h"
#include "platform/errors.h"
#include "returndata/calc/acquirerdata.h"
#include "returndata/calc/acquirertax.h"
#include "returndata/calc/businessshares.h"
#include "returndata/calc/deathdate.h"
#include "returndata/calc/estate.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/firstpass.h"
#include "returndata/calc/partneritems.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/personalia.h"
#include "returndata/calc/tariff.h"
#include "returndata/calc/transfers.h"
#include "returndata/calc/valuation.h"
#include "returndata/records/returndata.h"
#include "returndata/records/textblocks.h"

using namespace returndata;

namespace {

namespace V = TVerkrijgerRec;
namespace W = TWoningOverdrachtRec;
namespace O = TOndernemingRec;

bool geldig = true;
int rondes = 0;
// The message of the last call that failed; empty after a complete call.
std::string foutmelding;

// The step that runs, for the message when an amount is out of range.
const char* huidigeStap = "";
int huidigeVerkrijger = 0;
void Stap(const char* naam, int n = 0) {
  huidigeStap = naam;
  huidigeVerkrijger = n;
}
std::string StapTekst() {
  std::string t = huidigeStap;
  if (huidigeVerkrijger > 0) t += ", verkrijger " + std::to_string(huidigeVerkrijger);
  return t;
}

// The values one pass takes over from the previous one: the steps read
// them before they write them (the primary right reads the estate balance
// after legacies and the balances of the pass before, the personal data the
// earlier-inheritance total, and so on).
struct Overgenomen {
  std::vector<std::int32_t> bedragen;
  std::uint8_t levensverwachting[10] = {};
  std::string eerdereErfenis;
  bool operator==(const Overgenomen& o) const {
    return bedragen == o.bedragen && std::memcmp(levensverwachting, o.levensverwachting, 10) == 0 &&
           eerdereErfenis == o.eerdereErfenis;
  }
};

// The partner's usufruct values [126] (of the children's claim) and [127]
// (under a will), which the acquirers' shares read in the primary-right
// step before the partner's step of the same pass writes them.
constexpr int kVruchtgebruikKinderen = 126;
constexpr int kVruchtgebruikTestament = 127;

// Position of the estate balance after legacies ([82]) in Overgenomen::bedragen.
constexpr std::size_t kPlaatsResteert = 1;

Overgenomen Neem(const ReturnData& rd) {
  Overgenomen o;
  o.bedragen.reserve(6 + 2 * 199 * 3);
  o.bedragen.push_back(rd.AangifteTellers.get(Teller::Erfenis));
  o.bedragen.push_back(rd.AangifteTellers.get(Teller::Resteert));
  o.bedragen.push_back(rd.AangifteTellers.get(Teller::PrimairRecht));
  o.bedragen.push_back(FictieveTotalen[12]);
  o.bedragen.push_back(rd.AangifteTellers.get(kVruchtgebruikKinderen));
  o.bedragen.push_back(rd.AangifteTellers.get(kVruchtgebruikTestament));
  for (int g = 0; g <= 1; ++g)
    for (int n = 1; n <= 199; ++n) {
      ConstRecordView r = rd.Verkrijger(g, n);
      o.bedragen.push_back(r.get(V::SaldoMinPrimairRecht));
      o.bedragen.push_back(r.get(V::clPrimRecht));
      o.bedragen.push_back(r.get(V::BelastingMetVrijstelling));
    }
  std::memcpy(o.levensverwachting, rd.AangifteBedragen.ptr(Bedrag::OverlevingsJaren.k), 10);
  o.eerdereErfenis = rd.AangifteKeuzes.get(Keuze::EerdereErfenis);
  return o;
}

// Every call starts from the same cleared values, so what an earlier call
// (or a file, or an edit in between) left in them cannot steer the result.
// The exemption is cleared too: a partner record without a balance keeps
// its acquirer's exemption of the pass before.
void WisOvergenomen(ReturnData& rd) {
  rd.AangifteTellers.set(Teller::Erfenis, 0);
  rd.AangifteTellers.set(Teller::Resteert, 0);
  rd.AangifteTellers.set(Teller::PrimairRecht, 0);
  FictieveTotalen[12] = 0;
  rd.AangifteTellers.set(kVruchtgebruikKinderen, 0);
  rd.AangifteTellers.set(kVruchtgebruikTestament, 0);
  for (int g = 0; g <= 1; ++g)
    for (int n = 1; n <= 199; ++n) {
      RecordView r = rd.Verkrijger(g, n);
      r.set(V::SaldoMinPrimairRecht, 0);
      r.set(V::clPrimRecht, 0);
      r.set(V::BelastingMetVrijstelling, 0);
      r.set(V::Vrijstelling, 0);
    }
  rd.AangifteBedragen.set(Bedrag::OverlevingsJaren, 0.0L);
  rd.AangifteKeuzes.set(Keuze::EerdereErfenis, "");
}

// A cycle of passes is one of rounding when no carried amount moves by more
// than this many euros between its states (a share rounded the other way
// moves the primary right, the balance and the tax by a euro or two).
constexpr std::int64_t kRondingsmarge = 10;

bool IsRondingscyclus(const std::vector<Overgenomen>& reeks, std::size_t van, std::size_t tot) {
  const Overgenomen& eerste = reeks[van];
  for (std::size_t i = van + 1; i < tot; ++i) {
    const Overgenomen& o = reeks[i];
    if (std::memcmp(o.levensverwachting, eerste.levensverwachting, 10) != 0 ||
        o.eerdereErfenis != eerste.eerdereErfenis || o.bedragen.size() != eerste.bedragen.size())
      return false;
    for (std::size_t k = 0; k < o.bedragen.size(); ++k) {
      const std::int64_t verschil = static_cast<std::int64_t>(o.bedragen[k]) - eerste.bedragen[k];
      if (verschil > kRondingsmarge || verschil < -kRondingsmarge) return false;
    }
  }
  return true;
}

// The fixed rule that picks the state a rounding cycle ends on: the lowest
// estate balance after legacies [82] (so the heirs' shares never add up to
// more than the balance they are taken from, and the primary right that the
// estate bears is the larger one); between states with the same balance,
// the one whose carried amounts come first in order.
bool KomtEerder(const Overgenomen& a, const Overgenomen& b) {
  if (a.bedragen[kPlaatsResteert] != b.bedragen[kPlaatsResteert])
    return a.bedragen[kPlaatsResteert] < b.bedragen[kPlaatsResteert];
  return a.bedragen < b.bedragen;
}

// A pass of one call after its first runs.
bool latereRonde = false;
// For the tests: every pass computes every step (HerberekenAlleStappenElkeRonde).
bool volledigeRondes = false;
// What the later passes of a call take over from its first.
TEersteRonde eersteRonde;

// TelOndernemingAandelenOp, or the totals of the first pass where they
// stand.
void TelAandelenOp(ReturnData& rd) {
  if (eersteRonde.HerstelAandeelTotalen(rd)) return;
  TelOndernemingAandelenOp();
  eersteRonde.BewaarAandeelTotalen(rd);
}

struct LatereRondes {
  LatereRondes() { latereRonde = true; }
  ~LatereRondes() { latereRonde = false; }
};

void EenRonde() {
  Stap("BerekenAangifte");
  BerekenAangifte();
  Stap("MarkeerGevuldeTekstblokken");
  MarkeerGevuldeTekstblokken();
  Stap("TelOndernemingTotalenOp");
  TelOndernemingTotalenOp();
}

}  // namespace

EHerberekeningFout::EHerberekeningFout(const std::string& stap)
    : EZylFouten("De herberekening is afgebroken: een bedrag valt buiten het toegestane bereik (" + stap +
                 "). De uitkomsten zijn niet geldig; controleer de ingevoerde bedragen."),
      stap_(stap) {}

bool HerberekeningGeldig() { return geldig; }
bool EersteRondeStaatNog() { return eersteRonde.Staat(); }
bool HerberekeningInLatereRonde() { return latereRonde; }
void HerberekenAlleStappenElkeRonde(bool aan) { volledigeRondes = aan; }
int HerberekeningsRondes() { return rondes; }
const std::string& HerberekeningFoutmelding() { return foutmelding; }

void HerberekenAangifte() {
  ReturnData& rd = aangifte();
  geldig = false;
  try {
    Stap("HerberekenAangifte");
    rd.AangifteTellers.set(Teller::KinderenEnVooroverleden,
                           platform::checkedAdd(rd.AangifteTellers.get(Teller::AantalKinderen),
                                                rd.AangifteTellers.get(Teller::AantalVooroverledenKinderen)));
    WisOvergenomen(rd);
    eersteRonde.Vergeet();
    // reeks[k]: the carried values after pass k (reeks[0]: the cleared ones).
    std::vector<Overgenomen> reeks;
    reeks.push_back(Neem(rd));
    bool stabiel = false;
    bool cyclus = false;
    std::size_t doel = 0;  // in a rounding cycle: the state to end on
    int ronde = 0;
    while (ronde < kMaxHerberekeningsrondes + kMaxExtraRondes) {
      if (!cyclus && ronde >= kMaxHerberekeningsrondes) break;
      ++ronde;
      // The warnings describe the pass whose results stand.
      WisHerberekeningWaarschuwingen();
      if (ronde == 1) {
        EenRonde();
      } else {
        LatereRondes later;
        EenRonde();
      }
      reeks.push_back(Neem(rd));
      const Overgenomen& nu = reeks.back();
      if (cyclus) {
        if (nu == reeks[doel]) {
          stabiel = true;
          break;
        }
        continue;
      }
      if (nu == reeks[reeks.size() - 2]) {
        stabiel = true;
        break;
      }
      // A state seen before: the passes go round for ever from here.
      std::size_t gezien = reeks.size() - 1;
      for (std::size_t j = 0; j + 2 < reeks.size(); ++j)
        if (reeks[j] == nu) {
          gezien = j;
          break;
        }
      if (gezien == reeks.size() - 1) continue;
      const std::size_t eind = reeks.size() - 1;  // reeks[gezien..eind-1] is the cycle
      if (eind - gezien > static_cast<std::size_t>(kMaxExtraRondes) + 1 ||
          !IsRondingscyclus(reeks, gezien, eind))
        break;  // a real failure to converge
      doel = gezien;
      for (std::size_t i = gezien + 1; i < eind; ++i)
        if (KomtEerder(reeks[i], reeks[doel])) doel = i;
      cyclus = true;
      if (doel == gezien) {
        stabiel = true;
        break;
      }
    }
    rondes = ronde;
    if (!stabiel)
      VoegHerberekeningWaarschuwingToe("De herberekening is na " + std::to_string(ronde) +
                                       " rondes niet stabiel; controleer de uitkomsten.");
  } catch (const platform::EIntOverflow&) {
    EHerberekeningFout fout(StapTekst());
    foutmelding = fout.what();
    throw fout;
  } catch (const std::range_error&) {
    EHerberekeningFout fout(StapTekst());
    foutmelding = fout.what();
    throw fout;
  }
  geldig = true;
  foutmelding.clear();
}

void BerekenAangifte() {
  ReturnData& rd = aangifte();
  auto& tel = rd.AangifteTellers;

  WisGewaardeerdeOndernemingsaandelen();
  Stap("BerekenPersonalia");
  BerekenPersonalia();
  Stap("BerekenBezit");
  BerekenBezit();
  Stap("BerekenBoedeloverzicht");
  BerekenBoedeloverzicht();
  Stap("WisOndernemingWerkvelden");
  WisOndernemingWerkvelden();
  Stap("BerekenFictieveVerkrijgingenLangstlevende");
  BerekenFictieveVerkrijgingenLangstlevende();

  const TEersteRonde::Ronde ronde(eersteRonde, rd, !latereRonde, volledigeRondes);
  // The acquirers' usufructs and shares of the transferred dwelling and
  // assets, and their fictitious acquisitions, read their own input fields,
  // their own data and the transfers' records: with those as in the first
  // pass, the first pass's results stand, and the transfers' records take
  // the counts it left.
  const bool overdrachtenStaan = eersteRonde.OverdrachtenStaan(rd);
  if (eersteRonde.Staat()) {
    if (!overdrachtenStaan)
      for (int i = 1; i <= 199; ++i) {
        Stap("BerekenVerkrijgerGegevens", i);
        HerhaalVerkrijgerGegevens(0, i);
        HerhaalVerkrijgerGegevens(1, i);
      }
    eersteRonde.HerstelKapitalisatie();
  } else {
    for (int i = 1; i <= 199; ++i) {
      Stap("BerekenVerkrijgerGegevens", i);
      BerekenVerkrijgerGegevens(0, i);
      BerekenVerkrijgerGegevens(1, i);
    }
    eersteRonde.BewaarVerkrijgers();
  }

  RecordView woning = rd.WoningOverdracht.view();
  const bool woonrechtDelen = !overdrachtenStaan && woning.get(W::ClAantalmetvrucht) > 1;
  if (woonrechtDelen) {
    Stap("DeelWoonrechtLangstlevende");
    woning.set(W::TotaalDelen, 0);
    DeelWoonrechtLangstlevende();
    for (int i = 1; i <= 199; ++i) {
      Stap("DeelWoonrechtVerkrijger", i);
      DeelWoonrechtVerkrijger(0, i);
      DeelWoonrechtVerkrijger(1, i);
    }
    woning.set(W::ClVruchtBijVerkrijgers, woning.get(W::TotaalDelen));
    woning.set(W::WaardeMinDelen,
               platform::checkedSub(woning.get(W::ClInAanmerkingWoning), woning.get(W::ClVruchtBijVerkrijgers)));
  }

  Stap("HerbouwLegatenTenGunsteVanAnderen");
  HerbouwLegatenTenGunsteVanAnderen();
  for (int i = 1; i <= 199; ++i) {
    if (!overdrachtenStaan) {
      Stap("BerekenFictieveVerkrijgingenVerkrijger", i);
      BerekenFictieveVerkrijgingenVerkrijger(0, i);
      BerekenFictieveVerkrijgingenVerkrijger(1, i);
    }
    Stap("BerekenPrimairRechtVerkrijger", i);
    BerekenPrimairRechtVerkrijger(i);
  }
  eersteRonde.NaOverdrachten(rd, woonrechtDelen);

  Stap("BerekenVerkrijgingLangstlevende");
  BerekenVerkrijgingLangstlevende();
  Stap("TelVerkrijgingenOp");
  TelVerkrijgingenOp();
  Stap("TelVerkrijgersVerdeelbedragOp");
  TelVerkrijgersVerdeelbedragOp();
  Stap("BerekenErfdeelLangstlevende");
  BerekenErfdeelLangstlevende();
  Stap("BerekenBelastbareSomLangstlevende");
  BerekenBelastbareSomLangstlevende();
  Stap("BerekenBelastingLangstlevende");
  BerekenBelastingLangstlevende();

  tel.set(Teller::LopendTotaal181, 0);
  tel.set(Teller::LopendTotaal179, 0);
  for (int i = 1; i <= 199; ++i) {
    Stap("BerekenErfdeelVerkrijger", i);
    // Shares valued for the primary right in this pass stand as they are.
    BerekenErfdeelVerkrijger(0, i, !OndernemingsaandelenGewaardeerd(0, i));
    BerekenErfdeelVerkrijger(1, i, !OndernemingsaandelenGewaardeerd(1, i));
    Stap("BerekenBelastbareSomVerkrijger", i);
    BerekenBelastbareSomVerkrijger(i);
    Stap("BerekenBelastingVerkrijger", i);
    BerekenBelastingVerkrijger(i);
  }
  Stap("TelOndernemingAandelenOp");
  TelAandelenOp(rd);

  Stap("TelAangifteTotalenOp");
  TelAangifteTotalenOp();
  Stap("TelFictieveVerkrijgingenOp");
  TelFictieveVerkrijgingenOp();
}

void WisOndernemingWerkvelden() {
  ReturnData& rd = aangifte();
  for (int n = 1; n <= 12; ++n) {
    RecordView b = rd.OndernemingTabel.entry(n);
    b.set(O::AantalVrijstelling, 0);
    b.set(O::AantalConserverend, 0);
  }
}

void TelOndernemingTotalenOp() {
  ReturnData& rd = aangifte();
  ConstRecordView b16 = rd.OndernemingTabel.entry(16);
  ConstRecordView b17 = rd.OndernemingTabel.entry(17);
  rd.AangifteTellers.set(Teller::OndernemingTotaal186,
                         platform::checkedAdd(b16.get(O::TotaalVrijgesteld), b17.get(O::TotaalVrijgesteld)));
  rd.AangifteTellers.set(Teller::OndernemingTotaal187,
                         platform::checkedAdd(b16.get(O::TotaalGeconserveerd), b17.get(O::TotaalGeconserveerd)));
}

void BerekenKeuzeverschil() {
  ReturnData& rd = aangifte();
  auto& tel = rd.AangifteTellers;
  // The normal mark comes back however this ends. The marks as chars: GCC
  // 12 falsely warns (-Wrestrict) when a one-character literal is assigned
  // to a std::string and inlined.
  struct HerstelMerk {
    ReturnData& rd;
    ~HerstelMerk() { rd.WeigeringsLetter = 'x'; }
  } herstel{rd};

  tel.set(Teller::Verschil320, tel.get(Teller::Belasting));
  rd.WeigeringsLetter = 'y';
  HerberekenAangifte();
  tel.set(Teller::Verschil315, tel.get(Teller::Belasting));
  tel.set(Teller::Verschil322, platform::checkedSub(tel.get(Teller::Verschil315), tel.get(Teller::Verschil320)));
  tel.set(Teller::Verschil323, std::max(0, tel.get(Teller::Verschil322)));
  rd.WeigeringsLetter = 'x';
  HerberekenAangifte();
}

void BerekenKeuzeverschilTotalen() { BerekenKeuzeverschil(); }

int AantalVerkrijgers() {
  const ReturnData& rd = aangifte();
  int aantal = 0;
  for (int n = 199; n >= 1; --n) {
    ConstRecordView r = rd.Verkrijger(0, n);
    const std::string naam = r.get(V::Naam);
    bool gevuld = false;
    for (char c : naam) gevuld = gevuld || static_cast<unsigned char>(c) > ' ';
    if (gevuld || r.get(V::Belastbaar) != 0) {
      aantal = n;
      break;
    }
  }
  return PartnerIsVerkrijger ? aantal + 1 : aantal;
}
