#include "xbrl/sending/gui/tvmvoortgang.h"

#include <QApplication>

#include "ui/framework/dialogs/voortgang.h"

namespace Tvm {

TTvmVoortgangQt::TTvmVoortgangQt() = default;

TTvmVoortgangQt::~TTvmVoortgangQt() {
  while (zandlopers_ > 0) ZandloperUit();
}

void TTvmVoortgangQt::ZandloperAan() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ++zandlopers_;
}

void TTvmVoortgangQt::ZandloperUit() {
  if (zandlopers_ == 0) return;
  QApplication::restoreOverrideCursor();
  --zandlopers_;
}

void TTvmVoortgangQt::InitVoortgang(const std::string& titel, int aantal, bool stopKnop) {
  ::InitVoortgang(titel, aantal, stopKnop);
  open_ = true;
}

void TTvmVoortgangQt::VolgendeStap() {
  // Only within a run of this hand-over: a step after the close would open
  // the window again from its remembered state.
  if (open_) bbShowVoortGang::ZetVoortgang(0);
}

void TTvmVoortgangQt::SluitVoortgang() {
  open_ = false;
  bbShowVoortGang::SluitVoortgang();
}

void InstalleerTvmVoortgang() {
  static TTvmVoortgangQt voortgang;
  ZetVoortgang(&voortgang);
}

}  // namespace Tvm
