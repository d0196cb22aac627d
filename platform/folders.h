#pragma once
// The one way the program makes a missing folder, and the one way it lists
// a folder it holds open. A new folder gets its mode from one rule, set on
// the folder made (opened without following a link) whatever the umask
// took off: the settings and the returns' folders are the user's alone,
// and a folder of an area the office shares must let the office's group
// in. Paths are UTF-8; nothing here throws.
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

// Whom a new folder is for.
enum class FolderUse {
  // The program's own folders (the settings, the log, the run marks, the
  // one-program guard's, the returns' and printed output's areas): 0700.
  Private,
  // A folder of an area the office may share (the sending area, its
  // subfolders): 0770 with the set-group-id bit of the folder above when
  // that one is group-writable, so the office's group keeps its way in;
  // else 0700.
  Shared,
};

// The mode a new folder gets below the folder 'above' (as looked at).
mode_t newFolderMode(const struct stat& above, FolderUse use);

// Makes the folder 'name' (one name, no '/') in the opened folder dirFd and
// opens it without following a link: its descriptor (read-only,
// close-on-exec), the mode of newFolderMode set on it. -1 with errno
// otherwise: EEXIST when anything already lies under the name or it is no
// longer the folder just made (nothing there is changed: the caller looks
// at what it is), else why it could not be made or opened.
int makeFolderAt(int dirFd, const std::string& name, FolderUse use);

// The same by path: the last part made in the folder above it, which is
// opened as named (a folder the user set up may be reached through a
// link). 0, or -1 with errno as mkdir gives it (EEXIST when anything lies
// there).
int makeFolder(const std::string& pathUtf8, FolderUse use);

// The folder and any missing parent, each made by makeFolderAt in the one
// above it. Folders that exist are followed as named and left as they are.
// True when a folder is there afterwards; false with errno otherwise
// (ENOTDIR when something else lies on the path, ENOENT for an empty
// path).
bool makeFolders(const std::string& pathUtf8, FolderUse use);

// The names in the opened folder dirFd, "." and ".." left out, read
// through a descriptor of its own (the folder opened again relative to
// dirFd): the caller's descriptor and its position are left alone, so a
// second listing sees the same names. False with errno when the folder
// cannot be read.
bool listFolder(int dirFd, std::vector<std::string>& names);

}  // namespace platform
