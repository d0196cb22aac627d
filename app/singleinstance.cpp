#include "app/singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QtEndian>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace boedix {

QString PriveMap(const QString& basis) {
  const QByteArray map = QFile::encodeName(basis + QStringLiteral("/boedix2021-%1").arg(static_cast<qulonglong>(::getuid())));
  if (::mkdir(map.constData(), 0700) != 0 && errno != EEXIST) return {};
  // Ours alone: a real folder (no link) of this user, closed to others.
  struct stat st{};
  if (::lstat(map.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
  // Open to others earlier: someone else may have put a socket in it.
  if ((st.st_mode & 0077) != 0) return {};
  return QFile::decodeName(map);
}

QString EnkeleInstantieNaam() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty()) return QString::fromLocal8Bit(runtime) + QStringLiteral("/boedix2021.sock");
  // Without a runtime folder: a private folder under the temporary folder,
  // and a socket per home and display, so another login of the same user
  // (another display, another home) runs a program of its own.
  const QByteArray sessie = qgetenv("HOME") + '\n' + qgetenv("DISPLAY") + '\n' + qgetenv("WAYLAND_DISPLAY");
  const QString sleutel =
      QString::fromLatin1(QCryptographicHash::hash(sessie, QCryptographicHash::Sha256).toHex().left(16));
  QString map = PriveMap(QDir::tempPath());
  // A folder that another user took: a fresh one of our own (the program
  // then runs without the one-instance rule rather than share a socket).
  if (map.isEmpty()) {
    QByteArray sjabloon = QFile::encodeName(QDir::tempPath() + QStringLiteral("/boedix2021-XXXXXX"));
    if (::mkdtemp(sjabloon.data())) map = QFile::decodeName(sjabloon);
  }
  return map + QStringLiteral("/boedix2021-") + sleutel + QStringLiteral(".sock");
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

QByteArray CodeerArgumenten(const QStringList& argumenten) {
  QByteArray uit;
  Voeg32Toe(uit, static_cast<quint32>(argumenten.size()));
  for (const QString& a : argumenten) {
    const QByteArray u = a.toUtf8();
    Voeg32Toe(uit, static_cast<quint32>(u.size()));
    uit.append(u);
  }
  return uit;
}

std::optional<QStringList> DecodeerArgumenten(const QByteArray& data, bool& fout) {
  fout = false;
  if (data.size() < 4) return std::nullopt;
  const quint32 aantal = Lees32(data, 0);
  if (aantal > static_cast<quint32>(kMaxArgumenten)) {
    fout = true;
    return std::nullopt;
  }
  QStringList uit;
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
    uit.append(QString::fromUtf8(data.constData() + pos, lengte));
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

bool TEnkeleInstantie::StuurNaarEerste(const QStringList& argumenten, int wachtMs) {
  QLocalSocket socket;
  socket.connectToServer(naam_);
  if (!socket.waitForConnected(wachtMs)) return false;
  QStringList verstuurd = argumenten.mid(0, kMaxArgumenten);
  for (QString& a : verstuurd)
    if (a.toUtf8().size() > kMaxArgumentBytes) a.clear();
  socket.write(CodeerArgumenten(verstuurd));
  if (!socket.waitForBytesWritten(wachtMs)) return false;
  if (!socket.waitForReadyRead(wachtMs)) return false;
  return socket.read(1) == "1";
}

bool TEnkeleInstantie::Luister() {
  QLocalServer::removeServer(naam_);  // a socket left behind by a crash
  return server_.listen(naam_);
}

void TEnkeleInstantie::NieuweVerbinding() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto buffer = std::make_shared<QByteArray>();
    QPointer<QLocalSocket> s = socket;
    connect(socket, &QLocalSocket::readyRead, this, [this, s, buffer] {
      if (!s) return;
      buffer->append(s->readAll());
      bool fout = false;
      const std::optional<QStringList> argumenten = DecodeerArgumenten(*buffer, fout);
      if (fout || buffer->size() > 4 + kMaxArgumenten * (4 + kMaxArgumentBytes)) {
        s->abort();  // dropped
        return;
      }
      if (!argumenten) return;
      s->write("1");
      s->flush();
      s->disconnectFromServer();
      if (ontvanger_) ontvanger_(*argumenten);
    });
  }
}

}  // namespace boedix
