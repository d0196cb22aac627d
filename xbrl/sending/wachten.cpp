/*
 * Sends each wait to a replaceable function kept behind a mutex, or to a thread sleep when none is
 * set.
 */
#include "xbrl/sending/wachten.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace Tvm {
namespace {
std::mutex& Slot() {
  static std::mutex m;
  return m;
}
std::function<void(int)>& Functie() {
  static std::function<void(int)> f;
  return f;
}
}  // namespace

void Wacht(int ms) {
  std::function<void(int)> f;
  {
    // Only the copy is made under the lock: f may then wait long, or call ZetWachtFunctie itself,
    // without deadlock.
    std::lock_guard<std::mutex> l(Slot());
    f = Functie();
  }
  if (f)
    f(ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void ZetWachtFunctie(std::function<void(int)> functie) {
  std::lock_guard<std::mutex> l(Slot());
  Functie() = std::move(functie);
}

}  // namespace Tvm
