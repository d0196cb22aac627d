/*
 * Ties the lines of a calculator to the fields of the record that FictieGegevens() returns by
 * reference. The table in the constructor stores the addresses of those fields, so the record has
 * to outlive the dialog. The base class copies typed text into the record, calls Bereken and
 * reloads the controls. UpdateTekst then words three labels from the same record.
 */
#include "ui/screens/tools/gui/fictiedialoog.h"

#include <QLabel>

#include "platform/qt/qtcodec.h"
#include "ui/screens/tools/calc/fictieschuldigerkenning.h"

using R = TRekenhulpRegel;

TfFictieSchuldigErkenning::TfFictieSchuldigErkenning(QWidget* eigenaar)
    : TRekenhulpDialoog(eigenaar, "TfFictieSchuldigErkenning",
                        "Fictie bij niet voldoen rente-betalingseis schenking op papier") {
  TFictieGegevens& g = FictieGegevens();
  // The two kgErfbelasting lines become rows 0 and 1 of one grid, and so do the two kgVerrekenenSB
  // lines, because they stand next to each other; a line put between them would split the grid.
  // Column settings such as alleenLezen are taken from the first line of such a run and hold for
  // its later rows.
  BouwRegels({
      {.label = "Datum schenking op papier", .naam = "kgSchenkingsDatum", .soort = valDatumEE,
       .tekst = &g.FsSchenkingsdatum},
      {.label = "Overlijdensdatum", .naam = "kgOverlijdensdatum", .soort = valDatumEE, .tekst = &g.FsOverlijdensdatum},
      {.label = "of   looptijd (in jaren)", .naam = "kgLooptijd", .soort = valPosExt, .decimalen = 4,
       .maxWaarde = "100", .drijvend = &g.FsLooptijd},
      {.label = "Bedrag schenking op papier", .naam = "kgSchenkingsbedrag", .soort = valPosInt, .geheel = &g.FsBedrag},
      {.label = "Betaalde schenkbelasting/schenkingsrecht", .naam = "kgSchenkbelasting",
       .labelNaam = "lblSchenkBelastingRecht", .soort = valPosInt, .geheel = &g.FsSchenkbelasting},
      {.label = "Betaald op ", .naam = "kgDatumBetaald", .soort = valDatumEE, .tekst = &g.FsDatumBetaald},
      {.label = "Totale erfrechtelijke verkrijging", .naam = "kgErfbelasting", .soort = valInt,
       .geheel = &g.FsVerkrijging},
      {.label = "Verschuldigde erfbelasting", .naam = "kgErfbelasting", .soort = valInt, .geheel = &g.FsErfbelasting},
      {.control = R::Soort::CalcLabel, .label = "Fictieve verkrijging", .naam = "clFictieveVerkrijging",
       .soort = valInt, .geheel = &g.FsFictieveVerkrijging},
      {.label = "Te verrekenen schenkbelasting", .naam = "kgVerrekenenSB", .labelNaam = "lblMaxVerrekSB",
       .soort = valInt, .alleenLezen = true, .geheel = &g.FsTeVerrekenen},
      {.label = "Rente over te verrekenen schenkbelasting", .naam = "kgVerrekenenSB", .labelNaam = "lblRenteSB",
       .soort = valInt, .alleenLezen = true, .geheel = &g.FsRenteTeVerrekenen},
      {.control = R::Soort::CalcLabel, .label = "Verrekening inclusief rente", .naam = "clVerrekening",
       .soort = valInt, .geheel = &g.FsVerrekening},
  });
}

bool TfFictieSchuldigErkenning::Bereken() { return FsCalcPagina(FictieGegevens()); }

// The labels are found by the labelNaam given in the table, so a renamed label silently keeps its
// first text.
void TfFictieSchuldigErkenning::UpdateTekst() {
  TRekenhulpDialoog::UpdateTekst();
  const TFsLabels labels = FsLabels(FictieGegevens());
  if (QLabel* l = Label("lblSchenkBelastingRecht")) l->setText(platform::qt::toQString(labels.SchenkBelastingRecht));
  if (QLabel* l = Label("lblMaxVerrekSB")) l->setText(platform::qt::toQString(labels.MaxVerrekSB));
  if (QLabel* l = Label("lblRenteSB")) l->setText(platform::qt::toQString(labels.RenteSB));
}
