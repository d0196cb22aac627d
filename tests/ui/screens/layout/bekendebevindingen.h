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
  };
  return rijen;
}

}  // namespace layoutwandeling
