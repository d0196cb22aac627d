/*
 * Turns a table of lines into controls, binds them to the calculator's variables and runs its
 * computation. BouwRegels records each named line in gebouwd_ and each text copy in kopieen_;
 * InitVarList, ZetNaast and GetoondeTekst work from those records, so the lines must be built
 * before these are called. CalcPagina wraps the derived Bereken between two handovers of the text
 * copies. VensterEvent holds the changed flag between show and hide and calls the derived hooks at
 * fixed points.
 */
#include "ui/screens/tools/gui/rekenhulpdialoog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/gui/screen.h"
#include "foundation/strtypes.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/flatbutton.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zylcombobox.h"
#include "ui/controls/zylpanel.h"
#include "ui/framework/forms/dialoogmaat.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/paginatabel/paginabouwer.h"

namespace {

const char* const kRekenfout =
    "Er is een rekenfout opgetreden doordat een eind- \n\rof tussenresultaat groter is dan toegestaan.\n\r"
    "Voer een kleiner getal in.";

QString Q(const char* tekst) { return platform::qt::toQString(tekst); }

}  // namespace

TRekenhulpDialoog::TRekenhulpDialoog(QWidget* eigenaar, const char* klasseNaam, const char* titel)
    : TZylDlgForm(eigenaar) {
  setObjectName(klasseNaam);
  setWindowTitle(Q(titel));
  inhoud_ = new QWidget(this);
  inhoud_->setObjectName("pnlInhoud");
  rooster_ = new QGridLayout(inhoud_);
  rooster_->setColumnStretch(kKolomRest, 1);
  pnlKnop_ = new TZylPanel(this);
  pnlKnop_->setObjectName("pnlKnop");
  spbTerug_ = new TSpecBtn(pnlKnop_);
  spbTerug_->setObjectName("spbTerug");
  spbTerug_->SetCaption(QStringLiteral("Terug"));
  spbTerug_->setToolTip(QStringLiteral("Deze dialoog sluiten"));
  // A click leaves the focus in the cell being typed in.
  spbTerug_->setFocusPolicy(Qt::NoFocus);
  // The button as large as its caption needs, with room around it.
  const QFontMetrics fm(spbTerug_->font());
  // Half a line of extra height and four average characters of extra width: a font 16 high gives a
  // button at least 24 high.
  spbTerug_->setMinimumSize(fm.horizontalAdvance(QStringLiteral("Terug")) + 4 * fm.averageCharWidth(),
                            fm.height() + fm.height() / 2);
  auto* knoppen = new QHBoxLayout(pnlKnop_);
  knoppen->addStretch(1);
  knoppen->addWidget(spbTerug_);
  // The dialog takes the size its lines need, also when a text changes.
  auto* kolom = new QVBoxLayout(this);
  kolom->setContentsMargins(0, 0, 0, 0);
  kolom->setSpacing(0);
  kolom->addWidget(inhoud_, 1);
  kolom->addWidget(pnlKnop_);
  kolom->setSizeConstraint(QLayout::SetFixedSize);
  connect(spbTerug_, &QAbstractButton::clicked, this, [this] {
    ZylForms::Afgeschermd("Terug", [this] { spbTerugClick(); });
  });
}

// A flag keeper still held, because no hide came first, goes with the members here.
TRekenhulpDialoog::~TRekenhulpDialoog() = default;

