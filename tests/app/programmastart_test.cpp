#include "app/singleinstance.h"
#include "app/wachtmelding.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/qt/qtmessages.h"
#include "returndata/records/returnfile.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/as_other_user.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/gestoptesignalen.h"
#include "tests/support/reachable_program.h"
#include "tests/support/volleschijf.h"
#include "tests/support/wachttot.h"
#include "tests/app/enkelsteun.h"
#include "tests/support/rootmacht.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>

#include <grp.h>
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
#include <QSaveFile>
#include <QRandomGenerator>
#include <QTimer>
#include <QTemporaryDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <csignal>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sched.h>
#include <sys/wait.h>


using namespace boedix;


namespace {

// The program appends the arguments of a later start line by line: the
// file is there before its first line is.
bool HeeftVolleRegels(const QString& pad) {
  QFile f(pad);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray inhoud = f.readAll();
  return !inhoud.isEmpty() && inhoud.endsWith('\n');
}
}  // namespace


namespace {
// What lies in the runtime folder the program's socket goes in.
enum class Plek {
  Gewoon,           // an ordinary runtime folder
  LangeMap,         // a runtime folder whose path is too long for a socket's address
  MapOpSocketNaam,  // a folder of the user's under the socket's name
};

// The program in a temporary home, offscreen, until its loop runs.
struct ProgrammaRun {
  QTemporaryDir home;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  QProcess eerste;
  QString runtime;
  explicit ProgrammaRun(Plek plek = Plek::Gewoon) {
    runtime = home.filePath(plek == Plek::LangeMap ? "run/" + QString(120, QLatin1Char('r')) : QString("run"));
    QDir().mkpath(runtime);
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    if (plek == Plek::MapOpSocketNaam) {
      QDir().mkpath(Socket());
      QFile erin(Socket() + "/erin");
      if (erin.open(QIODevice::WriteOnly)) erin.write("van de gebruiker");
    }
    QDir(home.path()).mkpath("home");
    env.insert("HOME", home.filePath("home"));
    env.insert("XDG_CONFIG_HOME", home.filePath("home/.config"));
    env.insert("XDG_DATA_HOME", home.filePath("home/.local/share"));
    env.insert("XDG_RUNTIME_DIR", runtime);
    // A temporary folder of the test's own: a start clears what killed runs
    // of its user left there, never what a test run beside it uses.
    QDir(home.path()).mkpath("tijdelijk");
    ::chmod(QFile::encodeName(home.filePath("tijdelijk")).constData(), 0700);
    env.insert("TMPDIR", home.filePath("tijdelijk"));
    // The test's guard, in its own runtime folder: its programs meet only
    // each other.
    env.insert("BOEDIX_SOCKET", Socket());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("BOEDIX_READY_MARKER", home.filePath("klaar"));
  }
  ~ProgrammaRun() {
    if (eerste.state() != QProcess::NotRunning) {
      eerste.kill();
      eerste.waitForFinished();
    }
  }
  QString Socket() const { return runtime + "/boedix2021.sock"; }
  bool Start() {
    eerste.setProcessEnvironment(env);
    eerste.start(BOEDIX_PROEFPROGRAMMA, {});
    return eerste.waitForStarted() &&
           WachtTot([&] { return QFile::exists(home.filePath("klaar")); });
  }
  // Start number i: it announces its window in "klaar-<i>" and its title
  // in "titel-<i>". eigenNetwerk: it runs in a network namespace of its own
  // (as in a sandbox), where it sees no abstract socket of the others.
  void Start(QProcess& start, int i, const QStringList& argumenten, bool eigenNetwerk = false) {
    QProcessEnvironment envI = env;
    envI.insert("BOEDIX_READY_MARKER", home.filePath(QStringLiteral("klaar-%1").arg(i)));
    envI.insert("BOEDIX_TITEL", home.filePath(QStringLiteral("titel-%1").arg(i)));
    start.setProcessEnvironment(envI);
    if (eigenNetwerk)
      start.setChildProcessModifier([] {
        if (::unshare(CLONE_NEWNET) != 0) ::_exit(5);
      });
    start.start(BOEDIX_PROEFPROGRAMMA, argumenten);
  }
  bool Klaar(int i) const { return QFile::exists(home.filePath(QStringLiteral("klaar-%1").arg(i))); }
  QByteArray Ini() {
    QFile f(home.filePath("home/.local/share/Morvane/Instellingen/MorvaneLokaal.ini"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

bool IsSocket(const QString& naam) {
  struct stat st{};
  return ::lstat(QFile::encodeName(naam).constData(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// A start's error output as far as it came, read while the test waits.
struct Foutuitvoer {
  QProcess& start;
  QByteArray tekst;
  const QByteArray& operator()() {
    tekst += start.readAllStandardError();
    return tekst;
  }
};
// The message of a start that may not replace the folder under the
// socket's name, naming it (printed as the start shows it in its box).
bool MeldtDeMap(Foutuitvoer& uit, const QString& socket) {
  const QByteArray& tekst = uit();
  return tekst.contains("Boedix2021 kan niet starten") && tekst.contains("staat een map") &&
         tekst.contains(QFile::encodeName(socket));
}
}  // namespace


namespace {
// A return as the program saves one, under "<folder>/Jansen.E21A".
QString SchrijfAangifte(const QString& map) {
  QDir().mkpath(map);
  const QString pad = map + "/Jansen.E21A";
  auto aangifte = erven2021fixture::RealistischeAangifte();
  QFile f(pad);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(QByteArray::fromStdString(returndata::AangifteNaarBytes(*aangifte)));
  return pad;
}
QString LeesTekst(const QString& pad) {
  QFile f(pad);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
}  // namespace


namespace {
// Start number i of the test's one user: home, settings and data in the
// test's folder 'home', offscreen, its window announced in "klaar-<i>" and
// its title in "titel-<i>"; the variables named in 'weg' taken away.
QProcessEnvironment StartVanGebruiker(const QTemporaryDir& home, int i, std::initializer_list<const char*> weg) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* naam : weg) env.remove(naam);
  env.insert("HOME", home.filePath("home"));
  env.insert("XDG_CONFIG_HOME", home.filePath("home/.config"));
  env.insert("XDG_DATA_HOME", home.filePath("home/.local/share"));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("BOEDIX_READY_MARKER", home.filePath(QStringLiteral("klaar-%1").arg(i)));
  env.insert("BOEDIX_TITEL", home.filePath(QStringLiteral("titel-%1").arg(i)));
  return env;
}
}  // namespace


namespace {
// Programs of one user with one settings folder, each started on a display
// of its own choosing. The guard's places are made from the test's own
// folders ("run", "tmp", "cache" in its home; BOEDIX_SOCKETMAPPEN), as the
// program makes them from the account's: only the test's programs meet.
// Start number i announces its window in "klaar-<i>", its title in
// "titel-<i>" and its message boxes (closed as their close box would) in
// "meldingen-<i>".
struct EenGebruiker {
  QTemporaryDir home;
  std::vector<std::unique_ptr<QProcess>> starts;
  EenGebruiker() {
    QDir(home.path()).mkpath("home");
    // "tijdelijk": the starts' temporary folder, the test's own (see Start).
    for (const char* map : {"run", "tmp", "cache", "state", "tijdelijk"}) {
      QDir(home.path()).mkpath(map);
      ::chmod(QFile::encodeName(home.filePath(map)).constData(), 0700);
    }
  }
  ~EenGebruiker() {
    for (auto& start : starts)
      if (start->state() != QProcess::NotRunning) {
        start->kill();
        start->waitForFinished();
      }
  }
  // A return as the program saves one, "<home>/aangiften/<naam>.E21A".
  QString Aangifte(const QString& naam) {
    const QString jansen = SchrijfAangifte(home.filePath("aangiften/" + naam));
    const QString pad = home.filePath("aangiften/" + naam + ".E21A");
    QFile::remove(pad);
    return QFile::rename(jansen, pad) ? pad : QString();
  }
  // Later starts run as an ordinary user: under root as the ordinary user
  // of the checks (kGewoneGebruiker), to whom the test's home is handed
  // over; else as they are.
  void AlsGewoneGebruiker() {
    gewoneGebruiker = true;
    if (::geteuid() != 0) return;
    (void)TestAccountsActive();  // asked here, not in every start's child
    // The account's own folders, in the home the user is given (the test
    // program's are root's).
    for (const char* map : {"etc-xdg", "documents", "desktop"}) QDir(home.path()).mkpath(map);
    extra.insert("XDG_CONFIG_DIRS", home.filePath("etc-xdg"));
    extra.insert("XDG_DOCUMENTS_DIR", home.filePath("documents"));
    extra.insert("XDG_DESKTOP_DIR", home.filePath("desktop"));
    QDir(home.path()).mkpath("xdg-run");
    ::chmod(QFile::encodeName(home.filePath("xdg-run")).constData(), 0700);
    std::error_code ec;
    const std::filesystem::path wortel = QFile::encodeName(home.path()).toStdString();
    ::lchown(wortel.c_str(), kGewoneGebruiker, kGewoneGroep);
    for (auto it = std::filesystem::recursive_directory_iterator(wortel, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      ::lchown(it->path().c_str(), kGewoneGebruiker, kGewoneGroep);
  }
  static TProgrammaVoorAccounts ProefprogrammaVoorAccounts() {
    return ProgrammaVoorAccounts(BOEDIX_PROEFPROGRAMMA, kBestandenBijHetProgramma);
  }
  // Why the starts cannot run as the ordinary user; empty where they can.
  static std::string WaaromNietAlsGewoneGebruiker() {
    if (::geteuid() != 0) return {};
    if (!TestAccountsActive()) return TestAccountsWhyNot();
    return ProefprogrammaVoorAccounts().waaromNiet;
  }
  bool gewoneGebruiker = false;
  // The user the starts run as.
  uid_t Gebruiker() const { return gewoneGebruiker && ::geteuid() == 0 ? kGewoneGebruiker : ::geteuid(); }
  // eigenNetwerk: the start runs in a network namespace of its own (as in
  // a sandbox), where no abstract socket of the others is seen.
  int Start(int display, const QStringList& argumenten, bool eigenNetwerk = false) {
    const int i = static_cast<int>(starts.size());
    QProcessEnvironment env = StartVanGebruiker(home, i, {"XDG_RUNTIME_DIR", "WAYLAND_DISPLAY", "BOEDIX_SOCKET"});
    // A runtime folder of the test's own for the program's toolkit, which
    // otherwise makes one in the temporary folder and leaves it there (the
    // guard's places are the ones given below).
    QDir(home.path()).mkpath("xdg-run");
    ::chmod(QFile::encodeName(home.filePath("xdg-run")).constData(), 0700);
    env.insert("XDG_RUNTIME_DIR", home.filePath("xdg-run"));
    env.insert("DISPLAY", QStringLiteral(":%1").arg(display));
    env.insert("BOEDIX_SOCKETMAPPEN", SocketMappen());
    // A start clears what killed runs of its user left in its temporary
    // folder: the test's own, never what a test run beside it uses.
    env.insert("TMPDIR", home.filePath("tijdelijk"));
    env.insert("BOEDIX_MELDINGEN", home.filePath(QStringLiteral("meldingen-%1").arg(i)));
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) env.insert(it.key(), it.value());
    starts.push_back(std::make_unique<QProcess>());
    starts.back()->setProcessEnvironment(env);
    const bool alsGewone = gewoneGebruiker && ::geteuid() == 0;
    if (alsGewone || eigenNetwerk)
      starts.back()->setChildProcessModifier([alsGewone, eigenNetwerk] {
        if (eigenNetwerk && ::unshare(CLONE_NEWNET) != 0) ::_exit(5);
        if (alsGewone && !becomeUserWithoutRights()) ::_exit(4);
      });
    // The ordinary user starts the program from where that user can reach
    // it (the tests check that it can: WaaromNietAlsGewoneGebruiker).
    starts.back()->start(alsGewone ? QString::fromStdString(ProefprogrammaVoorAccounts().pad) : BOEDIX_PROEFPROGRAMMA,
                         argumenten);
    return i;
  }
  bool Klaar(int i) const { return QFile::exists(home.filePath(QStringLiteral("klaar-%1").arg(i))); }
  // The guard's folders the starts are given.
  QString SocketMappen() const {
    return home.filePath("run") + ':' + home.filePath("tmp") + ':' + home.filePath("cache") + ':' +
           home.filePath("state");
  }
  // The guard's abstract socket of the starts on 'display', as the tests'
  // build makes it (the user's and the display's, the test's own by its
  // folders).
  QByteArray AbstracteSocket(int display) const {
    return AbstracteNaam(Gebruiker(),
                         BeeldSessie(QByteArray(":") + QByteArray::number(display), {}) + '\n' +
                             QFile::encodeName(SocketMappen()));
  }
  // The settings folder and the run marks' folder beside its file.
  QString Instellingen() const { return home.filePath("home/.local/share/Morvane/Instellingen"); }
  QString Merken() const { return Instellingen() + "/Boedix2021-lopend"; }
  // The settings file's lock, held as another program of the user holds it
  // (flock -x on "MorvaneLokaal.ini.lock"): the descriptor that holds it,
  // or -1.
  int HoudInstellingenSlot() const {
    const QByteArray slot = QFile::encodeName(Instellingen() + "/MorvaneLokaal.ini.lock");
    const int fd = ::open(slot.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return -1;
    }
    return fd;
  }
  // The program's log (named after the program) in the settings folder.
  QString Log() const {
    QString uit;
    for (const QString& naam : QDir(Instellingen()).entryList({"*.log"}, QDir::Files))
      uit += LeesTekst(Instellingen() + '/' + naam);
    return uit;
  }
  // Variables every later start gets besides its own.
  QHash<QString, QString> extra;
  QString Titel(int i) const { return LeesTekst(home.filePath(QStringLiteral("titel-%1").arg(i))); }
  QString Meldingen(int i) const { return LeesTekst(home.filePath(QStringLiteral("meldingen-%1").arg(i))); }
  std::string Fouten() {
    std::string uit;
    for (auto& start : starts) uit += start->readAllStandardError().toStdString();
    return uit;
  }
  // Ended as the user's close does (SIGTERM ends the run as its own close),
  // or killed.
  void EindigInOrde(int i) {
    starts[i]->terminate();
    EXPECT_TRUE(starts[i]->waitForFinished(kRuimeWachttijdMs));
    EXPECT_EQ(starts[i]->exitCode(), 0);
  }
  void Dood(int i) {
    starts[i]->kill();
    starts[i]->waitForFinished();
  }
};

// The later start 'tweede' hands its return to the program 'eerste' and
// ends without a word; the program shows the return. Never a second
// program on one display.
void HandtOver(EenGebruiker& u, int eerste, int tweede) {
  ASSERT_TRUE(WachtTot([&] { return u.starts[tweede]->state() == QProcess::NotRunning || u.Klaar(tweede); }))
      << u.Fouten();
  ASSERT_FALSE(u.Klaar(tweede)) << "two programs on one display";
  EXPECT_EQ(u.starts[tweede]->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(u.starts[tweede]->exitCode(), 0) << u.Fouten();
  EXPECT_EQ(u.Meldingen(tweede).toStdString(), "");
  EXPECT_TRUE(WachtTot([&] { return u.Titel(eerste).contains("Jansen.E21A"); })) << u.Titel(eerste).toStdString();
}
}  // namespace

// The programs below are the tests' build (BOEDIX_PROEFPROGRAMMA): the
// program's own run, which also announces when its window shows and what a
// later start handed over. The shipped program knows none of that.
TEST(Programma, TheShippedProgramReadsNoTestVariable) {
  QFile f(BOEDIX_PROGRAMMA);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray inhoud = f.readAll();
  ASSERT_GT(inhoud.size(), 0);
  for (const char* naam : {"BOEDIX_READY_MARKER", "BOEDIX_TEST_ARGUMENTEN", "BOEDIX_TITEL", "BOEDIX_OPSTART_WACHT",
                           "BOEDIX_SOCKET", "BOEDIX_SOCKETMAPPEN", "BOEDIX_MELDINGEN", "BOEDIX_MERK_SLOTFOUT",
                           "BOEDIX_OPEN_MELDINGEN", "BOEDIX_SLUIT", "BOEDIX_TYP"}) {
    SCOPED_TRACE(naam);
    EXPECT_FALSE(inhoud.contains(naam));
  }
  QFile proef(BOEDIX_PROEFPROGRAMMA);
  ASSERT_TRUE(proef.open(QIODevice::ReadOnly));
  EXPECT_TRUE(proef.readAll().contains("BOEDIX_READY_MARKER"));
}

TEST(Programma, StartsOffscreenAndASecondStartPassesItsFileToTheFirst) {
  QTemporaryDir home;
  QDir(home.path()).mkpath("run");
  // A runtime folder others may read is refused, and Qt would make one of
  // its own in the temporary folder instead.
  ::chmod(QFile::encodeName(home.filePath("run")).constData(), 0700);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home.filePath("home"));
  env.insert("XDG_CONFIG_HOME", home.filePath("home/.config"));
  env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
  env.insert("BOEDIX_SOCKET", home.filePath("run/boedix2021.sock"));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("BOEDIX_READY_MARKER", home.filePath("klaar"));
  env.insert("BOEDIX_TEST_ARGUMENTEN", home.filePath("ontvangen"));
  QDir(home.path()).mkpath("home");

  QProcess eerste;
  eerste.setProcessEnvironment(env);
  eerste.start(BOEDIX_PROEFPROGRAMMA, {});
  ASSERT_TRUE(eerste.waitForStarted());
  ASSERT_TRUE(WachtTot([&] { return QFile::exists(home.filePath("klaar")); }))
      << eerste.readAllStandardError().toStdString();
  const QStringList voor = QDir(home.filePath("home")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

  QProcess tweede;
  QProcessEnvironment env2 = env;
  env2.insert("BOEDIX_READY_MARKER", home.filePath("tweede-klaar"));
  tweede.setProcessEnvironment(env2);
  tweede.start(BOEDIX_PROEFPROGRAMMA, {"/tmp/Jansen.E21A"});
  ASSERT_TRUE(tweede.waitForFinished(kRuimeWachttijdMs));
  EXPECT_EQ(tweede.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tweede.exitCode(), 0);
  EXPECT_FALSE(QFile::exists(home.filePath("tweede-klaar")));  // no window shown
  EXPECT_EQ(QDir(home.filePath("home")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            voor);  // no settings written

  ASSERT_TRUE(WachtTot([&] { return HeeftVolleRegels(home.filePath("ontvangen")); }));
  QFile f(home.filePath("ontvangen"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "/tmp/Jansen.E21A\n");

  eerste.terminate();
  if (!eerste.waitForFinished(kRuimeWachttijdMs)) {
    eerste.kill();
    eerste.waitForFinished();
  }
}

TEST(Programma, ASecondStartInAnotherFolderHandsOverTheFullName) {
  ProgrammaRun p;
  p.env.insert("BOEDIX_TEST_ARGUMENTEN", p.home.filePath("ontvangen"));
  ASSERT_TRUE(p.Start()) << p.eerste.readAllStandardError().toStdString();
  QDir(p.home.path()).mkpath("elders");
  QProcess tweede;
  QProcessEnvironment env2 = p.env;
  env2.insert("BOEDIX_READY_MARKER", p.home.filePath("tweede-klaar"));
  tweede.setProcessEnvironment(env2);
  tweede.setWorkingDirectory(p.home.filePath("elders"));
  tweede.start(BOEDIX_PROEFPROGRAMMA, {"Pietersen.E21A"});
  ASSERT_TRUE(tweede.waitForFinished(kRuimeWachttijdMs));
  EXPECT_EQ(tweede.exitCode(), 0);
  ASSERT_TRUE(WachtTot([&] { return HeeftVolleRegels(p.home.filePath("ontvangen")); }));
  QFile f(p.home.filePath("ontvangen"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), (QDir(p.home.filePath("elders")).canonicalPath() + "/Pietersen.E21A\n").toUtf8());
}

TEST(Programma, SigtermAndSighupEndTheRunAsItsOwnClose) {
  for (const int signaal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signaal);
    ProgrammaRun p;
    ASSERT_TRUE(p.Start()) << p.eerste.readAllStandardError().toStdString();
    ASSERT_TRUE(p.Ini().contains("Correct_afgesloten=0")) << p.Ini().toStdString();
    ::kill(static_cast<pid_t>(p.eerste.processId()), signaal);
    ASSERT_TRUE(p.eerste.waitForFinished(kRuimeWachttijdMs));
    EXPECT_EQ(p.eerste.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.eerste.exitCode(), 0);
    EXPECT_TRUE(p.Ini().contains("Correct_afgesloten=1")) << p.Ini().toStdString();
  }
}

// A first start that is still making its window (held there, running
// events as its splash does) takes a later start's return; that start ends
// as handed over, and once the window is there the return is open in it.
TEST(Programma, AReturnHandedOverWhileTheFirstStartMakesItsWindowOpens) {
  ProgrammaRun p;
  const QString aangifte = SchrijfAangifte(p.home.filePath("aangiften"));
  ASSERT_FALSE(aangifte.isEmpty());
  p.env.insert("BOEDIX_OPSTART_WACHT", p.home.filePath("verder"));
  p.env.insert("BOEDIX_TITEL", p.home.filePath("titel"));
  p.eerste.setProcessEnvironment(p.env);
  p.eerste.start(BOEDIX_PROEFPROGRAMMA, {});
  ASSERT_TRUE(p.eerste.waitForStarted());
  // Its socket is there once it is the program; it then waits before its window.
  ASSERT_TRUE(WachtTot([&] { return QFileInfo::exists(p.home.filePath("run/boedix2021.sock")); }))
      << p.eerste.readAllStandardError().toStdString();

  QProcess tweede;
  QProcessEnvironment env2 = p.env;
  env2.insert("BOEDIX_READY_MARKER", p.home.filePath("tweede-klaar"));
  env2.insert("BOEDIX_TITEL", p.home.filePath("tweede-titel"));
  tweede.setProcessEnvironment(env2);
  tweede.start(BOEDIX_PROEFPROGRAMMA, {aangifte});
  ASSERT_TRUE(tweede.waitForFinished(kRuimeWachttijdMs));
  EXPECT_EQ(tweede.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tweede.exitCode(), 0) << tweede.readAllStandardError().toStdString();
  EXPECT_FALSE(QFile::exists(p.home.filePath("tweede-klaar")));
  EXPECT_FALSE(QFile::exists(p.home.filePath("klaar"))) << "the first start was still making its window";

  // The first start goes on: its window shows the return handed over.
  QFile verder(p.home.filePath("verder"));
  ASSERT_TRUE(verder.open(QIODevice::WriteOnly));
  verder.close();
  ASSERT_TRUE(WachtTot([&] { return QFile::exists(p.home.filePath("klaar")); }))
      << p.eerste.readAllStandardError().toStdString();
  EXPECT_TRUE(WachtTot([&] { return LeesTekst(p.home.filePath("titel")).contains("Jansen.E21A"); }))
      << LeesTekst(p.home.filePath("titel")).toStdString();
}

// Two starts of the program at the same moment: both look for a program
// before either listens (held there: the test holds the listen lock until
// both wait for it). One of them shows its window, the other hands over
// and ends; a return given to either is open in the one program. Also with
// a runtime folder too long for a socket's address. Where a folder lies
// under the socket's name, neither becomes a program: each says why. Each
// start runs in a network namespace of its own (as in a sandbox): two
// starts that share one are decided already by the guard's abstract name,
// which the first binds before it looks; two that do not meet in the
// folder's lock alone.
TEST(Programma, TwoStartsAtTheSameMomentLeaveOneProgram) {
  const pid_t proef = ::fork();
  if (proef == 0) ::_exit(::unshare(CLONE_NEWNET) == 0 ? 0 : 1);
  int status = 0;
  if (proef < 0 || ::waitpid(proef, &status, 0) != proef || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    GTEST_SKIP() << "no network namespace of its own can be made here";
  struct Geval {
    const char* wat;
    Plek plek;
    bool metAangifte[2];
  };
  const Geval gevallen[] = {
      {"neither with a return", Plek::Gewoon, {false, false}},
      {"the second with a return", Plek::Gewoon, {false, true}},
      {"the first with a return", Plek::Gewoon, {true, false}},
      {"a runtime folder too long for an address, the second with a return", Plek::LangeMap, {false, true}},
      {"a folder under the socket's name, the second with a return", Plek::MapOpSocketNaam, {false, true}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    ProgrammaRun p(g.plek);
    const QString aangifte = SchrijfAangifte(p.home.filePath("aangiften"));
    ASSERT_FALSE(aangifte.isEmpty());
    const QString socket = p.Socket();
    SlotHouder houder(socket);
    ASSERT_TRUE(houder.goed());
    QProcess starts[2];
    for (int i = 0; i < 2; ++i)
      p.Start(starts[i], i, g.metAangifte[i] ? QStringList{aangifte} : QStringList{}, true);
    for (QProcess& start : starts) ASSERT_TRUE(start.waitForStarted());
    Foutuitvoer uit[2] = {{starts[0], {}}, {starts[1], {}}};
    const auto fouten = [&] { return (uit[0]() + uit[1]()).toStdString(); };
    // Both look and find nobody; neither listens yet. A start waits for a
    // held lock only its bound (two seconds): the one there first is held
    // (stopped) until the other, however slowly it starts, waits there too,
    // and goes on once that one is the program or said why it cannot be.
    const auto wacht = [&](int i) { return houder.WachtDaar(starts[i].processId()); };
    ASSERT_TRUE(WachtTot([&] { return wacht(0) || wacht(1); })) << fouten();
    const int vroeg = wacht(0) ? 0 : 1;
    const pid_t vroegePid = static_cast<pid_t>(starts[vroeg].processId());
    ASSERT_EQ(::kill(vroegePid, SIGSTOP), 0);
    ASSERT_TRUE(WachtTot([&] { return wacht(1 - vroeg); })) << fouten();
    EXPECT_TRUE(wacht(vroeg)) << "the first start gave up before it was held";
    EXPECT_FALSE(IsSocket(socket));
    houder.Laat();
    EXPECT_TRUE(WachtTot([&] {
      return g.plek == Plek::MapOpSocketNaam ? MeldtDeMap(uit[1 - vroeg], socket) : IsSocket(socket);
    })) << fouten();
    ::kill(vroegePid, SIGCONT);

    if (g.plek == Plek::MapOpSocketNaam) {
      // Each start says so in its box (left open here) and shows no
      // window; the folder stays as it was.
      EXPECT_TRUE(WachtTot([&] { return MeldtDeMap(uit[0], socket) && MeldtDeMap(uit[1], socket); }))
          << fouten();
      EXPECT_FALSE(p.Klaar(0) || p.Klaar(1)) << "a program beside the folder";
      EXPECT_TRUE(QFileInfo::exists(socket + "/erin"));
    } else {
      const auto geeindigd = [&](int i) { return starts[i].state() == QProcess::NotRunning; };
      // One program shows its window, the other start has ended (two
      // windows fail at once).
      ASSERT_TRUE(WachtTot(
          [&] {
            return (p.Klaar(0) && geeindigd(1)) || (p.Klaar(1) && geeindigd(0)) || (p.Klaar(0) && p.Klaar(1));
          }))
          << fouten();
      ASSERT_FALSE(p.Klaar(0) && p.Klaar(1)) << "two programs";
      const int tweede = geeindigd(1) ? 1 : 0;
      EXPECT_EQ(starts[tweede].exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(starts[tweede].exitCode(), 0) << fouten();
      EXPECT_FALSE(p.Klaar(tweede));
      EXPECT_EQ(starts[1 - tweede].state(), QProcess::Running);
      EXPECT_TRUE(IsSocket(socket));
      if (g.metAangifte[0] || g.metAangifte[1]) {
        const QString titel = p.home.filePath(QStringLiteral("titel-%1").arg(1 - tweede));
        EXPECT_TRUE(WachtTot([&] { return LeesTekst(titel).contains("Jansen.E21A"); }))
            << "the program was started " << (g.metAangifte[1 - tweede] ? "with" : "without") << " the return: "
            << LeesTekst(titel).toStdString();
      }
    }
    for (QProcess& start : starts) {
      start.kill();
      start.waitForFinished();
    }
  }
}

// Two starts one after the other, the second with a return: with a
// runtime folder too long for a socket's address the second hands the
// return to the program; with a folder under the socket's name neither
// becomes a program, and each says why.
TEST(Programma, TwoStartsOneAfterTheOtherLeaveOneProgram) {
  struct Geval {
    const char* wat;
    Plek plek;
  };
  const Geval gevallen[] = {
      {"a runtime folder too long for an address", Plek::LangeMap},
      {"a folder under the socket's name", Plek::MapOpSocketNaam},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    ProgrammaRun p(g.plek);
    const QString aangifte = SchrijfAangifte(p.home.filePath("aangiften"));
    ASSERT_FALSE(aangifte.isEmpty());
    const QString socket = p.Socket();
    QProcess starts[2];
    Foutuitvoer uit[2] = {{starts[0], {}}, {starts[1], {}}};
    const auto fouten = [&] { return (uit[0]() + uit[1]()).toStdString(); };
    p.Start(starts[0], 0, {});
    if (g.plek == Plek::MapOpSocketNaam) {
      ASSERT_TRUE(WachtTot([&] { return MeldtDeMap(uit[0], socket); })) << fouten();
      p.Start(starts[1], 1, {aangifte});
      EXPECT_TRUE(WachtTot([&] { return MeldtDeMap(uit[1], socket); })) << fouten();
      EXPECT_FALSE(p.Klaar(0) || p.Klaar(1)) << "a program beside the folder";
      EXPECT_TRUE(QFileInfo::exists(socket + "/erin"));
    } else {
      ASSERT_TRUE(WachtTot([&] { return p.Klaar(0); })) << fouten();
      EXPECT_TRUE(IsSocket(socket));
      p.Start(starts[1], 1, {aangifte});
      ASSERT_TRUE(starts[1].waitForFinished(kRuimeWachttijdMs)) << fouten();
      EXPECT_EQ(starts[1].exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(starts[1].exitCode(), 0) << fouten();
      EXPECT_FALSE(p.Klaar(1));
      EXPECT_TRUE(WachtTot([&] { return LeesTekst(p.home.filePath("titel-0")).contains("Jansen.E21A"); }))
          << LeesTekst(p.home.filePath("titel-0")).toStdString();
    }
    for (QProcess& start : starts) {
      start.kill();
      start.waitForFinished();
    }
  }
}

// A later start with a file name that is not UTF-8 (Latin-1 "Caf\xE9"):
// the running program gets the name's own bytes.
TEST(Programma, ALaterStartHandsOverANameThatIsNotUtf8ByteForByte) {
  ProgrammaRun p;
  p.env.insert("BOEDIX_TEST_ARGUMENTEN", p.home.filePath("ontvangen"));
  ASSERT_TRUE(p.Start()) << p.eerste.readAllStandardError().toStdString();
  QProcess tweede;
  QProcessEnvironment env2 = p.env;
  env2.insert("BOEDIX_READY_MARKER", p.home.filePath("tweede-klaar"));
  tweede.setProcessEnvironment(env2);
  tweede.setWorkingDirectory(p.home.path());
  // The bytes reach the program as a shell passes them (a QString could
  // not hold them).
  tweede.start("/bin/sh", {"-c", "exec \"$0\" \"$(printf 'Caf\\351.E21A')\"", BOEDIX_PROEFPROGRAMMA});
  ASSERT_TRUE(tweede.waitForFinished(kRuimeWachttijdMs));
  EXPECT_EQ(tweede.exitCode(), 0) << tweede.readAllStandardError().toStdString();
  ASSERT_TRUE(WachtTot([&] { return HeeftVolleRegels(p.home.filePath("ontvangen")); }));
  QFile f(p.home.filePath("ontvangen"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QFile::encodeName(QDir(p.home.path()).canonicalPath()) + "/Caf\xE9.E21A\n");
}

// Two starts of one user as a launcher and a shell make them: their
// environments differ in XDG_RUNTIME_DIR and TMPDIR. In one display session
// they leave one program, and the return given to the second opens in it;
// in another display session the second start is a program of its own.
// (The program's own guard, no test's: each case has a display number no
// other program uses.)
TEST(Programma, TwoStartsOfOneUserInOneDisplaySessionLeaveOneProgramHoweverTheyWereMade) {
  const AccountMappenTerug terug;
  ASSERT_TRUE(terug.Vast()) << "the account's guard folders were not this test's alone within the bound";
  struct Omgeving {
    const char* runtime;  // nullptr: XDG_RUNTIME_DIR not set
    const char* tijdelijk;
    const char* display;  // N and M: two display numbers of the case's own
  };
  struct Geval {
    const char* wat;
    Omgeving starts[2];
    bool eenProgramma;
  };
  const Geval gevallen[] = {
      {"with XDG_RUNTIME_DIR, then without", {{"run-a", "tmp-a", ":N"}, {nullptr, "tmp-a", ":N"}}, true},
      {"without XDG_RUNTIME_DIR, then with", {{nullptr, "tmp-a", ":N"}, {"run-a", "tmp-a", ":N"}}, true},
      {"without XDG_RUNTIME_DIR, two temporary folders", {{nullptr, "tmp-a", ":N"}, {nullptr, "tmp-b", ":N"}}, true},
      {"two runtime and temporary folders, the display's screen named",
       {{"run-a", "tmp-a", ":N"}, {"run-b", "tmp-b", ":N.0"}},
       true},
      {"another display", {{"run-a", "tmp-a", ":N"}, {"run-a", "tmp-a", ":M"}}, false},
      {"another display, without XDG_RUNTIME_DIR", {{nullptr, "tmp-a", ":N"}, {nullptr, "tmp-b", ":M"}}, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    QTemporaryDir home;
    for (const char* map : {"run-a", "run-b", "tmp-a", "tmp-b", "home"}) {
      QDir(home.path()).mkpath(map);
      ::chmod(QFile::encodeName(home.filePath(map)).constData(), 0700);
    }
    const QString aangifte = SchrijfAangifte(home.filePath("aangiften"));
    ASSERT_FALSE(aangifte.isEmpty());
    const quint32 n = QRandomGenerator::global()->bounded(100000u, 999999u);
    const auto display = [&](const char* d) {
      return QString::fromLatin1(d).replace('N', QString::number(n)).replace('M', QString::number(n + 1));
    };
    // The guards lie in the user's own folder: what the programs leave there
    // (the lock files; a socket should a program be killed) goes after them.
    struct Opruimen {
      QStringList sockets;
      ~Opruimen() {
        for (const QString& socket : sockets) {
          QFile::remove(socket);
          QFile::remove(socket + ".lock");
        }
      }
    } opruimen;
    for (const char* d : {":N", ":M"})
      opruimen.sockets << EnkeleInstantieNamen(BeeldSessie(display(d).toLatin1(), {}));
    QProcess starts[2];
    Foutuitvoer uit[2] = {{starts[0], {}}, {starts[1], {}}};
    const auto fouten = [&] { return (uit[0]() + uit[1]()).toStdString(); };
    const auto klaar = [&](int i) { return QFile::exists(home.filePath(QStringLiteral("klaar-%1").arg(i))); };
    const auto titel = [&](int i) { return LeesTekst(home.filePath(QStringLiteral("titel-%1").arg(i))); };
    for (int i = 0; i < 2; ++i) {
      const Omgeving& o = g.starts[i];
      QProcessEnvironment env =
          StartVanGebruiker(home, i, {"XDG_RUNTIME_DIR", "TMPDIR", "DISPLAY", "WAYLAND_DISPLAY", "BOEDIX_SOCKET"});
      if (o.runtime) env.insert("XDG_RUNTIME_DIR", home.filePath(o.runtime));
      env.insert("TMPDIR", home.filePath(o.tijdelijk));
      env.insert("DISPLAY", display(o.display));
      starts[i].setProcessEnvironment(env);
    }
    starts[0].start(BOEDIX_PROEFPROGRAMMA, {});
    ASSERT_TRUE(WachtTot([&] { return klaar(0); })) << fouten();
    starts[1].start(BOEDIX_PROEFPROGRAMMA, {aangifte});
    if (g.eenProgramma) {
      ASSERT_TRUE(starts[1].waitForFinished(kRuimeWachttijdMs)) << fouten();
      EXPECT_EQ(starts[1].exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(starts[1].exitCode(), 0) << fouten();
      EXPECT_FALSE(klaar(1)) << "two programs";
      EXPECT_TRUE(WachtTot([&] { return titel(0).contains("Jansen.E21A"); })) << titel(0).toStdString();
    } else {
      EXPECT_TRUE(WachtTot([&] { return klaar(1); })) << fouten();
      EXPECT_TRUE(WachtTot([&] { return titel(1).contains("Jansen.E21A"); })) << titel(1).toStdString();
      EXPECT_EQ(starts[0].state(), QProcess::Running);
    }
    // Closed as the user closes them: the socket goes with its program.
    for (QProcess& start : starts) {
      if (start.state() == QProcess::NotRunning) continue;
      start.terminate();
      if (!start.waitForFinished(kRuimeWachttijdMs)) {
        start.kill();
        start.waitForFinished();
      }
    }
    for (const QString& socket : opruimen.sockets)
      EXPECT_FALSE(QFileInfo::exists(socket)) << "the socket outlived its program";
  }
}

// A start that meets a running program that does not answer (stopped with
// SIGSTOP) tells the user at once that it waits for the program that already
// runs, in a box on the screen. The box goes when the start hands over (the
// program is continued and takes the return), when it gives up (no answer
// within its wait), before the start says why in a box of its own, which
// stays until the user answers it, or when the program ended without an
// answer (the start is then the program itself).
TEST(Programma, AStartThatWaitsForAStoppedProgramSaysSoUntilItHandsOverOrGivesUp) {
  enum class Uitkomst { Overgedragen, Opgegeven, ZelfHetProgramma };
  struct Geval {
    const char* wat;
    int signaal;  // to the stopped program once the notice is there (0: none)
    int wachtMs;  // the start's wait for the program's answer
    Uitkomst uitkomst;
  };
  const Geval gevallen[] = {
      {"continued: the start hands over", SIGCONT, kRuimeWachttijdMs, Uitkomst::Overgedragen},
      {"still stopped at the end of the wait: the start gives up", 0, 5000, Uitkomst::Opgegeven},
      // Its connection closed unanswered: nobody has the return.
      {"killed: the start looks again and is the program", SIGKILL, kRuimeWachttijdMs, Uitkomst::ZelfHetProgramma},
  };
  // The notice as the user sees it: a window shown with the text in it.
  const auto melding = []() -> QWidget* {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible())
        for (const QLabel* l : w->findChildren<QLabel*>())
          if (l->isVisible() && l->text() == WachtMeldingTekst()) return w;
    return nullptr;
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    ProgrammaRun p;
    const QString aangifte = SchrijfAangifte(p.home.filePath("aangiften"));
    ASSERT_FALSE(aangifte.isEmpty());
    p.env.insert("BOEDIX_TITEL", p.home.filePath("titel"));
    ASSERT_TRUE(p.Start()) << p.eerste.readAllStandardError().toStdString();
    const pid_t eerste = static_cast<pid_t>(p.eerste.processId());
    ASSERT_EQ(::kill(eerste, SIGSTOP), 0);

    // The start waits on this thread, which runs events only for its
    // notice: looked for there, and the program let go once it is seen.
    QString kop;
    QTimer kijk;
    kijk.setInterval(kModaalKijkMs);
    QObject::connect(&kijk, &QTimer::timeout, [&] {
      const QWidget* w = melding();
      if (!w || !kop.isEmpty()) return;
      kop = w->windowTitle();
      if (g.signaal != 0) ::kill(eerste, g.signaal);
    });
    kijk.start();
    TEnkeleInstantie tweede(p.Socket());
    QStringList meldingen;
    bool meldingBijBericht = false;
    // The message in the box the start shows: on screen on its own, until
    // the user answers it.
    bool boxAlleen = false;
    int antwoord = platform::mrNone;
    const ModaalWacht box = ZodraModaal<QMessageBox>([&](QMessageBox* b) {
      boxAlleen = b->isVisible() && melding() == nullptr;
      for (QAbstractButton* knop : b->buttons())
        if (knop->text() == QLatin1String("OK")) knop->click();
    });
    const std::optional<int> einde = EenProgrammaPerGebruiker(
        tweede, {QFile::encodeName(aangifte)},
        [&](const QString& m) {
          meldingen << m;
          meldingBijBericht = melding() != nullptr;
          antwoord = platform::qt::QtMessageService().show(platform::utf8ToCp1252(m.toStdString()),
                                                           platform::MsgKind::Warning, platform::mbOKCancel, 0);
        },
        g.wachtMs);
    kijk.stop();
    EXPECT_EQ(kop, "Boedix2021") << "no notice while the start waited";
    EXPECT_EQ(melding(), nullptr) << "the notice outlived the wait";
    if (g.uitkomst == Uitkomst::Overgedragen) {
      EXPECT_EQ(einde, std::optional<int>(0));
      EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join('\n').toStdString();
      EXPECT_TRUE(WachtTot([&] { return LeesTekst(p.home.filePath("titel")).contains("Jansen.E21A"); }))
          << LeesTekst(p.home.filePath("titel")).toStdString();
    } else if (g.uitkomst == Uitkomst::ZelfHetProgramma) {
      EXPECT_EQ(einde, std::nullopt);
      EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join('\n').toStdString();
      EXPECT_FALSE(box.Gedaan());
    } else {
      EXPECT_EQ(einde, std::optional<int>(1));
      EXPECT_EQ(meldingen, QStringList{GeenAntwoordMelding()});
      EXPECT_FALSE(meldingBijBericht) << "the notice stayed beside the start's message";
      EXPECT_TRUE(box.Gedaan());
      EXPECT_TRUE(boxAlleen) << "the box was not on screen on its own";
      EXPECT_EQ(antwoord, platform::mrOk) << "the box went before the user answered it";
    }
  }
}

// A damaged return given at the start, or handed to the running program:
// the box that says why stays on screen until the user answers it (at the
// start also once the splash has gone by itself), and the program goes on
// only then, with no return open.
TEST(Programma, TheBoxAboutADamagedReturnStaysUntilItIsAnswered) {
  for (const bool overgedragen : {false, true}) {
    SCOPED_TRACE(overgedragen ? "handed to the running program" : "given at the start");
    ProgrammaRun p;
    QDir().mkpath(p.home.filePath("aangiften"));
    const QString kapot = p.home.filePath("aangiften/Kapot.E21A");
    {
      QFile f(kapot);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      // A return cut short after its first blocks (empty texts, zero
      // counters and amounts): damaged, where 'x's would be no return.
      f.write(QByteArray(5000, '\0'));
    }
    const QString gezien = p.home.filePath("gezien");
    p.env.insert("BOEDIX_OPEN_MELDINGEN", gezien);
    p.env.insert("BOEDIX_TITEL", p.home.filePath("titel"));
    if (overgedragen) {
      ASSERT_TRUE(p.Start()) << p.eerste.readAllStandardError().toStdString();
      QProcess tweede;
      p.Start(tweede, 2, {kapot});
      ASSERT_TRUE(tweede.waitForFinished(kRuimeWachttijdMs));
      EXPECT_EQ(tweede.exitCode(), 0) << tweede.readAllStandardError().toStdString();
    } else {
      p.eerste.setProcessEnvironment(p.env);
      p.eerste.start(BOEDIX_PROEFPROGRAMMA, {kapot});
      ASSERT_TRUE(p.eerste.waitForStarted());
    }
    ASSERT_TRUE(WachtTot([&] {
      const QString t = LeesTekst(gezien);
      return t.contains("box: ") && (overgedragen || t.contains("splash weg"));
    })) << LeesTekst(gezien).toStdString() << p.eerste.readAllStandardError().toStdString();
    EXPECT_TRUE(LeesTekst(gezien).contains("Fout bij openen van")) << LeesTekst(gezien).toStdString();
    EXPECT_FALSE(LeesTekst(gezien).contains("box weg")) << "the box went before it was answered";
    if (!overgedragen) {
      EXPECT_FALSE(QFile::exists(p.home.filePath("klaar"))) << "the program went on under the box";
    }

    QFile ok(gezien + ".ok");
    ASSERT_TRUE(ok.open(QIODevice::WriteOnly));
    ok.close();
    ASSERT_TRUE(WachtTot([&] { return LeesTekst(gezien).contains("box weg"); })) << LeesTekst(gezien).toStdString();
    ASSERT_TRUE(WachtTot([&] { return QFile::exists(p.home.filePath("klaar")); }))
        << p.eerste.readAllStandardError().toStdString();
    EXPECT_TRUE(WachtTot([&] { return LeesTekst(p.home.filePath("titel")).contains("(naamloos)"); }))
        << LeesTekst(p.home.filePath("titel")).toStdString();
    EXPECT_EQ(p.eerste.state(), QProcess::Running);
  }
}

// Programs of one user on two displays share the settings file and its
// mark of an orderly end. A start claims a bad end only of a program that
// no longer runs, reopening that program's return; while another program
// runs it opens its own return and says nothing of a bad end; and a
// program that ends in order does not hide a bad end of another.
TEST(Programma, AStartClaimsABadEndOnlyOfAProgramThatNoLongerRunsAndReopensItsReturn) {
  enum Einde { InOrde, Gedood };
  struct Programma {
    int display;
    const char* aangifte;
  };
  struct Geval {
    const char* waarom;
    std::vector<Programma> programmas;               // started in this order, each until its window shows
    std::vector<std::pair<int, Einde>> eindes;       // then ended in this order; the others keep running
    Programma laatste;                               // then this start
    std::set<QString> heropend;                      // it reopens one of these with the notice (none: it opens its own)
  };
  const Geval gevallen[] = {
      {"one program that ended in order: no notice", {{1, "A"}}, {{0, InOrde}}, {1, "C"}, {}},
      {"one program killed: its return reopened, the given one not opened", {{1, "A"}}, {{0, Gedood}}, {1, "C"}, {"A"}},
      {"a program on another display runs: the second opens its own return, no notice", {{1, "A"}}, {}, {2, "B"}, {}},
      {"one ended in order while the other ran, then the other was killed: the killed one's return",
       {{1, "A"}, {2, "B"}}, {{1, InOrde}, {0, Gedood}}, {1, "C"}, {"A"}},
      {"both killed: the latest return", {{1, "A"}, {2, "B"}}, {{0, Gedood}, {1, Gedood}}, {1, "C"}, {"B"}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EenGebruiker u;
    for (const Programma& p : g.programmas) {
      const int i = u.Start(p.display, {u.Aangifte(p.aangifte)});
      ASSERT_TRUE(WachtTot([&] { return u.Titel(i).contains(QString(p.aangifte) + ".E21A"); }))
          << u.Titel(i).toStdString() << u.Fouten();
      EXPECT_EQ(u.Meldingen(i).toStdString(), "");
    }
    for (const auto& [i, einde] : g.eindes) {
      if (einde == InOrde)
        u.EindigInOrde(i);
      else
        u.Dood(i);
    }
    const QString eigen = u.Aangifte(g.laatste.aangifte);
    const int laatste = u.Start(g.laatste.display, {eigen});
    ASSERT_TRUE(WachtTot([&] { return u.Klaar(laatste); })) << u.Fouten();
    const QString meldingen = u.Meldingen(laatste);
    if (g.heropend.empty()) {
      EXPECT_EQ(meldingen.toStdString(), "");
      EXPECT_TRUE(WachtTot([&] { return u.Titel(laatste).contains(QString(g.laatste.aangifte) + ".E21A"); }))
          << u.Titel(laatste).toStdString();
    } else {
      EXPECT_TRUE(meldingen.contains("werd niet correct afgesloten")) << meldingen.toStdString();
      EXPECT_TRUE(meldingen.contains(QFileInfo(eigen).fileName()))
          << "the given return is named as not opened: " << meldingen.toStdString();
      QString naam;
      for (const QString& h : g.heropend)
        if (u.Titel(laatste).contains(h + ".E21A")) naam = h;
      EXPECT_FALSE(naam.isEmpty()) << u.Titel(laatste).toStdString();
      EXPECT_TRUE(meldingen.contains(u.home.filePath("aangiften/" + naam + ".E21A"))) << meldingen.toStdString();
    }
    // A program still running keeps its own return.
    for (std::size_t i = 0; i < g.programmas.size(); ++i) {
      if (u.starts[i]->state() == QProcess::Running) {
        EXPECT_TRUE(u.Titel(static_cast<int>(i)).contains(QString(g.programmas[i].aangifte) + ".E21A"))
            << u.Titel(static_cast<int>(i)).toStdString();
      }
    }
  }
}

// The system ends the run with nobody to ask (offscreen): with a value
// typed over a field of the return and not saved, the next start says that
// the run did not end correctly and opens the return again, as after a
// kill; with nothing typed the run ended well and the next start says
// nothing. Nothing is saved either way.
TEST(Programma, AnEndBySignalThatLeavesTypedWorkUnsavedIsOfferedAgainAtTheNextStart) {
  struct Geval {
    const char* waarom;
    std::vector<int> signalen;  // back to back
    bool typen;
  };
  const Geval gevallen[] = {
      {"TERM, nothing typed", {SIGTERM}, false},
      {"HUP, nothing typed", {SIGHUP}, false},
      {"TERM, a value typed", {SIGTERM}, true},
      {"HUP, a value typed", {SIGHUP}, true},
      {"TERM and HUP, a value typed", {SIGTERM, SIGHUP}, true},
      {"TERM and TERM, nothing typed", {SIGTERM, SIGTERM}, false},
      {"a kill, a value typed", {SIGKILL}, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EenGebruiker u;
    const QString aangifte = u.Aangifte("Jansen");
    QFile bestand(aangifte);
    ASSERT_TRUE(bestand.open(QIODevice::ReadOnly));
    const QByteArray voor = bestand.readAll();
    bestand.close();
    const QString typ = u.home.filePath("typ");
    u.extra.insert("BOEDIX_TYP", typ);
    const int eerste = u.Start(1, {aangifte});
    ASSERT_TRUE(WachtTot([&] { return u.Titel(eerste).contains("Jansen.E21A"); })) << u.Fouten();
    if (g.typen) {
      QSaveFile f(typ);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("01022021");
      ASSERT_TRUE(f.commit());
      ASSERT_TRUE(WachtTot([&] { return QFile::exists(typ + ".getypt"); })) << "nothing typed: " << u.Fouten();
      ASSERT_EQ(LeesTekst(typ + ".getypt").toStdString(), "gewijzigd");
    }
    for (const int signaal : g.signalen) ::kill(static_cast<pid_t>(u.starts[eerste]->processId()), signaal);
    ASSERT_TRUE(u.starts[eerste]->waitForFinished(kRuimeWachttijdMs)) << "the run did not end";
    // A second signal that comes once the run has let go of the signals
    // ends what is left of it at once.
    if (g.signalen.size() == 1 && g.signalen.front() != SIGKILL) {
      EXPECT_EQ(u.starts[eerste]->exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(u.starts[eerste]->exitCode(), 0);
    }
    EXPECT_EQ(u.Meldingen(eerste).toStdString(), "") << "the end waits on no box";
    ASSERT_TRUE(bestand.open(QIODevice::ReadOnly));
    EXPECT_TRUE(bestand.readAll() == voor) << "nothing saved";
    bestand.close();

    u.extra.remove("BOEDIX_TYP");
    const int volgende = u.Start(1, {});
    ASSERT_TRUE(WachtTot([&] { return u.Klaar(volgende); })) << u.Fouten();
    const QString meldingen = u.Meldingen(volgende);
    if (g.typen) {
      EXPECT_TRUE(meldingen.contains("werd niet correct afgesloten")) << meldingen.toStdString();
      EXPECT_TRUE(WachtTot([&] { return u.Titel(volgende).contains("Jansen.E21A"); }))
          << "the return opened again: " << u.Titel(volgende).toStdString();
    } else {
      EXPECT_EQ(meldingen.toStdString(), "");
      EXPECT_FALSE(u.Titel(volgende).contains("Jansen.E21A")) << u.Titel(volgende).toStdString();
    }
    u.EindigInOrde(volgende);
  }
}

// The same with a screen to ask on (Qt's VNC platform, listening on a port
// of the system's choosing): the first signal brings the question to save,
// and a second one while it waits ends the run unsaved. The next start
// (offscreen) says that the run did not end correctly and opens the return
// again; with nothing typed the first signal closes the program without a
// question and the next start says nothing. Two signals sent while the
// program stood stopped are what the system makes of them: TERM and HUP
// two, which end the run unasked; two equal ones one, which brings the
// question, and a second sent once it shows ends the run.
TEST(Programma, ASecondSignalAtTheQuestionToSaveLeavesTheReturnToBeOfferedAgain) {
  struct Geval {
    const char* waarom;
    int eerste, tweede;
    bool typen;
    bool gestopt = false;  // both sent while the program stood stopped
  };
  const Geval gevallen[] = {
      {"TERM+TERM, a value typed", SIGTERM, SIGTERM, true},
      {"HUP+HUP, a value typed", SIGHUP, SIGHUP, true},
      {"TERM then HUP, a value typed", SIGTERM, SIGHUP, true},
      {"TERM, nothing typed", SIGTERM, 0, false},
      {"TERM and HUP sent to the stopped program: two, a value typed", SIGTERM, SIGHUP, true, true},
      {"TERM and TERM sent to the stopped program: one, a value typed; TERM at the question", SIGTERM, SIGTERM, true,
       true},
      {"HUP and HUP sent to the stopped program: one, a value typed; HUP at the question", SIGHUP, SIGHUP, true, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    ProgrammaRun p;
    const QString aangifte = SchrijfAangifte(p.home.filePath("aangiften"));
    ASSERT_FALSE(aangifte.isEmpty());
    QByteArray voor;
    {
      QFile f(aangifte);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      voor = f.readAll();
    }
    const QString typ = p.home.filePath("typ"), open = p.home.filePath("open");
    QProcessEnvironment env = p.env;
    env.insert("QT_QPA_PLATFORM", "vnc:size=1366x768:port=0");
    env.insert("BOEDIX_TITEL", p.home.filePath("titel"));
    env.insert("BOEDIX_TYP", typ);
    env.insert("BOEDIX_OPEN_MELDINGEN", open);
    p.eerste.setProcessEnvironment(env);
    p.eerste.start(BOEDIX_PROEFPROGRAMMA, {aangifte});
    ASSERT_TRUE(p.eerste.waitForStarted());
    ASSERT_TRUE(WachtTot([&] {
      return LeesTekst(p.home.filePath("titel")).contains("Jansen.E21A") || p.eerste.state() == QProcess::NotRunning;
    }));
    if (p.eerste.state() == QProcess::NotRunning && p.eerste.readAllStandardError().contains("\"vnc\""))
      GTEST_SKIP() << "Qt's VNC platform is not there";
    ASSERT_TRUE(LeesTekst(p.home.filePath("titel")).contains("Jansen.E21A"))
        << p.eerste.readAllStandardError().toStdString();
    if (g.typen) {
      QSaveFile f(typ);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("01022021");
      ASSERT_TRUE(f.commit());
      ASSERT_TRUE(WachtTot([&] { return QFile::exists(typ + ".getypt"); })) << "nothing typed";
      ASSERT_EQ(LeesTekst(typ + ".getypt").toStdString(), "gewijzigd");
    }
    const auto pid = static_cast<pid_t>(p.eerste.processId());
    const bool vraagt = g.typen && !(g.gestopt && g.eerste != g.tweede);
    if (g.gestopt)
      ASSERT_TRUE(StuurTerwijlGestopt(pid, {g.eerste, g.tweede}));
    else
      ::kill(pid, g.eerste);
    if (g.tweede && vraagt) {
      ASSERT_TRUE(WachtTot([&] { return LeesTekst(open).contains("U heeft gegevens gewijzigd"); }))
          << "no question: " << LeesTekst(open).toStdString();
      ::kill(pid, g.tweede);
    }
    ASSERT_TRUE(p.eerste.waitForFinished(kRuimeWachttijdMs)) << "the run did not end: " << LeesTekst(open).toStdString();
    EXPECT_EQ(p.eerste.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.eerste.exitCode(), 0);
    EXPECT_EQ(LeesTekst(open).contains("U heeft gegevens gewijzigd"), vraagt) << LeesTekst(open).toStdString();
    {
      QFile f(aangifte);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_TRUE(f.readAll() == voor) << "nothing saved";
    }

    // The next start, offscreen.
    QProcess volgende;
    QProcessEnvironment envV = p.env;
    envV.insert("BOEDIX_READY_MARKER", p.home.filePath("klaar-2"));
    envV.insert("BOEDIX_TITEL", p.home.filePath("titel-2"));
    envV.insert("BOEDIX_MELDINGEN", p.home.filePath("meldingen-2"));
    volgende.setProcessEnvironment(envV);
    volgende.start(BOEDIX_PROEFPROGRAMMA, {});
    ASSERT_TRUE(WachtTot([&] { return QFile::exists(p.home.filePath("klaar-2")); }))
        << volgende.readAllStandardError().toStdString();
    const QString meldingen = LeesTekst(p.home.filePath("meldingen-2"));
    EXPECT_EQ(meldingen.contains("werd niet correct afgesloten"), g.typen) << meldingen.toStdString();
    if (g.typen) {
      EXPECT_TRUE(WachtTot([&] { return LeesTekst(p.home.filePath("titel-2")).contains("Jansen.E21A"); }))
          << "the return opened again: " << LeesTekst(p.home.filePath("titel-2")).toStdString();
    } else {
      EXPECT_FALSE(LeesTekst(p.home.filePath("titel-2")).contains("Jansen.E21A"));
    }
    volgende.terminate();
    EXPECT_TRUE(volgende.waitForFinished(kRuimeWachttijdMs));
  }
}

// A program started while the user's runtime folder was missing listens in
// the fallback folder; once the runtime folder is there, a later start on
// the same display still finds it, and hands its return over.
TEST(Programma, AStartFindsTheProgramInTheFallbackFolderOnceTheRuntimeFolderIsThere) {
  EenGebruiker u;
  ASSERT_TRUE(QDir(u.home.filePath("run")).removeRecursively());
  const int eerste = u.Start(1, {});
  ASSERT_TRUE(WachtTot([&] { return u.Klaar(eerste); })) << u.Fouten();
  ASSERT_TRUE(QDir(u.home.path()).mkpath("run"));
  ::chmod(QFile::encodeName(u.home.filePath("run")).constData(), 0700);
  const QString aangifte = u.Aangifte("Jansen");
  const int tweede = u.Start(1, {aangifte});
  HandtOver(u, eerste, tweede);
}

// The start removes the ini copy folders that killed runs of the user left
// in the temporary folder, and leaves the one a program on another display
// still holds (here: this test) and what is not such a folder.
TEST(Programma, TheStartRemovesTheIniCopyFoldersKilledRunsLeft) {
  EenGebruiker u;
  const QString tijdelijk = u.home.filePath("tijdelijk");
  ASSERT_TRUE(QDir().mkpath(tijdelijk + "/boedix-ini-Gel4tn"));
  ASSERT_TRUE(QDir().mkpath(tijdelijk + "/boedix-ini-Geh0ud"));
  ASSERT_TRUE(QDir().mkpath(tijdelijk + "/boedix-ini-kort"));
  for (const char* map : {"boedix-ini-Gel4tn", "boedix-ini-Geh0ud"}) {
    QFile kopie(tijdelijk + '/' + map + "/kopie.ini");
    ASSERT_TRUE(kopie.open(QIODevice::WriteOnly));
    kopie.write("[Status]\r\n");
  }
  const int houder = ::open(QFile::encodeName(tijdelijk + "/boedix-ini-Geh0ud").constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(houder, 0);
  ASSERT_EQ(::flock(houder, LOCK_EX | LOCK_NB), 0);
  u.extra.insert("TMPDIR", tijdelijk);
  const int start = u.Start(3, {});
  ASSERT_TRUE(WachtTot([&] { return u.Klaar(start); })) << u.Fouten();
  EXPECT_FALSE(QFileInfo::exists(tijdelijk + "/boedix-ini-Gel4tn"));
  EXPECT_TRUE(QFileInfo::exists(tijdelijk + "/boedix-ini-Geh0ud/kopie.ini"));
  EXPECT_TRUE(QFileInfo(tijdelijk + "/boedix-ini-kort").isDir());
  ::close(houder);
  u.EindigInOrde(start);
}


// The run marks' folder cannot be used (a link, another user's, a file in
// its way, a file system without locks): a program on another display that
// runs still keeps its return, and a later start claims no bad end of it;
// with none running, the earlier run's return comes back as from a single
// program. The log names the folder.
TEST(Programma, UnusableRunMarksNeverMakeAStartClaimTheReturnOfARunningProgram) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  struct Staat {
    const char* wat;
    std::function<bool(EenGebruiker&)> maak;
    bool alsRoot;
  };
  const Staat staten[] = {
      {"a link to a folder of the user's own",
       [](EenGebruiker& u) {
         return QDir().mkpath(u.home.filePath("elders")) && QDir().mkpath(u.Instellingen()) &&
                QFile::link(u.home.filePath("elders"), u.Merken());
       },
       false},
      {"another user's folder",
       [](EenGebruiker& u) {
         return QDir().mkpath(u.Merken()) && ::chown(QFile::encodeName(u.Merken()).constData(), kGewoneGebruiker, kGewoneGroep) == 0;
       },
       true},
      {"a file in its way: it cannot be made",
       [](EenGebruiker& u) {
         QFile f(u.Merken());
         return QDir().mkpath(u.Instellingen()) && f.open(QIODevice::WriteOnly) && f.write("x") == 1;
       },
       false},
      {"a file system without locks",
       [](EenGebruiker& u) {
         u.extra.insert("BOEDIX_MERK_SLOTFOUT", QString::number(ENOLCK));
         return true;
       },
       false},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Staat& staat : staten) {
    if (staat.alsRoot && !HasRootPowers()) {
      overgeslagen.Rij(staat.wat, "only root can hand a folder to another user: " + WhyNoRootPowers());
      continue;
    }
    for (const bool anderDraait : {true, false}) {
      SCOPED_TRACE(std::string(staat.wat) + (anderDraait ? ", another program runs" : ", none runs"));
      EenGebruiker u;
      ASSERT_TRUE(staat.maak(u));
      const QString a = u.Aangifte("a");
      const int eerste = u.Start(62, {a});
      ASSERT_TRUE(WachtTot([&] { return u.Titel(eerste).contains("a.E21A"); })) << u.Fouten();
      if (!anderDraait) u.Dood(eerste);
      const QString b = u.Aangifte("b");
      const int tweede = u.Start(64, {b});
      ASSERT_TRUE(WachtTot([&] { return u.Klaar(tweede); })) << u.Fouten();
      const QString meldingen = u.Meldingen(tweede);
      if (anderDraait) {
        // Its own return, no word of a bad end; the other keeps its own.
        EXPECT_EQ(meldingen.toStdString(), "");
        EXPECT_TRUE(WachtTot([&] { return u.Titel(tweede).contains("b.E21A"); })) << u.Titel(tweede).toStdString();
        EXPECT_TRUE(u.Titel(eerste).contains("a.E21A")) << u.Titel(eerste).toStdString();
      } else {
        EXPECT_TRUE(meldingen.contains("werd niet correct afgesloten")) << meldingen.toStdString();
        EXPECT_TRUE(meldingen.contains(a)) << meldingen.toStdString();
        EXPECT_TRUE(WachtTot([&] { return u.Titel(tweede).contains("a.E21A"); })) << u.Titel(tweede).toStdString();
      }
      EXPECT_TRUE(u.Log().contains("Boedix2021-lopend")) << u.Log().toStdString();
      if (QFileInfo::exists(u.home.filePath("elders"))) {
        EXPECT_TRUE(QDir(u.home.filePath("elders")).isEmpty());
      }
    }
  }
}

// The program's guard in the states its folders may be in: with no
// runtime folder, the private folder's name in the temporary folder taken
// by another user and the cache a file, the state folder is its place; and
// with every place removed while it runs, it takes them again once it
// notices. Either way a later start on the same display hands its return
// to the program: never a second program on one display.
TEST(Programma, WhateverStateTheGuardsFoldersAreInOneDisplayRunsOneProgram) {
  const QString prive = QStringLiteral("/boedix2021-%1").arg(::geteuid());
  struct Geval {
    const char* wat;
    std::function<bool(EenGebruiker&)> bijStart;
    std::function<void(EenGebruiker&)> terwijlHetDraait;
  };
  const Geval gevallen[] = {
      {"no runtime folder, the temporary place another user's, the cache a file: only the state folder",
       [](EenGebruiker& u) {
         QFile cache(u.home.filePath("cache"));
         return QDir(u.home.filePath("run")).removeRecursively() && NeemPriveNaam(u.home.filePath("tmp")) &&
                QDir(u.home.filePath("cache")).removeRecursively() && cache.open(QIODevice::WriteOnly) &&
                cache.write("geen map") == 8;
       },
       [](EenGebruiker&) {}},
      {"every place removed while it runs: the runtime folder, the temporary and the state place",
       [](EenGebruiker&) { return true; },
       [prive](EenGebruiker& u) {
         QDir(u.home.filePath("run")).removeRecursively();
         QDir(u.home.filePath("tmp") + prive).removeRecursively();
         QDir(u.home.filePath("state") + prive).removeRecursively();
       }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    EenGebruiker u;
    ASSERT_TRUE(g.bijStart(u));
    // The places as the program and every start on display 1 find them.
    const auto plaatsen = [&] {
      return EnkeleInstantieNamen(u.home.filePath("run"), u.home.filePath("tmp"), u.home.filePath("cache"),
                                  ::geteuid(), BeeldSessie(":1", {}), u.home.filePath("state"));
    };
    const int eerste = u.Start(1, {});
    ASSERT_TRUE(WachtTot([&] { return u.Klaar(eerste); })) << u.Fouten();
    EXPECT_EQ(u.Meldingen(eerste).toStdString(), "");
    g.terwijlHetDraait(u);
    // The program holds the lock and listens in every place a start now
    // finds.
    EXPECT_TRUE(WachtTot([&] {
      const QStringList namen = plaatsen();
      for (const QString& naam : namen)
        if (!IsSocket(naam) || !SlotGehouden(naam)) return false;
      return !namen.isEmpty();
    })) << plaatsen().join(' ').toStdString();

    const QString aangifte = u.Aangifte("Jansen");
    const int tweede = u.Start(1, {aangifte});
    HandtOver(u, eerste, tweede);
  }
}

// While the program runs, its guard's places and the folders above them
// are moved (renamed as mv does) or swapped for a link, and a start on the
// same display comes at once, before the program may have looked at its
// folders: the start hands its return to the program (on the guard's
// abstract socket, which no folder operation touches). Never a second
// program on one display.
TEST(Programma, WhateverGuardFolderIsMovedAStartAtOnceOnTheDisplayHandsItsReturnOver) {
  const QString prive = QStringLiteral("/boedix2021-%1").arg(::geteuid());
  const auto verplaats = [](const QString& van, const QString& naar) {
    return ::rename(QFile::encodeName(van).constData(), QFile::encodeName(naar).constData()) == 0;
  };
  const auto zonderRuntime = [](EenGebruiker& u) { return QDir(u.home.filePath("run")).removeRecursively(); };
  const auto tmpGenomen = [=](EenGebruiker& u) { return zonderRuntime(u) && NeemPriveNaam(u.home.filePath("tmp")); };
  struct Geval {
    const char* wat;
    std::function<bool(EenGebruiker&)> bijStart;
    std::function<bool(EenGebruiker&)> terwijlHetDraait;
  };
  const Geval gevallen[] = {
      {"no runtime folder; the temporary and the state place renamed", zonderRuntime,
       [=](EenGebruiker& u) {
         return verplaats(u.home.filePath("tmp") + prive, u.home.filePath("tmp/weg")) &&
                verplaats(u.home.filePath("state") + prive, u.home.filePath("state/weg"));
       }},
      {"the temporary place another user's; the state place renamed", tmpGenomen,
       [=](EenGebruiker& u) { return verplaats(u.home.filePath("state") + prive, u.home.filePath("state/weg")); }},
      {"the temporary place another user's; the state folder itself renamed", tmpGenomen,
       [=](EenGebruiker& u) { return verplaats(u.home.filePath("state"), u.home.filePath("state-weg")); }},
      {"the temporary place another user's; the state place swapped for a link to it", tmpGenomen,
       [=](EenGebruiker& u) {
         return verplaats(u.home.filePath("state") + prive, u.home.filePath("state/weg")) &&
                QFile::link(u.home.filePath("state/weg"), u.home.filePath("state") + prive);
       }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    EenGebruiker u;
    ASSERT_TRUE(g.bijStart(u));
    const QString aangifte = u.Aangifte("Jansen");
    const int eerste = u.Start(1, {});
    ASSERT_TRUE(WachtTot([&] { return u.Klaar(eerste); })) << u.Fouten();
    EXPECT_EQ(u.Meldingen(eerste).toStdString(), "");
    ASSERT_TRUE(g.terwijlHetDraait(u));
    const int tweede = u.Start(1, {aangifte});
    HandtOver(u, eerste, tweede);
  }
}

// Another user's socket holds the guard's abstract name (anyone may bind
// one, and it was there first): the program takes the second name, which
// only the user knows, tells the user once in a box and its log says why;
// a later start on the display hands its return to the program, never to
// the other's socket, also when every folder of the guard was moved as it
// comes. The starts run as root and as an ordinary user.
TEST(Programma, AnotherUsersSocketOnTheGuardsAbstractNameGetsNoReturnAndTheLogSaysSo) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (const std::string nee = EenGebruiker::WaaromNietAlsGewoneGebruiker(); !nee.empty()) GTEST_SKIP() << nee;
  struct Geval {
    const char* wat;
    bool gewoon;  // the starts run as an ordinary user
    std::function<bool(EenGebruiker&)> voorDeTweede;
  };
  const auto prive = [](const EenGebruiker& u) { return QStringLiteral("/boedix2021-%1").arg(u.Gebruiker()); };
  const auto verplaats = [](const QString& van, const QString& naar) {
    return ::rename(QFile::encodeName(van).constData(), QFile::encodeName(naar).constData()) == 0;
  };
  const auto allesVerplaatst = [=](EenGebruiker& u) {
    return verplaats(u.home.filePath("run"), u.home.filePath("run-weg")) &&
           verplaats(u.home.filePath("tmp") + prive(u), u.home.filePath("tmp/weg")) &&
           verplaats(u.home.filePath("state") + prive(u), u.home.filePath("state/weg"));
  };
  const Geval gevallen[] = {
      {"the folders as they are", false, [](EenGebruiker&) { return true; }},
      {"every folder place renamed as the start comes", false, allesVerplaatst},
      {"an ordinary user; every folder place renamed as the start comes", true, allesVerplaatst},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    EenGebruiker u;
    const QString aangifte = u.Aangifte("Jansen");
    if (g.gewoon) u.AlsGewoneGebruiker();
    VreemdeHouder vreemde(u.AbstracteSocket(1), true);
    ASSERT_TRUE(vreemde.goed());
    const int eerste = u.Start(1, {});
    ASSERT_TRUE(WachtTot([&] { return u.Klaar(eerste); })) << u.Fouten();
    EXPECT_EQ(u.Meldingen(eerste),
              UitwijkMelding(u.AbstracteSocket(1), QString::fromStdString(platform::ownerName(4242)), true) +
                  "\n--\n");
    ASSERT_TRUE(g.voorDeTweede(u));
    const int tweede = u.Start(1, {aangifte});
    HandtOver(u, eerste, tweede);
    const QByteArray verbindingen = vreemde.Stop();
    EXPECT_FALSE(verbindingen.isEmpty()) << "nobody looked at the name";
    EXPECT_FALSE(verbindingen.contains('D')) << "a start wrote to the other user's socket";
    EXPECT_TRUE(u.Log().contains("in gebruik door gebruiker 4242")) << u.Log().toStdString();
  }
}

// The file that keeps the part of the guard's second name is the user's
// own, in the user's private folder. Made unreadable while the program
// runs (chmod 000), it is written again, 0600, with the part the program
// listens on, and a later start hands its return over on it. Where it
// cannot be written at all (a folder under its name), the next start's box
// and its log say which file and why, in words of their own: no advice
// that belongs to the save of a return.
TEST(Programma, TheSecondNamesFileMadeUnreadableIsWrittenAgainAndARefusalSaysWhy) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (const std::string nee = EenGebruiker::WaaromNietAlsGewoneGebruiker(); !nee.empty()) GTEST_SKIP() << nee;
  EenGebruiker u;
  const QString aangifte = u.Aangifte("Jansen");
  u.AlsGewoneGebruiker();
  VreemdeHouder vreemde(u.AbstracteSocket(1), true);
  ASSERT_TRUE(vreemde.goed());
  const int eerste = u.Start(1, {});
  ASSERT_TRUE(WachtTot([&] { return u.Klaar(eerste); })) << u.Fouten();
  const QDir geheimMap(u.home.filePath("state/boedix2021"));
  const QStringList bestanden = geheimMap.entryList({"*.geheim"}, QDir::Files);
  ASSERT_EQ(bestanden.size(), 1) << bestanden.join(' ').toStdString();
  const QString geheim = geheimMap.filePath(bestanden.front());
  const QByteArray pad = QFile::encodeName(geheim);
  const auto inhoud = [&] {
    QFile f(geheim);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray deel = inhoud();
  ASSERT_EQ(deel.size(), 33) << deel.toStdString();

  ASSERT_EQ(::chmod(pad.constData(), 0), 0);
  struct stat st{};
  EXPECT_TRUE(WachtTot([&] { return ::stat(pad.constData(), &st) == 0 && (st.st_mode & 07777) == 0600; }))
      << "the unreadable file was not written again";
  EXPECT_EQ(st.st_uid, kGewoneGebruiker);
  EXPECT_EQ(inhoud(), deel) << "another part than the one the program listens on";
  const int tweede = u.Start(1, {aangifte});
  HandtOver(u, eerste, tweede);
  EXPECT_FALSE(vreemde.Stop().contains('D'));
  u.EindigInOrde(eerste);

  // The next start finds a folder under the file's name.
  ASSERT_TRUE(QFile::remove(geheim));
  ASSERT_TRUE(QDir().mkdir(geheim));
  ::lchown(pad.constData(), kGewoneGebruiker, kGewoneGroep);
  VreemdeHouder weer(u.AbstracteSocket(1), true);
  ASSERT_TRUE(weer.goed());
  const int derde = u.Start(1, {});
  ASSERT_TRUE(WachtTot([&] { return u.Klaar(derde); })) << u.Fouten();
  const QString reden = "Het bestand " + geheim +
                        ", dat het deel van het verbindingspunt bewaart dat alleen u kent, kan niet worden "
                        "geschreven: onder die naam staat een map.";
  const QString box = u.Meldingen(derde);
  EXPECT_TRUE(box.contains("Er kon geen verbindingspunt worden gemaakt dat alleen u kent. " + reden +
                           " Boedix2021 let er nu alleen via zijn mappen"))
      << box.toStdString();
  const QString log = u.Log();
  EXPECT_TRUE(log.contains("Boedix2021 kan geen verbindingspunt maken dat alleen de gebruiker kent. " + reden))
      << log.toStdString();
  for (const QString& tekst : {box, log}) {
    EXPECT_FALSE(tekst.contains("Opslaan als")) << tekst.toStdString();
    EXPECT_FALSE(tekst.contains("alleen-lezen")) << tekst.toStdString();
  }
  u.EindigInOrde(derde);
}

namespace {
// How many sockets bear the abstract name 'naam' in the system's list: its
// listener, and a connection to it that waits to be taken (the other end
// of a start that stands at the program's door).
int AbstracteSockets(const QByteArray& naam) {
  QFile lijst("/proc/net/unix");
  if (!lijst.open(QIODevice::ReadOnly)) return 0;
  int aantal = 0;
  for (const QByteArray& regel : lijst.readAll().split('\n'))
    if (regel.trimmed().endsWith(" @" + naam)) ++aantal;
  return aantal;
}
}  // namespace

// The shipped program's own guard, as a user starts it: its abstract name
// is the user's and the display's on this start as on every other. Two
// starts on one display by a user of the test's own (a number no account
// has, so no other program meets them; a display of its own), the guard's
// folder moved between while the program is held still: the later start
// hands its return over on the abstract name and ends, and never becomes a
// second program in the folder made anew.
TEST(Programma, TheShippedProgramsLaterStartHandsOverOnItsAbstractNameWithTheGuardsFolderMoved) {
  if (!HasRootPowers()) GTEST_SKIP() << "only root can start the program as a user of the test's own: " << WhyNoRootPowers();
  // The user starts the program from where the user can reach it.
  const TProgrammaVoorAccounts programma = ProgrammaVoorAccounts(BOEDIX_PROGRAMMA, kBestandenBijHetProgramma);
  if (programma.pad.empty()) GTEST_SKIP() << programma.waaromNiet;
  // The program keeps its guard's folder in /tmp whatever TMPDIR says: a
  // /tmp the user may not write in (a hardened machine's) leaves it none to
  // move.
  struct stat tmpSt{};
  if (::stat("/tmp", &tmpSt) != 0 || (tmpSt.st_mode & S_IWOTH) == 0)
    GTEST_SKIP() << "/tmp (rights " << std::oct << (tmpSt.st_mode & 07777) << std::dec
                 << ") does not let a user of the test's own make the program's guard folder there";
  uid_t wie = 40000 + static_cast<uid_t>(::getpid() % 20000);
  while (::getpwuid(wie)) ++wie;
  const QString map = QStringLiteral("/tmp/boedix2021-%1").arg(wie);
  const QString opzij = map + "-opzij";
  struct Opruimen {
    QString a, b;
    ~Opruimen() {
      QDir(a).removeRecursively();
      QDir(b).removeRecursively();
    }
  } opruimen{map, opzij};
  QDir(map).removeRecursively();
  QDir(opzij).removeRecursively();

  QTemporaryDir tmp;
  const QString h = tmp.path();
  for (const char* sub : {"home", "xdg-run", "etc-xdg", "documents", "desktop"}) ASSERT_TRUE(QDir(h).mkpath(sub));
  const QString aangifte = SchrijfAangifte(h + "/aangiften");
  ASSERT_FALSE(aangifte.isEmpty());
  std::error_code ec;
  const std::filesystem::path wortel = QFile::encodeName(h).toStdString();
  ASSERT_EQ(::lchown(wortel.c_str(), wie, wie), 0);
  for (auto it = std::filesystem::recursive_directory_iterator(wortel, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    ASSERT_EQ(::lchown(it->path().c_str(), wie, wie), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(h + "/xdg-run").constData(), 0700), 0);

  const QByteArray display = ":" + QByteArray::number(wie);
  const QByteArray abstract = AbstracteNaam(wie, BeeldSessie(display, {}));
  const QString socket = map + "/boedix2021-" + QString::fromLatin1(abstract.mid(abstract.lastIndexOf('-') + 1)) + ".sock";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& naam : env.keys())
    if (naam.startsWith("BOEDIX_") || naam == "WAYLAND_DISPLAY") env.remove(naam);
  env.insert("HOME", h + "/home");
  env.insert("XDG_CONFIG_HOME", h + "/home/.config");
  env.insert("XDG_DATA_HOME", h + "/home/.local/share");
  env.insert("XDG_RUNTIME_DIR", h + "/xdg-run");
  env.insert("XDG_CONFIG_DIRS", h + "/etc-xdg");
  env.insert("XDG_DOCUMENTS_DIR", h + "/documents");
  env.insert("XDG_DESKTOP_DIR", h + "/desktop");
  env.insert("TMPDIR", h);
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("DISPLAY", QString::fromLatin1(display));
  const auto start = [&](QProcess& p, const QStringList& argumenten) {
    p.setProcessEnvironment(env);
    p.setChildProcessModifier([wie] {
      if (::setgroups(0, nullptr) != 0 || ::setgid(wie) != 0 || ::setuid(wie) != 0) ::_exit(4);
    });
    p.start(QString::fromStdString(programma.pad), argumenten);
  };
  QProcess eerste, tweede;
  struct Stop {
    QProcess& p;
    ~Stop() {
      if (p.state() == QProcess::NotRunning) return;
      ::kill(static_cast<pid_t>(p.processId()), SIGCONT);
      p.kill();
      p.waitForFinished();
    }
  } stopEerste{eerste}, stopTweede{tweede};

  start(eerste, {});
  const auto pid = [](const QProcess& p) { return static_cast<pid_t>(p.processId()); };
  // The program holds its folder place, and listens on its abstract name
  // (taken before the folder's).
  ASSERT_TRUE(WachtTot([&] {
    return eerste.state() == QProcess::NotRunning || (IsSocket(socket) && SlotGehouden(socket));
  })) << socket.toStdString();
  ASSERT_EQ(eerste.state(), QProcess::Running) << eerste.readAllStandardError().toStdString();
  EXPECT_EQ(LuisteraarVan(abstract), pid(eerste)) << "the program listens on no abstract name of the user and display";

  // Held still, so that it cannot take its folder place again before the
  // later start looks.
  ASSERT_EQ(::kill(pid(eerste), SIGSTOP), 0);
  ASSERT_TRUE(QDir().rename(map, opzij));
  start(tweede, {aangifte});
  // The start stands at the program's door, or ended, or made a program of
  // its own in the folder made anew.
  ASSERT_TRUE(WachtTot([&] {
    return AbstracteSockets(abstract) >= 2 || tweede.state() == QProcess::NotRunning || IsSocket(socket);
  }));
  ASSERT_FALSE(IsSocket(socket)) << "a second program on one display";
  ASSERT_EQ(::kill(pid(eerste), SIGCONT), 0);
  ASSERT_TRUE(WachtTot([&] { return tweede.state() == QProcess::NotRunning; })) << "a second program on one display";
  EXPECT_EQ(tweede.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tweede.exitCode(), 0) << tweede.readAllStandardError().toStdString();
  EXPECT_EQ(eerste.state(), QProcess::Running);
}

// A start in another network namespace (a sandbox) does not see the
// abstract socket of a program outside it, nor a program inside one that
// of a start outside: they meet in the guard's folders, and one display
// still runs one program.
TEST(Programma, AStartInAnotherNetworkNamespaceFindsTheProgramInTheGuardsFolders) {
  const pid_t proef = ::fork();
  if (proef == 0) ::_exit(::unshare(CLONE_NEWNET) == 0 ? 0 : 1);
  int status = 0;
  if (proef < 0 || ::waitpid(proef, &status, 0) != proef || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    GTEST_SKIP() << "no network namespace of its own can be made here";
  struct Geval {
    const char* wat;
    bool programmaApart, startApart;
  };
  const Geval gevallen[] = {
      {"the later start in a namespace of its own", false, true},
      {"the program in a namespace of its own", true, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    EenGebruiker u;
    const QString aangifte = u.Aangifte("Jansen");
    const int eerste = u.Start(1, {}, g.programmaApart);
    ASSERT_TRUE(WachtTot([&] { return u.Klaar(eerste); })) << u.Fouten();
    const int tweede = u.Start(1, {aangifte}, g.startApart);
    HandtOver(u, eerste, tweede);
  }
}

// A settings folder that cannot be written (read-only, or on a full disk):
// the start says so once, naming the cause, goes on and opens the return it
// was given, and its end adds no box; the log keeps every failed write. As
// an ordinary user: root writes anyway. A full disk is a small tmpfs
// mounted over the settings folder, where the test may mount one; elsewhere
// that row cannot run, and the case says so (the settings files' own test
// covers a full disk through the atomic writer's seam).
TEST(Programma, ASettingsFolderThatCannotBeWrittenIsSaidOnceAndTheStartOpensItsReturn) {
  if (const std::string nee = EenGebruiker::WaaromNietAlsGewoneGebruiker(); !nee.empty()) GTEST_SKIP() << nee;
  enum class Staat { AlleenLezen, Vol };
  struct Geval {
    const char* waarom;
    Staat staat;
    const char* oorzaak;
  };
  const Geval gevallen[] = {
      {"the settings folder is read-only", Staat::AlleenLezen, ", maar alleen-lezen (rechten: 0500); er kunnen geen bestanden in worden gemaakt. Pas de rechten van de "
       "map aan."},
      {"the settings folder is on a full disk", Staat::Vol, "De schijf is vol: Er is onvoldoende ruimte op de schijf."},
  };
  const uid_t gebruiker = ::geteuid() == 0 ? kGewoneGebruiker : ::geteuid();
  const gid_t groep = ::geteuid() == 0 ? kGewoneGroep : ::getegid();
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EenGebruiker u;
    const QString jansen = u.Aangifte("Jansen");
    u.AlsGewoneGebruiker();
    // A first start makes the settings, as every start does, and ends in order.
    const int eerste = u.Start(71, {});
    ASSERT_TRUE(WachtTot([&] { return u.Klaar(eerste); })) << u.Fouten();
    u.EindigInOrde(eerste);
    const QString ini = u.Instellingen() + "/MorvaneLokaal.ini";
    QFile iniBestand(ini);
    ASSERT_TRUE(iniBestand.open(QIODevice::ReadOnly));
    const QByteArray inhoud = iniBestand.readAll();
    iniBestand.close();
    ASSERT_TRUE(inhoud.contains("Correct_afgesloten=1")) << inhoud.toStdString();
    // The log that earlier starts left (a report for the log only goes there).
    const QString logNaam = QFileInfo(BOEDIX_PROEFPROGRAMMA).completeBaseName() + ".log";
    const QString log = u.Instellingen() + "/" + logNaam;
    {
      QFile f(log);
      ASSERT_TRUE(f.open(QIODevice::Append));
    }
    ASSERT_EQ(::chown(QFile::encodeName(log).constData(), gebruiker, groep), 0);
    const QByteArray map = QFile::encodeName(u.Instellingen());
    std::optional<TVolleSchijf> vol;
    if (g.staat == Staat::AlleenLezen) {
      ASSERT_EQ(::chmod(map.constData(), 0500), 0);
    } else {
      vol.emplace(map.toStdString(),
                  std::vector<std::pair<std::string, std::string>>{{"MorvaneLokaal.ini", inhoud.toStdString()},
                                                                   {logNaam.toStdString(), ""}},
                  gebruiker, groep);
      if (!vol->Vol()) {
        overgeslagen.Rij(g.waarom, "no small full disk can be mounted here (root may, where the system lets it)");
        continue;
      }
    }
    const int tweede = u.Start(71, {jansen});
    EXPECT_TRUE(WachtTot([&] { return u.Titel(tweede).contains("Jansen.E21A"); }))
        << u.Titel(tweede).toStdString() << u.Meldingen(tweede).toStdString() << u.Fouten();
    u.EindigInOrde(tweede);
    // One box, at the start, naming the file and the cause; the end of the
    // run adds none.
    const QString meldingen = u.Meldingen(tweede);
    EXPECT_EQ(meldingen.count(QStringLiteral("\n--\n")), 1) << meldingen.toStdString();
    EXPECT_TRUE(meldingen.contains("Fout bij schrijven naar " + ini)) << meldingen.toStdString();
    EXPECT_TRUE(meldingen.contains(QString::fromUtf8(g.oorzaak))) << meldingen.toStdString();
    EXPECT_FALSE(meldingen.contains("Alleen-lezen")) << meldingen.toStdString();
    // The settings file is as the first start left it.
    QFile na(ini);
    ASSERT_TRUE(na.open(QIODevice::ReadOnly));
    EXPECT_EQ(na.readAll(), inhoud);
    na.close();
    if (g.staat == Staat::AlleenLezen) {
      // Every failed write of the start and of its end is in the log.
      const QString gelogd = LeesTekst(log);
      EXPECT_GE(gelogd.count(QStringLiteral("Fout bij schrijven naar ")) +
                    gelogd.count(QStringLiteral("niet schrijven naar instellingenbestand")),
                3)
          << gelogd.toStdString();
      ::chmod(map.constData(), 0700);
    }
  }
}

// Another program of the user holds the settings file's lock through this
// program's close (one stopped in the middle of a write on another
// display): the close's writes wait their bound and keep their keys, the
// end of the run tries once more, and then says once, naming the lock,
// that the settings were not stored. The file is left as the other holds
// it: no key is written without the lock. While that box waits with no
// window left, the user starts the program again with a return: that start
// is the program and opens it; the first program ends cleanly once its box
// is answered.
TEST(Programma, ASecondStartDuringTheBoxAtTheEndOfTheRunBecomesTheProgramAndOpensItsReturn) {
  EenGebruiker u;
  const QString jansen = u.Aangifte("Jansen");
  const QString open = u.home.filePath("open-meldingen");
  u.extra.insert("BOEDIX_OPEN_MELDINGEN", open);
  u.extra.insert("BOEDIX_MELDINGEN", "");
  u.extra.insert("BOEDIX_SLUIT", u.home.filePath("sluit"));
  const int eerste = u.Start(73, {});
  ASSERT_TRUE(WachtTot([&] { return u.Klaar(eerste); })) << u.Fouten();
  u.extra.clear();
  const QString ini = u.Instellingen() + "/MorvaneLokaal.ini";
  const QByteArray slot = QFile::encodeName(ini + ".lock");
  const int fd = u.HoudInstellingenSlot();
  ASSERT_GE(fd, 0);
  // Bestand > Afsluiten: after the bound the box stays.
  QFile(u.home.filePath("sluit")).open(QIODevice::WriteOnly);
  ASSERT_TRUE(WachtTot([&] { return LeesTekst(open).contains("box: "); })) << u.Fouten();
  const QString box = LeesTekst(open);
  EXPECT_TRUE(box.contains("Fout bij schrijven naar " + ini)) << box.toStdString();
  EXPECT_TRUE(box.contains("Het bestand " + ini + ".lock bleef vergrendeld door een ander programma"))
      << box.toStdString();

  const int tweede = u.Start(73, {jansen});
  EXPECT_TRUE(WachtTot([&] { return u.Titel(tweede).contains("Jansen.E21A"); }))
      << u.Titel(tweede).toStdString() << u.Meldingen(tweede).toStdString() << u.Fouten();
  EXPECT_EQ(u.starts[eerste]->state(), QProcess::Running) << "the first program ended during its box";
  QFile(open + ".ok").open(QIODevice::WriteOnly);
  ASSERT_TRUE(u.starts[eerste]->waitForFinished(kRuimeWachttijdMs));
  EXPECT_EQ(u.starts[eerste]->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(u.starts[eerste]->exitCode(), 0) << u.Fouten();
  // One box, the one about the settings.
  EXPECT_EQ(LeesTekst(open).count("box: "), 1) << LeesTekst(open).toStdString();
  EXPECT_TRUE(u.Log().contains(ini + ".lock bleef vergrendeld")) << u.Log().toStdString();
  ::unlink(slot.constData());
  ::close(fd);
  u.EindigInOrde(tweede);
}

// A close in order whose settings could not be written (another program of
// the user held their lock all through it): the close says so once; the
// run's mark went at its orderly end, and a later start, the lock free
// again, goes by that: the return it is given opens and nothing is said of
// a bad end, nor is the return of the closed run reopened.
TEST(Programma, AnOrderlyCloseWhoseSettingsCouldNotBeWrittenIsNotTakenForABadEnd) {
  EenGebruiker u;
  const QString jansen = u.Aangifte("Jansen");
  const QString pietersen = u.Aangifte("Pietersen");
  const QString open = u.home.filePath("open-meldingen");
  u.extra.insert("BOEDIX_OPEN_MELDINGEN", open);
  u.extra.insert("BOEDIX_MELDINGEN", "");
  u.extra.insert("BOEDIX_SLUIT", u.home.filePath("sluit"));
  const int eerste = u.Start(75, {jansen});
  ASSERT_TRUE(WachtTot([&] { return u.Titel(eerste).contains("Jansen.E21A"); }))
      << u.Titel(eerste).toStdString() << u.Fouten();
  u.extra.clear();
  const QString ini = u.Instellingen() + "/MorvaneLokaal.ini";
  const int fd = u.HoudInstellingenSlot();
  ASSERT_GE(fd, 0);
  // Bestand > Afsluiten: after the bound the box, answered OK.
  QFile(u.home.filePath("sluit")).open(QIODevice::WriteOnly);
  ASSERT_TRUE(WachtTot([&] { return LeesTekst(open).contains("box: "); })) << u.Fouten();
  EXPECT_TRUE(LeesTekst(open).contains("Fout bij schrijven naar " + ini)) << LeesTekst(open).toStdString();
  QFile(open + ".ok").open(QIODevice::WriteOnly);
  ASSERT_TRUE(u.starts[eerste]->waitForFinished(kRuimeWachttijdMs));
  EXPECT_EQ(u.starts[eerste]->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(u.starts[eerste]->exitCode(), 0) << u.Fouten();
  EXPECT_EQ(LeesTekst(open).count("box: "), 1) << LeesTekst(open).toStdString();
  ::close(fd);
  // What the close could not write: the settings still say the run has not
  // ended, with Jansen open.
  const QString instellingen = LeesTekst(ini);
  ASSERT_TRUE(instellingen.contains("Correct_afgesloten=0")) << instellingen.toStdString();
  ASSERT_TRUE(instellingen.contains("Jansen")) << instellingen.toStdString();

  const int tweede = u.Start(75, {pietersen});
  ASSERT_TRUE(WachtTot([&] { return u.Klaar(tweede); })) << u.Fouten();
  EXPECT_TRUE(WachtTot([&] { return u.Titel(tweede).contains("Pietersen.E21A"); }))
      << u.Titel(tweede).toStdString() << u.Meldingen(tweede).toStdString() << u.Fouten();
  EXPECT_EQ(u.Meldingen(tweede).toStdString(), "");
  u.EindigInOrde(tweede);
}

// The same lock held when the system ends the run (SIGTERM, as at a
// logout): nobody would answer a box, so the end of the run shows none and
// ends; the log and the error output say that the settings were not stored.
TEST(Programma, ASettingsLockHeldWhenTheSystemEndsTheRunIsLoggedWithoutABox) {
  EenGebruiker u;
  const QString open = u.home.filePath("open-meldingen");
  u.extra.insert("BOEDIX_OPEN_MELDINGEN", open);
  u.extra.insert("BOEDIX_MELDINGEN", "");
  const int i = u.Start(73, {});
  ASSERT_TRUE(WachtTot([&] { return u.Klaar(i); })) << u.Fouten();
  const QString ini = u.Instellingen() + "/MorvaneLokaal.ini";
  const QByteArray slot = QFile::encodeName(ini + ".lock");
  const int fd = u.HoudInstellingenSlot();
  ASSERT_GE(fd, 0);
  u.starts[i]->terminate();
  // A box would stay until answered: the wait ends at the first one.
  ASSERT_TRUE(WachtTot([&] {
    return u.starts[i]->state() == QProcess::NotRunning || LeesTekst(open).contains("box: ");
  }));
  EXPECT_FALSE(LeesTekst(open).contains("box: ")) << LeesTekst(open).toStdString();
  ASSERT_TRUE(u.starts[i]->state() == QProcess::NotRunning || u.starts[i]->waitForFinished(kRuimeWachttijdMs));
  EXPECT_EQ(u.starts[i]->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(u.starts[i]->exitCode(), 0);
  ::unlink(slot.constData());
  ::close(fd);
  EXPECT_TRUE(QString::fromLocal8Bit(u.Fouten()).contains(ini + ".lock bleef vergrendeld"));
  EXPECT_TRUE(u.Log().contains("Fout bij schrijven naar " + ini)) << u.Log().toStdString();
  EXPECT_TRUE(u.Log().contains(ini + ".lock bleef vergrendeld")) << u.Log().toStdString();
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("Correct_afgesloten=0"));
}
