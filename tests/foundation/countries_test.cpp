/*
 * Pins down the country table, the treaty table and the lookups over them, and also the splitting
 * of dates, the difference between dates and the fiscal year constants. The country codes are
 * compared with the system's ISO 3166-1 data, a source outside the program. The treaty countries
 * are then looked up in the country table, and the validity check runs over both. The code ties
 * the two tables together; row 0 of each stands for no country and has an empty code, so it is
 * left out of the checks on codes.
 */
#include "foundation/countries.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "foundation/fiscaldata.h"
#include "platform/codec1252.h"

using platform::W;

namespace {

// The alpha-3 and alpha-2 codes of Debian's iso-codes data (package
// iso-codes), read with a minimal scan of its JSON file.
std::map<std::string, std::string> isoAlpha3ToAlpha2() {
  // A file that cannot be opened raises no error here: the text stays empty, the map too, and the
  // size check in CodesExistInIsoData reports it.
  std::ifstream in("/usr/share/iso-codes/json/iso_3166-1.json");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string json = ss.str();
  std::map<std::string, std::string> codes;
  // Each country is one object: take alpha_2 and alpha_3 within it.
  std::size_t pos = 0;
  // The file's outer brace pairs with the closing one of the first country, so the first piece is
  // the opening of the list plus that country, and its codes are still found. This holds as long
  // as the country objects have no braces inside them.
  while ((pos = json.find('{', pos)) != std::string::npos) {
    std::size_t end = json.find('}', pos);
    if (end == std::string::npos) break;
    const std::string obj = json.substr(pos, end - pos);
    std::smatch a2, a3;
    static const std::regex r2("\"alpha_2\"\\s*:\\s*\"([A-Z]{2})\"");
    static const std::regex r3("\"alpha_3\"\\s*:\\s*\"([A-Z]{3})\"");
    // An object without alpha_3 adds nothing. One with alpha_3 but no alpha_2 is kept with an
    // empty value, so the test then fails on the alpha-2 code and not on an unknown country.
    if (std::regex_search(obj, a3, r3)) codes[a3[1]] = std::regex_search(obj, a2, r2) ? std::string(a2[1]) : "";
    pos = end + 1;
  }
  return codes;
}

}  // namespace

TEST(LandTabel, SizeOrderAndTellingRows) {
  const auto& t = LandTabel();
  ASSERT_EQ(t.size(), 250u);
  EXPECT_EQ(t[0].naam, "(geen)");
  EXPECT_EQ(t[0].isoCode, "");
  EXPECT_EQ(t[0].valuta, "");
  EXPECT_EQ(t[0].isoCode2, "");
  EXPECT_EQ(t[1].isoCode, "AFG");
  EXPECT_EQ(t[2].naam, W("Åland"));
  EXPECT_EQ(t[249].isoCode, "CHE");
  EXPECT_EQ(t[249].naam, "Zwitserland");
  EXPECT_EQ(t[249].valuta, "CHE");
  // The country chooser's fallback item 95.
  EXPECT_EQ(t[95].naam, "Ierland");

  int nld = -1;
  std::set<std::string> codes;
  int zonderValuta = 0;
  for (int i = 0; i < 250; ++i) {
    if (t[i].isoCode == "NLD") nld = i;
    if (i > 0) {
      EXPECT_EQ(t[i].isoCode.size(), 3u) << i;
      EXPECT_EQ(t[i].isoCode2.size(), 2u) << i;
      EXPECT_FALSE(t[i].naam.empty()) << i;
      EXPECT_LE(t[i].naam.size(), 50u) << i;
      EXPECT_TRUE(codes.insert(t[i].isoCode).second) << "double code " << t[i].isoCode;
      if (t[i].valuta.empty()) ++zonderValuta;
    }
  }
  ASSERT_GE(nld, 0);
  EXPECT_EQ(t[nld].naam, "Nederland");
  EXPECT_EQ(t[nld].valuta, "EUR");
  EXPECT_EQ(t[nld].isoCode2, "NL");
  // Filling in or clearing the currency of a country changes both this count and the 17 codes
  // listed below.
  EXPECT_EQ(zonderValuta, 17);
  for (const char* code : {"ALA", "VIR", "ATA", "BRN", "CXR", "ATF", "UMI", "IMN", "FSM", "NER", "MNP", "PSE", "BLM",
                           "VAT", "ESH", "BLR", "SGS"}) {
    for (const auto& r : t)
      if (r.isoCode == code) {
        EXPECT_EQ(r.valuta, "") << code;
      }
  }
}

