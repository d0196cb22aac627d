#pragma once
// The field tables of the other-questions screen's five pages.
#include <vector>

#include "ui/screens/paginatabel/tabelscherm.h"

namespace overig {

inline constexpr int kPaginaAfdrukkeuzes = 0;
inline constexpr int kPaginaToelichting1 = 1;
inline constexpr int kPaginaToelichting2 = 2;
inline constexpr int kPaginaBijzonder = 3;
inline constexpr int kPaginaBijlagen = 4;
inline constexpr int kAantalPaginas = 5;

// The free-text block a page's paste button fills (1 or 3); 0: none.
int PlakBlok(int pagina);

std::vector<paginatabel::TPaginaDef> OverigPaginas();

}  // namespace overig
