/*
 * Moves status callbacks onto the relay object's own thread and runs the status processing there,
 * one round at a time. Terugroep only posts a queued call; Verwerk does the work and folds calls
 * that arrive during a round into one more round.
 */
#include "xbrl/sending/gui/terugroeprelais.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylform.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "xbrl/sending/tvmformdll.h"

namespace Tvm {

std::atomic<TTvmTerugroepRelais*> TTvmTerugroepRelais::huidig_{nullptr};

TTvmTerugroepRelais::TTvmTerugroepRelais(QObject* ouder) : QObject(ouder) { huidig_.store(this); }

TTvmTerugroepRelais::~TTvmTerugroepRelais() {
  TTvmTerugroepRelais* ik = this;
  // Clears the pointer only if it still names this relay, so destroying an older one leaves a
  // newer one in place.
  huidig_.compare_exchange_strong(ik, nullptr);
}

TTvmTerugroepRelais* TTvmTerugroepRelais::Huidig() { return huidig_.load(); }

void TTvmTerugroepRelais::Terugroep() {
  TTvmTerugroepRelais* relais = huidig_.load();
  if (!relais) return;
  // Queued even when called on the relay's own thread, so the caller returns before any processing
  // starts.
  QMetaObject::invokeMethod(relais, &TTvmTerugroepRelais::Verwerk, Qt::QueuedConnection);
}

void TTvmTerugroepRelais::Verwerk() {
  // True when a nested event loop delivers a call during a round. Three such calls still give only
  // one extra round.
  if (bezig_) {
    nogEens_ = true;
    return;
  }
  bezig_ = true;
  do {
    // Cleared before the work, so a call during the round sets it again and is not lost.
    nogEens_ = false;
    ++updates_;
    // No exception leaves the event loop.
    ZylForms::Afgeschermd("Verzendstatus verwerken", [] { TTvmFormDLL::VerwerkTVMStatus(); });
  } while (nogEens_);
  bezig_ = false;
}

TTvmTerugroepRelais* InstalleerTvmRelais() {
  // An existing relay is reused, so calling this again adds no second one. A new relay is owned by
  // the application object, which must therefore exist already.
  auto* relais = TTvmTerugroepRelais::Huidig();
  if (!relais) relais = new TTvmTerugroepRelais(QCoreApplication::instance());
  TvmFormDLL().VerwerkProc = &TTvmTerugroepRelais::Terugroep;
  ZetNaStatusUpdate([] {
    if (::HoofdForm) ::HoofdForm->UpdateHuidigeSubForm(false);
    // Pending window messages, behind the relay's guard: a callback that
    // comes in meanwhile is remembered, not run inside this one.
    QCoreApplication::processEvents();
  });
  return relais;
}

}  // namespace Tvm
