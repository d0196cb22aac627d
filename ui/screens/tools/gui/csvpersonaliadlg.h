#pragma once
// The two-page wizard that imports the deceased, the surviving partner and
// the acquirers from a CSV file ("Importeren Personalia uit CSV ...").
#include "ui/screens/tools/gui/csvwizard.h"

class TCSVParser_Personalia_Dlg : public TCsvImportWizard {
  Q_OBJECT
 public:
  explicit TCSVParser_Personalia_Dlg(QWidget* eigenaar);

 protected:
  csvimport::TValidatie Valideer() override;
  bool Importeren() override;
  const char* ValidatieOkTekst() const override { return "Personalia-gegevens zijn klaar om te importeren"; }
  const char* VoltooidTekst() const override { return "Importeren van Personalia-gegevens uit CSV voltooid"; }
  const char* GeenSelectieTekst() const override { return "Geen geselecteerde regel gevonden"; }
  std::string VerwijderVraag(int aantal) const override;
};
