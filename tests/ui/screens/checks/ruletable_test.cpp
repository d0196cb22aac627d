// The rule table: every number once, the kinds and texts as the checks
// name them, numbered fields filled in Windows-1252.
#include "ui/screens/checks/ruletable.h"

#include <set>

#include "platform/errors.h"

namespace checks {
namespace {

// Starting at -1 lets rule 0 pass as the first row. Each row is compared with the row just before
// it, so in an order 5, 9, 7, 8 only the 7 is reported, and the loop goes on to fill the set for
// the range checks below.
TEST(Regeltabel, NummersOplopendEnElkEenmaal) {
  std::set<int> gezien;
  int vorige = -1;
  for (const TControleRegel& r : ControleRegels()) {
    EXPECT_GT(r.nummer, vorige);
    EXPECT_TRUE(gezien.insert(r.nummer).second) << r.nummer;
    vorige = r.nummer;
  }
  // The set holds the numbers really met in the table, so a gap is reported by its own number.
  // Rows 83..214 are left to the next test, which accepts that they are absent together.
  for (int n = 0; n <= 82; ++n) EXPECT_TRUE(gezien.count(n)) << "rule " << n;
  for (int n = 901; n <= 905; ++n) EXPECT_TRUE(gezien.count(n)) << "rule " << n;
}

// Rows 83..214 come from the estate, fiction and acquirer checks: once any
// of them is there, all must be.
TEST(Regeltabel, Rijen83Tot214Compleet) {
  int aanwezig = 0;
  // This relies on HeeftControleRegel answering false for a missing number, where ControleRegel
  // would throw.
  for (int n = 83; n <= 214; ++n) aanwezig += HeeftControleRegel(n) ? 1 : 0;
  if (aanwezig == 0) GTEST_SKIP() << "rows 83..214 are not in the table yet";
  // Both ends count, so the full block is 132 rows; 131 fails, while 0 was skipped above.
  EXPECT_EQ(aanwezig, 214 - 83 + 1);
}

// The numbers 900 and -1 lie directly before the ranges that start at 901 and 0, so an off-by-one
// in the lookup shows here.
TEST(Regeltabel, OnbekendNummerIsBereikfout) {
  EXPECT_THROW(ControleRegel(900), platform::ERangeError);
  EXPECT_THROW(ControleRegel(-1), platform::ERangeError);
  EXPECT_THROW(RegelTekst(5000), platform::ERangeError);
  EXPECT_FALSE(HeeftControleRegel(1000));
}

TEST(Regeltabel, PlaatshoudersEnWindows1252) {
  const std::string delen[] = {"ABC", "DEF"};
  // Values are taken by position: ABC fills the first field and DEF the second.
  EXPECT_EQ(RegelTekst(73, delen), "Nalatenschap minus legaten (ABC) sterk ongelijk aan erfdelen (DEF).");
  // "%)" and "% " are no numbered fields.
  const std::string rente[] = {" 7,50"};
  // The value's leading blank is kept, which gives "( 7,50%)" with the percent sign as plain text.
  EXPECT_EQ(RegelTekst(77, rente), "Hoge rente ( 7,50%) kan leiden tot fictieve verkrijging");
  const std::string label[] = {"OBV"};
  EXPECT_EQ(RegelTekst(78, label),
            "OBV-testament: niet 100% van vruchtgebruik LL in mindering gebracht bij de verkrijgers");
  // "één" and "notariële" as single bytes.
  EXPECT_EQ(RegelTekst(45), "Achternaam persoon / Naam instelling  die verzendt zijn allebei ingevuld (mag maar "
                            "\xE9\xE9n!)");
  // A hex escape takes in every hex digit that follows it; the l ends this one. Before a letter a
  // to f the literal would have to be split.
  EXPECT_NE(RegelTekst(22).find("notari\xEBle"), std::string::npos);
  // A missing value leaves its place empty.
  EXPECT_EQ(RegelTekst(47), "Beconnummer verzender () is onjuist");
}

TEST(Regeltabel, SoortenEnLinks) {
  struct Geval {
    int nummer;
    RegelSoort soort;
    // Part of a path in the main window's table of contents, so "Personalia\\Notaris" is enough to
    // find the page "Notaris / Executeur". Empty means that the rule leads to no page.
    const char* link;
  };
  const Geval gevallen[] = {
      {0, RegelSoort::Info, ""},
      {1, RegelSoort::Fout, "Personalia\\Overledene"},
      {2, RegelSoort::Waarschuwing, "Personalia\\Overledene"},
      {3, RegelSoort::Fout, "Personalia\\Overledene"},
      {4, RegelSoort::K, "Personalia\\Overledene"},
      {8, RegelSoort::Fout, "Personalia\\Overledene"},
      {11, RegelSoort::Waarschuwing, "Personalia\\Overledene"},
      {13, RegelSoort::Info, "Personalia\\Overledene"},
      {16, RegelSoort::Fout, "Personalia\\Overledene"},
      {17, RegelSoort::Info, "Personalia\\Overledene"},
      {21, RegelSoort::Info, "Verkrijgers"},
      {25, RegelSoort::Waarschuwing, "Verkrijgers"},
      {26, RegelSoort::Waarschuwing, "Personalia\\Testament"},
      {31, RegelSoort::Ongebruikelijk, "Personalia\\Testament"},
      {32, RegelSoort::Fout, "Personalia\\Testament"},
      {35, RegelSoort::Info, "Personalia\\Notaris"},
      {39, RegelSoort::Fout, "Personalia\\Overledene"},
      {40, RegelSoort::K, "Personalia\\Inhoud testament"},
      {43, RegelSoort::Waarschuwing, "Personalia\\Inhoud testament"},
      {46, RegelSoort::Info, "Personalia\\Correspondentie"},
      {48, RegelSoort::K, "Personalia\\Notaris"},
      {49, RegelSoort::Waarschuwing, "Personalia\\Notaris"},
      {50, RegelSoort::Waarschuwing, ""},
      {51, RegelSoort::K, "Totalen\\Ficties 3"},
      {55, RegelSoort::Fout, ""},
      {60, RegelSoort::K, "Personalia\\Correspondentie"},
      {62, RegelSoort::Info, "Personalia\\Correspondentie"},
      {67, RegelSoort::K, "Verkrijgers"},
      {69, RegelSoort::Info, "Verkrijgers"},
      {72, RegelSoort::Ongebruikelijk, "Verkrijgers"},
      {75, RegelSoort::K, "Verkrijgers"},
      {77, RegelSoort::Waarschuwing, ""},
      {79, RegelSoort::Info, ""},
      {80, RegelSoort::Waarschuwing, "Personalia\\Overledene"},
      {82, RegelSoort::Waarschuwing, "Personalia\\Notaris"},
      {901, RegelSoort::Fout, ""},
      {902, RegelSoort::Waarschuwing, ""},
      {903, RegelSoort::Waarschuwing, ""},
  };
  for (const Geval& g : gevallen) {
    // All rows share the same two checks, so the trace is what tells which rule failed.
    SCOPED_TRACE(g.nummer);
    EXPECT_EQ(ControleRegel(g.nummer).soort, g.soort);
    EXPECT_EQ(RegelLink(g.nummer), g.link);
  }
}

}  // namespace
}  // namespace checks
