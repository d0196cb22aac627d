#pragma once
// Values the checks judge that the recalculation does not keep in the
// return: derived here from the records and the personal-data step's flags
// each time the checks run.
#include "returndata/records/returndata.h"

namespace checks {

// The statutory division applies without a will: will made "n", married or
// registered partner, and children (AangifteTellers[99], all children).
bool WettelijkeVerdelingZonderTestament(const returndata::ReturnData& rd);

// The sum of the acquirers' fractional shares: every acquirer of list 0 in
// the return with a denominator above 0, and the surviving partner's share
// ([116] / [117]) when the partner counts as an acquirer.
long double SomBreukdelen(const returndata::ReturnData& rd);

}  // namespace checks
