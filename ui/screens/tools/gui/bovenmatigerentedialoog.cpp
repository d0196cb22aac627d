/*
 * Connects the excess-interest calculator's form to its calculation data. The rows are bound by
 * pointer to the data that BovenmatigeRenteGegevens returns, so input and results pass through the
 * same fields; the rate alone goes through a member of the dialog, because a change to it has to
 * be noticed. Each computation first carries over a changed rate, then calculates with dates from
 * the open return and takes the resulting rate back for display. Updating the text also refreshes
 * which fields are open and whether the notice shows.
 */
#include "ui/screens/tools/gui/bovenmatigerentedialoog.h"

#include <QLabel>
#include <cmath>

#include "foundation/strtypes.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/schermwandelingen.h"
#include "ui/screens/tools/calc/bovenmatigerente.h"
#include "ui/screens/tools/gui/aangiftegegevens.h"

using R = TRekenhulpRegel;

TfBovenmatigeRente::TfBovenmatigeRente(QWidget* eigenaar)
    : TRekenhulpDialoog(eigenaar, "TfBovenmatigeRente", "Bovenmatige rente-berekening (SW 1956, art. 9 lid 2)") {
  TBovenmatigeRenteGegevens& g = BovenmatigeRenteGegevens();
  // The copy must be filled before the first computation; left at 0 it would look like a newly
  // typed rate and replace the stored one.
  renteInvoer_ = g.BrRente;
  BouwRegels({
      {.label = "Gegevens langstlevende koppelen met aangifte?  (j/n)", .naam = "kgKoppelenAangifteJN",
       .soort = val1KarStr, .maxKars = 1, .toegestaan = "jnJN", .tekst = &g.BrKoppelen},
      {.label = "Eerste overlijden", .labelNaam = "lEersteOverlijden"},
      {.label = "Overlijdensdatum", .naam = "kgOverlijdensdatumES", .soort = valDatumEE,
       .tekst = &g.BrEersteOverlijden},
      {.label = "Geboortedatum langstlevende", .naam = "kgGeboortedatumLL", .soort = valDatumEE,
       .tekst = &g.BrGeboortedatumLL},
      {.label = "Geslacht (v/m)", .naam = "kgGeslachtLL", .soort = val1KarStr, .maxKars = 1, .toegestaan = "MmVv",
       .tekst = &g.BrGeslacht},
      {.label = "Enkelvoudig rentepercentage", .naam = "kgRentePerc", .soort = valPosExt, .decimalen = 3,
       .na = "%", .nulTonen = false, .drijvend = &renteInvoer_},
      {.label = "Onderbedelingsvordering", .naam = "kgVordering", .soort = valPosInt, .geheel = &g.BrVordering},
      {.label = "Tweede overlijden", .labelNaam = "lTweedeOverlijden"},
      {.label = "Overlijdensdatum", .naam = "kgOverlijdensdatumLL", .soort = valDatumEE, .tekst = &g.BrOverlijdenLL},
      {.control = R::Soort::CalcLabel, .label = "Waarde vordering obv enkelvoudige rente",
       .naam = "clWaardeVorderingER", .soort = valInt, .geheel = &g.BrWaardeEnkelvoudig},
      {.control = R::Soort::CalcLabel, .label = "Waarde vordering obv 6% samengestelde rente",
       .naam = "clWaardeVorderingSR6", .soort = valInt, .geheel = &g.BrWaardeSamengesteld},
      {.control = R::Soort::CalcLabel, .label = "Bovenmatige rente", .naam = "clBovenmRente", .soort = valInt,
       .geheel = &g.BrBovenmatigeRente},
  });
  // The notice starts empty and hidden; UpdateTekst finds it again by this name.
  QLabel* melding = VoegRegelToe("lVoorlopigeTabel", "");
  melding->setVisible(false);
}

void TfBovenmatigeRente::Initialiseer(std::intptr_t startParameter) {
  TRekenhulpDialoog::Initialiseer(startParameter);
  ZetInvoerbaar();
}

void TfBovenmatigeRente::ZetInvoerbaar() {
  // Both "j" and "J" lock the two fields; any other answer, an empty one included, leaves them
  // open.
  const bool vrij = StrTypes::KleineLetters(BovenmatigeRenteGegevens().BrKoppelen) != "j";
  // These names must stay equal to those given to the rows in the constructor, as they are the
  // only link to the two fields.
  wtAlg32::ZetControlsEnabled(vrij, {Grid("kgGeboortedatumLL"), Grid("kgOverlijdensdatumLL")});
}

// A stored rate of 4.1234 comes back from the grid as 4.123; the difference of 0.0004 is under the
// threshold, so the full value is kept. Typing 4.125 differs by 0.0016 and is taken as a new rate.
bool TfBovenmatigeRente::Bereken() {
  TBovenmatigeRenteGegevens& g = BovenmatigeRenteGegevens();
  // A rate typed or emptied since the last computation. The grid stores
  // its cell again when it is left, rounded to its three decimals: that is
  // the rate shown, not a new one.
  if (std::fabs(renteInvoer_ - g.BrRente) >= 0.0005L) BrZetRente(g, renteInvoer_);
  const bool gelukt =
      BrBerekenAlles(g, RekenhulpOverlijdensdatum(), RekenhulpGeboortedatumOverledene());
  // Taken back even when the calculation fails, so that the next comparison starts from the rate
  // now stored and does not mistake an old copy for typing.
  renteInvoer_ = g.BrRente;
  return gelukt;
}

void TfBovenmatigeRente::UpdateTekst() {
  TRekenhulpDialoog::UpdateTekst();
  ZetInvoerbaar();
  if (QLabel* melding = Label("lVoorlopigeTabel")) {
    const std::string tekst = BrVoorlopigMelding(BovenmatigeRenteGegevens());
    melding->setText(platform::qt::toQString(tekst));
    // The label was built without text, so its size has to follow each new notice.
    melding->adjustSize();
    melding->setVisible(!tekst.empty());
  }
}
