#include "returndata/calc/optimisation.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/checked.h"
#include "returndata/calc/acquirertax.h"
#include "returndata/calc/legacies.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/partnertax.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/recalcwarnings.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/returndata.h"

using namespace returndata;

const char* const kWaarschuwingVruchtgebruik =
    "Belasting vruchtgebruik: na 21 rondes geen vast bedrag gevonden; controleer het bedrag.";
const char* const kWaarschuwingAfvullegaat =
    "Afvullegaat: zoeken na 200 herberekeningen gestopt; controleer het bedrag.";

namespace {

namespace LG = TLegaatRec;
namespace V = TVerkrijgerRec;

int rondesVruchtgebruik = 0;
int herberekeningenAfvullegaat = 0;

std::int32_t Tel(int k) { return aangifte().AangifteTellers.get(k); }

// The amount the estate pays for the chosen tax: the partner's own tax less
// the primary right ("z"), the bare owners' tax ("k") or both ("b").
std::int32_t DoelBedrag(const std::string& keuze) {
  using platform::checkedAdd;
  using platform::checkedSub;
  if (keuze == "z") return checkedSub(Tel(156), Tel(115));
  if (keuze == "k") return Tel(179);
  if (keuze == "b") return checkedAdd(checkedSub(Tel(156), Tel(115)), Tel(179));
  return 0;
}

std::string OmschrijvingVruchtgebruik(const std::string& keuze) {
  if (keuze == "z") return "Ivm betaling belasting vruchtgebruiker";
  if (keuze == "k") return "Ivm betaling belasting blote eigenaren";
  if (keuze == "b") return "I.v.m. betaling belasting";
  return "";
}

// One round: the partner's and the acquirers' tax steps of the
// recalculation, after the charges between acquirers were rebuilt (each
// step adds the charged legacies to the other records again).
void RondeVruchtgebruik() {
  ReturnData& rd = aangifte();
  HerbouwLegatenTenGunsteVanAnderen();
  for (int n = 1; n <= 199; ++n) BerekenPrimairRechtVerkrijger(n);
  BerekenVerkrijgingLangstlevende();
  TelVerkrijgingenOp();
  TelVerkrijgersVerdeelbedragOp();
  BerekenErfdeelLangstlevende();
  BerekenBelastbareSomLangstlevende();
  BerekenBelastingLangstlevende();
  rd.AangifteTellers.set(Teller::LopendTotaal179, 0);
  rd.AangifteTellers.set(Teller::LopendTotaal181, 0);
  for (int n = 1; n <= 199; ++n) {
    BerekenErfdeelVerkrijger(0, n);
    BerekenErfdeelVerkrijger(1, n);
    BerekenBelastbareSomVerkrijger(n);
    BerekenBelastingVerkrijger(n);
  }
}

// The recalculations of one fill-up legacy search, with its limit.
class Zoektocht {
 public:
  // True once the search has run its share; the recalculation that books
  // its last amount may still follow.
  bool Op() const { return aantal_ >= kMaxHerberekeningenAfvullegaat; }
  void Reken() {
    HerberekenAangifte();
    ++aantal_;
    herberekeningenAfvullegaat = aantal_;
  }

 private:
  int aantal_ = 0;
};

// The highest list-0 acquirer who is a child, stepchild or foster child
// ("b", "d", "e"); 0 when there is none.
int LaatsteKind() {
  const ReturnData& rd = aangifte();
  for (int n = 199; n >= 1; --n) {
    const std::string code = rd.Verkrijger(0, n).get(V::Categorie);
    if (code == "b" || code == "d" || code == "e") return n;
  }
  return 0;
}

std::int32_t TariefVerkrijger(int n) { return aangifte().Verkrijger(0, n).get(V::Marginaaltarief); }

// Exemption optimisation; returns false when the search hit its limit.
bool ZoekVrijstelling(Zoektocht& zoek, RecordView regel, std::int32_t kinderen) {
  using platform::checkedAdd;
  using platform::checkedSub;
  const ReturnData& rd = aangifte();
  auto boek = [&](std::int32_t x) { regel.set(LG::Waarde, x); };

  regel.set(LG::Omschrijving, "I.v.m. vrijstellingsoptimalisatie");
  boek(0);
  zoek.Reken();

  std::int32_t x = 0;
  std::int32_t stap = 100000;
  bool verfijnd = false;
  bool verlaagd = false;
  bool op = false;
  while (checkedAdd(Tel(150), Tel(134)) < Tel(152) || verfijnd) {
    if (zoek.Op()) {
      op = true;
      break;
    }
    const std::int32_t vorige = x;
    const bool naVerfijning = verfijnd;
    x = checkedAdd(x, stap);
    verfijnd = false;
    verlaagd = false;
    const std::int32_t grens = checkedSub(Tel(152), Tel(134));
    if (grens < x) x = grens;
    // The cut to the exemption gave the amount of the previous iteration:
    // the same recalculation would follow for ever (a partner whose balance
    // stays below the exemption).
    if (!naVerfijning && x == vorige) break;
    boek(x);
    zoek.Reken();
    while (Tel(150) > Tel(152)) {
      if (zoek.Op()) {
        op = true;
        break;
      }
      x = checkedSub(x, checkedSub(Tel(150), Tel(152)));
      boek(x);
      zoek.Reken();
      verlaagd = true;
    }
    if (op) break;
    const std::int32_t s = rd.AangifteKeuzes.get(Keuze::Verdelingsvorm) == "2" ? Tel(119) : 0;
    const std::int32_t d = platform::checkedTrunc(
        static_cast<long double>(checkedSub(checkedSub(Tel(82), Tel(128)), s)) / kinderen + 0.00001L);
    if (d == VrijstellingKind) break;
    if (VrijstellingKind > d) {
      // The children now get less than their exemption: back one step and
      // go on with a step ten times smaller.
      x = checkedSub(x, stap);
      stap = platform::checkedTrunc(stap / 10.0L + 0.00001L);
      if (stap < 1) break;
      verfijnd = true;
      boek(x);
      continue;
    }
    if (Tel(82) < 0) {
      x = checkedAdd(x, Tel(82));
      break;
    }
    if (checkedSub(x, Tel(134)) >= Tel(152) || verlaagd) break;
    boek(x);
  }
  boek(x);
  zoek.Reken();
  return !op;
}

// Tariff optimisation for child k; returns false when the search hit its
// limit.
bool ZoekTarief(Zoektocht& zoek, RecordView regel, int k) {
  using platform::checkedAdd;
  using platform::checkedSub;
  auto boek = [&](std::int32_t x) { regel.set(LG::Waarde, x); };

  regel.set(LG::Omschrijving, "I.v.m. tariefsoptimalisatie");
  boek(0);
  std::int32_t x = 0;
  zoek.Reken();

  std::int32_t stap = 100000;
  bool klaar = TariefVerkrijger(k) <= Tel(132);
  while (!klaar) {
    // The amount booked last is also the one the return was computed for.
    if (zoek.Op()) return false;
    x = checkedAdd(x, stap);
    boek(x);
    zoek.Reken();
    if (TariefVerkrijger(k) > Tel(132)) {
      if (Tel(82) < 0) {
        x = checkedAdd(x, Tel(82));
        boek(x);
        zoek.Reken();
        return true;
      }
      continue;
    }
    if (stap <= 1) {
      klaar = true;
    } else {
      x = checkedSub(x, stap);
      stap = platform::checkedTrunc(stap / 10.0L + 0.00001L);
    }
  }
  return true;
}

// Turns an amount out of range in the searches' own arithmetic into the
// recalculation's error.
template <class F>
void MetFoutmelding(const char* stap, F&& f) {
  try {
    f();
  } catch (const platform::EIntOverflow&) {
    throw EHerberekeningFout(stap);
  } catch (const std::range_error&) {
    throw EHerberekeningFout(stap);
  }
}

}  // namespace

