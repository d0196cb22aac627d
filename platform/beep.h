#pragma once
// The warning beep of input controls (a refused key, a refused cell). The Qt
// implementation is installed with the other platform services at start-up;
// tests install the counting fake. Without one installed, beeps are silent.
#include <atomic>

namespace platform {

class BeepService {
 public:
  virtual ~BeepService() = default;
  virtual void beep() = 0;
};

BeepService& beeper();
// Installs a service (not owned); nullptr restores the silent default.
void setBeepService(BeepService* service);

// Test fake: counts the beeps.
class CountingBeeper : public BeepService {
 public:
  void beep() override { ++count_; }
  int count() const { return count_.load(); }
  void clear() { count_ = 0; }

 private:
  std::atomic<int> count_{0};
};

// Installs a counting fake for the lifetime of the object.
class ScopedCountingBeeper {
 public:
  ScopedCountingBeeper() { setBeepService(&service); }
  ~ScopedCountingBeeper() { setBeepService(nullptr); }
  CountingBeeper service;
};

}  // namespace platform
