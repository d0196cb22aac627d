/*
 * Checks the life-table lookup and the valuation of rented homes against literal figures and the
 * tables' own data files. A lookup goes from kind and tax year to a table, then from age to a row
 * and from sex to a column, and yields 0 where no table applies. Some tests read kTabellen
 * directly to pin its contents; others go through the lookup to pin the choice of table and row.
 * The tax year set by ZetTariefjaar is shared by the whole program, so tests that depend on it set
 * it first, and two fixtures set a year again afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "returndata/calc/lifetables.h"
#include "returndata/calc/lifetables_data.h"
#include "returndata/calc/tariff.h"
#include "source_paths.h"

namespace {

using namespace levenstabellen;

// Reads a table cell directly, bypassing the lookup's choice of table and rounding of age. The age
// is the row number and the column is 0 for men, 1 for women. Nothing is bounds-checked here, so
// the age must lie below the table's rijen.
long double Rij(TTabel t, int leeftijd, int geslacht) {
  return kTabellen[t].waarden[leeftijd][geslacht];
}

TEST(Levenstabellen, EveryTableHasItsFullLengthAndIsDecreasing) {
  ASSERT_EQ(kAantalTabellen, 34);
  // The ten tables that run to age 120 and so have 121 rows; the other 24 stop at age 99 with 100
  // rows. A new long table has to be added here as well as to the count above.
  const TTabel lang[] = {tCohort2021, tCohort2020, tCohort2019, tPeriode2021, tPeriode2020,
                         tPeriode2019, tBd2021,    tBd2020,     tBd2019,      tGbmv2012};
  for (int t = 0; t < kAantalTabellen; ++t) {
    SCOPED_TRACE(t);
    bool is121 = false;
    // The enum values double as indexes into kTabellen, which is why one can be compared with the
    // loop counter.
    for (TTabel l : lang) is121 = is121 || l == t;
    // Fatal on a mismatch, as is the null check after it, because the loops below use rijen as
    // their bound and read through waarden.
    ASSERT_EQ(kTabellen[t].rijen, is121 ? 121 : 100);
    ASSERT_NE(kTabellen[t].waarden, nullptr);
    for (int g = 0; g < 2; ++g)
      for (int x = 0; x < kTabellen[t].rijen; ++x) {
        const long double v = kTabellen[t].waarden[x][g];
        EXPECT_GT(v, 0.0L) << x;
        EXPECT_LT(v, 100.0L) << x;
        // Row 1 is not held against row 0: where infant mortality counts, a child of one can
        // expect more further years than a newborn.
        if (x >= 2) {
          // Equal neighbours pass, so the rule checked is that the values do not rise with age.
          EXPECT_LE(v, kTabellen[t].waarden[x - 1][g]) << x;
        }
      }
  }
}

TEST(Levenstabellen, TellingRows) {
  struct Geval { TTabel tabel; int leeftijd; long double man, vrouw; };
  // The two-decimal tBd2021 rows cannot be replaced by rounding the three-decimal tPeriode2021
  // rows half up: at 65, 18.905 stands as 18.91 but 21.515 as 21.51.
  const Geval gevallen[] = {
      {tCohort2021, 0, 89.262L, 91.697L},  {tCohort2021, 40, 45.525L, 48.368L},
      {tCohort2021, 65, 20.020L, 22.874L}, {tCohort2021, 99, 2.125L, 2.160L},
      {tCohort2021, 100, 2.003L, 2.017L},  {tCohort2021, 120, 0.5L, 0.5L},
      {tPeriode2021, 0, 80.650L, 83.816L}, {tPeriode2021, 40, 41.453L, 44.458L},
      {tPeriode2021, 65, 18.905L, 21.515L}, {tPeriode2021, 99, 2.130L, 2.159L},
      {tPeriode2021, 100, 2.008L, 2.017L}, {tPeriode2021, 120, 0.5L, 0.5L},
      {tBd2021, 0, 80.65L, 83.82L},        {tBd2021, 40, 41.45L, 44.46L},
      {tBd2021, 65, 18.91L, 21.51L},       {tBd2021, 99, 2.13L, 2.16L},
      {tBd2021, 100, 2.01L, 2.02L},        {tBd2021, 120, 0.5L, 0.5L},
      {tCbs2019, 0, 80.46L, 83.56L},       {tCbs2019, 40, 41.94L, 44.79L},
      {tCbs2019, 65, 19.24L, 21.67L},      {tCbs2019, 99, 1.98L, 2.38L},
      {tGbmv2012, 0, 79.689L, 83.113L},    {tGbmv2012, 40, 40.701L, 43.849L},
      {tGbmv2012, 65, 18.256L, 20.995L},   {tGbmv2012, 99, 1.972L, 2.113L},
      {tGbmv2012, 100, 1.863L, 1.978L},    {tGbmv2012, 120, 1.450L, 1.516L},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(::testing::Message() << g.tabel << " " << g.leeftijd);
    // Exact comparison works because both sides are the long double nearest to the same decimal. A
    // literal without its L suffix would be rounded to double first and could differ.
    EXPECT_EQ(Rij(g.tabel, g.leeftijd, 0), g.man);
    EXPECT_EQ(Rij(g.tabel, g.leeftijd, 1), g.vrouw);
  }
}

// Upper and lower case choose alike. A year without a table of its own falls back to an earlier
// one, as q 2018 does to tCohort2017. Kind c reads the table of two years before the tax year,
// 2020 giving tCbs2018, and stays at tCbs2019 for 2022.
TEST(Levensverwachting, ChoosesTheTableByKindAndYear) {
  // The table is held as an int so that it can also carry -1.
  struct Geval { const char* soort; std::int32_t jaar; int tabel; };  // -1: none
  const Geval gevallen[] = {
      {"q", 2030, tCohort2021}, {"Q", 2021, tCohort2021}, {"q", 2020, tCohort2020},
      {"q", 2019, tCohort2019}, {"q", 2018, tCohort2017}, {"q", 2017, tCohort2017},
      {"q", 2016, tCohort2016}, {"q", 2015, -1},
      {"p", 2021, tPeriode2021}, {"P", 2020, tPeriode2020}, {"p", 2019, tPeriode2019},
      {"p", 2018, tPeriode2017}, {"p", 2017, tPeriode2017}, {"p", 2016, tPeriode2016},
      {"p", 2015, -1},
      {"c", 2022, tCbs2019}, {"C", 2021, tCbs2019}, {"c", 2020, tCbs2018},
      {"c", 2015, tCbs2013}, {"c", 2010, tCbs2008}, {"c", 2009, -1},
      {"b", 2021, tBd2021}, {"", 2021, tBd2021}, {"B", 2020, tBd2020}, {"b", 2019, tBd2019},
      {"b", 2018, tBd2018}, {"b", 2017, tBd2016}, {"b", 2016, tBd2016}, {"b", 2015, -1},
      {"a", 2021, tGbmv2012}, {"A", 2019, tGbmv2012}, {"x", 2020, tGbmv2012},
      {"a", 2018, tPeriode2016}, {"a", 2016, tPeriode2016}, {"a", 2015, tGbm2005},
      {"a", 2013, tGbm2005}, {"a", 2012, tGbm2000}, {"a", 2007, tGbm2000},
      {"a", 2006, tOud2002}, {"a", 2002, tOud2002}, {"a", 2001, tOud1997},
      {"a", 1997, tOud1997}, {"a", 1996, tOud1992}, {"a", 1992, tOud1992},
      {"a", 1991, tOud1987}, {"a", 1987, tOud1987}, {"a", 1986, -1},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(::testing::Message() << "'" << g.soort << "' " << g.jaar);
    for (int geslacht = 0; geslacht < 2; ++geslacht) {
      // Age 30 is present in tables of either length, and being whole it gives the same row
      // whether the lookup rounds up or takes completed years. The result therefore depends on the
      // choice of table alone.
      const long double v = Levensverwachting(geslacht, g.soort, g.jaar, 30.0L);
      if (g.tabel < 0)
        EXPECT_EQ(v, 0.0L);
      else
        EXPECT_EQ(v, Rij(static_cast<TTabel>(g.tabel), 30, geslacht));
    }
  }
}

// The row depends on the kind as well as the age: some tables take the age rounded up, others the
// completed years, and the last row that can be reached differs too. Each expected figure is a row
// from TellingRows or a direct read by Rij.
TEST(Levensverwachting, RowIndexRules) {
  // Rounded-up age for the prognosis tables.
  EXPECT_EQ(Levensverwachting(0, "p", 2021, 65.0L), 18.905L);
  // 64.2 is rounded up to 65, so this gives the same row as the line before.
  EXPECT_EQ(Levensverwachting(0, "p", 2021, 64.2L), 18.905L);
  // Completed age for the tax authority's tables from 2019 on.
  EXPECT_EQ(Levensverwachting(0, "b", 2021, 64.2L), Rij(tBd2021, 64, 0));
  // The age is 0.000005 short of 65, inside the tolerance, so it counts as 65 completed years and
  // not 64. Without the tolerance, a tiny calculation error in an age would shift the row by a
  // whole year.
  EXPECT_EQ(Levensverwachting(0, "b", 2021, 64.999995L), 18.91L);  // within 0.00001
  EXPECT_EQ(Levensverwachting(1, "b", 2021, 65.0L), 21.51L);
  // ... and rounded up for those of 2016-2018.
  EXPECT_EQ(Levensverwachting(0, "b", 2018, 64.2L), Rij(tBd2018, 65, 0));
  // Ages beyond the tables.
  EXPECT_EQ(Levensverwachting(0, "p", 2021, 99.5L), 2.130L);
  // Both 99.5 cases land on row 99, by different routes: kind p would round up to 100 (2.008) but
  // stops at 99, while kind b counts 99 completed years.
  EXPECT_EQ(Levensverwachting(0, "b", 2021, 99.5L), 2.13L);
  // Kind b does go on past 99: this is row 100.
  EXPECT_EQ(Levensverwachting(0, "b", 2021, 100.0L), 2.01L);
  // Row 99 again, although tPeriode2021 has rows up to 120.
  EXPECT_EQ(Levensverwachting(1, "p", 2021, 150.0L), 2.159L);
  // Kind b stops at its last row, 120, and so does kind a on the next line with tGbmv2012.
  EXPECT_EQ(Levensverwachting(1, "b", 2021, 150.0L), 0.5L);
  EXPECT_EQ(Levensverwachting(1, "a", 2021, 150.0L), 1.516L);
  // tCbs2019 has 100 rows, so 120 is brought back to row 99.
  EXPECT_EQ(Levensverwachting(0, "c", 2021, 120.0L), 1.98L);
  // A negative age reads row 0, whichever way the kind rounds.
  EXPECT_EQ(Levensverwachting(0, "p", 2021, -4.0L), 80.650L);
  EXPECT_EQ(Levensverwachting(1, "b", 2021, -4.0L), 83.82L);
  EXPECT_EQ(Levensverwachting(0, "q", 2021, 0.0L), 89.262L);
  // Any part of a year counts when rounding up, so 0.3 already leaves row 0.
  EXPECT_EQ(Levensverwachting(1, "q", 2021, 0.3L), Rij(tCohort2021, 1, 1));
  // The sex is a column number, so a value other than 0 or 1 has to be refused before the table is
  // read.
  EXPECT_THROW(Levensverwachting(2, "p", 2021, 40.0L), platform::ERangeError);
}

// LevensverwachtingTariefjaar takes no year and follows the one loaded last, so each call needs
// its ZetTariefjaar before it. The same kind and age move from tPeriode2020 to tPeriode2021, and
// 2021 is left loaded at the end.
TEST(Levensverwachting, LoadedTaxYear) {
  ZetTariefjaar(2020);
  EXPECT_EQ(LevensverwachtingTariefjaar(0, "p", 40.0L), Rij(tPeriode2020, 40, 0));
  ZetTariefjaar(2021);
  EXPECT_EQ(LevensverwachtingTariefjaar(1, "p", 40.0L), 44.458L);
}

TEST(BronLevensverwachting, SourceTexts) {
  struct Geval { const char* soort; std::int32_t jaar; const char* tekst; };
  const Geval gevallen[] = {
      {"q", 2021, "AG prognosetafel 2020 cohortlevensverwachting, prognosejaar 2021"},
      {"Q", 2023, "AG prognosetafel 2020 cohortlevensverwachting, prognosejaar 2023"},
      {"p", 2021, "AG prognosetafel 2020 periodelevensverwachting, prognosejaar 2021"},
      {"a", 2021, "AG GBMV Periodetafel 2012-2017"},
      {"a", 2020, "AG GBMV Periodetafel 2012-2017"},  // the table it reads
      {"q", 2020, "AG prognosetafel 2018 cohortlevensverwachting, prognosejaar 2020"},
      {"P", 2019, "AG prognosetafel 2018 periodelevensverwachting, prognosejaar 2019"},
      {"q", 2017, "AG prognosetafel 2014 cohortlevensverwachting"},
      {"p", 2016, "AG prognosetafel 2014 periodelevensverwachting"},
      {"a", 2018, "AG prognosetafel 2014 periodelevensverwachting"},
      {"q", 2015, "AG GBM/GBV 2005-2010"},
      {"a", 2013, "AG GBM/GBV 2005-2010"},
      {"a", 2012, "AG GBM/GBV 2000-2005"},
      {"p", 2007, "AG GBM/GBV 2000-2005"},
      {"a", 2006, ""},
      {"c", 2021, "CBS 2019"},
      {"C", 2030, "CBS 2019"},
      {"c", 2020, "CBS 2018"},
      {"c", 2010, "CBS 2008"},
      {"c", 2009, "CBS "},
      {"b", 2021, "Belastingdienst 2021"},
      {"", 2017, "Belastingdienst 2017"},
      // A character outside the listed kinds reads kind a's table and names it.
      {"x", 2019, "AG GBMV Periodetafel 2012-2017"},
      {"Z", 2021, "AG GBMV Periodetafel 2012-2017"},
      {"1", 2018, "AG prognosetafel 2014 periodelevensverwachting"},
      {"x", 2014, "AG GBM/GBV 2005-2010"},
      {"x", 2000, ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(::testing::Message() << "'" << g.soort << "' " << g.jaar);
    // Starts non-empty so that the cases expecting an empty text show that the old content is
    // replaced.
    std::string tekst = "oud";
    BronLevensverwachting(g.soort, g.jaar, tekst);
    EXPECT_EQ(tekst, g.tekst);
  }
  // A source text is no proof that a table exists: these two combinations get a text in the list
  // above, yet their life expectancy is 0.
  EXPECT_EQ(Levensverwachting(0, "q", 2015, 50.0L), 0.0L);
  EXPECT_EQ(Levensverwachting(0, "c", 2009, 50.0L), 0.0L);
}

// Every character outside the listed kinds reads the table of kind a, so
// its source text and its publication mark are those of kind a too (the
// warning about a provisional table names the table that was read).
TEST(BronLevensverwachting, OtherCharactersNameTheTableTheyRead) {
  for (int c = 1; c < 256; ++c) {
    // Codes from 128 up become negative where char is signed, so the loop also covers characters
    // that would go wrong if used as an index without conversion.
    const std::string soort(1, static_cast<char>(c));
    if (std::string("qQpPcCbB").find(soort) != std::string::npos) continue;
    // The span starts before 1987, the first year for which kind a has a table, and runs past
    // 2021, so both ends of the choice by year are covered.
    for (std::int32_t jaar = 1985; jaar <= 2025; ++jaar) {
      SCOPED_TRACE(::testing::Message() << "character " << c << ", " << jaar);
      EXPECT_EQ(BronLevensverwachting(soort, jaar), BronLevensverwachting("a", jaar));
      EXPECT_EQ(LevenstabelGepubliceerd(soort, jaar), LevenstabelGepubliceerd("a", jaar));
      EXPECT_EQ(Levensverwachting(1, soort, jaar, 70.0L), Levensverwachting(1, "a", jaar, 70.0L));
      // Stops at the first mismatch; one wrong rule could otherwise be reported for 247 characters
      // times 41 years.
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// The percentages for rented homes follow the loaded tax year, and the tests below load several.
class VerhuurdeWoning : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so no later test starts with the steps of, say, 2010. It
  // loads 2021 whatever year was loaded before.
  void TearDown() override { ZetTariefjaar(2021); }
};

TEST_F(VerhuurdeWoning, RentOfThreePercent) {
  ZetTariefjaar(2021);
  long double huurpercentage = 0;
  std::int32_t percentage = 0;
  // 9,000 on 300,000 is 3 percent, or 30 per mille. That is exactly on the 2021 bound of 30, which
  // gives 56 percent, and 56 percent of 300,000 is 168,000.
  EXPECT_EQ(BerekenVerhuurdeWoning(9000, 300000, huurpercentage, percentage), 168000);
  EXPECT_EQ(percentage, 56);
  EXPECT_EQ(huurpercentage, 3.0L);
  EXPECT_EQ(WaardeVerhuurdeWoning(9000, 300000), 168000);
  // 30,001 on 300,000 is just over 100 per mille, past the last bound of 70, so the top percentage
  // applies: 85 percent gives 255,000.
  EXPECT_EQ(WaardeVerhuurdeWoningMetPercentage(30001, 300000, percentage), 255000);
  EXPECT_EQ(percentage, 85);
}

// A bound belongs to its own step: in 2021 a rent of 1,000 is 10 per mille and gives 45, while
// 1,001 already gives 51.
TEST_F(VerhuurdeWoning, BoundsOfEveryStep) {
  // WOZ value 100,000: a rent of 100 euros is one per mille.
  struct Jaar { std::int32_t jaar; std::int32_t stappen[10][2]; };  // {bound, percentage}
  // Bound 0 marks the last step, which has no upper limit. Every year must end with one, because
  // the loop looks one step ahead. Entries not filled in are zero.
  const Jaar jaren[] = {
      {2011, {{10, 60}, {15, 64}, {20, 68}, {25, 72}, {30, 75}, {35, 79}, {40, 82}, {0, 85}}},
      {2010, {{10, 60}, {15, 64}, {20, 68}, {25, 72}, {30, 75}, {35, 79}, {40, 82}, {0, 85}}},
      {2012,
       {{10, 50}, {15, 54}, {20, 58}, {25, 63}, {30, 67}, {35, 72}, {40, 76}, {50, 81}, {0, 85}}},
      {2013,
       {{10, 50}, {15, 53}, {20, 56}, {25, 59}, {30, 62}, {35, 66}, {40, 69}, {50, 73}, {0, 78}}},
      {2014, {{10, 45}, {20, 51}, {30, 56}, {40, 62}, {50, 67}, {60, 73}, {70, 78}, {0, 85}}},
      {2021, {{10, 45}, {20, 51}, {30, 56}, {40, 62}, {50, 67}, {60, 73}, {70, 78}, {0, 85}}},
  };
  for (const Jaar& j : jaren) {
    ZetTariefjaar(j.jaar);
    for (int i = 0; i < 10 && j.stappen[i][1] != 0; ++i) {
      const std::int32_t grens = j.stappen[i][0];
      const std::int32_t pct = j.stappen[i][1];
      SCOPED_TRACE(::testing::Message() << j.jaar << " step " << i);
      // A rent of ten times the value lies beyond every bound, so it must fall in the open last
      // step.
      if (grens == 0) {
        EXPECT_EQ(PercentageVerhuurdeWoning(1000000, 100000), pct);
        break;
      }
      EXPECT_EQ(PercentageVerhuurdeWoning(grens * 100, 100000), pct);  // on the bound
      // One euro more moves to the next step. Entry i + 1 exists because the step without a bound
      // has already left the loop.
      EXPECT_EQ(PercentageVerhuurdeWoning(grens * 100 + 1, 100000), j.stappen[i + 1][1]);
    }
  }
}

// A ratio of exactly one percent has no exact binary form, so a plain floating-point division
// could put a rent that is on the bound in the wrong step.
TEST_F(VerhuurdeWoning, ExactBoundWithAnAwkwardValue) {
  ZetTariefjaar(2021);
  EXPECT_EQ(PercentageVerhuurdeWoning(1234, 123400), 45);  // exactly 10 per mille
  EXPECT_EQ(PercentageVerhuurdeWoning(1235, 123400), 51);
  // Again exactly 10 per mille, now with large amounts: 2,147,483 times 100 is 214,748,300.
  EXPECT_EQ(PercentageVerhuurdeWoning(2147483, 214748300), 45);
  // The largest 32-bit rent: multiplying it by 1000 to get per mille does not fit in 32 bits, so
  // the comparison needs a wider type.
  EXPECT_EQ(PercentageVerhuurdeWoning(2147483647, 1), 85);
}

// Without rent the home keeps its full value: 100 percent, rent percentage 0. A negative rent
// counts as none, and a value of zero or below yields 0 whatever the rent.
TEST_F(VerhuurdeWoning, NoRentMeansNotRented) {
  ZetTariefjaar(2021);
  // Both results start at 9 so that the test notices if they are left unset when there is no rent.
  long double huurpercentage = 9;
  std::int32_t percentage = 9;
  EXPECT_EQ(BerekenVerhuurdeWoning(0, 300000, huurpercentage, percentage), 300000);
  EXPECT_EQ(percentage, 100);
  EXPECT_EQ(huurpercentage, 0.0L);
  EXPECT_EQ(WaardeVerhuurdeWoning(-5, 300000), 300000);
  EXPECT_EQ(WaardeVerhuurdeWoning(9000, 0), 0);
  EXPECT_EQ(WaardeVerhuurdeWoning(9000, -100), 0);
  EXPECT_EQ(PercentageVerhuurdeWoning(0, 300000), 100);
}

// The result is cut to whole euros, so 1 gives 0 and not 1. 62 percent of 50 is exactly 31 and
// must not drop to 30 through the cutting. A negative value gives 0.
TEST(WaardeTweeenzestigProcent, Values) {
  EXPECT_EQ(WaardeTweeenzestigProcent(300000), 186000);
  EXPECT_EQ(WaardeTweeenzestigProcent(1), 0);
  EXPECT_EQ(WaardeTweeenzestigProcent(50), 31);
  EXPECT_EQ(WaardeTweeenzestigProcent(-1000), 0);
}

}  // namespace

namespace {

// One data file as read from disk. The position in rijen is the age, and each row holds the man's
// value and then the woman's, the same layout as waarden.
struct TabelBestand {
  std::string naam;     // enum name in the index
  std::string bestand;  // file name without .tsv
  std::string bron;
  std::string status;
  std::vector<std::array<long double, 2>> rijen;
};

// The life tables as the data files hold them (the files the build makes
// the constant tables from), in the order of the index.
std::vector<TabelBestand> leesTabelBestanden() {
  const std::string map = std::string(BOEDIX_SOURCE_DIR) + "/returndata/data/";
  std::ifstream index(map + "lifetables.tsv");
  std::vector<TabelBestand> tabellen;
  std::string regel;
  std::getline(index, regel);  // header
  // The inner loop reuses regel, which does no harm because both names have been taken from the
  // index line by then.
  while (std::getline(index, regel)) {
    if (regel.empty()) continue;
    TabelBestand t;
    std::istringstream(regel) >> t.naam >> t.bestand;
    std::ifstream in(map + "lifetables/" + t.bestand + ".tsv");
    // Not fatal, since an ASSERT cannot be used in a function that returns a value. A file that
    // fails to open still gets an entry, without rows or status, which keeps the positions of
    // later tables right.
    EXPECT_TRUE(in) << t.bestand;
    while (std::getline(in, regel)) {
      // rfind with position 0 tests whether the line starts with the prefix. Both prefixes are
      // nine characters long including the tab, hence substr(9).
      if (regel.rfind("# source\t", 0) == 0) t.bron = regel.substr(9);
      else if (regel.rfind("# status\t", 0) == 0) t.status = regel.substr(9);
      else if (!regel.empty() && regel[0] >= '0' && regel[0] <= '9') {
        std::istringstream r(regel);
        int leeftijd = -1;
        long double man = 0, vrouw = 0;
        r >> leeftijd >> man >> vrouw;
        // The age must equal the number of rows read so far, so a gap, a repeat or a wrong order
        // in the file shows here and cannot shift later ages unnoticed.
        EXPECT_EQ(leeftijd, static_cast<int>(t.rijen.size())) << t.bestand;
        t.rijen.push_back({man, vrouw});
      }
    }
    tabellen.push_back(t);
  }
  return tabellen;
}

}  // namespace

// The constant tables are the data files: every value, source and mark.
TEST(Levenstabellen, BuiltFromTheDataFiles) {
  const auto bestanden = leesTabelBestanden();
  // Fatal, because the loop indexes the list by table number.
  ASSERT_EQ(bestanden.size(), static_cast<std::size_t>(kAantalTabellen));
  for (int t = 0; t < kAantalTabellen; ++t) {
    // File and table are paired by position alone, so the index must keep the order of the enum.
    const TabelBestand& b = bestanden[t];
    SCOPED_TRACE(b.bestand);
    EXPECT_EQ(b.bestand, kTabellen[t].bestand);
    EXPECT_EQ(b.bron, kTabellen[t].bron);
    // Two empty texts would pass the comparison above, so a missing source line needs its own
    // check.
    EXPECT_FALSE(b.bron.empty());
    // Without this, a misspelt status would simply count as not published and agree with a false
    // mark.
    ASSERT_TRUE(b.status == "published" || b.status == "provisional") << b.status;
    EXPECT_EQ(kTabellen[t].gepubliceerd, b.status == "published");
    // Must hold before the loop, which reads the constant table up to the number of rows in the
    // file.
    ASSERT_EQ(b.rijen.size(), static_cast<std::size_t>(kTabellen[t].rijen));
    for (std::size_t x = 0; x < b.rijen.size(); ++x) {
      EXPECT_EQ(kTabellen[t].waarden[x][0], b.rijen[x][0]) << x;
      EXPECT_EQ(kTabellen[t].waarden[x][1], b.rijen[x][1]) << x;
    }
  }
}

// The published mark follows the data files; a candidate (a table built
// from published figures by a rule that nothing published confirms, its
// source line says "kandidaat") is never marked published, and neither is
// an estimate.
TEST(Levenstabellen, PublishedAndProvisionalTables) {
  const auto bestanden = leesTabelBestanden();
  ASSERT_EQ(bestanden.size(), static_cast<std::size_t>(kAantalTabellen));
  int gepubliceerd = 0;
  int gepubliceerdInBestanden = 0;
  for (int t = 0; t < kAantalTabellen; ++t) {
    SCOPED_TRACE(bestanden[t].bestand);
    gepubliceerd += kTabellen[t].gepubliceerd ? 1 : 0;
    gepubliceerdInBestanden += bestanden[t].status == "published" ? 1 : 0;
    if (bestanden[t].bron.find("kandidaat") != std::string::npos) {
      EXPECT_FALSE(kTabellen[t].gepubliceerd);
    }
  }
  // Compares totals only; that each mark agrees with its own file is checked in
  // BuiltFromTheDataFiles.
  EXPECT_EQ(gepubliceerd, gepubliceerdInBestanden);
  // What a 2021 return reads by default is published.
  EXPECT_TRUE(kTabellen[tCohort2021].gepubliceerd);
  EXPECT_TRUE(kTabellen[tPeriode2021].gepubliceerd);
  EXPECT_TRUE(kTabellen[tBd2021].gepubliceerd);
}

// Each published table held against the published figures it was checked
// with (returndata/data/lifetables/SOURCES.md), through the lookup a return
// uses: the value rounded to the publication's decimals is the published
// figure. The rows of the 2021 tables are in TellingRows. Nothing published
// was found for the AG2014 tables and the AG2018 period tables.
TEST(Levenstabellen, PublishedTablesHoldThePublishedFigures) {
  struct Geval {
    const char* soort;
    std::int32_t jaar;  // tax year
    int leeftijd;
    std::int32_t geslacht;
    long double gepubliceerd;
    int decimalen;  // of the publication
    const char* bron;
  };
  const Geval gevallen[] = {
      // "Prognosetafel AG2018", tables 4.2 and 8.4: cohort 2019.
      {"q", 2019, 0, 0, 90.0L, 1, "AG2018 4.2"},
      {"q", 2019, 0, 1, 92.5L, 1, "AG2018 4.2"},
      {"q", 2019, 65, 0, 20.3L, 1, "AG2018 8.4"},
      {"q", 2019, 65, 1, 23.1L, 1, "AG2018 8.4"},
      // The statistics office's 2019 table (tax year 2021 and later).
      {"c", 2021, 0, 0, 80.46L, 2, "CBS 2019"},
      {"c", 2021, 0, 1, 83.56L, 2, "CBS 2019"},
      {"c", 2021, 40, 0, 41.94L, 2, "CBS 2019"},
      {"c", 2021, 40, 1, 44.79L, 2, "CBS 2019"},
      {"c", 2021, 65, 0, 19.24L, 2, "CBS 2019"},
      {"c", 2021, 65, 1, 21.67L, 2, "CBS 2019"},
      {"c", 2021, 99, 0, 1.98L, 2, "CBS 2019"},
      {"c", 2021, 99, 1, 2.38L, 2, "CBS 2019"},
      // StatLine 37360ned, age 0, the tables 2015 to 2018 (tax years
      // 2017 to 2020).
      {"c", 2017, 0, 0, 79.73L, 2, "CBS 2015"},
      {"c", 2017, 0, 1, 83.13L, 2, "CBS 2015"},
      {"c", 2018, 0, 0, 79.88L, 2, "CBS 2016"},
      {"c", 2018, 0, 1, 83.13L, 2, "CBS 2016"},
      {"c", 2019, 0, 0, 80.06L, 2, "CBS 2017"},
      {"c", 2019, 0, 1, 83.32L, 2, "CBS 2017"},
      {"c", 2020, 0, 0, 80.16L, 2, "CBS 2018"},
      {"c", 2020, 0, 1, 83.33L, 2, "CBS 2018"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(::testing::Message() << g.bron << ", '" << g.soort << "' " << g.jaar << ", age "
                                      << g.leeftijd << ", " << (g.geslacht == 0 ? "man" : "woman"));
    // Starts false, so the true expected below has to come from the lookup.
    bool gepubliceerd = false;
    const long double v = Levensverwachting(g.geslacht, g.soort, g.jaar, g.leeftijd, gepubliceerd);
    EXPECT_TRUE(gepubliceerd);
    // For one decimal the scale is 10: a table value of 20.27 would become 202.7, then 203, then
    // 20.3.
    const long double schaal = std::pow(10.0L, g.decimalen);
    // The scaled value and the literal can differ in their last bits after the division, hence a
    // margin far smaller than the publication's last decimal.
    EXPECT_NEAR(static_cast<double>(std::round(v * schaal) / schaal), static_cast<double>(g.gepubliceerd), 1e-9)
        << "table value " << static_cast<double>(v);
  }
}

// The lookup reports whether its table is published; the tax authority's
// 2021 table is what a 2021 return uses by default (an empty kind).
// The tax year is the program's: back as it was after the test, also after
// a failure.
class LevenstabelTariefjaar : public ::testing::Test {
 protected:
  void TearDown() override { ZetTariefjaar(vorigJaar_); }

 private:
  // Set when the fixture is constructed, which happens anew for each test and before its body, so
  // it holds the year from before any change.
  std::int32_t vorigJaar_ = Tariefjaar;
};

TEST_F(LevenstabelTariefjaar, ReportsWhetherTheTableIsPublished) {
  struct Geval { const char* soort; std::int32_t jaar; bool gepubliceerd; };
  const Geval gevallen[] = {
      {"", 2021, true},   {"b", 2021, true},  {"B", 2022, true},  {"q", 2021, true},
      {"p", 2021, true},  {"c", 2021, true},  {"q", 2020, true},  {"p", 2016, true},
      {"a", 2018, true},  {"c", 2013, true},  {"c", 2012, false}, {"a", 2021, false},
      {"b", 2020, false}, {"b", 2019, false}, {"b", 2017, false}, {"a", 2010, false},
      {"a", 1990, false}, {"a", 1980, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(::testing::Message() << "'" << g.soort << "' " << g.jaar);
    // Starts as the opposite of what is expected, so a lookup that leaves the flag alone fails in
    // either direction.
    bool gepubliceerd = !g.gepubliceerd;
    Levensverwachting(0, g.soort, g.jaar, 65.0L, gepubliceerd);
    EXPECT_EQ(gepubliceerd, g.gepubliceerd);
    // The query without an age must agree with the flag from the lookup, also for a 1980 with no
    // table, where both say false.
    EXPECT_EQ(LevenstabelGepubliceerd(g.soort, g.jaar), g.gepubliceerd);
  }
  // Provisional means a table exists and is not published: a kind and year
  // without a table (life expectancy 0) are neither.
  struct Voorlopig { const char* soort; std::int32_t jaar; bool voorlopig; };
  const Voorlopig voorlopig[] = {
      {"a", 2021, true},  {"b", 2020, true},   {"a", 2010, true},  {"c", 2012, true},
      {"b", 2021, false}, {"c", 2021, false},  {"q", 2015, false}, {"c", 2009, false},
      {"a", 1980, false}, {"b", 2015, false},
  };
  for (const Voorlopig& g : voorlopig) {
    SCOPED_TRACE(::testing::Message() << "'" << g.soort << "' " << g.jaar);
    EXPECT_EQ(LevenstabelVoorlopig(g.soort, g.jaar), g.voorlopig);
  }
  ZetTariefjaar(2021);
  bool gepubliceerd = false;
  EXPECT_EQ(LevensverwachtingTariefjaar(1, "", 65.0L, gepubliceerd), 21.51L);
  EXPECT_TRUE(gepubliceerd);
  ZetTariefjaar(2020);
  // The flag is still true from the 2021 call, so the false expected next shows that it is written
  // on every call. An empty kind follows the loaded year to tBd2020, which is provisional.
  LevensverwachtingTariefjaar(1, "", 65.0L, gepubliceerd);
  EXPECT_FALSE(gepubliceerd);
}

// The README names every table that is still an estimate, and no other.
TEST(Levenstabellen, ReadmeListsExactlyTheProvisionalTables) {
  std::ifstream in(std::string(BOEDIX_SOURCE_DIR) + "/README.md");
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration. If the README cannot be opened the text is empty, and each provisional table then
  // fails below.
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const TabelBestand& b : leesTabelBestanden()) {
    // Searched with its backquotes, so a table name that is part of a longer one does not count as
    // named.
    const bool genoemd = readme.find("`" + b.bestand + "`") != std::string::npos;
    // Works both ways: a provisional table left out fails, and so does a published one that is
    // still listed.
    EXPECT_EQ(genoemd, b.status == "provisional") << b.bestand;
  }
}
