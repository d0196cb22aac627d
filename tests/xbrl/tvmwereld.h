#pragma once
// A temporary world for the sending code: a data area with the module's
// program folder and "TVM.INI", the per-user settings naming it, an empty
// network settings file, a recording message service and the pauses of the
// waits on others recorded (and made: the waits are bounded in time).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/inifiles.h"
#include "foundation/logfile.h"
#include "foundation/settingsfolder.h"
#include "platform/messages.h"
#include "tests/support/tempdir.h"
#include "xbrl/sending/tvminstellingen.h"
#include "xbrl/sending/verzendstatusrec.h"

class TvmWereld {
 public:
  explicit TvmWereld(const std::string& modus = "Classic") {
    TTermijn termijn;
    namespace fs = std::filesystem;
    data = dir.path().string() + "/data/";
    Schrijf(data + "DLL/TvmClassic.exe", "");
    Schrijf(data + "DLL/TVM.INI", "[TVM]\nTvmMode=" + modus + "\nVersie=12.7\n");
    fs::create_directories(data + "EKA");
    net = dir.file("MorvaneNetwerk.ini");
    Schrijf(net, "");
    wtAlg32::SetMorvaneNetwerkIniNaam(net, termijn);
    fs::create_directories(fs::path(wtAlg32::GetLokaleIniNaam()).parent_path());
    TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Bapi", "Bapi_DIR", data, termijn);
    // The areas a test before stored in the Windows-folder settings file
    // ("Morvane.ini", written beside the per-user file when it exists).
    if (fs::exists(wtAlg32::GetWindowsIniNaam())) TIniFile(wtAlg32::GetWindowsIniNaam()).EraseSection("Bapi", termijn);
    Tvm::WisInstellingen();
    test_hooks::ZetWachtStap([this](int ms) {
      {
        std::lock_guard<std::mutex> l(wachtSlot);
        wachttijden.push_back(ms);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    });
  }
  ~TvmWereld() {
    TTermijn termijn;
    test_hooks::ZetWachtStap({});
    std::error_code ec;
    std::filesystem::remove(wtAlg32::GetLokaleIniNaam(), ec);
    wtAlg32::SetMorvaneNetwerkIniNaam("", termijn);
    Tvm::WisInstellingen();
  }
  static void Schrijf(const std::string& pad, const std::string& inhoud) {
    std::filesystem::create_directories(std::filesystem::path(pad).parent_path());
    std::ofstream(pad, std::ios::binary) << inhoud;
  }
  static std::string Lees(const std::string& pad) {
    std::ifstream f(pad, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> Bestanden(const std::string& map) const {
    std::vector<std::string> namen;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(data + map, ec))
      namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
  }

  TempDir dir;
  std::string data, net;
  std::mutex wachtSlot;
  std::vector<int> wachttijden;
  platform::ScopedRecordingMessages boxen;
};

namespace tvmtest {

// A send file's text: an empty instance.
inline const std::string kXbrl =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<xbrli:xbrl xmlns:xbrli=\"http://www.xbrl.org/2003/instance\">"
    "</xbrli:xbrl>\r\n";

// A message of this program's kind (Erven 2021) handed to the sending code.
inline TVerzendStatusRec Bericht(const std::string& id, int run = 1) {
  TVerzendStatusRec r;
  r.BerichtID = id;
  r.FiNummer = "123456782";
  r.Jaar = 2021;
  r.BelastingNummerSoort = 11;
  r.Periode = 40;
  r.Runnummer = run;
  r.VerzendMedium = "d";
  r.Naam = "J. de Vries";
  r.Achternaam = "Vries";
  r.ProgramID = 202;
  r.VerzendStatus = 100;
  return r;
}

// The program's log as it stands.
inline std::string Log() {
  std::string naam;
  wtAlg32::GetLogBestandsNaam(naam);
  return TvmWereld::Lees(naam);
}

// FNV-1a of 64 bits: the checksum a placement record holds.
inline std::uint64_t Controlegetal(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ULL;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

}  // namespace tvmtest
