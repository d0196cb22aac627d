// Return checks: the surviving partner as acquirer.
#include "ui/screens/checks/checkgroups.h"

namespace checks {

void ControleerPartnerAlsVerkrijger(TControle& c) { (void)c; }

}  // namespace checks
