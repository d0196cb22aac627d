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
// A long document is the run's longest wait: when the layer closes its job
// and many pages are still to be drawn, those are shared with a few part
// threads. Each part is drawn on a writer of its own that first passes the
// pages before it, so that its pages come out as the job's own writer
// would write them; the file is made of the parts' pages, with the
// cross-reference table placed anew. Should a part not come out as
// expected, the job's thread draws the whole document again in one go.
//
// A job that is handed over counts as made for the layer; whether its file
// was written is known after Wacht(), which also shows, here and in the
// order of the jobs, why a file could not be made.
#include <cstddef>
#include <memory>
#include <vector>

// The fewest pages a part of a long document gets: a document is shared
// only when at least twice this many pages are left to draw.
inline constexpr int kStandaardPaginasPerDeel = 500;

class TPdfReeks {
 public:
  // Sets the fewest pages per part for the series made from now on
  // (kStandaardPaginasPerDeel unless set; tests share short documents).
  static void ZetPaginasPerDeel(int paginas);
  // The files made from parts so far in this process, and those drawn
  // again in one go because a part could not be made alike.
  static int InDelenGemaakt();
  static int OpnieuwGetekend();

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
  // After Wacht(): for every job, the number of parts its file was made of
  // (1: drawn in one go).
  std::vector<int> Delen() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};
