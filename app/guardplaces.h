#pragma once
// The guard's places: the folders a program of the session listens in,
// each with its listen lock and its socket, and the watch over their
// folders that sets off the program's look whether they are still there.
#include <QObject>
#include <QLocalServer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"

class QSocketNotifier;

namespace boedix {

// The addresses a socket named 'naam' is bound and reached under, given its
// folder opened as mapFd, in the order they are tried: the name itself, when
// Qt takes it (106 bytes, the name Qt binds aside first included), then the
// same file reached through the opened folder
// ("/proc/self/fd/<mapFd>/<file name>"; a folder with a long path, or a name
// Qt refuses all the same). Every start thus binds or reaches the one file
// the name gives. Empty when not even the second fits.
QStringList SocketAdressen(const QString& naam, int mapFd);
// The first of them, '' when there is none.
QString SocketAdres(const QString& naam, int mapFd);

// A place a program of the session may listen in: the socket file 'naam',
// its listen lock "<naam>.lock" beside it.
struct TPlaats {
  QString naam;
  int map = -1;   // its folder, opened at the first need
  int slot = -1;  // its listen lock, held while this start is the program
  std::unique_ptr<QLocalServer> server;

  // The place's folder, opened at the first need and kept: the lock, the
  // socket and what lies under their names are looked at, removed and made
  // in this one folder, whatever its path does meanwhile, and a socket
  // whose name is too long for an address is reached through it. -1 when
  // it cannot be opened.
  int Map();
  // SocketAdressen of the place, through its opened folder.
  QStringList Adressen();
  // What lies under the socket's name once the lock is held: left behind
  // (removed: Vrij), a program of this user's that accepts on it, as
  // 'anderLuistert' tells (none: whatever socket lies there is left
  // behind), or what may not be replaced (Geweigerd, with the Dutch message
  // in 'melding').
  enum class TSocketNaam { Vrij, AnderProgramma, Geweigerd };
  TSocketNaam MaakSocketNaamVrij(const std::function<bool()>& anderLuistert, QString& melding, TTermijn& termijn);
  // Listens in the place under the first of its addresses Qt takes.
  bool LuisterIn();
  // Whether the place is still as the program took it.
  bool IsHeel() const;
  // Takes the place again as a start takes it, without waiting; true once
  // it is the program's again.
  bool NeemOpnieuw();
};
using TSocketNaam = TPlaats::TSocketNaam;

// The listen lock of the place 'naam' in its opened folder 'map': this
// user's own regular file, opened without following a link and never
// handed to a child process. -1, with the Dutch message in 'melding', when
// there is no such file and none can be made (or map is -1, errno set).
int OpenLuisterSlotIn(int map, const QString& naam, QString& melding, TTermijn& termijn);
// "Boedix2021 kan niet starten. <waarom> <why the program needs its file>"
// for a lock or socket that cannot be had.
QString SlotKanNietMelding(const std::string& waarom);

// Whether a program of the user runs in another display session, as the
// guard's listen locks of the other sessions in this start's places say.
enum class TAnderProgramma {
  Geen,      // every place was looked at: no other session's lock is held
  Draait,    // another session's lock is held
  Onbekend,  // a place could not be looked at, or this start holds no guard
};
// The same looked at in 'plaatsen' (the first held by this start), without
// waiting.
TAnderProgramma AndereSessieIn(std::vector<TPlaats>& plaatsen);

// The system's notices of changes in folders (inotify): a change in a
// watched folder, its move or removal, or that of a folder above it calls
// 'bijWijziging' from the event loop.
class TMapVolger : public QObject {
  Q_OBJECT
 public:
  explicit TMapVolger(std::function<void()> bijWijziging, QObject* parent = nullptr);
  ~TMapVolger() override;
  // Watches 'mappen'. The same folders as last time are left as they are,
  // except after a notice: then they are watched anew, so that a folder
  // made again under a name is the one watched.
  void Volg(const QStringList& mappen);
  // Watches nothing any more.
  void Stop();

 private:
  std::function<void()> bijWijziging_;
  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> melder_;
  QStringList gevolgd_;
  bool opnieuw_ = false;
};

}  // namespace boedix
