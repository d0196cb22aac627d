#include "xbrl/sending/bestandsio.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/codec1252.h"

namespace Tvm {

mode_t ModusVoorNieuw(const std::string& bestand) {
  const auto p = bestand.find_last_of('/');
  const std::string map = p == std::string::npos ? std::string(".") : bestand.substr(0, p == 0 ? 1 : p);
  struct stat st{};
  if (::stat(platform::cp1252ToUtf8(map).c_str(), &st) == 0 && (st.st_mode & S_IWGRP)) return 0660;
  return 0600;
}

bool VolledigLezen(int fd, std::uint8_t* p, std::size_t n, off_t vanaf) {
  while (n > 0) {
    const ssize_t r = ::pread(fd, p, n, vanaf);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<std::size_t>(r);
    vanaf += r;
  }
  return true;
}

bool VolledigSchrijven(int fd, const std::uint8_t* p, std::size_t n, off_t vanaf) {
  while (n > 0) {
    const ssize_t r = ::pwrite(fd, p, n, vanaf);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<std::size_t>(r);
    vanaf += r;
  }
  return true;
}

}  // namespace Tvm
