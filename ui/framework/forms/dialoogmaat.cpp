#include "ui/framework/forms/dialoogmaat.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <QWindow>
#include <QVariant>
#include <algorithm>
#include <cstdlib>

#include "platform/qt/qtcodec.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/screenprint.h"
#include "ui/framework/forms/zylhoofdform.h"

using namespace ZylForms;

namespace {
std::function<QMargins(const QWindow&)>& Vensterbeheer() {
  static std::function<QMargins(const QWindow&)> kader;
  return kader;
}

QMargins Kader(const QWindow& w) { return Vensterbeheer() ? Vensterbeheer()(w) : w.frameMargins(); }

const QScreen* SchermVan(const QWidget* venster) {
  const QScreen* s = venster->screen();
  if (!s && venster->parentWidget()) s = venster->parentWidget()->screen();
  if (!s) s = QGuiApplication::primaryScreen();
  return s;
}
}  // namespace

QMargins VensterRand(const QWidget* venster) {
  QMargins frame;
  if (const QWindow* w = venster->windowHandle()) frame = Kader(*w);
  // Not framed yet (a dialog as it shows): the window manager frames it as
  // it framed its owner window, whose frame is known; not a maximized or
  // full-screen owner, which it may frame thinner than a normal window.
  if (frame.isNull() && venster->parentWidget()) {
    const QWidget* eigenaar = venster->parentWidget()->window();
    if (eigenaar->windowHandle() && !(eigenaar->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
      frame = Kader(*eigenaar->windowHandle());
  }
  const QScreen* s = SchermVan(venster);
  if (frame.isNull() && s && !s->geometry().isEmpty() &&
      (QGuiApplication::platformName() != QLatin1String("offscreen") || Vensterbeheer())) {
    // Not known before the window manager framed the window or its owner:
    // a title bar and a thin border, as the style draws them.
    const int rand = venster->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, venster);
    const int titel = venster->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, venster);
    frame = QMargins(rand, titel + rand, rand, rand);
  }
  return frame;
}

QRect DialoogClientGebied(const QWidget* dialoog) {
  const QScreen* s = SchermVan(dialoog);
  if (!s) return {};
  return s->availableGeometry().marginsRemoved(VensterRand(dialoog));
}

namespace {
// Where the program last placed a window (its client part's top left).
constexpr const char* kGeplaatst = "zylGeplaatst";

void OnthoudPlek(QWidget* venster) { venster->setProperty(kGeplaatst, venster->geometry().topLeft()); }

// The window stands where the program placed it: its client part moved no
// further than the window manager's frame may have shifted it.
bool OpGeplaatstePlek(const QWidget* venster) {
  const QVariant plek = venster->property(kGeplaatst);
  if (!plek.isValid()) return true;
  const QPoint verschil = venster->geometry().topLeft() - plek.toPoint();
  const QMargins rand = VensterRand(venster);
  return std::abs(verschil.x()) <= rand.left() + rand.right() + 2 &&
         std::abs(verschil.y()) <= rand.top() + rand.bottom() + 2;
}

// A dialog that sizes itself once it shows (to its contents, in its own
// show handling, when its layout settles or when it is first activated) is
// centred again at each size it takes, however late that comes, until the
// user takes it over: moves it, or clicks or types in it. A dialog the
// user moved or works in stays where it is.
class NaCentreerder : public QObject {
 public:
  explicit NaCentreerder(QWidget* dialoog) : QObject(dialoog), dialoog_(dialoog) {
    OnthoudPlek(dialoog);
    dialoog->installEventFilter(this);
    // The user's clicks and keys reach the dialog's controls.
    qApp->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::Wheel:
        if (auto* w = qobject_cast<QWidget*>(o); w && w->window() == dialoog_) Klaar();
        break;
      case QEvent::Hide:
        if (o == dialoog_) Klaar();
        break;
      case QEvent::Resize:
        if (o != dialoog_ || bezig_) break;
        if (!OpGeplaatstePlek(dialoog_)) {
          Klaar();
          break;
        }
        bezig_ = true;
        CentreerOpEigenaar(dialoog_);
        PasDialoogInScherm(dialoog_, DialoogClientGebied(dialoog_));
        bezig_ = false;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Klaar() {
    if (klaar_) return;
    klaar_ = true;
    qApp->removeEventFilter(this);
    dialoog_->removeEventFilter(this);
    deleteLater();
  }
  QWidget* dialoog_;
  bool bezig_ = false;
  bool klaar_ = false;
};
}  // namespace

void BlijfGecentreerd(QWidget* dialoog) { new NaCentreerder(dialoog); }

namespace {
// The dialog was placed when it first showed (by PlaatsDialoog, or by its
// own code before that).
constexpr const char* kGeopend = "zylGeopend";

// Every dialog's first Show event, before the dialog's own handling of it.
class DialoogPlaatser : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show || e->spontaneous()) return false;
    auto* dialoog = qobject_cast<QDialog*>(o);
    if (!dialoog || !dialoog->isWindow() || dialoog->property(kPlaatstZelf).toBool() ||
        dialoog->property(kGeopend).toBool())
      return false;
    // Qt places a dialog that nothing moved as it shows, and takes that
    // back as no place of its own: one that is still moved was put there.
    if (dialoog->testAttribute(Qt::WA_Moved)) {
      dialoog->setProperty(kGeopend, true);
      return false;
    }
    PlaatsDialoog(dialoog);
    return false;
  }
};
}  // namespace

