/*
 * Shows a set of cards as rows of a grid, with lines and calculation labels below it, and ties
 * each cell directly to a field of its card. SetCodeDef fixes the columns first; VoegKaartToe then
 * takes a free card from the pool, adds a row when needed and lets BindKaart connect the fields.
 * The grid calls back into the box when a row is wanted, when it is about to be left and when its
 * size changes, after which Schik places the lines and labels again. The columns in
 * RichtKolommenIn and BindKaart must follow the same order, because a binding knows its column
 * only by number.
 */
#include "ui/controls/grid/doos.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <cstring>

#include "foundation/valuekinds.h"
#include "foundation/strtypes.h"
#include "platform/beep.h"
#include "platform/messages.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/varlist.h"

namespace {
const char* const kDoosVol = "De kaartenbak is vol. Er kunnen geen nieuwe kaarten meer toegevoegd worden.";
}

// ---- TDsGrid ----

TDsGrid::TDsGrid(TDoos* doos, QWidget* parent) : TKolomGrid(parent), doos_(doos) {
  setObjectName(QStringLiteral("DsGrid"));
}

void TDsGrid::VoegRegelToe() { doos_->VoegKaartToe(); }

bool TDsGrid::VerlaatGrid(int richting) {
  if (richting == 1 && doos_->NieuweKaartBijVerlaten()) {
    const int rijen = RowCount();
    // A card can also land in a row that already exists. The row count then stays the same, there
    // is no new row to go on into, and the base class decides.
    if (doos_->VoegKaartToe() && RowCount() > rijen) return false;  // the search goes on into the new row
  }
  return TKolomGrid::VerlaatGrid(richting);
}

void TDsGrid::SetSizeGridGoed() {
  TKolomGrid::SetSizeGridGoed();
  // Guards against recursion: Schik resizes the box, and should that lead back here, the second
  // call stops after the base class has done its work.
  if (bezigMetMaten_) return;
  bezigMetMaten_ = true;
  doos_->Schik();
  bezigMetMaten_ = false;
}

bool TDsGrid::ShiftF1(QEvent* e) const {
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  return k->key() == Qt::Key_F1 && (k->modifiers() & Qt::ShiftModifier);
}

bool TDsGrid::event(QEvent* e) {
  if (ShiftF1(e)) {
    e->accept();
    // Qt may send a ShortcutOverride before the KeyPress of the same key. Both are consumed, but
    // only the KeyPress beeps, so one keystroke gives one beep.
    if (e->type() == QEvent::KeyPress) platform::beeper().beep();
    return true;
  }
  return TKolomGrid::event(e);
}

bool TDsGrid::eventFilter(QObject* o, QEvent* e) {
  // While a cell is being edited the keys go to the editor and not to the grid, so the same key is
  // stopped here as well.
  if (o == InplaceEditor() && ShiftF1(e)) {
    e->accept();
    if (e->type() == QEvent::KeyPress) platform::beeper().beep();
    return true;
  }
  return TKolomGrid::eventFilter(o, e);
}

// ---- Labels and lines ----

TDsCalc::TDsCalc(TDoos* doos, QWidget* parent) : TCalcLabel(parent), doos_(doos) {
  hide();
  // No grid and column -1 mark a label as unattached; Schik skips it until it is given this grid.
  // Reset returns to this same state.
  SetKolomGrid(nullptr);
  SetKolomNr(-1);
  PasOpmaakToe(loGetal, 10, "Courier New");
}

TDsLijn::TDsLijn(TDoos* doos, QWidget* parent) : TZylLijn(parent), doos_(doos) {
  hide();
  SetKolomGrid(nullptr);
  SetKolomNr(-1);
}

// ---- The box ----

TDoos::TDoos(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  grid_ = new TDsGrid(this, this);
  for (int i = 0; i < AantalKolommen; ++i) {
    calcs_[static_cast<std::size_t>(i)] = new TDsCalc(this, this);
    calcs_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("DsCalc%1").arg(i));
    lijnen_[static_cast<std::size_t>(i)] = new TDsLijn(this, this);
    lijnen_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("DsLijn%1").arg(i));
  }
  PlaatsGrid();
  Reset();
  if (wtAlgAll::SchermKlasse == 0) {
    QFont f = grid_->font();
    // The size is a floating-point value, so 10 points become 8.4 without rounding.
    f.setPointSizeF(f.pointSizeF() * 84 / 100);
    grid_->setFont(f);
  }
}

