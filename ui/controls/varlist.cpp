/*
 * Moves values between a form's controls and the variables bound to them. Binding calls append
 * items to one list; a value passes only when its storage class fits the kind of its variable.
 * Loading walks the list from item 1 and hands the controls a TWaardeRec. Storing finds one item
 * by its binding number, reads a record back from the control and writes it through Schrijf.
 * BezigMetLaden keeps stores out while a load runs, and a grid's cell (0,0) has to be bound before
 * its other cells.
 */
#include "ui/controls/varlist.h"

#include <algorithm>
#include <exception>
#include <string>

#include "foundation/rounding.h"
#include "platform/errors.h"
#include "platform/messages.h"
#include "platform/qt/events.h"
#include "ui/controls/controlfouten.h"

namespace wtAlg32 {

namespace {

TVarList gVarlijst;

// The record kind the binding uses for a value type; -1 for the retired
// kinds, which are never loaded or stored.
enum class Opslag { Teken, Tekst, Geheel, Ext, Groot, Geen };

// Many value kinds share one way of storing: valDatum and valPeriode both end as Tekst, valJaarInt
// and valPosInt both as Geheel. A kind not named here becomes Geen and is neither loaded nor
// stored.
Opslag OpslagVan(TvalType t) {
  switch (t) {
    case val1KarStr:
    case valJN:
      return Opslag::Teken;
    case valTekst:
    case valPeriode:
    case valDatum:
    case valDatumEE:
    case valJaarStr:
    case valTekstMetAcc:
      return Opslag::Tekst;
    case valJaarInt:
    case valPosInt:
    case valInt:
      return Opslag::Geheel;
    case valPercExt:
    case valPerc_:
    case valPosExt:
    case valExt:
      return Opslag::Ext;
    case valPosInt64:
    case valInt64:
      return Opslag::Groot;
    default:
      return Opslag::Geen;
  }
}

bool PastBij(Opslag o, TVariabele::Soort s) {
  switch (o) {
    case Opslag::Teken:
    case Opslag::Tekst:
      return s == TVariabele::Soort::Tekst;
    case Opslag::Geheel:
      return s == TVariabele::Soort::I32;
    case Opslag::Ext:
      return s == TVariabele::Soort::Ext80 || s == TVariabele::Soort::ExtEigen;
    case Opslag::Groot:
      return s == TVariabele::Soort::I64;
    // True lets an item of such a kind be bound with any variable; NaarWaarde and BewaarWaarde
    // both return on Geen before they touch it.
    case Opslag::Geen:
      return true;
  }
  return false;
}

// Enables a disabled widget for the length of a load.
class TijdelijkAan {
 public:
  // WA_ForceDisabled is set only on a widget that was itself disabled, so one that is grey merely
  // because its parent is disabled stays untouched.
  explicit TijdelijkAan(QWidget* w) : w_(w), uit_(w && w->testAttribute(Qt::WA_ForceDisabled)) {
    if (uit_) w_->setEnabled(true);
  }
  // The QPointer turns null if the widget is destroyed during the load, and then there is nothing
  // to disable.
  ~TijdelijkAan() {
    if (uit_ && w_) w_->setEnabled(false);
  }

