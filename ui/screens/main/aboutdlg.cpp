#include "ui/screens/main/aboutdlg.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>

#include "foundation/gui/screen.h"
#include "foundation/inifile.h"
#include "platform/qt/qtmessages.h"

int SplashSchakelaar() {
  try {
    TIniFile ini("Morvane.ini");
    return ini.ReadInteger("Boedix2021", "SplashScreen", -1);
  } catch (const std::exception&) {
    return -1;
  }
}

const char* const TAboutDlg::RechtenTekst = "\xA9 Morvane Software B.V. 1996-2021";
const char* const TAboutDlg::MedewerkingTekst =
    "het ontwikkelteam, de fiscale redactie en de testers van de belastingadviespraktijken";

namespace {
// The program's picture, in the colours of the box, painted where it
// stands (548 x 322).
void TekenPlaatje(QPainter& schilder) {
  const QRect vlak(0, 0, 548, 322);
  QLinearGradient verloop(0, 0, 548, 322);
  verloop.setColorAt(0.0, QColor(147, 45, 186));
  verloop.setColorAt(1.0, QColor(60, 12, 90));
  // In bands: Qt fills a taller area with a gradient on a pool of threads,
  // and starting those takes longer than filling the picture.
  for (int y = 0; y < vlak.height(); y += 64) schilder.fillRect(QRect(0, y, vlak.width(), 64) & vlak, verloop);
  schilder.setPen(QColor(255, 255, 255, 60));
  for (int i = 0; i < 12; ++i) schilder.drawEllipse(QPoint(120, 140), 30 + 14 * i, 30 + 14 * i);
  QFont f("Arial");
  f.setPixelSize(40);
  f.setBold(true);
  schilder.setFont(f);
  schilder.setPen(Qt::white);
  schilder.drawText(QRect(230, 110, 300, 60), Qt::AlignLeft | Qt::AlignVCenter, "Boedix2021");
}

class TPlaatje : public QWidget {
 public:
  explicit TPlaatje(QWidget* ouder) : QWidget(ouder) { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter schilder(this);
    schilder.setClipRegion(e->region());
    TekenPlaatje(schilder);
  }
};

QLabel* Label(QWidget* ouder, const char* naam, int links, int boven, bool vet, int hoogte = 12) {
  auto* l = new QLabel(ouder);
  l->setObjectName(naam);
  l->move(links, boven);
  QFont f("Arial");
  f.setPixelSize(hoogte);
  f.setBold(vet);
  l->setFont(f);
  // White text on the picture, with no background of its own.
  l->setAttribute(Qt::WA_TranslucentBackground);
  l->setAutoFillBackground(false);
  wtAlgAll::ZetLeesbareKleur(l, QPalette::WindowText, 0xFFFFFF, 0xBA2D93);  // on the picture's lightest purple
  return l;
}
}  // namespace

TAboutDlg::TAboutDlg(QWidget* eigenaar) : QWidget(eigenaar, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName("AboutDlg");
  setFixedSize(550, 324);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  Panel1_ = new QFrame(this);
  Panel1_->setObjectName("Panel1");
  Panel1_->setGeometry(0, 0, 550, 324);
  Panel1_->setFrameShape(QFrame::Box);
  Panel1_->setLineWidth(1);
  Panel1_->setAutoFillBackground(true);
  QPalette pp = Panel1_->palette();
  pp.setColor(QPalette::Window, QColor(147, 45, 186));
  Panel1_->setPalette(pp);
  imAbout_ = new TPlaatje(Panel1_);
  imAbout_->setObjectName("imAbout");
  imAbout_->setGeometry(1, 1, 548, 322);
  imAbout_->installEventFilter(this);
  LVersie_ = Label(Panel1_, "LVersie", 76, 282, true);
  lbAppName_ = Label(Panel1_, "lbAppName", 305, 296, true, 13);
  lbCopyright_ = Label(Panel1_, "lbCopyright", 305, 10, true);
  lbCopyright_->setCursor(Qt::PointingHandCursor);
  lbCopyright_->installEventFilter(this);
  lblMetDankAan_ = Label(Panel1_, "lblMetDankAan", 10, 6, true);
  lblMetDankAan_->hide();
  lblMedewerking_ = Label(Panel1_, "lblMedewerking", 10, 23, true);
  lblMedewerking_->hide();
  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setInterval(1000);
  timer1_->setSingleShot(true);
  connect(timer1_, &QTimer::timeout, this, &TAboutDlg::ReleaseAbout);
  animatieTimer_ = new QTimer(this);
  connect(animatieTimer_, &QTimer::timeout, this, [this] {
    if (!AnimatieStap()) animatieTimer_->stop();
  });
}

