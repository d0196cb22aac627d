#include "xbrl/sending/opslagsetters.h"

#include <memory>

#include "foundation/formservices.h"
#include "foundation/inifiles.h"
#include "foundation/storageareas.h"
#include "foundation/zylfouten.h"
#include "foundation/paths.h"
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

void SchrijfBapiDir(const std::string& dir, const std::string& sleutel, bool netwerk, TTermijn& termijn) {
  if (!dir.empty()) {
    if (dir[0] != '/') throw EZylFouten("Aanduiding schijf of netwerk ontbreekt of is onjuist");
    // Made as the sending area makes its folders; one that cannot be made
    // is said when the area is used.
    (void)MaakEnOpenMap(dir);
  }
  std::shared_ptr<TMorvaneINI> ini = ZylForms::OpenLokaleIni();
  try {
    TIniFile* windows = ini->WindowsBestand();
    const bool windowsInGebruik = windows && IetsOnder(windows->FileName());
    if (!dir.empty()) {
      ini->WriteDirectory("Bapi", sleutel, dir, termijn);
      if (windowsInGebruik) windows->WritePad("Bapi", sleutel, dir, termijn);
    } else {
      ini->DeleteKey("Bapi", sleutel, termijn);
      if (windowsInGebruik) windows->DeleteKey("Bapi", sleutel, termijn);
      if (sleutel == "Uit_dir" || sleutel == "Web_dir") {
        const std::string alle = wtAlg32::GevondenAlleGebruikersIni();
        if (!alle.empty() && wtAlg32::CanWriteToIniFile(alle)) TIniFile(alle, true).DeleteKey("Bapi", sleutel, termijn);
      }
    }
  } catch (...) {
    ZylForms::SluitLokaleIni(ini);
    throw;
  }
  ZylForms::SluitLokaleIni(ini);
  const std::string net = wtAlg32::GetMorvaneNetwerkIniNaam();
  if (IetsOnder(net)) {
    TIniFile netIni(net, true);
    if (netwerk && !dir.empty())
      netIni.WritePad("Bapi", sleutel, dir, termijn);
    else
      netIni.DeleteKey("Bapi", sleutel, termijn);
  }
}

bool SetBapiDir(const std::string& dir, bool netwerk, TTermijn& termijn) {
  std::string melding;
  if (!netwerk && !SchrijfVoorAlleGebruikers("Bapi_DIR", dir, "gegevens", melding, termijn)) {
    platform::messages().show(melding, platform::MsgKind::Warning, platform::mbOK, 0);
    return false;
  }
  Instellingen().BapiDir = MetSlash(dir);
  SchrijfBapiDir(dir, "Bapi_DIR", netwerk, termijn);
  return true;
}

bool SetBapiProgDir(const std::string& dir, bool netwerk, TTermijn& termijn) {
  const std::string map = MetSlash(dir);
  if (!IsProgrammaMap(map)) {
    const int keuze = platform::messages().show(
        std::string("Programmabestand Telvaro ") + CRLF + "niet gevonden in :" + CRLF + PadInMelding(dir),
        platform::MsgKind::Warning, platform::mbOK | platform::mbIgnore, 0);
    if (keuze != platform::mrIgnore) return false;
  }
  std::string melding;
  if (!netwerk && !SchrijfVoorAlleGebruikers("Bapi_DIR_PROG", dir, "programmabestanden", melding, termijn)) {
    platform::messages().show(melding, platform::MsgKind::Warning, platform::mbOK, 0);
    return false;
  }
  Instellingen().BapiProgDir = map;
  SchrijfBapiDir(dir, "Bapi_DIR_PROG", netwerk, termijn);
  return true;
}

void SetUitDir(const std::string& dir, bool netwerk, TTermijn& termijn) {
  std::string waarde = dir.empty() ? std::string() : wtAlg32::UNCZonderSlash(dir);
  const std::string& data = Instellingen().BapiDir;
  if (!waarde.empty() && !data.empty() && wtAlg32::IsZelfdePad(waarde, data + "Verzenden/EDIfact/")) waarde.clear();
  Instellingen().UitDir = MetSlash(waarde);
  SchrijfBapiDir(waarde, "Uit_dir", netwerk, termijn);
}

void SetWebDir(const std::string& dir, bool netwerk, TTermijn& termijn) {
  std::string waarde = dir;
  if (!waarde.empty() && wtAlg32::IsZelfdePad(waarde, GetVerzendDir())) waarde.clear();
  Instellingen().WebDir = MetSlash(waarde);
  SchrijfBapiDir(waarde, "Web_dir", netwerk, termijn);
}

void SetInDir(const std::string& dir, bool netwerk, TTermijn& termijn) {
  Instellingen().InDir = MetSlash(dir);
  SchrijfBapiDir(dir, "In_Dir", netwerk, termijn);
}

void SetVerslagDir(const std::string& dir, bool netwerk, TTermijn& termijn) {
  std::string waarde = dir;
  const std::string& data = Instellingen().BapiDir;
  if (!waarde.empty() && !data.empty() && wtAlg32::IsZelfdePad(waarde, data + "Verzendverslagen/")) waarde.clear();
  Instellingen().VerslagDir = MetSlash(waarde);
  SchrijfBapiDir(waarde, "Dir_Verzendverslag", netwerk, termijn);
}

}  // namespace Tvm
