#pragma once
// The quick inheritance tax of one acquirer outside the return, by year of
// death, taxed acquisition and relation. It loads the tax parameters of the
// chosen year and puts the program's tax year back on every way out.
#include <optional>

#include "ui/screens/tools/calc/snelleerfbelasting.h"
#include "ui/screens/tools/gui/rekenhulpdialoog.h"

class TZylComboBox;

class TfErfbelasting : public TRekenhulpDialoog {
  Q_OBJECT
 public:
  explicit TfErfbelasting(QWidget* eigenaar);
  ~TfErfbelasting() override;
  void Initialiseer(std::intptr_t startParameter) override;
  void UpdateTekst() override;
  TZylComboBox* Relatie() const { return cbRelatie_; }

 protected:
  bool Bereken() override;
  void NaTonen() override;
  void NaVerbergen() override;

 private:
  void cbRelatieClick(int positie);
  void ZetSchijven();

  TZylComboBox* cbRelatie_ = nullptr;
  std::optional<TTariefjaarBewaarder> tariefjaar_;
  bool vullen_ = false;
};
