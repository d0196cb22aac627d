#include "xbrl/sending/bestandsio.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>


namespace Tvm {

mode_t ModusVoorNieuw(const std::string& bestand) {
  const auto p = bestand.find_last_of('/');
  const std::string map = p == std::string::npos ? std::string(".") : bestand.substr(0, p == 0 ? 1 : p);
  struct stat st{};
  if (::stat(map.c_str(), &st) == 0 && (st.st_mode & S_IWGRP)) return 0660;
  return 0600;
}

bool MaakMap(const std::string& map) {
  std::string pad = map;
  while (pad.size() > 1 && pad.back() == '/') pad.pop_back();
  if (pad.empty()) return false;
  struct stat st{};
  if (::stat(pad.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  // Missing folders from the top down.
  std::vector<std::string> ontbrekend;
  for (std::string p = pad; !p.empty() && ::stat(p.c_str(), &st) != 0;) {
    ontbrekend.push_back(p);
    const auto s = p.find_last_of('/');
    if (s == std::string::npos || s == 0) break;
    p.resize(s);
  }
  for (auto it = ontbrekend.rbegin(); it != ontbrekend.rend(); ++it) {
    const auto s = it->find_last_of('/');
    const std::string ouder = s == std::string::npos ? std::string(".") : it->substr(0, s == 0 ? 1 : s);
    struct stat o{};
    const mode_t modus = ::stat(ouder.c_str(), &o) == 0 && (o.st_mode & S_IWGRP) ? 0770 : 0700;
    if (::mkdir(it->c_str(), modus) != 0) {
      if (errno != EEXIST) return false;
      continue;  // made by another program meanwhile: left as it is
    }
    ::chmod(it->c_str(), modus | (o.st_mode & S_ISGID ? S_ISGID : 0));
  }
  return ::stat(pad.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void ZetModusVoorNieuw(const std::string& bestand) {
  const mode_t modus = ModusVoorNieuw(bestand);
  const std::string& u = bestand;
  struct stat st{};
  if (::lstat(u.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0777) != modus) ::chmod(u.c_str(), modus);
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
