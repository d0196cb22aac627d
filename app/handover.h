#pragma once
// The hand-over between a later start and the running program: the start
// sends its arguments over a local socket and confirms once the program
// took them; the program serves those connections and keeps what was
// confirmed until its window takes it.
#include <QByteArray>
#include <QByteArrayList>
#include <QDeadlineTimer>
#include <QList>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <sys/types.h>

namespace boedix {

// At most 16 arguments of at most 4,096 bytes each.
inline constexpr int kMaxArgumenten = 16;
inline constexpr int kMaxArgumentBytes = 4096;

// How long a second start waits for a running program to take its
// arguments. A program busy on its window thread (printing a large return,
// starting under load) answers late; it must not lose its socket for it.
inline constexpr int kAntwoordWachtMs = 30000;

// What became of a second start's arguments.
enum class TOverdracht {
  Overgedragen,  // a running program took them
  GeenEerste,    // nobody accepts a connection: this start may be the first
  GeenAntwoord,  // a program accepted but did not take them within the wait
};

// A 32-bit count, then per argument a 32-bit length and its bytes
// (big-endian). The arguments are the bytes the start was given: a file
// name is the file system's name, which need not be UTF-8.
QByteArray CodeerArgumenten(const QByteArrayList& argumenten);
// nullopt while the data is incomplete; an empty optional-with-error is
// reported through 'fout' when the data can never become valid.
std::optional<QByteArrayList> DecodeerArgumenten(const QByteArray& data, bool& fout);

// The exchange: the second start sends its arguments; the running program
// answers kGenomen once it has them all; the second start, when that
// answer came within its wait, confirms with kBevestigd and ends. Only
// confirmed arguments count: a program that answers after the second
// start gave up (stopped and continued, or busy for longer than the wait)
// finds the connection closed without the confirmation and drops them, so
// it never opens a file whose start was told that nothing happened. A
// connection the program closes before the answer, or before the
// confirmation got through (it ended, or ends: LaatLos), took nothing: the
// start looks again, and hands over to the next program or is it.
inline constexpr char kGenomen = '1';
inline constexpr char kBevestigd = '1';

// The start's side.
//
// A socket file of this user: only a program of this user gets the
// arguments (file names).
bool IsEigenSocket(const QString& naam);
// A connection that failed this way has nobody behind it: the name is
// missing, or it is a socket file whose program is gone (a crash).
bool NiemandLuistert(QLocalSocket::LocalSocketError fout);
// Connects to the socket under the first of its addresses that Qt takes: a
// name Qt sees no server under is tried through the folder as well. False,
// with the socket's error, when no connection was made by 'tot'. Every wait
// is cut in short slices with 'tussendoor' called between them.
bool Verbind(QLocalSocket& socket, const QStringList& adressen, const QDeadlineTimer& tot,
             const std::function<void()>& tussendoor);
// The exchange with a running program once connected, within 'tot'.
TOverdracht Wissel(QLocalSocket& socket, const QByteArrayList& argumenten, const QDeadlineTimer& tot,
                   const std::function<void()>& tussendoor);
// The hand-over to the program listening on the socket file 'naam' (this
// user's own) under the first of 'adressen' that reaches it, within wachtMs.
TOverdracht StuurNaar(const QString& naam, const QStringList& adressen, const QByteArrayList& argumenten, int wachtMs,
                      const std::function<void()>& tussendoor);
// The hand-over on the abstract name 'naam'; nullopt when no program of this
// user listens there, with 'vreemd' set (and the user in 'wie') when
// another user's socket does.
std::optional<TOverdracht> StuurNaarAbstracteNaam(const QByteArray& naam, bool& vreemd, uid_t& wie,
                                                  const QByteArrayList& argumenten, int wachtMs,
                                                  const std::function<void()>& tussendoor);

// The system's abstract namespace, where the guard's names need no folder.
//
// A socket bound to the abstract name, not yet listened on: -1 (errno set,
// EADDRINUSE when someone holds the name) when it cannot be had.
int BindAbstract(const QByteArray& naam);
// The user of the process at the other end of a connected socket, as the
// system recorded it when that process connected or listened.
bool PeerGebruiker(int fd, uid_t& gebruiker);
// What a start finds on the abstract name.
enum class TAbstractPeer {
  Eigen,    // a program of this user listens: the connection is made
  Vreemd,   // another user's socket listens on the name
  Niemand,  // nobody listens (the name is free, or bound by a start that still looks)
  Vol,      // a listener whose queue is full (a program busy on its window thread): try again
};
// Connects to the abstract name without waiting; the connection when a
// program of this user listens there, else -1.
int VerbindAbstract(const QByteArray& naam, TAbstractPeer& uit, uid_t& peer);

// The program's side: the connections of later starts, whichever socket
// they came on, served until they confirm or go, and what they confirmed
// kept until there is a receiver.
class TOntvangst : public QObject {
  Q_OBJECT
 public:
  explicit TOntvangst(QObject* parent = nullptr);
  // Takes a later start's arguments on a connection.
  void Bedien(QLocalSocket* socket);
  // Called with the confirmed arguments of every later start. Arguments
  // confirmed before there is a receiver are kept and handed to it once
  // the event loop runs, in the order they came.
  void ZetOntvanger(std::function<void(const QByteArrayList&)> ontvanger);
  // No more hand-overs: a connection whose arguments were not answered yet
  // is closed (its start looks again), one answered keeps only a
  // confirmation that got through. Returned are the confirmed arguments
  // not handed to the receiver yet; the receiver is never called again.
  QList<QByteArrayList> LaatLos();

 private:
  // A later start's connection being served: what came so far, and its
  // arguments once answered, until it confirms or goes.
  struct TBediening {
    QPointer<QLocalSocket> socket;
    QByteArray buffer;
    std::optional<QByteArrayList> argumenten;  // complete, answered, not yet confirmed
  };
  void LeverBewaarde();
  std::function<void(const QByteArrayList&)> ontvanger_;
  QList<QByteArrayList> bewaard_;
  std::vector<std::shared_ptr<TBediening>> bediend_;
  bool losgelaten_ = false;  // LaatLos: no hand-overs taken any more
};

}  // namespace boedix
