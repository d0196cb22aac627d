// Rules 1..4: the date of death against the edition and the mode.
#include "returndata/records/scalarfields.h"
#include "tests/ui/screens/checks/group_case.h"

namespace checks {
namespace {

using namespace returndata;

// The lambda keeps the pointer, not a copy of the text, so the argument must outlive the case
// list; the string literals passed below do. The date is set before the recalculation, so whatever
// that derives from it starts from the new date.
auto Overlijden(const char* datum) {
  return [datum](ReturnData& rd) {
    rd.AangifteTeksten.set(Tekst::Overlijdensdatum, datum);
    Herbereken();
  };
}

// Dates are written as ddmmyyyy. The edge between rules 3 and 4 is tested on both sides: 31122017
// gives 3, one day later 01012018 gives 4. The closing 1 and 4 bound the rules looked at.
TEST(ControleOverlijdensdatum, Gevallen) {
  DraaiGevallen(
      {
          {"no date of death: 3 always blocks", Overlijden(""), M0, {{3, 9}}},
          {"no date of death before sending: also 1", Overlijden(""), M2, {{1, 9}, {3, 9}}},
          {"death in 2020: 4 as a warning", Overlijden("15062020"), M0, {{4, 8}}},
          {"death in 2020 before sending: 4 blocks, and 1", Overlijden("15062020"), M2, {{1, 9}, {4, 9}}},
          {"death in 2017: 3 only", Overlijden("31122017"), M0, {{3, 9}}},
          {"first day of 2018: 4, not 3", Overlijden("01012018"), M0, {{4, 8}}},
          {"death in 2021 before printing: 2", Overlijden("15032021"), M1, {{2, 8}}},
          {"death in 2021 on request: nothing", Overlijden("15032021"), M0, {}},
          {"death in 2021 before sending: nothing", Overlijden("15032021"), M2, {}},
          {"death in 2009 before sending: 1 and 3 (80 is the next group's)", Overlijden("15062009"), M2, {{1, 9}, {3, 9}}},
      },
      1, 4);
}

// The two spaces before the line break belong to the expected text.
TEST(ControleOverlijdensdatum, TekstVanRegel2) {
  checksfixture::schoneAangifte();
  const Uitkomst u = Controleer(aangifte(), Modus::VoorAfdrukken, "20092021");
  EXPECT_EQ(TekstVan(u, 2),
            "Afdruk is verzendverslag en mag formeel niet worden ingestuurd.  \r\n"
            "Overlijdens vanaf 01-10-2019 moeten digitaal worden verzonden");
}

}  // namespace
}  // namespace checks
