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
      // Still open: grids cut off inside an estate or totals page.
      {"\\Bezit\\*", "*", "onbereikbaar"},
      {"\\Totalen\\Ficties 2", "kgVruchtgebruikBezit", "onbereikbaar"},
      // The estate overview in the smallest window: its rows and grids.
      {"hoofdvenster op de kleinste maat", "KgBEzit", "onbereikbaar"},
      // The sending module's storage-area dialog: its labels.
      {"TfrmBapiOpslaggebieden *", "LDir*", "afgekapt"},
      {"TfrmBapiOpslaggebieden *", "LTVM", "afgekapt"},
  };
  return rijen;
}

}  // namespace layoutwandeling
