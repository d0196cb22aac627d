/*
 * Checks the texts around the rubrics: the list entries, the page names, the header rows and the
 * columns of the line grid. A header row comes from `RubriekKop1`, which combines the rubric's
 * heading with two short headings that depend on the partner situation. `KopDelen` splits it,
 * limited to the number of columns that `RegelKolommen` gives. `BerekenPersonalia` sets those
 * short headings in global state, so it has to run before a header is read.
 */
#include "returndata/calc/rubrictexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estate_fixture.h"
#include "platform/codec1252.h"
#include "returndata/calc/personalia.h"
#include "returndata/records/scalarfields.h"

namespace {

using returndata::KopDelen;
using returndata::RegelKolommen;
using returndata::RubriekKop1;
using returndata::RubriekTabel;
using returndata::TRegelKolomSoort;

// Gives the 1-based rubric number. An unknown code is reported as a failure and yields 0, and the
// test goes on.
int NummerVan(const std::string& code) {
  for (std::size_t i = 0; i < RubriekTabel.size(); ++i)
    if (RubriekTabel[i].Code == code) return static_cast<int>(i) + 1;
  ADD_FAILURE() << "no rubric " << code;
  return 0;
}

// Joins the parts with a visible separator, so one string comparison checks number, order and
// trimming at once. An empty first part leaves no trace in the result.
std::string Samen(const std::vector<std::string>& delen) {
  std::string s;
  for (const std::string& d : delen) s += (s.empty() ? "" : " | ") + d;
  return s;
}

// The header row of a rubric as the estate screen shows it: one part per
// grid column.
std::string KopRij(const std::string& code) {
  const int n = NummerVan(code);
  // The number of columns caps the header parts, so a rubric without partner columns doesn't show
  // their headings.
  const auto kolommen = RegelKolommen(RubriekTabel[static_cast<std::size_t>(n - 1)]);
  // The program's texts are in Windows-1252 while the expected strings here are UTF-8, so
  // "Privé-dl." only matches after conversion.
  return platform::cp1252ToUtf8(Samen(KopDelen(RubriekKop1(n, KopDeelKort1, KopDeelKort2), true, kolommen.size())));
}

// Fixture with an empty return and a fresh table; `Partner` is to be called before header texts
// are compared.
class RubriekTeksten : public OpLegeAangifte {
 protected:
  void SetUp() override {
    OpLegeAangifte::SetUp();
    returndata::BouwRubriektabel();
  }
  // The personal-data step sets the short headings by the partner situation.
  void Partner(const char* situatie, const char* voorwaarden) {
    rd.AangifteTeksten.set(returndata::Tekst::Partnersituatie, situatie);
    rd.AangifteKeuzes.set(returndata::Keuze::Huwelijksvoorwaarden, voorwaarden);
    rd.AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "15062021");
    // This has to come after the three inputs, because the short headings are derived from them
    // here.
    BerekenPersonalia();
  }
};

// A list entry is always 77 characters: 75 of text and 2 for the mark, so the marks line up
// whatever the title's length.
TEST_F(RubriekTeksten, ListEntriesOfAllRubrics) {
  ASSERT_EQ(returndata::AantalRubrieken, 29);
  for (const auto& r : RubriekTabel) {
    SCOPED_TRACE(r.Code);
    const std::string zonder = returndata::RubriekLijstTekst(r, false);
    const std::string met = returndata::RubriekLijstTekst(r, true);
    // An assertion that ends the test, because `substr(75)` below would throw on a shorter string.
    ASSERT_EQ(zonder.size(), 77u);
    EXPECT_EQ(zonder.substr(0, r.Code.size() + 2), r.Code + "  ");
    EXPECT_EQ(zonder.substr(75), "  ");
    EXPECT_EQ(met.substr(75), "**");
    EXPECT_EQ(met.substr(0, 75), zonder.substr(0, 75));
    // The page name uses the full title, without the cut or the padding of the list.
    EXPECT_EQ(returndata::RubriekPagina(r), "\\Bezit\\" + r.Code + "  " + r.Titel);
  }
  // Short titles are padded, long ones cut at 75 characters.
  const auto& bank = RubriekTabel[static_cast<std::size_t>(NummerVan("340.00") - 1)];
  // Code, two blanks and title take 6 + 2 + 24 = 32 characters, so 43 blanks fill the text up to
  // 75.
  EXPECT_EQ(returndata::RubriekLijstTekst(bank, true),
            "340.00  Bank- en spaarrekeningen" + std::string(75 - 32, ' ') + "**");
  // Code and two blanks (8) plus a title of 70 are 78 characters: cut to 75.
  returndata::TRubriekRec kunst = RubriekTabel[static_cast<std::size_t>(NummerVan("621.00") - 1)];
  // The record is a copy, so the long title stays out of the global table.
  kunst.Titel = std::string(70, 'x');
  EXPECT_EQ(returndata::RubriekLijstTekst(kunst, false), "621.00  " + std::string(67, 'x') + "  ");
}

