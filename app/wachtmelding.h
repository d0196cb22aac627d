#pragma once
// The notice of a start that waits for the program that already runs: a
// program busy or stopped answers late, and the user sees what the start
// waits for instead of nothing.
#include <QElapsedTimer>
#include <QString>
#include <memory>

class QDialog;

namespace boedix {

// What the start waits for.
enum class TWachtOp {
  Antwoord,   // the running program was reached and has not yet taken the arguments
  Bereikbaar, // a program holds the guard, and this start cannot reach it (yet)
};

// The notice's Dutch text.
QString WachtMeldingTekst(TWachtOp op = TWachtOp::Antwoord);

class TWachtMelding {
 public:
  // The wait starts now; the notice shows once it lasts naMs.
  explicit TWachtMelding(int naMs);
  ~TWachtMelding();
  TWachtMelding(const TWachtMelding&) = delete;
  TWachtMelding& operator=(const TWachtMelding&) = delete;

  // Called between the short slices of the wait: shows the notice once the
  // wait lasts naMs (only in a program with windows, on its window thread),
  // saying what the start waits for now, and keeps it painted.
  void Tik(TWachtOp op = TWachtOp::Antwoord);
  // The start handed over or gives up: the notice goes, and stays gone.
  void Sluit();

 private:
  QElapsedTimer klok_;
  int naMs_;
  std::unique_ptr<QDialog> venster_;
  TWachtOp op_ = TWachtOp::Antwoord;
  bool gesloten_ = false;
  bool bezig_ = false;
};

}  // namespace boedix
