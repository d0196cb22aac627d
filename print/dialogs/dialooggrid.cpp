#include "print/dialogs/dialooggrid.h"

#include "foundation/texts.h"

TDialoogGrid::TDialoogGrid(QWidget* parent) : TKolomGrid(parent) {}

void TDialoogGrid::Afmeten(int rijen, int breedte) {
  SetDefaultColWidth(breedte);
  const int lijn = GridLineWidth();
  const int hoogte = DefaultRowHeight();
  // The cells plus the grid lines and the border on each side.
  setFixedSize(breedte + 2 * lijn + 4, rijen * (hoogte + lijn) + lijn + 4);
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
