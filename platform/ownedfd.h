#pragma once
// A descriptor this code owns: closed once, when it goes or is replaced,
// unless handed on (release). Move-only; -1 holds nothing. The number is
// the public 'fd', so a routine that fills or hands on a descriptor by
// reference takes it as it is.
#include <unistd.h>

#include <utility>

namespace platform {

struct OwnedFd {
  int fd = -1;
  OwnedFd() = default;
  explicit OwnedFd(int f) : fd(f) {}
  OwnedFd(OwnedFd&& other) noexcept : fd(other.release()) {}
  OwnedFd& operator=(OwnedFd&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  ~OwnedFd() { reset(); }
  // Closes what it holds and holds f instead.
  void reset(int f = -1) {
    if (fd >= 0) ::close(fd);
    fd = f;
  }
  // Hands the descriptor on: no longer closed here.
  int release() { return std::exchange(fd, -1); }
};

}  // namespace platform