TEST(LandTabel, AccentedNamesAreWindows1252) {
  struct Case {
    const char* code;
    const char* naamUtf8;
  };
  const Case cases[] = {{"CUW", "Curaçao"},           {"REU", "Réunion"},     {"BLM", "Saint-Barthélemy"},
                        {"STP", "Sao Tomé en Principe"}, {"BEL", "België"},   {"ISR", "Israël"},
                        {"UKR", "Oekraine"},          {"SWZ", "Eswatini (vh. Swaziland)"},
                        {"BES", "Bonaire, Saba, St Eustatius"}};
  for (const Case& c : cases) EXPECT_EQ(LandNaamBijCode(c.code), W(c.naamUtf8)) << c.code;
  EXPECT_EQ(LandNaamBijCode("CUW").size(), 7u);  // one byte for the c cedilla
}

TEST(LandTabel, CodesExistInIsoData) {
  const auto iso = isoAlpha3ToAlpha2();
  ASSERT_GT(iso.size(), 200u) << "iso-codes data not found: /usr/share/iso-codes/json/iso_3166-1.json";
  // The table holds no code that the ISO data lacks: no known exceptions.
  const std::set<std::string> bekendeUitzonderingen;
  for (int i = 1; i < LandTabelAantal; ++i) {
    const auto& r = LandTabel()[i];
    if (bekendeUitzonderingen.count(r.isoCode)) continue;
    auto it = iso.find(r.isoCode);
    ASSERT_NE(it, iso.end()) << r.isoCode << " " << r.naam;
    EXPECT_EQ(it->second, r.isoCode2) << r.isoCode;
  }
}

TEST(VerdragLandTabel, RowsAndCodes) {
  const auto& v = VerdragLandTabel();
  // A "(geen)" row at both ends, 0 and 95, with 94 treaty countries between them: hence the loops
  // from 1 to 94.
  ASSERT_EQ(v.size(), 96u);
  EXPECT_EQ(v[0].naam, "(geen)");
  EXPECT_EQ(v[0].isoCode, "");
  EXPECT_EQ(v[95].naam, "(geen)                ");
  EXPECT_EQ(v[95].naam.size(), 22u);
  EXPECT_EQ(v[95].isoCode, "");
  for (int i : {0, 95}) {
    EXPECT_EQ(v[i].dividend, 25.0);
    EXPECT_EQ(v[i].rente, 25.0);
    EXPECT_EQ(v[i].royalty, 25.0);
  }
  EXPECT_EQ(v[1].isoCode, "ALB");
  EXPECT_EQ(v[94].isoCode, "CHE");

  std::set<std::string> landCodes;
  for (int i = 1; i < LandTabelAantal; ++i) landCodes.insert(LandTabel()[i].isoCode);
  std::set<std::string> verdragCodes;
  for (int i = 1; i <= 94; ++i) {
    EXPECT_EQ(landCodes.count(v[i].isoCode), 1u) << v[i].isoCode;
    EXPECT_TRUE(verdragCodes.insert(v[i].isoCode).second) << v[i].isoCode;
    EXPECT_LE(v[i].naam.size(), 22u) << v[i].isoCode;
  }
  EXPECT_EQ(verdragCodes.size(), 94u);
  EXPECT_EQ(verdragCodes.count("NLD"), 0u);

  struct Tarief {
    const char* code;
    double d, r, ro;
  };
  const Tarief tarieven[] = {{"ALB", 15, 10, 10}, {"MAR", 25, 25, 10}, {"NGA", 15, 12.5, 12.5},
                             {"USA", 15, 0, 0},   {"CHE", 15, 5, 0}};
  for (const Tarief& t : tarieven) {
    for (int i = 1; i <= 94; ++i)
      if (v[i].isoCode == t.code) {
        EXPECT_EQ(v[i].dividend, t.d) << t.code;
        EXPECT_EQ(v[i].rente, t.r) << t.code;
        EXPECT_EQ(v[i].royalty, t.ro) << t.code;
      }
  }
  EXPECT_EQ(v[10].naam, "Belarus (Wit-Rusland)");
  // The country table writes this name as "Oekraine", without the diaeresis, so rows of the two
  // tables can be matched on the code but not on the name.
  EXPECT_EQ(v[57].naam, W("Oekraïne"));

  // The row for a country without a treaty has rates of 0, where the "(geen)" rows have 25. Its
  // code xxx is refused by IsGeldigeLandCode.
  const auto& g = GeenVerdragLand();
  EXPECT_EQ(g.naam, "Nvt");
  EXPECT_EQ(g.isoCode, "xxx");
  EXPECT_EQ(g.dividend, 0.0);
  EXPECT_EQ(g.rente, 0.0);
  EXPECT_EQ(g.royalty, 0.0);
}

TEST(LandNaamBijCode, Lookups) {
  EXPECT_EQ(LandNaamBijCode("nld"), "Nederland");
  EXPECT_EQ(LandNaamBijCode("NLD"), "Nederland");
  EXPECT_EQ(LandNaamBijCode("Dza"), "Algerije");
  EXPECT_EQ(LandNaamBijCode("XYZ"), "");
  EXPECT_EQ(LandNaamBijCode("xxx"), "");
  // An empty code is not an unknown one: it finds row 0, whereas a code that is not in the table
  // gives an empty name.
  EXPECT_EQ(LandNaamBijCode(""), "(geen)");
  std::string naam = "oud";
  LandNaamBijCode("QQQ", naam);
  EXPECT_EQ(naam, "");
}

