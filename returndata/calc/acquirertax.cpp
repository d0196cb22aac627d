/*
 * Works out the inheritance tax of one acquirer and, where there is one, the partner who acquires
 * jointly. List 0 and list 1 hold the two under the same number n. The share step runs per record
 * and leaves Saldo and Verkrijging; the sum step adds both records into joint figures on list 0;
 * the tax step taxes that sum once, takes off the credits and splits the result back by each one's
 * Verkrijging. Each step reads fields the one before it wrote, so the order share, sum, tax
 * matters. Besides the records, the steps share the counters of the return and a table marking
 * valued business shares.
 */
#include "returndata/calc/acquirertax.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "foundation/rounding.h"
#include "platform/checked.h"
#include "platform/errors.h"
#include "returndata/calc/businessshares.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/counters_p.h"
#include "returndata/calc/paper_gifts.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/returndata.h"

using namespace returndata;
using platform::checkedAdd;
using platform::checkedSub;
using platform::checkedTrunc;

namespace {

namespace V = TVerkrijgerRec;
namespace EL = TEldersRec;

bool CodeBTotG(char code) { return code >= 'b' && code <= 'g'; }

// Only the returned exemption is used; the three parts the calculation also hands back are
// dropped.
std::int32_t Vrijstelling(const std::string& code) {
  std::int32_t h = 0, l = 0, k = 0;
  return BerekenVrijstelling(code, 0, h, l, k, false);
}

// Records whose business shares were valued since the last clearing.
std::array<std::array<bool, VerkrijgerTabelBlok::kNummers>, VerkrijgerTabelBlok::kLijsten> gewaardeerd{};

}  // namespace

// A list or number outside the table counts as not valued, so callers need no range check of their
// own.
bool OndernemingsaandelenGewaardeerd(int g, int n) {
  if (g < 0 || g >= VerkrijgerTabelBlok::kLijsten || n < 0 || n >= VerkrijgerTabelBlok::kNummers) return false;
  return gewaardeerd[static_cast<std::size_t>(g)][static_cast<std::size_t>(n)];
}

void WisGewaardeerdeOndernemingsaandelen() {
  for (auto& lijst : gewaardeerd) lijst.fill(false);
}

void BerekenErfdeelVerkrijger(int g, int n) { BerekenErfdeelVerkrijger(g, n, true); }

