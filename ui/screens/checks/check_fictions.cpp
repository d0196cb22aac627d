// Return checks: the fictions of the totals screen.
#include "ui/screens/checks/checkgroups.h"

namespace checks {

void ControleerFicties(TControle& c) { (void)c; }

}  // namespace checks
