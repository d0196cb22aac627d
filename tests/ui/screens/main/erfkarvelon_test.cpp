// The main window's reference-work link: the component it makes, the hidden
// button and Shift+F1.
#include <gtest/gtest.h>

#include <QTest>
#include <fstream>

#include "tests/ui/screens/main/erfmain_fixture.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/screens/reference/karvelonselectdlg.h"
#include "ui/screens/reference/zylkarvelon.h"
#include "ui/screens/verkrijgers/verkrijgershoofd.h"

namespace {

using erftest::ErfMainWereld;

TEST_F(ErfMainWereld, TheMainWindowsComponentOffersNoColourAndNoSecondProduct) {
  Maak();
  ASSERT_NE(hoofd->KarvelonComponent(), nullptr);
  EXPECT_EQ(HoofdKarvelon(), hoofd->KarvelonComponent());
  EXPECT_FALSE(hoofd->KarvelonComponent()->Titels().OfferColor);
  EXPECT_FALSE(hoofd->KarvelonComponent()->Titels().OfferPlx);
  EXPECT_TRUE(hoofd->KarvelonComponent()->Titels().OfferKwintor);
  hoofd.reset();
  // HoofdKarvelon hands out the window's own component, so it must be null once the window is
  // destroyed; a caller would otherwise reach a deleted object.
  EXPECT_EQ(HoofdKarvelon(), nullptr);
}

TEST_F(ErfMainWereld, ShiftF1ShowsTheTopicsOnlyWithTheProgramsOwnLinkFile) {
  Maak();
  hoofd->show();
  QApplication::setActiveWindow(hoofd.get());
  // Key events reach a shortcut only in the active window, so the test waits here before pressing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
  PaginaTitel = "Overledene";
  QTest::keyClick(hoofd.get(), Qt::Key_F1, Qt::ShiftModifier);
  // No .Brq file has been written yet, so the first key press must not even create the dialog.
  EXPECT_EQ(hoofd->KarvelonComponent()->SelectDlg(), nullptr);
  // The program's own link file beside the program (any case).
  std::ofstream(xdg.tmp.file("bin/qov2021.Brq")) << "";
  // Same key, same page title: the file just written is the only difference from the first press.
  QTest::keyClick(hoofd.get(), Qt::Key_F1, Qt::ShiftModifier);
  ASSERT_NE(hoofd->KarvelonComponent()->SelectDlg(), nullptr);
  EXPECT_TRUE(hoofd->KarvelonComponent()->SelectDlg()->isVisible());
  EXPECT_EQ(hoofd->ActieveDialoog(), hoofd->KarvelonComponent()->SelectDlg());
  PaginaTitel.clear();
}

TEST_F(ErfMainWereld, TheAcquirerDialogsReferenceButtonShowsTheTopicsWithoutTheOwnLinkFile) {
  Maak();
  PaginaTitel = "Verkrijger, personalia";
  // The dialogs' buttons call the component directly.
  verkrijgers::VerkrijgersHoofd().Naslagwerk();
  // No .Brq file exists here either, yet the button's route shows the dialog where Shift+F1 in the
  // previous test did not.
  ASSERT_NE(hoofd->KarvelonComponent()->SelectDlg(), nullptr);
  EXPECT_TRUE(hoofd->KarvelonComponent()->SelectDlg()->isVisible());
  PaginaTitel.clear();
}

}  // namespace
