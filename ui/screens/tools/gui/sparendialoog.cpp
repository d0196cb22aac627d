#include "ui/screens/tools/gui/sparendialoog.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QToolButton>

#include "ui/controls/calclabel.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/screens/tools/calc/sparen.h"

using R = TRekenhulpRegel;

namespace {

// The five items in the fixed order of the layout, by SpDoel.
struct TItem {
  const char* grid;
  const char* label;
  const char* knop;
  const char* knopTekst;
};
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
constexpr int kGekozenY = 114;
constexpr std::array<int, 4> kAndereY = {12, 30, 48, 66};

}  // namespace

TfrmSparen::TfrmSparen(QWidget* eigenaar) : TRekenhulpDialoog(eigenaar, "TfrmSparen", "Dravik Spaarcalculator") {
  DeeltKleuren = false;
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
  }, 200);
  if (QLabel* l = Label("lEindkapitaal")) {
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
  }
  // The inflation lines go under the chosen item's line.
  for (const char* naam : {"kgInflatie", "lInflatie", "kgInflatieNa"})
    if (QWidget* w = Control(naam)) w->move(w->x(), w->y() + 8);
  for (const char* naam : {"clEindKapCorr", "lEindKapCorr"})
    if (QWidget* w = Control(naam)) w->move(w->x(), w->y() + 8);

  groep_ = new QButtonGroup(this);
  groep_->setExclusive(true);
  QWidget* inhoud = Grid("kgBeginkapitaal")->parentWidget();
  int y = 12;
  for (std::uint8_t doel : kVolgorde) {
    auto* knop = new QToolButton(inhoud);
    knop->setObjectName(kItems[doel].knop);
    knop->setText(QString::fromLatin1(kItems[doel].knopTekst));
    knop->setCheckable(true);
    knop->setAutoRaise(false);
    knop->setFocusPolicy(Qt::NoFocus);
    knop->setGeometry(440, y, 100, 18);
    y += 20;
    groep_->addButton(knop, doel);
    knoppen_[doel] = knop;
  }
  connect(groep_, &QButtonGroup::idClicked, this, [this](int id) {
    ZylForms::Afgeschermd("sbBeginkapitaalClick", [this, id] { sbBeginkapitaalClick(static_cast<std::uint8_t>(id)); });
  });
  auto* klik = VoegLabelToe("lKlikOpHet", "Klik op het\nitem dat u \nwilt berekenen", 440, y + 4);
  QFont f = klik->font();
  f.setPointSize(8);
  klik->setFont(f);
  klik->setFixedHeight(45);
  VoegLabelToe("lPijl", "", 420, y + 4)->setText(QString(QChar(0x2191)));
  auto* lijn = new QFrame(inhoud);
  lijn->setObjectName("Lijn");
  lijn->setFrameShape(QFrame::VLine);
  lijn->setGeometry(428, 8, 2, y + 40);
  VoegLabelToe("lNietBerekend", SpNietBerekend, 220, kGekozenY + 22)->setVisible(false);
  Plaats();
}

void TfrmSparen::Plaats() {
  const TSpaarGegevens& g = SpaarGegevens();
  int andere = 0;
  for (std::uint8_t doel : kVolgorde) {
    const int y = doel == g.SpDoel ? kGekozenY : kAndereY[static_cast<std::size_t>(andere++)];
    if (QLabel* l = Label(kItems[doel].label)) l->move(l->x(), y);
    if (TKolomGrid* k = Grid(kItems[doel].grid)) {
      k->move(k->x(), y - 3);
      if (QWidget* na = Control((std::string(kItems[doel].grid) + "Na").c_str()))
        na->move(k->x() + k->width() + 6, y);
    }
  }
}

void TfrmSparen::ZetDoelWeergave() {
  const TSpaarGegevens& g = SpaarGegevens();
  for (std::uint8_t doel = 0; doel < 5; ++doel) {
    const bool gekozen = doel == g.SpDoel;
    TKolomGrid* k = Grid(kItems[doel].grid);
    QLabel* l = Label(kItems[doel].label);
    if (!k || !l) continue;
    k->SetKolomReadonly(0, gekozen);
    k->SetDisplayNul(0, gekozen ? g.DoelToontNul : true);
    l->setEnabled(gekozen ? g.DoelLabelActief : true);
    QFont f = l->font();
    f.setBold(gekozen);
    l->setFont(f);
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

void TfrmSparen::sbBeginkapitaalClick(std::uint8_t doel) {
  if (kiest_) return;
  kiest_ = true;
  struct Vrij {
    bool& v;
    ~Vrij() { v = false; }
  } vrij{kiest_};
  // A grid first finishes its cell; a wrong value keeps the item.
  if (!ControleerGrid()) {
    ZetDoelWeergave();
    return;
  }
  SpKiesDoel(SpaarGegevens(), doel);
  Plaats();
  ZetDoelWeergave();
  UpdateStatus = usZonderFocus;
  UpdateControls();
  TKolomGrid* focus = Grid(doel == SpDoelBegin ? "kgSpaarbedrag" : "kgBeginkapitaal");
  if (focus) focus->setFocus(Qt::OtherFocusReason);
}

bool TfrmSparen::VensterEvent(QEvent* e) {
  const bool r = TRekenhulpDialoog::VensterEvent(e);
  if (e->type() == QEvent::WindowActivate && IsGetoond())
    ZylForms::Afgeschermd("FormActivate", [this] { sbBeginkapitaalClick(SpDoelEind); });
  return r;
}
