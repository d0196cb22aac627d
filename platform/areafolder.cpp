#include "platform/areafolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/atomicfile.h"
#include "platform/systemerrors.h"

namespace platform {
namespace {

std::string withoutTrailingSlashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

int fail(AreaFailure& f, AreaFailure::Kind kind, int err) {
  f.kind = kind;
  f.err = err;
  errno = err;
  return -1;
}

}  // namespace

int openAreaFolder(const std::string& pathUtf8, bool make, AreaNeed need, AreaFailure* why) {
  AreaFailure local;
  AreaFailure& f = why ? *why : local;
  f = {};
  f.need = need;
  const std::string path = withoutTrailingSlashes(pathUtf8);
  if (path.empty()) return fail(f, AreaFailure::Kind::Missing, ENOENT);
  int fd = openFolderByRule(AT_FDCWD, path, &f.refusal);
  if (fd < 0) {
    const int err = errno;
    if (f.refusal) return fail(f, AreaFailure::Kind::Refused, kPathRefused);
    if (err == ENOTDIR) return fail(f, AreaFailure::Kind::NotFolder, err);
    // A folder on the way that does not let the user in: named, with its
    // owner, as every refused write names it, where the walk stopped.
    if (err == EACCES || err == EPERM) {
      f.block = folderRefusal(-1, path, err, &f.refusal);
      if (f.block.kind != FolderWriteBlock::Kind::None) return fail(f, AreaFailure::Kind::NoRights, err);
    }
    if (err != ENOENT) return fail(f, AreaFailure::Kind::Other, err);
    if (!make) return fail(f, AreaFailure::Kind::Missing, err);
    // The office's area: whatever is made on the way is the office's too,
    // in the group of the folder above it.
    if (!makeFolders(path, FolderUse::Shared, &f.refusal)) {
      const int made = errno;
      if (f.refusal) return fail(f, AreaFailure::Kind::Refused, kPathRefused);
      return fail(f, made == ENOTDIR ? AreaFailure::Kind::NotFolder : AreaFailure::Kind::NotMade, made);
    }
    fd = openFolderByRule(AT_FDCWD, path, &f.refusal);
    if (fd < 0) {
      const int again = errno;
      if (f.refusal) return fail(f, AreaFailure::Kind::Refused, kPathRefused);
      return fail(f, AreaFailure::Kind::Other, again);
    }
  }
  // Whoever made it: the kernel's answer for this user on the folder as
  // opened (owner, group, mode, ACL; a read-only file system).
  const int mode = need == AreaNeed::Write ? (W_OK | X_OK) : X_OK;
  if (::faccessat(fd, ".", mode, AT_EACCESS) != 0) {
    const int err = errno;
    ::fstat(fd, &f.st);
    f.block = folderRefusal(fd, path, err);
    ::close(fd);
    return fail(f, err == EACCES || err == EPERM || err == EROFS ? AreaFailure::Kind::NoRights
                                                                : AreaFailure::Kind::Other,
                err);
  }
  // Read-only for listing and locking it; a folder the user may make
  // files in but not list stays opened for reaching names only.
  const int leesbaar = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (leesbaar < 0) return fd;
  ::close(fd);
  return leesbaar;
}

bool checkAreaFolder(const std::string& pathUtf8, bool make, AreaNeed need, AreaFailure* why) {
  const int fd = openAreaFolder(pathUtf8, make, need, why);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::string areaFailureText(const AreaFailure& why, const std::string& shownPath) {
  const std::string map = "De map " + shownPath;
  switch (why.kind) {
    case AreaFailure::Kind::None: return "";
    case AreaFailure::Kind::Refused: return pathRefusalText(why.refusal);
    case AreaFailure::Kind::Missing: return map + " bestaat niet.";
    case AreaFailure::Kind::NotFolder:
      // What lies there named by its own path, with its owner, where the
      // walk saw it.
      if (why.refusal.blocked.kind == PathRefusal::Block::Kind::NotAFolder)
        return map + " kan niet worden gebruikt:" + blockText(why.refusal.blocked, why.err);
      return map + " kan niet worden gebruikt: onder die naam, of onder een map op de weg erheen, staat een "
                   "bestand en geen map.";
    case AreaFailure::Kind::NoRights:
      // The one text of a folder that keeps the user out: the area itself
      // or a folder on the way to it, its owner and whom to ask.
      if (why.block.kind != FolderWriteBlock::Kind::None) return folderWriteBlockText(why.block, shownPath, true);
      return map + " kan niet worden gebruikt: " + systeemFoutTekst(why.err);
    case AreaFailure::Kind::NotMade:
      // The folder on the way that refused, with its owner, group and rights.
      return map + " kon niet worden aangemaakt: " + systeemFoutTekst(why.err) + blockText(why.refusal.blocked, why.err);
    case AreaFailure::Kind::Other:
      return map + " kon niet worden geopend: " + systeemFoutTekst(why.err);
  }
  return "";
}

}  // namespace platform
