#pragma once
// Writing the sending module's storage areas back: per user (the per-user
// settings file and, when in use, the shared "Morvane.ini") and, when the
// area is set for all users, into the office-wide network settings file.
// Folders are file-system names in UTF-8 ending in '/'; they are stored as
// paths (TIniFile::WritePad), the rule of every other folder setting.
#include <functional>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"

class TMorvaneINI;

namespace Tvm {

// One area at a time, written by BewaarGebieden as the storage-areas dialog
// writes them all. A non-empty folder that is not absolute raises
// EZylFouten "Aanduiding schijf of netwerk ontbreekt of is onjuist"; a
// missing folder is made. What could not be written is said in a warning:
// false when nothing was stored.
bool SchrijfBapiDir(const std::string& dir, const std::string& sleutel, bool netwerk, TTermijn& termijn);

// Each writes its value by its rule and then holds it in its program-wide
// setting; the two with a rights check (the all-users settings file first)
// give false when they cancel, after their warning. A value that could not
// be stored leaves the program-wide setting as it was.
bool SetBapiDir(const std::string& dir, bool netwerk, TTermijn& termijn);
bool SetBapiProgDir(const std::string& dir, bool netwerk, TTermijn& termijn);
void SetUitDir(const std::string& dir, bool netwerk, TTermijn& termijn);
void SetWebDir(const std::string& dir, bool netwerk, TTermijn& termijn);
void SetInDir(const std::string& dir, bool netwerk, TTermijn& termijn);
void SetVerslagDir(const std::string& dir, bool netwerk, TTermijn& termijn);

// The rights warning with the area's word ("gegevens", "programmabestanden").
std::string RechtenWaarschuwing(const std::string& woord);

// The value a setter stores for a folder, by its rule: the separate send
// area and the send reports' area are stored empty where they are the data
// area's own folder, the web-service area where it is the folder of files
// to send (verzendDir).
std::string UitDirWaarde(const std::string& dir, const std::string& data);
std::string WebDirWaarde(const std::string& dir, const std::string& verzendDir);
std::string VerslagDirWaarde(const std::string& dir, const std::string& data);

// The question SetBapiProgDir asks before it stores a folder without the
// module's program: false when the user did not choose to go on.
bool ProgrammaMapToegestaan(const std::string& dir);

// One area as the storage-areas dialog stores it.
struct TGebiedWaarde {
  std::string sleutel;  // "Bapi_DIR", "In_Dir", ...
  std::string dir;      // as its setter's rule leaves it; '' takes the key away
  bool netwerk = false;           // set for all users (the network settings file)
  bool alleenPersoonlijk = false;  // only the per-user settings file is written
  // Also written into the all-users settings file first, as SetBapiDir and
  // SetBapiProgDir do (their rights check).
  bool voorAlleGebruikers = false;
};

enum class TBewaard { Alles, Niets, Deels };

// Stores the areas together, all or nothing where it can be (the one writer
// of these keys; the setters above store one area through it): first the all-users settings file's values (put
// back as they were when a later one, or the per-user file, fails), then
// every key of the per-user settings file, and what eigen writes there, in
// one replacement of that file (eigen writes with the methods that raise:
// SchrijfString, SchrijfDirectory, DeleteKey). Nothing stored: Niets, and melding says why.
// After that the copies in "Morvane.ini", the all-users and the network
// settings files, and the areas' folders (made where missing): a failure
// there gives Deels, with what was not done in melding. The program-wide
// settings are not changed: re-read them (HaalTVMdirsUitINI).
TBewaard BewaarGebieden(const std::vector<TGebiedWaarde>& gebieden,
                        const std::function<void(TMorvaneINI&, TTermijn&)>& eigen, std::string& melding,
                        TTermijn& termijn);

}  // namespace Tvm
