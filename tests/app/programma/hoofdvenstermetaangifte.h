#pragma once
// The main window made by the program's own wiring, in the test's
// temporary home, with the realistic return open in it as a start with
// its name opens it, and the office data in a storage area of that home.
// What the run leaves behind (its dialog factories, the return and office
// data held, an ended event loop) is cleared for the next test.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>
#include <string>

#include "app/programma.h"
#include "foundation/formservices.h"
#include "foundation/settingsfolder.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "returndata/records/office.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "tests/app/programma/programmaomgeving.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvmformdll.h"

namespace hoofdvenstermetaangifte {

// QCoreApplication::exit leaves every later event loop of the thread ending
// at once; a finished run of the application's own loop clears that.
inline void NaHetEinde() {
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

struct HoofdvensterMetAangifte : ::testing::Test {
  zoalsgeleverd::ZoalsGeleverd geleverd;
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  std::unique_ptr<TfErfMain> hoofd;
  std::string naam;

  HoofdvensterMetAangifte() { programmaomgeving::InstalleerVoorTest(xdg, berichten); }
  ~HoofdvensterMetAangifte() override {
    hoofd.reset();
    NaHetEinde();
    Tvm::TvmFormDLL().Afsluiten();
    ErfDialogen::WisFabrieken();
    returndata::WisAangifte();
    returndata::WisKantoorgegevens();
    GegevensGewijzigd = false;
    HuidigBestand.clear();
  }
  // The realistic return opened as a start with its name opens it, the
  // main window at 1366x768; the boxes recorded so far are cleared.
  void Maak() {
    XdgOmgeving::schrijf(wtAlg32::GetLokaleIniNaam(),
                         "[Boedix2021]\nRSS Productservice mode=0\nSplashScreen=0\nStartTVM=0\nDir_Kantoor=" +
                             xdg.map("Kantoor") + "/\n");
    naam = xdg.map("aangiften") + "/VanDerBerg";
    std::ofstream(naam + ".E21A", std::ios::binary)
        << returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
    hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(naam + ".E21A")});
    hoofd->resize(1366, 768);
    hoofd->show();
    hoofd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
    ASSERT_TRUE(WachtTot([this] { return HuidigBestand == naam; }));
    berichten.service.clear();
  }
};

}  // namespace hoofdvenstermetaangifte
