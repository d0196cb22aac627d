/*
 * Turns the surviving partner's legacies, share of the estate and fictitious items into an
 * acquisition, a taxable amount and the inheritance tax. The routines pass no values to each
 * other: they share the numbered counters of the one return, so their order matters.
 * BerekenVerkrijgingLangstlevende fills the legacy totals, the primary right [115] and the
 * fictitious total [134], which DeelWoonrechtLangstlevende may still lower.
 * BerekenErfdeelLangstlevende then builds the acquisition [150], BerekenBelastbareSomLangstlevende
 * takes the exemption off to reach [151], and BerekenBelastingLangstlevende ends with the tax due
 * in [156].
 */
#include "returndata/calc/partnertax.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "foundation/names.h"
#include "foundation/rounding.h"
#include "foundation/strtypes.h"
#include "platform/checked.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/counters_p.h"
#include "returndata/calc/deathdate.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/partneritems.h"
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
namespace LD = TLandgoedDeelRec;
namespace OD = TOverdrachtDeelRec;
namespace VO = TVermogensOverdrachtRec;
namespace EL = TEldersRec;
namespace W = TWoningOverdrachtRec;
namespace WV = TWoningVruchtgebruikRec;

// Both the primary right and the taxable amount call this, so [146], [147] and [139] end up
// holding the figures of the later call.
std::int32_t Vrijstelling(ReturnData& rd, Tellers& t) {
  std::int32_t h = 0, l = 0, korting = 0;
  const std::int32_t e = BerekenVrijstelling("p", t[138], h, l, korting,
                                             rd.AangifteKeuzes.get(Keuze::LatentieMaximeren) == "j");
  t.zet(146, h);
  t.zet(147, l);
  t.zet(139, korting);
  return e;
}

std::int32_t Belasting(std::int32_t groep, std::int32_t bedrag) {
  return BerekenErfbelasting(groep, bedrag).belasting;
}

}  // namespace

