/*
 * Drives the binding list from coupling to storing. The tests couple fake controls and grids to
 * local variables with the Koppel functions, which give them item numbers from 1 upward.
 * ToonAlleVariabelen then carries the variables to the controls, and Bewaar or BewaarControlWaarde
 * carries a control's value back. The results are read from the variable itself, from globals such
 * as InvoerAkkoord and GegevensGewijzigd, and from the messages recorded by the fake form. Index 0
 * of the list is always occupied, so a list without bindings has a count of 1.
 */
#include "ui/controls/varlist.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <array>
#include <stdexcept>

#include "bindingfakes.h"
#include "platform/messages.h"
#include "platform/qt/events.h"
#include "ui/controls/controlfouten.h"
#include "ui/controls/nextcontrol.h"

namespace {

using namespace wtAlg32;
using bindingtest::BindingOmgeving;
using bindingtest::NepControl;
using bindingtest::NepGrid;

TEST(TVarList, NumbersAControlAGridRowByRowAndAControlAndFindsEachByDirectIndex) {
  BindingOmgeving omg;
  NepControl radio, box;
  NepGrid grid;
  TKorteTekst<1> a, b;
  std::array<TKorteTekst<10>, 2> tekst;
  std::array<std::int32_t, 2> getal{};
  std::array<long double, 2> bedrag{};
  KoppelGebondenControl(&radio, val1KarStr, TVariabele::Van(a), 1);
  for (int r = 0; r < 2; ++r) {
    KoppelKolomGridString(0, r, &grid, TVariabele::Van(tekst[r]), 10);
    KoppelKolomGridInteger(1, r, &grid, TVariabele::Van(getal[r]));
    KoppelKolomGridExtended(2, r, &grid, TVariabele::Van(bedrag[r]));
  }
  KoppelGebondenControl(&box, val1KarStr, TVariabele::Van(b), 1);

  // The radio takes number 1, the grid's 2 rows of 3 columns take 2 to 7, and the box takes 8.
  EXPECT_EQ(radio.nummer, 1);
  EXPECT_EQ(grid.ItemOffset(), 2);
  EXPECT_EQ(box.nummer, 8);
  // Count includes index 0, so 8 bound items give 9 and the valid numbers run from 1 to 8.
  ASSERT_EQ(Varlijst->Count(), 9);
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(Varlijst->GetItem(n)->nummer, n);
    EXPECT_EQ(Varlijst->ZoekIndex(n), n);
  }
  // The grid counts along a row before it goes down: number 4 is column 2 of row 0, and number 5
  // starts row 1.
  EXPECT_EQ(Varlijst->GetItem(4)->kolom, 2);
  EXPECT_EQ(Varlijst->GetItem(5)->rij, 1);
  EXPECT_EQ(Varlijst->GetItem(3)->valType, valInt);
  EXPECT_EQ(Varlijst->ZoekIndex(0), -1);
  EXPECT_EQ(Varlijst->ZoekIndex(9), -1);
}

TEST(TVarList, AVerticallyNumberedGridIsFoundByTheLinearSearch) {
  BindingOmgeving omg;
  NepGrid grid(nullptr, TNummerStyle::nsVert);
  grid.kolommen = {valInt, valInt};
  grid.kolomOffset = {0, 10};  // column 1 numbered from ItemOffset + 10
  std::array<std::int32_t, 4> v{};
  KoppelKolomGridInteger(0, 0, &grid, TVariabele::Van(v[0]));
  KoppelKolomGridInteger(1, 0, &grid, TVariabele::Van(v[1]));
  KoppelKolomGridInteger(0, 1, &grid, TVariabele::Van(v[2]));
  KoppelKolomGridInteger(1, 1, &grid, TVariabele::Van(v[3]));
  // Offset 1: numbers 1, 11, 2, 12 at indexes 1..4.
  EXPECT_EQ(Varlijst->ZoekIndex(1), 1);
  // The count is 5 here, so 11 is refused although the item at index 2 carries that number.
  EXPECT_EQ(Varlijst->ZoekIndex(11), -1);  // beyond the used count
  EXPECT_EQ(Varlijst->ZoekIndex(2), 3);    // item 2 carries 11: searched
  EXPECT_EQ(Varlijst->ZoekIndex(3), -1);

  grid.cellen[{0, 1}] = bindingtest::Getal(7);
  // Number 2 resolves to index 3, which is column 0 of row 1 and therefore v[2]. The message
  // carries the number 2 in the upper bits of l, not the index 3.
  BewaarControlWaarde(2, &grid);
  EXPECT_EQ(v[2], 7);
  EXPECT_EQ(omg.form.Aantal1428(), 1);
  EXPECT_EQ(omg.form.verzonden.back().l >> 16, 2);
}

