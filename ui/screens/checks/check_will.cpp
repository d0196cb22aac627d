#include "ui/screens/checks/checkgroups.h"

namespace checks {

void ControleerTestamentEnNotaris(TControle& c) { (void)c; }

}  // namespace checks