namespace {
// The widest a file dialog is made: its columns (name, size, kind, date)
// whole beside the places list, less on a smaller screen.
constexpr int kBestandsDialoogBreedte = 920;
constexpr int kBestandsDialoogHoogte = 540;
constexpr int kBestandsDialoogRand = 40;

// A file dialog shows its columns whole: the size, kind and date columns
// as wide as what they show, the name column taking the rest, and the
// dialog as wide as that needs within the screen.
void MaakBestandsDialoogBreed(QFileDialog* d) {
  if (auto* lijst = d->findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* kop = lijst->header();
    kop->setStretchLastSection(false);
    for (int kolom = 1; kolom < kop->count(); ++kolom) kop->setSectionResizeMode(kolom, QHeaderView::ResizeToContents);
    if (kop->count() > 0) kop->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  const QRect gebied = DialoogClientGebied(d);
  int breed = std::max(d->width(), kBestandsDialoogBreedte);
  int hoog = std::max(d->height(), kBestandsDialoogHoogte);
  // Some room is left around it on a small screen: it stays a dialog over
  // its owner, which the user can still make larger.
  if (!gebied.isEmpty()) {
    breed = std::min(breed, gebied.width() - 2 * kBestandsDialoogRand);
    hoog = std::min(hoog, gebied.height() - 2 * kBestandsDialoogRand);
  }
  if (breed > d->width() || hoog > d->height()) d->resize(std::max(breed, d->width()), std::max(hoog, d->height()));
}
}  // namespace

void PlaatsDialoog(QWidget* dialoog) {
  if (dialoog->property(kGeopend).toBool()) return;
  dialoog->setProperty(kGeopend, true);
  if (auto* bestanden = qobject_cast<QFileDialog*>(dialoog)) MaakBestandsDialoogBreed(bestanden);
  CentreerOpEigenaar(dialoog);
  BlijfGecentreerd(dialoog);
  PasDialoogInScherm(dialoog, DialoogClientGebied(dialoog));
}

void PlaatsElkeDialoog() {
  static QPointer<DialoogPlaatser> plaatser;
  if (plaatser || !qApp) return;
  plaatser = new DialoogPlaatser;
  plaatser->setParent(qApp);
  qApp->installEventFilter(plaatser);
}

int TitelBreedte(const QWidget* venster) {
  if (venster->windowTitle().isEmpty()) return 0;
  QFont f = QApplication::font("QMdiSubWindowTitleBar");
  f.setBold(true);
  const QFontMetrics fm(f);
  const int knop = std::max(venster->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, venster),
                            fm.height() + 6);
  return fm.horizontalAdvance(venster->windowTitle()) + 4 * knop + 16;
}

