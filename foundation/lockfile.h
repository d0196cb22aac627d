#pragma once
// The program's own entries in a private folder (a lock file beside a file
// it guards, the one-program socket), made so that whatever lies under
// their names cannot switch a guard off. An entry is looked at without
// following a link. A link, FIFO, socket, device node or other file of this
// user that is not of the kind the program makes there, in a folder of this
// user in which nobody else may write, is removed (a link's target is left
// alone) and the entry made anew. A folder, an entry of another user and an
// odd entry in a folder open to others are never touched: they give no
// entry, and the caller refuses what it was to guard. Paths are UTF-8.
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

enum class TSlotUitkomst {
  Geopend,            // fd is the lock file, open and close-on-exec
  Map,                // a folder lies under the name
  AndereGebruiker,    // the entry belongs to another user
  GeenGewoonBestand,  // an entry of another kind that could not be removed
  Onrustig,           // the entry kept changing while it was looked at
  Systeemfout,        // the folder or file could not be opened or made
};

struct TSlotOpening {
  TSlotUitkomst uitkomst = TSlotUitkomst::Systeemfout;
  int fd = -1;
  int fout = 0;  // errno, with Systeemfout
};

// A real folder (no link) of this user in which nobody else may write:
// only there is anything removed.
bool IsEigenMap(const struct stat& st, uid_t gebruiker);

// What lies under 'kaal' in the folder mapFd, where the program makes an
// entry of the kind 'soort' (S_IFREG, S_IFSOCK).
enum class TIngang {
  Geen,        // nothing: the program makes its entry
  Eigen,       // an entry of that kind of this user's (or, with
               // vanAnderen, a regular file of another user); 'st' holds it
  Weggehaald,  // another entry of this user's, removed: look again
  Geweigerd,   // what may not be removed; 'weigering' says why
};
TIngang BekijkIngang(int mapFd, bool eigenMap, const char* kaal, mode_t soort, bool vanAnderen, struct stat& st,
                     TSlotOpening& weigering);

// The lock file 'kaal' in the opened folder mapFd. modus: the mode a new
// lock file is made with (less the umask). vanAnderen: a regular lock file
// of another user is taken too, for a file that several users share and
// lock alike.
TSlotOpening OpenSlotBestandIn(int mapFd, bool eigenMap, const char* kaal, mode_t modus, bool vanAnderen);

// The same for a lock file named by its path.
TSlotOpening OpenSlotBestand(const std::string& padUtf8, mode_t modus, bool vanAnderen);
