#include "xbrl/sending/gui/tvmvoortgang.h"

#include <QApplication>
#include <QProgressDialog>

#include "platform/qt/qtcodec.h"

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
  venster_ = std::make_unique<QProgressDialog>(platform::qt::toQString(titel), QString(), 0, aantal < 1 ? 1 : aantal,
                                               QApplication::activeWindow());
  if (stopKnop) venster_->setCancelButtonText("Stop");
  venster_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  venster_->setMinimumDuration(0);
  venster_->setValue(0);
}

void TTvmVoortgangQt::VolgendeStap() {
  if (venster_) venster_->setValue(venster_->value() + 1);
}

void TTvmVoortgangQt::SluitVoortgang() { venster_.reset(); }

void InstalleerTvmVoortgang() {
  static TTvmVoortgangQt voortgang;
  ZetVoortgang(&voortgang);
}

}  // namespace Tvm
