/*
 * Keeps the waiting time a thread's command has spent in one Staat, which its TTermijn objects
 * share through tCommando. WachtOpAnder retries until that time is used up and adds what it spent.
 * The state goes when the object that started it ends, or at EindeVanDeRun if it was kept.
 */
#include "foundation/boundedwait.h"

#include <algorithm>
#include <mutex>
#include <thread>

namespace {
using Klok = std::chrono::steady_clock;
constexpr Klok::duration kGrens = std::chrono::milliseconds(WachtGrensMs);

std::mutex gStapSlot;
std::function<void(int)> gStap;

void Pauzeer(int ms) {
  std::function<void(int)> stap;
  {
    std::lock_guard<std::mutex> l(gStapSlot);
    // Copied under the lock and called outside it, so the step may itself call ZetWachtStap
    // without a deadlock.
    stap = gStap;
  }
  if (stap)
    stap(ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The command under way on this thread, and whether the close kept it for
// the end of the run.
struct TDraadCommando {
  std::shared_ptr<void> staat;
  bool bewaard = false;
};
thread_local TDraadCommando tCommando;
}  // namespace

TTermijn::TTermijn() {
  if (tCommando.staat) {
    staat_ = std::static_pointer_cast<Staat>(tCommando.staat);
    return;
  }
  staat_ = std::make_shared<Staat>();
  tCommando.staat = staat_;
  begint_ = true;
}

TTermijn::~TTermijn() {
  // An object that joined a running command leaves it in place.
  if (begint_ && !tCommando.bewaard && tCommando.staat == staat_) tCommando.staat.reset();
}

TTermijn TTermijn::ZonderWachten() { return TTermijn(std::make_shared<Staat>(Staat{kGrens})); }

void TTermijn::BewaarTotEinde() {
  tCommando.staat = staat_;
  tCommando.bewaard = true;
}

void TTermijn::EindeVanDeRun() {
  if (!tCommando.bewaard) return;
  tCommando.bewaard = false;
  tCommando.staat.reset();
}

int TTermijn::ResterendMs() const {
  const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(kGrens - staat_->besteed).count();
  return static_cast<int>(std::clamp<long long>(rest, 0, WachtGrensMs));
}

bool WachtOpAnder(TTermijn& termijn, const std::function<bool()>& poging, int stapMs) {
  if (poging()) return true;
  // The time from the first try that failed to the end of the wait is
  // what the command spent.
  const Klok::time_point begin = Klok::now();
  // With 1500 ms spent, the end lies 500 ms ahead; the min keeps an overspent bound from giving a
  // negative rest.
  const Klok::time_point einde = begin + (kGrens - std::min(termijn.staat_->besteed, kGrens));
  bool gelukt = false;
  for (;;) {
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(einde - Klok::now()).count();
    if (rest <= 0) break;
    // At least 1 ms, and no longer than what is left: with 7 ms to go, a step of 20 pauses 7.
    Pauzeer(static_cast<int>(std::min<long long>(std::max(stapMs, 1), rest)));
    if (poging()) {
      gelukt = true;
      break;
    }
  }
  termijn.staat_->besteed += Klok::now() - begin;
  return gelukt;
}

namespace test_hooks {
void ZetWachtStap(std::function<void(int)> stap) {
  std::lock_guard<std::mutex> l(gStapSlot);
  gStap = std::move(stap);
}
}  // namespace test_hooks