void VerbreedVoorTitel(QWidget* dialoog, const QRect& gebied) {
  if (dialoog->isMaximized() || dialoog->isFullScreen()) return;
  int nodig = TitelBreedte(dialoog);
  if (!gebied.isEmpty()) nodig = std::min(nodig, gebied.width());
  if (nodig <= dialoog->width()) return;
  // A layout that fixes the dialog at its contents' size gets an empty
  // item as wide as the title asks.
  if (QLayout* l = dialoog->layout(); l && l->sizeConstraint() == QLayout::SetFixedSize) {
    auto* box = qobject_cast<QBoxLayout*>(l);
    if (!box || box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop) {
      const QMargins m = l->contentsMargins();
      l->addItem(new QSpacerItem(nodig - m.left() - m.right(), 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
      l->activate();
    }
  }
  nodig = std::min(nodig, dialoog->maximumWidth());
  if (nodig > dialoog->width()) dialoog->resize(nodig, dialoog->height());
}

void CentreerOpEigenaar(QWidget* dialoog) {
  if (dialoog->isMaximized() || dialoog->isFullScreen()) return;
  const QWidget* eigenaar = dialoog->parentWidget() ? dialoog->parentWidget()->window() : nullptr;
  QRect doel;
  if (eigenaar && eigenaar->isVisible() && !eigenaar->isMinimized()) {
    doel = eigenaar->frameGeometry();
    // Opened over another screen than its owner's: on the owner's.
    if (eigenaar->screen() && dialoog->screen() != eigenaar->screen())
      dialoog->setScreen(eigenaar->screen());
  } else if (const QScreen* s = SchermVan(dialoog)) {
    doel = s->availableGeometry();
  }
  CentreerIn(dialoog, doel);
}

void CentreerIn(QWidget* venster, const QRect& doel) {
  if (doel.isEmpty()) return;
  // The frame (as far as known) centred on the area.
  const QMargins rand = VensterRand(venster);
  QRect buiten(QPoint(0, 0), venster->size().grownBy(rand));
  buiten.moveCenter(doel.center());
  // move() places the frame of a framed window; before the window manager
  // framed it, the window system takes the point for the client part.
  const bool omlijst = venster->geometry().topLeft() != venster->frameGeometry().topLeft();
  venster->move(omlijst ? buiten.topLeft() : buiten.topLeft() + QPoint(rand.left(), rand.top()));
  OnthoudPlek(venster);
}

void PasDialoogInScherm(QWidget* dialoog, const QRect& gebied) {
  if (gebied.isEmpty() || dialoog->isMaximized() || dialoog->isFullScreen()) return;
  // move() places the frame; the rectangles here are the client part's.
  const auto zetClient = [dialoog](const QPoint& linksBoven) {
    dialoog->move(linksBoven - (dialoog->geometry().topLeft() - dialoog->frameGeometry().topLeft()));
  };
  const QSize oud = dialoog->size();
  const QSize nieuw = oud.boundedTo(gebied.size()).expandedTo(dialoog->minimumSize());
  if (nieuw != oud) {
    const QPoint midden = dialoog->geometry().center();
    dialoog->resize(nieuw);
    QRect r(QPoint(0, 0), dialoog->size());
    r.moveCenter(midden);
    zetClient(r.topLeft());
  }
  // Back inside the area: the top left corner wins over the bottom right.
  QRect r = dialoog->geometry();
  if (r.right() > gebied.right()) r.moveRight(gebied.right());
  if (r.bottom() > gebied.bottom()) r.moveBottom(gebied.bottom());
  if (r.left() < gebied.left()) r.moveLeft(gebied.left());
  if (r.top() < gebied.top()) r.moveTop(gebied.top());
  if (r.topLeft() != dialoog->geometry().topLeft()) zetClient(r.topLeft());
  OnthoudPlek(dialoog);
}

void MaakDialoogControlsOp(QWidget* dialoog, QWidget* onder) {
  if (!onder) return;
  // A page built apart (put into the dialog once complete) has the dialog's
  // colours while its controls are styled, so that their texts stand out
  // from the background they will stand on; then it follows the dialog's
  // colours again.
  const bool apart = !onder->parentWidget() && !onder->testAttribute(Qt::WA_SetPalette);
  if (apart) onder->setPalette(dialoog->palette());
  ZetOpmaak(onder, dialoog->font().pointSize(), platform::qt::fromQString(dialoog->font().family()));
  if (apart) onder->setPalette(QPalette());
  if (::HoofdForm) {
    const char schema = ::HoofdForm->KleurSchema();
    SchermWandelingen().ZetKadersOmInvulVelden(
        onder, ::HoofdForm->KadersOmInvulVelden() || schema == 'W' || schema == 'Z');
  }
  SchermWandelingen().VervangJaarCodesInControls(onder);
}

void test_hooks::ZetVensterbeheer(std::function<QMargins(const QWindow&)> kader) {
  Vensterbeheer() = std::move(kader);
}
