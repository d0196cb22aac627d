#include "platform/folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <utility>

#include "platform/aclbytes_p.h"
#include "platform/atomicfile.h"
#include "platform/filerights.h"
#include "platform/filerights_p.h"
#include "platform/ownedfd.h"
#include "platform/pathparts_p.h"
#include "platform/shownname.h"
#include "platform/systemerrors.h"
#include "platform/tempnames_p.h"
#include "platform/whomaywrite.h"

namespace platform {

namespace detail {

bool isSystemOrMine(uid_t uid) { return uid == 0 || uid == ::geteuid(); }

// The names of a path in order, "." and empty ones left out.
std::deque<std::string> partsOf(const std::string& path) {
  std::deque<std::string> parts;
  for (std::size_t begin = 0; begin <= path.size();) {
    std::size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(begin, end - begin);
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    begin = end + 1;
  }
  return parts;
}

std::string joined(const std::string& shown, const std::string& name) {
  if (shown.empty()) return name;
  return shown.back() == '/' ? shown + name : shown + "/" + name;
}

}  // namespace detail

namespace {

using detail::isSystemOrMine;
using detail::joined;
using detail::partsOf;

std::atomic<bool> gNoOpenat2{false};
std::function<void()> gAfterNoPassage;  // test_hooks::afterNoPassage
std::function<void(const std::string&)> gBeforeNewRights;  // test_hooks::beforeNewRights

void runBeforeNewRights(const std::string& name) {
  if (gBeforeNewRights) gBeforeNewRights(name);
}

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

std::string withoutTrailingSlashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// Gives back -1 with the errno 'err'.
int failWith(int err) {
  errno = err;
  return -1;
}

// Closes fd and gives back -1 with the errno 'err'.
int failClosing(int fd, int err) {
  ::close(fd);
  return failWith(err);
}

// The folder a walk starts in: the root for an absolute path, else startFd.
int openStart(int startFd, const std::string& path) {
  if (!path.empty() && path[0] == '/') return ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  return ::openat(startFd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The folder 'path' names, opened in one call where the kernel refuses
// every link on the way itself (openat2 with RESOLVE_NO_SYMLINKS): -1 when
// there is a link on the way, the kernel has no openat2, or anything else
// failed; the walk part by part then says what it is.
int openWithoutLinks(int startFd, const std::string& path) {
#ifdef SYS_openat2
  if (gNoOpenat2.load() || path.empty()) return -1;
  struct open_how how {};
  how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
  how.resolve = RESOLVE_NO_SYMLINKS;
  const long fd = ::syscall(SYS_openat2, startFd, path.c_str(), &how, sizeof how);
  if (fd < 0 && errno == ENOSYS) gNoOpenat2 = true;
  return fd < 0 ? -1 : static_cast<int>(fd);
#else
  (void)startFd;
  (void)path;
  return -1;
#endif
}

// What a walk along a path does.
struct Walk {
  bool make = false;              // a missing folder is made
  FolderUse use = FolderUse::Private;
  bool ownFolders = false;        // another user's folder is refused (FolderUse::Private)
  std::string* last = nullptr;    // the last name is given back, not opened
  std::string* reached = nullptr;
  PathRefusal* why = nullptr;
};

int refuse(PathRefusal* why, PathRefusal::Kind kind, std::string path, uid_t owner,
           const OthersWrite& asked = {}) {
  if (why) {
    *why = PathRefusal{kind, std::move(path), owner};
    why->others = asked;
  }
  errno = kPathRefused;
  return -1;
}

// Notes where a walk stopped without a refusal, for the failure's words:
// the folder 'at' (opened) in which the next could not be made, or the
// entry 'st' that lies where a folder belongs.
void block(PathRefusal* why, PathRefusal::Block::Kind kind, std::string path, int at, const struct stat* st) {
  const int err = errno;
  if (why) {
    why->blocked.kind = kind;
    why->blocked.path = path.empty() ? std::string(".") : std::move(path);
    if (st)
      why->blocked.st = *st;
    else if (::fstat(at, &why->blocked.st) != 0)
      why->blocked = {};
  }
  errno = err;
}

// Notes the folder 'at' (opened, shown as 'shown') that did not let this
// user pass to the next name, where errno says the kernel refused it; the
// rest of the way still to go ('rest', the names after it) makes the
// folder the walk was on its way to. errno is kept.
void noPassage(PathRefusal* why, int at, const std::string& shown, const std::deque<std::string>& rest) {
  const int err = errno;
  if (why && (err == EACCES || err == EPERM)) {
    PathRefusal::Block b;
    b.kind = PathRefusal::Block::Kind::NoPassage;
    b.path = shown.empty() ? std::string(".") : shown;
    if (::fstat(at, &b.st) == 0) {
      std::string acl;
      b.acl = readAcl(at, acl) == 0 && !aclEntries(acl).empty();
      std::filesystem::path toward(b.path);
      for (const std::string& part : rest) toward /= part;
      b.toward = withoutTrailingSlashes(toward.lexically_normal().string());
      why->blocked = std::move(b);
      if (gAfterNoPassage) std::exchange(gAfterNoPassage, nullptr)();
    }
  }
  errno = err;
}

// Follows the link 'linkFd' (opened with O_PATH | O_NOFOLLOW, looked at as
// 'link') found under 'name' in the folder 'folder', by the one rule: its
// target's names are put before the rest, and an absolute target starts
// again at the root. false with errno (and *why) when it is refused.
bool follow(OwnedFd& folder, int linkFd, const struct stat& link, const std::string& name, std::string& shown,
            std::deque<std::string>& parts, int& links, PathRefusal* why) {
  struct stat holder {};
  if (::fstat(folder.fd, &holder) != 0) return false;
  OthersWrite asked;
  if (!isOwnSetUp(folder.fd, holder, link, &asked)) {
    refuse(why, PathRefusal::Kind::Link, joined(shown, name), link.st_uid, asked);
    return false;
  }
  if (++links > kMaxLinks) {
    errno = ELOOP;
    return false;
  }
  std::string target(PATH_MAX, '\0');
  const ssize_t n = ::readlinkat(linkFd, "", target.data(), target.size());
  if (n < 0) return false;
  if (n == 0) {
    errno = ENOENT;
    return false;
  }
  target.resize(static_cast<std::size_t>(n));
  std::deque<std::string> inner = partsOf(target);
  parts.insert(parts.begin(), inner.begin(), inner.end());
  if (target[0] == '/') {
    const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) return false;
    folder.reset(root);
    shown.assign(1, '/');
  }
  return true;
}

// Walks 'path' from the root or startFd, name by name, each opened from the
// folder above without following a link (O_PATH | O_NOFOLLOW) and looked at
// on what was opened: a folder is gone into, a link followed by the rule.
// The folder reached (or, with walk.last, the one that holds the last name),
// opened; -1 with errno otherwise.
int walkPath(int startFd, const std::string& path, const Walk& walk) {
  std::deque<std::string> parts = partsOf(path);
  std::string shown = !path.empty() && path[0] == '/' ? "/" : "";
  OwnedFd folder(openStart(startFd, path));
  if (folder.fd < 0) return -1;
  int links = 0, retries = 0;
  while (!parts.empty()) {
    const std::string name = parts.front();
    parts.pop_front();
    // The names still to go after this one, up to the folder the walk
    // is on its way to (not the last name where that is given back).
    const auto rest = [&] {
      std::deque<std::string> r = parts;
      if (walk.last && !r.empty()) r.pop_back();
      return r;
    };
    if (name == "..") {
      const int above = ::openat(folder.fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (above < 0) {
        std::deque<std::string> way = rest();
        way.push_front(name);
        noPassage(walk.why, folder.fd, shown, way);
        return -1;
      }
      folder.reset(above);
      shown = joined(shown, name);
      continue;
    }
    OwnedFd entry(::openat(folder.fd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (entry.fd >= 0 && ::fstat(entry.fd, &st) != 0) return -1;
    const bool isLast = parts.empty();
    if (entry.fd >= 0 && S_ISLNK(st.st_mode)) {
      if (!follow(folder, entry.fd, st, name, shown, parts, links, walk.why)) return -1;
      continue;
    }
    if (isLast && walk.last) {
      if (entry.fd < 0 && errno != ENOENT) {
        // The folder that holds the last name does not let the user in.
        noPassage(walk.why, folder.fd, shown, {});
        return -1;
      }
      *walk.last = name;
      if (walk.reached) *walk.reached = joined(shown, name);
      return folder.release();
    }
    if (entry.fd < 0) {
      if (errno != ENOENT || !walk.make) {
        std::deque<std::string> way = rest();
        way.push_front(name);
        noPassage(walk.why, folder.fd, shown, way);
        return -1;
      }
      const int made = makeFolderAt(folder.fd, name, walk.use);
      if (made < 0) {
        if (errno != EEXIST) {
          block(walk.why, PathRefusal::Block::Kind::CannotMakeIn, shown, folder.fd, nullptr);
          return -1;
        }
        // Made by another program meanwhile: looked at again.
        if (++retries > 8) return -1;
        parts.push_front(name);
        continue;
      }
      folder.reset(made);
      shown = joined(shown, name);
      continue;
    }
    if (!S_ISDIR(st.st_mode)) {
      errno = ENOTDIR;
      block(walk.why, PathRefusal::Block::Kind::NotAFolder, joined(shown, name), -1, &st);
      return -1;
    }
    if (walk.ownFolders && !isSystemOrMine(st.st_uid)) {
      // Another user's folder where the user's own belongs: the private
      // folder itself, or one on the way that another could have put there.
      struct stat above {};
      if (::fstat(folder.fd, &above) != 0) return -1;
      const OthersWrite asked = isLast ? OthersWrite{} : othersMayWrite(folder.fd, above);
      if (isLast || asked)
        return refuse(walk.why, PathRefusal::Kind::OthersFolder, joined(shown, name), st.st_uid, asked);
    }
    folder.reset(entry.release());
    shown = joined(shown, name);
  }
  if (walk.reached) *walk.reached = shown;
  if (walk.last) walk.last->clear();
  return folder.release();
}

}  // namespace

bool isOwnSetUp(int folderFd, const struct stat& folder, const struct stat& link, OthersWrite* asked) {
  if (asked) *asked = {};
  // Another's link names its owner itself.
  if (!isSystemOrMine(link.st_uid)) return false;
  if (!isSystemOrMine(folder.st_uid)) {
    if (asked) *asked = othersMayWrite(folderFd, folder);
    return false;
  }
  const OthersWrite others = othersMayWrite(folderFd, folder);
  if (!others) return true;
  if (asked) *asked = others;
  return (folder.st_mode & S_ISVTX) != 0 && link.st_uid == ::geteuid();
}

std::string pathRefusalText(const PathRefusal& why, bool withPath) {
  const std::string owner = ownerName(why.owner);
  // Who else may write where it lies: the reason it is not followed.
  const std::string group = othersWriteText(why.others);
  if (why.kind == PathRefusal::Kind::OthersFolder)
    return utf8ToCp1252Shown((withPath ? "De map " + why.path : std::string("Deze map")) +
                             " is van een andere gebruiker (" + owner +
                             ") en wordt niet als eigen map van deze gebruiker gebruikt; er is niets in gemaakt of "
                             "gewijzigd." + group + " Verwijder of hernoem de map, of kies een andere plaats.");
  return utf8ToCp1252Shown((withPath ? "De koppeling (symbolische link) " + why.path + " (eigenaar: " + owner + ")"
                                     : "Deze koppeling (symbolische link) (eigenaar: " + owner + ")") +
                           " wordt niet gevolgd: een andere gebruiker kan die daar hebben neergezet of vervangen." +
                           group + " Er is niets gemaakt of gewijzigd. Verwijder de koppeling of kies een andere naam.");
}

std::string pathRefusalReason(const PathRefusal& why, const std::string& namedUtf8) {
  // Compared name by name: "a//b/./c" and "a/b/c" are one path.
  const bool theNamedOne = why.kind == PathRefusal::Kind::Link && partsOf(why.path) == partsOf(namedUtf8) &&
                           (why.path.rfind('/', 0) == 0) == (namedUtf8.rfind('/', 0) == 0);
  return pathRefusalText(why, !theNamedOne);
}

namespace {
std::string modeText(mode_t mode) {
  char t[8];
  std::snprintf(t, sizeof t, "%04o", static_cast<unsigned>(mode & 07777));
  return t;
}

// What lies where a folder belongs, named as what it is.
std::string kindText(mode_t mode) {
  if (S_ISFIFO(mode)) return "een FIFO (named pipe)";
  if (S_ISSOCK(mode)) return "een verbindingsbestand (socket)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "een apparaatbestand";
  if (S_ISLNK(mode)) return "een koppeling (symbolische link)";
  return "een bestand";
}
}  // namespace

std::string blockText(const PathRefusal::Block& blocked, int err) {
  const std::string eigenaar = ownerName(blocked.st.st_uid);
  switch (blocked.kind) {
    case PathRefusal::Block::Kind::None: return "";
    case PathRefusal::Block::Kind::NoPassage:
      // The folder that keeps the user out, by its own path, in the words
      // of every refusal.
    {
      PathRefusal itself;
      itself.blocked = blocked;
      itself.blocked.toward = blocked.path;
      return " " + folderRefusalText(-1, blocked.path, err == EPERM ? EPERM : EACCES, true, &itself);
    }
    case PathRefusal::Block::Kind::NotAFolder:
      return utf8ToCp1252Shown(" Onder de naam " + blocked.path + " staat " + kindText(blocked.st.st_mode) +
                               " (eigenaar: " + eigenaar + ") en geen map; er is niets gemaakt.");
    case PathRefusal::Block::Kind::CannotMakeIn:
      if (err == EACCES || err == EPERM)
        return utf8ToCp1252Shown(" Deze gebruiker (" + ownerName(::geteuid()) + ") mag geen map maken in de map " +
                                 blocked.path + " (eigenaar: " + eigenaar + ", groep: " +
                                 groupName(blocked.st.st_gid) + ", rechten: " + modeText(blocked.st.st_mode) +
                                 "). Vraag de eigenaar of de beheerder om rechten, of kies een andere map.");
      return utf8ToCp1252Shown(" Die map moest worden gemaakt in de map " + blocked.path + " (eigenaar: " + eigenaar +
                               ").");
  }
  return "";
}

std::string folderFailureText(int err, const PathRefusal& why) {
  if (why) return pathRefusalText(why);
  if (why.blocked.kind == PathRefusal::Block::Kind::NotAFolder) return blockText(why.blocked, err).substr(1);
  return systeemFoutTekst(err) + blockText(why.blocked, err);
}

std::string folderFailureText(const std::string& pathUtf8, int err, const PathRefusal& why) {
  const std::string map = "De map " + pathUtf8;
  const bool zelf = partsOf(why.path) == partsOf(pathUtf8);
  if (why.kind == PathRefusal::Kind::OthersFolder && zelf)
    return utf8ToCp1252Shown(map + " bestaat, maar is van een andere gebruiker (" + ownerName(why.owner) +
                             ") en wordt niet als eigen map van deze gebruiker gebruikt; er is niets in gemaakt of "
                             "gewijzigd. Verwijder of hernoem de map, of kies een andere plaats.");
  if (why) return utf8ToCp1252Shown(map + " kon niet worden bereikt: ") + pathRefusalText(why);
  if (why.blocked.kind == PathRefusal::Block::Kind::NoPassage)
    return folderRefusalText(-1, pathUtf8, err == EPERM ? EPERM : EACCES, false, &why);
  if (why.blocked.kind == PathRefusal::Block::Kind::NotAFolder) {
    if (partsOf(why.blocked.path) == partsOf(pathUtf8)) return blockText(why.blocked, err).substr(1);
    return utf8ToCp1252Shown(map + " kon niet worden aangemaakt:") + blockText(why.blocked, err);
  }
  if (why.blocked.kind == PathRefusal::Block::Kind::CannotMakeIn)
    return utf8ToCp1252Shown(map + " kon niet worden aangemaakt: ") + systeemFoutTekst(err) +
           blockText(why.blocked, err);
  // Looked at for the words only: what is there now, as the user named it.
  struct stat st {};
  if (::stat(withoutTrailingSlashes(pathUtf8).c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode))
      return utf8ToCp1252Shown(map + " bestaat, maar kan niet worden gebruikt: ") + systeemFoutTekst(err);
    return utf8ToCp1252Shown("Onder de naam " + pathUtf8 + " staat " + kindText(st.st_mode) +
                             " en geen map; er is niets gemaakt.");
  }
  return utf8ToCp1252Shown(map + " kon niet worden aangemaakt: ") + systeemFoutTekst(err);
}

int openFolderOf(int startFd, const std::string& path, std::string& name, std::string* reached, PathRefusal* why) {
  name.clear();
  if (why) *why = {};
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  // The folder part in one call when it holds no link; the last name is
  // looked at on its own, as a link there may be the user's own.
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos) {
    const std::string above = slash == 0 ? "/" : path.substr(0, slash);
    const std::string last = path.substr(slash + 1);
    if (!last.empty() && last != "." && last != "..") {
      const int fd = openWithoutLinks(startFd, above);
      if (fd >= 0) {
        OwnedFd folder(fd);
        struct stat st {};
        if (::fstatat(folder.fd, last.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ? errno == ENOENT
                                                                                 : !S_ISLNK(st.st_mode)) {
          name = last;
          if (reached) *reached = path;
          return folder.release();
        }
      }
    }
  }
  Walk walk;
  walk.last = &name;
  walk.reached = reached;
  walk.why = why;
  const int fd = walkPath(startFd, path, walk);
  if (fd >= 0 && name.empty()) {
    // The path names a folder ("/", "..").
    ::close(fd);
    errno = EISDIR;
    return -1;
  }
  return fd;
}

int openFolderByRule(int startFd, const std::string& path, PathRefusal* why) {
  if (why) *why = {};
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  const int fd = openWithoutLinks(startFd, path);
  if (fd >= 0) return fd;
  Walk walk;
  walk.why = why;
  return walkPath(startFd, path, walk);
}

namespace {

// In a folder its default ACL shares, a new entry starts with that ACL's
// entry for the entry's owning group, which is the group it was made with
// where the folder does not pass its own on: the maker's own group, never
// chosen for the share (a login group every account has, or a private
// group). It gets nothing: the share is the named entries', and a
// colleague who replaces the file, who cannot give it that group, then
// takes nothing from anyone. In another user's folder, its owner gets a
// named entry to read and write where the share names it (the entry's
// owner entry, which the default ACL gives, is the maker's); a new folder
// passes that entry on in its own default ACL (one made from its mode
// where it has none), so what is made in it is the owner's as well. 0 or
// the errno.
int settleInheritedAcl(int fd, const struct stat& folder, const OfficeShare& share, bool isFolder) {
  std::string acl;
  if (const int err = readAcl(fd, acl); err != 0) return err;
  std::vector<AclEntry> entries = aclEntries(acl);
  bool changed = false;
  if ((folder.st_mode & S_ISGID) == 0)
    for (AclEntry& e : entries)
      if (e.tag == kAclGroupObj && e.perm != 0) {
        e.perm = 0;
        changed = true;
      }
  std::string settled = aclBytes(acl.substr(0, kAclHead), entries);
  if (share.owner != static_cast<uid_t>(-1)) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return errno;
    settled = withNamedUser(settled, made.st_mode, share.owner, isFolder ? 7 : 6);
    changed = true;
    if (isFolder) {
      std::string defaults;
      if (const int err = readAcl(fd, defaults, kAclDefault); err != 0) return err;
      const int err = setAcl(fd, withNamedUser(defaults, made.st_mode, share.owner, 7), kAclDefault);
      if (err != 0) return err;
    }
  }
  return changed ? setAcl(fd, settled) : 0;
}

// A shared folder's mode in the folder 'above' the office shares as
// 'share': the group's set-group-id bit passed on where that group shares
// it. Where that group is the user's login group the new folder, the
// user's own, gets the bit all the same: without it a folder of the user's
// own login group reads as the umask's leftover, not as the office's.
mode_t folderModeFor(const OfficeShare& share, const struct stat& above, FolderUse use) {
  if (use != FolderUse::Shared || !share) return 0700;
  if (share.group == kNoGroup) return 0770;
  return 0770 | (share.group == loginGroup() ? S_ISGID : above.st_mode & S_ISGID);
}

}  // namespace

mode_t newFolderMode(int aboveFd, FolderUse use) {
  struct stat above {};
  if (use != FolderUse::Shared || ::fstat(aboveFd, &above) != 0) return 0700;
  return folderModeFor(officeShare(aboveFd, above), above, use);
}

NewFileRights newFileRights(int folderFd) {
  NewFileRights r;
  const OfficeShare share = officeShare(folderFd);
  if (!share) return r;
  r.mode = 0660;
  r.group = share.group;
  return r;
}

int settleNewFile(int fd, int folderFd, mode_t mode) {
  mode &= 07777;
  OfficeShare share;
  struct stat folder {};
  if ((mode & 0070) != 0 && ::fstat(folderFd, &folder) == 0) {
    share = officeShare(folderFd, folder);
    struct stat made {};
    if (::fstat(fd, &made) != 0) return errno;
    if (share.group != kNoGroup && made.st_gid != share.group &&
        ::fchown(fd, static_cast<uid_t>(-1), share.group) != 0)
      mode = 0600;
  }
  // With an ACL the mode's group bits are its mask: the group bits of the
  // rule keep what the folder's default ACL gave effective.
  if (::fchmod(fd, mode) != 0) return errno;
  if (share.byDefaultAcl && (mode & 0070) != 0) return settleInheritedAcl(fd, folder, share, false);
  return 0;
}

namespace {

// Where nothing fits the file system's ways of making a file whole.
constexpr int kMadeNowhere = -2;

// The unnamed way: -1 with errno EEXIST when a colleague's file came under
// the name, kMadeNowhere where the file system makes or names no unnamed
// files, else the descriptor or -1 with errno.
int makeUnnamedAt(int dirFd, const std::string& name, mode_t mode) {
  if (unnamedFilesRefused()) return kMadeNowhere;
  const int fd = ::openat(dirFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode & 07777);
  if (fd < 0) {
    // A kernel that knows no unnamed files takes the flag for a folder.
    return errno == EOPNOTSUPP || errno == ENOTSUP || errno == EISDIR || errno == EINVAL ? kMadeNowhere : -1;
  }
  runBeforeNewRights(name);
  (void)settleNewFile(fd, dirFd, mode);
  if (nameUnnamed(fd, dirFd, name)) return fd;
  const int err = errno;
  ::close(fd);
  if (err == EEXIST) return failWith(EEXIST);
  return kMadeNowhere;
}

// The hidden way: made under a hidden name beside it (one a clean-up of a
// save of that name knows, should a kill leave it), settled, and renamed
// or linked to the name only while nothing bears it. As makeUnnamedAt.
int makeHiddenAt(int dirFd, const std::string& name, int access, mode_t mode) {
  // A clean-up of a save of the same name may take the hidden file between
  // its making and its naming: made anew.
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string tmp;
    const int fd = createHidden(dirFd, name, mode & 07777, tmp, access == O_RDONLY ? O_RDWR : access);
    if (fd < 0) return -1;
    runBeforeNewRights(name);
    (void)settleNewFile(fd, dirFd, mode);
    // Held only while it has no name of its own: the file is the caller's
    // to lock once it bears its name.
    (void)::flock(fd, LOCK_UN);
    const int err = placeNoReplace(dirFd, tmp, name, fd);
    if (err == 0) return fd;
    removeIfSame(dirFd, tmp, fd);
    ::close(fd);
    if (err == kNoWayToPlace) return kMadeNowhere;
    if (err != ENOENT) return failWith(err);
  }
  return failWith(EAGAIN);
}

}  // namespace

int makeWholeFileAt(int dirFd, const std::string& name, int flags, mode_t mode) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    errno = EINVAL;
    return -1;
  }
  const int access = flags & O_ACCMODE;
  int fd = makeUnnamedAt(dirFd, name, mode);
  if (fd == kMadeNowhere) fd = makeHiddenAt(dirFd, name, access, mode);
  if (fd == kMadeNowhere) {
    // Neither way on this file system: under its name, settled after.
    fd = ::openat(dirFd, name.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode & 07777);
    if (fd < 0) return -1;
    runBeforeNewRights(name);
    (void)settleNewFile(fd, dirFd, mode);
  }
  if (fd < 0) return -1;
  if (flags & O_APPEND) {
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl < 0 || ::fcntl(fd, F_SETFL, fl | O_APPEND) != 0) return failClosing(fd, errno);
  }
  return fd;
}