// One field of each storage kind, stored through a fake control.
struct StoreGeval {
  const char* waarom;
  TvalType type;
  TWaardeRec begin;   // the variable before
  TWaardeRec invoer;  // what the control gives back
  // Whether the store writes the variable, raises both change flags and sends one message 1428.
  bool opgeslagen;
  // The variable afterwards; where nothing is stored this equals begin.
  TWaardeRec daarna;
};

TEST(BewaarControlWaarde, StoresOnlyARealChange) {
  using namespace bindingtest;
  const StoreGeval gevallen[] = {
      {"equal text", valTekst, Tekst("Jansen"), Tekst("Jansen"), false, Tekst("Jansen")},
      {"one letter in another case", valTekst, Tekst("Jansen"), Tekst("JAnsen"), true, Tekst("JAnsen")},
      {"text emptied", valTekst, Tekst("Jansen"), Tekst(""), true, Tekst("")},
      {"yes/no answer", valJN, Tekst("n"), Tekst("j", valJN), true, Tekst("j")},
      {"yes/no answer again", valJN, Tekst("j"), Tekst("j", valJN), false, Tekst("j")},
      // 100.000000005 lies within 1E-8 of 100; 100.01 does not.
      {"amount within 1E-8", valExt, Bedrag(100.0L), Bedrag(100.000000005L), false, Bedrag(100.0L)},
      {"amount by a cent", valExt, Bedrag(100.0L), Bedrag(100.01L), true, Bedrag(100.01L)},
      {"integer equal", valInt, Getal(5), Getal(5), false, Getal(5)},
      {"integer changed", valInt, Getal(5), Getal(-5), true, Getal(-5)},
  };
  for (const StoreGeval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // A new environment for each case starts the flags and the recorded messages afresh. The cases
    // that expect no change come after cases that raised the flags, so they depend on this.
    BindingOmgeving omg;
    NepControl ctl;
    TKorteTekst<40> tekst;
    std::int32_t getal = 0;
    // The amount is kept as a raw 10-byte extended, so it is bound through Ext80 and written and
    // read with the ext80 helpers.
    std::uint8_t ext[10] = {};
    TVariabele var;
    // The kind of the starting value picks the storage, not g.type: the valTekst and valJN cases
    // both end up in the text branch.
    if (g.begin.Soort == valInt) {
      getal = g.begin.Getal;
      var = TVariabele::Van(getal);
    } else if (g.begin.Soort == valExt) {
      platform::storeExt80(ext, g.begin.Bedrag);
      var = TVariabele::Van(returndata::Ext80{0}, ext);
    } else {
      tekst.set(g.begin.Tekst);
      var = TVariabele::Van(tekst);
    }
    KoppelGebondenControl(&ctl, g.type, var, 40);
    ctl.waarde = g.invoer;
    ctl.Bewaar();
    EXPECT_TRUE(InvoerAkkoord);
    EXPECT_EQ(GegevensGewijzigd, g.opgeslagen);
    EXPECT_EQ(UpdateNodig, g.opgeslagen);
    EXPECT_EQ(omg.form.Aantal1428(), g.opgeslagen ? 1 : 0);
    if (g.opgeslagen) {
      // The control is the only item and has number 1, so l is 1 << 16 = 65536 with nothing in the
      // lower bits.
      EXPECT_EQ(omg.form.verzonden[0].l, std::intptr_t{1} << 16);
    }
    if (g.daarna.Soort == valInt) {
      EXPECT_EQ(getal, g.daarna.Getal);
    } else if (g.daarna.Soort == valExt) {
      // The comparison is exact: after the case within 1E-8 the variable must still hold 100 and
      // not 100.000000005.
      EXPECT_EQ(platform::loadExt80(ext), g.daarna.Bedrag);
    } else {
      EXPECT_EQ(tekst.get(), g.daarna.Tekst);
    }
  }
}

