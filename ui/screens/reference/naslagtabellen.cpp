#include "ui/screens/reference/naslagtabellen.h"

#include <algorithm>
#include <cctype>

const TNaslagSoort kNaslagSoorten[9] = {
    {"erf", 0x7B2D26},  // inheritance and gift tax
    {"sch", 0x8E5A2B},  // gift tax on its own
    {"ibd", 0x1F4E79},  // income tax
    {"vpb", 0x2E6B30},  // corporation tax
    {"lhd", 0x5B2C6F},  // wage tax
    {"omz", 0x9C6500},  // turnover tax
    {"fvr", 0x3C3C3C},  // procedure
    {"int", 0x00707A},  // international
    {"ovb", 0x6B4E16},  // transfer tax
};

bool NaslagSoortKleur(const std::string& sleutel, std::uint32_t& kleur) {
  std::string klein = sleutel;
  std::transform(klein.begin(), klein.end(), klein.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const TNaslagSoort& s : kNaslagSoorten) {
    if (klein.find(s.Code) != std::string::npos) {
      kleur = s.Kleur;
      return true;
    }
  }
  return false;
}
