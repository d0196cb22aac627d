#pragma once
// Runs a check as a user without special rights. A test of a refused write
// (a read-only file or folder) means nothing to root, who may write anyway:
// under root the check runs in a child process that has given up root for
// the ordinary user below; otherwise it runs here. The folders the check
// uses must be open to that user (see openForOtherUsers).
#include <sys/stat.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/rootmacht.h"
#include "tests/support/tempdir.h"
#include "tests/support/test_account_ids.h"
#include "tests/support/wachttijd.h"

// The threads this process has now. A forked child of a process with more
// than one may only call what is safe after a fork: a lock that another
// thread held at the fork stays held in the child for ever (the threads of
// Qt's file dialog leave such locks). A step that allocates, locks or shows
// a window runs there only while this is 1; else in a process of its own
// (AlsGebruikerApart, als_gebruiker_apart.h).
inline int DradenVanDitProces() {
  std::error_code ec;
  int n = 0;
  for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    ++n;
  return n;
}
// Ends the idle threads a library keeps for later (Qt's pools) before a
// step is forked: set by the main of the test programs that run Qt. A
// thread still at work stays, and the guard below refuses the fork.
inline void (*gEindigWachtendeDraden)() = nullptr;
// The threads left once the idle ones have ended.
inline int DradenVoorEenKind() {
  if (gEindigWachtendeDraden && DradenVanDitProces() > 1) gEindigWachtendeDraden();
  return DradenVanDitProces();
}
// Why a step is not forked of this process, naming its threads.
inline std::string WaaromGeenGevorkteStap(int draden) {
  std::string namen;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::ifstream in(it->path() / "comm");
    std::string naam;
    std::getline(in, naam);
    namen += (namen.empty() ? "" : ", ") + naam;
  }
  return "this process has " + std::to_string(draden) + " threads (" + namen +
         "): a forked child of it may hang on a lock one of them held; the step runs in a process of its own "
         "instead (AlsGebruikerApart, tests/support/als_gebruiker_apart.h)";
}

// The ordinary user of these checks: bxlid1, one of the tests' own accounts,
// whose login group bxusers bxlid2 has too. A folder of that group is then
// one the office shares (as on a system where every account's group is
// "users"), and a file of that group is the user's own group's.
inline constexpr uid_t kGewoneGebruiker = testaccounts::kLid1Uid;
inline constexpr gid_t kGewoneGroep = testaccounts::kUsers;
// Their names, as the program's texts give them.
inline constexpr const char* kGewoneGebruikerNaam = "bxlid1";
inline constexpr const char* kGewoneGroepNaam = "bxusers";

// In a forked child: gives up root for the ordinary user, with a temporary
// folder that user may make things in. false when it could not, or where
// the tests' own accounts cannot be used (the user would have no name).
inline bool becomeUserWithoutRights() {
  if (!TestAccountsActive()) return false;
  const TGebruiker& wie = testaccounts::kLid1;
  if (::setgroups(wie.groepen.size(), wie.groepen.data()) != 0 || ::setgid(wie.gid) != 0 || ::setuid(wie.uid) != 0)
    return false;
  // A user's temporary folder is their own: root's (a test's) is not one
  // this user may make anything in.
  TmpdirVoorDezeGebruiker();
  return true;
}

// true when check() returned true.
inline bool asUserWithoutRights(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  if (!TestAccountsActive()) return false;
  if (const int draden = DradenVoorEenKind(); draden > 1) {
    ADD_FAILURE() << WaaromGeenGevorkteStap(draden);
    return false;
  }
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // Bounded: a check that hangs (a read on a FIFO, a lock that never
    // comes) is ended by the alarm and fails instead of stopping the test.
    ::alarm(kRuimeWachttijdMs / 1000);
    if (!becomeUserWithoutRights()) ::_exit(3);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whether a check can run as a user other than this test program's own: a
// check of another user's file or folder (its owner named in a message, a
// folder this user may not write in) needs it. Only root can become the
// ordinary user below; any other user would run the check on files of its
// own and prove nothing. Where not, WhyNotAsAnotherUser() says why.
inline bool CanRunAsAnotherUser() { return HasRootPowers() && TestAccountsActive(); }
inline std::string WhyNotAsAnotherUser() {
  if (!HasRootPowers()) return "acting as another user needs root: " + WhyNoRootPowers();
  return TestAccountsWhyNot();
}

// Lets every user pass through the folder and its temporary parents (the
// test folders are made 0700).
inline void openForOtherUsers(const std::filesystem::path& folder) {
  std::error_code ec;
  for (auto p = folder; !p.empty() && p != p.root_path(); p = p.parent_path()) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0 || st.st_uid != ::geteuid()) break;
    std::filesystem::permissions(p, std::filesystem::perms::others_exec | std::filesystem::perms::group_exec,
                                 std::filesystem::perm_options::add, ec);
  }
}
