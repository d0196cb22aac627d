#include "xbrl/sending/tvmformdll.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>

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

std::function<void()>& NaStatusUpdate() {
  static std::function<void()> f;
  return f;
}

}  // namespace

bool MagLaden(const std::string& pad, std::string& fout) {
  if (platform::mayLoadLibrary(pad)) {
    fout.clear();
    return true;
  }
  fout = "Programmabestand " + PadInMelding(pad) + " kan door anderen worden gewijzigd en wordt niet geladen.";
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
  try {
    std::string fout;
    if (!HaalTVMdirsUitINI(fout, termijn)) throw EZylFouten("Fout bij ophalen opslaggebieden TVM:" + std::string(CRLF) + fout);
    // A library still loaded from an earlier start is released first.
    Afsluiten();
    const std::string naam = GetBapiProgDir() + DllNaam;
    struct stat st{};
    if (::stat(naam.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      throw EZylFouten("Kan programma-bestand niet vinden:" + std::string(CRLF) + PadInMelding(naam));
    // Loaded by its absolute name; the current directory stays as it is.
    if (!MagLaden(naam, fout)) throw EZylFouten(fout);
    DllHandle = ::dlopen(naam.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!DllHandle) {
      const char* d = ::dlerror();
      throw EZylFouten("Fout bij laden DLL" + std::string(CRLF) + platform::utf8ToCp1252Shown(d ? d : ""));
    }
    const auto zoek = [this, &naam](const char* ingang, bool verplicht) -> Ingang {
      void* p = ::dlsym(DllHandle, ingang);
      if (!p && verplicht)
        throw EZylFouten(std::string("Kan procedure ") + ingang + " niet vinden in DLL:" + LFCR + PadInMelding(naam));
      return reinterpret_cast<Ingang>(p);
    };
    CreateTVM = zoek("CreateTVM", true);
    ShowTVM = zoek("ShowTVM", true);
    UpdateTVM = zoek("UpdateTVM", true);
    CloseTVM = zoek("CloseTVM", false);
    SetVerwerkProcTVM = zoek("SetVerwerkProcTVM", false);
    HideTVM = zoek("HideTVM", false);
    Module = CreateTVM(Param);
    if (Module == 0) throw EZylFouten("Fout bij creeren communicatiemodule");
    SetVerwerkProc(VerwerkProc);
    return true;
  } catch (const std::exception& e) {
    wtAlg32::ErrorMessage("Fout bij opstarten communicatie module." + std::string(LFCR) + e.what(),
                          platform::MsgKind::Error, platform::mbOK, 0, false);
    return false;
  }
}

void TTvmFormDLL::Toon() {
  if (ShowTVM && Module != 0) ShowTVM(Module);
}

void TTvmFormDLL::Afsluiten() {
  if (CloseTVM && Module != 0) CloseTVM(Module);
  if (DllHandle) ::dlclose(DllHandle);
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
