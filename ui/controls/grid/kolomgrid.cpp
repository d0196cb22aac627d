/*
 * Adds typed columns to the drawing grid: each cell holds text, and the column's validation kind
 * decides how that text is checked, stored, shown and measured. Typing arrives through the filter
 * on the editor box and SetEditText, which marks the cell as typed in. Leaving the cell runs
 * VerlaatCelNummer, which checks the raw text, stores it if it was typed and puts the display form
 * back. ZetWaardeInCel goes the other way, from value to cell. The current cell shows raw text and
 * the others display text, so code that changes the current cell has to restore that with
 * ToonRuweTekst.
 */
#include "ui/controls/grid/kolomgrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "foundation/gui/tekenwaarde.h"
#include "foundation/logfile.h"
#include "foundation/strtypes.h"
#include "platform/beep.h"
#include "platform/checked.h"
#include "platform/codec1252.h"
#include "platform/errors.h"
#include "platform/messages.h"
#include "platform/qt/events.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/commandoinvoer.h"
#include "ui/controls/focusmelding.h"
#include "ui/controls/grid/celregels.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/kolompopup.h"
#include "ui/controls/stilleopslag.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zylgraphics.h"

using platform::qt::Msg;
using platform::qt::fromQString;
using platform::qt::toQString;

namespace KolSGrid {
// The calculator's answer, read when the CalculatorResult message is handled. It is one global for
// all grids, so it must still hold that answer at that moment.
std::string RekenmachineResultaat;
}

namespace {
const char* const kRekenfout =
    "Er is een rekenfout opgetreden doordat een eind- \n\rof tussenresultaat groter is dan toegestaan.\n\r"
    "Voer een kleiner getal in.";
const char* const kEenDag =
    "U heeft een periode van maar 1 dag ingevuld. Is dat uw bedoeling?\r\n\r\n"
    "Het hele jaar vult u in als 01/01-31/12 (Ctrl+J)";
}  // namespace

TKolomGrid::TKolomGrid(QWidget* parent) : TZylDrawGrid(parent) {
  cellen_ = std::make_unique<KolBGrid32::TCelOpslag>(KolomCount(), RowCount());
  cellen_->HertekenCel = [this](int k, int r) { InvalidateCell(k, r); };
  cellen_->HertekenAlles = [this] { InvalidateGrid(); };
  // A write into the cell under the editor reloads the box, which would otherwise keep showing the
  // old text.
  cellen_->CelGeschreven = [this](int k, int r) {
    if (InplaceEditor() && EditorCel().X == k && EditorCel().Y == r) InplaceEditor()->UpdateContents();
  };
  SetOptions(Options().Met(goEditing).Met(goAlwaysShowEditor));
  SetCtl3D(false);
  QFont celFont(QStringLiteral("Courier New"));
  celFont.setPointSize(9);
  setFont(celFont);
  QFont vast(QStringLiteral("Arial"));
  vast.setPixelSize(12);
  vast.setBold(true);
  SetFixedFont(vast);
  SynchroniseerKolommen();
  // The menu is made by this function, so popUp_ gets its value only when the function runs.
  SetPopupMenuMaker([this]() -> QMenu* { return popUp_ = new TKolomPopUp(this); });
}

// Total labels and lines beside the grid keep a plain pointer to it. They are detached here so
// that none is left pointing at a destroyed grid; the catch is needed because an exception may not
// leave a destructor.
TKolomGrid::~TKolomGrid() {
  try {
    if (QWidget* ouder = parentWidget()) {
      for (auto* label : ouder->findChildren<TCalcLabel*>(Qt::FindDirectChildrenOnly))
        if (label->KolomGrid() == this) label->SetKolomGrid(nullptr), label->SetKolomNr(-1);
      for (auto* lijn : ouder->findChildren<TZylLijn*>(Qt::FindDirectChildrenOnly))
        if (lijn->KolomGrid() == this) lijn->SetKolomGrid(nullptr), lijn->SetKolomNr(-1);
    }
  } catch (const std::exception& e) {
    platform::messages().show(std::string("De totaalvelden bij de tabel konden bij het sluiten niet van de tabel worden losgemaakt:\r\n") + e.what(), platform::MsgKind::Error,
                              platform::mbOK, 0);
  }
}

// ---- Columns and properties ----

void TKolomGrid::SynchroniseerKolommen() {
  while (colData_.Count() > KolomCount()) colData_.Delete(colData_.Count() - 1);
  // Columns are added and removed at the end, so the index given to each new object equals its
  // position and the existing ones keep theirs.
  while (colData_.Count() < KolomCount())
    colData_.Add(std::make_unique<TColObject>(colData_.Count(), this));
}

void TKolomGrid::SizeChanged(int, int) {
  // The cell store and the column objects must have their new counts first, as
  // HerberekenAlleReadonly does nothing while the column counts differ.
  cellen_->ZetAantallen(KolomCount(), RowCount());
  SynchroniseerKolommen();
  HerberekenAlleReadonly();
}

