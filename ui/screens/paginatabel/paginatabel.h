#pragma once
// One declarative table per page of a screen or dialog. A row names the
// label at the left, the control (its objectName is the control name the
// screen's rules and tests use), how the control is made (a cell of a
// column grid, a radio group, a check box, a calculation label, a plain or
// link label, a subheading, a button) and the bound field.
//
// The bound field is a function of the return and the binding context; it
// is evaluated again on every binding (InitVarList), so the screen's
// current record, group and entry numbers pick the record.
//
// Texts in the tables (labels, radio items, button captions) are written in
// UTF-8 in the source; the builder turns them into the program's
// Windows-1252 captions and replaces the year codes ("###+" -> 2021).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "foundation/valuekinds.h"
#include "returndata/records/returndata.h"
#include "ui/controls/variabele.h"
#include "ui/controls/zyllabel.h"

namespace paginatabel {

// The current record of a screen or dialog, as its bound fields need it:
// the acquirer list and number, the entry of a table, a line number.
struct TKoppelContext {
  int groep = 0;   // acquirer list (0 or 1)
  int nummer = 0;  // acquirer number (0..199)
  int entry = 1;   // table entry (from 1)
  int regel = 0;   // a line or item number of the page's own
};

using TVeldFunctie = std::function<wtAlg32::TVariabele(returndata::ReturnData&, const TKoppelContext&)>;

enum class TRijSoort : std::uint8_t {
  Grid,       // a cell of a column grid (one grid per id)
  Radio,      // a radio group: its items and the characters they stand for
  Check,      // a check box ("j" or '', or 1/0)
  Calc,       // a calculation label: shows its field, never stores
  Label,      // a plain label (its caption is the row's label text)
  Link,       // a label that opens a link
  Kop,        // a subheading over the following rows
  Knop,       // a button (QToolButton); its action is the page's own code
};

// One cell of a column grid: where it is and what its column takes. The
// column's settings are taken from the first row that names the column.
struct TGridCel {
  int kolom = 0;
  int rij = 0;
  TvalType soort = valTekst;
  int maxKars = 0;          // 0: the kind's default
  std::string specStr;      // allowed characters; empty: the kind's
  int decimalen = 0;
  bool alleenLezen = false;
  bool toonNul = false;
  // Stores the letter lower case (one-character answers and codes).
  bool kleineLetter = false;
  std::string maxWaarde;    // limits as the column takes them; empty: none
  std::string minWaarde;
};

struct TPaginaRij {
  TRijSoort soort = TRijSoort::Label;
  std::string label;    // the caption at the left (Label/Kop/Link/Knop: the control's own text)
  std::string id;       // objectName of the control
  TGridCel cel;         // Grid
  std::vector<std::string> items;  // Radio: the item captions
  std::string tekens;   // Radio: the characters the items stand for; empty: their hot characters
  TVeldFunctie veld;    // the bound field; empty: not bound
  int lengte = 0;       // the bytes the binding passes; 0: the field's capacity
  // Calc: the value kind, decimals and width of the shown value.
  TvalType calcSoort = valInt;
  int calcDecimalen = 0;
  int calcLengte = 0;
  TLabelOpmaak stijl = loNormaal;  // Label, Link, Kop, Calc
  std::string link;     // Link: the link; Grid: the link of the label at the left
  std::string labelId;  // objectName of the label at the left; empty: "lbl" + id
  bool naast = false;   // on the line of the previous row
  bool verborgen = false;
  // Label, Calc: stands over or under column kolomNr of the grid kolomGrid,
  // right-aligned with the column (a column heading, a column total). Rows
  // of one line with a column each form one strip of such texts.
  std::string kolomGrid;
  int kolomNr = -1;
  // Grid: the rows shown (the others scroll); 0: all rows.
  int zichtbareRijen = 0;