// The last amount heading follows the partner situation: "N.v.t." without a partner, "Privé-dl."
// when married without a settlement, "Gemeens." when married with one.
TEST_F(RubriekTeksten, HeaderRowsFollowThePartnerSituation) {
  struct Geval {
    const char* waarom;
    const char* situatie;
    const char* voorwaarden;
    const char* code;
    const char* rij;
  };
  const Geval gevallen[] = {
      {"no partner", "4", "", "340.00", "Rekeningnummer | Saldo | Dl anderen | N.v.t."},
      {"married in community", "1", "n", "340.00", "Rekeningnummer | Saldo | Dl anderen | Privé-dl."},
      {"married with settlement", "1", "j", "340.00", "Rekeningnummer | Saldo | Dl anderen | Gemeens."},
      {"one-letter column: '*' last", "4", "", "360.10",
       "Omschrijving | Rente% | BV | Bedrag | Dl anderen | N.v.t. | *"},
      {"text columns before the amounts", "4", "", "350.00", "Rekeningnummer | Aantal | Koers | Waarde | N.v.t."},
      {"cash: no share of others", "1", "n", "340.10", "Omschrijving | Waarde | Privé-dl."},
      {"record rubric: its own header only", "1", "n", "610.00", "Omschrijving | Waarde"},
      {"costs: one amount column", "4", "", "805.00", "Omschrijving | Bedrag"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // The headings are global and keep the previous case's values until this call replaces them.
    Partner(g.situatie, g.voorwaarden);
    EXPECT_EQ(KopRij(g.code), g.rij);
  }
}

// The columns come from the table entry alone, so no partner situation is set.
TEST_F(RubriekTeksten, ColumnsByRubric) {
  using S = TRegelKolomSoort;
  struct Geval {
    const char* code;
    std::vector<S> soorten;
    // The numbers are the rubric's own entries in `Totalen`, which lets the screen put each total
    // under its column.
    std::vector<int> totalen;  // per column, 0 = no total label
  };
  const Geval gevallen[] = {
      {"340.00", {S::Omschrijving, S::Bedrag, S::DeelAnderen, S::DeelPrive}, {0, 4, 58, 59}},
      {"360.10",
       {S::Omschrijving, S::Tekst2, S::Tekst3, S::Bedrag, S::DeelAnderen, S::DeelPrive, S::Letter},
       {0, 0, 0, 98, 99, 100, 0}},
      {"350.00", {S::Omschrijving, S::Tekst2, S::Tekst3, S::Bedrag, S::DeelPrive}, {0, 0, 0, 8, 11}},
      {"805.00", {S::Omschrijving, S::Bedrag}, {0, 53}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.code);
    const auto k = RegelKolommen(RubriekTabel[static_cast<std::size_t>(NummerVan(g.code) - 1)]);
    // The sizes must agree before the loop indexes both lists side by side.
    ASSERT_EQ(k.size(), g.soorten.size());
    for (std::size_t i = 0; i < k.size(); ++i) {
      EXPECT_EQ(k[i].soort, g.soorten[i]) << i;
      EXPECT_EQ(k[i].totaal, g.totalen[i]) << i;
      EXPECT_FALSE(k[i].alleenLezen);
    }
  }
  // 340.00: description of 34, the limits of 360.10's text columns.
  EXPECT_EQ(RegelKolommen(RubriekTabel[static_cast<std::size_t>(NummerVan("340.00") - 1)])[0].maxKars, 34);
  const auto k13 = RegelKolommen(RubriekTabel[static_cast<std::size_t>(NummerVan("360.10") - 1)]);
  // The two text columns are 8 and 2 characters wide, room for a rate and for the marks such as
  // "BV".
  EXPECT_EQ(k13[1].maxKars, 8);
  EXPECT_EQ(k13[2].maxKars, 2);
}

// Uses a record made by hand, so column options can be tried that the table doesn't use.
TEST(RubriekKolommen, OptionsNoRubricUsesYet) {
  returndata::TRubriekRec r;
  r.OmschrijvingLengteGezet = 0;
  // Only the fourth amount has a total number. That isn't enough to show it, while the first
  // amount is shown through its flag in `ZonderTotaal` despite having no total.
  r.Totalen = {0, 0, 0, 9, 0, 0, 0};
  r.DatumKolom = {1, 1};
  r.ZonderTotaal = {1, 0, 0, 0};
  r.GeheelGetal = {1, 0, 0, 0};
  r.AlleenLezen = {1, 0, 0, 0};
  const auto k = RegelKolommen(r);
  // The fourth amount needs its total and its flag: not shown.
  ASSERT_EQ(k.size(), 4u);
  EXPECT_EQ(k[0].maxKars, 80);  // long description
  EXPECT_EQ(k[1].soort, TRegelKolomSoort::Datum1);
  EXPECT_EQ(k[2].soort, TRegelKolomSoort::Datum2);
  EXPECT_EQ(k[3].soort, TRegelKolomSoort::Bedrag);
  EXPECT_TRUE(k[3].geheelGetal);
  EXPECT_TRUE(k[3].alleenLezen);
  EXPECT_EQ(k[3].totaal, 0);
  // The flag moves from the first amount to the fourth, which now meets both conditions and
  // becomes the last column.
  r.ZonderTotaal = {0, 0, 0, 1};
  EXPECT_EQ(RegelKolommen(r).back().soort, TRegelKolomSoort::DeelSamen);
  EXPECT_EQ(RegelKolommen(r).back().totaal, 0);  // the fourth never shows a total
}

// "~" separates in either mode and "#" only when the second argument is true. The third argument
// caps the number of parts; what lies beyond it is dropped.
TEST(RubriekKop, SplitsAtEitherMarkAndTrims) {
  EXPECT_EQ(Samen(KopDelen("A  ~B #C~ D#E", true, 10)), "A | B | C | D | E");
  EXPECT_EQ(Samen(KopDelen("A  ~B #C~ D#E", true, 3)), "A | B | C");
  // Here "#" is ordinary text, so "B #C" keeps its inner blank and only the ends are trimmed.
  EXPECT_EQ(Samen(KopDelen("A  ~B #C~ D#E", false, 10)), "A | B #C | D#E");
  // The vector is compared directly because `Samen` gives the same empty string for no part and
  // for one empty part.
  EXPECT_EQ(KopDelen("", false, 4), std::vector<std::string>{""});
  EXPECT_TRUE(KopDelen("A~B", true, 0).empty());
}

}  // namespace
