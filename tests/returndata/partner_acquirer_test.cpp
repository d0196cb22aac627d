// The transferred dwelling and assets, the business shares, the surviving
// partner's estate-level items, the personal-data step and the acquirer's
// own data. Expected figures are worked out by hand in the comments.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "returndata/calc/acquirerdata.h"
#include "returndata/calc/businessshares.h"
#include "returndata/calc/claiminterest.h"
#include "returndata/calc/deathdate.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/partneritems.h"
#include "returndata/calc/personalia.h"
#include "returndata/calc/recalcwarnings.h"
#include "returndata/calc/tariff.h"
#include "returndata/calc/transfers.h"
#include "platform/codec1252.h"
#include "platform/errors.h"
#include "returndata/records/returndata.h"
#include "partner_acquirer_fixture.h"

namespace {

using namespace returndata;
namespace W = TWoningOverdrachtRec;
namespace WV = TWoningVruchtgebruikRec;
namespace E = TVermogensOverdrachtRec;
namespace O = TOverdrachtDeelRec;
namespace S = TBedrijfsopvolgingRec;
namespace D = TOvernameRec;
namespace B = TOndernemingRec;
namespace V = TVerkrijgerRec;
namespace P = TPensioenRec;

// ---------------------------------------------------------------------------
// The transferred dwelling.

TEST_F(PartnerAcquirer, TransferredDwellingBeforeAndAfter2010) {
  // Waarde, betaald and verder are the inputs; the last three columns are expected results.
  // InAanmerking is checked before any halving and the two Helft columns after it. In the
  // community row 250,001 therefore stays whole in InAanmerking but becomes 125,001 in
  // ClInAanmerkingWoning (125,000.5 half up). Without a community the Helft columns hold the full
  // amounts.
  struct Geval {
    const char* waarom;
    const char* akte;
    bool gemeenschap;
    std::int32_t waarde, betaald, verder;
    std::int32_t inAanmerking, waardeHelft, inAanmerkingHelft;
  };
  const Geval gevallen[] = {
      // Min(250,000, Max(0, 250,000 - 200,000) + 100,000) = 150,000.
      {"deed 31-12-2009: capped by the value", "31122009", false, 100000, 200000, 250000, 150000, 100000, 150000},
      {"deed 01-01-2010: not capped", "01012010", false, 100000, 200000, 250000, 250000, 100000, 250000},
      // Halves rounded half up: 100,001 / 2 = 50,000.5 -> 50,001.
      {"community: every amount halved", "01012010", true, 100001, 200000, 250001, 250001, 50001, 125001},
      {"negative inputs count as 0", "31122009", false, -5, -7, 1000, 1000, 0, 1000},
      // The empty text sorts before every date, as on the return form.
      {"no deed date counts as before 2010", "", false, 100000, 200000, 250000, 150000, 100000, 150000},
  };
  // The cases share one dwelling record and one global community flag, so each round sets every
  // input again. A case that left one out would be calculated with the value of the case before
  // it.
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    GemeenschapVanGoederen = g.gemeenschap;
    RecordView d = woning();
    d.set(W::KgDatumWoningFictie, g.akte);
    d.set(W::Waarde, g.waarde);
    d.set(W::Betaald, g.betaald);
    d.set(W::Verder, g.verder);
    // Values left from an earlier run. The steps per acquirer add to these fields, so this
    // estate-level step has to bring them back to 0 first, or a second recalculation would count
    // the same persons and shares again.
    d.set(W::TotaalDelen, 9);
    d.set(W::ClAantalmetvrucht, 3);
    d.set(W::ClBlootBijverkrijgers, 4);
    BerekenWoningOverdracht();
    EXPECT_EQ(d.get(W::InAanmerking), g.inAanmerking);
    EXPECT_EQ(d.get(W::WaardeHelft), g.waardeHelft);
    EXPECT_EQ(d.get(W::ClInAanmerkingWoning), g.inAanmerkingHelft);
    // The value less the shares starts out equal to the halved counting amount. Usufruct values
    // are taken off it later: in DwellingAndAssetUsufruct 300,000 less 144,000 leaves 156,000.
    EXPECT_EQ(d.get(W::WaardeMinDelen), g.inAanmerkingHelft);
    EXPECT_EQ(d.get(W::TotaalDelen), 0);
    EXPECT_EQ(d.get(W::ClAantalmetvrucht), 0);
    EXPECT_EQ(d.get(W::ClBlootBijverkrijgers), 0);
  }
}

// Halving has a second trigger beside community of property: the choice "j" on the dwelling
// itself. The amount is odd because an even one would give the same half under any rounding.
TEST_F(PartnerAcquirer, TransferredDwellingHalvedOnRequestWithoutCommunity) {
  RecordView d = woning();
  d.set(W::Betaald, 3);
  d.set(W::ErgHelftInAanmerkingNemen, "j");
  BerekenWoningOverdracht();
  EXPECT_EQ(d.get(W::BetaaldHelft), 2);  // 1.5 + 0.5
}

TEST_F(PartnerAcquirer, DwellingUsufructDividedOverTwoPersons) {
  RecordView d = woning();
  // The number of persons with the usufruct is set by hand, because the step that counts them is
  // not run here. It decides whether DeelWoonrechtVerkrijger divides at all.
  d.set(W::ClAantalmetvrucht, 2);
  verkrijger(0, 1).sub(V::Woning).set(WV::Rol, "j");
  verkrijger(0, 1).sub(V::Woning).set(WV::ClWOningFictie, 40001);
  verkrijger(1, 1).sub(V::Woning).set(WV::Rol, "j");
  verkrijger(1, 1).sub(V::Woning).set(WV::ClWOningFictie, 30000);
  // An acquirer of the dwelling itself keeps its value.
  verkrijger(0, 2).sub(V::Woning).set(WV::Rol, "e");
  verkrijger(0, 2).sub(V::Woning).set(WV::ClWOningFictie, 5000);
  // Both lists are visited for each number, so the calls also reach list 1, number 2, which was
  // given no role. Only the roles "j" are divided and added up: 20,001 + 15,000 = 35,001, without
  // the 5,000 of the "e" acquirer.
  for (int n = 1; n <= 2; ++n)
    for (int g = 0; g <= 1; ++g) DeelWoonrechtVerkrijger(g, n);
  EXPECT_EQ(verkrijger(0, 1).sub(V::Woning).get(WV::ClWOningFictie), 20001);  // 20,000.5 half up
  EXPECT_EQ(verkrijger(1, 1).sub(V::Woning).get(WV::ClWOningFictie), 15000);
  EXPECT_EQ(verkrijger(0, 2).sub(V::Woning).get(WV::ClWOningFictie), 5000);
  // The total is the sum of the rounded halves, not the half of the sum. Since 40,001 rounds up on
  // its own, 70,001 in whole values gives 35,001 in shares.
  EXPECT_EQ(d.get(W::TotaalDelen), 35001);

  // One person only: nothing to divide.
  d.set(W::ClAantalmetvrucht, 1);
  // The total is put back to 0 so that a 0 after the call proves nothing was added. The acquirer's
  // 20,001 is the result of the division above, which overwrote its own input field.
  d.set(W::TotaalDelen, 0);
  DeelWoonrechtVerkrijger(0, 1);
  EXPECT_EQ(verkrijger(0, 1).sub(V::Woning).get(WV::ClWOningFictie), 20001);
  EXPECT_EQ(d.get(W::TotaalDelen), 0);
}

TEST_F(PartnerAcquirer, DwellingAcquiredByThreeSharers) {
  rd.AangifteTeksten.set(Tekst::Overlijdensdatum, "01012021");
  RecordView d = woning();
  d.set(W::KgDatumWoningFictie, "01012020");
  // The halved and counting amounts are entered directly, as BerekenWoningOverdracht would have
  // left them. This keeps the test to the acquirer's step alone, which reads these fields and does
  // not work them out itself.
  d.set(W::WaardeHelft, 100000);
  d.set(W::BetaaldHelft, 50000);
  d.set(W::VerderHelft, 10);
  d.set(W::ClInAanmerkingWoning, 200000);
  d.set(W::ClVruchtBijVerkrijgers, 0);
  d.set(W::WaardeMinDelen, 200000);
  RecordView r = verkrijger(0, 3);
  RecordView t = r.sub(V::Woning);
  t.set(WV::Rol, "e");
  // Deel is the divisor for every dwelling amount below: 100,000 / 3 gives 33,333 and 10 / 3 gives
  // 3.
  t.set(WV::Deel, 3);
  t.set(WV::Koopsom1, 30000);
  t.set(WV::Koopsom2, 0);
  t.set(WV::Schenkingsrecht, 1000);
  // A small usufruct value already present on the acquirer. It must reach Totaal but not
  // Resultaat, and 7 is easy to recognise in the sum.
  t.set(WV::ClWOningFictie, 7);
  BerekenFictieveVerkrijgingenVerkrijger(0, 3);
  // Each share: the dwelling field / 3, truncated after adding 1e-7.
  EXPECT_EQ(t.get(WV::DeelWaarde), 33333);
  // 50,000 / 3 is 16,666.67, so this figure shows that a share is cut and not rounded; half up
  // would give 16,667. The tiny amount added beforehand only protects a quotient that should be
  // whole from falling just below it.
  EXPECT_EQ(t.get(WV::DeelBetaald), 16666);
  EXPECT_EQ(t.get(WV::DeelVerder), 3);
  EXPECT_EQ(t.get(WV::DeelInAanmerking), 66666);
  EXPECT_EQ(t.get(WV::DeelWaardeMinDelen), 66666);
  // What the acquirer paid is the sum of the two purchase prices. The gift tax of 1,000 is no part
  // of it and is deducted only in Resultaat, so it bears no interest here.
  EXPECT_EQ(t.get(WV::Betaald), 30000);
  EXPECT_EQ(t.get(WV::InAanmerking), 30000);
  // From 1-1-2020 to 1-1-2021 is 1 + 1/365 - 1/366 years: 30,000 x 6 % x
  // 1.0000075 = 1,800.01, rounded half up 1,800.
  EXPECT_EQ(t.get(WV::Rente), 1800);
  EXPECT_EQ(t.get(WV::BetaaldPlusRente), 31800);
  // 66,666 - 31,800 - 1,000 gift tax.
  EXPECT_EQ(t.get(WV::Resultaat), 33866);
  EXPECT_EQ(t.get(WV::Totaal), 33873);  // plus the usufruct value 7
  // The dwelling's total ends up in fictitious item 5, the same item number that takes the
  // surviving partner's dwelling usufruct in the PartnerItems tests.
  EXPECT_EQ(r.get(V::Ficties.at(5)), 33873);
  // The call raises this counter on the dwelling by one. It is cleared by BerekenWoningOverdracht
  // and not by the acquirer's step, which is why the second call below finds 2.
  EXPECT_EQ(d.get(W::ClBlootBijverkrijgers), 1);

  // With a community the counting amount is half of what was paid.
  GemeenschapVanGoederen = true;
  // The same acquirer is calculated again with only the community flag changed. Half of 30,000
  // counts, 6 % of 15,000 over just more than one year is 900, and 66,666 - 15,900 - 1,000 leaves
  // 49,766.
  BerekenFictieveVerkrijgingenVerkrijger(0, 3);
  EXPECT_EQ(t.get(WV::InAanmerking), 15000);
  EXPECT_EQ(t.get(WV::Rente), 900);  // 900.007 + 0.5
  // The dwelling share stays at 66,666 although the flag is now set. The dwelling's own amounts
  // are halved in the estate-level step, so halving them here as well would count the community
  // twice.
  EXPECT_EQ(t.get(WV::Resultaat), 66666 - 15900 - 1000);
  EXPECT_EQ(d.get(W::ClBlootBijverkrijgers), 2);
}

