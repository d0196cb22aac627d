#include "ui/screens/reference/core/codetables.h"

// The maker publishes these codes with the titles; they are not fiscal
// figures. Two subject codes share the folder of inheritance law.

namespace KarvelonCodes {

namespace {

struct Paar {
  const char* van;
  const char* naar;
};

constexpr const char* kFallbackBevat = "SUC";
constexpr const char* kFallbackVervanger = "ERF";

constexpr Paar kOpvolgers[] = {
    {"SUC2020", "ERF2020"},
    {"SCH2020", "SCW2020"},
};

constexpr Paar kOnlineMappen[] = {
    {"erf", "erfrecht"},        {"suc", "erfrecht"}, {"scw", "schenkbelasting"},
    {"ib", "inkomstenbelasting"}, {"vpb", "vennootschapsbelasting"},
    {"ovb", "overdrachtsbelasting"}, {"fsc", "formeel-belastingrecht"},
};

}  // namespace

const char* FallbackBevat() { return kFallbackBevat; }
const char* FallbackVervanger() { return kFallbackVervanger; }

std::string Opvolger(const std::string& code) {
  for (const Paar& p : kOpvolgers)
    if (code == p.van) return p.naar;
  return {};
}

std::string OnlineMap(const std::string& onderwerpcode) {
  for (const Paar& p : kOnlineMappen)
    if (onderwerpcode == p.van) return p.naar;
  return onderwerpcode;
}

}  // namespace KarvelonCodes