void TKolomGrid::Loaded() {
  SynchroniseerKolommen();
  HerberekenAlleReadonly();
  // If the current column cannot be entered by tab, the selection moves to the first one that can;
  // a grid that is read-only as a whole keeps its column.
  if (!AlleKolommenReadonly() && !GetTabStops(Col())) {
    int eerste = 0;
    for (int k = 0; k < KolomCount(); ++k)
      if (GetTabStops(k)) {
        eerste = k;
        break;
      }
    SetCol(eerste);
  }
  VulKopRegel();
  SetSizeGridGoed();
}

void TKolomGrid::HerberekenAlleReadonly() {
  // During a resize the column objects can lag behind the grid; the answer is worked out once they
  // match.
  if (colData_.Count() != KolomCount()) return;
  bool alle = alleenLezen_;
  if (!alle) {
    // True when the grid's own flag is set or no column is writable. A grid without columns
    // therefore counts as read-only.
    alle = true;
    for (int k = 0; k < KolomCount(); ++k) alle = alle && colData_.GetColObject(k).Readonly();
  }
  ZetAlleKolommenReadonly(alle);
}

void TKolomGrid::KolomReadonlyGewijzigd(const TColObject& kolom) {
  SetTabStops(kolom.Index(), !kolom.Readonly());
  HerberekenAlleReadonly();
  InvalidateGrid();
}

bool TKolomGrid::IsKolomReadonly(int kolom) {
  // The flag of the whole grid goes before the column's own setting. A column number out of range
  // is not read-only by itself.
  if (alleenLezen_) return true;
  return kolom >= 0 && kolom < colData_.Count() && colData_.GetColObject(kolom).Readonly();
}

void TKolomGrid::ZetAlleenLezen(bool waarde) {
  if (negeerAlleenLezen_ || waarde == alleenLezen_) return;
  // Set before the loop, because IsKolomReadonly reads it to decide each tab stop.
  alleenLezen_ = waarde;
  for (int k = 0; k < KolomCount(); ++k) SetTabStops(k, !IsKolomReadonly(k));
  HerberekenAlleReadonly();
  InvalidateGrid();
}

void TKolomGrid::SetNegeerAlleenLezen(bool waarde) {
  // The grid is made writable before the ignore flag goes up, since ZetAlleenLezen refuses every
  // change once that flag is set.
  if (waarde) ZetAlleenLezen(false);
  negeerAlleenLezen_ = waarde;
}

void TKolomGrid::SetDecimalen(int waarde) {
  decimalen_ = static_cast<std::uint8_t>(waarde);
  platform::messages().show("Fout in " + fromQString(objectName()) +
                                ": Decimalen mag geen waarde meer bevatten.\r\n"
                                "Decimalen zijn nu een property van een kolom! Verwijder waarde uit DFM!",
                            platform::MsgKind::Information, platform::mbOK, 0);
}

bool TKolomGrid::IsRekenKolom() {
  // Looks at the current column: whether it is numeric decides if an operator key opens the
  // calculator.
  if (Col() < 0 || Col() >= colData_.Count()) return false;
  switch (Kolom(Col()).Validatie()) {
    case valJaarInt: case valPosInt: case valInt: case valPercExt: case valPosExt: case valExt:
    case valPosInt64: case valInt64: return true;
    default: return false;
  }
}

bool TKolomGrid::WeigerMuisKlik(int x, int y) {
  const TGridCel c = CalcCoordFromPoint(x, y);
  // A click on the heading rows is not refused for its column, but an inactive grid refuses it
  // too.
  const bool geenTab = c.X >= 0 && c.Y >= FixedRows() && !GetTabStops(c.X);
  if (geenTab || !Actief()) {
    platform::beeper().beep();
    return true;
  }
  return false;
}

bool TKolomGrid::KanOngedaanMaken() {
  // The screen's last record, of a grid that is still shown and enabled
  // (the one undo acts on).
  const auto laatste = wtAlg32::Varlijst ? wtAlg32::Varlijst->UndoList().Peek() : std::nullopt;
  // The list belongs to the screen, so this can be another grid than this one.
  const QWidget* doel = laatste ? laatste->grid.data() : nullptr;
  return doel && doel->isVisible() && doel->isEnabled();
}

// Numbers the variable behind a cell; rij counts data rows, so callers take FixedRows off first.
// With offset 100 and 4 columns, row 2 of column 1 is 100 + 2*4 + 1 = 109 when numbered across.
// Numbered down, with a column offset of 20, it is 100 + 20 + 2 = 122.
int TKolomGrid::GetVarIndex(int kolom, int rij) const {
  switch (nummerStyle_) {
    case wtAlg32::TNummerStyle::nsHorz: return itemOffset_ + rij * KolomCount() + kolom;
    case wtAlg32::TNummerStyle::nsVert:
      return itemOffset_ + (kolom >= 0 && kolom < colData_.Count() ? Kolom(kolom).VertOffset() : 0) + rij;
  }
  return 0;
}

// ---- Texts and values ----

