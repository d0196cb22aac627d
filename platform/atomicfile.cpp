#include "platform/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/codec1252.h"
#include "platform/errors.h"

namespace platform {
namespace {

std::atomic<long long> gFailAfter{-1};

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

[[noreturn]] void fail(const std::string& path, int err) {
  throw EFileWrite(utf8ToCp1252("Het bestand " + path + " kan niet worden geschreven: " +
                                std::strerror(err)));
}

}  // namespace

namespace test_hooks {
void failAtomicWriteAfter(long long bytes) { gFailAfter = bytes; }
}  // namespace test_hooks

void writeFileAtomic(const std::string& path, std::string_view bytes, int mode) {
  const std::string dir = folderOf(path);
  std::string tmpl = path + ".tmpXXXXXX";
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) fail(path, errno);
  const std::string tmp = tmpl;
  auto cleanup = [&](int err) {
    ::close(fd);
    ::unlink(tmp.c_str());
    fail(path, err);
  };

  mode_t wanted = 0;
  struct stat st {};
  if (mode >= 0) {
    wanted = static_cast<mode_t>(mode);
  } else if (::stat(path.c_str(), &st) == 0) {
    wanted = st.st_mode & 07777;
  } else {
    const mode_t um = ::umask(0);
    ::umask(um);
    wanted = 0644 & ~um;
  }
  if (::fchmod(fd, wanted) != 0) cleanup(errno);

  std::size_t done = 0;
  const long long failAfter = gFailAfter.load();
  while (done < bytes.size()) {
    std::size_t chunk = bytes.size() - done;
    if (failAfter >= 0) {
      if (static_cast<long long>(done) >= failAfter) cleanup(ENOSPC);
      chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(failAfter - static_cast<long long>(done)));
    }
    const ssize_t n = ::write(fd, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      cleanup(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (failAfter >= 0 && static_cast<long long>(done) >= failAfter && !bytes.empty()) cleanup(ENOSPC);
  if (::fsync(fd) != 0) cleanup(errno);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    fail(path, err);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    fail(path, err);
  }
  // Make the rename itself durable.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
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
