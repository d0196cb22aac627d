#include "app/singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <utility>
#include <vector>
#include <unistd.h>

#include "app/wachtmelding.h"
#include "foundation/lockfile.h"
#include "foundation/sharedfile.h"
#include "platform/codec1252.h"

namespace boedix {

bool IsBruikbareRuntimeMap(const QString& map, uid_t gebruiker) {
  if (map.isEmpty()) return false;
  struct stat st{};
  return ::lstat(QFile::encodeName(map).constData(), &st) == 0 && IsEigenMap(st, gebruiker);
}

QString PriveMap(const QString& basis, uid_t gebruiker) {
  if (basis.isEmpty()) return {};
  const QByteArray map =
      QFile::encodeName(basis + QStringLiteral("/boedix2021-%1").arg(static_cast<qulonglong>(gebruiker)));
  if (::mkdir(map.constData(), 0700) != 0 && errno != EEXIST) return {};
  // Ours alone: opened without following a link, and checked on what was
  // opened, so that the folder looked at is the folder narrowed.
  const int fd = ::open(map.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st{};
  bool goed = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == gebruiker;
  // Left open to others (by an older start or by hand): narrowed again. A
  // socket someone else put in it meanwhile is not trusted (see
  // TEnkeleInstantie::StuurNaarEerste).
  if (goed && (st.st_mode & 0077) != 0) goed = ::fchmod(fd, 0700) == 0;
  ::close(fd);
  return goed ? QFile::decodeName(map) : QString();
}

QByteArray BeeldSessie(const QByteArray& display, const QByteArray& wayland) {
  if (!display.isEmpty()) {
    // host:number.screen; the screens of one display are one session, and a
    // local host reaches the same display as none.
    const qsizetype dubbelepunt = display.lastIndexOf(':');
    QByteArray host = dubbelepunt < 0 ? QByteArray() : display.left(dubbelepunt);
    QByteArray nummer = dubbelepunt < 0 ? display : display.mid(dubbelepunt + 1);
    if (const qsizetype punt = nummer.indexOf('.'); punt >= 0) nummer.truncate(punt);
    if (host == "unix" || host == "localhost") host.clear();
    return "x11:" + host + ':' + nummer;
  }
  if (!wayland.isEmpty()) return "wayland:" + wayland.mid(wayland.lastIndexOf('/') + 1);
  return {};
}

namespace {
// The socket's file name for a display session: one socket per session,
// so another login of the same user on another display runs a program of
// its own; the name the same in every folder.
QString SocketBestand(const QByteArray& sessie) {
  return QStringLiteral("/boedix2021-") +
         QString::fromLatin1(QCryptographicHash::hash(sessie, QCryptographicHash::Sha256).toHex().left(16)) +
         QStringLiteral(".sock");
}

// "<basis>/boedix2021-<uid>" when it is there already as a folder of the
// user's in which nobody else may write; '' otherwise. Nothing is made.
QString BestaandePriveMap(const QString& basis, uid_t gebruiker) {
  if (basis.isEmpty()) return {};
  const QString map = basis + QStringLiteral("/boedix2021-%1").arg(static_cast<qulonglong>(gebruiker));
  struct stat st{};
  return ::lstat(QFile::encodeName(map).constData(), &st) == 0 && IsEigenMap(st, gebruiker) ? map : QString();
}

// The folders of the user's account, never those of the start's
// environment: a start from a launcher and one from a shell (su -,
// sudo -u, ssh) differ in XDG_RUNTIME_DIR, TMPDIR and HOME.
struct TAccountMappen {
  QString runtime, tijdelijk, reserve;
};
TAccountMappen AccountMappen(uid_t gebruiker) {
  TAccountMappen uit;
  uit.runtime = QStringLiteral("/run/user/%1").arg(static_cast<qulonglong>(gebruiker));
  uit.tijdelijk = QStringLiteral("/tmp");
  std::vector<char> buffer(16384);
  passwd invoer{};
  passwd* gevonden = nullptr;
  if (::getpwuid_r(gebruiker, &invoer, buffer.data(), buffer.size(), &gevonden) == 0 && gevonden &&
      gevonden->pw_dir && *gevonden->pw_dir == '/')
    uit.reserve = QFile::decodeName(gevonden->pw_dir) + QStringLiteral("/.cache");
  return uit;
}

QByteArray DezeSessie() { return BeeldSessie(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")); }
}  // namespace

QString EnkeleInstantieNaam(const QString& runtime, const QString& tijdelijk, const QString& reserve,
                            uid_t gebruiker, const QByteArray& sessie) {
  const QString bestand = SocketBestand(sessie);
  if (IsBruikbareRuntimeMap(runtime, gebruiker)) return runtime + bestand;
  // Without a usable runtime folder: the private folder under the fixed
  // temporary folder, or, when another user took its name there, one in the
  // user's own cache folder; the same one at every start.
  QString map = PriveMap(tijdelijk, gebruiker);
  if (map.isEmpty() && !reserve.isEmpty() && QDir().mkpath(reserve)) map = PriveMap(reserve, gebruiker);
  // No folder of our own anywhere: the program runs without the
  // one-instance rule rather than share a socket.
  if (map.isEmpty()) return {};
  return map + bestand;
}

QStringList EnkeleInstantieNamen(const QString& runtime, const QString& tijdelijk, const QString& reserve,
                                 uid_t gebruiker, const QByteArray& sessie) {
  const QString eerste = EnkeleInstantieNaam(runtime, tijdelijk, reserve, gebruiker, sessie);
  if (eerste.isEmpty()) return {};
  // The others in the same order as the first is chosen (runtime folder,
  // temporary folder, cache folder), so that two starts that see the
  // runtime folder differently take the locks in one order. The private
  // folder under the temporary folder is made: a program listening in the
  // runtime folder holds a lock there too, and a start that no longer sees
  // the runtime folder finds it.
  const QString bestand = SocketBestand(sessie);
  QStringList namen{eerste};
  for (const QString& map : {IsBruikbareRuntimeMap(runtime, gebruiker) ? runtime : QString(),
                             PriveMap(tijdelijk, gebruiker), BestaandePriveMap(reserve, gebruiker)})
    if (!map.isEmpty() && !namen.contains(map + bestand)) namen << map + bestand;
  return namen;
}

QString EnkeleInstantieNaam(const QByteArray& sessie) {
  const TAccountMappen m = AccountMappen(EigenGebruiker());
  return EnkeleInstantieNaam(m.runtime, m.tijdelijk, m.reserve, EigenGebruiker(), sessie);
}

QStringList EnkeleInstantieNamen(const QByteArray& sessie) {
  const TAccountMappen m = AccountMappen(EigenGebruiker());
  return EnkeleInstantieNamen(m.runtime, m.tijdelijk, m.reserve, EigenGebruiker(), sessie);
}

QString EnkeleInstantieNaam() { return EnkeleInstantieNaam(DezeSessie()); }

QStringList EnkeleInstantieNamen() { return EnkeleInstantieNamen(DezeSessie()); }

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

TEnkeleInstantie::TEnkeleInstantie(QString naam, QObject* parent)
    : TEnkeleInstantie(naam.isEmpty() ? QStringList() : QStringList{naam}, parent) {}

TEnkeleInstantie::TEnkeleInstantie(const QStringList& namen, QObject* parent)
    : QObject(parent), naam_(namen.value(0)) {
  for (qsizetype i = 1; i < namen.size(); ++i) verder_.push_back(TPlaats{namen[i]});
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &TEnkeleInstantie::NieuweVerbinding);
}

TEnkeleInstantie::~TEnkeleInstantie() {
  // The socket goes first (reached through the folder when its name is
  // long), the locks last: a start that gets them never finds the socket
  // of a program that is ending.
  server_.close();
  if (slot_ >= 0) ::close(slot_);
  for (const TPlaats& plaats : verder_) {
    if (plaats.slot >= 0) ::close(plaats.slot);
    if (plaats.map >= 0) ::close(plaats.map);
  }
  if (map_ >= 0) ::close(map_);
}

namespace {

// A socket of this user: only a program of this user gets the arguments
// (file names).
bool IsEigenSocket(const QString& naam) {
  struct stat st{};
  return ::lstat(QFile::encodeName(naam).constData(), &st) == 0 && S_ISSOCK(st.st_mode) &&
         st.st_uid == EigenGebruiker();
}

// A connection that failed this way has nobody behind it: the name is
// missing, or it is a socket file whose program is gone (a crash).
bool NiemandLuistert(QLocalSocket::LocalSocketError fout) {
  return fout == QLocalSocket::ServerNotFoundError || fout == QLocalSocket::ConnectionRefusedError;
}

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

// The folder part of a path: "." for a bare name, "/" for one in the root.
QByteArray MapVan(const QByteArray& pad) {
  const qsizetype schuine = pad.lastIndexOf('/');
  return schuine < 0 ? QByteArray(".") : schuine == 0 ? QByteArray("/") : pad.left(schuine);
}

}  // namespace

QStringList SocketAdressen(const QString& naam, int mapFd) {
  // What Qt takes: 106 bytes. It binds the socket aside first, as "s" in a
  // new folder of six letters beside the name, and renames it into place:
  // both names must fit.
  constexpr qsizetype kMax = sizeof(sockaddr_un::sun_path) - 2;
  const auto past = [](const QByteArray& pad) {
    return std::max(pad.size(), pad.lastIndexOf('/') + 9) <= kMax;
  };
  QStringList adressen;
  const QByteArray pad = QFile::encodeName(naam);
  if (past(pad)) adressen << naam;
  if (mapFd < 0) return adressen;
  const QByteArray kort = "/proc/self/fd/" + QByteArray::number(mapFd) + pad.mid(pad.lastIndexOf('/'));
  if (past(kort)) adressen << QFile::decodeName(kort);
  return adressen;
}

QString SocketAdres(const QString& naam, int mapFd) {
  const QStringList adressen = SocketAdressen(naam, mapFd);
  return adressen.isEmpty() ? QString() : adressen.first();
}

// The socket's folder, opened at the first need and kept: the lock, the
// socket and what lies under their names are looked at, removed and made
// in this one folder, whatever its path does meanwhile, and a socket whose
// name is too long for an address is reached through it. -1 (errno set)
// when it cannot be opened.
namespace {
// The folder of a socket, opened once for all the looks at it.
int OpenSocketMap(int& fd, const QString& naam) {
  if (fd < 0 && !naam.isEmpty())
    fd = ::open(MapVan(QFile::encodeName(naam)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd;
}
}  // namespace

int TEnkeleInstantie::Map() { return OpenSocketMap(map_, naam_); }

QStringList TEnkeleInstantie::Adressen() { return SocketAdressen(naam_, Map()); }

QStringList TEnkeleInstantie::Adressen(TPlaats& plaats) {
  return SocketAdressen(plaats.naam, OpenSocketMap(plaats.map, plaats.naam));
}

// Connects to the socket under the first of its addresses that Qt takes: a
// name Qt sees no server under is tried through the folder as well. False,
// with the socket's error, when no connection was made by 'tot'.
bool TEnkeleInstantie::Verbind(QLocalSocket& socket, const QStringList& adressen, const QDeadlineTimer& tot,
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
// the places.
bool TEnkeleInstantie::NeemtIemandAan(const std::function<void()>& tussendoor) {
  const auto neemtAan = [&](const QString& naam, const QStringList& adressen) {
    if (!IsEigenSocket(naam) || adressen.isEmpty()) return false;
    QLocalSocket proef;
    return Verbind(proef, adressen, QDeadlineTimer(2000), tussendoor) || !NiemandLuistert(proef.error());
  };
  if (neemtAan(naam_, Adressen())) return true;
  for (TPlaats& plaats : verder_)
    if (neemtAan(plaats.naam, Adressen(plaats))) return true;
  return false;
}

TOverdracht TEnkeleInstantie::StuurNaarEerste(const QByteArrayList& argumenten, int wachtMs,
                                              const std::function<void()>& tussendoor) {
  if (naam_.isEmpty()) return TOverdracht::GeenEerste;
  // Where this start would listen first, then where a program that started
  // while the runtime folder came or went may listen.
  const TOverdracht hier = StuurNaar(naam_, Adressen(), argumenten, wachtMs, tussendoor);
  if (hier != TOverdracht::GeenEerste) return hier;
  for (TPlaats& plaats : verder_) {
    const TOverdracht daar = StuurNaar(plaats.naam, Adressen(plaats), argumenten, wachtMs, tussendoor);
    if (daar != TOverdracht::GeenEerste) return daar;
  }
  return TOverdracht::GeenEerste;
}

TOverdracht TEnkeleInstantie::StuurNaar(const QString& naam, const QStringList& adressen,
                                        const QByteArrayList& argumenten, int wachtMs,
                                        const std::function<void()>& tussendoor) {
  if (!IsEigenSocket(naam) || adressen.isEmpty()) return TOverdracht::GeenEerste;
  // One wait for the whole exchange. A busy program's system accepts the
  // connection at once; the program reads and answers when its window
  // thread is free again.
  const QDeadlineTimer tot(wachtMs);
  QLocalSocket socket;
  if (!Verbind(socket, adressen, tot, tussendoor))
    return NiemandLuistert(socket.error()) ? TOverdracht::GeenEerste : TOverdracht::GeenAntwoord;
  const auto verbonden = [&] { return socket.state() == QLocalSocket::ConnectedState; };
  QByteArrayList verstuurd = argumenten.mid(0, kMaxArgumenten);
  for (QByteArray& a : verstuurd)
    if (a.size() > kMaxArgumentBytes) a.clear();
  socket.write(CodeerArgumenten(verstuurd));
  if (!WachtInPlakken(
          tot, tussendoor, [&] { return socket.bytesToWrite() == 0; },
          [&](int ms) { socket.waitForBytesWritten(ms); }, verbonden) ||
      !WachtInPlakken(
          tot, tussendoor, [&] { return socket.bytesAvailable() > 0; },
          [&](int ms) { socket.waitForReadyRead(ms); }, verbonden))
    return TOverdracht::GeenAntwoord;
  if (socket.read(1) != QByteArray(1, kGenomen)) return TOverdracht::GeenAntwoord;
  // Taken within the wait: confirmed, and from here on the running
  // program's. (Without the confirmation it drops them: this start ends
  // telling the user nothing happened.)
  socket.write(QByteArray(1, kBevestigd));
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(1000)) return TOverdracht::GeenAntwoord;
  return TOverdracht::Overgedragen;
}

namespace {

// "Boedix2021 kan niet starten. <what lies under the name, or why it
// cannot be used, and what the user can do> <why the program needs it>"
QString SlotKanNietMelding(const std::string& waarom) {
  return QStringLiteral("Boedix2021 kan niet starten. ") + QString::fromStdString(platform::cp1252ToUtf8(waarom)) +
         QStringLiteral(
             " Boedix2021 heeft daar een eigen bestand nodig om te zorgen dat het programma maar \u00e9\u00e9n "
             "keer draait; start Boedix2021 daarna opnieuw.");
}

// Why the program's own entry 'pad' (the listen lock or the socket) could
// not be had, naming it and what lies there.
QString IngangMelding(const QByteArray& pad, const TIngang& ingang) {
  return SlotKanNietMelding(::IngangMelding(pad.toStdString(), ingang));
}

QString GeenBestandMelding(const QByteArray& pad, int fout) { return IngangMelding(pad, IngangMetFout(fout)); }

// The listen lock of a socket: "<socket>.lock" in the socket's folder
// (mapFd), this user's own regular file, opened without following a link
// and never handed to a child process. -1, with the message in 'melding',
// when there is no such file and none can be made.
int OpenLuisterSlot(const TSlotMap& map, const QString& naam, QString& melding) {
  const QByteArray pad = QFile::encodeName(naam + QStringLiteral(".lock"));
  const QByteArray kaal = pad.mid(pad.lastIndexOf('/') + 1);
  const TSlotOpening opening = OpenSlotBestandIn(map, kaal.constData(), 0600, TEigendom::AlleenEigen);
  if (opening.fd >= 0) return opening.fd;
  melding = IngangMelding(pad, opening.ingang);
  return -1;
}

// Held until the end of the scope, unless handed on. The lock goes with
// the open file: a holder that crashes or is killed frees it at once, so
// what a file holds or how old it is does not matter.
struct TLuisterSlot {
  int fd = -1;
  ~TLuisterSlot() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

TLuisteren TEnkeleInstantie::Luister(int wachtMs, const std::function<void()>& tussendoor) {
  if (naam_.isEmpty()) return TLuisteren::ZonderRegel;
  if (slot_ >= 0) return TLuisteren::Luistert;
  slotMelding_.clear();
  const QByteArray pad = QFile::encodeName(naam_);
  const QByteArray kaal = pad.mid(pad.lastIndexOf('/') + 1);
  const int map = Map();
  struct stat mapSt{};
  if (map < 0 || ::fstat(map, &mapSt) != 0) {
    slotMelding_ = GeenBestandMelding(pad + ".lock", errno);
    return TLuisteren::SlotOnbruikbaar;
  }
  const TSlotMap slotMap{map, IsEigenMap(mapSt, EigenGebruiker())};
  // Never without the lock: two starts could both listen, the later
  // replacing the earlier's socket, and one return would be open twice.
  TLuisterSlot slot{OpenLuisterSlot(slotMap, naam_, slotMelding_)};
  if (slot.fd < 0) return TLuisteren::SlotOnbruikbaar;
  // Held by the program as long as it runs, and by a start while it looks
  // and listens: two starts at once, the second finds the first listening
  // and hands over. A holder that accepts on no socket within the wait (its
  // socket gone, or a start stopped in the middle) is not listened beside:
  // this start ends saying so.
  const QDeadlineTimer tot(wachtMs);
  // 0 once held; else the lock's errno, or -1 with 'uitkomst' set.
  TLuisteren uitkomst = TLuisteren::Bezet;
  const auto neem = [&](int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) return errno;
      uitkomst = TLuisteren::AnderProgramma;
      if (NeemtIemandAan(tussendoor)) return -1;
      uitkomst = TLuisteren::Bezet;
      if (tot.hasExpired()) return -1;
      if (tussendoor) tussendoor();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
  };
  if (const int fout = neem(slot.fd); fout != 0) {
    if (fout < 0) return uitkomst;
    slotMelding_ = SlotKanNietMelding(VergrendelMelding((pad + ".lock").toStdString(), fout));
    return TLuisteren::SlotOnbruikbaar;
  }
  // The other places' locks, in the same order at every start: a program
  // listening in one of them (it started while the runtime folder was
  // missing, or the folder went since) holds it, and is handed over to or
  // waited for as above. A place whose lock cannot be had (what lies there
  // may not be replaced) is no place a program listens in.
  std::vector<int> verdereSloten(verder_.size(), -1);
  const struct TSluiter {
    std::vector<int>& fds;
    ~TSluiter() {
      for (const int fd : fds)
        if (fd >= 0) ::close(fd);
    }
  } sluiter{verdereSloten};
  for (std::size_t i = 0; i < verder_.size(); ++i) {
    TPlaats& plaats = verder_[i];
    Adressen(plaats);
    struct stat st{};
    if (plaats.map < 0 || ::fstat(plaats.map, &st) != 0) continue;
    QString melding;
    const int fd = OpenLuisterSlot(TSlotMap{plaats.map, IsEigenMap(st, EigenGebruiker())}, plaats.naam, melding);
    if (fd < 0) continue;
    verdereSloten[i] = fd;
    const int fout = neem(fd);
    if (fout < 0) return uitkomst;
    if (fout > 0) {
      ::close(fd);
      verdereSloten[i] = -1;
    }
  }
  // With the lock, what lies under the socket's name is left behind or in
  // the way, as under the lock's name. A program of this user that accepts
  // a connection keeps its socket all the same (listening would replace
  // it: Qt makes the socket aside and renames it into place).
  for (int ronde = 0;; ++ronde) {
    TIngang ingang;
    TPlek plek = RuimPlek(slotMap, kaal.constData(), S_IFSOCK, TEigendom::AlleenEigen, ingang);
    if (plek == TPlek::Vrij) break;
    if (plek == TPlek::Eigen && ronde == 8) {
      ingang = WisselendeIngang();
      plek = TPlek::Geweigerd;
    }
    if (plek == TPlek::Geweigerd) {
      slotMelding_ = IngangMelding(pad, ingang);
      return TLuisteren::SlotOnbruikbaar;
    }
    // A socket of this user's.
    if (NeemtIemandAan(tussendoor)) return TLuisteren::AnderProgramma;
    // Left behind by a crash.
    int fout = 0;
    if (VerwijderGezien(map, kaal.constData(), ingang.st, fout) == TVerwijdering::Fout) {
      slotMelding_ = GeenBestandMelding(pad, fout);
      return TLuisteren::SlotOnbruikbaar;
    }
  }
  // This start is the program, also should the socket not be made (a full
  // disk, an address that does not fit even through the folder): it holds
  // the lock until it ends, says now that later starts cannot hand it
  // files, and a later start that cannot reach it says so too.
  slot_ = std::exchange(slot.fd, -1);
  for (std::size_t i = 0; i < verder_.size(); ++i) verder_[i].slot = std::exchange(verdereSloten[i], -1);
  for (const QString& adres : Adressen())
    if (server_.listen(adres)) return TLuisteren::Luistert;
  slotMelding_ = GeenSocketMelding(naam_);
  return TLuisteren::GeenSocket;
}

QString GeenAntwoordMelding() {
  return QStringLiteral(
      "Boedix2021 is al gestart, maar het programma reageert niet. Wacht tot het weer reageert en open het "
      "bestand daar, of sluit het en start Boedix2021 opnieuw.");
}

QString OnbereikbaarMelding() {
  return QStringLiteral(
      "Boedix2021 is al gestart, maar deze start kan het programma niet bereiken. Open het bestand in het "
      "programma dat al draait, of sluit dat en start Boedix2021 opnieuw.");
}

QString GeenSocketMelding(const QString& naam) {
  return QStringLiteral("Boedix2021 kan het verbindingsbestand %1 niet maken. Een volgende start van Boedix2021 kan "
                        "daardoor geen bestanden aan dit programma doorgeven: open een aangifte zolang dit programma "
                        "draait hier, met Bestand > Openen.")
      .arg(naam);
}

QString ZonderRegelMelding() {
  return QStringLiteral(
      "Boedix2021 kan niet nagaan of het programma al draait: er is geen map van uzelf gevonden om dat bij te "
      "houden (/run/user, /tmp en de cachemap in uw persoonlijke map zijn niet bruikbaar). Start Boedix2021 niet "
      "nog een keer zolang het draait: twee programma's naast elkaar kunnen elkaars opslag van dezelfde "
      "aangifte overschrijven.");
}

std::optional<int> EenProgrammaPerGebruiker(TEnkeleInstantie& enkel, const QByteArrayList& argumenten,
                                            const std::function<void(const QString&)>& meld, int wachtMs) {
  // The user hears at once that this start waits for the program that
  // already runs; the notice goes before any message of the start.
  TWachtMelding wachtMelding(kWachtMeldingNaMs);
  const std::function<void()> tussendoor = [&wachtMelding] { wachtMelding.Tik(); };
  const auto zeg = [&](const QString& melding) {
    wachtMelding.Sluit();
    if (meld) meld(melding);
  };
  // Each way of ending says why; a running program keeps its socket: a
  // second program beside it could open the same return.
  const auto eindig = [&](const QString& melding) {
    zeg(melding);
    return 1;
  };
  // A program that accepted on the socket when this start looked, but was
  // gone when the arguments came, leaves the socket to be taken over: a
  // few rounds, never a start that runs beside a program with the socket.
  for (int ronde = 0; ronde < 3; ++ronde) {
    switch (enkel.StuurNaarEerste(argumenten, wachtMs, tussendoor)) {
      case TOverdracht::Overgedragen:
        return 0;
      case TOverdracht::GeenAntwoord:
        return eindig(GeenAntwoordMelding());
      case TOverdracht::GeenEerste:
        break;
    }
    switch (enkel.Luister(wachtMs, tussendoor)) {
      case TLuisteren::Luistert:
        return std::nullopt;
      case TLuisteren::ZonderRegel:
        zeg(ZonderRegelMelding());
        return std::nullopt;
      case TLuisteren::GeenSocket:
        zeg(enkel.SlotMelding());
        return std::nullopt;
      case TLuisteren::Bezet:
        return eindig(OnbereikbaarMelding());
      case TLuisteren::SlotOnbruikbaar:
        return eindig(enkel.SlotMelding());
      case TLuisteren::AnderProgramma:
        // Another start listened first (the two looked at the same
        // moment): it is the program, this start hands over to it.
        break;
    }
  }
  return eindig(GeenAntwoordMelding());
}

void TEnkeleInstantie::ZetOntvanger(std::function<void(const QByteArrayList&)> ontvanger) {
  ontvanger_ = std::move(ontvanger);
  // Kept ones go once the event loop runs: the program's window is shown
  // by then.
  if (!bewaard_.isEmpty()) QMetaObject::invokeMethod(this, [this] { LeverBewaarde(); }, Qt::QueuedConnection);
}

void TEnkeleInstantie::LeverBewaarde() {
  while (ontvanger_ && !bewaard_.isEmpty()) {
    // A copy: the receiver may run a dialog of its own, in which another
    // start's arguments come in.
    const std::function<void(const QByteArrayList&)> ontvanger = ontvanger_;
    ontvanger(bewaard_.takeFirst());
  }
}

void TEnkeleInstantie::NieuweVerbinding() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    struct Stand {
      QByteArray buffer;
      std::optional<QByteArrayList> argumenten;  // complete, answered, not yet confirmed
    };
    auto stand = std::make_shared<Stand>();
    QPointer<QLocalSocket> s = socket;
    connect(socket, &QLocalSocket::readyRead, this, [this, s, stand] {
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
}

}  // namespace boedix
