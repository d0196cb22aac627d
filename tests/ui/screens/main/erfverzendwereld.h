#pragma once
// The main window with the stand-in sending module: the send commands'
// world, shared by the tests of the sending commands and of the waits of
// every command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"
#include "returndata/records/returnfile.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/tvmstub/tvmstandin.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "ui/framework/dialogs/resultaten.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/tvmformdll.h"
#include "xbrl/sending/tvminstellingen.h"

namespace erftest {

struct ErfVerzendWereld : ErfMainWereld {
  std::unique_ptr<TvmStandIn> tvm;
  std::vector<std::string> lijsten;

  ErfVerzendWereld() {
    erftest::RegistreerKlasse("TdlgErfLetOp");
    erftest::RegistreerAangifteScherm();
    // The holder reads the installed version once per run.
    Tvm::TvmFormDLL().Versie = 0;
    Tvm::TvmFormDLL().VersieTekst.clear();
    bbResults::ZetToonHaak([this](TfrmResults& r) { lijsten.push_back(r.windowTitle().toStdString()); });
  }
  ~ErfVerzendWereld() override {
    hoofd.reset();
    Tvm::TvmFormDLL().Afsluiten();
    bbResults::ZetToonHaak(nullptr);
    returndata::WisAangifte();
  }
  // The messages: the stand-in world records its own.
  platform::RecordingMessageService& Boxen() { return tvm ? tvm->boxen.service : berichten.service; }
  std::vector<std::string> Meldingen() {
    std::vector<std::string> t;
    for (const auto& c : Boxen().calls()) t.push_back(c.text);
    return t;
  }
  void Module(const std::string& versie = "12.7", bool metVerzendmap = true) {
    tvm = std::make_unique<TvmStandIn>("volledig", 1);
    TvmWereld::Schrijf(tvm->data + "DLL/TVM.INI",
                       "[TVM]\nTvmMode=Classic\nVersie=" + versie + "\n[StandIn]\nStatus=1\n");
    if (metVerzendmap) std::filesystem::create_directories(tvm->data + "Verzenden/EDIfact");
  }
  // The realistic return as the open, saved return.
  void OpenRealistisch(void (*wijzig)(returndata::ReturnData&) = nullptr) {
    TTermijn termijn;
    auto rd = erven2021fixture::RealistischeAangifte();
    if (wijzig) wijzig(*rd);
    const std::string naam = xdg.map("aangiften") + "/VanDerBerg";
    std::ofstream(naam + ".E21A", std::ios::binary) << returndata::AangifteNaarBytes(*rd);
    ASSERT_TRUE(hoofd->OpenBestandNaVraag(naam, termijn));
    ASSERT_EQ(HuidigBestand, naam);
  }
  int Wachtrij(const std::string& naam) {
    TTermijn termijn;
    Tvm::TStatuslijst lijst(termijn);
    lijst.SetFileNaam(naam);
    lijst.LeesLijst(2, true);
    return lijst.Count();
  }
};

}  // namespace erftest
