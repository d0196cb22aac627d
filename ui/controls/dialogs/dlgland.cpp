/*
 * Lets the user pick a country from radio buttons and hands back its code or name. VulLijst must
 * run first: it builds landen_ and gives each button its row index as id, and the selection,
 * lookup and result methods all depend on that shared index. A caller then presets a row with
 * ZetCode or ZetNaam, shows the dialog and reads the choice with GeefCode or GeefNaam.
 */
#include "ui/controls/dialogs/dlgland.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "foundation/countries.h"
#include "foundation/texts.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/zyllabel.h"

using platform::qt::toQString;

// The QPointer turns null when the dialog is destroyed, for instance along with its owner.
QPointer<TdlgLand> dlgLand;

TdlgLand::TdlgLand(QWidget* eigenaar) : QDialog(eigenaar) {
  setWindowTitle(QStringLiteral("Landcode invoegen"));
  auto* hoofd = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  rgLand_ = new QGroupBox(QStringLiteral("Selecteer het land"));
  rgLand_->setObjectName(QStringLiteral("rgLand"));
  new QGridLayout(rgLand_);
  scroll->setWidget(rgLand_);
  hoofd->addWidget(scroll, 1);
  groep_ = new QButtonGroup(this);
  groep_->setExclusive(true);

  auto* onder = new QHBoxLayout;
  hoofd->addLayout(onder);
  auto* zoek = new TNewLabel(this);
  zoek->SetLabelOpmaak(loKleineKop);
  zoek->SetCaption("Zoek: 1e letter + Pijl omlaag");
  onder->addWidget(zoek);
  onder->addStretch();
  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  auto* annuleer = new QPushButton(QStringLiteral("Annuleren"), this);
  // Push buttons in a QDialog are auto-default, so without these two lines Enter would press one
  // of them.
  ok->setAutoDefault(false);
  annuleer->setAutoDefault(false);
  onder->addWidget(ok);
  onder->addWidget(annuleer);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(annuleer, &QPushButton::clicked, this, &QDialog::reject);
  ontwerpBreedte_ = width();
}

void TdlgLand::VulLijst(int soort) {
  if (soort != 1) return;
  // buttons() returns a list of its own, so removing and deleting buttons inside the loop does not
  // disturb it.
  for (QAbstractButton* b : groep_->buttons()) {
    groep_->removeButton(b);
    delete b;
  }
  landen_.clear();
  auto* rooster = static_cast<QGridLayout*>(rgLand_->layout());
  const auto& tabel = LandTabel();
  // Rounds up so that the last rows still find a place. With 10 countries in 4 columns this would
  // give 3 per column, and index 4 would land in row 1 of column 1, so the list reads downwards.
  const int perKolom = (LandTabelAantal + Kolommen - 1) / Kolommen;
  for (int i = 0; i < LandTabelAantal; ++i) {
    landen_.push_back({tabel[static_cast<std::size_t>(i)].naam, tabel[static_cast<std::size_t>(i)].isoCode, {}});
    QString tekst = toQString(landen_.back().naam);
    // Button texts treat a single ampersand as a shortcut mark; doubled, it is shown as a
    // character.
    tekst.replace(QLatin1Char('&'), QStringLiteral("&&"));
    auto* knop = new QRadioButton(tekst, rgLand_);
    groep_->addButton(knop, i);
    rooster->addWidget(knop, i % perKolom, i / perKolom);
  }
  soort_ = soort;
  const QScreen* scherm = QGuiApplication::primaryScreen();
  const QRect werk = scherm ? scherm->availableGeometry() : QRect(0, 0, 1280, 1024);
  int hoogte = (LandTabelAantal / Kolommen) * 24 + 136;
  if (hoogte > werk.height() - 70) hoogte = werk.height() - 70;
  resize(std::min(1200, werk.width()), hoogte);
  Kies(0);
}

QRadioButton* TdlgLand::Knop(int index) const { return qobject_cast<QRadioButton*>(groep_->button(index)); }

int TdlgLand::Gekozen() const { return groep_->checkedId(); }

void TdlgLand::Kies(int index) {
  // Knop gives null for an index without a button, so choosing a row in an unfilled list does
  // nothing.
  if (QRadioButton* k = Knop(index)) k->setChecked(true);
}

void TdlgLand::ZetCode(const std::string& code) {
  for (int i = 0; i < Aantal(); ++i)
    if (landen_[static_cast<std::size_t>(i)].code == code) return Kies(i);
  // A code that no row has: "(geen)", so that OK cannot write a country
  // the cell never held.
  Kies(0);
}

void TdlgLand::ZetNaam(const std::string& naam) {
  // Guards the last line, where an empty list would give index -1. An empty name selects the first
  // row and an unknown name the last, unlike ZetCode, which falls back to the first.
  if (landen_.empty()) return;
  if (naam.empty()) return Kies(0);
  for (int i = 0; i < Aantal(); ++i)
    if (StrTypes::ZelfdeZoekTekst(landen_[static_cast<std::size_t>(i)].naam, naam)) return Kies(i);
  Kies(Aantal() - 1);
}

void TdlgLand::GeefCode(std::string& code) const {
  if (soort_ == 0 || landen_.empty()) throw ELandenLijst("Landenlijst niet geset");
  // checkedId is -1 when no button is checked; the code then becomes empty instead of indexing
  // landen_.
  const int i = Gekozen();
  code = i >= 0 ? landen_[static_cast<std::size_t>(i)].code : std::string();
}

void TdlgLand::GeefNaam(std::string& naam) const {
  if (soort_ == 0 || landen_.empty()) throw ELandenLijst("Landenlijst niet geset");
  const int i = Gekozen();
  naam = i >= 0 ? landen_[static_cast<std::size_t>(i)].naam : std::string();
}

// A plain letter jumps to the first country starting with its capital and moves the focus there,
// so the arrow keys continue from that row. The letter is consumed even when no name matches;
// combinations with Ctrl or Alt and all other keys go to QDialog.
void TdlgLand::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    const char hoofdletter = static_cast<char>('A' + (key - Qt::Key_A));
    for (int i = 0; i < Aantal(); ++i) {
      const std::string& n = landen_[static_cast<std::size_t>(i)].naam;
      if (!n.empty() && n[0] == hoofdletter) {
        Kies(i);
        Knop(i)->setFocus(Qt::OtherFocusReason);
        break;
      }
    }
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}
