#pragma once
// Internal to the foundation library: the one place through which the file,
// folder and settings routines report an error. Not for use outside
// foundation/.
#include <exception>
#include <string>

#include "platform/messages.h"

namespace foundation_detail {

// Appends the report to the log and, unless alleenLog, shows it in a box;
// returns the button chosen (1 when no box was shown).
int meld(const std::string& tekst, platform::MsgKind soort, unsigned knoppen, int helpContext,
         bool alleenLog);

// Appends the report to the log only and never shows anything, not even
// when the log cannot be written: for a report the user was told of once.
void logAlleen(const std::string& tekst);

// While one of these lives on a thread, that thread's reports wait and are
// made when the outermost one ends: code that holds a lock the log itself
// needs (the settings state) reports only after releasing it.
class MeldingenUitstel {
 public:
  MeldingenUitstel();
  ~MeldingenUitstel();
  MeldingenUitstel(const MeldingenUitstel&) = delete;
  MeldingenUitstel& operator=(const MeldingenUitstel&) = delete;
};

// Marks a thread that is working out where the log goes (its folder, name
// and version): a report made meanwhile cannot be logged, so it is only
// shown.
class LogBronBewaking {
 public:
  LogBronBewaking();
  ~LogBronBewaking();
  LogBronBewaking(const LogBronBewaking&) = delete;
  LogBronBewaking& operator=(const LogBronBewaking&) = delete;
};

// An error's text for a report (Windows-1252): the program's own errors
// carry such text already; a system error the library raised reads as its
// number's Dutch text (platform::systeemFoutTekst); any other library text
// is UTF-8.
std::string foutTekst(const std::exception& e);
// The same without the file's name where the error names one (see
// RedenZonderBestand), for a report that names the file itself.
std::string foutReden(const std::exception& e);

// Error box with an OK button, logged.
inline int meldFout(const std::string& tekst, bool alleenLog = false) {
  return meld(tekst, platform::MsgKind::Error, platform::mbOK, 0, alleenLog);
}

// An error box that is not logged.
inline void toonFout(const std::string& tekst) {
  platform::messages().show(tekst, platform::MsgKind::Error, platform::mbOK, 0);
}

}  // namespace foundation_detail
