#pragma once
// One running program per user: a second start hands its arguments to the
// first through a per-user local socket and ends.
#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include <sys/types.h>
#include <unistd.h>

#include "foundation/sharedfile.h"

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

// What came of a start's attempt to become the first.
enum class TLuisteren {
  Luistert,        // this start is the program: it holds the listen lock until it ends
  AnderProgramma,  // another program accepts on the socket: hand over to it
  Bezet,           // a program holds the listen lock (it runs, or is becoming the program) and cannot be
                   // reached within the wait: this start ends
  ZonderRegel,     // no private folder at all: the program runs without the rule, and says so
  SlotOnbruikbaar,  // under the listen lock's or the socket's name lies what this start may not replace: it ends
};

// "$XDG_RUNTIME_DIR/boedix2021.sock" when that folder is the user's own and
// nobody else may write in it; else "<folder>/boedix2021-<key>.sock" in the
// private folder "<tmp>/boedix2021-<uid>" (PriveMap), or, when that name is
// taken by someone else, in "<cache>/boedix2021-<uid>"; the key made from
// the home folder and the display. '' when there is no such folder (the
// program then runs without the one-instance rule, and says so).
QString EnkeleInstantieNaam();
// The same from given values: runtime the value of XDG_RUNTIME_DIR,
// tijdelijk the temporary folder, reserve the user's cache folder, sessie
// the text the key is made of.
QString EnkeleInstantieNaam(const QByteArray& runtime, const QString& tijdelijk, const QString& reserve,
                            uid_t gebruiker, const QByteArray& sessie);
// A runtime folder is used when it is a real folder (no link) of the user
// in which nobody else may write.
bool IsBruikbareRuntimeMap(const QString& map, uid_t gebruiker);
// The folder "<basis>/boedix2021-<uid>", made 0700 when missing and
// narrowed to 0700 when it is open to others; '' when it is not a folder
// of this user (a link, another owner).
QString PriveMap(const QString& basis, uid_t gebruiker = EigenGebruiker());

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
// it never opens a file whose start was told that nothing happened.
inline constexpr char kGenomen = '1';
inline constexpr char kBevestigd = '1';

// The Dutch message for a second start whose running program does not answer.
QString GeenAntwoordMelding();
// The Dutch message for a second start that cannot reach the running program
// (its socket is gone, or could not be made).
QString OnbereikbaarMelding();
// The Dutch message for a start that runs without the one-program rule,
// having no private folder to keep it in.
QString ZonderRegelMelding();

// The address a socket named 'naam' is bound and reached under, given its
// folder opened as mapFd: the name itself, or, when that is longer than a
// local socket's address holds (107 bytes; a runtime or cache folder with a
// long path), the same file reached through the opened folder
// ("/proc/self/fd/<mapFd>/<file name>"). Every start thus binds or reaches
// the one file the name gives. '' when not even that fits.
QString SocketAdres(const QString& naam, int mapFd);

class TEnkeleInstantie;
// A start's one-instance step: hands the arguments to the running program,
// or listens as the first. Two starts at the same moment: the one that
// does not get to listen hands over to the one that does. Returns the
// start's exit code when it ends here (0: handed over; 1: the running
// program does not answer or cannot be reached, or what lies in the
// socket's folder may not be replaced, after 'meld' showed the message),
// or nullopt when this start goes on as the program (without a private
// folder after 'meld' said that it runs without the rule).
std::optional<int> EenProgrammaPerGebruiker(TEnkeleInstantie& enkel, const QByteArrayList& argumenten,
                                            const std::function<void(const QString&)>& meld,
                                            int wachtMs = kAntwoordWachtMs);

class TEnkeleInstantie : public QObject {
  Q_OBJECT
 public:
  explicit TEnkeleInstantie(QString naam = EnkeleInstantieNaam(), QObject* parent = nullptr);
  // Closes the socket, then lets go of the listen lock.
  ~TEnkeleInstantie() override;

  // Hands the arguments to the program that accepts a connection on the
  // socket, waiting at most wachtMs for its answer.
  TOverdracht StuurNaarEerste(const QByteArrayList& argumenten, int wachtMs = kAntwoordWachtMs);
  // Becomes the first instance. The listen lock ("<socket>.lock", locked
  // with flock, so the system frees it when its holder ends, however it
  // ends) is held by a start while it looks and listens, and by the
  // program for as long as it runs: a start that finds it held waits at
  // most wachtMs for a program to accept on the socket, and hands over to
  // it. One that gets it is the program, also should its socket not be
  // made (a later start then cannot reach it and says so). A socket left
  // behind is taken over; one on which a program accepts is left to it. A
  // start never listens without the lock: a link or special file of the
  // user's own under the lock's or the socket's name is removed (the link
  // itself) and made anew; a folder or another user's entry there gives
  // SlotOnbruikbaar, and SlotMelding() says why.
  TLuisteren Luister(int wachtMs = kAntwoordWachtMs);
  // The Dutch message, naming the entry, after Luister gave SlotOnbruikbaar.
  QString SlotMelding() const { return slotMelding_; }
  // Called with the confirmed arguments of every later start. Arguments
  // confirmed before there is a receiver (the first start takes them while
  // it is still making its window) are kept and handed to it once its event
  // loop runs, in the order they came.
  void ZetOntvanger(std::function<void(const QByteArrayList&)> ontvanger);

 private:
  void NieuweVerbinding();
  void LeverBewaarde();
  int Map();
  QString Adres();
  bool NeemtIemandAan();
  QString naam_;
  QString slotMelding_;
  int map_ = -1;   // the socket's folder, opened once: see Map()
  int slot_ = -1;  // the listen lock, held while this start is the program
  QLocalServer server_;
  std::function<void(const QByteArrayList&)> ontvanger_;
  QList<QByteArrayList> bewaard_;
};

}  // namespace boedix
