#include "print/dialogs/dialooggrid.h"

#include "foundation/texts.h"

TDialoogGrid::TDialoogGrid(QWidget* parent) : TKolomGrid(parent) {}

void TDialoogGrid::Afmeten(int rijen, int breedte) {
  SetDefaultColWidth(breedte);
  rijen_ = rijen;
  OmCellen();
}

void TDialoogGrid::OmCellen() {
  const int lijn = GridLineWidth();
  // The cells as they are laid out and the grid line right of and under
  // each: the left and top border lie a line outside the grid (its border
  // strip), so the borders close around the cells with nothing beyond.
  int b = 0, h = 0;
  for (int k = 0; k < KolomCount(); ++k) b += GetColWidths(k) + lijn;
  for (int r = 0; r < rijen_ + FixedRows(); ++r) h += GetRowHeights(r) + lijn;
  if (size() != QSize(b, h)) setFixedSize(b, h);
}

void TDialoogGrid::showEvent(QShowEvent* e) {
  // The grid may fit its cells to the screen when it first shows.
  TKolomGrid::showEvent(e);
  OmCellen();
}

void TDialoogGrid::MaakKolom(TvalType soort, int rijen, int breedte) {
  SetKolomCount(1);
  SetFixedRows(0);
  SetRijCount(rijen);
  Kolom(0).SetValidatie(soort);
  Loaded();
  Afmeten(rijen, breedte);
}

void TDialoogGrid::MaakGetalKolom(int cijfers, int van, int tot, int breedte) {
  SetKolomCount(1);
  SetFixedRows(0);
  SetRijCount(1);
  TColObject& k = Kolom(0);
  k.SetValidatie(valPosInt);
  k.SetMaxKars(cijfers);
  k.SetMinValueStr(std::to_string(van));
  k.SetMaxValueStr(std::to_string(tot));
  k.SetDisplayNul(true);
  Loaded();
  Afmeten(1, breedte);
}

void TDialoogGrid::MaakTekstKolom(int rijen, int maxKars, int breedte) {
  SetKolomCount(1);
  SetFixedRows(0);
  SetRijCount(rijen);
  TColObject& k = Kolom(0);
  k.SetValidatie(valTekst);
  k.SetMaxKars(maxKars);
  Loaded();
  Afmeten(rijen, breedte);
}

void TDialoogGrid::MaakJaNeeKolom(int rijen, int breedte) { MaakKolom(valJN, rijen, breedte); }

std::string TDialoogGrid::Tekst(int rij) const { return StrTypes::Trim(Cells(0, rij)); }
