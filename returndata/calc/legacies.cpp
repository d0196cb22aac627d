/*
 * Sums the legacies of the acquirers, charges those owed to another heir, and derives the primary
 * right and the estate balance from them. HerbouwLegatenTenGunsteVanAnderen rebuilds the charges
 * across records, while BerekenVerkrijgingVerkrijger sums a single record and
 * BerekenPrimairRechtVerkrijger calls it for both lists before it iterates.
 * TelVerkrijgersVerdeelbedragOp reads counters 218 and 221, which TelVerkrijgingenOp stores, so it
 * has to run after that, and after the primary rights are known. While EersteRondeStaatNog()
 * holds, the summing and charging steps keep the results of the first pass.
 */
#include "returndata/calc/legacies.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/names.h"
#include "foundation/strtypes.h"
#include "platform/checked.h"
#include "returndata/calc/acquirertax.h"
#include "returndata/calc/counters_p.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/recalcwarnings.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/returndata.h"

using namespace returndata;
using platform::checkedAdd;
using platform::checkedSub;
using platform::checkedTrunc;

namespace {

namespace V = TVerkrijgerRec;
namespace LG = TLegaatRec;
namespace LL = TLegaatLastRec;
namespace IB = TInbrengRec;
namespace P = TPersoonRec;

// True when the answer c (0: empty) reads as the mark (rd.WeigeringsLetter).
bool IsMerk(char c, const std::string& merk) { return c == 0 ? merk.empty() : merk.size() == 1 && merk[0] == c; }

// The list a charged-legacy line names: "P" in either case is the
// partners' list (1).
int LijstVanRegel(ConstRecordView l) {
  const char c = l.teken(LL::Partner);
  return c == 'P' || c == 'p' ? 1 : 0;
}

// The record an acquirer's charged-legacy line points at: the partner
// holds position 1 while it counts, so the acquirers move up one.
struct Belaste {
  bool partner = false;  // the surviving partner ([141])
  int lijst = 0;
  // Stays -1 when the line points at no record. Callers test partner first and then nummer >= 1
  // before using lijst.
  int nummer = -1;       // 1..199 when a record is meant
};

// With the partner counting, position 1 is the partner, 2 is acquirer 1 and 200 is acquirer 199;
// without the partner, position 1 is acquirer 1 and 199 is the last. Both the name shown on a line
// and the charge go through this lookup, so they point at the same heir.
Belaste BelasteVanVerkrijgerRegel(ConstRecordView l) {
  Belaste b;
  const std::int32_t positie = l.get(LL::NummerVerkrijger);
  if (PartnerIsVerkrijger && positie == 1) {
    b.partner = true;
    return b;
  }
  // Widened to 64 bits before the subtraction, so that the lowest 32-bit number a record could
  // hold does not overflow.
  const std::int64_t index = PartnerIsVerkrijger ? static_cast<std::int64_t>(positie) - 1 : positie;
  if (index >= 1 && index <= 199) {
    b.lijst = LijstVanRegel(l);
    b.nummer = static_cast<int>(index);
  }
  return b;
}

// The partner's lines number the acquirers from 2 (the partner is 1).
Belaste BelasteVanPartnerRegel(ConstRecordView l) {
  Belaste b;
  // The shift by one is unconditional because these lines are read only while the partner counts.
  // Position 1, the partner itself, becomes 0 and so yields no record, and partner stays false.
  const std::int64_t index = static_cast<std::int64_t>(l.get(LL::NummerVerkrijger)) - 1;
  if (index >= 1 && index <= 199) {
    b.lijst = LijstVanRegel(l);
    b.nummer = static_cast<int>(index);
  }
  return b;
}

// The name of acquirer record r as a charged-legacy line shows it.
std::string NaamVanVerkrijger(ConstRecordView r) {
  return StrTypes::VoegNaamSamen(r.tekst(V::kgVoorlettersVerk), r.tekst(V::kgTussenvVerk), r.tekst(V::kgAchternaamVerk))
      .substr(0, 40);
}

// What the last complete rebuild gave besides the records' charges: the
// partner's charge [141], which the partner's step clears on every pass,
// and the warnings, in order. A later pass in which the rebuild's results
// stand gives them again.
std::int32_t herbouwPartnerLast = 0;
// The list lives as long as the program, so a later pass can repeat the warnings; it is emptied
// only when a complete rebuild starts.
std::vector<std::string>& HerbouwWaarschuwingen() {
  static std::vector<std::string> w;
  return w;
}

void WaarschuwNietToegerekend(const std::string& wie, int regel, std::int32_t positie) {
  // Stored before it is passed on, so that a pass which skips the rebuild can give the same text
  // again.
  HerbouwWaarschuwingen().push_back(
      "Legaat ten laste van een andere verkrijger (" + wie + ", regel " + std::to_string(regel) + "): nummer " +
      std::to_string(positie) + " hoort bij geen verkrijger; het bedrag is aan niemand toegerekend.");
  VoegHerberekeningWaarschuwingToe(HerbouwWaarschuwingen().back());
}

}  // namespace