TEST_F(PartnerAcquirer, TransferredAssetsWithAndWithoutDate) {
  rd.AangifteTeksten.set(Tekst::Overlijdensdatum, "01012021");
  // Both assets get the same amounts, so that each difference in the results below comes from the
  // deed date that only asset 2 receives.
  for (int k = 1; k <= 2; ++k) {
    RecordView e = rd.VermogensOverdrachtTabel.entry(k);
    e.set(E::Waarde, 100000);
    e.set(E::Koopsom, 50000);
    e.set(E::Kwijtschelding, 10000);
    e.set(E::Schenkbelasting, 5000);
    e.set(E::Overdrachtsbelasting, 2000);
    // This value and the two counters are leftovers that the estate-level step must clear. The
    // acquirers' steps build them up again afterwards.
    e.set(E::Vruchtgebruikwaarde, 77);
    e.set(E::Aantal1, 3);
    e.set(E::Aantal2, 4);
  }
  rd.VermogensOverdrachtTabel.entry(2).set(E::DatumAkte, "01012020");
  BerekenVermogensOverdrachten();

  ConstRecordView zonder = rd.VermogensOverdrachtTabel.entry(1);
  // Paid is the purchase price less the part that was waived: 50,000 - 10,000.
  EXPECT_EQ(zonder.get(E::Betaald), 40000);
  EXPECT_EQ(zonder.get(E::FictieveRente), 0);
  EXPECT_EQ(zonder.get(E::BetaaldPlusRente), 40000);
  // The value of 100,000 less the 40,000 paid is 60,000; the 7,000 is the gift tax of 5,000 and
  // the transfer tax of 2,000 together.
  EXPECT_EQ(zonder.get(E::Restwaarde), 60000 - 7000);
  EXPECT_EQ(zonder.get(E::Vruchtgebruikwaarde), 0);
  EXPECT_EQ(zonder.get(E::Aantal1), 0);
  EXPECT_EQ(zonder.get(E::Aantal2), 0);

  ConstRecordView met = rd.VermogensOverdrachtTabel.entry(2);
  // 40,000 x 6 % x 1.0000075 = 2,400.02 -> 2,400.
  EXPECT_EQ(met.get(E::FictieveRente), 2400);
  EXPECT_EQ(met.get(E::BetaaldPlusRente), 42400);
  EXPECT_EQ(met.get(E::Restwaarde), 57600 - 7000);
  // The period is 1 + 1/365 - 1/366 years because 2020 is a leap year and 2021 is not. The test
  // sets bounds around it, as the fraction has no exact floating-point value to compare with.
  EXPECT_GT(met.get(E::Jaren), 1.0L);
  EXPECT_LT(met.get(E::Jaren), 1.0001L);

  // An acquirer who acquired asset 2 and holds the usufruct of asset 3.
  RecordView r = verkrijger(0, 4);
  r.sub(V::FictieBezit, 2).set(O::VruchtgebruikOfEigendom, "e");
  // The usufruct amount of asset 3 is entered as the result of the personal step, which
  // BerekenVerkrijgerGegevens fills in for role "v". This step only carries it over to Fictie.
  r.sub(V::FictieBezit, 3).set(O::Bedrag1, 1234);
  r.set(V::Ficties.at(1), 10);
  r.set(V::Ficties.at(15), 5);
  // Item 12 is made so large that the sum below could not hide it: with it the total would be
  // 1,058,849 instead of 58,849.
  r.set(V::Ficties.at(12), 1000000);  // item 12 does not count in 4340
  BerekenFictieveVerkrijgingenVerkrijger(0, 4);
  // For the acquirer of an asset the value less price and interest counts, 57,600. The gift and
  // transfer taxes of 7,000 lower the asset's Restwaarde but not this amount.
  EXPECT_EQ(r.sub(V::FictieBezit, 2).get(O::Bedrag2), 100000 - 42400);
  EXPECT_EQ(r.sub(V::FictieBezit, 2).get(O::Fictie), 57600);
  EXPECT_EQ(r.sub(V::FictieBezit, 3).get(O::Fictie), 1234);
  // The transferred assets together: 57,600 for the acquired one and 1,234 for the usufruct. The
  // sum also becomes fictitious item 6.
  EXPECT_EQ(r.get(V::OverdrachtenSom), 58834);
  EXPECT_EQ(r.get(V::Ficties.at(6)), 58834);
  EXPECT_EQ(r.get(V::AantalDelers), 1);
  // The asset counts its acquirers. The leftover 4 entered above was cleared by
  // BerekenVermogensOverdrachten, otherwise this would be 5.
  EXPECT_EQ(rd.VermogensOverdrachtTabel.entry(2).get(E::Aantal2), 1);
  EXPECT_EQ(r.get(V::clFictiesVerk2), 10 + 58834 + 5);
}

