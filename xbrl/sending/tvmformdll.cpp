#include "xbrl/sending/tvmformdll.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "foundation/paths.h"
#include "foundation/inifiles.h"
#include "foundation/logfile.h"
#include "foundation/numberparsing.h"
#include "foundation/sysinfo.h"
#include "foundation/texts.h"
#include "foundation/zylfouten.h"
#include "platform/codec1252.h"
#include "platform/loadcheck.h"
#include "platform/shownname.h"
#include "xbrl/sending/tvminstellingen.h"
#include "xbrl/sending/verzendstatus.h"

namespace Tvm {
namespace {

const char* const CRLF = "\r\n";
// The module's own error texts put LF before CR.
const char* const LFCR = "\n\r";

// A module that did not load: why, for its one box and for "Start Telvaro".
class ETvmNietGeladen : public std::runtime_error {
 public:
  ETvmNietGeladen(TModuleFout soort, const std::string& pad, const std::string& details = "")
      : std::runtime_error(ModuleNietGeladenTekst(soort, pad, details)),
        nietGestart(ModuleNietGestartTekst(soort, pad, details)) {}
  std::string nietGestart;
};

std::function<void()>& NaStatusUpdate() {
  static std::function<void()> f;
  return f;
}

}  // namespace

bool MagLaden(const std::string& pad, std::string& fout, std::string* wie) {
  std::string anderen;
  const int fd = platform::openLibraryToLoad(pad, &anderen);
  // Anything but a refusal (no library there yet) is for the load to say.
  const bool mag = fd >= 0 || errno != platform::kLibraryRefused;
  if (fd >= 0) ::close(fd);
  if (wie) *wie = platform::utf8ToCp1252Shown(anderen);
  if (mag) {
    fout.clear();
    return true;
  }
  fout = "Programmabestand " + PadInMelding(pad) + " kan door anderen worden gewijzigd en wordt niet geladen." +
         platform::utf8ToCp1252Shown(anderen);
  return false;
}

TTvmFormDLL& TvmFormDLL() {
  static TTvmFormDLL holder;
  return holder;
}

void ZetNaStatusUpdate(std::function<void()> functie) { NaStatusUpdate() = std::move(functie); }

TTvmFormDLL::~TTvmFormDLL() { Afsluiten(); }

void TTvmFormDLL::wisIngangen() {
  CreateTVM = ShowTVM = UpdateTVM = CloseTVM = SetVerwerkProcTVM = HideTVM = nullptr;
}

bool TTvmFormDLL::Start(std::intptr_t Param, TTermijn& termijn) {
  // Every failure is one box: that the module could not be loaded, why in
  // words and what to do. The loader's own text (symbol names and the
  // like) goes to the log only.
  NietGestart.clear();
  try {
    std::string fout;
    if (!HaalTVMdirsUitINI(fout, termijn))
      throw ETvmNietGeladen(TModuleFout::Opslaggebieden, "", fout);
    // A library still loaded from an earlier start is released first.
    Afsluiten();
    const std::string naam = GetBapiProgDir() + DllNaam;
    struct stat st{};
    if (::stat(naam.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      throw ETvmNietGeladen(TModuleFout::NietGevonden, naam);
    // Checked as opened and loaded by the path where the file checked lies,
    // so that a library it brings beside it (RUNPATH $ORIGIN) is found
    // there: no one but root and this user can change what lies there.
    std::string anderen;
    const int fd = platform::openLibraryToLoad(naam, &anderen);
    if (fd < 0) {
      const int waarom = errno;
      if (waarom == platform::kLibraryRefused)
        throw ETvmNietGeladen(TModuleFout::DoorAnderenTeWijzigen, naam, platform::utf8ToCp1252Shown(anderen));
      // A sound file, perhaps, that pulls in more than can be checked: the
      // box names the bound, not damage.
      if (waarom == platform::kLibraryPastBounds)
        throw ETvmNietGeladen(TModuleFout::NietNaTeGaan, naam, platform::utf8ToCp1252Shown(anderen));
      if (waarom == platform::kLibraryUnreadable) {
        // Which part of the file cannot be read is for the log, as the
        // loader's own words are.
        wtAlg32::SchrijfInLog("Telvaro niet geladen:" + platform::utf8ToCp1252Shown(anderen));
        throw ETvmNietGeladen(TModuleFout::Beschadigd, naam);
      }
      throw ETvmNietGeladen(TModuleFout::NietGevonden, naam);
    }
    std::string lader;
    DllHandle = platform::loadOpenedLibrary(fd, RTLD_NOW | RTLD_LOCAL, naam, &lader);
    if (!DllHandle) {
      wtAlg32::SchrijfInLog("Telvaro niet geladen: " + platform::utf8ToCp1252Shown(lader));
      throw ETvmNietGeladen(SoortLaadfout(lader), naam);
    }
    const auto zoek = [this, &naam](const char* ingang, bool verplicht) -> Ingang {
      void* p = ::dlsym(DllHandle, ingang);
      if (!p && verplicht) {
        wtAlg32::SchrijfInLog(std::string("Telvaro niet geladen: ingang ") + ingang + " ontbreekt in " +
                              PadInMelding(naam));
        throw ETvmNietGeladen(TModuleFout::AndereVersie, naam);
      }
      return reinterpret_cast<Ingang>(p);
    };
    CreateTVM = zoek("CreateTVM", true);
    ShowTVM = zoek("ShowTVM", true);
    UpdateTVM = zoek("UpdateTVM", true);
    CloseTVM = zoek("CloseTVM", false);
    SetVerwerkProcTVM = zoek("SetVerwerkProcTVM", false);
    HideTVM = zoek("HideTVM", false);
    Module = CreateTVM(Param);
    if (Module == 0) throw ETvmNietGeladen(TModuleFout::NietGestart, naam);
    SetVerwerkProc(VerwerkProc);
    return true;
  } catch (const ETvmNietGeladen& e) {
    Afsluiten();
    NietGestart = e.nietGestart;
    wtAlg32::ErrorMessage(e.what(), platform::MsgKind::Error, platform::mbOK, 0, false);
    return false;
  } catch (const std::exception& e) {
    Afsluiten();
    NietGestart = ModuleNietGestartTekst(TModuleFout::Anders, "", e.what());
    wtAlg32::ErrorMessage(ModuleNietGeladenTekst(TModuleFout::Anders, "", e.what()), platform::MsgKind::Error,
                          platform::mbOK, 0, false);
    return false;
  }
}

TModuleFout SoortLaadfout(const std::string& lader) {
  const auto bevat = [&lader](const char* stuk) { return lader.find(stuk) != std::string::npos; };
  // Names the program asks of the library, or the library of the system,
  // that are not there: built for another version.
  if (bevat("undefined symbol") || bevat("version `") || bevat("wrong ELF class") || bevat("machine type"))
    return TModuleFout::AndereVersie;
  if (bevat("Permission denied") || bevat("Operation not permitted")) return TModuleFout::Geweigerd;
  // A library it needs itself is missing.
  if (bevat("cannot open shared object file")) return TModuleFout::OnderdeelOntbreekt;
  return TModuleFout::Beschadigd;
}

namespace {

// Why the module did not load and what to do, in the words of both boxes;
// empty waarom with Opslaggebieden and Anders, whose details say it all.
struct TRedenEnAdvies {
  std::string waarom, wat;
};

TRedenEnAdvies RedenEnAdvies(TModuleFout soort, const std::string& pad, const std::string& details) {
  const std::string bestand = "Het programmabestand " + PadInMelding(pad);
  const std::string opnieuw =
      "Installeer Telvaro opnieuw (de nieuwste versie staat op " + std::string(DownloadAdres) + ").";
  switch (soort) {
    case TModuleFout::Opslaggebieden:
    case TModuleFout::Anders:
      return {"", opnieuw};
    case TModuleFout::NietGevonden:
      return {bestand + " is niet gevonden.", opnieuw};
    case TModuleFout::DoorAnderenTeWijzigen:
      return {bestand + " (of de map waarin het staat) kan door anderen worden gewijzigd en wordt daarom niet "
                        "geladen: een ander zou er zo zijn eigen programma in kunnen zetten." +
                  details,
              "Laat de beheerder het bestand en de mappen erboven alleen voor de beheerder schrijfbaar maken, of "
              "installeer Telvaro opnieuw in een map die alleen de beheerder kan wijzigen."};
    case TModuleFout::Geweigerd:
      return {bestand + " mag door deze gebruiker niet worden gelezen.",
              "Laat de beheerder u leesrechten geven op het bestand, of installeer Telvaro opnieuw."};
    case TModuleFout::AndereVersie:
      return {bestand + " hoort bij een andere versie van Telvaro of van dit programma.", opnieuw};
    case TModuleFout::OnderdeelOntbreekt:
      return {bestand + " mist een onderdeel dat het nodig heeft; de installatie is niet volledig.", opnieuw};
    case TModuleFout::Beschadigd:
      return {bestand + " is beschadigd of is geen programmabestand voor deze computer.", opnieuw};
    case TModuleFout::NietNaTeGaan:
      return {bestand + " wordt niet geladen: het laadt meer dan na te gaan is, zodat niet vast te stellen is "
                        "dat alleen de beheerder kan wijzigen wat het laadt." +
                  details,
              opnieuw + " Blijft deze melding, meld dit dan bij de leverancier van Telvaro."};
    case TModuleFout::NietGestart:
      return {bestand + " is geladen, maar de verzendmodule kon niet worden gestart.",
              "Start het programma opnieuw. Helpt dat niet: " + opnieuw};
  }
  return {"", opnieuw};
}

// The words of a module that did not load: the heading, the reason and what
// to do, then what follows (slot).
std::string ModuleFoutTekst(const std::string& kop, const std::string& slot, TModuleFout soort,
                            const std::string& pad, const std::string& details) {
  const TRedenEnAdvies r = RedenEnAdvies(soort, pad, details);
  if (soort == TModuleFout::Opslaggebieden)
    return kop + ": de opslaggebieden van Telvaro zijn niet gevonden." + CRLF + details;
  if (soort == TModuleFout::Anders) return kop + ":" + CRLF + details + CRLF + CRLF + r.wat + CRLF + slot;
  return kop + "." + CRLF + r.waarom + CRLF + CRLF + r.wat + CRLF + slot;
}

}  // namespace

std::string ModuleNietGeladenTekst(TModuleFout soort, const std::string& pad, const std::string& details) {
  // A failed load switches nothing off: the setting is the user's, and each
  // start tries the module again (and says so again while it fails).
  return ModuleFoutTekst(
      "De verzendmodule Telvaro kon niet worden geladen",
      platform::W("Telvaro blijft aangezet om vanuit dit programma te starten: bij elke start van het programma "
                  "wordt het opnieuw geladen. Wilt u dat niet, zet het dan uit met Instellingen › Opslaggebieden "
                  "TVM wijzigen."),
      soort, pad, details);
}

std::string ModuleNietGestartTekst(TModuleFout soort, const std::string& pad, const std::string& details) {
  // The load is tried again at the next start, or at once by confirming the
  // storage areas with the setting on.
  return ModuleFoutTekst(
      "Telvaro kan niet worden gestart: de verzendmodule kon niet worden geladen",
      platform::W("Daarna wordt Telvaro geladen bij de volgende start van het programma, of meteen wanneer u "
                  "Instellingen › Opslaggebieden TVM wijzigen met OK sluit."),
      soort, pad, details);
}

void TTvmFormDLL::Toon() {
  if (ShowTVM && Module != 0) ShowTVM(Module);
}

void TTvmFormDLL::Afsluiten() {
  if (CloseTVM && Module != 0) CloseTVM(Module);
  if (DllHandle) platform::unloadLibrary(DllHandle);
  DllHandle = nullptr;
  Module = 0;
  wisIngangen();
}

void TTvmFormDLL::SetVerwerkProc(Proc proc) {
  if (SetVerwerkProcTVM) SetVerwerkProcTVM(reinterpret_cast<std::intptr_t>(proc));
}

long double TTvmFormDLL::GetVersie() {
  if (std::fabs(static_cast<double>(Versie)) < 1e-8) {
    const std::string ini = TVMIniNaam();
    struct stat st{};
    if (!GetBapiProgDir().empty() && ::stat(ini.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      try {
        TIniFile f(ini, true);
        const std::string tekst = wtAlg32::NormaliseerVersie(f.ReadString("TVM", "Versie", "0.0"));
        const long double waarde = StrTypes::PuntTekstNaarFloat(tekst);
        VersieTekst = tekst;
        Versie = waarde;
        Modus = f.ReadString("TVM", "TvmMode", "*");
      } catch (const std::exception&) {
        // Not a number: the version stays unknown and is read again.
        Versie = 0.0L;
      }
    }
  }
  return Versie;
}

bool TTvmFormDLL::VersieVoldoende(const std::string& minimum) {
  GetVersie();
  if (VersieTekst.empty()) return false;
  return StrTypes::VergelijkVersie(VersieTekst, minimum) >= 0;
}

void TTvmFormDLL::VerwerkTVMStatus() {
  // The module's call back is a command of its own.
  TTermijn termijn;
  WerkVerzendstatusBij(termijn);
  if (NaStatusUpdate()) NaStatusUpdate()();
}

}  // namespace Tvm