std::string TKolomGrid::StripString(const std::string& tekst, int kolom) const {
  return KolSGrid::StripString(tekst, Kolom(kolom));
}

// Must run before the new text is written, because it saves the cell's present text as the text
// from before typing. Further keys in the same cell leave that saved text alone.
void TKolomGrid::ZetGetypt(TGridCel cel) {
  if (!(getypteCel_ == cel)) voorTypen_ = Cells(cel.X, cel.Y);
  getypteCel_ = cel;
  getypt_ = true;
}

bool TKolomGrid::GetypteInvoerWijktAf() const {
  // Typing something and then restoring the old text counts as no difference, although the cell is
  // still marked as typed in.
  return HeeftGetypteInvoer() && Cells(getypteCel_.X, getypteCel_.Y) != voorTypen_;
}

void TKolomGrid::SetEditText(int kolom, int rij, const std::string& tekst) {
  TZylDrawGrid::SetEditText(kolom, rij, tekst);
  // Text equal to what the cell holds does not mark it as typed in, so merely loading the editor
  // cannot cause a store later.
  if (cellen_->Cells(kolom, rij) != tekst) {
    ZetGetypt({kolom, rij});
    // The flag is up only around this write, which comes from the editor itself.
    cellen_->ZetEditUpdate(true);
    cellen_->SetCells(kolom, rij, tekst);
    cellen_->ZetEditUpdate(false);
  }
}

void TKolomGrid::CelNaarVariabele(int kolom, int rij, TWaardeRec& waarde) {
  const TColObject& k = Kolom(kolom);
  // rij is a data row; the heading rows are added to reach the cell.
  wtAlgAll::MaakStrToType(Cells(kolom, rij + FixedRows()), k.Validatie(), k.Decs(), waarde);
}

// The value's kind has to suit the column's: a valInt value fits the year, positive and plain
// integer columns, a valInt64 value only the two 64-bit ones. The range test on the text kinds
// relies on the order of the enumeration, so new kinds must not be put between valTekst and
// valJaarStr without thought.
void TKolomGrid::ZetWaardeInCel(int kolom, int rij, const TWaardeRec& waarde) {
  const TColObject& k = Kolom(kolom);
  const TvalType c = k.Validatie();
  bool past = false;
  switch (waarde.Soort) {
    case val1KarStr: past = c == val1KarStr || c == valJN; break;
    case valTekst:
    case valTekstMetAcc: past = (c >= valTekst && c <= valJaarStr) || c == valTekstMetAcc; break;
    case valInt: past = c == valJaarInt || c == valPosInt || c == valInt; break;
    case valExt: past = c == valPercExt || c == valPosExt || c == valExt; break;
    case valInt64: past = c == valPosInt64 || c == valInt64; break;
    default: past = waarde.Soort == c; break;
  }
  if (!past) throw EGridFout("Type fout bij het brengen van waarden naar scherm.");
  std::string tekst, display;
  wtAlgAll::MaakTypeToStr(waarde, k.Decs(), tekst);
  wtAlgAll::MaakDisplayStr(tekst, k.DisplayNul(), k.Decs(), c, k.WeergaveWijdte(), k.ValutaDisp() != vdGeen,
                           k.ValutaStr(), display);
  SetCells(kolom, rij + FixedRows(), display);
  // The cell shows the stored value again: what was typed in it is gone.
  if (getypteCel_ == TGridCel{kolom, rij + FixedRows()}) getypteCel_ = {-1, -1};
  QWidget* actief = QApplication::focusWidget();
  // The cell just got display text. If the user is in this grid, the current cell, which may be
  // this one, goes back to raw text for editing.
  if (actief && (actief == this || actief == InplaceEditor())) ToonRuweTekst();
}

void TKolomGrid::ZetIntegerInCel(int kolom, int rij, std::int32_t getal) {
  TWaardeRec w;
  w.Soort = valInt;
  w.Getal = getal;
  ZetWaardeInCel(kolom, rij, w);
}

void TKolomGrid::ZetCharInCel(int kolom, int rij, const std::string& tekst) {
  TWaardeRec w;
  // This kind is also accepted by a valJN column.
  w.Soort = val1KarStr;
  w.Tekst = tekst;
  ZetWaardeInCel(kolom, rij, w);
}

void TKolomGrid::ZetTekstInCel(int kolom, int rij, const std::string& tekst) {
  TWaardeRec w;
  w.Soort = (kolom >= 0 && kolom < colData_.Count() && Kolom(kolom).Validatie() == valTekstMetAcc) ? valTekstMetAcc
                                                                                                    : valTekst;
  w.Tekst = tekst;
  ZetWaardeInCel(kolom, rij, w);
}

void TKolomGrid::ToonRuweTekst() {
  const int k = Col(), r = Row();
  // Heading rows and read-only columns keep their display text, as nothing is typed there.
  if (k < 0 || k >= colData_.Count() || r < FixedRows() || IsKolomReadonly(k)) return;
  SetCells(k, r, StripString(Cells(k, r), k));
}

