#pragma once
// A file of the program's in a folder that others may write in (the sending
// module's folders, the deferral folder, the all-users settings, an office
// storage area) or in a private folder (the log). The entry is looked at
// without following a link; a link, FIFO, socket, device or folder under
// the name is never followed, opened, written, made a file at or removed,
// and the operation is refused with a Dutch message that names the entry
// and what lies there. Opening never waits (O_NONBLOCK, then the kind is
// checked on the opened descriptor, and that it is the entry looked at:
// same device and inode). A mode is changed only on the opened regular file
// (fchmod), never through a name. The folder itself is named by the caller
// and opened as named (a folder the user or the office set up may be a
// link). Paths are UTF-8, messages Windows-1252.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <sys/types.h>

#include "foundation/boundedwait.h"
#include "platform/atomicfile.h"
#include "platform/folders.h"

// The one source of the user id (the effective one) for every check of
// "ours".
uid_t EigenGebruiker();

// The entry under a name, looked at without following a link.
struct TIngang {
  enum class Soort {
    Niets,      // no entry under the name
    Bestand,    // a regular file
    Map,
    Koppeling,  // a symbolic link; 'doel' holds where it points
    Fifo,
    Socket,
    Apparaat,   // a character or block device
    Wisselend,  // the entry kept changing while the program looked at it
    Fout,       // it could not be looked at or opened: 'fout' holds errno
  };
  Soort soort = Soort::Niets;
  struct stat st {};  // with Niets, Wisselend and Fout: zero
  std::string doel;   // a link's target
  int fout = 0;
  // With Fout (platform::kPathRefused): the link or folder on the way that
  // the one rule for links refused, named in the messages with why.
  platform::PathRefusal weigering;
  // With Fout (EACCES, EPERM) where the folder it lies in kept the user out:
  // that folder, its owner and whom to ask, in the words of the one refusal
  // routine (platform::folderRefusalText), named in the messages.
  std::string mapWeigering;
  // A regular file this user may write in place: the kernel's answer on the
  // entry looked at (owner, group, mode, ACL; root may write anything).
  // Only such a file is ever replaced, changed or removed.
  bool schrijfbaar = false;
  // A regular file this user may write and may replace (a new file renamed
  // over it): in a folder with the sticky bit the kernel lets only the
  // file's owner, the folder's owner and root replace or remove a file, so
  // another's file there is written in place at most, never replaced. Both
  // come from the atomic writer's one decision (platform::replaceRight),
  // which it makes again as it replaces: 'recht' is its answer (the
  // reason a refusal names). A file with the attribute "append only" may
  // still be written at its end, never replaced or cut short.
  bool vervangbaar = false;
  platform::ReplaceRight recht = platform::ReplaceRight::Allowed;
  bool eigen() const { return st.st_uid == EigenGebruiker(); }
  bool bestaat() const { return soort != Soort::Niets && soort != Soort::Wisselend && soort != Soort::Fout; }
  // The same entry as 'ander' was: same device, inode and kind.
  bool isHetzelfde(const struct stat& ander) const;
};

// The two entries that were not looked at to the end; every other Soort
// comes from a look (BekijkIngang).
TIngang IngangMetFout(int fout);   // Fout with the errno
// Fout for a path the one rule for links refused (platform::kPathRefused).
TIngang GeweigerdeIngang(const platform::PathRefusal& waarom);
TIngang WisselendeIngang();        // Wisselend

// Whose regular file under the name an operation takes. Only this user's
// unless the caller says the file is shared by design (a queue, its lock,
// the deferral file, the all-users settings).
enum class TEigendom {
  AlleenEigen,    // another user's file is refused
  OokVanAnderen,  // another user's regular file is taken too
};

// The folder part of a path ("." for a bare name, "/" for one in the root,
// else without the last '/') and its bare name (empty when the path ends in
// '/'): the one split the program's file routines use to open the folder
// and work on the name inside it.
struct TPadDelen {
  std::string map;
  std::string naam;
};
TPadDelen SplitsPad(const std::string& padUtf8);

