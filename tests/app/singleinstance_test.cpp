#include "app/singleinstance.h"
#include "app/wachtmelding.h"
#include "foundation/boundedwait.h"
#include "foundation/sharedfile.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/ownedfd.h"
#include "platform/qt/qtmessages.h"
#include "returndata/records/returnfile.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/wachttot.h"
#include "tests/app/enkelsteun.h"
#include "tests/support/as_other_user.h"
#include "tests/support/ingangen.h"
#include "tests/support/slotvananderen.h"
#include "tests/support/rootmacht.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>

#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <QTemporaryDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <csignal>
#include <cstddef>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>


using namespace boedix;

namespace {
// The name of this user's private folder in a folder of the guard's places.
QString PriveNaamVan() { return QStringLiteral("boedix2021-%1").arg(static_cast<qulonglong>(::geteuid())); }
}  // namespace

namespace {
// The address a bare client or server of a test reaches or binds the
// socket 'naam' under, as the program does: through the opened folder
// when the name is too long for an address (a long TMPDIR). The folder
// stays open while this lives.
class Adres {
 public:
  explicit Adres(const QString& naam)
      : map_(::open(QFile::encodeName(QFileInfo(naam).absolutePath()).constData(),
                    O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
        adres_(SocketAdres(naam, map_)) {}
  ~Adres() {
    if (map_ >= 0) ::close(map_);
  }
  Adres(const Adres&) = delete;
  Adres& operator=(const Adres&) = delete;
  const QString& operator()() const { return adres_; }

 private:
  int map_;
  QString adres_;
};
}  // namespace


namespace {
// A later start in a thread of its own, handing its arguments over while
// this thread runs the first program's events (as the first program's
// loop does). Every wait is bounded: the start's own wait, then the tests'
// generous bound more for the thread.
TOverdracht StuurAlsTweedeStart(const QString& naam, const QByteArrayList& argumenten, int wachtMs = 5000) {
  std::atomic<bool> klaar = false;
  TOverdracht uitkomst = TOverdracht::GeenAntwoord;
  std::thread draad([&] {
    TEnkeleInstantie tweede(naam);
    uitkomst = tweede.StuurNaarEerste(argumenten, wachtMs);
    klaar = true;
  });
  const bool opTijd = WachtTot([&] { return klaar.load(); }, wachtMs + kRuimeWachttijdMs);
  draad.join();
  EXPECT_TRUE(opTijd) << "the start kept waiting past its own wait";
  return uitkomst;
}
}  // namespace


namespace {
// Binds fd under 'naam' as the program binds its socket: through the
// opened folder when the name is too long for an address (a long TMPDIR).
bool BindAls(int fd, const QString& naam) {
  const Adres adres(naam);
  const QByteArray pad = QFile::encodeName(adres());
  sockaddr_un un{};
  un.sun_family = AF_UNIX;
  if (fd < 0 || pad.isEmpty() || static_cast<std::size_t>(pad.size()) >= sizeof un.sun_path) return false;
  std::memcpy(un.sun_path, pad.constData(), static_cast<std::size_t>(pad.size()));
  return ::bind(fd, reinterpret_cast<sockaddr*>(&un), sizeof un) == 0;
}

// A socket file whose program is gone (a crash).
bool LaatSocketAchter(const QString& naam) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool goed = BindAls(fd, naam);
  if (fd >= 0) ::close(fd);
  return goed;
}

// A first program played by a bare socket in a thread of its own: it
// listens and accepts one connection, then reads the arguments and answers
// after antwoordNa, or never answers (nullopt) and holds the connection
// open; it keeps the arguments once the start confirms them. As
// gelijktijdig it is a start that looked at the same moment as the one
// tested: it holds the listen lock from the start and listens once the
// tested start, having looked, waits for the lock.
class StandIn {
 public:
  StandIn(const QString& naam, std::optional<std::chrono::milliseconds> antwoordNa, bool gelijktijdig = false)
      : naam_(naam) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (gelijktijdig) {
      slot_.emplace(naam);
      goed_ = fd_ >= 0 && slot_->goed();
    } else {
      goed_ = fd_ >= 0 && Bind();
    }
    if (!goed_) return;
    draad_ = std::thread([this, antwoordNa, gelijktijdig] {
      if (gelijktijdig) {
        // Bounded: should the tested start never come to the lock, this
        // one listens all the same and the test's outcome shows it.
        slot_->WachtOpEenWachtende(20000);
        const bool gebonden = Bind();
        slot_->Laat();
        if (!gebonden) return Klaar();
      }
      // A connection that closes without arguments (a start looking
      // whether anybody listens) is passed over.
      QByteArray data;
      bool fout = false;
      while (!DecodeerArgumenten(data, fout) || fout) {
        if (verbinding_ >= 0) ::close(verbinding_);
        verbinding_ = ::accept(fd_, nullptr, nullptr);
        if (verbinding_ < 0 || !antwoordNa) return Klaar();
        std::this_thread::sleep_for(*antwoordNa);
        data.clear();
        fout = false;
        char buf[512];
        while (!DecodeerArgumenten(data, fout) && !fout) {
          const ssize_t n = ::read(verbinding_, buf, sizeof buf);
          if (n <= 0) break;
          data.append(buf, n);
        }
      }
      const QByteArrayList argumenten = *DecodeerArgumenten(data, fout);
      (void)!::write(verbinding_, &kGenomen, 1);
      geantwoord_ = true;
      char bevestiging = 0;
      if (::read(verbinding_, &bevestiging, 1) == 1 && bevestiging == kBevestigd) ontvangen_ = argumenten;
      Klaar();
    });
  }
  ~StandIn() {
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);  // wakes a waiting accept
    if (draad_.joinable()) draad_.join();
    if (verbinding_ >= 0) ::close(verbinding_);
    if (fd_ >= 0) ::close(fd_);
  }
  bool goed() const { return goed_; }
  // It answered that it took the arguments.
  bool Geantwoord() const { return geantwoord_; }
  // What it received; read after the second start returned. A stand-in
  // that got nothing within the tests' generous bound more (the start
  // handed over to somebody else, or to nobody) is woken and received
  // nothing.
  QByteArrayList ontvangen() {
    if (!WachtTot([&] { return klaar_.load(); })) {
      if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
      if (const int v = verbinding_; v >= 0) ::shutdown(v, SHUT_RDWR);
    }
    if (draad_.joinable()) draad_.join();
    return ontvangen_;
  }

 private:
  void Klaar() { klaar_ = true; }
  bool Bind() { return BindAls(fd_, naam_) && ::listen(fd_, 8) == 0; }
  QString naam_;
  int fd_ = -1;
  std::optional<SlotHouder> slot_;
  std::atomic<int> verbinding_{-1};
  std::atomic<bool> klaar_{false};
  std::atomic<bool> geantwoord_{false};
  bool goed_ = false;
  QByteArrayList ontvangen_;
  std::thread draad_;
};

ino_t Inode(const QString& naam) {
  struct stat st{};
  return ::lstat(QFile::encodeName(naam).constData(), &st) == 0 ? st.st_ino : 0;
}
}  // namespace


