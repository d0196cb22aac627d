#include "ui/screens/checks/checkgroups.h"

namespace checks {

void ControleerOverlijdenEnEditie(TControle& c) { c.ZetK(); }

}  // namespace checks
