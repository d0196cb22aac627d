#include "app/guardplaces.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "foundation/lockfile.h"
#include "foundation/sharedfile.h"
#include "platform/codec1252.h"
#include "platform/folders.h"

namespace boedix {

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

namespace {
// The folder of the place 'naam', reached by the program's one rule for
// links (the system's runtime folder or the temporary folder may be reached
// through a link the system or the user set up; one another user could
// have put there is not followed). -1 (errno set) when it cannot be opened.
int OpenPlaatsMap(const QString& naam) {
  if (naam.isEmpty()) {
    errno = ENOENT;
    return -1;
  }
  TGedeeldeMap map = OpenSubmappen(SplitsPad(QFile::encodeName(naam).toStdString()).map, {}, false);
  if (!map) errno = map.ingang.soort == TIngang::Soort::Fout ? map.ingang.fout : ENOTDIR;
  return std::exchange(map.fd, -1);
}
}  // namespace

// A place's folder, opened at the first need and kept: the lock, the
// socket and what lies under their names are looked at, removed and made
// in this one folder, whatever its path does meanwhile, and a socket whose
// name is too long for an address is reached through it.
int TPlaats::Map() {
  if (map < 0) map = OpenPlaatsMap(naam);
  return map;
}

QStringList TPlaats::Adressen() { return SocketAdressen(naam, Map()); }

// "Boedix2021 kan niet starten. <what lies under the name, or why it
// cannot be used, and what the user can do> <why the program needs it>"
QString SlotKanNietMelding(const std::string& waarom) {
  return QStringLiteral("Boedix2021 kan niet starten. ") + QString::fromStdString(platform::cp1252ToUtf8(waarom)) +
         QStringLiteral(
             " Boedix2021 heeft daar een eigen bestand nodig om te zorgen dat het programma maar \u00e9\u00e9n "
             "keer draait; start Boedix2021 daarna opnieuw.");
}

namespace {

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
int OpenLuisterSlot(const TSlotMap& map, const QString& naam, QString& melding, TTermijn& termijn) {
  const QByteArray pad = QFile::encodeName(naam + QStringLiteral(".lock"));
  const QByteArray kaal = pad.mid(pad.lastIndexOf('/') + 1);
  const TSlotOpening opening = OpenSlotBestandIn(map, kaal.constData(), 0600, TEigendom::AlleenEigen, termijn);
  if (opening.fd >= 0) return opening.fd;
  melding = IngangMelding(pad, opening.ingang);
  return -1;
}

bool Zelfde(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

// The same in the place's opened folder 'map' (-1 when it could not be
// opened, errno set).
int OpenLuisterSlotIn(int map, const QString& naam, QString& melding, TTermijn& termijn) {
  struct stat mapSt{};
  if (map < 0 || ::fstat(map, &mapSt) != 0) {
    const int fout = errno;
    melding = GeenBestandMelding(QFile::encodeName(naam + QStringLiteral(".lock")), fout);
    return -1;
  }
  return OpenLuisterSlot(TSlotMap{map, IsEigenMap(mapSt, EigenGebruiker(), map)}, naam, melding, termijn);
}

// With the place's lock, what lies under its socket's name is left behind
// or in the way, as under the lock's name. A program of this user that
// accepts a connection keeps its socket all the same (listening would
// replace it: Qt makes the socket aside and renames it into place), as
// 'anderLuistert' tells (none: whatever socket lies there is left behind).
TSocketNaam TPlaats::MaakSocketNaamVrij(const std::function<bool()>& anderLuistert, QString& melding,
                                        TTermijn& termijn) {
  const QByteArray pad = QFile::encodeName(naam);
  const std::string kaal = SplitsPad(pad.toStdString()).naam;
  struct stat mapSt{};
  if (::fstat(map, &mapSt) != 0) {
    const int fout = errno;
    melding = GeenBestandMelding(pad, fout);
    return TSocketNaam::Geweigerd;
  }
  const TSlotMap slotMap{map, IsEigenMap(mapSt, EigenGebruiker(), map)};
  for (int ronde = 0;; ++ronde) {
    TIngang ingang;
    TPlek plek = RuimPlek(slotMap, kaal.c_str(), S_IFSOCK, TEigendom::AlleenEigen, ingang, termijn);
    if (plek == TPlek::Vrij) return TSocketNaam::Vrij;
    if (plek == TPlek::Eigen && ronde == 8) {
      ingang = WisselendeIngang();
      plek = TPlek::Geweigerd;
    }
    if (plek == TPlek::Geweigerd) {
      melding = IngangMelding(pad, ingang);
      return TSocketNaam::Geweigerd;
    }
    // A socket of this user's.
    if (anderLuistert && anderLuistert()) return TSocketNaam::AnderProgramma;
    // Left behind by a crash.
    int fout = 0;
    if (VerwijderGezien(map, kaal.c_str(), ingang.st, fout, termijn) == TVerwijdering::Fout) {
      melding = GeenBestandMelding(pad, fout);
      return TSocketNaam::Geweigerd;
    }
  }
}

// Listens in the place under the first of its addresses Qt takes.
bool TPlaats::LuisterIn() {
  for (const QString& adres : Adressen())
    if (server->listen(adres)) return true;
  return false;
}

// Whether the place is still as the program took it: its folder's path
// leads to the folder it opened, and the lock's name in it to the lock it
// holds.
bool TPlaats::IsHeel() const {
  if (map < 0 || slot < 0) return false;
  const std::string pad = QFile::encodeName(naam).toStdString();
  const std::string slotKaal = SplitsPad(pad).naam + ".lock";
  struct stat mapSt{}, mapPad{}, slotSt{}, slotNaam{};
  return ::fstat(map, &mapSt) == 0 && ::stat(SplitsPad(pad).map.c_str(), &mapPad) == 0 &&
         Zelfde(mapSt, mapPad) && ::fstat(slot, &slotSt) == 0 &&
         ::fstatat(map, slotKaal.c_str(), &slotNaam, AT_SYMLINK_NOFOLLOW) == 0 && Zelfde(slotSt, slotNaam);
}

// Takes a place again as a start takes it, but without waiting: a lock
// held by someone else is a start that looks right now (it finds the
// program in another place and hands over), and the next look tries
// again. True once the place is the program's again.
bool TPlaats::NeemOpnieuw() {
  const int nieuweMap = OpenPlaatsMap(naam);
  QString melding;
  // The running program's look in passing: nothing here waits on others.
  TTermijn eenPoging = TTermijn::ZonderWachten();
  const int nieuwSlot = nieuweMap >= 0 ? OpenLuisterSlotIn(nieuweMap, naam, melding, eenPoging) : -1;
  if (nieuwSlot < 0 || ProbeerExclusief(nieuwSlot) != 0) {
    if (nieuwSlot >= 0) ::close(nieuwSlot);
    if (nieuweMap >= 0) ::close(nieuweMap);
    return false;
  }
  // The old socket goes first (through its old folder when it was reached
  // through it), then the old lock and folder: with the new lock held,
  // nobody else listens under the name.
  server->close();
  if (slot >= 0) ::close(slot);
  if (map >= 0) ::close(map);
  map = nieuweMap;
  slot = nieuwSlot;
  if (MaakSocketNaamVrij({}, melding, eenPoging) == TSocketNaam::Vrij) LuisterIn();
  return true;
}

TAnderProgramma AndereSessieIn(std::vector<TPlaats>& plaatsen) {
  // Without a place of its own this start knows nothing of the others.
  if (plaatsen.empty() || plaatsen.front().slot < 0) return TAnderProgramma::Onbekend;
  TAnderProgramma uit = TAnderProgramma::Geen;
  bool eenGezien = false;
  for (TPlaats& plaats : plaatsen) {
    const int map = plaats.Map();
    if (map < 0) {
      uit = TAnderProgramma::Onbekend;
      continue;
    }
    eenGezien = true;
    QStringList eigen;
    for (const TPlaats& p : plaatsen) eigen << QFileInfo(p.naam).fileName() + QStringLiteral(".lock");
    std::vector<std::string> namen;
    if (!platform::listFolder(map, namen)) {
      uit = TAnderProgramma::Onbekend;
      continue;
    }
    for (const std::string& kaal : namen) {
      const QString naam = QFile::decodeName(kaal.c_str());
      if (!naam.startsWith(QLatin1String("boedix2021-")) || !naam.endsWith(QLatin1String(".sock.lock")) ||
          eigen.contains(naam))
        continue;
      const int fd = ::openat(map, kaal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
      struct stat st{};
      if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != EigenGebruiker()) {
        if (fd >= 0) ::close(fd);
        continue;  // not a lock of this user's program
      }
      // Held: a program of another display session runs (or is starting).
      // A lock that fails otherwise tells nothing.
      const int gelukt = ::flock(fd, LOCK_SH | LOCK_NB);
      const int fout = errno;
      ::close(fd);
      if (gelukt != 0 && fout == EWOULDBLOCK) return TAnderProgramma::Draait;
      if (gelukt != 0) uit = TAnderProgramma::Onbekend;
    }
  }
  return eenGezien ? uit : TAnderProgramma::Onbekend;
}

TMapVolger::TMapVolger(std::function<void()> bijWijziging, QObject* parent)
    : QObject(parent), bijWijziging_(std::move(bijWijziging)) {}

TMapVolger::~TMapVolger() { Stop(); }

void TMapVolger::Volg(const QStringList& mappen) {
  if (fd_ >= 0 && !opnieuw_ && mappen == gevolgd_) return;
  opnieuw_ = false;
  melder_.reset();
  if (fd_ >= 0) ::close(fd_);
  gevolgd_ = mappen;
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return;  // the looks of the timer alone
  constexpr uint32_t kInhoud = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB;
  constexpr uint32_t kZelf = IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR | IN_MASK_ADD;
  for (const QString& map : mappen) {
    QByteArray pad = QFile::encodeName(map);
    ::inotify_add_watch(fd_, pad.constData(), kInhoud | kZelf | IN_DONT_FOLLOW);
    // A folder above that is moved or removed takes the place with it.
    for (qsizetype slash = pad.lastIndexOf('/'); slash > 0; slash = pad.lastIndexOf('/')) {
      pad.truncate(slash);
      ::inotify_add_watch(fd_, pad.constData(), kZelf);
    }
  }
  melder_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  connect(melder_.get(), &QSocketNotifier::activated, this, [this] {
    alignas(inotify_event) char buffer[4096];
    while (::read(fd_, buffer, sizeof buffer) > 0) {
    }
    opnieuw_ = true;
    if (bijWijziging_) bijWijziging_();
  });
}

void TMapVolger::Stop() {
  melder_.reset();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace boedix