void TKolomGrid::VulKopRegel() {
  if (FixedRows() <= 0) return;
  // The smaller count is used because this can run while the column objects are not yet in step
  // with the grid.
  for (int c = 0; c < std::min(KolomCount(), colData_.Count()); ++c) {
    const TColObject& k = Kolom(c);
    std::string kop = k.KopRegel();
    // Numbers are measured as a minus and TekenKars digits, so their heading is aligned in one
    // character more: 6 digits give 7 positions.
    if (KolSGrid::IsGetalKind(k.Validatie())) kop = StrTypes::RechtsUitlijnen(kop, k.TekenKars() + 1);
    SetCells(c, 0, kop);
  }
}

// ---- Leaving a cell ----

void TKolomGrid::TerugNaarCel(int kolom, int rij) {
  wtAlg32::TFouteCelBericht bericht;
  const int dataRij = rij - FixedRows();
  const bool binnen = kolom >= 0 && kolom < KolomCount() && rij >= FixedRows() && rij < RowCount();
  // A cell that no longer exists in the grid is reported as no current cell instead of under this
  // grid's index.
  bericht.wParam = binnen ? ComponentIndex() : wtAlg32::GeenHuidigeCel;
  // The engine's own cell form (column and data row whole), so the posted
  // 1426 reaches any row; the binding number travels beside it.
  bericht.lParam = static_cast<std::intptr_t>(KolBGrid32::CelParameter(kolom, dataRij));
  bericht.nummer = GetVarIndex(kolom, dataRij);
  wtAlg32::TerugNaarFouteCel(this, bericht);
}

// Checks the cell being left and stores it when needed. The result 0 means it may be left; any
// other number means it was refused, and unless messages are suppressed the user has seen a box
// and is sent back to the cell. The new column and row are -1 when there is no next cell, as
// ControleerCelNummer does.
std::uint8_t TKolomGrid::VerlaatCelNummer(int nieuweKolom, int nieuweRij) {
  const TGridCel cel = BewaardeCel();
  // Resizing moves no input, and a box or recalculation during the check can change the focus and
  // lead back here; both cases must pass without a second check.
  if (bezigMetMaten_ || bezigMetVerlaten_) return 0;
  if (cel.X < 0 || cel.X >= KolomCount() || cel.X >= colData_.Count() || cel.Y < FixedRows() ||
      cel.Y >= RowCount())
    return 0;
  if (!IsInvoerbaar() || IsKolomReadonly(cel.X)) return 0;
  // Lowers the flag on each of the many returns below, and on an exception.
  struct Bezig {
    bool& b;
    explicit Bezig(bool& v) : b(v) { b = true; }
    ~Bezig() { b = false; }
  } bezig(bezigMetVerlaten_);

  const TColObject& k = Kolom(cel.X);
  std::string raw = StripString(Cells(cel.X, cel.Y), cel.X);
  // Only passed through, and the focus goes to a command that finishes the
  // input (a click on a dialog's closing button takes the focus before the
  // command acts): the command's own question decides, and it lets a cell
  // not typed in stand (BeeindigInvoer), as the keys' endings do.
  const bool gelaten = getypteCel_ != cel && ZylForms::KlikRondtInvoerAf(FocusNaar());
  std::uint8_t nummer = gelaten ? 0 : KolSGrid::ControleerWaarde(raw, k, foutTekst_);
  if (!gelaten && nummer == 0 && k.Validatie() == valPeriode && raw == "0101-0101" && MeldWijzigingen) {
    // Without a box nobody confirms it: not stored.
    if (zonderMelding_) return 3;
    if (StrTypes::ToonBericht(kEenDag, StrTypes::mtConfirmation, platform::mbYes | platform::mbNo) ==
        platform::mrNo) {
      TerugNaarCel(cel.X, cel.Y);
      return 3;
    }
  }
  bool canExit = nummer == 0;
  // The handler can refuse a value that passed the built-in check; that is the case below where
  // nummer is still 0.
  if (OnExitField && !gelaten) OnExitField(this, raw, canExit);
  if (canExit) {
    // Cleared before the store, so that a raised flag afterwards can only come from this store.
    rekenFout_ = false;
    // A cell only passed through holds its display text, which is cut to
    // the column's width: storing it would cut a longer stored value (from
    // a converted file or an import) although the user changed nothing.
    const bool gewijzigd = getypteCel_ == cel;
    try {
      if (gewijzigd)
        wtAlg32::BewaarControlWaarde(GetVarIndex(cel.X, cel.Y - FixedRows()), this);
      else
        InvoerAkkoord = true;
    } catch (const platform::EIntOverflow&) {
      // If the flag is already up, the overflow was noted during the store and the box is not
      // shown a second time.
      if (!rekenFout_ && !zonderMelding_)
        StrTypes::ToonBericht(kRekenfout, StrTypes::mtError, platform::mbOK);
      rekenFout_ = true;
    } catch (const std::exception& e) {
      // Without a box the value counts as not stored.
      if (zonderMelding_) return wtAlgAll::fnExtraValidatie;
      platform::messages().show(e.what(), platform::MsgKind::Error, platform::mbOK, 0);
    }
    if (rekenFout_) {
      rekenFout_ = false;
      // The variable has its old value back; the cell's text still waits
      // to be stored, also when the update cycle loaded the cell before
      // it overflowed.
      getypteCel_ = cel;
      if (!zonderMelding_) TerugNaarCel(cel.X, cel.Y);
      return wtAlgAll::fnExtraValidatie;
    }
    // Read again, because the store can recalculate and write a different text into this cell.
    raw = StripString(Cells(cel.X, cel.Y), cel.X);
    std::string display;
    wtAlgAll::MaakDisplayStr(raw, k.DisplayNul(), k.Decs(), k.Validatie(), k.WeergaveWijdte(),
                             k.ValutaDisp() != vdGeen, k.ValutaStr(), display);
    SetCells(cel.X, cel.Y, display);
    // The cell being entered gets raw text, the counterpart of the display text just put in the
    // cell being left.
    if (nieuweKolom >= 0 && nieuweRij >= 0 && nieuweKolom < KolomCount() && nieuweKolom < colData_.Count() &&
        nieuweRij >= FixedRows() && nieuweRij < RowCount())
      SetCells(nieuweKolom, nieuweRij, StripString(Cells(nieuweKolom, nieuweRij), nieuweKolom));
    // Cleared only after a completed store, so a refused value stays marked and is offered for
    // storing again.
    if (getypteCel_ == cel) getypteCel_ = {-1, -1};
    return 0;
  }
  // Nothing but OnExitField refused the value, so the general number and its text take the place
  // of the missing ones.
  if (nummer == 0) {
    nummer = wtAlgAll::fnExtraValidatie;
    foutTekst_ = KolSGrid::FoutMelding(nummer, "");
  }
  // Without messages the caller gets the number and the selection stays where it is.
  if (zonderMelding_) return nummer;
  StrTypes::ToonBericht(foutTekst_, StrTypes::mtWarning, platform::mbOK);
  TerugNaarCel(cel.X, cel.Y);
  return nummer;
}

