#pragma once
// A series of PDF jobs drawn side by side on several cores. While a
// TPdfReeks lives, target 5 (the PDF file) is its own. The layer runs each
// job on this thread as always: the questions and checks and the measuring
// of the page happen when the job opens, the layout line by line. The lines
// do not go to a painter here but into a recording that a worker thread of
// the job draws with its own painter, fonts and PDF writer, page by page as
// the layer finishes them. Each job draws with the settings it had when it
// opened, with the same calls in the same order as the PDF target, so each
// file is the one the PDF target makes alone, byte for byte.
//
// A job that is handed over counts as made for the layer; whether its file
// was written is known after Wacht(), which also shows, here and in the
// order of the jobs, why a file could not be made.
#include <cstddef>
#include <memory>
#include <vector>

class TPdfReeks {
 public:
  // Installs the series as target 5. The jobs are drawn by a small pool
  // of threads that stays between runs.
  TPdfReeks();
  // Waits for what is still being drawn and puts target 5 back.
  ~TPdfReeks();
  TPdfReeks(const TPdfReeks&) = delete;
  TPdfReeks& operator=(const TPdfReeks&) = delete;

  // The jobs handed over so far (a job whose output did not open is none).
  std::size_t AantalTaken() const;
  // Waits until every job's file is in place or has failed, shows the
  // reasons of the failures (each once) and returns, for every job of the
  // series in the order they were handed over, whether its file was made.
  std::vector<bool> Wacht();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};