TEST_F(PartnerAcquirer, EarlierInheritanceMark) {
  // Each case fills at most one source of the mark, so that every source is shown to be enough by
  // itself. Amounts count only above 0, texts as soon as they are not empty.
  struct Geval {
    const char* waarom;
    const char* achternaam;
    const char* tweedeDatum;
    std::int32_t waarde;
    std::int32_t fictie12;
    const char* verwacht;
  };
  const Geval gevallen[] = {
      {"nothing", "", "", 0, 0, ""},
      {"the earlier testator's surname", "Jansen", "", 0, 0, "j"},
      {"only the earlier testator's date", "", "01012015", 0, 0, "j"},
      {"a value entered", "", "", 1, 0, "j"},
      {"item 12 of the last recalculation", "", "", 0, 1, "j"},
      {"negative amounts do not count", "", "", -5, -1, ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // The old mark is a value the step never gives, so both outcomes, "j" and the empty text, must
    // have been written by the call.
    rd.AangifteKeuzes.set(Keuze::EerdereErfenis, "x");
    RecordView p = rd.Persoon(PersoonNr::EerdereErflater);
    p.set(TPersoonRec::Achternaam, g.achternaam);
    p.set(TPersoonRec::Overlijdensdatum, g.tweedeDatum);
    rd.AangifteTellers.set(Teller::WaardeEerdereErfenis, g.waarde);
    // This total is a global and no part of the return, so it survives between cases and tests.
    // Each case sets it again, and the fixture's SetUp clears the totals before the next test.
    FictieveTotalen[12] = g.fictie12;
    MarkeerEerdereErfenis();
    EXPECT_EQ(rd.AangifteKeuzes.get(Keuze::EerdereErfenis), g.verwacht);
  }
}

TEST_F(PartnerAcquirer, FictitiousTotalsAndWarningsGlobals) {
  // The totals and flags are counted from 1, as the item numbers are. Index 16 is still valid for
  // the flags, while 0 and 17 throw instead of touching neighbouring memory.
  FictieveTotalen[1] = 5;
  FictieveAanwezig[16] = true;
  OndernemingsbedingAanwezig = true;
  // One set under both names.
  EXPECT_EQ(FictieTellers[1], 5);
  EXPECT_TRUE(FictieAanwezig[16]);
  EXPECT_THROW(FictieveTotalen[0], platform::ERangeError);
  EXPECT_THROW(FictieveAanwezig[17], platform::ERangeError);
  WisFictieveTotalen();
  EXPECT_EQ(FictieTellers[1], 0);
  EXPECT_FALSE(FictieAanwezig[16]);
  // Clearing the totals also resets this separate flag, so a caller has one function to start a
  // recalculation's fictitious items afresh.
  EXPECT_FALSE(OndernemingsbedingAanwezig);

  // A text that is already in the list is not added again, and the order is that of first entry.
  // Hence "a", "b", "a" leaves two warnings with "b" second.
  VoegHerberekeningWaarschuwingToe("a");
  VoegHerberekeningWaarschuwingToe("b");
  VoegHerberekeningWaarschuwingToe("a");
  ASSERT_EQ(HerberekeningWaarschuwingen().size(), 2u);
  EXPECT_EQ(HerberekeningWaarschuwingen()[1], "b");
  WisHerberekeningWaarschuwingen();
  EXPECT_TRUE(HerberekeningWaarschuwingen().empty());
  // The next recalculation warns again of what the last one warned of.
  VoegHerberekeningWaarschuwingToe("a");
  ASSERT_EQ(HerberekeningWaarschuwingen().size(), 1u);
  EXPECT_EQ(HerberekeningWaarschuwingen()[0], "a");
  // The list is global and would outlive this test, so it is emptied again at the end.
  WisHerberekeningWaarschuwingen();
}

// ---------------------------------------------------------------------------
// Business shares.

class BusinessShare : public PartnerAcquirer {
 protected:
  // The three views are made when the fixture object is constructed, which is before SetUp clears
  // the return. The tests write through them afterwards, so clearing must leave the records where
  // they are. Entry 6 is an enterprise; other entries follow partly different rules.
  RecordView b = rd.OndernemingTabel.entry(6);
  RecordView d = rd.OndernemingOvernameLangstlevende.entry(6);
  RecordView s = rd.BedrijfsopvolgingTabel.entry(6);
};

TEST_F(BusinessShare, NothingAcquiredGivesZerosAndKeepsTheCounters) {
  b.set(B::WaardeOnderneming, 400000);
  b.set(B::TotaalVrijgesteldBor, 400000);
  b.set(B::LatentieNalatenschap, 1000);
  b.set(B::BorBasis, 400000);
  // The two counters and the total acquired belong to the enterprise as a whole. Valuing one share
  // must leave them alone, since only TelOndernemingAandelenOp rebuilds them; the values 3, 2 and
  // 11 would show any change.
  b.set(B::AantalVrijstelling, 3);
  b.set(B::AantalConserverend, 2);
  b.set(B::TotaalVerkregen, 11);
  // Both facilities are requested, so the zeros below come from the missing acquisition and not
  // from a missing request.
  s.set(S::VerzoektVrijstelling, "j");
  s.set(S::Conserverend, "j");
  BerekenOndernemingAandeel(6, d, b, s);
  // One loop checks every result field of the share, and the offset in the message tells which
  // field failed.
  for (I32 f : {S::Totaal, S::VrijstellingsBasis, S::NaAftrek, S::NaVrijstelling, S::LatentieVoorBor, S::Vrijgesteld,
                S::Geconserveerd, S::MaximaleVrijstelling, S::Latentie, S::VerrekenbareLatentie})
    EXPECT_EQ(s.get(f), 0) << "offset " << f.off;
  EXPECT_EQ(b.get(B::AantalVrijstelling), 3);
  EXPECT_EQ(b.get(B::AantalConserverend), 2);
  EXPECT_EQ(b.get(B::TotaalVerkregen), 11);
}

TEST_F(BusinessShare, ExemptionByShareRatioAndItsRoundings) {
  b.set(B::WaardeOnderneming, 400000);
  b.set(B::TotaalVrijgesteldBor, 400000);
  // An exempt part of one third makes the basis 100,000 / 3 = 33,333.33. It is rounded up to
  // 33,334 and then lowers the remaining value on which the deductible latent tax depends.
  b.set(B::AandeelVrijgesteld, 1.0L / 3.0L);
  b.set(B::LatentieNalatenschap, 10002);
  b.set(B::BorBasis, 400000);
  d.set(D::Betaald, 20000);
  s.set(S::Verkregen, 100000);
  s.set(S::VerzoektVrijstelling, "j");
  s.set(S::Conserverend, "j");
  BerekenOndernemingAandeel(6, d, b, s);
  EXPECT_EQ(s.get(S::Totaal), 100000);
  // The ratio is 100,000 acquired out of 400,000. A quarter is exact in binary, so comparing for
  // equality is sound here; one third would not allow that.
  EXPECT_EQ(s.get(S::Aandeelverhouding), 0.25L);
  EXPECT_EQ(s.get(S::MaximaleVrijstelling), 100000);  // 400,000 x 1/4
  // The price paid, 20,000, is taken off before the exemption, which is why the exempt amount
  // stays below the maximum of 100,000.
  EXPECT_EQ(s.get(S::NaAftrek), 80000);
  EXPECT_EQ(s.get(S::Vrijgesteld), 80000);  // Min(80,000, 100,000)
  EXPECT_EQ(s.get(S::NaVrijstelling), 0);
  // A conserving assessment was requested too, but the exemption comes first and takes all 80,000,
  // so nothing is left to conserve.
  EXPECT_EQ(s.get(S::Geconserveerd), 0);
  EXPECT_EQ(s.get(S::VrijstellingsBasis), 33334);  // 33,333.33 rounded up
  EXPECT_EQ(s.get(S::Latentie), 2501);             // 10,002 / 4 = 2,500.5 half up
  EXPECT_EQ(s.get(S::LatentieVoorBor), 2501);
  // Remaining value 100,000 - 33,334 - 20,000 = 46,666; latent tax
  // 2,501 x 0.46666 = 1,167.12 rounded up with 0.999: 1,168.
  EXPECT_EQ(d.get(D::Restwaarde), 46666);
  EXPECT_EQ(s.get(S::VerrekenbareLatentie), 1168);
}

TEST_F(BusinessShare, RoundingEdges) {
  // Two rounding rules meet here. The maximum exemption goes up for any fraction, so 100,000.25
  // becomes 100,001, while the latent tax is rounded half up, so 2,500.25 stays 2,500 and 2,500.5
  // becomes 2,501. The acquired 100,000 of 400,000 keeps the ratio at one quarter in each case.
  struct Geval {
    const char* waarom;
    std::int32_t vrijstelling, latentie;
    std::int32_t maximaal, latent;
  };
  const Geval gevallen[] = {
      {"400,001 / 4 = 100,000.25 rounds up", 400001, 10000, 100001, 2500},
      {"400,000 / 4 exactly stays", 400000, 10001, 100000, 2500},  // 2,500.25 + 0.5
      {"latent tax 2,500.5 rounds up", 400000, 10002, 100000, 2501},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    b.set(B::WaardeOnderneming, 400000);
    b.set(B::TotaalVrijgesteldBor, g.vrijstelling);
    b.set(B::LatentieNalatenschap, g.latentie);
    b.set(B::BorBasis, 400000);
    s.set(S::Verkregen, 100000);
    s.set(S::VerzoektVrijstelling, "j");
    BerekenOndernemingAandeel(6, d, b, s);
    EXPECT_EQ(s.get(S::MaximaleVrijstelling), g.maximaal);
    EXPECT_EQ(s.get(S::Latentie), g.latent);
  }
  // Without the exemption the whole latent tax is deductible, and the
  // conserving assessment keeps the whole value.
  s.set(S::VerzoektVrijstelling, "");
  // The records still hold the last case, with its latent tax of 10,002 / 4 = 2,501. Adding a case
  // at the end of the table would therefore change the expected figures below.
  s.set(S::Conserverend, "j");
  s.set(S::CorrectieLatentie, 100);
  d.set(D::ClLatFOr, 50);
  BerekenOndernemingAandeel(6, d, b, s);
  EXPECT_EQ(s.get(S::Vrijgesteld), 0);
  // Nothing was paid for this share and no exemption applies, so the full 100,000 remains for the
  // conserving assessment.
  EXPECT_EQ(s.get(S::Geconserveerd), 100000);
  // The share's own latent tax, the correction on the share and the old-age-reserve part from the
  // takeover record are added: 2,501 + 100 + 50 = 2,651. As the whole value remains, all of it is
  // deductible.
  EXPECT_EQ(s.get(S::LatentieVoorBor), 2501 + 100 + 50);
  EXPECT_EQ(s.get(S::VerrekenbareLatentie), 2651);
}

TEST_F(BusinessShare, LatentTaxCorrectionIgnoredFromEntry11) {
  // Entries 10 and 11 lie on either side of the boundary, and 13 is the surviving partner's entry
  // used in the totals test as well.
  for (int k : {10, 11, 13}) {
    SCOPED_TRACE(k);
    RecordView bk = rd.OndernemingTabel.entry(k);
    RecordView sk = rd.BedrijfsopvolgingTabel.entry(k);
    RecordView dk = rd.OndernemingOvernameLangstlevende.entry(k);
    // The share takes all of the 10,000 basis, so the latent tax of 1,000 comes through unreduced
    // and the correction is the only difference: 1,500 for entry 10 and 1,000 from entry 11 on.
    bk.set(B::LatentieNalatenschap, 1000);
    bk.set(B::BorBasis, 10000);
    sk.set(S::Verkregen, 10000);
    sk.set(S::CorrectieLatentie, 500);
    BerekenOndernemingAandeel(k, dk, bk, sk);
    // From entry 11 on the correction is not just left out of the sum: the field in the record
    // itself is set to 0, so an amount entered there is gone after the calculation.
    EXPECT_EQ(sk.get(S::CorrectieLatentie), k >= 11 ? 0 : 500);
    EXPECT_EQ(sk.get(S::LatentieVoorBor), k >= 11 ? 1000 : 1500);
  }
}

TEST_F(BusinessShare, TotalsRebuiltOncePerRecalculation) {
  // Entry 6: acquirer 1 claims the exemption, its partner (list 1) asks a
  // conserving assessment. Entry 13: the surviving partner.
  b.set(B::WaardeOnderneming, 400000);
  b.set(B::TotaalVrijgesteldBor, 400000);
  // Acquirer 1 in list 0 and the partner with the same number in list 1 each hold a share in
  // enterprise 6, so its totals have to be gathered over both lists.
  RecordView a = verkrijger(0, 1).sub(V::Bedrijfsopvolging, 6);
  RecordView ad = verkrijger(0, 1).sub(V::Overnames, 6);
  a.set(S::Verkregen, 100000);
  a.set(S::VerzoektVrijstelling, "j");
  ad.set(D::Betaald, 20000);
  RecordView p = verkrijger(1, 1).sub(V::Bedrijfsopvolging, 6);
  p.set(S::Verkregen, 60000);
  p.set(S::Conserverend, "j");
  RecordView b13 = rd.OndernemingTabel.entry(13);
  RecordView s13 = rd.BedrijfsopvolgingTabel.entry(13);
  s13.set(S::Verkregen, 50000);
  s13.set(S::Conserverend, "j");
  s13.set(S::VerzoektVrijstelling, "j");  // no facility amount: not counted
  // An earlier run's counts. They must end at 0 and 1, which shows that the totals are built anew
  // and not added to what was there.
  b13.set(B::AantalVrijstelling, 7);      // left from an earlier run
  b13.set(B::AantalConserverend, 7);
  // The surviving partner's share in entry 13 counts only while this flag is set; the end of the
  // test turns it off again to show the difference.
  PartnerIsVerkrijger = true;

  // Values all three shares once. The steps are repeated on purpose, because a recalculation may
  // value a share several times before the totals are made.
  auto waardeer = [&] {
    BerekenOndernemingAandeel(6, ad, b, a);
    BerekenOndernemingAandeel(6, verkrijger(1, 1).sub(V::Overnames, 6), b, p);
    BerekenOndernemingAandeel(13, rd.OndernemingOvernameLangstlevende.entry(13), b13, s13);
  };
  auto controleer = [&] {
    // 100,000 of the acquirer and 60,000 of the partner. The exempt 80,000 is the acquirer's
    // 100,000 less 20,000 paid, and the conserved 60,000 is the partner's share in full.
    EXPECT_EQ(b.get(B::TotaalVerkregen), 160000);
    EXPECT_EQ(b.get(B::TotaalVrijgesteld), 80000);
    EXPECT_EQ(b.get(B::TotaalGeconserveerd), 60000);
    EXPECT_EQ(b.get(B::AantalVrijstelling), 1);
    EXPECT_EQ(b.get(B::AantalConserverend), 1);
    EXPECT_EQ(b13.get(B::TotaalVerkregen), 50000);
    EXPECT_EQ(b13.get(B::TotaalGeconserveerd), 50000);
    EXPECT_EQ(b13.get(B::AantalVrijstelling), 0);
    EXPECT_EQ(b13.get(B::AantalConserverend), 1);
  };
  waardeer();
  TelOndernemingAandelenOp();
  {
    SCOPED_TRACE("valued once");
    controleer();
  }
  // Four more valuations and two totals must give the same figures. If either step added to the
  // enterprise's old totals, they would grow here.
  for (int i = 0; i < 4; ++i) waardeer();
  TelOndernemingAandelenOp();
  TelOndernemingAandelenOp();
  {
    SCOPED_TRACE("valued five times, totalled twice");
    controleer();
  }
  PartnerIsVerkrijger = false;
  // The share record of entry 13 still holds its 50,000, yet its totals drop to 0 because the
  // partner no longer counts. Enterprise 6 keeps 160,000, as it does not depend on the flag.
  TelOndernemingAandelenOp();
  EXPECT_EQ(b13.get(B::TotaalVerkregen), 0);
  EXPECT_EQ(b13.get(B::AantalConserverend), 0);
  EXPECT_EQ(b.get(B::TotaalVerkregen), 160000);
}

// ---------------------------------------------------------------------------
// The claim interest.

TEST_F(PartnerAcquirer, ClaimRate) {
  // The cases take the three routes to a rate: neither a will nor a statutory division, a rate
  // from the will, and a rate by agreement under the statutory division. The usufruct rate is what
  // remains of 6 % after the claim rate, so 3.42 leaves 2.58 and 0 leaves the full 6.
  struct Geval {
    const char* waarom;
    const char* vorm;       // settlement kind (Keuzes 3)
    const char* testament;  // Keuzes 9
    bool wettelijk;         // statutory division applies
    const char* afspraken;  // Keuzes 5
    long double testamentRente, afspraakRente;
    const char* soort;      // Keuzes 6 (will) and 7 (agreement)
    long double nominaal, vordering, vruchtgebruik;
    bool enkelvoudig;
  };
  // Life expectancy 10 years: 4 % simple over 10 years is 1.4^(1/10) - 1 =
  // 3.4219 % compound, 3.42 with two decimals.
  const Geval gevallen[] = {
      {"no will, no statutory division: 6 nominal", "", "n", false, "", 0, 0, "", 6.0L, 0, 0, false},
      {"will, kind 1, rate entered as 150 counts as 0", "1", "j", false, "", 150.0L, 0, "", 0.0L, 0.0L, 6.0L, false},
      {"will, kind 4, simple interest: the nominal rate", "4", "j", false, "", 4.5L, 0, "s", 4.5L, 4.5L, 1.5L, true},
      {"will, kind 1, compound", "1", "j", false, "", 4.0L, 0, "", 4.0L, 342.0L / 100, 6.0L - 342.0L / 100, false},
      {"statutory, no agreement: 0 simple", "", "n", true, "n", 0, 0, "", 0.0L, 0.0L, 6.0L, true},
      {"statutory, agreed rate, upper-case S", "", "n", true, "j", 0, 3.0L, "S", 3.0L, 3.0L, 3.0L, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // The life expectancy turns a compound rate into its equivalent: 4 % over 10 years is 40 % in
    // total, and the tenth root of 1.4 gives 3.42 % a year. Simple interest needs no such
    // conversion.
    rd.AangifteBedragen.set(Bedrag::OverlevingsJaren, 10.0L);
    rd.AangifteTellers.set(Teller::LeeftijdLangstlevende, 66);
    rd.AangifteKeuzes.set(Keuze::Verdelingsvorm, g.vorm);
    rd.AangifteKeuzes.set(Keuze::TestamentJN, g.testament);
    WettelijkeVerdelingVanToepassing = g.wettelijk;
    rd.AangifteKeuzes.set(Keuze::AfsprakenRente1, g.afspraken);
    rd.AangifteBedragen.set(Bedrag::RentepercTestament, g.testamentRente);
    rd.AangifteBedragen.set(Bedrag::NieuweRente1, g.afspraakRente);
    // The kind of interest is entered both for the will and for the agreement, so a case does not
    // depend on which of the two its route reads.
    rd.AangifteKeuzes.set(Keuze::EnkelSamenTestament, g.soort);
    rd.AangifteKeuzes.set(Keuze::Enkelvoudig1, g.soort);
    // Starting from true makes the cases that expect false meaningful: the step has to write the
    // flag on every route, also on the one without a claim.
    EnkelvoudigeRenteVlag = true;  // left from an earlier run
    BepaalVorderingsrente();
    // Only the first case has neither a settlement kind nor a statutory division. For it just the
    // nominal rate and the "n" mark are checked; its zeros for the claim and usufruct rates are
    // placeholders that no line compares.
    if (g.vorm[0] || g.wettelijk) {
      EXPECT_EQ(rd.AangifteBedragen.get(Bedrag::NominaleRente), g.nominaal);
      EXPECT_EQ(rd.AangifteBedragen.get(Bedrag::Vorderingsrente), g.vordering);
      EXPECT_EQ(rd.AangifteBedragen.get(Bedrag::VruchtgebruikRente), g.vruchtgebruik);
      EXPECT_EQ(rd.AangifteKeuzes.get(Keuze::Keuze59), "j");
    } else {
      EXPECT_EQ(rd.AangifteBedragen.get(Bedrag::NominaleRente), 6.0L);
      EXPECT_EQ(rd.AangifteKeuzes.get(Keuze::Keuze59), "n");
    }
    EXPECT_EQ(EnkelvoudigeRenteVlag, g.enkelvoudig);
    EXPECT_EQ(rd.AangifteTellers.get(Teller::FactorUitvBesl), 8);  // age 66
    // 1.06^10 = 1.790848: (0.790848 / 10) = 7.908 % simple, 7.91.
    EXPECT_EQ(rd.AangifteBedragen.get(Bedrag::EnkelvoudigBijZesProcent), 791.0L / 100);
  }
}

TEST_F(PartnerAcquirer, LaterAgreementOverridesTheWillsRate) {
  rd.AangifteBedragen.set(Bedrag::OverlevingsJaren, 10.0L);
  rd.AangifteKeuzes.set(Keuze::Verdelingsvorm, "4");
  rd.AangifteKeuzes.set(Keuze::TestamentJN, "j");
  // The will gives 4 % compound, which alone would lead to 3.42 and 2.58. The second agreement
  // replaces both the rate and the kind of interest, so 2.5 % simple gives 2.5 for the claim and 6
  // - 2.5 = 3.5 for the usufruct.
  rd.AangifteBedragen.set(Bedrag::RentepercTestament, 4.0L);
  rd.AangifteKeuzes.set(Keuze::EnkelSamenTestament, "");
  rd.AangifteKeuzes.set(Keuze::AfsprakenRente2, "j");
  rd.AangifteBedragen.set(Bedrag::NieuweRente2, 2.5L);
  rd.AangifteKeuzes.set(Keuze::Enkelvoudig2, "s");
  BepaalVorderingsrente();
  EXPECT_EQ(rd.AangifteKeuzes.get(Keuze::RenteSoort), "s");
  EXPECT_EQ(rd.AangifteBedragen.get(Bedrag::Vorderingsrente), 2.5L);
  EXPECT_EQ(rd.AangifteBedragen.get(Bedrag::VruchtgebruikRente), 3.5L);
}

TEST(ZesProcent, FactorTimesSixPercentAndShares) {
  // The yearly amount comes back through this argument; -1 is no possible result of the first
  // call, so the check shows that it was written.
  std::int32_t jaar = -1;
  EXPECT_EQ(ZesProcentMaalFactor(8, 300000, jaar), 144000);
  EXPECT_EQ(jaar, 18000);
  // The year's amount is cut to whole euros before it is multiplied: 99 x 6 % = 5.94 becomes 5,
  // and 10 x 5 = 50. Multiplying first would give 59.
  EXPECT_EQ(ZesProcentMaalFactor(10, 99, jaar), 50);  // Trunc(5.94) = 5
  EXPECT_EQ(jaar, 5);
  EXPECT_EQ(ZesProcentMaalFactor(0, 300000, jaar), 0);  // no birth date
  EXPECT_EQ(DeelNaarVerhouding(1001, 1, 2), 501);       // 500.5 half up
  EXPECT_EQ(DeelNaarVerhouding(1000, 3, 2), 1000);      // at most the whole
  // A denominator of 0 gives a share of 0 and no division by zero.
  EXPECT_EQ(DeelNaarVerhouding(1000, 1, 0), 0);
}

// ---------------------------------------------------------------------------
// The surviving partner's estate-level items.

TEST_F(PartnerItems, NothingWhenThePartnerDoesNotCount) {
  // The fixture has made the partner an acquirer; this turns that off again. The amounts that
  // follow are leftovers or real input, so the zeros show that the step clears its results before
  // it stops, instead of returning with the old ones.
  PartnerIsVerkrijger = false;
  zetTeller(17, 5);
  zetTeller(134, 5);
  rd.VerzekeringTabel.entry(1).set(TVerzekeringRec::Uitkering, 1000);
  rd.OverdrachtDelenLangstlevende.entry(3).set(O::Fictie, 9);
  BerekenFictieveVerkrijgingenLangstlevende();
  EXPECT_EQ(teller(17), 0);
  EXPECT_EQ(teller(134), 0);
  // The insurance payment of 1,000 is not even added to the gross total when the partner does not
  // count.
  EXPECT_EQ(teller(206), 0);
  EXPECT_EQ(rd.OverdrachtDelenLangstlevende.entry(3).get(O::Fictie), 0);
}

TEST_F(PartnerItems, LifeInsuranceHalvedInCommunity) {
  // Situation and settlement decide together. Married or registered partners count half unless the
  // settlement choice is "j", while a cohabiting partner counts in full even with "n".
  struct Geval {
    const char* waarom;
    const char* situatie;
    const char* voorwaarden;
    std::int32_t telt;
  };
  const Geval gevallen[] = {
      {"married, no settlement: half, truncated", "1", "n", 50000},
      {"registered partner, settlement with final clause", "2", "a", 50000},
      {"married with a settlement", "1", "j", 100001},
      {"cohabiting partner", "3", "n", 100001},
  };
  // The payments sit in entries 1 and 9, so the sum must pass over the empty entries between them.
  // The total of 100,001 is odd: the half is cut to 50,000, unlike the gift and dwelling halves,
  // which round half up.
  rd.VerzekeringTabel.entry(1).set(TVerzekeringRec::Uitkering, 60000);
  rd.VerzekeringTabel.entry(9).set(TVerzekeringRec::Uitkering, 40001);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    rd.AangifteTeksten.set(Tekst::Partnersituatie, g.situatie);
    rd.AangifteKeuzes.set(Keuze::Huwelijksvoorwaarden, g.voorwaarden);
    BerekenFictieveVerkrijgingenLangstlevende();
    // The gross sum is kept apart from the part that counts, so it is the same in every case; only
    // the counting amount goes to fictitious item 1.
    EXPECT_EQ(teller(206), 100001);
    EXPECT_EQ(teller(207), g.telt);
    EXPECT_EQ(rd.FictiesPartner.get(ItemNr{1}), g.telt);
  }
}

TEST_F(PartnerItems, DwellingAndAssetUsufruct) {
  // The partner's age is entered directly because the step that derives it from the dates is not
  // run here.
  zetTeller(111, 66);  // factor 8
  rd.WoningVruchtgebruik.view().set(WV::Rol, "j");
  RecordView d = woning();
  d.set(W::ClInAanmerkingWoning, 300000);
  // One other person already has the usufruct. The partner is added to that count, which therefore
  // ends at 2, and the partner's value is added to the dwelling's usufruct total.
  d.set(W::ClAantalmetvrucht, 1);
  RecordView e = rd.VermogensOverdrachtTabel.entry(4);
  e.set(E::Waarde, 50000);
  rd.OverdrachtDelenLangstlevende.entry(4).set(O::VruchtgebruikOfEigendom, "v");
  rd.OverdrachtDelenLangstlevende.entry(5).set(O::VruchtgebruikOfEigendom, "e");
  // An amount left on an asset that the partner acquired outright. Only the usufruct role "v"
  // gives an amount here, so the step must set it back to 0.
  rd.OverdrachtDelenLangstlevende.entry(5).set(O::Bedrag1, 99);
  BerekenFictieveVerkrijgingenLangstlevende();
  // 8 x Trunc(300,000 x 0.06) = 8 x 18,000.
  EXPECT_EQ(rd.WoningVruchtgebruik.view().get(WV::ClWOningFictie), 144000);
  EXPECT_EQ(rd.WoningVruchtgebruik.view().get(WV::Jaarbedrag), 18000);
  EXPECT_EQ(d.get(W::ClVruchtBijVerkrijgers), 144000);
  // The usufruct value is taken off what the others can acquire: 300,000 - 144,000.
  EXPECT_EQ(d.get(W::WaardeMinDelen), 156000);
  EXPECT_EQ(d.get(W::ClAantalmetvrucht), 2);
  EXPECT_EQ(teller(203), 144000);
  EXPECT_EQ(rd.FictiesPartner.get(ItemNr{5}), 144000);
  // Asset 4: 8 x 3,000.
  EXPECT_EQ(rd.OverdrachtDelenLangstlevende.entry(4).get(O::Bedrag1), 24000);
  EXPECT_EQ(rd.OverdrachtDelenLangstlevende.entry(4).get(O::Jaarbedrag), 3000);
  EXPECT_EQ(e.get(E::Vruchtgebruikwaarde), 24000);
  EXPECT_EQ(e.get(E::Aantal1), 1);
  EXPECT_EQ(rd.OverdrachtDelenLangstlevende.entry(5).get(O::Bedrag1), 0);
}

TEST_F(PartnerItems, PeriodicBenefitsByAge) {
  // The first three cases give the same value because an end date that cannot be used is treated
  // as no end date. Pension and annuity have the same capital value and differ only in the total
  // and the fictitious item that receive it.
  struct Geval {
    const char* waarom;
    const char* einde;
    const char* soort;
    std::int32_t pensioen, lijfrente;
  };
  // 25,000 a year from the date of death, partner aged 52: factor 12.
  const Geval gevallen[] = {
      {"pension for life", "", "p", 300000, 0},
      {"an invalid end date: for life", "31022030", "p", 300000, 0},
      {"an end date before the start: for life", "01012020", "p", 300000, 0},
      {"annuity for life", "", "l", 0, 300000},
  };
  // The record in entry 3 is reused, so the dates and the kind are set in each round. The negative
  // amount is entered again as well, because the step itself changes it to 0.
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    RecordView u = rd.PensioenTabel.entry(3);
    u.set(P::BedragPerJaar, 25000);
    u.set(P::StartOp, "01032021");
    u.set(P::EindigtOp, g.einde);
    u.set(P::Soort, g.soort);
    rd.PensioenTabel.entry(7).set(P::BedragPerJaar, -100);  // clamped, not counted
    rd.PensioenTabel.entry(7).set(P::Kapitalisatie, 55);
    BerekenFictieveVerkrijgingenLangstlevende();
    EXPECT_EQ(teller(209), g.pensioen);
    EXPECT_EQ(teller(210), g.lijfrente);
    // Both kinds are also added in one total: 25,000 x factor 12 = 300,000, whichever kind the
    // benefit is.
    EXPECT_EQ(teller(138), 300000);
    // Only the benefit in entry 3 is counted; the clamped one in entry 7 adds neither to the
    // number nor to the yearly amounts.
    EXPECT_EQ(teller(192), 1);
    EXPECT_EQ(teller(137), 25000);
    EXPECT_EQ(rd.FictiesPartner.get(ItemNr{2}), g.pensioen);
    EXPECT_EQ(rd.FictiesPartner.get(ItemNr{3}), g.lijfrente);
    EXPECT_EQ(u.get(P::LeeftijdStart), 52);
    EXPECT_EQ(u.get(P::Factor), 12);
    EXPECT_EQ(u.get(P::FactorTekst), "12");
    // The years times the yearly amount matter only for a benefit with a usable end, so a benefit
    // for life leaves this at 0.
    EXPECT_EQ(u.get(P::DuurMaal10000), 0);
    EXPECT_EQ(rd.PensioenTabel.entry(7).get(P::BedragPerJaar), 0);
    EXPECT_EQ(rd.PensioenTabel.entry(7).get(P::Kapitalisatie), 0);
  }
}

