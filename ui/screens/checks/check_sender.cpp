#include "ui/screens/checks/checkgroups.h"

namespace checks {

void ControleerVerzenderEnContactpersoon(TControle& c) { (void)c; }

}  // namespace checks
