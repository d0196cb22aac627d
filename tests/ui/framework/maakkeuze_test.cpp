/*
 * Runs the choice dialogs without a user. A hook set through ZetToonHaak receives the prepared
 * dialog, inspects or changes it, and returns the dialog result that the calling function then
 * turns into an index and a text. The later tests reach the same dialog through the form services
 * and check the combo dialog and the debug window directly. Hook and services are shared by the
 * whole process, so they have to be reset after use.
 */
#include "ui/framework/dialogs/maakkeuze.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ui/controls/zylbutton.h"
#include "ui/controls/zyletiket.h"
#include "ui/controls/zyllabel.h"

namespace {

// Clears the hook after each test, also when an assertion ends it early. The lambdas capture
// locals of the test body by reference, and a hook left behind would point at variables that are
// gone.
struct MetHaak : ::testing::Test {
  ~MetHaak() override { bbMaakKeuze::ZetToonHaak(nullptr); }
};
using MaakKeuze = MetHaak;

TEST_F(MaakKeuze, YesNoFromTextMandatoryHasTwoButtonsFirstSelectedAndNoCancel) {
  // The three texts must give the same two buttons: "\r" and "\r\n" both separate choices,
  // surrounding blanks and tabs are trimmed, and empty lines, as in " Ja \r\r\tNee\r", give no
  // button.
  struct Geval {
    const char* keuzes;
  } gevallen[] = {{"Ja\rNee"}, {"Ja\r\nNee"}, {" Ja \r\r\tNee\r"}};
  for (const auto& g : gevallen) {
    // Each start value is the opposite of what is expected, so a hook that is never called fails
    // the test.
    int knoppen = -1;
    bool eersteGekozen = false, annulerenZichtbaar = true, okAan = false;
    bbMaakKeuze::ZetToonHaak([&](TfrmMaakKeuze& dlg) {
      knoppen = static_cast<int>(dlg.Knoppen().size());
      eersteGekozen = knoppen > 0 && dlg.Knoppen()[0]->isChecked();
      annulerenZichtbaar = !dlg.AnnuleerKnop()->isHidden();
      okAan = dlg.OkKnop()->isEnabled();
      if (knoppen == 2) {
        EXPECT_EQ(dlg.Knoppen()[0]->text(), QStringLiteral("Ja"));
        EXPECT_EQ(dlg.Knoppen()[1]->text(), QStringLiteral("Nee"));
      }
      dlg.Knoppen()[1]->setChecked(true);
      return int(QDialog::Rejected);  // verplicht: the selection holds anyway
    });
    EXPECT_EQ(bbMaakKeuze::MaakKeuzeUitTekst("", "Kies", g.keuzes, true), 1) << g.keuzes;
    EXPECT_EQ(knoppen, 2) << g.keuzes;
    EXPECT_TRUE(eersteGekozen) << g.keuzes;
    EXPECT_FALSE(annulerenZichtbaar) << g.keuzes;
    EXPECT_TRUE(okAan) << g.keuzes;
  }
}

TEST_F(MaakKeuze, CancelGivesMinusOneAndOkTheChosenText) {
  bool okAanBijStart = true;
  bool toelichtingVerborgen = false;
  QString leeg;
  bbMaakKeuze::ZetToonHaak([&](TfrmMaakKeuze& dlg) {
    // Without a mandatory choice and with -1 as preselection nothing is selected yet, so OK is
    // still disabled.
    okAanBijStart = dlg.OkKnop()->isEnabled();
    toelichtingVerborgen = dlg.Toelichting()->isHidden();
    // An empty choice in the list keeps its place and gets a caption of its own, so the indexes of
    // the choices after it do not shift.
    leeg = dlg.Knoppen()[1]->text();
    return int(QDialog::Rejected);
  });
  std::string gekozen = "onveranderd";
  EXPECT_EQ(bbMaakKeuze::MaakKeuze("", "Printer", {"A", "", "C"}, false, -1, gekozen), -1);
  EXPECT_EQ(gekozen, "onveranderd");
  EXPECT_FALSE(okAanBijStart);
  EXPECT_TRUE(toelichtingVerborgen);
  EXPECT_EQ(leeg, QStringLiteral("(niet gekozen)"));

  bbMaakKeuze::ZetToonHaak([&](TfrmMaakKeuze& dlg) {
    EXPECT_TRUE(dlg.Knoppen()[2]->isChecked());
    EXPECT_FALSE(dlg.Toelichting()->isHidden());
    EXPECT_EQ(dlg.Toelichting()->Lines(), (std::vector<std::string>{"Regel een", "Regel twee"}));
    EXPECT_EQ(dlg.Toelichting()->objectName(), QStringLiteral("ZylEtiket1"));
    return int(QDialog::Accepted);
  });
  // The doubled "\r" yields two lines of explanation without a blank one between them, and the
  // preselected index 2 comes back with its text "C".
  EXPECT_EQ(bbMaakKeuze::MaakKeuze("Regel een\r\rRegel twee", "Printer", {"A", "B", "C"}, false, 2, gekozen), 2);
  EXPECT_EQ(gekozen, "C");
}

TEST(ComboKeuze, SelectsIgnoringCaseAndGivesTheEntry) {
  TdlgComboKeuze dlg;
  dlg.Keuzes = {"Lokaal", "Netwerk", "Cloud"};
  dlg.ZetTitel("Opslag");
  const int voor = dlg.height();
  dlg.ZetToelichting("Kies waar de aangiften\nworden opgeslagen.\nDrie regels.");
  EXPECT_GE(dlg.height(), voor);
  std::string tekst;
  dlg.ZetKeuze("NETWERK");
  dlg.GeefKeuze(tekst);
  EXPECT_EQ(tekst, "Netwerk");
  // An unknown text clears the earlier selection instead of leaving "Netwerk" chosen, and it is
  // not added to the list: the count stays 3.
  dlg.ZetKeuze("Onbekend");
  dlg.GeefKeuze(tekst);
  EXPECT_EQ(tekst, "");
  EXPECT_EQ(dlg.Combo()->count(), 3);
  EXPECT_EQ(dlg.Titel()->text(), QStringLiteral("Opslag"));
}

}  // namespace

