#pragma once
// A step in a forked child that the test holds halfway: where the step
// calls sein(), the child tells the test it got that far and waits until
// the test says Verder(). What the step returns comes back once the child
// ends. Two such children held at the same point let the test order what
// each does next (one after the other, in either order, or both at once).
//
// An alarm ends the child after 'seconden', so a step that never reaches
// its sign, or a test that never says Verder(), cannot hang the test; a
// test that ends early kills and reaps it. Forked only of a process with
// one thread: of one with more it fails the test and runs nothing.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "tests/support/as_other_user.h"
#include "tests/support/ingangen.h"

class TKindMetSein {
 public:
  using Sein = std::function<void()>;

  TKindMetSein(const std::function<std::string(const Sein& sein)>& stap, unsigned seconden) {
    if (const int draden = DradenVoorEenKind(); draden > 1) {
      ADD_FAILURE() << WaaromGeenGevorkteStap(draden);
      return;
    }
    int naar[2], van[2];
    if (::pipe(naar) != 0) return;
    if (::pipe(van) != 0) {
      ::close(naar[0]);
      ::close(naar[1]);
      return;
    }
    pid_ = ::fork();
    if (pid_ < 0) {
      for (const int fd : {naar[0], naar[1], van[0], van[1]}) ::close(fd);
      return;
    }
    if (pid_ == 0) {
      ::close(naar[1]);
      ::close(van[0]);
      ::alarm(seconden);
      const std::string uit = stap([&] {
        char c = 'g';
        if (::write(van[1], &c, 1) != 1 || ::read(naar[0], &c, 1) != 1) ::_exit(5);
      });
      SchrijfAlles(van[1], uit);
      ::_exit(0);
    }
    ::close(naar[0]);
    ::close(van[1]);
    naar_ = naar[1];
    van_ = van[0];
  }
  ~TKindMetSein() {
    if (naar_ >= 0) ::close(naar_);
    if (van_ >= 0) ::close(van_);
    if (pid_ > 0 && !klaar_) {
      ::kill(pid_, SIGKILL);
      while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {}
    }
  }
  TKindMetSein(const TKindMetSein&) = delete;
  TKindMetSein& operator=(const TKindMetSein&) = delete;

  // Whether the step has reached its sign (false when the child ended
  // first, or its alarm ended it).
  bool Bereikt() {
    if (van_ < 0) return false;
    char c = 0;
    ssize_t n;
    while ((n = ::read(van_, &c, 1)) < 0 && errno == EINTR) {}
    return n == 1 && c == 'g';
  }
  // The step goes on from its sign.
  void Verder() {
    const char c = 's';
    (void)!::write(naar_, &c, 1);
  }
  // What the step returned, and how the child ended, once it has.
  TKindUitkomst Uitkomst() {
    if (van_ < 0) return {};
    klaar_ = true;
    return UitkomstVanKind(std::exchange(van_, -1), pid_);
  }

 private:
  pid_t pid_ = -1;
  int naar_ = -1, van_ = -1;
  bool klaar_ = false;
};
