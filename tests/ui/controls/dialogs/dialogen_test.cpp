// The country chooser, the date chooser and the calculator window, by keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "foundation/dates.h"
#include "foundation/formservices.h"
#include "foundation/settingspair.h"
#include "platform/beep.h"
#include "tests/support/wachttot.h"
#include "tests/ui/controls/grid/kolomscherm.h"
#include "ui/controls/dialogs/dlgland.h"
#include "ui/controls/dialogs/kiesdatum.h"
#include "ui/controls/dialogs/rekenmachine.h"
#include "ui/controls/zyllabel.h"

namespace {

using gridtest::Scherm;

// GeefNaam writes into its argument; returning the name lets a check use it directly.
std::string GekozenNaam(const TdlgLand& d) {
  std::string naam;
  d.GeefNaam(naam);
  return naam;
}

TEST(DlgLand, VoorkeuzeEnLetters) {
  TdlgLand leeg;
  // Asking for a code before VulLijst has filled the list raises an error instead of giving an
  // empty answer.
  try {
    std::string code;
    leeg.GeefCode(code);
    ADD_FAILURE() << "no error";
  } catch (const ELandenLijst& e) {
    EXPECT_STREQ(e.what(), "Landenlijst niet geset");
  }

  TdlgLand d;
  d.VulLijst(1);
  ASSERT_EQ(d.Aantal(), 250);
  struct Geval {
    const char* code;
    const char* naam;
  };
  // The order matters: the unknown QQQ comes after NLD, so the test also shows that a failed
  // lookup drops the previous choice instead of keeping it.
  const Geval gevallen[] = {{"", "(geen)"}, {"NLD", "Nederland"}, {"QQQ", "(geen)"}};
  for (const Geval& g : gevallen) {
    d.ZetCode(g.code);
    EXPECT_EQ(GekozenNaam(d), g.naam) << g.code;
  }
  d.show();
  QTest::keyClick(&d, Qt::Key_Z);
  const std::string z = GekozenNaam(d);
  ASSERT_FALSE(z.empty());
  EXPECT_EQ(z[0], 'Z');
  // Together with the check above, this proves that the letter key picks the first name with a Z
  // and not just one of them.
  for (int i = 0; i < d.Gekozen(); ++i)
    EXPECT_NE(platform::qt::fromQString(d.Knop(i)->text())[0], 'Z') << "an earlier Z at " << i;
  // The focus is only demanded when the dialog is the active window; on a screen that does not
  // activate it the check passes.
  EXPECT_TRUE(d.Knop(d.Gekozen())->hasFocus() || !d.isActiveWindow());
  // The lookup by name ignores case, and the name then shown is the list's own spelling.
  d.ZetNaam("nederland");
  EXPECT_EQ(GekozenNaam(d), "Nederland");
  std::string code;
  d.GeefCode(code);
  EXPECT_EQ(code, "NLD");
}

TEST(DlgLand, LandcodeInDeCel) {
  Scherm s;
  TKolomGrid* g = s.Grid(1, 1, valTekst);
  g->Kolom(0).SetMaxKars(3);
  s.Toon();
  Scherm::Focus(g);
  Scherm::Typ(g, "nld");
  std::string voorkeuze;
  // Made before the key is sent, because the chooser runs its own event loop inside that key press
  // and the test gets control back only when it closes.
  const ModaalWacht modaal = ZodraModaal([&voorkeuze](QWidget* w) {
    auto* d = qobject_cast<TdlgLand*>(w);
    // Another modal window is closed, so that a wrong one leads to failed checks below and not to
    // a hang. The comma with void() drops the bool of close().
    if (!d) return w->close(), void();
    voorkeuze = GekozenNaam(*d);
    // One further than the preselected country, so a code other than NLD in the cell proves that
    // the choice was written back.
    d->Kies(d->Gekozen() + 1);
    d->accept();
  });
  Scherm::Toets(g, Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(voorkeuze, "Nederland");  // lower case is upper-cased first
  EXPECT_EQ(StrTypes::Trim(platform::qt::fromQString(g->InplaceEditor()->text())).size(), 3u);
  EXPECT_NE(platform::qt::fromQString(g->InplaceEditor()->text()), "NLD");
  EXPECT_TRUE(dlgLand.isNull());
}

TEST(KiesDatum, BladerenPerMaand) {
  struct Geval {
    QDate van;
    int toets;
    QDate naar;
  };
  // DatumNaToets computes the date without a window. Down adds a week (1 to 8 January), Left
  // crosses the year's end, and a key without a meaning gives the date back unchanged.
  const Geval gevallen[] = {
      {{2021, 1, 15}, Qt::Key_PageDown, {2021, 2, 15}},
      {{2021, 1, 31}, Qt::Key_PageDown, {2021, 2, 28}},
      {{2021, 1, 30}, Qt::Key_PageDown, {2021, 2, 28}},  // same day, cut to the month's end
      {{2021, 3, 31}, Qt::Key_PageUp, {2021, 2, 28}},
      {{2021, 3, 15}, Qt::Key_PageUp, {2021, 2, 15}},
      {{2024, 2, 15}, Qt::Key_PageDown, {2024, 3, 15}},  // leap year
      {{2024, 3, 31}, Qt::Key_PageUp, {2024, 2, 29}},
      {{2021, 12, 15}, Qt::Key_PageDown, {2022, 1, 15}},
      {{2021, 1, 1}, Qt::Key_Left, {2020, 12, 31}},
      {{2021, 1, 1}, Qt::Key_Down, {2021, 1, 8}},
      {{2021, 1, 1}, Qt::Key_A, {2021, 1, 1}},
  };
  for (const Geval& g : gevallen) EXPECT_EQ(DatumNaToets(g.van, g.toets), g.naar) << g.van.toString().toStdString();
}

TEST(KiesDatum, EnterBevestigtEscLaatStaan) {
  std::string datum = "15012021";
  // The date goes in and out as day, month, year: 15012021 becomes 15 February with Page Down and
  // the 16th with Right, and Return writes 16022021.
  ModaalWacht modaal = ZodraModaal([](QWidget* w) {
    auto* d = qobject_cast<TdlgKiesDatum*>(w);
    if (!d) return w->close(), void();
    // Keys must reach the part of the calendar that has the focus; the calendar itself is the
    // fallback when none has.
    QWidget* doel = d->Kalender()->focusWidget() ? d->Kalender()->focusWidget() : d->Kalender();
    QTest::keyClick(doel, Qt::Key_PageDown);
    QTest::keyClick(doel, Qt::Key_Right);
    QTest::keyClick(doel, Qt::Key_Return);
  });
  EXPECT_TRUE(KiesDatum(datum, 8));
  EXPECT_EQ(datum, "16022021");

  // Assigning ends the first watch and starts a new one. This time Page Down moves the date before
  // Escape, so the unchanged text shows that the move was dropped.
  modaal = ZodraModaal([](QWidget* w) {
    auto* d = qobject_cast<TdlgKiesDatum*>(w);
    if (!d) return w->close(), void();
    QWidget* doel = d->Kalender()->focusWidget() ? d->Kalender()->focusWidget() : d->Kalender();
    QTest::keyClick(doel, Qt::Key_PageDown);
    QTest::keyClick(doel, Qt::Key_Escape);
  });
  EXPECT_FALSE(KiesDatum(datum, 8));
  EXPECT_EQ(datum, "16022021");
}

TEST(RekenMachineVenster, ToetsenHintsEnInstelling) {
  // Counts the beeps, and stands before the calculator so that it covers everything the window
  // does.
  platform::ScopedCountingBeeper piep;
  {
    TRekenMachine rm;
    EXPECT_NE(rm.ButEtoF()->toolTip().indexOf(QStringLiteral("Koers = 2,20371")), -1);
    EXPECT_NE(rm.ButFtoE()->toolTip().indexOf(QStringLiteral("Koers = 1 / 2,20371")), -1);
    EXPECT_FALSE(rm.Knop("Plak")->isEnabled());
    EXPECT_FALSE(rm.WetenschappelijkBox()->isChecked());
    rm.show();
    QTest::keyClicks(&rm, "2+3x4=");
    // Without the scientific choice the keys are worked off from left to right: (2 + 3) * 4 = 20.
    // With it, multiplication goes first: 2 + 12 = 14.
    EXPECT_EQ(rm.Scherm()->Caption(), "20");
    rm.WetenschappelijkBox()->click();
    QTest::keyClicks(&rm, "2+3x4=");
    EXPECT_EQ(rm.Scherm()->Caption(), "14");
    QTest::keyClicks(&rm, "123456789");
    QTest::keyClick(&rm, Qt::Key_0);
    // Nine digits fit and the tenth is refused with a beep. The count covers the whole test so
    // far, so none of the earlier keys beeped.
    EXPECT_EQ(piep.service.count(), 1);
    rm.Knop("C")->click();
    rm.Knop("7")->click();
    rm.Knop("x")->click();
    // The operator's button stays down while its second number is awaited, and "=" releases it.
    EXPECT_TRUE(rm.Knop("x")->isChecked());
    rm.Knop("6")->click();
    rm.Knop("=")->click();
    EXPECT_FALSE(rm.Knop("x")->isChecked());
    EXPECT_EQ(rm.Scherm()->Caption(), "42");
    // Return and the keypad's Enter compute as "=" does; the calculator
    // stays open.
    rm.Knop("C")->click();
    QTest::keyClicks(&rm, "6x7");
    QTest::keyClick(&rm, Qt::Key_Return);
    EXPECT_EQ(rm.Scherm()->Caption(), "42");
    EXPECT_FALSE(rm.Knop("x")->isChecked());
    // Goes on from the result on the display: 42 + 8 = 50.
    QTest::keyClicks(&rm, "+8");
    QTest::keyClick(&rm, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(rm.Scherm()->Caption(), "50");
    EXPECT_TRUE(rm.isVisible());
    // Together with isVisible() this shows that Enter did not accept the dialog, as it would
    // through a default button.
    EXPECT_EQ(rm.result(), QDialog::Rejected);
  }
  // The choice is kept in the per-user settings file.
  auto ini = ZylForms::OpenLokaleIni();
  // Read after the first calculator is gone; the second one below must then start with the box
  // checked.
  EXPECT_TRUE(ini->ReadBool("RekenMachine", "Wetenschappelijk", false));
  ZylForms::SluitLokaleIni(ini);
  {
    TRekenMachine rm;
    EXPECT_TRUE(rm.WetenschappelijkBox()->isChecked());
    // Switched off again, because this test expects an unchecked box when it starts.
    rm.WetenschappelijkBox()->setChecked(false);
  }
}

}  // namespace

namespace {

TEST(KiesDatum, KalenderInDeCel) {
  Scherm s;
  TKolomGrid* g = s.Grid(2, 1, valDatumEE);
  // The second column holds text, so the same chooser must write the date out in words there,
  // while the first column gets digits.
  g->Kolom(1).SetValidatie(valTekst);
  g->Kolom(1).SetMaxKars(30);
  s.Toon();
  // A fixed clock makes "today" 3 May 2021, the date that the later checks expect.
  StrTypes::ZetVasteKlok(2021, 5, 3, 10, 0);
  Scherm::Focus(g, 0, 0);
  Scherm::Typ(g, "01012020");
  // Builds the action for one key. The key is captured by value, since the inner function runs
  // after this one has returned.
  auto toets = [](int key) {
    return [key](QWidget* w) {
      auto* d = qobject_cast<TdlgKiesDatum*>(w);
      if (!d) return w->close(), void();
      QTest::keyClick(d->Kalender()->focusWidget() ? d->Kalender()->focusWidget() : d->Kalender(),
                      static_cast<Qt::Key>(key));
    };
  };
  ModaalWacht modaal = ZodraModaal(toets(Qt::Key_Escape));
  Scherm::Toets(g, Qt::Key_K, Qt::ControlModifier);
  // Escape leaves the typed date in the cell.
  EXPECT_EQ(StrTypes::AlleenCijfers(platform::qt::fromQString(g->InplaceEditor()->text())), "01012020");
  modaal = ZodraModaal(toets(Qt::Key_Return));  // the chooser opens on today
  Scherm::Toets(g, Qt::Key_K, Qt::ControlModifier);
  // The outcome is the clock's date and not the 01012020 in the cell, so Return took the day the
  // chooser opened on.
  EXPECT_EQ(StrTypes::AlleenCijfers(platform::qt::fromQString(g->InplaceEditor()->text())), "03052021");
  Scherm::Toets(g, Qt::Key_Tab);
  modaal = ZodraModaal(toets(Qt::Key_Return));
  Scherm::Toets(g, Qt::Key_K, Qt::ControlModifier);
  // The checks before this line are all EXPECTs, which do not leave the test, so a failed one
  // cannot skip the release of the clock.
  StrTypes::LosVasteKlok();
  EXPECT_EQ(Scherm::Ruw(g, 1, 0), "3 mei 2021");
  EXPECT_EQ(s.Waarschuwingen(), 0);
}

}  // namespace
