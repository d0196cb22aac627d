#pragma once
// A synthetic return file of the previous year's edition ("E20A"): every
// block filled with sentinel bytes that say where they came from, or (after
// maakLeeg) an empty return of that edition. Used by the conversion tests of
// the reader and of the conversion dialog.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace e20atest {

// Sentinel bytes: every byte of an old block says where it came from, and
// lies in 0x80..0xFE so that any ten of them form a finite extended value.
inline std::uint8_t sentinel(int tag, std::size_t i) {
  return static_cast<std::uint8_t>(0x80 + (i * 31 + static_cast<std::size_t>(tag) * 7) % 127);
}

inline std::string blok(int tag, std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(sentinel(tag, i));
  return s;
}

struct OudBestand {
  std::string onderneming = blok(1, 40 * 1611);
  std::string verkrijger = blok(2, 9466);
  // Section 9 of the old layout, by block.
  std::string pensioen = blok(10, 1200);
  std::string verzekering = blok(11, 756);
  std::string overdrachtDelen = blok(12, 216);
  std::string levering = blok(13, 265);
  std::string overnamebeding = blok(14, 265);
  std::string bedrijfsopvolging = blok(15, 1116);
  std::string gereserveerd1000 = blok(16, 1000);
  std::string legaten = blok(17, 650);
  std::string legatenLast = blok(18, 1130);
  std::string eigenWoning = blok(19, 981);
  std::string onroerend = blok(20, 35430);
  std::string onverdeeld = blok(21, 6330);
  std::string hypotheek = blok(22, 6510);
  std::string schuld = blok(23, 41500);
  std::string schenking = blok(24, 28400);
  std::string vruchtgebruik = blok(25, 76);
  std::string buitenland = blok(26, 305);
  std::string woningOverdracht = blok(27, 71);
  std::string vermogen = blok(28, 1572);
  std::string adres = blok(29, 1850);
  std::string persoon = blok(30, 1560);
  std::string gereserveerd4300 = blok(31, 4300);
  std::string regels = blok(32, 2 * 185);
  bool metVerkrijger = true;

  void maakLeeg() {
    for (std::string* s : {&onderneming, &verkrijger, &pensioen, &verzekering, &overdrachtDelen, &levering,
                           &overnamebeding, &bedrijfsopvolging, &gereserveerd1000, &legaten, &legatenLast,
                           &eigenWoning, &onroerend, &onverdeeld, &hypotheek, &schuld, &schenking, &vruchtgebruik,
                           &buitenland, &woningOverdracht, &vermogen, &adres, &persoon, &gereserveerd4300})
      std::fill(s->begin(), s->end(), '\0');
    regels.clear();
    metVerkrijger = false;
  }

  std::string bytes() const {
    std::string b(338, '\0');  // sections 1 to 3: all texts empty
    std::string totalen(604, '\0');
    const std::int32_t grens = 2147483647;  // entry 0, as a reset leaves it
    std::memcpy(totalen.data(), &grens, 4);
    b += totalen;
    std::string tellers(1600, '\0');
    const std::int32_t stop = 199;
    std::memcpy(tellers.data() + 4 * 189, &stop, 4);
    b += tellers;
    b += std::string(2010, '\0');
    b += onderneming;
    if (metVerkrijger) {
      std::string v = verkrijger;  // [0][1]
      v[0] = 0;
      v[1] = 1;
      b += v;
    }
    std::string laatste(9466, '\0');
    laatste[1] = static_cast<char>(199);
    b += laatste;  // [0][199]
    laatste[0] = 1;
    b += laatste;  // [1][199]
    b += pensioen + verzekering + overdrachtDelen + levering + overnamebeding + bedrijfsopvolging +
         gereserveerd1000 + legaten + legatenLast + eigenWoning + onroerend + onverdeeld + hypotheek + schuld +
         schenking + vruchtgebruik + buitenland + woningOverdracht + vermogen + adres + persoon + gereserveerd4300;
    b += regels;
    return b;
  }
};

}  // namespace e20atest
