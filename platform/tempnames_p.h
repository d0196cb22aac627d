#pragma once
// The writer's temporary files in the target's opened folder: made under a
// hidden name and held by the writer's lock while they live, named when
// they were made unnamed, and removed where a killed save left them.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace platform {

// The hidden name a save gives its new file st beside the target: the six
// characters are its inode number (the last six base-62 digits). A save's
// exchange may leave another program's file under that name (one renamed
// onto the target in that very instant); it has another inode, so its
// name tells it is none of this program's, also after a kill.
std::string ownTempName(const std::string& name, const struct stat& st);

// Removes the temporary files that killed saves of this target left: the
// hidden ones of this program, which bear the name their inode gives
// (ownTempName) under that name or beside it (OldVersionName), and the
// visible "<name>.tmpXXXXXX" of earlier versions, regular files of this
// user whose lock is free (a save holds its file's lock while it lives;
// platform/leftbehind.h). The return itself under the name its inode gives
// (a save killed before its exchange) is a spare name that loses nothing:
// it goes also while a program holds the return's lock, whoever owns the
// file, unless a save of the target is at work (its new file held under
// its own hidden name), whose spare name it may be. Only the file looked
// at goes: the name is looked at again (under the lock) right before, and
// a spare name only while the target still bears the file.
void removeStaleTemps(int dirFd, const std::string& name);

// The writer's lock on its new file. A file system without locks leaves it
// unheld (and no clean-up can take it either). False when a clean-up of
// another save took the file first (it holds it, or removed it already):
// a new one is made.
bool holdNew(int fd);

// Creates a file under a hidden temporary name beside the target, in the
// opened folder; tmp gets its bare name (ownTempName). A kill between its
// making and that name leaves an empty file under a random hidden name,
// which no clean-up removes.
// access: O_WRONLY, or O_RDWR for a file that is read as well.
int createHidden(int dirFd, const std::string& name, mode_t mode, std::string& tmp, int access = O_WRONLY);

// Six random characters of the hidden names.
std::string randomSuffix();

// The file system (or the kernel) knows no rename that leaves what bears
// the name (RENAME_NOREPLACE): the errno of renameat2 with that flag.
bool renameFlagRefused(int err);

// What placeNoReplace gives where the file system has neither way.
constexpr int kNoWayToPlace = -1;

// Gives the file fd, made as 'from' in the opened folder, the name 'to'
// there only while nothing bears it (RENAME_NOREPLACE, or a hard link and
// then 'from' removed where the file system refuses that flag): 0, or the
// errno (EEXIST: something bears it), or kNoWayToPlace where the file
// system has neither way (nothing changed).
int placeNoReplace(int dirFd, const std::string& from, const std::string& to, int fd);

// Gives the unnamed file fd (O_TMPFILE) the bare name 'name' in the opened
// folder, only while nothing bears it: a link never replaces. False with
// errno: EEXIST where something bears the name, else why it could not be
// named (no /proc and no privilege for the empty path, a file system
// without links; test_hooks::failNamingUnnamedFiles too).
bool nameUnnamed(int fd, int dirFd, const std::string& name);
// Whether a test takes the way of a file system without unnamed files
// (test_hooks::disableUnnamedTempFiles, platform/atomicfile.h).
bool unnamedFilesRefused();

// Gives an unnamed file its hidden name beside the target (ownTempName),
// in the opened folder; false where it cannot be had.
bool linkHidden(int fd, int dirFd, const std::string& name, std::string& tmp);

// The file under the target's name that a save is about to replace (the
// one its look saw), given the hidden name its own inode gives
// (ownTempName) and held by the writer's lock, for as long as this object
// lives; then that name goes again. A save killed right after its exchange
// leaves the old version under the new file's hidden name: its own name
// beside it tells a clean-up that it is the program's (removeStaleTemps),
// where a file of another program that the exchange put there has none.
// Where the file cannot be opened, held or linked (no read right, a file
// system without locks or links), nothing is named, and such a leftover
// stays as another's would.
class OldVersionName {
 public:
  OldVersionName(int dirFd, const std::string& name, const struct stat& looked);
  ~OldVersionName();
  OldVersionName(const OldVersionName&) = delete;
  OldVersionName& operator=(const OldVersionName&) = delete;

 private:
  int dirFd_;
  int fd_ = -1;
  std::string own_;
};

// Removes the entry tmp of the folder only while it is the file fd (the
// one this program made); true when it went.
bool removeIfSame(int dirFd, const std::string& tmp, int fd);

}  // namespace platform
