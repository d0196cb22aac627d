/*
 * Drives a TDoos box through its grid with key presses and focus changes, and checks what reaches
 * the TKaart records. The box takes its cards from a pool that the fixture fills: VoegKaartToe
 * takes a free card and fills in its code, status and value, after which text typed in a grid row
 * ends up in that card. Beeps and messages go to recording services, so the tests can count them.
 */
#include "ui/controls/grid/doos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "tests/ui/controls/grid/kolomscherm.h"

namespace {

using gridtest::Scherm;

// The texts in a card start with their length: p[0] holds it and the characters follow from p[1],
// so 3, 'A', 'B', 'C' reads as "ABC". No closing zero is relied on.
std::string KorteTekst(const std::uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

// A pool of n free cards, a box that shows the main text and integers 2
// and 1 (in the column table's order), on a shown window.
struct DoosScherm {
  // Declared before the window, so the recording services are in place before the box is built and
  // remain until the window has been destroyed.
  platform::ScopedCountingBeeper piep;
  platform::ScopedRecordingMessages berichten;
  bindingtest::BindingOmgeving omgeving;
  QWidget w;
  std::vector<std::unique_ptr<TKaart>> kaarten;
  TKaartPool pool;
  TDoos* doos;
  QLineEdit* na;
  explicit DoosScherm(int vrij) {
    for (int i = 0; i < vrij; ++i) {
      kaarten.push_back(std::make_unique<TKaart>());
      // The pool holds bare pointers; the cards themselves belong to kaarten.
      pool.kaarten[static_cast<std::size_t>(i)] = kaarten.back().get();
    }
    w.resize(900, 400);
    doos = new TDoos(&w);
    doos->setGeometry(10, 10, 800, 200);
    TKaartCodeDef def;
    def.code[0] = 3;
    def.code[1] = 'A', def.code[2] = 'B', def.code[3] = 'C';
    def.toonGetal[0] = 1;
    def.toonGetal[1] = 1;
    // Gives the order of the integer columns: after the main text in column 0 comes integer 2 in
    // column 1 and integer 1 in column 2.
    doos->SetKolomTabel({2, 1});
    doos->SetCodeDef(def);
    doos->SetPool(&pool);
    doos->SetWaarde('x');
    na = new QLineEdit(&w);
    na->setGeometry(10, 300, 100, 20);
    w.show();
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w);
  }
};

TEST(Doos, GetypteWaardenInDeKaart) {
  DoosScherm s(10);
  TDsGrid* g = s.doos->Grid();
  ASSERT_EQ(g->KolomCount(), 3);
  ASSERT_TRUE(s.doos->VoegKaartToe());
  TKaart& k = *s.kaarten[0];
  EXPECT_EQ(k.status, 2);
  EXPECT_EQ(KorteTekst(k.code), "ABC");
  EXPECT_EQ(k.waarde, 'x');
  Scherm::Focus(g, 0, 0);
  Scherm::Typ(g, "Schuur");
  Scherm::Toets(g, Qt::Key_Tab);
  Scherm::Typ(g, "12");  // integer 2 comes first in the column table
  Scherm::Toets(g, Qt::Key_Tab);
  Scherm::Typ(g, "7");
  // Tab stores the earlier cells by leaving them, but the last one is still being edited, so its
  // "7" has to be stored explicitly.
  g->ControleerCel();
  EXPECT_EQ(KorteTekst(k.tekst1), "Schuur");
  // getallen counts from 0, so integer 2 is in getallen[1] and integer 1 in getallen[0].
  EXPECT_EQ(k.getallen[1], 12);
  EXPECT_EQ(k.getallen[0], 7);
}

TEST(Doos, VerlatenNaarBenedenVoegtKaartenToe) {
  DoosScherm s(10);
  TDsGrid* g = s.doos->Grid();
  ASSERT_TRUE(s.doos->VoegKaartToe());
  Scherm::Focus(g, 2, 0);
  // Tab past the last cell: fewer than MaxRijCount - 1 = 3 cards exist.
  Scherm::Toets(g, Qt::Key_Tab);
  EXPECT_EQ(s.doos->Kaarten().size(), 2u);
  EXPECT_EQ(g->Row(), 1);
  EXPECT_TRUE(g->InplaceEditor()->hasFocus() || g->hasFocus());
  Scherm::Focus(g, 2, 1);
  Scherm::Toets(g, Qt::Key_Tab);
  EXPECT_EQ(s.doos->Kaarten().size(), 3u);
  Scherm::Focus(g, 2, 2);
  Scherm::Toets(g, Qt::Key_Tab);
  EXPECT_EQ(s.doos->Kaarten().size(), 3u);  // three cards: the grid is left
  // Lets pending events be handled first, so that the focus has settled on the next control before
  // it is checked.
  QApplication::processEvents();
  EXPECT_TRUE(s.na->hasFocus());
}

TEST(Doos, VolleBakShiftF1EnAlleenLezen) {
  DoosScherm s(1);
  ASSERT_TRUE(s.doos->VoegKaartToe());
  // The only card in the pool is in use, so the second call fails with a single message and adds
  // neither a card nor a grid row.
  EXPECT_FALSE(s.doos->VoegKaartToe());
  ASSERT_EQ(s.berichten.service.calls().size(), 1u);
  EXPECT_EQ(s.berichten.service.calls()[0].text,
            "De kaartenbak is vol. Er kunnen geen nieuwe kaarten meer toegevoegd worden.");
  EXPECT_EQ(s.doos->Kaarten().size(), 1u);
  EXPECT_EQ(s.doos->Grid()->RijCount(), 1);

  TDsGrid* g = s.doos->Grid();
  Scherm::Focus(g, 0, 0);
  // Forgets earlier beeps, so that the count covers Shift+F1 alone.
  s.piep.service.clear();
  Scherm::Toets(g, Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_EQ(s.piep.service.count(), 1);

  s.doos->ZetAlleenLezen(true);
  EXPECT_TRUE(g->AlleenLezen());
  EXPECT_TRUE(g->AlleKolommenReadonly());
  // Labels and lines exist hidden and detached.
  EXPECT_EQ(s.doos->findChild<TDsCalc*>("DsCalc18")->KolomNr(), -1);
  EXPECT_FALSE(s.doos->Lijn(0)->isVisible());
}

}  // namespace
