#pragma once
// The bound on one case of a Qt test program, for the waits a broken rule
// turns into a hang: a dialog that does not end, a box nobody answers, a
// menu nobody closes, an event loop nobody leaves. A case still running
// after kGevalGrensMs fails, naming itself and the windows it left open,
// and those windows are hidden: that ends the event loop each of them runs
// (a dialog's or a box's exec(), a menu's, the editor's own), so the case
// goes on to its end and the next case runs. A case still running
// kNaGrensMs after that (a loop no window ends, such as a test's own
// QEventLoop) ends the test program, naming the case: its entry fails and
// lists the cases that did not run, long before CTest's time-out.
//
// The bound lies far beyond the longest case on a small, busy machine (every
// single wait of a test gives up after kRuimeWachttijdMs); the watch's own
// tests set a short one through BOEDIX_GEVALGRENS_MS.
#include <string>

#include "tests/support/wachttijd.h"

inline constexpr int kGevalGrensMs = 4 * kRuimeWachttijdMs;
inline constexpr int kNaGrensMs = kRuimeWachttijdMs / 6;

// The windows on screen, modal ones and menus first, each by its class,
// name, title and (a box) its text; "none" when no window is shown.
std::string OpenVensters();

// Puts the watch on every case of this program (the Qt test programs'
// main() does); the QApplication must exist.
void InstalleerWaakhond();
