#pragma once
// Internal to the foundation library: the one place through which the file,
// folder and settings routines report an error. Not for use outside
// foundation/.
#include <string>

#include "platform/messages.h"

namespace foundation_detail {

// Appends the report to the log and, unless alleenLog, shows it in a box;
// returns the button chosen (1 when no box was shown).
int meld(const std::string& tekst, platform::MsgKind soort, unsigned knoppen, int helpContext,
         bool alleenLog);

// Error box with an OK button, logged.
inline int meldFout(const std::string& tekst, bool alleenLog = false) {
  return meld(tekst, platform::MsgKind::Error, platform::mbOK, 0, alleenLog);
}

// An error box that is not logged.
inline void toonFout(const std::string& tekst) {
  platform::messages().show(tekst, platform::MsgKind::Error, platform::mbOK, 0);
}

}  // namespace foundation_detail
