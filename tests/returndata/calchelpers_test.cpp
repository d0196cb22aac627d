/*
 * Checks the small calculation helpers for rounding, ages, periods, interest and identity numbers,
 * and the predicates and texts that read the return. The pure helpers are called directly with
 * table-driven cases around their limits. Those that depend on rates need ZetTariefjaar first.
 * Tests on the return share one global record and a global partner flag, which the OpAangifte
 * fixture resets around each test. Dates are texts of eight digits: day, month, year.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/dates.h"
#include "platform/errors.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/returndata.h"

namespace {

// Truncation is towards zero after a small margin that absorbs floating-point noise: a value
// 0.00000005 below 3 counts as 3, one 0.0000002 below does not. A result outside 32 bits throws.
TEST(Afronding, AfkappenMetMarge) {
  EXPECT_EQ(AfkappenMetMarge(2.9999998L), 2);
  EXPECT_EQ(AfkappenMetMarge(2.99999995L), 3);
  EXPECT_EQ(AfkappenMetMarge(-2.5L), -2);
  EXPECT_THROW(AfkappenMetMarge(3e9L), platform::ERangeError);
}

TEST(Afronding, RatiosAndPercentages) {
  // The ratio is limited to 0 through 1, and a zero denominator gives 0 instead of a division
  // error. Two negative operands still form a positive ratio, unlike in PercentageMax100 below,
  // which gives 0 for them.
  EXPECT_EQ(BegrensdeVerhouding(5, 0), 0.0L);
  EXPECT_EQ(BegrensdeVerhouding(0, 5), 0.0L);
  EXPECT_EQ(BegrensdeVerhouding(-2, -4), 0.5L);
  EXPECT_EQ(BegrensdeVerhouding(7, 5), 1.0L);
  EXPECT_EQ(BegrensdeVerhouding(5, -5), 0.0L);
  // Held in double precision: 1/3 as a double, not as an extended.
  EXPECT_EQ(BegrensdeVerhouding(1, 3), static_cast<long double>(1.0 / 3.0));
  // Holds where long double is wider than double; it proves that the result was narrowed.
  EXPECT_NE(BegrensdeVerhouding(1, 3), 1.0L / 3.0L);

  EXPECT_EQ(PercentageMax100(1, 4), 25.0L);
  EXPECT_EQ(PercentageMax100(5, 4), 100.0L);
  EXPECT_EQ(PercentageMax100(-1, -4), 0.0L);

  // The percentage is rounded to a whole number of hundredths and then divided by 100. Writing the
  // expected value the same way makes exact comparison possible: 2/3 gives 6666.67, so 6667 / 100.
  EXPECT_EQ(PercentageTweeDecimalen(1, 3), 3333.0L / 100);
  EXPECT_EQ(PercentageTweeDecimalen(2, 3), 6667.0L / 100);
  EXPECT_EQ(PercentageTweeDecimalen(5, 4), 100.0L);
  EXPECT_EQ(PercentageTweeDecimalen(0, 4), 0.0L);

  // Both outputs start at -1 to show that they are written in each case. With a zero denominator
  // the fraction becomes 0/10000, so later code can still divide by noemer.
  std::int32_t teller = -1, noemer = -1;
  BreukPer10000(teller, noemer, 1, 3);
  EXPECT_EQ(teller, 3333);
  EXPECT_EQ(noemer, 10000);
  BreukPer10000(teller, noemer, 1, 0);
  EXPECT_EQ(teller, 0);
  EXPECT_EQ(noemer, 10000);
  BreukPer10000(teller, noemer, 3, 4);
  EXPECT_EQ(teller, 7500);
}

// Rounding up means adding 0.999999 and truncating, so an exact 300 stays 300 while 200.2 becomes
// 201. The year factor for 2021 works out at 0.0625: 1000 x 2 x 0.0625 = 125. Negative amounts
// give 0.
TEST(Afronding, RoundedUpShares) {
  ZetTariefjaar(2021);
  EXPECT_EQ(AfgerondOmhoog30Procent(1, 1.0L), 1);
  EXPECT_EQ(AfgerondOmhoog30Procent(-500, 1.0L), 0);
  EXPECT_EQ(AfgerondOmhoog30Procent(0, 5.0L), 0);
  EXPECT_EQ(AfgerondOmhoog30Procent(1000, 1.0L), 300);  // 300 + 0.999999
  EXPECT_EQ(AfgerondOmhoog20Procent(1001, 1.0L), 201);  // 200.2 up
  EXPECT_EQ(AfgerondOmhoogMaalJaarfactor(1000, 2.0L), 125);
  EXPECT_EQ(AfgerondOmhoogMaalJaarfactor(1001, 1.0L), 63);  // 62.5625 up
}

// The order matters: a large negative product must become 0 before the conversion to 32 bits is
// checked, or it would throw. A large positive product, 1,000,000 x 100,000 x 0.30 =
// 30,000,000,000, still has to throw.
TEST(Afronding, RoundedUpSharesLimitAtZeroBeforeTheRangeCheck) {
  ZetTariefjaar(2021);
  struct Geval { std::int32_t bedrag; long double factor; std::int32_t resultaat; };
  const Geval gevallen[] = {
      {1000000, -100000.0L, 0},  // -30,000,000,000: below 32 bits, limited to 0
      {1000000, -1.0L, 0},
      {2000000000, 1.0L, 600000000},
  };
  for (const Geval& g : gevallen)
    EXPECT_EQ(AfgerondOmhoog30Procent(g.bedrag, g.factor), g.resultaat)
        << g.bedrag << " x " << static_cast<double>(g.factor);
  EXPECT_EQ(AfgerondOmhoogMaalJaarfactor(1000000, -100000.0L), 0);
  EXPECT_THROW(AfgerondOmhoog30Procent(1000000, 100000.0L), platform::ERangeError);
}

TEST(Afronding, FivePercentOfTheExcess) {
  // Five percent of 1000 - 100 = 900 is 45. For 10000 and 10 it would be 499.5, but the result may
  // not exceed the second argument.
  EXPECT_EQ(VijfProcentOverschot(1000, 100), 45);
  EXPECT_EQ(VijfProcentOverschot(100, 1000), 0);
  EXPECT_EQ(VijfProcentOverschot(110, 100), 1);  // 0.5 rounds up
  EXPECT_EQ(VijfProcentOverschot(10000, 10), 10);  // at most b

  std::int32_t toeslag = -1;
  // The excess of 700 plus 5 % gives 735, and the surcharge is also returned separately. Without
  // the flag, or without an excess, the surcharge is set to 0, so no value from an earlier call
  // remains.
  EXPECT_EQ(OverschotPlusVijfProcent(1000, 300, true, toeslag), 735);
  EXPECT_EQ(toeslag, 35);
  EXPECT_EQ(OverschotPlusVijfProcent(1000, 300, false, toeslag), 700);
  EXPECT_EQ(toeslag, 0);
  EXPECT_EQ(OverschotPlusVijfProcent(0, 300, true, toeslag), 0);
  EXPECT_EQ(toeslag, 0);
  EXPECT_EQ(OverschotPlusVijfProcent(1010, 1000, true, toeslag), 11);  // 0.5 up to 1
  EXPECT_EQ(toeslag, 1);
  EXPECT_EQ(OverschotPlusVijfProcent(10000, 10, true, toeslag), 10000);  // surcharge <= 10
  EXPECT_EQ(toeslag, 10);
}

TEST(Leeftijd, CountsTheBirthday) {
  struct Geval { const char* geboren; const char* peil; std::int32_t leeftijd; };
  // The age is the difference in years, less one while the month and day of birth are later than
  // those of the reference date. The byte case is written as two literals because a hex escape
  // would otherwise take in the digits after it.
  const Geval gevallen[] = {
      {"15031950", "14032021", 70},  // the day before
      {"15031950", "15032021", 71},  // the birthday itself
      {"15031950", "16032021", 71},  // the day after
      {"15032021", "15031950", 0},   // dates swapped
      {"15031950", "15031950", 0},
      {"150350", "15032021", 0},     // 6 characters
      {"15031950", "150321", 0},
      {"1503abcd", "15032021", 0},   // no numeric year
      {"31121950", "01012021", 70},
      {"01011950", "31122020", 70},
      // Born on 29 February: a year older from 1 March in other years.
      {"29022000", "28022021", 20},
      {"29022000", "01032021", 21},
      {"29022000", "29022024", 24},
      {"29022000", "28022024", 23},
      // The month and day are compared as text, byte by byte and unsigned:
      // a byte above 127 sorts after every digit, so no birthday yet.
      {"01\xC9" "11950", "15032021", 70},
  };
  for (const Geval& g : gevallen)
    EXPECT_EQ(LeeftijdOpDatum(g.geboren, g.peil), g.leeftijd) << g.geboren << " " << g.peil;
}

TEST(Periode, YearsBetweenDates) {
  // A date counts as its year plus day number over days in the year, with 1 January as day 1. From
  // 2020 to 2021 the result is slightly above 1, since 1/365 is larger than 1/366.
  EXPECT_EQ(JarenTussenDatums("01012020", "01012021"),
            (2021.0L + 1.0L / 365) - (2020.0L + 1.0L / 366));
  EXPECT_GT(JarenTussenDatums("01012020", "01012021"), 1.0L);
  // Reversed dates, a day that does not exist and a date of six digits each give 0, not an error.
  EXPECT_EQ(JarenTussenDatums("01012021", "01012020"), 0.0L);
  EXPECT_EQ(JarenTussenDatums("31022021", "01012022"), 0.0L);
  EXPECT_EQ(JarenTussenDatums("010121", "01012022"), 0.0L);
  EXPECT_EQ(JarenTussenDatums("01072021", "01072021"), 0.0L);
  EXPECT_EQ(JarenTussenDatums("01012021", "31122021"), (2021.0L + 365.0L / 365) - (2021.0L + 1.0L / 365));
}

// The part of a year counted from the digits equals the count through the
// period texts (days from 1 January over the days of the year) on leap
// days, year ends, the first year of the day count and the turns of
// centuries.
TEST(Periode, YearsBetweenDatesMatchThePeriodCount) {
  // Takes the day and month from the first four characters and counts from 1 January through that
  // day, both included, so that 1 January yields 1/365 or 1/366.
  auto deel = [](const std::string& d) {
    const std::string jaar = d.substr(4, 4);
    return static_cast<long double>(StrTypes::DagenInPeriode("0101-" + d.substr(0, 4), jaar)) /
           StrTypes::DagenInJaar(jaar);
  };
  const char* datums[] = {"01011600", "29021600", "01031600", "31121600", "15061599", "01011700", "28021700",
                          "01031900", "29022000", "31122000", "01012021", "15062021", "31122021", "29022024",
                          "31122099", "01012100", "31122400"};
  for (const char* van : datums)
    for (const char* tot : datums) {
      const std::string v = van, t = tot;
      // The grouping, year plus fraction on each side and then the subtraction, must match that of
      // the function, as the comparison is exact and another order could round differently.
      const long double r = (std::stoi(t.substr(4)) + deel(t)) - (std::stoi(v.substr(4)) + deel(v));
      EXPECT_EQ(JarenTussenDatums(v, t), r < 0 ? 0.0L : r) << van << " " << tot;
    }
}

TEST(Periode, DayNumberBackToDate) {
  std::int32_t d = -1, m = -1, j = -1;
  // Day number 0 stands for no date and comes back as three zeros.
  DagnummerNaarDatum(0, d, m, j);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(j, 0);
  DagnummerNaarDatum(StrTypes::DagNummer("29022020"), d, m, j);
  EXPECT_EQ(d, 29);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(j, 2020);
  // Every day from 1 March 1900 to 28 February 2100 comes back.
  const std::int32_t van = StrTypes::DagNummer("01031900");
  const std::int32_t tot = StrTypes::DagNummer("28022100");
  ASSERT_GT(van, 0);
  for (std::int32_t n = van; n <= tot; ++n) {
    DagnummerNaarDatum(n, d, m, j);
    char tekst[16];
    std::snprintf(tekst, sizeof tekst, "%02d%02d%04d", d, m, j);
    // ASSERT ends the test at the first mismatch; with about 73,000 days an EXPECT could flood the
    // output.
    ASSERT_EQ(StrTypes::DagNummer(tekst), n) << tekst;
  }
}

TEST(Periode, AfterFebruary2019) {
  EXPECT_TRUE(DatumNa28022019("01032019"));
  EXPECT_FALSE(DatumNa28022019("28022019"));
  EXPECT_FALSE(DatumNa28022019("31122018"));
  EXPECT_FALSE(DatumNa28022019(""));
}

// The functions return the interest and hand the number of years back through jaren. Simple
// interest over 181 of 365 days is 10,000 x 5 % x 181/365 = 247.95, rounded to 248. Compound
// interest over two years at 10 % is 10,000 x (1.21 - 1) = 2,100. The versions ending in Reeel
// leave out the rounding.
TEST(Rente, SimpleAndCompound) {
  long double jaren = -1;
  EXPECT_EQ(EnkelvoudigeRenteTussenDatums("01012021", "01012022", 0, 5.0L, jaren), 0);
  EXPECT_EQ(jaren, 1.0L);  // set also when the amount is not positive
  EXPECT_EQ(EnkelvoudigeRenteTussenDatums("01012021", "01012022", 10000, 5.0L, jaren), 500);
  EXPECT_EQ(EnkelvoudigeRenteTussenDatums("01012021", "01072021", 10000, 5.0L, jaren), 248);  // 181/365 year
  EXPECT_EQ(EnkelvoudigeRenteTussenDatumsReeel("01012021", "01012023", 1000, 5.0L, jaren), 100.0L);
  EXPECT_EQ(jaren, 2.0L);
  EXPECT_EQ(SamengesteldeRenteTussenDatums("01012021", "01012023", 10000, 10.0L, jaren), 2100);
  EXPECT_EQ(SamengesteldeRenteTussenDatums("01012021", "01012023", -5, 10.0L, jaren), 0);
  EXPECT_NEAR(static_cast<double>(
                  SamengesteldeRenteTussenDatumsReeel("01012021", "01012023", 10000, 10.0L, jaren)),
              2100.0, 1e-9);
  EXPECT_EQ(SamengesteldeGroei(1000, 0.0L, 5.0L), 0);
  // The grown amount exceeds 32 bits, the growth does not.
  EXPECT_EQ(SamengesteldeGroei(2000000000, 10.0L, 1.0L), 200000000);
  EXPECT_EQ(SamengesteldeGroei(2000000000, -10.0L, 1.0L), -200000000);
  EXPECT_THROW(SamengesteldeGroei(2000000000, 200.0L, 1.0L), platform::ERangeError);
  // Converts to the yearly rate with the same total: 2 x 10 % simple is a factor of 1.2, so about
  // 9.54 % compound. The other way, 1.1 squared is 1.21, so 10.5 % simple. Over one year both are
  // equal.
  EXPECT_NEAR(static_cast<double>(EnkelvoudigNaarSamengesteld(10.0L, 2.0L)),
              (std::sqrt(1.2) - 1) * 100, 1e-12);
  EXPECT_EQ(EnkelvoudigNaarSamengesteld(7.0L, 1.0L), 7.0L);
  EXPECT_EQ(SamengesteldNaarEnkelvoudig(7.0L, 1.0L), 7.0L);
  EXPECT_NEAR(static_cast<double>(SamengesteldNaarEnkelvoudig(10.0L, 2.0L)), 10.5, 1e-12);
  // Twice -60 % makes the factor 1 - 1.2 = -0.2, which has no real square root.
  EXPECT_THROW(EnkelvoudigNaarSamengesteld(-60.0L, 2.0L), platform::ERangeError);
}

// The digits are weighted 9 down to 2 and the last one -1; the sum must be divisible by 11. For
// 111222333 it is 66, and raising the last digit by one gives 65.
TEST(Identiteit, BsnElevenTest) {
  EXPECT_TRUE(BSNOk("111222333"));
  EXPECT_FALSE(BSNOk("111222334"));
  EXPECT_FALSE(BSNOk(""));
}

// The return is global, so it is cleared before and after each test to keep data from leaking into
// the next one. The partner flag is a separate global and is reset by hand.
class OpAangifte : public ::testing::Test {
 protected:
  void SetUp() override {
    returndata::WisAangifte();
    ZetTariefjaar(2021);
  }
  void TearDown() override {
    returndata::WisAangifte();
    PartnerIsVerkrijger = false;
  }
  returndata::ReturnData& rd = returndata::aangifte();
};

TEST_F(OpAangifte, AcquirerPredicates) {
  namespace V = returndata::TVerkrijgerRec;
  // The predicate takes the number first and the list second, while rd.Verkrijger takes the list
  // first. Swapping them may still compile and select another acquirer.
  EXPECT_TRUE(VerkrijgerInAangifte(3, 0));
  rd.Verkrijger(0, 3).set(V::Overslaan, "j");
  EXPECT_FALSE(VerkrijgerInAangifte(3, 0));  // number first, then list
  EXPECT_TRUE(VerkrijgerInAangifte(0, 3 - 3));
  EXPECT_THROW(VerkrijgerInAangifte(200, 0), platform::ERangeError);
  EXPECT_THROW(VerkrijgerInAangifte(1, 2), platform::ERangeError);

  EXPECT_TRUE(LangstlevendeInAangifte());
  // A "j" in this choice takes the surviving partner out of the return.
  rd.AangifteKeuzes.set(56, "j");
  EXPECT_FALSE(LangstlevendeInAangifte());

  // The comparison is case-sensitive: "h" is one of the codes, "H" is not. The code "1" also gives
  // false, although the function name does not mention it.
  const struct { const char* code; bool niet; } codes[] = {
      {"", true}, {"b", true}, {"l", true}, {"h", false}, {"i", false}, {"k", false},
      {"1", false}, {"H", true},
  };
  for (const auto& c : codes) {
    rd.Verkrijger(1, 7).set(V::Categorie, c.code);
    EXPECT_EQ(VerkrijgerCodeNietHIK(1, 7), c.niet) << c.code;
  }
}

TEST_F(OpAangifte, TariffTexts) {
  namespace V = returndata::TVerkrijgerRec;
  auto rec = rd.Verkrijger(0, 5);
  // The old text shows that the output is replaced, also when the group is unknown and the result
  // is empty.
  std::string tekst = "oud";
  TariefgroepTekst(0, 5, tekst);
  EXPECT_EQ(tekst, "");
  const struct { std::int32_t groep; const char* tekst; } groepen[] = {
      {1, "1"}, {2, "2"}, {3, "1+80%"}, {0, ""}, {7, ""}};
  for (const auto& g : groepen) {
    rec.set(V::Tariefgroep, g.groep);
    TariefgroepTekst(0, 5, tekst);
    EXPECT_EQ(tekst, g.tekst);
  }
  // The marginal rate follows from group and taxable amount. For group 3 at 200,000 it is the
  // upper 20 % of group 1 plus 80 % of that, 36 %. The trailing space is part of the text.
  rec.set(V::Tariefgroep, 3);
  rec.set(V::clBelVlgsTabel, 200000);
  TariefTekstVerkrijger(0, 5, tekst);
  EXPECT_EQ(tekst, "Marg.= 36% ");
  rec.set(V::Tariefgroep, 2);
  rec.set(V::clBelVlgsTabel, 1000);
  TariefTekstVerkrijger(0, 5, tekst);
  EXPECT_EQ(tekst, "Marg.= 30% ");
}

TEST_F(OpAangifte, PartnerNameOnlyWhenThePartnerCounts) {
  namespace P = returndata::TPersoonRec;
  rd.Persoon(2).set(P::Achternaam, "Jansen");
  std::string tekst = "oud";
  PartnerIsVerkrijger = false;
  NaamLangstlevendeAlsVerkrijger(tekst);
  EXPECT_EQ(tekst, "");
  PartnerIsVerkrijger = true;
  NaamLangstlevendeAlsVerkrijger(tekst);
  // Comparing with NaamLangstlevende leaves the layout of the name to that function. The search
  // for the surname below rules out that both texts are merely empty.
  std::string naam;
  returndata::NaamLangstlevende(naam);
  EXPECT_EQ(tekst, naam);
  EXPECT_NE(tekst.find("Jansen"), std::string::npos);
}

// The two functions treat unknown codes differently: a legal form is passed through unchanged, as
// "BV" in capitals shows, while a settlement kind becomes an error text. An empty settlement code
// is valid and means that there is no will.
TEST(Omschrijving, LegalFormsAndSettlementKinds) {
  std::string t;
  const struct { const char* code; const char* tekst; } vormen[] = {
      {"eenmansz", "Eenmanszaak"}, {"vof", "Vennootschap onder firma"},
      {"maatschap", "Maatschap"}, {"cv", "Commanditaire vennootschap"},
      {"bv", "Besloten vennootschap"}, {"nv", "Naamloze vennootschap"},
      {"BV", "BV"}, {"", ""}};
  for (const auto& v : vormen) {
    RechtsvormOmschrijving(v.code, t);
    EXPECT_EQ(t, v.tekst);
  }
  const struct { const char* code; const char* tekst; } verdelingen[] = {
      {"", "Geen testament"}, {"1", "Ouderlijke boedelverdeling"},
      {"2", "Vruchtgebruik langstlevende"}, {"3", "Anders"},
      {"4", "Testament wet.verdeling"}, {"5", "Anders met vordering"},
      {"9", "verkeerd gevuld"}, {"a", "verkeerd gevuld"}};
  for (const auto& v : verdelingen) {
    VerdelingsvormOmschrijving(v.code, t);
    EXPECT_EQ(t, v.tekst);
  }
}

}  // namespace