void TKolomGrid::BeeindigInvoer() {
  // Does nothing for a cell that was only visited, so finishing the input cannot raise a complaint
  // about a value nobody typed.
  if (getypteCel_ == BewaardeCel()) ControleerCelNummer();
}

// Stores typed input without any box. True means nothing is left to store; false means the value
// was not kept and the typed text is back in its cell, still marked as typed.
bool TKolomGrid::BewaarZonderMelding() {
  if (!HeeftGetypteInvoer()) return true;
  // Raises zonderMelding_ for this call, which makes VerlaatCelNummer return numbers instead of
  // showing boxes.
  struct Stil {
    bool& b;
    explicit Stil(bool& v) : b(v) { b = true; }
    ~Stil() { b = false; }
  } stil(zonderMelding_);
  const TGridCel cel = getypteCel_;
  // Copied first, because the store may replace the cell's text with its display form.
  const std::string getypt = Cells(cel.X, cel.Y);
  // The store runs the page's recalculation: whatever in it would show a
  // box (a value it adjusts, an overflow, full lines) is not shown, and
  // then the value is not kept. So is one the check refuses or whose
  // store failed.
  ZylControls::TStilleOpslag opslag;
  BeeindigInvoer();
  // Both conditions count: a store can complete and clear the mark while its recalculation asked
  // for a message.
  if (!opslag.MeldingGevraagd() && !HeeftGetypteInvoer()) return true;
  // Nobody saw it: the log keeps why the value was not kept.
  if (opslag.MeldingGevraagd())
    wtAlg32::FoutMelding("Bij het einde door het systeem is een getypte waarde niet bewaard; opslaan gaf de melding: " +
                             opslag.EersteMelding(),
                         true);
  // The return as before the store; the cell holds what was typed, still
  // to be stored.
  if (opslag.AangifteGewijzigd()) {
    opslag.ZetTerug();
    // The page computes once more from the return as it was, so that what
    // it shows beside the return (the commands it enables, the line it
    // keeps for a failed computation) follows it again; what that writes
    // is put back as well.
    try {
      wtAlgAll::MeldWaardeGewijzigd(static_cast<std::uint16_t>(GetVarIndex(cel.X, cel.Y - FixedRows())));
    } catch (const std::exception&) {
    }
  }
  opslag.ZetTerug();
  // The recalculation may have made the grid smaller, so the cell is checked for existence again.
  if (cel.X < KolomCount() && cel.Y < RowCount()) {
    SetCells(cel.X, cel.Y, getypt);
    // Set directly and not through ZetGetypt, which would save the present text as the one from
    // before typing.
    getypteCel_ = cel;
  }
  return false;
}

