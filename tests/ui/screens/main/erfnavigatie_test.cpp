// The help topic per page and the page history, without widgets.
#include "ui/screens/main/erfnavigatie.h"

#include <gtest/gtest.h>

namespace {

using ErfNavigatie::HelpOnderwerp;
using ErfNavigatie::TPaginahistorie;

TEST(ErfHelpOnderwerp, EveryScreenAndPageHasItsTopic) {
  struct Geval {
    const char* scherm;
    int pagina;
    const char* titel;
    const char* onderwerp;
  };
  // Unknown screens, an empty screen name and Personalia page 5 all fall back on the general
  // topic. Code 326.00 lies between two ranges (325.00 and 330.00) and gets Bezit_Algemeen. Codes
  // 630.20 and 630.30 have different topics, so the digits after the point count too.
  const Geval gevallen[] = {
      {"Personalia", 0, "", "Overledene"},
      {"Personalia", 1, "", "TestamentOfNiet"},
      {"Personalia", 2, "", "Testament"},
      {"Personalia", 3, "", "Notaris"},
      {"Personalia", 4, "", "Correspondentie"},
      {"Personalia", 5, "", "Dudidazadozaradaz"},
      {"Totalen", 0, "", "Totalen"},
      {"Totalen", 1, "", "Totalen"},
      {"Totalen", 2, "", "Totalen_Ficties"},
      {"Totalen", 4, "", "Totalen_Ficties"},
      {"Totalen", 5, "", "Totalen_Afgezonderd"},
      {"Totalen", 6, "", "Weigeren_legaten"},
      {"Totalen", 7, "", "Legitieme"},
      {"Verkrijgers", 3, "", "Verkrijgers"},
      {"Overig", 0, "", "Dudidazadozaradaz__Overige_gegevens"},
      {"Onbekend", 0, "", "Dudidazadozaradaz"},
      {"", -1, "", "Dudidazadozaradaz"},
      // The estate screen by the rubric code that begins the page title;
      // both ends of each range belong to it.
      {"Bezit", 0, "Algemeen", "Bezit_Algemeen"},
      {"Bezit", 1, "300.00 Eigen woning", "Bezit_woning"},
      {"Bezit", 1, "325.00 Overige woningen", "Bezit_woning"},
      {"Bezit", 1, "326.00 Iets tussen", "Bezit_Algemeen"},
      {"Bezit", 1, "330.00 Bankrekeningen", "Bezit_Overig_bezit"},
      {"Bezit", 1, "340.00 Effecten", "Bezit_Overig_bezit"},
      {"Bezit", 1, "370.10 Overig", "Bezit_Overig_bezit"},
      {"Bezit", 1, "380.00 Aanmerkelijk belang", "AanmerkelijkBelang"},
      {"Bezit", 1, "400.00 Aanmerkelijk belang", "AanmerkelijkBelang"},
      {"Bezit", 1, "500.00 Onderneming", "Ondernemingsvermogen"},
      {"Bezit", 1, "510.00 Onderneming", "Ondernemingsvermogen"},
      {"Bezit", 1, "610.00 Schulden", "Schulden"},
      {"Bezit", 1, "630.20 Schulden", "Schulden"},
      {"Bezit", 1, "630.30 Kosten", "Bezit_Kosten"},
      {"Bezit", 1, "640.00 Kosten", "Bezit_Kosten"},
  };
  for (const Geval& g : gevallen)
    EXPECT_EQ(HelpOnderwerp(g.scherm, g.pagina, g.titel), g.onderwerp) << g.scherm << " " << g.pagina << " " << g.titel;
}

TEST(ErfPaginahistorie, BackTwiceThenANewPageDropsTheLaterEntries) {
  TPaginahistorie h;
  EXPECT_FALSE(h.KanTerug());
  for (const char* p : {"\\A\\1", "\\A\\2", "\\A\\3", "\\A\\4"}) h.Selecteer(p);
  EXPECT_TRUE(h.KanTerug());
  EXPECT_FALSE(h.KanVerder());
  // The moves of the history itself are not recorded.
  h.InHistorie = true;
  // Terug moves the position and returns the path to show. Showing that page selects it again,
  // which the next line imitates; InHistorie keeps that call from counting as a new visit.
  EXPECT_EQ(h.Terug(), "\\A\\3");
  h.Selecteer("\\A\\3");
  EXPECT_EQ(h.Terug(), "\\A\\2");
  h.Selecteer("\\A\\2");
  h.InHistorie = false;
  EXPECT_TRUE(h.KanVerder());
  h.Selecteer("\\B\\1");
  // Two steps back left the position at index 1, so the new page cuts off \A\3 and \A\4 and is
  // added after \A\2.
  EXPECT_EQ(h.Lijst(), (std::vector<std::string>{"\\A\\1", "\\A\\2", "\\B\\1"}));
  EXPECT_FALSE(h.KanVerder());
  EXPECT_TRUE(h.KanTerug());
}

// After steps back, the page shown chosen again (its own node clicked, or a
// move it refused) keeps the pages ahead: "Verder" still goes there.
TEST(ErfPaginahistorie, ThePageShownChosenAgainKeepsThePagesAhead) {
  struct Geval {
    const char* waarom;
    int terug;  // steps back before the page shown is chosen again
  };
  const Geval gevallen[] = {
      {"one step back", 1},
      {"back to the oldest page", 3},
      {"no step back", 0},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TPaginahistorie h;
    for (const char* p : {"\\A\\1", "\\A\\2", "\\A\\3", "\\A\\4"}) h.Selecteer(p);
    h.InHistorie = true;
    // Each step selects the path it returns, as the window does when it shows the page. From index
    // 3, one step ends at index 2 and three steps end at index 0.
    for (int i = 0; i < g.terug; ++i) h.Selecteer(h.Terug());
    h.InHistorie = false;
    // List and position are copied before the page is chosen again, so the checks below compare
    // against the state before it.
    const std::vector<std::string> lijst = h.Lijst();
    const int index = h.Index();
    const std::string getoond = lijst[static_cast<std::size_t>(index)];
    h.Selecteer(getoond);
    // The second call checks that repeating the choice is harmless as well, not just the first
    // time.
    h.Selecteer(getoond);
    EXPECT_EQ(h.Lijst(), lijst);
    EXPECT_EQ(h.Index(), index);
    EXPECT_EQ(h.KanVerder(), g.terug > 0);
    // Without a step back the position is the last entry, so index + 1 would lie past the end of
    // the list.
    if (g.terug > 0) {
      h.InHistorie = true;
      EXPECT_EQ(h.Verder(), lijst[static_cast<std::size_t>(index + 1)]);
    }
  }
}

TEST(ErfPaginahistorie, SamePathTwiceAndHeadingsAreNotAdded) {
  TPaginahistorie h;
  // An empty path stands for a heading, which has no page to return to. It is ignored both in an
  // empty history and after a real page.
  h.Selecteer("");
  EXPECT_TRUE(h.Lijst().empty());
  h.Selecteer("\\A\\1");
  h.Selecteer("\\A\\1");
  h.Selecteer("");
  EXPECT_EQ(h.Lijst().size(), 1u);
  EXPECT_FALSE(h.KanTerug());
  // At the ends the steps stay where they are.
  h.InHistorie = true;
  // With one entry both ends are the same place: each step returns the current path instead of
  // leaving the list.
  EXPECT_EQ(h.Terug(), "\\A\\1");
  EXPECT_EQ(h.Verder(), "\\A\\1");
}

TEST(ErfPaginahistorie, PastFiveHundredTheFiftyAfterTheOldestGo) {
  TPaginahistorie h;
  for (int i = 0; i <= 500; ++i) h.Selecteer("\\P\\" + std::to_string(i));
  // The loop runs from 0 up to and including 500, so 501 entries are still kept. The trimming
  // happens only when the next page is added.
  ASSERT_EQ(h.Lijst().size(), 501u);
  h.Selecteer("\\P\\nieuw");
  // 501 - 50 + 1: the oldest stays, entries 1..50 went.
  ASSERT_EQ(h.Lijst().size(), 452u);
  EXPECT_EQ(h.Lijst()[0], "\\P\\0");
  EXPECT_EQ(h.Lijst()[1], "\\P\\51");
  EXPECT_EQ(h.Lijst().back(), "\\P\\nieuw");
  // The position moves along with the trimming and points at the new last entry, index 451 of 452;
  // an unadjusted position would lie outside the list.
  EXPECT_EQ(h.Index(), 451);
}

}  // namespace
