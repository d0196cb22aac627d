#pragma once
// The program as it ships: its start makes only the first page before the
// window is painted; the other pages and screens follow when first needed or
// one per turn of the event loop after the first paint. A test that holds
// one of these runs in that mode; the mode is off again when it ends.
#include <QTest>

#include "tests/support/wachttot.h"
#include "ui/framework/forms/zylhoofdform.h"

namespace zoalsgeleverd {

struct ZoalsGeleverd {
  explicit ZoalsGeleverd(bool later = true) { TZylHoofdForm::ZetSchermenNaEersteTekening(later); }
  ~ZoalsGeleverd() { TZylHoofdForm::ZetSchermenNaEersteTekening(false); }
  ZoalsGeleverd(const ZoalsGeleverd&) = delete;
  ZoalsGeleverd& operator=(const ZoalsGeleverd&) = delete;
};

// Every registered screen is made: after the first paint the program makes
// one per turn of the event loop, and until then a screen's pages are not in
// the table of contents or the tree. A test that walks the whole table waits
// for this first; a page step makes its own target screen in any case.
inline bool SchermenGemaakt(const TZylHoofdForm& hoofd) {
  for (int i = 0; i < hoofd.AantalGeregistreerd(); ++i)
    if (!hoofd.GetSubForm(hoofd.RegistratieNaam(i))) return false;
  return true;
}
[[nodiscard]] inline bool WachtOpAlleSchermen(const TZylHoofdForm& hoofd) {
  return WachtTot([&] { return SchermenGemaakt(hoofd); });
}

}  // namespace zoalsgeleverd