// Goes through the table once, remembering the open grid (vorigGrid), its name and its last row
// (rij). A line either adds a row to that grid or closes it and starts a new layout line.
void TRekenhulpDialoog::BouwRegels(std::vector<TRekenhulpRegel> regels) {
  // The rows of each grid: the lines with its name in a row.
  std::vector<int> gridRijen(regels.size(), 1);
  // Counted from the back, so each line knows how many rows follow in its run: the names A, A, A,
  // B give 3, 2, 1, 1. The first line of a run thus holds the full row count before the grid is
  // made. Headings have an empty name and never join a run.
  for (std::size_t i = regels.size(); i-- > 1;)
    if (regels[i].control == TRekenhulpRegel::Soort::Grid && regels[i - 1].control == TRekenhulpRegel::Soort::Grid &&
        *regels[i].naam && std::string(regels[i].naam) == regels[i - 1].naam)
      gridRijen[i - 1] = gridRijen[i] + 1;

  TKolomGrid* vorigGrid = nullptr;
  std::string vorigeNaam;
  QVBoxLayout* gridLabels = nullptr;
  std::vector<std::pair<int, QWidget*>> rijLabels;
  int rij = 0;
  // Finishes the open grid once its last row is known: the size is settled and fixed first, then
  // the row labels are lined up with it. It reads rij and vorigGrid, so it must run before either
  // is reset.
  auto sluitGrid = [&] {
    if (!vorigGrid) return;
    vorigGrid->SetRijCountShow(rij + 1);
    vorigGrid->SetSizeGridGoed();
    vorigGrid->setFixedSize(vorigGrid->size());
    if (gridLabels) paginatabel::LijnRijLabelsUit(*vorigGrid, gridLabels, rijLabels);
    gridLabels = nullptr;
    rijLabels.clear();
  };
  for (std::size_t i = 0; i < regels.size(); ++i) {
    const TRekenhulpRegel& r = regels[i];
    // A heading ends the run: a grid after it starts anew, even under the same name.
    if (!*r.naam) {
      sluitGrid();
      auto* kop = new QLabel(Q(r.label), inhoud_);
      if (*r.labelNaam) kop->setObjectName(r.labelNaam);
      QFont f = kop->font();
      f.setBold(true);
      kop->setFont(f);
      rooster_->addWidget(kop, lijnen_++, 0, 1, kKolomRest, Qt::AlignLeft | Qt::AlignVCenter);
      vorigGrid = nullptr;
      vorigeNaam.clear();
      continue;
    }
    TGebouwd g;
    g.regel = r;
    const bool zelfdeGrid = r.control == TRekenhulpRegel::Soort::Grid && vorigGrid && vorigeNaam == r.naam;
    QLabel* label = nullptr;
    if (*r.label) {
      label = new QLabel(Q(r.label), inhoud_);
      if (*r.labelNaam) label->setObjectName(r.labelNaam);
    }
    // Only the row, its label and its variable are taken from a further line; kind, decimals,
    // bounds and read-only state were set by the first line of the grid. All rows share one layout
    // line.
    if (zelfdeGrid) {
      ++rij;
      vorigGrid->SetRijCount(rij + 1);
      g.control = vorigGrid;
      g.lijn = lijnen_ - 1;
      if (label) {
        gridLabels->addWidget(label);
        rijLabels.push_back({rij, label});
      }
    } else {
      sluitGrid();
      vorigGrid = nullptr;
      rij = 0;
      g.lijn = lijnen_++;
      if (r.control == TRekenhulpRegel::Soort::Grid) {
        auto* grid = new TKolomGrid(inhoud_);
        grid->setObjectName(r.naam);
        grid->Kolom(0).SetValidatie(r.soort);
        if (r.decimalen > 0) grid->Kolom(0).SetDecs(r.decimalen);
        if (r.maxKars > 0) grid->Kolom(0).SetMaxKars(r.maxKars);
        if (*r.toegestaan) grid->Kolom(0).SetSpecStr(r.toegestaan);
        grid->SetDisplayNul(0, r.nulTonen);
        if (r.alleenLezen) grid->SetKolomReadonly(0, true);
        if (*r.minWaarde) grid->Kolom(0).SetMinValueStr(r.minWaarde);
        if (*r.maxWaarde) grid->Kolom(0).SetMaxValueStr(r.maxWaarde);
        if (*r.hint) grid->setToolTip(Q(r.hint));
        grid->Loaded();
        rooster_->addWidget(grid, g.lijn, kKolomControl, Qt::AlignLeft | Qt::AlignTop);
        vorigGrid = grid;
        g.control = grid;
        if (gridRijen[i] > 1) {
          // The labels of a grid of several rows stand each beside its row.
          gridLabels = new QVBoxLayout();
          rooster_->addLayout(gridLabels, g.lijn, kKolomLabel);
          if (label) {
            gridLabels->addWidget(label);
            rijLabels.push_back({0, label});
          }
          // Already placed in gridLabels; clearing it keeps the general step below from placing it
          // a second time.
          label = nullptr;
        }
      } else if (r.control == TRekenhulpRegel::Soort::Keuze) {
        auto* keuze = new TZylComboBox(inhoud_);
        keuze->setObjectName(r.naam);
        keuze->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        if (*r.hint) keuze->setToolTip(Q(r.hint));
        rooster_->addWidget(keuze, g.lijn, kKolomControl, Qt::AlignLeft | Qt::AlignVCenter);
        g.control = keuze;
      } else {
        auto* calc = new TCalcLabel(inhoud_);
        calc->setObjectName(r.naam);
        calc->SetHetType(r.soort);
        if (r.decimalen > 0) calc->SetDecimalen(r.decimalen);
        if (*r.hint) calc->setToolTip(Q(r.hint));
        rooster_->addWidget(calc, g.lijn, kKolomControl, Qt::AlignLeft | Qt::AlignVCenter);
        g.control = calc;
      }
      if (label) rooster_->addWidget(label, g.lijn, kKolomLabel, Qt::AlignLeft | Qt::AlignVCenter);
      if (*r.na) {
        auto* na = new QLabel(Q(r.na), inhoud_);
        // The text after a control can be found by the control's name plus "Na": for kgVervaltNa
        // that is kgVervaltNaNa.
        na->setObjectName(QString::fromLatin1(r.naam) + "Na");
        rooster_->addWidget(na, g.lijn, kKolomNa, Qt::AlignLeft | Qt::AlignVCenter);
      }
    }
    vorigeNaam = r.naam;
    g.rij = rij;
    if (r.tekst) {
      // The length is maxKars, or 8 when none is given, kept within 1 to 10 because the copy holds
      // ten characters: 1 stays 1, 0 becomes 8, 12 becomes 10.
      kopieen_.push_back(TTekstKopie{r.tekst, {}, std::max(1, std::min(r.maxKars > 0 ? r.maxKars : 8, 10))});
      // The pointer stays valid while more lines are added, since a deque does not move its
      // elements on push_back; a vector would.
      g.kopie = &kopieen_.back();
    }
    gebouwd_.push_back(g);
  }
  // The table may end in a grid, which no later line would close.
  sluitGrid();
}

