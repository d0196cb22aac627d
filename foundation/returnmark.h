#pragma once
// The mark that a return is open in a program, so that no return is
// changed in two programs at once: an exclusive flock on the return file
// itself, held on a descriptor the program keeps open for as long as the
// return is open there. The system lets go of it when the program closes
// the return or ends, however it ends; it needs no right to write, and the
// return file keeps its format, with nothing beside it. A program that
// finds the lock held opens the return read-only, and whose program holds
// it is read from the system's list of locks where that can be known.
//
// A save replaces the return file by a new one (platform/atomicfile.h): the
// lock is taken on the new file before it gets the return's name
// (VoorPlaatsen) and becomes the mark once it has it (NaOpslaan), so that
// the return is marked at every moment; before that rename the name must
// still bear the marked file (ToetsNaam), so that a save never writes over
// a file that came under the return's name since it was marked. Where the
// file system keeps no locks, the log says so once a run and the return
// opens and saves as it did without the mark. Paths are UTF-8; nothing
// here throws but ToetsNaam and ToetsOpSchijf.
#include <functional>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

#include "foundation/zylfouten.h"
#include "platform/placefile.h"

// The new file of a save of the return just before it takes the return's
// name (platform::AtomicFileWriter::commit): the new file (the writer's; a
// caller that keeps it makes a copy), and the folder the writer works in
// (the one it opened, whatever a path names by now) with the bare name the
// file takes there. voorVervangen, set by the caller, looks at what bears
// that name in the very step that replaces it (platform/placefile.h).
struct TNieuwAangiftebestand {
  int fd;
  int mapFd;
  const std::string& naam;
  platform::ReplaceCheck& voorVervangen;
};
// What a save of the return runs there, given by the form that holds the
// return's mark; it throws to stop the save with nothing placed.
using TVoorPlaatsen = std::function<void(const TNieuwAangiftebestand&)>;

// A save that would have replaced a file other than the one the return's
// mark is on (the return was replaced on disk since it was opened here,
// by a rename: another program's save, a copy tool, a restore): nothing
// was replaced.
class EAangifteVervangen : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};
// The same for the folder the return was opened from: it is no longer the
// one under its path (moved, removed, or another put in its place), and
// nothing was made in the folder that is there now.
class EAangiftemapVervangen : public EAangifteVervangen {
 public:
  using EAangifteVervangen::EAangifteVervangen;
};

// What a save of the return may replace: the file this program read the
// return from or last wrote it to, as it was then (device and inode, size,
// modification and change time: a file written in place keeps its inode,
// and a copy put back with its old time gets a new change time), and the
// folder that holds it (device and inode), the file followed through the
// user's own link to where it is. bestaat false: nothing bore the name,
// and nothing may.
struct TAangifteOpSchijf {
  bool bekend = false;
  bool bestaat = false;
  struct stat bestand {};
  dev_t mapDev = 0;
  ino_t mapIno = 0;
};
// The file pad and its folder as they are now (a link followed); bekend
// false where either cannot be looked at, or pad is a link to nothing.
TAangifteOpSchijf AangifteOpSchijf(const std::string& pad);
// Before a save's new file takes its name in the writer's folder mapFd:
// that folder must be the one of gezien, and the entry under the name
// (onder, no link followed; nullptr when none) that very file unchanged,
// or nothing (a name removed from that folder is made again). Else nothing
// is replaced: EAangiftemapVervangen or EAangifteVervangen, naming pad.
// Without gezien.bekend nothing is looked at. A folder that cannot be
// looked at throws EZylFouten with why.
void ToetsOpSchijf(const TAangifteOpSchijf& gezien, int mapFd, const struct stat* onder, const std::string& pad);
// The refusal of a save of the return pad whose folder is gone from its
// path: EAangiftemapVervangen.
[[noreturn]] void WeigerMapVervangen(const std::string& pad);

// Whose program holds a return, as far as it can be known.
struct TAangifteHouder {
  // The holder's display beside this program's, for this user's own
  // program: told only where both are known (the holder's environment may
  // be read and both name a display of the same kind).
  enum class Beeldscherm { Onbekend, Hetzelfde, Ander };
  bool bekend = false;  // the program's user is known
  bool zelf = false;    // ... and it is this user (another display, another session)
  std::string naam;     // the user's login name (UTF-8) when known
  Beeldscherm beeldscherm = Beeldscherm::Onbekend;  // only with zelf
};

