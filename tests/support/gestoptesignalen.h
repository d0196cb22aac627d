#pragma once
// Signals as the system delivers them to a program that stands stopped (a
// job its shell stopped, a program not scheduled for a moment): sent with
// kill() from another process, SIGSTOP first, then, once the program is
// stopped (its state in /proc is 'T'), the signals in their order, then
// SIGCONT. The system keeps one pending signal of a kind: of equal signals
// sent so the program gets one, of different ones each.
//
// The program may be the test's own process: a child forked for it sends
// them, making only async-signal-safe calls (so it may be forked of a
// process with threads), and the call returns once the child has sent
// SIGCONT and ended. The handler may run a moment later, in any of the
// program's threads: a test waits on what the program does, and takes no
// window that was up at the send for one the signal brought.
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <initializer_list>

namespace gestoptesignalen {

// The state letter of the process (/proc/<pid>/stat), '?' when it cannot
// be read. Async-signal-safe.
inline char Staat(pid_t pid) {
  char pad[40] = "/proc/";
  char cijfers[16];
  int n = 0;
  for (long p = pid; p > 0 && n < 16; p /= 10) cijfers[n++] = static_cast<char>('0' + p % 10);
  int i = 6;
  while (n > 0) pad[i++] = cijfers[--n];
  for (const char* r = "/stat"; *r; ++r) pad[i++] = *r;
  pad[i] = '\0';
  const int fd = ::open(pad, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return '?';
  char b[512];
  const ssize_t gelezen = ::read(fd, b, sizeof b);
  ::close(fd);
  // The state follows the name's closing parenthesis, the last one (the
  // name may hold any character).
  for (ssize_t k = gelezen - 1; k >= 0; --k)
    if (b[k] == ')') return k + 2 < gelezen ? b[k + 2] : '?';
  return '?';
}

// Stops the program, sends the signals once it stands stopped, continues
// it. True when every signal was sent. Async-signal-safe.
inline bool Stuur(pid_t doel, const int* signalen, std::size_t aantal) {
  if (::kill(doel, SIGSTOP) != 0) return false;
  bool gestopt = false;
  // 1 ms rounds, 30 s at most.
  for (int ronde = 0; ronde < 30000 && !gestopt; ++ronde) {
    gestopt = Staat(doel) == 'T';
    if (!gestopt) {
      const timespec pauze{0, 1000000};
      ::nanosleep(&pauze, nullptr);
    }
  }
  bool ok = gestopt;
  for (std::size_t i = 0; ok && i < aantal; ++i) ok = ::kill(doel, signalen[i]) == 0;
  ::kill(doel, SIGCONT);
  return ok;
}

}  // namespace gestoptesignalen

// The signals sent to the program 'doel' while it stands stopped; true
// when all were sent.
inline bool StuurTerwijlGestopt(pid_t doel, std::initializer_list<int> signalen) {
  if (doel != ::getpid()) return gestoptesignalen::Stuur(doel, signalen.begin(), signalen.size());
  const pid_t kind = ::fork();
  if (kind < 0) return false;
  if (kind == 0) ::_exit(gestoptesignalen::Stuur(::getppid(), signalen.begin(), signalen.size()) ? 0 : 1);
  int status = 0;
  pid_t klaar;
  while ((klaar = ::waitpid(kind, &status, 0)) < 0 && errno == EINTR) {
  }
  return klaar == kind && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
