// The main window serves the acquirers screen and the acquirer dialog: the
// current acquirer is the window's own pair, Alt+K in the dialog starts the
// capitalisation calculator from the window's dialog table, and the window
// takes its services back when it goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "returndata/records/returndata.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "ui/controls/varlist.h"
#include "ui/screens/verkrijgers/erfverkdlg.h"
#include "ui/screens/verkrijgers/verkrijgershoofd.h"
#include "tests/support/wachttot.h"

namespace {

using erftest::ErfMainWereld;
using erftest::Starts;

void Wacht() {
  for (int i = 0; i < 6; ++i) QApplication::processEvents();
}

TEST_F(ErfMainWereld, TheAcquirerServicesAreTheWindowsOwnPairKeptInRange) {
  Maak();
  verkrijgers::IVerkrijgersHoofd& d = verkrijgers::VerkrijgersHoofd();
  d.ZetVerkrijgerNummer(7);
  d.ZetVerkrijgerGroep(1);
  EXPECT_EQ(hoofd->VerkrijgerNummer(), 7);
  EXPECT_EQ(hoofd->VerkrijgerGroep(), 1);
  hoofd->SetVerkrijgerNummer(12);
  hoofd->SetVerkrijgerGroep(0);
  EXPECT_EQ(d.VerkrijgerNummer(), 12);
  EXPECT_EQ(d.VerkrijgerGroep(), 0);
  // Only records 1..199 and lists 0 and 1 exist.
  const struct {
    int gevraagd, nummer;
  } nummers[] = {{0, 1}, {-5, 1}, {1, 1}, {199, 199}, {200, 199}};
  for (const auto& n : nummers) {
    d.ZetVerkrijgerNummer(n.gevraagd);
    EXPECT_EQ(hoofd->VerkrijgerNummer(), n.nummer) << n.gevraagd;
  }
  d.ZetVerkrijgerGroep(2);
  EXPECT_EQ(hoofd->VerkrijgerGroep(), 0);

  // The window leaves: the services fall back to the default.
  hoofd->ZetSluiten();
  hoofd.reset();
  EXPECT_NE(&verkrijgers::VerkrijgersHoofd(), &d);
  wtAlg32::Varlijst->MaakLeeg();
}

TEST_F(ErfMainWereld, AltKInTheAcquirerDialogStartsTheCapitalisationCalculator) {
  erftest::RegistreerKlasse("TfKapitaliseren");
  Maak();
  returndata::WisAangifte();
  hoofd->SetVerkrijgerNummer(1);
  hoofd->show();
  (void)QTest::qWaitForWindowActive(hoofd.get());
  bool geopend = false;
  ModaalWacht wacht = ZodraModaal<TErfVerkDlg>([&](TErfVerkDlg* dlg) {
    geopend = true;
    dlg->activateWindow();
    Wacht();
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f ? f : dlg, Qt::Key_K, Qt::AltModifier);
    Wacht();
    dlg->close();
  });
  TErfVerkDlg* dlg = nullptr;
  hoofd->DoeModaleDialoog(dlg, 0);
  Wacht();
  ASSERT_TRUE(geopend);
  ASSERT_EQ(Starts().size(), 1u);
  EXPECT_EQ(Starts()[0].klasse, "TfKapitaliseren");
  EXPECT_EQ(Starts()[0].parameter, 0);
  hoofd->ZetSluiten();
  hoofd.reset();
  wtAlg32::Varlijst->MaakLeeg();
  returndata::WisAangifte();
}

TEST_F(ErfMainWereld, AltKWithoutTheCalculatorOpensNothing) {
  Maak();
  verkrijgers::VerkrijgersHoofd().Kapitaliseren();
  Wacht();
  EXPECT_TRUE(Starts().empty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  hoofd->ZetSluiten();
  hoofd.reset();
  wtAlg32::Varlijst->MaakLeeg();
}

}  // namespace
