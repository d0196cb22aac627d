/*
 * Runs the real-estate calculation on filled table entries and compares what it leaves with
 * amounts worked out by hand. The tests write inputs through views on the entries, call
 * BerekenOnroerendeZaken, which takes no arguments, and read the derived fields back through the
 * same views. The section totals in rd and the estate overview in Boedeloverzicht are checked
 * beside them. Entries stay filled between calls within one test, so a loop that uses one entry
 * again must clear it or overwrite each input that its cases vary.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "estate_fixture.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/realestate.h"
#include "returndata/records/rubrictotals.h"

namespace Z = returndata::TOnroerendeZaakRec;
namespace A = returndata::TAdresRec;
namespace O = returndata::TOndernemingRec;
namespace RT = returndata::Rubriektotaal;
using returndata::RecordView;

namespace {

class OnroerendeZaken : public OpLegeAangifte {
 protected:
  // Boedeloverzicht is not reached through rd, so it is cleared here on its own, after the base
  // class has done its set-up.
  void SetUp() override {
    OpLegeAangifte::SetUp();
    Boedeloverzicht.clear();
  }
  // The view refers to the table's own record: what is set through it is input for the
  // calculation, and a get after the call reads the result.
  RecordView Zaak(int n) { return rd.OnroerendeZaakTabel.entry(n); }
  // A Dutch address that passes the check.
  void Adres(RecordView z, const char* land = "NLD") {
    const auto a = z.sub(Z::Adres);
    a.set(A::Straat, "Laan");
    a.set(A::Huisnummer, "1");
    a.set(A::Postcode, "1234AB");
    a.set(A::Woonplaats, "Ede");
    a.set(A::Landcode, land);
  }
};

TEST_F(OnroerendeZaken, ValuesByKindOfLetting) {
  // The rows below are filled by position, so a field added or moved here must be added or moved
  // in each row too.
  struct Geval {
    const char* waarom;
    const char *type, *verhuurd, *reeel, *beperking;
    std::int32_t woz, canon, huur, totaalM2, verhuurdM2;
    // expected
    std::int32_t w623, w627, w631, w635, w639, w647, w716, waarde;
  };
  const Geval gevallen[] = {
      // 9,000 / 300,000 = 3 %: 56 % of the WOZ value in 2021.
      {"wholly rented, real rent", "1", "g", "j", "n", 300000, 0, 9000, 0, 0,
       0, 300000, 0, 0, 300000, 168000, 300000, 168000},
      {"wholly rented, no real rent: 62 %", "1", "g", "n", "n", 300000, 0, 9000, 0, 0,
       0, 300000, 0, 0, 300000, 186000, 300000, 186000},
      // The rent is compared with 280,000: 3.21 % lies in the 62 % step,
      // 280,000 x 62 % = 173,600.
      {"wholly rented with a disposal restriction", "1", "g", "j", "j", 300000, 0, 9000, 0, 0,
       0, 280000, 0, 0, 280000, 173600, 280000, 173600},
      // Share 60/100, a hair below 0.6: 631 and 635 truncate as they are,
      // 627 has the addend. No rent: valued as not rented (100 %).
      {"partly rented", "1", "d", "j", "n", 300000, 1000, 0, 100, 60,
       120000, 180000, 6800, 11999, 168001, 168001, 300000, 281201},
      {"other property with ground rent", "4", "g", "j", "n", 300000, 1000, 9000, 0, 0,
       300000, 0, 17000, 0, 0, 0, 300000, 283000},
      {"ground rent above the value: never below 0", "4", "n", "", "", 10000, 1000, 0, 0, 0,
       10000, 0, 17000, 0, 0, 0, 10000, 0},
      {"negative WOZ value counts as 0", "1", "n", "", "", -5000, 0, 0, 0, 0,
       0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const auto z = Zaak(1);
    // Each case uses entry 1 again, so the results and inputs of the case before must go first.
    z.clear();
    Adres(z);
    z.set(Z::ErgTypeOnroer, g.type);
    z.set(Z::ErgVerhuurd, g.verhuurd);
    z.set(Z::ERgPuntenSysteem, g.reeel);
    z.set(Z::ErgOnVerVreemdBaar, g.beperking);
    z.set(Z::WozWaarde, g.woz);
    z.set(Z::Erfpachtcanon, g.canon);
    z.set(Z::KgHuurbedragOnroer, g.huur);
    z.set(Z::KgVierkantMeterstotaal, g.totaalM2);
    z.set(Z::KgVierkantMeters, g.verhuurdM2);
    BerekenOnroerendeZaken();
    EXPECT_EQ(z.get(Z::WaardeNietVerhuurd), g.w623);
    EXPECT_EQ(z.get(Z::WaardeVerhuurdVoorCanon), g.w627);
    // Ground rent is multiplied by 17 for the part not rented and by 20 for the rented part. In
    // the partly rented case that is 1,000 x 17 x 40 % = 6,800 here, and 1,000 x 20 x 60 % in the
    // next field, which truncates to 11,999.
    EXPECT_EQ(z.get(Z::CanonNietVerhuurd), g.w631);
    EXPECT_EQ(z.get(Z::CanonVerhuurd), g.w635);
    EXPECT_EQ(z.get(Z::WaardeVerhuurdNaCanon), g.w639);
    EXPECT_EQ(z.get(Z::WaardeVerhuurdeWoning), g.w647);
    EXPECT_EQ(z.get(Z::WozNaBeperking), g.w716);
    // Both parts after ground rent, with the rented part at its percentage: 120,000 - 6,800 +
    // 168,001 = 281,201 in the partly rented case.
    EXPECT_EQ(z.get(Z::Waarde), g.waarde);
    EXPECT_EQ(z.get(Z::ErfpachtFactor), 20);
    // Entry 1 is the one entry filled, so the section total must equal its value.
    EXPECT_EQ(rd.RubriekTotalen.get(RT::OnroerendeZaken), g.waarde);
  }
}

TEST_F(OnroerendeZaken, OverviewLinesByLocationAndType) {
  GehuwdMetGemeenschap();
  struct Geval { const char* type; const char* land; std::int32_t woz; int regel; };
  const Geval gevallen[] = {
      {"1", "NLD", 100000, 2}, {"2", "", 10000, 2}, {"3", "NLD", 1000, 4},
      {"1", "BEL", 200000, 3}, {"4", "BEL", 20000, 5},
  };
  int n = 1;
  for (const Geval& g : gevallen) {
    // Each case gets its own entry, so one calculation adds up all five.
    const auto z = Zaak(n++);
    Adres(z, g.land);
    z.set(Z::ErgTypeOnroer, g.type);
    z.set(Z::WozWaarde, g.woz);
    z.sub(Z::Waardesplitsing).set(returndata::TWaardeSplitsing::EersteKolom, 1000);
  }
  Boedeloverzicht.set(0, 4, 12345);  // an earlier run's amount is cleared
  BerekenOnroerendeZaken();
  // With a community the first column (1,000) is private, the rest community.
  EXPECT_EQ(Boedeloverzicht.get(0, 2), 2000);
  EXPECT_EQ(Boedeloverzicht.get(1, 2), 99000 + 9000);
  // The country estate is worth 1,000, exactly its private first column, so nothing is left for
  // the community row.
  EXPECT_EQ(Boedeloverzicht.get(0, 4), 1000);
  EXPECT_EQ(Boedeloverzicht.get(1, 4), 0);
  EXPECT_EQ(Boedeloverzicht.get(0, 3), 1000);
  EXPECT_EQ(Boedeloverzicht.get(1, 3), 199000);
  EXPECT_EQ(Boedeloverzicht.get(0, 5), 1000);
  EXPECT_EQ(Boedeloverzicht.get(1, 5), 19000);
  // Column 16 holds the totals: 5 x 1,000 private, 331,000 - 5,000 = 326,000 community, and
  // 331,000 together in row 3.
  EXPECT_EQ(Boedeloverzicht.get(0, 16), 5000);
  EXPECT_EQ(Boedeloverzicht.get(1, 16), 326000);
  EXPECT_EQ(Boedeloverzicht.get(3, 16), 331000);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::OnroerendeZaken), 331000);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::AantalLandgoederen), 1);
  // A second run gives the same totals.
  BerekenOnroerendeZaken();
  EXPECT_EQ(Boedeloverzicht.get(1, 16), 326000);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::OnroerendeZaken), 331000);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::AantalLandgoederen), 1);
}

TEST_F(OnroerendeZaken, LinkToABusinessEntry) {
  rd.OndernemingTabel.entry(8).set(O::Naam, "Bakkerij Jansen");
  // Twelve characters go in; the linked property receives the first nine.
  rd.OndernemingTabel.entry(8).set(O::Rsin, "111222333444");
  const auto a = Zaak(1), b = Zaak(2), c = Zaak(3), d = Zaak(4);
  a.set(Z::ErgTBSAAN, "1");
  a.set(Z::KgTbSPandNr, 7);  // outside 0..5: cleared, nothing copied
  a.set(Z::NaamOnderneming, "oud");
  b.set(Z::ErgTBSAAN, "2");
  b.set(Z::KgTbSPandNr, 3);  // enterprise 3 is business entry 8
  c.set(Z::ErgTBSAAN, "1");
  c.set(Z::KgTbSPandNr, 4);  // holding 4 has no name
  d.set(Z::ErgTBSAAN, "2");
  d.set(Z::KgTbSPandNr, -1);
  BerekenOnroerendeZaken();
  EXPECT_EQ(a.get(Z::KgTbSPandNr), 0);
  EXPECT_EQ(a.get(Z::NaamOnderneming), "");
  EXPECT_EQ(a.get(Z::FiscaalNummerOnderneming), "");
  EXPECT_EQ(b.get(Z::NaamOnderneming), "Bakkerij Jansen");
  EXPECT_EQ(b.get(Z::FiscaalNummerOnderneming), "111222333");
  EXPECT_EQ(c.get(Z::NaamOnderneming), "Vul naam in bij AB-pakket met BOR 4");
  EXPECT_EQ(d.get(Z::KgTbSPandNr), 0);
  // The number -1 was cleared to 0 by the first run. With a valid number the next run does fill in
  // a name, here the placeholder because that enterprise has none.
  d.set(Z::KgTbSPandNr, 5);
  BerekenOnroerendeZaken();
  EXPECT_EQ(d.get(Z::NaamOnderneming), "Vul naam in bij onderneming 5");
}

TEST_F(OnroerendeZaken, CountryEstate) {
  struct Geval { const char *status, *open; std::int32_t a, b, c, d, vrij; };
  // Status 2 opened to the public exempts a + b in full, 500,000 + 1,000, and leaves c out. In the
  // last two rows the result stops at 0 when half of c exceeds the value, and a negative c does
  // not raise it above 10,000.
  const Geval gevallen[] = {
      // 500,000 - Trunc(100,001 / 2 + 0.5) = 500,000 - 50,001.
      {"1", "n", 500000, 0, 100001, 0, 449999},
      {"2", "j", 500000, 1000, 100001, 0, 501000},
      {"3", "j", 500000, 0, 0, 0, 0},
      {"1", "n", 10000, 0, 100000, 0, 0},
      {"1", "n", 10000, 0, -100000, 0, 10000},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.vrij);
    // There is no clear here: each input that differs between the cases is set again on every
    // turn.
    const auto z = Zaak(5);
    z.set(Z::ErgTypeOnroer, "3");
    z.set(Z::WozWaarde, 1);
    z.set(Z::ErgLandgoederen, g.status);
    z.set(Z::ErgLandgoedOpengesteld, g.open);
    z.set(Z::LandgoedRij1a, g.a);
    z.set(Z::LandgoedRij1b, g.b);
    z.set(Z::LandgoedRij2a, g.c);
    z.set(Z::LandgoedRij2b, g.d);
    z.sub(Z::Adres).set(A::Straat, "Boslaan");
    z.sub(Z::Adres).set(A::Woonplaats, "Epe");
    BerekenOnroerendeZaken();
    EXPECT_EQ(z.get(Z::KgLandGoedVrij), g.vrij);
    EXPECT_EQ(z.get(Z::KgAdresLanderij), "Boslaan Epe");
  }
}

TEST_F(OnroerendeZaken, ScreenNumberClamped) {
  // One below and one above the range 1..50, so both ends of the clamp are reached.
  rd.HuidigOnroerendeZaakNummer = 0;
  BerekenOnroerendeZaken();
  EXPECT_EQ(rd.HuidigOnroerendeZaakNummer, 1);
  rd.HuidigOnroerendeZaakNummer = 51;
  BerekenOnroerendeZaken();
  EXPECT_EQ(rd.HuidigOnroerendeZaakNummer, 50);
}

}  // namespace