std::uint8_t TKolomGrid::ControleerCelNummer() {
  // No new cell is given, so on success the cell ends up with display text; the next line turns
  // the current one back to raw text.
  const std::uint8_t nummer = VerlaatCelNummer(-1, -1);
  if (Col() >= 0 && Row() >= FixedRows() && Col() < KolomCount() && Row() < RowCount()) ToonRuweTekst();
  return nummer;
}

// ---- Entering, messages and typing ----

TZylInplaceEdit* TKolomGrid::MaakInplaceEditor() {
  TZylInplaceEdit* e = TZylDrawGrid::MaakInplaceEditor();
  // The filter lets this grid judge each key before the editor box handles it.
  if (e) e->installEventFilter(this);
  return e;
}

void TKolomGrid::DoEnter() {
  TZylDrawGrid::DoEnter();
  ZylControls::MeldControlFocus(this);
  SetOptions(Options().Met(goTabs));
  if (FocusRichting != 0) {
    // FocusRichting 1 enters at the first data row and 2 at the last; another nonzero value keeps
    // the present row. The column in the message is 0.
    int rij = Row() - FixedRows();
    if (FocusRichting == 1) rij = 0;
    else if (FocusRichting == 2) rij = RijCount() - 1;
    // Posted rather than done at once, so the focus change is finished before the selection moves.
    platform::qt::postMessage(this, Msg::GridBackToCell, ComponentIndex(), KolBGrid32::CelParameter(0, rij));
  }
  // A grid that cannot take input leaves the direction as it is.
  if (Actief() && !AlleKolommenReadonly()) FocusRichting = 0;
  ZetWachtendOngedaan(Col(), Row());
  platform::qt::postMessage(this, Msg::ShowRawText, ComponentIndex());
}

bool TKolomGrid::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
    // The popup's shortcuts while the grid itself has the focus.
    auto* k = static_cast<QKeyEvent*>(e);
    if (TKolomPopUp::ItemVanToets(k->key(), k->modifiers()) >= 0) {
      // Accepting the override makes Qt deliver the key as a KeyPress, and only that second event
      // carries out the command.
      e->accept();
      if (e->type() == QEvent::KeyPress) PopUp()->VoerSneltoetsUit(k->key(), k->modifiers());
      return true;
    }
  }
  const int msg = platform::qt::messageOf(e);
  if (msg != 0) {
    const auto* m = static_cast<const platform::qt::MessageEvent*>(e);
    try {
      if (msg == static_cast<int>(Msg::ShowRawText)) {
        // The message carries the component index it was posted with; a message with another
        // number is dropped.
        if (m->wParam() == ComponentIndex()) ToonRuweTekst();
        return true;
      }
      if (msg == static_cast<int>(Msg::CalculatorResult)) {
        if (rekenmachineOpen_) {
          // Delivered by the calculator's own event loop before the editor
          // was emptied: handled once the calculator has closed.
          resultaatWacht_ = true;
          return true;
        }
        // Saved before the cell changes, so undo has the text from before the calculation.
        BewaarOngedaanInfo();
        // ControleerCel below must judge the cell that receives the result, which is the current
        // one.
        ZetBewaardeCel(Huidig());
        const int k = Col(), r = Row();
        if (k >= 0 && k < colData_.Count() && r >= FixedRows()) {
          const TvalType v = Kolom(k).Validatie();
          if (v >= valJaarInt && v <= valInt64) {
            // The mark makes the result count as typed. Without it VerlaatCelNummer would treat
            // the cell as only visited and not store it.
            ZetGetypt(Huidig());
            SetCells(k, r, StripString(KolSGrid::RekenmachineResultaat, k));
          } else if (v == valTekst || v == valTekstMetAcc) {
            ZetGetypt(Huidig());
            // In a text column the result is added behind the existing text; in a numeric column
            // above it replaces the content. Other kinds take nothing.
            SetCells(k, r, Cells(k, r) + KolSGrid::RekenmachineResultaat);
          }
        }
        ControleerCel();
        return true;
      }
    } catch (const std::exception& f) {
      MeldFout(f);
      return true;
    }
  }
  return TZylDrawGrid::event(e);
}

bool TKolomGrid::eventFilter(QObject* o, QEvent* e) {
  if (o == InplaceEditor() && e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (TKolomPopUp::ItemVanToets(k->key(), k->modifiers()) >= 0) {
      e->accept();
      return true;
    }
  }
  if (o == InplaceEditor() && e->type() == QEvent::ContextMenu) {
    // Takes the place of the editor box's own context menu, whose handler is not reached.
    PopUp()->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
    return true;
  }
  if (o == InplaceEditor() && e->type() == QEvent::KeyPress) {
    try {
      auto* k = static_cast<QKeyEvent*>(e);
      // A shortcut that was not carried out goes on to the character check.
      if (TKolomPopUp::ItemVanToets(k->key(), k->modifiers()) >= 0 &&
          PopUp()->VoerSneltoetsUit(k->key(), k->modifiers()))
        return true;
      return VerwerkTeken(k);
    } catch (const std::exception& f) {
      MeldFout(f);
      return true;
    }
  }
  return TZylDrawGrid::eventFilter(o, e);
}

