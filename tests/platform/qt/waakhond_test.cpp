// The watch on a case that does not end (tests/support/waakhond.h), tried on
// a small test program whose cases leave open what a broken rule leaves
// open, with a bound of half a second: the case fails within it, named with
// what it left open; the window is hidden so the run goes on, and an event
// loop no window ends ends the program, naming the case.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"
#include "tests/support/wachttijd.h"

const char* boedixWaakhondProef();

namespace {

struct Uitkomst {
  bool geeindigd = false;
  int code = -1;
  std::string uitvoer;
  qint64 ms = 0;
};

Uitkomst Draai(const QStringList& argumenten, const char* grensMs = "500") {
  QProcess proef;
  // Its home goes with this folder, also where the program ends itself.
  const TempDir eigen;
  QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
  omgeving.insert("TMPDIR", QString::fromStdString(eigen.path().string()));
  omgeving.insert("BOEDIX_GEVALGRENS_MS", grensMs);
  omgeving.insert("QT_QPA_PLATFORM", "offscreen");
  proef.setProcessEnvironment(omgeving);
  proef.setProcessChannelMode(QProcess::MergedChannels);
  QElapsedTimer klok;
  klok.start();
  proef.start(QString::fromUtf8(boedixWaakhondProef()), argumenten);
  Uitkomst uit;
  uit.geeindigd = proef.waitForFinished(kRuimeWachttijdMs);
  uit.ms = klok.elapsed();
  if (!uit.geeindigd) {
    proef.kill();
    proef.waitForFinished(kRuimeWachttijdMs);
  }
  uit.code = proef.exitStatus() == QProcess::NormalExit ? proef.exitCode() : -1;
  uit.uitvoer = proef.readAll().toStdString();
  return uit;
}

TEST(Waakhond, ACaseWaitingOnWhatNobodyEndsFailsWithinItsBoundNamingItAndWhatWasLeftOpen) {
  struct Geval {
    const char* waarom;
    const char* filter;
    // Each must stand in the program's output.
    std::vector<std::string> verwacht;
  };
  const Geval gevallen[] = {
      {"a dialog whose close is refused", "Proef.EenDialoogDieNietEindigt:Proef.KlaarBinnenDeGrens",
       {"Proef.EenDialoogDieNietEindigt still ran after 500 ms", "modal QDialog \"dlgBlijftOpen\" titled \"Blijft open\"",
        "the dialog's exec() ended", "[  FAILED  ] Proef.EenDialoogDieNietEindigt", "[       OK ] Proef.KlaarBinnenDeGrens"}},
      {"a box nobody answers", "Proef.EenBerichtDatNiemandBeantwoordt:Proef.KlaarBinnenDeGrens",
       {"Proef.EenBerichtDatNiemandBeantwoordt still ran after 500 ms", "QMessageBox", "saying \"Niemand antwoordt\"",
        "the box's exec() ended", "[  FAILED  ] Proef.EenBerichtDatNiemandBeantwoordt",
        "[       OK ] Proef.KlaarBinnenDeGrens"}},
      {"a menu nobody closes", "Proef.EenMenuDatNiemandSluit:Proef.KlaarBinnenDeGrens",
       {"Proef.EenMenuDatNiemandSluit still ran after 500 ms", "menu QMenu \"mnuOpen\"", "the menu's exec() ended",
        "[  FAILED  ] Proef.EenMenuDatNiemandSluit", "[       OK ] Proef.KlaarBinnenDeGrens"}},
      {"an event loop nobody leaves", "Proef.EenLusDieNiemandVerlaat:Proef.KlaarBinnenDeGrens",
       {"Proef.EenLusDieNiemandVerlaat still ran after 500 ms", "left open: none",
        "Proef.EenLusDieNiemandVerlaat still ran 10 s after its windows were hidden",
        "the test program ends here"}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const Uitkomst uit = Draai({QString("--gtest_filter=") + g.filter});
    ASSERT_TRUE(uit.geeindigd) << "the program still ran after " << kRuimeWachttijdMs << " ms:\n" << uit.uitvoer;
    EXPECT_EQ(uit.code, 1) << uit.uitvoer;
    for (const std::string& tekst : g.verwacht) EXPECT_NE(uit.uitvoer.find(tekst), std::string::npos) << tekst << "\n" << uit.uitvoer;
  }
}

// The bound counts for each case anew: cases that each end within it pass,
// however long they take together (four of 0.7 s under a bound of 2 s).
TEST(Waakhond, CasesThatEachEndWithinTheBoundPassHoweverLongTheRun) {
  const Uitkomst uit = Draai({"--gtest_filter=Proef.EvenWachten", "--gtest_repeat=4"}, "2000");
  ASSERT_TRUE(uit.geeindigd) << uit.uitvoer;
  EXPECT_EQ(uit.code, 0) << uit.uitvoer;
  EXPECT_EQ(uit.uitvoer.find("still ran"), std::string::npos) << uit.uitvoer;
}

}  // namespace
