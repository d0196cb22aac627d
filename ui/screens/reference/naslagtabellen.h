#pragma once
// The reference work's fixed tables: the kinds of title with the colour of
// the reader's title panel, and the online site's subject folders. These are
// the program's own choices, not figures of any publication.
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

struct TOnlineOnderwerp {
  const char* Code;   // the title code without its four year digits, lower case
  const char* Map;    // the subject folder on the online site
};
extern const TOnlineOnderwerp kOnlineOnderwerpen[7];

// The online subject folder of a subject code; an unknown code as it stands.
std::string OnlineMap(const std::string& onderwerpCode);
