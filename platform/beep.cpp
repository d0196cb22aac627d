/*
 * Keeps the installed beep service in one atomic pointer and hands out a silent object while that
 * is null.
 */
#include "platform/beep.h"

namespace platform {
namespace {

class SilentBeeper : public BeepService {
 public:
  void beep() override {}
};

SilentBeeper gSilent;
std::atomic<BeepService*> gService{nullptr};

}  // namespace

BeepService& beeper() {
  BeepService* s = gService.load();
  return s ? *s : gSilent;
}

void setBeepService(BeepService* service) { gService = service; }

}  // namespace platform
