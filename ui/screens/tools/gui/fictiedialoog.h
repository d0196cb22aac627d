#pragma once
// The gift on paper whose interest was not paid: the fictitious acquisition
// and the gift tax to offset against the inheritance tax, with interest.
#include "ui/screens/tools/gui/rekenhulpdialoog.h"

class TfFictieSchuldigErkenning : public TRekenhulpDialoog {
  Q_OBJECT
 public:
  explicit TfFictieSchuldigErkenning(QWidget* eigenaar);
  void UpdateTekst() override;

 protected:
  bool Bereken() override;
};
