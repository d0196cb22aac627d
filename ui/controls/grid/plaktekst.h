#pragma once
// The paste text of the column grid, without widgets: cells separated by
// TAB, every row ended by CR LF (the form a spreadsheet puts on the
// clipboard). Cleaning, cutting into pieces, the size of the block a text
// covers, and the piece-to-raw-text step of one cell.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/grid/coldata.h"

namespace KolSGrid {

// Clipboard text (UTF-16) to a Windows-1252 paste text: TAB, CR, LF and
// every character with a Windows-1252 form from the blank up are kept, the
// rest goes; then the line ends are made CR LF (a lone LF or a lone CR is
// a line end too).
std::string PlakTekstVanKlembord(std::u16string_view tekst);
// The same cleaning of a text that is already Windows-1252.
std::string SchoonPlakTekst(std::string_view tekst);

// True when the (clean) text holds no TAB and no CR: one value.
bool IsEnkeleWaarde(const std::string& tekst);

// One piece of a paste text: its offset from the start cell and its text.
struct TPlakStuk {
  int kolom = 0;
  int rij = 0;
  std::string tekst;
};
// Cuts a clean text into pieces, row by row; a last line without CR LF is
// a row too, an empty rest after the last CR LF is none.
std::vector<TPlakStuk> SplitsPlakTekst(const std::string& tekst);

// The block a clean text covers: width 1 + the TABs of the first line,
// height the number of lines (at least 1).
struct TBlokMaat {
  int breedte = 1;
  int hoogte = 1;
};
TBlokMaat PlakBlokMaat(const std::string& tekst);

// Rows of cell texts as paste text (TAB between cells, CR LF after every
// row, the last one included).
std::string MaakPlakTekst(const std::vector<std::vector<std::string>>& rijen);

// A piece made ready for a cell of the given column: the input text of the
// piece (what typing would give: numbers rounded to the column's decimals,
// characters the column does not allow dropped, accents folded for
// valTekst), then its raw text. geweigerd: the piece held non-blank
// characters but nothing of it is left.
struct TStukInvoer {
  std::string raw;
  bool geweigerd = false;
};
TStukInvoer StukNaarRuw(const std::string& stuk, const TColObject& kolom, int maxKars);

}  // namespace KolSGrid