namespace {
// A start becomes the program under the socket 'naam' without a word, a
// later start hands it a file, and the socket goes when the program ends.
void WordtHetProgrammaEnKrijgtEenBestand(const QString& naam) {
  QList<QByteArrayList> ontvangen;
  {
    TEnkeleInstantie eerste(naam);
    QStringList meldingen;
    ASSERT_EQ(EenProgrammaPerGebruiker(eerste, {}, [&](const QString& m) { meldingen << m; }, 2000), std::nullopt);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join('\n').toStdString();
    struct stat st{};
    ASSERT_EQ(::lstat(QFile::encodeName(naam).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_uid, ::getuid());
    eerste.ZetOntvanger([&](const QByteArrayList& a) { ontvangen << a; });
    EXPECT_EQ(StuurAlsTweedeStart(naam, {"/tmp/Jansen.E21A"}), TOverdracht::Overgedragen);
    EXPECT_TRUE(WachtTot([&] { return !ontvangen.isEmpty(); }));
  }
  EXPECT_EQ(ontvangen, QList<QByteArrayList>{{"/tmp/Jansen.E21A"}});
  EXPECT_EQ(Inode(naam), 0u) << "the socket outlived its program";
}
}  // namespace

namespace {
// A first program listening on its socket in a folder of the test's; what
// later starts hand it, once it takes them (Ontvang), kept in 'ontvangen'.
struct EersteStart {
  QTemporaryDir dir;
  const QString naam = dir.filePath("test.sock");
  TTermijn termijn;
  TEnkeleInstantie eerste{naam};
  QList<QByteArrayList> ontvangen;
  TLuisteren Luister() { return eerste.Luister(termijn); }
  void Ontvang() {
    eerste.ZetOntvanger([this](const QByteArrayList& a) { ontvangen << a; });
  }
};
}  // namespace

// The first program takes a later start's arguments only once that start
// confirms it is still waiting: a program that answers after the start
// gave up (stopped and continued, or busy past the wait) opens nothing the
// user was told had failed.
TEST(EnkeleInstantie, ASecondStartsArgumentsCountOnlyWhenTakenWithinItsWait) {
  EersteStart s;
  ASSERT_EQ(s.Luister(), TLuisteren::Luistert);
  s.Ontvang();

  // The first program answers late: its loop does not run while the
  // second start waits (here: this thread waits for the second's thread).
  TOverdracht uitkomst = TOverdracht::Overgedragen;
  std::thread([&] {
    TEnkeleInstantie tweede(s.naam);
    uitkomst = tweede.StuurNaarEerste({"/tmp/Jansen.E21A"}, 300);
  }).join();
  EXPECT_EQ(uitkomst, TOverdracht::GeenAntwoord);
  // The first program goes on and reads what waits for it. A start handed
  // over after it marks the moment everything before it was dealt with:
  // then that start's arguments are the only ones taken.
  const QByteArrayList teken = {"/tmp/Teken.E21A"};
  const auto alleenHetTeken = [&] {
    ASSERT_EQ(StuurAlsTweedeStart(s.naam, teken), TOverdracht::Overgedragen);
    ASSERT_TRUE(WachtTot([&] { return !s.ontvangen.isEmpty(); }));
    EXPECT_EQ(s.ontvangen, QList<QByteArrayList>{teken});
    s.ontvangen.clear();
  };
  alleenHetTeken();

  // The same from a bare client that closes after its arguments, and one
  // that closes after the answer without confirming.
  for (const bool leesAntwoord : {false, true}) {
    SCOPED_TRACE(leesAntwoord ? "closed after the answer" : "closed after the arguments");
    const Adres adres(s.naam);
    QLocalSocket client;
    client.connectToServer(adres());
    ASSERT_TRUE(client.waitForConnected(kRuimeWachttijdMs));
    client.write(CodeerArgumenten({"/tmp/Pietersen.E21A"}));
    client.flush();
    if (leesAntwoord) {
      ASSERT_TRUE(WachtTot([&] { return client.bytesAvailable() > 0 || client.waitForReadyRead(10); }));
      EXPECT_EQ(client.read(1), QByteArray(1, kGenomen));
    }
    client.abort();
    alleenHetTeken();
  }

  // A start whose arguments are taken within its wait: handed over, once
  // (a start after it finds them taken a single time).
  const QByteArrayList jansen = {"/tmp/Jansen.E21A", "/home/a/Caf\xE9.E21A"};
  EXPECT_EQ(StuurAlsTweedeStart(s.naam, jansen), TOverdracht::Overgedragen);
  EXPECT_EQ(StuurAlsTweedeStart(s.naam, teken), TOverdracht::Overgedragen);
  EXPECT_TRUE(WachtTot([&] { return s.ontvangen.size() >= 2; }));
  const QList<QByteArrayList> verwacht = {jansen, teken};
  EXPECT_EQ(s.ontvangen, verwacht);
  // Nobody listening: no hand-over.
  TEnkeleInstantie niemand(s.dir.filePath("leeg.sock"));
  EXPECT_EQ(niemand.StuurNaarEerste({"x"}, 200), TOverdracht::GeenEerste);
}

// The first start listens before its window is made, and the making runs
// events (the splash, a message): a later start handed over then is told
// its file was taken, so the program keeps it and opens it once there is
// a window to open it in, in the order the starts came.
TEST(EnkeleInstantie, ArgumentsTakenBeforeThereIsAWindowAreKeptForIt) {
  EersteStart s;
  ASSERT_EQ(s.Luister(), TLuisteren::Luistert);
  const QByteArrayList jansen = {"/tmp/Jansen.E21A"}, pietersen = {"/tmp/Pietersen.E21A", "/g"},
                       later = {"/tmp/Later.E21A"};
  EXPECT_EQ(StuurAlsTweedeStart(s.naam, jansen), TOverdracht::Overgedragen);
  EXPECT_EQ(StuurAlsTweedeStart(s.naam, pietersen), TOverdracht::Overgedragen);

  s.Ontvang();
  // Not yet while the window is shown: once the loop runs.
  EXPECT_TRUE(s.ontvangen.isEmpty());
  EXPECT_TRUE(WachtTot([&] { return s.ontvangen.size() >= 2; }));
  EXPECT_EQ(StuurAlsTweedeStart(s.naam, later), TOverdracht::Overgedragen);
  EXPECT_TRUE(WachtTot([&] { return s.ontvangen.size() >= 3; }));
  const QList<QByteArrayList> verwacht = {jansen, pietersen, later};
  EXPECT_EQ(s.ontvangen, verwacht);
}

// The end of a run: the program lets go before its window goes. A start
// caught in the middle of its exchange either hands over to a program
// that keeps its word, or learns that nothing was taken: a confirmation
// that got through is returned to the end of the run (its start ended told
// the arguments were taken), one written after the end fails at the start.
// The receiver is not called again, and the next start is the program.
TEST(EnkeleInstantie, AProgramThatLetsGoKeepsOnlyConfirmedArgumentsAndTheNextStartIsTheProgram) {
  enum class Stand { Verstuurd, Beantwoord, Bevestigd };
  struct Geval {
    const char* waarom;
    Stand stand;
    bool terug;  // returned by the end
  };
  const Geval gevallen[] = {
      {"sent, not yet answered: the connection closes", Stand::Verstuurd, false},
      {"answered, not yet confirmed: a confirmation after the end fails", Stand::Beantwoord, false},
      {"confirmed, not yet handed on: kept for the end of the run", Stand::Bevestigd, true},
  };
  const QByteArrayList jansen = {"/tmp/Jansen.E21A"};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EersteStart s;
    ASSERT_EQ(s.Luister(), TLuisteren::Luistert);
    s.Ontvang();

    const platform::OwnedFd start{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    const Adres adres(s.naam);
    const QByteArray pad = QFile::encodeName(adres());
    sockaddr_un un{};
    un.sun_family = AF_UNIX;
    std::memcpy(un.sun_path, pad.constData(), static_cast<std::size_t>(pad.size()));
    ASSERT_EQ(::connect(start.fd, reinterpret_cast<sockaddr*>(&un), sizeof un), 0);
    const QByteArray data = CodeerArgumenten(jansen);
    ASSERT_EQ(::send(start.fd, data.constData(), static_cast<std::size_t>(data.size()), MSG_NOSIGNAL), data.size());
    if (g.stand != Stand::Verstuurd) {
      char antwoord = 0;
      ASSERT_TRUE(WachtTot([&] { return ::recv(start.fd, &antwoord, 1, MSG_DONTWAIT) == 1; }));
      ASSERT_EQ(antwoord, kGenomen);
    }
    if (g.stand == Stand::Bevestigd) {
      ASSERT_EQ(::send(start.fd, &kBevestigd, 1, MSG_NOSIGNAL), 1);
    }

    // The program's loop does not run between that and its end.
    const QList<QByteArrayList> terug = s.eerste.LaatLos();
    EXPECT_EQ(terug, g.terug ? QList<QByteArrayList>{jansen} : QList<QByteArrayList>{});
    if (g.stand == Stand::Beantwoord) {
      EXPECT_EQ(::send(start.fd, &kBevestigd, 1, MSG_NOSIGNAL), -1);
    }
    if (g.stand != Stand::Bevestigd) {
      // The start finds its connection closed without an answer.
      pollfd p{start.fd, POLLIN, 0};
      ASSERT_EQ(::poll(&p, 1, kRuimeWachttijdMs), 1);
      char c = 0;
      EXPECT_LE(::recv(start.fd, &c, 1, MSG_DONTWAIT), 0);
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.ontvangen.isEmpty());
    // The ending program still lives; the next start is the program.
    TTermijn volgendeTermijn;
    TEnkeleInstantie volgende(s.naam);
    EXPECT_EQ(volgende.Luister(volgendeTermijn), TLuisteren::Luistert);
  }
}

// A program that let go looks at its places no more: neither a change in
// their folder nor the program's regular look takes a lock or a socket
// back while the rest of its run (the end's box) runs events, so the next
// start is the program.
TEST(EnkeleInstantie, AProgramThatLetGoNeverTakesItsPlacesBack) {
  EersteStart s;
  ASSERT_EQ(s.Luister(), TLuisteren::Luistert);
  s.Ontvang();
  EXPECT_TRUE(s.eerste.LaatLos().isEmpty());
  // A change in the place's folder, then past the program's regular look.
  QFile anders(s.dir.filePath("anders"));
  ASSERT_TRUE(anders.open(QIODevice::WriteOnly));
  anders.close();
  QTest::qWait(kPlaatsKijkMs + 500);
  const platform::OwnedFd slot{::open(QFile::encodeName(s.naam + ".lock").constData(), O_RDONLY | O_CLOEXEC)};
  ASSERT_GE(slot.fd, 0);
  EXPECT_EQ(::flock(slot.fd, LOCK_EX | LOCK_NB), 0) << "the program that let go holds its lock again";
  EXPECT_EQ(Inode(s.naam), 0u) << "the program that let go listens again";
}

// A start whose connection the ending program closes before it answered
// looks again: it is not told that the program does not answer.
TEST(EnkeleInstantie, AStartWhoseConnectionClosesUnansweredLooksAgain) {
  EersteStart s;
  ASSERT_EQ(s.Luister(), TLuisteren::Luistert);
  std::atomic<bool> wacht = false, klaar = false;
  TOverdracht uitkomst = TOverdracht::Overgedragen;
  std::thread draad([&] {
    TEnkeleInstantie tweede(s.naam);
    // Called between the slices of its wait for the answer: it is connected.
    uitkomst = tweede.StuurNaarEerste({"/tmp/Jansen.E21A"}, kRuimeWachttijdMs, [&] { wacht = true; });
    klaar = true;
  });
  // The program's loop does not run: the start waits for its answer.
  const QDeadlineTimer tot(kRuimeWachttijdMs);
  while (!wacht && !tot.hasExpired()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(wacht.load());
  EXPECT_TRUE(s.eerste.LaatLos().isEmpty());
  const bool opTijd = WachtTot([&] { return klaar.load(); });
  draad.join();
  ASSERT_TRUE(opTijd);
  EXPECT_EQ(uitkomst, TOverdracht::GeenEerste);
}

// A first program busy on its window thread (printing, a start under
// load) accepts at once and answers seconds later: the second start waits
// for it and ends, and never takes the socket.
TEST(EnkeleInstantie, ABusyFirstProgramThatAnswersLateGetsTheArguments) {
  QTemporaryDir dir;
  const QString naam = dir.filePath("test.sock");
  StandIn eerste(naam, std::chrono::seconds(5));
  ASSERT_TRUE(eerste.goed());
  const ino_t socket = Inode(naam);
  TEnkeleInstantie tweede(naam);
  QStringList meldingen;
  const std::optional<int> einde = EenProgrammaPerGebruiker(
      tweede, {"/tmp/Jansen.E21A"}, [&](const QString& m) { meldingen << m; });
  EXPECT_EQ(einde, std::optional<int>(0));
  EXPECT_TRUE(meldingen.isEmpty());
  EXPECT_EQ(eerste.ontvangen(), QByteArrayList{"/tmp/Jansen.E21A"});
  EXPECT_EQ(Inode(naam), socket);
}

// What runs between the slices of a start's wait (the events of its notice)
// may read the running program's answer: the start takes it there and
// hands over, instead of waiting on for an answer that already came.
TEST(EnkeleInstantie, AnAnswerReadBetweenTheSlicesOfTheWaitIsTaken) {
  QTemporaryDir dir;
  const QString naam = dir.filePath("test.sock");
  StandIn eerste(naam, std::chrono::milliseconds(200));
  ASSERT_TRUE(eerste.goed());
  TEnkeleInstantie tweede(naam);
  int tussendoor = 0;
  EXPECT_EQ(tweede.StuurNaarEerste({"/tmp/Jansen.E21A"}, 5000,
                                   [&] {
                                     ++tussendoor;
                                     (void)WachtTot([&] { return eerste.Geantwoord(); });
                                     QCoreApplication::processEvents();
                                   }),
            TOverdracht::Overgedragen);
  EXPECT_GT(tussendoor, 0) << "the answer came within the first slice";
  EXPECT_EQ(eerste.ontvangen(), QByteArrayList{"/tmp/Jansen.E21A"});
}

// A program that accepts and never answers keeps its socket; the second
// start says so in Dutch and ends without listening.
TEST(EnkeleInstantie, AFirstProgramThatNeverAnswersKeepsItsSocket) {
  QTemporaryDir dir;
  const QString naam = dir.filePath("test.sock");
  StandIn eerste(naam, std::nullopt);
  ASSERT_TRUE(eerste.goed());
  const ino_t socket = Inode(naam);
  TEnkeleInstantie tweede(naam);
  QStringList meldingen;
  const std::optional<int> einde = EenProgrammaPerGebruiker(
      tweede, {"/tmp/Jansen.E21A"}, [&](const QString& m) { meldingen << m; }, 1000);
  EXPECT_EQ(einde, std::optional<int>(1));
  ASSERT_EQ(meldingen.size(), 1);
  EXPECT_TRUE(meldingen[0].contains("al gestart")) << meldingen[0].toStdString();
  EXPECT_TRUE(meldingen[0].contains("reageert niet")) << meldingen[0].toStdString();
  EXPECT_EQ(Inode(naam), socket);
  // Still the stand-in's: a connection reaches it.
  const Adres adres(naam);
  QLocalSocket client;
  client.connectToServer(adres());
  EXPECT_TRUE(client.waitForConnected(kRuimeWachttijdMs));
}

// Only a socket nobody accepts on is taken over (one left by a crash). Of
// two starts at once, the one that listens first stays the first.
TEST(EnkeleInstantie, OnlyASocketNobodyAcceptsOnIsTakenOver) {
  TTermijn termijn;
  QTemporaryDir dir;
  const QString naam = dir.filePath("test.sock");
  ASSERT_TRUE(LaatSocketAchter(naam));
  ASSERT_NE(Inode(naam), 0u);
  TEnkeleInstantie eerste(naam);
  QStringList meldingen;
  EXPECT_EQ(EenProgrammaPerGebruiker(eerste, {}, [&](const QString& m) { meldingen << m; }, 1000), std::nullopt);
  EXPECT_TRUE(meldingen.isEmpty());
  const Adres adres(naam);
  QLocalSocket client;
  client.connectToServer(adres());
  EXPECT_TRUE(client.waitForConnected(kRuimeWachttijdMs));
  client.abort();

  const ino_t socket = Inode(naam);
  TEnkeleInstantie gelijktijdig(naam);
  EXPECT_EQ(gelijktijdig.Luister(termijn), TLuisteren::AnderProgramma);
  EXPECT_EQ(Inode(naam), socket);
}

// Two starts at the same moment: both look before either listens, so both
// find nobody. The one that listens second finds the first listening and
// hands its arguments over to it instead of running as a program beside it.
TEST(EnkeleInstantie, OfTwoStartsAtTheSameMomentTheSecondHandsOverToTheFirst) {
  QTemporaryDir dir;
  const QString naam = dir.filePath("test.sock");
  StandIn anderen(naam, std::chrono::milliseconds(0), true);
  ASSERT_TRUE(anderen.goed());
  ASSERT_EQ(Inode(naam), 0u) << "the other start has not listened yet";
  TEnkeleInstantie tweede(naam);
  QStringList meldingen;
  const std::optional<int> einde = EenProgrammaPerGebruiker(
      tweede, {"/tmp/Jansen.E21A"}, [&](const QString& m) { meldingen << m; }, 5000);
  EXPECT_EQ(einde, std::optional<int>(0));
  EXPECT_TRUE(meldingen.isEmpty());
  EXPECT_EQ(anderen.ontvangen(), QByteArrayList{"/tmp/Jansen.E21A"});
}

// The listen lock is the system's: what a lock file holds or how new it
// is does not matter, a holder that was killed holds nothing, and a live
// holder is never listened beside.
TEST(EnkeleInstantie, TheListenLockHoldsOnlyWhileItsHolderLives) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  QTemporaryDir dir;
  const QString naam = dir.filePath("test.sock");
  const QByteArray slot = QFile::encodeName(naam + ".lock");

  // Left behind just now (a start killed between making and writing it).
  {
    QFile f(QString::fromLocal8Bit(slot));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\0\x7fgarbage\n12345\nboedix\n", 23));
  }
  {
    TEnkeleInstantie eerste(naam);
    QElapsedTimer klok;
    klok.start();
    EXPECT_EQ(EenProgrammaPerGebruiker(eerste, {}, {}, 20000), std::nullopt);
    // Nobody to wait for: not the seconds a lock of a living start may
    // take (the wait asked for was 20 s).
    EXPECT_LT(klok.elapsed(), 3000);
    const Adres adres(naam);
    QLocalSocket client;
    client.connectToServer(adres());
    EXPECT_TRUE(client.waitForConnected(kRuimeWachttijdMs));
  }
  QLocalServer::removeServer(naam);

  // A start holding the lock in another process (as an ordinary user
  // under root: the lock file and its folder are opened to it).
  openForOtherUsers(std::filesystem::path(QFile::encodeName(dir.path()).toStdString()));
  ASSERT_EQ(::chmod(slot.constData(), 0644), 0);
  TSlotVanAnder houder(slot.toStdString());
  ASSERT_TRUE(houder.Gehouden());
  {
    // Alive, and nobody accepts on the socket: this start waits its wait,
    // then ends saying it cannot reach the program, and does not listen.
    TEnkeleInstantie tweede(naam);
    QStringList meldingen;
    EXPECT_EQ(EenProgrammaPerGebruiker(tweede, {"/tmp/Jansen.E21A"}, [&](const QString& m) { meldingen << m; }, 500),
              std::optional<int>(1));
    EXPECT_EQ(meldingen, QStringList{OnbereikbaarMelding()});
    EXPECT_EQ(Inode(naam), 0u);
  }
  // Its holder gone: the next start listens at once.
  houder.LaatLos();
  TEnkeleInstantie derde(naam);
  QElapsedTimer klok;
  klok.start();
  EXPECT_EQ(derde.Luister(termijn), TLuisteren::Luistert);
  EXPECT_LT(klok.elapsed(), 3000);
}

// The lock file is opened as this program's own file only: a link under
// its name is not followed (nothing is made where it points), and the
// start still becomes the program.
TEST(EnkeleInstantie, TheListenLockFollowsNoLink) {
  TTermijn termijn;
  QTemporaryDir dir;
  const QString naam = dir.filePath("test.sock");
  const QString doel = dir.filePath("elders");
  ASSERT_EQ(::symlink(QFile::encodeName(doel).constData(), QFile::encodeName(naam + ".lock").constData()), 0);
  TEnkeleInstantie eerste(naam);
  EXPECT_EQ(eerste.Luister(termijn), TLuisteren::Luistert);
  EXPECT_FALSE(QFileInfo::exists(doel));
}

// Whatever lies under the lock's or the socket's name, a start never
// listens without the lock and never runs beside a program, so two starts
// never both become the program. A link or special file of the user's own
// in the socket's folder is replaced by the lock or the socket (the link
// itself goes, its target stays as it was); what may not be removed (a
// folder, another user's entry) ends the start with a Dutch message naming
// it, and leaves it as it was.
TEST(EnkeleInstantie, WhateverLiesUnderTheLocksOrTheSocketsNameNoTwoStartsBecomeTheProgram) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  enum class Uitkomst { Vervangen, Gemeld };
  struct Geval {
    const char* wat;
    std::function<bool(const QByteArray& pad, const QString& dir)> maak;
    Uitkomst uitkomst;
    const char* woord;  // in the message
    bool alsRoot;       // only root can put it there
  };
  const auto maakBestand = [](const QByteArray& pad, const QByteArray& inhoud) {
    QFile f(QFile::decodeName(pad));
    return f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size();
  };
  const Geval gevallen[] = {
      {"a link to a file of the user",
       [&](const QByteArray& pad, const QString& dir) {
         return maakBestand(QFile::encodeName(dir + "/doel"), "van de gebruiker") &&
                ::symlink(QFile::encodeName(dir + "/doel").constData(), pad.constData()) == 0;
       },
       Uitkomst::Vervangen, nullptr, false},
      {"a link to nothing",
       [](const QByteArray& pad, const QString& dir) {
         return ::symlink(QFile::encodeName(dir + "/doel").constData(), pad.constData()) == 0;
       },
       Uitkomst::Vervangen, nullptr, false},
      {"a link to a folder",
       [](const QByteArray& pad, const QString& dir) {
         return QDir(dir).mkpath("doel") && ::symlink(QFile::encodeName(dir + "/doel").constData(), pad.constData()) == 0;
       },
       Uitkomst::Vervangen, nullptr, false},
      {"a FIFO", [](const QByteArray& pad, const QString&) { return ::mkfifo(pad.constData(), 0600) == 0; },
       Uitkomst::Vervangen, nullptr, false},
      {"a socket left behind",
       [](const QByteArray& pad, const QString&) { return LaatSocketAchter(QFile::decodeName(pad)); },
       Uitkomst::Vervangen, nullptr, false},
      {"a folder",
       [&](const QByteArray& pad, const QString&) {
         return ::mkdir(pad.constData(), 0700) == 0 && maakBestand(pad + "/erin", "niet van ons");
       },
       Uitkomst::Gemeld, "map", false},
      {"a file of another user",
       [&](const QByteArray& pad, const QString&) {
         return maakBestand(pad, "van een ander") && ::chown(pad.constData(), kGewoneGebruiker, kGewoneGroep) == 0;
       },
       Uitkomst::Gemeld, "andere gebruiker", true},
      {"a link of another user",
       [](const QByteArray& pad, const QString& dir) {
         return ::symlink(QFile::encodeName(dir + "/doel").constData(), pad.constData()) == 0 &&
                ::lchown(pad.constData(), kGewoneGebruiker, kGewoneGroep) == 0;
       },
       Uitkomst::Gemeld, "andere gebruiker", true},
      {"a FIFO of another user",
       [](const QByteArray& pad, const QString&) {
         return ::mkfifo(pad.constData(), 0600) == 0 && ::chown(pad.constData(), kGewoneGebruiker, kGewoneGroep) == 0;
       },
       Uitkomst::Gemeld, "andere gebruiker", true},
  };
  // Where the entry lies, and what the program makes there in its place.
  struct Naam {
    const char* wat;
    const char* achtervoegsel;
    mode_t soort;
  };
  const Naam namen[] = {
      {"under the lock's name", ".lock", S_IFREG},
      {"under the socket's name", "", S_IFSOCK},
  };
  for (const Geval& g : gevallen) {
    // The rows of another user's entries come last: only root can give
    // an entry to another user.
    if (g.alsRoot && !HasRootPowers()) GTEST_SKIP() << "another user's entry needs root to make: " << g.wat << ": " << WhyNoRootPowers();
    for (const Naam& n : namen) {
      SCOPED_TRACE(std::string(g.wat) + " " + n.wat);
      QTemporaryDir dir;
      const QString naam = dir.filePath("test.sock");
      const QByteArray pad = QFile::encodeName(naam + n.achtervoegsel);
      ASSERT_TRUE(g.maak(pad, dir.path()));
      struct stat voor{};
      ASSERT_EQ(::lstat(pad.constData(), &voor), 0);
      const QByteArray doelVoor = [&] {
        QFile f(dir.filePath("doel"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("-");
      }();

      TEnkeleInstantie eerste(naam);
      QStringList meldingen;
      const std::optional<int> einde =
          EenProgrammaPerGebruiker(eerste, {"/tmp/Jansen.E21A"}, [&](const QString& m) { meldingen << m; }, 2000);
      struct stat na{};
      ASSERT_EQ(::lstat(pad.constData(), &na), 0);
      if (g.uitkomst == Uitkomst::Gemeld) {
        EXPECT_EQ(einde, std::optional<int>(1));
        EXPECT_EQ(meldingen.size(), 1);
        const QString melding = meldingen.value(0);
        EXPECT_TRUE(melding.contains(QFile::decodeName(pad))) << melding.toStdString();
        EXPECT_TRUE(melding.contains(QString::fromUtf8(g.woord))) << melding.toStdString();
        EXPECT_TRUE(melding.startsWith("Boedix2021 kan niet starten")) << melding.toStdString();
        // Left as it was.
        EXPECT_EQ(na.st_ino, voor.st_ino);
        EXPECT_EQ(na.st_uid, voor.st_uid);
        EXPECT_EQ(na.st_mode, voor.st_mode);
        if (S_ISDIR(na.st_mode)) {
          EXPECT_TRUE(QFileInfo::exists(QFile::decodeName(pad + "/erin")));
        }
        // No program: nothing listens, and nobody holds the lock.
        if (n.soort == S_IFREG) {
          EXPECT_EQ(Inode(naam), 0u) << "no program without the lock";
        } else {
          SlotHouder vrij(naam);
          EXPECT_TRUE(vrij.goed()) << "the lock is left to the next start";
        }
        continue;
      }
      EXPECT_EQ(einde, std::nullopt);
      EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join('\n').toStdString();
      EXPECT_EQ(na.st_mode & S_IFMT, n.soort);
      EXPECT_EQ(na.st_uid, ::getuid());
      if (n.soort == S_IFREG) {
        EXPECT_EQ(na.st_mode & 0777, 0600u);
      }
      // The link's target is untouched (nothing made where it pointed).
      const QByteArray doelNa = [&] {
        QFile f(dir.filePath("doel"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("-");
      }();
      EXPECT_EQ(doelNa, doelVoor);
      // The program: a later start hands over to it, and one that cannot
      // reach it (its socket gone) finds the lock held and does not listen
      // beside it.
      EXPECT_EQ(StuurAlsTweedeStart(naam, {"/tmp/Pietersen.E21A"}), TOverdracht::Overgedragen);
      QLocalServer::removeServer(naam);
      TEnkeleInstantie tweede(naam);
      EXPECT_EQ(tweede.Luister(termijn), TLuisteren::Bezet);
      EXPECT_EQ(Inode(naam), 0u);
    }
  }
}

// A running program is the program as long as it runs, also when a later
// start cannot reach it: that start says so in Dutch and ends, and never
// becomes a second program beside it.
TEST(EnkeleInstantie, ALaterStartThatCannotReachTheRunningProgramSaysSoAndEnds) {
  struct Geval {
    const char* wat;
    const char* bestand;                       // the socket's file name
    std::function<bool(const QString&)> doe;  // to the running program's socket
    bool geenSocket;                          // the program made none, and said so at its start
  };
  const Geval gevallen[] = {
      {"its socket was removed", "test.sock",
       [](const QString& naam) { return ::unlink(QFile::encodeName(naam).constData()) == 0; }, false},
      {"a folder was put in its socket's place", "test.sock",
       [](const QString& naam) {
         const QByteArray pad = QFile::encodeName(naam);
         return ::unlink(pad.constData()) == 0 && ::mkdir(pad.constData(), 0700) == 0;
       },
       false},
      {"its socket could not be made: a name too long for any address",
       "boedix2021-met-een-naam-die-zelfs-via-de-map-niet-in-het-adres-van-een-socket-past-want-die-is-kort.sock",
       [](const QString& naam) { return !QFileInfo::exists(naam); }, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    QTemporaryDir dir;
    const QString naam = dir.filePath(QString::fromLatin1(g.bestand));
    TEnkeleInstantie eerste(naam);
    QStringList meldingen;
    ASSERT_EQ(EenProgrammaPerGebruiker(eerste, {}, [&](const QString& m) { meldingen << m; }, 2000), std::nullopt);
    if (g.geenSocket) {
      EXPECT_EQ(meldingen, QStringList{GeenSocketMelding(naam)});
      meldingen.clear();
    }
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join('\n').toStdString();
    ASSERT_TRUE(g.doe(naam));
    const ino_t voor = Inode(naam);

    TEnkeleInstantie tweede(naam);
    EXPECT_EQ(EenProgrammaPerGebruiker(tweede, {"/tmp/Jansen.E21A"}, [&](const QString& m) { meldingen << m; }, 500),
              std::optional<int>(1));
    EXPECT_EQ(meldingen, QStringList{OnbereikbaarMelding()});
    // Not a second program: nothing made under the socket's name, and the
    // running program still holds the lock.
    EXPECT_EQ(Inode(naam), voor);
    SlotHouder houder(naam);
    EXPECT_FALSE(houder.goed()) << "the running program let go of the lock";
  }
}

// A socket in a folder with a long path (a runtime folder of about 100
// characters) does not fit a local socket's address: the program listens
// under that same name all the same, reached through its folder, a later
// start hands over to it, and the socket goes when the program ends.
TEST(EnkeleInstantie, ASocketNameTooLongForAnAddressIsReachedThroughItsFolder) {
  QTemporaryDir dir;
  const QString map = dir.filePath(QString(120, QLatin1Char('r')));
  ASSERT_TRUE(QDir().mkpath(map));
  const QString naam = map + "/boedix2021.sock";
  ASSERT_GT(QFile::encodeName(naam).size(), 107);
  WordtHetProgrammaEnKrijgtEenBestand(naam);
}

// The socket is made at every length of its path, and a later start hands
// its file over: up to the longest name Qt takes (106 bytes) under that
// name, from the name Qt refuses (107 bytes) on through its folder, also far
// beyond what any address holds.
TEST(EnkeleInstantie, TheSocketIsMadeAtEveryPathLengthAndAFileIsHandedOver) {
  // A short folder of its own, whatever the length of the temporary folder.
  QTemporaryDir basis(QStringLiteral("/tmp/boedix-lengte-XXXXXX"));
  ASSERT_TRUE(basis.isValid());
  // As the program names its socket.
  const QString bestand = QFileInfo(EnkeleInstantieNaam({}, basis.path(), {}, ::getuid(), "sessie")).fileName();
  for (const int lengte : {105, 106, 107, 108, 109, 200, 1000}) {
    SCOPED_TRACE(lengte);
    // The folder, in parts short enough for the file system.
    QString map = basis.filePath(QString::number(lengte));
    const qsizetype nodig = lengte - 1 - bestand.size();
    ASSERT_LT(map.size() + 1, nodig);
    QString rest(nodig - map.size(), QLatin1Char('m'));
    for (qsizetype i = 0; i < rest.size() - 1; i += 200) rest[i] = QLatin1Char('/');
    map += rest;
    ASSERT_TRUE(QDir().mkpath(map));
    const QString naam = map + '/' + bestand;
    ASSERT_EQ(QFile::encodeName(naam).size(), lengte);
    WordtHetProgrammaEnKrijgtEenBestand(naam);
  }
}

TEST(EnkeleInstantie, OnePrivateFallbackFolderPerUserNarrowedAndReused) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  QTemporaryDir tmp;
  const QString tijdelijk = tmp.filePath("tmp"), reserve = tmp.filePath("cache");
  QDir(tmp.path()).mkpath("tmp");
  const uid_t ik = ::getuid();
  const QString eerste = EnkeleInstantieNaam({}, tijdelijk, reserve, ik, "sessie");
  const QString map = tijdelijk + QStringLiteral("/boedix2021-%1").arg(ik);
  EXPECT_EQ(eerste, map + "/boedix2021-" + QString::fromLatin1(QCryptographicHash::hash("sessie", QCryptographicHash::Sha256).toHex().left(16)) + ".sock");
  // Left open by hand: narrowed and used again.
  ::chmod(QFile::encodeName(map).constData(), 0777);
  EXPECT_EQ(EnkeleInstantieNaam({}, tijdelijk, reserve, ik, "sessie"), eerste);
  struct stat st{};
  ASSERT_EQ(::stat(QFile::encodeName(map).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Every start: that one folder, nothing new.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(EnkeleInstantieNaam({}, tijdelijk, reserve, ik, "sessie"), eerste);
  EXPECT_EQ(QDir(tijdelijk).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
  EXPECT_FALSE(QFileInfo::exists(reserve));

  // The name under the temporary folder taken by someone else (a link put
  // there, or, under root, a folder of another user): the user's cache
  // folder holds the one fallback, also reused.
  ASSERT_TRUE(QDir(map).removeRecursively());
  if (::geteuid() == 0) {
    ASSERT_EQ(::mkdir(QFile::encodeName(map).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(map).constData(), kGewoneGebruiker, kGewoneGroep), 0);
  } else {
    ASSERT_EQ(::symlink(QFile::encodeName(tmp.path()).constData(), QFile::encodeName(map).constData()), 0);
  }
  EXPECT_TRUE(PriveMap(tijdelijk, ik).isEmpty());
  const QString reserveNaam = EnkeleInstantieNaam({}, tijdelijk, reserve, ik, "sessie");
  EXPECT_EQ(reserveNaam, reserve + QStringLiteral("/boedix2021-%1/").arg(ik) + QFileInfo(eerste).fileName());
  EXPECT_EQ(EnkeleInstantieNaam({}, tijdelijk, reserve, ik, "sessie"), reserveNaam);
  EXPECT_EQ(QDir(reserve).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
  // Folders of another owner, everywhere (played by asking for another
  // user's folders, which this user made): no socket at all, the program
  // runs without the one-instance rule rather than share one.
  const uid_t ander = ik + 1000;
  QDir(tijdelijk).mkpath(QStringLiteral("boedix2021-%1").arg(ander));
  QDir(reserve).mkpath(QStringLiteral("boedix2021-%1").arg(ander));
  EXPECT_TRUE(PriveMap(tijdelijk, ander).isEmpty());
  EXPECT_TRUE(EnkeleInstantieNaam({}, tijdelijk, reserve, ander, "sessie").isEmpty());
  TEnkeleInstantie zonder(QString{});
  EXPECT_EQ(zonder.Luister(termijn), TLuisteren::ZonderRegel);
  EXPECT_EQ(zonder.StuurNaarEerste({"a"}, 100), TOverdracht::GeenEerste);
  // The start says so.
  QStringList meldingen;
  EXPECT_EQ(EenProgrammaPerGebruiker(zonder, {}, [&](const QString& m) { meldingen << m; }, 100), std::nullopt);
  EXPECT_EQ(meldingen, QStringList{ZonderRegelMelding()});
}

// A socket in the folder that is not this user's (put there while the
// folder was open) gets no arguments.
TEST(EnkeleInstantie, ASocketOfSomeoneElseGetsNoArguments) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  QTemporaryDir dir;
  const QString naam = dir.filePath("vreemd.sock");
  // Not a socket at all.
  QFile f(naam);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  TEnkeleInstantie tweede(naam);
  EXPECT_EQ(tweede.StuurNaarEerste({"/tmp/Jansen.E21A"}, 200), TOverdracht::GeenEerste);
  // A listening socket of another user: root can hand one over; others
  // cannot make one, and the case says what it left out.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make another user's listening socket";
  QFile::remove(naam);
  const Adres adres(naam);
  QLocalServer vreemde;
  vreemde.setSocketOptions(QLocalServer::WorldAccessOption);
  ASSERT_TRUE(vreemde.listen(adres()));
  ASSERT_EQ(::chown(QFile::encodeName(naam).constData(), kGewoneGebruiker, kGewoneGroep), 0);
  EXPECT_EQ(tweede.StuurNaarEerste({"/tmp/Jansen.E21A"}, 200), TOverdracht::GeenEerste);
  QCoreApplication::processEvents();
  EXPECT_FALSE(vreemde.hasPendingConnections());
}

// Where a start looks for a program of its display session: where it
// would listen first, then every other folder of the user's.
TEST(EnkeleInstantie, AStartLooksForTheProgramInEveryPlaceTheGuardMayLive) {
  QTemporaryDir tmp;
  const QString runtime = tmp.filePath("run"), tijdelijk = tmp.filePath("tmp"), reserve = tmp.filePath("cache");
  const uid_t ik = ::getuid();
  const QString bestand =
      "/boedix2021-" +
      QString::fromLatin1(QCryptographicHash::hash("sessie", QCryptographicHash::Sha256).toHex().left(16)) + ".sock";
  const QString prive = QStringLiteral("/boedix2021-%1").arg(ik);
  struct Geval {
    const char* waarom;
    bool runtimeEr, reserveEr;
    QStringList namen;
  };
  const Geval gevallen[] = {
      {"the runtime folder: then the fallback folder too (made)", true, false,
       {runtime + bestand, tijdelijk + prive + bestand}},
      {"no runtime folder: the fallback folder", false, false, {tijdelijk + prive + bestand}},
      {"a cache folder of an earlier start is looked in too", true, true,
       {runtime + bestand, tijdelijk + prive + bestand, reserve + prive + bestand}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    for (const QString& map : {runtime, tijdelijk, reserve}) QDir(map).removeRecursively();
    QDir().mkpath(tijdelijk);
    if (g.runtimeEr) {
      QDir().mkpath(runtime);
      ::chmod(QFile::encodeName(runtime).constData(), 0700);
    }
    if (g.reserveEr) {
      QDir().mkpath(reserve + prive);
      ::chmod(QFile::encodeName(reserve + prive).constData(), 0700);
    }
    EXPECT_EQ(EnkeleInstantieNamen(runtime, tijdelijk, reserve, ik, "sessie"), g.namen);
  }
  // The user's state folder: its private folder is made, after the
  // fallback folder and before the cache folder.
  const QString staat = tmp.filePath("state");
  QDir().mkpath(staat);
  EXPECT_EQ(EnkeleInstantieNamen(runtime, tijdelijk, reserve, ik, "sessie", staat),
            (QStringList{runtime + bestand, tijdelijk + prive + bestand, staat + prive + bestand,
                         reserve + prive + bestand}));
  struct stat st{};
  ASSERT_EQ(::stat(QFile::encodeName(staat + prive).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
}

// Whatever folder of the guard disappears while a program runs (the
// runtime folder at a logout, the fallback folder by a cleaner of the
// temporary folder), a later start on the same display hands its file
// over, or says it cannot reach the program: never a second program.
TEST(EnkeleInstantie, WhateverGuardFolderIsRemovedALaterStartNeverBecomesASecondProgram) {
  enum class Uitkomst { Overgedragen, Onbereikbaar };
  const uid_t ik = ::getuid();
  const QString prive = QStringLiteral("/boedix2021-%1").arg(ik);
  struct Geval {
    const char* wat;
    bool runtimeBijStart;  // the runtime folder there when the program started
    bool staatMap;         // the user's state folder given
    std::function<void(const QString& tmp)> weg;
    Uitkomst uitkomst;
  };
  const auto verwijder = [](const QString& map) { QDir(map).removeRecursively(); };
  const Geval gevallen[] = {
      {"the fallback folder (started without a runtime folder)", false, true,
       [&](const QString& t) { verwijder(t + "/tmp" + prive); }, Uitkomst::Overgedragen},
      {"the runtime folder", true, true, [&](const QString& t) { verwijder(t + "/run"); }, Uitkomst::Overgedragen},
      {"the runtime folder, made again", true, true,
       [&](const QString& t) {
         verwijder(t + "/run");
         QDir().mkpath(t + "/run");
         ::chmod(QFile::encodeName(t + "/run").constData(), 0700);
       },
       Uitkomst::Overgedragen},
      {"both", true, true,
       [&](const QString& t) {
         verwijder(t + "/run");
         verwijder(t + "/tmp" + prive);
       },
       Uitkomst::Overgedragen},
      {"the state folder's", true, true, [&](const QString& t) { verwijder(t + "/state" + prive); },
       Uitkomst::Overgedragen},
      {"every socket of the program, its folders left", true, true,
       [&](const QString& t) {
         for (const QString& map : {t + "/run", t + "/tmp" + prive, t + "/state" + prive})
           for (const QString& naam : QDir(map).entryList({"*.sock"}, QDir::System))
             QFile::remove(map + '/' + naam);
       },
       Uitkomst::Onbereikbaar},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    QTemporaryDir tmp;
    for (const char* map : {"run", "tmp", "cache", "state"}) QDir(tmp.path()).mkpath(map);
    ::chmod(QFile::encodeName(tmp.filePath("run")).constData(), 0700);
    if (!g.runtimeBijStart) verwijder(tmp.filePath("run"));
    const auto namen = [&] {
      return EnkeleInstantieNamen(tmp.filePath("run"), tmp.filePath("tmp"), tmp.filePath("cache"), ik, "sessie",
                                  g.staatMap ? tmp.filePath("state") : QString());
    };
    TEnkeleInstantie eerste(namen());
    QStringList meldingen;
    ASSERT_EQ(EenProgrammaPerGebruiker(eerste, {}, [&](const QString& m) { meldingen << m; }, 2000), std::nullopt);
    ASSERT_TRUE(meldingen.isEmpty()) << meldingen.join('\n').toStdString();
    QList<QByteArrayList> ontvangen;
    eerste.ZetOntvanger([&](const QByteArrayList& a) { ontvangen << a; });
    g.weg(tmp.path());

    // The later start in a thread of its own while this one runs the
    // program's events.
    std::atomic<bool> klaar = false;
    std::optional<int> einde;
    QStringList tweedeMeldingen;
    std::thread draad([&] {
      TEnkeleInstantie tweede(namen());
      einde = EenProgrammaPerGebruiker(tweede, {"/tmp/Jansen.E21A"}, [&](const QString& m) { tweedeMeldingen << m; },
                                       5000);
      klaar = true;
    });
    const bool opTijd = WachtTot([&] { return klaar.load(); });
    draad.join();
    ASSERT_TRUE(opTijd);
    ASSERT_TRUE(einde.has_value()) << "a second program";
    if (g.uitkomst == Uitkomst::Overgedragen) {
      EXPECT_EQ(*einde, 0);
      EXPECT_TRUE(tweedeMeldingen.isEmpty()) << tweedeMeldingen.join('\n').toStdString();
      EXPECT_TRUE(WachtTot([&] { return !ontvangen.isEmpty(); }));
      EXPECT_EQ(ontvangen.value(0), QByteArrayList{"/tmp/Jansen.E21A"});
    } else {
      EXPECT_EQ(*einde, 1);
      EXPECT_EQ(tweedeMeldingen, QStringList{OnbereikbaarMelding()});
    }
  }
}

// A removed place is taken back only with its lock: while the lock of the
// place made anew is another's (the one-lock seam stands in for a start
// that looks right now), the program neither listens there nor waits; once
// it is free, the program's next look takes the place back.
TEST(EnkeleInstantie, APlaceWhoseLockIsAnothersIsNotTakenBackUntilItIsFree) {
  struct SlotHerstel {
    ~SlotHerstel() { test_hooks::ZetSlotFout(0); }
  } herstel;
  QTemporaryDir tmp;
  for (const char* map : {"run", "tmp", "cache", "state"}) QDir(tmp.path()).mkpath(map);
  const QString run = tmp.filePath("run");
  ::chmod(QFile::encodeName(run).constData(), 0700);
  TEnkeleInstantie eerste(
      EnkeleInstantieNamen(run, tmp.filePath("tmp"), tmp.filePath("cache"), ::getuid(), "sessie", tmp.filePath("state")));
  QStringList meldingen;
  ASSERT_EQ(EenProgrammaPerGebruiker(eerste, {}, [&](const QString& m) { meldingen << m; }, 2000), std::nullopt);
  const auto sockets = [&] { return QDir(run).entryList({"*.sock"}, QDir::System); };
  const auto sloten = [&] { return QDir(run).entryList({"*.lock"}, QDir::Files); };
  ASSERT_FALSE(sockets().isEmpty());
  QDir(run).removeRecursively();
  test_hooks::ZetSlotFout(EWOULDBLOCK, QFile::encodeName(run + '/').toStdString());
  QDir().mkpath(run);
  ::chmod(QFile::encodeName(run).constData(), 0700);
  // Its lock file made and tried: the look was done, and found it held.
  ASSERT_TRUE(WachtTot([&] { return !sloten().isEmpty(); }));
  EXPECT_TRUE(sockets().isEmpty()) << sockets().join(' ').toStdString();
  test_hooks::ZetSlotFout(0);
  EXPECT_TRUE(WachtTot([&] { return !sockets().isEmpty(); }));
}

// The box of a start that cannot reach the running program, raised as the
// start raises it after its waiting notice: the notice has gone, and the
// box stands on its own above the other windows until the user answers.
TEST(EnkeleInstantie, TheBoxOfAStartThatCannotReachTheProgramStaysUntilAnswered) {
  QTemporaryDir dir;
  const QString naam = dir.filePath("test.sock");
  TEnkeleInstantie eerste(naam);
  ASSERT_EQ(EenProgrammaPerGebruiker(eerste, {}, {}, 2000), std::nullopt);
  ASSERT_EQ(::unlink(QFile::encodeName(naam).constData()), 0);

  // What the notice said while the start waited, looked at as the user
  // sees it.
  QStringList gezien;
  QTimer kijker;
  QObject::connect(&kijker, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("WachtMelding") && w->isVisible())
        for (const QLabel* l : w->findChildren<QLabel*>())
          if (!l->text().isEmpty() && !gezien.contains(l->text())) gezien << l->text();
  });
  kijker.start(10);
  // The box: still there once the notice is gone and the events have run
  // (the windows closed under it included), then answered.
  bool bleef = false, bovenop = false, zonderMelding = false;
  QString tekst;
  ModaalWacht wacht = ZodraModaal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box) return;
    tekst = box->text();
    for (QWidget* ander : QApplication::topLevelWidgets())
      if (ander != box && ander->objectName() != QLatin1String("WachtMelding") && ander->isWindow() &&
          ander->isVisible())
        ander->close();
    zonderMelding = WachtTot([] {
      for (QWidget* v : QApplication::topLevelWidgets())
        if (v->objectName() == QLatin1String("WachtMelding")) return false;
      return true;
    });
    QCoreApplication::processEvents();
    bleef = box->isVisible();
    bovenop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    for (QAbstractButton* knop : box->buttons())
      if (knop->text() == QLatin1String("OK")) knop->click();
  });
  int antwoord = 0;
  TEnkeleInstantie tweede(naam);
  EXPECT_EQ(EenProgrammaPerGebruiker(
                tweede, {"/tmp/Jansen.E21A"},
                [&](const QString& m) {
                  antwoord = platform::qt::QtMessageService().show(platform::utf8ToCp1252(m.toStdString()),
                                                                   platform::MsgKind::Warning, platform::mbOK, 0);
                }),
            std::optional<int>(1));
  kijker.stop();
  EXPECT_EQ(tekst, OnbereikbaarMelding());
  EXPECT_TRUE(zonderMelding) << "the waiting notice stayed under the box";
  EXPECT_TRUE(bleef);
  EXPECT_TRUE(bovenop) << "a box with no window of its own under it goes under the running program's";
  EXPECT_EQ(antwoord, platform::mrOk);
  // While it waited, the notice said it could not reach the program, not
  // that the program did not answer.
  EXPECT_EQ(gezien, QStringList{WachtMeldingTekst(TWachtOp::Bereikbaar)});
}


// The guard's folders that a start makes are the user's alone from the
// moment they are made, whatever the umask (set in a forked child) and
// also below a folder the user's group may write in: the state folder in
// the home, the cache folder that holds the fallback, and the private
// folder in a temporary folder open to everyone.
TEST(EnkeleInstantie, TheFoldersAStartMakesAreTheUsersAloneWhateverTheUmask) {
  QTemporaryDir tmp;
  const QString home = tmp.filePath("home"), tijdelijk = tmp.filePath("tmp"), reserve = home + "/.cache";
  QDir(tmp.path()).mkpath("home");
  QDir(tmp.path()).mkpath("tmp");
  ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 02775), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(tijdelijk).constData(), 01777), 0);
  const uid_t ik = ::geteuid();
  const TKindUitkomst kind = InKind([&] {
    ::umask(0);
    const bool staat = StaatMap(home) == home + "/.local/state";
    const bool prive = PriveMap(tijdelijk, ik) == tijdelijk + QStringLiteral("/boedix2021-%1").arg(ik);
    // Without a temporary folder the cache folder holds the fallback.
    const bool inReserve = !EnkeleInstantieNaam({}, {}, reserve, ik, "sessie").isEmpty();
    return std::string(staat ? "staat " : "") + (prive ? "prive " : "") + (inReserve ? "reserve" : "");
  });
  EXPECT_EQ(kind.tekst, "staat prive reserve");
  for (const QString& map : {home + "/.local", home + "/.local/state", reserve,
                             reserve + QStringLiteral("/boedix2021-%1").arg(ik),
                             tijdelijk + QStringLiteral("/boedix2021-%1").arg(ik)}) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(map).constData(), &st), 0) << map.toStdString();
    EXPECT_EQ(st.st_mode & 07777, 0700u) << map.toStdString();
  }
}

