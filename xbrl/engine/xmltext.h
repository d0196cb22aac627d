#pragma once
// Escaping of the texts the builder writes into the instance. Everything is
// escaped, even where the value was cleaned already, and turned from
// Windows-1252 into the UTF-8 the declaration names. Control characters
// cannot stand in XML 1.0 at all and are left out.
#include <string>

#include "platform/codec1252.h"

namespace xbrlxml {

inline std::string escape(const std::string& text, bool attribute) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32) continue;
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"':
        if (attribute)
          out += "&quot;";
        else
          out += ch;
        break;
      default: out += ch;
    }
  }
  return platform::cp1252ToUtf8(out);
}

inline std::string text(const std::string& s) { return escape(s, false); }

// Appends what escape(s, attribute) returns, without the intermediate texts:
// runs of plain characters are appended whole.
inline void appendEscaped(std::string& out, const std::string& text, bool attribute) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end) {
    const char* run = p;
    for (; p != end; ++p) {
      const auto c = static_cast<unsigned char>(*p);
      if (c < 32 || c >= 128 || c == '&' || c == '<' || c == '>' || (c == '"' && attribute)) break;
    }
    if (p != run) out.append(run, static_cast<std::size_t>(p - run));
    if (p == end) break;
    const char ch = *p++;
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32) continue;
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += platform::cp1252ToUtf8(std::string_view(&ch, 1));
    }
  }
}
inline std::string attr(const std::string& s) { return escape(s, true); }

}  // namespace xbrlxml
