#include "app/singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <utility>
#include <unistd.h>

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

QString EnkeleInstantieNaam(const QByteArray& runtime, const QString& tijdelijk, const QString& reserve,
                            uid_t gebruiker, const QByteArray& sessie) {
  if (!runtime.isEmpty() && IsBruikbareRuntimeMap(QFile::decodeName(runtime), gebruiker))
    return QFile::decodeName(runtime) + QStringLiteral("/boedix2021.sock");
  // Without a usable runtime folder: a private folder under the temporary
  // folder, or, when another user took its name there, one in the user's
  // own cache folder; the same one at every start. A socket per home and
  // display, so another login of the same user (another display, another
  // home) runs a program of its own.
  const QString sleutel =
      QString::fromLatin1(QCryptographicHash::hash(sessie, QCryptographicHash::Sha256).toHex().left(16));
  QString map = PriveMap(tijdelijk, gebruiker);
  if (map.isEmpty() && !reserve.isEmpty() && QDir().mkpath(reserve)) map = PriveMap(reserve, gebruiker);
  // No folder of our own anywhere: the program runs without the
  // one-instance rule rather than share a socket.
  if (map.isEmpty()) return {};
  return map + QStringLiteral("/boedix2021-") + sleutel + QStringLiteral(".sock");
}

QString EnkeleInstantieNaam() {
  const QByteArray sessie = qgetenv("HOME") + '\n' + qgetenv("DISPLAY") + '\n' + qgetenv("WAYLAND_DISPLAY");
  return EnkeleInstantieNaam(qgetenv("XDG_RUNTIME_DIR"), QDir::tempPath(),
                             QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation), EigenGebruiker(),
                             sessie);
}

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
    : QObject(parent), naam_(std::move(naam)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &TEnkeleInstantie::NieuweVerbinding);
}

TEnkeleInstantie::~TEnkeleInstantie() {
  // The socket goes first (reached through the folder when its name is
  // long), the lock last: a start that gets the lock never finds the socket
  // of a program that is ending.
  server_.close();
  if (slot_ >= 0) ::close(slot_);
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

// The folder part of a path: "." for a bare name, "/" for one in the root.
QByteArray MapVan(const QByteArray& pad) {
  const qsizetype schuine = pad.lastIndexOf('/');
  return schuine < 0 ? QByteArray(".") : schuine == 0 ? QByteArray("/") : pad.left(schuine);
}

}  // namespace

QString SocketAdres(const QString& naam, int mapFd) {
  constexpr qsizetype kMax = sizeof(sockaddr_un::sun_path) - 1;
  // Qt binds the socket aside first, as "s" in a new folder ".XXXXXX"
  // beside the name, and renames it into place: both names must fit.
  const auto past = [](const QByteArray& pad) {
    return std::max(pad.size(), pad.lastIndexOf('/') + 10) <= kMax;
  };
  const QByteArray pad = QFile::encodeName(naam);
  if (past(pad)) return naam;
  if (mapFd < 0) return {};
  const QByteArray kort = "/proc/self/fd/" + QByteArray::number(mapFd) + pad.mid(pad.lastIndexOf('/'));
  return past(kort) ? QFile::decodeName(kort) : QString();
}

