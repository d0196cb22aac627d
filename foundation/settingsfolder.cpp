// The settings-folder discovery: the settings base folder chosen by the
// office-wide "MorvaneNetwerk.ini", the names of the settings files and the
// services around them.
#include "foundation/settingsfolder.h"

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/fileutils.h"
#include "foundation/inifile.h"
#include "foundation/meldingen_p.h"
#include "foundation/names.h"
#include "foundation/padhulp_p.h"
#include "foundation/settingspair.h"
#include "foundation/sharedfile.h"
#include "foundation/shellfolders.h"
#include "foundation/storageareas.h"
#include "foundation/strtypes.h"
#include "platform/codec1252.h"
#include "platform/privatefolder.h"

namespace fs = std::filesystem;
using foundation_detail::utf8Pad;
using namespace platform::literals;

namespace {

std::recursive_mutex& staatMutex() {
  static std::recursive_mutex m;
  return m;
}

// Holds the settings state; reports made meanwhile wait until it is
// released, since the log itself asks for the settings folder.
class StaatSlot {
 public:
  StaatSlot() : lock_(staatMutex()) {}

 private:
  foundation_detail::MeldingenUitstel uitstel_;  // destroyed after the lock is released
  std::lock_guard<std::recursive_mutex> lock_;
};

}  // namespace

// ------------------------------------------------------- folders and names

