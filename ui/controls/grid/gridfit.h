#pragma once
// The one-time fit of a grid's first layout on a screen that is not at 96
// pixels per inch: the shown columns stretch to the control's width exactly
// and the control's height follows the scaled rows. Pure: sizes in pixels,
// without the grid lines.
#include <vector>

namespace KolBGrid32 {

// The walk of one axis: starting at the fixed boundary, cell by cell
// (size + line width) until a cell would cross the extent.
struct TAsInfo {
  int FixedGrens = 0;        // sum over the fixed cells of size + line width
  int GridGrens = 0;         // end of the last cell drawn (the extent when cut)
  int LaatsteVolledig = -1;  // last fully visible cell
  int LaatsteGrens = 0;      // its boundary
};
TAsInfo BerekenAs(const std::vector<int>& maten, int lijn, int fixed, int eerste, int extent);

struct TKolomFitInvoer {
  std::vector<int> breedtes;  // every column
  int lijn = 1;               // effective line width
  int fixedCols = 0;
  int linkerKolom = 0;        // first scrollable column in view
  int kolomCountShow = 1;
  bool vertBalk = false;      // more rows than shown: a vertical bar will show
  int balkBreedte = 0;        // the system's vertical-scroll-bar width
  int breedte = 0;            // the width the layout is computed for
};
// The new widths of every column.
std::vector<int> PasKolommenAan(const TKolomFitInvoer& in);

struct TRijFitInvoer {
  std::vector<int> hoogtes;   // every row
  int lijn = 1;
  int fixedRows = 0;
  int topRij = 0;
  int rijCountShow = 1;       // shown rows, fixed rows included
  bool horzBalk = false;      // more columns than shown
  int balkHoogte = 0;         // the system's horizontal-scroll-bar height
  int hoogte = 0;             // the height the layout is computed for
};
struct TRijFit {
  std::vector<int> hoogtes;
  int controlHoogte = 0;      // the control's new height
};
TRijFit PasRijenAan(const TRijFitInvoer& in);

}  // namespace KolBGrid32
