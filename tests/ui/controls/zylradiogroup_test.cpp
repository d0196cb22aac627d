/*
 * Checks the radio group from three sides: the value behind the chosen button, the keyboard, and
 * the placing of the buttons. A choice is an index, with -1 for none, which the group translates
 * to a character or a number when a value is loaded or read. With nothing chosen the group itself
 * has the focus; once a choice is made by key, the chosen button has it. The keyboard tests
 * therefore send their keys to whichever widget is focused at that moment. Layout tests compare
 * the buttons' geometry with their size hints or with a second group.
 */
#include "ui/controls/zylradiogroup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "bindingfakes.h"
#include "ui/controls/varlist.h"
#include "venster.h"

namespace {

using namespace wtAlg32;

// Makes the record for a value of one character, the kind the tests below load into a group.
TWaardeRec Teken(const std::string& t) {
  TWaardeRec w;
  w.Soort = val1KarStr;
  w.Tekst = t;
  return w;
}

TEST(TZylRadioGroup, AYesNoGroupComparesHotCharactersExactly) {
  TZylRadioGroup g;
  g.SetSoortgroep(sgNeeJa);
  // One character for each button, in button order: n belongs to "Nee" (0) and j to "Ja" (1).
  g.SetEnabledChars("nj");
  g.SetWaarde(Teken("j"));
  EXPECT_EQ(g.ItemIndex(), 1);
  EXPECT_TRUE(g.Knop(1)->isChecked());
  // No button answers to a capital J. The value is not ignored: the earlier choice is cleared.
  g.SetWaarde(Teken("J"));
  EXPECT_EQ(g.ItemIndex(), -1);
  EXPECT_FALSE(g.Knop(1)->isChecked());
  g.SetItemIndex(0);  // the user chooses "Nee"
  TWaardeRec w;
  g.GetWaarde(w);
  // Read back as valJN, although the value was loaded as val1KarStr: the sort of group decides the
  // kind.
  EXPECT_EQ(w.Soort, valJN);
  EXPECT_EQ(w.Tekst, "n");
}

TEST(TZylRadioGroup, EnabledCharsUnchecksAndDisablesAButton) {
  TZylRadioGroup g;
  g.SetSoortgroep(sgJaNee);
  g.SetItemIndex(0);
  // Leaves only "Nee" to choose. "Ja" was chosen, so its choice is dropped along with its being
  // enabled.
  g.SetEnabledChars("N");  // stored lower-cased
  EXPECT_EQ(g.EnabledChars(), "n");
  EXPECT_EQ(g.ItemIndex(), -1);
  EXPECT_FALSE(g.Knop(0)->isChecked());
  EXPECT_FALSE(g.Knop(0)->isEnabled());
  EXPECT_TRUE(g.Knop(1)->isEnabled());
  g.SetItemIndex(0);  // a disabled button cannot be chosen
  EXPECT_EQ(g.ItemIndex(), -1);
}

TEST(TZylRadioGroup, ValueCharactersIndexesAndOffsets) {
  TZylRadioGroup codes;
  codes.SetItems({"&Eerste", "Tweede", "Derde", "Vierde"});
  // The hot character is in lower case and without the ampersand; an item without an ampersand
  // uses its first letter.
  EXPECT_EQ(codes.HotChar(0), 'e');
  EXPECT_EQ(codes.HotChar(1), 't');
  // Gives the buttons value characters of their own by position, so index 2 reads as "3" and "4"
  // selects index 3.
  codes.SetReturnedChars("1234");
  codes.SetItemIndex(2);
  EXPECT_EQ(codes.SelectedCh(), "3");
  codes.SetSelectedCh("4");
  EXPECT_EQ(codes.ItemIndex(), 3);

  TZylRadioGroup getal;
  getal.SetItems({"Een", "Twee", "Drie"});
  // The offset is added to the index on reading and taken off on loading: value 1 selects index 0,
  // which reads back as 1.
  getal.SetZerobasedOffset(1);
  TWaardeRec w;
  w.Soort = valInt;
  w.Getal = 1;
  getal.SetWaarde(w);
  EXPECT_EQ(getal.ItemIndex(), 0);
  TWaardeRec terug;
  getal.GetWaarde(terug);
  EXPECT_EQ(terug.Soort, valInt);
  EXPECT_EQ(terug.Getal, 1);
  w.Soort = valExt;  // another kind keeps the choice
  getal.SetWaarde(w);
  EXPECT_EQ(getal.ItemIndex(), 0);

  // Changing the items keeps the choice by its value character.
  TZylRadioGroup mv;
  mv.SetSoortgroep(sgManVrouw);
  mv.SetSelectedCh("v");
  mv.SetItems({"Onbekend", "Vrouw", "Man"});
  EXPECT_EQ(mv.ItemIndex(), 1);
}

TEST(TZylRadioGroup, AChangeDuringLoadingStoresNothing) {
  bindingtest::BindingOmgeving omg;
  TZylRadioGroup g;
  g.SetSoortgroep(sgNeeJa);
  TKorteTekst<1> antwoord;
  antwoord.set("j");
  // Binding comes first, since ToonAlleVariabelen below loads the group from the variable it was
  // bound to.
  KoppelRadioGroupChar(&g, TVariabele::Van(antwoord), 1);
  EXPECT_EQ(g.ItemNr(), 1);
  ToonAlleVariabelen();
  EXPECT_EQ(g.ItemIndex(), 1);
  // Loading moved the choice to index 1, yet it does not count as a change by the user: nothing is
  // reported and the changed flag stays off.
  EXPECT_EQ(omg.form.Aantal1428(), 0);
  EXPECT_FALSE(GegevensGewijzigd);
  // The same kind of change made outside loading does reach the variable and is reported once.
  g.SetItemIndex(0);
  EXPECT_EQ(antwoord.get(), "n");
  EXPECT_EQ(omg.form.Aantal1428(), 1);
}

// A window with a group of three buttons between the neighbours voor and na, entered with nothing
// chosen.
struct GroepVenster {
  controltest::Venster v;
  TZylRadioGroup* g;
  GroepVenster() {
    g = new TZylRadioGroup(&v.w);
    g->SetItems({"&Ja", "&Nee", "&Onbekend"});
    // Follows SetItems, with one character for each of the three items, so all the buttons can be
    // chosen.
    g->SetEnabledChars("jno");
    v.Zet(g);
    g->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
  }
  // Asked anew for every key, because the focus moves between the group and its buttons as the
  // choice changes.
  QWidget* Focus() const { return QApplication::focusWidget(); }
};

TEST(TZylRadioGroup, RightAndLeftCheckTheNextAndPreviousButton) {
  GroepVenster gv;
  QTest::keyClick(gv.Focus(), Qt::Key_Right);  // nothing checked: the first
  EXPECT_EQ(gv.g->ItemIndex(), 0);
  QTest::keyClick(gv.Focus(), Qt::Key_Right);
  EXPECT_EQ(gv.g->ItemIndex(), 1);
  // The focus goes along with the choice, so the next key arrives at the newly checked button.
  EXPECT_EQ(gv.Focus(), gv.g->Knop(1));
  QTest::keyClick(gv.Focus(), Qt::Key_Left);
  EXPECT_EQ(gv.g->ItemIndex(), 0);
  // Back to no choice, with the focus on the group, so that Left has no checked button to start
  // from.
  gv.g->SetItemIndex(-1);
  gv.g->setFocus();
  QTest::keyClick(gv.Focus(), Qt::Key_Left);  // nothing checked: the last
  EXPECT_EQ(gv.g->ItemIndex(), 2);
}

// Space chooses: on the group with nothing chosen the first button that
// may be chosen (a disabled first one is passed over), on a button that
// very button; it never clears a choice.
TEST(TZylRadioGroup, SpaceChoosesTheFocusedButtonOrTheFirstOne) {
  {
    GroepVenster gv;
    // With nothing chosen the group itself holds the focus, which is the starting point of this
    // case.
    ASSERT_EQ(gv.Focus(), gv.g);
    QTest::keyClick(gv.Focus(), Qt::Key_Space);
    EXPECT_EQ(gv.g->ItemIndex(), 0);
    EXPECT_EQ(gv.Focus(), gv.g->Knop(0));
    // Now the focus is on the checked button, and a second Space leaves it checked.
    QTest::keyClick(gv.Focus(), Qt::Key_Space);
    EXPECT_EQ(gv.g->ItemIndex(), 0);
  }
  {
    GroepVenster gv;
    // Without j the first button is disabled, so Space has to pass over it to index 1.
    gv.g->SetEnabledChars("no");
    gv.g->setFocus();
    QTest::keyClick(gv.Focus(), Qt::Key_Space);
    EXPECT_EQ(gv.g->ItemIndex(), 1);
  }
  {
    // A button that has the focus without being chosen (clicked away and
    // back by the mouse): Space chooses it.
    GroepVenster gv;
    gv.g->SetItemIndex(0);
    // Only the focus moves to the third button; the choice is still the first one when Space is
    // pressed.
    gv.g->Knop(2)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(gv.Focus(), Qt::Key_Space);
    EXPECT_EQ(gv.g->ItemIndex(), 2);
  }
}

TEST(TZylRadioGroup, DownTabAndEnterLeaveForwardUpLeavesBackward) {
  for (Qt::Key toets : {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Return}) {
    SCOPED_TRACE(toets);
    GroepVenster gv;
    QTest::keyClick(gv.Focus(), Qt::Key_N);  // checks and focuses "Nee"
    ASSERT_EQ(gv.Focus(), gv.g->Knop(1));
    // A global that keeps its value between passes. Without the reset, the 1 left by the previous
    // key would satisfy the check below.
    FocusRichting = 0;
    QTest::keyClick(gv.Focus(), toets);
    QApplication::processEvents();
    EXPECT_TRUE(gv.v.na->hasFocus());
    EXPECT_EQ(FocusRichting, 1);
  }
  // A new window with nothing chosen, so Up leaves from the group itself and not from a button.
  GroepVenster gv;
  QTest::keyClick(gv.Focus(), Qt::Key_Up);
  QApplication::processEvents();
  EXPECT_TRUE(gv.v.voor->hasFocus());
  EXPECT_EQ(FocusRichting, 2);
}

TEST(TZylRadioGroup, AHotCharacterChecksAndBackspaceClearsUnlessMustBeSelected) {
  GroepVenster gv;
  QTest::keyClick(gv.Focus(), Qt::Key_O, Qt::NoModifier);
  EXPECT_EQ(gv.g->ItemIndex(), 2);
  QTest::keyClick(gv.Focus(), Qt::Key_Backspace);
  EXPECT_EQ(gv.g->ItemIndex(), -1);
  // With the choice gone there is no checked button to hold the focus, so it returns to the group.
  EXPECT_EQ(gv.Focus(), gv.g);
  gv.g->SetMustBeSelected(true);
  QTest::keyClick(gv.Focus(), Qt::Key_N);
  EXPECT_EQ(gv.g->ItemIndex(), 1);
  QTest::keyClick(gv.Focus(), Qt::Key_Delete);
  EXPECT_EQ(gv.g->ItemIndex(), 0);  // the first instead of none
}

TEST(TZylRadioGroup, EnteringReportsTheGroupAndTabBringsTheFocusToTheCheckedButton) {
  bindingtest::BindingOmgeving omg;
  controltest::Venster v;
  auto* g = new TZylRadioGroup(&v.w);
  g->SetSoortgroep(sgNeeJa);
  g->SetItemIndex(1);
  v.Zet(g);
  v.voor->setFocus();
  QApplication::processEvents();
  // Forgets what was sent while the window was being set up, so that the count below covers only
  // the Tab.
  omg.form.verzonden.clear();
  QTest::keyClick(v.voor, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), g->Knop(1));
  // Focus lands on a button inside the group, but entering is reported once.
  ASSERT_EQ(omg.form.verzonden.size(), 1u);
  EXPECT_EQ(omg.form.verzonden[0].msg, 1442);
  // The message carries the address of the group, not that of the button that got the focus.
  EXPECT_EQ(omg.form.verzonden[0].w, reinterpret_cast<std::intptr_t>(g));
}