TEST_F(PartnerItems, PeriodicBenefitForATermAndAsLumpSum) {
  RecordView u = rd.PensioenTabel.entry(1);
  u.set(P::BedragPerJaar, 10000);
  u.set(P::StartOp, "01032021");
  u.set(P::EindigtOp, "28022026");  // the day after: 1-3-2026, five years
  BerekenFictieveVerkrijgingenLangstlevende();
  // Five whole years at 10,000. The period runs up to and including the end date, so ending on 28
  // February fills the fifth year exactly.
  EXPECT_EQ(u.get(P::DuurMaal10000), 50000);
  EXPECT_GT(u.get(P::Klasse), 0);
  EXPECT_GT(u.get(P::Kapitalisatie), 0);
  // The capital value is checked by bounds only: above 0, but below the 50,000 that would be paid
  // out in all.
  EXPECT_LT(u.get(P::Kapitalisatie), 50000);  // a term is worth less than its sum

  // With "a" the amount is a single payment, so it counts once at 10,000. The end date is still
  // filled in and no longer has an effect.
  u.set(P::AOfV, "a");
  BerekenFictieveVerkrijgingenLangstlevende();
  EXPECT_EQ(u.get(P::Kapitalisatie), 10000);
  EXPECT_EQ(teller(209), 10000);
}

