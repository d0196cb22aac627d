#pragma once
// The instance's text handed on in parts while the builder writes it: the
// builder writes into Part(); each full part goes to a second thread, which
// gives it to the consumer (the send file) and appends it to the whole
// text, in order, while the builder writes the next part. The whole text is
// held once; besides it only a few parts are in flight.
//
// The whole text belongs to the second thread until Finish() returns; the
// consumer runs on that thread, one part at a time.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class TXStreamedText {
 public:
  using Consumer = std::function<void(std::string_view)>;
  // Work for the second thread that writes text: it appends to the part
  // it is given.
  using Job = std::function<void(std::string& part)>;
  TXStreamedText(std::string& whole, Consumer consumer, std::size_t partSize = std::size_t{1} << 20);
  ~TXStreamedText();
  TXStreamedText(const TXStreamedText&) = delete;
  TXStreamedText& operator=(const TXStreamedText&) = delete;

  // The part the builder appends to.
  std::string& Part() { return *fPart; }
  // Hands the part on once it has reached the part size.
  void PartDone() {
    if (fPart->size() >= fPartSize) HandOn();
  }
  // Runs job on the second thread, its text following everything handed on
  // before it.
  void Post(Job job);
  // Waits until every part and job handed on so far is done; rethrows what
  // the second thread met.
  void Drain();
  // The whole text will be about this long: room for it is made at once.
  void ExpectTotal(std::size_t bytes);
  // The whole text; the caller's only before a part was handed on or after
  // Finish().
  std::string& Whole() { return fWhole; }
  // Bytes handed on or in the part so far.
  std::size_t Written() const { return fHanded + fPart->size(); }
  // Hands on the rest and waits until every part is consumed and appended;
  // rethrows what the second thread met (the consumer's own failures are
  // the consumer's to keep).
  void Finish();
  // Stops without handing on the rest: the whole text goes back to the
  // length it had at the start.
  void Abandon();
  // What was handed on is not the text after all (the whole text is then
  // put right by the writer): the consumer's copy must not be used.
  void Invalidate() { fValid = false; }
  bool Valid() const { return fValid; }
  // The length the whole text had at the start.
  std::size_t StartSize() const { return fStartSize; }

 private:
  struct Item {
    std::string* text = nullptr;
    Job job;
  };
  void HandOn();
  void Run();
  void Write();
  void Stop();
  // From the running thread to the writing thread, in order.
  void Forward(std::string* text, bool own);
  void ForwardOwn();

  std::string& fWhole;
  const std::size_t fStartSize;
  Consumer fConsumer;
  const std::size_t fPartSize;
  std::string* fPart = nullptr;
  std::size_t fHanded = 0;

  // The builder's parts and the jobs, for the running thread.
  std::mutex fMutex;
  std::condition_variable fWork, fFree, fDrained;
  std::deque<Item> fQueue;
  std::vector<std::string*> fIdle;
  std::deque<std::string> fBuffers;  // the builder's parts' storage
  std::atomic<std::size_t> fExpect{0};
  bool fStopping = false;
  bool fFinished = false;
  bool fValid = true;
  bool fBusy = false;
  std::atomic<bool> fAbandon{false};
  std::exception_ptr fError;  // the running thread's
  std::thread fThread;

  // The parts in order, for the writing thread (consumer and whole text).
  std::mutex fOutMutex;
  std::condition_variable fOutWork, fOutFree;
  std::deque<std::pair<std::string*, bool>> fOut;  // part, the running thread's own
  std::vector<std::string*> fOwnIdle;
  std::deque<std::string> fOwnBuffers;
  std::string* fOwn = nullptr;  // the part the jobs write into
  bool fOutStopping = false;
  std::exception_ptr fOutError;  // the writing thread's
  std::thread fWriter;
};
