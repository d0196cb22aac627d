/*
 * Converts between Windows-1252 bytes and UTF-8 by way of single code points, with kHigh covering
 * the 32 codes where the code page departs from ISO 8859-1. toCp1252 serves both directions into
 * the code page: plain, where a character without a 1252 form becomes a question mark, and shown,
 * where it survives as a mark byte followed by its own UTF-8 bytes. markedCharAt is the one place
 * that recognises such a marked character, and both cp1252ToUtf8Shown and unmarkCp1252 step
 * through text with it.
 */
#include "platform/codec1252.h"
#include "platform/shownname.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// 0x80..0x9F; the rest of the code page equals ISO 8859-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// U+20AC, for example, takes the three-byte branch and comes out as E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

char32_t cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

// The five unassigned codes count as present too, since kHigh maps each to itself.
bool hasCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return true;
  for (char32_t c : kHigh)
    if (c == cp) return true;
  return false;
}

char unicodeToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

std::string cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

namespace {

// One UTF-8 sequence at s[i]: its code point and length; 0 when the bytes
// there are no valid sequence (truncated, overlong, a surrogate, too large).
std::size_t decodeUtf8At(std::string_view s, std::size_t i, char32_t& cp) {
  const std::size_t n = s.size();
  if (i >= n) return 0;
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t len = 0;
  // The smallest code point that needs this length, so that an overlong form is refused below: C1
  // 81 gives 0x41, which is under 0x80.
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
  if (len == 0 || i + len > n) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

constexpr char kMark = '\x81';

std::string toCp1252(std::string_view s, bool markOthers) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    char32_t cp = 0;
    const std::size_t len = decodeUtf8At(s, i, cp);
    if (len == 0) {
      // Only one byte is skipped, so decoding resumes at the next one; a cut-off E2 82 at the end
      // gives two question marks.
      out.push_back('?');
      ++i;
      continue;
    }
    // hasCp1252 accepts U+0081, so without this case a bare mark would be written, and bytes after
    // it could read back as a marked character.
    if (markOthers && cp == 0x81) {
      out.push_back('?');  // the mark itself never stands for a character
    } else if (markOthers && !hasCp1252(cp)) {
      // U+0141 (C5 81 in UTF-8) is stored as 81 C5 81.
      out.push_back(kMark);
      out.append(s.substr(i, len));
    } else {
      out.push_back(unicodeToCp1252(cp));
    }
    i += len;
  }
  return out;
}

}  // namespace

std::string utf8ToCp1252(std::string_view s) { return toCp1252(s, false); }

std::string utf8ToCp1252Shown(std::string_view utf8) { return toCp1252(utf8, true); }

std::size_t markedCharAt(std::string_view text, std::size_t i, char32_t& cp) {
  if (i >= text.size() || text[i] != kMark) return 0;
  char32_t c = 0;
  const std::size_t len = decodeUtf8At(text, i + 1, c);
  // Refuses a failed decode (0), ASCII (1) and characters that toCp1252 would not have marked; the
  // 0x81 is then an ordinary byte. The length returned on success includes the mark.
  if (len < 2 || hasCp1252(c)) return 0;
  cp = c;
  return len + 1;
}

std::string cp1252ToUtf8Shown(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    if (const std::size_t len = markedCharAt(text, i, cp)) {
      out.append(text.substr(i + 1, len - 1));
      i += len;
    } else {
      appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(text[i])));
      ++i;
    }
  }
  return out;
}

std::string unmarkCp1252(std::string_view text) {
  if (text.find(kMark) == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    if (const std::size_t len = markedCharAt(text, i, cp)) {
      // One question mark for the whole marked character, as utf8ToCp1252 would have given.
      out.push_back('?');
      i += len;
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

}  // namespace platform
