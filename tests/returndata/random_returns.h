#pragma once
// Valid returns drawn at random from a seed, built through the fixtures'
// own input helpers: 1 to 10 heirs of every relationship code, shares of
// the estate (equal, uneven or none), tax-free and charged legacies, a
// partner in some (with a will, or under the statutory division), estate
// lines up to the field maximum of 999,999,999. The same seed gives the same
// return on every machine (the generator's own arithmetic, no library
// distributions).
#include <cstdint>
#include <string>
#include <vector>

#include "recalc_fixtures.h"

namespace willekeurig {

using namespace returndata;
namespace V = TVerkrijgerRec;

// splitmix64: small, fast and the same everywhere.
class Trekking {
 public:
  explicit Trekking(std::uint64_t zaad) : toestand_(zaad * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL) {}
  std::uint64_t Volgende() {
    std::uint64_t z = (toestand_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A whole number in [van, tot].
  std::int64_t Tussen(std::int64_t van, std::int64_t tot) {
    return van + static_cast<std::int64_t>(Volgende() % static_cast<std::uint64_t>(tot - van + 1));
  }
  // True in about procent of the draws.
  bool Kans(int procent) { return Tussen(0, 99) < procent; }

 private:
  std::uint64_t toestand_;
};

inline constexpr std::int32_t kVeldMaximum = 999999999;

// An amount of an estate line: mostly a household's, sometimes a fortune's,
// now and then the field maximum.
inline std::int32_t Bedrag(Trekking& t) {
  const int soort = static_cast<int>(t.Tussen(0, 99));
  if (soort < 70) return static_cast<std::int32_t>(t.Tussen(0, 2000000));
  if (soort < 95) return static_cast<std::int32_t>(t.Tussen(0, 50000000));
  if (soort < 98) return static_cast<std::int32_t>(t.Tussen(0, kVeldMaximum));
  return kVeldMaximum;
}

// What the generator chose, for the failure messages.
struct Beschrijving {
  int erfgenamen = 0;
  bool partner = false;
  bool wettelijk = false;
  std::vector<int> regels;  // the estate lines (specificatieregels) in use
  std::string tekst;
};

inline const char* const kCodes = "abcdefghijkl";

// Builds return number `zaad` into aangifte() (starting from an empty one).
inline Beschrijving Bouw(std::uint64_t zaad) {
  using namespace recalcfix;
  Trekking t(zaad);
  Beschrijving b;
  LegeAangifte();
  ReturnData& rd = aangifte();

  const int regels = static_cast<int>(t.Tussen(1, 4));
  // Now and then every line at the field maximum: more than the 32-bit
  // amounts can add up.
  const bool maximaal = t.Kans(3);
  for (int i = 1; i <= regels; ++i) {
    Bankrekening(i, maximaal ? kVeldMaximum : Bedrag(t));
    b.regels.push_back(i);
  }

  const int n = static_cast<int>(t.Tussen(1, 10));
  b.erfgenamen = n;
  b.partner = t.Kans(35);
  b.wettelijk = b.partner && t.Kans(50);

  if (b.partner) {
    const int jaar = static_cast<int>(t.Tussen(1925, 1995));
    const std::string geboren = "0101" + std::to_string(jaar);
    if (b.wettelijk) {
      // Statutory division: the partner and the children share equally.
      Partner(geboren.c_str(), 1, n + 1);
      rd.AangifteKeuzes.set(Keuze::Huwelijksvoorwaarden, t.Kans(50) ? "n" : "j");
      rd.AangifteKeuzes.set(Keuze::TestamentJN, "n");
      rd.AangifteTellers.set(Teller::AantalKinderen, n);
    } else {
      Partner(geboren.c_str(), static_cast<std::int32_t>(t.Tussen(0, 2)), 4);
      rd.AangifteKeuzes.set(Keuze::Huwelijksvoorwaarden, t.Kans(50) ? "n" : "j");
      rd.AangifteKeuzes.set(Keuze::TestamentJN, "j");
      rd.AangifteKeuzes.set(Keuze::HeelVermogenEen, "n");
      rd.AangifteKeuzes.set(Keuze::AndereVorm, t.Kans(50) ? "v" : "a");
      if (t.Kans(30)) {
        RecordView l = rd.LegatenLangstlevende.entry(1);
        l.set(TLegaatRec::Omschrijving, "Legaat partner");
        l.set(TLegaatRec::Waarde, static_cast<std::int32_t>(t.Tussen(1, 500000)));
        l.set(TLegaatRec::VrijVanRechten, t.Kans(50) ? "j" : "n");
      }
    }
  }

  // Shares: equal, uneven (numerators over a common denominator) or, for
  // some heirs, none (a legatee only).
  const int verdeling = static_cast<int>(t.Tussen(0, 2));
  for (int i = 1; i <= n; ++i) {
    char code[2] = {kCodes[t.Tussen(0, 11)], 0};
    if (b.wettelijk) code[0] = 'b';
    std::int32_t teller = 1, noemer = n;
    if (b.wettelijk) {
      noemer = n + 1;
    } else if (verdeling == 1) {
      teller = static_cast<std::int32_t>(t.Tussen(1, 9));
      noemer = 9 * n;
    } else if (verdeling == 2 && t.Kans(25)) {
      teller = 0;
      noemer = 0;
    }
    std::int32_t vgTeller = 0, vgNoemer = 0;
    if (b.partner && (b.wettelijk || t.Kans(50))) {
      vgTeller = 1;
      vgNoemer = n;
    }
    RecordView r = Verkrijger(i, code, teller, noemer, vgTeller, vgNoemer);
    const int legaten = static_cast<int>(t.Tussen(0, 2));
    for (int k = 1; k <= legaten; ++k)
      Legaat(r, k, static_cast<std::int32_t>(t.Tussen(1, t.Kans(80) ? 300000 : 5000000)), t.Kans(50) ? "j" : "n");
    if (n > 1 && t.Kans(15)) {
      const std::int32_t ander = static_cast<std::int32_t>(t.Tussen(1, n));
      LegaatLast(r, 1, static_cast<std::int32_t>(t.Tussen(1, 100000)), b.partner ? ander + 1 : ander);
    }
  }

  b.tekst = "zaad " + std::to_string(zaad) + ": " + std::to_string(n) + " erfgenamen, " +
            std::to_string(regels) + " regels" + (b.partner ? (b.wettelijk ? ", wettelijke verdeling" : ", partner") : "");
  return b;
}

}  // namespace willekeurig
