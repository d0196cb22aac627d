#pragma once
// The page tables of the partner dialog TfEchtDlg: the surviving partner of
// the deceased as acquirer. The partner has no acquirer record: the pages
// bind person and address entry 2, entries of the return's choices, texts
// and counters, and the return's own partner blocks (legacies, insurances,
// pensions, business shares...), which have the entry layouts of the
// acquirer record's tables.
#include <string>
#include <vector>

#include "ui/screens/paginatabel/tabelscherm.h"

namespace partner {

inline constexpr int kAantalEchtPaginas = 10;

// The tab captions, in page order.
const std::vector<std::string>& EchtTabTeksten();
// The ten pages (name = the page's caption in the form).
std::vector<paginatabel::TPaginaDef> EchtPaginas();

}  // namespace partner
