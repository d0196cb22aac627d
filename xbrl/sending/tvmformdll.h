#pragma once
// The link to the sending module's own window: its shared library
// "TVM2002.so" in the module's program area, checked as opened and loaded
// into this process by the path of the file checked (platform/loadcheck.h),
// with
// six entry points looked up by name (each takes and
// returns one pointer-sized integer). One holder lives for the whole run
// (TvmFormDLL()); it also reports the installed module's version.
//
// The module calls back through a plain function without arguments, from
// whatever thread it likes: the Qt layer installs a relay that queues the
// status update to the user-interface thread (see sending/gui).
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/boundedwait.h"

namespace Tvm {

// The library's file name in the program area.
inline constexpr const char* DllNaam = "TVM2002.so";

class TTvmFormDLL {
 public:
  using Ingang = std::intptr_t (*)(std::intptr_t);
  using Proc = void (*)();

  TTvmFormDLL() = default;
  ~TTvmFormDLL();
  TTvmFormDLL(const TTvmFormDLL&) = delete;
  TTvmFormDLL& operator=(const TTvmFormDLL&) = delete;

  // Loads the library and creates the module with Param (the main window's
  // handle). Every failure is shown in one error box (ModuleNietGeladenTekst);
  // false then, with nothing of the library kept.
  bool Start(std::intptr_t Param, TTermijn& termijn);
  void Toon();
  // Closes the module, unloads the library, forgets the entry points.
  void Afsluiten();
  void SetVerwerkProc(Proc proc);
  // The installed version (from "TVM.INI"), read once it is non-zero.
  long double GetVersie();
  // The installed version compared part by part with minimum ("12.7"):
  // 12.10 passes where a float compare would make it 12.1.
  bool VersieVoldoende(const std::string& minimum);
  // The callback: the status update, then the current screen refreshed.
  static void VerwerkTVMStatus();

  bool IsGeladen() const { return DllHandle != nullptr; }

  // Why the last Start did not load the module, in the words "Start
  // Telvaro" shows (ModuleNietGestartTekst); empty after a Start that
  // succeeded, and before any.
  std::string NietGestart;

  // Set by the main window before Start (the relay or VerwerkTVMStatus).
  Proc VerwerkProc = nullptr;
  std::string Modus;
  long double Versie = 0.0L;
  std::string VersieTekst;

  void* DllHandle = nullptr;
  std::intptr_t Module = 0;
  Ingang CreateTVM = nullptr, ShowTVM = nullptr, UpdateTVM = nullptr, CloseTVM = nullptr,
         SetVerwerkProcTVM = nullptr, HideTVM = nullptr;

 private:
  void wisIngangen();
};

// The program-wide holder.
TTvmFormDLL& TvmFormDLL();

// What VerwerkTVMStatus does after the status update (the Qt layer
// installs: refresh the current screen without moving the focus). Empty:
// nothing.
void ZetNaStatusUpdate(std::function<void()> functie);

// Why the sending module could not be loaded.
enum class TModuleFout {
  Opslaggebieden,         // its storage areas are not found (details: why)
  NietGevonden,           // no library in its program area
  DoorAnderenTeWijzigen,  // others may change the library, a folder on the way or what it pulls in (MagLaden)
  Geweigerd,              // this user may not read it
  AndereVersie,           // built for another version: names missing on either side
  OnderdeelOntbreekt,     // a library it needs is missing
  Beschadigd,             // no loadable library (cut short, overwritten, its list of what it pulls in unreadable)
  NietNaTeGaan,           // pulls in more than the load check asks (details: which bound)
  NietGestart,            // loaded, but the module was not created
  Anders,                 // anything else (details: the error's text)
};

// The kind of a failure from the system's loader text (dlerror).
TModuleFout SoortLaadfout(const std::string& lader);

// The one box's text: that the sending module could not be loaded, why in
// words (naming the library pad), what to do, and (but for storage areas
// not found) that the setting to start it stays on, so that each start of
// the program tries it again. details: with Opslaggebieden and Anders the
// cause, with DoorAnderenTeWijzigen who else may change the library (as
// MagLaden's wie), with NietNaTeGaan which bound it goes past (the load
// check's words). Windows-1252.
std::string ModuleNietGeladenTekst(TModuleFout soort, const std::string& pad, const std::string& details = "");
// The same cause as "Start Telvaro" says it while the module is not
// loaded: that Telvaro cannot be started, why, what to do, and that the
// load is tried again then.
std::string ModuleNietGestartTekst(TModuleFout soort, const std::string& pad, const std::string& details = "");

// The loading rule (platform/loadcheck.h): a library, or a folder on the
// way to it, that anyone but this user and root may change is refused with
// the text in fout, which names who else may change it; wie, when given,
// gets just those words (Windows-1252, beginning with a space; empty when
// the library may be loaded).
bool MagLaden(const std::string& pad, std::string& fout, std::string* wie = nullptr);

}  // namespace Tvm
