#pragma once
// The column grid as the print dialogs use it: a TKolomGrid that the form
// framework also knows as its grid (so "let the active control finish its
// input" checks the cell, and the focus lands on the first cell), with
// helpers for the small one-column grids of the dialogs.
#include <string>

#include "ui/controls/grid/kolomgrid.h"
#include "ui/framework/forms/controlinterfaces.h"

class TDialoogGrid : public TKolomGrid, public ZylForms::IKolomGrid {
  Q_OBJECT
 public:
  explicit TDialoogGrid(QWidget* parent = nullptr);

  // ---- The form framework's grid ----
  void BeeindigInvoer() override { ControleerCelNummer(); }
  void GaNaarCel(int kolom, int rij) override { TKolomGrid::GaNaarCel(kolom, rij); }
  bool IsInvoerbaar() const override { return TKolomGrid::IsInvoerbaar(); }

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
