#pragma once
// A step run as an ordinary user in a forked child (as InKind(..., true):
// under root the ordinary user kGewoneGebruiker) that needs root midway, to change the
// scene while the user's dialog is open: another user's entry put in its
// way, and taken away again. The child asks for a helper by its name and
// waits; the parent, root, runs it and answers. What the step returns comes
// back as with InKind. An alarm ends a child that hangs. vooraf, when
// given, runs in the child as root before it becomes the user (a folder
// mounted in a mount namespace of the child's own); where it returns a
// reason, the child ends with "SKIP:" and that reason, the step not run.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <string>

#include "tests/support/as_other_user.h"
#include "tests/support/ingangen.h"

namespace hulpvanouder {

// In the child: runs the parent's helper 'naam'; true once it is done.
using TVraag = std::function<bool(const std::string& naam)>;

inline TKindUitkomst AlsGebruikerMetHulp(const std::function<std::string(const TVraag&)>& stap,
                                         const std::map<std::string, std::function<void()>>& hulp,
                                         unsigned seconden = 60,
                                         const std::function<std::string()>& vooraf = {}) {
  TKindUitkomst uit;
  int vraag[2], antwoord[2], uitkomst[2];
  if (::pipe(vraag) != 0) return uit;
  if (::pipe(antwoord) != 0 || ::pipe(uitkomst) != 0) return uit;
  const pid_t kind = ::fork();
  if (kind < 0) return uit;
  if (kind == 0) {
    ::close(vraag[0]);
    ::close(antwoord[1]);
    ::close(uitkomst[0]);
    ::alarm(seconden);
    if (vooraf) {
      if (const std::string niet = vooraf(); !niet.empty()) {
        const std::string tekst = "SKIP:" + niet;
        (void)!::write(uitkomst[1], tekst.data(), tekst.size());
        ::_exit(0);
      }
    }
    if (::geteuid() == 0 && !becomeUserWithoutRights()) ::_exit(4);
    const TVraag vraagOuder = [&](const std::string& naam) {
      const std::string regel = naam + "\n";
      if (::write(vraag[1], regel.data(), regel.size()) != static_cast<ssize_t>(regel.size())) return false;
      char klaar = 0;
      return ::read(antwoord[0], &klaar, 1) == 1 && klaar == '+';
    };
    std::string tekst;
    int code = 0;
    try {
      tekst = stap(vraagOuder);
    } catch (const std::exception& e) {
      tekst = std::string("uitzondering: ") + e.what();
      code = 2;
    } catch (...) {
      code = 3;
    }
    // No more questions: the parent goes on to read what came out.
    ::close(vraag[1]);
    std::size_t weg = 0;
    while (weg < tekst.size()) {
      const ssize_t n = ::write(uitkomst[1], tekst.data() + weg, tekst.size() - weg);
      if (n <= 0) break;
      weg += static_cast<std::size_t>(n);
    }
    ::_exit(code);
  }
  ::close(vraag[1]);
  ::close(antwoord[0]);
  ::close(uitkomst[1]);
  std::string regel;
  char c;
  ssize_t n;
  while ((n = ::read(vraag[0], &c, 1)) > 0 || (n < 0 && errno == EINTR)) {
    if (n <= 0) continue;
    if (c != '\n') {
      regel += c;
      continue;
    }
    const auto h = hulp.find(regel);
    regel.clear();
    const bool gedaan = h != hulp.end();
    if (gedaan) h->second();
    const char klaar = gedaan ? '+' : '-';
    (void)::write(antwoord[1], &klaar, 1);
  }
  ::close(vraag[0]);
  ::close(antwoord[1]);
  char blok[4096];
  while ((n = ::read(uitkomst[0], blok, sizeof blok)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) uit.tekst.append(blok, static_cast<std::size_t>(n));
  ::close(uitkomst[0]);
  int status = 0;
  while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {}
  uit.beeindigd = WIFEXITED(status);
  uit.code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  return uit;
}

}  // namespace hulpvanouder
