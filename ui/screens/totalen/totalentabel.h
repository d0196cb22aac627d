#pragma once
// The field tables of the totals screen's eight pages, and the page
// captions, table-of-contents texts and titles.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/screens/paginatabel/tabelscherm.h"

namespace totalen {

inline constexpr int kPaginaOverzicht = 0;
inline constexpr int kPaginaNalatenschap = 1;
inline constexpr int kPaginaFicties1 = 2;
inline constexpr int kPaginaFicties2 = 3;
inline constexpr int kPaginaFicties3 = 4;
inline constexpr int kPaginaFicties4 = 5;
inline constexpr int kPaginaGeweigerd = 6;
inline constexpr int kPaginaBijzonder = 7;
inline constexpr int kAantalPaginas = 8;

// The values the screen shows that are not fields of the return: the other
// costs charged to the estate as a positive amount, and the display number
// (1..3) of the separated private assets shown on page 5.
struct TSchermWaarden {
  std::int32_t kostenNalatenschap = 0;
  std::int32_t apvVolgnummer = 1;
};

std::vector<paginatabel::TPaginaDef> TotalenPaginas(TSchermWaarden& waarden);

// The descriptive text of a page's table-of-contents entry.
std::string TocTekst(int pagina);
// The page title shown above the screen.
std::string PaginaTitel(int pagina);

// A label with a page path: its control name and the estate screen's
// rubric it leads to.
struct TRubriekLink {
  const char* label;
  const char* link;
};
const std::vector<TRubriekLink>& RubriekLinks();

}  // namespace totalen
