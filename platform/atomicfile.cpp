#include "platform/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <utility>

#include "platform/aclbytes_p.h"
#include "platform/codec1252.h"
#include "platform/errors.h"
#include "platform/filerights_p.h"
#include "platform/folders.h"
#include "platform/lognote.h"
#include "platform/shownname.h"
#include "platform/systemerrors.h"
#include "platform/tempnames_p.h"
#include "platform/whomaywrite.h"

namespace platform {
namespace {

std::atomic<long long> gFailAfter{-1};
std::atomic<bool> gAbandon{false};
std::string gAbandonNameEnd;
std::atomic<int> gFailSyncs{0};
std::string gFailSyncsNameEnd;
std::function<void()> gBeforeRename;
std::string gBeforeRenameNameEnd;
std::function<void()> gAfterRename;
std::string gAfterRenameNameEnd;

[[noreturn]] void fail(const std::string& path, int err) {
  throw EFileWrite(utf8ToCp1252Shown("Het bestand " + path + " kan niet worden geschreven: ") +
                       systeemFoutTekst(err),
                   "Het bestand kan niet worden geschreven: " + systeemFoutTekst(err), err);
}

// The system refused to reach the folder 'folderUtf8' (dirFd: as opened,
// or -1 with 'walked', where the walk to it stopped), a name in it, or a
// new file there: said with who keeps the user out and whom to ask
// (folderRefusal), flagged as the folder's refusal; any other error as
// fail.
[[noreturn]] void failInFolderAt(const std::string& path, int dirFd, const std::string& folderUtf8, int err,
                                 const PathRefusal* walked = nullptr) {
  const FolderWriteBlock block = folderRefusal(dirFd, folderUtf8, err, walked);
  if (block.kind == FolderWriteBlock::Kind::None) fail(path, err);
  std::string folder = folderUtf8;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::string why = folderWriteBlockText(block, utf8ToCp1252Shown(folder));
  throw EFileWrite(utf8ToCp1252Shown("Het bestand " + path + " kan niet worden geschreven. ") + why,
                   "Het bestand kan niet worden geschreven. " + why, err, EFileWrite::FolderRefused{}, why);
}

// The folder named in shownPath, for a refusal met before it was opened.
std::string folderOfPath(const std::string& shownPath) {
  const std::string folder = std::filesystem::path(shownPath).parent_path().string();
  return folder.empty() ? std::string(".") : folder;
}

[[noreturn]] void failRights(const std::string& path, RightsPart part, gid_t group, uid_t owner, int err) {
  const auto tekst = [&](const std::string& bestand) {
    if (part == RightsPart::Owner)
      return utf8ToCp1252Shown(bestand + "(eigenaar: " + ownerName(owner) +
                               ") is niet vervangen: door het opslaan zou deze gebruiker de eigenaar worden, en de "
                               "toegangsrechten (ACL) waarmee de eigenaar zijn rechten op het bestand houdt, konden "
                               "niet op het nieuwe bestand worden gezet. ") +
             systeemFoutTekst(err);
    const std::string head = bestand + "is niet vervangen: ";
    if (part == RightsPart::Group)
      return utf8ToCp1252Shown(head + "de groep (" + groupName(group) +
                               ") van het bestaande bestand kan niet aan het nieuwe bestand worden gegeven (deze "
                               "gebruiker is geen lid), en die groep heeft andere rechten dan de overige "
                               "gebruikers.");
    return utf8ToCp1252Shown(head + "de toegangsrechten (ACL) van het bestaande bestand konden niet op het nieuwe "
                                    "bestand worden gezet. ") +
           systeemFoutTekst(err);
  };
  throw EFileWrite(tekst("Het bestand " + path + " "), tekst("Het bestand "));
}

// The log's note that the user's own file was saved with another group
// than it had: once per file in a run, as every later save of it would
// say the same.
void noteGroupChange(const std::string& path, gid_t oldGroup, gid_t newGroup) {
  static std::mutex mutex;
  static std::set<std::string> noted;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!noted.insert(path).second) return;
  }
  const std::string oud = groupName(oldGroup), nieuw = groupName(newGroup);
  logNote(utf8ToCp1252Shown("Het bestand " + path + " is opgeslagen met de groep " + nieuw + " in plaats van " + oud +
                            ": deze gebruiker is geen lid van " + oud + ". De groep " + nieuw +
                            " heeft op het bestand niet meer rechten dan de overige gebruikers."));
}

constexpr std::size_t kWritePart = std::size_t{2} << 20;

