/*
 * Keeps one busy window for all callers in a guarded pointer. ToonBezigMelding makes it on first
 * use, and later calls only replace its text. Each call handles pending events, so the window can
 * be drawn while the caller goes on working. SluitBezigMelding has to be called when that work
 * ends.
 */
#include "ui/framework/dialogs/bezigmelding.h"

#include <QApplication>
#include <QFrame>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/controls/zyllabel.h"
#include "ui/framework/dialogs/paneelvenster.h"

TfrmBezigMelding::TfrmBezigMelding(QWidget* eigenaar)
    : QWidget(eigenaar, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("TFRMBEZIGMELDING"));
  const TPaneelVenster paneelVenster = BouwPaneelVenster(this, QMargins(12, 10, 12, 10));
  QFrame* paneel = paneelVenster.paneel;
  QVBoxLayout* binnen = paneelVenster.indeling;
  melding_ = new TNewLabel(paneel);
  melding_->setObjectName(QStringLiteral("LMelding"));
  melding_->setAlignment(Qt::AlignCenter);
  binnen->addWidget(melding_);
}

void TfrmBezigMelding::ZetMelding(const std::string& tekst) {
  melding_->SetCaption(tekst);
  adjustSize();
  // The fitted width has a floor of 224: a fit of 150 becomes 224, one of 300 stays 300.
  resize(std::max(width(), 224), height());
}

std::string TfrmBezigMelding::Melding() const { return melding_->Caption(); }

namespace {
// A guarded pointer: a window freed by its owner is forgotten by itself.
QPointer<TfrmBezigMelding> venster_;
}  // namespace

namespace bbBezigMelding {

void ToonBezigMelding(const std::string& tekst) {
  if (!venster_) venster_ = new TfrmBezigMelding(QApplication::activeWindow());
  venster_->ZetMelding(tekst);
  venster_->show();
  venster_->raise();
  // User input is left queued, so a click cannot start other work inside this call.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SluitBezigMelding() {
  if (!venster_) return;
  TfrmBezigMelding* v = venster_.data();
  // Forgotten before the close, so Venster() already gives nullptr to code that runs during it.
  venster_ = nullptr;
  v->close();
  delete v;
}

TfrmBezigMelding* Venster() { return venster_.data(); }

}  // namespace bbBezigMelding