// Forgets the cards without deleting them, since they belong to the pool. The pool's aantal is not
// turned back, so cards handed out earlier are not offered again.
void TDoos::Reset() {
  // The binding list is left alone: emptying it would drop the bindings
  // of the form that holds the box.
  kaarten_.clear();
  for (auto* c : calcs_) c->hide(), c->SetKolomGrid(nullptr), c->SetKolomNr(-1);
  for (auto* l : lijnen_) l->hide(), l->SetKolomGrid(nullptr), l->SetKolomNr(-1);
}

void TDoos::PlaatsGrid() { grid_->move(leftMargin_ + grid_->GridLineWidth(), topMargin_ + grid_->GridLineWidth()); }

void TDoos::SetLeftMargin(int m) {
  if (m == leftMargin_) return;
  leftMargin_ = m;
  PlaatsGrid();
}

void TDoos::SetTopMargin(int m) {
  if (m == topMargin_) return;
  topMargin_ = m;
  PlaatsGrid();
}

void TDoos::SetTekstKleur(TColor k) {
  for (auto* l : lijnen_) l->SetColor(k);
  // The labels take over the grid's current font size here, in place of the 10 points set at
  // construction.
  for (auto* c : calcs_) c->PasOpmaakToe(loGetal, grid_->font().pointSize(), "Courier New");
  tekstKleur_ = k;
}

void TDoos::ZetAlleenLezen(bool alleenLezen) { grid_->ZetAlleenLezen(alleenLezen); }

// Gives the numbers 1 to 18 in column order; entries of kolomTabel_ outside that range are
// skipped. The numbers are one-based, hence the n - 1 wherever they index an array.
std::vector<int> TDoos::GetalVolgorde() const {
  std::vector<int> volgorde;
  if (codeDef_.volgorde == 3) {
    for (int i = 1; i <= 18; ++i) volgorde.push_back(i);
  } else {
    for (int n : kolomTabel_)
      if (n >= 1 && n <= 18) volgorde.push_back(n);
  }
  return volgorde;
}

// Set the definition before adding cards: BindKaart counts its columns by the definition in force
// at that moment.
void TDoos::SetCodeDef(const TKaartCodeDef& def) {
  codeDef_ = def;
  RichtKolommenIn();
}

void TDoos::RichtKolommenIn() {
  struct Kol {
    TvalType soort;
    int maxKars;
  };
  // The first text column is always there, the others depend on the definition. With toonTekst2
  // above 0, two numbers shown and toonTeken set, there are 1 + 1 + 2 + 1 = 5 columns.
  std::vector<Kol> kolommen{{valTekst, 79}};
  if (codeDef_.toonTekst2 > 0) kolommen.push_back({valTekst, 26});
  if (codeDef_.toonTekst3) kolommen.push_back({valTekst, 9});
  if (codeDef_.toonTekst4) kolommen.push_back({valTekst, 9});
  for (int n : GetalVolgorde())
    if (codeDef_.toonGetal[n - 1]) kolommen.push_back({valInt, 0});
  if (codeDef_.toonTeken) kolommen.push_back({val1KarStr, 1});
  grid_->SetKolomCount(static_cast<int>(kolommen.size()));
  grid_->SetKolomCountShow(static_cast<int>(kolommen.size()));
  for (std::size_t i = 0; i < kolommen.size(); ++i) {
    TColObject& k = grid_->Kolom(static_cast<int>(i));
    // The kind goes first, because SetValidatie may reset the length and SetMaxKars judges the
    // length by the kind.
    k.SetValidatie(kolommen[i].soort);
    if (kolommen[i].maxKars) k.SetMaxKars(kolommen[i].maxKars);
  }
  grid_->SetRijen(1, 1);
  grid_->Loaded();
}

bool TDoos::NieuweKaartBijVerlaten() const {
  const int n = static_cast<int>(kaarten_.size());
  if (n < maxRijCount_ - 1) return true;
  // Looks only at the last maxRijCount_ - 1 cards: with a maximum of 10 and 15 cards these are 6
  // to 14, and one with status 1 among them is enough.
  for (int i = std::max(0, n - (maxRijCount_ - 1)); i < n; ++i)
    if (kaarten_[static_cast<std::size_t>(i)]->status == 1) return true;
  return false;
}