// This line is not recorded in gebouwd_, so it has no bound variable and ZetNaast cannot find it;
// Label does, by its name.
QLabel* TRekenhulpDialoog::VoegRegelToe(const char* naam, const char* tekst) {
  auto* label = new QLabel(Q(tekst), inhoud_);
  label->setObjectName(naam);
  rooster_->addWidget(label, lijnen_++, 0, 1, kKolomRest, Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

QLabel* TRekenhulpDialoog::NieuwLabel(const char* naam, const char* tekst) {
  auto* label = new QLabel(Q(tekst), inhoud_);
  label->setObjectName(naam);
  return label;
}

// The first line with the name decides, which is enough because the rows of a grid share their
// layout line. For an unknown name the item is deleted, as the caller has already given it away.
void TRekenhulpDialoog::ZetNaast(const char* naam, QLayoutItem* item) {
  int lijn = -1;
  for (const TGebouwd& g : gebouwd_)
    if (g.control && g.control->objectName() == QLatin1String(naam)) {
      lijn = g.lijn;
      break;
    }
  if (lijn < 0) {
    delete item;
    return;
  }
  rooster_->addItem(item, lijn, kKolomNaast, 1, 1, Qt::AlignLeft | Qt::AlignTop);
}

// These lookups search the whole dialog by objectName and give null when nothing of that type has
// the name, so callers test the result.
QWidget* TRekenhulpDialoog::Control(const char* naam) const {
  return findChild<QWidget*>(QString::fromLatin1(naam));
}
TKolomGrid* TRekenhulpDialoog::Grid(const char* naam) const {
  return findChild<TKolomGrid*>(QString::fromLatin1(naam));
}
TCalcLabel* TRekenhulpDialoog::CalcLabel(const char* naam) const {
  return findChild<TCalcLabel*>(QString::fromLatin1(naam));
}
QLabel* TRekenhulpDialoog::Label(const char* naam) const {
  return findChild<QLabel*>(QString::fromLatin1(naam));
}

void TRekenhulpDialoog::KopieerNaarVariabelen() {
  for (TTekstKopie& k : kopieen_) *k.variabele = k.kopie.get();
}

// Text beyond the length of the copy is cut off, and the next handover writes the shortened text
// back: with length 1, "abc" becomes "a" in the variable too.
void TRekenhulpDialoog::KopieerNaarControls() {
  for (TTekstKopie& k : kopieen_) k.kopie.set(k.variabele->substr(0, static_cast<std::size_t>(k.lengte)));
}

// Choice lists and calc labels are left out. The zero byte after each value keeps neighbours
// apart, so "1" and "23" differ from "12" and "3", and an empty cell still counts.
std::string TRekenhulpDialoog::GetoondeTekst() const {
  std::string t;
  for (const TGebouwd& g : gebouwd_) {
    const TRekenhulpRegel& r = g.regel;
    if (r.control != TRekenhulpRegel::Soort::Grid) continue;
    if (g.kopie) {
      t += g.kopie->kopie.get();
    } else if (r.geheel) {
      t += std::to_string(*r.geheel);
    } else if (r.drijvend) {
      // The ten bytes of the extended value, not the padding after them.
      t.append(reinterpret_cast<const char*>(r.drijvend), 10);
    }
    t += '\0';
  }
  return t;
}

// The copies are filled before they are bound. The controls are bound to the variables and copies
// themselves, which must therefore stay in place as long as the dialog. The casts rest on
// BouwRegels having made each control by its Soort.
void TRekenhulpDialoog::InitVarList() {
  TZylDlgForm::InitVarList();
  KopieerNaarControls();
  using namespace wtAlg32;
  for (TGebouwd& g : gebouwd_) {
    const TRekenhulpRegel& r = g.regel;
    if (r.control == TRekenhulpRegel::Soort::Keuze) continue;
    if (r.control == TRekenhulpRegel::Soort::Grid) {
      auto* grid = static_cast<TKolomGrid*>(g.control);
      if (r.geheel) KoppelKolomGridInteger(0, g.rij, grid, TVariabele::Van(*r.geheel));
      if (r.drijvend) KoppelKolomGridExtended(0, g.rij, grid, TVariabele::Van(*r.drijvend));
      if (g.kopie) KoppelKolomGridString(0, g.rij, grid, TVariabele::Van(g.kopie->kopie), g.kopie->lengte);
    } else {
      auto* label = static_cast<TCalcLabel*>(g.control);
      if (r.geheel) KoppelCalcLabelInteger(label, TVariabele::Van(*r.geheel));
      if (r.drijvend) KoppelCalcLabelExtended(label, TVariabele::Van(*r.drijvend));
      if (g.kopie) KoppelCalcLabelString(label, TVariabele::Van(g.kopie->kopie), g.kopie->lengte);
    }
  }
}

// Typed text must reach the variables before Bereken, and texts changed by Bereken must reach the
// copies after it, also when it failed.
void TRekenhulpDialoog::CalcPagina() {
  TZylDlgForm::CalcPagina();
  KopieerNaarVariabelen();
  const bool gelukt = Bereken();
  KopieerNaarControls();
  if (gelukt) {
    rekenfoutGemeld_ = false;
  } else if (!rekenfoutGemeld_) {
    // The message comes once per series of failures, and only a successful computation allows it
    // again. The mark is set before the message opens, so a computation running meanwhile does not
    // open a second one.
    rekenfoutGemeld_ = true;
    StrTypes::ToonBericht(kRekenfout, StrTypes::mtError, platform::mbOK);
  }
}

char TRekenhulpDialoog::KleurLetter() const {
  // The owner is the main window, or a dialog whose owner is.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* hoofd = dynamic_cast<TZylHoofdForm*>(w)) return hoofd->KleurSchema();
  // With no main window among the owners the program's own one decides; without that, a blank is
  // returned.
  if (TZylHoofdForm* hoofd = GetHoofdForm()) return hoofd->KleurSchema();
  return ' ';
}

void TRekenhulpDialoog::KleurDialoog() {
  const std::optional<TRekenhulpKleuren> kleuren = RekenhulpKleuren(KleurLetter());
  // A letter without colours leaves the dialog as it is.
  if (!kleuren) return;
  QColor dialoog, paneel;
  if (kleuren->systeem) {
    dialoog = palette().color(QPalette::Window);
    paneel = palette().color(QPalette::Dark);
  } else {
    dialoog = wtAlgAll::NaarQColor(kleuren->dialoog);
    paneel = wtAlgAll::NaarQColor(kleuren->knoppenpaneel);
  }
  QPalette p = palette();
  p.setColor(QPalette::Window, dialoog);
  setPalette(p);
  setAutoFillBackground(true);
  // TColor has red in the lowest byte, then green, then blue: red 16, green 32, blue 48 gives
  // 0x302010.
  const TColor k = static_cast<TColor>(paneel.red()) | (static_cast<TColor>(paneel.green()) << 8) |
                   (static_cast<TColor>(paneel.blue()) << 16);
  pnlKnop_->SetColorHigh(k);
  pnlKnop_->SetColorLow(k);
}

bool TRekenhulpDialoog::VensterEvent(QEvent* e) {
  if (e->type() == QEvent::Show) {
    // Kept before anything else, so that changes made during the show step are undone too.
    gewijzigd_.emplace();
    if (DeeltKleuren) KleurDialoog();
    const bool r = TZylDlgForm::VensterEvent(e);
    NaTonen();
    // Centred at the size its rows give it now (those hidden before the
    // show included), not at the size it had when it was built.
    if (QLayout* l = layout()) l->activate();
    // A spontaneous show comes from the window system, for instance after minimising. The dialog
    // then stays where the user put it, and the record of shown values is not renewed.
    if (!e->spontaneous()) {
      CentreerOpEigenaar(this);
      AlsGelezen();
    }
    return r;
  }
  if (e->type() == QEvent::Hide) {
    const bool r = TZylDlgForm::VensterEvent(e);
    NaVerbergen();
    // Last, so that whatever NaVerbergen does to the flag is put back as well.
    gewijzigd_.reset();
    return r;
  }
  return TZylDlgForm::VensterEvent(e);
}

void TRekenhulpDialoog::spbTerugClick() {
  // Either way the cell being typed in is checked and stored first.
  if (Modaal)
    ZetModalResult(QDialog::Rejected);
  else
    close();
}
