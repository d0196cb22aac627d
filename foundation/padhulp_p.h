#pragma once
// Internal to the foundation library: paths as the file system takes them
// (the foundation's paths are UTF-8 file-system names already, see
// paths.h), path texts for messages, and the comparison of names without
// regard to ASCII case.
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/strtypes.h"
#include "platform/codec1252.h"
#include "platform/shownname.h"

namespace foundation_detail {

inline std::filesystem::path fsPad(const std::string& padUtf8) { return std::filesystem::path(padUtf8); }
// A file-system path as the foundation's path string (UTF-8).
inline std::string fsNaarTekst(const std::filesystem::path& p) { return p.string(); }
inline const std::string& utf8Pad(const std::string& padUtf8) { return padUtf8; }
// A path inside a Windows-1252 message.
inline std::string padTekst(const std::string& padUtf8) { return platform::utf8ToCp1252Shown(padUtf8); }

// Equal when only the case of the ASCII letters differs.
inline bool gelijkZonderHoofdletters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (StrTypes::KleineLetter(a[i]) != StrTypes::KleineLetter(b[i])) return false;
  return true;
}

}  // namespace foundation_detail
