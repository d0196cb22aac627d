#pragma once
// The one wait on what another program may hold: a lock on a file or
// folder, the queue's lock bytes, the deferral guard, the one-program
// guard's places. Another program (maybe another user's) may hold any of
// them for as long as it likes, so the program never waits on them
// without end, and the waits of one command the user gave do not add up:
// each command has one bound, however many routines of it wait.
//
// The bound is a TTermijn. The first one made on a thread starts the
// command: it is the thread's command until it ends. Every TTermijn made on
// that thread while it lives is that same bound and spends from it: a
// routine that cannot be handed the bound (a dialog's OK, a hook Qt calls,
// a destructor, a setting the start loads) makes its own and so waits on
// the bound of the command it runs in, and a click in a dialog that a
// command opened waits on that command's bound. The application object
// (foundation/gui/commandoapplicatie.h) starts a command for each input the
// user gives, so routines that run one after another in one click or key
// share its bound too; a timer's work, the start and the end of the run
// start their own. Where the bound can be handed down, it is, by
// reference.
//
// The close is one command from the key to the end of the run: the close
// that goes ahead keeps its bound (BewaarTotEinde), so the window's end,
// what destructors write and the last write of kept settings all spend from
// it, until the end of the run lets it go (EindeVanDeRun). The end by a
// signal keeps its bound the same way; a close the user cancels keeps
// nothing. No other bound outlives the routine that made it, so no later
// command joins an earlier one.
//
// TTermijn::ZonderWachten() is a bound of its own, spent already: each wait
// on it is one try; it neither joins the command nor becomes it. Each
// thread has its own command.
//
// Once a command's bound is spent, every later wait of it is one try. What
// could not be had is done without, kept for a later run or refused, and
// said by the caller.
#include <chrono>
#include <functional>
#include <memory>

// The bound of all waits on others in one command, in milliseconds, and
// the pause between two tries.
inline constexpr int WachtGrensMs = 2000;
inline constexpr int WachtStapMs = 20;

// The bound of one command. Only time spent waiting counts, so a command
// that works long before it meets a held lock still has its whole bound.
// It is not copied; a second one made in the same command is the same
// bound. One thread uses it.
class TTermijn {
 public:
  // The bound of the command under way on this thread, or, when none is,
  // a new command's bound that is the thread's until this object ends.
  TTermijn();
  ~TTermijn();
  TTermijn(const TTermijn&) = delete;
  TTermijn& operator=(const TTermijn&) = delete;

  // A bound already spent: each wait is one try. For what must not wait at
  // all (a look in passing).
  static TTermijn ZonderWachten();

  // Milliseconds of waiting left; 0 once spent.
  int ResterendMs() const;

  // The close goes ahead: this command's bound stays the thread's command
  // after this object ends, so what the end of the run does spends from it.
  void BewaarTotEinde();
  // The end of the run is done: a bound the close kept ends.
  static void EindeVanDeRun();

 private:
  struct Staat {
    std::chrono::steady_clock::duration besteed{};
  };
  explicit TTermijn(std::shared_ptr<Staat> staat) : staat_(std::move(staat)) {}
  friend bool WachtOpAnder(TTermijn& termijn, const std::function<bool()>& poging, int stapMs);
  // Shared by every TTermijn of the command, so none can outlive what it
  // spends from.
  std::shared_ptr<Staat> staat_;
  bool begint_ = false;  // this one started the command
};

// Tries 'poging' until it answers true (done: what was waited for came, or
// it failed for another reason the caller keeps) or the command's bound is
// spent. The first try is always made, also when the bound is spent
// already. True when 'poging' answered true, false when the bound ran out.
bool WachtOpAnder(TTermijn& termijn, const std::function<bool()>& poging, int stapMs = WachtStapMs);

namespace test_hooks {
// Runs instead of each pause between two tries, with the pause's length
// (empty: a real sleep), so a test can release what was held in the middle
// of a wait as another program would.
void ZetWachtStap(std::function<void(int ms)> stap);
}  // namespace test_hooks
