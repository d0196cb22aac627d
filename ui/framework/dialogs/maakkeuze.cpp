/*
 * Shows two dialogs that let the user pick one entry from a list of strings. MaakKeuze builds the
 * radio dialog on the stack, lays it out, preselects, runs it or the hook, and reads the checked
 * id back as an index into the caller's vector. The combo dialog is driven by its caller and fills
 * itself once from its public Keuzes, after which combo rows and vector indexes have to match.
 * Both take the result from the vector by index, not from the text on screen.
 */
#include "ui/framework/dialogs/maakkeuze.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "foundation/texts.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/zylbutton.h"
#include "ui/controls/zyletiket.h"
#include "ui/controls/zyllabel.h"

namespace {

std::function<int(TfrmMaakKeuze&)> toonHaak_;

// "a\r\nb" first becomes "a\rb", so the pair counts as a single separator. A lone LF is no break
// here: it is copied along and lies outside the 32..126 set handed to SplitsInLijst.
std::vector<std::string> SplitsRegels(std::string tekst) {
  // CR LF is one break, as CR alone.
  std::string zonderLf;
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    if (tekst[i] == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') {
      zonderLf.push_back('\r');
      ++i;
    } else {
      zonderLf.push_back(tekst[i]);
    }
  }
  StrTypes::TStrings lijst;
  StrTypes::SplitsInLijst(zonderLf, '\r', lijst, StrTypes::TekenSet::Bereik(32, 126));
  return lijst;
}

TZylBitBtn* Knop(QWidget* ouder, const char* naam, const char* caption, TBitBtnKind soort) {
  auto* b = new TZylBitBtn(ouder);
  b->setObjectName(QString::fromLatin1(naam));
  b->SetCaption(caption);
  b->SetKind(soort);
  b->Loaded();
  return b;
}

TZylEtiket* Etiket(QWidget* ouder, const char* naam) {
  auto* e = new TZylEtiket(ouder);
  e->setObjectName(QString::fromLatin1(naam));
  e->SetLabelOpmaak(loInfo);
  return e;
}

// The label's own size (its lines) as the layout's size for it.
void HoudMaat(TZylEtiket* e) { e->setFixedSize(e->size()); }

}  // namespace

