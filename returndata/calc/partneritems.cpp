/*
 * Computes what the surviving partner is deemed to acquire outside the ordinary inheritance, such
 * as insurance, usufruct, deliveries below value, pensions and business shares.
 * BerekenFictieveVerkrijgingenLangstlevende drives the work: it clears its results, values each
 * kind from the records, keeps the outcome in the return's counters and copies those into the
 * numbered items of FictiesPartner. The helpers above it value a single line and write the result
 * back into the records. The counters are the shared state, so a counter has to be set before the
 * item or the sum that reads it.
 */
#include "returndata/calc/partneritems.h"

#include <algorithm>
#include <string>

#include "foundation/dates.h"
#include "foundation/strtypes.h"
#include "platform/checked.h"
#include "platform/errors.h"
#include "returndata/calc/business.h"
#include "returndata/calc/businessshares.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/claiminterest.h"
#include "returndata/calc/counters_p.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/periodicbenefits.h"
#include "returndata/calc/tariff.h"
#include "returndata/calc/valuation.h"
#include "returndata/records/returndata.h"

using namespace returndata;
using platform::checkedAdd;
using platform::checkedMul;
using platform::checkedSub;
using platform::checkedTrunc;

// The yearly amount is truncated to whole euros before it is multiplied, so the order matters: 333
// gives 19 a year and with factor 10 a value of 190, not 199. The caller receives the yearly
// amount through jaarbedrag to store it beside the value.
std::int32_t ZesProcentMaalFactor(std::int32_t factor, std::int32_t bedrag, std::int32_t& jaarbedrag) {
  jaarbedrag = checkedTrunc(bedrag * 0.06L + 0.0000001L);
  return checkedMul(factor, jaarbedrag);
}

// Adding a half before truncating rounds an amount of 0 or more to the nearest euro, where the
// other divisions here round down: 1000 at a ratio of 2/3 gives 667.
std::int32_t DeelNaarVerhouding(std::int32_t a, std::int32_t b, std::int32_t c) {
  return checkedTrunc(a * BegrensdeVerhouding(b, c) + 0.5L);
}

// Values one person's usufruct of the transferred dwelling and lowers the dwelling's remaining
// value by it. With a value of 300000 and factor 8 the yearly amount is 18000, the usufruct 144000
// and the remainder 156000.
void WaardeerWoningVruchtgebruik(ReturnData& rd, RecordView deel, std::int32_t factor) {
  namespace W = TWoningOverdrachtRec;
  namespace WV = TWoningVruchtgebruikRec;
  // Cleared before the role is tested, so a person without the role ends with 0 rather than an
  // earlier usufruct.
  deel.set(WV::ClWOningFictie, 0);
  if (!deel.is(WV::Rol, 'j')) return;
  RecordView woning = rd.WoningOverdracht.view();
  // The count goes up with every call that passes the test above; it is not reset here.
  woning.set(W::ClAantalmetvrucht, checkedAdd(woning.get(W::ClAantalmetvrucht), 1));
  std::int32_t jaarbedrag = 0;
  deel.set(WV::ClWOningFictie, ZesProcentMaalFactor(factor, woning.get(W::ClInAanmerkingWoning), jaarbedrag));
  deel.set(WV::Jaarbedrag, jaarbedrag);
  woning.set(W::ClVruchtBijVerkrijgers, deel.get(WV::ClWOningFictie));
  woning.set(W::WaardeMinDelen, checkedSub(woning.get(W::ClInAanmerkingWoning), woning.get(W::ClVruchtBijVerkrijgers)));
}

// The advantage of buying below value: 200000 bought for 150000 gives 50000, while a price above
// the value gives 0. The result is both stored in the line and returned for the caller's sum.
std::int32_t LeveringFictie(RecordView regel) {
  namespace L = TLeveringRec;
  const std::int32_t fictie = std::max(0, checkedSub(regel.get(L::Waarde), regel.get(L::Koopsom)));
  regel.set(L::Fictie, fictie);
  return fictie;
}

// The counterpart for other assets: the usufruct goes into the person's share and also into the
// asset record. It tests no role itself, so each call counts as one more usufruct; the caller has
// to decide whether the share qualifies.
void WaardeerVruchtgebruikDeel(RecordView item, RecordView e, std::int32_t factor) {
  namespace E = TVermogensOverdrachtRec;
  namespace O = TOverdrachtDeelRec;
  e.set(E::Aantal1, checkedAdd(e.get(E::Aantal1), 1));
  std::int32_t jaarbedrag = 0;
  item.set(O::Bedrag1, ZesProcentMaalFactor(factor, e.get(E::Waarde), jaarbedrag));
  item.set(O::Jaarbedrag, jaarbedrag);
  e.set(E::Vruchtgebruikwaarde, item.get(O::Bedrag1));
}

