// A stand-in for the sending module's library, for the tests: the six entry
// points with one pointer-sized argument each. Built in four variants:
// complete, without HideTVM and SetVerwerkProcTVM (TVMSTUB_ZONDER_HIDE),
// without UpdateTVM (TVMSTUB_ZONDER_UPDATE), and one built against another
// version of its host (TVMSTUB_ANDERE_VERSIE: it needs a function no host
// has, so the loader refuses it), and one that needs a library beside it
// (TVMSTUB_MET_HULP: libtvmhulp.so, found through its RUNPATH $ORIGIN).
//
// ShowTVM plays the module's part of the exchange: it takes the waiting
// records out of the queue and puts them into the processing list with the
// status the test set in "TVM.INI" (section "StandIn", key "Status"),
// through the program's own queue code and lock protocol (resolved in the
// host program, which exports its symbols), then calls the callback from a
// thread of its own.
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "foundation/inifiles.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/tvminstellingen.h"

namespace {

using Proc = void (*)();

std::mutex mutex;
Proc terugroep = nullptr;
std::thread draad;
std::intptr_t eigenaar = 0;
int aangemaakt = 0;

void WachtOpDraad() {
  if (draad.joinable()) draad.join();
}

void VerplaatsWachtrij() {
  TTermijn termijn;
  int status = 9;
  std::string datum = "15032021";
  try {
    TIniFile ini(Tvm::TVMIniNaam(), true);
    status = ini.ReadInteger("StandIn", "Status", 9);
    datum = ini.ReadString("StandIn", "Datum", datum);
  } catch (...) {
  }
  Tvm::TStatuslijst wachtrij(termijn);
  wachtrij.SetFileNaam(Tvm::WachtrijNaam());
  if (!wachtrij.LeesLijst(1, true)) return;
  const auto records = wachtrij.Records();
  wachtrij.Clear();
  wachtrij.SchrijfLijst();
  Tvm::TStatuslijst processing(termijn);
  processing.SetFileNaam(Tvm::ProcessingNaam());
  if (!processing.LeesLijst(1, true)) return;
  for (TStatusRec r : records) {
    r.SetStatus(status);
    r.SetStatusDatum(datum);
    processing.Add(r);
  }
  processing.SchrijfLijst();
}

}  // namespace

extern "C" {

#ifdef TVMSTUB_ANDERE_VERSIE
std::intptr_t TvmKernVanEenAndereVersie(std::intptr_t);
#endif
#ifdef TVMSTUB_MET_HULP
std::intptr_t TvmHulpModuleNummer();
#endif

std::intptr_t CreateTVM(std::intptr_t param) {
#ifdef TVMSTUB_ANDERE_VERSIE
  if (param == -1) return TvmKernVanEenAndereVersie(param);
#endif
  std::lock_guard<std::mutex> slot(mutex);
  eigenaar = param;
  ++aangemaakt;
#ifdef TVMSTUB_MET_HULP
  return TvmHulpModuleNummer();
#else
  return 0x7E57;
#endif
}

std::intptr_t ShowTVM(std::intptr_t module) {
  if (module != 0x7E57) return 0;
  WachtOpDraad();
  VerplaatsWachtrij();
  Proc proc;
  {
    std::lock_guard<std::mutex> slot(mutex);
    proc = terugroep;
  }
  if (proc) draad = std::thread([proc] { proc(); });
  return 1;
}

std::intptr_t CloseTVM(std::intptr_t) {
  WachtOpDraad();
  std::lock_guard<std::mutex> slot(mutex);
  terugroep = nullptr;
  return 1;
}

#ifndef TVMSTUB_ZONDER_UPDATE
std::intptr_t UpdateTVM(std::intptr_t) { return 0; }
#endif

#ifndef TVMSTUB_ZONDER_HIDE
std::intptr_t HideTVM(std::intptr_t) { return 0; }

std::intptr_t SetVerwerkProcTVM(std::intptr_t proc) {
  std::lock_guard<std::mutex> slot(mutex);
  terugroep = reinterpret_cast<Proc>(proc);
  return 1;
}
#endif

// What the tests ask of the stand-in itself: the owner handle CreateTVM got.
std::intptr_t StandInEigenaar(std::intptr_t) {
  std::lock_guard<std::mutex> slot(mutex);
  return eigenaar;
}

}  // extern "C"
