#pragma once
// A machine that is busy with other work, as a small office machine often
// is: a busy loop on each core for as long as the object lives. The loops
// are child processes, ended by their own ids when the object goes; each
// also ends by itself after ten minutes, should the test program die first.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

class TDrukkeMachine {
 public:
  TDrukkeMachine() {
    const long kernen = ::sysconf(_SC_NPROCESSORS_ONLN);
    for (long i = 0; i < (kernen > 0 ? kernen : 1); ++i) {
      const pid_t lus = ::fork();
      if (lus < 0) break;
      if (lus == 0) {
        ::alarm(600);
        for (;;) asm volatile("" ::: "memory");
      }
      lussen_.push_back(lus);
    }
  }
  ~TDrukkeMachine() {
    for (const pid_t lus : lussen_) ::kill(lus, SIGKILL);
    for (const pid_t lus : lussen_) ::waitpid(lus, nullptr, 0);
  }
  TDrukkeMachine(const TDrukkeMachine&) = delete;
  TDrukkeMachine& operator=(const TDrukkeMachine&) = delete;

  std::size_t Lussen() const { return lussen_.size(); }

 private:
  std::vector<pid_t> lussen_;
};
