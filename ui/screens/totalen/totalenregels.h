#pragma once
// The totals screen's texts and enabling, as pure functions of the return
// and the partner flags the personal-data step set.
#include <string>
#include <utility>
#include <vector>

#include "returndata/records/returndata.h"
#include "ui/screens/paginatabel/paginaregels.h"

namespace totalen {

struct TTotalenVlaggen {
  bool gehuwdOfGeregistreerd = false;  // partner situation "1" or "2"
  bool inGemeenschap = false;          // a community of property exists
  bool erfbelastingPartner = false;    // partner situation "1", "2" or "3"
};
// The flags as the last personal-data step left them.
TTotalenVlaggen HuidigeVlaggen();

// The group the legitimate portion is shown for: "kinderen" or
// "(groot)ouders".
std::string PortieTekst(const returndata::ReturnData& rd);

// The two lines of the marital situation over the columns of pages 0 and 1.
std::pair<std::string, std::string> BurgerlijkeStaat(const returndata::ReturnData& rd, const TTotalenVlaggen& v);

// "Waarde van de woning in 2010" counts only for a deed dated before 2010.
bool Waarde2010Ingeschakeld(const returndata::ReturnData& rd);

// The states of all pages' controls (Windows-1252 texts).
std::vector<paginatabel::TToestand> TotalenRegels(const returndata::ReturnData& rd, const TTotalenVlaggen& v);

}  // namespace totalen
