#pragma once
// Whole reads and writes at a position, and the mode of a new shared file,
// for the sending module's queue, lock and deferral files; the ini-format
// files of the sending area; the notes said once a run. Every file here lies
// in a folder that other programs and users write in: it is opened, written
// and removed by the shared-folder rule (foundation/sharedfile.h).

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/inifile.h"
#include "foundation/sharedfile.h"
#include "xbrl/sending/inicopyfolder.h"

namespace Tvm {

// The mode of a new file in the opened folder mapFd, by the program's one
// rule for a new file's rights (platform::newFileRights): readable and
// writable by those the office shares the folder with (the writer then
// gives the file the folder's group, or the entries of its default ACL and
// a named entry for the owner who shares it), else the user's alone. Paths
// here, as everywhere in the sending code, are the file system's own names
// in UTF-8 (foundation/paths.h).
mode_t ModusVoorNieuw(int mapFd);

// The folder of the sending area that 'map' names, made where missing: the
// configured folder (GebiedMapVan) reached and made as every storage area
// (platform::openAreaFolder: links on the way by the one rule, missing
// parents made as the office's), then the program's own subfolders below
// it, each from the one above it without following a link (OpenSubmappen).
// New folders get the folder rule's mode (platform::newFolderMode, shared:
// the group of the folder above where the office shares it), whatever the
// umask; existing ones are left as they are. Something else than a folder
// (a link, a file, ...) in place of one of the program's own is refused.
// The folder is opened as checked: what is then read, written or removed
// in it goes through the descriptor, never again by the path, so a folder
// put in its place after the check is never written in. When the
// configured folder cannot be reached or made: fd < 0 and melding says so
// in the storage areas' words (platform::areaFailureText: "De map ... kon
// niet worden aangemaakt: ..."); otherwise melding names what lies there.
TGedeeldeMap MaakEnOpenMap(const std::string& map);
// The same without making anything (the folder must be there).
TGedeeldeMap OpenMapVanGebied(const std::string& map);

// A folder of the program's own in the user's settings folder (the placing
// records, the notes about the queues): with maken made private (0700) when
// missing; opened as the settings file's folder is checked
// (OpenEigenMapVanGebruiker): a link the rule refuses, or another user's
// folder in place of the settings folder or of one on its way where others
// may write, is refused (melding names it and its owner), nothing made in it.
TGedeeldeMap OpenEigenMap(const std::string& map, bool maken);

// The Dutch text of an open by the shared-folder rule that failed because
// this user may not open the entry so (EACCES, EPERM, EROFS): the open's
// own, which names the entry and its owner. Empty for any other outcome.
// Trying again does not help there.
std::string GeenToegangMelding(const TGedeeldBestand& b);

// Writes a file of this program's atomically as the bare name 'kaal' into
// the folder 'map' of the sending area as checked (MaakEnOpenMap), through
// its descriptor; pad names the file in messages. Only nothing or a regular
// file (with AlleenEigen: of this user's) is replaced; a link, FIFO, folder
// or device under the name is refused, not followed. mode as
// platform::writeFileAtomic (a new file: ModusVoorNieuw of the folder when
// mode < 0). Throws platform::EFileWrite with the Dutch text naming the
// entry, or what lay in the folder's place when it could not be opened.
// check: as SchrijfGedeeldAtomisch's, decided in the rename step itself.
void SchrijfInGedeeldeMap(const TGedeeldeMap& map, const std::string& kaal, const std::string& pad,
                          std::string_view bytes, int mode, TEigendom eigendom,
                          const platform::ReplaceCheck& check = {});

// Reads or changes an ini-format file of the sending area (a message's
// status file, the module's "TVM.INI"): its bytes are read by the
// shared-folder rule into a private copy, read and changed there with the
// ini file's own rules, and written back over the name atomically, again by
// that rule. A link, FIFO, folder or (with AlleenEigen) another user's file
// under the name is refused: EZylFouten with the Dutch text naming the entry.
// Nothing under the name reads as an empty file; Bewaar makes it.
// A file others share (OokVanAnderen: the module's "TVM.INI", which the
// colleagues of an office write too) is saved by the one rule of a shared
// settings file, under its one lock (foundation/perkeysave.h); a file of
// this user's own (AlleenEigen: a send's status file, named by its
// message, which no other program writes meanwhile) without a lock.
class TGedeeldeIni {
 public:
  // alleenInstellingen: bytes that are no settings file's
  // (GeenInstellingenTekst: zeros a power loss left) are refused at the read
  // and at Bewaar, as a file that cannot be read: never written onto.
  TGedeeldeIni(const std::string& pad, TEigendom eigendom, bool alleenInstellingen = false);
  // The file 'kaal' in the opened folder mapFd (a copy of the descriptor
  // is kept until the end): read and written there, never by path.
  TGedeeldeIni(int mapFd, const std::string& kaal, const std::string& pad, TEigendom eigendom);
  ~TGedeeldeIni();
  TGedeeldeIni(const TGedeeldeIni&) = delete;
  TGedeeldeIni& operator=(const TGedeeldeIni&) = delete;
  TIniFile& Ini() { return *ini_; }
  bool Bestond() const { return bestond_; }
  // The file as read, or as the last Bewaar left it (the copy then).
  const std::string& Gelezen() const { return gelezen_; }
  // Writes what was changed on the copy since it was read (or since the
  // last Bewaar) over the name. Nothing changed on the copy: nothing is
  // done, no lock taken. Otherwise, for a shared file under its lock (the
  // lock the ini file and every shared settings file's save take,
  // "<name>.lock"; the wait spends termijn), the file is read again as it
  // is now, by the same rule, and only the keys set or taken away through
  // Ini() are made on it (IniMetWijzigingen), so that a change of another
  // key that the module or a colleague made meanwhile stays and the lines
  // no change touches keep their bytes. The module takes no lock: its
  // change of another key stays all the same. A key this program set
  // whose text a colleague changed meanwhile to another is written, and
  // returned with the colleague's text for the caller to say. basis: the
  // file as an earlier read of this run found it, where the user's change
  // started from (a key whose copy holds its text there is left as the
  // file holds it; a colleague's change since is judged from there);
  // nullptr: this object's read. A file no longer there is made with
  // every key of the copy. Nothing is written where that leaves the file
  // as it is. A new file gets ModusVoorNieuw, an existing one keeps its
  // mode and group. Throws EZylFouten; EInstellingenSlotBezet where the
  // lock stayed another program's beyond the wait: nothing written.
  std::vector<TIniVervangen> Bewaar(TTermijn& termijn, const std::string* basis = nullptr);

 private:
  void lees();
  // The file's bytes as they are now; false (and nothing) when nothing lies
  // under the name. Throws EZylFouten when what lies there is refused.
  bool leesBestand(std::string& bytes) const;
  std::string pad_;
  TIniKopieMap map_;     // the private copy's folder
  TGedeeldeMap gebied_;  // the folder the file is in
  std::string kaal_;     // its bare name there
  TEigendom eigendom_;
  bool alleenInstellingen_ = false;
  bool bestond_ = false;
  std::string gelezen_;  // the copy as read, or as the last Bewaar left it
  std::unique_ptr<TIniFile> ini_;
};

// True the first time in this run that the note 'sleutel' is to be said:
// what a start or an update meets again and again is shown once and then
// only logged.
bool EersteKeer(const std::string& sleutel);

// Reads or writes exactly n bytes at the offset, retrying after a signal;
// false on an error or (reading) an early end of the file.
bool VolledigLezen(int fd, std::uint8_t* p, std::size_t n, off_t vanaf);
bool VolledigSchrijven(int fd, const std::uint8_t* p, std::size_t n, off_t vanaf);

}  // namespace Tvm
