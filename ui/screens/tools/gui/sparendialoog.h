#pragma once
// The savings calculator: of start capital, monthly deposit, rate, duration
// and end capital the user chooses one to compute from the other four.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "ui/screens/tools/gui/rekenhulpdialoog.h"

class QButtonGroup;
class QToolButton;

class TfrmSparen : public TRekenhulpDialoog {
  Q_OBJECT
 public:
  explicit TfrmSparen(QWidget* eigenaar);
  void UpdateTekst() override;
  // Choosing the item to compute (the five choice buttons; activating the
  // window chooses the end capital).
  void sbBeginkapitaalClick(std::uint8_t doel);
  QToolButton* KeuzeKnop(std::uint8_t doel) const { return knoppen_[doel]; }

 protected:
  bool Bereken() override;
  bool VensterEvent(QEvent* e) override;

 private:
  void ZetDoelWeergave();
  void Plaats();
  // Moves the named widgets to a line of the layout, each in its column.
  void ZetOpLijn(std::initializer_list<const char*> namen, int lijn);

  std::array<QToolButton*, 5> knoppen_{};
  QButtonGroup* groep_ = nullptr;
  bool kiest_ = false;
};