void BerekenVerkrijgingLangstlevende() {
  ReturnData& rd = aangifte();
  Tellers t{rd.AangifteTellers};
  t.nul({112, 113, 216, 219, 222, 136, 101, 102, 115, 62, 61});
  rd.AangifteKeuzes.set(Keuze::Keuze15, "");
  if (!PartnerIsVerkrijger) return;
  const std::string& merk = rd.WeigeringsLetter;

  for (int k = 1; k <= 10; ++k) {
    RecordView l = rd.LegatenLangstlevende.entry(k);
    const std::int32_t bedrag = std::max(0, l.get(LG::Waarde));
    l.set(LG::Waarde, bedrag);
    if (bedrag <= 0) continue;
    // A refused legacy counts in [101] only, so it stays out of [219] and raises no primary right.
    if (l.get(LG::Geweigerd) == merk) {
      rd.AangifteKeuzes.set(Keuze::Keuze15, "j");
      t.plus(101, bedrag);
    } else {
      t.plus(l.is(LG::VrijVanRechten, 'j') ? 112 : 113, bedrag);
    }
  }

  for (int k = 1; k <= 10; ++k) {
    RecordView i = rd.InbrengLangstlevende.entry(k);
    i.set(IB::Waarde, std::max(0, i.get(IB::Waarde)));
    t.plus(61, i.get(IB::Waarde));
  }

  for (int k = 1; k <= 50; ++k) {
    RecordView d = rd.LandgoedDelenLangstlevende.entry(k);
    // Entry k of the partner's shares belongs to entry k of the real-estate table, so the two
    // tables must keep the same order. Halves round up: 1/2 of 100,001 gives 50,001.
    const std::int32_t vrij = rd.OnroerendeZaakTabel.entry(k).get(TOnroerendeZaakRec::KgLandGoedVrij);
    d.set(LD::Aandeel, DeelNaarVerhouding(vrij, d.get(LD::Teller), d.get(LD::Noemer)));
    t.plus(62, d.get(LD::Aandeel));
  }

  t.zet(219, checkedAdd(t[112], t[113]));
  t.zet(216, checkedAdd(t[61], t[17]));
  // [222] is what the legacies leave after the items to bring in; it is not held at 0 and can be
  // negative.
  t.zet(222, checkedSub(t[219], t[216]));
  t.zet(140, VrijstellingPartner);
  // The default has to be stored before the first call of Vrijstelling, which reads this choice.
  if (rd.AangifteKeuzes.get(Keuze::LatentieMaximeren).empty())
    rd.AangifteKeuzes.set(Keuze::LatentieMaximeren, "j");

  // The primary right: the tax on the tax-free legacies, which the estate
  // bears and which is therefore itself part of the partner's acquisition.
  if (t[112] > 0) {
    const std::int32_t e = Vrijstelling(rd, t);
    const std::int32_t b = std::max(0, checkedSub(t[112], e));
    std::int32_t belasting = Belasting(t[131], b);
    std::int32_t vorige = 0;
    int keer = 1;
    // The tax is itself taxed, so it is recomputed on b plus the previous outcome until two
    // outcomes are equal. With a flat 10 % rounded down and b = 1,000 the series is 100, 110, 111,
    // 111. The first calculation above counts as one, so at most 50 follow here.
    do {
      vorige = belasting;
      belasting = Belasting(t[131], checkedAdd(b, vorige));
      ++keer;
    } while (belasting != vorige && keer < 51);
    if (belasting != vorige)
      VoegHerberekeningWaarschuwingToe(
          "Het primair recht van de langstlevende partner komt na 51 berekeningen niet tot rust; "
          "het laatst berekende bedrag is gebruikt. Controleer de legaten.");
    t.zet(115, belasting);
  }

  // Legacies the partner receives charged to other heirs: the name of the
  // burdened heir and the marked sums (the charge itself is added to the
  // heir by the driver's rebuild).
  for (int k = 1; k <= 10; ++k) {
    // [136] takes every positive amount, also when the line names no usable heir or is refused;
    // [102] counts the refused ones separately.
    RecordView l = rd.LegatenLastLangstlevende.entry(k);
    const std::int32_t bedrag = std::max(0, l.get(LL::Waarde));
    l.set(LL::Waarde, bedrag);
    t.plus(136, bedrag);
    // Name and number are emptied first, so a line whose heir was removed or changed does not keep
    // the old heir's details.
    l.set(LL::NaamVerkrijger, "");
    l.set(LL::BsnVerkrijger, "");
    const std::int32_t nummer = l.get(LL::NummerVerkrijger);
    // Usable numbers run from 2 to 200 and map to records 1 to 199. Any other number leaves the
    // name empty and also skips the refusal check below.
    if (bedrag <= 0 || nummer < 2 || nummer > 200) continue;
    const int lijst = StrTypes::Hoofdletters(l.get(LL::Partner)) == "P" ? 1 : 0;
    ConstRecordView b = rd.Verkrijger(lijst, nummer - 1);
    l.set(LL::NaamVerkrijger,
          StrTypes::VoegNaamSamen(b.get(V::kgVoorlettersVerk), b.get(V::kgTussenvVerk), b.get(V::kgAchternaamVerk))
              .substr(0, 40));
    l.set(LL::BsnVerkrijger, b.get(V::kgSofiVerk1));
    if (l.get(LL::Geweigerd) == merk) {
      rd.AangifteKeuzes.set(Keuze::Keuze15, "j");
      t.plus(102, bedrag);
    }
  }

  // The partner's part of other transferred assets it acquired.
  t.zet(208, 0);
  t.zet(212, 0);
  for (int k = 1; k <= 12; ++k) {
    RecordView item = rd.OverdrachtDelenLangstlevende.entry(k);
    RecordView e = rd.VermogensOverdrachtTabel.entry(k);
    // Only the ownership part is rebuilt here. Bedrag1 is read as it stands and added below, so it
    // must be filled before this loop.
    item.set(OD::Bedrag2, 0);
    if (item.is(OD::VruchtgebruikOfEigendom, 'e')) {
      // The count on the asset is raised but not reset here, so each pass has to start from a
      // cleared Aantal2.
      e.set(VO::Aantal2, checkedAdd(e.get(VO::Aantal2), 1));
      // Value less usufruct less the price paid with interest: 200,000 - 60,000 - 50,000 gives
      // 90,000. A price of 150,000 gives 0, yet [212] still takes the full price.
      item.set(OD::Bedrag2, std::max(0, checkedSub(checkedSub(e.get(VO::Waarde), e.get(VO::Vruchtgebruikwaarde)),
                                                    e.get(VO::BetaaldPlusRente))));
      t.plus(212, e.get(VO::BetaaldPlusRente));
    }
    item.set(OD::Fictie, checkedAdd(item.get(OD::Bedrag1), item.get(OD::Bedrag2)));
    t.plus(208, item.get(OD::Fictie));
  }
  rd.FictiesPartner.set(ItemNr{6}, t[208]);
  TelFictieveVerkrijgingenLangstlevendeOp();
}