TEST(TZylRadioGroup, TheLockDisablesEveryButtonUnlessIgnored) {
  TZylRadioGroup g;
  g.SetSoortgroep(sgJaNee);
  g.SetItemIndex(0);
  g.ZetAlleenLezen(true);
  EXPECT_FALSE(g.Knop(0)->isEnabled());
  EXPECT_FALSE(g.Knop(1)->isEnabled());
  EXPECT_EQ(g.ItemIndex(), 0);  // the answer stays shown
  // Takes effect at once on a group that is already locked, and setting the lock again below
  // disables nothing.
  g.SetNegeerAlleenLezen(true);
  EXPECT_TRUE(g.Knop(0)->isEnabled());
  g.ZetAlleenLezen(true);
  EXPECT_TRUE(g.Knop(1)->isEnabled());
}

TEST(TZylRadioGroup, AnUnboundGroupWritesItsDirectVariableAndReports) {
  TZylRadioGroup g;
  g.SetSoortgroep(sgJaNee);
  TKorteTekst<1> direct;
  int gemeld = 0;
  // Used by a group that has no binding: the choice is written straight to this variable.
  g.ZetDirecteVariabele(TVariabele::Van(direct));
  g.OnDataModify = [&] { ++gemeld; };
  g.SetItemIndex(1);
  // In a sgJaNee group index 1 is "Nee", whose value character is n.
  EXPECT_EQ(direct.get(), "n");
  EXPECT_EQ(gemeld, 1);
}

}  // namespace

