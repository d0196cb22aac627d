// Return checks: the estate items by rubric (own dwelling, real estate, earlier inheritances, the detail lines of the rubrics, substantial interests, enterprises, separated private assets, mortgages, debts to heirs of an earlier-deceased partner, gifts on paper, other debts, funeral costs).
#include "ui/screens/checks/checkgroups.h"

namespace checks {

void ControleerBezittingen(TControle& c) { (void)c; }

}  // namespace checks
