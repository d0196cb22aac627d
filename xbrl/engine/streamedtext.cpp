#include "xbrl/engine/streamedtext.h"

namespace {

// Parts in flight at most: the builder waits for a free one beyond this.
constexpr std::size_t kMaxParts = 4;

}  // namespace

TXStreamedText::TXStreamedText(std::string& whole, Consumer consumer, std::size_t partSize)
    : fWhole(whole), fStartSize(whole.size()), fConsumer(std::move(consumer)), fPartSize(partSize) {
  fBuffers.emplace_back();
  fPart = &fBuffers.back();
  fPart->reserve(fPartSize + fPartSize / 4);
  fThread = std::thread([this] { Run(); });
}

TXStreamedText::~TXStreamedText() { Stop(); }

void TXStreamedText::ExpectTotal(std::size_t bytes) {
  std::lock_guard<std::mutex> lock(fMutex);
  fExpect = fStartSize + bytes;
}

void TXStreamedText::HandOn() {
  std::unique_lock<std::mutex> lock(fMutex);
  fHanded += fPart->size();
  fQueue.push_back(fPart);
  fWork.notify_one();
  if (fIdle.empty() && fBuffers.size() < kMaxParts) {
    fBuffers.emplace_back();
    fPart = &fBuffers.back();
    lock.unlock();
    fPart->reserve(fPartSize + fPartSize / 4);
    return;
  }
  fFree.wait(lock, [this] { return !fIdle.empty(); });
  fPart = fIdle.back();
  fIdle.pop_back();
}

void TXStreamedText::Run() {
  for (;;) {
    std::string* part = nullptr;
    std::size_t expect = 0;
    {
      std::unique_lock<std::mutex> lock(fMutex);
      fWork.wait(lock, [this] { return !fQueue.empty() || fStopping; });
      if (fQueue.empty() || fAbandon) return;
      part = fQueue.front();
      fQueue.pop_front();
      expect = fExpect;
    }
    try {
      if (!fError) {
        fConsumer(*part);
        if (expect > fWhole.capacity()) fWhole.reserve(expect);
        fWhole.append(*part);
      }
    } catch (...) {
      fError = std::current_exception();
    }
    part->clear();
    std::lock_guard<std::mutex> lock(fMutex);
    fIdle.push_back(part);
    fFree.notify_one();
  }
}

void TXStreamedText::Stop() {
  {
    std::lock_guard<std::mutex> lock(fMutex);
    fStopping = true;
    fWork.notify_one();
  }
  if (fThread.joinable()) fThread.join();
}

void TXStreamedText::Finish() {
  if (fFinished) return;
  fFinished = true;
  if (!fPart->empty()) HandOn();
  Stop();
  if (fError) {
    std::exception_ptr e = fError;
    fError = nullptr;
    std::rethrow_exception(e);
  }
}

void TXStreamedText::Abandon() {
  fFinished = true;
  fValid = false;
  {
    std::lock_guard<std::mutex> lock(fMutex);
    fAbandon = true;
  }
  Stop();
  if (fWhole.size() > fStartSize) fWhole.resize(fStartSize);
}
