#include "platform/filelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <mutex>
#include <string_view>

namespace platform {
namespace {

std::atomic<int> gFail{0};
std::atomic<int> gTimes{-1};
std::mutex gPathMutex;
std::string gPathPart;

// Whether the seam is meant for the file of fd.
bool seamFor(int fd) {
  std::string part;
  {
    std::lock_guard<std::mutex> lock(gPathMutex);
    part = gPathPart;
  }
  if (part.empty()) return true;
  char path[PATH_MAX];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
  return n > 0 && std::string_view(path, static_cast<std::size_t>(n)).find(part) != std::string_view::npos;
}

// The seam's errno for one try on fd, or 0 for the real flock.
int seamForTry(int fd) {
  const int err = gFail.load();
  if (err == 0 || !seamFor(fd)) return 0;
  int times = gTimes.load();
  while (times >= 0) {
    if (times == 0) return 0;
    if (gTimes.compare_exchange_weak(times, times - 1)) return err;
  }
  return err;
}

bool heldAsPlace(int fd) {
  const int fl = ::fcntl(fd, F_GETFL);
  return fl >= 0 && (fl & O_PATH) != 0;
}

}  // namespace

int tryLockExclusive(int fd) {
  // A try that does not wait is seldom interrupted, but it can be (a
  // network file system's lock asks the server): then it is tried again.
  for (;;) {
    int err = seamForTry(fd);
    if (err == 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) err = errno;
    // A folder the user may work in but not list is held only as a place,
    // which the kernel cannot lock: no lock can be had there at all.
    if (err == EBADF && heldAsPlace(fd)) return ENOLCK;
    if (err != EINTR) return err;
  }
}

int lockSeamFailure(int fd) {
  const int err = gFail.load();
  return err != 0 && gTimes.load() < 0 && seamFor(fd) ? err : 0;
}

namespace test_hooks {
void failLocks(int err, const std::string& pathPart, int times) {
  gFail = 0;
  {
    std::lock_guard<std::mutex> lock(gPathMutex);
    gPathPart = pathPart;
  }
  gTimes = times;
  gFail = err;
}
}  // namespace test_hooks

}  // namespace platform
