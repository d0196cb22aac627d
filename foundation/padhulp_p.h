#pragma once
// Internal to the foundation library: the conversion of path texts
// (Windows-1252) to and from the file system's UTF-8 names, and the
// comparison of names without regard to ASCII case.
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/strtypes.h"
#include "platform/codec1252.h"

namespace foundation_detail {

inline std::filesystem::path fsPad(const std::string& pad1252) {
  return std::filesystem::path(platform::cp1252ToUtf8(pad1252));
}
inline std::string fsNaarTekst(const std::filesystem::path& p) {
  return platform::utf8ToCp1252(p.string());
}
inline std::string utf8Pad(const std::string& pad1252) { return platform::cp1252ToUtf8(pad1252); }

// Equal when only the case of the ASCII letters differs.
inline bool gelijkZonderHoofdletters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (StrTypes::KleineLetter(a[i]) != StrTypes::KleineLetter(b[i])) return false;
  return true;
}

}  // namespace foundation_detail