void TelFictieveVerkrijgingenLangstlevendeOp() {
  ReturnData& rd = aangifte();
  std::int32_t som = 0;
  // The total is rebuilt from the stored items, so a caller must write its item before calling
  // this.
  for (int k : {1, 4, 5, 6, 7, 8, 9, 10, 15}) som = checkedAdd(som, rd.FictiesPartner.get(ItemNr{k}));
  rd.AangifteTellers.set(134, som);
}

void DeelWoonrechtLangstlevende() {
  ReturnData& rd = aangifte();
  RecordView d = rd.WoningOverdracht.view();
  RecordView deel = rd.WoningVruchtgebruik.view();
  const std::int32_t personen = d.get(W::ClAantalmetvrucht);
  // With a single usufructuary the value stands undivided and nothing is written, TotaalDelen
  // included.
  if (personen < 2 || deel.get(WV::ClWOningFictie) < 1) return;
  const std::int32_t bedrag =
      checkedTrunc(deel.get(WV::ClWOningFictie) * BegrensdeVerhouding(1, personen) + 0.5L);
  // The divided value replaces the undivided one, so this step belongs once after each fresh
  // valuation and after all usufructuaries are counted; a repeat would divide again. For two
  // persons 10,001 becomes 5,001.
  deel.set(WV::ClWOningFictie, bedrag);
  rd.AangifteTellers.set(203, bedrag);
  rd.FictiesPartner.set(ItemNr{5}, bedrag);
  TelFictieveVerkrijgingenLangstlevendeOp();
  d.set(W::TotaalDelen, checkedAdd(d.get(W::TotaalDelen), bedrag));
}

