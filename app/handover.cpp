#include "app/handover.h"

#include <QFile>
#include <QLocalSocket>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <thread>
#include <utility>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "foundation/sharedfile.h"

namespace boedix {

namespace {
void Voeg32Toe(QByteArray& uit, quint32 n) {
  char b[4];
  qToBigEndian(n, b);
  uit.append(b, 4);
}
quint32 Lees32(const QByteArray& data, qsizetype pos) {
  return qFromBigEndian<quint32>(data.constData() + pos);
}
}  // namespace

QByteArray CodeerArgumenten(const QByteArrayList& argumenten) {
  QByteArray uit;
  Voeg32Toe(uit, static_cast<quint32>(argumenten.size()));
  for (const QByteArray& a : argumenten) {
    Voeg32Toe(uit, static_cast<quint32>(a.size()));
    uit.append(a);
  }
  return uit;
}

std::optional<QByteArrayList> DecodeerArgumenten(const QByteArray& data, bool& fout) {
  fout = false;
  if (data.size() < 4) return std::nullopt;
  const quint32 aantal = Lees32(data, 0);
  if (aantal > static_cast<quint32>(kMaxArgumenten)) {
    fout = true;
    return std::nullopt;
  }
  QByteArrayList uit;
  qsizetype pos = 4;
  for (quint32 i = 0; i < aantal; ++i) {
    if (data.size() < pos + 4) return std::nullopt;
    const quint32 lengte = Lees32(data, pos);
    if (lengte > static_cast<quint32>(kMaxArgumentBytes)) {
      fout = true;
      return std::nullopt;
    }
    pos += 4;
    if (data.size() < pos + static_cast<qsizetype>(lengte)) return std::nullopt;
    uit.append(QByteArray(data.constData() + pos, lengte));
    pos += lengte;
  }
  if (data.size() != pos) {  // trailing bytes: not ours
    fout = true;
    return std::nullopt;
  }
  return uit;
}
namespace {

int Rest(const QDeadlineTimer& tot) {
  return static_cast<int>(std::clamp<qint64>(tot.remainingTime(), 0, kAntwoordWachtMs * 10LL));
}

// A wait for the running program is cut in slices this long: between them
// the start keeps its notice to the user painted.
constexpr int kPlakMs = 50;

// Waits until 'gedaan', at most until 'tot' and no longer than 'nogKans'
// says it still may come: 'wacht' blocks for at most the milliseconds it is
// given, and 'tussendoor' runs between the slices. 'gedaan' is asked again
// after each: what 'tussendoor' let happen (the socket read or written while
// the notice's events ran) is not waited for a second time.
template <class Gedaan, class Wacht, class NogKans>
bool WachtInPlakken(const QDeadlineTimer& tot, const std::function<void()>& tussendoor, Gedaan&& gedaan,
                    Wacht&& wacht, NogKans&& nogKans) {
  while (!gedaan()) {
    wacht(std::min(Rest(tot), kPlakMs));
    if (gedaan()) break;
    if (tot.hasExpired() || !nogKans()) return false;
    if (tussendoor) tussendoor();
  }
  return true;
}

// The address of the abstract name 'naam': a leading zero byte, then the
// name without a terminating zero; its length in 'lengte'.
sockaddr_un AbstractAdres(const QByteArray& naam, socklen_t& lengte) {
  sockaddr_un un{};
  un.sun_family = AF_UNIX;
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(naam.size()), sizeof un.sun_path - 1);
  std::memcpy(un.sun_path + 1, naam.constData(), n);
  lengte = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
  return un;
}

}  // namespace


// A socket of this user: only a program of this user gets the arguments
// (file names).
bool IsEigenSocket(const QString& naam) {
  const TIngang ingang = BekijkIngang(QFile::encodeName(naam).toStdString());
  return ingang.soort == TIngang::Soort::Socket && ingang.eigen();
}

// A connection that failed this way has nobody behind it: the name is
// missing, or it is a socket file whose program is gone (a crash).
bool NiemandLuistert(QLocalSocket::LocalSocketError fout) {
  return fout == QLocalSocket::ServerNotFoundError || fout == QLocalSocket::ConnectionRefusedError;
}


// A socket bound to the abstract name, not yet listened on: -1 (errno set,
// EADDRINUSE when someone holds the name) when it cannot be had.
int BindAbstract(const QByteArray& naam) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  socklen_t lengte = 0;
  const sockaddr_un un = AbstractAdres(naam, lengte);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&un), lengte) != 0) {
    const int fout = errno;
    ::close(fd);
    errno = fout;
    return -1;
  }
  return fd;
}

// The user of the process at the other end of a connected socket, as the
// system recorded it when that process connected or listened.
bool PeerGebruiker(int fd, uid_t& gebruiker) {
  ucred wie{};
  socklen_t lengte = sizeof wie;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &wie, &lengte) != 0 || lengte != sizeof wie) return false;
  gebruiker = wie.uid;
  return true;
}

