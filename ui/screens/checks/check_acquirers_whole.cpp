#include "ui/screens/checks/checkgroups.h"

namespace checks {

void ControleerVerkrijgersGeheel(TControle& c) { (void)c; }

}  // namespace checks
