#pragma once
// The program's run from its start to its end, as main() runs it: the check
// for a screen, the one-instance-per-user rule (a later start hands its
// arguments to the running program and ends), the program's wiring, the
// splash, the main window and the event loop.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class TfErfMain;

namespace boedix {

// Returns the program's exit code. naTonen, when given, runs once with the
// main window after it is shown and before the event loop starts (the
// tests' build of the program announces itself there); a later start that
// hands over never calls it. voorVenster, when given, runs once the start
// is the program, before its main window is made (the tests' build holds
// a start there, as a slow start would be held). plaatsen, when given,
// gives the one-program guard's places instead of the program's own
// (EnkeleInstantieNamen; the tests' build gives each test a guard of its
// own), at the start and whenever the running program looks whether they
// are still there; with them, abstracteNaam is the guard's abstract socket
// (none when empty), without them the program's own (AbstracteNaam).
int StartProgramma(int argc, char** argv, const std::function<void(TfErfMain&)>& naTonen = {},
                   const std::function<void()>& voorVenster = {},
                   const std::function<QStringList()>& plaatsen = {}, const QByteArray& abstracteNaam = {});

}  // namespace boedix
