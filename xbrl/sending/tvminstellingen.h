#pragma once
// Where the sending module keeps its data, program files and exchange
// folders: the "Bapi" keys of the per-user and the office-wide settings
// files, the module's own "TVM.INI" (mode and installed version) and its
// database instances. Folders are file-system names in UTF-8 ending in
// '/' (foundation/paths.h); the settings files store them as paths. Settings live for the whole run
// and are re-read by every HaalTVMdirsUitINI.
#include <string>
#include <vector>

#include "foundation/boundedwait.h"

namespace Tvm {

// The page that offers the sending module for download (also shown by the
// notice that the module is missing).
inline constexpr const char* DownloadAdres = "https://www.morvane.nl/productservice/productnieuws";

struct TTvmInstellingen {
  std::string BapiDir, BapiProgDir, InDir, UitDir, VerslagDir, WebDir, TempDir;
  bool LocalSettingsBapiDir = false;
  bool StartTVM = true;
  bool IsTVMDatabase = false;
  std::string Versie;
  int VersieNummer = 0;
  bool NetwerkIniGelezen = false;
  bool BapiDirVanNetwerk = false, BapiProgDirVanNetwerk = false, InDirVanNetwerk = false,
       UitDirVanNetwerk = false, VerslagDirVanNetwerk = false, WebDirVanNetwerk = false;
  bool TVMGevonden = false;
  std::string NetwerkIniDir;
};

// The program-wide settings (read and changed by the functions below).
TTvmInstellingen& Instellingen();
// Back to the start values (empty / false; StartTVM true).
void WisInstellingen();

// What the write of the data area into the module's "TVM.INI" (a file the
// colleagues of an office share) met, for the window that stored the
// area to say.
struct TTvmIniBewaard {
  // A colleague's program had set "Bapi_DIR" otherwise since this run
  // read it, and otherwise than here: replaced, the later save standing.
  bool vervangen = false;
  std::string collegaMap;  // its folder then ('': it had taken the key away)
  // Another program held the file's lock beyond the wait: why nothing was
  // written there ('' otherwise).
  std::string bezet;
};

// Reads all settings; on failure Fout says why. Never raises. The data
// area is written into "TVM.INI" by the one rule of a shared settings
// file: only when it changed since this run last compared it with the
// file (at the run's first read: when the file holds another), onto the
// file as it is under its lock. What that met goes into 'bewaard' where
// given, else only to the log.
bool HaalTVMdirsUitINI(std::string& Fout, TTermijn& termijn, TTvmIniBewaard* bewaard = nullptr);
// Whether the module installed in the program area progDir (ending in
// '/') can be started from here as HaalTVMdirsUitINI would find it: its
// program there and its settings file "TVM.INI" readable. Fout says why
// not, in the words of HaalTVMdirsUitINI. Nothing is made or written.
bool ControleerInstallatie(const std::string& progDir, std::string& Fout);

std::string GetBapiDir();
std::string GetBapiProgDir();
std::string GetInDir();
std::string GetUitDir();
std::string GetVerzendDir();
std::string GetWebDir();
std::string GetVerslagDir();
std::string GetNetwerkIniDir();
std::string WachtrijNaam();
std::string ProcessingNaam();
std::string TVMIniNaam();
bool HeeftUitDir();
bool HeeftWebDir();
// The signing key of the module's data area ("PKI/Sign.key"); present
// when a key is installed.
std::string SignKeyNaam();
bool HeeftSignKey();
// "TvmDb.exe" in database mode, else "TvmClassic.exe".
std::string ProgrammaNaam();
// Whether the folder (ending in '/') holds the sending module's program:
// its program file (either mode's), or the library this program loads
// from it (DllNaam, tvmformdll.h), which is all a system without the
// module's Windows programs has there.
bool IsProgrammaMap(const std::string& map);

// A folder of the sending area, split into the folder the user or the
// office configured (opened as named: it may be a link they set up) and the
// program's own subfolders below it ("Status/", "Verzenden/EDIfact/",
// "Verzendverslagen/"; empty when the folder is a configured one itself),
// which are made and opened without following a link (OpenSubmappen).
struct TGebiedMap {
  std::string basis, eigen;
};
TGebiedMap GebiedMapVan(const std::string& map);

bool ZoekVerzendbestand(const std::string& stam, std::string& pad);
bool ZoekVerzendverslag(const std::string& stam, std::string& pad);

// Digits of the text up to and including the one after the first '.'
// (12.7 → 127, 12.10 → 121, 9.5 → 95); 0 without '.' or digits.
int VersieNummer(const std::string& versie);
// The "9" rule of the network ini: a version with '.' as third character
// is stored with a leading "9" (12.7 → 912.7).
std::string VersieVoorNetwerk(const std::string& versie);

// The folders of the module's database instances (keys "inst00", "inst01",
// ... of section "TvmInstanties", the network settings file first).
bool LeesInstanties(std::vector<std::string>& lijst);
bool IsTVMInstantie(const std::string& dir);

}  // namespace Tvm
