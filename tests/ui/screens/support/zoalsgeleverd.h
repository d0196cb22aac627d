#pragma once
// The program as it ships: its start makes only the first page before the
// window is painted; the other pages and screens follow when first needed or
// one per turn of the event loop after the first paint. A test that holds
// one of these runs in that mode; the mode is off again when it ends.
#include "ui/framework/forms/zylhoofdform.h"

namespace zoalsgeleverd {

struct ZoalsGeleverd {
  explicit ZoalsGeleverd(bool later = true) { TZylHoofdForm::ZetSchermenNaEersteTekening(later); }
  ~ZoalsGeleverd() { TZylHoofdForm::ZetSchermenNaEersteTekening(false); }
  ZoalsGeleverd(const ZoalsGeleverd&) = delete;
  ZoalsGeleverd& operator=(const ZoalsGeleverd&) = delete;
};

}  // namespace zoalsgeleverd