// Written bytes are handed to the disk in steps of at least this much, so
// the disk works while the rest is still being made; the fsync at the end
// then finds little left to do. A small file waits for its fsync alone.
constexpr std::size_t kWriteBackStep = std::size_t{512} << 10;

// Starts the disk's write-back of what was written since started, once
// that is a step's worth. Only a hint: the fsync still waits for it all.
void startWriteBack(int fd, std::size_t written, std::size_t& started) {
  if (written - started < kWriteBackStep) return;
#ifdef __linux__
  (void)::sync_file_range(fd, static_cast<off_t>(started), static_cast<off_t>(written - started),
                          SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
#endif
  started = written;
}

// Writes bytes at the file's end, which is at offset (the bytes written so
// far); started: how far the write-back was started.
bool writeAll(int fd, std::string_view bytes, std::size_t offset, std::size_t& started, int& err) {
  std::size_t done = 0;
  const long long failAfter = gFailAfter.load();
  const auto at = [&] { return static_cast<long long>(offset + done); };
  while (done < bytes.size()) {
    std::size_t chunk = bytes.size() - done;
    if (failAfter >= 0) {
      if (at() >= failAfter) {
        err = ENOSPC;
        return false;
      }
      chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(failAfter - at()));
    }
    chunk = std::min(chunk, kWritePart);
    const ssize_t n = ::write(fd, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
    startWriteBack(fd, offset + done, started);
  }
  if (failAfter >= 0 && at() >= failAfter && !bytes.empty()) {
    err = ENOSPC;
    return false;
  }
  return true;
}

}  // namespace

namespace test_hooks {
void failAtomicWriteAfter(long long bytes) { gFailAfter = bytes; }
void abandonAtomicWriteBeforeRename(bool abandon, const std::string& nameEnd) {
  gAbandonNameEnd = nameEnd;
  gAbandon = abandon;
}
void failFileSyncs(int err, const std::string& nameEnd) {
  gFailSyncsNameEnd = nameEnd;
  gFailSyncs = err;
}
void beforeAtomicRename(std::function<void()> step, const std::string& nameEnd) {
  gBeforeRenameNameEnd = nameEnd;
  gBeforeRename = std::move(step);
}
void afterAtomicRename(std::function<void()> step, const std::string& nameEnd) {
  gAfterRenameNameEnd = nameEnd;
  gAfterRename = std::move(step);
}
}  // namespace test_hooks

AtomicFileWriter::AtomicFileWriter(const std::string& shownPath, int mode, int newFileMode)
    : fShownPath(shownPath), fMode(mode) {
  // The folder that holds the file, reached by the one rule for links (a
  // link of the user's own set-up followed, to where it points; any other
  // refused before anything is made). From here on everything happens in
  // the folder opened now, whatever its path does meanwhile.
  PathRefusal why;
  const int reached = openFolderOf(AT_FDCWD, shownPath, fName, nullptr, &why);
  if (reached < 0) {
    if (why) throw EFileWrite(pathRefusalText(why), pathRefusalReason(why, shownPath), kPathRefused);
    // A folder on the way that no longer lets the user in is named.
    failInFolderAt(shownPath, -1, folderOfPath(shownPath), errno, &why);
  }
  // Opened for reading where the user may list it (the clean-up lists
  // it, the rename is made durable through it); a folder the user may
  // make files in but not list is worked in as the place reached.
  fOwnDir.fd = ::openat(reached, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fOwnDir.fd < 0) {
    fOwnDir.fd = reached;
  } else {
    ::close(reached);
  }
  fDirFd = fOwnDir.fd;
  start(newFileMode);
}

AtomicFileWriter::AtomicFileWriter(int dirFd, const std::string& name, const std::string& shownPath, int mode,
                                   int newFileMode)
    : fShownPath(shownPath), fName(name), fDirFd(dirFd), fMode(mode) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) fail(shownPath, EINVAL);
  start(newFileMode);
}

