// main() for the test binaries that need Qt: one application object, the
// program's own, on the offscreen platform for the whole run. Started with
// kAparteStapVlag (als_gebruiker_apart.h), it runs that one step instead.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/gui/commandoapplicatie.h"
#include "tests/support/als_gebruiker_apart.h"
#include "tests/support/tempdir.h"
#include "tests/support/waakhond.h"
#include "tests/support/wachttijd.h"

namespace {
// A test that closed a main window ends the run there: the bound the close
// kept for the end of the run ends with the test, as it ends with the
// program.
//
// And the threads a test left end with it: Qt's pool keeps its idle threads
// for half a minute, the program's pools of the application (the PDF
// series' drawing threads) for minutes, and a file dialog's model keeps one
// until the dialog is deleted. A later test that forks a child
// (AlsGebruiker) then forks a process of one thread, whatever ran before
// it; the pools make their threads again when next asked. A step forked
// within a test ends the idle pool threads first (gEindigWachtendeDraden).

// Whether a pool's thread ("Thread (pooled)", as Qt names them) is listed.
bool PoolDradenOver() {
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::ifstream in(it->path() / "comm");
    std::string naam;
    if (std::getline(in, naam) && naam == "Thread (pooled)") return true;
  }
  return false;
}

// Ends the threads of Qt's pool and of the application's pools; they are
// made again when next asked.
void EindigPoolDraden() {
  bool geleegd = QThreadPool::globalInstance()->waitForDone(kRuimeWachttijdMs);
  for (QThreadPool* pool : QCoreApplication::instance()->findChildren<QThreadPool*>())
    geleegd = pool->waitForDone(kRuimeWachttijdMs) && geleegd;
  // A thread the pool has joined is still listed for a moment while the
  // system ends it (longer on a busy machine): until then this process
  // counts it.
  for (QDeadlineTimer grens(kRuimeWachttijdMs); geleegd && PoolDradenOver() && !grens.hasExpired();)
    QThread::msleep(1);
}

class EindeVanDeRunPerTest : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    TTermijn::EindeVanDeRun();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EindigPoolDraden();
  }
};

// The step's answer goes to this descriptor of the program started again.
constexpr int kAntwoordFd = 3;

std::string Getallen(const std::vector<gid_t>& groepen) {
  std::string uit;
  for (const gid_t g : groepen) uit += (uit.empty() ? "" : ",") + std::to_string(g);
  return uit;
}
}  // namespace

TKindUitkomst AlsGebruikerApart(const TGebruiker& wie, const std::string& naam,
                                const std::vector<std::string>& argumenten, unsigned seconden) {
  TKindUitkomst uit;
  // All that the child needs is made before the fork: after it, only the
  // calls that are safe in a child of a process with threads.
  char zelf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", zelf, sizeof zelf - 1);
  if (n <= 0) {
    uit.tekst = "this test program's own file cannot be found";
    return uit;
  }
  zelf[n] = '\0';
  std::vector<std::string> woorden = {zelf,
                                      kAparteStapVlag,
                                      naam,
                                      std::to_string(wie.uid),
                                      std::to_string(wie.gid),
                                      Getallen(wie.groepen)};
  woorden.insert(woorden.end(), argumenten.begin(), argumenten.end());
  std::vector<char*> argv;
  for (std::string& w : woorden) argv.push_back(w.data());
  argv.push_back(nullptr);
  // What the program started again makes of its own before the step (its
  // isolated home) goes in a folder removed here; gtest's mark of a run
  // that ended early is the starter's, not the step's.
  const TempDir eigen;
  std::vector<std::string> omgeving = {"TMPDIR=" + eigen.path().string()};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "TMPDIR=", 7) != 0 && std::strncmp(*e, "TEST_PREMATURE_EXIT_FILE=", 25) != 0)
      omgeving.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : omgeving) envp.push_back(e.data());
  envp.push_back(nullptr);
  int buis[2];
  if (::pipe2(buis, O_CLOEXEC) != 0) return uit;
  const pid_t kind = ::fork();
  if (kind < 0) {
    ::close(buis[0]);
    ::close(buis[1]);
    return uit;
  }
  if (kind == 0) {
    if (buis[1] == kAntwoordFd) ::fcntl(kAntwoordFd, F_SETFD, 0);
    else ::dup2(buis[1], kAntwoordFd);
    // The alarm goes along with the exec.
    ::alarm(seconden);
    ::execve(zelf, argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(buis[1]);
  return UitkomstVanKind(buis[0], kind);
}

// opdracht: this program, the flag, the step's name, the user's number,
// group and groups, then the step's arguments. Exit codes as InKind's: 2 an
// exception, 3 an unknown one, 4 the user could not be become, 5 no such
// step.
int DraaiAparteStap(const std::vector<std::string>& opdracht) {
  if (opdracht.size() < 6) return 5;
  const auto stap = AparteStappen().find(opdracht[2]);
  if (stap == AparteStappen().end()) return 5;
  std::vector<gid_t> groepen;
  for (std::size_t begin = 0; begin < opdracht[5].size();) {
    std::size_t eind = opdracht[5].find(',', begin);
    if (eind == std::string::npos) eind = opdracht[5].size();
    groepen.push_back(static_cast<gid_t>(std::stoul(opdracht[5].substr(begin, eind - begin))));
    begin = eind + 1;
  }
  const auto uid = static_cast<uid_t>(std::stoul(opdracht[3]));
  const auto gid = static_cast<gid_t>(std::stoul(opdracht[4]));
  if (::setgroups(groepen.size(), groepen.data()) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) return 4;
  // A user's temporary folder is one the user may make things in.
  TmpdirVoorDezeGebruiker();
  std::string tekst;
  int code = 0;
  try {
    tekst = stap->second(std::vector<std::string>(opdracht.begin() + 6, opdracht.end()));
  } catch (const std::exception& e) {
    tekst = std::string("uitzondering: ") + e.what();
    code = 2;
  } catch (...) {
    code = 3;
  }
  for (std::size_t weg = 0; weg < tekst.size();) {
    const ssize_t w = ::write(kAntwoordFd, tekst.data() + weg, tekst.size() - weg);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    weg += static_cast<std::size_t>(w);
  }
  return code;
}

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (argc > 1 && std::strcmp(argv[1], kAparteStapVlag) == 0) {
    // Taken before the application object reads the command line.
    const std::vector<std::string> opdracht(argv, argv + argc);
    TCommandoApplicatie app(argc, argv);
    // Ended without what the test program's end runs: what it made as
    // root, the user cannot remove (the starter removes its folder).
    std::fflush(nullptr);
    ::_exit(DraaiAparteStap(opdracht));
  }
  ::testing::InitGoogleTest(&argc, argv);
  TCommandoApplicatie app(argc, argv);
  gEindigWachtendeDraden = EindigPoolDraden;
  ::testing::UnitTest::GetInstance()->listeners().Append(new EindeVanDeRunPerTest);
  // A case that waits on what nobody ends fails within a bound, naming
  // what it left open.
  InstalleerWaakhond();
  return RUN_ALL_TESTS();
}