// Without metOndernemingsaandelen the business shares are neither valued nor marked, and the
// totals below are built with the Latentie already in the record.
void BerekenErfdeelVerkrijger(int g, int n, bool metOndernemingsaandelen) {
  ReturnData& rd = aangifte();
  RecordView r = rd.Verkrijger(g, n);
  const auto& t = rd.AangifteTellers;
  const char code = r.teken(V::Categorie);
  const char vorm = raw::loadAnswerChar(rd.AangifteKeuzes.ptr(Keuze::Verdelingsvorm));

  r.set(V::clWaardeTotVerk2,
        RondAf(t.get(Teller::Resteert) * BegrensdeVerhouding(r.get(V::ErfdeelTeller), r.get(V::ErfdeelNoemer))));
  // Cleared first because the branches below fill these only for certain forms of division; a
  // value from an earlier pass would otherwise stay in the sums.
  r.set(V::Tussensom1, 0);
  r.set(V::clAf, 0);
  r.set(V::clBij, 0);
  r.set(V::Vruchtgebruikaftrek, 0);

  // The partner's usufruct of the children's claim (statutory or parental
  // division) and the partner's usufruct under a will.
  if (PartnerIsVerkrijger && CodeBTotG(code) && (vorm == '1' || WettelijkeVerdelingVanToepassing)) {
    // A denominator of 0 means no fraction was given: clAf then stays 0 unless the override below
    // fills it.
    if (r.get(V::VruchtgebruikNoemer) != 0) {
      const std::int32_t vrucht = t.get(126);
      const long double deel =
          static_cast<long double>(r.get(V::VruchtgebruikTeller)) / r.get(V::VruchtgebruikNoemer) * vrucht;
      // The small margin keeps a whole amount that lands just under itself, such as 99.99999999,
      // from being cut to 99. It follows the sign of the usufruct, so a negative amount is pushed
      // away from zero as well.
      r.set(V::clAf, checkedTrunc(vrucht >= 0 ? deel + 0.0000001L : deel - 0.0000001L));
    }
    // An entered amount replaces the computed one, even when no fraction was given. Entering 0
    // means no override, so the deduction cannot be forced to 0 this way.
    if (r.get(V::KgOverruleVorderingAf) != 0) r.set(V::clAf, r.get(V::KgOverruleVorderingAf));
  }
  // This is not an alternative to the branch above: with form '2' while the statutory division
  // applies, both run and both clAf and clBij can be filled.
  if (PartnerIsVerkrijger && CodeBTotG(code) && vorm == '2') {
    if (r.get(V::VruchtgebruikNoemer) != 0) {
      const long double deel = static_cast<long double>(r.get(V::VruchtgebruikTeller)) /
                               r.get(V::VruchtgebruikNoemer) * t.get(127);
      // The computed amount is never negative, but the override below may be.
      r.set(V::clBij, std::max(0, checkedTrunc(deel + 0.0000001L)));
    }
    if (r.get(V::AfwijkendVruchtgebruik) != 0) r.set(V::clBij, r.get(V::AfwijkendVruchtgebruik));
  }
  if (vorm == '3' || vorm == '5') r.set(V::Vruchtgebruikaftrek, r.get(V::KgCorrectieVG));
  // A negative clBij raises the acquisition when it is subtracted below, so it sets the flag just
  // as a usufruct correction of 1 or more does.
  r.set(V::VruchtgebruikAftrekVlag, (r.get(V::Vruchtgebruikaftrek) >= 1 || r.get(V::clBij) < 0) ? 1 : 0);
  r.set(V::ClWaardeVruchtVerzend, checkedSub(r.get(V::Vruchtgebruikaftrek), r.get(V::clBij)));

  r.set(V::ClTotLegatenNalatenschap, checkedAdd(r.get(V::clTotLegaat), r.get(V::clPrimRecht)));
  r.set(V::Tussensom1,
        checkedAdd(checkedSub(r.get(V::clWaardeTotVerk2), r.get(V::ClLegatenNaarAnderen)), r.get(V::Legaten2)));
  // For example, a share of 100000 less 10000 in legacies to others gives Tussensom1 90000; with
  // clBij 0, clAf 20000 and a correction of 5000, Tussensom2 is 75000.
  r.set(V::Tussensom2, checkedAdd(checkedSub(checkedSub(r.get(V::Tussensom1), r.get(V::clBij)), r.get(V::clAf)),
                                  r.get(V::Vruchtgebruikaftrek)));
  r.set(V::VerkrijgingErfenis,
        checkedSub(checkedAdd(r.get(V::ClTotLegatenNalatenschap), r.get(V::Tussensom2)), r.get(V::ClInbrengVErkr)));

  // The shares in business entries 1..13.
  if (metOndernemingsaandelen) {
    // In a later pass whose business entries read as in the first, the
    // shares valued then stand.
    if (!EersteRondeStaatNog()) BerekenOndernemingsaandelenVerkrijger(rd, r);
    // Marked also when the valuation was skipped because the first pass still stands: either way
    // the record's shares are current.
    gewaardeerd[static_cast<std::size_t>(g)][static_cast<std::size_t>(n)] = true;
  }


  // clFictiesVerk2 is reset to 0 early in each pass and filled by the fictions step, so that step
  // must come before this one.
  r.set(V::Saldo, checkedAdd(r.get(V::VerkrijgingErfenis), r.get(V::clFictiesVerk2)));
  r.set(V::Verkrijging, checkedSub(r.get(V::Saldo), r.get(V::Latentie)));
  r.set(V::SaldoMinPrimairRecht, checkedSub(r.get(V::Verkrijging), r.get(V::clPrimRecht)));
  r.set(V::clLatentieVerkr, r.get(V::Latentie));

  r.set(V::AlleenLegaten, "");
  // The mark needs the acquisition to equal legacies plus clPrimRecht exactly. The second
  // condition keeps a record with nothing in it, where 0 equals 0, from being marked.
  if (checkedAdd(r.get(V::clTotLegaat), r.get(V::clPrimRecht)) == r.get(V::Verkrijging) &&
      (r.get(V::clTotLegaat) != 0 || !r.sub(V::Legaten, 1).get(TLegaatRec::Omschrijving).empty()))
    r.set(V::AlleenLegaten, "j");

  // Without a partner the list 1 record must end with Verkrijging 0, because the sum and tax steps
  // take any other value as a joint acquisition. This comes last so that nothing above fills the
  // fields again.
  if (g == 1 && rd.Verkrijger(0, n).get(V::PartnerStatus) < 1) {
    r.set(V::clWaardeTotVerk2, 0);
    r.set(V::Tussensom1, 0);
    r.set(V::VerkrijgingErfenis, 0);
    r.set(V::Verkrijging, 0);
  }
}

