#pragma once
// The boxes as recorded, with a step run once when a box with this text
// comes up (before it is answered): another program's doing while the
// user is asked.
#include <functional>
#include <string>
#include <utility>

#include "platform/messages.h"

struct BijMelding : platform::RecordingMessageService {
  std::string tekst;
  std::function<void()> stap;
  void Zie(const std::string& t) {
    if (stap && t.find(tekst) != std::string::npos) std::exchange(stap, nullptr)();
  }
  int show(const std::string& t, platform::MsgKind k, unsigned b, int h) override {
    Zie(t);
    return RecordingMessageService::show(t, k, b, h);
  }
  int show(const std::string& t, platform::MsgKind k, unsigned b, int h, const std::string& c, int d) override {
    Zie(t);
    return RecordingMessageService::show(t, k, b, h, c, d);
  }
};
