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
// a file that came under the return's name since it was marked. The mark
// also holds the record of the file it is on, taken from that file itself
// (its descriptor, never its name looked up again): as it was read, or as
// the save placed it, in the very step of the rename. Where the
// file system keeps no locks, the log says so once a run and the return
// opens and saves as it did without the mark. Paths are UTF-8; nothing
// here throws but ToetsNaam and ToetsOpSchijf.
#include <array>
#include <cstdint>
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
// that name in the very step that replaces it (platform/placefile.h);
// naPlaatsen, set by the caller, runs right after the new file took the
// name (platform::AtomicFileWriter::whenPlaced), and only then.
struct TNieuwAangiftebestand {
  int fd;
  int mapFd;
  const std::string& naam;
  platform::ReplaceCheck& voorVervangen;
  std::function<void()>& naPlaatsen;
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
// The same for the very file it was read from or last written to, whose
// bytes were written into since (in place: a copy or a restore over it,
// another program's write): nothing was replaced.
class EAangifteGewijzigd : public EAangifteVervangen {
 public:
  using EAangifteVervangen::EAangifteVervangen;
};
// The same for the folder the return was opened from: it is no longer the
// one under its path (moved, removed, or another put in its place), and
// nothing was made in the folder that is there now.
class EAangiftemapVervangen : public EAangifteVervangen {
 public:
  using EAangifteVervangen::EAangifteVervangen;
};
// The same where the folder is the one it was, but a link (symbolic link)
// now stands under the name, put there since it was looked at: the writer
// reached the folder the link leads to, and nothing was made there or
// anywhere. Koppeling() says what lies under the name, in the words the
// program uses for a link it does not follow (IngangReden).
class EKoppelingOnderNaam : public EAangifteVervangen {
 public:
  EKoppelingOnderNaam(const std::string& message, std::string reden, std::string koppeling)
      : EAangifteVervangen(message, std::move(reden)), koppeling_(std::move(koppeling)) {}
  const std::string& Koppeling() const { return koppeling_; }