bool TDoos::VoegKaartToe() {
  TKaart* kaart = nullptr;
  if (pool_) {
    // aantal is the next position to try and moves on before the card is tested, so a null or used
    // entry is passed once and a card is never handed out twice by this loop.
    while (pool_->aantal < TKaartPool::Max) {
      TKaart* k = pool_->kaarten[static_cast<std::size_t>(pool_->aantal)];
      ++pool_->aantal;
      if (k && k->status == 0) {
        kaart = k;
        break;
      }
    }
  }
  if (!kaart) {
    StrTypes::ToonBericht(kDoosVol, StrTypes::mtWarning, platform::mbOK);
    return false;
  }
  const std::int16_t status = 2;
  *kaart = TKaart{};
  kaart->status = status;
  std::memcpy(kaart->code, codeDef_.code, sizeof kaart->code);
  kaart->waarde = waarde_;
  kaart->nieuw = 0;
  const int rij = static_cast<int>(kaarten_.size());
  // The row must exist before BindKaart writes into it. With a maximum of 10, the eleventh card
  // asks for SetRijen(11, 10).
  if (grid_->RijCount() <= rij) {
    grid_->SetRijen(rij + 1, std::min(rij + 1, maxRijCount_));
    if (grid_->RijCount() > maxRijCount_) grid_->SetSizeGridGoed();
  }
  kaarten_.push_back(kaart);
  BindKaart(rij, kaart, true);
  return true;
}

// The bindings point into the card itself, so it must stay at its address as long as they are in
// use. Only for a new card are the cells given a starting value here; otherwise they are just
// bound.
void TDoos::BindKaart(int rij, TKaart* kaart, bool nieuw) {
  using returndata::I32;
  using wtAlg32::TVariabele;
  using returndata::ShortStr;
  int kolom = 0;
  // Binds the text at the current column and moves kolom on, so a text that is not shown takes up
  // no column number.
  auto tekst = [&](auto maat, std::uint8_t* p, int maxLengte) {
    wtAlg32::KoppelKolomGridString(kolom, rij, grid_, TVariabele::Van(maat, p), maxLengte);
    if (nieuw) grid_->ZetTekstInCel(kolom, rij, std::string());
    ++kolom;
  };
  tekst(ShortStr<79>{}, kaart->tekst1, 79);
  if (codeDef_.toonTekst2 > 0) tekst(ShortStr<26>{}, kaart->tekst2, 26);
  if (codeDef_.toonTekst3) tekst(ShortStr<9>{}, kaart->tekst3, 9);
  if (codeDef_.toonTekst4) tekst(ShortStr<9>{}, kaart->tekst4, 9);
  for (int n : GetalVolgorde()) {
    if (!codeDef_.toonGetal[n - 1]) continue;
    wtAlg32::KoppelKolomGridInteger(kolom, rij, grid_,
                                    TVariabele::Van(I32{}, reinterpret_cast<std::uint8_t*>(&kaart->getallen[n - 1])));
    if (nieuw) grid_->ZetIntegerInCel(kolom, rij, kaart->getallen[n - 1]);
    ++kolom;
  }
  if (codeDef_.toonTeken) {
    wtAlg32::KoppelKolomGridString(kolom, rij, grid_, TVariabele::Van(ShortStr<1>{}, kaart->teken), 1);
    if (nieuw) grid_->ZetCharInCel(kolom, rij, std::string());
  }
}

void TDoos::Schik() {
  if (!grid_) return;
  const int onder = grid_->y() + grid_->height() + 1;
  for (int i = 0; i < AantalKolommen; ++i) {
    TDsLijn* l = lijnen_[static_cast<std::size_t>(i)];
    if (l->KolomGrid() == grid_) l->move(l->x(), onder);
    TDsCalc* c = calcs_[static_cast<std::size_t>(i)];
    if (c->KolomGrid() == grid_) c->move(c->x(), onder + l->GetHoogte() + 2);
  }
  resize(2 * leftMargin_ + grid_->width(), topMargin_ + grid_->height() + 3 * grid_->DefaultRowHeight());
}

void TDoos::focusInEvent(QFocusEvent* e) {
  QFrame::focusInEvent(e);
  // Column 0 of the row after the last card (the last row when none follows).
  const int rij = std::min(static_cast<int>(kaarten_.size()) + grid_->FixedRows(), grid_->RowCount() - 1);
  // With no data rows the last row is a header row, which must not get the cell focus. The grid
  // itself still takes the keyboard focus from the box.
  if (rij >= grid_->FixedRows()) grid_->FocusCell(0, rij, true);
  grid_->setFocus(e->reason());
}

void TDoos::changeEvent(QEvent* e) {
  QFrame::changeEvent(e);
  if (e->type() == QEvent::PaletteChange) grid_->setPalette(palette());
}
