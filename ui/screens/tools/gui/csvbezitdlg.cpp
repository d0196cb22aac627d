/*
 * The last step of the wizard that imports estate lines into the open return, either added to the
 * existing ones or replacing them. The base wizard supplies the preview and its checks; this class
 * adds the choice of mode and the import itself. An import validates again, asks for confirmation,
 * has a complete plan made and only then applies it, so each way of stopping before that point
 * leaves the return as it was.
 */
#include "ui/screens/tools/gui/csvbezitdlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/texts.h"
#include "foundation/valuekinds.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/waitcursor.h"
#include "ui/screens/tools/csv/csvbezit.h"
#include "ui/screens/tools/gui/opmerkdlg.h"

namespace {
// Both texts serve as button caption and as quotation in the confirmation question, so the user
// reads the same words twice.
const char* const kToevoegen = "Toevoegen aan reeds ingevulde gegevens";
const char* const kOverschrijven = "Overschrijven gegevens (alle ingevulde gegevens gaan verloren)";
}  // namespace

TCSVParser_Bezit_Dlg::TCSVParser_Bezit_Dlg(QWidget* eigenaar)
    : TCsvImportWizard(eigenaar, "TCSVParser_Bezit_Dlg", "Importeren externe gegevens Bezit in huidig bestand", 3,
                       csvimport::BezitKolommen(), csvimport::BezitVerwacht(), "Importeren_uit_CSV_Bezit") {
  QWidget* p = NieuwePagina("Importeren");
  auto* groep = new QGroupBox(QStringLiteral("Importeren"), p);
  groep->setObjectName(QStringLiteral("rgImportMode"));
  toevoegen_ = new QRadioButton(QString::fromLatin1(kToevoegen), groep);
  toevoegen_->setObjectName(QStringLiteral("rgImportMode0"));
  // Adding is the default, so existing lines are lost only after a deliberate choice.
  toevoegen_->setChecked(true);
  overschrijven_ = new QRadioButton(QString::fromLatin1(kOverschrijven), groep);
  overschrijven_->setObjectName(QStringLiteral("rgImportMode1"));
  auto* gl = new QVBoxLayout(groep);
  gl->addWidget(toevoegen_);
  gl->addWidget(overschrijven_);
  lbCountPeriode1_ = new QLabel(p);
  lbCountPeriode1_->setObjectName(QStringLiteral("lbCountPeriode1"));
  auto* regels = new QHBoxLayout;
  regels->addWidget(new QLabel(QStringLiteral("Reeds ingevoerde regels"), p));
  regels->addWidget(lbCountPeriode1_);
  regels->addStretch(1);
  auto* kop = new QHBoxLayout;
  kop->addWidget(new QLabel(QStringLiteral("Importeer gegevens"), p));
  kop->addStretch(1);
  kop->addWidget(PaginaLabel(p, 3));
  auto* l = new QVBoxLayout(p);
  l->addLayout(kop);
  l->addWidget(groep);
  l->addLayout(regels);
  l->addStretch(1);
}

void TCSVParser_Bezit_Dlg::showEvent(QShowEvent* e) {
  TCsvImportWizard::showEvent(e);
  // The count is read at each showing, as the return may have changed since the dialog was built.
  // It shows one less than the stored number, never below 0: 5 gives 4, and both 1 and 0 give 0.
  lbCountPeriode1_->setText(QString::number(std::max(0, returndata::aangifte().AantalSpecificatieregels - 1)));
}

// Checking one button clears the other, because radio buttons with the same parent exclude each
// other in Qt.
void TCSVParser_Bezit_Dlg::ZetOverschrijven(bool overschrijven) {
  (overschrijven ? overschrijven_ : toevoegen_)->setChecked(true);
}

std::string TCSVParser_Bezit_Dlg::VerwijderVraag(int aantal) const {
  return "Verwijderen " + std::to_string(aantal) + " geselecteerde records?";
}

csvimport::TValidatie TCSVParser_Bezit_Dlg::Valideer() { return csvimport::ValideerBezit(Voorbeeld()); }

bool TCSVParser_Bezit_Dlg::Importeren() {
  // Rows can be ticked or removed after an earlier check, so the preview is validated again right
  // before its values are used.
  if (!Valideren()) return false;
  const int n = AantalTeImporteren();
  // A negative number means there is nothing to go on with, and it must not reach the casts to
  // size_t below, where it would become a huge row count.
  if (n < 0) return false;
  const bool overschrijven = overschrijven_->isChecked();
  std::string vraag = "Importeren van gegevens (" + std::to_string(n) + " regels) via \"" +
                      (overschrijven ? kOverschrijven : kToevoegen) + "\".";
  if (overschrijven) {
    // Looks at the same first n rows that the plan will use, so the question names the categories
    // that these rows touch.
    const auto codes = csvimport::TeImporterenRubrieken(Voorbeeld(), static_cast<std::size_t>(n));
    std::string lijst;
    for (const std::string& c : codes) lijst += (lijst.empty() ? "" : ", ") + c;
    if (!lijst.empty()) vraag += " De bestaande regels van rubriek " + lijst + " worden eerst verwijderd.";
  }
  vraag += " Doorgaan?";
  // Anything but OK ends here, before a plan exists.
  if (StrTypes::ToonBericht(vraag, StrTypes::mtConfirmation, platform::mbOKCancel) != platform::mrOk) return false;
  returndata::ReturnData& rd = returndata::aangifte();
  // Declared outside the block so that it outlives the wait cursor, whose scope ends before a
  // message window can open.
  csvimport::TPlan plan;
  {
    ZylControls::TWachtCursor wacht;
    plan = csvimport::MaakPlanBezit(Voorbeeld(), static_cast<std::size_t>(n), overschrijven, rd);
  }
  // A refused plan carries no writes, so the user can correct the rows and try again on an
  // unchanged return.
  if (!plan.ok) {
    MeldFoutVenster(plan.weigering);
    return false;
  }
  csvimport::PasToe(plan, rd);
  // Both flags are set only after the writes, so a cancelled or refused import does not mark the
  // return as changed.
  geimporteerd_ = true;
  GegevensGewijzigd = true;
  ToonOpmerkingen(this, plan.opmerkingen);
  return true;
}
