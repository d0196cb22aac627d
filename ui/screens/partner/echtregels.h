#pragma once
// The partner dialog's rules as pure functions of the return: the help
// keyword and page title per page, the states of page 0's controls (by the
// settlement and the legal division), those of the legacy page's usufruct
// command, and the marginal-rate text of the tax page.
#include <cstdint>
#include <string>
#include <vector>

#include "returndata/records/returndata.h"
#include "ui/screens/paginatabel/paginaregels.h"

namespace partner {

// The flags of the personal-data step that the rules read.
struct TEchtVlaggen {
  bool erfbelastingPartner = false;  // the surviving partner counts as acquirer
  bool wettelijkeVerdeling = false;  // the legal division applies
};
TEchtVlaggen HuidigeEchtVlaggen();

std::string EchtHelpOnderwerp(int pagina);
std::string EchtPaginaTitel(int pagina);

// Page 0: the invalid-BSN mark, the age, the share caption, the panel of the
// parental (or legal) division with the mark of a provisional life table
// beside the surviving years, and the lines the settlement shows.
std::vector<paginatabel::TToestand> EchtVerkrijgingRegels(const returndata::ReturnData& rd, const TEchtVlaggen& vlaggen);

// The command "Betaalt belasting van" and its choice: only for the
// settlements "2" and "3".
bool BetaaltBelastingMogelijk(const returndata::ReturnData& rd);
// Page 1.
std::vector<paginatabel::TToestand> EchtLegaatRegels(const returndata::ReturnData& rd);

// "Marginaal tarief: 20%" for a taxable amount of 1 or more (tariff group
// 1); empty otherwise. Windows-1252.
std::string MarginaalTekst(std::int32_t belastbaar);

}  // namespace partner