TEST(BewaarControlWaarde, ATextIsCutToTheFieldAndTheMaximumLength) {
  BindingOmgeving omg;
  NepControl ctl;
  // A postcode field string[9] followed by a byte that must stay.
  std::uint8_t record[12] = {};
  // Byte 0 holds the length and bytes 1 to 9 the text, so byte 10 lies just past the field and
  // shows a store that runs over its capacity.
  record[10] = 0xAB;
  KoppelGebondenControl(&ctl, valTekst, TVariabele::Van(returndata::ShortStr<9>{0}, record), 9);
  ctl.waarde = bindingtest::Tekst("1234 AB XY");  // 10 characters
  ctl.Bewaar();
  EXPECT_EQ(record[0], 9);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(record + 1), 9), "1234 AB X");
  EXPECT_EQ(record[10], 0xAB);
  EXPECT_EQ(omg.form.Aantal1428(), 1);
  // Leaving it again with the same long text reports nothing.
  GegevensGewijzigd = false;
  // The comparison has to use the text as cut to 9 characters. Comparing all 10 with the stored 9
  // would report a change each time the control is left.
  ctl.Bewaar();
  EXPECT_FALSE(GegevensGewijzigd);
  EXPECT_EQ(omg.form.Aantal1428(), 1);

  // A maximum length below the capacity cuts further.
  NepControl kort;
  TKorteTekst<40> naam;
  // The field can hold 40 characters, but the maximum of 5 applies first.
  KoppelGebondenControl(&kort, valTekst, TVariabele::Van(naam), 5);
  kort.waarde = bindingtest::Tekst("Amsterdam");
  kort.Bewaar();
  EXPECT_EQ(naam.get(), "Amste");
}

TEST(TTransClass, AOneCharacterFieldLoadsAsACountedStringAndRetiredKindsAreNeverStored) {
  BindingOmgeving omg;
  NepControl jn, oud;
  TKorteTekst<1> antwoord;
  antwoord.set("j");
  long double echt = 3.0L;
  KoppelGebondenControl(&jn, valJN, TVariabele::Van(antwoord), 1);
  KoppelGebondenControl(&oud, valReal_, TVariabele::Van(echt));
  ToonAlleVariabelen(false);
  // The record handed to the control has kind val1KarStr, although the binding was made with
  // valJN.
  EXPECT_EQ(jn.geladen.Soort, val1KarStr);
  EXPECT_EQ(jn.geladen.Tekst, "j");
  // The retired kind loads an empty text record.
  EXPECT_EQ(oud.geladen.Soort, val1KarStr);
  EXPECT_EQ(oud.geladen.Tekst, "");
  // The control is still loaded once, with the empty text in place of the 3.0 in the variable.
  EXPECT_EQ(oud.laadTeller, 1);

  // Neither an ordinary amount nor a record that itself carries the retired kind may reach echt or
  // cause a message.
  oud.waarde = bindingtest::Bedrag(4.0L);
  oud.Bewaar();
  oud.waarde.Soort = valReal_;
  oud.Bewaar();
  EXPECT_EQ(echt, 3.0L);
  EXPECT_EQ(omg.form.Aantal1428(), 0);
}

TEST(BewaarControlWaarde, StoresNothingWhileLoadingNorForAForeignOrDisabledControl) {
  BindingOmgeving omg;
  NepControl ctl, ander;
  TKorteTekst<40> tekst;
  tekst.set("oud");
  KoppelGebondenControl(&ctl, valTekst, TVariabele::Van(tekst), 40);
  ctl.waarde = bindingtest::Tekst("nieuw");
  // A change event fired while the screen is loaded.
  ctl.bijLaden = [&] { ctl.Bewaar(); };
  // Bewaar runs from inside the load here. Storing at that moment would overwrite "oud" with the
  // text still standing in the control.
  ToonAlleVariabelen(true);
  EXPECT_EQ(tekst.get(), "oud");
  EXPECT_TRUE(InvoerAkkoord);
  ctl.bijLaden = nullptr;

  // Cleared first so that the change to true is visible: a store that is skipped still counts as
  // accepted input.
  InvoerAkkoord = false;
  BewaarControlWaarde(ctl.nummer, &ander);  // not the item's control
  EXPECT_TRUE(InvoerAkkoord);
  // Only number 1 is bound, so these two numbers have no item and the calls must do nothing.
  BewaarControlWaarde(MaxBindingNummer, &ctl);
  BewaarControlWaarde(99, &ctl);
  ctl.setEnabled(false);
  ctl.Bewaar();
  EXPECT_EQ(tekst.get(), "oud");
  EXPECT_EQ(omg.form.Aantal1428(), 0);
  // The same text is stored once the control is enabled, which shows that its state caused the
  // refusal and not its value.
  ctl.setEnabled(true);
  ctl.Bewaar();
  EXPECT_EQ(tekst.get(), "nieuw");
}

