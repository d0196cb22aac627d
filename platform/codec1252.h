#pragma once
// Windows-1252 <-> Unicode. Program data is kept as Windows-1252 bytes in
// std::string; conversion happens at the edges (UI, file-system paths,
// output formats that want UTF-8).
#include <string>
#include <string_view>

namespace platform {

// The Unicode code point of one Windows-1252 byte. The five codes that the
// code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// controls of the same number.
char32_t cp1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, or '?' when it has none.
char unicodeToCp1252(char32_t cp);
// True when the code point has a Windows-1252 form.
bool hasCp1252(char32_t cp);

std::string cp1252ToUtf8(std::string_view bytes);
// Invalid UTF-8 sequences and characters without a 1252 form become '?'.
std::string utf8ToCp1252(std::string_view utf8);

// Accented literals: write them in UTF-8 in the source and get 1252 bytes.
//   static const std::string s = W("één");   // or  "één"_w
inline std::string W(std::string_view utf8) { return utf8ToCp1252(utf8); }

namespace literals {
inline std::string operator""_w(const char* s, std::size_t n) { return utf8ToCp1252({s, n}); }
}

}  // namespace platform