namespace wtAlg32 {
namespace {

int gCsidl = -1;
std::string gNetwerkIni = "*";
std::string gStandaardStation;
bool gStationBepaald = false;
// The warnings about an entry under a settings file's name given this run.
std::set<std::string> gGemeldeIngangen;

TMorvaneINI* standaardOpen() { return new TMorvaneINI(); }
void standaardSluit(TMorvaneINI*& ini) {
  delete ini;
  ini = nullptr;
}
OpenLokaleIniFunctie gOpen = standaardOpen;
SluitLokaleIniFunctie gSluit = standaardSluit;

bool bestandBestaat(const std::string& naam) {
  struct stat st;
  return !naam.empty() && ::stat(utf8Pad(naam).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool mapBestaat(const std::string& naam) {
  struct stat st;
  return !naam.empty() && ::stat(utf8Pad(naam).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void BepaalStandaardStation() {
  StaatSlot lock;
  // There are no drive letters here: the fall-back base folder is taken
  // from the root of the one file-system tree.
  gStandaardStation.clear();
  gStationBepaald = true;
}

std::string StandaardStation() {
  StaatSlot lock;
  if (!gStationBepaald) BepaalStandaardStation();
  return gStandaardStation;
}

int InstellingenCSIDL() {
  StaatSlot lock;
  return gCsidl;
}

std::string GetMorvaneDir() {
  StaatSlot lock;
  if (gCsidl == -1) BepaalNetwerkIniNaam();
  std::string map = ZylSHFolder::GetFolderPath(gCsidl);
  if (!map.empty()) return StrTypes::VoegSlashToe(map) + "Morvane/";
  return StandaardStation() + "/Morvane/";
}

std::string GetInstellingenDir() { return GetMorvaneDir() + "Instellingen/"; }
std::string GetHelpDir() { return GetMorvaneDir() + "Help/"; }
std::string GetLokaleIniNaam() { return GetInstellingenDir() + "MorvaneLokaal.ini"; }

std::string GetAlleGebruikersIniNaam() {
  std::string map = ZylSHFolder::GetFolderPath(ZylSHFolder::CSIDL_COMMON_APPDATA);
  if (map.empty()) return {};
  return StrTypes::VoegSlashToe(map) + "Morvane/Morvane.ini";
}

std::string BruikbareAlleGebruikersIni() {
  const std::string naam = GetAlleGebruikersIniNaam();
  if (naam.empty()) return {};
  const TIngang ingang = BekijkIngang(utf8Pad(naam));
  switch (ingang.soort) {
    case TIngang::Soort::Niets:
    case TIngang::Soort::Bestand: return naam;
    case TIngang::Soort::Fout:
      // No all-users folder: no file.
      if (ingang.fout == ENOENT || ingang.fout == ENOTDIR) return naam;
      break;
    case TIngang::Soort::Koppeling: {
      // A link the administrator put in a folder only the system may change
      // (the office's file on a share) is theirs to set: followed when it
      // leads to a file. In a folder others may write in it is never taken,
      // and a link to nothing is said wherever it lies.
      struct stat map {}, doel {};
      const std::string pad = utf8Pad(naam);
      if (::stat(SplitsPad(pad).map.c_str(), &map) == 0 && !IsMapVanAnderen(map) &&
          ::stat(pad.c_str(), &doel) == 0 && S_ISREG(doel.st_mode))
        return naam;
      break;
    }
    default: break;
  }
  // Every reader and writer of the file meets it at every use: said once.
  const std::string melding = "Het instellingenbestand voor alle gebruikers wordt niet gebruikt.\r\n" +
                              IngangMelding(utf8Pad(naam), ingang);
  StaatSlot lock;
  if (gGemeldeIngangen.insert(melding).second)
    foundation_detail::meld(melding, platform::MsgKind::Warning, platform::mbOK, 0, false);
  return {};
}

std::string GevondenAlleGebruikersIni() {
  const std::string naam = BruikbareAlleGebruikersIni();
  return bestandBestaat(naam) ? naam : std::string();
}

std::string GetWindowsIniNaam() { return TIniFile::VolledigeNaam("Morvane.ini"); }

std::string GetProgrammaIniNaam() {
  std::string exe = ZylSHFolder::ProgrammaBestand();
  if (exe.empty()) return {};
  const std::string naam = StrTypes::ZonderExtensie(exe) + ".ini";
  const std::string map = ZylSHFolder::ProgrammaIniMap();
  return map.empty() ? naam : StrTypes::VoegSlashToe(map) + StrTypes::NaamVan(naam);
}

std::string GetTuvrekIniNaam() {
  std::string naam, versie;
  if (!LeesTuvrekSectie(naam, versie)) return {};
  return StrTypes::ZonderExtensie(naam) + ".ini";
}

std::string GetBureaubladDir() {
  std::string map = ZylSHFolder::GetFolderPath(ZylSHFolder::CSIDL_DESKTOPDIRECTORY);
  if (map.empty()) map = StandaardStation() + "/Desktop";
  return StrTypes::VoegSlashToe(map);
}

std::string GetMijnDocumentenDir() {
  std::string map = ZylSHFolder::GetFolderPath(ZylSHFolder::CSIDL_PERSONAL);
  return StrTypes::VoegSlashToe(map);
}

// ------------------------------------------------------------- network ini

bool ReadIniNetwerk(TIniFile& ini, std::string& naam) {
  try {
    naam = ini.ReadString("Algemeen", "MorvaneNetwerk.ini", "");
    if (!naam.empty()) naam = ZetOmNaarUNC(naam);
    return bestandBestaat(naam);
  } catch (const std::exception& e) {
    foundation_detail::meldFout("De naam van het netwerkinstellingenbestand kon niet worden gelezen uit " +
                                foundation_detail::padTekst(ini.FileName()) + ":\r\n" + foundation_detail::foutTekst(e));
    return false;
  }
}

bool ReadIniNetwerkUitBestand(const std::string& iniBestand, std::string& naam) {
  try {
    // The existence test looks where the file is read (a bare name lives in
    // the shared settings folder).
    const std::string volledig = TIniFile::VolledigeNaam(iniBestand);
    if (volledig.empty() || !bestandBestaat(volledig)) return false;
    TIniFile ini(volledig);
    naam = ini.ReadString("Algemeen", "MorvaneNetwerk.ini", "");
    if (!naam.empty()) naam = ZetOmNaarUNC(naam);
    return bestandBestaat(naam);
  } catch (const std::exception& e) {
    foundation_detail::meldFout("De naam van het netwerkinstellingenbestand kon niet worden gelezen uit " +
                                foundation_detail::padTekst(iniBestand) + ":\r\n" + foundation_detail::foutTekst(e));
    return false;
  }
}

void BijwerkenNetwerkIniNaam(const std::string& iniBestand, const std::string& naam) {
  try {
    const std::string volledig = TIniFile::VolledigeNaam(iniBestand);
    if (volledig.empty() || !mapBestaat(StrTypes::PadVan(volledig))) return;
    TIniFile ini(volledig, volledig == GetAlleGebruikersIniNaam());
    // Paths are compared as the file system does: case counts.
    // A convenience, written in passing (also from a look-up): one try of
    // the lock; a held lock keeps it for a later write.
    TTermijn eenPoging = TTermijn::ZonderWachten();
    if (ini.ReadString("Algemeen", "MorvaneNetwerk.ini", "") != naam)
      ini.WriteString("Algemeen", "MorvaneNetwerk.ini", naam, eenPoging);
  } catch (...) {
    // ignored: the copy is a convenience for the next search
  }
}

void LeesCSIDL() {
  StaatSlot lock;
  gCsidl = 28;
  if (!gNetwerkIni.empty() && gNetwerkIni != "*" && bestandBestaat(gNetwerkIni)) {
    TIniFile ini(gNetwerkIni, true);
    int c = ini.ReadInteger("Algemeen", "CSIDL", 28);
    if (c == 5 || c == 26 || c == 28) gCsidl = c;
  }
}

void BepaalNetwerkIniNaam() {
  StaatSlot lock;
  gNetwerkIni.clear();
  gCsidl = 28;
  std::string naam;
  const std::string programmaIni = GetProgrammaIniNaam();
  if (ReadIniNetwerkUitBestand(programmaIni, naam)) {
    gNetwerkIni = naam;
    LeesCSIDL();
    BijwerkenNetwerkIniNaam(GetLokaleIniNaam(), naam);
    BijwerkenNetwerkIniNaam(BruikbareAlleGebruikersIni(), naam);
    BijwerkenNetwerkIniNaam(GetWindowsIniNaam(), naam);
    return;
  }
  const std::string kandidaten[] = {GetLokaleIniNaam(), BruikbareAlleGebruikersIni(),
                                    GetWindowsIniNaam(), GetTuvrekIniNaam()};
  for (const auto& k : kandidaten) {
    naam.clear();
    if (ReadIniNetwerkUitBestand(k, naam)) {
      gNetwerkIni = naam;
      LeesCSIDL();
      BijwerkenNetwerkIniNaam(programmaIni, naam);
      return;
    }
  }
  gNetwerkIni.clear();
  gCsidl = 28;
}

void GetMorvaneNetwerkIniNaam(std::string& naam) {
  StaatSlot lock;
  if (gNetwerkIni == "*") BepaalNetwerkIniNaam();
  naam = gNetwerkIni;
}

std::string GetMorvaneNetwerkIniNaam() {
  std::string n;
  GetMorvaneNetwerkIniNaam(n);
  return n;
}

void SetMorvaneNetwerkIniNaam(const std::string& nieuweNaam, TTermijn& termijn) {
  StaatSlot lock;
  try {
    const std::string naam = ZetOmNaarUNC(nieuweNaam);
    if (naam == GetMorvaneNetwerkIniNaam()) return;
    if (!OpslaggebiedBeschrijfbaar(StrTypes::PadVan(naam), termijn)) return;
    gNetwerkIni = naam;
    LeesCSIDL();
    BijwerkenNetwerkIniNaam(GetLokaleIniNaam(), naam);
    BijwerkenNetwerkIniNaam(BruikbareAlleGebruikersIni(), naam);
    BijwerkenNetwerkIniNaam(GetWindowsIniNaam(), naam);
    BijwerkenNetwerkIniNaam(GetProgrammaIniNaam(), naam);
  } catch (const std::exception& e) {
    foundation_detail::meldFout("Het netwerkinstellingenbestand " + foundation_detail::padTekst(nieuweNaam) +
                                " kon niet worden ingesteld:\r\n" + foundation_detail::foutTekst(e));
  }
}

// ------------------------------------------------------------------ others

bool LeesProgrammaSectie(const std::string& sectie, std::string& programmaNaam,
                         std::string& versie) {
  const std::string bestanden[] = {BruikbareAlleGebruikersIni(), GetLokaleIniNaam(),
                                   GetWindowsIniNaam()};
  for (const auto& b : bestanden) {
    if (b.empty()) continue;
    try {
      TIniFile ini(b);
      programmaNaam = ini.ReadString(sectie, "Programma_naam", "");
      versie = ini.ReadString(sectie, "Versie", "");
      if (!programmaNaam.empty() && bestandBestaat(programmaNaam)) return true;
    } catch (...) {
      // on to the next file
    }
  }
  return false;
}

bool LeesTuvrekSectie(std::string& programmaNaam, std::string& versie) {
  return LeesProgrammaSectie("Tuvrek", programmaNaam, versie);
}

bool CanWriteToIniFile(const std::string& iniBestand) {
  try {
    const std::string naam = utf8Pad(TIniFile::VolledigeNaam(iniBestand));
    if (naam.empty()) return false;
    // The folder as the writer reaches it (the one rule for links: a link
    // another user could have put on the way is no way to write), and
    // everything after in that one folder; the name itself is looked at
    // without following a link, as the writer replaces only a file.
    const auto [map, kaal] = SplitsPad(naam);
    if (kaal.empty()) return false;
    const int mapFd = platform::openFolderByRule(AT_FDCWD, map, nullptr);
    if (mapFd < 0) return false;
    struct Sluiter {
      int fd;
      ~Sluiter() { ::close(fd); }
    } sluiter{mapFd};
    // Writes go through a temporary file in the same folder.
    if (::faccessat(mapFd, ".", W_OK | X_OK, 0) != 0) return false;
    const TIngang ingang = BekijkIngang(mapFd, kaal.c_str());
    if (ingang.soort == TIngang::Soort::Niets) return true;
    // Written by replacing it: the one decision whether that may be
    // (read-only, or another's in a sticky folder, is not).
    if (ingang.soort != TIngang::Soort::Bestand || !ingang.vervangbaar) return false;
    // O_NONBLOCK: a FIFO put under the name since the look is not waited on.
    const int fd = ::openat(mapFd, kaal.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  } catch (...) {
    return false;
  }
}

void ZetLokaleIniBron(OpenLokaleIniFunctie open, SluitLokaleIniFunctie sluit) {
  StaatSlot lock;
  gOpen = open ? open : standaardOpen;
  gSluit = sluit ? sluit : standaardSluit;
}

bool ZetInIniAdmin(const std::string& sectie, const std::string& sleutel,
                   const std::string& waarde, TTermijn& termijn) {
  OpenLokaleIniFunctie open;
  SluitLokaleIniFunctie sluit;
  {
    StaatSlot lock;
    open = gOpen;
    sluit = gSluit;
  }
  TMorvaneINI* ini = nullptr;
  bool result = false;
  try {
    ini = open();
    if (ini && ini->AlleGebruikersBestand() &&
        CanWriteToIniFile(ini->AlleGebruikersBestand()->FileName())) {
      ini->AlleGebruikersBestand()->WriteString(sectie, sleutel, waarde, termijn);
      result = true;
    }
  } catch (const std::exception& e) {
    const std::string bestand = ini && ini->AlleGebruikersBestand()
                                    ? " " + foundation_detail::padTekst(ini->AlleGebruikersBestand()->FileName())
                                    : std::string();
    // The key is the program's own name for the setting, not the user's.
    foundation_detail::meldFout("Een instelling kon niet worden opgeslagen in het instellingenbestand voor alle gebruikers" +
                                bestand + ":\r\n" + foundation_detail::foutTekst(e));
    result = false;
  }
  if (ini) sluit(ini);
  return result;
}

bool IsPersoonlijkeMap(const std::string& pad) {
  const std::string p = UNCZonderSlash(pad);
  if (p.empty()) return false;
  for (const std::string& m : {GetMijnDocumentenDir(), GetBureaubladDir()}) {
    const std::string basis = UNCZonderSlash(m);
    if (basis.empty()) continue;
    // A prefix that ends at a folder boundary.
    if (p.compare(0, basis.size(), basis) == 0 &&
        (p.size() == basis.size() || p[basis.size()] == '/' || basis == "/"))
      return true;
  }
  return false;
}

bool StaatOpBureaublad() {
  return IsZelfdePad(StrTypes::PadVan(ZylSHFolder::ProgrammaBestand()), GetBureaubladDir());
}

bool IsNieuwer(const std::string& bestandA, const std::string& bestandB) {
  struct stat a, b;
  bool heeftA = ::stat(utf8Pad(bestandA).c_str(), &a) == 0;
  bool heeftB = ::stat(utf8Pad(bestandB).c_str(), &b) == 0;
  if (!heeftA) return false;
  if (!heeftB) return true;
  if (a.st_mtim.tv_sec != b.st_mtim.tv_sec) return a.st_mtim.tv_sec > b.st_mtim.tv_sec;
  return a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

bool KopieerIndienNieuwer(const std::string& bron, const std::string& doelmap, std::string& doel,
                          std::string& fout) {
  doel.clear();
  fout.clear();
  if (bron.empty() || !bestandBestaat(bron)) {
    fout = "Bestand niet gevonden:\r\n" + foundation_detail::padTekst(bron);
    return false;
  }
  const std::string map = doelmap.empty() ? GetHelpDir() : doelmap;
  // The user's own folder: made private, as the storage areas are.
  platform::PathRefusal waarom;
  if (!platform::makeFoldersPrivate(utf8Pad(map), &waarom)) {
    fout = "Kon opslaggebied niet maken:\r\n" + foundation_detail::padTekst(map) + "\r\n" +
           platform::folderFailureText(errno, waarom);
    return false;
  }
  std::error_code ec;
  const std::string kopie = StrTypes::VoegSlashToe(map) + StrTypes::NaamVan(bron);
  if (IsNieuwer(bron, kopie) && !CopyFileWithDate(bron, kopie, false, fout)) {
    if (fout.empty()) fout = "Fout bij kopiëren bestand:\r\n"_w + foundation_detail::padTekst(bron);
    return false;
  }
  // Something else than a file under the copy's name (a folder) is no copy.
  if (!fs::is_regular_file(foundation_detail::fsPad(kopie), ec)) {
    fout = "Op de plaats van de kopie staat geen bestand:\r\n" + foundation_detail::padTekst(kopie);
    return false;
  }
  doel = kopie;
  return true;
}

namespace test_hooks {
void HerstelInstellingen() {
  StaatSlot lock;
  gCsidl = -1;
  gNetwerkIni = "*";
  gStationBepaald = false;
  gStandaardStation.clear();
  gGemeldeIngangen.clear();
  ::test_hooks::BeginIniRun();
  gOpen = standaardOpen;
  gSluit = standaardSluit;
  ZetPadNotatieModus(1);
}
}  // namespace test_hooks

}  // namespace wtAlg32