 private:
  QPointer<QWidget> w_;
  bool uit_;
};

void VoegToe(TvalType type, const TVariabele& var, IGebondenControl* control, QWidget* widget, int maxLengte) {
  if (Varlijst == nullptr) return;
  // The used count is the index Add is about to fill, so number and index agree and ZoekIndex
  // finds the item at once. In an empty list the count is 1 and the first control gets number 1.
  int nummer = Varlijst->Count();
  if (control) control->ZetBindingNummer(nummer);
  Varlijst->Add(type, var, control, widget, nummer, 0, 0, maxLengte);
}

void KoppelCel(int kolom, int rij, IGebondenGrid* grid, const TVariabele& var, int maxLengte) {
  if (Varlijst == nullptr || grid == nullptr) return;
  // The offset has to be set before GetVarIndex is asked for a number, which is why cell (0,0)
  // comes first.
  if (kolom == 0 && rij == 0) grid->ZetItemOffset(Varlijst->Count());
  Varlijst->Add(grid->KolomValidatie(kolom), var, grid, grid->BindingWidget(), grid->GetVarIndex(kolom, rij),
                kolom, rij, maxLengte);
}

}  // namespace

TVarList* Varlijst = &gVarlijst;
bool BezigMetLaden = false;

// ---------------------------------------------------------------------------
// TTransClass

void TTransClass::Zet(TvalType type, const TVariabele& var, IGebondenControl* ctl, QWidget* w, int nr, int kol,
                      int r, int maxLen) {
  // All fields are overwritten, because Add reuses items from an earlier filling of the list and
  // nothing of the old binding may remain.
  valType = type;
  variabele = var;
  control = ctl;
  widget = w;
  nummer = nr;
  kolom = kol;
  rij = r;
  heeftVariabele = !var.IsLeeg();
  maxLengte = maxLen;
}

// The record gets the general kind of the storage class, not the item's own: a valDatum variable
// arrives as valTekst, a valPosInt one as valInt. Only the value field that goes with that kind is
// filled.
void TTransClass::NaarWaarde(TWaardeRec& waarde) const {
  waarde = TWaardeRec{};
  waarde.Soort = val1KarStr;
  Opslag o = OpslagVan(valType);
  switch (o) {
    case Opslag::Teken: waarde.Soort = val1KarStr; break;
    case Opslag::Tekst: waarde.Soort = valTekst; break;
    case Opslag::Geheel: waarde.Soort = valInt; break;
    case Opslag::Ext: waarde.Soort = valExt; break;
    case Opslag::Groot: waarde.Soort = valInt64; break;
    case Opslag::Geen: return;
  }
  if (!heeftVariabele || !PastBij(o, variabele.soort())) return;
  switch (o) {
    case Opslag::Teken:
    case Opslag::Tekst: waarde.Tekst = variabele.LeesTekst(); break;
    case Opslag::Geheel: waarde.Getal = variabele.LeesI32(); break;
    case Opslag::Ext: waarde.Bedrag = variabele.LeesExt(); break;
    case Opslag::Groot: waarde.Groot = variabele.LeesI64(); break;
    case Opslag::Geen: break;
  }
}

void TTransClass::ToonWaarde() {
  if (!heeftVariabele || control == nullptr || widget.isNull()) return;
  TWaardeRec waarde;
  NaarWaarde(waarde);
  if (control->Laadregel() == LaadRegel::TijdelijkInschakelen) {
    // The guard lives until the end of this block, so the widget is disabled again also when
    // LaadWaarde throws.
    TijdelijkAan aan(widget);
    control->LaadWaarde(kolom, rij, waarde);
  } else {
    control->LaadWaarde(kolom, rij, waarde);
  }
}

void TTransClass::BewaarWaarde() {
  if (!heeftVariabele || control == nullptr || widget.isNull()) return;
  // isEnabled is false under a disabled parent as well, so such a control stores nothing either.
  if (!widget->isEnabled()) return;
  if (OpslagVan(valType) == Opslag::Geen) return;
  TWaardeRec waarde;
  if (!control->LeesWaarde(kolom, rij, waarde)) return;
  // The kind the control returned decides how to write, not valType. A valInt record fits an I32
  // variable; a valTekst record for that variable is dropped.
  Opslag o = OpslagVan(waarde.Soort);
  // A record of another type than the variable is never written over it.
  if (o == Opslag::Geen || !PastBij(o, variabele.soort())) return;
  // The previous bytes stay at hand while the change is reported: an
  // overflow in the store or in the update cycle it runs gives them back,
  // so the return never keeps a value its computation failed on.
  const std::vector<std::uint8_t> vorige = variabele.Bytes();
  // The report belongs inside the try, since the overflow may come from the update cycle it starts
  // and not from the write itself.
  try {
    if (!Schrijf(waarde, static_cast<int>(o))) return;
    // Both flags are already true when the report goes out. They are left alone when Schrijf found
    // the same value.
    GegevensGewijzigd = true;
    UpdateNodig = true;
    // Numbers that come through BewaarControlWaarde lie below 25000, so the cast to 16 bits loses
    // nothing.
    wtAlgAll::MeldWaardeGewijzigd(static_cast<std::uint16_t>(nummer));
  } catch (const platform::EIntOverflow&) {
    variabele.ZetBytes(vorige);
    throw;
  }
}

bool TTransClass::Schrijf(const TWaardeRec& waarde, int opslag) {
  switch (static_cast<Opslag>(opslag)) {
    case Opslag::Teken:
    case Opslag::Tekst: {
      std::string tekst = waarde.Tekst;
      // The limit is the smallest of the capacity, 255 and a positive maxLengte, counted in bytes.
      // With capacity 40 and maxLengte 10, a text of 12 bytes is cut to 10. The cut comes before
      // the comparison, so a text that differs only beyond the limit counts as unchanged.
      std::size_t max = static_cast<std::size_t>(std::min(variabele.Capaciteit(), 255));
      if (maxLengte > 0) max = std::min(max, static_cast<std::size_t>(maxLengte));
      if (tekst.size() > max) tekst.resize(max);
      if (tekst == variabele.LeesTekst()) return false;
      variabele.SchrijfTekst(tekst);
      return true;
    }
    case Opslag::Geheel:
      if (waarde.Getal == variabele.LeesI32()) return false;
      variabele.SchrijfI32(waarde.Getal);
      return true;
    case Opslag::Ext:
      // Equality is left to IsGelijk; a value it calls equal leaves the stored bytes as they are
      // and causes no report.
      if (IsGelijk(waarde.Bedrag, variabele.LeesExt())) return false;
      variabele.SchrijfExt(waarde.Bedrag);
      return true;
    case Opslag::Groot:
      if (waarde.Groot == variabele.LeesI64()) return false;
      variabele.SchrijfI64(waarde.Groot);
      return true;
    case Opslag::Geen:
      break;
  }
  return false;
}

// ---------------------------------------------------------------------------
// TVarList

TVarList::TVarList() { items_.push_back(nullptr); }
TVarList::~TVarList() = default;

// The kind check comes first, so a refused variable leaves the list as it was. An empty variable
// skips the check.
void TVarList::Add(TvalType type, const TVariabele& var, IGebondenControl* control, QWidget* widget, int nummer,
                   int kolom, int rij, int maxLengte) {
  if (!var.IsLeeg() && !PastBij(OpslagVan(type), var.soort()))
    throw EKoppelFout("Verkeerd type variabele bij het koppelen van " +
                      (widget ? widget->objectName().toStdString() : std::string("een control")) + " (" +
                      ValTypeNaam(type) + ").");
  // Allocates only when the list outgrows its earlier size. After five items and MaakLeeg the
  // count is 1 and the size 6, so the next five calls reuse existing items.
  if (gebruikt_ >= static_cast<int>(items_.size())) items_.push_back(std::make_unique<TTransClass>());
  items_[static_cast<std::size_t>(gebruikt_)]->Zet(type, var, control, widget, nummer, kolom, rij, maxLengte);
  ++gebruikt_;
}

const TTransClass* TVarList::GetItem(int index) const {
  if (index < 1 || index >= gebruikt_) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

TTransClass* TVarList::GetItem(int index) {
  if (index < 1 || index >= gebruikt_) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

// Dropped items keep their old contents until Zet overwrites them; lookups and loops stop at
// gebruikt_ and do not reach them.
void TVarList::MaakLeeg() {
  gebruikt_ = 1;
  undo_.Leegmaken();
}

int TVarList::ZoekIndex(int nummer) const {
  if (nummer < 1 || nummer >= gebruikt_) return -1;
  // The usual case, number equal to index. The scan below serves grid cells whose number and place
  // in the list differ; the first match wins.
  if (items_[static_cast<std::size_t>(nummer)]->nummer == nummer) return nummer;
  for (int i = 1; i < gebruikt_; ++i)
    if (items_[static_cast<std::size_t>(i)]->nummer == nummer) return i;
  return -1;
}

void TVarList::HernummerTabVolgorde() {
  QWidget* vorige = nullptr;
  std::vector<QWidget*> gezien;
  for (int i = 1; i < gebruikt_; ++i) {
    QWidget* w = items_[static_cast<std::size_t>(i)]->widget;
    // Labels and the other painted controls take no focus and no place.
    if (w == nullptr || w->focusPolicy() == Qt::NoFocus) continue;
    // A grid has an item per cell, all with the same widget; its first cell decides its place in
    // the chain.
    if (std::find(gezien.begin(), gezien.end(), w) != gezien.end()) continue;
    // Qt cannot chain widgets of different windows. The skipped widget does not become vorige, so
    // the window of the first widget accepted governs the whole chain.
    if (vorige && vorige->window() != w->window()) continue;
    gezien.push_back(w);
    if (vorige) QWidget::setTabOrder(vorige, w);
    vorige = w;
  }
}

bool IsFocusbaar(QWidget* control, QWidget*& focusControl) {
  focusControl = nullptr;
  if (control == nullptr || control->focusPolicy() == Qt::NoFocus) return false;
  bool kan;
  auto* gebonden = dynamic_cast<IGebondenControl*>(control);
  if (gebonden && gebonden->AlsGrid()) {
    kan = gebonden->AlsGrid()->IsInvoerbaar();
  } else {
    // isVisibleTo looks at hidden parents up to the window and not at the window itself, so the
    // answer is also right before the form is shown.
    kan = control->isEnabled() && control->isVisibleTo(control->window());
  }
  if (kan) focusControl = control;
  return kan;
}

QWidget* TVarList::EersteFocusbareControl() const {
  for (int i = 1; i < gebruikt_; ++i) {
    QWidget* f = nullptr;
    if (IsFocusbaar(items_[static_cast<std::size_t>(i)]->widget, f)) return f;
  }
  return nullptr;
}

QWidget* TVarList::LaatsteFocusbareControl() const {
  for (int i = gebruikt_ - 1; i >= 1; --i) {
    QWidget* f = nullptr;
    if (IsFocusbaar(items_[static_cast<std::size_t>(i)]->widget, f)) return f;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Binding operations

void KoppelKolomGridString(int kolom, int rij, IGebondenGrid* grid, TVariabele variabele, int maxLengte) {
  KoppelCel(kolom, rij, grid, variabele, maxLengte);
}
// The number forms pass the same data as the string form: the column supplies the value kind, and
// Schrijf looks at a length limit only for text.
void KoppelKolomGridInteger(int kolom, int rij, IGebondenGrid* grid, TVariabele variabele) {
  KoppelCel(kolom, rij, grid, variabele, 0);
}
void KoppelKolomGridExtended(int kolom, int rij, IGebondenGrid* grid, TVariabele variabele) {
  KoppelCel(kolom, rij, grid, variabele, 0);
}

void KoppelGebondenControl(IGebondenControl* control, TvalType type, TVariabele variabele, int maxLengte) {
  if (control == nullptr) return;
  VoegToe(type, variabele, control, control->BindingWidget(), maxLengte);
}

// The kind valInt has no effect here, because without a variable the item is neither loaded nor
// stored. It does use up a number, so the next control gets one higher.
void KoppelControl(QWidget* control) {
  if (Varlijst == nullptr) return;
  Varlijst->Add(valInt, TVariabele{}, nullptr, control, Varlijst->Count(), 0, 0, 0);
}

void ToonAlleVariabelen(bool) {
  if (Varlijst == nullptr) return;
  struct Laden {
    Laden() { BezigMetLaden = true; }
    ~Laden() { BezigMetLaden = false; }
  } laden;
  // Items load in binding order; an error in one control ends the loop and leaves the later ones
  // unloaded.
  for (int i = 1; i < Varlijst->Count(); ++i) Varlijst->GetItem(i)->ToonWaarde();
}

void BewaarControlWaarde(int nummer, QWidget* control) {
  // Set before the tests, so a call that stores nothing still marks the input as accepted.
  InvoerAkkoord = true;
  if (BezigMetLaden || nummer >= MaxBindingNummer || Varlijst == nullptr) return;
  int index = Varlijst->ZoekIndex(nummer);
  if (index == -1) return;
  TTransClass* item = Varlijst->GetItem(index);
  // A number left over from an earlier filling of the list may now belong to another control,
  // whose variable must not be written.
  if (item->widget.isNull() || item->widget != control) return;
  item->BewaarWaarde();
}

// Qt does not support exceptions that leave an event handler, so they end here.
void BewaarControlWaardeInHandler(int nummer, QWidget* control) {
  try {
    BewaarControlWaarde(nummer, control);
  } catch (const std::exception& e) {
    platform::messages().show(e.what(), platform::MsgKind::Error, platform::mbOK, 0);
  }
}

void TerugNaarFouteCel(IGebondenGrid* grid, const TFouteCelBericht& bericht) {
  if (grid == nullptr || BezigMetLaden || !grid->IsInvoerbaar() || bericht.wParam == GeenHuidigeCel) return;
  InvoerAkkoord = false;
  if (Varlijst == nullptr) return;
  // With nummer -1 and lParam 0x00050201 the number is 5, for row 2 and column 1. The unsigned
  // cast keeps sign bits out of the shift.
  const int nummer = bericht.nummer >= 0
                         ? bericht.nummer
                         : static_cast<int>((static_cast<std::uint64_t>(bericht.lParam) >> 16) & 0xFFFF);
  int index = Varlijst->ZoekIndex(nummer);
  if (index < 1 || index >= Varlijst->Count()) return;
  TTransClass* item = Varlijst->GetItem(index);
  QWidget* w = grid->BindingWidget();
  if (w == nullptr || item->widget != w) return;
  w->setFocus();
  // Posted after the focus change, so the grid handles it from the event queue and not inside this
  // call.
  platform::qt::postMessage(w, WM_TERUG_NAAR_CEL, bericht.wParam, bericht.lParam);
}

const char* ValTypeNaam(TvalType soort) {
  // The kind's value is the index, so a new kind needs its name at the same position; a missing
  // entry would be a null pointer.
  static const char* const namen[AantalValTypes] = {
      "Char",        "Ja/Nee",       "Tekst",      "Periode",     "Datum_",
      "Datum",       "Jaar (string)", "Jaar (integer)", "Pos. integer", "Integer",
      "PercReal_",   "PosReal_",     "Real_",      "Percentage",  "Perc_",
      "Pos. extended", "Extended",   "Pos. int64", "Int64",       "Tekst (met accenten)"};
  int i = static_cast<int>(soort);
  return (i >= 0 && i < AantalValTypes) ? namen[i] : "";
}

}  // namespace wtAlg32
