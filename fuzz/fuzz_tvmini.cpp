// Feeds arbitrary text to the three settings files the sending module's
// folders are read from (the per-user settings, the office-wide
// "MorvaneNetwerk.ini" and the module's own "TVM.INI") and reads them: a
// damaged file must give a Dutch message or sound settings, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/settingsfolder.h"
#include "foundation/shellfolders.h"
#include "fuzz/fuzz_verzendmodule.h"
#include "platform/messages.h"
#include "xbrl/sending/tvminstellingen.h"
#include "foundation/boundedwait.h"

using fuzzhulp::Map;
using fuzzhulp::Schrijf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TTermijn termijn;
  static platform::RecordingMessageService boxen;
  static const bool klaar = [] {
    TTermijn termijn;
    platform::setMessageService(&boxen);
    ::setenv("XDG_CONFIG_HOME", (Map() + "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (Map() + "share").c_str(), 1);
    ::setenv("HOME", Map().c_str(), 1);
    // The all-users file and the program's own settings file (which the
    // choice of the network file is copied into) are the run's as well.
    ::setenv("XDG_CONFIG_DIRS", (Map() + "etc-xdg").c_str(), 1);
    std::filesystem::create_directories(Map() + "programma");
    ZylSHFolder::test_hooks::ZetProgrammaIniMap(Map() + "programma");
    test_hooks::ZetWachtStap([](int) {});
    std::filesystem::create_directories(Map() + "data/DLL");
    std::ofstream(Map() + "data/DLL/TvmClassic.exe") << "";
    wtAlg32::SetMorvaneNetwerkIniNaam(Map() + "MorvaneNetwerk.ini", termijn);
    std::filesystem::create_directories(std::filesystem::path(wtAlg32::GetLokaleIniNaam()).parent_path());
    fuzzhulp::LogNaarNull();
    return true;
  }();
  (void)klaar;
  if (size > 4096) return -1;
  // Two length bytes choose the parts: the per-user settings, the office's
  // file, and the rest is "TVM.INI".
  std::size_t lokaal = size > 0 ? data[0] : 0;
  std::size_t netwerk = size > 1 ? data[1] : 0;
  const std::uint8_t* p = data + (size > 1 ? 2 : size);
  std::size_t rest = size > 1 ? size - 2 : 0;
  if (lokaal > rest) lokaal = rest;
  rest -= lokaal;
  if (netwerk > rest) netwerk = rest;
  rest -= netwerk;
  // The per-user settings always name the data area first (the first key
  // wins); the fuzzed part follows.
  const std::string kop = "[Bapi]\nBapi_DIR=" + Map() + "data/\n";
  std::string inhoud = kop + std::string(reinterpret_cast<const char*>(p), lokaal);
  Schrijf(wtAlg32::GetLokaleIniNaam(), reinterpret_cast<const std::uint8_t*>(inhoud.data()), inhoud.size());
  Schrijf(Map() + "MorvaneNetwerk.ini", p + lokaal, netwerk);
  Schrijf(Map() + "data/DLL/TVM.INI", p + lokaal + netwerk, rest);

  Tvm::WisInstellingen();
  std::string fout;
  const bool gevonden = Tvm::HaalTVMdirsUitINI(fout, termijn);
  if (!gevonden && fout.empty()) std::abort();
  if (gevonden) {
    // Every folder the settings name ends in '/', the file names follow.
    for (const std::string& map : {Tvm::GetBapiDir(), Tvm::GetInDir(), Tvm::GetVerzendDir()})
      if (!map.empty() && map.back() != '/') std::abort();
    (void)Tvm::WachtrijNaam();
    (void)Tvm::ProcessingNaam();
  }
  for (const auto& c : boxen.calls())
    if (c.text.empty()) std::abort();
  boxen.clear();
  return 0;
}
