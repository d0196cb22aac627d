#include "platform/atomicfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>

#include "platform/codec1252.h"
#include "platform/shownname.h"
#include "platform/errors.h"
#include "platform/systemerrors.h"

namespace platform {
namespace {

std::atomic<long long> gFailAfter{-1};
std::atomic<bool> gNoUnnamed{false};
std::atomic<bool> gNoNaming{false};
std::atomic<bool> gAbandon{false};
std::atomic<int> gFailSyncs{0};
std::string gFailSyncsNameEnd;

// A temporary file of another save of the same target that is younger than
// this may still be in use; older ones are left-overs of a killed save.
constexpr time_t kStaleSeconds = 60;

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void fail(const std::string& path, int err) {
  throw EFileWrite(utf8ToCp1252Shown("Het bestand " + path + " kan niet worden geschreven: ") +
                       systeemFoutTekst(err),
                   "Het bestand kan niet worden geschreven: " + systeemFoutTekst(err));
}

// The file a path finally names: symbolic links are followed (also a link
// whose target does not exist yet), so that the link itself is kept.
std::string resolveLinks(const std::string& path, int& err) {
  err = 0;
  std::string p = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(p.c_str(), target.data(), target.size());
    if (n < 0) {
      err = errno;
      return p;
    }
    target.resize(static_cast<std::size_t>(n));
    if (!target.empty() && target[0] == '/')
      p = target;
    else
      p = folderOf(p) + "/" + target;
  }
  err = ELOOP;
  return p;
}

bool isTempName(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Removes the temporary files that killed saves of this target left: the
// hidden ones of this program and the visible "<name>.tmpXXXXXX" of earlier
// versions. Only regular files of this user that were not changed for a
// minute are touched.
void removeStaleTemps(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const std::string hidden = hiddenTempPrefix(name);
  const std::string visible = name + ".tmp";
  const time_t now = ::time(nullptr);
  while (const dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (!isTempName(n, hidden) && !isTempName(n, visible)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(d), n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (now - st.st_mtime < kStaleSeconds) continue;
    ::unlinkat(::dirfd(d), n.c_str(), 0);
  }
  ::closedir(d);
}

std::string randomSuffix() {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937 gen(std::random_device{}());
  std::uniform_int_distribution<int> pick(0, 61);
  std::string s(6, 'a');
  for (char& c : s) c = kChars[pick(gen)];
  return s;
}

// Creates a file under a hidden temporary name beside the target.
int createHidden(const std::string& dir, const std::string& name, mode_t mode, std::string& tmp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = dir + "/" + hiddenTempPrefix(name) + randomSuffix();
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Gives an unnamed file a hidden name beside the target.
bool linkHidden(int fd, const std::string& dir, const std::string& name, std::string& tmp) {
  if (gNoNaming.load()) return false;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = dir + "/" + hiddenTempPrefix(name) + randomSuffix();
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, tmp.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) continue;
    // Without /proc the empty-path form needs a privilege; try it anyway.
    if (::linkat(fd, "", AT_FDCWD, tmp.c_str(), AT_EMPTY_PATH) == 0) return true;
    return false;
  }
  return false;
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

std::string hiddenTempPrefix(const std::string& fileName) { return "." + fileName + ".tmp"; }

namespace test_hooks {
void failAtomicWriteAfter(long long bytes) { gFailAfter = bytes; }
void disableUnnamedTempFiles(bool disable) { gNoUnnamed = disable; }
void failNamingUnnamedFiles(bool fail) { gNoNaming = fail; }
void abandonAtomicWriteBeforeRename(bool abandon) { gAbandon = abandon; }
void failFileSyncs(int err, const std::string& nameEnd) {
  gFailSyncsNameEnd = nameEnd;
  gFailSyncs = err;
}
}  // namespace test_hooks

AtomicFileWriter::AtomicFileWriter(const std::string& shownPath, int mode, int newFileMode, LinkRule links)
    : fShownPath(shownPath), fMode(mode) {
  int err = 0;
  fPath = links == LinkRule::Follow ? resolveLinks(shownPath, err) : shownPath;
  if (err != 0) fail(shownPath, err);
  fDir = folderOf(fPath);
  fName = nameOf(fPath);

  struct stat old {};
  if (links == LinkRule::Follow) {
    fExists = ::stat(fPath.c_str(), &old) == 0;
    if (fExists && S_ISDIR(old.st_mode)) fail(shownPath, EISDIR);
  } else {
    fExists = ::lstat(fPath.c_str(), &old) == 0;
    if (!fExists && errno != ENOENT) fail(shownPath, errno);
    if (fExists && !S_ISREG(old.st_mode)) fail(shownPath, S_ISDIR(old.st_mode) ? EISDIR : S_ISLNK(old.st_mode) ? ELOOP : EINVAL);
  }
  removeStaleTemps(fDir, fName);
  fOldMode = old.st_mode & 07777;
  fOldUid = old.st_uid;
  fOldGid = old.st_gid;
  // The mode the file is created with; the kernel takes the umask off it.
  fCreateMode = static_cast<unsigned>(mode >= 0 ? mode : newFileMode) & 07777;

  // Read access too: should the unnamed file get no name, it is copied.
  if (!gNoUnnamed.load())
    fFd = ::open(fDir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, static_cast<mode_t>(fCreateMode));
  fUnnamed = fFd >= 0;
  if (!fUnnamed) {
    fFd = createHidden(fDir, fName, static_cast<mode_t>(fCreateMode), fTmp);
    if (fFd < 0) fail(shownPath, errno);
  }
  setOwnerAndMode(fFd);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (!fDone) discard();
}

void AtomicFileWriter::discard() {
  if (fFd >= 0) ::close(fFd);
  fFd = -1;
  if (!fTmp.empty()) ::unlink(fTmp.c_str());
  fTmp.clear();
}

void AtomicFileWriter::failAndDiscard(int err) {
  discard();
  fail(fShownPath, err);
}

// Owner and group first (changing them may clear set-id bits), then the
// mode: a replaced file keeps what it had, where the process may.
void AtomicFileWriter::setOwnerAndMode(int fd) {
  if (fExists) {
    const uid_t owner = ::geteuid() == 0 ? static_cast<uid_t>(fOldUid) : static_cast<uid_t>(-1);
    if (::fchown(fd, owner, static_cast<gid_t>(fOldGid)) != 0 && owner != static_cast<uid_t>(-1))
      (void)::fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(fOldGid));
    if (fMode < 0 && ::fchmod(fd, static_cast<mode_t>(fOldMode)) != 0) failAndDiscard(errno);
  }
  if (fMode >= 0 && ::fchmod(fd, static_cast<mode_t>(fMode) & 07777) != 0) failAndDiscard(errno);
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

void AtomicFileWriter::commit() {
  if (fFd < 0) fail(fShownPath, EBADF);
  if (!fSynced) sync();
  if (fUnnamed && !linkHidden(fFd, fDir, fName, fTmp)) {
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
    fFd = createHidden(fDir, fName, static_cast<mode_t>(fCreateMode), fTmp);
    if (fFd < 0) fail(fShownPath, errno);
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
  if (::close(fFd) != 0) {
    fFd = -1;
    failAndDiscard(errno);
  }
  fFd = -1;
  if (gAbandon.load()) {
    // As a killed save: the temporary file stays.
    fTmp.clear();
    fDone = true;
    return;
  }
  if (::rename(fTmp.c_str(), fPath.c_str()) != 0) failAndDiscard(errno);
  fTmp.clear();
  fDone = true;
  // Make the rename itself durable.
  const int dfd = ::open(fDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

void writeFileAtomic(const std::string& shownPath, std::string_view bytes, int mode, int newFileMode,
                     LinkRule links) {
  AtomicFileWriter writer(shownPath, mode, newFileMode, links);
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
