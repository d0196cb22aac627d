#pragma once
// Styling every control of a window by its class with the program's font
// and colours, with a font size fitted by measuring text.
#include <string>

#include "foundation/tcolor.h"

class QWidget;
class TKolomGrid;

namespace ZylForms {

// The colours come from the colour scheme's variables (kleurschema.h):
// KleurTekst, KleurMuisOver, KleurKnop, KleurGeselecteerd, KleurPaneel and
// KleurAchtergrond; a switched-off text takes the fainter form of its
// switched-on colour (wtAlgAll::UitgeschakeldeKleur).
// Fixed colours: input fields and the coloured panel areas.
inline constexpr TColor KleurInvoerVeld = 0xFFFFFF;
inline constexpr TColor KleurVlak = 0xE0E0E0;

// The largest size at most `grootte` whose ten nines are no wider than the
// reference font's at `grootte` (Arial, or Courier New for that name), at
// the screen's pixels per inch. A failure is reported; the result is then
// the requested size.
int CalcFontSize(int grootte, const std::string& naam);
// The size the class styling gives a base size in this font (CalcFontSize,
// measured once for the same pair).
int KlasseGrootte(int grootte, const std::string& naam);
// How often CalcFontSize measured (the one-entry cache saves the rest).
int AantalFontMetingen();

// Styles every control under the parent by its class; containers are
// walked with the same size and name. The main window installs it as the
// styling that ZetOpmaak runs (screenprint.h).
void ZetOpmaakVanKlassen(QWidget* ouder, int grootte, const std::string& naam);
// A column grid: font 9 and fixed cells 8, the text colour, a grey border;
// black under the schemes "B" and "Z", else white.
void ZetGridOpmaak(TKolomGrid* grid, const std::string& naam);

}  // namespace ZylForms
