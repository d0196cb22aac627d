#include "foundation/meldingen_p.h"

namespace foundation_detail {

int meld(const std::string& tekst, platform::MsgKind soort, unsigned knoppen, int helpContext,
         bool alleenLog) {
  if (alleenLog) return 1;
  return platform::messages().show(tekst, soort, knoppen, helpContext);
}

}  // namespace foundation_detail
