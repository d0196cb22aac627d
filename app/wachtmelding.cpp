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

QString WachtMeldingTekst() {
  return QStringLiteral(
      "Boedix2021 is al gestart, maar het programma reageert nog niet. Deze start wacht op het programma dat al "
      "draait.");
}

namespace {

// A box as the start's other messages are, without a button: it goes by
// itself. The moving bar shows that the start still waits.
std::unique_ptr<QDialog> MaakVenster() {
  auto venster = std::make_unique<QDialog>();
  venster->setObjectName(QStringLiteral("WachtMelding"));
  venster->setWindowTitle(QStringLiteral("Boedix2021"));
  // The start closes it once its wait ends: a message shown meanwhile does
  // not go with it.
  venster->setProperty(platform::qt::kWijktVoorMeldingen, true);
  auto* icoon = new QLabel(venster.get());
  const int maat = venster->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, venster.get());
  icoon->setPixmap(venster->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(maat, maat));
  icoon->setAlignment(Qt::AlignTop);
  auto* tekst = new QLabel(WachtMeldingTekst(), venster.get());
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

void TWachtMelding::Tik() {
  if (gesloten_ || bezig_) return;
  if (!venster_) {
    if (klok_.elapsed() < naMs_ || !OpVensterDraad()) return;
    venster_ = MaakVenster();
    venster_->show();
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
