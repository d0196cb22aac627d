#include "xbrl/sending/opslagsetters.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "foundation/formservices.h"
#include "foundation/inifiles.h"
#include "foundation/logfile.h"
#include "foundation/storageareas.h"
#include "foundation/zylfouten.h"
#include "foundation/paths.h"
#include "foundation/perkeysave.h"
#include "foundation/sharedfile.h"
#include "platform/messages.h"
#include "xbrl/sending/bestandsio.h"
#include "xbrl/sending/tvminstellingen.h"

namespace Tvm {
namespace {

const char* const CRLF = "\r\n";

std::string MetSlash(const std::string& dir) {
  if (dir.empty() || dir.back() == '/') return dir;
  return dir + '/';
}

// Writes the value into the all-users settings file when there is one (as
// every reader takes it: what else lies under its name is not used, and
// named once); false when that write failed, with what to show in melding:
// why the file was refused (another's file this user may not replace, one
// that changed since the look), else the warning about rights. The file is
// shared: a colleague's or the administrator's file this user may replace
// is written, keeping its rights.
bool SchrijfVoorAlleGebruikers(const std::string& sleutel, const std::string& dir, const std::string& woord,
                               std::string& melding, TTermijn& termijn) {
  const std::string naam = wtAlg32::GevondenAlleGebruikersIni();
  if (naam.empty()) return true;
  try {
    TIniFile(naam, true).WritePad("Bapi", sleutel, dir, termijn);
    return true;
  } catch (const EIniIngangFout& e) {
    melding = std::string("Het instellingenbestand voor alle gebruikers is niet bijgewerkt.") + CRLF + e.what();
  } catch (const std::exception&) {
    melding = RechtenWaarschuwing(woord);
  }
  return false;
}

}  // namespace

std::string RechtenWaarschuwing(const std::string& woord) {
  return std::string("Uw account heeft onvoldoende rechten om het ") + CRLF + "opslaggebied " + woord +
         " TVM te wijzigen." + CRLF + "Sluit het programma af, meld u af bij Windows en " + CRLF +
         "meld u weer aan met een Administrator account." + CRLF +
         "Start dan het programma op met Administrator rechten " + CRLF +
         "(klik met de rechtermuistoets op het programma-icoon)";
}

namespace {

const char* const kGeenSchijf = "Aanduiding schijf of netwerk ontbreekt of is onjuist";

// One area stored the way the storage-areas dialog stores them all, so the
// keys have one writer. A folder without a drive raises; what could not be
// stored, or was stored but not copied everywhere, is said in a warning.
// False when nothing was stored: the program-wide setting then stays.
bool BewaarEen(const TGebiedWaarde& gebied, TTermijn& termijn) {
  if (!gebied.dir.empty() && gebied.dir[0] != '/') throw EZylFouten(kGeenSchijf);
  std::string melding;
  const TBewaard bewaard = BewaarGebieden({gebied}, nullptr, melding, termijn);
  if (bewaard != TBewaard::Alles) platform::messages().show(melding, platform::MsgKind::Warning, platform::mbOK, 0);
  return bewaard != TBewaard::Niets;
}

}  // namespace

bool SchrijfBapiDir(const std::string& dir, const std::string& sleutel, bool netwerk, TTermijn& termijn) {
  return BewaarEen({sleutel, dir, netwerk}, termijn);
}

bool SetBapiDir(const std::string& dir, bool netwerk, TTermijn& termijn) {
  if (!BewaarEen({"Bapi_DIR", dir, netwerk, false, true}, termijn)) return false;
  Instellingen().BapiDir = MetSlash(dir);
  return true;
}

bool ProgrammaMapToegestaan(const std::string& dir) {
  if (IsProgrammaMap(MetSlash(dir))) return true;
  const int keuze = platform::messages().show(
      std::string("Programmabestand Telvaro ") + CRLF + "niet gevonden in :" + CRLF + PadInMelding(dir),
      platform::MsgKind::Warning, platform::mbOK | platform::mbIgnore, 0);
  return keuze == platform::mrIgnore;
}

bool SetBapiProgDir(const std::string& dir, bool netwerk, TTermijn& termijn) {
  if (!ProgrammaMapToegestaan(dir)) return false;
  if (!BewaarEen({"Bapi_DIR_PROG", dir, netwerk, false, true}, termijn)) return false;
  Instellingen().BapiProgDir = MetSlash(dir);
  return true;
}

std::string UitDirWaarde(const std::string& dir, const std::string& data) {
  std::string waarde = dir.empty() ? std::string() : wtAlg32::UNCZonderSlash(dir);
  if (!waarde.empty() && !data.empty() && wtAlg32::IsZelfdePad(waarde, data + "Verzenden/EDIfact/")) waarde.clear();
  return waarde;
}

std::string WebDirWaarde(const std::string& dir, const std::string& verzendDir) {
  return !dir.empty() && wtAlg32::IsZelfdePad(dir, verzendDir) ? std::string() : dir;
}

std::string VerslagDirWaarde(const std::string& dir, const std::string& data) {
  return !dir.empty() && !data.empty() && wtAlg32::IsZelfdePad(dir, data + "Verzendverslagen/") ? std::string() : dir;
}

void SetUitDir(const std::string& dir, bool netwerk, TTermijn& termijn) {
  const std::string waarde = UitDirWaarde(dir, Instellingen().BapiDir);
  if (BewaarEen({"Uit_dir", waarde, netwerk}, termijn)) Instellingen().UitDir = MetSlash(waarde);
}

void SetWebDir(const std::string& dir, bool netwerk, TTermijn& termijn) {
  const std::string waarde = WebDirWaarde(dir, GetVerzendDir());
  if (BewaarEen({"Web_dir", waarde, netwerk}, termijn)) Instellingen().WebDir = MetSlash(waarde);
}

void SetInDir(const std::string& dir, bool netwerk, TTermijn& termijn) {
  if (BewaarEen({"In_Dir", dir, netwerk}, termijn)) Instellingen().InDir = MetSlash(dir);
}

void SetVerslagDir(const std::string& dir, bool netwerk, TTermijn& termijn) {
  const std::string waarde = VerslagDirWaarde(dir, Instellingen().BapiDir);
  if (BewaarEen({"Dir_Verzendverslag", waarde, netwerk}, termijn)) Instellingen().VerslagDir = MetSlash(waarde);
}

namespace {

// A key's value in a settings file as it stood, to put back.
struct TOudeWaarde {
  std::string sleutel;
  std::optional<std::string> pad;  // none: the key was not there
};

// sectieBestond: without it, the section the writes made goes again.
void ZetTerug(TIniFile& ini, const std::vector<TOudeWaarde>& oud, bool sectieBestond, TTermijn& termijn) {
  try {
    for (auto it = oud.rbegin(); it != oud.rend(); ++it) {
      if (it->pad)
        ini.WritePad("Bapi", it->sleutel, *it->pad, termijn);
      else
        ini.DeleteKey("Bapi", it->sleutel, termijn);
    }
    std::vector<std::string> sleutels;
    ini.ReadSection("Bapi", sleutels);
    if (!sectieBestond && sleutels.empty()) ini.EraseSection("Bapi", termijn);
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding("Opslaggebieden niet teruggezet in " + PadInMelding(ini.FileName()) + ": " + e.what(), true);
  }
}

std::string Woord(const std::string& sleutel) { return sleutel == "Bapi_DIR" ? "gegevens" : "programmabestanden"; }

// Whether the save may change a key of the network settings file: an area
// without the dialog's view of the open (a setter's), or one whose choice
// there is not what it was at the open. A look changes nothing there.
bool IetsVoorNetwerk(const std::vector<TGebiedWaarde>& gebieden) {
  return std::any_of(gebieden.begin(), gebieden.end(), [](const TGebiedWaarde& g) {
    return !g.alleenPersoonlijk && (!g.netwerkBijOpenen || NetwerkKeuze(g) != g.netwerkBijOpenen->getoond);
  });
}

// The areas' keys on the network settings file as it is under its lock,
// each by the one rule: a key whose choice is what the dialog showed at
// the open is left as the file holds it; one changed since is written (set
// or taken away), and where a colleague had set it otherwise since the
// open, and otherwise than here, listed. A file gone since is not made.
std::vector<TNetwerkVervangen> BewaarInNetwerk(const std::string& net, const std::vector<TGebiedWaarde>& gebieden,
                                               TTermijn& termijn) {
  TIniFile ini(net, true);
  // Bytes that are no settings file's (zeros a power loss left) are
  // refused, never written onto.
  ini.AlleenInstellingen();
  std::vector<TNetwerkVervangen> vervangen;
  ini.SchrijfOnderSlot(
      "Bapi",
      [&](TIniFile& zoalsNu, bool bestaat) {
        vervangen.clear();
        TIniFile::TTeSchrijven zet;
        if (!bestaat) return zet;
        for (const TGebiedWaarde& g : gebieden) {
          if (g.alleenPersoonlijk) continue;
          const std::string mijn = NetwerkKeuze(g);
          const std::string nu = NetwerkWaarde(zoalsNu, g.sleutel);
          const std::string* gelezen = nullptr;
          if (g.netwerkBijOpenen) {
            if (mijn == g.netwerkBijOpenen->getoond) continue;
            gelezen = &g.netwerkBijOpenen->gelezen;
          }
          switch (BesluitPerSleutel(gelezen, mijn, &nu)) {
            case TSleutelBesluit::Laten:
              continue;
            case TSleutelBesluit::Vervangen:
              vervangen.push_back({g.sleutel, nu});
              break;
            case TSleutelBesluit::Schrijven:
              break;
          }
          if (mijn.empty())
            zet.push_back({g.sleutel, std::nullopt});
          else
            zet.push_back({g.sleutel, g.dir, true});
        }
        return zet;
      },
      termijn);
  return vervangen;
}

}  // namespace

std::string NetwerkKeuze(const TGebiedWaarde& gebied) {
  return gebied.netwerk && !gebied.alleenPersoonlijk ? MetSlash(gebied.dir) : std::string();
}

std::string NetwerkWaarde(TIniFile& ini, const std::string& sleutel) { return MetSlash(ini.ReadPad("Bapi", sleutel, "")); }

TBewaard BewaarGebieden(const std::vector<TGebiedWaarde>& gebieden,
                        const std::function<void(TMorvaneINI&, TTermijn&)>& eigen, std::string& melding,
                        TTermijn& termijn, std::vector<TNetwerkVervangen>* vervangen) {
  melding.clear();
  if (vervangen) vervangen->clear();
  for (const TGebiedWaarde& g : gebieden)
    if (!g.dir.empty() && g.dir[0] != '/') {
      melding = kGeenSchijf;
      return TBewaard::Niets;
    }

  // The rights check writes the all-users file first: what it
  // took is put back when anything after it refuses.
  const std::string alle = wtAlg32::GevondenAlleGebruikersIni();
  std::unique_ptr<TIniFile> alleIni;
  std::vector<TOudeWaarde> oud;
  bool sectieBestond = false;
  const auto zetAlleTerug = [&] {
    if (alleIni) ZetTerug(*alleIni, oud, sectieBestond, termijn);
  };
  if (!alle.empty()) {
    for (const TGebiedWaarde& g : gebieden) {
      if (!g.voorAlleGebruikers || g.netwerk) continue;
      if (!alleIni) {
        alleIni = std::make_unique<TIniFile>(alle, true);
        sectieBestond = alleIni->SectionExists("Bapi");
      }
      TOudeWaarde was{g.sleutel, std::nullopt};
      if (alleIni->ValueExists("Bapi", g.sleutel)) was.pad = alleIni->ReadPad("Bapi", g.sleutel, "");
      if (!SchrijfVoorAlleGebruikers(g.sleutel, g.dir, Woord(g.sleutel), melding, termijn)) {
        zetAlleTerug();
        return TBewaard::Niets;
      }
      oud.push_back(std::move(was));
    }
  }

  // Every key of the per-user file in one replacement of it.
  std::shared_ptr<TMorvaneINI> ini = ZylForms::OpenLokaleIni();
  bool windowsInGebruik = false;
  try {
    TIniFile* windows = ini->WindowsBestand();
    windowsInGebruik = windows && IetsOnder(windows->FileName());
    ini->SchrijfSamen(
        [&] {
          for (const TGebiedWaarde& g : gebieden) ini->SchrijfDirectory("Bapi", g.sleutel, g.dir, termijn);
          if (eigen) eigen(*ini, termijn);
        },
        termijn);
  } catch (const std::exception& e) {
    melding = IniSchrijffoutMelding(ini->FileName(), e);
    ZylForms::SluitLokaleIni(ini);
    zetAlleTerug();
    return TBewaard::Niets;
  }

  // The copies in the other files: each file that failed said once.
  std::string niet;
  std::vector<std::string> mislukt;
  const auto probeer = [&](const std::string& bestand, const std::function<void()>& stap) {
    try {
      stap();
    } catch (const std::exception& e) {
      if (std::find(mislukt.begin(), mislukt.end(), bestand) != mislukt.end()) return;
      mislukt.push_back(bestand);
      niet += (niet.empty() ? "" : CRLF) + IniSchrijffoutMelding(bestand, e);
    }
  };
  if (windowsInGebruik) {
    TIniFile* windows = ini->WindowsBestand();
    probeer(windows->FileName(), [&] {
      windows->SchrijfSamen(
          [&] {
            for (const TGebiedWaarde& g : gebieden) {
              if (g.alleenPersoonlijk) continue;
              if (!g.dir.empty())
                windows->WritePad("Bapi", g.sleutel, g.dir, termijn);
              else
                windows->DeleteKey("Bapi", g.sleutel, termijn);
            }
          },
          termijn);
    });
  }
  ZylForms::SluitLokaleIni(ini);
  for (const TGebiedWaarde& g : gebieden) {
    if (g.alleenPersoonlijk || !g.dir.empty() || (g.sleutel != "Uit_dir" && g.sleutel != "Web_dir")) continue;
    if (!alle.empty() && wtAlg32::CanWriteToIniFile(alle))
      probeer(alle, [&] { TIniFile(alle, true).DeleteKey("Bapi", g.sleutel, termijn); });
  }
  const std::string net = wtAlg32::GetMorvaneNetwerkIniNaam();
  if (IetsOnder(net) && IetsVoorNetwerk(gebieden)) {
    try {
      std::vector<TNetwerkVervangen> door = BewaarInNetwerk(net, gebieden, termijn);
      if (vervangen) *vervangen = std::move(door);
    } catch (const EIniSlotFout& e) {
      // The lock: nothing written there, and nothing kept for later.
      niet += std::string(niet.empty() ? "" : CRLF) + "Opslaggebieden voor alle gebruikers niet bijgewerkt:" + CRLF +
              e.what();
    } catch (const std::exception& e) {
      niet += (niet.empty() ? "" : CRLF) + IniSchrijffoutMelding(net, e);
    }
  }
  // Made as the sending area makes its folders, once the settings name
  // them; one that cannot be made is said when the area is used.
  for (const TGebiedWaarde& g : gebieden)
    if (!g.dir.empty()) (void)MaakEnOpenMap(g.dir);
  if (niet.empty()) return TBewaard::Alles;
  melding = niet;
  return TBewaard::Deels;
}

}  // namespace Tvm
