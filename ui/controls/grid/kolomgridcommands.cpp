// The column grid's editing commands: clipboard, paste, undo and the popup
// menu's commands (kolompopup.h).
#include <QApplication>
#include <QClipboard>
#include <algorithm>

#include "foundation/dates.h"
#include "foundation/strtypes.h"
#include "platform/beep.h"
#include "platform/errors.h"
#include "platform/messages.h"
#include "platform/qt/events.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/dialogs/dlgland.h"
#include "ui/controls/dialogs/gridcopydlg.h"
#include "ui/controls/dialogs/kiesdatum.h"
#include "ui/controls/dialogs/rekenmachine.h"
#include "ui/controls/grid/celregels.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/grid/plaktekst.h"
#include "ui/controls/varlist.h"
#include "ui/controls/waitcursor.h"

using platform::qt::Msg;
using platform::qt::fromQString;
using platform::qt::toQString;

namespace {

const char* const kRekenfout =
    "Er is een rekenfout opgetreden doordat een eind- \n\rof tussenresultaat groter is dan toegestaan.\n\r"
    "Voer een kleiner getal in.";
const char* const kLaatsteRegel = "De laatste regel wordt gewist. Doorgaan?";

// An empty string counts as blank too; a tab does not, only spaces do.
bool IsBlanco(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Strips spaces at both ends: for "  12 " b is 2 and the last character is at 3, so two characters
// are kept. A blank text must return early, because substr throws on a start of npos.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A cell text that counts as empty for undo: blank, or for the masked
// kinds only mask characters ("  /  /    ").
bool IsLegeCel(const std::string& tekst, TvalType soort) {
  if (IsBlanco(tekst)) return true;
  // Leans on the order of TvalType: every kind from valPeriode on is taken as masked,
  // valTekstMetAcc excepted. So "  /  /    " is empty in a masked column but real content in a
  // text column. A kind added to the enum has to land on the right side of valPeriode.
  if (soort >= valPeriode && soort != valTekstMetAcc)
    return tekst.find_first_not_of(" /-.:") == std::string::npos;
  return false;
}

bool ZichtbaarEnActief(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

}  // namespace

bool TKolomGrid::MagBewerken() const {
  return Options().Bevat(goEditing) && Actief() && !AlleKolommenReadonly();
}

// Takes grid coordinates, so header rows are refused. The column has to exist both in the grid and
// in the column list, which makes this the guard to call before Kolom(kolom).
bool TKolomGrid::IsDataCel(int kolom, int rij) const {
  return kolom >= 0 && kolom < KolomCount() && kolom < colData_.Count() && rij >= FixedRows() && rij < RowCount();
}

// ---- Undo records ----

void TKolomGrid::ZetWachtendOngedaan(int kolom, int rij) {
  if (!IsDataCel(kolom, rij) || IsKolomReadonly(kolom)) return;
  // Selecting the same cell again keeps the text recorded first, so the record still holds what
  // stood there before any editing.
  if (wachtendGezet_ && wachtend_.kolom == kolom && wachtend_.rij == rij) return;
  const std::string tekst = Cells(kolom, rij);
  // An empty cell makes no record. One still waiting for another cell may stay behind here;
  // BewaarOngedaanInfo compares the cell and will not push it for this one.
  if (IsLegeCel(tekst, Kolom(kolom).Validatie())) return;
  // The line end turns the text into a row of one cell, the same form PlakTekstOp gives a single
  // value before it goes to MeerderePlak.
  wachtend_ = {this, kolom, rij, tekst + "\r\n"};
  wachtendGezet_ = true;
}

// Only prepares the undo record of the cell being entered. It reaches the undo list when
// BewaarOngedaanInfo is called for a change, so walking through cells leaves no records.
bool TKolomGrid::SelectCell(int kolom, int rij) {
  ZetWachtendOngedaan(kolom, rij);
  return TZylDrawGrid::SelectCell(kolom, rij);
}

// Has to run before the cell's text is replaced. Clearing the flag gives one record per visit:
// further changes in the cell push nothing until a selection prepares a new one.
void TKolomGrid::BewaarOngedaanInfo() {
  if (!wachtendGezet_ || wachtend_.kolom != Col() || wachtend_.rij != Row()) return;
  if (wtAlg32::Varlijst) wtAlg32::Varlijst->UndoList().Push(wachtend_);
  wachtendGezet_ = false;
}

// Saves the cells the paste will cover, as text that can itself be pasted back. The block is cut
// to the grid: three columns wide at column 4 of a grid with 5 columns gives c1 = min(7, 5) = 5,
// so one column is saved. Read-only cells are included to keep the block rectangular; MeerderePlak
// skips them on the way back.
void TKolomGrid::BewaarPlakOngedaan(const std::string& tekst, int c0, int r0) {
  if (!wtAlg32::Varlijst) return;
  const KolSGrid::TBlokMaat m = KolSGrid::PlakBlokMaat(tekst);
  const int c1 = std::min(c0 + m.breedte, KolomCount());
  const int r1 = std::min(r0 + m.hoogte, RowCount());
  if (c0 < 0 || r0 < 0 || c0 >= c1 || r0 >= r1) return;
  std::vector<std::vector<std::string>> rijen;
  for (int r = r0; r < r1; ++r) {
    std::vector<std::string> rij;
    for (int c = c0; c < c1; ++c) rij.push_back(Cells(c, r));
    rijen.push_back(std::move(rij));
  }
  wtAlg32::Varlijst->UndoList().Push({this, c0, r0, KolSGrid::MaakPlakTekst(rijen)});
}

// Undoes the newest record of the shared undo list, which may belong to another grid than the one
// asked. The record is only peeked at first and popped after the leave check has passed, so a
// refused value in this grid leaves it on the list.
bool TKolomGrid::OngedaanMaken() {
  auto laatste = wtAlg32::Varlijst ? wtAlg32::Varlijst->UndoList().Peek() : std::nullopt;
  auto* doel = laatste ? qobject_cast<TKolomGrid*>(laatste->grid.data()) : nullptr;
  // No record, or one of a grid that is hidden, disabled or gone.
  if (!doel || !ZichtbaarEnActief(doel)) {
    platform::beeper().beep();
    return false;
  }
  ZetBewaardeCel(Huidig());
  // True means the current cell's value was refused; the position -1, -1 names no cell to go to.
  if (VerlaatCel(-1, -1)) return false;
  if (doel != this) ToonRuweTekst();  // this grid's cell is still being edited
  const auto info = wtAlg32::Varlijst->UndoList().Pop();
  doel->HerstelOngedaan(*info);
  return true;
}

void TKolomGrid::HerstelOngedaan(const ZylControls::TUndoInfo& info) {
  // The grid may have changed size since the record was made. The record is already off the list
  // by now, so after the beep it is gone.
  if (info.kolom < 0 || info.kolom >= KolomCount() || info.rij < 0 || info.rij >= RowCount()) {
    platform::beeper().beep();
    return;
  }
  // Moves to the recorded cell first, so that PlakTekstOp afterwards shows that cell's raw text
  // and reports its change.
  if (info.kolom != Col() || info.rij != Row()) FocusCell(info.kolom, info.rij, true);
  // Pasted without a new record: otherwise the next undo would only bring back what this one
  // removed.
  PlakTekstOp(info.tekst, info.kolom, info.rij, false);
  // Posted, so it is handled after the present event has finished. The row is passed as a data
  // row, hence the header rows taken off.
  platform::qt::postMessage(this, Msg::GridBackToCell, ComponentIndex(),
                            KolBGrid32::CelParameter(Col(), Row() - FixedRows()));
}

// ---- Clipboard ----

bool TKolomGrid::Kopieren() {
  if (TZylInplaceEdit* ed = InplaceEditor()) QApplication::clipboard()->setText(ed->selectedText());
  return true;
}

bool TKolomGrid::Knippen() {
  TZylInplaceEdit* ed = InplaceEditor();
  if (!ed) return true;
  // Before the insert below, while the record can still be pushed ahead of the change.
  BewaarOngedaanInfo();
  QApplication::clipboard()->setText(ed->selectedText());
  // Inserting an empty string replaces the selection by nothing, which is the cut itself.
  if (ed->hasSelectedText()) ed->insert(QString());
  return true;
}

// Returns true even when nothing could be pasted; the outcome of PlakTekst is not passed on.
bool TKolomGrid::Plakken() {
  const QString tekst = QApplication::clipboard()->text();
  PlakTekst(KolSGrid::PlakTekstVanKlembord(tekst.toStdU16String()), true);
  return true;
}

// Undo also works without an open editor, since the record may lie in another cell or grid; copy,
// paste and cut below do nothing then.
void TKolomGrid::EditorOngedaanMaken() {
  if (TZylInplaceEdit* ed = InplaceEditor())
    ed->OngedaanVerzoek();
  else
    OngedaanMaken();
}

void TKolomGrid::EditorKopieren() {
  if (TZylInplaceEdit* ed = InplaceEditor()) ed->KopieerVerzoek();
}

void TKolomGrid::EditorPlakken() {
  if (TZylInplaceEdit* ed = InplaceEditor()) ed->PlakVerzoek();
}

void TKolomGrid::EditorKnippen() {
  if (TZylInplaceEdit* ed = InplaceEditor()) ed->KnipVerzoek();
}

// ---- Paste ----

bool TKolomGrid::PlakTekst(const std::string& tekst, bool metOngedaan) {
  return PlakTekstOp(tekst, Col(), Row(), metOngedaan);
}

// The one route for every paste, and also for undo, emptying, inserting a row and copying down.
// Those commands build a text of tabs and line ends and so get the same checks, read-only rules
// and storing as a paste from the clipboard. Returns false only when the cleaned text is empty;
// refused values still give true.
bool TKolomGrid::PlakTekstOp(const std::string& tekst, int c0, int r0, bool metOngedaan) {
  const std::string schoon = KolSGrid::SchoonPlakTekst(tekst);
  if (schoon.empty()) return false;
  getypt_ = true;
  if (metOngedaan) BewaarPlakOngedaan(schoon, c0, r0);
  ZylControls::TWachtCursor wacht;
  // Change reports are held off while the cells are stored one by one; a single report follows at
  // the end. The guard below turns them on again if the paste throws.
  MeldWijzigingen = false;
  struct Herstel {
    ~Herstel() { MeldWijzigingen = true; }
  } herstel;
  // A single value for the current cell goes into the editor at its selection. Anything else, also
  // a single value for another cell, is handled as a block.
  if (KolSGrid::IsEnkeleWaarde(schoon) && c0 == Col() && r0 == Row())
    EnkelePlak(schoon);
  else
    MeerderePlak(KolSGrid::IsEnkeleWaarde(schoon) ? schoon + "\r\n" : schoon, c0, r0);

  const int k = Col(), r = Row();
  // The block paste leaves display text in the cells, but the current cell is being edited and
  // must show its raw text.
  if (IsDataCel(k, r) && !IsKolomReadonly(k)) SetCells(k, r, StripString(Cells(k, r), k));
  // Needed before the report below; the guard would do this only at the end of the function.
  MeldWijzigingen = true;
  rekenFout_ = false;
  if (IsDataCel(k, r)) {
    try {
      // One report, for the current cell, stands for the whole paste. An error during it is shown
      // in a box and the pasted values stay.
      wtAlgAll::MeldWaardeGewijzigd(static_cast<std::uint16_t>(GetVarIndex(k, r - FixedRows())));
    } catch (const platform::EIntOverflow&) {
      StrTypes::ToonBericht(kRekenfout, StrTypes::mtError, platform::mbOK);
    } catch (const std::exception& e) {
      platform::messages().show(e.what(), platform::MsgKind::Error, platform::mbOK, 0);
    }
  }
  return true;
}

void TKolomGrid::EnkelePlak(const std::string& tekst) {
  TZylInplaceEdit* ed = InplaceEditor();
  const int kol = Col(), rij = Row();
  if (!ed || !IsDataCel(kol, rij) || IsKolomReadonly(kol)) return;
  const TColObject& k = Kolom(kol);
  const QString oudTekst = ed->text();
  const std::string oudCel = Cells(kol, rij);
  const int selLengte = ed->hasSelectedText() ? static_cast<int>(ed->selectedText().length()) : 0;
  const int selStart = ed->hasSelectedText() ? ed->selectionStart() : ed->cursorPosition();
  // Selected characters will be replaced, so they count as free: with a length of 10, 8 characters
  // present and 3 selected, there is room for 5.
  const int ruimte = k.InvoerLengte() - static_cast<int>(oudTekst.length()) + selLengte;
  std::string stuk;
  wtAlgAll::MaakInvoerStr(tekst, k.SpecStr(), k.Validatie(), ruimte, k.Decs(), stuk);
  // Pasting blanks is allowed; only a text with content of which nothing is left is refused.
  if (!IsBlanco(tekst) && IsBlanco(stuk)) {
    // Nothing of the text fits the column: refused as a wrong character.
    if (KolSGrid::ControleerWaarde(Trim(tekst), k, foutTekst_) == 0)
      foutTekst_ = KolSGrid::FoutMelding(wtAlgAll::fnOngeldigTeken, "");
    StrTypes::ToonBericht(foutTekst_, StrTypes::mtWarning, platform::mbOK);
    return;
  }
  ed->setSelection(selStart, selLengte);
  ed->insert(toQString(stuk));
  ZetBewaardeCel(Huidig());
  // "Leaves" the cell to itself, so the full leave check runs while the cursor stays. On refusal
  // the editor, the cell and the selection are put back as they were; on success the inserted
  // piece is selected.
  if (VerlaatCel(kol, rij)) {
    ed->setText(oudTekst);
    SetCells(kol, rij, oudCel);
    ed->setSelection(selStart, selLengte);
  } else {
    ed->setSelection(selStart, static_cast<int>(toQString(stuk).length()));
  }
}

// Checks and stores each cell on its own: a refused value leaves its cell unchanged and the rest
// of the block goes on. The warning comes once, after the loop, with the last error found.
void TKolomGrid::MeerderePlak(const std::string& tekst, int c0, int r0) {
  bool fout = false;
  std::string laatsteFout;
  for (const KolSGrid::TPlakStuk& stuk : KolSGrid::SplitsPlakTekst(tekst)) {
    const int c = c0 + stuk.kolom;
    const int r = r0 + stuk.rij;
    // A piece just below the last row asks for a new one: with 5 rows and a two-line paste at row
    // 4, the second line lands on row 5. VoegRegelToe does nothing unless a descendant overrides
    // it; the piece is then dropped by the next test.
    if (r == RowCount()) VoegRegelToe();
    if (c >= KolomCount() || r >= RowCount() || c >= colData_.Count()) continue;
    if (c < FixedCols() || r < FixedRows() || IsKolomReadonly(c)) continue;
    const TColObject& k = Kolom(c);
    const KolSGrid::TStukInvoer invoer = KolSGrid::StukNaarRuw(stuk.tekst, k, k.InvoerLengte());
    std::string foutTekst;
    std::uint8_t nummer = 0;
    if (invoer.geweigerd) {
      nummer = wtAlgAll::fnOngeldigTeken;
      if (KolSGrid::ControleerWaarde(Trim(stuk.tekst), k, foutTekst) == 0)
        foutTekst = KolSGrid::FoutMelding(nummer, "");
    } else {
      nummer = KolSGrid::ControleerWaarde(invoer.raw, k, foutTekst);
    }
    bool canExit = nummer == 0;
    // The form's own check is asked only after the column's check accepted the value. A refusal
    // with number 0 therefore comes from the form and gets the extra-check message.
    if (canExit && OnExitField) OnExitField(this, invoer.raw, canExit);
    if (!canExit) {
      if (nummer == 0) foutTekst = KolSGrid::FoutMelding(wtAlgAll::fnExtraValidatie, "");
      fout = true;
      laatsteFout = foutTekst;
      continue;
    }
    const std::string oud = Cells(c, r);
    // The raw text must be in the cell before the store, which is handed only the index and the
    // grid, not the text. On an overflow the former text is put back.
    SetCells(c, r, invoer.raw);
    try {
      wtAlg32::BewaarControlWaarde(GetVarIndex(c, r - FixedRows()), this);
    } catch (const platform::EIntOverflow&) {
      SetCells(c, r, oud);
      fout = true;
      laatsteFout = kRekenfout;
      continue;
    }
    // Read from the cell again, not from invoer.raw, so a text changed during the store is the one
    // that gets formatted.
    const std::string raw = StripString(Cells(c, r), c);
    std::string display;
    wtAlgAll::MaakDisplayStr(raw, k.DisplayNul(), k.Decs(), k.Validatie(), k.WeergaveWijdte(),
                             k.ValutaDisp() != vdGeen, k.ValutaStr(), display);
    SetCells(c, r, display);
  }
  if (fout) {
    foutTekst_ = laatsteFout;
    StrTypes::ToonBericht(laatsteFout, StrTypes::mtWarning, platform::mbOK);
  }
}

// Emptying is pasting empty cells, bounds included: from column 2 to 4 each row gets two tabs,
// which makes three cells.
void TKolomGrid::WisBlok(int links, int boven, int rechts, int onder) {
  std::string tekst;
  for (int r = boven; r <= onder; ++r) tekst += std::string(static_cast<std::size_t>(std::max(rechts - links, 0)), '\t') + "\r\n";
  PlakTekstOp(tekst, links, boven, true);
}

// ---- Rows ----

int TKolomGrid::EersteSchrijfbareKolom() {
  for (int c = 0; c < KolomCount(); ++c)
    if (!IsKolomReadonly(c)) return c;
  return -1;
}

bool TKolomGrid::RijIsLeeg(int rij) const {
  for (int c = 0; c < KolomCount(); ++c)
    if (!IsBlanco(Cells(c, rij))) return false;
  return true;
}

// Inserts by pasting a blank line followed by the rows from the current one to the last but one,
// so each moves down a row. With 6 rows and the cursor on row 3, the blank line and old rows 3 and
// 4 land on 3, 4 and 5, and old row 5 is lost; hence the question. Columns left of the first
// writable one stay. False only when there is no writable column or the cursor is in the header; a
// "no" gives true.
bool TKolomGrid::InvoegenBlancoRegel() {
  const int c = EersteSchrijfbareKolom();
  if (c < 0 || Row() < FixedRows()) return false;
  if (!RijIsLeeg(RowCount() - 1)) {
    VoegRegelToe();
    // The last row's content would be lost: only after a yes.
    if (!RijIsLeeg(RowCount() - 1) &&
        StrTypes::ToonBericht(kLaatsteRegel, StrTypes::mtConfirmation, platform::mbYes | platform::mbNo) !=
            platform::mrYes)
      return true;
  }
  // One tab fewer than there are cells: with 6 columns and c = 2, three tabs cover columns 2 to 5.
  std::string tekst = std::string(static_cast<std::size_t>(std::max(KolomCount() - 1 - c, 0)), '\t') + "\r\n";
  for (int r = Row(); r < RowCount() - 1; ++r) {
    for (int k = c; k < KolomCount(); ++k) {
      if (k > c) tekst += '\t';
      tekst += Cells(k, r);
    }
    tekst += "\r\n";
  }
  PlakTekstOp(tekst, c, Row(), true);
  return true;
}

void TKolomGrid::LeegmakenRegel() {
  const int c = EersteSchrijfbareKolom();
  if (c < 0 || Row() < FixedRows()) return;
  PlakTekstOp(std::string(static_cast<std::size_t>(std::max(KolomCount() - 1 - c, 0)), '\t') + "\r\n", c, Row(),
              true);
}

void TKolomGrid::Doorkopieren() {
  if (!IsDataCel(Col(), Row())) return;
  const std::string regel = Cells(Col(), Row()) + "\r\n";
  std::string tekst;
  // Starts with the current row, so the cell is pasted over itself too: on row 3 of 6 the lines
  // land on 3, 4 and 5.
  for (int r = Row(); r < RowCount(); ++r) tekst += regel;
  PlakTekstOp(tekst, Col(), Row(), true);
}

// ---- Value commands ----

void TKolomGrid::ControleerHuidigeCel() {
  // ControleerCel takes no position, so the current cell is set as the saved one first.
  ZetBewaardeCel(Huidig());
  ControleerCel();
}

void TKolomGrid::ZetHuidigeCelTekst(const std::string& tekst) {
  // Before SetCells, so the undo record goes onto the list ahead of the new text.
  BewaarOngedaanInfo();
  SetCells(Col(), Row(), tekst);
  ZetGetypt(Huidig());
}

namespace {
// The number of decimals for a converted amount: two in a text column, none in a whole-number
// column. The -1 marks a kind that takes no conversion, and the callers then leave the cell alone.
int ValutaDecimalen(const TColObject& k) {
  switch (k.Validatie()) {
    case valTekst: case valTekstMetAcc: return 2;
    case valPosInt: case valInt: case valPosInt64: case valInt64: return 0;
    case valPosExt: case valExt: return k.Decs();
    default: return -1;
  }
}
}  // namespace

void TKolomGrid::EuroNaarGulden() {
  if (!IsDataCel(Col(), Row())) return;
  const int d = ValutaDecimalen(Kolom(Col()));
  if (d < 0) return;
  std::string r;
  wtAlgAll::EuroNaarGulden(Cells(Col(), Row()), static_cast<std::int16_t>(d), r);
  ZetHuidigeCelTekst(r);
  ControleerHuidigeCel();
}

void TKolomGrid::GuldenNaarEuro() {
  if (!IsDataCel(Col(), Row())) return;
  const int d = ValutaDecimalen(Kolom(Col()));
  if (d < 0) return;
  std::string r;
  wtAlgAll::GuldenNaarEuro(Cells(Col(), Row()), static_cast<std::int16_t>(d), r);
  ZetHuidigeCelTekst(r);
  ControleerHuidigeCel();
}

void TKolomGrid::OpenRekenmachine() {
  if (TZylInplaceEdit* ed = InplaceEditor()) ed->StartRekenmachine(0, QString());
}

bool TKolomGrid::StartRekenmachine(char toets, const std::string& tekst) {
  TRekenMachine rm(window());
  rm.SetHelpContext(102);
  rm.SetDoelControl(this);
  rm.Start(toets, tekst);
  rekenmachineOpen_ = true;
  resultaatWacht_ = false;
  int uitkomst = QDialog::Rejected;
  try {
    uitkomst = rm.exec();
  } catch (...) {
    rekenmachineOpen_ = false;
    throw;
  }
  rekenmachineOpen_ = false;
  // Read and cleared before the outcome is tested, so a cancelled run leaves no waiting result for
  // the next one.
  const bool wacht = resultaatWacht_;
  resultaatWacht_ = false;
  if (uitkomst != QDialog::Accepted) return false;
  // The editor empties its text when this returns; the result comes after.
  if (wacht) platform::qt::postMessage(this, Msg::CalculatorResult, 0, 0);
  return true;
}

void TKolomGrid::OpenKalender() {
  if (!IsDataCel(Col(), Row())) return;
  const TvalType soort = Kolom(Col()).Validatie();
  if (soort != valDatumEE && soort != valTekst && soort != valTekstMetAcc) return;
  // The calendar opens on today. A valDatumEE cell takes the chosen date as it is, a text cell
  // takes it through DatumVoluit.
  std::string d = StrTypes::Vandaag();
  if (!KiesDatum(d, 8)) return;  // cancelled: the cell stays as it was
  ZetHuidigeCelTekst(soort == valDatumEE ? d : StrTypes::DatumVoluit(d));
  ControleerHuidigeCel();
}

void TKolomGrid::VulVandaagIn() {
  if (!IsDataCel(Col(), Row())) return;
  switch (Kolom(Col()).Validatie()) {
    case valTekst: case valTekstMetAcc: ZetHuidigeCelTekst(StrTypes::DatumVoluit(StrTypes::Vandaag())); break;
    case valDatum: ZetHuidigeCelTekst(StrTypes::VandaagKort()); break;
    case valDatumEE: ZetHuidigeCelTekst(StrTypes::Vandaag()); break;
    // For other kinds the cell is neither marked as typed in nor checked.
    default: return;
  }
  ControleerHuidigeCel();
}

void TKolomGrid::OpenLandKeuze() {
  if (!IsDataCel(Col(), Row())) return;
  const TvalType soort = Kolom(Col()).Validatie();
  if (soort != valTekst && soort != valTekstMetAcc) return;
  std::string code = Trim(Cells(Col(), Row()));
  // Raises a to z only; other characters, accented ones included, pass unchanged.
  std::transform(code.begin(), code.end(), code.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  dlgLand = new TdlgLand(window());
  // Deletes the dialog on every way out, also when exec throws. It can already be gone after exec,
  // which is why the pointer is tested before the code is read.
  struct Vrij {
    ~Vrij() { delete dlgLand.data(); }
  } vrij;
  dlgLand->VulLijst(1);
  dlgLand->ZetCode(code);
  if (dlgLand->exec() != QDialog::Accepted || !dlgLand) return;
  std::string gekozen;
  dlgLand->GeefCode(gekozen);
  ZetHuidigeCelTekst(gekozen);
  ControleerHuidigeCel();
}

void TKolomGrid::BewerkMeerdereCellen() {
  // With a single cell there is no block to choose, so its text is selected instead.
  if (RijCount() <= 1 && KolomCount() <= 1) {
    if (TZylInplaceEdit* ed = InplaceEditor()) ed->selectAll();
    return;
  }
  TGridCopyDlg dlg(this);
  if (dlg.exec() != platform::mrYes) return;
  TGridBlokKeuze b;
  dlg.GeefSelectie(b);
  // After a yes the chosen block is emptied, with an undo record, since WisBlok goes through
  // PlakTekstOp.
  WisBlok(b.Left, b.Top, b.Right, b.Bottom);
}