void BerekenVerkrijgingVerkrijger(int g, int n) {
  ReturnData& rd = aangifte();
  RecordView r = rd.Verkrijger(g, n);
  if (EersteRondeStaatNog()) {
    // The totals and names of the first pass stand; only the primary right
    // starts again from 0.
    r.set(V::clPrimRecht, 0);
    return;
  }
  const std::string& merk = rd.WeigeringsLetter;
  static constexpr I32 kSommen[] = {V::LegatenVrij, V::Legaten1, V::clTotLegaat, V::clPrimRecht,
                                    V::Legaten2, V::GemarkeerdeLegaten, V::GemarkeerdeLegatenAnderen,
                                    V::ClInbrengVErkr};
  // The loops below add to these fields, so each has to start at 0 or a second run would double
  // them.
  for (I32 f : kSommen) r.set(f, 0);
  r.set(V::HeeftGemarkeerdeLegaten, "");

  for (int k = 1; k <= 10; ++k) {
    RecordView l = r.sub(V::Legaten, k);
    const std::int32_t bedrag = std::max(0, l.get(LG::Waarde));
    // A negative amount is written back as 0, so later readers of the line see the corrected
    // value.
    l.set(LG::Waarde, bedrag);
    if (bedrag <= 0) continue;
    // A marked legacy is kept out of the normal sums. Lines of 1000 free of tax, 500 not free and
    // 200 marked give LegatenVrij 1000, Legaten1 500, GemarkeerdeLegaten 200 and a clTotLegaat of
    // 1500.
    if (IsMerk(l.teken(LG::Geweigerd), merk)) {
      r.set(V::HeeftGemarkeerdeLegaten, "j");
      Tel(r, V::GemarkeerdeLegaten, bedrag);
    } else {
      Tel(r, l.is(LG::VrijVanRechten, 'j') ? V::LegatenVrij : V::Legaten1, bedrag);
    }
  }

  for (int k = 1; k <= 10; ++k) {
    RecordView i = r.sub(V::InTeBrengen, k);
    i.set(IB::Waarde, std::max(0, i.get(IB::Waarde)));
    Tel(r, V::ClInbrengVErkr, i.get(IB::Waarde));
  }

  r.set(V::clTotLegaat, checkedAdd(r.get(V::LegatenVrij), r.get(V::Legaten1)));

  for (int k = 1; k <= 10; ++k) {
    RecordView l = r.sub(V::LegatenAnderen, k);
    const std::int32_t bedrag = std::max(0, l.get(LL::Waarde));
    l.set(LL::Waarde, bedrag);
    if (bedrag > 0) {
      if (!IsMerk(l.teken(LL::Geweigerd), merk)) {
        Tel(r, V::Legaten2, bedrag);
      } else {
        r.set(V::HeeftGemarkeerdeLegaten, "j");
        Tel(r, V::GemarkeerdeLegatenAnderen, bedrag);
      }
    }
    // Cleared before the amount is tested, so a line that drops to 0 or points at nobody does not
    // keep the name of an earlier heir. A marked line with an amount does still get its name.
    l.set(LL::NaamVerkrijger, "");
    l.set(LL::BsnVerkrijger, "");
    if (bedrag <= 0) continue;
    const Belaste b = BelasteVanVerkrijgerRegel(l);
    if (b.partner) {
      ConstRecordView p = rd.Persoon(PersoonNr::Langstlevende);
      l.set(LL::NaamVerkrijger,
            StrTypes::VoegNaamSamen(p.get(P::Voorletters), p.get(P::Tussenvoegsel), p.get(P::Achternaam)).substr(0, 40));
      l.set(LL::BsnVerkrijger, p.get(P::BSN));
    } else if (b.nummer >= 1) {
      ConstRecordView o = rd.Verkrijger(b.lijst, b.nummer);
      l.set(LL::NaamVerkrijger, NaamVanVerkrijger(o));
      l.set(LL::BsnVerkrijger, o.get(V::kgSofiVerk1));
    }
  }
}