TEST(ToonAlleVariabelen, AThrowingSetterDoesNotBlockTheNextStore) {
  BindingOmgeving omg;
  NepControl fout, goed;
  TKorteTekst<40> a, b;
  KoppelGebondenControl(&fout, valTekst, TVariabele::Van(a), 40);
  KoppelGebondenControl(&goed, valTekst, TVariabele::Van(b), 40);
  fout.bijLaden = [] { throw EvalFout("Type fout"); };
  // The exception leaves ToonAlleVariabelen, and BezigMetLaden has to be cleared on the way out.
  // If it stayed set, later changes would be taken for events of a load and not be stored.
  EXPECT_THROW(ToonAlleVariabelen(false), EvalFout);
  EXPECT_FALSE(BezigMetLaden);
  goed.waarde = bindingtest::Tekst("x");
  goed.Bewaar();
  EXPECT_EQ(b.get(), "x");
}

TEST(ToonAlleVariabelen, ADisabledControlIsEnabledForItsLoadOnly) {
  BindingOmgeving omg;
  NepControl ctl;
  std::int32_t v = 12;
  KoppelGebondenControl(&ctl, valInt, TVariabele::Van(v));
  ctl.setEnabled(false);
  bool aanTijdensLaden = false;
  // The enabled state is sampled from inside the load, because before and after it the control is
  // disabled.
  ctl.bijLaden = [&] { aanTijdensLaden = ctl.isEnabled(); };
  ToonAlleVariabelen(false);
  EXPECT_TRUE(aanTijdensLaden);
  EXPECT_FALSE(ctl.isEnabled());
  EXPECT_EQ(ctl.geladen.Getal, 12);
}

TEST(BewaarControlWaardeInHandler, ShowsAnErrorOfTheUpdateCycleInsteadOfThrowing) {
  BindingOmgeving omg;
  // Message texts are recorded for the length of this scope, so the test can read them back.
  platform::ScopedRecordingMessages meldingen;
  NepControl ctl;
  std::int32_t v = 0;
  KoppelGebondenControl(&ctl, valInt, TVariabele::Van(v));
  // The fake form throws while it handles the change, as a failing recalculation would.
  omg.form.bijWijziging = [] { throw EZylFouten("Herberekening mislukt"); };
  ctl.waarde = bindingtest::Getal(3);
  EXPECT_NO_THROW(BewaarControlWaardeInHandler(ctl.nummer, &ctl));
  ASSERT_EQ(meldingen.service.calls().size(), 1u);
  EXPECT_EQ(meldingen.service.calls()[0].text, "Herberekening mislukt");
  // The variable is written before the form is told, so the new value stays in place when the
  // update fails.
  EXPECT_EQ(v, 3);
}

TEST(TVarList, BindingAVariableOfTheWrongTypeIsRefused) {
  BindingOmgeving omg;
  NepControl ctl;
  std::int32_t v = 0;
  TKorteTekst<5> t;
  EXPECT_THROW(KoppelGebondenControl(&ctl, valTekst, TVariabele::Van(v)), EKoppelFout);
  EXPECT_THROW(KoppelGebondenControl(&ctl, valInt, TVariabele::Van(t)), EKoppelFout);
  // A refused binding leaves no item behind: only index 0 is counted.
  EXPECT_EQ(Varlijst->Count(), 1);
}

TEST(TVarList, FocusableControlsSkipDisabledAndReadOnlyGridsAndLabels) {
  BindingOmgeving omg;
  QWidget venster;
  NepGrid uit(&venster), alleenLezen(&venster), goed(&venster);
  QLabel label(&venster);
  uit.setEnabled(false);
  alleenLezen.allesAlleenLezen = true;
  std::int32_t v = 0;
  KoppelControl(&label);
  // With just a label bound there is no candidate, and both searches return null.
  EXPECT_EQ(Varlijst->EersteFocusbareControl(), nullptr);
  EXPECT_EQ(Varlijst->LaatsteFocusbareControl(), nullptr);
  uit.kolommen = alleenLezen.kolommen = goed.kolommen = {valInt};
  KoppelKolomGridInteger(0, 0, &uit, TVariabele::Van(v));
  KoppelKolomGridInteger(0, 0, &alleenLezen, TVariabele::Van(v));
  KoppelKolomGridInteger(0, 0, &goed, TVariabele::Van(v));
  // Of the three grids one is disabled and one is read-only, so the search from the front and the
  // search from the back meet at the same grid.
  EXPECT_EQ(Varlijst->EersteFocusbareControl(), &goed);
  EXPECT_EQ(Varlijst->LaatsteFocusbareControl(), &goed);
}

