#pragma once
// Interest conversion: a simple yearly rate to the equivalent compound rate
// over a term, or the reverse.
#include "ui/screens/tools/gui/rekenhulpdialoog.h"

class TfRenteEnkelvSameng : public TRekenhulpDialoog {
  Q_OBJECT
 public:
  explicit TfRenteEnkelvSameng(QWidget* eigenaar);
  void Initialiseer(std::intptr_t startParameter) override;
  void UpdateTekst() override;

 protected:
  bool Bereken() override;

 private:
  void ZetResultaatLabel();
};