// A folder that someone other than this user and the system (root) may
// write in, asked of people (platform/whomaywrite.h): others may write
// (sticky or not), a group with someone else in it or an ACL entry lets
// another write, or it is another ordinary user's. There anyone may put a
// link, FIFO or folder under a name, so only the shared-folder rule is
// used. A folder of root's that only root may write (0755) is not: only
// the system puts anything there, and neither is the user's own folder of
// the user's private group. It judges the 'st' it is given (the folder as
// opened or looked at); mapFd is that folder opened (O_PATH is enough),
// without which (-1) its ACL cannot be asked and a group that may write
// counts as others.
bool IsMapVanAnderen(const struct stat& st, int mapFd = -1);

// What lies under 'kaal' in the opened folder mapFd.
TIngang BekijkIngang(int mapFd, const char* kaal);
// The same by path (the folder part followed as named).
TIngang BekijkIngang(const std::string& padUtf8);

// Whether anything lies under a name, looked at without following a link:
// a link (also one to nothing), FIFO, folder or file is something.
// Onbekend when the name cannot be looked at (or kept changing).
enum class TOnderNaam { Niets, Iets, Onbekend };
TOnderNaam OnderNaam(int mapFd, const char* kaal);
TOnderNaam OnderNaam(const std::string& padUtf8);
// The one "is anything there" of the program's files in such folders. A
// name that cannot be looked at counts as something: nothing is made or
// replaced there on the guess that it is free, and the open that follows
// says why it cannot be used.
inline bool IetsOnder(int mapFd, const char* kaal) { return OnderNaam(mapFd, kaal) != TOnderNaam::Niets; }
inline bool IetsOnder(const std::string& padUtf8) { return OnderNaam(padUtf8) != TOnderNaam::Niets; }

// Dutch text naming the entry and what lies there, and one line of advice:
//   "Onder de naam <pad> staat een koppeling (symbolische link) naar <doel>;
//    die wordt niet gevolgd. Verwijder de koppeling."
// A regular file gets this text only when it is refused: one this user may
// not write or replace gets the writer's reason (platform::
// replaceRefusalText: another's names its owner, "Het bestand <pad>
// (eigenaar: <naam>) mag door deze gebruiker niet worden gewijzigd ...",
// "... staat in een map waarin alleen de eigenaar een bestand mag vervangen
// of verwijderen (sticky bit) ..."; the user's own says it is read-only or
// names its attribute), another user's that is not taken says so ("...
// staat een bestand van een andere gebruiker (<naam>) ..."); Wisselend and
// Fout say that and why. The one home of these texts: the settings lock and the one-program
// guard put what they wanted to do there around it.
std::string IngangMelding(const std::string& padUtf8, const TIngang& ingang);
// The same without the entry's name, for a box that names the file itself:
// "Onder deze naam staat ...", "Het bestand (eigenaar: <naam>) mag ...".
std::string IngangReden(const TIngang& ingang);
// Why a file the program looks for by its name cannot be reached, in the
// one refusal's words: a folder on the way that keeps this user out (the
// folder as named, the folder that refuses, its owner and whom to ask), a
// link on the way that the rule for links refuses, a regular file this
// user may not read (its owner, group and rights); through a link under
// the name, where it leads. Empty where nothing
// lies under the name or a folder on the way is missing (then "niet
// gevonden" is true), and where the file can be read.
std::string OnbereikbaarReden(const std::string& padUtf8);