int RondesVruchtgebruik() { return rondesVruchtgebruik; }
int HerberekeningenAfvullegaat() { return herberekeningenAfvullegaat; }

void VerdeelBelastingVruchtgebruik() {
  ReturnData& rd = aangifte();
  RecordView regel = rd.LegatenLangstlevende.entry(kRegelBelastingVruchtgebruik);
  rondesVruchtgebruik = 0;
  regel.set(LG::Omschrijving, "");
  regel.set(LG::Waarde, 0);

  const std::string keuze = rd.AangifteKeuzes.get(Keuze::VruchtgebruikOptimalisatie);
  const std::string vorm = rd.AangifteKeuzes.get(Keuze::Verdelingsvorm);
  if (!PartnerIsVerkrijger || keuze.empty() || (vorm != "2" && vorm != "3")) {
    // An earlier split may have been removed: the results follow.
    HerberekenAangifte();
    return;
  }

  // The first amount comes from the return without a split, not from the
  // results of whatever line 10 held before: pressing the button twice
  // gives the same amount.
  HerberekenAangifte();
  regel.set(LG::Omschrijving, OmschrijvingVruchtgebruik(keuze));
  bool vast = false;
  try {
    regel.set(LG::Waarde, DoelBedrag(keuze));
    while (!vast && rondesVruchtgebruik < kMaxRondesVruchtgebruik) {
      const std::int32_t oud = regel.get(LG::Waarde);
      RondeVruchtgebruik();
      ++rondesVruchtgebruik;
      regel.set(LG::Waarde, DoelBedrag(keuze));
      vast = regel.get(LG::Waarde) == oud;
    }
  } catch (const platform::EIntOverflow&) {
    // The rounds left the results half done: recompute them for the amount
    // booked (which reports its own failure), then report this one.
    HerberekenAangifte();
    throw EHerberekeningFout("VerdeelBelastingVruchtgebruik");
  } catch (const std::range_error&) {
    HerberekenAangifte();
    throw EHerberekeningFout("VerdeelBelastingVruchtgebruik");
  }
  HerberekenAangifte();
  if (!vast) VoegHerberekeningWaarschuwingToe(kWaarschuwingVruchtgebruik);
}

void BerekenAfvullegaat() {
  ReturnData& rd = aangifte();
  RecordView regel = rd.LegatenLangstlevende.entry(kRegelAfvullegaat);
  herberekeningenAfvullegaat = 0;
  regel.set(LG::Omschrijving, "");
  regel.set(LG::Waarde, 0);
  regel.set(LG::VrijVanRechten, "n");

  const std::string keuze = rd.AangifteKeuzes.get(Keuze::AfvullegaatOptimalisatie);
  bool binnenGrens = true;
  Zoektocht zoek;
  MetFoutmelding("BerekenAfvullegaat", [&] {
    const std::int32_t kinderen = platform::checkedAdd(Tel(19), Tel(91));
    if (keuze == "v") {
      if (!PartnerIsVerkrijger || kinderen < 1)
        zoek.Reken();
      else
        binnenGrens = ZoekVrijstelling(zoek, regel, kinderen);
    } else if (keuze == "t") {
      const int k = LaatsteKind();
      if (!PartnerIsVerkrijger || kinderen < 1 || k == 0)
        zoek.Reken();
      else
        binnenGrens = ZoekTarief(zoek, regel, k);
    } else {
      zoek.Reken();
    }
  });
  if (!binnenGrens) VoegHerberekeningWaarschuwingToe(kWaarschuwingAfvullegaat);
}