void BerekenErfdeelLangstlevende() {
  ReturnData& rd = aangifte();
  Tellers t{rd.AangifteTellers};
  t.nul({118, 119, 133, 123, 158, 126, 127, 129, 120, 124, 130, 148, 150, 122});
  if (!PartnerIsVerkrijger) return;
  const std::string vorm = rd.AangifteKeuzes.get(Keuze::Verdelingsvorm);

  t.zet(118, RondAf(t[82] * BegrensdeVerhouding(t[116], t[117])));
  t.zet(119, checkedSub(checkedAdd(t[118], t[136]), t[141]));
  // Forms "1", "2" and "5" get their [133] further down, and the statutory division overwrites the
  // value set here.
  if (vorm.empty() || vorm == "3" || vorm == "4") t.zet(133, t[119]);

  if (vorm == "1" || WettelijkeVerdelingVanToepassing) {
    // The children's claim and the value of its usufruct at the claim's
    // usufruct rate (6 % less the claim rate).
    t.zet(124, t[118] < 0 ? std::max(0, t[82]) : std::max(0, checkedSub(t[82], t[118])));
    if (t[82] < 0) t.zet(124, 0);
    const long double r = rd.AangifteBedragen.get(Bedrag::VruchtgebruikRente);
    // [125] is a factor and r a percentage: factor 10, rate 3 and a claim of 200,000 give 60,000.
    // The tiny addition keeps a product just below a whole euro from losing that euro.
    t.zet(126, checkedTrunc(t[125] / 100.0L * r * t[124] + 0.0000001L));
    if (t[126] < 0 && rd.AangifteKeuzes.get(Keuze::VruchtgebruikNegatief) == "n") t.zet(126, 0);
    const std::int32_t rest = checkedSub(t[82], t[118]);
    // Compared in 64 bits because the lowest 32-bit value has no positive counterpart in 32 bits.
    if (static_cast<std::int64_t>(std::abs(static_cast<std::int64_t>(t[126]))) >
        std::abs(static_cast<std::int64_t>(rest)))
      t.zet(126, rest);
    t.zet(133, checkedAdd(t[119], t[126]));
    t.zet(148, std::max(0, checkedSub(rest, t[126])));
  }

  // With [82] = 300,000, [118] = 100,000 and [157] = 50,000, [123] is 200,000, [158] is 150,000
  // and [122] is 50,000. At factor 10 the usufruct [127] is 90,000, which leaves 60,000 in [148].
  if (vorm == "2") {
    t.zet(123, std::max(0, checkedSub(t[82], t[118])));
    t.zet(158, std::max(0, checkedSub(t[123], t[157])));
    t.zet(127, checkedTrunc(t[125] / 100.0L * 6 * t[158] + 0.0000001L));
    t.zet(122, std::max(0, checkedSub(t[123], t[158])));
    t.zet(148, std::max(0, checkedSub(t[158], t[127])));
    t.zet(133, checkedAdd(t[119], t[127]));
  }

  // Both terms were cleared at the start, so a division form that was not followed adds 0.
  t.zet(128, checkedAdd(t[126], t[127]));
  t.zet(135, checkedAdd(t[222], t[115]));
  t.zet(166, 0);
  if (vorm == "3" || vorm == "5") {
    t.zet(166, t[213]);
    t.zet(133, checkedAdd(t[119], t[166]));
  }

  t.zet(130, checkedSub(checkedAdd(checkedAdd(t[133], t[219]), t[115]), t[216]));
  t.zet(120, (t[166] >= 1 || t[127] > 0) ? 1 : 0);
  t.zet(129, checkedAdd(t[166], t[127]));

  // [134] must be final by now: a later change to a fictitious item would not reach the
  // acquisition.
  t.zet(149, checkedAdd(t[130], t[134]));
  t.zet(150, checkedSub(t[149], t[143]));
  t.zet(144, t[143]);

  rd.AangifteTeksten.set(Tekst::PartnerBlokKort, "");
  // The short block applies when the acquisition is nothing but net legacies plus primary right, a
  // legacy is really present (a net amount or a description on the first line) and the total stays
  // below VrijstellingOverigen.
  if (checkedAdd(t[222], t[115]) == t[150] &&
      (t[222] != 0 || !rd.LegatenLangstlevende.entry(1).get(LG::Omschrijving).empty()) &&
      t[150] < VrijstellingOverigen)
    rd.AangifteTeksten.set(Tekst::PartnerBlokKort, "j");
}

void BerekenBelastbareSomLangstlevende() {
  ReturnData& rd = aangifte();
  Tellers t{rd.AangifteTellers};
  t.nul({63, 152, 151, 172, 280});
  const std::string overlijden = Overlijdensdatum();
  // Three credits lie side by side: date in text 130 + k, amount in [272 + k], interest in [275 +
  // k]. Interest is simple at 6 % up to the death, so 10,000 over two years yields about 1,200.
  // This runs even when the partner is no acquirer.
  for (int k = 0; k <= 2; ++k) {
    t.zet(275 + k, 0);
    const std::string datum = rd.AangifteTeksten.get(130 + k);
    if (!datum.empty()) {
      long double jaren = 0;
      t.zet(275 + k, EnkelvoudigeRenteTussenDatums(datum, overlijden, t[272 + k], 6.0L, jaren));
    }
  }
  if (!PartnerIsVerkrijger) return;
  t.zet(278, checkedAdd(checkedAdd(t[272], t[273]), t[274]));
  t.zet(279, checkedAdd(checkedAdd(t[275], t[276]), t[277]));
  t.zet(280, checkedAdd(t[279], t[278]));
  t.zet(63, Vrijstelling(rd, t));
  t.zet(152, checkedAdd(t[63], t[62]));
  // At most one of the two is positive. With an exempt total of 650,000, an acquisition of 900,000
  // gives 250,000 taxable, while one of 600,000 leaves 50,000 of exemption unused.
  t.zet(145, std::max(0, checkedSub(t[152], t[150])));
  t.zet(151, std::max(checkedSub(t[150], t[152]), 0));
}

