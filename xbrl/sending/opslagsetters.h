#pragma once
// Writing the sending module's storage areas back: per user (the per-user
// settings file and, when in use, the shared "Morvane.ini") and, when the
// area is set for all users, into the office-wide network settings file.
// Folders are file-system names in UTF-8 ending in '/'; they are stored as
// paths (TIniFile::WritePad), the rule of every other folder setting.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"

class TIniFile;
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

// What the storage-areas dialog knew of an area's key in the office-wide
// network settings file when it opened: the folder its choice then stood
// for there (NetwerkKeuze; '' none), and the folder the file held then
// (NetwerkWaarde; '' none).
struct TNetwerkBijOpenen {
  std::string getoond;
  std::string gelezen;
};

// One area as the storage-areas dialog stores it.
struct TGebiedWaarde {
  std::string sleutel;  // "Bapi_DIR", "In_Dir", ...
  std::string dir;      // as its setter's rule leaves it; '' takes the key away
  bool netwerk = false;           // set for all users (the network settings file)
  bool alleenPersoonlijk = false;  // only the per-user settings file is written
  // Also written into the all-users settings file first, as SetBapiDir and
  // SetBapiProgDir do (their rights check).
  bool voorAlleGebruikers = false;
  // Given by the dialog: in the network settings file a choice that is
  // what it stood for at the open is no change (the file keeps what it
  // holds, a colleague's change since included), and a colleague's change
  // of a key this user changed too is judged from the file's value then.
  // None (a setter storing its one area): the key is written as given.
  std::optional<TNetwerkBijOpenen> netwerkBijOpenen = std::nullopt;
};

// What an area stands for in the network settings file: its folder ending
// in '/' when it is set for all users, '' when the key is to be absent.
std::string NetwerkKeuze(const TGebiedWaarde& gebied);
// The folder the network settings file holds under the key of section
// "Bapi", ending in '/'; '' when the key is absent or empty.
std::string NetwerkWaarde(TIniFile& ini, const std::string& sleutel);

// A key of the network settings file that a colleague (or another program)
// had set otherwise since the dialog opened, and otherwise than this user:
// this user's choice was written all the same, and the caller says whose
// value it replaced.
struct TNetwerkVervangen {
  std::string sleutel;
  std::string collegaMap;  // the folder it held; '': the key had been taken away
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
// The network settings file, which the office shares, is saved by the one
// rule of a shared settings file (foundation/perkeysave.h) under its one
// lock: on the file as it is then, only the keys whose folder (or absence)
// changed are written or taken away (with netwerkBijOpenen: changed since
// the dialog opened), every other line keeping its bytes; a key a
// colleague changed meanwhile to another folder is listed in 'vervangen'.
// Where nothing is to change there the file is not touched and no lock
// taken; a file that is gone since is not made again, one that cannot be
// read or is no settings file is refused, never replaced, and a lock
// another program held beyond the wait writes nothing there: each is said
// in melding (Deels).
TBewaard BewaarGebieden(const std::vector<TGebiedWaarde>& gebieden,
                        const std::function<void(TMorvaneINI&, TTermijn&)>& eigen, std::string& melding,
                        TTermijn& termijn, std::vector<TNetwerkVervangen>* vervangen = nullptr);

}  // namespace Tvm