void AtomicFileWriter::start(int newFileMode) {
  // The name is looked at without following a link: a link the rule
  // follows was followed already, and one that came since, or one in a
  // folder the caller opened, is refused by the same rule's words.
  struct stat old {};
  fExists = ::fstatat(fDirFd, fName.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  // Refused: the folder no longer lets the user in (its rights were taken
  // away since it was opened or chosen), said as the folder's refusal.
  if (!fExists && errno != ENOENT) failInFolder(errno);
  if (fExists && S_ISLNK(old.st_mode)) {
    const PathRefusal why{PathRefusal::Kind::Link, fShownPath, old.st_uid};
    throw EFileWrite(pathRefusalText(why), pathRefusalText(why, false), kPathRefused);
  }
  if (fExists && !S_ISREG(old.st_mode)) fail(fShownPath, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
  if (fExists) {
    // The file to be replaced, opened: its rights are taken from what was
    // opened, not from a name. It is opened for reading (that never waits,
    // and its ACL can be asked), or, where this user may not read it, only
    // as a place.
    fOldFd = ::openat(fDirFd, fName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fOldFd < 0 && (errno == EACCES || errno == EPERM || errno == ELOOP))
      fOldFd = ::openat(fDirFd, fName.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fOldFd < 0) {
      if (errno != ENOENT) failInFolder(errno);
      fExists = false;  // gone meanwhile: made as a new file
      old = {};
    } else if (::fstat(fOldFd, &old) != 0) {
      const int err = errno;
      ::close(fOldFd);
      fOldFd = -1;
      fail(fShownPath, err);
    } else if (!S_ISREG(old.st_mode)) {
      // Replaced by something else since the look.
      ::close(fOldFd);
      fOldFd = -1;
      if (S_ISLNK(old.st_mode)) {
        const PathRefusal why{PathRefusal::Kind::Link, fShownPath, old.st_uid};
        throw EFileWrite(pathRefusalText(why), pathRefusalText(why, false), kPathRefused);
      }
      fail(fShownPath, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    }
    // Said before anything is made, naming whose file it is: the rename
    // would replace a file this user may not write without a word, or be
    // refused with no more than "access denied".
    if (fOldFd >= 0) {
      if (const ReplaceRight right = replaceRight(fDirFd, fName.c_str(), old); right != ReplaceRight::Allowed) {
        ::close(fOldFd);
        fOldFd = -1;
        throw EFileWrite(replaceRefusalText(right, utf8ToCp1252Shown(fShownPath), old.st_uid),
                         replaceRefusalText(right, "", old.st_uid), right, old.st_uid);
      }
    }
  }
  // A folder whose attribute keeps every name in it ("immutable", or
  // "append only": nothing in it may be removed or replaced, root
  // included) is refused before anything is made: a new file made there
  // could neither take the target's name nor go again.
  if (const FolderWriteBlock kept = folderWriteBlock(fDirFd, EPERM);
      kept.kind == FolderWriteBlock::Kind::Immutable || kept.kind == FolderWriteBlock::Kind::AppendOnly)
    failInFolder(EPERM);
  removeStaleTemps(fDirFd, fName);
  fOldMode = old.st_mode & 07777;
  fOldUid = old.st_uid;
  fOldGid = old.st_gid;
  // The mode the file is created with; the kernel takes the umask off it.
  fByRule = fMode < 0 && newFileMode == kByFolderRule;
  // By the rule: made private, given the rule's rights before it has a name.
  fCreateMode = static_cast<unsigned>(fMode >= 0 ? fMode : fByRule ? 0600 : newFileMode) & 07777;

  // Read access too: should the unnamed file get no name, it is copied.
  // An unnamed file is held before it gets a name.
  if (!unnamedFilesRefused())
    fFd = ::openat(fDirFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, static_cast<mode_t>(fCreateMode));
  if (fFd >= 0) holdNew(fFd);
  fUnnamed = fFd >= 0;
  if (!fUnnamed) {
    fFd = createHidden(fDirFd, fName, static_cast<mode_t>(fCreateMode), fTmp);
    if (fFd < 0) failInFolder(errno);
  }
  setOwnerAndMode(fFd);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (!fDone) discard();
}

void AtomicFileWriter::discard() {
  if (fOldFd >= 0) ::close(fOldFd);
  fOldFd = -1;
  // Only the file this writer made goes: another program's file may have
  // come under its name in the rename step (placeNewFile).
  removeIfSame(fDirFd, fTmp, fLockFd >= 0 ? fLockFd : fFd);
  fTmp.clear();
  if (fFd >= 0) ::close(fFd);
  fFd = -1;
  if (fLockFd >= 0) ::close(fLockFd);
  fLockFd = -1;
}

void AtomicFileWriter::failAndDiscard(int err) {
  discard();
  fail(fShownPath, err);
}

void AtomicFileWriter::failInFolder(int err) {
  discard();
  // The folder as the user named it, where that name still reaches the
  // folder written in (the rights named are that folder's, and a link on
  // the way is named beside it); else, as a caller's folder whose path
  // now leads elsewhere, by the path it is reached by now.
  std::string folder = folderOfPath(fShownPath);
  struct stat named {}, opened {};
  if (::stat(folder.c_str(), &named) != 0 || ::fstat(fDirFd, &opened) != 0 || named.st_dev != opened.st_dev ||
      named.st_ino != opened.st_ino) {
    std::string reached(4096, '\0');
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fDirFd)).c_str(), reached.data(), reached.size());
    if (n > 0 && reached[0] == '/') folder = reached.substr(0, static_cast<std::size_t>(n));
  }
  failInFolderAt(fShownPath, fDirFd, folder, err);
}

