#pragma once
// Internal to the foundation library: the conversion of path texts
// (Windows-1252) to and from the file system's UTF-8 names, and ASCII case
// folding for names in settings files.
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

inline char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
inline bool gelijkZonderHoofdletters(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
  return true;
}

}  // namespace foundation_detail