namespace {

TEST(TZylRadioGroupLayout, VerticalColumnsAndTabbedItems) {
  TZylRadioGroup g;
  g.SetArrangement(baVertical);
  g.SetItems({"Een", "Twee", "Drie"});
  EXPECT_EQ(g.Knop(0)->x(), g.GapHorz());
  EXPECT_EQ(g.Knop(0)->y(), 1);  // 1 + GapVert div 2
  EXPECT_EQ(g.Knop(1)->y(), g.Knop(0)->y() + g.Knop(0)->height() + g.GapVert());
  // The group ends just below its last button, with a margin of 1 + GapVert.
  EXPECT_EQ(g.height(), g.Knop(2)->y() + g.Knop(2)->height() + 1 + g.GapVert());

  TZylRadioGroup twee;
  twee.SetArrangement(baTwoCols);
  twee.SetItems({"A", "B", "C", "D", "E"});  // (5 - 1) div 2 = 2: items 0..2 first
  // Five items split after index 2, so item 2 is still in the first column and item 3 starts the
  // second one at the top.
  EXPECT_EQ(twee.Knop(2)->x(), twee.Knop(0)->x());
  EXPECT_GT(twee.Knop(3)->x(), twee.Knop(2)->x());
  EXPECT_EQ(twee.Knop(3)->y(), twee.Knop(0)->y());

  TZylRadioGroupExt ext;
  ext.SetOldHorzSizingMethod(false);
  ext.SetItems({"Ja", "Nee"});
  // Tab positions are given as text, one for each item, and become the x of the buttons once
  // SetItemTabbed turns them on.
  ext.SetItemTabs({"10", "90"});
  ext.SetItemTabbed(true);
  EXPECT_EQ(ext.Knop(0)->x(), 10);
  EXPECT_EQ(ext.Knop(1)->x(), 90);
}

}  // namespace

