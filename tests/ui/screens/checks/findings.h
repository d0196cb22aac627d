#pragma once
// What the group tests compare: the rule number and kind of each finding of
// a run on the program's return, restricted to the rules of one group so
// that a later group's rules do not disturb a group's table.
#include <cstdint>
#include <ostream>
#include <vector>

#include "returndata/records/returndata.h"
#include "ui/screens/checks/checkengine.h"

namespace checks {

struct Vondst {
  int nummer;
  std::uint16_t soort;
  bool operator==(const Vondst&) const = default;
};

inline void PrintTo(const Vondst& v, std::ostream* os) { *os << "{" << v.nummer << ", " << v.soort << "}"; }

// The findings with a number from van to tot (inclusive), in order.
inline std::vector<Vondst> Vondsten(const Uitkomst& u, int van, int tot) {
  std::vector<Vondst> uit;
  for (const Melding& m : u.meldingen)
    if (m.nummer >= van && m.nummer <= tot) uit.push_back({m.nummer, m.soort});
  return uit;
}

inline std::vector<Vondst> Vondsten(Modus modus, int van, int tot, const std::string& vandaag = "20092021") {
  return Vondsten(Controleer(returndata::aangifte(), modus, vandaag), van, tot);
}

// The text of the first finding of a rule ("" when it did not fire).
inline std::string TekstVan(const Uitkomst& u, int nummer) {
  for (const Melding& m : u.meldingen)
    if (m.nummer == nummer) return m.tekst;
  return {};
}

}  // namespace checks
