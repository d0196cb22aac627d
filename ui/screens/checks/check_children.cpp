// Return checks: the number of children.
#include "ui/screens/checks/checkgroups.h"

namespace checks {

void ControleerKinderen(TControle& c) { (void)c; }

}  // namespace checks
