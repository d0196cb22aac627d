#pragma once
// The excess-interest calculator: a claim of the children grown at simple
// interest from the first death to the second, less the claim grown at 6 %
// compound interest.
#include "ui/screens/tools/gui/rekenhulpdialoog.h"

class TfBovenmatigeRente : public TRekenhulpDialoog {
  Q_OBJECT
 public:
  explicit TfBovenmatigeRente(QWidget* eigenaar);
  void Initialiseer(std::intptr_t startParameter) override;
  void UpdateTekst() override;

 protected:
  bool Bereken() override;

 private:
  void ZetInvoerbaar();
  // The rate as the grid shows and takes it; a typed rate goes through
  // BrZetRente so the derived mark follows it.
  long double renteInvoer_ = 0.0L;
};
