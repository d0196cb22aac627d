#include "app/wachtmelding.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QThread>
#include <QVBoxLayout>

#include "platform/qt/qtmessages.h"

namespace boedix {

QString WachtMeldingTekst(TWachtOp op) {
  if (op == TWachtOp::Bereikbaar)
    return QStringLiteral(
        "Boedix2021 is al gestart, maar deze start kan het programma nog niet bereiken. Deze start wacht op het "
        "programma dat al draait.");
  return QStringLiteral(
      "Boedix2021 is al gestart, maar het programma reageert nog niet. Deze start wacht op het programma dat al "
      "draait.");
}

namespace {

// A box as the start's other messages are, without a button: it goes by
// itself. The moving bar shows that the start still waits.
std::unique_ptr<QDialog> MaakVenster(TWachtOp op) {
  // The start's only window: kept above the running program's windows, which
  // a window manager that guards the focus would otherwise put over it.
  auto venster = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
  venster->setObjectName(QStringLiteral("WachtMelding"));
  venster->setWindowTitle(QStringLiteral("Boedix2021"));
  // The start closes it once its wait ends: a message shown meanwhile does
  // not go with it.
  venster->setProperty(platform::qt::kWijktVoorMeldingen, true);
  auto* icoon = new QLabel(venster.get());
  const int maat = venster->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, venster.get());
  icoon->setPixmap(venster->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(maat, maat));
  icoon->setAlignment(Qt::AlignTop);
  auto* tekst = new QLabel(WachtMeldingTekst(op), venster.get());
  tekst->setObjectName(QStringLiteral("WachtTekst"));
  tekst->setWordWrap(true);
  tekst->setMinimumWidth(tekst->fontMetrics().averageCharWidth() * 48);
  auto* balk = new QProgressBar(venster.get());
  balk->setRange(0, 0);
  balk->setTextVisible(false);
  auto* rechts = new QVBoxLayout;
  rechts->addWidget(tekst);
  rechts->addWidget(balk);
  auto* rij = new QHBoxLayout(venster.get());
  rij->addWidget(icoon);
  rij->addLayout(rechts, 1);
  rij->setSpacing(venster->fontMetrics().averageCharWidth() * 2);
  return venster;
}

bool OpVensterDraad() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  return app && QThread::currentThread() == app->thread();
}

}  // namespace

TWachtMelding::TWachtMelding(int naMs) : naMs_(naMs) { klok_.start(); }

TWachtMelding::~TWachtMelding() = default;

void TWachtMelding::Tik(TWachtOp op) {
  if (gesloten_ || bezig_) return;
  if (!venster_) {
    if (klok_.elapsed() < naMs_ || !OpVensterDraad()) return;
    op_ = op;
    venster_ = MaakVenster(op);
    venster_->show();
  } else if (op != op_) {
    // What the start waits for changed (reached, then not answering).
    op_ = op;
    if (auto* tekst = venster_->findChild<QLabel*>(QStringLiteral("WachtTekst"))) tekst->setText(WachtMeldingTekst(op));
  }
  // Shown, painted and moved as the window system asks. Nothing in the box
  // leads back into the wait, and it is never entered twice.
  bezig_ = true;
  QCoreApplication::processEvents();
  bezig_ = false;
}

void TWachtMelding::Sluit() {
  gesloten_ = true;
  venster_.reset();
}

}  // namespace boedix