TEST(IsGeldigeLandCode, Table) {
  struct Case {
    const char* code;
    bool nld, leeg, alle;
    bool geldig;
  };
  // nld lets NLD through, leeg the empty code, and alle takes the whole country table instead of
  // the treaty countries. DZA shows the last: valid with alle, refused without. NLD with nld
  // passes without alle too, although it is no treaty country. Upper and lower case are equal, but
  // a wrong length or a leading space is refused.
  const Case cases[] = {
      {"NLD", false, true, true, false},  {"NLD", true, false, false, true}, {"nld", true, false, true, true},
      {"", false, true, true, true},      {"", true, false, true, false},   {"", true, false, false, false},
      {"DZA", false, false, true, true},  {"DZA", false, false, false, false}, {"dza", true, true, true, true},
      {"xxx", true, true, true, false},   {"xxx", true, true, false, false},   {"BEL", false, false, false, true},
      {"bel", false, false, true, true},  {"CHE", false, false, false, true},  {"BE", false, false, true, false},
      {"BELG", false, false, true, false}, {" BEL", false, false, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsGeldigeLandCode(c.code, c.nld, c.leeg, c.alle), c.geldig)
        << "'" << c.code << "' " << c.nld << c.leeg << c.alle;
  // Every country of both tables passes its own check.
  for (int i = 1; i < LandTabelAantal; ++i)
    EXPECT_EQ(IsGeldigeLandCode(LandTabel()[i].isoCode, false, false, true), LandTabel()[i].isoCode != "NLD");
  for (int i = 1; i <= 94; ++i) EXPECT_TRUE(IsGeldigeLandCode(VerdragLandTabel()[i].isoCode, false, false, false));
}

TEST(SplitsDatum, Table) {
  struct Case {
    const char* datum;
    int jaar, maand, dag;
  };
  // Other lengths than eight give three zeros. The parts depend on each other from the year down:
  // in "15ab2021" the unreadable month also makes the day 0, although 15 is readable, and in
  // "ab03xxxx" the unreadable year makes the month 0.
  const Case cases[] = {
      {"15032021", 2021, 3, 15}, {"15ab2021", 2021, 0, 0}, {"150321", 0, 0, 0},
      {"ab03xxxx", 0, 0, 0},     {"xx032021", 2021, 3, 0}, {"00000000", 0, 0, 0},
      {"", 0, 0, 0},             {"150320211", 0, 0, 0},   {"31129999", 9999, 12, 31},
  };
  for (const Case& c : cases) {
    int j = -1, m = -1, d = -1;
    SplitsDatum(c.datum, j, m, d);
    EXPECT_EQ(j, c.jaar) << c.datum;
    EXPECT_EQ(m, c.maand) << c.datum;
    EXPECT_EQ(d, c.dag) << c.datum;
  }
}

TEST(DatumVerschil, Table) {
  struct Case {
    const char* van;
    const char* tot;
    int jaren, maanden, dagen;
  };
  // A shortage of days borrows a month of 30 days, a shortage of months a year of 12. From
  // 16-03-1950 to 15-03-2021 the days are -1 + 30 = 29, the months 0 - 1 + 12 = 11 and the years
  // 71 - 1 = 70.
  const Case cases[] = {
      {"15031950", "15032021", 71, 0, 0},
      {"16031950", "15032021", 70, 11, 29},
      {"15031950", "16032021", 71, 0, 1},
      {"31012021", "01032021", 0, 1, 0},  // months of 30 days, not normalised
      {"31012021", "31032021", 0, 2, 0},
      {"01012021", "01012021", 0, 0, 0},
      {"15062021", "14052021", -1, 10, 29},  // the second date before the first
  };
  for (const Case& c : cases) {
    // Not -1 as in the test above, because -1 is an expected number of years here.
    int j = -99, m = -99, d = -99;
    DatumVerschil(c.van, c.tot, j, m, d);
    EXPECT_EQ(j, c.jaren) << c.van << " " << c.tot;
    EXPECT_EQ(m, c.maanden) << c.van << " " << c.tot;
    EXPECT_EQ(d, c.dagen) << c.van << " " << c.tot;
  }
}

TEST(FiscaleJaren, Constants) {
  EXPECT_EQ(BasisJaar, 2020);
  EXPECT_EQ(AangifteJaar, 2021);
  EXPECT_EQ(std::string(BasisJaarStr), "2020");
  EXPECT_EQ(std::string(AangifteJaarStr), "2021");
  EXPECT_EQ(std::string(VorigJaarStr), "2019");
  EXPECT_EQ(std::string(VolgendJaarStr), "2022");
  EXPECT_EQ(std::string(AangifteJaarKort), "21");
  EXPECT_EQ(ProductLetter, 'X');
}
