#pragma once
// The one wait on what another program may hold: a lock on a file or
// folder, the queue's lock bytes, the deferral guard, the one-program
// guard's places. Another program (maybe another user's) may hold any of
// them for as long as it likes, so the program never waits on them
// without end, and the waits of one command do not add up: a command the
// user gave (a start, an open, a save, a dialog's OK, a send, the end of
// the run) makes one TTermijn where it begins and passes it down, by
// reference, to every routine that may wait. A routine that takes a
// TTermijn may wait; one that takes none never waits on others. Once the
// command's bound is spent, every later wait of it is one try. What could
// not be had is done without, kept for a later run or refused, and said
// by the caller.
#include <chrono>
#include <functional>

// The bound of all waits on others in one command, in milliseconds, and
// the pause between two tries.
inline constexpr int WachtGrensMs = 2000;
inline constexpr int WachtStapMs = 20;

// The bound of one command. Only time spent waiting counts, so a command
// that works long before it meets a held lock still has its whole bound.
// It is not copied: a copy would be a second bound. One thread uses it.
class TTermijn {
 public:
  TTermijn() = default;
  TTermijn(const TTermijn&) = delete;
  TTermijn& operator=(const TTermijn&) = delete;

  // A bound already spent: each wait is one try. For what must not wait at
  // all (an object's end, a look in passing).
  static TTermijn ZonderWachten();

  // Milliseconds of waiting left; 0 once spent.
  int ResterendMs() const;

 private:
  explicit TTermijn(std::chrono::steady_clock::duration besteed) : besteed_(besteed) {}
  friend bool WachtOpAnder(TTermijn& termijn, const std::function<bool()>& poging, int stapMs);
  std::chrono::steady_clock::duration besteed_{};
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
