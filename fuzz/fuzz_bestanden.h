#pragma once
// A private scratch folder for one fuzz run, a plain file write into it, and
// the compact form in which the return-file targets take their input.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzzhulp {

// The run's folder, ending in "/": in the memory-backed folder /dev/shm where
// there is one (a file written, synced and renamed there costs no disk
// work, so an input that goes through files still runs thousands of times a
// second), else under the temporary folder. It is the run's home too: HOME
// and the XDG folders point into it, so the settings, the log and the data
// the code under test writes stay in the run and never meet the user's own.
// Removed when the run ends normally (a crash leaves it for a look).
inline const std::string& Map() {
  static const std::string map = [] {
    std::error_code ec;
    std::filesystem::path basis = "/dev/shm";
    if (!std::filesystem::is_directory(basis, ec) || ::access(basis.c_str(), W_OK | X_OK) != 0)
      basis = std::filesystem::temp_directory_path();
    std::string tmpl = (basis / "boedix-fuzz-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    const std::string m = tmpl + "/";
    for (const char* sub : {"thuis", "thuis/.config", "thuis/.local/share", "thuis/.cache"})
      std::filesystem::create_directories(m + sub);
    ::setenv("HOME", (m + "thuis").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (m + "thuis/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (m + "thuis/.local/share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (m + "thuis/.cache").c_str(), 1);
    return m;
  }();
  static const bool opruimen = [] {
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Map(), ec);
    });
    return true;
  }();
  (void)opruimen;
  return map;
}

// Writes the bytes as the whole file (made when missing).
inline void Schrijf(const std::string& pad, const std::uint8_t* p, std::size_t n) {
  const int fd = ::open(pad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;  // the read that follows then meets no file
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w <= 0) break;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  ::close(fd);
}

// A return file is some 250 KB, nearly all of it zero bytes; libFuzzer spends
// most of its time copying and mutating inputs of that size. The return-file
// targets therefore take it with its zero runs packed: a zero byte and the
// two bytes after it (little-endian) stand for that many zero bytes, every
// other byte for itself. Every input unpacks to a file and every file can be
// packed, so nothing the reader could meet is out of reach. Unpacking stops
// past `max` bytes (the reader refuses a larger file unread). The file is
// made in one buffer kept across inputs; it is valid until the next call.
inline std::string_view Uitgepakt(const std::uint8_t* p, std::size_t n, std::size_t max) {
  static std::string uit;
  uit.clear();
  for (std::size_t i = 0; i < n && uit.size() <= max; ++i) {
    if (p[i] != 0) {
      uit.push_back(static_cast<char>(p[i]));
      continue;
    }
    const std::size_t laag = i + 1 < n ? p[i + 1] : 0;
    const std::size_t hoog = i + 2 < n ? p[i + 2] : 0;
    uit.append(std::min(laag | (hoog << 8), max + 1 - std::min(uit.size(), max + 1)), '\0');
    i += 2;
  }
  if (uit.size() > max + 1) uit.resize(max + 1);
  return uit;
}

// The packed form of a file (the seeds' writer).
inline std::string Ingepakt(const std::string& bestand) {
  std::string uit;
  for (std::size_t i = 0; i < bestand.size();) {
    if (bestand[i] != '\0') {
      uit.push_back(bestand[i++]);
      continue;
    }
    std::size_t j = i;
    while (j < bestand.size() && bestand[j] == '\0' && j - i < 0xFFFF) ++j;
    const std::size_t run = j - i;
    uit.push_back('\0');
    uit.push_back(static_cast<char>(run & 0xFF));
    uit.push_back(static_cast<char>(run >> 8));
    i = j;
  }
  return uit;
}

}  // namespace fuzzhulp
