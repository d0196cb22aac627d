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

#include "foundation/sharedfile.h"

class TIniFile;

namespace Tvm {

// A new shared file: readable and writable by the group only when its
// folder is group-writable (the office shares it), else by the user alone.
// Paths here, as everywhere in the sending code, are the file system's own
// names in UTF-8 (foundation/paths.h).
mode_t ModusVoorNieuw(const std::string& bestand);

// Makes a folder of the sending area: the configured folder (GebiedMapVan)
// with every missing parent, as named, then the program's own subfolders
// below it, each from the one above it without following a link
// (OpenSubmappen). New folders are 0700, or 0770 under a group-writable
// folder (the office shares it), whatever the umask; existing ones are left
// as they are. False when the folder is not there afterwards, or when
// something else than a folder (a link, a file, ...) lies in place of one
// of the program's own: melding, when given, then holds the Dutch text
// naming it.
bool MaakMap(const std::string& map, std::string* melding = nullptr);

// What lies under a name, looked at without following a link: a link
// (also one to nothing: what it stands for cannot be told), FIFO, folder
// or file is something, and the open that follows refuses what is not its
// kind with a word; Onbekend when the name cannot be looked at.
enum class TOnderNaam { Niets, Iets, Onbekend };
TOnderNaam OnderNaam(const std::string& pad);
// The Dutch text for an open by the shared-folder rule that failed because
// this user may not open the entry so (another user's file this one may not
// write or read: EACCES, EPERM, EROFS): it names the entry and its owner.
// Empty for any other outcome. Trying again does not help there.
std::string GeenToegangMelding(const std::string& pad, const TGedeeldBestand& b);

// Something, or what cannot be looked at (the open then says why).
inline bool IetsOnder(const std::string& pad) { return OnderNaam(pad) != TOnderNaam::Niets; }

// Writes a file of this program's atomically into a folder of the sending
// area: only nothing or a regular file (with AlleenEigen: of this user's)
// is replaced; a link, FIFO, folder or device under the name is refused, not
// followed. mode as platform::writeFileAtomic. Throws platform::EFileWrite
// with the Dutch text naming the entry.
void SchrijfInGedeeldeMap(const std::string& pad, std::string_view bytes, int mode, TEigendom eigendom);

// Reads or changes an ini-format file of the sending area (a message's
// status file, the module's "TVM.INI"): its bytes are read by the
// shared-folder rule into a private copy, read and changed there with the
// ini file's own rules, and written back over the name atomically, again by
// that rule. A link, FIFO, folder or (with AlleenEigen) another user's file
// under the name is refused: EZylFouten with the Dutch text naming the entry.
// Nothing under the name reads as an empty file; Bewaar makes it.
class TGedeeldeIni {
 public:
  TGedeeldeIni(const std::string& pad, TEigendom eigendom);
  ~TGedeeldeIni();
  TGedeeldeIni(const TGedeeldeIni&) = delete;
  TGedeeldeIni& operator=(const TGedeeldeIni&) = delete;
  TIniFile& Ini() { return *ini_; }
  bool Bestond() const { return bestond_; }
  // Writes the changed copy over the name (a new file with ModusVoorNieuw,
  // an existing one keeps its mode). Throws EZylFouten.
  void Bewaar();

 private:
  std::string pad_, map_;
  TEigendom eigendom_;
  bool bestond_ = false;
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
