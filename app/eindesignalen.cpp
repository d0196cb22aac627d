#include "app/eindesignalen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "foundation/valuekinds.h"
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

TEindeSignalen::TEindeSignalen(QMainWindow& venster) : venster_(venster) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gPijp) != 0) {
    gPijp[0] = gPijp[1] = -1;
    return;
  }
  ::fcntl(gPijp[0], F_SETFL, O_NONBLOCK);
  ::fcntl(gPijp[1], F_SETFL, O_NONBLOCK);
  melder_ = new QSocketNotifier(gPijp[1], QSocketNotifier::Read, this);
  connect(melder_, &QSocketNotifier::activated, this, [this] {
    char b[16];
    while (::read(gPijp[1], b, sizeof b) > 0) {
    }
    Eindig(KanVragen());
  });
  struct sigaction sa {};
  sa.sa_handler = VangSignaal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &sa, &gOudTerm);
  ::sigaction(SIGHUP, &sa, &gOudHup);
}

TEindeSignalen::~TEindeSignalen() {
  if (gPijp[0] < 0) return;
  ::sigaction(SIGTERM, &gOudTerm, nullptr);
  ::sigaction(SIGHUP, &gOudHup, nullptr);
  delete melder_;
  ::close(gPijp[0]);
  ::close(gPijp[1]);
  gPijp[0] = gPijp[1] = -1;
}

bool TEindeSignalen::KanVragen() {
  const QString p = QGuiApplication::platformName();
  return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

void TEindeSignalen::Eindig(bool kanVragen) {
  if (bezig_) {
    // Asked twice: the system insists.
    QCoreApplication::exit(0);
    return;
  }
  bezig_ = true;
  struct Klaar {
    bool& b;
    ~Klaar() { b = false; }
  } klaar{bezig_};
  if (kanVragen) {
    // The close as the user's: the question to save, the correct end.
    if (venster_.isVisible()) venster_.close();
    if (!venster_.isVisible()) QCoreApplication::exit(0);
    return;
  }
  // Nobody to ask: nothing is saved; a saved return counts as ended well.
  if (!GegevensGewijzigd)
    if (auto* hoofd = dynamic_cast<TZylHoofdForm*>(&venster_))
      ZylForms::Afgeschermd("ZetCorrectAfgesloten", [hoofd] { hoofd->ZetCorrectAfgesloten(); });
  QCoreApplication::exit(0);
}

}  // namespace boedix
