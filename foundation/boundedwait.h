#pragma once
// The one wait on what another program may hold: a lock on a file or
// folder, the queue's lock bytes, the deferral guard, the one-program
// guard's places. Another program (maybe another user's) may hold any of
// them for as long as it likes, so the program never waits on them
// without end, and the waits of one start or one command do not add up:
// inside a TWachtRonde every such wait shares one bound of WachtGrensMs in
// all, however many locks and records it meets. Outside a round each wait
// has that bound of its own. What could not be had when the bound is
// reached is done without, kept for a later run or refused, and said by
// the caller.
#include <functional>

// The bound of all waits on others in one start or command, in
// milliseconds, and the pause between two tries.
inline constexpr int WachtGrensMs = 2000;
inline constexpr int WachtStapMs = 20;

// Tries 'poging' until it answers true (done: what was waited for came, or
// it failed for another reason the caller keeps) or the bound is reached.
// The first try is always made, also when the round's bound is already
// spent. True when 'poging' answered true, false when the bound ran out.
bool WachtOpAnder(const std::function<bool()>& poging, int stapMs = WachtStapMs);

// Milliseconds left of the current bound (the round's, or a fresh bound
// outside a round); 0 once spent. For a caller whose wait is not a loop of
// tries (a socket's connect, a process's answer).
int ResterendeWachtMs();

// One start or one command the user gave: every WachtOpAnder inside it, on
// this thread, shares one bound. A round inside a round is part of the
// outer one.
class TWachtRonde {
 public:
  TWachtRonde();
  ~TWachtRonde();
  TWachtRonde(const TWachtRonde&) = delete;
  TWachtRonde& operator=(const TWachtRonde&) = delete;

 private:
  bool buitenste_;
};

namespace test_hooks {
// Runs instead of each pause between two tries, with the pause's length
// (empty: a real sleep), so a test can release what was held in the middle
// of a wait as another program would.
void ZetWachtStap(std::function<void(int ms)> stap);
}  // namespace test_hooks