TEST_F(PartnerItems, FuneralDeliveriesPensionCompanyAndFurtherLines) {
  // The funeral costs count for the partner only with this choice; the amount of 7,500 is then
  // carried from counter 18 to counter 17.
  rd.AangifteTeksten.set(Tekst::KostenTlvLangstlevende, "j");
  zetTeller(18, 7500);
  rd.LeveringNaOverlijdenTabel.entry(1).set(TLeveringRec::Waarde, 1000);
  rd.LeveringNaOverlijdenTabel.entry(1).set(TLeveringRec::Koopsom, 400);
  rd.LeveringNaOverlijdenTabel.entry(2).set(TLeveringRec::Waarde, 100);
  rd.LeveringNaOverlijdenTabel.entry(2).set(TLeveringRec::Koopsom, 400);  // no negative result
  rd.OvernamebedingTabel.entry(5).set(TLeveringRec::Waarde, 300);
  // Entry 40 gives 900 - 100 = 800. Together with the 20 and the 3 set next it makes the 823
  // expected in fictitious item 15.
  rd.OndernemingOvernameLangstlevende.entry(40).set(D::Overname, 900);
  rd.OndernemingOvernameLangstlevende.entry(40).set(D::Betaald, 100);
  zetTeller(252, 20);
  zetTeller(231, 3);
  // Pension company: value increase 10,000, latent tax 6.25 % = 625.
  rd.AangifteKeuzes.set(Keuze::LatentieAlleenWaardestijgingPartner, "j");
  zetTeller(236, 10000);
  // The dots are removed before the check, and the cleaned number is written back to the return.
  rd.AangifteTeksten.set(Tekst::RsinPensioenBvPartner, "1112.22.333");
  zetTeller(204, 4321);
  // Entries 11 and 13 make the separated assets of 120. Entry 10 is still an enterprise, so its 7
  // must stay out of that total.
  rd.BedrijfsopvolgingTabel.entry(11).set(S::Verkregen, 100);
  rd.BedrijfsopvolgingTabel.entry(13).set(S::Verkregen, 20);
  rd.BedrijfsopvolgingTabel.entry(10).set(S::Verkregen, 7);  // an enterprise, not separated
  BerekenFictieveVerkrijgingenLangstlevende();
  EXPECT_EQ(teller(17), 7500);
  EXPECT_EQ(teller(230), 600);
  // A delivery sold above its value gives 0, not -300. Otherwise it would lower the 600 of the
  // first delivery.
  EXPECT_EQ(rd.LeveringNaOverlijdenTabel.entry(2).get(TLeveringRec::Fictie), 0);
  EXPECT_EQ(teller(232), 300);
  EXPECT_EQ(teller(251), 800);
  EXPECT_EQ(rd.OndernemingOvernameLangstlevende.entry(40).get(D::Vlag), 1);
  EXPECT_EQ(teller(247), 625);
  EXPECT_EQ(teller(233), 9375);
  EXPECT_EQ(rd.AangifteTeksten.get(Tekst::RsinPensioenBvPartner), "111222333");
  EXPECT_EQ(rd.AangifteTeksten.get(Tekst::RsinMerkPartner), " v");  // 111222333 passes the 11-test
  EXPECT_EQ(teller(244), 120);
  EXPECT_EQ(rd.FictiesPartner.get(ItemNr{4}), 4321);
  EXPECT_EQ(rd.FictiesPartner.get(ItemNr{7}), 600);
  EXPECT_EQ(rd.FictiesPartner.get(ItemNr{8}), 300);
  EXPECT_EQ(rd.FictiesPartner.get(ItemNr{9}), 9375);
  EXPECT_EQ(rd.FictiesPartner.get(ItemNr{10}), 120);
  EXPECT_EQ(rd.FictiesPartner.get(ItemNr{15}), 823);

  // The latent tax on the value less the price paid; a failing number.
  rd.AangifteKeuzes.set(Keuze::LatentieAlleenWaardestijgingPartner, "n");
  // The base of the latent tax is now 20,000 - 4,000 = 16,000 instead of the value increase. The
  // amount that counts still starts from the 10,000 in counter 236, so 10,000 - 1,000 = 9,000 is
  // expected.
  zetTeller(234, 20000);
  zetTeller(235, 4000);
  rd.AangifteTeksten.set(Tekst::RsinPensioenBvPartner, "123456789");
  BerekenFictieveVerkrijgingenLangstlevende();
  EXPECT_EQ(teller(247), 1000);  // 16,000 x 6.25 %
  EXPECT_EQ(teller(233), 9000);
  EXPECT_EQ(rd.AangifteTeksten.get(Tekst::RsinMerkPartner), "??");
}