namespace {
// A plain file under the name.
bool MaakBestand(const QString& pad) {
  QFile f(pad);
  return f.open(QIODevice::WriteOnly) && f.write("geen map") == 8;
}

bool IsSocketBestand(const QString& naam) {
  struct stat st{};
  return ::lstat(QFile::encodeName(naam).constData(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// Replaces the test's pause in the bounded wait until the end of the scope.
struct WachtStap {
  explicit WachtStap(std::function<void(int)> stap) { test_hooks::ZetWachtStap(std::move(stap)); }
  ~WachtStap() { test_hooks::ZetWachtStap({}); }
  WachtStap(const WachtStap&) = delete;
  WachtStap& operator=(const WachtStap&) = delete;
};
}  // namespace

// The places of the guard, whatever a start sees of the folders: always in
// the one order runtime, temporary, state, cache, the first of them the
// place EnkeleInstantieNaam gives. With no runtime folder and the private
// folder's name in the temporary folder taken, the state folder is the
// first place (also with the cache folder a file); the cache folder is made
// only when no other can be had.
TEST(EnkeleInstantie, EveryStartTakesThePlacesInOneOrderWithTheStateFolderAmongThem) {
  enum Map { Run, Tmp, Staat, Cache };
  enum class CacheStaat { Geen, EerdereMap, Bestand };
  struct Geval {
    const char* waarom;
    bool runtime;     // a usable runtime folder
    bool tmpGenomen;  // the private folder's name in the temporary folder taken by someone else
    bool staatMap;    // the state folder a folder (else a file)
    CacheStaat cache;
    std::vector<Map> namen;
  };
  const Geval gevallen[] = {
      {"all there: the runtime folder first, then the private folders, made", true, false, true, CacheStaat::Geen,
       {Run, Tmp, Staat}},
      {"no runtime folder", false, false, true, CacheStaat::Geen, {Tmp, Staat}},
      {"no runtime folder, the temporary place another's: the state folder first", false, true, true,
       CacheStaat::Geen, {Staat}},
      {"the same with the cache a file", false, true, true, CacheStaat::Bestand, {Staat}},
      {"the cache folder of an earlier start comes after the state folder, not ahead of it", false, true, true,
       CacheStaat::EerdereMap, {Staat, Cache}},
      {"the same seen with the runtime folder", true, true, true, CacheStaat::EerdereMap, {Run, Staat, Cache}},
      {"the state folder a file: the cache folder, made", false, true, false, CacheStaat::Geen, {Cache}},
      {"nothing of the user's own: no place", false, true, false, CacheStaat::Bestand, {}},
  };
  const uid_t ik = ::getuid();
  const QString prive = QStringLiteral("/boedix2021-%1").arg(ik);
  const QString bestand = SocketBestandVan("sessie");
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    QTemporaryDir t;
    const QString run = t.filePath("run"), tmp = t.filePath("tmp"), staat = t.filePath("state"),
                  cache = t.filePath("cache");
    ASSERT_TRUE(QDir().mkpath(tmp));
    if (g.runtime) {
      ASSERT_TRUE(QDir().mkpath(run));
      ASSERT_EQ(::chmod(QFile::encodeName(run).constData(), 0700), 0);
    }
    if (g.tmpGenomen) {
      ASSERT_TRUE(NeemPriveNaam(tmp));
    }
    ASSERT_TRUE(g.staatMap ? QDir().mkpath(staat) : MaakBestand(staat));
    if (g.cache == CacheStaat::EerdereMap) {
      ASSERT_TRUE(QDir().mkpath(cache + prive));
      ASSERT_EQ(::chmod(QFile::encodeName(cache + prive).constData(), 0700), 0);
    } else if (g.cache == CacheStaat::Bestand) {
      ASSERT_TRUE(MaakBestand(cache));
    }
    const QString mappen[] = {run, tmp + prive, staat + prive, cache + prive};
    QStringList verwacht;
    for (const Map m : g.namen) verwacht << mappen[m] + bestand;
    const QStringList namen = EnkeleInstantieNamen(run, tmp, cache, ik, "sessie", staat);
    EXPECT_EQ(namen.join('\n').toStdString(), verwacht.join('\n').toStdString());
    EXPECT_EQ(EnkeleInstantieNaam(run, tmp, cache, ik, "sessie", staat).toStdString(),
              verwacht.value(0).toStdString());
    if (g.cache == CacheStaat::Geen && !verwacht.contains(mappen[Cache] + bestand)) {
      EXPECT_FALSE(QFileInfo::exists(cache)) << "the cache folder made while another place was there";
    }
  }
}

namespace {
// Set in the thread of the start that is the slower of two.
thread_local bool tLangzaam = false;
}  // namespace

// Two starts at the same moment, one that sees the runtime folder and one
// that does not (with the private folder's name in the temporary folder
// taken, and a cache folder of an earlier start): both wait on the state
// place's lock held by a third, and the one that sees the runtime folder
// gets it first. Taking the places in one order, it goes on to the cache
// place, which the other has not taken: one start is the program, the other
// finds it and hands over, instead of each holding what the other waits
// for until both give up saying they cannot reach a program that never ran.
TEST(EnkeleInstantie, TwoStartsThatSeeTheFoldersDifferentlyNeverWaitOnEachOtherCrosswise) {
  QTemporaryDir t;
  const uid_t ik = ::getuid();
  const QString prive = QStringLiteral("/boedix2021-%1").arg(ik);
  for (const char* map : {"run", "tmp", "state", "cache"}) {
    ASSERT_TRUE(QDir(t.path()).mkpath(map));
    ASSERT_EQ(::chmod(QFile::encodeName(t.filePath(map)).constData(), 0700), 0);
  }
  ASSERT_TRUE(NeemPriveNaam(t.filePath("tmp")));
  ASSERT_TRUE(QDir().mkpath(t.filePath("cache") + prive));
  ASSERT_EQ(::chmod(QFile::encodeName(t.filePath("cache") + prive).constData(), 0700), 0);
  const auto namen = [&](const QString& runtime) {
    return EnkeleInstantieNamen(runtime, t.filePath("tmp"), t.filePath("cache"), ik, "sessie", t.filePath("state"));
  };
  const QStringList ziet = namen(t.filePath("run")), zietNiet = namen({});
  ASSERT_EQ(ziet.size(), 3);
  ASSERT_EQ(zietNiet.size(), 2);

  // The third start holds the state place's lock between its look and its
  // listen, until both starts wait for a lock; the slower start tries
  // again only once the other has taken it after the third let go.
  const QString staatPlaats = t.filePath("state") + prive + SocketBestandVan("sessie");
  SlotHouder derde(staatPlaats);
  ASSERT_TRUE(derde.goed());
  std::mutex slot;
  std::set<std::thread::id> wachtenden;
  std::atomic<bool> losgelaten = false;
  const WachtStap stap([&](int ms) {
    TTermijn termijn;
    {
      const std::lock_guard<std::mutex> l(slot);
      wachtenden.insert(std::this_thread::get_id());
    }
    if (tLangzaam)
      for (int i = 0; i < 2000 && !(losgelaten && SlotGehouden(staatPlaats)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  });
  std::atomic<int> klaar = 0;
  std::atomic<bool> einde = false;
  TLuisteren uitkomst[2] = {TLuisteren::Bezet, TLuisteren::Bezet};
  // Each start in a thread of its own (one with an event dispatcher, as the
  // program's has).
  const auto start = [&](int i, const QStringList& plaatsen, bool langzaam) {
    std::unique_ptr<QThread> draad(QThread::create([&, i, plaatsen, langzaam] {
      tLangzaam = langzaam;
      TEnkeleInstantie s(plaatsen);
      TTermijn termijn;
      uitkomst[i] = s.Luister(termijn);
      ++klaar;
      // The program goes on holding its places while the other looks.
      while (!einde) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }));
    draad->start();
    return draad;
  };
  std::unique_ptr<QThread> draden[2] = {start(0, ziet, false), start(1, zietNiet, true)};
  const bool beideWachten = WachtTot([&] {
    const std::lock_guard<std::mutex> l(slot);
    return wachtenden.size() == 2;
  });
  derde.Laat();
  losgelaten = true;
  const bool opTijd = WachtTot([&] { return klaar == 2; });
  einde = true;
  for (const auto& d : draden) d->wait();
  ASSERT_TRUE(beideWachten);
  ASSERT_TRUE(opTijd);
  EXPECT_EQ(uitkomst[0], TLuisteren::Luistert) << "the start that sees the runtime folder took the lock first";
  EXPECT_EQ(uitkomst[1], TLuisteren::AnderProgramma);
}

// A start that finds the program's guard held and cannot reach the program
// gives up within the bound of the waits on others (about 2 s, never more
// than 3 s), measured as the time its pauses took, through the wait seam.
// In a start every wait on the guard's locks shares that one bound: a lock
// let go after 1.8 s with the next one held leaves a fifth of a second for
// that one, not a bound of its own. The listen step on its own has the
// bound too.
TEST(EnkeleInstantie, AStartThatCannotReachTheProgramGivesUpWithinTheBound) {
  struct Geval {
    const char* waarom;
    bool alsStart;  // the start's whole step (else the listen step alone)
    int losNaMs;    // the first place's lock let go after this many ms of pauses (0: held to the end)
  };
  const Geval gevallen[] = {
      {"a start, the first place's lock held to the end", true, 0},
      {"a start, the first lock let go after 1.8 s and the second held: one bound for both", true, 1800},
      {"the listen step alone, the first place's lock held", false, 0},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    QTemporaryDir dir;
    const QString a = dir.filePath("a.sock"), b = dir.filePath("b.sock");
    SlotHouder eerste(a), tweede(b);
    ASSERT_TRUE(eerste.goed());
    ASSERT_TRUE(tweede.goed());
    // The wait as the clock sees it, from its first pause to its last: the
    // bound counts the time between the pauses too, which on a busy
    // machine may be much of it.
    QElapsedTimer sinds;
    qint64 totaal = 0;
    const WachtStap stap([&](int ms) {
      if (!sinds.isValid()) sinds.start();
      if (g.losNaMs > 0 && totaal >= g.losNaMs) eerste.Laat();
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      totaal = sinds.elapsed();
    });
    TEnkeleInstantie start(QStringList{a, b});
    if (g.alsStart) {
      QStringList meldingen;
      EXPECT_EQ(EenProgrammaPerGebruiker(start, {"/tmp/Jansen.E21A"}, [&](const QString& m) { meldingen << m; }),
                std::optional<int>(1));
      EXPECT_EQ(meldingen, QStringList{OnbereikbaarMelding()});
    } else {
      TTermijn termijn;  // each row a start of its own
      EXPECT_EQ(start.Luister(termijn), TLuisteren::Bezet);
    }
    EXPECT_GE(totaal, WachtGrensMs / 2) << "the start did not wait for the holder";
    EXPECT_LE(totaal, 3000) << "the start waited past the bound";
    EXPECT_FALSE(IsSocketBestand(a) || IsSocketBestand(b)) << "the start listened beside the holder";
  }
}

// Whatever state the guard's folders are in when the program starts, and
// whatever of them is removed or replaced while it runs (each, and all), a
// later start on the same display finds the program and hands its file
// over: never a second program. The program takes a removed place again
// once it notices (at once, as a change in a watched folder); the later
// start comes after that.
TEST(EnkeleInstantie, WhateverStateTheGuardsFoldersAreInALaterStartOnTheDisplayHandsOver) {
  const uid_t ik = ::getuid();
  const QString prive = QStringLiteral("/boedix2021-%1").arg(ik);
  const auto weg = [](const QString& pad) {
    QDir(pad).removeRecursively();
    QFile::remove(pad);
  };
  const auto zonderRuntime = [=](const QString& t) {
    weg(t + "/run");
    return true;
  };
  const auto tmpGenomen = [=](const QString& t) { return NeemPriveNaam(t + "/tmp"); };
  const auto cacheBestand = [=](const QString& t) {
    weg(t + "/cache");
    return MaakBestand(t + "/cache");
  };
  const auto alleenStaat = [=](const QString& t) { return zonderRuntime(t) && tmpGenomen(t) && cacheBestand(t); };
  const auto staatPlaats = [=](const QString& t) { return t + "/home/.local/state" + prive; };
  struct Geval {
    const char* wat;
    std::function<bool(const QString& t)> bijStart;  // the folders as the program starts
    std::function<void(const QString& t)> terwijlHetDraait;
  };
  const std::function<bool(const QString&)> niets = [](const QString&) { return true; };
  const std::function<void(const QString&)> niks = [](const QString&) {};
  const Geval gevallen[] = {
      {"no runtime folder", zonderRuntime, niks},
      {"the temporary place another user's", tmpGenomen, niks},
      {"the cache a file", cacheBestand, niks},
      {"no runtime folder, the temporary place another user's, the cache a file: only the state folder",
       alleenStaat, niks},
      {"removed while it runs: the runtime folder", niets, [=](const QString& t) { weg(t + "/run"); }},
      {"removed while it runs: the temporary place", niets, [=](const QString& t) { weg(t + "/tmp" + prive); }},
      {"removed while it runs: the state place", niets, [=](const QString& t) { weg(staatPlaats(t)); }},
      {"removed while it runs: the state folder and those above it in the home", niets,
       [=](const QString& t) { weg(t + "/home/.local"); }},
      {"removed while it runs: the temporary place's listen lock alone", niets,
       [=](const QString& t) {
         for (const QString& naam : QDir(t + "/tmp" + prive).entryList({"*.lock"}, QDir::Files))
           QFile::remove(t + "/tmp" + prive + '/' + naam);
       }},
      {"replaced while it runs: the state place moved aside, another made in its place", niets,
       [=](const QString& t) {
         QDir().rename(staatPlaats(t), t + "/home/.local/state/opzij");
         QDir().mkpath(staatPlaats(t));
         ::chmod(QFile::encodeName(staatPlaats(t)).constData(), 0700);
       }},
      {"removed while it runs: every place", niets,
       [=](const QString& t) {
         weg(t + "/run");
         weg(t + "/tmp" + prive);
         weg(staatPlaats(t));
       }},
      {"removed while it runs: every place, then the runtime folder made again (a new login)", niets,
       [=](const QString& t) {
         weg(t + "/run");
         weg(t + "/tmp" + prive);
         weg(t + "/home/.local");
         QDir().mkpath(t + "/run");
         ::chmod(QFile::encodeName(t + "/run").constData(), 0700);
       }},
      {"only the state folder, and its place removed while it runs", alleenStaat,
       [=](const QString& t) { weg(staatPlaats(t)); }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    QTemporaryDir tmp;
    const QString t = tmp.path();
    for (const char* map : {"run", "tmp", "cache", "home"}) {
      ASSERT_TRUE(QDir(t).mkpath(map));
      ASSERT_EQ(::chmod(QFile::encodeName(t + '/' + map).constData(), 0700), 0);
    }
    ASSERT_TRUE(g.bijStart(t));
    // The places as the program and every start of the display find them,
    // from the test's folders as from the account's.
    const std::function<QStringList()> plaatsen = [t, ik] {
      return EnkeleInstantieNamen(t + "/run", t + "/tmp", t + "/cache", ik, "sessie", StaatMap(t + "/home"));
    };
    ASSERT_FALSE(plaatsen().isEmpty());
    TEnkeleInstantie eerste(plaatsen);
    QStringList meldingen;
    ASSERT_EQ(EenProgrammaPerGebruiker(eerste, {}, [&](const QString& m) { meldingen << m; }, 2000), std::nullopt);
    ASSERT_TRUE(meldingen.isEmpty()) << meldingen.join('\n').toStdString();
    QList<QByteArrayList> ontvangen;
    eerste.ZetOntvanger([&](const QByteArrayList& a) { ontvangen << a; });
    g.terwijlHetDraait(t);

    // The program has noticed: in every place a start now finds, it holds
    // the lock and listens.
    EXPECT_TRUE(WachtTot([&] {
      for (const QString& naam : plaatsen())
        if (!IsSocketBestand(naam) || !SlotGehouden(naam)) return false;
      return true;
    })) << plaatsen().join(' ').toStdString();

    // The later start in a thread of its own while this one runs the
    // program's events.
    std::atomic<bool> klaar = false;
    std::optional<int> einde;
    QStringList tweedeMeldingen;
    std::thread draad([&] {
      TEnkeleInstantie tweede(plaatsen);
      einde = EenProgrammaPerGebruiker(tweede, {"/tmp/Jansen.E21A"}, [&](const QString& m) { tweedeMeldingen << m; },
                                       5000);
      klaar = true;
    });
    const bool opTijd = WachtTot([&] { return klaar.load(); });
    draad.join();
    ASSERT_TRUE(opTijd);
    ASSERT_TRUE(einde.has_value()) << "a second program";
    EXPECT_EQ(*einde, 0);
    EXPECT_TRUE(tweedeMeldingen.isEmpty()) << tweedeMeldingen.join('\n').toStdString();
    EXPECT_TRUE(WachtTot([&] { return !ontvangen.isEmpty(); }));
    EXPECT_EQ(ontvangen.value(0), QByteArrayList{"/tmp/Jansen.E21A"});
  }
}

namespace {
// The guard's abstract socket of a test: the user's, made the test's own by
// its folder (every test process may run beside the others).
QByteArray AbstractVan(const QString& map, const QByteArray& sessie = "sessie") {
  return AbstracteNaam(::getuid(), sessie + '\n' + QFile::encodeName(map));
}

// The other user of the tests' sockets (4242) as a message names it.
QString AndereGebruiker() { return QString::fromStdString(platform::ownerName(4242)); }

// A connection waits on a socket this process listens on (a start stands
// at the program's door), looked at without taking it.
bool EenVerbindingWacht() {
  for (const QString& naam : QDir("/proc/self/fd").entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
    const int fd = naam.toInt();
    int luistert = 0;
    socklen_t lengte = sizeof luistert;
    sockaddr_storage adres{};
    socklen_t adresLengte = sizeof adres;
    if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &luistert, &lengte) != 0 || !luistert ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&adres), &adresLengte) != 0 || adres.ss_family != AF_UNIX)
      continue;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) == 1 && (p.revents & POLLIN)) return true;
  }
  return false;
}

