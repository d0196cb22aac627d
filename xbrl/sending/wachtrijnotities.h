#pragma once
// This user's notes about the queues it shares with the sending module and
// other programs, kept where only this user and the program write (a
// private folder in the settings folder). Paths are UTF-8; nothing here
// throws.
//
// Marks "in use". The mark (the first byte of a queue's 5-byte lock file,
// statuslijst.h) does not say who set it, and a run that is killed while it
// holds a queue leaves it set until it lapses two hours later; meanwhile
// this user's next send and start would take the queue for another
// program's. So a run notes each mark it sets: one note per lock file,
// named after its path, whose time of last change is the time the mark was
// written, held with a lock for as long as the mark is the run's. The note
// goes once the mark is gone. A mark that its note names while nobody holds
// the note was set by a run that has ended: it is this user's own and is
// cleared. Any other mark (no note, a note a running program holds, a lock
// file written since) is another's. Every change of a note and every look
// at one happens while the program holds the lock file's system lock.
//
// Records applied but kept. A status record of the processing list that
// was applied to the deferral file, but could not be taken out of the list
// (another program held it by then), is noted by its bytes' checksum, so
// that a later run takes it out without applying it again.
#include <sys/stat.h>

#include <cstdint>
#include <set>
#include <string>

#include "foundation/boundedwait.h"
#include "foundation/sharedfile.h"

namespace Tvm {

// The folder of the notes (in the settings folder, ends in '/').
std::string WachtrijnotitiesMap();

// The note of the mark a list holds.
class TMerkNotitie {
 public:
  TMerkNotitie() = default;
  // Lets go of the note without removing it: a mark still set stays noted
  // as that of a run that ended.
  ~TMerkNotitie();
  TMerkNotitie(const TMerkNotitie&) = delete;
  TMerkNotitie& operator=(const TMerkNotitie&) = delete;

  // Notes the mark just written into the lock file lockFd (named lockPad),
  // also a mark this note already names that was written again. False when
  // it cannot be noted (a settings folder that cannot be used, a note
  // another running program holds, a file system without locks): the mark
  // then lapses as anyone's does.
  bool Noteer(const std::string& lockPad, int lockFd, TTermijn& termijn);
  // The mark is gone: so is its note.
  void Wis(TTermijn& termijn);
  // Whether the mark that the lock file holds (lockSt as looked at now,
  // named lockPad) was set by a run of this user's that has ended. Its note
  // is then this object's, held, to be noted anew or wiped as the caller
  // clears the mark.
  bool NeemAchtergelatenOver(const std::string& lockPad, const struct stat& lockSt);

 private:
  void sluit();
  TGedeeldeMap map_;
  std::string naam_;
  int fd_ = -1;
};

// The checksums (Controlegetal of its 753 bytes) of the records of the list
// 'lijst' that were applied and kept; empty when none are noted (or the
// note cannot be read).
std::set<std::uint64_t> VerwerktBewaard(const std::string& lijst);
// Notes them anew; an empty set removes the note. False when it could not
// be written.
bool ZetVerwerktBewaard(const std::string& lijst, const std::set<std::uint64_t>& controles, TTermijn& termijn);

}  // namespace Tvm
