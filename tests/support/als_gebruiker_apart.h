#pragma once
// A colleague's side of a rights test run in a process of its own: this
// test program started again (fork and exec), which runs only the named
// step, as the user given, and ends. A forked child of a process with
// threads (Qt's file dialog leaves some) may only call what is safe after
// a fork: a step that shows a window, or calls anything that locks or
// allocates, runs here instead of in AlsGebruiker's forked child, so the
// cases that ran before it in the same process cannot change its verdict.
//
// A step is a function of its arguments (strings: paths, choices) that
// makes what it needs itself; it is registered under a name at file scope:
//   const TAparteStap kStap("Suite.Stap", [](const std::vector<std::string>& a) { ... });
// Only the Qt test programs can start one (their main(),
// tests/support/qt_test_main.cpp, runs the step; elsewhere
// AlsGebruikerApart is not linked).
#include <map>
#include <string>
#include <vector>

#include "tests/support/ingangen.h"
#include "tests/support/test_account_ids.h"

using TAparteStapFunctie = std::string (*)(const std::vector<std::string>& argumenten);

inline std::map<std::string, TAparteStapFunctie>& AparteStappen() {
  static std::map<std::string, TAparteStapFunctie> stappen;
  return stappen;
}

struct TAparteStap {
  TAparteStap(const char* naam, TAparteStapFunctie stap) { AparteStappen()[naam] = stap; }
};

// The first argument of this program's command line that makes it run one
// step (tests/support/qt_test_main.cpp).
inline constexpr const char* kAparteStapVlag = "--boedix-aparte-stap";

// Runs the step 'naam' as 'wie' in this test program started again, bounded
// as InKind: an alarm ends it after 'seconden'; what the step returns comes
// back in tekst, its exception as "uitzondering: ...".
TKindUitkomst AlsGebruikerApart(const TGebruiker& wie, const std::string& naam,
                                const std::vector<std::string>& argumenten, unsigned seconden = 20);

// In this program started again: runs the step its command line names and
// gives the exit code.
int DraaiAparteStap(const std::vector<std::string>& opdracht);