void HerbouwLegatenTenGunsteVanAnderen() {
  ReturnData& rd = aangifte();
  if (EersteRondeStaatNog()) {
    // What the charged legacies read is as in the first pass: its charges
    // stand.
    rd.AangifteTellers.set(Teller::LegaatNaarAnderen, herbouwPartnerLast);
    for (const std::string& w : HerbouwWaarschuwingen()) VoegHerberekeningWaarschuwingToe(w);
    return;
  }
  // From here on everything is built from nothing: warnings, the charge in the records and the
  // partner's counter are emptied together, which is why running it again does not add a charge
  // twice.
  HerbouwWaarschuwingen().clear();
  const std::string& merk = rd.WeigeringsLetter;
  for (int g = 0; g <= 1; ++g)
    for (int n = 0; n <= 199; ++n) rd.Verkrijger(g, n).set(V::ClLegatenNaarAnderen, 0);
  rd.AangifteTellers.set(Teller::LegaatNaarAnderen, 0);

  // The partner's charge goes to a counter, the others to the burdened record. Callers must have
  // checked that the line points at somebody, since nummer may be -1.
  auto belast = [&](const Belaste& b, std::int32_t bedrag) {
    if (b.partner)
      rd.AangifteTellers.set(Teller::LegaatNaarAnderen,
                             checkedAdd(rd.AangifteTellers.get(Teller::LegaatNaarAnderen), bedrag));
    else
      Tel(rd.Verkrijger(b.lijst, b.nummer), V::ClLegatenNaarAnderen, bedrag);
  };

  // The order of the loops fixes the order of the warnings: acquirer 1, the partner of acquirer 1,
  // then acquirer 2. The sums do not depend on it.
  for (int n = 1; n <= 199; ++n) {
    for (int g = 0; g <= 1; ++g) {
      ConstRecordView r = rd.Verkrijger(g, n);
      for (int k = 1; k <= 10; ++k) {
        ConstRecordView l = r.sub(V::LegatenAnderen, k);
        const std::int32_t bedrag = l.get(LL::Waarde);
        // Zero and negative amounts are passed over here as well, so the rebuild does not rely on
        // the per-acquirer step having corrected them first.
        if (bedrag <= 0 || IsMerk(l.teken(LL::Geweigerd), merk)) continue;
        const Belaste b = BelasteVanVerkrijgerRegel(l);
        if (b.partner || b.nummer >= 1)
          belast(b, bedrag);
        else
          WaarschuwNietToegerekend("verkrijger " + std::to_string(n) + (g == 1 ? " (partner)" : ""), k,
                                   l.get(LL::NummerVerkrijger));
      }
    }
  }

  if (PartnerIsVerkrijger) {
    for (int k = 1; k <= 10; ++k) {
      ConstRecordView l = rd.LegatenLastLangstlevende.entry(k);
      const std::int32_t bedrag = l.get(LL::Waarde);
      if (bedrag <= 0 || IsMerk(l.teken(LL::Geweigerd), merk)) continue;
      const Belaste b = BelasteVanPartnerRegel(l);
      if (b.nummer >= 1)
        belast(b, bedrag);
      else
        WaarschuwNietToegerekend("langstlevende partner", k, l.get(LL::NummerVerkrijger));
    }
  }
  // Saved only after the last charge, because the passes that skip the rebuild restore the counter
  // from this value.
  herbouwPartnerLast = rd.AangifteTellers.get(Teller::LegaatNaarAnderen);
}

