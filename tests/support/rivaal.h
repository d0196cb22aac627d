#pragma once
// Another program's file put under a name while this program is between
// its look at that name and its write: renamed onto the name (a save of
// its own, a copy tool), or written into the file there in place.
#include <cstdio>
#include <fstream>
#include <string>

enum class TRivaal { Geen, Hernoemd, InPlaats };

inline void LegRivaalNeer(const std::string& pad, TRivaal rivaal, const std::string& bytes) {
  if (rivaal == TRivaal::Hernoemd) {
    const std::string naast = pad + ".rivaal";
    std::ofstream(naast, std::ios::binary | std::ios::trunc) << bytes;
    if (std::rename(naast.c_str(), pad.c_str()) != 0) std::perror("rename");
  } else if (rivaal == TRivaal::InPlaats) {
    std::ofstream(pad, std::ios::binary | std::ios::trunc) << bytes;
  }
}
