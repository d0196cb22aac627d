/*
 * Checks previewed CSV rows against the partner situation in the return and writes them into it;
 * reading, preview and page control come from the base class. The import runs in a fixed order:
 * validation, row limit, confirmation, plan, apply. PasToe therefore only gets a plan that was
 * accepted.
 */
#include "ui/screens/tools/gui/csvpersonaliadlg.h"

#include <QLayout>
#include <QToolButton>

#include "foundation/texts.h"
#include "foundation/valuekinds.h"
#include "returndata/calc/personalia.h"
#include "returndata/records/scalarfields.h"
#include "ui/controls/waitcursor.h"
#include "ui/screens/tools/csv/csvpersonalia.h"

TCSVParser_Personalia_Dlg::TCSVParser_Personalia_Dlg(QWidget* eigenaar)
    : TCsvImportWizard(eigenaar, "TCSVParser_Personalia_Dlg", "Importeren externe gegevens Personalia in huidig bestand",
                       2, csvimport::PersonaliaKolommen(), csvimport::PersonaliaVerwacht(),
                       "Importeren_uit_CSV_Personalia") {
  auto* import = new QToolButton(VoorbeeldPagina());
  import->setObjectName(QStringLiteral("sbImport"));
  import->setText(QStringLiteral("Importeren"));
  // The base constructor has already built this layout, so the button lands at its right end,
  // after the stretch and the page label.
  if (auto* l = VoorbeeldPagina()->findChild<QLayout*>("knoppenPreview")) l->addWidget(import);
  connect(import, &QToolButton::clicked, this,
          [this] { ZylForms::Afgeschermd("Importeren", [this] { sbImportClick(); }); });
}

std::string TCSVParser_Personalia_Dlg::VerwijderVraag(int aantal) const {
  return "Verwijderen van " + std::to_string(aantal) + " geselecteerde regels?";
}

csvimport::TValidatie TCSVParser_Personalia_Dlg::Valideer() {
  return csvimport::ValideerPersonalia(Voorbeeld(),
                                       returndata::aangifte().AangifteTeksten.get(returndata::Tekst::Partnersituatie));
}

bool TCSVParser_Personalia_Dlg::Importeren() {
  // With two pages the preview is the last one, so Volgende leads straight to the import and skips
  // its own validation branch. This call enforces the check.
  if (!Valideren()) return false;
  const int n = AantalTeImporteren();
  if (n < 0) return false;
  if (StrTypes::ToonBericht("Importeren van gegevens (" + std::to_string(n) + " regels). Doorgaan?",
                            StrTypes::mtConfirmation, platform::mbOKCancel) != platform::mrOk)
    return false;
  returndata::ReturnData& rd = returndata::aangifte();
  csvimport::TPlan plan;
  {
    ZylControls::TWachtCursor wacht;
    plan = csvimport::MaakPlanPersonalia(Voorbeeld(), static_cast<std::size_t>(n), rd);
  }
  // A refused plan stops here, before PasToe and before the return is flagged as changed.
  if (!plan.ok) {
    MeldFoutVenster(plan.weigering);
    return false;
  }
  csvimport::PasToe(plan, rd);
  // Tells bVolgendeClick that the dialog is closing.
  geimporteerd_ = true;
  GegevensGewijzigd = true;
  // The derived personal data at once; the main window recalculates the
  // rest when the screen refreshes.
  ZylForms::Afgeschermd("Personalia herberekenen", [] { BerekenPersonalia(); });
  return true;
}
