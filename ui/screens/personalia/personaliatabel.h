#pragma once
// The five pages of the personal-data screen as page tables: the deceased
// and the partner situation, the children and the absence of a will, the
// content of the will, the notary and the executor, and the sender and the
// contact person.
#include <vector>

#include "ui/screens/paginatabel/tabelscherm.h"

namespace personalia {

inline constexpr int kPaginaOverledene = 0;
inline constexpr int kPaginaTestamentOfNiet = 1;
inline constexpr int kPaginaInhoudTestament = 2;
inline constexpr int kPaginaNotaris = 3;
inline constexpr int kPaginaCorrespondentie = 4;
inline constexpr int kAantalPaginas = 5;

std::vector<paginatabel::TPaginaDef> PersonaliaPaginas();

// Page title and help topic of a page ("" outside 0..4).
const char* PaginaTitel(int pagina);
const char* HelpOnderwerp(int pagina);

}  // namespace personalia