// An opened regular file; closed on destruction. When refused or failed: fd
// < 0 and melding holds the Dutch text (never "beschadigd"). A file the
// kernel does not let this user open so (another user's, or one this user
// may not write: EACCES, EPERM, EROFS in fout) is named with its owner in
// melding already (IngangMelding): callers show melding as it is.
struct TGedeeldBestand {
  int fd = -1;
  struct stat st {};    // of the opened file
  bool nieuw = false;   // made by this open
  std::string melding;  // Dutch, Windows-1252
  int fout = 0;         // errno of a system error, else 0 (a refused entry)
  TIngang ingang;       // what lay under the name, when refused
  explicit operator bool() const { return fd >= 0; }
  TGedeeldBestand() = default;
  TGedeeldBestand(TGedeeldBestand&& ander) noexcept;
  TGedeeldBestand& operator=(TGedeeldBestand&& ander) noexcept;
  TGedeeldBestand(const TGedeeldBestand&) = delete;
  TGedeeldBestand& operator=(const TGedeeldBestand&) = delete;
  ~TGedeeldBestand();
  // Closes now; the close's own error (a full disk on a network share), or
  // 0.
  int sluit();
};

// flags: O_RDONLY, O_WRONLY or O_RDWR, optionally | O_CREAT (made when
// nothing is there, with exactly the mode 'modus' and the office's group
// where the office shares the folder, and bearing its name only so:
// platform::makeWholeFileAt; with O_EXCL a file there already is refused),
// | O_APPEND, | O_TRUNC
// (truncation done on the checked descriptor). The descriptor is
// close-on-exec and blocking again once checked. eigendom: whether a
// regular file of another user is taken too (queues, their locks, the
// deferral file: shared by design).
TGedeeldBestand OpenGedeeld(const std::string& padUtf8, int flags, mode_t modus,
                            TEigendom eigendom = TEigendom::AlleenEigen);
// The same for the bare name 'kaal' in the folder mapFd the caller opened
// (and checked): the file is looked at and opened there, never through a
// path. padUtf8 names it in the messages.
TGedeeldBestand OpenGedeeld(int mapFd, const std::string& kaal, const std::string& padUtf8, int flags,
                            mode_t modus, TEigendom eigendom = TEigendom::AlleenEigen);

// Reads a whole regular file the same way (no link followed, no wait, at
// most maxBytes); false with melding when refused or failed (nothing there
// included: melding then says the file was not found).
bool LeesGedeeld(const std::string& padUtf8, std::string& uit, std::size_t maxBytes, std::string& melding,
                 TEigendom eigendom = TEigendom::AlleenEigen);
bool LeesGedeeld(int mapFd, const std::string& kaal, const std::string& padUtf8, std::string& uit,
                 std::size_t maxBytes, std::string& melding, TEigendom eigendom = TEigendom::AlleenEigen);

// Writes a file atomically in such a folder: only nothing or a regular file
// this user may replace (the writer's one decision, TIngang::vervangbaar)
// is replaced, keeping the rights it gave as platform::writeFileAtomic
// does; a link, FIFO, folder, device, a file this user may not write, or
// another's in a sticky folder under the name is refused (EFileWrite with
// the Dutch IngangMelding, its reason() IngangReden), not followed and not
// replaced. Mode as platform::writeFileAtomic.
void SchrijfGedeeldAtomisch(const std::string& padUtf8, std::string_view bytes, int mode = -1,
                            int newFileMode = platform::kByFolderRule);
// The same for the bare name 'kaal' in the folder mapFd the caller opened
// (and checked): looked at, written under a temporary name, renamed and on
// failure removed there (platform::writeFileAtomicAt), so the file lands in
// that very folder whatever its path leads to by then. eigendom: with
// AlleenEigen another user's file under the name is refused too. check,
// where given, decides in the rename step what may be replaced
// (platform/placefile.h). geplaatst, where given, runs right after the new
// file took the name, in the same step, with a descriptor of that very
// file (valid for the call): the caller's record of what it wrote is of
// its own file, never of what the name bears by the time this returns.
void SchrijfGedeeldAtomisch(int mapFd, const std::string& kaal, const std::string& padUtf8, std::string_view bytes,
                            int mode = -1, int newFileMode = platform::kByFolderRule,
                            TEigendom eigendom = TEigendom::OokVanAnderen, const platform::ReplaceCheck& check = {},
                            const std::function<void(int nieuwFd)>& geplaatst = {});

