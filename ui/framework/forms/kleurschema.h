#pragma once
// The colour schemes of the user interface: ten program-wide colour
// variables (0x00BBGGRR) and the table that fills them for a scheme letter.
// The main window selects a scheme (SetKleur); the control styling, the
// label styles, the tab set and the navigation tree read the variables.
// User-interface thread only.
#include <optional>

#include "foundation/tcolor.h"

class QPalette;
class QWidget;

extern TColor KleurAchtergrond;   // main window, screens, boxed groups
extern TColor KleurGeselecteerd;  // selected tab, expanded/selected tree item
extern TColor KleurPaneel;        // panels, tab set background, tree colour
extern TColor KleurKnop;          // unselected tabs, tree background
extern TColor KleurTekst;
extern TColor KleurGrijzeTekst;  // kept with the scheme; switched-off texts take UitgeschakeldeKleur
extern TColor KleurKop;           // heading label styles
extern TColor KleurLink;          // link label style
extern TColor KleurAttentie;      // attention label style
extern TColor KleurMuisOver;      // text under the mouse

namespace ZylForms {

// One row of the scheme table.
struct TKleurRij {
  TColor Achtergrond, Geselecteerd, Paneel, Knop, Tekst, GrijzeTekst, Kop, Link, Attentie,
      MuisOver;
  bool operator==(const TKleurRij&) const = default;
};

// The row of a scheme letter: the first table with more than 256 colours,
// the second otherwise. Scheme "S" reads the system colours from the
// palette. No value for a letter without a row.
std::optional<TKleurRij> KleurRijVoor(char letter, bool meerDan256Kleuren, const QPalette& palet);

// The present values of the ten variables, and setting all ten at once
// (the controls' panel-area and control colours follow).
TKleurRij HuidigeKleuren();
void ZetKleuren(const TKleurRij& rij);

// Gives the label styles their colours from the variables.
void ZetLabelKleurenUitSchema();

// Gives an area (the main window, a screen) the scheme's colours: the
// background, and a text colour for what stands on it, on the input
// fields' white and on the platform's buttons that stands out clearly from
// each (the scheme's text colour where it does, else black or white), in
// a fainter form for what is switched off. Every control under the area
// without colours of its own takes them over, also one made later. The
// class styling (ZetOpmaak) then gives the program's own controls their
// colours.
void PasKleurenToe(QWidget* gebied);

}  // namespace ZylForms
