#pragma once
// Where the settings live: the settings folder and the names of the
// settings files, the office-wide "MorvaneNetwerk.ini" that chooses the
// base folder, and the small services around them (the program's own
// settings sections, the writable all-users file, personal folders).
#include <string>

#include "foundation/boundedwait.h"

class TIniFile;
class TMorvaneINI;

namespace wtAlg32 {

// Folders end in '/'.
std::string GetMorvaneDir();
std::string GetInstellingenDir();
std::string GetHelpDir();
std::string GetLokaleIniNaam();
std::string GetAlleGebruikersIniNaam();
std::string GetProgrammaIniNaam();
std::string GetTuvrekIniNaam();
std::string GetBureaubladDir();
std::string GetMijnDocumentenDir();
// The full name of the shared "Morvane.ini".
std::string GetWindowsIniNaam();
// The all-users "Morvane.ini" as the program may use it: its name when
// nothing or a regular file lies there (looked at without following a
// link); '' when the system names no all-users folder, or when something
// else lies under the name. Such an entry (a link, also one to nothing, a
// FIFO, a folder) is neither followed, read nor replaced, and a warning
// naming it is given once a run.
std::string BruikbareAlleGebruikersIni();
// The all-users "Morvane.ini" as every reader takes it (the settings, the
// reference work's document register, the sending module's settings):
// BruikbareAlleGebruikersIni's name when a regular file is there, reached
// through the administrator's link where that one is taken; '' otherwise.
std::string GevondenAlleGebruikersIni();
inline void GetMorvaneDir(std::string& r) { r = GetMorvaneDir(); }
inline void GetInstellingenDir(std::string& r) { r = GetInstellingenDir(); }
inline void GetHelpDir(std::string& r) { r = GetHelpDir(); }
inline void GetLokaleIniNaam(std::string& r) { r = GetLokaleIniNaam(); }
inline void GetAlleGebruikersIniNaam(std::string& r) { r = GetAlleGebruikersIniNaam(); }
inline void GetProgrammaIniNaam(std::string& r) { r = GetProgrammaIniNaam(); }
inline void GetTuvrekIniNaam(std::string& r) { r = GetTuvrekIniNaam(); }
inline void GetBureaubladDir(std::string& r) { r = GetBureaubladDir(); }
inline void GetMijnDocumentenDir(std::string& r) { r = GetMijnDocumentenDir(); }

// The office-wide "MorvaneNetwerk.ini".
void GetMorvaneNetwerkIniNaam(std::string& naam);
std::string GetMorvaneNetwerkIniNaam();
void SetMorvaneNetwerkIniNaam(const std::string& naam, TTermijn& termijn);
bool ReadIniNetwerk(TIniFile& ini, std::string& naam);
bool ReadIniNetwerkUitBestand(const std::string& iniBestand, std::string& naam);
void BijwerkenNetwerkIniNaam(const std::string& iniBestand, const std::string& netwerkIniNaam);
void LeesCSIDL();
void BepaalNetwerkIniNaam();
// The shell-folder number of the settings folder (5, 26 or 28; -1 before
// it is determined).
int InstellingenCSIDL();

bool LeesProgrammaSectie(const std::string& sectie, std::string& programmaNaam,
                         std::string& versie);
bool LeesTuvrekSectie(std::string& programmaNaam, std::string& versie);
// Whether the file can be written, tested without writing into it: its
// folder reached as the writer reaches it (the one rule for links), the
// name looked at in that folder without following a link.
bool CanWriteToIniFile(const std::string& iniBestand);
bool ZetInIniAdmin(const std::string& sectie, const std::string& sleutel,
                   const std::string& waarde, TTermijn& termijn);
bool IsPersoonlijkeMap(const std::string& pad);
bool StaatOpBureaublad();
bool IsNieuwer(const std::string& bestandA, const std::string& bestandB);
// Copies bron into doelmap ('' : the help folder) when the copy there is
// missing or older. Reports nothing and tells whether the copy can be used:
// true when doel holds the copy's name (copied now, or a copy at least as
// new was there); false with the reason in fout (doel is then '').
bool KopieerIndienNieuwer(const std::string& bron, const std::string& doelmap, std::string& doel,
                          std::string& fout);
void BepaalStandaardStation();
// The folder used when the system names no settings base folder.
std::string StandaardStation();

// Where ZetInIniAdmin gets the program's per-user settings object. The
// form framework installs its own pair once its main window exists (the
// object is then not freed by the caller); the default makes a new
// TMorvaneINI and frees it again.
using OpenLokaleIniFunctie = TMorvaneINI* (*)();
using SluitLokaleIniFunctie = void (*)(TMorvaneINI*&);
void ZetLokaleIniBron(OpenLokaleIniFunctie open, SluitLokaleIniFunctie sluit);

namespace test_hooks {
// Forgets the determined settings CSIDL and network ini name, and begins
// the settings files' run anew (::test_hooks::BeginIniRun).
void HerstelInstellingen();
}  // namespace test_hooks

}  // namespace wtAlg32
