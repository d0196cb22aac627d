#include "ui/screens/checks/checkgroups.h"

namespace checks {

void ControleerLangstlevende(TControle& c) { (void)c; }

}  // namespace checks
