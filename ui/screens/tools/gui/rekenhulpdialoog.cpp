#include "ui/screens/tools/gui/rekenhulpdialoog.h"

#include <QEvent>
#include <QLabel>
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
#include "ui/framework/forms/zylhoofdform.h"

namespace {

const char* const kRekenfout =
    "Er is een rekenfout opgetreden doordat een eind- \n\rof tussenresultaat groter is dan toegestaan.\n\r"
    "Voer een kleiner getal in.";

constexpr int kLinks = 12;
constexpr int kRegelHoogte = 26;
constexpr int kPaneelHoogte = 36;
constexpr int kBreedte = 560;

QString Q(const char* tekst) { return platform::qt::toQString(tekst); }

}  // namespace

TRekenhulpDialoog::TRekenhulpDialoog(QWidget* eigenaar, const char* klasseNaam, const char* titel)
    : TZylDlgForm(eigenaar) {
  setObjectName(klasseNaam);
  setWindowTitle(Q(titel));
  inhoud_ = new QWidget(this);
  inhoud_->setObjectName("pnlInhoud");
  pnlKnop_ = new TZylPanel(this);
  pnlKnop_->setObjectName("pnlKnop");
  spbTerug_ = new TSpecBtn(pnlKnop_);
  spbTerug_->setObjectName("spbTerug");
  spbTerug_->SetCaption(QStringLiteral("Terug"));
  spbTerug_->setToolTip(QStringLiteral("Deze dialoog sluiten"));
  spbTerug_->setFocusPolicy(Qt::NoFocus);
  connect(spbTerug_, &QAbstractButton::clicked, this, [this] {
    ZylForms::Afgeschermd("spbTerugClick", [this] { spbTerugClick(); });
  });
}

TRekenhulpDialoog::~TRekenhulpDialoog() = default;

void TRekenhulpDialoog::BouwRegels(std::vector<TRekenhulpRegel> regels, int labelBreedte) {
  TKolomGrid* vorigGrid = nullptr;
  std::string vorigeNaam;
  int rij = 0;
  int gridY = y_;
  for (const TRekenhulpRegel& r : regels) {
    if (!*r.naam) {
      auto* kop = new QLabel(Q(r.label), inhoud_);
      if (*r.labelNaam) kop->setObjectName(r.labelNaam);
      QFont f = kop->font();
      f.setBold(true);
      kop->setFont(f);
      kop->setGeometry(kLinks, y_ + 2, labelBreedte - 8, 20);
      y_ += kRegelHoogte;
      vorigGrid = nullptr;
      vorigeNaam.clear();
      continue;
    }
    TGebouwd g;
    g.regel = r;
    const bool zelfdeGrid = r.control == TRekenhulpRegel::Soort::Grid && vorigGrid && vorigeNaam == r.naam;
    if (zelfdeGrid) {
      ++rij;
      vorigGrid->SetRijCount(rij + 1);
      g.control = vorigGrid;
    } else if (r.control == TRekenhulpRegel::Soort::Grid) {
      rij = 0;
      gridY = y_;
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
      grid->move(kLinks + labelBreedte, y_);
      vorigGrid = grid;
      g.control = grid;
    } else if (r.control == TRekenhulpRegel::Soort::Keuze) {
      vorigGrid = nullptr;
      auto* keuze = new TZylComboBox(inhoud_);
      keuze->setObjectName(r.naam);
      if (*r.hint) keuze->setToolTip(Q(r.hint));
      keuze->setGeometry(kLinks + labelBreedte, y_, 220, 22);
      g.control = keuze;
    } else {
      vorigGrid = nullptr;
      auto* label = new TCalcLabel(inhoud_);
      label->setObjectName(r.naam);
      label->SetHetType(r.soort);
      if (r.decimalen > 0) label->SetDecimalen(r.decimalen);
      if (*r.hint) label->setToolTip(Q(r.hint));
      label->move(kLinks + labelBreedte, y_ + 2);
      g.control = label;
    }
    vorigeNaam = r.naam;
    g.rij = rij;
    const int regelY = zelfdeGrid && vorigGrid ? gridY + rij * std::max(vorigGrid->DefaultRowHeight(), 18) : y_;
    if (*r.label) {
      auto* label = new QLabel(Q(r.label), inhoud_);
      if (*r.labelNaam) label->setObjectName(r.labelNaam);
      label->setGeometry(kLinks, regelY + 2, labelBreedte - 8, 20);
    }
    if (*r.na && !zelfdeGrid) {
      auto* na = new QLabel(Q(r.na), inhoud_);
      na->setObjectName(QString::fromLatin1(r.naam) + "Na");
      na->move(g.control->x() + g.control->width() + 6, y_ + 2);
    }
    if (r.tekst) {
      kopieen_.push_back(TTekstKopie{r.tekst, {}, std::max(1, std::min(r.maxKars > 0 ? r.maxKars : 8, 10))});
      g.kopie = &kopieen_.back();
    }
    y_ = std::max(y_ + kRegelHoogte, regelY + kRegelHoogte);
    gebouwd_.push_back(g);
  }
  inhoud_->setGeometry(0, 0, kBreedte, y_ + 8);
  pnlKnop_->setGeometry(0, y_ + 8, kBreedte, kPaneelHoogte);
  spbTerug_->setGeometry(kBreedte - 100, 6, 88, kPaneelHoogte - 12);
  resize(kBreedte, y_ + 8 + kPaneelHoogte);
}