// Connects to the abstract name without waiting; the connection when a
// program of this user listens there, else -1.
int VerbindAbstract(const QByteArray& naam, TAbstractPeer& uit, uid_t& peer) {
  uit = TAbstractPeer::Niemand;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  socklen_t lengte = 0;
  const sockaddr_un un = AbstractAdres(naam, lengte);
  int gelukt;
  do {
    gelukt = ::connect(fd, reinterpret_cast<const sockaddr*>(&un), lengte);
  } while (gelukt != 0 && errno == EINTR);
  if (gelukt != 0) {
    if (errno == EAGAIN) uit = TAbstractPeer::Vol;
    ::close(fd);
    return -1;
  }
  // Anyone may bind a name in the abstract namespace: only a listener of
  // this user gets the arguments (file names).
  if (!PeerGebruiker(fd, peer) || peer != EigenGebruiker()) {
    uit = TAbstractPeer::Vreemd;
    ::close(fd);
    return -1;
  }
  uit = TAbstractPeer::Eigen;
  return fd;
}

// The exchange with a running program once connected, within 'tot'.
TOverdracht Wissel(QLocalSocket& socket, const QByteArrayList& argumenten, const QDeadlineTimer& tot,
                   const std::function<void()>& tussendoor) {
  const auto verbonden = [&] { return socket.state() == QLocalSocket::ConnectedState; };
  QByteArrayList verstuurd = argumenten.mid(0, kMaxArgumenten);
  for (QByteArray& a : verstuurd)
    if (a.size() > kMaxArgumentBytes) a.clear();
  // A program that closes the connection without taking the arguments is
  // ending (or went): nobody has them, and this start looks again, for
  // the program that comes next or to be it.
  const auto zonderAntwoord = [&] {
    return socket.state() == QLocalSocket::ConnectedState ? TOverdracht::GeenAntwoord : TOverdracht::GeenEerste;
  };
  socket.write(CodeerArgumenten(verstuurd));
  if (!WachtInPlakken(
          tot, tussendoor, [&] { return socket.bytesToWrite() == 0; },
          [&](int ms) { socket.waitForBytesWritten(ms); }, verbonden) ||
      !WachtInPlakken(
          tot, tussendoor, [&] { return socket.bytesAvailable() > 0; },
          [&](int ms) { socket.waitForReadyRead(ms); }, verbonden))
    return zonderAntwoord();
  if (socket.read(1) != QByteArray(1, kGenomen)) return TOverdracht::GeenAntwoord;
  // Taken within the wait: confirmed, and from here on the running
  // program's. (Without the confirmation it drops them: this start ends
  // telling the user nothing happened.) A program that ends before the
  // confirmation reached it closes the connection for reading first, so
  // the confirmation either reaches it or fails here.
  socket.write(QByteArray(1, kBevestigd));
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(1000))
      return socket.state() == QLocalSocket::ConnectedState ? TOverdracht::GeenAntwoord : TOverdracht::GeenEerste;
  return TOverdracht::Overgedragen;
}

// Connects to the socket under the first of its addresses that Qt takes: a
// name Qt sees no server under is tried through the folder as well. False,
// with the socket's error, when no connection was made by 'tot'.
bool Verbind(QLocalSocket& socket, const QStringList& adressen, const QDeadlineTimer& tot,
             const std::function<void()>& tussendoor) {
  for (const QString& adres : adressen) {
    socket.connectToServer(adres);
    if (WachtInPlakken(
            tot, tussendoor, [&] { return socket.state() == QLocalSocket::ConnectedState; },
            [&](int ms) { socket.waitForConnected(ms); },
            [&] { return socket.state() == QLocalSocket::ConnectingState; }))
      return true;
    if (socket.error() != QLocalSocket::ServerNotFoundError) return false;
  }
  return false;
}

// A program of this user accepts a connection on the socket, in any of

// The hand-over on the abstract name 'naam'; nullopt when no program of this
// user listens there, with 'vreemd' set (and the user in 'wie') when
// another user's socket does.
std::optional<TOverdracht> StuurNaarAbstracteNaam(const QByteArray& naam, bool& vreemd, uid_t& wie,
                                                  const QByteArrayList& argumenten, int wachtMs,
                                                  const std::function<void()>& tussendoor) {
  const QDeadlineTimer tot(wachtMs);
  TAbstractPeer peer = TAbstractPeer::Niemand;
  int fd = VerbindAbstract(naam, peer, wie);
  // A program whose queue is full takes the connection once its window
  // thread is free again: tried in slices within the wait.
  while (peer == TAbstractPeer::Vol) {
    if (tot.hasExpired()) return TOverdracht::GeenAntwoord;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(Rest(tot), kPlakMs)));
    if (tussendoor) tussendoor();
    fd = VerbindAbstract(naam, peer, wie);
  }
  if (peer == TAbstractPeer::Vreemd) {
    vreemd = true;
    return std::nullopt;
  }
  if (fd < 0) return std::nullopt;
  QLocalSocket socket;
  if (!socket.setSocketDescriptor(fd)) {
    ::close(fd);
    return std::nullopt;
  }
  return Wissel(socket, argumenten, tot, tussendoor);
}

