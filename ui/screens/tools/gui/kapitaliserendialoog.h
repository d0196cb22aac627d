#pragma once
// The capitalisation calculator: a periodic benefit or the usufruct of a
// capital valued as the return's own valuation does, on the program-wide
// valuation variables.
#include "ui/screens/tools/gui/rekenhulpdialoog.h"

class TZylButton;

class TfKapitaliseren : public TRekenhulpDialoog {
  Q_OBJECT
 public:
  explicit TfKapitaliseren(QWidget* eigenaar);
  void Initialiseer(std::intptr_t startParameter) override;
  void UpdateTekst() override;

 protected:
  bool Bereken() override;
  void NaTonen() override;

 private:
  void ZetZichtbaarheid();
  void ZylButton1Click();
};