// Removes the entry only when it is still the regular file 'gezien' of this
// user (same device, inode and kind) that this user may write, looked at
// again under a lock on the folder; otherwise false, and reden says why in
// Dutch ("een koppeling", "van een andere gebruiker", ...; without a
// closing full stop). An entry that is gone already is not removed either
// (false, reden empty).
bool VerwijderEigen(const std::string& padUtf8, const struct stat& gezien, std::string& reden, TTermijn& termijn);
// The same for the bare name 'kaal' in the opened folder mapFd.
bool VerwijderEigen(int mapFd, const std::string& kaal, const struct stat& gezien, std::string& reden,
                    TTermijn& termijn);

// How removing an entry that was looked at went.
enum class TVerwijdering {
  Verwijderd,  // it was still there and is gone
  Veranderd,   // another entry (or none) lay there by then: nothing removed
  Fout,        // the folder could not be locked or the entry not removed
};
// Removes the entry 'kaal' of the folder mapFd (a link itself, never its
// target) only when it is still the entry 'gezien': looked at again under a
// lock on the folder, so that a program that saw it too and replaced it
// meanwhile keeps what it made. A regular file this user may not write is
// never removed (Fout, EACCES). fout: errno with Fout; EWOULDBLOCK when the
// folder's lock stayed another's (VergrendelExclusief).
TVerwijdering VerwijderGezien(int mapFd, const char* kaal, const struct stat& gezien, int& fout, TTermijn& termijn);
// The same while the caller holds the folder's lock itself (ProbeerExclusief
// or VergrendelExclusief on this very descriptor mapFd, or the file system
// has no locks), for a removal that may not wait: nothing is waited for.
TVerwijdering VerwijderGezienOnderSlot(int mapFd, const char* kaal, const struct stat& gezien, int& fout);

// An exclusive flock on fd. Anyone who may open a file or folder may lock
// it, also another user, so the wait is the bounded one (WachtOpAnder) and
// spends the command's termijn: EWOULDBLOCK when the lock is still
// another's at the bound; the caller then does without what needed the
// lock, and says so. 0, or the errno.
int VergrendelExclusief(int fd, TTermijn& termijn);
// One try of it, without waiting: 0, EWOULDBLOCK while another holds the
// lock, or the errno (an interrupted try is tried again). Every exclusive
// lock of the program that may not wait is this one: a guard on a file or
// folder, and the look whether a program that holds one still runs.
int ProbeerExclusief(int fd);
// Why a lock could not be had, in Dutch: "vergrendeld door een ander
// programma ..." for a lock still held by another, else the system's text.
std::string SlotFoutTekst(int fout);
// A file system that has no locks at all: a guard there can only go on
// without one. Any other failure of a lock refuses what it was to guard.
bool IsZonderSloten(int fout);

namespace test_hooks {
// Runs between the caller's look at an entry and VerwijderGezien's second
// look (empty: nothing), so a test can replace the entry in between as
// another program would.
void ZetVoorVerwijderen(std::function<void()> doe);
// Lets every flock of the program's locks fail with this errno (0: the real
// flock), as on a file system whose locks fail so. padDeel: only the locks
// on files or folders whose path holds it; keer >= 0: only that many tries,
// the real flock after them (an EINTR that passes).
void ZetSlotFout(int fout, const std::string& padDeel = {}, int keer = -1);
// Runs between OpenGedeeld's look at an entry and its open (empty:
// nothing), so a test can put a FIFO there as another program would.
void ZetVoorOpenen(std::function<void()> doe);
// Runs once OpenSubmappen has checked and opened a folder of the program's
// own, with that folder's path (empty: nothing), so a test can put a link
// in its place before anything is written in it, as another user would.
void ZetNaMapCheck(std::function<void(const std::string& mapUtf8)> doe);
}  // namespace test_hooks

// ---- The program's own subfolders in a folder others may write in ----
//
// The folder the user or the office configured is opened by the one rule
// for links (it may be a link they set up); the folders the program makes below it ("Status",
// "Verzenden/EDIfact", ...) are its own, and another user may have put a
// link in place of one of them. Each is therefore made and opened from the
// opened folder above it (platform::makeFolderAt; openat with O_DIRECTORY
// | O_NOFOLLOW), never through a name that may lead elsewhere.

