#pragma once
// Scenarios for the check groups: the clean return, one change, one mode,
// and the findings of the rules under test as (rule, kind) pairs.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "returndata/records/returndata.h"
#include "tests/support/clean_return.h"
#include "ui/screens/checks/checkengine.h"

namespace checks::testcases {

struct Vondst {
  int nummer;
  std::uint16_t soort;
  bool operator==(const Vondst&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Vondst& v) {
  return os << "(" << v.nummer << ", " << v.soort << ")";
}

inline constexpr Modus M0 = Modus::OpVerzoek;
inline constexpr Modus M1 = Modus::VoorAfdrukken;
inline constexpr Modus M2 = Modus::VoorVerzenden;
inline constexpr std::uint16_t K2 = kSoortInfo, K7 = kSoortOngebruikelijk, K8 = kSoortWaarschuwing,
                               K9 = kSoortFout;

// The findings whose rule lies in [van, tot], in their order.
inline std::vector<Vondst> Vondsten(const Uitkomst& u, int van, int tot) {
  std::vector<Vondst> uit;
  for (const Melding& m : u.meldingen)
    if (m.nummer >= van && m.nummer <= tot) uit.push_back({m.nummer, m.soort});
  return uit;
}

// The findings of one rule.
inline std::vector<Melding> MeldingenVan(const Uitkomst& u, int nummer) {
  std::vector<Melding> uit;
  for (const Melding& m : u.meldingen)
    if (m.nummer == nummer) uit.push_back(m);
  return uit;
}

struct Geval {
  const char* waarom;
  std::function<void(returndata::ReturnData&)> wijzig;
  Modus modus;
  std::vector<Vondst> verwacht;
};

// The clean return with one change, checked on 20-09-2021.
inline Uitkomst ControleerNa(const std::function<void(returndata::ReturnData&)>& wijzig, Modus modus) {
  returndata::ReturnData& rd = checksfixture::schoneAangifte();
  wijzig(rd);
  return Controleer(rd, modus, "20092021");
}

// Runs each case and compares the findings of rules [van, tot] and of a
// group that stopped (904).
inline void ToetsGevallen(const std::vector<Geval>& gevallen, int van, int tot) {
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const Uitkomst u = ControleerNa(g.wijzig, g.modus);
    std::vector<Vondst> gevonden = Vondsten(u, van, tot);
    for (const Vondst& v : Vondsten(u, 904, 904)) gevonden.push_back(v);
    EXPECT_EQ(gevonden, g.verwacht);
  }
}

}  // namespace checks::testcases
