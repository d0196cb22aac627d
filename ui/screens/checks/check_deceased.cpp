#include "ui/screens/checks/checkgroups.h"

namespace checks {

void ControleerOverledene(TControle& c) { (void)c; }

}  // namespace checks