TEST_F(PartnerItems, TwoStageAcquisition) {
  // 100,000 through the earlier inheritance, 50,000 acquired before from
  // the settlor; child ("b"): exemption 21,282, taxable 128,718, tax
  // 10 % of 128,718 = 12,871.8 -> 12,871; the partner's part 2/3 of it.
  rd.AangifteKeuzes.set(Keuze::CategorieEerderPartner, "b");
  // The tax is worked out on both acquisitions together, 150,000, because the exemption is used
  // once for the two. Only the share of the 100,000 is then charged to the partner.
  zetTeller(245, 100000);
  zetTeller(253, 50000);
  BerekenFictieveVerkrijgingenLangstlevende();
  EXPECT_EQ(rd.FictiesPartner.get(ItemNr{12}), 100000);
  EXPECT_EQ(teller(246), 1);
  EXPECT_EQ(teller(177), 21282);
  EXPECT_EQ(teller(178), 128718);
  EXPECT_EQ(teller(176), 8580);  // Trunc(100,000 / 150,000 x 12,871 + 1e-7) = Trunc(8,580.67)

  // With nothing acquired through the earlier inheritance the partner's part must be 0, although
  // the 50,000 acquired before is still in the return.
  zetTeller(245, 0);
  BerekenFictieveVerkrijgingenLangstlevende();
  EXPECT_EQ(teller(176), 0);
}

TEST_F(PartnerItems, BusinessShares) {
  // Entry 6, an enterprise: the exemption by the share ratio 1/4, and its
  // old-age-reserve part (300) enters the latent tax through the context.
  RecordView b6 = rd.OndernemingTabel.entry(6);
  // A share of 100,000 out of 400,000 allows an exemption of up to 100,000; after the 20,000 paid,
  // 80,000 remains and is wholly exempt.
  b6.set(B::WaardeOnderneming, 400000);
  b6.set(B::TotaalVrijgesteldBor, 400000);
  b6.set(B::KGFORKolom2, 300);
  RecordView s6 = rd.BedrijfsopvolgingTabel.entry(6);
  s6.set(S::Verkregen, 100000);
  s6.set(S::VerzoektVrijstelling, "j");
  rd.OndernemingOvernameLangstlevende.entry(6).set(D::Betaald, 20000);
  // Entry 1, a holding: conserved in full; its context gets no reserve part.
  rd.OndernemingTabel.entry(1).set(B::KGFORKolom2, 500);
  // A leftover reserve part on a holding. The step has to overwrite it with 0, and it must not
  // take the 500 of the enterprise record either, since only enterprises have such a part.
  rd.OndernemingOvernameLangstlevende.entry(1).set(D::ClLatFOr, 77);
  RecordView s1 = rd.BedrijfsopvolgingTabel.entry(1);
  s1.set(S::Verkregen, 1000);
  s1.set(S::Conserverend, "j");
  BerekenFictieveVerkrijgingenLangstlevende();
  EXPECT_EQ(rd.OndernemingOvernameLangstlevende.entry(6).get(D::ClLatFOr), 300);
  EXPECT_EQ(rd.OndernemingOvernameLangstlevende.entry(1).get(D::ClLatFOr), 0);
  EXPECT_EQ(s6.get(S::Vrijgesteld), 80000);
  EXPECT_EQ(teller(171), 80000);
  // The conserved total holds just the holding's 1,000. Enterprise 6 asked for no conserving
  // assessment and adds nothing.
  EXPECT_EQ(teller(184), 1000);
  // 300 x 80,000 / 100,000 = 240 (+ 0.999, truncated).
  EXPECT_EQ(teller(143), 240);
}

// ---------------------------------------------------------------------------
// The acquirer's own data.

class AcquirerData : public PartnerAcquirer {
 protected:
  // The base SetUp has to come first, since it clears the return and would wipe the fields set
  // here. Name, birth date and code "b" give each test a person whose age can be worked out.
  void SetUp() override {
    PartnerAcquirer::SetUp();
    rd.AangifteTeksten.set(Tekst::Overlijdensdatum, "01032021");
    a.set(V::Naam, "Jan");
    a.set(V::kgGebDatVerk1, "01011955");  // 66 at the date of death
    a.set(V::Categorie, "b");
  }
  // The views point to the same number in list 0 and list 1, which is how an acquirer and that
  // acquirer's partner belong together.
  RecordView a = rd.Verkrijger(0, 1);
  RecordView p = rd.Verkrijger(1, 1);
};

TEST_F(AcquirerData, PensionValuedByAgeLessLatentTax) {
  RecordView u = a.sub(V::Pensioenen, 2);
  u.set(TVerkrijgerRec::Pensioen::BedragPerJaar, 10000);
  u.set(TVerkrijgerRec::Pensioen::Soort, "p");
  u.set(TVerkrijgerRec::Pensioen::StartOp, "01032021");
  BerekenVerkrijgerGegevens(0, 1);
  EXPECT_EQ(a.get(V::Leeftijd), 66);
  EXPECT_EQ(a.get(V::clFactorVrucht), 8);
  EXPECT_EQ(u.get(TVerkrijgerRec::Pensioen::Leeftijd), 66);
  EXPECT_EQ(u.get(TVerkrijgerRec::Pensioen::Factor), 8);
  // 10,000 a year at factor 8, the factor for age 66. The latent tax of 30 % takes off 24,000, so
  // 56,000 is left.
  EXPECT_EQ(u.get(TVerkrijgerRec::Pensioen::Kapitalisatie), 80000);
  EXPECT_EQ(a.get(V::WaardePensioenen), 80000);
  EXPECT_EQ(a.get(V::LatentiePensioenen), 24000);  // 30 %
  EXPECT_EQ(a.get(V::NettoPensioenen), 56000);
  // For an acquirer the net pension goes to fictitious item 2, while the PartnerItems tests expect
  // the full capital value there for the surviving partner.
  EXPECT_EQ(a.get(V::Ficties.at(2)), 56000);
  EXPECT_EQ(a.get(V::PensioenJaarbedragen), 10000);
  EXPECT_EQ(a.get(V::clPensioenA70), 80000);
  EXPECT_EQ(a.get(V::clPensioenWaarde), 56000);
  EXPECT_EQ(a.get(V::ClLatentiePensioen), 24000);
}

TEST_F(AcquirerData, PartnerLinkByRelationship) {
  // The link is 2 for a person with a named partner, 1 for a person without one and 0 for the
  // codes "h" and "i", which stand for no person with a partner. For these a name left in list 1
  // is ignored and GehuwdMet stays empty.
  struct Geval {
    const char* waarom;
    const char* code;
    const char* partnernaam;
    std::int32_t link;
    const char* gehuwdMet;
    std::int32_t linkLijst1;
  };
  const Geval gevallen[] = {
      {"a child with a named partner", "b", "Piet", 2, "Piet", 2},
      {"a child without a partner", "b", "", 1, "", 0},
      {"no code counts as a person", "", "Piet", 2, "Piet", 2},
      {"h (charity): no partner", "h", "Piet", 0, "", 0},
      {"i: no partner", "i", "Piet", 0, "", 0},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    a.set(V::Categorie, g.code);
    p.set(V::Naam, g.partnernaam);
    // A value that is no valid outcome, so that the 0 expected in list 1 must have been written.
    p.set(V::PartnerStatus, 9);
    // The acquirer is calculated before the partner, and only then are the two records compared,
    // as the partner's record takes its code from the acquirer's.
    BerekenVerkrijgerGegevens(0, 1);
    BerekenVerkrijgerGegevens(1, 1);
    EXPECT_EQ(a.get(V::PartnerStatus), g.link);
    EXPECT_EQ(a.get(V::GehuwdMet), g.gehuwdMet);
    EXPECT_EQ(p.get(V::PartnerStatus), g.linkLijst1);
    // The partner in list 1 takes the acquirer's relationship code.
    EXPECT_EQ(p.get(V::Categorie), g.code);
    EXPECT_EQ(a.get(V::Tariefgroep), Tariefgroep(std::string(g.code)));
  }
}

TEST_F(AcquirerData, GiftWithin180DaysHalvedInCommunity) {
  // Both amounts are odd, so halving shows its rounding for the gift and for its tax: 5,000.5
  // becomes 5,001 and 500.5 becomes 501.
  a.set(V::SchenkingBedrag8c, 10001);
  a.set(V::Schenkbelasting8c, 1001);
  BerekenVerkrijgerGegevens(0, 1);
  EXPECT_EQ(a.get(V::SchenkingPartnerDeel8c), 10001);
  EXPECT_EQ(a.get(V::Schenking180Dagen1), 1001);
  GemeenschapVanGoederen = true;
  // The halves go to fields of their own and the entered amounts stay as they are. A repeated run
  // thus starts from 10,001 again and does not halve a half.
  BerekenVerkrijgerGegevens(0, 1);
  EXPECT_EQ(a.get(V::SchenkingPartnerDeel8c), 5001);  // 5,000.5 half up
  EXPECT_EQ(a.get(V::Schenking180Dagen1), 501);
  EXPECT_EQ(a.get(V::Ficties.at(4)), 5001);
}

