#pragma once
// The sending module as the fuzz targets of its queue files set it up: the
// message boxes recorded, waiting that does not wait, and the run's folder
// as the module's data folder.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/logfile.h"
#include "fuzz/fuzz_bestanden.h"
#include "platform/messages.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/tvminstellingen.h"
#include "foundation/boundedwait.h"

namespace fuzzhulp {

// The module logs every damaged record it meets; thousands of inputs a
// second would fill the run's folder (memory) within minutes. The log in the
// run's settings folder is a link to /dev/null: every line is still formed
// and written, and nothing is kept.
inline void LogNaarNull() {
  (void)Map();  // the run's settings folder, not the user's
  std::string naam;
  wtAlg32::GetLogBestandsNaam(naam);
  const std::filesystem::path pad(naam);
  std::error_code ec;
  std::filesystem::create_directories(pad.parent_path(), ec);
  std::filesystem::remove(pad, ec);
  std::filesystem::create_symlink("/dev/null", pad, ec);
}

// Once per run the boxes are recorded, waiting is made immediate and the log
// goes nowhere; on every call the module's data folder (with its "Status"
// folder) is the run's folder again. The recorded boxes.
inline platform::RecordingMessageService& Verzendmodule() {
  static platform::RecordingMessageService boxen;
  static const bool klaar = [] {
    platform::setMessageService(&boxen);
    test_hooks::ZetWachtStap([](int) {});
    std::filesystem::create_directories(Map() + "Status");
    LogNaarNull();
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
