/*
 * Checks which calculator dialogs get registered and which colours they take from their owner. One
 * test collects the makers in a map and builds each dialog from it without showing it. The other
 * gives a main window a scheme letter first and then opens dialogs owned by it, comparing what
 * they ended up with.
 */
#include "ui/screens/tools/gui/rekenhulpen.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "tests/ui/screens/tools/gui/rekenhulpdialoog_support.h"
#include "ui/controls/zylpanel.h"
#include "ui/screens/main/erfmain.h"
#include "ui/screens/tools/gui/fictiedialoog.h"
#include "ui/screens/tools/gui/kapitaliserendialoog.h"

namespace {

TEST(Rekenhulpen, SixDialogsByClassName) {
  std::map<std::string, TZylHoofdForm::DialoogMaker> tabel;
  RegistreerRekenhulpen([&](const std::string& naam, TZylHoofdForm::DialoogMaker maker) { tabel[naam] = maker; });
  // The map holds one entry per name, so a name registered twice would not raise the count.
  ASSERT_EQ(tabel.size(), 6u);
  for (const char* naam : {"TfKapitaliseren", "TfrmSparen", "TfBovenmatigeRente", "TfRenteEnkelvSameng",
                           "TfFictieSchuldigErkenning", "TfErfbelasting"}) {
    SCOPED_TRACE(naam);
    ASSERT_TRUE(tabel.count(naam));
    std::unique_ptr<TZylDlgForm> d(tabel[naam](nullptr));
    d->Bouw();
    EXPECT_EQ(d->objectName().toStdString(), naam);
    EXPECT_NE(d->findChild<QWidget*>("pnlKnop"), nullptr);
    EXPECT_NE(d->findChild<QWidget*>("spbTerug"), nullptr);
  }
}

TEST(Rekenhulpen, TheColourOfTheMainWindowsScheme) {
  TfErfMain hoofd;
  hoofd.SetKleur('A');
  ASSERT_EQ(hoofd.KleurSchema(), 'A');
  {
    rekenhulptest::OpenDialoog<TfFictieSchuldigErkenning> o(&hoofd);
    EXPECT_EQ(o.d->KleurLetter(), 'A');
    // Aqua ($FFFF00) and teal ($808000), blue byte first.
    EXPECT_EQ(o.d->palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_EQ(o.d->KnopPaneel()->Kleur(), 0x808000u);
  }
  hoofd.SetKleur('R');
  {
    rekenhulptest::OpenDialoog<TfKapitaliseren> o(&hoofd);
    // Scheme R has no colours in the calculator table, so the expected ones come from a dialog
    // without an owner, which shows the design colours.
    TfKapitaliseren ontwerp(nullptr);
    EXPECT_EQ(o.d->palette().color(QPalette::Window), ontwerp.palette().color(QPalette::Window));
    EXPECT_EQ(o.d->KnopPaneel()->Kleur(), ontwerp.KnopPaneel()->Kleur());
  }
}

}  // namespace
