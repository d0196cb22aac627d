// The splash switch and the about box.
#include "ui/screens/main/aboutdlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "platform/messages.h"
#include "platform/qt/qtmessages.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/main/erfmain_fixture.h"

namespace {

using erftest::ErfMainWereld;

TEST_F(ErfMainWereld, OnlyZeroSwitchesTheSplashOff) {
  const std::string morvane = TIniFile::VolledigeNaam("Morvane.ini");
  std::filesystem::remove(morvane);
  EXPECT_EQ(SplashSchakelaar(), -1);  // no file
  struct Geval {
    const char* waarde;
    int verwacht;
  };
  for (const Geval& g : {Geval{nullptr, -1}, Geval{"5", 5}, Geval{"x", -1}, Geval{"0", 0}}) {
    XdgOmgeving::schrijf(morvane, g.waarde ? std::string("[Boedix2021]\nSplashScreen=") + g.waarde + "\n"
                                           : std::string("[Boedix2021]\nAnders=1\n"));
    EXPECT_EQ(SplashSchakelaar(), g.verwacht) << (g.waarde ? g.waarde : "missing");
  }
}

// A question asked while the splash stands (a missing help file, a
// settings file that cannot be written) is not the splash's: the splash
// steps aside, and the question stays until it is answered, also when the
// splash closes itself meanwhile (it used to take the box with it, and the
// question answered itself with its safe answer).
TEST(AboutDlg, AQuestionAskedWhileTheSplashStandsOutlivesIt) {
  QPointer<TAboutDlg> splash = new TAboutDlg(nullptr);
  splash->ShowAbout("Vadavizu ridaderorive", "21.1.0.0", true);
  QApplication::setActiveWindow(splash);
  ASSERT_EQ(QApplication::activeWindow(), splash.data());
  QTimer::singleShot(50, splash.data(), &TAboutDlg::ReleaseAbout);
  bool gezien = false;
  const ModaalWacht vraag = ZodraModaal<QMessageBox>(
      [&gezien](QMessageBox* box) {
        gezien = box->isVisible() && box->parentWidget() == nullptr;
        for (QAbstractButton* knop : box->buttons())
          if (knop->text() == QStringLiteral("&Ja")) knop->click();
      },
      // Looked at once the splash has closed itself.
      [&splash](QMessageBox*) { return splash.isNull() || !splash->Timer1()->isActive(); });
  const int antwoord = platform::qt::QtMessageService().show("Wilt u het helpbestand zelf zoeken?",
                                                             platform::MsgKind::Warning,
                                                             platform::mbYes | platform::mbNo, 0);
  EXPECT_TRUE(gezien) << "the box stood on its own when the splash had gone";
  EXPECT_EQ(antwoord, platform::mrYes);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(splash.isNull());
}

// On a slow start the window system may not yet have made the splash the
// active window when a message comes: the splash steps aside all the same,
// instead of standing over the box (it stays on top) until it closes.
TEST(AboutDlg, TheSplashStepsAsideForABoxAlsoBeforeItIsTheActiveWindow) {
  QWidget ander;
  ander.setGeometry(20, 20, 300, 200);
  ander.show();
  QPointer<TAboutDlg> splash = new TAboutDlg(nullptr);
  splash->ShowAbout("Vadavizu ridaderorive", "21.1.0.0", true);
  QApplication::setActiveWindow(&ander);
  ASSERT_EQ(QApplication::activeWindow(), &ander);
  ASSERT_TRUE(splash->isVisible());
  bool ernaast = true;
  const ModaalWacht melding = ZodraModaal<QMessageBox>([&](QMessageBox* box) {
    ernaast = splash && splash->isVisible();
    for (QAbstractButton* knop : box->buttons())
      if (knop->text() == QStringLiteral("OK")) knop->click();
  });
  EXPECT_EQ(platform::qt::QtMessageService().show("Het helpbestand van het programma is niet aanwezig.",
                                                  platform::MsgKind::Information, platform::mbOK, 0),
            platform::mrOk);
  EXPECT_TRUE(melding.Gedaan());
  EXPECT_FALSE(ernaast) << "the splash stood beside the box";
  delete splash.data();
}

TEST(AboutDlg, TheSplashStaysOnTopAndClosesItselfAfterASecond) {
  QPointer<TAboutDlg> box = new TAboutDlg(nullptr);
  box->ShowAbout("Vadavizu ridaderorive", "21.1.0.0", true);
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(box->size(), QSize(550, 324));
  EXPECT_TRUE(box->SplashModus());
  EXPECT_TRUE(box->Timer1()->isActive());
  EXPECT_EQ(box->Timer1()->interval(), 1000);
  auto* panel = box->findChild<QWidget*>("Panel1");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(147, 45, 186));
  const struct {
    const char* naam;
    QPoint plek;
  } labels[] = {{"LVersie", {76, 282}}, {"lbAppName", {305, 296}}, {"lbCopyright", {305, 10}},
                {"lblMetDankAan", {10, 6}}, {"lblMedewerking", {10, 23}}};
  for (const auto& l : labels) {
    auto* w = box->findChild<QLabel*>(l.naam);
    ASSERT_NE(w, nullptr) << l.naam;
    EXPECT_EQ(w->pos(), l.plek) << l.naam;
  }
  EXPECT_TRUE(box->findChild<QLabel*>("lblMetDankAan")->isHidden());
  ASSERT_TRUE(WachtTot([&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return box.isNull();
  })) << "the splash did not close itself";
  EXPECT_TRUE(box.isNull());
}