TOverdracht StuurNaar(const QString& naam, const QStringList& adressen, const QByteArrayList& argumenten, int wachtMs,
                      const std::function<void()>& tussendoor) {
  if (!IsEigenSocket(naam) || adressen.isEmpty()) return TOverdracht::GeenEerste;
  // One wait for the whole exchange. A busy program's system accepts the
  // connection at once; the program reads and answers when its window
  // thread is free again.
  const QDeadlineTimer tot(wachtMs);
  QLocalSocket socket;
  if (!Verbind(socket, adressen, tot, tussendoor))
    return NiemandLuistert(socket.error()) ? TOverdracht::GeenEerste : TOverdracht::GeenAntwoord;
  return Wissel(socket, argumenten, tot, tussendoor);
}

TOntvangst::TOntvangst(QObject* parent) : QObject(parent) {}

void TOntvangst::ZetOntvanger(std::function<void(const QByteArrayList&)> ontvanger) {
  ontvanger_ = std::move(ontvanger);
  // Kept ones go once the event loop runs: the program's window is shown
  // by then.
  if (!bewaard_.isEmpty()) QMetaObject::invokeMethod(this, [this] { LeverBewaarde(); }, Qt::QueuedConnection);
}

void TOntvangst::LeverBewaarde() {
  while (ontvanger_ && !bewaard_.isEmpty()) {
    // A copy: the receiver may run a dialog of its own, in which another
    // start's arguments come in.
    const std::function<void(const QByteArrayList&)> ontvanger = ontvanger_;
    ontvanger(bewaard_.takeFirst());
  }
}

void TOntvangst::Bedien(QLocalSocket* socket) {
  // Only a listen after the end brings a connection here. A program that
  // let go has no receiver for it: its start is told nothing was taken and
  // looks for the next program.
  if (losgelaten_) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  auto stand = std::make_shared<TBediening>();
  stand->socket = socket;
  // Connections that went are dropped from the list as new ones come.
  std::erase_if(bediend_, [](const std::shared_ptr<TBediening>& b) { return !b->socket; });
  bediend_.push_back(stand);
  connect(socket, &QLocalSocket::readyRead, this, [this, stand] {
    QLocalSocket* s = stand->socket;
    if (!s) return;
    if (stand->argumenten) {
      // The confirmation: the arguments count. A connection closed
      // without it (the start gave up waiting) leaves them unused.
      const QByteArray bevestiging = s->readAll();
      if (bevestiging.isEmpty()) return;
      const QByteArrayList argumenten = std::move(*stand->argumenten);
      stand->argumenten.reset();
      s->disconnectFromServer();
      if (bevestiging != QByteArray(1, kBevestigd)) return;
      // The start that sent them has ended, told they are taken: kept
      // until there is somebody to take them.
      bewaard_ << argumenten;
      LeverBewaarde();
      return;
    }
    stand->buffer.append(s->readAll());
    bool fout = false;
    std::optional<QByteArrayList> argumenten = DecodeerArgumenten(stand->buffer, fout);
    if (fout || stand->buffer.size() > 4 + kMaxArgumenten * (4 + kMaxArgumentBytes)) {
      s->abort();  // dropped
      return;
    }
    if (!argumenten) return;
    stand->buffer.clear();
    stand->argumenten = std::move(argumenten);
    s->write(QByteArray(1, kGenomen));
    s->flush();
  });
}

QList<QByteArrayList> TOntvangst::LaatLos() {
  ontvanger_ = nullptr;
  losgelaten_ = true;
  // The connections being served. One answered but not yet confirmed is
  // closed for reading first: a confirmation the start got through counts
  // (it is read below), and one written after that fails at the start,
  // which then knows its arguments were not taken. Every other one is
  // closed without an answer.
  QList<QByteArrayList> uit = std::move(bewaard_);
  bewaard_.clear();
  for (const std::shared_ptr<TBediening>& b : bediend_) {
    QLocalSocket* s = b->socket;
    if (!s) continue;
    if (b->argumenten && s->socketDescriptor() >= 0) {
      const int fd = static_cast<int>(s->socketDescriptor());
      ::shutdown(fd, SHUT_RD);
      QByteArray bevestiging = s->readAll();
      char c = 0;
      while (bevestiging.isEmpty() && ::recv(fd, &c, 1, MSG_DONTWAIT) == 1) bevestiging.append(c);
      if (bevestiging.startsWith(kBevestigd)) uit << *b->argumenten;
    }
    s->abort();
    s->deleteLater();
  }
  // With every connection closed here and none served after, nothing is
  // read or kept after the end.
  bediend_.clear();
  return uit;
}

}  // namespace boedix
