#pragma once
// The progress window: a frameless stay-on-top window with a message line,
// a bar and a Stop button (hidden unless asked for), and the routines that
// open, move and close the one window of the program. While a modal window
// is open nothing is shown and nothing fails.
#include <QWidget>
#include <functional>
#include <string>

class QProgressBar;
class TNewLabel;
class TZylBitBtn;

class TfrmShowVoortGang : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmShowVoortGang(QWidget* eigenaar = nullptr);

  // The message line gets the text; the window widens by as much as the
  // line widened, never narrower than MinimaleBreedte.
  void ZetMelding(const std::string& tekst);
  void GeefMelding(std::string& tekst) const;

  QProgressBar* Balk() const { return balk_; }
  TZylBitBtn* StopKnop() const { return stop_; }
  TNewLabel* MeldingLabel() const { return melding_; }
  // Runs when Stop is pressed (when set).
  std::function<void()> OnStop;

  static constexpr int MinimaleBreedte = 224;

 private:
  TNewLabel* melding_;
  QProgressBar* balk_;
  TZylBitBtn* stop_;
};

namespace bbShowVoortGang {

// max clamped to 1 .. 65534, min to 0 .. 65533 and at most max - 1; the bar
// gets the bounds, position 0, and is made visible.
void ZetBereik(int min, int max, QProgressBar& balk);
// The bar at positie (outside the bounds: the nearest end).
void ZetPositie(int positie, QProgressBar& balk);

// positie 0 means one step further. A closed window is opened again from
// the remembered state of the last run, at its remembered position.
void ZetVoortgang(int positie);
void SluitVoortgang();

// The open window, or nullptr.
TfrmShowVoortGang* Venster();

}  // namespace bbShowVoortGang

void InitVoortgang(const std::string& melding, int max, bool toonStop);