void AtomicFileWriter::failOtherFileLeft() {
  const std::string other = (std::filesystem::path(fShownPath).parent_path() / fTmp).string();
  fTmp.clear();
  discard();
  const std::string reden =
      "is niet opgeslagen: tijdens het opslaan zette een ander programma een ander bestand onder deze naam. Een "
      "bestand dat niet van dit programma is, kwam daarbij onder de naam " +
      other + " te staan en is daar gelaten.";
  throw EFileWrite(utf8ToCp1252Shown("Het bestand " + fShownPath + " " + reden),
                   utf8ToCp1252Shown("Het bestand " + reden), EEXIST);
}

// A replaced file keeps what the old one gave, where the process may; with
// a mode of the caller's it gets the old owner and group and exactly that
// mode.
void AtomicFileWriter::setOwnerAndMode(int fd) {
  if (fExists && fMode < 0) {
    const RightsCopy rights = copyFileRights(fOldFd, fd);
    if (rights.err != 0) {
      if (rights.failed == RightsPart::Mode) failAndDiscard(rights.err);
      discard();
      failRights(fShownPath, rights.failed, static_cast<gid_t>(fOldGid), static_cast<uid_t>(fOldUid), rights.err);
    }
    struct stat nu {};
    fOwnGroupLost = rights.ownGroupLost && ::fstat(fd, &nu) == 0;
    fNewGid = nu.st_gid;
    return;
  }
  if (fExists) {
    // Owner and group first: changing them may clear set-id bits.
    const uid_t owner = ::geteuid() == 0 ? static_cast<uid_t>(fOldUid) : static_cast<uid_t>(-1);
    if (::fchown(fd, owner, static_cast<gid_t>(fOldGid)) != 0 && owner != static_cast<uid_t>(-1))
      (void)::fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(fOldGid));
  }
  if (!fExists) {
    // A new file: exactly the caller's mode or the folder's rule, in the
    // office's group where the office shares the folder.
    const int err = fMode >= 0   ? settleNewFile(fd, fDirFd, static_cast<mode_t>(fMode))
                    : fByRule ? settleNewFile(fd, fDirFd, newFileRights(fDirFd).mode)
                              : 0;
    if (err != 0) failAndDiscard(err);
    return;
  }
  if (fMode >= 0 && ::fchmod(fd, static_cast<mode_t>(fMode) & 07777) != 0) failAndDiscard(errno);
  // The caller's mode for everyone else; another's file that becomes this
  // user's still leaves its owner what it could do with it.
  if (!fExists || fOldUid == 0) return;
  struct stat nu {};
  if (::fstat(fd, &nu) != 0) failAndDiscard(errno);
  if (nu.st_uid == fOldUid) return;
  struct stat old {};
  old.st_uid = static_cast<uid_t>(fOldUid);
  old.st_mode = static_cast<mode_t>(fOldMode);
  std::string acl;
  int err = readAcl(fd, acl);
  bool forOwner = false;
  if (err == 0) acl = keepOwnersRights(old, nu, nu.st_mode & 07777, acl, forOwner);
  if (err == 0 && forOwner) err = setAcl(fd, acl);
  if (err != 0) {
    discard();
    failRights(fShownPath, forOwner ? RightsPart::Owner : RightsPart::Acl, static_cast<gid_t>(fOldGid),
               static_cast<uid_t>(fOldUid), err);
  }
}

void AtomicFileWriter::write(std::string_view bytes) {
  if (fFd < 0) fail(fShownPath, EBADF);
  int err = 0;
  if (!writeAll(fFd, bytes, fWritten, fWriteBack, err)) failAndDiscard(err);
  fWritten += bytes.size();
  if (!bytes.empty()) fSynced = false;
}