// An opened folder; closed on destruction. When refused or failed: fd < 0,
// melding holds the Dutch text naming the entry (IngangMelding) and ingang
// what lay there.
struct TGedeeldeMap {
  int fd = -1;
  std::string melding;
  TIngang ingang;
  explicit operator bool() const { return fd >= 0; }
  TGedeeldeMap() = default;
  TGedeeldeMap(TGedeeldeMap&& ander) noexcept;
  TGedeeldeMap& operator=(TGedeeldeMap&& ander) noexcept;
  TGedeeldeMap(const TGedeeldeMap&) = delete;
  TGedeeldeMap& operator=(const TGedeeldeMap&) = delete;
  ~TGedeeldeMap();
};

// Opens the folder 'basisUtf8' as named and below it, one by one, the
// folders of 'submappen' ("Verzenden/EDIfact/": its names in order; empty:
// the configured folder itself), each from the one opened above it. With
// folders below it, the configured folder is only passed through: the
// right to pass it is enough, as for a path through it. A link,
// file, FIFO or anything else but a folder under one of those names is
// refused, not followed; a folder of another user is used (the area is
// shared). With maken a missing one is made (platform::makeFolderAt) with
// the mode the rule gives for 'nieuw': for a shared area 0700, or 0770 with
// the set-group-id bit of the folder above it when that one is
// group-writable (the office shares it); for a private folder 0700;
// whatever the umask. One that another program makes meanwhile is used as
// it is. The descriptor is close-on-exec. What is then looked at, opened,
// written or removed in the folder goes through this descriptor (the
// at-folder forms above), never again by its path.
// The configured folder itself is reached by the program's one rule for
// links (platform/folders.h): a link on its way that is not the user's own
// set-up is refused (ingang: Fout with platform::kPathRefused; melding
// names the link and its owner).
TGedeeldeMap OpenSubmappen(const std::string& basisUtf8, const std::string& submappen, bool maken,
                           platform::FolderUse nieuw = platform::FolderUse::Shared);
// The same from the folder basisFd the caller reached and opened itself
// (basisUtf8 names it in messages).
TGedeeldeMap OpenSubmappen(int basisFd, const std::string& basisUtf8, const std::string& submappen, bool maken,
                           platform::FolderUse nieuw = platform::FolderUse::Shared);

// The user's own folder 'mapUtf8' (the settings folder or one of its
// subfolders), reached as the settings file's folder is
// (platform::openOwnFolder): a link on the way by the one rule for links,
// and no part of it another user's folder where others may write; opened
// to read and make files in (close-on-exec). What is then read or written
// there goes through this descriptor, so nothing lands in a folder another
// user put in its place after this look. Refused or failed: fd < 0, and
// melding names the link or folder and its owner (ingang: Fout with
// platform::kPathRefused), else the entry and the system's reason.
TGedeeldeMap OpenEigenMapVanGebruiker(const std::string& mapUtf8);

// The folder that holds the user's own file 'padUtf8' (a bookmark file
// beside the settings): its folder part checked as OpenEigenMapVanGebruiker
// checks it, and a link under the name followed only where it is the
// user's own set-up (platform::openFolderOf), so that 'kaal' gets the bare
// name in the folder opened that is no link or nothing. Refused or failed
// as OpenEigenMapVanGebruiker, a refused link named by its whole path.
TGedeeldeMap OpenEigenMapVanBestand(const std::string& padUtf8, std::string& kaal);

// What lies there in a few Dutch words, its kind always named ("een
// koppeling", "een FIFO", "een map", "een bestand van een andere gebruiker
// (<naam>)", ...): the reason in a log's "niet verwijderd: <reden>.". Like
// every reason text here (VerwijderEigen's too) it has no closing full
// stop: the sentence it stands in ends it.
std::string IngangSoort(const TIngang& ingang);
