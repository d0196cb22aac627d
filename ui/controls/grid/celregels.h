#pragma once
// What the column grid does with a cell's text, as plain functions of the
// column definition: display text to raw text, the check of a raw text and
// the typing rules of one character.
#include <cstdint>
#include <string>

#include "ui/controls/grid/coldata.h"

namespace KolSGrid {

// Normalises a typed or shown number to digits, one ',' and a leading '-':
// up to three leading non-number characters (a currency) go, blanks, '%'
// and '.' go, leading zeros go, decimals past `decimalen` are cut off. A
// text that is no number comes back unchanged.
std::string NormaliseerGetal(const std::string& tekst, int decimalen);

// The raw (editing) text of a cell text in the given column.
std::string StripString(const std::string& tekst, const TColObject& kolom);

// Checks a raw text: 0 when it is accepted, else the error number 1..8;
// foutTekst gets the message and the detail.
std::uint8_t ControleerWaarde(const std::string& raw, const TColObject& kolom, std::string& foutTekst);

// The message box text of an error number with its detail.
std::string FoutMelding(int nummer, const std::string& detail);

// The decision on one typed character (already in Windows-1252).
struct TTypActie {
  enum Soort : std::uint8_t {
    Doorlaten,      // the editor handles `teken`
    Weigeren,       // dropped with a beep
    Negeren,        // dropped without a beep
    VulJaar         // the cell becomes "01/01-31/12"
  } soort = Doorlaten;
  char teken = 0;             // the character to insert (it may be changed)
  bool leegmaken = false;     // the cell is emptied first
  bool controleTeken = false; // a character that passes without the checks
};
// huidig: the cell's text after a selection is removed.
TTypActie BeoordeelTeken(char c, const TColObject& kolom, const std::string& huidig);

}  // namespace KolSGrid