TfrmMaakKeuze::TfrmMaakKeuze(QWidget* eigenaar) : QDialog(eigenaar) {
  setObjectName(QStringLiteral("TFRMMAAKKEUZE"));
  setWindowTitle(QStringLiteral("Maak keuze"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  auto* lay = new QVBoxLayout(this);
  toelichting_ = Etiket(this, "ZylEtiket1");
  lay->addWidget(toelichting_);
  groep_ = new QGroupBox(this);
  groep_->setObjectName(QStringLiteral("RadioGroup1"));
  new QVBoxLayout(groep_);
  knopGroep_ = new QButtonGroup(this);
  lay->addWidget(groep_, 1);
  auto* rij = new QHBoxLayout;
  rij->addStretch(1);
  ok_ = Knop(this, "bbOk", "Ok", bkOK);
  ok_->setEnabled(false);
  ok_->setDefault(true);
  annuleren_ = Knop(this, "bbAnnuleren", "Annuleren", bkCancel);
  rij->addWidget(ok_);
  rij->addWidget(annuleren_);
  lay->addLayout(rij);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(annuleren_, &QPushButton::clicked, this, &QDialog::reject);
  // Ok starts disabled and is enabled by the first button that turns on, through a click or
  // through Kies. The signal of a button turning off is ignored, so Ok stays enabled when the
  // choice moves.
  connect(knopGroep_, &QButtonGroup::idToggled, this, [this](int, bool aan) {
    if (aan) ok_->setEnabled(true);
  });
}

void TfrmMaakKeuze::Opmaak(const std::string& toelichting, const std::string& titel,
                           const std::vector<std::string>& keuzes) {
  // The font is set before the lines because HoudMaat fixes the size the label has after SetLines;
  // a later font change would not alter that size.
  QFont f = font();
  f.setPointSize(9);
  toelichting_->setFont(f);
  groep_->setFont(f);
  const std::vector<std::string> regels = SplitsRegels(toelichting);
  if (regels.empty()) {
    toelichting_->hide();
  } else {
    toelichting_->SetLines(regels);
    HoudMaat(toelichting_);
  }
  groep_->setTitle(platform::qt::toQString(titel));
  // The id of each button is its index in keuzes, which Gekozen gives back. Ids start at 0 and
  // knoppen_ is only appended to, so Opmaak is for one call per dialog.
  for (std::size_t i = 0; i < keuzes.size(); ++i) {
    const std::string tekst = keuzes[i].empty() ? std::string("(niet gekozen)") : keuzes[i];
    auto* knop = new QRadioButton(platform::qt::toQString(tekst), groep_);
    groep_->layout()->addWidget(knop);
    knopGroep_->addButton(knop, static_cast<int>(i));
    knoppen_.push_back(knop);
  }
  adjustSize();
  // Two buttons 75 wide give a floor of 75 + 75 + 36 = 186. Annuleren counts here even if
  // MaakKeuze hides it afterwards.
  const int minimaal = ok_->width() + annuleren_->width() + 3 * 12;
  if (width() < minimaal) resize(minimaal, height());
}

int TfrmMaakKeuze::Gekozen() const { return knopGroep_->checkedId(); }

// An index outside the buttons, -1 included, leaves the choice as it was.
void TfrmMaakKeuze::Kies(int index) {
  if (index >= 0 && index < static_cast<int>(knoppen_.size())) knoppen_[static_cast<std::size_t>(index)]->setChecked(true);
}

namespace bbMaakKeuze {

void ZetToonHaak(std::function<int(TfrmMaakKeuze&)> haak) { toonHaak_ = std::move(haak); }

int MaakKeuze(const std::string& toelichting, const std::string& titel, const std::vector<std::string>& keuzes,
              bool verplicht, int startIndex, std::string& gekozen) {
  TfrmMaakKeuze dlg(QApplication::activeWindow());
  dlg.Opmaak(toelichting, titel, keuzes);
  dlg.AnnuleerKnop()->setVisible(!verplicht);
  if (startIndex == -1 && verplicht) startIndex = 0;
  dlg.Kies(startIndex);
  const int uitslag = toonHaak_ ? toonHaak_(dlg) : dlg.exec();
  // With verplicht the result code does not matter: Escape gives Rejected, yet the checked entry
  // is still returned. Each path to -1 leaves gekozen untouched.
  if (uitslag == QDialog::Accepted || verplicht) {
    const int index = dlg.Gekozen();
    if (index < 0) return -1;  // nothing to choose from
    // Taken from keuzes, so an entry shown as "(niet gekozen)" comes back as an empty string.
    gekozen = keuzes[static_cast<std::size_t>(index)];
    return index;
  }
  return -1;
}

// The index counts the entries left after splitting: in "A\r\rB" the empty one is dropped, so B is
// 1.
int MaakKeuzeUitTekst(const std::string& toelichting, const std::string& titel, const std::string& keuzes,
                      bool verplicht) {
  std::string gekozen;
  return MaakKeuze(toelichting, titel, SplitsRegels(keuzes), verplicht, -1, gekozen);
}

}  // namespace bbMaakKeuze

TdlgComboKeuze::TdlgComboKeuze(QWidget* eigenaar) : QDialog(eigenaar) {
  setObjectName(QStringLiteral("TDLGCOMBOKEUZE"));
  auto* lay = new QVBoxLayout(this);
  titel_ = new TNewLabel(this);
  titel_->setObjectName(QStringLiteral("LTitel"));
  titel_->setTextFormat(Qt::PlainText);
  lay->addWidget(titel_);
  combo_ = new QComboBox(this);
  combo_->setObjectName(QStringLiteral("ComboBox1"));
  combo_->setFixedWidth(555);
  lay->addWidget(combo_);
  toelichting_ = Etiket(this, "eeToelichting");
  HoudMaat(toelichting_);
  lay->addWidget(toelichting_);
  lay->addStretch(1);
  auto* rij = new QHBoxLayout;
  rij->addStretch(1);
  ok_ = Knop(this, "bbOk", "OK", bkOK);
  ok_->setDefault(true);
  annuleren_ = Knop(this, "bbCancel", "Annuleren", bkCancel);
  rij->addWidget(ok_);
  rij->addWidget(annuleren_);
  lay->addLayout(rij);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(annuleren_, &QPushButton::clicked, this, &QDialog::reject);
  resize(591, 188);
}

void TdlgComboKeuze::ZetTitel(const std::string& tekst) { titel_->SetCaption(tekst); }

void TdlgComboKeuze::ZetToelichting(const std::string& tekst) {
  const int oud = toelichting_->height();
  // One label line per line of the text (CR LF, CR or LF).
  std::vector<std::string> regels;
  std::string regel;
  // Empty lines inside the text are kept, unlike in SplitsRegels: "A\r\n\r\nB" gives "A", "" and
  // "B". A break at the very end adds no line.
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    const char c = tekst[i];
    if (c == '\r' || c == '\n') {
      regels.push_back(regel);
      regel.clear();
      if (c == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') ++i;
    } else {
      regel.push_back(c);
    }
  }
  if (!regel.empty()) regels.push_back(regel);
  // HoudMaat fixed both the minimum and the maximum size; unless they are lifted, the label cannot
  // take the size of its new lines.
  toelichting_->setMinimumSize(0, 0);
  toelichting_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  toelichting_->SetLines(regels);
  HoudMaat(toelichting_);
  // A label going from 20 to 50 high adds 30 to the window; a shorter text adds 0 and never
  // shrinks it.
  resize(width(), height() + std::max(0, toelichting_->height() - oud));
}

// Keuzes must be complete before the first call of ZetKeuze, GeefKeuze or exec, and stay unchanged
// after it: later entries do not reach the combo, while GeefKeuze still looks up its row in
// Keuzes.
void TdlgComboKeuze::Vul() {
  if (gevuld_) return;
  combo_->clear();
  for (const std::string& k : Keuzes) combo_->addItem(platform::qt::toQString(k));
  // Qt selects the first item added to an empty combo box; this takes that back, so no entry
  // counts as chosen unasked.
  combo_->setCurrentIndex(-1);
  gevuld_ = true;
}

void TdlgComboKeuze::ZetKeuze(const std::string& tekst) {
  Vul();
  // Clears an earlier selection, so a text without a match leaves none. Of entries equal but for
  // case, the first wins.
  combo_->setCurrentIndex(-1);
  for (std::size_t i = 0; i < Keuzes.size(); ++i) {
    if (platform::qt::toQString(Keuzes[i]).compare(platform::qt::toQString(tekst), Qt::CaseInsensitive) == 0) {
      combo_->setCurrentIndex(static_cast<int>(i));
      break;
    }
  }
}

void TdlgComboKeuze::GeefKeuze(std::string& tekst) {
  Vul();
  const int i = combo_->currentIndex();
  tekst = (i >= 0 && i < static_cast<int>(Keuzes.size())) ? Keuzes[static_cast<std::size_t>(i)] : std::string();
}

int TdlgComboKeuze::exec() {
  Vul();
  return QDialog::exec();
}
