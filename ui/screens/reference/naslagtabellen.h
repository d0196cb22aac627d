#pragma once
// The kinds of reference-work title with the colour of the reader's title
// panel (the program's own choice, not a figure of any publication). The
// online subject folders are in the link core's code tables.
#include <cstdint>
#include <string>

struct TNaslagSoort {
  const char* Code;      // looked for in the lower-case document key
  std::uint32_t Kleur;   // 0xRRGGBB
};
// The nine kinds, in the order in which they are tried.
extern const TNaslagSoort kNaslagSoorten[9];

// The colour of the first kind whose code occurs in the lower-case key;
// false when none does.
bool NaslagSoortKleur(const std::string& sleutel, std::uint32_t& kleur);