namespace {

namespace W = TWoningOverdrachtRec;
namespace WV = TWoningVruchtgebruikRec;
namespace E = TVermogensOverdrachtRec;
namespace O = TOverdrachtDeelRec;
namespace OV = TOvernameRec;
namespace S = TBedrijfsopvolgingRec;

// Periodic benefits of the partner, valued at the partner's age on each
// benefit's start date: pensions in [209], annuities in [210].
void WaardeerPeriodiekeUitkeringen(ReturnData& rd, Tellers& tel) {
  tel.zet(Teller::PensioenJaarbedragen, 0);
  tel.zet(Teller::AantalPeriodiekeUitkeringen, 0);
  tel.zet(Teller::WaardePensioenenPartner, 0);
  tel.zet(Teller::WaardeLijfrentenPartner, 0);
  tel.zet(Teller::PensioenTotaalLangstlevende, 0);
  const std::string geboren = rd.Persoon(PersoonNr::Langstlevende).get(TPersoonRec::Geboortedatum);
  // The benefits are summed in this local total and reach the counters after the last one, so no
  // counter holds a partial sum in between.
  TUitkeringen tot;
  for (int k = 1; k <= static_cast<int>(TPensioenRec::kAantal); ++k)
    tot.Tel(WaardeerUitkering(rd.PensioenTabel.entry(k), kPartnerUitkering, geboren));
  tel.zet(Teller::PensioenJaarbedragen, tot.Jaarbedragen);
  tel.zet(Teller::AantalPeriodiekeUitkeringen, tot.Aantal);
  tel.zet(Teller::WaardePensioenenPartner, tot.Pensioenen);
  tel.zet(Teller::WaardeLijfrentenPartner, tot.Lijfrenten);
  tel.zet(Teller::PensioenTotaalLangstlevende, checkedAdd(tot.Pensioenen, tot.Lijfrenten));
}

}  // namespace

