/*
 * Converts between Windows-1252 text and QString, one character at a time. Towards Qt, a marked
 * sequence of several bytes becomes one code point; on the way back each code point goes through
 * unicodeToCp1252.
 */
#include "platform/qt/qtcodec.h"

#include "platform/codec1252.h"
#include "platform/shownname.h"

namespace platform::qt {

QString toQString(std::string_view cp1252) {
  QString out;
  out.reserve(static_cast<qsizetype>(cp1252.size()));
  for (std::size_t i = 0; i < cp1252.size();) {
    // A name shown with a character outside the code page (utf8ToCp1252Shown).
    char32_t cp = 0;
    if (const std::size_t len = markedCharAt(cp1252, i, cp)) {
      out.append(QString::fromUcs4(&cp, 1));
      i += len;
      continue;
    }
    out.append(QChar(static_cast<char16_t>(cp1252ToUnicode(static_cast<unsigned char>(cp1252[i])))));
    ++i;
  }
  return out;
}

std::string fromQString(const QString& s) {
  std::string out;
  out.reserve(static_cast<std::size_t>(s.size()));
  for (auto it = s.cbegin(); it != s.cend(); ++it) {
    char32_t cp = it->unicode();
    // A surrogate pair counts as one character and gives one output byte. The end is tested before
    // the next unit is read, so a high surrogate that comes last is converted alone.
    if (it->isHighSurrogate() && it + 1 != s.cend() && (it + 1)->isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(*it, *(it + 1));
      ++it;
    }
    out.push_back(unicodeToCp1252(cp));
  }
  return out;
}

}  // namespace platform::qt
