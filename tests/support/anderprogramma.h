#pragma once
// Another program that has a return open, as a process of its own: a
// forked child that holds the lock the program puts on an open return (an
// exclusive flock on the return file) until it is told to close the return
// (it lets go and ends in order) or is killed. Being another process, it
// is what the system's list of locks names as the holder, and its end,
// however it comes, is the kernel's to undo, as for a real program.
//
// As a colleague (alsCollega) the child first gives up root for the
// ordinary user kGewoneGebruiker (as_other_user.h), or for the user it is
// given; that needs root and the tests' own accounts, and
// Houdt() stays false without it. The file and its folders must then be
// open to that user.
//
// The child keeps nothing of the test process open but its two pipes: a
// lock of the test's own that it inherited would otherwise outlive the
// test's letting go of it.
//
// Holding the lock, the child becomes a small program of its own (a shell
// that waits on its pipe) with the environment the test gives it (none by
// default): a program's display is read from its environment, and a forked
// child would otherwise show the test process's environment as it was at
// its start, whatever the test set since.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <cerrno>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/als_gebruiker.h"
#include "tests/support/as_other_user.h"
#include "tests/support/wachttijd.h"

class TAnderProgramma {
 public:
  explicit TAnderProgramma(const std::string& pad, bool alsCollega = false,
                           const std::vector<std::string>& omgeving = {}) {
    if (alsCollega && ::geteuid() == 0) (void)TestAccountsActive();  // asked here, not in the child
    Start(pad, [alsCollega] { return !alsCollega || (::geteuid() == 0 && becomeUserWithoutRights()); }, omgeving);
  }
  // The program of 'wie' (root only: Houdt() stays false without it).
  TAnderProgramma(const std::string& pad, const TGebruiker& wie, const std::vector<std::string>& omgeving = {}) {
    Start(pad,
          [&wie] {
            return ::setgroups(wie.groepen.size(), wie.groepen.data()) == 0 && ::setgid(wie.gid) == 0 &&
                   ::setuid(wie.uid) == 0;
          },
          omgeving);
  }
  ~TAnderProgramma() {
    Dood();
    if (einde_ >= 0) ::close(einde_);
  }
  TAnderProgramma(const TAnderProgramma&) = delete;
  TAnderProgramma& operator=(const TAnderProgramma&) = delete;

  // The child holds the lock.
  bool Houdt() const { return houdt_; }
  pid_t Pid() const { return pid_; }

  // The return closed in order: the child lets go and ends (told so by
  // the end of its pipe, which never raises SIGPIPE here).
  void Sluit() {
    if (pid_ <= 0) return;
    ::close(einde_);
    einde_ = -1;
    Wacht();
  }
  // The program killed (SIGKILL): the system lets go of its lock.
  void Dood() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    Wacht();
  }

 private:
  // 'wordt' makes the child the program's user: false, it holds nothing.
  void Start(const std::string& pad, const std::function<bool()>& wordt, const std::vector<std::string>& omgeving) {
    int gereed[2], einde[2];
    // The end the child answers on closes with its exec: the test then
    // knows that the environment it gave is the child's.
    if (::pipe2(gereed, O_CLOEXEC) != 0) return;
    if (::pipe(einde) != 0) {
      ::close(gereed[0]);
      ::close(gereed[1]);
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      // Only the two ends it uses stay open.
      const long max = ::sysconf(_SC_OPEN_MAX);
      for (int fd = 3; fd < (max > 0 && max < 65536 ? max : 65536); ++fd)
        if (fd != gereed[1] && fd != einde[0]) ::close(fd);
      char antwoord = 'N';
      if (wordt()) {
        // Kept over the exec: the lock goes with the program.
        const int fd = ::open(pad.c_str(), O_RDONLY);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) antwoord = 'J';
      }
      (void)!::write(gereed[1], &antwoord, 1);
      if (antwoord == 'J' && ::dup2(einde[0], 0) == 0) {
        std::vector<char*> env;
        for (const std::string& e : omgeving) env.push_back(const_cast<char*>(e.c_str()));
        env.push_back(nullptr);
        // Ends when its pipe does (its read then finds the end).
        char* const argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>("read x"),
                              nullptr};
        ::execve("/bin/sh", argv, env.data());
        ::_exit(127);
      }
      // Until the test says to close: its end of the pipe goes.
      char c;
      while (::read(einde[0], &c, 1) < 0 && errno == EINTR) {
      }
      ::_exit(0);
    }
    ::close(gereed[1]);
    ::close(einde[0]);
    einde_ = einde[1];
    if (pid_ < 0) {
      ::close(gereed[0]);
      return;
    }
    pollfd p{gereed[0], POLLIN, 0};
    char antwoord = 'N';
    if (::poll(&p, 1, kRuimeWachttijdMs) == 1 && ::read(gereed[0], &antwoord, 1) == 1) houdt_ = antwoord == 'J';
    // Holding, it is the program once its exec closed the answer's end;
    // a child that ended instead holds nothing.
    if (houdt_) {
      char rest = 0;
      houdt_ = ::poll(&p, 1, kRuimeWachttijdMs) == 1 && ::read(gereed[0], &rest, 1) == 0;
      int status = 0;
      if (houdt_ && ::waitpid(pid_, &status, WNOHANG) == pid_) {
        houdt_ = false;
        pid_ = -1;
      }
    }
    ::close(gereed[0]);
  }

  void Wacht() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    houdt_ = false;
    if (einde_ >= 0) ::close(einde_);
    einde_ = -1;
  }
  pid_t pid_ = -1;
  int einde_ = -1;
  bool houdt_ = false;
};

// This program's display for as long as the object lives (nullptr:
// unset), as it finds it in its environment; the old one back after.
class TEigenBeeldscherm {
 public:
  TEigenBeeldscherm(const char* x11, const char* wayland) {
    Zet("DISPLAY", x11);
    Zet("WAYLAND_DISPLAY", wayland);
  }
  ~TEigenBeeldscherm() {
    for (const auto& [naam, waarde] : oud_) {
      if (waarde)
        ::setenv(naam.c_str(), waarde->c_str(), 1);
      else
        ::unsetenv(naam.c_str());
    }
  }
  TEigenBeeldscherm(const TEigenBeeldscherm&) = delete;
  TEigenBeeldscherm& operator=(const TEigenBeeldscherm&) = delete;

 private:
  void Zet(const char* naam, const char* waarde) {
    const char* was = std::getenv(naam);
    oud_.emplace_back(naam, was ? std::optional<std::string>(was) : std::nullopt);
    if (waarde)
      ::setenv(naam, waarde, 1);
    else
      ::unsetenv(naam);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> oud_;
};

// What a program that opens the return now finds, looked at from another
// process (as a second program is): true when the file that bears the name
// is locked, as the program marks a return it has open.
inline bool IsOpenInEenProgramma(const std::string& pad) {
  const pid_t kind = ::fork();
  if (kind == 0) {
    const int fd = ::open(pad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK ? 0 : 1);
  }
  int status = 0;
  return kind > 0 && ::waitpid(kind, &status, 0) == kind && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
