// Dates, periods and times.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/dates.h"
#include "foundation/strtypes.h"

using namespace StrTypes;

namespace {
std::string Twee(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

TEST(DatumGeldig, Table) {
  struct Geval {
    const char* tekst;
    bool geldig;
  };
  // Valid takes six or eight characters, digits only: a space or a sign in front is refused,
  // although a number conversion might accept it. The day must exist in that year, and a year
  // written as 0021 is refused.
  const Geval gevallen[] = {
      {"29022000", true},  {"290200", true},    {"29021900", false}, {"31062021", false}, {"00012021", false},
      {"01132021", false}, {"0101200", false},  {"010100", true},    {"31122021", true},  {"30042021", true},
      {"31042021", false}, {"29022021", false}, {"28022021", true},  {"29022024", true},  {"01010021", false},
      {"290221", false},   {"290224", true},    {"", false},         {"0a012021", false}, {" 1012021", false},
      {"+1012021", false}, {"010120211", false}, {"32012021", false},
  };
  for (const auto& g : gevallen) EXPECT_EQ(DatumGeldig(g.tekst), g.geldig) << g.tekst;
  // Six digits always take century 20: 29-02-00 is valid (2000 is a leap
  // year, 1900 was not), 29-02-96 as 2096.
  EXPECT_TRUE(DatumGeldig("290296"));
}

TEST(DagNummer, EdgeCases) {
  // 0 is both the number of the first day and the answer for a date that cannot be read or does
  // not exist, so a caller cannot tell these apart by the number.
  EXPECT_EQ(DagNummer("01011600"), 0);
  EXPECT_EQ(DagNummer("01031600"), 60);
  EXPECT_EQ(DagNummer("31022021"), 0);
  EXPECT_EQ(DagNummer("abc"), 0);
  // Two-digit years: 00-19 are 20yy, 20-99 are 19yy.
  EXPECT_EQ(DagNummer("010120"), DagNummer("01011920"));
  EXPECT_EQ(DagNummer("010119"), DagNummer("01012019"));
  EXPECT_EQ(DagNummer("311299"), DagNummer("31121999"));
  EXPECT_EQ(DagNummer("010100"), DagNummer("01012000"));
}

TEST(DagNummer, MatchesTheTrueDayCountFrom1600To2400) {
  static const int kDagen[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int verschillen = 0;
  int teller = 0;
  for (int j = 1600; j <= 2400; ++j) {
    const bool schrikkel = (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
    for (int m = 1; m <= 12; ++m) {
      const int n = kDagen[m - 1] + (m == 2 && schrikkel ? 1 : 0);
      for (int d = 1; d <= n; ++d) {
        // Differences are counted, not reported one by one, so that one fault in the calculation
        // does not give a failure for thousands of days.
        if (DagNummer(Twee(d) + Twee(m) + std::to_string(j)) != teller) ++verschillen;
        ++teller;
      }
    }
  }
  EXPECT_EQ(verschillen, 0);
  // 801 years of 365 days are 292365; 201 years divisible by 4, less the 6 centuries not divisible
  // by 400, add 195 leap days.
  EXPECT_EQ(teller, 292560);  // 1-1-1600 .. 31-12-2400
}

TEST(DagenInPeriode, Table) {
  struct Geval {
    const char* periode;
    const char* jaar;
    int dagen;
  };
  // Both end days count: 30 April to 31 May is 1 + 31 = 32. The answer is 0 when the end lies
  // before the start, when a day does not exist in that year, or when the period or the year has a
  // wrong length.
  const Geval gevallen[] = {
      {"0101-3112", "2021", 365}, {"1503-1403", "2021", 0},  {"0101-2902", "2021", 0},
      {"0101-2902", "2020", 60},  {"01013112", "2020", 366}, {"0101-0101", "2021", 1},
      {"0101-3112", "21", 0},     {"0101-311", "2021", 0},   {"2902-3112", "2021", 0},
      {"3004-3105", "2021", 32},
  };
  for (const auto& g : gevallen) EXPECT_EQ(DagenInPeriode(g.periode, g.jaar), g.dagen) << g.periode << " " << g.jaar;
  EXPECT_EQ(DagenInJaar("2020"), 366);
  EXPECT_EQ(DagenInJaar("2021"), 365);
  // A year that is not written in four digits gives 360 and no error.
  EXPECT_EQ(DagenInJaar("21"), 360);
}

TEST(MaandEnVoluit, NamesAndSpelledOutDates) {
  EXPECT_EQ(MaandNummer("01052021"), 5);
  EXPECT_EQ(MaandNummer("01xx2021"), 0);
  EXPECT_EQ(MaandNaam("01052021"), "mei");
  EXPECT_EQ(MaandNaam("01132021"), "januari");
  EXPECT_EQ(MaandNaam("01002021"), "");
  EXPECT_EQ(MaandNaam("01142021"), "");
  struct Geval {
    const char* tekst;
    const char* voluit;
  };
  // The century of a two-digit year differs per function. Here 79 becomes 2079 and 80 becomes
  // 1980, while DagNummer changes over between 19 and 20, TekstNaarDatumTijd between 24 and 25,
  // and DatumGeldig always takes 20.
  const Geval gevallen[] = {
      {"01011979", "1 januari 1979"}, {"010179", "1 januari 2079"}, {"010580", "1 mei 1980"},
      {"010595", "1 mei 1995"},       {"31122021", "31 december 2021"}, {"", ""},
  };
  for (const auto& g : gevallen) EXPECT_EQ(DatumVoluit(g.tekst), g.voluit) << g.tekst;
  EXPECT_LE(DatumVoluit("30091999xxxxxxxxxxxxxxxxxxxxx").size(), 25u);
}

TEST(Sorteren, DatumSorteerbaarEnEerder) {
  EXPECT_EQ(DatumSorteerbaar("31122021"), "20211231");
  EXPECT_EQ(DatumSorteerbaar("311221"), "211231");
  EXPECT_EQ(DatumSorteerbaar("3112"), "1231");
  // A length other than 8, 6 or 4 comes back unchanged, here five characters.
  EXPECT_EQ(DatumSorteerbaar("31122"), "31122");
  EXPECT_TRUE(DatumEerder("01012021", "02012021"));
  EXPECT_FALSE(DatumEerder("01012021", "01012021"));
  EXPECT_TRUE(DatumEerder("31122020", "01012021"));
  EXPECT_EQ(DatumMetScheiding("31122021", '-'), "31-12-2021");
  EXPECT_EQ(DatumMetScheiding("311221", '/'), "31/12/21");
  EXPECT_EQ(DatumMetScheiding("", '-'), "");
}

TEST(TekstNaarDatumTijd, TwoDigitYearsPivotOn2024) {
  EXPECT_EQ(TekstNaarDatumTijd("010124", ""), EncodeDate(2024, 1, 1));
  EXPECT_EQ(TekstNaarDatumTijd("010125", ""), EncodeDate(1925, 1, 1));
  EXPECT_EQ(TekstNaarDatumTijd("01-01-2021", ""), 44197.0);
  EXPECT_EQ(TekstNaarDatumTijd("", ""), 0.0);
  EXPECT_DOUBLE_EQ(TekstNaarDatumTijd("01012021", "1200"), 44197.5);
  EXPECT_DOUBLE_EQ(TekstNaarDatumTijd("01012021", "06:00:00"), 44197.25);
  // Nine digits are hours, minutes, seconds and thousandths: 06:00:00.500 is a quarter of a day
  // plus half a second.
  EXPECT_DOUBLE_EQ(TekstNaarDatumTijd("01012021", "060000500"), 44197.25 + 0.5 / 86400.0);
  // Before 30-12-1899 the time counts away from the date.
  EXPECT_DOUBLE_EQ(TekstNaarDatumTijd("29121899", "0600"), -1.25);
}

TEST(TekstNaarDatumTijd, Errors) {
  auto bericht = [](const char* d, const char* t) {
    try {
      TekstNaarDatumTijd(d, t);
    } catch (const platform::EConvertError& e) {
      return std::string(e.what());
    }
    // Reached only when nothing was thrown, so a missing error shows up as a differing text.
    return std::string("geen fout");
  };
  EXPECT_EQ(bericht("0101202", ""), "ongeldige datum");
  EXPECT_EQ(bericht("01012021", "12345"), "ongeldige tijd");
  // The shape is right but the day does not exist, which gives the message of the date encoding
  // instead of "ongeldige datum".
  EXPECT_EQ(bericht("31042021", ""), "Invalid argument to date encode");
  EXPECT_EQ(bericht("01012021", "2500"), "Invalid argument to time encode");
}

TEST(DatumNaarTekst, AndAddingDays) {
  EXPECT_EQ(DatumNaarTekst(0.0), "");
  EXPECT_EQ(DatumNaarTekst(0.05), "");
  EXPECT_EQ(DatumNaarTekst(-5.0), "");
  EXPECT_EQ(DatumNaarTekst(44197.75), "01012021");
  EXPECT_EQ(DatumNaarTekst(EncodeDate(2400, 2, 29)), "29022400");
  EXPECT_EQ(DatumPlusDagen(1, "31122020"), "01012021");
  EXPECT_EQ(DatumPlusDagen(-1, "01032020"), "29022020");
  EXPECT_EQ(DatumPlusDagen(365, "010121"), "01012022");
  EXPECT_EQ(VolgendeDag("28022021"), "01032021");
  // An impossible date throws here, where DagNummer answers 0.
  EXPECT_THROW(VolgendeDag("31022021"), platform::EConvertError);
}

TEST(EncodeDecode, RoundTripsEveryDay) {
  int fouten = 0;
  // The range starts before 30-12-1899, so negative day numbers are covered too. Whole days are
  // exact in a double, which makes the steps of 1 and the exact comparison sound.
  for (double d = EncodeDate(1600, 1, 1); d <= EncodeDate(2400, 12, 31); d += 1) {
    int j, m, dd;
    DecodeDate(d, j, m, dd);
    if (EncodeDate(j, m, dd) != d) ++fouten;
  }
  EXPECT_EQ(fouten, 0);
  // Fixes the zero point: a round trip alone would also succeed if both functions were shifted by
  // the same number of days.
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
}

TEST(DatumTijdTekst, FormatStrings) {
  const double w = TekstNaarDatumTijd("05032021", "140709");
  EXPECT_EQ(DatumTijdTekst("dd-mm-yyyy hh:nn:ss", w), "05-03-2021 14:07:09");
  EXPECT_EQ(DatumTijdTekst("d mmmm yyyy", w), "5 maart 2021");
  EXPECT_EQ(DatumTijdTekst("dddd d mmm yy", w), "vrijdag 5 mrt 21");
  // mm means minutes after hh, but the month elsewhere; with month 03 and minute 07 a mix-up would
  // show.
  EXPECT_EQ(DatumTijdTekst("hh:mm", w), "14:07");
  EXPECT_EQ(DatumTijdTekst("'om' h:nn", w), "om 14:07");
  EXPECT_EQ(DatumTijdTekst("dd/mm/yyyy", w), "05-03-2021");
  EXPECT_EQ(DatumTijdTekst("dd-mm-yyyy", 0.0), "");
}

TEST(Klok, Shapes) {
  const std::string v = Vandaag();
  ASSERT_EQ(v.size(), 8u);
  EXPECT_TRUE(DatumGeldig(v));
  EXPECT_EQ(VandaagKort().size(), 6u);
  EXPECT_EQ(NuTijd().size(), 4u);
  EXPECT_EQ(AlleenCijfers(NuTijd()), NuTijd());
}
