#pragma once
// The program's own wiring for a test of the whole main window, in the
// test's temporary home: a local settings file that starts no news feed,
// splash window or sending module, the help page beside the program, no
// dialog factories of an earlier test, and the test's recording message
// boxes again (the wiring installs the program's).
#include "app/programma.h"
#include "foundation/settingsfolder.h"
#include "platform/messages.h"
#include "tests/foundation/xdg_omgeving.h"
#include "ui/screens/main/erfdialogen.h"

namespace programmaomgeving {

inline void InstalleerVoorTest(XdgOmgeving& xdg, platform::ScopedRecordingMessages& berichten) {
  XdgOmgeving::schrijf(wtAlg32::GetLokaleIniNaam(),
                       "[Boedix2021]\nRSS Productservice mode=0\nSplashScreen=0\nStartTVM=0\n");
  XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
  ErfDialogen::WisFabrieken();
  boedix::InstalleerProgramma();
  platform::setMessageService(&berichten.service);
}

}  // namespace programmaomgeving