// Judges a typed character before the editor gets it. True means it is dealt with, false leaves it
// to the editor's own key handling.
bool TKolomGrid::VerwerkTeken(QKeyEvent* k) {
  TZylInplaceEdit* ed = InplaceEditor();
  const int kol = Col();
  if (!ed || kol < 0 || kol >= colData_.Count()) return false;
  const bool ctrl = k->modifiers() & Qt::ControlModifier;
  const bool alt = k->modifiers() & Qt::AltModifier;
  char c = 0;
  QChar ch;
  if (ctrl && !alt && k->key() == Qt::Key_J) {
    // Ctrl+J travels as character 10, so the column rules can answer it with VulJaar, the whole
    // year.
    c = 10;
  } else {
    if (ctrl || alt || k->text().isEmpty()) return false;
    ch = k->text().at(0);
    if (ch.unicode() < 32) return false;
    // Cells hold text in code page 1252, so a character without a code there cannot be stored and
    // is refused with a beep.
    if (!platform::hasCp1252(ch.unicode())) {
      platform::beeper().beep();
      return true;
    }
    c = platform::unicodeToCp1252(ch.unicode());
    static const QString operatoren = QStringLiteral("*/+-Xx:\\");
    if (IsRekenKolom() && operatoren.contains(ch)) {
      // The same test as in TZylInplaceEdit::Teken, which gets the operator next and starts the
      // calculator. The two must stay equal, or an operator would be judged here as an ordinary
      // character.
      const bool gewoonMinteken = ch == QLatin1Char('-') && ed->cursorPosition() == 0 &&
                                  (!ed->text().trimmed().contains(QLatin1Char('-')) || ed->hasSelectedText());
      if (!gewoonMinteken) return false;  // the calculator
    }
  }
  QString zonderSelectie = ed->text();
  // The character is judged against the text that remains once it replaces the selection: "1234"
  // with "23" selected is judged as "14".
  if (ed->hasSelectedText()) zonderSelectie.remove(ed->selectionStart(), ed->selectedText().length());
  const KolSGrid::TTypActie a = KolSGrid::BeoordeelTeken(c, Kolom(kol), fromQString(zonderSelectie));
  switch (a.soort) {
    case KolSGrid::TTypActie::Weigeren: platform::beeper().beep(); return true;
    case KolSGrid::TTypActie::Negeren: return true;
    case KolSGrid::TTypActie::VulJaar:
      if (CanEditModify()) ed->setText(QStringLiteral("01/01-31/12"));
      return true;
    case KolSGrid::TTypActie::Doorlaten: break;
  }
  if (a.controleTeken) return false;
  // Undo information is saved before the first change to the text, on the path where the editor
  // inserts the character as well as on the one below.
  BewaarOngedaanInfo();
  if (!a.leegmaken && a.teken == c) return false;  // the editor inserts it
  if (!CanEditModify()) return true;
  // Here the rules want the old text gone first or another character than the key's, so the
  // insertion is done on the spot and the key is used up.
  if (a.leegmaken) ed->clear();
  ed->insert(toQString(std::string(1, a.teken)));
  return true;
}

// ---- Drawing ----

void TKolomGrid::DrawCell(QPainter& canvas, int kolom, int rij, const QRect& rect, TGridDrawState state) {
  // Without default drawing, or for a cell without a column object, the base class draws.
  if (!DefaultDrawing() || kolom < 0 || kolom >= colData_.Count()) {
    TZylDrawGrid::DrawCell(canvas, kolom, rij, rect, state);
    return;
  }
  const TColObject& k = Kolom(kolom);
  const bool vast = rij < FixedRows();
  canvas.setFont(vast ? FixedFont() : font());
  // Headings use the column's kind for their alignment but never get its currency sign.
  wtAlgAll::TekenWaarde(Cells(kolom, rij), rect, canvas, textMarge_, 2, k.Validatie(),
                        vast ? vdGeen : k.ValutaDisp(), k.ValutaStr());
}

// ---- Sizing ----

std::string TKolomGrid::BreedsteTekst(int kolom) const {
  // Gives a sample text whose pixel width stands for the widest content. A numeric column with
  // TekenKars 5 gives "-99999". A negative TekenKars counts as 0, since converted to size_t it
  // would ask for an enormous string.
  const TColObject& k = Kolom(kolom);
  switch (k.Validatie()) {
    case val1KarStr: return "W";
    case valJN: return "Nee";
    case valTekst:
    case valTekstMetAcc: return std::string(static_cast<std::size_t>(std::max(k.TekenKars(), 0)), 'x');
    case valPeriode: return "00/00-00/00";
    case valDatum: return "00-00-00";
    case valDatumEE: return "00/00/0000";
    case valJaarStr: return "-0000";
    case valJaarInt: return "-9999";
    default:
      if (k.Validatie() > valInt64) throw EGridFout("Onbekende validatie in SetSizeGridGoed");
      return "-" + std::string(static_cast<std::size_t>(std::max(k.TekenKars(), 0)), '9');
  }
}