 private:
  std::string koppeling_;
};

// What a save of the return may replace: the file this program read the
// return from or last wrote it to, as it was then (device and inode, size,
// modification and change time: a file written in place keeps its inode,
// and a copy put back with its old time gets a new change time), the
// digest of its bytes then (inhoudBekend false where they could not be
// read), and the folder that holds it (device and inode), the file
// followed through the user's own link to where it is. bestaat false:
// nothing bore the name, and nothing may.
struct TAangifteOpSchijf {
  bool bekend = false;
  bool bestaat = false;
  struct stat bestand {};
  dev_t mapDev = 0;
  ino_t mapIno = 0;
  bool inhoudBekend = false;
  std::array<std::uint8_t, 32> inhoud{};
};
// The file fd (a regular file) in the folder mapFd, as it is now, taken
// from the two descriptors themselves, with the digest of its bytes (read
// through fd; a file larger than any return leaves it unknown); bekend
// false where either cannot be looked at.
TAangifteOpSchijf AangifteOpSchijfVan(int fd, int mapFd);
// Whether the file nu (a look at what bears the name, through fd: a
// descriptor of that very file, or -1) is the file gezien unchanged: the
// same device, inode and size, and the same modification and change times
// or, where they differ (touched, its rights changed, a link to it made,
// the same bytes written again), the same bytes. Times that moved with no
// descriptor to read the bytes through count as a change.
bool ZelfdeInhoud(const TAangifteOpSchijf& gezien, const struct stat& nu, int fd);
// The same for two records of a file (each with the digest of its bytes as
// it was taken).
bool ZelfdeInhoud(const TAangifteOpSchijf& toen, const TAangifteOpSchijf& nu);
// Before a save's new file takes its name in the writer's folder mapFd:
// that folder must be the one of gezien, and the entry under the name
// (onder, no link followed; nullptr when none) that very file unchanged,
// or nothing (a name removed from that folder is made again). Else nothing
// is replaced: EKoppelingOnderNaam (a link now under the name in that
// folder), EAangiftemapVervangen, EAangifteGewijzigd (the same file,
// other bytes) or EAangifteVervangen, naming pad. bestandFd, where >= 0, is
// a descriptor of the file gezien (a mark's), through which its bytes are
// read where only the change time differs (ZelfdeInhoud). Without
// gezien.bekend nothing is looked at. A folder that cannot be looked at
// throws EZylFouten with why.
void ToetsOpSchijf(const TAangifteOpSchijf& gezien, int mapFd, const struct stat* onder, const std::string& pad,
                   int bestandFd = -1);
// The same for a write the user was asked about from gezien: where gezien
// is not known (what lay under the name could not be looked at, so it was
// not asked about), only a name that bears nothing is taken; anything
// there is not replaced (EAangifteVervangen).
void ToetsAlsGevraagd(const TAangifteOpSchijf& gezien, int mapFd, const struct stat* onder, const std::string& pad,
                      int bestandFd = -1);
// Whether the file fd holds the bytes recorded in gezien (their digest),
// whatever its inode and times say; false where either is unknown.
bool ZelfdeBytes(const TAangifteOpSchijf& gezien, int fd);
// ToetsAlsGevraagd for a file the office shares, which a colleague's
// program may write again with the very bytes it held (a look of an older
// program, a copy put back) and anyone may touch: what bears the name is
// judged by what it holds, read through bestandFd (a descriptor of the
// file under the name, or -1), not by its inode or times. The same bytes
// are no change; other bytes, or bytes that cannot be read, are, and are
// refused as ToetsOpSchijf refuses them. A record without its bytes (the
// file could not be read) is judged as ToetsAlsGevraagd judges it. The
// folder is judged as there.
void ToetsGedeeldAlsGevraagd(const TAangifteOpSchijf& gezien, int mapFd, const struct stat* onder,
                             const std::string& pad, int bestandFd);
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
  // object held before is let go. The record (OpSchijf) is taken from the
  // file that was opened, marked or not; where nothing bears the name it
  // says so (with the folder), and a file this user may not read is
  // recorded without its bytes; unknown where the folder cannot be had or
  // the name bears no file. One look: a save's target is the file it saw.
  Uitkomst Neem(const std::string& pad, TAangifteHouder* houder = nullptr);
  // The record of the file pad without a mark (a file that can only be
  // read, a document about to be replaced), reached as Neem reaches it,
  // and as Neem records nothing there and a file this user may not read;
  // a mark held before is let go.
  void NeemOpSchijf(const std::string& pad);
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
  // Both looks before the rename of a save: the folder of verwacht first
  // (EAangiftemapVervangen), then ToetsNaam, then ToetsOpSchijf against
  // verwacht, the bytes read through this mark's descriptor.
  void ToetsVoorVervangen(const TAangifteOpSchijf& verwacht, int mapFd, const struct stat* onder,
                          const std::string& pad) const;
  // Whether this mark is on the file that pad names now.
  bool IsOp(const std::string& pad) const;
  bool Vast() const { return fd_ >= 0; }
  // Lets go of the mark; the record stays (a return that became read-only
  // is still the file it was read from).
  void LaatLos();

  // The file this program read the return from or last wrote it to, as it
  // was then; bekend false where there is none.
  const TAangifteOpSchijf& OpSchijf() const { return opSchijf_; }
  // The marked file as it is now (its folder as recorded): what a save may
  // replace once the user said it may replace the file as it is. bekend
  // false without a mark.
  TAangifteOpSchijf OpSchijfNu() const;
  // Takes nu (OpSchijfNu, taken before the file was read again) as the
  // record; false, and nothing changed, where it is not of the marked file.
  bool ZetOpSchijf(const TAangifteOpSchijf& nu);
  // Whether nu (a look at a name) is the recorded file, unchanged
  // (ZelfdeInhoud, its bytes read through this mark's descriptor).
  bool OngewijzigdOpSchijf(const struct stat& nu) const;

  // A save is about to give the return's name to the new file nieuw.fd
  // (the writer's; a copy is kept): the lock is taken on it, aside, and
  // its digest; nieuw.naPlaatsen is set to take its record, from that
  // file and the writer's folder, the moment it bears the name (this
  // object stays where it is until NaOpslaan). pad names the return in
  // the log should the lock fail.
  void VoorPlaatsen(const TNieuwAangiftebestand& nieuw, const std::string& pad);
  // The save ended: where its new file took the name, that file's lock
  // becomes the mark and its record the record, whatever bears the name
  // by now (a file another program put there since is not this program's:
  // the next save finds it and replaces nothing). Else the new file is let
  // go and the mark and record stay as they were.
  void NaOpslaan();

 private:
  void SluitNieuw();
  int fd_ = -1;
  TAangifteOpSchijf opSchijf_;
  // The new file of a save under way: its descriptor (locked where the
  // lock could be taken), its folder, its digest, and whether it took the
  // name (with its record then).
  int nieuw_ = -1;
  bool nieuwVast_ = false;
  int nieuwMap_ = -1;
  bool nieuwGeplaatst_ = false;
  TAangifteOpSchijf nieuwOpSchijf_;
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
