// Accent folding of Windows-1252 letters.
#include "foundation/accents.h"

#include <array>

#include "platform/codec1252.h"

namespace Accents {

namespace {

// The bytes below 128 map to themselves, so plain ASCII text passes through unchanged.
std::array<char, 256> MaakTabel() {
  std::array<char, 256> t{};
  for (int i = 0; i < 128; ++i) t[static_cast<std::size_t>(i)] = static_cast<char>(i);
  // The default for the upper half must be set before the rules run, because they overwrite it for
  // the letters they list.
  for (int i = 128; i < 256; ++i) t[static_cast<std::size_t>(i)] = '?';
  struct Regel {
    const char* letters;  // UTF-8
    char plat;
  };
  static const Regel kRegels[] = {
      {"àáâãäå", 'a'}, {"èéêë", 'e'},   {"ìíîï", 'i'}, {"òóôõöø", 'o'}, {"ùúûü", 'u'},
      {"ýÿ", 'y'},     {"ç", 'c'},      {"ñ", 'n'},    {"šß", 's'},     {"ž", 'z'},
      {"Þ", 'd'},      {"ÀÁÂÃÄÅ", 'A'}, {"ÈÉÊË", 'E'}, {"ÌÍÎÏ", 'I'},   {"ÒÓÔÕÖØ", 'O'},
      {"ÙÚÛÜ", 'U'},   {"ŸÝ", 'Y'},     {"Ç", 'C'},    {"Ñ", 'N'},      {"Š", 'S'},
      {"Ž", 'Z'},      {"Ð", 'D'},
  };
  // platform::W gives one Windows-1252 byte per letter: "é" becomes 0xE9, and entry 233 gets 'e'.
  // Without the cast a signed char would index before the table.
  for (const auto& r : kRegels)
    for (char c : platform::W(r.letters)) t[static_cast<unsigned char>(c)] = r.plat;
  return t;
}

const std::array<char, 256>& Tabel() {
  static const std::array<char, 256> t = MaakTabel();
  return t;
}

}  // namespace

char ZonderAccent(char teken) { return Tabel()[static_cast<unsigned char>(teken)]; }

std::string ZonderAccenten(const std::string& tekst) {
  std::string s = tekst;
  const auto& t = Tabel();
  // One byte is one letter, so the length stays the same.
  for (char& c : s) c = t[static_cast<unsigned char>(c)];
  return s;
}

}  // namespace Accents