// A later start in a thread of its own. As the program's window thread
// (this one) might be busy, its events wait until the start has decided or
// stands at a socket of the program's: whatever the program would notice
// of its folders meanwhile, it has not looked yet. Then they run, so the
// program can take the start's file. The thread's state is its own and the
// test waits for it within a bound: a start that does not end in time
// (the hand-over broken) fails the test instead of holding it, and ends
// later on its own bounds without touching the test's.
struct LaterStart {
  std::optional<int> einde;
  QStringList meldingen;
  QStringList notities;
  bool opTijd = false;
  LaterStart(const std::function<QStringList()>& plaatsen, const QByteArray& abstract, const QByteArrayList& argumenten,
             const QString& geheim = {}) {
    struct Staat {
      std::optional<int> einde;
      QStringList meldingen, notities;
      std::atomic<bool> klaar = false;
      std::atomic<bool> testKlaar = false;
    };
    const auto staat = std::make_shared<Staat>();
    // A thread with an event dispatcher, as the program's has: a start that
    // is a program of its own listens there until the test has looked.
    QThread* draad = QThread::create([staat, plaatsen, abstract, argumenten, geheim] {
      {
        TEnkeleInstantie start(plaatsen, abstract, geheim);
        staat->einde =
            EenProgrammaPerGebruiker(start, argumenten, [&](const QString& m) { staat->meldingen << m; }, 5000);
        staat->notities = start.Notities();
        staat->klaar = true;
        const QDeadlineTimer bezig(kRuimeWachttijdMs);
        while (!staat->testKlaar && !bezig.hasExpired()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    draad->start();
    const QDeadlineTimer bezig(kRuimeWachttijdMs);
    while (!staat->klaar && !EenVerbindingWacht() && !bezig.hasExpired())
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    opTijd = WachtTot([&] { return staat->klaar.load(); });
    staat->testKlaar = true;
    if (!draad->wait(QDeadlineTimer(kRuimeWachttijdMs))) {
      // Left to end on its own; gone once it has.
      opTijd = false;
      QObject::connect(draad, &QThread::finished, draad, &QObject::deleteLater);
      return;
    }
    delete draad;
    if (!opTijd) return;
    einde = staat->einde;
    meldingen = staat->meldingen;
    notities = staat->notities;
  }
};

// Renames 'van' to 'naar' as mv does.
bool Verplaats(const QString& van, const QString& naar) {
  return ::rename(QFile::encodeName(van).constData(), QFile::encodeName(naar).constData()) == 0;
}
}  // namespace

// While a program runs, each of the guard's places, and the folders above
// them, moved (renamed as mv does), removed or swapped for a link; a start
// on the same display at once, before the program has looked at its
// folders: it finds the program on the abstract socket and hands its file
// over. Never a second program on one display.
TEST(EnkeleInstantie, WhateverIsMovedRemovedOrLinkedAStartAtOnceOnTheDisplayHandsOver) {
  const uid_t ik = ::getuid();
  const QString prive = QStringLiteral("/boedix2021-%1").arg(ik);
  const auto zonderRuntime = [](const QString& t) { return QDir(t + "/run").removeRecursively(); };
  const auto tmpGenomen = [=](const QString& t) { return zonderRuntime(t) && NeemPriveNaam(t + "/tmp"); };
  const std::function<bool(const QString&)> alles = [](const QString&) { return true; };
  const auto staat = [](const QString& t) { return t + "/home/.local/state"; };
  const auto opzij = [](const QString& t) { return QDir(t).mkpath("opzij") ? t + "/opzij" : QString(); };
  struct Geval {
    const char* wat;
    std::function<bool(const QString& t)> bijStart;  // the folders as the program starts
    std::function<bool(const QString& t)> terwijlHetDraait;
  };
  const Geval gevallen[] = {
      {"no runtime folder; the temporary and the state place renamed", zonderRuntime,
       [=](const QString& t) {
         return Verplaats(t + "/tmp" + prive, t + "/tmp/weg") && Verplaats(staat(t) + prive, staat(t) + "/weg");
       }},
      {"the temporary place another user's; the state place renamed", tmpGenomen,
       [=](const QString& t) { return Verplaats(staat(t) + prive, staat(t) + "/weg"); }},
      {"the temporary place another user's; .local/state renamed", tmpGenomen,
       [=](const QString& t) { return Verplaats(staat(t), t + "/home/.local/weg"); }},
      {"the temporary place another user's; the state place swapped for a link to it", tmpGenomen,
       [=](const QString& t) {
         return Verplaats(staat(t) + prive, staat(t) + "/weg") &&
                QFile::link(staat(t) + "/weg", staat(t) + prive);
       }},
      {"the temporary place another user's; .local swapped for a link to a folder of the user's", tmpGenomen,
       [=](const QString& t) {
         return Verplaats(t + "/home/.local", t + "/home/weg") && !opzij(t).isEmpty() &&
                QFile::link(t + "/opzij", t + "/home/.local");
       }},
      {"the runtime folder renamed", alles, [=](const QString& t) { return Verplaats(t + "/run", t + "/run-weg"); }},
      {"every place: the runtime folder, the temporary place and .local renamed", alles,
       [=](const QString& t) {
         return Verplaats(t + "/run", t + "/run-weg") && Verplaats(t + "/tmp" + prive, t + "/tmp/weg") &&
                Verplaats(t + "/home/.local", t + "/home/weg");
       }},
      {"the folder above the temporary place renamed, another made in its place", zonderRuntime,
       [=](const QString& t) {
         return Verplaats(t + "/tmp", t + "/tmp-weg") && QDir(t).mkpath("tmp") &&
                Verplaats(staat(t) + prive, staat(t) + "/weg");
       }},
      {"the temporary place swapped for a link to it, the state place removed", zonderRuntime,
       [=](const QString& t) {
         return Verplaats(t + "/tmp" + prive, t + "/tmp/weg") && QFile::link(t + "/tmp/weg", t + "/tmp" + prive) &&
                QDir(staat(t) + prive).removeRecursively();
       }},
      {"every place removed", alles,
       [=](const QString& t) {
         return QDir(t + "/run").removeRecursively() && QDir(t + "/tmp" + prive).removeRecursively() &&
                QDir(t + "/home/.local").removeRecursively();
       }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    QTemporaryDir tmp;
    const QString t = tmp.path();
    for (const char* map : {"run", "tmp", "cache", "home"}) {
      ASSERT_TRUE(QDir(t).mkpath(map));
      ASSERT_EQ(::chmod(QFile::encodeName(t + '/' + map).constData(), 0700), 0);
    }
    ASSERT_TRUE(g.bijStart(t));
    // The places as the program and every start of the display find them,
    // from the test's folders as from the account's.
    const std::function<QStringList()> plaatsen = [t, ik] {
      return EnkeleInstantieNamen(t + "/run", t + "/tmp", t + "/cache", ik, "sessie", StaatMap(t + "/home"));
    };
    const QByteArray abstract = AbstractVan(t);
    TEnkeleInstantie eerste(plaatsen, abstract);
    QStringList meldingen;
    ASSERT_EQ(EenProgrammaPerGebruiker(eerste, {}, [&](const QString& m) { meldingen << m; }, 2000), std::nullopt);
    ASSERT_TRUE(meldingen.isEmpty()) << meldingen.join('\n').toStdString();
    EXPECT_EQ(eerste.Notities(), QStringList());
    QList<QByteArrayList> ontvangen;
    eerste.ZetOntvanger([&](const QByteArrayList& a) { ontvangen << a; });
    ASSERT_TRUE(g.terwijlHetDraait(t));

    // A hand-over that broke ends the test at its first row: the start's
    // own bounds and the test's, never a wait for what cannot come.
    const LaterStart tweede(plaatsen, abstract, {"/tmp/Jansen.E21A"});
    ASSERT_TRUE(tweede.opTijd);
    ASSERT_TRUE(tweede.einde.has_value()) << "a second program on one display";
    ASSERT_EQ(*tweede.einde, 0) << tweede.meldingen.join('\n').toStdString();
    EXPECT_TRUE(tweede.meldingen.isEmpty()) << tweede.meldingen.join('\n').toStdString();
    EXPECT_TRUE(tweede.notities.isEmpty()) << tweede.notities.join('\n').toStdString();
    ASSERT_TRUE(WachtTot([&] { return !ontvangen.isEmpty(); }));
    EXPECT_EQ(ontvangen, QList<QByteArrayList>{{"/tmp/Jansen.E21A"}});
  }
}

namespace {
// The user's places for the guard in the folder 't': its tmp, cache and
// home, each the user's alone. False when one could not be made so.
[[nodiscard]] bool MaakPlaatsen(const QString& t) {
  for (const char* map : {"tmp", "cache", "home"})
    if (!QDir(t).mkpath(map) || ::chmod(QFile::encodeName(t + '/' + map).constData(), 0700) != 0) return false;
  return true;
}
// The names those places give this user in the display session 'sessie'.
std::function<QStringList()> Plaatsen(const QString& t, const QByteArray& sessie = "sessie") {
  const uid_t ik = ::getuid();
  return [t, ik, sessie] {
    return EnkeleInstantieNamen({}, t + "/tmp", t + "/cache", ik, sessie, StaatMap(t + "/home"));
  };
}
// The guard's scene in a folder of the test's ('t'): the user's places
// made ('gemaakt' when they were), their names, the abstract socket's name
// and the file that keeps the part of the second name only the user knows.
struct PlaatsenScene {
  QTemporaryDir tmp;
  const QString t = tmp.path();
  const bool gemaakt = MaakPlaatsen(t);
  const std::function<QStringList()> plaatsen = Plaatsen(t);
  const QByteArray abstract = AbstractVan(t);
  const QString geheim = GeheimBestand(StaatMap(t + "/home"), "sessie");
};
}  // namespace

// The abstract socket's name is the user's and the display session's alone;
// a start on another display session of the same user is a program of its
// own beside the one that runs.
TEST(EnkeleInstantie, AStartOnAnotherDisplaySessionRunsBesideTheProgram) {
  const QByteArray sleutel =
      QCryptographicHash::hash(BeeldSessie(":5", {}), QCryptographicHash::Sha256).toHex().left(16);
  EXPECT_EQ(AbstracteNaam(1000, BeeldSessie(":5", {})), "boedix2021-1000-" + sleutel);
  EXPECT_EQ(AbstracteNaam(1000, BeeldSessie(":5.1", {})), AbstracteNaam(1000, BeeldSessie("unix:5", {})));
  EXPECT_NE(AbstracteNaam(1000, BeeldSessie(":5", {})), AbstracteNaam(1001, BeeldSessie(":5", {})));
  EXPECT_NE(AbstracteNaam(1000, BeeldSessie(":5", {})), AbstracteNaam(1000, BeeldSessie(":6", {})));

  QTemporaryDir tmp;
  const QString t = tmp.path();
  ASSERT_TRUE(MaakPlaatsen(t));
  TEnkeleInstantie eerste(Plaatsen(t, "x11::1"), AbstractVan(t, "x11::1"));
  ASSERT_EQ(EenProgrammaPerGebruiker(eerste, {}, {}, 2000), std::nullopt);
  QList<QByteArrayList> ontvangen;
  eerste.ZetOntvanger([&](const QByteArrayList& a) { ontvangen << a; });

  const LaterStart ander(Plaatsen(t, "x11::2"), AbstractVan(t, "x11::2"), {"/tmp/Jansen.E21A"});
  ASSERT_TRUE(ander.opTijd);
  EXPECT_EQ(ander.einde, std::nullopt) << "the start on another display handed over";
  EXPECT_TRUE(ander.meldingen.isEmpty()) << ander.meldingen.join('\n').toStdString();
  QCoreApplication::processEvents();
  EXPECT_TRUE(ontvangen.isEmpty());
}


// Anyone may bind a name in the abstract namespace: another user's socket
// on the guard's name (bound first) is never trusted. Without a second
// name the program runs on its folder places, the log says why and the
// user is told once; a later start of the user hands its file to the
// program, never to the other's socket; once the name is free, the
// program takes it at its next look.
TEST(EnkeleInstantie, AnotherUsersSocketOnTheAbstractNameGetsNothing) {
  if (!HasRootPowers()) GTEST_SKIP() << "only root can be another user in a child: " << WhyNoRootPowers();
  struct Geval {
    const char* wat;
    bool luistert;
    const char* notitie;  // in the program's notes
  };
  const Geval gevallen[] = {
      {"it listens: its user is seen at once", true, "in gebruik door gebruiker 4242"},
      {"it only holds the name: given up at the bound", false, "niemand neemt er verbindingen op aan"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    QTemporaryDir tmp;
    const QString t = tmp.path();
    ASSERT_TRUE(MaakPlaatsen(t));
    const std::function<QStringList()> plaatsen = Plaatsen(t);
    const QByteArray abstract = AbstractVan(t);
    VreemdeHouder vreemde(abstract, g.luistert);
    ASSERT_TRUE(vreemde.goed());

    TEnkeleInstantie eerste(plaatsen, abstract);
    QStringList meldingen;
    ASSERT_EQ(EenProgrammaPerGebruiker(eerste, {}, [&](const QString& m) { meldingen << m; }, 2000), std::nullopt);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join('\n').toStdString();
    EXPECT_EQ(eerste.Uitwijking(),
              UitwijkMelding(abstract, g.luistert ? AndereGebruiker() : QString(), false,
                             "Er is geen map om het in te bewaren: de map .local/state in uw persoonlijke map kon "
                             "niet worden gemaakt of gebruikt.",
                             {t + "/tmp/" + PriveNaamVan(), t + "/home/.local/state/" + PriveNaamVan()}));
    EXPECT_TRUE(eerste.Notities().join('\n').contains(g.notitie)) << eerste.Notities().join('\n').toStdString();
    EXPECT_TRUE(eerste.Notities().join('\n').contains("@" + abstract));
    QList<QByteArrayList> ontvangen;
    eerste.ZetOntvanger([&](const QByteArrayList& a) { ontvangen << a; });

    const LaterStart tweede(plaatsen, abstract, {"/tmp/Jansen.E21A"});
    ASSERT_TRUE(tweede.opTijd);
    ASSERT_TRUE(tweede.einde.has_value()) << "a second program";
    EXPECT_EQ(*tweede.einde, 0);
    EXPECT_TRUE(tweede.meldingen.isEmpty()) << tweede.meldingen.join('\n').toStdString();
    EXPECT_TRUE(WachtTot([&] { return !ontvangen.isEmpty(); }));
    EXPECT_EQ(ontvangen, QList<QByteArrayList>{{"/tmp/Jansen.E21A"}});
    if (g.luistert) {
      EXPECT_TRUE(tweede.notities.join('\n').contains("in gebruik door gebruiker 4242"))
          << tweede.notities.join('\n').toStdString();
    }

    // What the other's socket got: connections looked at and closed, never
    // a byte of a file name.
    const QByteArray verbindingen = vreemde.Stop();
    EXPECT_FALSE(verbindingen.contains('D')) << verbindingen.toStdString();
    if (g.luistert) {
      EXPECT_FALSE(verbindingen.isEmpty()) << "nobody looked at the name";
    }
    // Free now: the program takes it at its next look.
    EXPECT_TRUE(WachtTot([&] { return LuisteraarVan(abstract) == ::getpid(); }));
  }
}

// The box that tells the user another user holds the guard's first name,
// word for word, as the start that became the program has it: whether the
// other's socket listens or nobody answers on it, and whether the program
// could take the second name or not (a folder lies under its file's name:
// the box says which file and why).
TEST(EnkeleInstantie, TheBoxOfAnotherUsersHoldOnTheFirstNameSaysWhatHolds) {
  if (!HasRootPowers()) GTEST_SKIP() << "only root can be another user in a child: " << WhyNoRootPowers();
  struct Geval {
    const char* wat;
    bool luistert;
    bool tweede;  // the second name's file can be written
    const char* box;  // @NAAM, WIE and BESTAND stand for the name, the other user and the file
  };
  const Geval gevallen[] = {
      {"another user's program listens; the second name taken", true, true,
       "Boedix2021 let er via het verbindingspunt @NAAM op dat het programma maar \u00e9\u00e9n keer draait, maar "
       "een programma van gebruiker WIE gebruikt dat verbindingspunt. Boedix2021 geeft daar niets door. Het gebruikt "
       "nu een verbindingspunt dat alleen u kent, naast zijn mappen, en draait dus nog steeds maar \u00e9\u00e9n keer. "
       "Meld dit aan uw systeembeheerder: een andere gebruiker hoort dit verbindingspunt niet bezet te houden."},
      {"nobody answers; the second name taken", false, true,
       "Boedix2021 let er via het verbindingspunt @NAAM op dat het programma maar \u00e9\u00e9n keer draait, maar dat "
       "verbindingspunt is bezet en niemand neemt er verbindingen op aan (mogelijk houdt een andere gebruiker het "
       "bezet). Boedix2021 geeft daar niets door. Het gebruikt nu een verbindingspunt dat alleen u kent, naast zijn "
       "mappen, en draait dus nog steeds maar \u00e9\u00e9n keer. Meld dit aan uw systeembeheerder: een andere "
       "gebruiker hoort dit verbindingspunt niet bezet te houden."},
      {"another user's program listens; no second name", true, false,
       "Boedix2021 let er via het verbindingspunt @NAAM op dat het programma maar \u00e9\u00e9n keer draait, maar "
       "een programma van gebruiker WIE gebruikt dat verbindingspunt. Boedix2021 geeft daar niets door. Er kon geen "
       "verbindingspunt worden gemaakt dat alleen u kent. Het bestand BESTAND, dat het deel van het verbindingspunt "
       "bewaart dat alleen u kent, kan niet worden geschreven: onder die naam staat een map. Boedix2021 let er nu "
       "alleen via zijn mappen (MAPPEN) op dat het maar "
       "\u00e9\u00e9n keer draait. Verplaats of verwijder die mappen niet zolang Boedix2021 draait: een volgende "
       "start kan dan een tweede programma worden, en twee programma's naast elkaar kunnen elkaars opslag van "
       "dezelfde aangifte overschrijven. Meld dit aan uw systeembeheerder: een andere gebruiker hoort dit "
       "verbindingspunt niet bezet te houden."},
      {"nobody answers; no second name", false, false,
       "Boedix2021 let er via het verbindingspunt @NAAM op dat het programma maar \u00e9\u00e9n keer draait, maar dat "
       "verbindingspunt is bezet en niemand neemt er verbindingen op aan (mogelijk houdt een andere gebruiker het "
       "bezet). Boedix2021 geeft daar niets door. Er kon geen verbindingspunt worden gemaakt dat alleen u kent. Het "
       "bestand BESTAND, dat het deel van het verbindingspunt bewaart dat alleen u kent, kan niet worden geschreven: "
       "onder die naam staat een map. Boedix2021 let er nu alleen via zijn mappen (MAPPEN) op dat het maar "
       "\u00e9\u00e9n keer draait. Verplaats of verwijder die "
       "mappen niet zolang Boedix2021 draait: een volgende start kan dan een tweede programma worden, en twee "
       "programma's naast elkaar kunnen elkaars opslag van dezelfde aangifte overschrijven. Meld dit aan uw "
       "systeembeheerder: een andere gebruiker hoort dit verbindingspunt niet bezet te houden."},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    PlaatsenScene s;
    ASSERT_TRUE(s.gemaakt);
    if (!g.tweede) {
      ASSERT_TRUE(QDir().mkpath(s.geheim));
    }
    VreemdeHouder vreemde(s.abstract, g.luistert);
    ASSERT_TRUE(vreemde.goed());

    TEnkeleInstantie eerste(s.plaatsen, s.abstract, s.geheim);
    QStringList meldingen;
    ASSERT_EQ(EenProgrammaPerGebruiker(eerste, {}, [&](const QString& m) { meldingen << m; }, 2000), std::nullopt);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join('\n').toStdString();
    const QString verwacht = QString::fromUtf8(g.box)
                                 .replace("@NAAM", "@" + QString::fromLatin1(s.abstract))
                                 .replace("WIE", AndereGebruiker())
                                 .replace("BESTAND", s.geheim)
                                 .replace("MAPPEN", s.t + "/tmp/" + PriveNaamVan() + " en " + s.t +
                                                        "/home/.local/state/" + PriveNaamVan());
    EXPECT_EQ(eerste.Uitwijking().toStdString(), verwacht.toStdString());
    vreemde.Stop();
  }
}

// The guard's other boxes, word for word: the tests of the starts that
// show them compare with these routines, so their words are pinned here.
TEST(EnkeleInstantie, TheGuardsOtherBoxesSayTheirWords) {
  struct Geval {
    const char* wat;
    QString tekst;
    const char* verwacht;
  };
  const Geval gevallen[] = {
      {"the running program does not answer", GeenAntwoordMelding(),
       "Boedix2021 is al gestart, maar het programma reageert niet. Wacht tot het weer reageert en open het bestand "
       "daar, of sluit het en start Boedix2021 opnieuw."},
      {"the running program cannot be reached", OnbereikbaarMelding(),
       "Boedix2021 is al gestart, maar deze start kan het programma niet bereiken. Open het bestand in het programma "
       "dat al draait, of sluit dat en start Boedix2021 opnieuw."},
      {"no private folder: no rule", ZonderRegelMelding(),
       "Boedix2021 kan niet nagaan of het programma al draait: er is geen map van uzelf gevonden om dat bij te "
       "houden (/run/user, /tmp en de mappen .local/state en .cache in uw persoonlijke map zijn niet bruikbaar). "
       "Start Boedix2021 niet nog een keer zolang het draait: twee programma's naast elkaar kunnen elkaars opslag "
       "van dezelfde aangifte overschrijven."},
      {"no socket could be made", GeenSocketMelding("/tmp/boedix2021-7/boedix2021-abc.sock"),
       "Boedix2021 kan het verbindingsbestand /tmp/boedix2021-7/boedix2021-abc.sock niet maken. Een volgende start "
       "van Boedix2021 kan daardoor geen bestanden aan dit programma doorgeven: open een aangifte zolang dit "
       "programma draait hier, met Bestand > Openen."},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    EXPECT_EQ(g.tekst.toStdString(), g.verwacht);
  }
}

// A start of another user that connects to the program's abstract socket
// (anyone may) is not heard: the program closes the connection without an
// answer and opens nothing.
TEST(EnkeleInstantie, TheProgramTakesNothingFromAnotherUsersStartOnTheAbstractSocket) {
  if (!HasRootPowers()) GTEST_SKIP() << "only root can be another user in a child: " << WhyNoRootPowers();
  QTemporaryDir tmp;
  const QString naam = tmp.filePath("test.sock");
  const QByteArray abstract = AbstractVan(tmp.path());
  TEnkeleInstantie eerste(std::function<QStringList()>([naam] { return QStringList{naam}; }), abstract);
  ASSERT_EQ(EenProgrammaPerGebruiker(eerste, {}, {}, 2000), std::nullopt);
  QList<QByteArrayList> ontvangen;
  eerste.ZetOntvanger([&](const QByteArrayList& a) { ontvangen << a; });

  // The other user's start: 0 when the connection was closed without an
  // answer, 1 when the program answered that it took the file.
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(4242) != 0 || ::setuid(4242) != 0) ::_exit(3);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un un{};
    un.sun_family = AF_UNIX;
    std::memcpy(un.sun_path + 1, abstract.constData(), static_cast<std::size_t>(abstract.size()));
    const auto lengte = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + abstract.size());
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&un), lengte) != 0) ::_exit(2);
    const QByteArray data = CodeerArgumenten({"/tmp/Vreemd.E21A"});
    if (::write(fd, data.constData(), static_cast<std::size_t>(data.size())) != data.size()) ::_exit(0);
    pollfd p{fd, POLLIN, 0};
    char antwoord = 0;
    if (::poll(&p, 1, kRuimeWachttijdMs) != 1 || ::read(fd, &antwoord, 1) != 1) ::_exit(0);
    (void)!::write(fd, &kBevestigd, 1);
    ::_exit(antwoord == kGenomen ? 1 : 0);
  }
  int status = 0;
  EXPECT_TRUE(WachtTot([&] { return ::waitpid(kind, &status, WNOHANG) == kind; }));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: answered; 2: could not connect; 3: not another user";
  QCoreApplication::processEvents();
  EXPECT_TRUE(ontvangen.isEmpty());
  // The program still takes its own user's start there (one that knows
  // of no folder place).
  const LaterStart eigen(std::function<QStringList()>([] { return QStringList(); }), abstract, {"/tmp/Jansen.E21A"});
  ASSERT_TRUE(eigen.opTijd);
  EXPECT_EQ(eigen.einde, std::optional<int>(0));
  EXPECT_TRUE(WachtTot([&] { return !ontvangen.isEmpty(); }));
  EXPECT_EQ(ontvangen, QList<QByteArrayList>{{"/tmp/Jansen.E21A"}});
}

