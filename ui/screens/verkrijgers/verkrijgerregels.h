#pragma once
// The acquirer dialog's rules as pure functions of the return: whether the
// partner switch is allowed, the caption, the help keyword and page title
// per page, and per page the states of its controls (run by the text
// refresh).
#include <string>
#include <vector>

#include "returndata/records/returndata.h"
#include "ui/screens/paginatabel/paginaregels.h"
#include "ui/screens/paginatabel/paginatabel.h"

namespace verkrijgers {

// The flags the recalculation sets that the rules read.
struct TDialoogVlaggen {
  bool erfbelastingPartner = false;  // the surviving partner counts as acquirer
  bool wettelijkeVerdeling = false;  // the legal division applies
  bool inGemeenschap = false;        // married/registered in community of property
};
TDialoogVlaggen HuidigeDialoogVlaggen();

// F4 is allowed: always on the partner record; on an acquirer when its
// category is not "h", "i" or "k" and it has a birth date.
bool PartnerMogelijk(const returndata::ReturnData& rd, int groep, int nummer);

// "Verkrijger nr. 2 (J. de Vries)" / "Partner verkrijger nr. 2 (...)": the
// number as the acquirer list shows it, the acquirer's own name.
std::string WieIsWie(const returndata::ReturnData& rd, int groep, int nummer, bool partnerTelt);

std::string HelpOnderwerp(int pagina);
std::string PaginaTitel(int pagina);

// The letter whose category label is highlighted: the category "a".."k",
// else "l".
char GemarkeerdeCategorie(const std::string& categorie);

// Page 0.
std::vector<paginatabel::TToestand> PersoonRegels(const returndata::ReturnData& rd, int groep, int nummer);
// Page 1 (ids of the tax lines hidden for the partner record included).
std::vector<paginatabel::TToestand> VerkrijgingRegels(const returndata::ReturnData& rd, int groep, int nummer,
                                                       const TDialoogVlaggen& vlaggen);
// The exemption text: Vrijstelling with thousands points, right-aligned as
// the computed amounts beside it are (paginatabel::BedragTekens()).
std::string VrijstellingTekst(std::int32_t vrijstelling);
// Page 3.
std::vector<paginatabel::TToestand> Legaat2Regels(int groep);
// Pages 4..6.
std::vector<paginatabel::TToestand> FictieRegels(const returndata::ReturnData& rd, int groep, int nummer,
                                                  const TDialoogVlaggen& vlaggen);
// Pages 8, 9 and 10: on the partner record every control of the page is
// hidden and the note shown; on an acquirer the reverse.
std::vector<paginatabel::TToestand> BorRegels(paginatabel::TPaginaRijen rijen, int groep, const std::string& notitie);

}  // namespace verkrijgers
