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
// the return is marked at every moment. Where the file system keeps no
// locks, the log says so once a run and the return opens as it did
// without the mark. Paths are UTF-8; nothing here throws.
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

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
    Niet,    // not marked: the file system keeps no locks (logged), or the
             // file could not be opened for the lock (the read says why)
  };

  TAangifteMerk() = default;
  ~TAangifteMerk();
  TAangifteMerk(TAangifteMerk&& ander) noexcept;
  TAangifteMerk& operator=(TAangifteMerk&& ander) noexcept;
  TAangifteMerk(const TAangifteMerk&) = delete;
  TAangifteMerk& operator=(const TAangifteMerk&) = delete;

  // Marks the file pad (a link is followed) as open here, without waiting:
  // Elders when another program holds it. The mark is on the file that
  // bears the name once taken (a save elsewhere that replaced the file in
  // between is followed). A mark this object held before is let go.
  Uitkomst Neem(const std::string& pad, TAangifteHouder* houder = nullptr);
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
// Lets every lock of a return fail with this errno (0: the real flock), as
// on a file system without locks; the log's line of the run may then come
// again.
void ZetAangifteSlotFout(int fout);
}  // namespace test_hooks
