#pragma once
// The lock file beside a file the program guards ("<name>.lock"), opened so
// that whatever lies under its name cannot switch the lock off. The entry
// is looked at without following a link. A link, FIFO, socket or device
// node of this user, in a folder of this user in which nobody else may
// write, is removed (a link's target is left alone) and the lock file is
// made anew. A folder, an entry of another user and an odd entry in a
// folder open to others are never touched: they give no lock, and the
// caller refuses what the lock was to guard. Paths are UTF-8.
#include <string>

#include <sys/types.h>

enum class TSlotUitkomst {
  Geopend,            // fd is the lock file, open and close-on-exec
  Map,                // a folder lies under the name
  AndereGebruiker,    // the entry belongs to another user
  GeenGewoonBestand,  // a link or special file that could not be removed
  Onrustig,           // the entry kept changing while it was looked at
  Systeemfout,        // the folder or file could not be opened or made
};

struct TSlotOpening {
  TSlotUitkomst uitkomst = TSlotUitkomst::Systeemfout;
  int fd = -1;
  int fout = 0;  // errno, with Systeemfout
};

// modus: the mode a new lock file is made with (less the umask).
// vanAnderen: a regular lock file of another user is taken too, for a file
// that several users share and lock alike.
TSlotOpening OpenSlotBestand(const std::string& padUtf8, mode_t modus, bool vanAnderen);
