#pragma once
// A print layer in its start-up state, a recording message service, a
// counting beeper and a measurer with fixed values for every test.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/beep.h"
#include "platform/messages.h"
#include "print/output/afdruklaag.h"
#include "print/output/metrieken.h"
#include "print/output/opnamedoel.h"
#include "print/output/printerinstellingen.h"
#include "print/output/regelbewerkingen.h"
#include "print/output/winrtf.h"

// Chosen so that the writer's units come out at their start values:
// 1440 dots per inch make a dot a twip (column 120, offsets 330 and 220),
// and 23 pixels at 144 dpi give 230 twips per line. The page of 16000
// dots is 1600 pixels: 69 lines of 23.
class VasteMeter : public TPrinterMeter {
 public:
  TApparaatGegevens apparaat{1440, 1440, 330, 220, false, 11000, 16000};
  TFontMaten font{23, 0, 144, 144, 120.0L};
  bool liggend = false;
  bool Liggend() override { return liggend; }
  TApparaatGegevens Apparaat() override { return apparaat; }
  TFontMaten Font(const TLettertype&, int) override { return font; }
};

class AfdrukTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HerstelAfdrukLaag();
    HerstelRegelBewerkingen();
    ToonAlleGroepen();
    ZetStandaardPrinterInstellingen();
    test_hooks::HerstelPrinterWaarschuwing();
    WinRtf() = TWinRtf{};
    ZetPrinterMeter(&meter);
    ZetUitvoerDoel(0, &opname);
    ZetUitvoerDoel(2, &opname);
  }
  void TearDown() override {
    if (AfdrukOpen) SluitAfdruk();
    ZetUitvoerDoel(0, nullptr);
    ZetUitvoerDoel(2, nullptr);
    ZetPrinterMeter(nullptr);
    HerstelAfdrukLaag();
    HerstelRegelBewerkingen();
  }

  // A recording job: no margin blanks, 2 top lines, no bottom lines, the
  // given lines per page (the layer keeps 3 free at the bottom).
  void StartOpname(int paginaLengte) {
    Kantlijn.clear();
    BovenRegels = 2;
    OnderRegels = 0;
    opname.PaginaLengteBijOpenen = paginaLengte;
    Doel = 2;
    ASSERT_TRUE(OpenAfdruk());
  }

  platform::ScopedRecordingMessages berichten;
  platform::ScopedCountingBeeper piep;
  VasteMeter meter;
  TOpnameUitvoer opname;
};

inline std::string LeesBestand(const std::string& pad) {
  std::ifstream in(pad, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