  // ---- Chainable modifiers ----
  TPaginaRij& Naast(bool aan = true) { naast = aan; return *this; }
  TPaginaRij& Verborgen() { verborgen = true; return *this; }
  TPaginaRij& LabelId(std::string naam) { labelId = std::move(naam); return *this; }
  TPaginaRij& Lengte(int n) { lengte = n; return *this; }
  TPaginaRij& Stijl(TLabelOpmaak s) { stijl = s; return *this; }
  TPaginaRij& Tekens(std::string t) { tekens = std::move(t); return *this; }
  TPaginaRij& Kolom(std::string grid, int nr) {
    kolomGrid = std::move(grid);
    kolomNr = nr;
    return *this;
  }
  TPaginaRij& ZichtbareRijen(int n) {
    zichtbareRijen = n;
    return *this;
  }
  // Grid: the label at the left opens this link (a page path).
  TPaginaRij& Koppeling(std::string pad) {
    link = std::move(pad);
    return *this;
  }

  // The objectName of the label at the left.
  std::string LabelNaam() const { return labelId.empty() ? "lbl" + id : labelId; }
};

// ---- Rows ----
TPaginaRij Grid(std::string label, std::string id, TGridCel cel, TVeldFunctie veld);
TPaginaRij Radio(std::string label, std::string id, std::vector<std::string> items, TVeldFunctie veld);
TPaginaRij Check(std::string label, std::string id, TVeldFunctie veld);
TPaginaRij Calc(std::string label, std::string id, TvalType soort, int decimalen, int lengte,
                TVeldFunctie veld);
// A text; in style loGetal an amount given as text (its rules set it),
// drawn as the computed amounts are: a text padded to BedragTekens()
// characters ends where their digits end.
TPaginaRij Label(std::string id, std::string tekst, TLabelOpmaak stijl = loNormaal);
// The digits of the amounts of the computed lines (the calc rows of 11),
// and the characters such an amount is shown in, padded at the left.
inline constexpr int kBedragCijfers = 11;
int BedragTekens();
TPaginaRij Link(std::string id, std::string tekst, std::string link);
TPaginaRij Kop(std::string tekst, std::string id = {});
TPaginaRij Knop(std::string id, std::string tekst);
// The column headings over a grid, one line of texts each aligned with its
// column; an empty text leaves its column without one. The heading of
// column 0 is named id, the others id followed by their column number.
void KolomKoppen(std::vector<TPaginaRij>& rijen, const std::string& grid, const std::string& id,
                 const std::vector<std::string>& koppen);

// ---- Cells ----
TGridCel TekstCel(int maxKars, int kolom = 0, int rij = 0);
TGridCel DatumCel(int kolom = 0, int rij = 0);
// One character of the allowed ones, stored lower case.
TGridCel LetterCel(std::string toegestaan, int kolom = 0, int rij = 0);
TGridCel GetalCel(TvalType soort, int maxKars, int kolom = 0, int rij = 0);
TGridCel PercentageCel(int maxKars, int decimalen, int kolom = 0, int rij = 0);
TGridCel AlleenLezenCel(int maxKars, int kolom = 0, int rij = 0);

// ---- Bound fields ----
// AangifteTeksten / AangifteKeuzes entry n (from 1).
TVeldFunctie TekstVeld(returndata::TekstNr n);
TVeldFunctie KeuzeVeld(returndata::KeuzeNr n);
// AangifteTellers / AangifteBedragen [k] (from 0; "entry n" is [n-1]).
TVeldFunctie TellerVeld(returndata::TellerIndex k);
TVeldFunctie BedragVeld(returndata::BedragIndex k);
// A field of PersoonTabel / AdresTabel entry n (from 1).
template <class F>
TVeldFunctie PersoonVeld(int n, F veld) {
  return [n, veld](returndata::ReturnData& rd, const TKoppelContext&) {
    return wtAlg32::TVariabele::Veld(rd.Persoon(n), veld);
  };
}
template <class F>
TVeldFunctie AdresVeld(int n, F veld) {
  return [n, veld](returndata::ReturnData& rd, const TKoppelContext&) {
    return wtAlg32::TVariabele::Veld(rd.Adres(n), veld);
  };
}

// A page of a screen: its rows in table order.
using TPaginaRijen = std::span<const TPaginaRij>;

}  // namespace paginatabel
