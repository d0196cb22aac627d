#include "xbrl/sending/tvminstellingen.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>

#include "foundation/formservices.h"
#include "foundation/inifiles.h"
#include "foundation/logfile.h"
#include "foundation/paths.h"
#include "foundation/perkeysave.h"
#include "foundation/sharedfile.h"
#include "foundation/storageareas.h"
#include "foundation/names.h"
#include "foundation/strtypes.h"
#include "foundation/sysinfo.h"
#include "platform/areafolder.h"
#include "platform/codec1252.h"
#include "platform/shownname.h"
#include "xbrl/sending/bestandsio.h"
#include "xbrl/sending/tvmformdll.h"

namespace Tvm {
namespace {

const char* const CRLF = "\r\n";

std::filesystem::path FsPad(const std::string& pad) { return std::filesystem::path(pad); }

bool BestandBestaat(const std::string& pad) {
  std::error_code ec;
  return !pad.empty() && std::filesystem::is_regular_file(FsPad(pad), ec);
}

bool GelijkZonderHoofdletters(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The folders the program makes below the data area, each with the folders
// above it that are its own too.
const char* const kStatusSub = "Status/";
const char* const kVerzendSub = "Verzenden/EDIfact/";
const char* const kVerslagSub = "Verzendverslagen/";

// Whether the program's own subfolders of the folder are all there as
// folders (none of them a link); a folder it cannot use is not searched.
bool EigenMappenBruikbaar(const std::string& map) {
  const TGebiedMap g = GebiedMapVan(map);
  return g.eigen.empty() || static_cast<bool>(OpenSubmappen(g.basis, g.eigen, false));
}

std::string Map(const std::string& pad) {
  const auto p = pad.find_last_of('/');
  return p == std::string::npos ? std::string() : pad.substr(0, p + 1);
}

// The module is missing only where its program folder can be entered: a
// folder that keeps the user out (or a link on the way the rule refuses)
// is said in the refusal's own words, naming the folder as the user
// reached it, the folder that refuses and its owner.
std::string NietGevondenMelding(const std::string& progDir) {
  const std::string map = wtAlg32::UNCZonderSlash(progDir);
  platform::AreaFailure waarom;
  if (!map.empty() && !platform::checkAreaFolder(map, false, platform::AreaNeed::Enter, &waarom) &&
      waarom.kind != platform::AreaFailure::Kind::Missing)
    return std::string("Opslaggebied programmabestanden Telvaro:") + CRLF +
           platform::areaFailureText(waarom, platform::utf8ToCp1252Shown(map));
  return std::string("Telvaro is niet gevonden op uw systeem.") + CRLF + "Download en installeer Telvaro vanaf:" +
         CRLF + DownloadAdres;
}

std::string OntbrekendeIniMelding(const std::string& tvmIni, const TIngang& ingang) {
  // A link on the way that the rule refused is no missing file: named.
  if (ingang.weigering) return IngangMelding(tvmIni, ingang);
  return std::string("Bestand niet gevonden:") + CRLF + PadInMelding(tvmIni) + CRLF +
         "De installatie is niet correct uitgevoerd en/of " + CRLF + "het opslaggebied programmabestanden is onjuist. ";
}

std::string LeesfoutMelding(const std::string& tvmIni, const std::exception& e) {
  return "Fout bij lezen " + PadInMelding(tvmIni) + CRLF + platform::utf8ToCp1252Shown(e.what());
}

// "TVM.INI" as this run last compared the data area with it (or as its
// write left it), by name: where the user's change of the area starts.
std::map<std::string, std::string>& TvmIniGelezen() {
  static std::map<std::string, std::string> gelezen;
  return gelezen;
}

}  // namespace

bool ControleerInstallatie(const std::string& progDir, std::string& Fout) {
  Fout.clear();
  if (!IsProgrammaMap(progDir)) {
    Fout = NietGevondenMelding(progDir);
    return false;
  }
  const std::string tvmIni = progDir + "TVM.INI";
  const TIngang ingang = BekijkIngang(tvmIni);
  if (!ingang.bestaat()) {
    Fout = OntbrekendeIniMelding(tvmIni, ingang);
    return false;
  }
  try {
    // Read as the re-read reads it; nothing is written.
    TGedeeldeIni gedeeld(tvmIni, TEigendom::OokVanAnderen, true);
    (void)gedeeld.Ini().ReadString("TVM", "TvmMode", "");
  } catch (const std::exception& e) {
    Fout = LeesfoutMelding(tvmIni, e);
    return false;
  }
  return true;
}

TTvmInstellingen& Instellingen() {
  static TTvmInstellingen i;
  return i;
}

void WisInstellingen() {
  Instellingen() = TTvmInstellingen{};
  TvmIniGelezen().clear();
}

int VersieNummer(const std::string& versie) {
  const auto punt = versie.find('.');
  if (punt == std::string::npos) return 0;
  const std::string deel = versie.substr(0, std::min(versie.size(), punt + 2));
  std::string cijfers;
  for (char c : deel)
    if (std::isdigit(static_cast<unsigned char>(c))) cijfers += c;
  if (cijfers.empty() || cijfers.size() > 9) return 0;
  return std::stoi(cijfers);
}

std::string VersieVoorNetwerk(const std::string& versie) {
  return versie.size() >= 3 && versie[2] == '.' ? "9" + versie : versie;
}

bool HaalTVMdirsUitINI(std::string& Fout, TTermijn& termijn, TTvmIniBewaard* bewaard) {
  auto& s = Instellingen();
  std::string stap = "init";
  try {
    s.StartTVM = true;
    s.TVMGevonden = false;
    Fout.clear();
    s.NetwerkIniGelezen = s.BapiDirVanNetwerk = s.BapiProgDirVanNetwerk = s.InDirVanNetwerk = s.UitDirVanNetwerk =
        s.VerslagDirVanNetwerk = s.WebDirVanNetwerk = false;

    stap = "Lezen uit MorvaneLokaal.ini";
    std::string opgeslagenData, opgeslagenProg;
    {
      std::shared_ptr<TMorvaneINI> ini = ZylForms::OpenLokaleIni();
      s.BapiDir = ini->ReadDirectory("Bapi", "Bapi_DIR");
      // As stored, for the words when the read drops it (it is no folder).
      opgeslagenData = ini->ReadPad("Bapi", "Bapi_DIR", "");
      s.BapiProgDir = ini->ReadDirectory("Bapi", "Bapi_DIR_PROG");
      opgeslagenProg = ini->ReadPad("Bapi", "Bapi_DIR_PROG", "");
      s.InDir = ini->ReadDirectory("Bapi", "In_Dir");
      s.UitDir = ini->ReadDirectory("Bapi", "Uit_dir");
      s.VerslagDir = ini->ReadDirectory("Bapi", "Dir_Verzendverslag");
      s.WebDir = ini->ReadDirectory("Bapi", "Web_dir");
      s.TempDir = ini->ReadDirectory("Bapi", "TEMP_dir");
      s.LocalSettingsBapiDir = ini->ReadBool("Bapi", "LocalSettingsBapiDir", false);
      if (ZylForms::HoofdForm() && ZylForms::HoofdForm()->LokaleIni())
        s.StartTVM = ZylForms::HoofdForm()->LokaleIni()->ReadBool(wtAlg32::GetProgrammaNaam(), "StartTVM", true);
      ZylForms::SluitLokaleIni(ini);
    }

    stap = "Lezen uit MorvaneNetwerk.ini";
    std::string netMode = "Niet_gevonden", netVersie = "0.0";
    const std::string netNaam = wtAlg32::GetMorvaneNetwerkIniNaam();
    std::unique_ptr<TIniFile> net;
    s.NetwerkIniDir = Map(netNaam);
    if (BestandBestaat(netNaam)) {
      net = std::make_unique<TIniFile>(netNaam, true);
      // Bytes that are no settings file's (zeros a power loss left) read
      // as no key, and the module's mode is never written onto them.
      net->AlleenInstellingen();
      s.NetwerkIniGelezen = true;
      const auto neem = [&net](const char* sleutel, std::string& waarde, bool& vlag) {
        const std::string d = TMorvaneINI::LeesMap(*net, "Bapi", sleutel);
        if (!d.empty()) {
          waarde = d;
          vlag = true;
        }
      };
      if (!s.LocalSettingsBapiDir) neem("Bapi_DIR", s.BapiDir, s.BapiDirVanNetwerk);
      neem("Bapi_DIR_PROG", s.BapiProgDir, s.BapiProgDirVanNetwerk);
      neem("In_Dir", s.InDir, s.InDirVanNetwerk);
      neem("Dir_Verzendverslag", s.VerslagDir, s.VerslagDirVanNetwerk);
      neem("Web_dir", s.WebDir, s.WebDirVanNetwerk);
      neem("Uit_dir", s.UitDir, s.UitDirVanNetwerk);
      netMode = net->ReadString("TVM", "TvmMode", "Niet_gevonden");
      netVersie = wtAlg32::NormaliseerVersie(net->ReadString("TVM", "Versie", "0.0"));
    }

    stap = "Controleren TVM programmabestanden";
    if (s.BapiProgDir.empty() && !s.BapiDir.empty()) s.BapiProgDir = s.BapiDir + "DLL/";
    if (s.StartTVM && !IsProgrammaMap(s.BapiProgDir)) {
      // A stored folder the read dropped because it keeps the user out is
      // named as stored: the module in it is not missing.
      std::string prog = s.BapiProgDir;
      if (prog.empty()) prog = opgeslagenProg;
      if (prog.empty() && s.BapiDir.empty() && !opgeslagenData.empty())
        prog = StrTypes::VoegSlashToe(opgeslagenData) + "DLL/";
      Fout = NietGevondenMelding(prog);
      return false;
    }

    stap = "Controleren TVM.ini";
    std::string mode = "Niet_gevonden";
    s.Versie = "Niet_gevonden";
    const std::string tvmIni = TVMIniNaam();
    const TIngang tvmIngang = BekijkIngang(tvmIni);
    if (!tvmIngang.bestaat()) {
      // No file there: a colleague's that comes later is judged from none.
      TvmIniGelezen()[tvmIni].clear();
      if (s.StartTVM) {
        Fout = OntbrekendeIniMelding(tvmIni, tvmIngang);
        return false;
      }
    } else {
      try {
        // The module's own file (whoever installed the module owns it): read,
        // and written back, by the shared-folder rule; a link, FIFO or folder
        // under its name is refused, never followed.
        TGedeeldeIni gedeeld(tvmIni, TEigendom::OokVanAnderen, true);
        TIniFile& ini = gedeeld.Ini();
        mode = ini.ReadString("TVM", "TvmMode", "Niet_gevonden");
        s.Versie = wtAlg32::NormaliseerVersie(ini.ReadString("TVM", "Versie", "Niet_gevonden"));
        s.VersieNummer = VersieNummer(s.Versie);
        // The file as this run compared the data area with it before: a
        // colleague's change since is judged from there.
        const auto eerder = TvmIniGelezen().find(tvmIni);
        if (s.BapiDir.empty()) {
          s.BapiDir = TMorvaneINI::LeesMap(ini, "Bapi", "Bapi_DIR");
        } else if (ini.ReadPad("Bapi", "Bapi_DIR", "") != s.BapiDir) {
          // The colleagues of an office share the file: written by their
          // one rule, under its lock (the module, which takes none, keeps
          // its change of another key all the same).
          try {
            ini.WritePad("Bapi", "Bapi_DIR", s.BapiDir, termijn);
            for (const TIniVervangen& v :
                 gedeeld.Bewaar(termijn, eerder == TvmIniGelezen().end() ? nullptr : &eerder->second)) {
              const std::string collega = v.waarde ? IniTekstAlsPad(*v.waarde) : std::string();
              wtAlg32::FoutMelding("Bapi_DIR in " + PadInMelding(tvmIni) + " was door een ander programma gewijzigd in " +
                                       (v.waarde ? PadInMelding(collega) : std::string("(geen)")) +
                                       "; vervangen door " + PadInMelding(s.BapiDir),
                                   true);
              if (bewaard) {
                bewaard->vervangen = true;
                bewaard->collegaMap = collega;
              }
            }
          } catch (const std::exception& e) {
            // The module's own file, which this user may not write (the
            // installer's): its value is only a hint, so no box; the log
            // says it once in a run. A lock another program held beyond
            // the wait is said by the window that stored the area.
            const std::string waarom = platform::utf8ToCp1252Shown(e.what());
            if (bewaard && dynamic_cast<const EInstellingenSlotBezet*>(&e))
              bewaard->bezet = "Opslaggebied gegevens Telvaro niet bijgewerkt in " + PadInMelding(tvmIni) + ":" +
                               CRLF + e.what();
            if (EersteKeer(tvmIni + "\n" + waarom))
              wtAlg32::FoutMelding("Bapi_DIR niet bijgewerkt in " + PadInMelding(tvmIni) + ": " + waarom, true);
          }
        }
        TvmIniGelezen()[tvmIni] = gedeeld.Gelezen();
      } catch (const std::exception& e) {
        if (s.StartTVM) {
          Fout = LeesfoutMelding(tvmIni, e);
          return false;
        }
      }
    }
    const bool modeBekend = GelijkZonderHoofdletters(mode, "db") || GelijkZonderHoofdletters(mode, "Classic");

    stap = "Bijwerken MorvaneNetwerk.ini";
    if (net) {
      if (modeBekend) {
        if (!GelijkZonderHoofdletters(netMode, mode) || !GelijkZonderHoofdletters(netVersie, s.Versie)) {
          try {
            net->WriteString("TVM", "TvmMode", mode, termijn);
            net->WriteString("TVM", "Versie", VersieVoorNetwerk(s.Versie), termijn);
          } catch (const std::exception& e) {
            // Only a note for the other programs of the office, so no box;
            // why it was not written, the log says once in a run.
            const std::string waarom = platform::utf8ToCp1252Shown(e.what());
            if (EersteKeer(netNaam + "\n" + waarom))
              wtAlg32::FoutMelding("TvmMode en Versie niet bijgewerkt in " + PadInMelding(netNaam) + ": " + waarom,
                                   true);
          }
        }
      } else {
        mode = netMode;
        s.Versie = netVersie;
        s.VersieNummer = VersieNummer(s.Versie);
      }
    }

    stap = "Set USeTVMdatabase";
    s.IsTVMDatabase = GelijkZonderHoofdletters(mode, "db");

    stap = "Check BAPI_DIR";
    std::string melding;
    // The folder named as a folder, without the trailing slash the setting
    // keeps, both above the check's text and in it. A data area the user
    // stored that is no folder (gone, or a file in its place) was read as
    // none: it is named with why, not said to be not given.
    std::string data = s.BapiDir.empty() ? opgeslagenData : s.BapiDir;
    while (data.size() > 1 && data.back() == '/') data.pop_back();
    bool bruikbaar = wtAlg32::OKdir(data, melding, true, &termijn);
    if (bruikbaar && s.BapiDir.empty()) {
      // Became a folder since it was read: still read as none.
      data.clear();
      bruikbaar = wtAlg32::OKdir(data, melding, true, &termijn);
    }
    if (!bruikbaar) {
      Fout = wtAlg32::GebiedMelding("Opslaggebied gegevens Telvaro:", data, melding);
      return false;
    }
    if (!wtAlg32::OKdir(s.InDir, melding, true, &termijn)) s.InDir = s.BapiDir + "EKA/";
    s.TVMGevonden = true;
    return true;
  } catch (const std::exception& e) {
    // The step is for the log; the box says what failed in words.
    wtAlg32::SchrijfInLog("Opslaggebieden Telvaro, stap " + stap + ": " + platform::utf8ToCp1252Shown(e.what()));
    Fout = "De opslaggebieden van Telvaro konden niet worden gelezen:" + std::string(CRLF) +
           platform::utf8ToCp1252Shown(e.what());
    return false;
  }
}

std::string GetBapiDir() { return Instellingen().BapiDir; }
std::string GetBapiProgDir() { return Instellingen().BapiProgDir; }
std::string GetInDir() { return Instellingen().InDir; }
std::string GetUitDir() { return Instellingen().UitDir; }
std::string GetNetwerkIniDir() { return Instellingen().NetwerkIniDir; }
bool HeeftUitDir() { return !Instellingen().UitDir.empty(); }
bool HeeftWebDir() { return !Instellingen().WebDir.empty(); }

std::string GetVerzendDir() {
  const auto& s = Instellingen();
  if (!s.UitDir.empty()) return s.UitDir;
  if (!s.BapiDir.empty()) return s.BapiDir + kVerzendSub;
  return "";
}

std::string GetWebDir() { return HeeftWebDir() ? Instellingen().WebDir : GetVerzendDir(); }

std::string GetVerslagDir() {
  const auto& s = Instellingen();
  if (!s.VerslagDir.empty()) return s.VerslagDir;
  // Without a data area there is no reports folder (not one relative to the
  // working folder).
  return s.BapiDir.empty() ? std::string() : s.BapiDir + kVerslagSub;
}

std::string WachtrijNaam() {
  const auto& s = Instellingen();
  return HeeftUitDir() ? s.UitDir + "Waiting2.bpi" : s.BapiDir + kStatusSub + "Waiting.bpi";
}

std::string ProcessingNaam() {
  const auto& s = Instellingen();
  return HeeftUitDir() ? s.UitDir + "Processing.bpi" : s.BapiDir + kStatusSub + "Processing.bpi";
}

std::string SignKeyNaam() {
  const std::string data = GetBapiDir();
  return data.empty() ? std::string() : data + "PKI/" + "Sign.key";
}

bool HeeftSignKey() { return BestandBestaat(SignKeyNaam()); }

std::string TVMIniNaam() { return Instellingen().BapiProgDir + "TVM.INI"; }

std::string ProgrammaNaam() {
  return std::string(Instellingen().IsTVMDatabase ? "TvmDb" : "TvmClassic") + ".exe";
}

bool IsProgrammaMap(const std::string& map) {
  return BestandBestaat(map + "TvmDb.exe") || BestandBestaat(map + "TvmClassic.exe") ||
         BestandBestaat(map + DllNaam);
}

TGebiedMap GebiedMapVan(const std::string& map) {
  std::string m = map;
  if (!m.empty() && m.back() != '/') m += '/';
  const std::string& data = Instellingen().BapiDir;
  if (!data.empty() && m.size() > data.size() && m.compare(0, data.size(), data) == 0) {
    const std::string rest = m.substr(data.size());
    for (const char* sub : {kStatusSub, kVerzendSub, kVerslagSub, "Verzenden/"})
      if (rest == sub) return {data, rest};
  }
  return {map, ""};
}

bool ZoekVerzendbestand(const std::string& stam, std::string& pad) {
  pad.clear();
  const auto& s = Instellingen();
  std::vector<std::string> mappen;
  if (HeeftUitDir()) mappen.push_back(s.UitDir);
  if (!s.BapiDir.empty()) mappen.push_back(s.BapiDir + kVerzendSub);
  if (HeeftWebDir()) mappen.push_back(GetWebDir());
  for (const auto& map : mappen) {
    if (!EigenMappenBruikbaar(map)) continue;
    for (const char* ext : {".xbrl", ".xml", "", ".edi"})
      if (IetsOnder(map + stam + ext)) {
        pad = map + stam + ext;
        return true;
      }
  }
  return false;
}

bool ZoekVerzendverslag(const std::string& stam, std::string& pad) {
  pad.clear();
  const std::string map = GetVerslagDir();
  if (map.empty() || !EigenMappenBruikbaar(map)) return false;
  for (const char* ext : {".pdf", ".rtf", ".txt", ".htm", ".xml", ".xbrl"})
    if (IetsOnder(map + stam + ext)) {
      pad = map + stam + ext;
      return true;
    }
  return false;
}

bool LeesInstanties(std::vector<std::string>& lijst) {
  auto* hoofd = ZylForms::HoofdForm();
  if (!hoofd || !hoofd->LokaleIni()) return false;
  std::unique_ptr<TIniFile> net;
  const std::string netNaam = wtAlg32::GetMorvaneNetwerkIniNaam();
  if (BestandBestaat(netNaam)) net = std::make_unique<TIniFile>(netNaam, true);
  bool gevonden = false;
  for (int i = 0;; ++i) {
    std::string sleutel = "inst" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    std::string waarde;
    bool bestaat = false;
    if (net && net->ValueExists("TvmInstanties", sleutel)) {
      waarde = net->ReadPad("TvmInstanties", sleutel, "");
      bestaat = true;
    } else if (hoofd->LokaleIni()->ValueExists("TvmInstanties", sleutel)) {
      waarde = hoofd->LokaleIni()->ReadPad("TvmInstanties", sleutel, "");
      bestaat = true;
    }
    if (!bestaat) break;
    if (waarde.empty()) continue;
    lijst.push_back(waarde);
    gevonden = true;
  }
  return gevonden;
}

bool IsTVMInstantie(const std::string& dir) {
  if (!Instellingen().IsTVMDatabase) return true;
  std::vector<std::string> lijst;
  if (!LeesInstanties(lijst)) return true;
  for (const auto& inst : lijst)
    if (wtAlg32::IsZelfdePad(inst, dir)) return true;
  return false;
}

}  // namespace Tvm
