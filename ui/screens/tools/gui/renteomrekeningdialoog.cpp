/*
 * Converts between a simple and a compound interest rate in a dialog whose lines are bound to one
 * shared record, RenteOmrekeningGegevens(). Bereken hands that same record to RsCalcPagina, and
 * the result line shows its RsResultaat. The caption of the result is taken from the record too,
 * so it is set again after the base has initialised or refreshed the texts.
 */
#include "ui/screens/tools/gui/renteomrekeningdialoog.h"

#include <QLabel>

#include "platform/qt/qtcodec.h"
#include "ui/screens/tools/calc/renteomrekening.h"

using R = TRekenhulpRegel;

TfRenteEnkelvSameng::TfRenteEnkelvSameng(QWidget* eigenaar)
    : TRekenhulpDialoog(eigenaar, "TfRenteEnkelvSameng", "Renteberekening: enkelvoudig naar en van samengesteld") {
  // The lines keep the addresses of these fields, so g must be a reference to the shared record
  // and never a local copy.
  TRenteOmrekeningGegevens& g = RenteOmrekeningGegevens();
  BouwRegels({
      {.label = "Rentepercentage", .naam = "kgRentePerc", .soort = valPosExt, .decimalen = 3, .na = "%",
       .drijvend = &g.RsRente},
      {.label = "Looptijd (in jaren)", .naam = "kgLooptijd", .soort = valPosExt, .decimalen = 4, .maxKars = 6,
       .drijvend = &g.RsLooptijd},
      {.label = "Enkelvoudig / samengesteld (e/s)", .naam = "kgEnkelvSameng", .soort = val1KarStr, .maxKars = 1,
       .toegestaan = "EeSs", .tekst = &g.RsSoort},
      {.label = "Startdatum", .naam = "kgStartDatum", .soort = valDatumEE, .tekst = &g.RsStartdatum},
      {.label = "Einddatum", .naam = "kgEinddatum", .soort = valDatumEE, .tekst = &g.RsEinddatum},
      {.control = R::Soort::CalcLabel, .label = "Samengesteld rentepercentage", .naam = "clRenteresult",
       .labelNaam = "lblRenteResult", .soort = valExt, .decimalen = 3, .drijvend = &g.RsResultaat},
  });
}

void TfRenteEnkelvSameng::Initialiseer(std::intptr_t startParameter) {
  TRekenhulpDialoog::Initialiseer(startParameter);
  ZetResultaatLabel();
}

bool TfRenteEnkelvSameng::Bereken() { return RsCalcPagina(RenteOmrekeningGegevens()); }

// Without the label nothing happens.
void TfRenteEnkelvSameng::ZetResultaatLabel() {
  if (QLabel* l = Label("lblRenteResult"))
    l->setText(platform::qt::toQString(RsResultaatLabel(RenteOmrekeningGegevens())));
}

void TfRenteEnkelvSameng::UpdateTekst() {
  TRekenhulpDialoog::UpdateTekst();
  ZetResultaatLabel();
}