void BerekenFictieveVerkrijgingenLangstlevende() {
  ReturnData& rd = aangifte();
  Tellers tel{rd.AangifteTellers};
  auto& ficties = rd.FictiesPartner;

  // These resets stand before the test on the partner, so that a return without an acquiring
  // partner keeps no amounts from an earlier run.
  tel.zet(Teller::FictiesLangstlevende, 0);
  tel.zet(Teller::WoningVruchtgebruikPartner, 0);
  tel.zet(Teller::LegaatNaarAnderen, 0);
  tel.zet(Teller::KostenCrematieLL, 0);
  for (int k = 1; k <= static_cast<int>(O::kAantal); ++k) rd.OverdrachtDelenLangstlevende.entry(k).set(O::Fictie, 0);
  if (!PartnerIsVerkrijger) return;

  BepaalVorderingsrente();
  tel.zet(Teller::TariefgroepLangstlevende, 1);
  const std::int32_t factor = tel[Teller::FactorUitvBesl];

  // Funeral costs borne by the partner.
  if (rd.AangifteTeksten.get(Tekst::KostenTlvLangstlevende) == "j")
    tel.zet(Teller::KostenCrematieLL, std::max(0, tel[Teller::CremKost]));

  // Life insurance: half counts when the partner shared a community of
  // property with the deceased.
  std::int32_t verzekerd = 0;
  for (int k = 1; k <= static_cast<int>(TVerzekeringRec::kAantal); ++k)
    verzekerd = checkedAdd(verzekerd, rd.VerzekeringTabel.entry(k).get(TVerzekeringRec::Uitkering));
  tel.zet(Teller::LevensverzekeringBruto, verzekerd);
  // Community is judged here from the stored answers, not from GemeenschapVanGoederen. Only "j"
  // for a marriage settlement rules it out; an empty answer counts as community. Half of 50001 is
  // then truncated to 25000.
  const std::string situatie = rd.AangifteTeksten.get(Tekst::Partnersituatie);
  const bool gemeenschap = (situatie == "1" || situatie == "2") &&
                           rd.AangifteKeuzes.get(Keuze::Huwelijksvoorwaarden) != "j";
  tel.zet(Teller::Levensverz,
          gemeenschap ? checkedTrunc(static_cast<long double>(verzekerd) / 2 + 0.0000001L) : verzekerd);

  // The usufruct of the transferred dwelling.
  RecordView deel = rd.WoningVruchtgebruik.view();
  WaardeerWoningVruchtgebruik(rd, deel, factor);
  // This is 0 when the partner has no usufruct, because the call above clears the field first.
  tel.zet(Teller::WoningVruchtgebruikPartner, deel.get(WV::ClWOningFictie));

  // The usufruct of other transferred assets.
  tel.zet(Teller::Teller208, 0);
  for (int k = 1; k <= static_cast<int>(O::kAantal); ++k) {
    RecordView item = rd.OverdrachtDelenLangstlevende.entry(k);
    // Share and asset are paired by number: share k of the partner belongs to asset k.
    RecordView e = rd.VermogensOverdrachtTabel.entry(k);
    WaardeerOverdrachtDeel(item, e, factor);
  }

  // Deliveries, take-over clauses and further lines.
  tel.zet(Teller::FictieLeveringen, TelLeveringenOp([&](int k) { return rd.LeveringNaOverlijdenTabel.entry(k); }));
  tel.zet(Teller::FictieOvernamebeding, TelLeveringenOp([&](int k) { return rd.OvernamebedingTabel.entry(k); }));
  std::int32_t verder = 0;
  for (int k = 1; k <= static_cast<int>(OV::kAantal); ++k) {
    RecordView r = rd.OndernemingOvernameLangstlevende.entry(k);
    // What was paid reduces the take-over amount, but paying more than it never gives a negative
    // line that would lower the sum of the others.
    r.set(OV::Fictie, std::max(0, checkedSub(r.get(OV::Overname), r.get(OV::Betaald))));
    r.set(OV::Vlag, 1);
    verder = checkedAdd(verder, r.get(OV::Fictie));
  }
  tel.zet(Teller::OvernameOnd, verder);

  // The pension company: its latent income tax at the year's rate.
  if (rd.AangifteKeuzes.get(Keuze::LatentieAlleenWaardestijgingPartner) == "n")
    tel.zet(Teller::LatentieAandelenPartner,
            AfgerondOmhoogMaalJaarfactor(checkedSub(tel[Teller::WaardeAandelen1], tel[Teller::WaardeAandelen2]), 1.0L));
  else
    tel.zet(Teller::LatentieAandelenPartner, AfgerondOmhoogMaalJaarfactor(tel[Teller::WaardeAandelen3], 1.0L));
  // With "n" the latent tax is taken over the difference between WaardeAandelen1 and
  // WaardeAandelen2, otherwise over WaardeAandelen3. In both cases it is deducted from
  // WaardeAandelen3, with 0 as the floor.
  tel.zet(Teller::Fictieaandelen,
          std::max(0, checkedSub(tel[Teller::WaardeAandelen3], tel[Teller::LatentieAandelenPartner])));

  // The cleaned number is written back, so the stored text itself loses its dots and spaces and is
  // cut at 40 digits.
  const std::string rsin = StrTypes::AlleenCijfers(rd.AangifteTeksten.get(Tekst::RsinPensioenBvPartner)).substr(0, 40);
  rd.AangifteTeksten.set(Tekst::RsinPensioenBvPartner, rsin);
  rd.AangifteTeksten.set(Tekst::RsinMerkPartner, rsin.empty() ? "" : (BSNOk(rsin) ? " v" : "??"));

  // Separated private assets: the acquired values of shares 11 to 13.
  std::int32_t apv = 0;
  for (int k = 11; k <= 13; ++k) apv = checkedAdd(apv, rd.BedrijfsopvolgingTabel.entry(k).get(S::Verkregen));
  tel.zet(Teller::APVPartner, apv);

  // Items 2 and 3 are missing from this block because their counters are set further down, by
  // WaardeerPeriodiekeUitkeringen.
  ficties.set(ItemNr{1}, tel[Teller::Levensverz]);
  ficties.set(ItemNr{4}, tel[Teller::SchenkingPartner]);
  ficties.set(ItemNr{5}, tel[Teller::WoningVruchtgebruikPartner]);
  ficties.set(ItemNr{7}, tel[Teller::FictieLeveringen]);
  ficties.set(ItemNr{8}, tel[Teller::FictieOvernamebeding]);
  ficties.set(ItemNr{9}, tel[Teller::Fictieaandelen]);
  ficties.set(ItemNr{10}, tel[Teller::APVPartner]);
  ficties.set(ItemNr{15}, checkedAdd(checkedAdd(tel[Teller::OvernameOnd], tel[Teller::OVernameBedingOV2]),
                                     tel[Teller::OVernameBedingOV1]));
  // Has to be set before the test below, which reads the item and not the counter.
  ficties.set(ItemNr{12}, tel[Teller::EerderErven1]);

  // Two-stage acquisition: the tax on what came through the earlier
  // inheritance, in proportion when the settlor's earlier gift counts too.
  if (ficties.get(ItemNr{12}) > 0) {
    std::string code = rd.AangifteKeuzes.get(Keuze::CategorieEerderPartner);
    // A char: GCC 12 falsely warns (-Wrestrict) when a one-character literal
    // is assigned to a std::string and inlined.
    if (code.empty()) code = '-';
    tel.zet(Teller::TweetrapsTariefgroepPartner, Tariefgroep(code));
    std::int32_t helft = 0, dertig = 0, korting = 0;
    tel.zet(Teller::TweetrapsVrijstellingPartner, BerekenVrijstelling(code, 0, helft, dertig, korting, false));
    // Own acquisition and earlier gift are taken together and the exemption is deducted once from
    // their sum. A sum below the exemption gives a taxable amount of 0.
    tel.zet(Teller::TweetrapsBelastbaarPartner,
            std::max(0, checkedSub(checkedAdd(tel[Teller::EerderErven1], tel[Teller::EerderErven2]),
                                   tel[Teller::TweetrapsVrijstellingPartner])));
    tel.zet(Teller::TariefEerder,
            BerekenErfbelasting(tel[Teller::TweetrapsTariefgroepPartner], tel[Teller::TweetrapsBelastbaarPartner])
                .belasting);
    // TariefEerder now holds the tax on both amounts together and is cut to the partner's own
    // part. With 30000 of 40000 and a tax of 4000, 3000 remains. Both parts are above 0 here, so
    // the division is by a positive sum.
    if (tel[Teller::EerderErven2] > 0) {
      const std::int32_t eigen = tel[Teller::EerderErven1];
      const std::int32_t samen = checkedAdd(eigen, tel[Teller::EerderErven2]);
      tel.zet(Teller::TariefEerder,
              checkedTrunc(static_cast<long double>(eigen) / samen * tel[Teller::TariefEerder] + 0.0000001L));
    }
  } else {
    // Without an earlier inheritance the tax of a previous run must not stay behind.
    tel.zet(Teller::TariefEerder, 0);
  }

  WaardeerPeriodiekeUitkeringen(rd, tel);
  ficties.set(ItemNr{2}, tel[Teller::WaardePensioenenPartner]);
  ficties.set(ItemNr{3}, tel[Teller::WaardeLijfrentenPartner]);

  // The partner's shares in business entries 1..13; the further line of the
  // same number is the share's context (an enterprise's old-age reserve
  // part enters its latent tax).
  tel.zet(Teller::VrijOnderneming, 0);
  // These counters start at 0 because the loop below adds to them share by share.
  tel.zet(Teller::LatentieOndernemingPartner, 0);
  tel.zet(Teller::GeconserveerdPartner, 0);
  for (int k = 1; k <= 13; ++k) {
    RecordView context = rd.OndernemingOvernameLangstlevende.entry(k);
    RecordView onderneming = rd.OndernemingTabel.entry(k);
    RecordView aandeel = rd.BedrijfsopvolgingTabel.entry(k);
    // Set before BerekenOndernemingAandeel, which receives this context. Lines that are not an
    // enterprise get an explicit 0, so that an old reserve part can't linger in them.
    context.set(OV::ClLatFOr, IsOndernemingsregel(k) ? onderneming.get(TOndernemingRec::KGFORKolom2) : 0);
    BerekenOndernemingAandeel(k, context, onderneming, aandeel);
    // The three sums read fields of the share, so they come after the call that computes it.
    tel.plus(Teller::VrijOnderneming, aandeel.get(S::Vrijgesteld));
    tel.plus(Teller::GeconserveerdPartner, aandeel.get(S::Geconserveerd));
    tel.plus(Teller::LatentieOndernemingPartner, aandeel.get(S::VerrekenbareLatentie));
  }
}
