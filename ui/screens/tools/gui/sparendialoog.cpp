/*
 * Lets the user pick one of five savings quantities and has it computed from the other four. The
 * choice lives in the shared record SpaarGegevens() as SpDoel, and the layout follows it: Plaats
 * moves the chosen item to its own line and ZetDoelWeergave makes it read-only, bold and marked by
 * its button. A click runs through sbBeginkapitaalClick, which first has the grid finish its cell,
 * then changes the choice, then refreshes layout, state and controls. Activating the window takes
 * the same path for the end capital.
 */
#include "ui/screens/tools/gui/sparendialoog.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QToolButton>

#include "ui/controls/calclabel.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/screens/tools/calc/sparen.h"

using R = TRekenhulpRegel;

namespace {

// The five items in the fixed order of the layout, by SpDoel.
struct TItem {
  // Also the base of the name of the text behind the field: kgRente gives kgRenteNa.
  const char* grid;
  const char* label;
  const char* knop;
  const char* knopTekst;
};
// Indexed directly with an SpDoel value, here and in knoppen_, so a row may not move unless the
// SpDoel numbers move with it.
constexpr std::array<TItem, 5> kItems = {{
    {"kgBeginkapitaal", "lBeginkapitaal", "sbBeginkapitaal", "beginkapitaal"},
    {"kgEindkapitaal", "lEindkapitaal", "sbEindkapitaal", "eindkapitaal"},
    {"kgSpaarbedrag", "lSpaarbedrag", "sbSpaarbedrag", "spaarbedrag"},
    {"kgRente", "lRente", "sbRente", "rente"},
    {"kgLooptijd", "lLooptijd", "sbLooptijd", "looptijd"},
}};
// The order of the lines from the top: start capital, deposit, rate,
// duration, end capital.
constexpr std::array<std::uint8_t, 5> kVolgorde = {SpDoelBegin, SpDoelSpaar, SpDoelRente, SpDoelLooptijd,
                                                  SpDoelEind};
// The lines of the layout: the four other items, an empty line, the chosen
// item, the note that it cannot be computed, inflation and the corrected
// end capital.
constexpr int kLegeLijn = 4;
constexpr int kGekozenLijn = 5;
constexpr int kNietBerekendLijn = 6;
constexpr int kInflatieLijn = 7;
constexpr int kCorrectieLijn = 8;
// Row span of the vertical rule and the button column; it must grow when a line is added.
constexpr int kAantalLijnen = 9;

}  // namespace

