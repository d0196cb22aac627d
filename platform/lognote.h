#pragma once
// Notes of the platform's own for the program's log (a saved file that
// could not keep its group). The platform keeps no log: the program's log
// installs itself as the receiver at start-up, tests install a recorder.
// Without a receiver a note goes nowhere. Safe from any thread.
#include <string>

namespace platform {

// Receives one note, Windows-1252 text; must not raise.
using LogReceiver = void (*)(const std::string& text);

// Installs the receiver (nullptr: none); the one installed before.
LogReceiver setLogReceiver(LogReceiver receiver);

// Hands the note to the receiver, if any.
void logNote(const std::string& text);

}  // namespace platform