void BerekenBelastingLangstlevende() {
  ReturnData& rd = aangifte();
  Tellers t{rd.AangifteTellers};
  t.nul({156, 154, 173, 311, 312, 174, 155});
  if (!PartnerIsVerkrijger) return;
  const std::int32_t groep = t[131];

  // The tax is computed twice: [154] on the full taxable amount, the base for the foreign and gift
  // credits, and [173] after deducting [171], the tax actually charged. The rate in [132] is that
  // of the second calculation.
  const TErfbelasting zonder = BerekenErfbelasting(groep, t[151]);
  t.zet(154, zonder.belasting);
  t.zet(132, zonder.tarief);
  t.zet(172, std::max(0, checkedSub(t[151], t[171])));
  const TErfbelasting met = BerekenErfbelasting(groep, t[172]);
  t.zet(173, met.belasting);
  t.zet(132, met.tarief);
  t.zet(311, met.deelEersteSchijf);
  t.zet(312, met.deelTweedeSchijf);

  t.zet(170, 0);
  t.zet(159, 0);
  for (int k = 1; k <= 5; ++k) {
    RecordView e = rd.BuitenlandseBelastingLangstlevende.entry(k);
    // Each item is credited up to its proportional part of [154]: with 20,000 tax and a ratio of
    // 1/4, a foreign tax of 6,000 counts for 5,000. [159] keeps the full 6,000.
    const std::int32_t max =
        checkedTrunc(t[154] * BegrensdeVerhouding(e.get(EL::Teller), e.get(EL::Noemer)) + 0.5L);
    t.plus(170, std::min(max, e.get(EL::Tax)));
    t.plus(159, e.get(EL::Tax));
  }
  t.zet(170, std::min(t[170], t[173]));
  rd.FictiesPartner.set(ItemNr{13}, t[159]);

  t.zet(183, checkedSub(t[172], t[184]));
  t.zet(174, Belasting(groep, t[183]));
  t.zet(185, std::max(0, checkedSub(t[173], t[174])));

  // The guard keeps the division away from a zero or negative acquisition. The gift's proportional
  // part of the tax is rounded up, 5,000.2 to 5,001, and never exceeds [205].
  if (t[204] >= 1 && t[150] >= 1)
    t.zet(313, std::min(checkedTrunc(static_cast<long double>(t[204]) / t[150] * t[154] + 0.9999L), t[205]));
  else
    t.zet(313, 0);

  t.zet(155, checkedAdd(t[313], t[280]));
  // Credits can bring the tax to 0 but not below. [176] is added afterwards, so no credit reduces
  // it.
  t.zet(160, std::max(0, checkedSub(checkedSub(t[173], t[170]), t[155])));
  t.zet(156, checkedAdd(t[160], t[176]));
  rd.FictiesPartner.set(ItemNr{14}, checkedAdd(t[205], t[280]));

  t.zet(304, std::max(0, checkedSub(t[151], t[302])));
  t.zet(305, std::max(0, checkedSub(t[304], t[300])));
  // The tax that belongs to [300] is found as a difference: the tax on [304] less the tax on what
  // remains without [300]. Without the choice both taxes are 0, so [308] to [310] come out at 0 as
  // well.
  if (rd.AangifteKeuzes.get(Keuze::UitstelBetalingPartner) == "j") {
    t.zet(306, Belasting(groep, t[304]));
    t.zet(307, Belasting(groep, t[305]));
  } else {
    t.zet(306, 0);
    t.zet(307, 0);
  }
  t.zet(308, std::max(0, checkedSub(t[306], t[307])));
  t.zet(309, std::max(0, checkedSub(t[308], t[301])));
  t.zet(310, std::max(0, checkedSub(t[309], t[303])));
}