// Needs the share step done for both lists of n. Acquisitions of 30000 and 20000 give a Belastbaar
// of 50000 on both records, with one exemption, taken from the category of list 0.
void BerekenBelastbareSomVerkrijger(int n) {
  ReturnData& rd = aangifte();
  RecordView a = rd.Verkrijger(0, n);
  RecordView p = rd.Verkrijger(1, n);
  p.set(V::Vrijstelling, a.get(V::Vrijstelling));
  a.set(V::Verkregen, checkedAdd(a.get(V::Saldo), p.get(V::Saldo)));
  a.set(V::Belastbaar, checkedAdd(a.get(V::Verkrijging), p.get(V::Verkrijging)));
  a.set(V::Vrijstelling, Vrijstelling(a.get(V::Categorie)));
  a.set(V::clVrijstIncCorr,
        checkedAdd(checkedAdd(a.get(V::Vrijstelling), a.get(V::CorrectieVrijstelling)), a.get(V::LandgoedVrij)));
  // With an exemption of 20000, a correction of 1000 and 4000 of exempt estate, 50000 leaves
  // 25000. An exemption above the acquisition gives 0, not a negative base.
  a.set(V::BelastbaarVoorVrijstelling, std::max(0, checkedSub(a.get(V::Belastbaar), a.get(V::clVrijstIncCorr))));
  if (p.get(V::Verkrijging) != 0) {
    p.set(V::Verkregen, checkedAdd(p.get(V::Saldo), a.get(V::Saldo)));
    p.set(V::Belastbaar, checkedAdd(p.get(V::Verkrijging), a.get(V::Verkrijging)));
    p.set(V::Tariefgroep, a.get(V::Tariefgroep));
    p.set(V::Vrijstelling, a.get(V::Vrijstelling));
    p.set(V::clVrijstIncCorr, a.get(V::clVrijstIncCorr));
    p.set(V::BelastbaarVoorVrijstelling, a.get(V::BelastbaarVoorVrijstelling));
    // The joint tax itself is copied by the tax step for n, once it is known.
  }
}

// The gift's ratio to j is applied to t, and the credit is the lower of that part and the gift tax
// itself. It reads BelastingMetVrijstelling from list 0, so the tax step must have set that first.
void VerrekenSchenkbelastingVerkrijger(int g, int n, std::int32_t j, std::int32_t t) {
  ReturnData& rd = aangifte();
  RecordView r = rd.Verkrijger(g, n);
  r.set(V::Schenking180Dagen2, 0);
  r.set(V::ClVerrekenbaarSchenkingsbel, 0);
  if (g == 1 && r.get(V::PartnerStatus) != 2) return;
  const long double q = BegrensdeVerhouding(r.get(V::SchenkingPartnerDeel8c), j);
  if (q >= 0) {
    // Adding 0.9999 before cutting rounds up: a tax of 10000 at a ratio of 1/30 gives 333.33 and
    // so 334. With a gift tax of 500, the credit is then 334.
    r.set(V::Schenking180Dagen2, checkedTrunc(t * q + 0.9999L));
    r.set(V::ClVerrekenbaarSchenkingsbel, std::min(r.get(V::Schenking180Dagen1), r.get(V::Schenking180Dagen2)));
  }
  ConstRecordView a = rd.Verkrijger(0, n);
  r.set(V::VerrekeningSchenkingOpPapier,
        SomSchenkingenOpPapierVerkrijger(n, a.get(V::Belastbaar), a.get(V::BelastingMetVrijstelling)));
}

