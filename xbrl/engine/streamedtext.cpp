/*
 * Passes text from a caller to a consumer and a whole string through two threads, each fed by its
 * own queue. The running thread takes parts and jobs in order from fQueue; jobs append to its own
 * buffer, and it sends both kinds of buffer through fOut to the writing thread, which calls the
 * consumer and then appends. Cleared buffers return to the idle list of the side they came from,
 * so a side that gets ahead waits for the writing thread. Finish or Abandon ends the threads, and
 * the destructor stops them too.
 */
#include "xbrl/engine/streamedtext.h"

namespace {

// Parts in flight at most, of each side: a side waits for a free one beyond
// this.
constexpr std::size_t kMaxParts = 4;

}  // namespace

TXStreamedText::TXStreamedText(std::string& whole, Consumer consumer, std::size_t partSize)
    : fWhole(whole), fStartSize(whole.size()), fConsumer(std::move(consumer)), fPartSize(partSize) {
  // A deque keeps its elements in place when it grows at the end, so pointers to buffers already
  // queued stay valid.
  fBuffers.emplace_back();
  fPart = &fBuffers.back();
  fPart->reserve(fPartSize + fPartSize / 4);
  fOwnBuffers.emplace_back();
  fOwn = &fOwnBuffers.back();
  fOwn->reserve(fPartSize + fPartSize / 4);
  fWriter = std::thread([this] { Write(); });
  fThread = std::thread([this] { Run(); });
}

TXStreamedText::~TXStreamedText() { Stop(); }

void TXStreamedText::ExpectTotal(std::size_t bytes) { fExpect = fStartSize + bytes; }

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
  // Hands on even a short part first, so the job's text follows what was written before it.
  if (!fPart->empty()) HandOn();
  std::lock_guard<std::mutex> lock(fMutex);
  fQueue.push_back(Item{nullptr, std::move(job)});
  fWork.notify_one();
}

void TXStreamedText::Drain() {
  std::unique_lock<std::mutex> lock(fMutex);
  // fBusy covers an item already taken off the queue but still being worked on.
  fDrained.wait(lock, [this] { return (fQueue.empty() && !fBusy) || !fThread.joinable(); });
  if (fError) std::rethrow_exception(fError);
}

void TXStreamedText::Forward(std::string* text, bool own) {
  std::lock_guard<std::mutex> lock(fOutMutex);
  fOut.emplace_back(text, own);
  fOutWork.notify_one();
}

void TXStreamedText::ForwardOwn() {
  if (fOwn->empty()) return;
  std::unique_lock<std::mutex> lock(fOutMutex);
  fOut.emplace_back(fOwn, true);
  fOutWork.notify_one();
  if (fOwnIdle.empty() && fOwnBuffers.size() < kMaxParts) {
    fOwnBuffers.emplace_back();
    fOwn = &fOwnBuffers.back();
    lock.unlock();
    fOwn->reserve(fPartSize + fPartSize / 4);
    return;
  }
  fOutFree.wait(lock, [this] { return !fOwnIdle.empty(); });
  fOwn = fOwnIdle.back();
  fOwnIdle.pop_back();
}

// The running thread: the jobs, and every part in order to the writing
// thread.
void TXStreamedText::Run() {
  for (;;) {
    Item item;
    {
      std::unique_lock<std::mutex> lock(fMutex);
      fWork.wait(lock, [this] { return !fQueue.empty() || fStopping; });
      if (fAbandon) return;
      if (fQueue.empty()) break;
      item = std::move(fQueue.front());
      fQueue.pop_front();
      fBusy = true;
    }
    try {
      if (item.job) {
        // After a failure jobs are skipped, but parts still go on, so that their buffers come back
        // and HandOn does not wait for ever.
        if (!fError) item.job(*fOwn);
        if (fOwn->size() >= fPartSize) ForwardOwn();
      } else {
        // Text of earlier jobs goes out first, even below the part size, or it would land behind
        // this part.
        ForwardOwn();
        Forward(item.text, false);
        item.text = nullptr;  // the writing thread gives it back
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
    ForwardOwn();
  } catch (...) {
    fError = std::current_exception();
  }
}

// The writing thread: each part to the consumer and the whole text.
void TXStreamedText::Write() {
  for (;;) {
    std::pair<std::string*, bool> part;
    {
      std::unique_lock<std::mutex> lock(fOutMutex);
      fOutWork.wait(lock, [this] { return !fOut.empty() || fOutStopping; });
      if (fOut.empty()) return;
      part = fOut.front();
      fOut.pop_front();
    }
    try {
      // After a failure or Abandon the text is dropped, but the buffer is still returned below to
      // a side that may be waiting.
      if (!fOutError && !fAbandon) {
        fConsumer(*part.first);
        const std::size_t expect = fExpect;
        if (expect > fWhole.capacity()) fWhole.reserve(expect);
        fWhole.append(*part.first);
      }
    } catch (...) {
      fOutError = std::current_exception();
    }
    part.first->clear();
    if (part.second) {
      std::lock_guard<std::mutex> lock(fOutMutex);
      fOwnIdle.push_back(part.first);
      fOutFree.notify_one();
    } else {
      std::lock_guard<std::mutex> lock(fMutex);
      fIdle.push_back(part.first);
      fFree.notify_one();
    }
  }
}

void TXStreamedText::Stop() {
  {
    std::lock_guard<std::mutex> lock(fMutex);
    fStopping = true;
    fWork.notify_one();
  }
  // The running thread must end first: its last ForwardOwn may still queue text or wait for a
  // buffer from the writing thread.
  if (fThread.joinable()) fThread.join();
  {
    std::lock_guard<std::mutex> lock(fOutMutex);
    fOutStopping = true;
    fOutWork.notify_one();
  }
  if (fWriter.joinable()) fWriter.join();
}

void TXStreamedText::Finish() {
  if (fFinished) return;
  fFinished = true;
  if (!fPart->empty()) HandOn();
  Stop();
  // If both threads failed, the running thread's exception is the one thrown.
  for (std::exception_ptr* e : {&fError, &fOutError}) {
    if (*e) {
      std::exception_ptr copy = *e;
      *e = nullptr;
      std::rethrow_exception(copy);
    }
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
  // Done only after both joins, since the writing thread may append until then.
  if (fWhole.size() > fStartSize) fWhole.resize(fStartSize);
}
