/*
 * Tests the tab set TNbTabset with simulated mouse and key presses and with direct calls, and the
 * page stack TZylNb by page name and index. The difference between the user and the code runs
 * through it: a mouse press asks OnChange for permission and reports through OnClick, while
 * SetTabIndex selects without either. Mouse positions are derived from the places the tab set
 * itself reports after Indelen, so the tests do not depend on the width of a font.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "platform/beep.h"
#include "tests/support/kleurmeting.h"
#include "ui/controls/nbtabset.h"
#include "ui/controls/zylnb.h"

namespace {

const QStringList kVerkrijger = {"Persoon", "Verkr.", "Legaat", "Leg 2", "Fict 1", "F2",
                                  "F3",      "F4",     "BOR",    "BOR 2", "Tax"};

// A shown window with four tabs, all of them active, and counters on both handlers. The window
// owns ts through its parent pointer, so nothing deletes it here.
struct TabFixture : ::testing::Test {
  QWidget venster;
  TNbTabset* ts = new TNbTabset(&venster);
  int vragen = 0, klikken = 0;
  // The answer the OnChange handler gives; set it to false to have the next click refused.
  bool toestaan = true;
  void SetUp() override {
    ts->resize(600, 24);
    ts->SetTabActive({"Een", "Twee", "Drie", "Vier"});
    ts->SetTabs({"Een", "Twee", "Drie", "Vier"});
    // Assigned only after SetTabs, so the first tab being selected there is not in the counts and
    // both start at 0 in each test.
    ts->OnChange = [this](TNbTabset*, int, bool& mag) {
      ++vragen;
      mag = toestaan;
    };
    ts->OnClick = [this](TNbTabset*) { ++klikken; };
    venster.resize(620, 60);
    venster.show();
    // Lays the tabs out once the window has its size and is shown, because midden reads the places
    // straight from Plekken.
    ts->Indelen();
  }
  // A point halfway along the tab and two pixels above its lower edge, well inside the tab
  // whatever the slant of its sides.
  QPoint midden(int plek) const {
    const auto& t = ts->Plekken()[plek];
    return {t.x + t.breedte / 2, ts->TabHoogte() - 2};
  }
};

}  // namespace

TEST_F(TabFixture, IndexOutOfBoundsIsRefused) {
  EXPECT_EQ(ts->TabIndex(), 0);  // assigning tabs selects the first
  // The two values just outside the allowed range: with four tabs -1 (nothing selected) to 3 are
  // accepted.
  for (int i : {-2, 4}) {
    SCOPED_TRACE(i);
    try {
      ts->SetTabIndex(i);
      ADD_FAILURE() << "no error";
    } catch (const ETabsetFout& f) {
      EXPECT_STREQ(f.what(), "Tab index out of bounds");
    }
    EXPECT_EQ(ts->TabIndex(), 0);
  }
  ts->SetTabIndex(-1);
  EXPECT_EQ(ts->TabIndex(), -1);
}

TEST_F(TabFixture, MouseAsksAndClicksCodeDoesNeither) {
  QTest::mouseClick(ts, Qt::LeftButton, {}, midden(2));
  EXPECT_EQ(ts->TabIndex(), 2);
  EXPECT_EQ(vragen, 1);
  EXPECT_EQ(klikken, 1);
  toestaan = false;
  QTest::mouseClick(ts, Qt::LeftButton, {}, midden(1));
  EXPECT_EQ(ts->TabIndex(), 2);
  EXPECT_EQ(klikken, 1);
  // The handler would still refuse here, yet the selection moves: code is not asked. vragen stays
  // at 2, one for each of the two clicks above.
  ts->SetTabIndex(3);
  EXPECT_EQ(ts->TabIndex(), 3);
  EXPECT_EQ(vragen, 2);
  EXPECT_EQ(klikken, 1);
  // Right button and presses below the tabs change nothing.
  toestaan = true;
  QTest::mouseClick(ts, Qt::RightButton, {}, midden(0));
  QTest::mouseClick(ts, Qt::LeftButton, {}, QPoint(midden(0).x(), ts->TabHoogte() + 2));
  EXPECT_EQ(ts->TabIndex(), 3);
}

TEST_F(TabFixture, TheSpanWidensByHalfTheEdgeBelowAndAThirdAbove) {
  const auto& t = ts->Plekken()[1];
  const int h = ts->TabHoogte();
  const int ew = TNbTabset::EdgeWidth();  // 9: 4 below, 3 above
  struct Geval {
    const char* waarom;
    QPoint punt;
    int verwacht;
  };
  const Geval gevallen[] = {
      {"lower half, 4 left of the tab", {t.x - ew / 2, h - 1}, 1},
      {"upper half, 3 left of the tab", {t.x - ew / 3, 1}, 1},
      {"upper half, 4 left: in the gap, nothing", {t.x - ew / 2, 1}, 3},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // Starting from tab 3 tells a hit from a miss: a press on the widened span gives 1, one in the
    // gap leaves 3.
    ts->SetTabIndex(3);
    QTest::mouseClick(ts, Qt::LeftButton, {}, g.punt);
    EXPECT_EQ(ts->TabIndex(), g.verwacht);
  }
}

TEST_F(TabFixture, AnInactiveTabBeepsAndStays) {
  platform::ScopedCountingBeeper piep;
  // Activity goes by caption, not by index: Twee (1) and Vier (3) are missing from this list and
  // so become inactive.
  ts->SetTabActive({"Een", "Drie"});
  QTest::mouseClick(ts, Qt::LeftButton, {}, midden(1));
  EXPECT_EQ(ts->TabIndex(), 0);
  EXPECT_EQ(piep.service.count(), 1);
  EXPECT_EQ(klikken, 0);
  ts->SetTabIndex(3);  // in code: no question asked, still refused
  EXPECT_EQ(ts->TabIndex(), 0);
  EXPECT_EQ(piep.service.count(), 2);
  // The one question comes from the mouse click: OnChange was asked although the tab was then
  // refused. The refused SetTabIndex added a beep but no question.
  EXPECT_EQ(vragen, 1);
}

// Every caption stands out from its tab whatever text colour the tab set
// was given; the tab of a page that does not apply is plainly fainter and
// still readable, also on the white and orange tabs of the light schemes
// (a fixed silver hardly showed there).
TEST_F(TabFixture, CaptionsStandOutFromTheirTabAndAnInactiveOneFadesReadably) {
  struct Geval {
    const char* waarom;
    QColor gekozen, ander, tekst;
  };
  const Geval gevallen[] = {
      {"Aqua: white tabs", QColor(0, 255, 255), Qt::white, Qt::black},
      {"Oranje: orange tabs", QColor(255, 224, 170), QColor(255, 153, 0), Qt::black},
      {"Blauw: teal tabs, white text", QColor(0, 0, 128), QColor(0, 128, 128), Qt::white},
      {"Zwart: navy tabs", Qt::black, QColor(0, 0, 128), QColor(246, 246, 246)},
      {"a text as light as its tab", QColor(0, 0, 128), Qt::white, QColor(240, 240, 240)},
  };
  // Leaves out Drie, so that one image holds the three cases measured below: tab 0 selected, tab 1
  // active but not selected, tab 2 inactive.
  ts->SetTabActive({"Een", "Twee", "Vier"});
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    ts->SetSelectedColor(g.gekozen);
    ts->SetUnselectedColor(g.ander);
    ts->SetSelectedTextcolor(g.tekst);
    const QImage beeld = ts->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto meet = [&](int plek) {
      const auto& t = ts->Plekken()[plek];
      // The rectangle is drawn in from the tab's sides, top and bottom, to keep border lines out
      // of the contrast of the caption.
      return kleurmeting::TekstContrast(beeld, QRect(t.x + 1, 3, t.breedte - 2, ts->TabHoogte() - 5));
    };
    const double gekozen = meet(0), aan = meet(1), uit = meet(2);
    EXPECT_GE(gekozen, 3.0);
    EXPECT_GE(aan, 3.0);
    EXPECT_GE(uit, 2.0);
    // The limit is relative to the active neighbour: with a contrast of 10 there, the inactive
    // caption may have at most 7. At the lowest allowed 3 that leaves only 2.0 to 2.1.
    EXPECT_LE(uit, 0.7 * aan);
  }
}

TEST_F(TabFixture, ListChangesKeepTheSelection) {
  ts->SetTabIndex(2);
  // The list becomes Een, Nieuw, Twee, Drie, Vier: Drie moves from 2 to 3 and the selection moves
  // with it. The deletions below leave Vier at 3, then Twee at 2 as the new last.
  ts->Tabs().Insert(1, "Nieuw");
  EXPECT_EQ(ts->TabIndex(), 3);
  EXPECT_EQ(ts->Tabs()[3], "Drie");
  ts->Tabs().Delete(3);  // the selected tab: same index, click fired
  EXPECT_EQ(ts->TabIndex(), 3);
  EXPECT_EQ(klikken, 1);
  ts->Tabs().Delete(3);  // selected was the last: moves to the new last
  EXPECT_EQ(ts->TabIndex(), 2);
  EXPECT_EQ(klikken, 2);
  ts->Tabs().Delete(0);  // another tab: no click
  EXPECT_EQ(klikken, 2);
  ts->Tabs().Clear();
  EXPECT_EQ(ts->TabIndex(), -1);
}

TEST(Tabset, ElevenTabsInANarrowSetScroll) {
  QWidget venster;
  auto* ts = new TNbTabset(&venster);
  ts->resize(200, 24);
  ts->SetTabActive(kVerkrijger);
  ts->SetTabs(kVerkrijger);
  venster.show();
  ts->Indelen();
  ASSERT_TRUE(ts->Scroller()->isVisible());
  EXPECT_LT(ts->VisibleTabs(), 11);
  EXPECT_FALSE(ts->Scroller()->LinksKan());
  EXPECT_TRUE(ts->Scroller()->RechtsKan());
  // The right arrow moves the first visible tab.
  auto* sc = ts->Scroller();
  // Three pixels from the right side of the scroller, which falls on its right arrow.
  QTest::mouseClick(sc, Qt::LeftButton, {}, QPoint(sc->width() - 3, 5));
  ts->Indelen();
  EXPECT_EQ(ts->FirstIndex(), 1);
  EXPECT_TRUE(sc->LinksKan());

  // Selecting the last tab in code moves the first visible tab on; the
  // backward fit counts text widths without margins, so it may overshoot.
  ts->SetTabIndex(10);
  ts->Indelen();
  EXPECT_GT(ts->FirstIndex(), 1);
  EXPECT_LE(ts->FirstIndex(), 10);
  // Back to the first: it becomes the first visible.
  ts->SetTabIndex(0);
  EXPECT_EQ(ts->FirstIndex(), 0);
}

TEST(Tabset, AltLetterSelectsInCode) {
  QWidget venster;
  auto* ts = new TNbTabset(&venster);
  ts->resize(400, 24);
  ts->SetTabActive({"&Persoon", "&Legaat", "&Tax"});
  ts->SetTabs({"&Persoon", "&Legaat", "&Tax"});
  int klikken = 0;
  ts->OnClick = [&](TNbTabset*) { ++klikken; };
  venster.show();
  venster.activateWindow();
  (void)QTest::qWaitForWindowActive(&venster);
  // The key goes to the window and not to the tab set, so the letter has to work without the tabs
  // having the focus. T matches the letter marked in &Tax; the Q further down matches none and
  // leaves the selection.
  QTest::keyClick(&venster, Qt::Key_T, Qt::AltModifier);
  EXPECT_EQ(ts->TabIndex(), 2);
  EXPECT_EQ(klikken, 0);
  QTest::keyClick(&venster, Qt::Key_Q, Qt::AltModifier);
  EXPECT_EQ(ts->TabIndex(), 2);
}

TEST(Tabset, SmallScreenMeasures) {
  TNbTabset::PasAanVoorKleinScherm();
  EXPECT_EQ(TNbTabset::EdgeWidth(), 7);
  EXPECT_EQ(TNbTabset::TekstMarge(), 8);
  // The measures belong to the class and not to one tab set, so they must be put back here: other
  // tests count on an edge of 9.
  TNbTabset::HerstelMaten();
  EXPECT_EQ(TNbTabset::EdgeWidth(), 9);
}

TEST(ZylNb, NamedPages) {
  TZylNb nb;
  nb.AddPage("Persoon");
  TPage* legaat = nb.AddPage("Legaat");
  EXPECT_EQ(nb.Pages(), (QStringList{"Persoon", "Legaat"}));
  EXPECT_TRUE(nb.SetActivePage("Legaat"));
  EXPECT_EQ(nb.currentWidget(), legaat);
  // An unknown name is reported by the return value and leaves the current page in place.
  EXPECT_FALSE(nb.SetActivePage("Geen"));
  EXPECT_EQ(nb.ActivePage(), "Legaat");
  // An index past the two pages ends at 1, the last page, which is also the one already active.
  nb.SetPageIndex(5);
  EXPECT_EQ(nb.PageIndex(), 1);
}