void TAboutDlg::ShowAbout(const std::string& titel, const std::string& versie, bool alsSplash) {
  lbAppName_->setText(QString::fromLatin1(titel.c_str()));
  lbAppName_->adjustSize();
  LVersie_->setText(QStringLiteral("Versie ") + QString::fromLatin1(versie.c_str()));
  LVersie_->adjustSize();
  lbCopyright_->setText(QString::fromLatin1(RechtenTekst));
  lbCopyright_->adjustSize();
  lblMetDankAan_->setText(QStringLiteral("Met dank aan:"));
  lblMetDankAan_->adjustSize();
  Qt::WindowFlags vlaggen = Qt::Window | Qt::FramelessWindowHint;
  if (alsSplash) vlaggen |= Qt::WindowStaysOnTopHint;
  setWindowFlags(vlaggen);
  // A message while the program starts does not go with the splash.
  setProperty(platform::qt::kWijktVoorMeldingen, alsSplash);
  // Centred on the screen (on the owner for "In&fo").
  QRect gebied;
  if (parentWidget())
    gebied = parentWidget()->window()->geometry();
  else if (QScreen* s = QGuiApplication::primaryScreen())
    gebied = s->availableGeometry();
  if (gebied.isValid()) move(gebied.center() - QPoint(width() / 2, height() / 2));
  show();
  raise();
  if (alsSplash) {
    // The splash stands while the main window is built, which keeps the
    // event loop busy for a second or two: the picture is painted as soon
    // as the window system has mapped the window, not once the loop runs
    // again (until then it would stay an empty black rectangle).
    QElapsedTimer wacht;
    wacht.start();
    const auto zichtbaar = [this] { return windowHandle() && windowHandle()->isExposed(); };
    while (!zichtbaar() && wacht.elapsed() < 1000) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
      if (!zichtbaar()) QThread::msleep(1);
    }
  }
  repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  splashModus_ = alsSplash;
  if (alsSplash) timer1_->start();
}

void TAboutDlg::ReleaseAbout() {
  if (vrijgegeven_) return;
  vrijgegeven_ = true;
  timer1_->stop();
  animatieTimer_->stop();
  close();
  deleteLater();
}

void TAboutDlg::lbCopyrightClick() {
  if (!animatieKlaar_) return;
  animatieKlaar_ = false;
  lblMetDankAan_->show();
  AnimateCredits(MedewerkingTekst);
}

void TAboutDlg::AnimateCredits(const std::string& tekst) {
  lblMedewerking_->setText(QString::fromLatin1(tekst.c_str()));
  lblMedewerking_->adjustSize();
  lblMedewerking_->raise();
  lblMetDankAan_->raise();
  fase_ = 0;
  teller_ = 0;
  animatieTimer_->start(10);
}

// Phase 0: the picture down 41 times by a pixel (10 ms); phase 1: the
// credits line from the right edge to beyond the left edge, a pixel per
// 5 ms; phase 2: the picture up again (10 ms); then as before.
bool TAboutDlg::AnimatieStap() {
  if (animatieKlaar_) return false;
  switch (fase_) {
    case 0:
      imAbout_->move(imAbout_->x(), imAbout_->y() + 1);
      if (++teller_ == 41) {
        fase_ = 1;
        x_ = width();
        if (animatieTimer_->isActive()) animatieTimer_->setInterval(5);
      }
      return true;
    case 1:
      lblMedewerking_->show();
      lblMedewerking_->move(x_, lblMedewerking_->y());
      if (--x_ < -lblMedewerking_->width()) {
        lblMedewerking_->hide();
        lblMetDankAan_->hide();
        fase_ = 2;
        teller_ = 0;
        if (animatieTimer_->isActive()) animatieTimer_->setInterval(10);
      }
      return true;
    default:
      imAbout_->move(imAbout_->x(), imAbout_->y() - 1);
      if (++teller_ == 41) {
        imAbout_->setGeometry(1, 1, 548, 322);
        lblMedewerking_->move(10, 23);
        animatieKlaar_ = true;
        return false;
      }
      return true;
  }
}

void TAboutDlg::keyPressEvent(QKeyEvent* e) { e->accept(); }

void TAboutDlg::keyReleaseEvent(QKeyEvent* e) {
  e->accept();
  if (!animatieKlaar_) return;
  if (e->key() == Qt::Key_Escape) ReleaseAbout();
}

bool TAboutDlg::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease) {
    if (!animatieKlaar_) return true;
    if (o == imAbout_) {
      ReleaseAbout();
      return true;
    }
    if (o == lbCopyright_) {
      lbCopyrightClick();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}
