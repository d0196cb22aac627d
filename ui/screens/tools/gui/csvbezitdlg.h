#pragma once
// The three-page wizard that appends estate items from a CSV file as
// estate lines ("Importeren Bezit uit CSV ...").
#include "ui/screens/tools/gui/csvwizard.h"

class QLabel;
class QRadioButton;

class TCSVParser_Bezit_Dlg : public TCsvImportWizard {
  Q_OBJECT
 public:
  explicit TCSVParser_Bezit_Dlg(QWidget* eigenaar);
  // Item 1 of "Importeren": overwrite the lines of the imported rubrics.
  void ZetOverschrijven(bool overschrijven);

 protected:
  csvimport::TValidatie Valideer() override;
  bool Importeren() override;
  const char* ValidatieOkTekst() const override { return "Data is klaar voor import"; }
  const char* VoltooidTekst() const override { return "Importeren van Bezit-gegevens uit CSV voltooid"; }
  const char* GeenSelectieTekst() const override { return "Geen geselecteerd record gevonden"; }
  std::string VerwijderVraag(int aantal) const override;
  void showEvent(QShowEvent* e) override;

 private:
  QRadioButton* toevoegen_ = nullptr;
  QRadioButton* overschrijven_ = nullptr;
  QLabel* lbCountPeriode1_ = nullptr;
};
