#pragma once
// The sending module as the fuzz targets of its queue files set it up: the
// message boxes recorded, waiting that does not wait, and the run's folder
// as the module's data folder.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_bestanden.h"
#include "platform/messages.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/tvminstellingen.h"
#include "xbrl/sending/wachten.h"

namespace fuzzhulp {

// Once per run the boxes are recorded and waiting is made immediate; on
// every call the module's data folder (with its "Status" folder) is the
// run's folder again. The recorded boxes.
inline platform::RecordingMessageService& Verzendmodule() {
  static platform::RecordingMessageService boxen;
  static const bool klaar = [] {
    platform::setMessageService(&boxen);
    Tvm::ZetWachtFunctie([](int) {});
    std::filesystem::create_directories(Map() + "Status");
    return true;
  }();
  (void)klaar;
  Tvm::Instellingen().BapiDir = Map();
  return boxen;
}

// The waiting queue and its lock file in the run's folder.
inline std::string WachtrijNaam() { return Map() + "Status/Waiting.bpi"; }
inline std::string WachtrijLockNaam() { return Map() + "Status/Waiting.inf"; }

// A waiting record (status 1) of a 2021 inheritance-tax return; naam ''
// leaves the name empty.
inline TStatusRec WachtRecord(const std::string& berichtId, const std::string& fiNummer,
                              const std::string& naam = "") {
  TStatusRec r;
  if (!naam.empty()) r.SetNaam(naam);
  r.SetFiNummer(fiNummer);
  r.SetProgramID(202);
  r.SetJaar(2021);
  r.SetStatus(1);
  r.SetBelastingNummerSoort(11);
  r.SetBerichtID(berichtId);
  return r;
}

// Every box the input brought up must have said something; then the
// record starts afresh for the next input.
inline void ControleerMeldingen(platform::RecordingMessageService& boxen) {
  for (const auto& c : boxen.calls())
    if (c.text.empty()) std::abort();
  boxen.clear();
}

}  // namespace fuzzhulp
