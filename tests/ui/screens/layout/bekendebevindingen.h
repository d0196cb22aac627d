#pragma once
// The layout walk's expected findings: rows of page, control and kind ("*"
// and "?" match any text) that do not fail the walk. A row names work that
// is still open; when that work is done the row goes, and the walk prints
// every row it no longer sees.
#include <vector>

namespace layoutwandeling {

struct BekendeBevinding {
  const char* pagina;
  const char* control;
  const char* soort;  // "overlap", "afgekapt", "onbereikbaar", "te groot"
};

inline const std::vector<BekendeBevinding>& BekendeBevindingen() {
  static const std::vector<BekendeBevinding> rijen = {
      // The grids of the page tables show no column headings yet: the
      // tables do not carry them. A row goes when its grid's headings come.
      {"*", "KgInTeBrengen", "zonder koppen"},
      {"*", "kgEenmaligeUitkeringLv", "zonder koppen"},
      {"*", "kgPensioenBlok", "zonder koppen"},
      {"*", "kgfictieBezit", "zonder koppen"},
      {"*", "KgLeveringen", "zonder koppen"},
      {"*", "KgOvernamebeding", "zonder koppen"},
      {"*", "KgOvernameABzonder", "zonder koppen"},
      {"*", "KgOvernameABMetBor", "zonder koppen"},
      {"*", "KgOvernameOnderneming", "zonder koppen"},
      {"*", "KgApv", "zonder koppen"},
      {"*", "kgElders", "zonder koppen"},
      {"*", "KgLandgoederen", "zonder koppen"},
      {"*", "KgWoningFictie", "zonder koppen"},
  };
  return rijen;
}

}  // namespace layoutwandeling
