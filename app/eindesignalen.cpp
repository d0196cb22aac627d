#include "app/eindesignalen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QSocketNotifier>
#include <QTimer>
#include <QDialog>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "ui/framework/forms/systeemeinde.h"
#include "ui/framework/forms/vensterwijziging.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/framework/forms/zylform.h"
#include "ui/framework/forms/zylhoofdform.h"

namespace boedix {

namespace {
int gPijp[2] = {-1, -1};
struct sigaction gOudTerm {}, gOudHup {};

extern "C" void VangSignaal(int signaal) {
  const int fout = errno;
  const char b = static_cast<char>(signaal);
  if (gPijp[0] >= 0) {
    [[maybe_unused]] const ssize_t n = ::write(gPijp[0], &b, 1);
  }
  errno = fout;
}
}  // namespace

TEindeSignalen::TEindeSignalen(QMainWindow& venster, bool kanVragen) : venster_(venster), kanVragen_(kanVragen) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gPijp) != 0) {
    gPijp[0] = gPijp[1] = -1;
    return;
  }
  ::fcntl(gPijp[0], F_SETFL, O_NONBLOCK);
  ::fcntl(gPijp[1], F_SETFL, O_NONBLOCK);
  melder_ = new QSocketNotifier(gPijp[1], QSocketNotifier::Read, this);
  connect(melder_, &QSocketNotifier::activated, this, [this] {
    gelezen_ += LeesSignalen();
    if (gelezen_ == 0 || verzamelt_) return;
    if (bezig_) {
      // A signal while the end is handled: the system insists, at once.
      Eindig(kanVragen_, std::exchange(gelezen_, 0));
      return;
    }
    // Signals the system delivers together (a logout's TERM and HUP back
    // to back, those that came while the program stood stopped) may reach
    // the handler in different threads a moment apart: what comes within
    // kSamenMs of the first is read with it, and each of them counts.
    verzamelt_ = true;
    QTimer::singleShot(kSamenMs, this, [this] {
      verzamelt_ = false;
      Eindig(kanVragen_, std::exchange(gelezen_, 0) + LeesSignalen());
    });
  });
  struct sigaction sa {};
  sa.sa_handler = VangSignaal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &sa, &gOudTerm);
  ::sigaction(SIGHUP, &sa, &gOudHup);
}

TEindeSignalen::~TEindeSignalen() {
  ZylForms::ZetDoorSysteemBeeindigd(false);
  if (gPijp[0] < 0) return;
  ::sigaction(SIGTERM, &gOudTerm, nullptr);
  ::sigaction(SIGHUP, &gOudHup, nullptr);
  delete melder_;
  ::close(gPijp[0]);
  ::close(gPijp[1]);
  gPijp[0] = gPijp[1] = -1;
}

int TEindeSignalen::LeesSignalen() {
  // One byte per signal.
  char b[16];
  int signalen = 0;
  for (ssize_t n; (n = ::read(gPijp[1], b, sizeof b)) > 0;) signalen += static_cast<int>(n);
  return signalen;
}

