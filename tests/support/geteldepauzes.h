#pragma once
// The pauses the program's waits on others asked for while this object
// lives, each slept as asked (so a bound is really spent), counted instead
// of timed: what a command waited is the sum, whatever else it did.
#include <chrono>
#include <mutex>
#include <thread>

#include "foundation/boundedwait.h"

struct GeteldePauzes {
  GeteldePauzes() {
    test_hooks::ZetWachtStap([this](int p) {
      {
        std::lock_guard<std::mutex> l(slot_);
        ++aantal_;
        ms_ += p;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(p));
    });
  }
  ~GeteldePauzes() { test_hooks::ZetWachtStap({}); }
  GeteldePauzes(const GeteldePauzes&) = delete;
  GeteldePauzes& operator=(const GeteldePauzes&) = delete;
  int Aantal() {
    std::lock_guard<std::mutex> l(slot_);
    return aantal_;
  }
  long long Ms() {
    std::lock_guard<std::mutex> l(slot_);
    return ms_;
  }
  void Wis() {
    std::lock_guard<std::mutex> l(slot_);
    aantal_ = 0;
    ms_ = 0;
  }

 private:
  std::mutex slot_;
  int aantal_ = 0;
  long long ms_ = 0;
};
