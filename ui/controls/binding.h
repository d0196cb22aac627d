#pragma once
// What a control must offer to be bound to a variable of the return (or of
// its form) through the binding list (varlist.h). Every bound control kind
// implements IGebondenControl; the column grid implements IGebondenGrid,
// whose cells are bound one by one and numbered by the grid.
#include <cstdint>

#include "foundation/valuekinds.h"

class QWidget;

namespace wtAlg32 {

// How a load treats a disabled control.
enum class LaadRegel : std::uint8_t {
  LaadUitgeschakeld,    // loaded while disabled (calc label, radio group)
  TijdelijkInschakelen  // enabled for the load, then disabled again
};

class IGebondenControl {
 public:
  virtual ~IGebondenControl() = default;
  // The control's widget (its Enabled state decides whether it stores).
  virtual QWidget* BindingWidget() = 0;
  // Written by the binding before the item is added; the control passes it
  // to BewaarControlWaarde when the user finishes an input. Grids keep
  // ItemOffset instead and ignore this.
  virtual void ZetBindingNummer(int nummer) = 0;
  // Shows a value; (kolom, rij) name the cell of a grid, 0 for others.
  // Throws the control's error when the record's kind does not fit.
  virtual void LaadWaarde(int kolom, int rij, const TWaardeRec& waarde) = 0;
  // Reads the value back; false when the control never stores (a label).
  virtual bool LeesWaarde(int kolom, int rij, TWaardeRec& waarde) = 0;
  virtual LaadRegel Laadregel() const { return LaadRegel::TijdelijkInschakelen; }
  // The binding's value type of a control bound without a grid column
  // (the label's and the combo box's HetType); others give theirs through
  // the binding routine.
  virtual TvalType GebondenType() const { return valTekst; }
  // Non-null for a column grid.
  virtual class IGebondenGrid* AlsGrid() { return nullptr; }
};

// Grid numbering of bound cells.
enum class TNummerStyle : std::uint8_t { nsHorz, nsVert };

class IGebondenGrid : public IGebondenControl {
 public:
  IGebondenGrid* AlsGrid() override { return this; }
  void ZetBindingNummer(int) override {}
  // The value kind of a column (its Validatie).
  virtual TvalType KolomValidatie(int kolom) const = 0;
  // The binding number of a cell: with nsHorz ItemOffset + rij x
  // KolomCount + kolom, with nsVert ItemOffset + the column's own offset +
  // rij.
  virtual int GetVarIndex(int kolom, int rij) const = 0;
  virtual int ItemOffset() const = 0;
  virtual void ZetItemOffset(int offset) = 0;
  // Can take the focus, is active and not every column is read-only.
  virtual bool IsInvoerbaar() const = 0;
};

}  // namespace wtAlg32
