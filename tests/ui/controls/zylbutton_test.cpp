/*
 * Covers the glyph a button derives from its caption or kind, the keys that move the focus away
 * from a button, and the key handling of the list box. The glyph tests work on loose buttons
 * without a window. The focus test needs an active window with an edit on either side, and reads
 * the direction from the global FocusRichting.
 */
#include "ui/controls/zylbutton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "bindingfakes.h"
#include "foundation/valuekinds.h"
#include "ui/controls/zyllistbox.h"
#include "venster.h"

namespace {

TEST(TZylBitBtn, CaptionKeywordsChooseTheGlyph) {
  struct Geval {
    const char* caption;
    TBitBtnKind kind;
    TZylGlyphSoort glyph;
    // The caption after Loaded. Cancel and Terug are replaced, while the other rows keep their
    // text, including the spaces and the ampersand around OK.
    const char* captionNa;
  } gevallen[] = {
      {"Cancel", bkCustom, gsCancel, "Annuleren"},
      {"Terug", bkCustom, gsClose, "Sluiten"},
      {"Nieuwe aangifte", bkCustom, gsNieuw, "Nieuwe aangifte"},
      {"Ontkoppelen", bkCustom, gsOntkoppelen, "Ontkoppelen"},  // not gsKoppelen
      {"Koppelen", bkCustom, gsKoppelen, "Koppelen"},
      {" &OK ", bkCustom, gsOK, " &OK "},
      {"Ja", bkCustom, gsYes, "Ja"},
      {"Nee, later", bkCustom, gsNotSet, "Nee, later"},  // "neelater" is no keyword
      {"Openen...", bkCustom, gsOpenen, "Openen..."},
      {"Afdrukken", bkCustom, gsAfdrukken, "Afdrukken"},
      {"Herberekenen", bkCustom, gsBerekenen, "Herberekenen"},
      {"Bestandsbeheer", bkCustom, gsBestandsbeheer, "Bestandsbeheer"},
      {"Vergrendelen", bkCustom, gsVergrendelen, "Vergrendelen"},
      {"Iets anders", bkCustom, gsNotSet, "Iets anders"},
      {"Whatever", bkYes, gsYes, "Whatever"},
      {"Sluiten", bkHelp, gsHelp, "Sluiten"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.caption);
    TZylBitBtn knop;
    knop.SetCaption(g.caption);
    knop.SetKind(g.kind);
    // The glyph is chosen in Loaded, so caption and kind have to be set before it. A kind other
    // than bkCustom overrules the caption: "Sluiten" with bkHelp gives gsHelp.
    knop.Loaded();
    EXPECT_EQ(knop.GlyphSoort(), g.glyph);
    EXPECT_EQ(knop.Caption(), g.captionNa);
  }
  TZylBitBtn gezet;
  gezet.SetCaption("Cancel");
  gezet.SetGlyphSoort(gsHelp);
  gezet.Loaded();
  EXPECT_EQ(gezet.GlyphSoort(), gsHelp);  // a glyph already set stays
}

TEST(TZylButton, ArrowsAndTabMoveToTheNeighboursAndEnteringReportsIt) {
  bindingtest::BindingOmgeving omg;
  controltest::Venster v;
  auto* knop = v.Zet(new TZylButton(&v.w));
  struct Geval {
    Qt::Key toets;
    Qt::KeyboardModifiers mods;
    bool vorige;
  } gevallen[] = {{Qt::Key_Right, Qt::NoModifier, false}, {Qt::Key_Down, Qt::NoModifier, false},
                  {Qt::Key_Tab, Qt::NoModifier, false},   {Qt::Key_Left, Qt::NoModifier, true},
                  {Qt::Key_Up, Qt::NoModifier, true},     {Qt::Key_Backtab, Qt::ShiftModifier, true}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.toets);
    knop->setFocus();
    QApplication::processEvents();
    // On getting the focus the button reports itself to the form with its own address in w.
    // FocusRichting is 0 at this point, so the value checked after the key comes from that key.
    EXPECT_EQ(omg.form.verzonden.back().w, reinterpret_cast<std::intptr_t>(knop));
    EXPECT_EQ(FocusRichting, 0);
    QTest::keyClick(knop, g.toets, g.mods);
    QApplication::processEvents();
    EXPECT_TRUE((g.vorige ? v.voor : v.na)->hasFocus());
    EXPECT_EQ(FocusRichting, g.vorige ? 2 : 1);
  }
}

TEST(TZylListBox, EnterActsAsADoubleClickAndTheFocusOperationSelectsTheFirstItem) {
  QWidget ouder;
  int paginaToetsen = 0;
  // Counts the key presses that reach the parent. Qt passes a key on only when the list box leaves
  // it unaccepted.
  struct Teller : QObject {
    int* n;
    explicit Teller(int* t) : n(t) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress) ++*n;
      return false;
    }
  } teller(&paginaToetsen);
  ouder.installEventFilter(&teller);
  auto* lijst = new TZylListBox(&ouder);
  lijst->addItems({"een", "twee"});
  int dubbel = 0;
  lijst->OnDblClick = [&] { ++dubbel; };
  lijst->ZetFocus();
  EXPECT_EQ(lijst->currentRow(), 0);
  QTest::keyClick(lijst, Qt::Key_Return);
  EXPECT_EQ(dubbel, 1);
  QTest::keyClick(lijst, Qt::Key_PageDown);
  // Return was handled by the list box and did not get here; PageDown did, and it leaves the
  // selection where it was.
  EXPECT_EQ(paginaToetsen, 1);
  EXPECT_EQ(lijst->currentRow(), 0);
}

}  // namespace