class TAangifteMerk {
 public:
  enum class Uitkomst {
    Vast,    // marked: the return is this program's to change
    Elders,  // another program has it open ('houder')
    Niet,    // not marked: the file system keeps no locks (logged), the
             // file could not be opened for the lock (the read says why),
             // or it is reached by a link the rule refuses (the open says)
  };

  TAangifteMerk() = default;
  ~TAangifteMerk();
  TAangifteMerk(TAangifteMerk&& ander) noexcept;
  TAangifteMerk& operator=(TAangifteMerk&& ander) noexcept;
  TAangifteMerk(const TAangifteMerk&) = delete;
  TAangifteMerk& operator=(const TAangifteMerk&) = delete;

  // Marks the file pad as open here, without waiting: Elders when another
  // program holds it. pad is reached as a save reaches it, by the one rule
  // for links (platform/folders.h): a link of the user's own set-up is
  // followed, one the rule refuses marks nothing (Niet; the open says
  // why). The mark is on the file that bears the name once taken (a save
  // elsewhere that replaced the file in between is followed). A mark this
  // object held before is let go.
  Uitkomst Neem(const std::string& pad, TAangifteHouder* houder = nullptr);
  // A save of this mark's return is about to give its name to a new file:
  // the entry naam of the writer's folder mapFd (looked at itself, a link
  // not followed) must still be the file this mark is on, or nothing at
  // all (nothing is replaced then). Another file there is another's work
  // that came under the name since the return was marked: it is not
  // replaced, EAangifteVervangen (pad names the return in it). Without a
  // mark (no locks on this file system) nothing is looked at, as before.
  // An entry that cannot be looked at throws EZylFouten with why.
  void ToetsNaam(int mapFd, const std::string& naam, const std::string& pad) const;
  // The same for the entry as looked at (onder; nullptr when none).
  void ToetsNaam(const struct stat* onder, const std::string& pad) const;
  // Whether this mark is on the file that pad names now.
  bool IsOp(const std::string& pad) const;
  bool Vast() const { return fd_ >= 0; }
  void LaatLos();

  // A save is about to give the return's name to the new file fd (the
  // writer's; a copy is kept): the lock is taken on it, aside. pad names
  // the return in the log should the lock fail.
  void VoorPlaatsen(int fd, const std::string& pad);
  // The save of the return to pad ended: when pad names the new file, its
  // lock becomes the mark (also after a later step of the save failed, as
  // the file is there). With geplaatst (the save succeeded) a mark on a
  // file that no longer bears the return's name is let go: it marks no
  // return of this program's.
  void NaOpslaan(const std::string& pad, bool geplaatst);

 private:
  int fd_ = -1;
  int nieuw_ = -1;
};

// Whose lock is on the file st, from the system's list of locks (the
// process that holds it, and that process's user); for this user's own
// process also its display (DISPLAY, WAYLAND_DISPLAY from its environment)
// beside this program's.
TAangifteHouder HouderVan(const struct stat& st);

// The display of the process pid's environment beside this program's
// (pid 0: nothing to compare); Onbekend where that environment cannot be
// read or the two name no display of the same kind.
TAangifteHouder::Beeldscherm BeeldschermVanProces(long pid);

// "in een programma van gebruiker jansen" and the like (Windows-1252), for
// the boxes that say that a return is open elsewhere.
std::string InAnderProgramma(const TAangifteHouder& houder);

namespace test_hooks {
// Runs in Neem between the open of the file and its lock (empty: nothing),
// so a test can replace the file under the name there as another program's
// save would. The lock itself fails as test_hooks::ZetSlotFout
// (foundation/sharedfile.h) has it.
void ZetNaMerkOpenen(std::function<void()> doe);
// The log says once a run that returns go unmarked; a test that looks for
// that note starts the run's count again, so it sees its own note whatever
// ran before it in the same process.
void VergeetMeldingZonderMerk();
}  // namespace test_hooks