TfrmSparen::TfrmSparen(QWidget* eigenaar) : TRekenhulpDialoog(eigenaar, "TfrmSparen", "Dravik Spaarcalculator") {
  DeeltKleuren = false;
  // The lines below store pointers into this shared record, which therefore has to outlive the
  // dialog.
  TSpaarGegevens& g = SpaarGegevens();
  BouwRegels({
      {.label = "Beginkapitaal", .naam = "kgBeginkapitaal", .labelNaam = "lBeginkapitaal", .soort = valInt,
       .hint = "Het kapitaal waarmee u begint te sparen ", .geheel = &g.SpBeginInvoer},
      {.label = "Spaarbedrag per maand", .naam = "kgSpaarbedrag", .labelNaam = "lSpaarbedrag", .soort = valInt,
       .maxKars = 5, .hint = "Het bedrag dat u elke maand aan uw startkapitaal toevoegt", .geheel = &g.SpSpaarInvoer},
      {.label = "Effectieve rente per jaar", .naam = "kgRente", .labelNaam = "lRente", .soort = valExt,
       .decimalen = 1, .maxKars = 2, .na = "%", .hint = "De rente die u bij uw bank voor uw spaargeld ontvangt",
       .drijvend = &g.SpRente},
      {.label = "Looptijd ", .naam = "kgLooptijd", .labelNaam = "lLooptijd", .soort = valPosInt, .maxKars = 3,
       .na = "maanden", .hint = "Het aantal maanden dat u spaart", .geheel = &g.SpLooptijd},
      {.label = "Eindkapitaal", .naam = "kgEindkapitaal", .labelNaam = "lEindkapitaal", .soort = valInt,
       .hint = "Het bedrag dat u bereikt door te sparen", .geheel = &g.SpEindInvoer},
      {.label = "Inflatie (per jaar)", .naam = "kgInflatie", .labelNaam = "lInflatie", .soort = valExt,
       .decimalen = 1, .maxKars = 2, .na = "%", .hint = "Het percentage geldontwaarding per jaar ",
       .drijvend = &g.SpInflatie},
      {.control = R::Soort::CalcLabel, .label = "Eindkapitaal, gecorrigeerd", .naam = "clEindKapCorr",
       .labelNaam = "lEindKapCorr", .soort = valInt, .hint = "Het eindkapitaal gecorrigeerd voor de inflatie",
       .geheel = &g.SpEindGecorrigeerd},
  });
  // Underlined to set the sum off; ZetDoelWeergave later changes only the bold flag of this font,
  // so the underline stays.
  if (QLabel* l = Label("lEindkapitaal")) {
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
  }
  QGridLayout* rooster = Rooster();
  // The inflation lines go under the chosen item's line.
  ZetOpLijn({"lInflatie", "kgInflatie", "kgInflatieNa"}, kInflatieLijn);
  ZetOpLijn({"lEindKapCorr", "clEindKapCorr"}, kCorrectieLijn);
  // An empty grid row would collapse to nothing, so it gets the height of one text line.
  rooster->setRowMinimumHeight(kLegeLijn, fontMetrics().height());

  // The choice buttons beside the lines, behind a vertical rule.
  groep_ = new QButtonGroup(this);
  groep_->setExclusive(true);
  // The buttons and the rule need the same parent as the grids, because they go into that parent's
  // layout.
  QWidget* inhoud = Grid("kgBeginkapitaal")->parentWidget();
  auto* rechts = new QVBoxLayout();
  rechts->setSpacing(2);
  for (std::uint8_t doel : kVolgorde) {
    auto* knop = new QToolButton(inhoud);
    knop->setObjectName(kItems[doel].knop);
    knop->setText(QString::fromLatin1(kItems[doel].knopTekst));
    knop->setCheckable(true);
    knop->setAutoRaise(false);
    // A click on a button leaves the focus in the grid, so the cell being edited is still the
    // active one when ControleerGrid runs.
    knop->setFocusPolicy(Qt::NoFocus);
    knop->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    rechts->addWidget(knop);
    // The SpDoel value serves as the button id, which idClicked passes back as the new choice.
    groep_->addButton(knop, doel);
    knoppen_[doel] = knop;
  }
  // idClicked comes only from a real click and not from setChecked, so ZetDoelWeergave can set the
  // buttons without starting a new choice.
  connect(groep_, &QButtonGroup::idClicked, this, [this](int id) {
    ZylForms::Afgeschermd("Sparen berekenen", [this, id] { sbBeginkapitaalClick(static_cast<std::uint8_t>(id)); });
  });
  auto* uitleg = new QHBoxLayout();
  QLabel* pijl = NieuwLabel("lPijl", "");
  pijl->setText(QString(QChar(0x2191)));
  uitleg->addWidget(pijl, 0, Qt::AlignTop);
  auto* klik = NieuwLabel("lKlikOpHet", "Klik op het\nitem dat u \nwilt berekenen");
  QFont f = klik->font();
  f.setPointSize(8);
  klik->setFont(f);
  uitleg->addWidget(klik, 0, Qt::AlignTop);
  uitleg->addStretch(1);
  rechts->addLayout(uitleg);
  rechts->addStretch(1);
  auto* lijn = new QFrame(inhoud);
  lijn->setObjectName("Lijn");
  lijn->setFrameShape(QFrame::VLine);
  rooster->addWidget(lijn, 0, kKolomNaast, kAantalLijnen, 1);
  rooster->addLayout(rechts, 0, kKolomRest, kAantalLijnen, 1);
  QLabel* niet = NieuwLabel("lNietBerekend", SpNietBerekend);
  niet->setVisible(false);
  rooster->addWidget(niet, kNietBerekendLijn, kKolomControl, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
  // The lines were built in a fixed order; this puts them in the places that belong to the current
  // SpDoel.
  Plaats();
}

// Takes each widget out of the layout and adds it again on the new line, with the column it had. A
// widget not yet in the layout goes to the label column.
void TfrmSparen::ZetOpLijn(std::initializer_list<const char*> namen, int lijn) {
  QGridLayout* rooster = Rooster();
  for (const char* naam : namen) {
    QWidget* w = Control(naam);
    // Plaats asks for a suffix text for each item, also for those without one, so a missing name
    // is simply passed over.
    if (!w) continue;
    // The widget keeps its column; only its line changes.
    int kolom = kKolomLabel;
    const int index = rooster->indexOf(w);
    if (index >= 0) {
      int r = 0, k = 0, rs = 0, ks = 0;
      rooster->getItemPosition(index, &r, &k, &rs, &ks);
      kolom = k;
      // The old layout item has to go first, otherwise the widget would be in the layout twice.
      rooster->removeWidget(w);
    }
    const bool grid = qobject_cast<TKolomGrid*>(w) != nullptr;
    rooster->addWidget(w, lijn, kolom, Qt::AlignLeft | (grid ? Qt::AlignTop : Qt::AlignVCenter));
  }
}

void TfrmSparen::Plaats() {
  const TSpaarGegevens& g = SpaarGegevens();
  int andere = 0;
  for (std::uint8_t doel : kVolgorde) {
    const int lijn = doel == g.SpDoel ? kGekozenLijn : andere++;
    // Must be a named string: ZetOpLijn receives only its c_str(), which has to stay valid during
    // the call.
    const std::string na = std::string(kItems[doel].grid) + "Na";
    ZetOpLijn({kItems[doel].label, kItems[doel].grid, na.c_str()}, lijn);
  }
}

// Brings the five items in step with SpDoel without moving them. It is also the way back after a
// refused choice, when the clicked button is already down but SpDoel has not changed.
void TfrmSparen::ZetDoelWeergave() {
  const TSpaarGegevens& g = SpaarGegevens();
  for (std::uint8_t doel = 0; doel < 5; ++doel) {
    const bool gekozen = doel == g.SpDoel;
    TKolomGrid* k = Grid(kItems[doel].grid);
    QLabel* l = Label(kItems[doel].label);
    if (!k || !l) continue;
    // The chosen item is a result, so it cannot be typed in; the other four are input again.
    k->SetKolomReadonly(0, gekozen);
    k->SetDisplayNul(0, gekozen ? g.DoelToontNul : true);
    l->setEnabled(gekozen ? g.DoelLabelActief : true);
    QFont f = l->font();
    f.setBold(gekozen);
    l->setFont(f);
    // In an exclusive group the pressed button ignores setChecked(false). It comes up when the
    // loop presses the new one, so the end state is right in either order.
    if (knoppen_[doel] && knoppen_[doel]->isChecked() != gekozen) knoppen_[doel]->setChecked(gekozen);
  }
  if (QLabel* n = Label("lNietBerekend")) n->setVisible(g.NietBerekendZichtbaar);
  const bool corr = g.CorrectieZichtbaar;
  if (QWidget* c = Control("clEindKapCorr")) c->setVisible(corr);
}

bool TfrmSparen::Bereken() {
  SpCalcPagina(SpaarGegevens());
  ZetDoelWeergave();
  return true;
}

void TfrmSparen::UpdateTekst() {
  TRekenhulpDialoog::UpdateTekst();
  ZetDoelWeergave();
}

// Changes the item to compute, in a fixed order: check the cell, store the choice, move the lines,
// set their state, refresh the values, place the focus.
void TfrmSparen::sbBeginkapitaalClick(std::uint8_t doel) {
  // Checking a cell or moving the focus can raise further events; a choice that arrives while one
  // is being handled is dropped.
  if (kiest_) return;
  kiest_ = true;
  // Clears the flag on every way out, including the early return and an exception.
  struct Vrij {
    bool& v;
    ~Vrij() { v = false; }
  } vrij{kiest_};
  // A grid first finishes its cell; a wrong value keeps the item.
  if (!ControleerGrid()) {
    ZetDoelWeergave();
    return;
  }
  // Comes before Plaats and ZetDoelWeergave, since both read the choice from the record.
  SpKiesDoel(SpaarGegevens(), doel);
  Plaats();
  ZetDoelWeergave();
  UpdateStatus = usZonderFocus;
  UpdateControls();
  // The focus goes to the top input line: start capital, or the deposit when start capital is
  // itself the result.
  TKolomGrid* focus = Grid(doel == SpDoelBegin ? "kgSpaarbedrag" : "kgBeginkapitaal");
  if (focus) focus->setFocus(Qt::OtherFocusReason);
}

// The base handles the event first. After that each activation of a window already shown sets the
// choice back to end capital, also when the user had picked another item.
bool TfrmSparen::VensterEvent(QEvent* e) {
  const bool r = TRekenhulpDialoog::VensterEvent(e);
  if (e->type() == QEvent::WindowActivate && IsGetoond())
    ZylForms::Afgeschermd("Sparen berekenen", [this] { sbBeginkapitaalClick(SpDoelEind); });
  return r;
}