namespace {

// The folder made under the hidden name 'made' beside 'name' (or under
// 'name' itself), opened and checked to be this user's new folder.
int openMadeFolder(int dirFd, const std::string& made) {
  const int fd = ::openat(dirFd, made.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // Replaced by a link or another entry, or removed, since it was made.
    if (errno == ELOOP || errno == ENOTDIR || errno == ENOENT) errno = EEXIST;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) return failClosing(fd, errno);
  // Only the folder this user just made gets the mode; one another put in
  // its place meanwhile is the caller's to look at.
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return failClosing(fd, EEXIST);
  return fd;
}

// Removes the empty folder 'made' where it is still the folder fd.
void removeMadeFolder(int dirFd, const std::string& made, int fd) {
  struct stat st {}, there {};
  if (::fstat(fd, &st) == 0 && ::fstatat(dirFd, made.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
      st.st_dev == there.st_dev && st.st_ino == there.st_ino)
    ::unlinkat(dirFd, made.c_str(), AT_REMOVEDIR);
}

}  // namespace

int makeFolderAt(int dirFd, const std::string& name, FolderUse use) {
  if (name.empty() || name.find('/') != std::string::npos) {
    errno = EINVAL;
    return -1;
  }
  struct stat above {};
  if (::fstat(dirFd, &above) != 0) return -1;
  const OfficeShare share = use == FolderUse::Shared ? officeShare(dirFd, above) : OfficeShare{};
  const mode_t mode = folderModeFor(share, above, use);
  // A folder only the user uses is made as it is to stay: under its name.
  std::string made = name;
  if ((mode & 0070) != 0) {
    made.clear();
    for (int attempt = 0; attempt < 100 && made.empty(); ++attempt) {
      const std::string tmp = hiddenTempPrefix(name) + randomSuffix();
      if (::mkdirat(dirFd, tmp.c_str(), mode & 0777) == 0) made = tmp;
      else if (errno != EEXIST) return -1;
    }
    if (made.empty()) return failWith(EEXIST);
  } else if (::mkdirat(dirFd, name.c_str(), mode & 0777) != 0) {
    return -1;
  }
  int fd = openMadeFolder(dirFd, made);
  if (fd < 0) return -1;
  runBeforeNewRights(name);
  const auto settled = [&](int folderFd) {
    struct stat st {};
    if (::fstat(folderFd, &st) != 0) return errno;
    // A shared folder is the group's of the folder above, also where that
    // one does not pass its group on (no set-group-id bit). Group first: a
    // change of group may clear the set-group-id bit, which the mode then
    // sets.
    if ((mode & 0070) != 0 && share.group != kNoGroup && st.st_gid != share.group &&
        ::fchown(folderFd, static_cast<uid_t>(-1), share.group) != 0)
      return errno;
    if (::fstat(folderFd, &st) != 0) return errno;
    // The umask may have taken bits off, and a set-group-id folder above
    // passes its bit on by itself: the rule's mode, exactly.
    if ((st.st_mode & 07777) != mode && ::fchmod(folderFd, mode) != 0) return errno;
    if ((mode & 0070) != 0 && share.byDefaultAcl) return settleInheritedAcl(folderFd, above, share, true);
    return 0;
  };
  if (const int err = settled(fd); err != 0) {
    if (made != name) removeMadeFolder(dirFd, made, fd);
    return failClosing(fd, err);
  }
  if (made == name) return fd;
  const int err = ::renameat2(dirFd, made.c_str(), dirFd, name.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
  if (err == 0) return fd;
  removeMadeFolder(dirFd, made, fd);
  ::close(fd);
  // A colleague's folder came under the name: theirs is used.
  if (err == EEXIST || err == ENOTEMPTY) return failWith(EEXIST);
  if (!renameFlagRefused(err)) return failWith(err);
  // No such rename on this file system: under its name, settled after.
  if (::mkdirat(dirFd, name.c_str(), mode & 0777) != 0) return -1;
  fd = openMadeFolder(dirFd, name);
  if (fd < 0) return -1;
  runBeforeNewRights(name);
  if (const int e = settled(fd); e != 0) return failClosing(fd, e);
  return fd;
}

int makeFolder(const std::string& pathUtf8, FolderUse use, PathRefusal* why) {
  const std::string p = withoutTrailingSlashes(pathUtf8);
  if (p.empty()) {
    errno = ENOENT;
    return -1;
  }
  const std::size_t slash = p.rfind('/');
  const std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
  const std::string above = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
  if (name.empty() || name == "." || name == "..") {  // the root, or no name of its own
    errno = EEXIST;
    return -1;
  }
  // O_PATH: making a folder needs only the rights to write in and pass
  // through the folder above, not to read it.
  const int dirFd = openFolderByRule(AT_FDCWD, above, why);
  if (dirFd < 0) return -1;
  const int fd = makeFolderAt(dirFd, name, use);
  const int err = errno;
  ::close(dirFd);
  if (fd < 0) {
    errno = err;
    return -1;
  }
  ::close(fd);
  return 0;
}

namespace {
// The walk of a whole path named by the caller (from the working folder
// when relative); -1 with ENOENT for an empty path. With make, missing
// folders are made for 'use', and a private one must be the user's own.
int walkNamed(const std::string& pathUtf8, bool make, FolderUse use, PathRefusal* why) {
  if (why) *why = {};
  const std::string p = withoutTrailingSlashes(pathUtf8);
  if (p.empty()) {
    errno = ENOENT;
    return -1;
  }
  Walk walk;
  walk.make = make;
  walk.use = use;
  walk.ownFolders = use == FolderUse::Private;
  walk.why = why;
  return walkPath(AT_FDCWD, p, walk);
}
}  // namespace

int makeAndOpenFolders(const std::string& pathUtf8, FolderUse use, PathRefusal* why) {
  OwnedFd reached(walkNamed(pathUtf8, true, use, why));
  if (reached.fd < 0) return -1;
  // What the walk holds is for passing through; the caller reads it.
  return ::openat(reached.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int openOwnFolder(const std::string& pathUtf8, PathRefusal* why) {
  return walkNamed(pathUtf8, false, FolderUse::Private, why);
}

bool makeFolders(const std::string& pathUtf8, FolderUse use, PathRefusal* why) {
  const int fd = walkNamed(pathUtf8, true, use, why);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

namespace test_hooks {
void disableOpenat2(bool disable) { gNoOpenat2 = disable; }
void afterNoPassage(std::function<void()> step) { gAfterNoPassage = std::move(step); }
void beforeNewRights(std::function<void(const std::string& name)> step) { gBeforeNewRights = std::move(step); }
}  // namespace test_hooks

int openFolderToWorkIn(int dirFd, const char* name, int flags) {
  const int fd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
  if (fd >= 0 || errno != EACCES) return fd;
  const int place = ::openat(dirFd, name, O_PATH | O_DIRECTORY | O_CLOEXEC | flags);
  if (place < 0) {
    if (errno != ENOENT && errno != ELOOP && errno != ENOTDIR) errno = EACCES;
    return -1;
  }
  // Only a folder the user may pass through: in any other nothing could be
  // reached by name either, and the open says so now.
  if (::faccessat(place, ".", X_OK, AT_EACCESS) != 0) {
    ::close(place);
    errno = EACCES;
    return -1;
  }
  return place;
}

bool listFolder(int dirFd, std::vector<std::string>& names) {
  names.clear();
  const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* d = ::fdopendir(fd);
  if (!d) {
    failClosing(fd, errno);
    return false;
  }
  int err = 0;
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(d);
    if (!e) {
      err = errno;
      break;
    }
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(d);
  if (err != 0) {
    names.clear();
    errno = err;
    return false;
  }
  return true;
}

}  // namespace platform
