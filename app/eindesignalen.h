#pragma once
// The end of a run by the system (a logout, "kill"): SIGTERM and SIGHUP go
// through the main window's own close. With a screen to ask on, the user is
// asked to save changed data as at every close; without one nothing is
// saved, and the run counts as correctly ended only when nothing was left
// unsaved (so the next start offers the return again otherwise). The same
// holds for every end that did not pass the question: a second signal, a
// window that did not go in time.
//
// Windows open over the program (a dialog, a message, a file dialog, the
// editor) are closed first as with Cancel; a dialog of the program ends
// through its own ending that stores nothing (TZylDlgForm::TEinde::
// ZonderBewaren): nothing of it is checked or stored, and it shows no box.
// Every other window closes without a question of its own, since from the
// signal on the program says the run is ended by the system
// (ZylForms::DoorSysteemBeeindigd); a window that waits in a loop of its
// own ends it when the run ends (ZylForms::ToonTotGesloten), so a window
// that does not go holds the end no longer than its limit, and a second
// signal ends the run at once, whatever is up. Text typed in such a
// window is therefore not kept, and the run does not count as correctly
// ended (the next start offers the return again); a window only looked at
// changes nothing. The cell being typed in on the main window's page is
// taken without a box before the question (TZylHoofdForm::SluitDoorSysteem):
// a value its check accepts is stored, so the question offers it; one it
// refuses is not kept. An end without the question takes no cell.
//
// The signals are counted as the program reads them. Two different ones
// are two; two equal ones sent while the program cannot run (stopped, not
// yet scheduled) are one to the system, which keeps one pending signal of
// a kind. Signals that reach the program within kSamenMs of each other are
// read together (their handlers may run in different threads a moment
// apart); once the end is being handled, a further one counts at once.
#include <QDeadlineTimer>
#include <QObject>

class QMainWindow;
class QSocketNotifier;
class QWidget;

namespace boedix {

class TEindeSignalen : public QObject {
  Q_OBJECT
 public:
  // Catches SIGTERM and SIGHUP for the window's lifetime; the signal is
  // handled in the event loop, never inside the signal handler. kanVragen:
  // a caught signal may ask (a screen to show the question on).
  explicit TEindeSignalen(QMainWindow& venster, bool kanVragen = KanVragen());
  ~TEindeSignalen() override;

  // What caught signals do. kanVragen: a window can be shown to ask.
  // signalen: how many came at once (read together, as a logout's TERM and
  // HUP are). Each counts: more than one, or a second while the first is
  // still being handled (windows being closed, the question to save
  // shown), is the system insisting: the run ends without asking and
  // without saving.
  void Eindig(bool kanVragen, int signalen = 1);
  // True when the platform can show the question (not "offscreen").
  static bool KanVragen();
  // True once a signal came: the run is ended by the system, and its end
  // waits on no box (at a logout nobody answers it).
  bool Gevangen() const { return gevangen_; }
  // How long after the first signal others count as come with it.
  static constexpr int kSamenMs = 100;
  // Once the event loops have ended, before the window goes: after an end
  // without the question, a return with nothing left unsaved counts as
  // ended well. Decided only now: while a dialog is up, the changed flag
  // may be set aside for it, and it is put back as the dialog's loop ends.
  void LegEindeVast();

 private:
  // One round of the close: cancels the topmost window over the program and
  // comes back once its loop has ended; with none left, the main window's
  // own close.
  void SluitStap();
  // The end without a question: nothing saved.
  void EindeZonderVragen();
  // Closes the window over the program as with Cancel; typed text it held
  // is work left unsaved.
  void SluitVenster(QWidget* w);
  // The window that stands over the program, or nullptr. (A popup, as a
  // context menu in its loop, closes by itself as a window comes over it,
  // and its loop ends with the run.)
  QWidget* VensterErboven() const;
  // Whether a signal came and the run was not kept; every window of the
  // program sees it (ZylForms::DoorSysteemBeeindigd).
  void ZetGevangen(bool gevangen);
  // The signals caught and not yet read.
  static int LeesSignalen();

  QMainWindow& venster_;
  QSocketNotifier* melder_ = nullptr;
  const bool kanVragen_;
  bool bezig_ = false;
  bool aangedrongen_ = false;  // the run ends without the question
  bool gevangen_ = false;
  bool zonderVragen_ = false;  // ended without the question
  int gelezen_ = 0;            // signals read, not yet handled
  bool verzamelt_ = false;     // the signals that come with the first are read
  QDeadlineTimer grens_;  // the windows over the program have gone by then
};

}  // namespace boedix