// Run once per acquirer in a pass, after the sum step: it adds to running totals, so a second call
// would count the same tax twice.
void BerekenBelastingVerkrijger(int n) {
  ReturnData& rd = aangifte();
  RecordView a = rd.Verkrijger(0, n);
  RecordView p = rd.Verkrijger(1, n);
  auto& t = rd.AangifteTellers;
  const std::int32_t groep = a.get(V::Tariefgroep);

  const TErfbelasting zonder = BerekenErfbelasting(
      groep, checkedSub(checkedAdd(a.get(V::BelastbaarVoorVrijstelling), a.get(V::Latentie)), a.get(V::LatentieTerug)));
  a.set(V::BelastingZonderVrijstelling, zonder.belasting);
  a.set(V::Marginaaltarief, zonder.tarief);
  a.set(V::clBelVlgsTabel, std::max(0, checkedSub(a.get(V::BelastbaarVoorVrijstelling), a.get(V::ClVrijONdern))));
  // This second calculation, after the business exemption, gives the tax that is charged, and its
  // rate is the one left in Marginaaltarief. The first one serves as the base for the proportional
  // parts further down.
  const TErfbelasting met = BerekenErfbelasting(groep, a.get(V::clBelVlgsTabel));
  a.set(V::BelastingMetVrijstelling, met.belasting);
  a.set(V::Marginaaltarief, met.tarief);
  a.set(V::BelastingSchijf1, met.deelEersteSchijf);
  a.set(V::BelastingSchijf2, met.deelTweedeSchijf);
  // A partner who acquires jointly shares this tax. Copied here rather than
  // with the other joint figures, which come before the tax is known: a copy
  // there would carry the tax of the previous pass and cost one more pass.
  if (p.get(V::Verkrijging) != 0) p.set(V::BelastingMetVrijstelling, met.belasting);

  // Credits for tax paid abroad, each capped by its part of the tax.
  a.set(V::PrimairRechtBelasting, 0);
  // Both totals are counted up in the loop and must start from 0. With a tax of 10000 and a ratio
  // of 1/4 the cap is 2500: of 3000 paid abroad, 2500 counts as credit, while ClEldersTax takes
  // the full 3000.
  a.set(V::ClEldersAftrek, 0);
  a.set(V::ClEldersTax, 0);
  for (int k = 1; k <= 5; ++k) {
    RecordView e = a.sub(V::Elders, k);
    const long double q = BegrensdeVerhouding(e.get(EL::Teller), e.get(EL::Noemer));
    // No part (q = 0): Trunc(tax x 0 + 0.5) is 0.
    const std::int32_t max = q == 0 ? 0 : checkedTrunc(a.get(V::BelastingZonderVrijstelling) * q + 0.5L);
    Tel(a, V::ClEldersAftrek, std::min(max, e.get(EL::Tax)));
    Tel(a, V::ClEldersTax, e.get(EL::Tax));
  }
  // The caps work per line, so together the lines could still exceed the tax due; the total is
  // capped once more.
  a.set(V::ClEldersAftrek, std::min(a.get(V::ClEldersAftrek), a.get(V::BelastingMetVrijstelling)));
  a.set(I32{9732}, a.get(V::ClEldersTax));

  a.set(V::BelastbaarMinGeconserveerd, checkedSub(a.get(V::clBelVlgsTabel), a.get(V::Geconserveerd)));
  a.set(V::clTariefBel, BerekenErfbelasting(groep, a.get(V::BelastbaarMinGeconserveerd)).belasting);
  // The conserved part of the tax is a difference: if the whole base bears 9000 and the base
  // without the conserved amount 6500, it is 2500.
  a.set(V::ConserverendeAanslag, std::max(0, checkedSub(a.get(V::BelastingMetVrijstelling), a.get(V::clTariefBel))));

  // Two-stage acquisition: the tax on what came from the earlier deceased,
  // in proportion to what is acquired now.
  const std::int32_t nu = a.get(V::TweetrapsVerkrijging);
  a.set(I32{9728}, nu);
  if (nu < 1) {
    // Must be cleared, as it is added into Verschuldigd below.
    a.set(V::ClTariefEERder, 0);
  } else {
    const std::string code = a.get(V::CategorieEerder);
    a.set(V::TweetrapsTariefgroep, Tariefgroep(code.empty() ? std::string("-") : code));
    a.set(V::TweetrapsVrijstelling, Vrijstelling(code));
    const std::int32_t samen = checkedAdd(nu, a.get(V::TweetrapsTotaal));
    a.set(V::TweetrapsBelastbaar, std::max(0, checkedSub(samen, a.get(V::TweetrapsVrijstelling))));
    const TErfbelasting tw = BerekenErfbelasting(a.get(V::TweetrapsTariefgroep), a.get(V::TweetrapsBelastbaar));
    a.set(V::TweetrapsSchijf1, tw.deelEersteSchijf);
    a.set(V::TweetrapsSchijf2, tw.deelTweedeSchijf);
    a.set(V::TweetrapsBelastingKopie, tw.belasting);
    // An earlier acquisition that cancels the present one leaves no share.
    if (samen == 0) throw platform::ERangeError("two-stage acquisition: sum 0");
    // For example, 20000 now and 60000 earlier make 80000; if that bears 8000 in tax, the present
    // part is 2000.
    a.set(V::ClTariefEERder, checkedTrunc(static_cast<long double>(nu) / samen * tw.belasting + 0.0000001L));
  }

  // These settle the gifts on paper too (the first always does).
  VerrekenSchenkbelastingVerkrijger(0, n, a.get(V::Belastbaar), a.get(V::BelastingZonderVrijstelling));
  VerrekenSchenkbelastingVerkrijger(1, n, a.get(V::Belastbaar), a.get(V::BelastingZonderVrijstelling));

  a.set(V::Verrekening1, checkedAdd(checkedAdd(a.get(V::ClVerrekenbaarSchenkingsbel),
                                               a.get(V::VerrekeningOverdrachtsbelasting)),
                                    a.get(V::VerrekeningSchenkingOpPapier)));
  // Only the partner's gift tax credit is added here; the transfer tax and paper gift credits come
  // from list 0 alone.
  a.set(V::Verrekening2, checkedAdd(p.get(V::ClVerrekenbaarSchenkingsbel), a.get(V::Verrekening1)));
  a.set(I32{9736}, a.get(V::Verrekening2));

  // Credits above the tax are lost, not paid back: 8000 less 500 and 9000 gives 0.
  a.set(V::TweetrapsNaVerrekening,
        std::max(0, checkedSub(checkedSub(a.get(V::BelastingMetVrijstelling), a.get(V::ClEldersAftrek)),
                               a.get(V::Verrekening2))));
  a.set(V::GezamenlijkeBelasting, a.get(V::TweetrapsNaVerrekening));
  const std::int32_t samen = a.get(V::Belastbaar);
  // A joint tax of 6000 on 30000 and 20000 splits into 3600 here and 2400 for the partner. A joint
  // sum of 0 or less gives 0 and avoids the division.
  a.set(V::EigenDeelBelasting,
        samen > 0 ? AfkappenMetMarge(static_cast<long double>(a.get(V::Verkrijging)) / samen *
                                     a.get(V::GezamenlijkeBelasting))
                  : 0);
  a.set(V::Verschuldigd, checkedAdd(a.get(V::EigenDeelBelasting), a.get(V::ClTariefEERder)));

  if (p.get(V::PartnerStatus) >= 1) {
    p.set(V::Verrekening2, a.get(V::Verrekening2));
    p.set(V::TweetrapsNaVerrekening, a.get(V::TweetrapsNaVerrekening));
    p.set(V::GezamenlijkeBelasting, a.get(V::GezamenlijkeBelasting));
    p.set(V::EigenDeelBelasting, samen > 0 ? AfkappenMetMarge(static_cast<long double>(p.get(V::Verkrijging)) /
                                                              samen * p.get(V::GezamenlijkeBelasting))
                                           : 0);
    p.set(V::Verschuldigd, checkedAdd(p.get(V::EigenDeelBelasting), p.get(V::ClTariefEERder)));
  } else {
    // Clears what an earlier calculation with a partner may have left behind.
    for (I32 f : {V::Verrekening2, V::TweetrapsNaVerrekening, V::EigenDeelBelasting, V::GezamenlijkeBelasting,
                  V::Verschuldigd})
      p.set(f, 0);
  }

  // Counted from list 0 only, since this amount already covers the partner's share of the tax.
  t.set(Teller::LopendTotaal181, checkedAdd(t.get(Teller::LopendTotaal181), a.get(V::TweetrapsNaVerrekening)));
  if (a.get(V::VruchtgebruikTeller) > 0 && a.get(V::VruchtgebruikNoemer) > 0)
    t.set(Teller::LopendTotaal179,
          checkedAdd(t.get(Teller::LopendTotaal179),
                     std::max(0, checkedSub(a.get(V::Verschuldigd), a.get(V::clPrimRecht)))));

  // The part is taken from the joint tax: 10000 of 50000 at a tax of 6000 gives 1200. The minimum
  // matters when clPrimRecht exceeds the joint sum, which negative items can cause.
  if (a.get(V::clTotLegaat) > 0 && samen > 0)
    a.set(V::PrimairRechtBelasting,
          std::min(a.get(V::BelastingZonderVrijstelling),
                   checkedTrunc(static_cast<long double>(a.get(V::clPrimRecht)) / samen *
                                    a.get(V::BelastingZonderVrijstelling) +
                                0.0000001L)));

  // Payment deferral for the dwelling.
  auto uitstel = [&](int i) { return V::UitstelResultaten.at(i); };  // 13168 + 4(i-1)
  auto invoer = [&](int i) { return V::KgUitstelWoning.at(i); };     // 13152 + 4(i-1)
  // Results 1 and 2 are the taxable base without and with the deduction of input 1. A base of
  // 100000 with input 3 at 10000 and input 1 at 40000 gives 90000 and 50000.
  a.set(uitstel(1), std::max(0, checkedSub(a.get(V::BelastbaarVoorVrijstelling), a.get(invoer(3)))));
  a.set(uitstel(2), std::max(0, checkedSub(a.get(uitstel(1)), a.get(invoer(1)))));
  // The bases above are filled in any case; without a request for deferral both taxes are 0, and
  // so is their difference in result 5.
  if (a.is(V::UitstelBetaling, 'j')) {
    a.set(uitstel(3), BerekenErfbelasting(groep, a.get(uitstel(1))).belasting);
    a.set(uitstel(4), BerekenErfbelasting(groep, a.get(uitstel(2))).belasting);
  } else {
    a.set(uitstel(3), 0);
    a.set(uitstel(4), 0);
  }
  // Result 5 is the tax that input 1 accounts for; inputs 2 and 4 are then taken off in turn, each
  // time stopping at 0.
  a.set(uitstel(5), std::max(0, checkedSub(a.get(uitstel(3)), a.get(uitstel(4)))));
  a.set(uitstel(6), std::max(0, checkedSub(a.get(uitstel(5)), a.get(invoer(2)))));
  a.set(uitstel(7), std::max(0, checkedSub(a.get(uitstel(6)), a.get(invoer(4)))));

  // The divisor and the tax come from list 0, which holds the joint figures, so the partner's part
  // is measured on the same scale as the acquirer's.
  if (p.get(V::clPrimRecht) > 0 && samen > 0)
    p.set(V::PrimairRechtBelasting,
          std::min(a.get(V::BelastingZonderVrijstelling),
                   checkedTrunc(static_cast<long double>(p.get(V::clPrimRecht)) / samen *
                                    a.get(V::BelastingZonderVrijstelling) +
                                0.0000001L)));
}