void AtomicFileWriter::sync() {
  if (fFd < 0) fail(fShownPath, EBADF);
  int err = gFailSyncs.load();
  if (err != 0 && !fName.ends_with(gFailSyncsNameEnd)) err = 0;
  if (err == 0 && ::fsync(fFd) != 0) err = errno;
  if (err != 0) failAndDiscard(err);
  fSynced = true;
}

void AtomicFileWriter::commit(const std::function<void(int newFd)>& beforeRename) {
  if (fFd < 0) fail(fShownPath, EBADF);
  if (!fSynced) sync();
  if (fUnnamed && !linkHidden(fFd, fDirFd, fName, fTmp)) {
    // The file system cannot give the unnamed file a name: copy it into a
    // file under a hidden name.
    const int from = fFd;
    fFd = -1;
    fUnnamed = false;
    fTmp.clear();
    struct CloseFrom {
      int fd;
      ~CloseFrom() { ::close(fd); }
    } closeFrom{from};
    fFd = createHidden(fDirFd, fName, static_cast<mode_t>(fCreateMode), fTmp);
    if (fFd < 0) failInFolder(errno);
    setOwnerAndMode(fFd);
    std::string buf(std::min(fWritten, kWritePart), '\0');
    std::size_t copied = 0, writeBack = 0;
    while (copied < fWritten) {
      const ssize_t n = ::pread(from, buf.data(), std::min(buf.size(), fWritten - copied), static_cast<off_t>(copied));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) failAndDiscard(n < 0 ? errno : EIO);
      int err = 0;
      if (!writeAll(fFd, std::string_view(buf.data(), static_cast<std::size_t>(n)), copied, writeBack, err))
        failAndDiscard(err);
      copied += static_cast<std::size_t>(n);
    }
    if (::fsync(fFd) != 0) failAndDiscard(errno);
  }
  if (beforeRename) {
    try {
      beforeRename(fFd);
    } catch (...) {
      discard();
      throw;
    }
  }
  // The file is closed before it is placed (a failed close of a network
  // file system places nothing), but its lock holds until it bears the
  // name: a copy of the descriptor keeps it.
  fLockFd = ::fcntl(fFd, F_DUPFD_CLOEXEC, 0);
  if (::close(fFd) != 0) {
    fFd = -1;
    failAndDiscard(errno);
  }
  fFd = -1;
  if (fOldFd >= 0) ::close(fOldFd);
  fOldFd = -1;
  if (gAbandon.load() && fName.ends_with(gAbandonNameEnd)) {
    // As a killed save: the temporary file stays, its lock goes.
    if (fLockFd >= 0) ::close(fLockFd);
    fLockFd = -1;
    fTmp.clear();
    fDone = true;
    return;
  }
  if (gBeforeRename && fName.ends_with(gBeforeRenameNameEnd)) std::exchange(gBeforeRename, nullptr)();
  const int placed = placeNewFile(fDirFd, fLockFd, fTmp, fName, fReplaceCheck);
  if (placed == kOtherFileUnderTemp) failOtherFileLeft();
  if (placed != 0) failInFolder(placed);
  fTmp.clear();
  if (gAfterRename && fName.ends_with(gAfterRenameNameEnd)) std::exchange(gAfterRename, nullptr)();
  if (fWhenPlaced) fWhenPlaced();
  if (fLockFd >= 0) ::close(fLockFd);
  fLockFd = -1;
  fDone = true;
  // Make the rename itself durable.
  ::fsync(fDirFd);
  if (fOwnGroupLost) noteGroupChange(fShownPath, static_cast<gid_t>(fOldGid), static_cast<gid_t>(fNewGid));
}

void writeFileAtomic(const std::string& shownPath, std::string_view bytes, int mode, int newFileMode) {
  AtomicFileWriter writer(shownPath, mode, newFileMode);
  writer.write(bytes);
  writer.commit();
}

void writeFileAtomicAt(int dirFd, const std::string& name, const std::string& shownPath, std::string_view bytes,
                       int mode, int newFileMode, const ReplaceCheck& check) {
  AtomicFileWriter writer(dirFd, name, shownPath, mode, newFileMode);
  if (check) writer.replaceOnlyIf(check);
  writer.write(bytes);
  writer.commit();
}

bool readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<unsigned long long>(size) > maxBytes) return false;
  in.seekg(0, std::ios::beg);
  std::string buf(static_cast<std::size_t>(size), '\0');
  if (size > 0 && !in.read(buf.data(), size)) return false;
  out.swap(buf);
  return true;
}

}  // namespace platform
