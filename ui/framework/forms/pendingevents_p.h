#pragma once
// Pending events run from inside the forms' own steps (a dialog shown, a
// page switched): one run at a time for all forms.
#include <QCoreApplication>

namespace zylforms_detail {

// Runs pending events once; a call from inside another run (of any form)
// does nothing.
inline void VerwerkWachtende() {
  static bool bezig = false;
  if (bezig) return;
  bezig = true;
  struct Vrij {
    ~Vrij() { bezig = false; }
  } vrij;
  QCoreApplication::processEvents();
}

}  // namespace zylforms_detail