// Without a folder of the user's own for the guard, the abstract socket
// alone keeps the rule: the start says nothing and a later start hands
// over. When another user's socket holds that name, the second name keeps
// it, and the user is told once; only without a second name either does
// the program run without the rule, and say so.
TEST(EnkeleInstantie, WithoutAFolderOfItsOwnTheAbstractSocketAloneKeepsTheRule) {
  const std::function<QStringList()> geenMap = [] { return QStringList(); };
  struct Geval {
    const char* wat;
    bool vreemdeHouder;
    bool geheim;  // a second name kept in the test's state folder
  };
  const Geval gevallen[] = {
      {"the abstract name free", false, false},
      {"another user's socket on it, no second name", true, false},
      {"another user's socket on it, a second name", true, true},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    if (g.vreemdeHouder && !HasRootPowers()) {
      overgeslagen.Rij(g.wat, "only root can be another user in a child: " + WhyNoRootPowers());
      continue;
    }
    QTemporaryDir tmp;
    const QByteArray abstract = AbstractVan(tmp.path());
    std::optional<VreemdeHouder> vreemde;
    if (g.vreemdeHouder) {
      vreemde.emplace(abstract, true);
      ASSERT_TRUE(vreemde->goed());
    }
    const QString geheim = g.geheim ? GeheimBestand(tmp.filePath("state"), "sessie") : QString();
    TEnkeleInstantie eerste(geenMap, abstract, geheim);
    QStringList meldingen;
    ASSERT_EQ(EenProgrammaPerGebruiker(eerste, {}, [&](const QString& m) { meldingen << m; }, 2000), std::nullopt);
    if (g.vreemdeHouder && !g.geheim) {
      EXPECT_EQ(meldingen, QStringList{ZonderRegelMelding()});
      continue;
    }
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join('\n').toStdString();
    EXPECT_EQ(eerste.Uitwijking(), g.vreemdeHouder ? UitwijkMelding(abstract, AndereGebruiker(), true) : QString());
    QList<QByteArrayList> ontvangen;
    eerste.ZetOntvanger([&](const QByteArrayList& a) { ontvangen << a; });
    const LaterStart tweede(geenMap, abstract, {"/tmp/Jansen.E21A"}, geheim);
    ASSERT_TRUE(tweede.opTijd);
    EXPECT_EQ(tweede.einde, std::optional<int>(0)) << "a second program";
    EXPECT_TRUE(WachtTot([&] { return !ontvangen.isEmpty(); }));
    EXPECT_EQ(ontvangen, QList<QByteArrayList>{{"/tmp/Jansen.E21A"}});
  }
}