#include <QPlainTextEdit>

#include "foundation/formservices.h"
#include "ui/framework/dialogs/debugdlg.h"
#include "ui/framework/dialogs/formdiensten.h"

namespace {

TEST(FormDiensten, PlainCallersReachTheFrameworksDialogsOrNothing) {
  std::string gekozen = "onveranderd";
  ZylForms::ZetFormDiensten(nullptr);
  EXPECT_EQ(ZylForms::FormDiensten().MaakKeuze("", "t", {"a"}, true, -1, gekozen), -1);  // silent: cancelled
  // From here the same call reaches the real dialog, where accepting without a change returns the
  // preselected index 1, "b".
  ZylForms::InstalleerFormDiensten();
  bbMaakKeuze::ZetToonHaak([](TfrmMaakKeuze&) { return int(QDialog::Accepted); });
  EXPECT_EQ(ZylForms::FormDiensten().MaakKeuze("", "t", {"a", "b"}, false, 1, gekozen), 1);
  EXPECT_EQ(gekozen, "b");
  // This test does not use the fixture, so it has to clear the hook itself.
  bbMaakKeuze::ZetToonHaak(nullptr);
  ZylForms::ZetFormDiensten(nullptr);
}

TEST(DebugVenster, OneEmptyWindowSixtyHigh) {
  QWidget eigenaar;
  ToonDebugVenster(&eigenaar);
  TDebugDlg* eerste = DebugVenster();
  ASSERT_NE(eerste, nullptr);
  // Leaves text behind so that the second call can be seen to reuse the window and empty it.
  eerste->Memo()->setPlainText("oud");
  ToonDebugVenster(&eigenaar);
  EXPECT_EQ(DebugVenster(), eerste);
  EXPECT_TRUE(eerste->Memo()->toPlainText().isEmpty());
  EXPECT_TRUE(eerste->Memo()->isReadOnly());
  EXPECT_EQ(eerste->height(), 60);
}

}  // namespace
