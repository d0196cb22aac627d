#pragma once
// The binding of controls to the return's variables. The one binding list
// (Varlijst) holds an item per bound control or grid cell, in the order in
// which the form bound them: it loads every bound control from its variable
// (ToonAlleVariabelen), stores one control back when the user has finished
// an input (BewaarControlWaarde) and gives the form its tab order and its
// first and last focusable controls.
//
// A store writes only a value that really differs from the variable; then
// the return is marked changed and the current form is told at once
// (message 1428 with the binding number), so its update cycle has run when
// the store returns.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/valuekinds.h"
#include "ui/controls/binding.h"
#include "ui/controls/undolist.h"
#include "ui/controls/variabele.h"

class TCalcLabel;
class TZylCheckBox;
class TZylComboBox;
class TZylCustomRadioGroup;

namespace wtAlg32 {

// Binding numbers from here on store nothing.
inline constexpr int MaxBindingNummer = 25000;

// One binding item.
class TTransClass {
 public:
  TvalType valType = valInt;
  TVariabele variabele;
  IGebondenControl* control = nullptr;  // null for KoppelControl
  QPointer<QWidget> widget;             // null once the control is gone
  int nummer = 0;
  int kolom = 0;
  int rij = 0;
  bool heeftVariabele = false;
  int maxLengte = 0;  // 0: the variable's capacity

  void Zet(TvalType type, const TVariabele& var, IGebondenControl* ctl, QWidget* w, int nr, int kol,
           int r, int maxLen);
  // The variable as a value record; cleared (kind val1KarStr, empty) for
  // the retired kinds and for an item without a variable.
  void NaarWaarde(TWaardeRec& waarde) const;
  // Loads the control from the variable; throws the control's error.
  void ToonWaarde();
  // Stores the control into the variable when it is enabled and the value
  // differs; reports the change.
  // An overflow (platform::EIntOverflow) of the write or of the update
  // cycle the report runs gives the variable its previous bytes back and
  // goes on to the caller.
  void BewaarWaarde();
  bool IsEersteCel() const { return kolom == 0 && rij == 0; }

 private:
  // Writes the record into the variable; false when it held that already.
  bool Schrijf(const TWaardeRec& waarde, int opslag);
};

class TVarList {
 public:
  TVarList();
  ~TVarList();
  TVarList(const TVarList&) = delete;
  TVarList& operator=(const TVarList&) = delete;

  void Add(TvalType type, const TVariabele& var, IGebondenControl* control, QWidget* widget, int nummer,
           int kolom, int rij, int maxLengte = 0);
  // Item index (1 .. Count() - 1); nullptr outside.
  const TTransClass* GetItem(int index) const;
  TTransClass* GetItem(int index);
  // The used count, item 0 included (1 for an empty list).
  int Count() const { return gebruikt_; }
  // Starts the list again at item 1 (items stay allocated for reuse) and
  // empties the undo list.
  void MaakLeeg();
  int ZoekIndex(int nummer) const;
  // The bound widgets that take the focus, chained in binding order.
  void HernummerTabVolgorde();
  QWidget* EersteFocusbareControl() const;
  QWidget* LaatsteFocusbareControl() const;

  ZylControls::TUndoList& UndoList() { return undo_; }

 private:
  std::vector<std::unique_ptr<TTransClass>> items_;  // [0] unused
  int gebruikt_ = 1;
  ZylControls::TUndoList undo_;
};

// The one binding list of the program.
extern TVarList* Varlijst;
// True only while ToonAlleVariabelen loads the controls.
extern bool BezigMetLaden;

// ---- Binding (numbers: see each) ----
// Grid cells: the value type is the column's; the number is the grid's
// GetVarIndex, after ItemOffset was set to the used count when cell (0,0)
// is bound.
void KoppelKolomGridString(int kolom, int rij, IGebondenGrid* grid, TVariabele variabele, int maxLengte);
void KoppelKolomGridInteger(int kolom, int rij, IGebondenGrid* grid, TVariabele variabele);
void KoppelKolomGridExtended(int kolom, int rij, IGebondenGrid* grid, TVariabele variabele);
// Other controls get the used count, written into the control first.
void KoppelRadioGroupChar(TZylCustomRadioGroup* groep, TVariabele variabele, int maxLengte);
void KoppelRadioGroupInteger(TZylCustomRadioGroup* groep, TVariabele variabele);
void KoppelRadioGroupInteger2(TZylCustomRadioGroup* groep, TVariabele variabele);
void KoppelCheckBoxChar(TZylCheckBox* box, TVariabele variabele, int maxLengte);
void KoppelCheckBoxInteger(TZylCheckBox* box, TVariabele variabele);
void KoppelCalcLabelInteger(TCalcLabel* label, TVariabele variabele);
void KoppelCalcLabelExtended(TCalcLabel* label, TVariabele variabele);
void KoppelCalcLabelString(TCalcLabel* label, TVariabele variabele, int maxLengte);
void KoppelComboBoxString(TZylComboBox* box, TVariabele variabele, int maxLengte);
// Any bound control of value type type (for controls of other kinds).
void KoppelGebondenControl(IGebondenControl* control, TvalType type, TVariabele variabele, int maxLengte = 0);
// A control without a variable: it takes part in tab order and focus only.
void KoppelControl(QWidget* control);

// Loads every bound control (the flag changes nothing). BezigMetLaden is
// cleared again also when a control throws; the error goes on.
void ToonAlleVariabelen(bool vlag = false);
// Stores one control (see TTransClass::BewaarWaarde). Sets InvoerAkkoord.
// Stores nothing while loading, for a number of 25000 or more, a number no
// item carries, or an item of another control.
void BewaarControlWaarde(int nummer, QWidget* control);
// The same for use inside an event handler: an error (of the store or of
// the form's update cycle) is shown through the message service.
void BewaarControlWaardeInHandler(int nummer, QWidget* control);
bool IsFocusbaar(QWidget* control, QWidget*& focusControl);

// The message a grid builds for a rejected cell: wParam its index among its
// owner's components (2147483647 without a current cell), lParam the cell in
// the grid's own form, passed on untouched in message 1426. The cell's
// binding number is nummer; a message without one (nummer -1) carries it in
// bits 16..31 of lParam, with the column in the lowest byte and the row in
// the next.
struct TFouteCelBericht {
  std::intptr_t wParam = 0;
  std::intptr_t lParam = 0;
  int nummer = -1;
};
inline constexpr std::intptr_t GeenHuidigeCel = 2147483647;
inline constexpr int WM_TERUG_NAAR_CEL = 1426;
// Sends the grid back to the rejected cell: focus, then message 1426 posted
// to the grid with the same parameters. Clears InvoerAkkoord.
void TerugNaarFouteCel(IGebondenGrid* grid, const TFouteCelBericht& bericht);

// Names of the value kinds, in kind order ("Char", "Ja/Nee", ...).
const char* ValTypeNaam(TvalType soort);

}  // namespace wtAlg32