TEST_F(AcquirerData, FurtherLinesFlagAndSumDoNotGrow) {
  // The code decides only the flag on the further lines: 1 for "c" and 0 for "h". The amounts are
  // the same for both.
  for (const char* code : {"c", "h"}) {
    SCOPED_TRACE(code);
    a.set(V::Categorie, code);
    // 5,000 - 1,000 = 4,000, plus 300 from entry 7; entry 40 would be -10 and counts as 0. That
    // makes the 4,300 checked below.
    a.sub(V::Overnames, 1).set(TOvernameRec::Overname, 5000);
    a.sub(V::Overnames, 1).set(TOvernameRec::Betaald, 1000);
    a.sub(V::Overnames, 7).set(TOvernameRec::Overname, 300);
    a.sub(V::Overnames, 40).set(TOvernameRec::Overname, 10);
    a.sub(V::Overnames, 40).set(TOvernameRec::Betaald, 20);  // never negative
    a.set(V::KgBijzFicties1, 1);
    a.set(V::SchenkingOpPapierF3, 2);
    BerekenVerkrijgerGegevens(0, 1);
    EXPECT_EQ(a.get(V::ClFictieOVernameOnd), 4300);
    // Two more runs without new input. The sum must remain 4,300, so the step has to start it from
    // 0 each time.
    BerekenVerkrijgerGegevens(0, 1);
    BerekenVerkrijgerGegevens(0, 1);
    EXPECT_EQ(a.get(V::ClFictieOVernameOnd), 4300);
    EXPECT_EQ(a.sub(V::Overnames, 40).get(TOvernameRec::Fictie), 0);
    const std::int32_t vlag = std::string(code) == "c" ? 1 : 0;
    EXPECT_EQ(a.sub(V::Overnames, 1).get(TOvernameRec::Vlag), vlag);
    EXPECT_EQ(a.sub(V::Overnames, 40).get(TOvernameRec::Vlag), vlag);
    // Item 15 takes the further lines and the two separate amounts entered above: 4,300 + 1 + 2.
    EXPECT_EQ(a.get(V::Ficties.at(15)), 4303);
    // Lines 6..10: the enterprises' remaining and gross values.
    EXPECT_EQ(a.get(V::OvernameSom1), 300);
    EXPECT_EQ(a.get(V::OvernameSom2), 300);
  }
}

TEST_F(AcquirerData, EstatesTransferTaxPensionCompanyAndUsufruct) {
  rd.OnroerendeZaakTabel.entry(2).set(TOnroerendeZaakRec::KgLandGoedVrij, 100001);
  // Half of the exempt 100,001 gives 50,000.5, rounded up to 50,001. The same fraction on estate 3
  // adds nothing, because there is no exempt value to take a share of.
  a.sub(V::Landgoederen, 2).set(TLandgoedDeelRec::Teller, 1);
  a.sub(V::Landgoederen, 2).set(TLandgoedDeelRec::Noemer, 2);
  a.sub(V::Landgoederen, 3).set(TLandgoedDeelRec::Teller, 1);  // no exempt value there
  a.sub(V::Landgoederen, 3).set(TLandgoedDeelRec::Noemer, 2);
  a.set(V::Overdrachtsbelasting.at(1), 1000);
  a.set(V::DatumOverdrachtsbelasting1, "01032020");
  a.set(V::Overdrachtsbelasting.at(3), 500);  // no date: no interest
  a.set(V::LatentieAlleenWaardestijging, "j");
  a.set(V::KgWaardeAandelen3, 10000);
  a.set(V::PensioenBvRsin, "123456789");
  // The same odd amount as in the partner's insurance test. An acquirer's insurance is not halved,
  // so all of it reaches item 1.
  a.sub(V::Uitkeringen, 1).set(TVerzekeringRec::Uitkering, 100001);
  a.sub(V::Bedrijfsopvolging, 12).set(TBedrijfsopvolgingRec::Verkregen, 400);
  a.set(V::kgWaardeBovenRente, 9);
  // The dwelling's usufruct and that of transferred asset 2, at factor 8.
  woning().set(W::ClInAanmerkingWoning, 100000);
  // Role "j" gives the usufruct of the dwelling and role "v" that of an asset. Each is valued at
  // factor 8 times 6 % of the value in whole euros.
  a.sub(V::Woning).set(WV::Rol, "j");
  rd.VermogensOverdrachtTabel.entry(2).set(E::Waarde, 20000);
  a.sub(V::FictieBezit, 2).set(O::VruchtgebruikOfEigendom, "v");
  BerekenVerkrijgerGegevens(0, 1);

  EXPECT_EQ(a.sub(V::Landgoederen, 2).get(TLandgoedDeelRec::Aandeel), 50001);  // 50,000.5 half up
  EXPECT_EQ(a.get(V::LandgoedVrij), 50001);
  // 1,000 x 6 % over one year (1-3-2020 to 1-3-2021).
  EXPECT_EQ(a.get(V::RenteOverdrachtsbelasting.at(1)), 60);
  EXPECT_EQ(a.get(V::RenteOverdrachtsbelasting.at(3)), 0);
  EXPECT_EQ(a.get(V::Som11529), 1500);
  EXPECT_EQ(a.get(V::Som11533), 60);
  // The tax amounts of 1,500 and the interest of 60 are credited together. The payment without a
  // date still counts for its 500; it merely bears no interest.
  EXPECT_EQ(a.get(V::VerrekeningOverdrachtsbelasting), 1560);
  EXPECT_EQ(a.get(V::LatentieAandelen), 625);  // 6.25 % of 10,000
  EXPECT_EQ(a.get(V::PensioenBvBedrag), 9375);
  EXPECT_EQ(a.get(V::RsinMerk), "?");
  EXPECT_EQ(a.get(V::VerzekeringenTotaal), 100001);  // not halved for an acquirer
  EXPECT_EQ(a.get(V::APV), 400);
  EXPECT_EQ(a.sub(V::Woning).get(WV::ClWOningFictie), 48000);  // 8 x 6,000
  EXPECT_EQ(woning().get(W::ClAantalmetvrucht), 1);
  // The usufruct of 48,000 is taken off the dwelling's 100,000. The personal step thus changes the
  // estate's record too, so it must run after the estate-level step that resets it.
  EXPECT_EQ(woning().get(W::WaardeMinDelen), 52000);
  EXPECT_EQ(a.sub(V::FictieBezit, 2).get(O::Bedrag1), 9600);  // 8 x 1,200
  EXPECT_EQ(rd.VermogensOverdrachtTabel.entry(2).get(E::Vruchtgebruikwaarde), 9600);
  EXPECT_EQ(a.get(V::Ficties.at(1)), 100001);
  EXPECT_EQ(a.get(V::Ficties.at(9)), 9375);
  EXPECT_EQ(a.get(V::Ficties.at(10)), 400);
  EXPECT_EQ(a.get(V::Ficties.at(11)), 9);
  // This step fills the separate items but does not add them up.
  // BerekenFictieveVerkrijgingenVerkrijger does that and has to follow it.
  EXPECT_EQ(a.get(V::clFictiesVerk2), 0);  // totalled by the fictitious-acquisition step
}

// ---------------------------------------------------------------------------
// The personal-data step.

class Personalia : public PartnerAcquirer {
 protected:
  // The type of the index selects the table: a text number writes to the texts, a choice number to
  // the choices.
  void zet(TekstNr t, const char* v) { rd.AangifteTeksten.set(t, v); }
  void zet(KeuzeNr k, const char* v) { rd.AangifteKeuzes.set(k, v); }
};

TEST_F(Personalia, DateOfDeath) {
  // Only a date of eight characters is judged. Shorter or empty text is not marked invalid, but
  // gives no date 180 days earlier and falls back on 2021. The year is checked apart from the
  // figures, since a death in 2022 keeps its own year with the figures of 2021.
  struct Geval {
    const char* waarom;
    const char* datum;
    bool ongeldig;
    const char* datum180;
    bool waarschuwing;
    std::int32_t jaar;
  };
  const Geval gevallen[] = {
      {"before 2010: kept, but computed without", "31122009", true, "", true, 2021},
      {"1-1-2010 is accepted", "01012010", false, "05072009", false, 2010},
      {"an invalid date of eight characters", "31022021", true, "", true, 2021},
      // Its year "202" lies before 2010, which loads 2021.
      {"seven characters are left alone", "1503202", false, "", false, 2021},
      {"15-3-2021", "15032021", false, "16092020", false, 2021},
      {"after 2021: the 2021 figures, with a warning", "15032022", false, "16092021", true, 2022},
      {"empty", "", false, "", false, 2021},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    WisHerberekeningWaarschuwingen();
    // No case expects 2015, so the year found afterwards must have been set by the step itself,
    // also when the date is unusable.
    ZetTariefjaar(2015);
    zet(Tekst::Overlijdensdatum, g.datum);
    zet(Tekst::Datum180Dagen, "x");
    BerekenPersonalia();
    EXPECT_EQ(rd.AangifteTeksten.get(Tekst::Overlijdensdatum), g.datum);
    EXPECT_EQ(OverlijdensdatumOngeldig, g.ongeldig);
    // An unusable date stays in the return as it was entered, while the function that calculations
    // use gives an empty text in its place.
    EXPECT_EQ(Overlijdensdatum(), g.ongeldig ? "" : g.datum);
    EXPECT_EQ(rd.AangifteTeksten.get(Tekst::Datum180Dagen), g.datum180);
    EXPECT_EQ(Tariefjaar, g.jaar);
    if (g.jaar >= 2021) {
      // The limit has to be read before the next call loads the figures of 2021 over it. For the
      // same reason the check of the year itself stands above this block.
      const std::int32_t grens = GrensEersteSchijf;
      ZetTariefjaar(2021);
      EXPECT_EQ(grens, GrensEersteSchijf);
    }
    EXPECT_EQ(HerberekeningWaarschuwingen().size(), g.waarschuwing ? 1u : 0u);
  }
  // The warning names the date as the user entered it.
  WisHerberekeningWaarschuwingen();
  zet(Tekst::Overlijdensdatum, "31122009");
  BerekenPersonalia();
  // The date is still invalid in the second run, so the same warning is offered again and the list
  // drops it as a duplicate.
  BerekenPersonalia();  // a second run in the same recalculation warns once
  ASSERT_EQ(HerberekeningWaarschuwingen().size(), 1u);
  EXPECT_EQ(HerberekeningWaarschuwingen()[0],
            "Overlijdensdatum 31-12-2009 is ongeldig of ligt voor 1-1-2010; er is gerekend zonder overlijdensdatum.");
}

TEST_F(Personalia, AgesAndLifeExpectancyFollowTheUsableDate) {
  // The deceased turns 71 on the day of death. The partner's birthday is one day later, so 60 is
  // not reached and 59 is expected.
  rd.Persoon(PersoonNr::Overledene).set(TPersoonRec::Geboortedatum, "15031950");
  rd.Persoon(PersoonNr::Langstlevende).set(TPersoonRec::Geboortedatum, "16031961");
  zet(Tekst::Overlijdensdatum, "15032021");
  zet(Keuze::GeslachtPartner, "v");
  BerekenPersonalia();
  EXPECT_EQ(teller(110), 71);  // the birthday itself counts
  EXPECT_EQ(teller(111), 59);
  EXPECT_GT(rd.AangifteBedragen.get(Bedrag::OverlevingsJaren), 20.0L);
  // The birth dates are still there, but without a usable date of death both ages become 0 and do
  // not keep their earlier values.
  zet(Tekst::Overlijdensdatum, "31022021");
  BerekenPersonalia();
  EXPECT_EQ(teller(110), 0);
  EXPECT_EQ(teller(111), 0);
}

