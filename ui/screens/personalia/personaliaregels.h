#pragma once
// The enabling, visibility and text rules of the personal-data screen's
// pages: pure functions of the return and the partner flags of the
// personal-data step. Every one-character answer is compared after ASCII
// lower-casing (a file holding "J" acts as "j").
#include <string>
#include <vector>

#include "returndata/records/returndata.h"
#include "ui/screens/paginatabel/paginaregels.h"

namespace personalia {

struct TPartnerVlaggen {
  bool erfbelastingPartner = false;    // partner situation "1", "2" or "3"
  bool gehuwdOfGeregistreerd = false;  // "1" or "2"
  bool partnerEnKinderen = false;      // married or registered, and children
};
// The flags as the last personal-data step left them.
TPartnerVlaggen HuidigeVlaggen();

std::vector<paginatabel::TToestand> RegelsPagina0(const returndata::ReturnData& rd, const TPartnerVlaggen& v);
std::vector<paginatabel::TToestand> RegelsPagina1(const returndata::ReturnData& rd, const TPartnerVlaggen& v);
std::vector<paginatabel::TToestand> RegelsPagina2(const returndata::ReturnData& rd, const TPartnerVlaggen& v);
std::vector<paginatabel::TToestand> RegelsPagina3(const returndata::ReturnData& rd, const TPartnerVlaggen& v);
std::vector<paginatabel::TToestand> RegelsPagina4(const returndata::ReturnData& rd, const TPartnerVlaggen& v);
// The page's rules; none for a page outside 0..4.
std::vector<paginatabel::TToestand> PersonaliaRegels(int pagina, const returndata::ReturnData& rd,
                                                     const TPartnerVlaggen& v);

// The main window's items that page 0 switches.
struct THoofdItems {
  bool importPersonalia = false;
  bool importBezit = false;
};
THoofdItems HoofdItemsPagina0(const returndata::ReturnData& rd, const TPartnerVlaggen& v);

// "Verzenden" is enabled exactly when the date of death lies in 2021.
bool VerzendenMogelijk(const returndata::ReturnData& rd);

// The answer lower-cased.
std::string Antwoord(const returndata::ReturnData& rd, returndata::KeuzeNr n);

}  // namespace personalia
