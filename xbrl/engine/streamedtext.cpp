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
  fQueue.push_back(Item{fPart, nullptr});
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

void TXStreamedText::Post(Job job) {
  if (!fPart->empty()) HandOn();
  std::lock_guard<std::mutex> lock(fMutex);
  fQueue.push_back(Item{nullptr, std::move(job)});
  fWork.notify_one();
}

void TXStreamedText::Drain() {
  std::unique_lock<std::mutex> lock(fMutex);
  fDrained.wait(lock, [this] { return (fQueue.empty() && !fBusy) || !fThread.joinable(); });
  if (fError) std::rethrow_exception(fError);
}

void TXStreamedText::Emit(std::string& text, std::size_t expect) {
  if (text.empty()) return;
  fConsumer(text);
  if (expect > fWhole.capacity()) fWhole.reserve(expect);
  fWhole.append(text);
  text.clear();
}

void TXStreamedText::Run() {
  fOwnPart.reserve(fPartSize + fPartSize / 4);
  std::size_t expect = 0;
  for (;;) {
    Item item;
    {
      std::unique_lock<std::mutex> lock(fMutex);
      fWork.wait(lock, [this] { return !fQueue.empty() || fStopping; });
      if (fAbandon) return;
      expect = fExpect;
      if (fQueue.empty()) break;
      item = std::move(fQueue.front());
      fQueue.pop_front();
      fBusy = true;
    }
    try {
      if (!fError) {
        if (item.job) {
          item.job(fOwnPart);
          if (fOwnPart.size() >= fPartSize) Emit(fOwnPart, expect);
        } else {
          Emit(fOwnPart, expect);
          Emit(*item.text, expect);
        }
      }
    } catch (...) {
      fError = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(fMutex);
    if (item.text) {
      item.text->clear();
      fIdle.push_back(item.text);
      fFree.notify_one();
    }
    fBusy = false;
    if (fQueue.empty()) fDrained.notify_all();
  }
  // What the jobs wrote last.
  try {
    if (!fError) Emit(fOwnPart, expect);
  } catch (...) {
    fError = std::current_exception();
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