// The abstract name bound by a start that still looks (not yet listening)
// is that start's lock: a later start waits for it instead of becoming a
// program on its folders, and hands over once the other listens as the
// program. Played by a bare socket of the test's, bound first and made to
// listen once the later start waits.
TEST(EnkeleInstantie, AStartWaitsForTheAbstractNameOfAStartThatStillLooks) {
  QTemporaryDir tmp;
  const QString naam = tmp.filePath("test.sock");
  const QByteArray abstract = AbstractVan(tmp.path());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un un{};
  un.sun_family = AF_UNIX;
  std::memcpy(un.sun_path + 1, abstract.constData(), static_cast<std::size_t>(abstract.size()));
  const auto lengte = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + abstract.size());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&un), lengte), 0);

  std::atomic<bool> wacht = false;
  const WachtStap stap([&](int ms) {
    wacht = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  });
  // The other start becomes the program once this one waits: it listens and
  // takes the arguments of the first connection that brings any.
  QByteArrayList ontvangen;
  std::thread programma([&] {
    for (int i = 0; i < kRuimeWachttijdMs && !wacht; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (::listen(fd, 8) != 0) return;
    for (int poging = 0; poging < 8; ++poging) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, kRuimeWachttijdMs) != 1) return;
      const int verbinding = ::accept(fd, nullptr, nullptr);
      if (verbinding < 0) return;
      QByteArray data;
      bool fout = false;
      char buf[512];
      ssize_t n = 0;
      while (!DecodeerArgumenten(data, fout) && !fout && (n = ::read(verbinding, buf, sizeof buf)) > 0)
        data.append(buf, n);
      const std::optional<QByteArrayList> argumenten = DecodeerArgumenten(data, fout);
      if (argumenten) {
        char bevestiging = 0;
        if (::write(verbinding, &kGenomen, 1) == 1 && ::read(verbinding, &bevestiging, 1) == 1 &&
            bevestiging == kBevestigd)
          ontvangen = *argumenten;
        ::close(verbinding);
        return;
      }
      ::close(verbinding);  // a look whether anybody listens
    }
  });
  std::optional<int> einde;
  {
    TEnkeleInstantie start(std::function<QStringList()>([naam] { return QStringList{naam}; }), abstract);
    einde = EenProgrammaPerGebruiker(start, {"/tmp/Jansen.E21A"}, {}, 5000);
  }
  if (!wacht) wacht = true;
  ::shutdown(fd, SHUT_RDWR);
  programma.join();
  ::close(fd);
  EXPECT_EQ(einde, std::optional<int>(0)) << "the start did not hand over";
  EXPECT_EQ(ontvangen, QByteArrayList{"/tmp/Jansen.E21A"});
  EXPECT_FALSE(IsSocketBestand(naam)) << "the start listened on its folder beside the other";
}

