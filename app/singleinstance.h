#pragma once
// One running program per user and display: a second start hands its
// arguments to the first through a local socket of the user's and ends.
// The guard here takes the names and places and holds them while the
// program runs; the names a start looks for are guardnames.h's, a place and
// the watch over its folder guardplaces.h's, and the exchange of a start's
// arguments handover.h's.
#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

#include "app/guardnames.h"
#include "app/guardplaces.h"
#include "app/handover.h"
#include "foundation/boundedwait.h"
#include "foundation/sharedfile.h"

class QSocketNotifier;
class QTimer;

namespace boedix {

// How long a start waits for a running program before it tells the user
// that it waits: an ordinary hand-over is done long before.
inline constexpr int kWachtMeldingNaMs = 500;
// How often a running program looks whether its places are still there,
// besides the look that a change in one of their folders sets off.
inline constexpr int kPlaatsKijkMs = 2000;

// What came of a start's attempt to become the first.
enum class TLuisteren {
  Luistert,        // this start is the program: it holds the listen lock until it ends
  AnderProgramma,  // another program accepts on the socket: hand over to it
  Bezet,           // a program holds a listen lock (it runs, or is becoming the program) and cannot be
                   // reached within the bound of the waits on others (WachtOpAnder): this start ends
  ZonderRegel,     // no private folder at all, nor an abstract socket of its own: the program runs
                   // without the rule, and says so
  SlotOnbruikbaar,  // under the listen lock's or the socket's name lies what this start may not replace: it ends
  GeenSocket,       // this start is the program (it holds the listen lock until it ends), but no socket could be
                    // made: later starts cannot hand it files, and SlotMelding() says so
};

// The Dutch message the start that becomes the program shows once when
// the guard's first abstract name 'naam' is held by another user ('wie',
// the user's name) or by a socket nobody answers on (wie empty). With
// metGeheim the rule holds on the second name and the folders; without, on
// the folders alone (mappen: the folders of the guard's places, as this
// user has them), and waaromNiet (Dutch sentences) says why there is no
// second name.
QString UitwijkMelding(const QByteArray& naam, const QString& wie, bool metGeheim, const QString& waaromNiet = {},
                       const QStringList& mappen = {});

// The Dutch message for a second start whose running program does not answer.
QString GeenAntwoordMelding();
// The Dutch message for a second start that cannot reach the running program
// (its socket is gone, or could not be made).
QString OnbereikbaarMelding();
// The Dutch message for a start that runs without the one-program rule,
// having no private folder to keep it in.
QString ZonderRegelMelding();

// The Dutch message of a program that could make no socket: later starts
// cannot hand it files.
QString GeenSocketMelding(const QString& naam);

class TEnkeleInstantie;
// A start's one-instance step: hands the arguments to the running program,
// or listens as the first. Two starts at the same moment: the one that
// does not get to listen hands over to the one that does. Returns the
// start's exit code when it ends here (0: handed over; 1: the running
// program does not answer or cannot be reached, or what lies in the
// socket's folder may not be replaced, after 'meld' showed the message),
// or nullopt when this start goes on as the program (without a private
// folder or without a socket after 'meld' said so). wachtMs is the wait
// for a running program that was reached to take the arguments; the waits
// on the guard's locks share the start's one TTermijn. A start that waits
// shows the user, after kWachtMeldingNaMs, that it waits for the program
// that already runs, and whether that program does not answer yet or
// cannot be reached (in a program with windows); the notice goes before
// 'meld' shows a message and when the step ends.
std::optional<int> EenProgrammaPerGebruiker(TEnkeleInstantie& enkel, const QByteArrayList& argumenten,
                                            const std::function<void(const QString&)>& meld,
                                            int wachtMs = kAntwoordWachtMs);

class TEnkeleInstantie : public QObject {
  Q_OBJECT
 public:
  explicit TEnkeleInstantie(QString naam = EnkeleInstantieNaam(), QObject* parent = nullptr);
  // With every place a program of the session may listen in
  // (EnkeleInstantieNamen), all handled alike, in this order.
  explicit TEnkeleInstantie(const QStringList& namen, QObject* parent = nullptr);
  // The same, with the places as 'plaatsen' gives them now: asked at the
  // start, and again by the program whenever it looks whether its places
  // are still there (the folders they lie in are made there).
  explicit TEnkeleInstantie(std::function<QStringList()> plaatsen, QObject* parent = nullptr);
  // With the abstract socket 'abstracteNaam' (AbstracteNaam) besides the
  // folder places: a start looks for the program there first, and takes it
  // before the folders' locks.
  TEnkeleInstantie(std::function<QStringList()> plaatsen, QByteArray abstracteNaam, QObject* parent = nullptr);
  // The same, with the file that keeps the random part of the second
  // abstract name (GeheimBestand; none when empty): a start that finds the
  // first name held by another user, or held without an answer, takes the
  // second in its stead, and a start looks for the program on both.
  TEnkeleInstantie(std::function<QStringList()> plaatsen, QByteArray abstracteNaam, QString geheimBestand,
                   QObject* parent = nullptr);
  // Lets go as LaatLos does; what it would return goes with the guard.
  ~TEnkeleInstantie() override;

