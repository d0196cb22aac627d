#pragma once
// Internal to the foundation library: small path helpers used by the file,
// folder and settings routines, and the conversion of path texts
// (Windows-1252) to and from the file system's UTF-8 names.
#include <filesystem>
#include <string>

#include "platform/codec1252.h"

namespace foundation_detail {

inline std::filesystem::path fsPad(const std::string& pad1252) {
  return std::filesystem::path(platform::cp1252ToUtf8(pad1252));
}
inline std::string fsNaarTekst(const std::filesystem::path& p) {
  return platform::utf8ToCp1252(p.string());
}
inline std::string utf8Pad(const std::string& pad1252) { return platform::cp1252ToUtf8(pad1252); }

// '' stays ''; a '/' is appended unless the text already ends in one.
inline std::string voegSlashToe(const std::string& dir) {
  if (dir.empty() || dir.back() == '/') return dir;
  return dir + '/';
}
// One trailing '/' removed.
inline std::string zonderSlash(const std::string& pad) {
  if (!pad.empty() && pad.back() == '/') return pad.substr(0, pad.size() - 1);
  return pad;
}
// Plausibility of a path text: a double '/' only at the start, a ':' only as
// the second character, no control characters and none of " * < > ? | .
inline bool padGeldig(const std::string& pad) {
  for (std::size_t i = 0; i < pad.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(pad[i]);
    if (c < 32 || c == 127) return false;
    switch (c) {
      case '"': case '*': case '<': case '>': case '?': case '|': return false;
      case ':': if (i != 1) return false; break;
      case '/': if (i > 1 && pad[i - 1] == '/') return false; break;
      default: break;
    }
  }
  return true;
}
// The text after the last '/'.
inline std::string naamVan(const std::string& naam) {
  auto p = naam.find_last_of('/');
  return p == std::string::npos ? naam : naam.substr(p + 1);
}
// The text up to and including the last '/'.
inline std::string padVan(const std::string& naam) {
  auto p = naam.find_last_of('/');
  return p == std::string::npos ? std::string() : naam.substr(0, p + 1);
}
// Deletes from the last '.' that comes after the last '/'.
inline std::string zonderExtensie(const std::string& naam) {
  auto slash = naam.find_last_of('/');
  auto punt = naam.find_last_of('.');
  if (punt == std::string::npos || (slash != std::string::npos && punt < slash)) return naam;
  return naam.substr(0, punt);
}
inline char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
inline bool gelijkZonderHoofdletters(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
  return true;
}

}  // namespace foundation_detail