// The socket's folder, opened at the first need and kept: the lock, the
// socket and what lies under their names are looked at, removed and made
// in this one folder, whatever its path does meanwhile, and a socket whose
// name is too long for an address is reached through it. -1 (errno set)
// when it cannot be opened.
int TEnkeleInstantie::Map() {
  if (map_ < 0 && !naam_.isEmpty())
    map_ = ::open(MapVan(QFile::encodeName(naam_)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return map_;
}

QString TEnkeleInstantie::Adres() { return SocketAdres(naam_, Map()); }

// A program of this user accepts a connection on the socket.
bool TEnkeleInstantie::NeemtIemandAan() {
  if (!IsEigenSocket(naam_)) return false;
  const QString adres = Adres();
  if (adres.isEmpty()) return false;
  QLocalSocket proef;
  proef.connectToServer(adres);
  return proef.waitForConnected(2000) || !NiemandLuistert(proef.error());
}

TOverdracht TEnkeleInstantie::StuurNaarEerste(const QByteArrayList& argumenten, int wachtMs) {
  if (naam_.isEmpty() || !IsEigenSocket(naam_)) return TOverdracht::GeenEerste;
  const QString adres = Adres();
  if (adres.isEmpty()) return TOverdracht::GeenEerste;
  // One wait for the whole exchange. A busy program's system accepts the
  // connection at once; the program reads and answers when its window
  // thread is free again.
  const QDeadlineTimer tot(wachtMs);
  QLocalSocket socket;
  socket.connectToServer(adres);
  if (!socket.waitForConnected(Rest(tot)))
    return NiemandLuistert(socket.error()) ? TOverdracht::GeenEerste : TOverdracht::GeenAntwoord;
  QByteArrayList verstuurd = argumenten.mid(0, kMaxArgumenten);
  for (QByteArray& a : verstuurd)
    if (a.size() > kMaxArgumentBytes) a.clear();
  socket.write(CodeerArgumenten(verstuurd));
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(Rest(tot))) return TOverdracht::GeenAntwoord;
  while (socket.bytesAvailable() < 1)
    if (!socket.waitForReadyRead(Rest(tot))) return TOverdracht::GeenAntwoord;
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

QString GeenBestandMelding(const QByteArray& pad, int fout) {
  TIngang ingang;
  ingang.soort = TIngang::Soort::Fout;
  ingang.fout = fout;
  return IngangMelding(pad, ingang);
}

// The listen lock of a socket: "<socket>.lock" in the socket's folder
// (mapFd), this user's own regular file, opened without following a link
// and never handed to a child process. -1, with the message in 'melding',
// when there is no such file and none can be made.
int OpenLuisterSlot(const TSlotMap& map, const QString& naam, QString& melding) {
  const QByteArray pad = QFile::encodeName(naam + QStringLiteral(".lock"));
  const QByteArray kaal = pad.mid(pad.lastIndexOf('/') + 1);
  const TSlotOpening opening = OpenSlotBestandIn(map, kaal.constData(), 0600, false);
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

TLuisteren TEnkeleInstantie::Luister(int wachtMs) {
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
  while (::flock(slot.fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      slotMelding_ = SlotKanNietMelding(VergrendelMelding((pad + ".lock").toStdString(), errno));
      return TLuisteren::SlotOnbruikbaar;
    }
    if (NeemtIemandAan()) return TLuisteren::AnderProgramma;
    if (tot.hasExpired()) return TLuisteren::Bezet;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // With the lock, what lies under the socket's name is left behind or in
  // the way, as under the lock's name. A program of this user that accepts
  // a connection keeps its socket all the same (listening would replace
  // it: Qt makes the socket aside and renames it into place).
  for (int ronde = 0;; ++ronde) {
    TIngang ingang;
    TPlek plek = RuimPlek(slotMap, kaal.constData(), S_IFSOCK, false, ingang);
    if (plek == TPlek::Vrij) break;
    if (plek == TPlek::Eigen && ronde == 8) {
      ingang = TIngang{};
      ingang.soort = TIngang::Soort::Wisselend;
      plek = TPlek::Geweigerd;
    }
    if (plek == TPlek::Geweigerd) {
      slotMelding_ = IngangMelding(pad, ingang);
      return TLuisteren::SlotOnbruikbaar;
    }
    // A socket of this user's.
    if (NeemtIemandAan()) return TLuisteren::AnderProgramma;
    // Left behind by a crash.
    int fout = 0;
    if (VerwijderGezien(map, kaal.constData(), ingang.st, fout) == TVerwijdering::Fout) {
      slotMelding_ = GeenBestandMelding(pad, fout);
      return TLuisteren::SlotOnbruikbaar;
    }
  }
  // This start is the program, also should the socket not be made (a full
  // disk, an address that does not fit even through the folder): it holds
  // the lock until it ends, and a later start that cannot reach it says so.
  const QString adres = Adres();
  if (!adres.isEmpty()) server_.listen(adres);
  slot_ = std::exchange(slot.fd, -1);
  return TLuisteren::Luistert;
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

QString ZonderRegelMelding() {
  return QStringLiteral(
      "Boedix2021 kan niet nagaan of het programma al draait: er is geen map van uzelf gevonden om dat bij te "
      "houden (XDG_RUNTIME_DIR, de tijdelijke map en de cachemap zijn niet bruikbaar). Start Boedix2021 niet "
      "nog een keer zolang het draait: twee programma's naast elkaar kunnen elkaars opslag van dezelfde "
      "aangifte overschrijven.");
}

std::optional<int> EenProgrammaPerGebruiker(TEnkeleInstantie& enkel, const QByteArrayList& argumenten,
                                            const std::function<void(const QString&)>& meld, int wachtMs) {
  // Each way of ending says why; a running program keeps its socket: a
  // second program beside it could open the same return.
  const auto eindig = [&](const QString& melding) {
    if (meld) meld(melding);
    return 1;
  };
  // A program that accepted on the socket when this start looked, but was
  // gone when the arguments came, leaves the socket to be taken over: a
  // few rounds, never a start that runs beside a program with the socket.
  for (int ronde = 0; ronde < 3; ++ronde) {
    switch (enkel.StuurNaarEerste(argumenten, wachtMs)) {
      case TOverdracht::Overgedragen:
        return 0;
      case TOverdracht::GeenAntwoord:
        return eindig(GeenAntwoordMelding());
      case TOverdracht::GeenEerste:
        break;
    }
    switch (enkel.Luister(wachtMs)) {
      case TLuisteren::Luistert:
        return std::nullopt;
      case TLuisteren::ZonderRegel:
        if (meld) meld(ZonderRegelMelding());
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