bool TEindeSignalen::KanVragen() {
  const QString p = QGuiApplication::platformName();
  return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

namespace {
// A window closed without a result of its own: Cancel. A dialog of the
// program ends through its own ending, the one that stores nothing: it
// checks nothing, asks nothing and cannot be refused.
void Annuleer(QWidget* w) {
  if (auto* dlg = dynamic_cast<TZylDlgForm*>(w))
    dlg->Beeindig(platform::mrCancel, TZylDlgForm::TEinde::ZonderBewaren);
  else if (auto* d = qobject_cast<QDialog*>(w))
    d->reject();
  else
    w->close();
}

// How long the close waits for the windows over the program to go, in
// rounds of kRondeMs. A window that does not go by then ends the run
// unasked.
constexpr int kRondeMs = 20;
constexpr int kGrensMs = 5000;
}  // namespace

void TEindeSignalen::SluitVenster(QWidget* w) {
  // A change the window holds goes with it: work the run leaves unsaved.
  if (auto* hoofd = dynamic_cast<TZylHoofdForm*>(&venster_); hoofd && ZylForms::HoudtWijziging(w))
    hoofd->NoteerInvoerNietBewaard();
  Annuleer(w);
}

void TEindeSignalen::ZetGevangen(bool gevangen) {
  gevangen_ = gevangen;
  // Every window the program shows meets the end alike.
  ZylForms::ZetDoorSysteemBeeindigd(gevangen);
}

QWidget* TEindeSignalen::VensterErboven() const {
  if (QWidget* m = QApplication::activeModalWidget(); m && m != &venster_ && m->isVisible()) return m;
  if (auto* hoofd = dynamic_cast<TZylHoofdForm*>(&venster_))
    if (TZylDlgForm* d = hoofd->BovensteDialoog(); d && d->isVisible()) return d;
  return nullptr;
}

void TEindeSignalen::Eindig(bool kanVragen, int signalen) {
  if (signalen < 1) return;
  ZetGevangen(true);
  if (zonderVragen_) {
    // The end was decided and the loops told to end: a further signal
    // (while what was running unwinds) asks nothing and tells them again.
    QCoreApplication::exit(0);
    return;
  }
  if (bezig_) {
    // Asked twice: the system insists.
    EindeZonderVragen();
    return;
  }
  if (!kanVragen) {
    // Nobody to ask: the windows over the program end as with Cancel.
    for (int i = 0; i < 50; ++i) {
      QWidget* w = VensterErboven();
      if (!w) break;
      SluitVenster(w);
    }
    EindeZonderVragen();
    return;
  }
  bezig_ = true;
  // Two at once: the windows over the program still go as with Cancel, in
  // rounds within the limit (a dialog so stores nothing), but the question
  // to save is not asked.
  aangedrongen_ = signalen > 1;
  grens_.setRemainingTime(kGrensMs);
  SluitStap();
}

void TEindeSignalen::SluitStap() {
  if (!bezig_) return;
  if (QWidget* w = VensterErboven()) {
    if (grens_.hasExpired()) {
      EindeZonderVragen();
      return;
    }
    // The next round is due before the window goes: should its going show
    // another window and wait on it in a loop of its own, that round still
    // comes, and with it the limit. The window's own loop ends once this
    // handler returns; its caller may show the next one.
    QTimer::singleShot(kRondeMs, this, [this] { SluitStap(); });
    SluitVenster(w);
    return;
  }
  if (auto* hoofd = dynamic_cast<TZylHoofdForm*>(&venster_);
      hoofd && (hoofd->BovensteDialoog() || hoofd->SluitingBezig())) {
    // A dialog that has gone but whose run has not returned yet, or the
    // user's close whose question went but which has not come back: the
    // window's own close follows once it has (on a busy machine the next
    // round may come first).
    if (grens_.hasExpired()) {
      EindeZonderVragen();
      return;
    }
    QTimer::singleShot(kRondeMs, this, [this] { SluitStap(); });
    return;
  }
  if (aangedrongen_) {
    EindeZonderVragen();
    return;
  }
  struct Klaar {
    bool& b;
    ~Klaar() { b = false; }
  } klaar{bezig_};
  // The close as the user's: the question to save, the correct end. The
  // main window's cell being typed in is taken without a box: its value
  // stored where its check accepts it, so the question offers it.
  auto uitkomst = TZylHoofdForm::TSysteemSluiting::Gesloten;
  if (auto* hoofd = dynamic_cast<TZylHoofdForm*>(&venster_))
    uitkomst = hoofd->SluitDoorSysteem();
  else if (venster_.isVisible() && !venster_.close())
    uitkomst = TZylHoofdForm::TSysteemSluiting::Geweigerd;
  switch (uitkomst) {
    case TZylHoofdForm::TSysteemSluiting::Gesloten:
      QCoreApplication::exit(0);
      return;
    case TZylHoofdForm::TSysteemSluiting::Gehouden:
      ZetGevangen(false);  // the user kept the program: the run goes on
      return;
    case TZylHoofdForm::TSysteemSluiting::Geweigerd:
      // Nobody chose to keep the program: the end is not dropped.
      EindeZonderVragen();
      return;
  }
}

void TEindeSignalen::EindeZonderVragen() {
  bezig_ = false;
  // Nothing is saved, nor the main window's cell being typed in taken.
  // Whether the run ended well is known once every loop has ended
  // (LegEindeVast).
  if (auto* hoofd = dynamic_cast<TZylHoofdForm*>(&venster_)) hoofd->LaatOpenInvoer();
  zonderVragen_ = true;
  QCoreApplication::exit(0);
}

void TEindeSignalen::LegEindeVast() {
  if (!zonderVragen_) return;
  zonderVragen_ = false;
  // Also where a close that gave way to a second signal took the run for
  // one the user kept.
  ZetGevangen(true);
  // The end by a signal is one command up to the end of the run, as a
  // close is.
  TTermijn termijn;
  termijn.BewaarTotEinde();
  // A saved return counts as ended well; with work left unsaved (changed
  // data, typed text not kept) the window's end leaves the run's mark, and
  // the next start offers the return again.
  if (auto* hoofd = dynamic_cast<TZylHoofdForm*>(&venster_); hoofd && !hoofd->WerkNietBewaard())
    ZylForms::Afgeschermd("Afsluiten vastleggen", [hoofd, &termijn] { hoofd->ZetCorrectAfgesloten(termijn); });
}

}  // namespace boedix