  // Hands the arguments to the program that accepts a connection on the
  // abstract socket, or on the second abstract name, when the program there
  // is this user's, else on the
  // socket of the first of the places where one does, waiting at most
  // wachtMs for its answer. Every wait here and in Luister is cut in short
  // slices with 'tussendoor' called between them (the start keeps its
  // waiting notice painted there).
  TOverdracht StuurNaarEerste(const QByteArrayList& argumenten, int wachtMs = kAntwoordWachtMs,
                              const std::function<void()>& tussendoor = {});
  // Becomes the first instance. The abstract socket's name is bound first,
  // and listened on only once this start is the program: while a start
  // looks, the bound name is its lock, and a later start that finds it
  // bound waits, through WachtOpAnder within termijn, until a program of
  // the user accepts on it (it hands over) or the name is free. Every wait
  // of the start spends termijn. A name that another user's
  // socket holds, or that nobody answers on within the bound, is left: the
  // start takes the second abstract name the same way (a new one when that
  // too is held by someone else), Notities() says why, and UitwijkMelding()
  // has what the user is told; without a second name the folder places
  // alone keep the rule.
  // Then each place's listen lock ("<socket>.lock", locked with flock, so
  // the system frees it when its holder ends, however it ends) is taken in
  // order and held by a start while it looks and listens, and by the
  // program for as long as it runs: a start that
  // finds one held waits, through WachtOpAnder, for a program to accept on
  // a socket of any place, and hands over to it; at the bound it gives
  // Bezet. One that gets them is the program and listens in every place it
  // can, also should no socket be made (a later start then cannot reach it
  // and says so). A socket left behind is taken over; one on which a
  // program accepts is left to it. A start never listens without the lock:
  // a link or special file of the user's own under the lock's or the
  // socket's name is removed (the link itself) and made anew; a folder or
  // another user's entry there gives SlotOnbruikbaar in the first place
  // (SlotMelding() says why), and no lock or socket in another. A socket Qt
  // makes under no address of any place gives GeenSocket.
  //
  // Once this start is the program, it looks whether its places are still
  // there: at once when the folder of one changes, or it or a folder above
  // it is moved or removed (the system's notice of it), and every
  // kPlaatsKijkMs. A place whose folder or listen lock was removed or
  // replaced (a cleaner of the temporary folder, a logout that took the
  // runtime folder, a user clearing the state folder), and a place that
  // came (the runtime folder back), is taken again the way a start takes
  // it, without waiting: its lock, then its socket; the abstract name, when
  // it could not be had, is tried again. A later start on the display that
  // comes before that look finds the program on the abstract socket,
  // whatever folder was removed, moved or replaced by a link.
  //
  // The program accepts on the abstract socket only starts of its own user
  // (the system's word on the connecting process, SO_PEERCRED); a start
  // hands over there only to a program of its own user.
  TLuisteren Luister(TTermijn& termijn, const std::function<void()>& tussendoor = {});
  // Whether a program of the user runs in another display session: while
  // this start is the program (it holds its own locks), the listen locks of
  // the other sessions in its places are looked at, without waiting.
  TAnderProgramma AndereSessie();
  // The Dutch message, naming the entry, after Luister gave SlotOnbruikbaar
  // or GeenSocket.
  QString SlotMelding() const { return slotMelding_; }
  // What the log should keep of this start's guard (Dutch): why the
  // abstract socket was not used.
  QStringList Notities() const { return notities_; }
  // What the user is to be told of it, once, by the start that became the
  // program, in a box (UitwijkMelding); '' when the first abstract name was
  // this program's, or there is none.
  QString Uitwijking() const { return uitwijking_; }
  // Called with the confirmed arguments of every later start. Arguments
  // confirmed before there is a receiver (the first start takes them while
  // it is still making its window) are kept and handed to it once its event
  // loop runs, in the order they came.
  void ZetOntvanger(std::function<void(const QByteArrayList&)> ontvanger);
  // The end of the run: the program takes no more hand-overs, before its
  // window goes. New connections are refused first, a start whose
  // arguments were not answered yet finds its connection closed (it looks
  // again, and becomes the program itself), and the places' locks go, so
  // the next start is the program. Returned are the arguments of starts
  // that confirmed before the end but were not handed to the receiver yet:
  // those starts ended told that their arguments were taken. The receiver
  // is never called again, and the places are looked at no more (their
  // watch and the regular look stop first). Called again, it has nothing
  // left to let go.
  QList<QByteArrayList> LaatLos();

