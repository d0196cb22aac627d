#pragma once
// The notice of a start that waits for the program that already runs: a
// program busy or stopped answers late, and the user sees what the start
// waits for instead of nothing.
#include <QElapsedTimer>
#include <QString>
#include <memory>

class QDialog;

namespace boedix {

// The notice's Dutch text.
QString WachtMeldingTekst();

class TWachtMelding {
 public:
  // The wait starts now; the notice shows once it lasts naMs.
  explicit TWachtMelding(int naMs);
  ~TWachtMelding();
  TWachtMelding(const TWachtMelding&) = delete;
  TWachtMelding& operator=(const TWachtMelding&) = delete;

  // Called between the short slices of the wait: shows the notice once the
  // wait lasts naMs (only in a program with windows, on its window thread),
  // and keeps it painted.
  void Tik();
  // The start handed over or gives up: the notice goes, and stays gone.
  void Sluit();

 private:
  QElapsedTimer klok_;
  int naMs_;
  std::unique_ptr<QDialog> venster_;
  bool gesloten_ = false;
  bool bezig_ = false;
};

}  // namespace boedix
