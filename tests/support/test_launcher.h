#pragma once
// Runs a command through the test launcher (tests/support/test_launcher.cpp)
// as CTest does, with a few variables of its own, and gives back how it
// ended and what it wrote (its output and its errors, together).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// The built launcher, as the build wrote it down for this checkout (in the
// test program's generated source of paths).
const char* boedixTestLauncher();

struct TLauncherUitkomst {
  int code = -1;     // the exit code, or -1 when it ended by a signal
  int signaal = 0;   // the signal that ended it
  std::string uitvoer;
};

// Runs woorden[0] with its arguments, without the variables 'weg' and with
// 'omgeving' added, and gives what it printed (stdout and stderr) and how
// it ended.
inline TLauncherUitkomst DraaiEnVang(std::vector<std::string> woorden, const std::vector<std::string>& weg,
                                     const std::vector<std::pair<std::string, std::string>>& omgeving) {
  TLauncherUitkomst uit;
  std::vector<char*> argv;
  for (std::string& w : woorden) argv.push_back(w.data());
  argv.push_back(nullptr);
  int buis[2];
  if (::pipe2(buis, O_CLOEXEC) != 0) return uit;
  const pid_t kind = ::fork();
  if (kind < 0) return uit;
  if (kind == 0) {
    ::dup2(buis[1], STDOUT_FILENO);
    ::dup2(buis[1], STDERR_FILENO);
    for (const std::string& naam : weg) ::unsetenv(naam.c_str());
    for (const auto& [naam, waarde] : omgeving) ::setenv(naam.c_str(), waarde.c_str(), 1);
    ::execv(argv[0], argv.data());
    ::_exit(126);
  }
  ::close(buis[1]);
  char blok[4096];
  for (ssize_t n; (n = ::read(buis[0], blok, sizeof blok)) != 0;) {
    if (n > 0) uit.uitvoer.append(blok, static_cast<std::size_t>(n));
  }
  ::close(buis[0]);
  int status = 0;
  ::waitpid(kind, &status, 0);
  if (WIFEXITED(status)) uit.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) uit.signaal = WTERMSIG(status);
  return uit;
}

// 'voor' starts the launcher (a program that changes who runs it, say);
// the launcher starts 'opdracht'. It starts as CTest starts it: without the
// user database of the run it is part of, and what it skips stays out of
// the run's list of cases that did not run. 'launcher': another copy of the
// built launcher (one an account can reach, reachable_program.h).
inline TLauncherUitkomst StartViaLauncher(const std::vector<std::string>& opdracht,
                                          const std::vector<std::pair<std::string, std::string>>& omgeving = {},
                                          const std::vector<std::string>& voor = {},
                                          const std::string& launcher = {}) {
  std::vector<std::string> woorden = voor;
  woorden.push_back(launcher.empty() ? boedixTestLauncher() : launcher);
  woorden.insert(woorden.end(), opdracht.begin(), opdracht.end());
  return DraaiEnVang(std::move(woorden),
                     {"NSS_WRAPPER_PASSWD", "NSS_WRAPPER_GROUP", "LD_PRELOAD", "BOEDIX_TESTACCOUNTS_ONTBREKEN",
                      "BOEDIX_NIET_GEDRAAID"},
                     omgeving);
}
