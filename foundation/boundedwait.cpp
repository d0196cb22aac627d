#include "foundation/boundedwait.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

namespace {
using Klok = std::chrono::steady_clock;

// The deadline of the round this thread is in; none outside a round.
thread_local std::optional<Klok::time_point> tRondeEinde;

std::mutex gStapSlot;
std::function<void(int)> gStap;

Klok::time_point Einde() {
  return tRondeEinde ? *tRondeEinde : Klok::now() + std::chrono::milliseconds(WachtGrensMs);
}

void Pauzeer(int ms) {
  std::function<void(int)> stap;
  {
    std::lock_guard<std::mutex> l(gStapSlot);
    stap = gStap;
  }
  if (stap)
    stap(ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
}  // namespace

bool WachtOpAnder(const std::function<bool()>& poging, int stapMs) {
  const Klok::time_point einde = Einde();
  for (;;) {
    if (poging()) return true;
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(einde - Klok::now()).count();
    if (rest <= 0) return false;
    Pauzeer(static_cast<int>(std::min<long long>(std::max(stapMs, 1), rest)));
  }
}

int ResterendeWachtMs() {
  const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(Einde() - Klok::now()).count();
  return static_cast<int>(std::clamp<long long>(rest, 0, WachtGrensMs));
}

TWachtRonde::TWachtRonde() : buitenste_(!tRondeEinde) {
  if (buitenste_) tRondeEinde = Klok::now() + std::chrono::milliseconds(WachtGrensMs);
}

TWachtRonde::~TWachtRonde() {
  if (buitenste_) tRondeEinde.reset();
}

namespace test_hooks {
void ZetWachtStap(std::function<void(int)> stap) {
  std::lock_guard<std::mutex> l(gStapSlot);
  gStap = std::move(stap);
}
}  // namespace test_hooks
