#include "foundation/meldingen_p.h"

#include "foundation/logfile.h"

namespace foundation_detail {

int meld(const std::string& tekst, platform::MsgKind soort, unsigned knoppen, int helpContext,
         bool alleenLog) {
  return wtAlg32::ErrorMessage(tekst, soort, knoppen, helpContext, alleenLog);
}

}  // namespace foundation_detail
