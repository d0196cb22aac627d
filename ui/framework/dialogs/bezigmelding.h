#pragma once
// The busy message: a small frameless stay-on-top window with one line of
// text, shown while the program does something the user has to wait for.
// The unit starts without a window; its close routine closes, frees and
// forgets the window when one is open, and does nothing otherwise.
#include <QWidget>
#include <string>

class TNewLabel;

class TfrmBezigMelding : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmBezigMelding(QWidget* eigenaar = nullptr);
  void ZetMelding(const std::string& tekst);
  std::string Melding() const;
  TNewLabel* MeldingLabel() const { return melding_; }

 private:
  TNewLabel* melding_;
};

namespace bbBezigMelding {

// Shows the window with the text (an open window takes the new text).
void ToonBezigMelding(const std::string& tekst);
// Closes, frees and forgets the window when one is open.
void SluitBezigMelding();
// The open window, or nullptr.
TfrmBezigMelding* Venster();

}  // namespace bbBezigMelding
