#pragma once
// Start by an outside caller: another program of the office writes a
// hand-over (return file, screen, page, number) into this program's section
// of the local settings and starts the program with "/s". A run started so
// checks for a hand-over at the end of its start-up and whenever the
// application is activated, at most once per 10 seconds; keys older than
// 60 seconds are removed unused. The arguments of a later start, which the
// single-instance hand-over brings to this run, go through the same check.
//
// The caller's texts are data only: the file name is handed to the file
// flow as a path and never changes what a command does.
#include <QMetaObject>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"

class QWidget;
class TIniFile;

namespace ZylForms {

using TKlok = std::chrono::system_clock;

// "dd-mm-yyyy hh:nn:ss" in local time, as the outside caller writes
// OpenAangifteTijd; an unreadable text gives false.
std::string HandOverTijdTekst(TKlok::time_point moment);
bool LeesHandOverTijd(const std::string& tekst, TKlok::time_point& moment);

struct THandOver {
  std::string Bestand;
  std::string SubformNaam;
  std::string PaginaNaam;
  int Kenmerk = 0;
};

// Reads and removes the five hand-over keys; true when they are less than
// 60 seconds old (a moment in the future passes).
bool ReadNewAangifteUitINI(TIniFile& ini, const std::string& sectie, TKlok::time_point nu,
                           THandOver& uit, TTermijn& termijn);

// What the arguments (without the program name) ask for: argument 1 must
// be exactly "/s" in any case.
struct TStartVerzoek {
  enum Soort { Geen, Voorgrond, Bestand, Sleutels } soort = Geen;
  std::string bestand;
};
TStartVerzoek LeesStartArgumenten(const std::vector<std::string>& args);

// Brings a window to the front (raise and activate).
void BrengNaarVoorgrond(QWidget* venster);

class TBuitenAanroep {
 public:
  struct Haken {
    std::function<bool()> ModaalOpen;                      // a modal window is open
    std::function<bool(const THandOver&, TTermijn&)> AutoOpen;  // open and show; false: failed
    std::function<void()> BrengNaarVoorgrond;
    std::function<void(const std::string&, TTermijn&)> OpenBestandNaVraag;  // a plain file handed over
    std::function<void()> SchermActivatie;                 // the current screen's hook
    std::function<TKlok::time_point()> Nu;                 // the clock (tests pin it)
  };

  TBuitenAanroep(TIniFile* ini, std::string sectie, Haken haken);
  ~TBuitenAanroep();
  TBuitenAanroep(const TBuitenAanroep&) = delete;
  TBuitenAanroep& operator=(const TBuitenAanroep&) = delete;

  // The program's own arguments (without the program name).
  void ZetArgumenten(const std::vector<std::string>& args) { eigen_ = LeesStartArgumenten(args); }
  // The check: true when it took over (a modal window is open, or a
  // hand-over was carried out).
  bool CheckAutoOpenBestand();
  // The end of the start-up: the check, then polling on activation.
  bool StartPolling();
  // The application became active.
  void OnApplicationActivate();
  // The arguments a later start handed over.
  void VerwerkTweedeStart(const std::vector<std::string>& args);
  // Connects the application's activation (Qt) to OnApplicationActivate.
  void KoppelAanApplicatie();

 private:
  bool Check(TStartVerzoek& verzoek);

  TIniFile* ini_;
  std::string sectie_;
  Haken haken_;
  TStartVerzoek eigen_;
  bool polling_ = false;
  TKlok::time_point laatsteCheck_{};
  QMetaObject::Connection verbinding_;
};

}  // namespace ZylForms

class TZylHoofdForm;

namespace ZylForms {

// Carries a hand-over out on the main window: an empty file name does
// nothing; the save question may refuse; the file is read (the current
// screen is refreshed also when that failed); then the named screen and
// page start, or the first screen when no screen is named.
bool AutoOpen(TZylHoofdForm& hoofd, const THandOver& h, const std::function<bool()>& vraagOmOpTeSlaan,
              const std::function<bool(const std::string&)>& leesgegevens);

}  // namespace ZylForms
