// Page lists as typed in the editor's print dialog.
#include <gtest/gtest.h>

#include "print/output/paginakeuze.h"

namespace {

// Pages keep the order in which they were typed and a repeat is dropped: "3,3,1-3" gives 3 first,
// then only 1 and 2 from the range.
TEST(PaginaKeuze, Table) {
  struct Geval {
    const char* tekst;
    std::vector<int> paginas;  // empty: refused
  };
  const Geval gevallen[] = {
      {"1,3-5,8,9", {1, 3, 4, 5, 8, 9}},
      {" 2 , 4 - 5 ", {2, 4, 5}},
      {"3,3,1-3", {3, 1, 2}},
      {"7", {7}},
      {"5-3", {}},
      {"a", {}},
      {"", {}},
      {"0", {}},
      {"1,,2", {}},
      {"1-", {}},
      {"-2", {}},
      {"1-2-3", {}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.tekst);
    if (g.paginas.empty()) {
      try {
        LeesPaginaKeuze(g.tekst);
        // ADD_FAILURE lets the remaining rows run, where FAIL would return from the test.
        ADD_FAILURE() << "accepted";
      } catch (const ERtfFout& e) {
        EXPECT_EQ(std::string(e.what()), std::string("Ongeldige paginakeuze: ") + g.tekst);
      }
    } else {
      EXPECT_EQ(LeesPaginaKeuze(g.tekst), g.paginas);
    }
  }
}

}  // namespace
