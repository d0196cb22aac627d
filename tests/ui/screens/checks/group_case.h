#pragma once
// One row of a group's table: a change to the clean return (which may
// recalculate or set a computed value), the mode, and the findings of the
// group's rules expected afterwards.
#include <functional>
#include <vector>

#include "returndata/calc/recalculation.h"
#include "tests/support/clean_return.h"
#include "tests/ui/screens/checks/findings.h"

namespace checks {

struct GroepGeval {
  const char* waarom;
  std::function<void(returndata::ReturnData&)> wijzig;
  Modus modus;
  std::vector<Vondst> verwacht;
};

inline void Herbereken() {
  ::HerberekenAangifte();
  ASSERT_TRUE(::HerberekeningGeldig());
}

// Runs each row on a fresh clean return and compares the findings numbered
// van..tot.
inline void DraaiGevallen(const std::vector<GroepGeval>& gevallen, int van, int tot,
                          const std::string& vandaag = "20092021") {
  for (const GroepGeval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    returndata::ReturnData& rd = checksfixture::schoneAangifte();
    g.wijzig(rd);
    EXPECT_EQ(Vondsten(g.modus, van, tot, vandaag), g.verwacht);
  }
}

inline constexpr Modus M0 = Modus::OpVerzoek;
inline constexpr Modus M1 = Modus::VoorAfdrukken;
inline constexpr Modus M2 = Modus::VoorVerzenden;

}  // namespace checks
