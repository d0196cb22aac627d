#pragma once
// The framework's shared dialogs behind the plain layers' interface
// (foundation/formservices.h); the program installs them at start-up.
#include "foundation/formservices.h"

class QWidget;

namespace ZylForms {

class TFormDienstenQt : public IFormDiensten {
 public:
  void ToonResultaten(const std::vector<std::string>& lijst, const std::string& titel) override;
  int MaakKeuze(const std::string& toelichting, const std::string& titel, const std::vector<std::string>& keuzes,
                bool verplicht, int startIndex, std::string& gekozen) override;
  bool ComboKeuze(const std::string& caption, const std::string& titel, const std::string& uitleg,
                  const std::vector<std::string>& lijst, int& index) override;
  void InitVoortgang(const std::string& melding, int max, bool toonStop) override;
  void ZetVoortgang(int positie) override;
  void SluitVoortgang() override;
  void ZandloperAan() override;
  void ZandloperUit() override;

 private:
  int zandloper_ = 0;
};

// A message box placed as every dialog is (PlaatsDialoog): centred on its
// owner and inside the screen.
void PlaatsMelding(QWidget* box);
// Installs the framework's dialogs, the message boxes' placement and that
// of every other dialog (PlaatsElkeDialoog) for the run of the program.
void InstalleerFormDiensten();

}  // namespace ZylForms
