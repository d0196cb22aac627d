#pragma once
// The column grid as the print dialogs use it: a TKolomGrid with helpers
// for the small one-column grids of the dialogs.
#include <string>

#include "ui/controls/grid/kolomgrid.h"

class TDialoogGrid : public TKolomGrid {
  Q_OBJECT
 public:
  explicit TDialoogGrid(QWidget* parent = nullptr);

  // One column of rijen rows of kind soort; the grid takes the cells' size.
  void MaakKolom(TvalType soort, int rijen, int breedte);
  // An integer column of at most cijfers digits in the range van .. tot.
  void MaakGetalKolom(int cijfers, int van, int tot, int breedte);
  // A text column of rijen rows of at most maxKars characters.
  void MaakTekstKolom(int rijen, int maxKars, int breedte);
  // A column of yes/no answers (j/n).
  void MaakJaNeeKolom(int rijen, int breedte);
  // The trimmed text of a cell as shown.
  std::string Tekst(int rij) const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Afmeten(int rijen, int breedte);
  // The grid exactly around its cells.
  void OmCellen();
  int rijen_ = 0;
};