TEST_F(Personalia, CohabitationPeriod) {
  // All conditions are needed together: situation "3", a cohabitation choice of "1" and a deed
  // date. Each later case drops one of them and expects 0.
  struct Geval {
    const char* waarom;
    const char* situatie;
    const char* samenwoon;
    const char* akte;
    std::int32_t maanden, dagen;
  };
  // 20-5-2015 to 15-3-2021: 5 years, 9 months and 25 days (months of 30).
  const Geval gevallen[] = {
      {"cohabiting with a deed", "3", "1", "20052015", 69, 25},
      {"the same day of the month", "3", "1", "15012015", 74, 0},
      {"cohabiting without a deed", "3", "2", "20052015", 0, 0},
      {"married", "1", "1", "20052015", 0, 0},
      {"no deed date", "3", "1", "", 0, 0},
  };
  zet(Tekst::Overlijdensdatum, "15032021");
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // Both counters start at 99, so the zeros show that the step clears them when there is no
    // period.
    zetTeller(6, 99);
    zetTeller(8, 99);
    zet(Tekst::Partnersituatie, g.situatie);
    zet(Keuze::Samenwoon, g.samenwoon);
    zet(Tekst::DatumAkte, g.akte);
    BerekenPersonalia();
    // From 20 May 2015, 69 full months lead to 20 February 2021. The 15th less the 20th, plus a
    // month of 30 days, leaves 25 days.
    EXPECT_EQ(teller(6), g.maanden);
    EXPECT_EQ(teller(8), g.dagen);
  }
  // Without a date of death no period either.
  zet(Tekst::Overlijdensdatum, "");
  zet(Tekst::Partnersituatie, "3");
  zet(Keuze::Samenwoon, "1");
  zet(Tekst::DatumAkte, "20052015");
  BerekenPersonalia();
  EXPECT_EQ(teller(6), 0);
}

TEST_F(Personalia, SettlementKindAndStatutoryDivision) {
  // Without a will the kind stays empty. With one, HeelVermogenEen is looked at first: if the
  // whole estate goes to one person, the claim and the "w" or "o" decide between kinds 1, 3, 4 and
  // 5; with "n" the other form decides between 2 and 3.
  struct Geval {
    const char* waarom;
    const char* testament;     // Keuzes 9
    const char* heel;          // Keuzes 20
    const char* vordering;     // Keuzes 33
    const char* andereVorm;    // Keuzes 34
    const char* obvOfWet;      // Teksten 5
    const char* ongedaan;      // Keuzes 4
    const char* vorm;
    const char* heelJN;
    const char* omschrijving;
    bool wettelijk;
  };
  // Married, no marriage settlement, two children throughout.
  const Geval gevallen[] = {
      {"no will", "n", "", "", "", "", "n", "", "", "Geen testament", true},
      {"no will, division undone", "n", "", "", "", "", "j", "", "", "Geen testament", false},
      {"all to the partner with a claim, legal division", "j", "j", "j", "", "w", "", "4", "j",
       "Testament wet.verdeling", true},
      {"all to the partner with a claim, parental division", "j", "j", "j", "", "o", "", "1", "j",
       "Ouderlijke boedelverdeling", false},
      {"all to another acquirer with a claim", "j", "a", "j", "", "w", "", "5", "j", "Anders met vordering", false},
      {"all to the partner without a claim", "j", "j", "n", "", "w", "", "3", "j", "Anders", false},
      {"usufruct for the partner", "j", "n", "", "v", "", "", "2", "n", "Vruchtgebruik langstlevende", false},
      {"another form", "j", "n", "", "a", "", "", "3", "n", "Anders", false},
  };
  // These inputs hold for all cases and stand outside the loop. The partner and the children are
  // conditions for the statutory division, so each false below comes from the case itself.
  zet(Tekst::Overlijdensdatum, "15032021");
  zet(Tekst::Partnersituatie, "1");
  zet(Keuze::Huwelijksvoorwaarden, "n");
  rd.AangifteTellers.set(Teller::AantalKinderen, 2);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    zet(Keuze::TestamentJN, g.testament);
    zet(Keuze::HeelVermogenEen, g.heel);
    zet(Keuze::Vordering, g.vordering);
    zet(Keuze::AndereVorm, g.andereVorm);
    zet(Tekst::OBvOfWettelijk, g.obvOfWet);
    zet(Keuze::OngedaanGemaakt, g.ongedaan);
    BerekenPersonalia();
    EXPECT_EQ(rd.AangifteKeuzes.get(Keuze::Verdelingsvorm), g.vorm);
    EXPECT_EQ(rd.AangifteKeuzes.get(Keuze::HeelVermogenJN), g.heelJN);
    EXPECT_EQ(rd.AangifteTeksten.get(Tekst::OmschrijvingVerdelingsvorm), g.omschrijving);
    // The division applies in two cases only: no will and not undone, or a will of kind 4 that
    // follows the statutory division.
    EXPECT_EQ(WettelijkeVerdelingVanToepassing, g.wettelijk);
  }
  // The statutory division needs children.
  rd.AangifteTellers.set(Teller::AantalKinderen, 0);
  // The choices are set back to those of the first case, which applied the division. The number of
  // children is then the only difference.
  zet(Keuze::TestamentJN, "n");
  zet(Keuze::OngedaanGemaakt, "n");
  BerekenPersonalia();
  EXPECT_FALSE(WettelijkeVerdelingVanToepassing);
  EXPECT_FALSE(PartnerEnKinderen);
  // Predeceased children count.
  rd.AangifteTellers.set(Teller::AantalVooroverledenKinderen, 1);
  // There are no own children left in the return here: one predeceased child and two further ones
  // make the 3 in both counters, which is enough for the statutory division.
  rd.AangifteTellers.set(Teller::AantalVerdereKinderen, 2);
  BerekenPersonalia();
  EXPECT_EQ(teller(97), 3);
  EXPECT_EQ(teller(99), 3);
  EXPECT_TRUE(WettelijkeVerdelingVanToepassing);
  EXPECT_TRUE(PartnerEnKinderen);
}

TEST_F(Personalia, PartnerFlagsAndColumnHeadings) {
  // For married and registered partners a settlement of "j" ends the community and swaps the two
  // column headings. Situations "3" and "4" have one column only, and the settlement choice makes
  // no difference there.
  struct Geval {
    const char* situatie;
    const char* voorwaarden;
    bool gehuwd, verkrijger, gemeenschap;
    const char* kolom1;
    const char* kolom2;
    const char* kort1;
    const char* kort2;
  };
  const Geval gevallen[] = {
      {"1", "n", true, true, true, "Privé-deel overledene", "Deel gemeenschap", " #Privé-dl.", " #Gemeens."},
      {"1", "j", true, true, false, "Deel gemeenschap", "Privé-deel overledene", " #Gemeens.", " #Privé-dl."},
      {"2", "n", true, true, true, "Privé-deel overledene", "Deel gemeenschap", " #Privé-dl.", " #Gemeens."},
      {"2", "j", true, true, false, "Deel gemeenschap", "Privé-deel overledene", " #Gemeens.", " #Privé-dl."},
      {"3", "n", false, true, false, "", "Waarde voor nalatenschap", " #N.v.t.", "#Saldo"},
      {"3", "j", false, true, false, "", "Waarde voor nalatenschap", " #N.v.t.", "#Saldo"},
      {"4", "n", false, false, false, "", "Waarde voor nalatenschap", " #N.v.t.", "#Saldo"},
      {"4", "j", false, false, false, "", "Waarde voor nalatenschap", " #N.v.t.", "#Saldo"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.situatie) + " / " + g.voorwaarden);
    zet(Tekst::Partnersituatie, g.situatie);
    zet(Keuze::Huwelijksvoorwaarden, g.voorwaarden);
    BerekenPersonalia();
    EXPECT_EQ(PartnerGehuwdOfGeregistreerd, g.gehuwd);
    EXPECT_EQ(PartnerIsVerkrijger, g.verkrijger);
    EXPECT_EQ(GemeenschapVanGoederen, g.gemeenschap);
    // The headings are stored in Windows-1252, so the expected text is converted first; comparing
    // it unconverted would fail on the accented letter.
    EXPECT_EQ(KopDeelKolom1, platform::W(g.kolom1));
    EXPECT_EQ(KopDeelKolom2, platform::W(g.kolom2));
    EXPECT_EQ(KopDeelKort1, platform::W(g.kort1));
    EXPECT_EQ(KopDeelKort2, platform::W(g.kort2));
  }
  // The headings are Windows-1252: one byte for the e acute.
  EXPECT_EQ(platform::W("Privé-deel overledene").size(), 21u);
}

TEST_F(Personalia, ChecksNumbersAndTransferredAssets) {
  // Both identification numbers keep their digits only: the point and the dash disappear here, and
  // the letters in the one below.
  zet(Tekst::VerzendIDnummer1, "12.34-56");
  zet(Tekst::CorrIDnummer1, "a1b2");
  rd.Persoon(PersoonNr::Executeur).set(TPersoonRec::Achternaam, "Smit");
  // With a deed in 2015 the cap does not apply, so the 1,000 counts in full. This and the asset
  // below show that the personal-data step also runs the calculations for transferred property.
  rd.WoningOverdracht.view().set(W::Verder, 1000);
  rd.WoningOverdracht.view().set(W::KgDatumWoningFictie, "01012015");
  rd.VermogensOverdrachtTabel.entry(1).set(E::Koopsom, 300);
  // Any amount above 0 is enough for the mark "j", which proves that MarkeerEerdereErfenis is part
  // of this step.
  rd.AangifteTellers.set(Teller::WaardeEerdereErfenis, 5);
  BerekenPersonalia();
  EXPECT_EQ(rd.AangifteTeksten.get(Tekst::VerzendIDnummer1), "123456");
  EXPECT_EQ(rd.AangifteTeksten.get(Tekst::CorrIDnummer1), "12");
  EXPECT_EQ(rd.AangifteTeksten.get(Tekst::Tekst91), "10");
  EXPECT_EQ(rd.Persoon(PersoonNr::Executeur).get(TPersoonRec::NaamGevuld), 1);
  EXPECT_EQ(rd.WoningOverdracht.view().get(W::ClInAanmerkingWoning), 1000);
  EXPECT_EQ(rd.VermogensOverdrachtTabel.entry(1).get(E::Betaald), 300);
  EXPECT_EQ(rd.AangifteKeuzes.get(Keuze::EerdereErfenis), "j");
  EXPECT_EQ(rd.AangifteKeuzes.get(Keuze::Keuze59), "n");
}

}  // namespace