namespace {

// Each button is as wide as the style needs for its indicator and whole
// caption ("Ja" showed as "J"), in every arrangement, and no two buttons
// overlap.
TEST(TZylRadioGroup, EveryButtonShowsItsWholeCaptionInEachArrangement) {
  struct Geval {
    const char* waarom;
    TSoortGroep soort;
    TArrangement schikking;
  };
  const Geval gevallen[] = {
      {"Nee/Ja side by side", sgNeeJa, baHorizontal},
      {"Ja/Nee under each other", sgJaNee, baVertical},
      {"Man/Vrouw in two columns", sgManVrouw, baTwoCols},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TZylRadioGroup groep;
    groep.SetSoortgroep(g.soort);
    groep.SetArrangement(g.schikking);
    ASSERT_EQ(groep.Count(), 2);
    for (int i = 0; i < groep.Count(); ++i) {
      const TGroupButton* k = groep.Knop(i);
      SCOPED_TRACE(k->text().toStdString());
      // The size hint is what the current style asks for indicator and caption together, so the
      // check holds under any style.
      EXPECT_GE(k->width(), k->sizeHint().width());
      EXPECT_TRUE(groep.rect().contains(k->geometry())) << "inside its group";
    }
    // One comparison is enough, as the group was asserted to have two buttons.
    EXPECT_FALSE(groep.Knop(0)->geometry().intersects(groep.Knop(1)->geometry()));
  }
}

}  // namespace

