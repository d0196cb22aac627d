/*
 * Adds a lower-case setting per column to the column grid, and reaches the notebook's pages by
 * std::string name. ZetKleineLetter records the setting, and LeesWaarde consults it through
 * KleineLetter after the base class has read a value.
 */
#include "ui/screens/paginatabel/schermcontrols.h"

#include "platform/qt/qtcodec.h"

namespace paginatabel {

// Only A to Z change; accented Windows-1252 bytes stay as they are.
std::string KleineLetters(std::string tekst) {
  for (char& c : tekst)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return tekst;
}

TSchermGrid::TSchermGrid(QWidget* parent) : TKolomGrid(parent) {}

void TSchermGrid::ZetKleineLetter(int kolom, bool aan) {
  if (kolom < 0) return;
  // Grows only as far as needed: setting column 3 first makes four flags, the new ones false.
  if (static_cast<std::size_t>(kolom) >= kleineLetter_.size()) kleineLetter_.resize(static_cast<std::size_t>(kolom) + 1);
  kleineLetter_[static_cast<std::size_t>(kolom)] = aan;
}

bool TSchermGrid::KleineLetter(int kolom) const {
  return kolom >= 0 && static_cast<std::size_t>(kolom) < kleineLetter_.size() &&
         kleineLetter_[static_cast<std::size_t>(kolom)];
}

bool TSchermGrid::LeesWaarde(int kolom, int rij, TWaardeRec& waarde) {
  const bool gelezen = TKolomGrid::LeesWaarde(kolom, rij, waarde);
  if (gelezen && KleineLetter(kolom)) waarde.Tekst = KleineLetters(waarde.Tekst);
  return gelezen;
}

void TSchermGrid::GaNaarCel(int kolom, int rij) {
  // rij counts from the first row under the fixed ones: with one fixed row, rij 0 is grid row 1.
  const int r = rij + FixedRows();
  if (kolom >= 0 && kolom < KolomCount() && r < RowCount()) FocusCell(kolom, r, true);
}

std::vector<std::string> TSchermNotebook::PaginaNamen() const {
  std::vector<std::string> namen;
  for (const QString& p : Pages()) namen.push_back(platform::qt::fromQString(p));
  return namen;
}

void TSchermNotebook::ToonPagina(const std::string& naam) { SetActivePage(platform::qt::toQString(naam)); }

}  // namespace paginatabel