void TKolomGrid::SetSizeGridGoed() {
  // Setting widths and geometry can call back into this method; the flag stops that, and
  // VerlaatCelNummer also passes while it is up.
  if (bezigMetMaten_) return;
  bezigMetMaten_ = true;
  struct Klaar {
    bool& b;
    ~Klaar() { b = false; }
  } klaar{bezigMetMaten_};
  try {
    SynchroniseerKolommen();
    VulKopRegel();
    const int lijn = GridLineWidth();
    // x runs along the left edges of the shown columns: with a line of 1 and widths 86 and 50 it
    // is 1, 88 and 139, the last being the total width.
    int x = KolomCountShow() >= 1 ? lijn : 0;
    const QFontMetrics celMaat(font());
    const QFontMetrics kopMaat(FixedFont());
    for (int c = 0; c < KolomCount(); ++c) {
      const TColObject& k = Kolom(c);
      int w = celMaat.horizontalAdvance(toQString(BreedsteTekst(c)));
      if (!k.KopRegel().empty()) w = std::max(w, kopMaat.horizontalAdvance(toQString(k.KopRegel())));
      w += 2 * (lijn + textMarge_);
      if (ExtraWijdteNodig(c, 0)) w += ExtraWijdte();
      SetColWidths(c, w);
      // Columns past the shown count get a width, but no labels are placed under them and they do
      // not widen the grid.
      if (c < KolomCountShow()) {
        AlignCalcLabels(c, x + this->x(), w);
        x = platform::checkedAdd(x, platform::checkedAdd(w, lijn));
      }
    }
    const int getoond = FixedRows() + std::max(RijCountShow(), 0);
    using platform::checkedAdd;
    // One line above each shown row, one below the last and one pixel extra: 5 rows of 18 with a
    // line of 1 give 1*6 + 1 + 90 = 97.
    int hoogte = checkedAdd(platform::checkedMul(lijn, checkedAdd(getoond, 1)), 1);
    for (int r = 0; r < getoond; ++r) hoogte = checkedAdd(hoogte, GetRowHeights(r));
    int breedte = x;
    const int balk = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (ScrollBars() == ssVertical || ScrollBars() == ssBoth) breedte = checkedAdd(breedte, balk);
    if (ScrollBars() == ssHorizontal || ScrollBars() == ssBoth) hoogte = checkedAdd(hoogte, balk);
    setGeometry(this->x(), this->y(), breedte, hoogte);
  } catch (const std::exception& e) {
    platform::messages().show(std::string("De maat van de tabel kon niet worden aangepast:\r\n") + e.what(), platform::MsgKind::Error,
                              platform::mbOK, 0);
  }
}

// Places the total labels and lines that belong to one column. links is measured in the parent's
// coordinates, because these widgets are the grid's siblings and not its children.
void TKolomGrid::AlignCalcLabels(int kolom, int links, int breedte) {
  QWidget* ouder = parentWidget();
  if (!ouder) return;
  try {
    const int w = breedte - GridLineWidth();
    const TColObject& k = Kolom(kolom);
    for (auto* label : ouder->findChildren<TCalcLabel*>(Qt::FindDirectChildrenOnly)) {
      if (label->KolomGrid() != this || label->KolomNr() != kolom) continue;
      label->SetHetType(k.Validatie());
      label->SetMaxLength(k.MaxLengte());
      if (k.Validatie() >= valJaarInt && k.Validatie() <= valInt64) {
        // Currency, decimals and font must be set before the sample text is measured below, as the
        // needed width depends on them.
        label->SetValutaDisp(k.ValutaDisp());
        label->SetValutaStr(k.ValutaStr());
        label->SetDecimalen(k.Decs());
        label->setFont(font());
        // As wide as the column, or as its text where that needs more (a
        // currency sign in a narrow column): it grows to the left, its
        // right edge stays with the column's.
        const int tekst =
            label->fontMetrics().horizontalAdvance(toQString(label->VoorbeeldTekst())) + 4;
        if (!label->AutoSize()) label->resize(std::max(w, tekst), label->height());
        // With links 100 and w 59 the right edge is 159; a label that needs 75 starts further left
        // instead of passing it.
        label->SetEind(links + w);
      } else {
        label->setGeometry(links, label->y(), w, label->height());
      }
    }
    for (auto* lijn : ouder->findChildren<TZylLijn*>(Qt::FindDirectChildrenOnly)) {
      if (lijn->KolomGrid() != this || lijn->KolomNr() != kolom) continue;
      // The line is drawn in by the text margin on both sides: w 59 and margin 2 give a width of
      // 55.
      lijn->setGeometry(links + textMarge_, lijn->y(), w - 2 * textMarge_, lijn->GetHoogte());
    }
  } catch (const std::exception& e) {
    platform::messages().show(std::string("De totaalvelden bij de tabel konden niet onder de kolommen worden gezet:\r\n") + e.what(), platform::MsgKind::Error,
                              platform::mbOK, 0);
  }
}