namespace {

// A group styled in another font after it was made (a screen page made
// later gets the class font then) stands as a group made in that font: its
// buttons as wide as their captions now need, never lower than their
// circles, the group fitted to them.
TEST(TZylRadioGroupLayout, AGroupStyledInAnotherFontStandsAsOneMadeInIt) {
  struct Geval {
    const char* waarom;
    TArrangement schikking;
    // Selects the old way of sizing, in which buttons side by side get equal parts instead of a
    // width that follows the caption.
    bool oudeMaat;
    const char* letter;
    int grootte;
  };
  const Geval gevallen[] = {
      {"side by side, each as wide as its caption, larger", baHorizontal, false, "Arial", 14},
      {"side by side, each as wide as its caption, smaller", baHorizontal, false, "Courier New", 7},
      {"side by side, equal parts", baHorizontal, true, "Arial", 14},
      {"under each other", baVertical, false, "Times New Roman", 13},
      {"two columns", baTwoCols, false, "Arial", 12},
  };
  // Captions of very different lengths, so that a width left over from another font or another
  // button would show.
  const std::vector<std::string> items{"&Nee", "&Ja (echtgenoot)", "&Onbekend, nog na te gaan"};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    QFont f(QString::fromLatin1(g.letter));
    f.setPointSize(g.grootte);
    // Both groups go through the same steps, so the only difference between them is when the font
    // is set.
    auto maak = [&](TZylRadioGroup& groep) {
      groep.SetArrangement(g.schikking);
      groep.SetOldHorzSizingMethod(g.oudeMaat);
      groep.SetItems(items);
      // As a screen makes it: the second fit places the buttons in the
      // group's own height.
      groep.SetBestFit(true);
      groep.SetBestFit(true);
    };
    TZylRadioGroup meteen;
    // Here the font is set before there are any buttons; the other group gets it only after it has
    // been built and fitted.
    meteen.setFont(f);
    maak(meteen);
    TZylRadioGroup later;
    maak(later);
    later.setFont(f);
    EXPECT_EQ(later.size(), meteen.size());
    for (int i = 0; i < meteen.Count(); ++i) {
      SCOPED_TRACE(i);
      // Compares place and size together, so a button that has the right width but was not moved
      // along also fails.
      EXPECT_EQ(later.Knop(i)->geometry(), meteen.Knop(i)->geometry());
      // Equality with the other group would not notice a fault that both share, so the buttons are
      // also measured against their own size hints.
      EXPECT_GE(later.Knop(i)->width(), later.Knop(i)->sizeHint().width()) << "the whole caption shows";
      EXPECT_GE(later.Knop(i)->height(), later.Knop(i)->sizeHint().height()) << "the whole circle shows";
      EXPECT_TRUE(later.rect().contains(later.Knop(i)->geometry())) << "inside its group";
    }
  }
}

}  // namespace
