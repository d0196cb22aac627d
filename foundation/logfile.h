#pragma once
// The program's log file and its one error-report routine. Reports are
// appended to <settings folder><program name>.log with a time-stamped head
// line and then shown in a message box unless the caller asks for the log
// only. Safe to call from a worker thread: the log is written at once, the
// box is handed to the user-interface thread by the message service.
#include <cstdio>
#include <string>

#include "platform/messages.h"

// Writes one report to a log file; never raises: an error sets the failed
// flag and silences every later open or write.
class TLogFile {
 public:
  // naam is program text (Windows-1252), like every path the program keeps.
  TLogFile(const std::string& naam, bool overschrijven);
  ~TLogFile();
  TLogFile(const TLogFile&) = delete;
  TLogFile& operator=(const TLogFile&) = delete;

  void Open(bool overschrijven);
  // Closes the file; a failure to flush or close is raised to the caller.
  void Sluit();
  void Schrijf(const std::string& tekst);

  bool IsOpen() const { return open_; }
  bool Mislukt() const { return failed_; }

 private:
  std::FILE* file_ = nullptr;
  std::string fileName_;
  std::string weigering_;  // what lies under the log's name, when it was not used
  bool open_ = false;
  bool failed_ = false;
};

namespace wtAlg32 {

// Logs the report and, unless alleenLog, shows it; the button chosen, or 1
// when no box was shown. Never raises.
int ErrorMessage(const std::string& tekst, platform::MsgKind soort, unsigned knoppen, int helpContext,
                 bool alleenLog);
// ErrorMessage as an error with one OK button and help context 0.
int FoutMelding(const std::string& tekst, bool alleenLog);
// Appends the report to the log only; nothing is shown, also when the log
// cannot be written (false then). For a report the user was told of once
// already.
bool SchrijfInLog(const std::string& tekst);

// Has the platform's notes for the log (platform/lognote.h) written to this
// log, as reports that are only logged. Installed once at the program's
// start, before any file is written.
void InstalleerPlatformNotities();

void GetLogBestandsNaam(std::string& naam);
// "dd-mm-yyyy hh:nn:ss" of the current local time.
void LogTijdStempel(std::string& tekst);
// Time stamp + " " + program name + " " + version text.
void LogRegelKop(std::string& tekst);
// Writes the text line by line: split at line feeds, each part cut to the
// characters 32..126 and trimmed, empty parts left out; an empty text
// writes one empty line.
void SchrijfRegels(std::FILE* bestand, const std::string& tekst);

// Accepts a method name from the screens and does nothing.
inline void TraceLog(const std::string&) {}

}  // namespace wtAlg32