bool BerekenPrimairRechtVerkrijger(int n) {
  ReturnData& rd = aangifte();
  BerekenVerkrijgingVerkrijger(0, n);
  BerekenVerkrijgingVerkrijger(1, n);
  RecordView a = rd.Verkrijger(0, n);
  RecordView p = rd.Verkrijger(1, n);

  a.set(V::PartnerLegatenVrij, 0);
  // The partner's tax-free legacies count only with a PartnerStatus of 1 or more; the field is set
  // to 0 first, so an earlier amount does not linger.
  if (a.get(V::PartnerStatus) >= 1) a.set(V::PartnerLegatenVrij, p.get(V::LegatenVrij));
  const std::int32_t s = checkedAdd(a.get(V::LegatenVrij), a.get(V::PartnerLegatenVrij));
  // Without tax-free legacies there is no primary right; both records already hold 0 from the two
  // calls above.
  if (s == 0) return true;

  std::int32_t helft = 0, dertig = 0, korting = 0;
  // Only the returned exemption is used; the three other results are received because the call
  // requires them.
  const std::int32_t e = BerekenVrijstelling(a.get(V::Categorie), 0, helft, dertig, korting, false);
  std::int32_t pr = a.get(V::clPrimRecht);
  std::int32_t j = checkedAdd(p.get(V::SaldoMinPrimairRecht), a.get(V::SaldoMinPrimairRecht));
  std::int32_t nieuw = pr;
  int keer = 0;
  const bool metErfdeel = a.get(V::ErfdeelTeller) != 0 && a.get(V::ErfdeelNoemer) != 0;
  // The shares of the acquirer and its partner are computed once. Nothing in
  // the loop changes what they read (the stored primary right [clPrimRecht]
  // is only written after it, the business shares only in the first round),
  // so a second computation would give the same bytes and the same sum.
  std::int32_t saldi = 0;
  // The primary right is itself part of the taxed amount, so it is recomputed until it no longer
  // changes. With s 1000, a balance of 1000, no exemption and a flat 10 %, it goes 0, 100, 110,
  // 111 and then stays at 111 in the fourth round. The limit of 50 rounds ends a series that keeps
  // moving.
  do {
    if (metErfdeel) {
      pr = nieuw;
      if (keer == 0) {
        BerekenErfdeelVerkrijger(0, n, true);
        BerekenErfdeelVerkrijger(1, n, true);
        saldi = checkedAdd(p.get(V::SaldoMinPrimairRecht), a.get(V::SaldoMinPrimairRecht));
      }
      j = saldi;
    } else {
      // Takes out the primary right of the previous round, so that adding the new one below does
      // not pile them up.
      j = checkedSub(j, pr);
    }
    pr = nieuw;
    j = checkedAdd(j, pr);
    const TErfbelasting t = BerekenErfbelasting(a.get(V::Tariefgroep), checkedSub(j, e));
    a.set(V::Marginaaltarief, t.tarief);
    // Avoids a division by zero; s is not 0 here because that case has already returned.
    if (j == 0) j = s;
    nieuw = checkedTrunc(static_cast<long double>(checkedAdd(s, pr)) / j * t.belasting);
    ++keer;
  } while (pr != nieuw && keer < 50);

  // Judged by the values and not by the number of rounds, so an iteration that settles in round 50
  // still counts as settled.
  const bool rust = pr == nieuw;
  if (!rust) {
    // Keep the last value rather than dropping the primary right.
    pr = nieuw;
    std::string naam = NaamVanVerkrijger(a);
    if (naam.empty()) naam = a.get(V::Naam);
    VoegHerberekeningWaarschuwingToe("Het primair recht van verkrijger " + std::to_string(n) +
                                     (naam.empty() ? "" : " (" + naam + ")") +
                                     " komt na 50 berekeningen niet tot rust; het laatst berekende bedrag "
                                     "is gebruikt. Controleer de legaten.");
  }
  const std::int32_t partnerDeel = a.get(V::PartnerLegatenVrij);
  if (partnerDeel != 0) {
    const long double totaal = static_cast<long double>(partnerDeel) + a.get(V::LegatenVrij);
    // Divides the right by each one's tax-free legacies: 300 for the partner, 700 for the acquirer
    // and a right of 100 give 30 and 70. The tiny addition keeps a quotient that lands just under
    // a whole euro from losing that euro.
    p.set(V::clPrimRecht, checkedTrunc(partnerDeel / totaal * pr + 0.0000001L));
    a.set(V::clPrimRecht, checkedTrunc(a.get(V::LegatenVrij) / totaal * pr + 0.0000001L));
  } else {
    a.set(V::clPrimRecht, pr);
  }
  return rust;
}

void TelVerkrijgingenOp() {
  ReturnData& rd = aangifte();
  std::int32_t legaten = 0, inbreng = 0;
  for (int n = 1; n <= 199; ++n)
    for (int g = 0; g <= 1; ++g) {
      ConstRecordView r = rd.Verkrijger(g, n);
      legaten = checkedAdd(legaten, r.get(V::clTotLegaat));
      inbreng = checkedAdd(inbreng, r.get(V::ClInbrengVErkr));
    }
  auto& t = rd.AangifteTellers;
  // Counters 220 and 217 must be stored first, since the sums in 221 and 218 read them back; 224
  // in turn needs both of those.
  t.set(220, legaten);
  t.set(217, inbreng);
  t.set(221, checkedAdd(t.get(219), t.get(220)));
  t.set(218, checkedAdd(t.get(216), t.get(217)));
  t.set(224, checkedSub(t.get(221), t.get(218)));
}

void TelVerkrijgersVerdeelbedragOp() {
  ReturnData& rd = aangifte();
  auto& t = rd.AangifteTellers;
  // Counter 115 is the starting amount, to which the primary rights of both lists are added.
  std::int32_t pr = t.get(115);
  for (int n = 1; n <= 199; ++n)
    for (int g = 0; g <= 1; ++g) pr = checkedAdd(pr, rd.Verkrijger(g, n).get(V::clPrimRecht));
  t.set(83, pr);
  // With 71 at 1,000,000, 218 at 50,000, 83 at 20,000 and 221 at 130,000, the balance becomes
  // 900,000.
  t.set(82, checkedSub(checkedSub(checkedAdd(t.get(71), t.get(218)), t.get(83)), t.get(221)));
}