TEST(TVarList, MaakLeegEmptiesTheUndoListAndStartsAgainAtItemOne) {
  BindingOmgeving omg;
  NepControl a, b;
  KoppelControl(&a);
  KoppelControl(&a);
  // Kept for comparison with item 1 after the clearing, which leaves the item objects allocated
  // and fills them again.
  const TTransClass* eerste = Varlijst->GetItem(1);
  Varlijst->UndoList().Push(ZylControls::TUndoInfo{nullptr, 0, 0, "x"});
  Varlijst->MaakLeeg();
  EXPECT_TRUE(Varlijst->UndoList().Leeg());
  // Index 0 survives MaakLeeg, so the next binding gets number 1 again.
  EXPECT_EQ(Varlijst->Count(), 1);
  std::int32_t v = 0;
  KoppelGebondenControl(&b, valInt, TVariabele::Van(v));
  EXPECT_EQ(b.nummer, 1);
  EXPECT_EQ(Varlijst->GetItem(1), eerste);  // the item is reused
}

TEST(TVarList, AControlDestroyedAfterBindingIsSkipped) {
  BindingOmgeving omg;
  std::int32_t v = 4;
  auto* ctl = new NepControl;
  KoppelGebondenControl(ctl, valInt, TVariabele::Van(v));
  // The item outlives its control, so loading and the focus search both have to notice that the
  // widget is gone.
  delete ctl;
  EXPECT_NO_THROW(ToonAlleVariabelen(false));
  EXPECT_EQ(Varlijst->EersteFocusbareControl(), nullptr);
}

TEST(TVarList, HernummerTabVolgordeChainsTheBoundControlsInBindingOrder) {
  BindingOmgeving omg;
  QWidget venster;
  // Qt's default tab order follows creation, here c, a, label, b. It differs on purpose from the
  // binding order a, label, b, c, so the checks below fail if the renumbering does nothing.
  auto* c = new NepControl(&venster);
  auto* a = new NepControl(&venster);
  auto* label = new QLabel(&venster);
  auto* b = new NepControl(&venster);
  KoppelControl(a);
  KoppelControl(label);
  KoppelControl(b);
  KoppelControl(c);
  Varlijst->HernummerTabVolgorde();
  venster.show();
  // The label has an item but no place in the chain, so a leads straight to b. The second argument
  // true walks backward.
  EXPECT_EQ(ZylControls::VolgendeInTabketen(a, false), b);
  EXPECT_EQ(ZylControls::VolgendeInTabketen(b, false), c);
  EXPECT_EQ(ZylControls::VolgendeInTabketen(b, true), a);
}

TEST(TerugNaarFouteCel, FocusesTheGridAndPostsTheCellBack) {
  BindingOmgeving omg;
  QWidget venster;
  auto* grid = new NepGrid(&venster);
  grid->kolommen = {valInt};
  std::int32_t v = 0;
  KoppelKolomGridInteger(0, 0, grid, TVariabele::Van(v));
  int ontvangen = 0;
  std::intptr_t lParam = 0;
  // Counts the arrivals of message 1426 at the grid and keeps the lParam of the last one.
  new platform::qt::MessageHook(grid, [&](const platform::qt::MessageEvent& e) {
    if (e.msg() == 1426) {
      ++ontvangen;
      lParam = e.lParam();
    }
    return true;
  });
  venster.show();
  venster.activateWindow();
  // A widget has the focus only in an active window, so the test stops here if the window does not
  // become active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&venster));
  InvoerAkkoord = true;
  // GeenHuidigeCel marks a message without a cell. There is nothing to return to, so InvoerAkkoord
  // must stay true.
  TFouteCelBericht geenCel{GeenHuidigeCel, std::intptr_t{1} << 16};
  TerugNaarFouteCel(grid, geenCel);
  EXPECT_TRUE(InvoerAkkoord);
  // The upper bits hold item number 1. The lower part has to come back unchanged in the posted
  // message, which is why it is not zero.
  TFouteCelBericht bericht{0, (std::intptr_t{1} << 16) | 0x0100};
  TerugNaarFouteCel(grid, bericht);
  // The input is rejected at once, while the message to the grid waits for the event loop.
  EXPECT_FALSE(InvoerAkkoord);
  EXPECT_EQ(ontvangen, 0);  // posted, not sent
  QApplication::processEvents();
  EXPECT_EQ(ontvangen, 1);
  EXPECT_EQ(lParam, bericht.lParam);
  EXPECT_TRUE(grid->hasFocus());
}

TEST(ValTypeNaam, NamesTheKindsInOrder) {
  EXPECT_STREQ(ValTypeNaam(val1KarStr), "Char");
  EXPECT_STREQ(ValTypeNaam(valJaarInt), "Jaar (integer)");
  EXPECT_STREQ(ValTypeNaam(valTekstMetAcc), "Tekst (met accenten)");
}

}  // namespace
