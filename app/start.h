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

// The one-program guard a start is given instead of the program's own (the
// tests' build gives each test a guard of its own). The abstract names
// are made the one way on every start: from the user and the display
// session, with 'sleutel' added to the session.
struct TEigenWachter {
  // The places (instead of EnkeleInstantieNamen()), asked at the start
  // and whenever the running program looks whether they are still there.
  std::function<QStringList()> plaatsen;
  // Added to the display session in the abstract names, so that only the
  // starts given the same meet there.
  QByteArray sleutel;
  // The state folder the second abstract name is kept in (GeheimBestand),
  // instead of the account's; none when empty.
  QString staat;
};

// Returns the program's exit code. naTonen, when given, runs once with the
// main window after it is shown and before the event loop starts (the
// tests' build of the program announces itself there); a later start that
// hands over never calls it. voorVenster, when given, runs once the start
// is the program, before its main window is made (the tests' build holds
// a start there, as a slow start would be held). wachter, when given,
// gives the one-program guard's places and what makes its abstract names
// its own; without it, the program's own guard.
int StartProgramma(int argc, char** argv, const std::function<void(TfErfMain&)>& naTonen = {},
                   const std::function<void()>& voorVenster = {}, const TEigenWachter* wachter = nullptr);

}  // namespace boedix