// With its first name held by another user, the program is found on the
// second name through its file and in its folders. Its folders moved away
// (the state folder that holds the second name's file among them) are taken
// back at the system's notice, before any look of the timer: a start right
// after it hands its file over and is no second program.
TEST(EnkeleInstantie, FoldersMovedAwayAreTakenBackAtTheNoticeWhileAnotherUserHoldsTheFirstName) {
  if (!HasRootPowers()) GTEST_SKIP() << "only root can be another user in a child: " << WhyNoRootPowers();
  const uid_t ik = ::getuid();
  const QString prive = QStringLiteral("/boedix2021-%1").arg(ik);
  struct Geval {
    const char* wat;
    std::function<bool(const QString& t)> verplaats;
  };
  const Geval gevallen[] = {
      {"every place's folder renamed, and the folder above the second name's",
       [=](const QString& t) {
         return Verplaats(t + "/tmp" + prive, t + "/tmp/weg") &&
                Verplaats(t + "/home/.local/state", t + "/home/.local/state-weg");
       }},
      {"the folders above the places renamed",
       [](const QString& t) {
         return Verplaats(t + "/tmp", t + "/tmp-weg") &&
                QDir(t).mkpath("tmp") && ::chmod(QFile::encodeName(t + "/tmp").constData(), 0700) == 0 &&
                Verplaats(t + "/home/.local", t + "/home/.local-weg");
       }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    PlaatsenScene s;
    ASSERT_TRUE(s.gemaakt);
    VreemdeHouder vreemde(s.abstract, true);
    ASSERT_TRUE(vreemde.goed());
    TEnkeleInstantie eerste(s.plaatsen, s.abstract, s.geheim);
    QStringList meldingen;
    ASSERT_EQ(EenProgrammaPerGebruiker(eerste, {}, [&](const QString& m) { meldingen << m; }, 2000), std::nullopt);
    ASSERT_FALSE(eerste.Uitwijking().isEmpty());
    QList<QByteArrayList> ontvangen;
    eerste.ZetOntvanger([&](const QByteArrayList& a) { ontvangen << a; });
    // Looked at once after the start: the timer's next look is far off.
    QCoreApplication::processEvents();

    ASSERT_TRUE(g.verplaats(s.t));
    // The notice is there as the rename returns: one pass of the loop.
    QCoreApplication::processEvents();
    const LaterStart tweede(s.plaatsen, s.abstract, {"/tmp/Jansen.E21A"}, s.geheim);
    ASSERT_TRUE(tweede.opTijd);
    ASSERT_TRUE(tweede.einde.has_value()) << "a second program on one display";
    EXPECT_EQ(*tweede.einde, 0) << tweede.meldingen.join('\n').toStdString();
    EXPECT_TRUE(WachtTot([&] { return !ontvangen.isEmpty(); }));
    EXPECT_FALSE(vreemde.Stop().contains('D'));
  }
}

// Another user's socket holds the guard's first abstract name before the
// program starts (it listens, or only holds the name): the program takes
// the second name, which only the user knows, and says so once. A later
// start of the user hands its file over there, also when every folder of
// the guard is moved or removed at the moment it starts, when the other
// user took the second name too (it reads it from the system's list of
// sockets) and when the second name's file is removed while the program
// runs.
TEST(EnkeleInstantie, AnotherUsersSocketOnTheFirstNameLeavesTheProgramANameOnlyTheUserKnows) {
  if (!HasRootPowers()) GTEST_SKIP() << "only root can be another user in a child: " << WhyNoRootPowers();
  const uid_t ik = ::getuid();
  const QString prive = QStringLiteral("/boedix2021-%1").arg(ik);
  struct Geval {
    const char* wat;
    bool luistert;           // the other user's socket on the first name listens
    bool tweedeGenomen;      // it holds the second name that was kept as well
    std::function<bool(const QString& t, const QString& geheim)> terwijlHetDraait;
    bool naDeKijk;           // the later start comes once the program looked at its places
  };
  const auto niets = [](const QString&, const QString&) { return true; };
  const auto allesVerplaatst = [=](const QString& t, const QString&) {
    return Verplaats(t + "/run", t + "/run-weg") && Verplaats(t + "/tmp" + prive, t + "/tmp/weg") &&
           Verplaats(t + "/home/.local/state" + prive, t + "/home/.local/state/weg");
  };
  const auto allesWeg = [=](const QString& t, const QString&) {
    return QDir(t + "/run").removeRecursively() && QDir(t + "/tmp" + prive).removeRecursively() &&
           QFile::remove(t + "/home/.local/state" + prive + "/" + QFileInfo(SocketBestandVan("sessie")).fileName() + ".lock");
  };
  const auto bestandWeg = [](const QString&, const QString& geheim) { return QFile::remove(geheim); };
  const Geval gevallen[] = {
      {"it listens", true, false, niets, false},
      {"it only holds the name", false, false, niets, false},
      {"it listens; every place renamed as the start comes", true, false, allesVerplaatst, false},
      {"it only holds the name; every place renamed as the start comes", false, false, allesVerplaatst, false},
      {"it listens; the runtime and the temporary place removed, the state place's lock too", true, false, allesWeg,
       false},
      {"it holds the kept second name too", true, true, niets, false},
      {"the second name's file removed while the program runs", true, false, bestandWeg, true},
      {"the second name's folder removed while the program runs", true, false,
       [](const QString&, const QString& geheim) { return QDir(QFileInfo(geheim).path()).removeRecursively(); }, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    QTemporaryDir tmp;
    const QString t = tmp.path();
    for (const char* map : {"run", "tmp", "cache", "home"}) {
      ASSERT_TRUE(QDir(t).mkpath(map));
      ASSERT_EQ(::chmod(QFile::encodeName(t + '/' + map).constData(), 0700), 0);
    }
    const std::function<QStringList()> plaatsen = [t, ik] {
      return EnkeleInstantieNamen(t + "/run", t + "/tmp", t + "/cache", ik, "sessie", StaatMap(t + "/home"));
    };
    const QByteArray abstract = AbstractVan(t);
    const QString geheim = GeheimBestand(StaatMap(t + "/home"), "sessie");
    VreemdeHouder vreemde(abstract, g.luistert);
    ASSERT_TRUE(vreemde.goed());
    std::optional<VreemdeHouder> vreemdeTweede;
    QByteArray oud;
    if (g.tweedeGenomen) {
      QString fout;
      oud = MaakGeheim(geheim, fout);
      ASSERT_FALSE(oud.isEmpty()) << fout.toStdString();
      vreemdeTweede.emplace(GeheimeNaam(abstract, oud), true);
      ASSERT_TRUE(vreemdeTweede->goed());
    }

    TEnkeleInstantie eerste(plaatsen, abstract, geheim);
    QStringList meldingen;
    ASSERT_EQ(EenProgrammaPerGebruiker(eerste, {}, [&](const QString& m) { meldingen << m; }, 2000), std::nullopt);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join('\n').toStdString();
    EXPECT_EQ(eerste.Uitwijking(), UitwijkMelding(abstract, g.luistert ? AndereGebruiker() : QString(), true));
    const QByteArray deel = LeesGeheim(geheim);
    ASSERT_FALSE(deel.isEmpty());
    if (g.tweedeGenomen) {
      EXPECT_NE(deel, oud) << "the second name the other user holds was kept";
    }
    EXPECT_EQ(LuisteraarVan(GeheimeNaam(abstract, deel)), ::getpid());
    QList<QByteArrayList> ontvangen;
    eerste.ZetOntvanger([&](const QByteArrayList& a) { ontvangen << a; });
    ASSERT_TRUE(g.terwijlHetDraait(t, geheim));
    if (g.naDeKijk) {
      EXPECT_TRUE(WachtTot([&] { return LeesGeheim(geheim) == deel; })) << "the file was not written again";
    }

    const LaterStart tweede(plaatsen, abstract, {"/tmp/Jansen.E21A"}, geheim);
    ASSERT_TRUE(tweede.opTijd);
    ASSERT_TRUE(tweede.einde.has_value()) << "a second program on one display";
    ASSERT_EQ(*tweede.einde, 0) << tweede.meldingen.join('\n').toStdString();
    EXPECT_TRUE(tweede.meldingen.isEmpty()) << tweede.meldingen.join('\n').toStdString();
    ASSERT_TRUE(WachtTot([&] { return !ontvangen.isEmpty(); }));
    EXPECT_EQ(ontvangen, QList<QByteArrayList>{{"/tmp/Jansen.E21A"}});
    // Nothing of a file name reached the other user's sockets.
    EXPECT_FALSE(vreemde.Stop().contains('D'));
    if (vreemdeTweede) {
      EXPECT_FALSE(vreemdeTweede->Stop().contains('D'));
    }
  }
}