TEST_F(ErfMainWereld, InfoShowsTheVersionIsNotOnTopAndEscFreesIt) {
  Maak();
  hoofd->show();
  A("mVersie")->trigger();
  QPointer<TAboutDlg> box = hoofd->InfoBox();
  ASSERT_FALSE(box.isNull());
  EXPECT_EQ(box->findChild<QLabel*>("LVersie")->text().toStdString(), "Versie " + hoofd->VersieTekst());
  EXPECT_EQ(box->findChild<QLabel*>("lbAppName")->text(), "Vadavizu ridaderorive");
  EXPECT_FALSE(box->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(box->SplashModus());
  EXPECT_FALSE(box->Timer1()->isActive());
  EXPECT_EQ(box->parentWidget(), hoofd.get());
  QTest::keyClick(box.data(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(box.isNull());
}

TEST(AboutDlg, TheCreditsRunAndTheBoxLooksAsBeforeAfterwards) {
  TAboutDlg box;
  box.ShowAbout("Vadavizu ridaderorive", "21.1.0.0", false);
  const QImage voor = box.grab().toImage();
  box.lbCopyrightClick();
  box.AnimatieTimer()->stop();
  EXPECT_FALSE(box.AnimatieKlaar());
  // Input is ignored while it runs.
  QTest::keyClick(&box, Qt::Key_Escape);
  EXPECT_TRUE(box.isVisible());
  auto* plaatje = box.findChild<QWidget*>("imAbout");
  auto* regel = box.findChild<QLabel*>("lblMedewerking");
  int stappen = 0;
  int laagste = plaatje->y();
  int meestLinks = 1000;
  while (box.AnimatieStap()) {
    ++stappen;
    laagste = std::max(laagste, plaatje->y());
    meestLinks = std::min(meestLinks, regel->x());
  }
  ++stappen;
  // 41 down, the line from x = 550 to beyond -width, 41 up.
  EXPECT_EQ(laagste, 1 + 41);
  EXPECT_EQ(meestLinks, -regel->width());
  EXPECT_EQ(stappen, 41 + (550 + regel->width() + 1) + 41);
  EXPECT_TRUE(box.AnimatieKlaar());
  EXPECT_EQ(box.grab().toImage(), voor);
}

}  // namespace
