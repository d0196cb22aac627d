/*
 * Ties each wizard's class name to a function that builds a new dialog for a given owner, so
 * callers need only the name.
 */
#include "ui/screens/tools/gui/csvimportdialogen.h"

#include "ui/screens/tools/gui/csvbezitdlg.h"
#include "ui/screens/tools/gui/csvpersonaliadlg.h"

void RegistreerCsvImport(const TRekenhulpRegistratie& registreer) {
  registreer("TCSVParser_Personalia_Dlg",
             [](QWidget* eigenaar) -> TZylDlgForm* { return new TCSVParser_Personalia_Dlg(eigenaar); });
  registreer("TCSVParser_Bezit_Dlg", [](QWidget* eigenaar) -> TZylDlgForm* { return new TCSVParser_Bezit_Dlg(eigenaar); });
}
