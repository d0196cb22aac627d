#pragma once
// The one way the program makes a missing folder, and the one way it lists
// a folder it holds open. A new folder gets its mode from one rule, set on
// the folder made (opened without following a link) whatever the umask
// took off: the settings and the returns' folders are the user's alone,
// and a folder of an area the office shares must let the office's group
// in. Paths are UTF-8; nothing here throws.
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

#include "platform/whomaywrite.h"

namespace platform {

// ---- The one rule for links ----
//
// A symbolic link on the way to a file the program writes, or to a folder
// it makes or opens on its own, is followed only where it is the user's
// own set-up: the link is the user's (or the system's, root's) and no one
// else can put it there or replace it, that is, the folder that holds it
// is the user's or root's and no one but its owner may write in it, or it
// is a folder with the sticky bit where the link is the user's (there the
// kernel lets no one else remove or replace it). Who may write in the
// folder is asked of people (platform/whomaywrite.h): a group-writable
// folder of the user's own private group is the user's alone. Any other
// link (a colleague's in an office folder, one in a shared temporary
// folder) is refused before anything is made, named with its owner.
// folderFd: the folder opened (O_PATH is enough), looked at as 'folder';
// asked, when given, gets who else may write there when the link is
// refused for it.
bool isOwnSetUp(int folderFd, const struct stat& folder, const struct stat& link, OthersWrite* asked = nullptr);

constexpr gid_t kNoGroup = static_cast<gid_t>(-1);

// Why a path was not followed.
struct PathRefusal {
  enum class Kind {
    None,
    Link,          // a link that is not the user's own set-up (isOwnSetUp)
    OthersFolder,  // another user's folder where the user's own belongs
  };
  Kind kind = Kind::None;
  std::string path;  // UTF-8: the link or folder, as the path reached it
  uid_t owner = 0;
  // Who besides this user may write in the folder that holds it (the
  // reason a link of the user's own is refused), named in the refusal's
  // text.
  OthersWrite others{};
  // Where a walk stopped without a refusal (kind None, errno from the
  // system): the folder on the way in which the next one could not be
  // made, what lies where a folder belongs, or the folder that does not
  // let this user pass (search) to the next name; named in the failure's
  // text with its owner. The one record of where the user is stopped:
  // the words of every refusal come from it, never from the path walked
  // again as text (a link of the user's own on the way would then look
  // like the folder that refuses).
  struct Block {
    enum class Kind { None, CannotMakeIn, NotAFolder, NoPassage };
    Kind kind = Kind::None;
    std::string path;   // UTF-8, as the path reached it (links followed)
    struct stat st {};  // as looked at (the real folder, through links and mounts)
    bool acl = false;   // with NoPassage: the folder has an access ACL
    // With NoPassage: the folder the walk was on its way to, as followed
    // (links followed, lexically normal); 'path' where that folder is the
    // one that refuses.
    std::string toward;
  };
  Block blocked{};
  explicit operator bool() const { return kind != Kind::None; }
};


// The errno of a path that was refused (PathRefusal says why).
constexpr int kPathRefused = EPERM;

// Dutch (Windows-1252) text of a refusal, naming the link or folder and its
// owner (withPath false: "Deze koppeling ...", for a box that names it
// itself).
std::string pathRefusalText(const PathRefusal& why, bool withPath = true);

// The same for a box that names the file 'namedUtf8' itself: "Deze
// koppeling ..." where the refused link is that file's own name, else the
// link or folder on the way to it by its own path, so that the box never
// lays a folder's link at the file's door.
std::string pathRefusalReason(const PathRefusal& why, const std::string& namedUtf8);

// Opens the folder that holds the last name of 'path' (relative paths from
// startFd, AT_FDCWD for the process's folder) for reaching names in it
// (O_PATH, close-on-exec), every link on the way followed by the one rule;
// 'name' gets the last name, and a link under it of the user's own set-up
// is followed too (also one to a file that does not exist yet), so that
// the name is no link or nothing, as seen now. reached, when given, gets
// the path as followed (UTF-8, for messages). Where the kernel offers it
// (openat2 without links) a path without links is opened in one call,
// else part by part without following a link (O_NOFOLLOW, fstat on what
// was opened). -1 with errno otherwise; kPathRefused with *why filled for
// a link the rule refuses.
int openFolderOf(int startFd, const std::string& path, std::string& name, std::string* reached, PathRefusal* why);

// The folder 'path' names, opened the same way (O_PATH, close-on-exec).
int openFolderByRule(int startFd, const std::string& path, PathRefusal* why);

// Whom a new folder is for.
enum class FolderUse {
  // The program's own folders (the settings, the log, the run marks, the
  // one-program guard's, the returns' and printed output's areas): 0700.
  Private,
  // A folder of an area the office may share (the sending area, its
  // subfolders): where the office shares the folder above (officeShare),
  // 0770, in the folder's group where that group shares it (with the
  // set-group-id bit of the folder above, when it has it, and always where
  // that group is the user's login group, so that the new folder, the
  // user's own, is the office's too), so the office's group keeps its way
  // in whether or not the folder above passes its group on; or with what
  // the default ACL of the folder above gives; in another user's folder
  // its default ACL shares, a named entry for its owner (officeShare), in
  // the folder's access and default ACL alike; else 0700.
  Shared,
};

// The mode a new folder gets below the folder opened as aboveFd.
mode_t newFolderMode(int aboveFd, FolderUse use);

// ---- The one rule for a new file's rights ----
//
// A file the program makes lands in a folder; whom it is for follows from
// that folder as opened, never from its name. A folder the office shares
// (platform/whomaywrite.h, officeShare: its group by a deliberate share,
// its default ACL, or its owner who shares it with the user by ACL entries)
// gets new files the office may read and write, nothing for everyone else
// (0660): in the folder's group where that group shares it; with the
// default ACL's entries, its mask letting them read and write, where that
// ACL shares it, and in another user's folder a named entry for its owner,
// who let the user in. Anywhere else, the user's own folders, a folder of
// the user's private group or of a login group every account has, a folder
// everyone may write in (a sticky temporary folder), the program's private
// folders, a new file is the user's alone (0600). A replaced file keeps
// its own rights (copyFileRights); the rule is for a file that is new.
struct NewFileRights {
  mode_t mode = 0600;
  gid_t group = kNoGroup;  // the group the file is to have; kNoGroup: as made
};
// The folder opened as folderFd (O_PATH is enough); one that cannot be
// looked at gives the user's alone.
NewFileRights newFileRights(int folderFd);

// Puts the rights on a file this process just made in the opened folder
// folderFd: exactly 'mode' (whatever the umask took off), and where the
// mode lets its group in and the folder is one the office shares, the
// folder's group (also where the folder does not pass its group on). Where
// that group cannot be given, the file is left the user's alone (0600)
// rather than open to a group that is not the office's. The group first: a
// change of group may clear set-id bits. In a folder its default ACL
// shares, the mode's group bits become the mask the inherited entries are
// cut to and the maker's own group (where the folder does not pass its own
// on) gets nothing by the owning group's entry; in another user's folder
// its default ACL shares, its owner gets a named entry to read and write
// (officeShare). A folder its group shares gives what is made there to
// that group alone: an owner who is not in it gets nothing. 0, or the
// errno of what failed.
int settleNewFile(int fd, int folderFd, mode_t mode);

// A file the program makes in a folder that colleagues use (a queue, its
// lock, the deferral files, a lock beside a shared settings file) comes
// into being whole: a colleague who looks at the name finds nothing or the
// file with the rights and group it keeps, never the mode the maker's
// umask left before settleNewFile set it (which would refuse the colleague
// who meets it in that instant). Made without a name (O_TMPFILE), or,
// where the file system has no such files or cannot name them, under a
// hidden temporary name beside it (platform/tempnames_p.h); given its
// rights there (settleNewFile with 'mode'); then given the name only while
// nothing bears it: a link or a rename that replaces nothing, so that the
// file a colleague made in that instant stays, and the caller uses theirs
// (EEXIST). Only where the file system has neither way is it made under
// its name and settled after, as before. flags: O_RDONLY, O_WRONLY or
// O_RDWR, and O_APPEND; a file made without a name is opened for writing
// too. The descriptor is close-on-exec; -1 with errno otherwise (EEXIST
// where anything lies under the name, nothing made).
int makeWholeFileAt(int dirFd, const std::string& name, int flags, mode_t mode);

// Makes the folder 'name' (one name, no '/') in the opened folder dirFd and
// opens it without following a link: its descriptor (read-only,
// close-on-exec), the mode of newFolderMode set on it (and its group). A
// folder that colleagues are to use as well (a mode that lets the group
// in) comes into being whole, as a shared file does (makeWholeFileAt): made
// under a hidden temporary name beside it, given its rights, then renamed
// to its name only while nothing bears it (RENAME_NOREPLACE), so that a
// colleague never meets it with the mode the umask left, in which they
// could make nothing; where the file system knows no such rename it is
// made under its name and settled after. -1 with errno otherwise: EEXIST
// when anything already lies under the name (a colleague's folder made in
// that instant included) or it is no longer the folder just made (nothing
// there is changed: the caller looks at what it is), else why it could
// not be made or opened.
int makeFolderAt(int dirFd, const std::string& name, FolderUse use);

// The same by path: the last part made in the folder above it, which is
// opened by the one rule for links (openFolderByRule). 0, or -1 with errno
// as mkdir gives it (EEXIST when anything lies there; kPathRefused with
// *why filled for a refused link on the way).
int makeFolder(const std::string& pathUtf8, FolderUse use, PathRefusal* why = nullptr);

// The folder and any missing parent, each made by makeFolderAt in the one
// above it, the path followed part by part from the root (or the process's
// folder): a link by the one rule (isOwnSetUp), nothing made through one it
// refuses. With FolderUse::Private the folder is the user's own as well:
// it, and every folder on the way in a folder that others may write in,
// is the user's (or root's); another user's folder there is refused
// (PathRefusal::OthersFolder), nothing is made in it. Folders that exist
// are left as they are. True when a folder is there afterwards; false with
// errno otherwise (ENOTDIR when something else lies on the path, ENOENT
// for an empty path, kPathRefused with *why filled for a refusal).
bool makeFolders(const std::string& pathUtf8, FolderUse use, PathRefusal* why = nullptr);

// The folder 'path' names, reached as makeFolders(FolderUse::Private)
// reaches it but without making anything: the user's own folder, opened
// (O_PATH, close-on-exec); -1 with errno as makeFolders (ENOENT where a
// part is missing).
int openOwnFolder(const std::string& pathUtf8, PathRefusal* why = nullptr);

// The same as makeFolders, giving the folder opened (read-only, close-on-exec) instead;
// -1 with errno as makeFolders.
int makeAndOpenFolders(const std::string& pathUtf8, FolderUse use, PathRefusal* why = nullptr);

// Dutch (Windows-1252) reason a folder could not be made or opened: the
// refusal's text when there is one, else the system's text for err, with
// the folder on the way that refused (why.blocked) and its owner.
std::string folderFailureText(int err, const PathRefusal& why);

// Dutch (Windows-1252) words for where a walk stopped (why.blocked), as
// one or more sentences each beginning with a space: the folder in which
// no folder may be made by this user, with its owner, group and rights,
// the folder that does not let the user in (folderRefusalText), or the
// entry that lies where a folder belongs, named as what it is (a
// file, a FIFO, a socket, a device), with its owner. Empty
// without a block, or where err is no refused right.
std::string blockText(const PathRefusal::Block& blocked, int err);

// The same, naming the folder 'pathUtf8' that was to be made or used: "De
// map ... bestaat, maar ..." when a folder is there (another user's where
// the user's own belongs, or one that cannot be used), "De map ... kon niet
// worden aangemaakt: ..." when none is, and the refused link or folder on
// the way by its own path; a folder that does not let the user in as
// folderRefusalText says it. Windows-1252.
std::string folderFailureText(const std::string& pathUtf8, int err, const PathRefusal& why);

// The folder 'name' in the opened folder dirFd ("." for dirFd itself)
// opened to work in: for reading where the user may list it (a listing,
// the folder's lock and a sync of its entries need that), else, where the
// user may pass through it but not list it (a folder to drop files in,
// 0300), only as a place (O_PATH): files are looked at, made, read,
// replaced and removed there by their names all the same. Close-on-exec;
// flags: more of openat's (O_NOFOLLOW). -1 with errno otherwise (EACCES
// for a folder the user may neither list nor pass through).
int openFolderToWorkIn(int dirFd, const char* name, int flags = 0);

// The names in the opened folder dirFd, "." and ".." left out, read
// through a descriptor of its own (the folder opened again relative to
// dirFd): the caller's descriptor and its position are left alone, so a
// second listing sees the same names. False with errno when the folder
// cannot be read.
bool listFolder(int dirFd, std::vector<std::string>& names);

namespace test_hooks {
// Lets a test take the part-by-part way, as on a kernel without openat2.
void disableOpenat2(bool disable);
// Runs once, right after the next walk was stopped by a folder that does
// not let this user pass and noted it (empty function: nothing): another
// program changing that folder in that very moment. Set while no walk is
// under way.
void afterNoPassage(std::function<void()> step);
// Runs in every making of a new file (makeWholeFileAt) or folder
// (makeFolderAt) once it is made and before it is given its rights (given
// its name; empty function: nothing): a colleague's look at the name in
// that instant. Set while nothing is being made.
void beforeNewRights(std::function<void(const std::string& name)> step);
}  // namespace test_hooks

}  // namespace platform
