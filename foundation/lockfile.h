#pragma once
// The program's own entries in a private folder (a lock file beside a file
// it guards, the one-program socket), made so that whatever lies under
// their names cannot switch a guard off. An entry is looked at without
// following a link (foundation/sharedfile.h). A link, FIFO, socket, device
// node or other file of this user that is not of the kind the program makes
// there, in a folder of this user in which nobody else may write, is
// removed (a link's target is left alone) and the entry made anew. A
// folder, an entry of another user and an odd entry in a folder open to
// others are never touched: they give no entry, and the caller refuses
// what it was to guard, with IngangMelding's text. Paths are UTF-8.
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

#include "foundation/boundedwait.h"
#include "foundation/sharedfile.h"

// A folder of this user in which nobody else may write (a folder of this
// user's that is not IsMapVanAnderen): only there is anything removed. It judges the 'st' it is given: the lock routines give
// the fstat of the folder they opened by the one rule for links (a runtime
// or temporary folder the system or the user set up may be reached through
// the user's own link; another's on the way is refused), so there such a
// link counts as the folder; a caller that gives an lstat (the runtime
// folder's check) refuses a link.
// mapFd: the folder opened, for IsMapVanAnderen (-1: not at hand).
bool IsEigenMap(const struct stat& st, uid_t gebruiker, int mapFd = -1);

// The opened folder of the program's entries, and whether it is the user's
// own (IsEigenMap).
struct TSlotMap {
  int fd = -1;
  bool eigen = false;
};

enum class TPlek {
  Vrij,       // nothing under the name (any more): the program makes its entry
  Eigen,      // an entry of the kind wanted of this user's (or, with
              // OokVanAnderen, a regular file of another user); 'ingang' holds it
  Geweigerd,  // what may not be removed ('ingang' describes it), a system
              // error (Fout) or an entry that kept changing (Wisselend)
};
// Readies the name 'kaal' in the folder for the program's entry of kind
// 'soort' (S_IFREG, S_IFSOCK): what lies there is looked at, and an odd
// entry of this user's in an own folder removed (VerwijderGezien), a few
// rounds long while others change it.
// A removal waits for the folder's lock within the command's termijn.
TPlek RuimPlek(const TSlotMap& map, const char* kaal, mode_t soort, TEigendom eigendom, TIngang& ingang,
               TTermijn& termijn);

// A lock file opened (fd >= 0, close-on-exec), or why not: 'ingang'
// describes what lay under the name, or Fout with the errno.
struct TSlotOpening {
  int fd = -1;
  TIngang ingang;
};

// The lock file 'kaal' in the opened folder. modus: the mode a new lock
// file gets (the umask not taken off: the users who may change the file it
// guards may write the lock too). OokVanAnderen: a regular lock file of
// another user is taken too, for a file that several users share and lock
// alike. It is opened for writing where the user may write it (a lock of a
// network file system needs that), else for reading only.
TSlotOpening OpenSlotBestandIn(const TSlotMap& map, const char* kaal, mode_t modus, TEigendom eigendom,
                               TTermijn& termijn);

// "Het bestand <pad> kan niet worden vergrendeld: <why>", the lock's own
// failure (errno).
std::string VergrendelMelding(const std::string& padUtf8, int fout);

// An exclusive lock on a lock file named by its path, held until the object
// ends, for the whole cycle: the lock file is opened as OpenSlotBestandIn
// does, locked, and taken only when its name still names it (another
// holder removes it before it lets go); on release it is removed (only
// when it is still the one held) and then let go. So the lock file exists
// only while it is held, and one that a killed program left is taken over
// and removed. Every wait of it, however often the lock file is replaced
// meanwhile, spends the command's termijn.
class TVasteSlot {
 public:
  enum class Stand {
    Vast,          // held
    ZonderSloten,  // the file system has no locks: opened, not locked
    Geweigerd,     // what lies under the name may not be used ('ingang')
    Systeemfout,   // the folder or file could not be used ('ingang': Fout)
    NietVast,      // the lock failed ('fout'): nothing may go on under it
  };
  TVasteSlot(const std::string& padUtf8, mode_t modus, TEigendom eigendom, TTermijn& termijn);
  ~TVasteSlot();
  TVasteSlot(const TVasteSlot&) = delete;
  TVasteSlot& operator=(const TVasteSlot&) = delete;

  Stand stand() const { return stand_; }
  const TIngang& ingang() const { return ingang_; }
  int fout() const { return fout_; }
  // The Dutch text of a refusal (Geweigerd, Systeemfout, NietVast), naming
  // the lock file, or the link on the way to its folder that was refused;
  // empty otherwise.
  std::string melding() const;

 private:
  std::string pad_, kaal_;
  TSlotMap map_;
  int fd_ = -1;
  Stand stand_ = Stand::Systeemfout;
  TIngang ingang_;
  int fout_ = 0;
  std::string weigering_;  // a link on the way to the folder that was refused
};
