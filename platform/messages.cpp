/*
 * Routes message boxes to one installed service held in an atomic pointer, with a silent one
 * answering when none is set. Two fixed orders of the button bits pick an answer: one for a
 * question nobody saw, one for the recorder once its script runs out. The recorder guards its
 * calls and its script with one mutex.
 */
#include "platform/messages.h"

#include <atomic>

namespace platform {
namespace {

class SilentMessageService : public MessageService {
 public:
  int show(const std::string&, MsgKind, unsigned buttons, int) override {
    return safeResult(buttons);
  }
};

SilentMessageService gSilent;
std::atomic<MessageService*> gService{nullptr};

}  // namespace

int defaultResult(unsigned buttons) {
  if (buttons & mbOK) return mrOk;
  if (buttons & mbYes) return mrYes;
  if (buttons & mbNo) return mrNo;
  if (buttons & mbCancel) return mrCancel;
  if (buttons & mbAbort) return mrAbort;
  if (buttons & mbRetry) return mrRetry;
  if (buttons & mbIgnore) return mrIgnore;
  return mrOk;
}

int safeResult(unsigned buttons) {
  // The order of the tests decides for combined sets: mbYesNoCancel gives mrCancel here but mrYes
  // from defaultResult.
  if (buttons & mbCancel) return mrCancel;
  if (buttons & mbNo) return mrNo;
  if (buttons & mbAbort) return mrAbort;
  if (buttons & mbOK) return mrOk;
  return defaultResult(buttons);
}

MessageService& messages() {
  MessageService* s = gService.load();
  return s ? *s : gSilent;
}

void setMessageService(MessageService* service) { gService = service; }

int RecordingMessageService::show(const std::string& text, MsgKind kind, unsigned buttons,
                                  int helpContext) {
  // Takes no lock itself: the longer overload locks mutex_, which is not recursive.
  return show(text, kind, buttons, helpContext, std::string(), 0);
}

int RecordingMessageService::show(const std::string& text, MsgKind kind, unsigned buttons, int helpContext,
                                  const std::string& caption, int defaultButton) {
  std::lock_guard lock(mutex_);
  calls_.push_back({text, kind, buttons, helpContext, caption, defaultButton});
  // Scripted answers go out in the order queued and are not checked against the buttons offered.
  if (!answers_.empty()) {
    const int r = answers_.front();
    answers_.pop_front();
    return r;
  }
  return defaultResult(buttons);
}

void RecordingMessageService::answer(int result) {
  std::lock_guard lock(mutex_);
  answers_.push_back(result);
}

std::vector<RecordingMessageService::Call> RecordingMessageService::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void RecordingMessageService::clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
  answers_.clear();
}

}  // namespace platform
