/*
 * Checks the calculation over the numbered entries of the enterprise table, for tariff year 2021.
 * A test writes input fields through a record view, runs the calculation and reads the derived
 * fields back from the same entry, from the total entries 14 to 19, or from the totals and
 * counters of the return. Entries 1-5 are holdings with the facility, 6-10 enterprises, 11-13 APV
 * and 21-40 holdings without the facility. Inputs must be set before BerekenOndernemingen, because
 * the results are not refreshed until it runs again.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "estate_fixture.h"
#include "platform/errors.h"
#include "returndata/calc/business.h"
#include "returndata/records/rubrictotals.h"

namespace O = returndata::TOndernemingRec;
namespace Z = returndata::TOnroerendeZaakRec;
namespace RT = returndata::Rubriektotaal;
namespace T = returndata::Teller;
using returndata::RecordView;

namespace {

class Ondernemingen : public OpLegeAangifte {
 protected:
  // The view refers to the record itself: tests take it before the calculation and read the new
  // results through it afterwards.
  RecordView Regel(int n) { return rd.OndernemingTabel.entry(n); }
};

// Each range is probed at both ends, with 0, 14, 20 and 41 as neighbours that belong to no kind.
// IsABRegel is the union of the two holding ranges, so it holds for 5 and 21 but not for 6.
TEST(Ondernemingsregels, KindsByNumber) {
  struct Geval { int n; bool abMet, ond, apv, abZonder, ab, tot13; };
  const Geval gevallen[] = {
      {0, false, false, false, false, false, false},  {1, true, false, false, false, true, true},
      {5, true, false, false, false, true, true},     {6, false, true, false, false, false, true},
      {10, false, true, false, false, false, true},   {11, false, false, true, false, false, true},
      {13, false, false, true, false, false, true},   {14, false, false, false, false, false, false},
      {20, false, false, false, false, false, false}, {21, false, false, false, true, true, false},
      {40, false, false, false, true, true, false},   {41, false, false, false, false, false, false},
  };
  for (const Geval& g : gevallen) {
    // Names the entry number in a failure message, since the expectations below are the same for
    // each case.
    SCOPED_TRACE(g.n);
    EXPECT_EQ(IsABMetBOR(g.n), g.abMet);
    EXPECT_EQ(IsOndernemingsregel(g.n), g.ond);
    EXPECT_EQ(IsAPV(g.n), g.apv);
    EXPECT_EQ(IsABZonderBOR(g.n), g.abZonder);
    EXPECT_EQ(IsABRegel(g.n), g.ab);
    EXPECT_EQ(IsBedrijfsregel1Tot13(g.n), g.tot13);
  }
}

TEST_F(Ondernemingen, EnterpriseWithGoingConcernValueOnly) {
  Regel(6).set(O::KgGoingOND, 2000000);
  BerekenOndernemingen();
  const auto r = Regel(6);
  // 2021: 1,119,845 exempt in full; the rest 880,155 at 83 %:
  // 730,528.65 rounded up = 730,529; taxable 149,626.
  EXPECT_EQ(r.get(O::VolledigVrijgesteld), 1119845);
  EXPECT_EQ(r.get(O::BorBovenVrijstelling), 880155);
  EXPECT_EQ(r.get(O::VrijBoven), 730529);
  EXPECT_EQ(r.get(O::BelastBoven), 149626);
  EXPECT_EQ(r.get(O::TotaalVrijgesteldBor), 1850374);
  EXPECT_EQ(r.get(O::Liquidatieoverschot), 0);
  EXPECT_EQ(r.get(O::Waardemerk), "G");
  EXPECT_EQ(r.get(O::InNalatenschap), 2000000);
  EXPECT_EQ(r.get(O::PriveDeel), 2000000);
  EXPECT_EQ(r.get(O::BorGrondslag), 2000000);
  EXPECT_EQ(r.get(O::ErgOndVorm), "e");
  EXPECT_EQ(r.get(O::RechtsvormCode), "eenmansz");
  // Entry 15 totals the enterprises 6-10, entry 16 adds the holdings 1-5 to that, and entry 18
  // also adds the APV entries. With one filled entry they all show the same amount.
  EXPECT_EQ(Regel(15).get(O::Waarde), 2000000);
  EXPECT_EQ(Regel(16).get(O::TotaalVrijgesteldBor), 1850374);
  EXPECT_EQ(Regel(18).get(O::InNalatenschap), 2000000);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::Ondernemingsvermogen), 2000000);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::ABMetBOR), 0);
  EXPECT_EQ(rd.AangifteTellers.get(T::OndernemingInNalatenschap), 2000000);
  EXPECT_EQ(rd.AangifteTellers.get(T::OndernemingDeelInclPartner), 2000000);
}

// When liquidation value exceeds going-concern value, the excess is exempt by itself and the
// exemption threshold is applied to the remainder. So 200,000 + 1,000,000 = 1,200,000 is exempt,
// and nothing is left for the 83 % step.
TEST_F(Ondernemingen, LiquidationValueAboveGoingConcern) {
  Regel(7).set(O::KgGoingOND, 1000000);
  Regel(7).set(O::KgLiquidatieOND, 1200000);
  BerekenOndernemingen();
  const auto r = Regel(7);
  // Excess 200,000; the rest 1,000,000 lies below the full exemption.
  EXPECT_EQ(r.get(O::Liquidatieoverschot), 200000);
  EXPECT_EQ(r.get(O::Waardemerk), "L");
  EXPECT_EQ(r.get(O::WaardeOnderneming), 1200000);
  EXPECT_EQ(r.get(O::VolledigVrijgesteld), 1000000);
  EXPECT_EQ(r.get(O::VrijBoven), 0);
  EXPECT_EQ(r.get(O::TotaalVrijgesteldBor), 1200000);
}

// The fields start with stale values to show which ones the calculation writes for entries 21-40.
// The excess 55 is reset to 0, while 77 and "X" stay as they were. The value still becomes the
// higher of the two inputs, 300.
TEST_F(Ondernemingen, HoldingWithoutFacilityGetsOnlyTheExcessField) {
  const auto r = Regel(21);
  r.set(O::KgGoingOND, 100);
  r.set(O::KgLiquidatieOND, 300);
  r.set(O::Liquidatieoverschot, 55);
  r.set(O::VolledigVrijgesteld, 77);
  r.set(O::Waardemerk, "X");
  BerekenOndernemingen();
  // Entries 21-40 have no objective-enterprise values, so no excess.
  EXPECT_EQ(r.get(O::Liquidatieoverschot), 0);
  EXPECT_EQ(r.get(O::VolledigVrijgesteld), 77);
  EXPECT_EQ(r.get(O::Waardemerk), "X");
  EXPECT_EQ(r.get(O::Waarde), 300);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::ABZonderBOR), 300);
}

TEST_F(Ondernemingen, LatentTaxOfAHoldingRoundsUp) {
  struct Geval { std::int32_t grondslag, latentie; };
  // 6.25 %: 625 exactly; 625.0625 rounds up to 626.
  const Geval gevallen[] = {{10000, 625}, {10001, 626}, {0, 0}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.grondslag);
    const auto r = Regel(1);
    r.set(O::DeelOverledene, g.grondslag);
    // The latent tax is calculated for a continued enterprise; "j" switches it on.
    r.set(O::ErgVoortzettenOnderneming, "j");
    BerekenOndernemingen();
    EXPECT_EQ(r.get(O::LatentieGrondslag), g.grondslag);
    EXPECT_EQ(r.get(O::Latentie), g.latentie);
    EXPECT_EQ(r.get(O::LatentieNalatenschap), g.latentie);
  }
  Regel(1).set(O::ErgVoortzettenOnderneming, "n");
  BerekenOndernemingen();
  EXPECT_EQ(Regel(1).get(O::Latentie), 0);
}

// A form left unset gets a default by kind of entry: "b" for a holding, while an APV entry gets
// the code "overig". A known letter replaces an old code, but the unknown letter "x" leaves both
// fields of entry 8 untouched.
TEST_F(Ondernemingen, LegalForms) {
  Regel(2).set(O::RechtsvormCode, "oud");
  Regel(8).set(O::ErgOndVorm, "x");
  Regel(8).set(O::RechtsvormCode, "oud");
  Regel(9).set(O::ErgOndVorm, "m");
  Regel(22).set(O::ErgOndVorm, "n");
  Regel(12).set(O::ErgOndVorm, "b");
  BerekenOndernemingen();
  EXPECT_EQ(Regel(2).get(O::ErgOndVorm), "b");
  EXPECT_EQ(Regel(2).get(O::RechtsvormCode), "bv");
  EXPECT_EQ(Regel(8).get(O::ErgOndVorm), "x");
  EXPECT_EQ(Regel(8).get(O::RechtsvormCode), "oud");
  EXPECT_EQ(Regel(9).get(O::RechtsvormCode), "maatschap");
  EXPECT_EQ(Regel(22).get(O::RechtsvormCode), "nv");
  EXPECT_EQ(Regel(11).get(O::RechtsvormCode), "overig");
  EXPECT_EQ(Regel(12).get(O::RechtsvormCode), "bv");
}

TEST_F(Ondernemingen, LinkedRealEstate) {
  // A holding with the facility (entry 2) and an enterprise (entry 8,
  // linked as enterprise number 3).
  const auto pand1 = rd.OnroerendeZaakTabel.entry(4);
  // "1" links the property to a holding and "2" to an enterprise. The number counts within that
  // kind, so enterprise 3 is entry 5 + 3 = 8, and entry 3 must stay at 0.
  pand1.set(Z::ErgTBSAAN, "1");
  pand1.set(Z::KgTbSPandNr, 2);
  pand1.set(Z::KGTbsPandLiq, 100000);
  pand1.set(Z::PriveDeel, 30000);
  pand1.set(Z::GemeenschapDeel, 41);
  const auto pand2 = rd.OnroerendeZaakTabel.entry(9);
  pand2.set(Z::ErgTBSAAN, "2");
  pand2.set(Z::KgTbSPandNr, 3);
  pand2.set(Z::KGTbsPandLiq, 5000);
  Regel(2).set(O::KgGoingOND, 500000);
  BerekenOndernemingen();
  EXPECT_EQ(Regel(2).get(O::TbsPanden), 100000);
  EXPECT_EQ(Regel(2).get(O::ObjectiefGoing), 600000);
  EXPECT_EQ(Regel(2).get(O::WaardeOnderneming), 600000);
  // 30,000 + Trunc(41 / 2 + 0.5) = 30,021.
  EXPECT_EQ(Regel(2).get(O::TbsAandeelOverledene), 30021);
  EXPECT_EQ(Regel(8).get(O::TbsPanden), 5000);
  EXPECT_EQ(Regel(3).get(O::TbsPanden), 0);
  // A second run gives the same sums.
  BerekenOndernemingen();
  EXPECT_EQ(Regel(2).get(O::TbsPanden), 100000);
}

// The partner's 400,000 of 1,000,000 leaves 600,000 and the fraction 4000/10000. The correction of
// 100,000 is private, and half of the remaining 900,000 belongs to the estate, giving 550,000 or a
// share of 0.55. That share reduces the latent tax to 8,800 but not the 3,000 of KGFORKolom2,
// hence 11,800 together.
TEST_F(Ondernemingen, EnterpriseMarriedInCommunity) {
  GehuwdMetGemeenschap();
  const auto r = Regel(6);
  r.set(O::KgGoingOND, 1000000);
  r.set(O::KgONDPartner, 400000);
  r.set(O::KgONDCorrectieBEdrag, 100000);
  r.set(O::ErgVoortzettenOnderneming, "j");
  r.set(O::KgOndStilleReserves1, 100000);
  r.set(O::KgOndStilPartner, 20000);
  r.set(O::KGFORKolom1, 10000);
  BerekenOndernemingen();
  EXPECT_EQ(r.get(O::PartnerInGemeenschap), 400000);
  EXPECT_EQ(r.get(O::DeelOverledene), 600000);
  EXPECT_EQ(r.get(O::DeelInclPartner2), 1000000);
  EXPECT_EQ(r.get(O::TellerPartner), 4000);
  EXPECT_EQ(r.get(O::NoemerPartner), 10000);
  EXPECT_EQ(r.get(O::InNalatenschap), 1000000);
  EXPECT_EQ(r.get(O::PriveDeel), 100000);
  EXPECT_EQ(r.get(O::GemeenschapDeel), 900000);
  EXPECT_EQ(r.get(O::WaardeVoorErfenis), 550000);  // 100,000 + 450,000
  EXPECT_EQ(r.get(O::StilleReservesNalatenschap), 80000);
  EXPECT_EQ(r.get(O::Latentie), 16000);            // 20 % of 80,000
  EXPECT_EQ(r.get(O::KGFORKolom2), 3000);          // 30 % of 10,000
  EXPECT_EQ(r.get(O::LatentieNalatenschap), 8800); // 16,000 x 0.55
  EXPECT_EQ(r.get(O::LatentiePlusFOR), 11800);
  EXPECT_EQ(r.get(O::BorGrondslag), 550000);
}

// The amounts have different magnitudes, so a total shows which entries went into it: 113 is 1 + 2
// + 10 + 100. Entry 20 lies between the totals and the second holding range, and its 5000 must not
// reach entry 19.
TEST_F(Ondernemingen, TotalsOfEveryFieldAndRanges) {
  const returndata::I32 veld80 = O::Bedragen.at(80);
  Regel(1).set(veld80, 1);
  Regel(5).set(veld80, 2);
  Regel(6).set(veld80, 10);
  Regel(13).set(veld80, 100);
  Regel(20).set(veld80, 5000);  // not used: not counted
  Regel(21).set(veld80, 1000);
  Regel(40).set(veld80, 2000);
  TelOndernemingsveldOp(80);
  EXPECT_EQ(Regel(14).get(veld80), 3);
  EXPECT_EQ(Regel(15).get(veld80), 10);
  EXPECT_EQ(Regel(16).get(veld80), 13);
  EXPECT_EQ(Regel(17).get(veld80), 100);
  EXPECT_EQ(Regel(18).get(veld80), 113);
  EXPECT_EQ(Regel(19).get(veld80), 3000);
  // Field numbers run from 1 to 80 and entry numbers from 1 to 40; the values just outside must
  // throw instead of touching a neighbouring field or record.
  EXPECT_THROW(TelOndernemingsveldOp(0), platform::ERangeError);
  EXPECT_THROW(TelOndernemingsveldOp(81), platform::ERangeError);
  EXPECT_THROW(BerekenOndernemingsregel(0), platform::ERangeError);
  EXPECT_THROW(BerekenOndernemingsregel(41), platform::ERangeError);
  EXPECT_THROW(BerekenOndernemingVerhoudingen(41), platform::ERangeError);
  EXPECT_THROW(ControleerFiscaalNummerOnderneming(0), platform::ERangeError);
}

TEST_F(Ondernemingen, FiscalNumberMarkAndClampedScreenNumbers) {
  // Under the eleven test, 111222333 has the weighted sum 66, a multiple of 11, and 123456789 has
  // 147, which is not. Entry 5 has a mark without a number, so the mark must be cleared.
  Regel(3).set(O::Rsin, "111222333");
  Regel(4).set(O::Rsin, "123456789");
  Regel(5).set(O::RsinMerk, "v");
  // Screen numbers outside the range of their kind move to the nearest end: 9 to 5, 2 to 6, 77 to
  // 40 and 1 to 11.
  rd.HuidigABNummer = 9;
  rd.HuidigOndernemingNummer = 2;
  rd.HuidigABZonderNummer = 77;
  rd.HuidigAPVNummer = 1;
  BerekenOndernemingen();
  EXPECT_EQ(Regel(3).get(O::RsinMerk), "v");
  EXPECT_EQ(Regel(4).get(O::RsinMerk), "??");
  EXPECT_EQ(Regel(5).get(O::RsinMerk), "");
  EXPECT_EQ(rd.HuidigABNummer, 5);
  EXPECT_EQ(rd.HuidigOndernemingNummer, 6);
  EXPECT_EQ(rd.HuidigABZonderNummer, 40);
  EXPECT_EQ(rd.HuidigAPVNummer, 11);
}

// Each amount fits in 32 bits, but their sum of 4,000,000,000 exceeds 2,147,483,647. The
// calculation has to throw, not store a wrapped total.
TEST_F(Ondernemingen, OverflowThrows) {
  Regel(1).set(O::KgGoingOND, 2000000000);
  Regel(2).set(O::KgGoingOND, 2000000000);
  EXPECT_THROW(BerekenOndernemingen(), platform::EIntOverflow);
}

}  // namespace