 private:
  void NieuweVerbinding(QLocalServer& server);
  // The abstract socket.
  struct TAbstract;
  enum class TAbstractStap { Genomen, AnderProgramma, Vreemd, Onbeantwoord, Fout };
  TAbstractStap NeemAbstract(const QByteArray& naam, int& fd, uid_t& wie, TTermijn& termijn,
                             const std::function<void()>& tussendoor);
  int NeemGeheim(TTermijn& termijn, const std::function<void()>& tussendoor, bool& anderProgramma);
  void HoudGeheimBij();
  bool LuisterAbstract(TAbstract& abstract, int fd);
  void NeemAbstractAan(TAbstract& abstract);
  std::optional<TOverdracht> StuurNaarAbstract(const QByteArrayList& argumenten, int wachtMs,
                                               const std::function<void()>& tussendoor);
  void Noteer(const QString& notitie);
  TPlaats& NieuwePlaats(const QString& naam);
  void BeginTeKijken();
  void KijkNaarPlaatsen();
  bool NeemtIemandAan(const std::function<void()>& tussendoor);
  std::function<QStringList()> bron_;
  std::vector<TPlaats> plaatsen_;
  struct TAbstract {
    QByteArray naam;      // '' when this guard has none
    int fd = -1;          // bound and listened on while this start is the program
    bool vreemd = false;  // another user's socket holds the name: not used by this start
    uid_t wie = 0;        // that user
    std::unique_ptr<QSocketNotifier> aanmelder;
  };
  TAbstract abstract_;
  // The second abstract name: its random part's file, and the name this
  // program listens on once it had to take it.
  QString geheimBestand_;
  TAbstract geheim_;
  QString geheimFout_;  // why the second name could not be had
  QString uitwijking_;
  bool programma_ = false;  // this start is the program
  QStringList notities_;
  QTimer* kijker_ = nullptr;
  // The folders the program watches: its places' folders and the second
  // name's folder.
  TMapVolger volger_;
  QString slotMelding_;
  // The later starts' connections and what they handed over.
  TOntvangst ontvangst_;
};

}  // namespace boedix