void TRekenhulpDialoog::RuimteOnder(int hoogte) {
  y_ += hoogte;
  inhoud_->setGeometry(0, 0, kBreedte, y_ + 8);
  pnlKnop_->setGeometry(0, y_ + 8, kBreedte, kPaneelHoogte);
  resize(kBreedte, y_ + 8 + kPaneelHoogte);
}

QLabel* TRekenhulpDialoog::VoegLabelToe(const char* naam, const char* tekst, int x, int y) {
  auto* label = new QLabel(Q(tekst), inhoud_);
  label->setObjectName(naam);
  label->move(x, y);
  label->adjustSize();
  return label;
}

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

void TRekenhulpDialoog::KopieerNaarControls() {
  for (TTekstKopie& k : kopieen_) k.kopie.set(k.variabele->substr(0, static_cast<std::size_t>(k.lengte)));
}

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

void TRekenhulpDialoog::CalcPagina() {
  TZylDlgForm::CalcPagina();
  KopieerNaarVariabelen();
  const bool gelukt = Bereken();
  KopieerNaarControls();
  if (gelukt) {
    rekenfoutGemeld_ = false;
  } else if (!rekenfoutGemeld_) {
    rekenfoutGemeld_ = true;
    StrTypes::ToonBericht(kRekenfout, StrTypes::mtError, platform::mbOK);
  }
}

char TRekenhulpDialoog::KleurLetter() const {
  // The owner is the main window, or a dialog whose owner is.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* hoofd = dynamic_cast<TZylHoofdForm*>(w)) return hoofd->KleurSchema();
  if (TZylHoofdForm* hoofd = GetHoofdForm()) return hoofd->KleurSchema();
  return ' ';
}

void TRekenhulpDialoog::KleurDialoog() {
  const std::optional<TRekenhulpKleuren> kleuren = RekenhulpKleuren(KleurLetter());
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
  const TColor k = static_cast<TColor>(paneel.red()) | (static_cast<TColor>(paneel.green()) << 8) |
                   (static_cast<TColor>(paneel.blue()) << 16);
  pnlKnop_->SetColorHigh(k);
  pnlKnop_->SetColorLow(k);
}

bool TRekenhulpDialoog::VensterEvent(QEvent* e) {
  if (e->type() == QEvent::Show) {
    gewijzigd_.emplace();
    if (DeeltKleuren) KleurDialoog();
    const bool r = TZylDlgForm::VensterEvent(e);
    NaTonen();
    return r;
  }
  if (e->type() == QEvent::Hide) {
    const bool r = TZylDlgForm::VensterEvent(e);
    NaVerbergen();
    gewijzigd_.reset();
    return r;
  }
  return TZylDlgForm::VensterEvent(e);
}

void TRekenhulpDialoog::spbTerugClick() {
  if (Modaal)
    ZetModalResult(QDialog::Rejected);
  else if (ControleerGrid())
    close();
}
