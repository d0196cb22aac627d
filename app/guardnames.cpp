#include "app/guardnames.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/lockfile.h"
#include "foundation/sharedfile.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/filerights.h"
#include "platform/ownedfd.h"
#include "platform/privatefolder.h"
#include "platform/systemerrors.h"

namespace boedix {

namespace {
// What lies under a path, looked at without following a link.
TIngang Ingang(const QString& pad) { return BekijkIngang(QFile::encodeName(pad).toStdString()); }

// The name of the user's private folder in a folder of the guard's places.
QString PriveNaam(uid_t gebruiker) { return QStringLiteral("boedix2021-%1").arg(static_cast<qulonglong>(gebruiker)); }
}  // namespace

bool IsBruikbareRuntimeMap(const QString& map, uid_t gebruiker) {
  if (map.isEmpty()) return false;
  const TIngang ingang = Ingang(map);
  return ingang.soort == TIngang::Soort::Map && IsEigenMap(ingang.st, gebruiker);
}

QString PriveMap(const QString& basis, uid_t gebruiker) {
  if (basis.isEmpty()) return {};
  const QString naam = PriveNaam(gebruiker);
  // Made when missing and opened from the folder above without following
  // a link; checked on what was opened, so that the folder looked at is
  // the folder narrowed.
  const TGedeeldeMap map =
      OpenSubmappen(QFile::encodeName(basis).toStdString(), QFile::encodeName(naam).toStdString(), true,
                    platform::FolderUse::Private);
  if (!map) return {};
  struct stat st{};
  bool goed = ::fstat(map.fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == gebruiker;
  // Left open to others (by an older start or by hand): narrowed. A socket someone else put in it
  // meanwhile is not trusted (see TEnkeleInstantie::StuurNaarEerste).
  if (goed && (st.st_mode & 07077) != 0) goed = ::fchmod(map.fd, 0700) == 0;
  return goed ? basis + '/' + naam : QString();
}

QString StaatMap(const QString& home) {
  if (home.isEmpty() || !home.startsWith('/')) return {};
  // "<home>/.local/state", each missing folder made private; one of the
  // user's that is there already is used as it is.
  const TGedeeldeMap map =
      OpenSubmappen(QFile::encodeName(home).toStdString(), ".local/state", true, platform::FolderUse::Private);
  if (!map) return {};
  return home + QStringLiteral("/.local/state");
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
// The key of a display session in the guard's names.
QByteArray SessieSleutel(const QByteArray& sessie) {
  return QCryptographicHash::hash(sessie, QCryptographicHash::Sha256).toHex().left(16);
}

// The socket's file name for a display session: one socket per session,
// so another login of the same user on another display runs a program of
// its own; the name the same in every folder.
QString SocketBestand(const QByteArray& sessie) {
  return QStringLiteral("/boedix2021-") + QString::fromLatin1(SessieSleutel(sessie)) + QStringLiteral(".sock");
}

// "<basis>/boedix2021-<uid>" when it is there already as a folder of the
// user's in which nobody else may write; '' otherwise. Nothing is made.
QString BestaandePriveMap(const QString& basis, uid_t gebruiker) {
  if (basis.isEmpty()) return {};
  const QString map = basis + '/' + PriveNaam(gebruiker);
  const TIngang ingang = Ingang(map);
  return ingang.soort == TIngang::Soort::Map && IsEigenMap(ingang.st, gebruiker) ? map : QString();
}

// The folders of the user's account, never those of the start's
// environment: a start from a launcher and one from a shell (su -,
// sudo -u, ssh) differ in XDG_RUNTIME_DIR, TMPDIR and HOME.
struct TAccountMappen {
  QString runtime, tijdelijk, reserve, staat;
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
  {
    uit.reserve = QFile::decodeName(gevonden->pw_dir) + QStringLiteral("/.cache");
    uit.staat = StaatMap(QFile::decodeName(gevonden->pw_dir));
  }
  return uit;
}
}  // namespace

QByteArray DezeSessie() { return BeeldSessie(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")); }

QString AccountStaatMap() { return AccountMappen(EigenGebruiker()).staat; }

QString EnkeleInstantieNaam(const QString& runtime, const QString& tijdelijk, const QString& reserve,
                            uid_t gebruiker, const QByteArray& sessie, const QString& staat) {
  const QString bestand = SocketBestand(sessie);
  if (IsBruikbareRuntimeMap(runtime, gebruiker)) return runtime + bestand;
  // Without a usable runtime folder: the private folder under the fixed
  // temporary folder, or, when another user took its name there, one in the
  // user's own state folder, else in the cache folder; the same one at every
  // start.
  QString map = PriveMap(tijdelijk, gebruiker);
  if (map.isEmpty()) map = PriveMap(staat, gebruiker);
  if (map.isEmpty() && !reserve.isEmpty() && platform::makeFoldersPrivate(QFile::encodeName(reserve).toStdString()))
    map = PriveMap(reserve, gebruiker);
  // No folder of our own anywhere: the program runs without the
  // one-instance rule rather than share a socket.
  if (map.isEmpty()) return {};
  return map + bestand;
}

QStringList EnkeleInstantieNamen(const QString& runtime, const QString& tijdelijk, const QString& reserve,
                                 uid_t gebruiker, const QByteArray& sessie, const QString& staat) {
  // The first place is made where it must be (the cache folder's only when
  // no other can be had).
  if (EnkeleInstantieNaam(runtime, tijdelijk, reserve, gebruiker, sessie, staat).isEmpty()) return {};
  // Every place in the one order, the first among them at its own spot:
  // where this start would listen first never goes ahead of the others, so
  // that two starts that see the folders differently take the locks in
  // one order. The private folders under the temporary and the state
  // folder are made: a program holds a lock (and listens) in each, so that
  // a start that no longer sees one of them (the runtime folder gone at a
  // logout, the temporary folder cleaned) still finds it in another. The
  // state folder is the user's own: no cleaner of the temporary folder
  // removes it.
  const QString bestand = SocketBestand(sessie);
  QStringList namen;
  for (const QString& map : {IsBruikbareRuntimeMap(runtime, gebruiker) ? runtime : QString(),
                             PriveMap(tijdelijk, gebruiker), PriveMap(staat, gebruiker),
                             BestaandePriveMap(reserve, gebruiker)})
    if (!map.isEmpty()) namen << map + bestand;
  return namen;
}

QString EnkeleInstantieNaam(const QByteArray& sessie) {
  const TAccountMappen m = AccountMappen(EigenGebruiker());
  return EnkeleInstantieNaam(m.runtime, m.tijdelijk, m.reserve, EigenGebruiker(), sessie, m.staat);
}

QStringList EnkeleInstantieNamen(const QByteArray& sessie) {
  const TAccountMappen m = AccountMappen(EigenGebruiker());
  return EnkeleInstantieNamen(m.runtime, m.tijdelijk, m.reserve, EigenGebruiker(), sessie, m.staat);
}

QString EnkeleInstantieNaam() { return EnkeleInstantieNaam(DezeSessie()); }

QStringList EnkeleInstantieNamen() { return EnkeleInstantieNamen(DezeSessie()); }

QByteArray AbstracteNaam(uid_t gebruiker, const QByteArray& sessie) {
  return "boedix2021-" + QByteArray::number(static_cast<qulonglong>(gebruiker)) + '-' + SessieSleutel(sessie);
}

QByteArray AbstracteNaam() { return AbstracteNaam(EigenGebruiker(), DezeSessie()); }

namespace {
// The random part's length in hexadecimal digits: 128 bits.
constexpr int kGeheimLengte = 32;

bool IsGeheim(const QByteArray& tekst) {
  return tekst.size() == kGeheimLengte &&
         std::all_of(tekst.begin(), tekst.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The user's private folder that holds the random part's file, opened
// after its owner check (-1: none); naam gets the file's bare name.
int OpenGeheimMap(const QString& bestand, std::string& naam, platform::PathRefusal* waarom) {
  naam = QFile::encodeName(QFileInfo(bestand).fileName()).toStdString();
  return platform::openOwnFolder(QFile::encodeName(QFileInfo(bestand).path()).toStdString(), waarom);
}

// Why the file 'naam' in the user's private folder mapFd cannot take a
// new part, in words of its own (a refusal of the file writer speaks of a
// return and of Opslaan als); '' when nothing stands in the way. A file of
// the user's own that the user may not read or write (a chmod) is the
// user's, in the user's own folder: it gets its rights back, 0600, and is
// replaced.
QString GeheimBeletsel(int mapFd, const std::string& naam) {
  const platform::OwnedFd oud{::openat(mapFd, naam.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC)};
  struct stat st{};
  if (oud.fd < 0 || ::fstat(oud.fd, &st) != 0) return {};  // nothing there: made new
  if (S_ISDIR(st.st_mode)) return QStringLiteral("onder die naam staat een map");
  if (!S_ISREG(st.st_mode))
    return QStringLiteral("onder die naam staat geen gewoon bestand maar een %1 van gebruiker %2")
        .arg(S_ISLNK(st.st_mode) ? QStringLiteral("koppeling") : QStringLiteral("speciaal bestand"),
             QString::fromStdString(platform::ownerName(st.st_uid)));
  if (st.st_uid == EigenGebruiker() &&
      ::faccessat(mapFd, naam.c_str(), R_OK | W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
    const std::string opening = "/proc/self/fd/" + std::to_string(oud.fd);
    if (::chmod(opening.c_str(), 0600) != 0) {
      const int err = errno;
      return QStringLiteral("het bestand mag door u niet worden gelezen of gewijzigd, en die rechten konden niet "
                            "worden hersteld (%1)")
          .arg(QString::fromStdString(platform::cp1252ToUtf8(platform::systeemFoutTekst(err))));
    }
  }
  switch (platform::replaceRight(mapFd, naam.c_str(), st)) {
    case platform::ReplaceRight::Immutable:
      return QStringLiteral("het bestand heeft het kenmerk \"onveranderbaar\" (chattr +i); laat de beheerder dat "
                            "kenmerk weghalen");
    case platform::ReplaceRight::AppendOnly:
      return QStringLiteral("het bestand heeft het kenmerk \"alleen toevoegen\" (chattr +a); laat de beheerder dat "
                            "kenmerk weghalen");
    case platform::ReplaceRight::Allowed: return {};
    case platform::ReplaceRight::ReadOnly: return QStringLiteral("het bestand mag door u niet worden gewijzigd");
    default:
      return QStringLiteral("het bestand is van gebruiker %1, en u mag het niet vervangen")
          .arg(QString::fromStdString(platform::ownerName(st.st_uid)));
  }
}

}  // namespace

// Writes the random part to its file in the user's private folder, in the
// very folder the owner check looked at: whole and renamed into place, so
// a start reads the old part or the new, never half of one.
bool SchrijfGeheim(const QString& bestand, const QByteArray& geheim, QString& fout) {
  const QString mapNaam = QFileInfo(bestand).path();
  platform::PathRefusal waarom;
  std::string naam;
  platform::OwnedFd map;
  if (platform::makePrivateFolder(QFile::encodeName(mapNaam).toStdString(), &waarom))
    map.reset(OpenGeheimMap(bestand, naam, &waarom));
  if (map.fd < 0) {
    const int err = errno;
    fout = waarom ? QString::fromStdString(platform::cp1252ToUtf8(platform::pathRefusalText(waarom)))
                  : QStringLiteral("De map %1 kan niet worden gemaakt of geopend: %2.")
                        .arg(mapNaam, QString::fromStdString(platform::cp1252ToUtf8(platform::systeemFoutTekst(err))));
    return false;
  }
  const auto weigering = [&bestand](const QString& reden) {
    return QStringLiteral("Het bestand %1, dat het deel van het verbindingspunt bewaart dat alleen u kent, kan niet "
                          "worden geschreven: %2.")
        .arg(bestand, reden);
  };
  if (const QString beletsel = GeheimBeletsel(map.fd, naam); !beletsel.isEmpty()) {
    fout = weigering(beletsel);
    return false;
  }
  try {
    platform::writeFileAtomicAt(map.fd, naam, QFile::encodeName(bestand).toStdString(),
                                (geheim + '\n').toStdString(), 0600);
  } catch (const platform::EFileWrite& e) {
    QString reden = QString::fromStdString(platform::cp1252ToUtf8(
        e.systemError() != 0 ? platform::systeemFoutTekst(e.systemError()) : e.reason()));
    while (reden.endsWith(u'.')) reden.chop(1);
    fout = weigering(reden);
    return false;
  }
  return true;
}

QByteArray LeesGeheim(const QString& bestand) {
  if (bestand.isEmpty()) return {};
  std::string naam;
  const platform::OwnedFd map{OpenGeheimMap(bestand, naam, nullptr)};
  if (map.fd < 0) return {};
  const int fd = ::openat(map.fd, naam.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return {};
  // Only a file the user alone could have written and may read: another's
  // part would be a name another user knows.
  struct stat st{};
  char buffer[kGeheimLengte + 2];
  ssize_t gelezen = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == EigenGebruiker() && (st.st_mode & 077) == 0 &&
      st.st_size <= static_cast<off_t>(sizeof buffer))
    gelezen = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  if (gelezen <= 0) return {};
  QByteArray geheim(buffer, gelezen);
  if (geheim.endsWith('\n')) geheim.chop(1);
  return IsGeheim(geheim) ? geheim : QByteArray();
}

QByteArray MaakGeheim(const QString& bestand, QString& fout) {
  if (bestand.isEmpty()) {
    fout = QStringLiteral("Er is geen map om het in te bewaren.");
    return {};
  }
  quint32 willekeurig[kGeheimLengte / 8];
  QRandomGenerator::system()->fillRange(willekeurig);
  const QByteArray geheim =
      QByteArray(reinterpret_cast<const char*>(willekeurig), static_cast<qsizetype>(sizeof willekeurig)).toHex();
  return SchrijfGeheim(bestand, geheim, fout) ? geheim : QByteArray();
}

QByteArray GeheimeNaam(const QByteArray& abstracteNaam, const QByteArray& geheim) {
  return abstracteNaam + '-' + geheim;
}

QString GeheimBestand(const QString& staat, const QByteArray& sessie) {
  if (staat.isEmpty()) return {};
  return staat + QStringLiteral("/boedix2021/boedix2021-") + QString::fromLatin1(SessieSleutel(sessie)) +
         QStringLiteral(".geheim");
}

}  // namespace boedix
