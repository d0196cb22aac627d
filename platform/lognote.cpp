/*
 * Keeps one process-wide receiver in an atomic pointer, so swapping it and passing on a note need
 * no lock.
 */
#include "platform/lognote.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<LogReceiver> gReceiver{nullptr};
}  // namespace

LogReceiver setLogReceiver(LogReceiver receiver) { return gReceiver.exchange(receiver); }

void logNote(const std::string& text) {
  if (const LogReceiver receiver = gReceiver.load()) receiver(text);
}

}  // namespace platform
