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
std::atomic<bool> gAbandon{false};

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
                   systeemFoutTekst(err));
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

bool writeAll(int fd, std::string_view bytes, int& err) {
  std::size_t done = 0;
  const long long failAfter = gFailAfter.load();
  while (done < bytes.size()) {
    std::size_t chunk = bytes.size() - done;
    if (failAfter >= 0) {
      if (static_cast<long long>(done) >= failAfter) {
        err = ENOSPC;
        return false;
      }
      chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(failAfter - static_cast<long long>(done)));
    }
    // A large file goes in parts, each handed to the disk as soon as it is
    // written, so the disk works while the rest is copied; the fsync after
    // the whole file still waits for all of it.
    chunk = std::min(chunk, kWritePart);
    const ssize_t n = ::write(fd, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
#ifdef __linux__
    if (bytes.size() > kWritePart)
      (void)::sync_file_range(fd, static_cast<off_t>(done), static_cast<off_t>(n), SYNC_FILE_RANGE_WRITE);
#endif
    done += static_cast<std::size_t>(n);
  }
  if (failAfter >= 0 && static_cast<long long>(done) >= failAfter && !bytes.empty()) {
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
void abandonAtomicWriteBeforeRename(bool abandon) { gAbandon = abandon; }
}  // namespace test_hooks

void writeFileAtomic(const std::string& shownPath, std::string_view bytes, int mode, int newFileMode) {
  int err = 0;
  const std::string path = resolveLinks(shownPath, err);
  if (err != 0) fail(shownPath, err);
  const std::string dir = folderOf(path);
  const std::string name = nameOf(path);
  removeStaleTemps(dir, name);

  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) fail(shownPath, EISDIR);
  // The mode the file is created with; the kernel takes the umask off it.
  const mode_t createMode = static_cast<mode_t>(mode >= 0 ? mode : newFileMode) & 07777;

  std::string tmp;  // the temporary name, once the file has one
  int fd = -1;
  if (!gNoUnnamed.load())
    fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, createMode);
  const bool unnamed = fd >= 0;
  if (!unnamed) {
    fd = createHidden(dir, name, createMode, tmp);
    if (fd < 0) fail(shownPath, errno);
  }
  auto cleanup = [&](int e) {
    ::close(fd);
    if (!tmp.empty()) ::unlink(tmp.c_str());
    fail(shownPath, e);
  };

  // Owner and group first (changing them may clear set-id bits), then the
  // mode: a replaced file keeps what it had, where the process may.
  if (exists) {
    const uid_t owner = ::geteuid() == 0 ? old.st_uid : static_cast<uid_t>(-1);
    if (::fchown(fd, owner, old.st_gid) != 0 && owner != static_cast<uid_t>(-1))
      (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    if (mode < 0 && ::fchmod(fd, old.st_mode & 07777) != 0) cleanup(errno);
  }
  if (mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode) & 07777) != 0) cleanup(errno);

  if (!writeAll(fd, bytes, err)) cleanup(err);
  if (::fsync(fd) != 0) cleanup(errno);
  if (unnamed && !linkHidden(fd, dir, name, tmp)) {
    // The file system cannot give the unnamed file a name: write it again
    // under a hidden name.
    ::close(fd);
    tmp.clear();
    fd = createHidden(dir, name, createMode, tmp);
    if (fd < 0) fail(shownPath, errno);
    if (exists) {
      const uid_t owner = ::geteuid() == 0 ? old.st_uid : static_cast<uid_t>(-1);
      if (::fchown(fd, owner, old.st_gid) != 0 && owner != static_cast<uid_t>(-1))
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
      if (mode < 0 && ::fchmod(fd, old.st_mode & 07777) != 0) cleanup(errno);
    }
    if (mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode) & 07777) != 0) cleanup(errno);
    if (!writeAll(fd, bytes, err)) cleanup(err);
    if (::fsync(fd) != 0) cleanup(errno);
  }
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(tmp.c_str());
    fail(shownPath, e);
  }
  if (gAbandon.load()) return;
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(tmp.c_str());
    fail(shownPath, e);
  }
  // Make the rename itself durable.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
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
