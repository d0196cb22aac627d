#pragma once
// Names shown to the user in Windows-1252 program text. A path in a message
// or on a label must show the file's real name, also where it holds a
// character the code page lacks ("…/Łódź/ψ.E21A"): such a character travels
// through the program's 1252 text marked, and the user interface shows it as
// itself.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Text that shows a name to the user (a path in a message or on a label):
// as utf8ToCp1252, but a character without a Windows-1252 form is kept,
// marked: the unassigned byte 0x81 followed by the character's UTF-8 bytes.
// The user interface shows it as the character itself (platform::qt::
// toQString, cp1252ToUtf8Shown); the log writes it as '?'. Never for a field
// that is stored or compared: other readers would see the mark.
std::string utf8ToCp1252Shown(std::string_view utf8);
// The marked character at text[i]: its code point and the bytes it takes,
// mark included; 0 when there is none (a lone 0x81 is U+0081 as ever).
std::size_t markedCharAt(std::string_view text, std::size_t i, char32_t& cp);
// Shown text as UTF-8, with marked characters as themselves.
std::string cp1252ToUtf8Shown(std::string_view text);
// Marked characters as '?': plain Windows-1252 (for the log).
std::string unmarkCp1252(std::string_view text);


}  // namespace platform
