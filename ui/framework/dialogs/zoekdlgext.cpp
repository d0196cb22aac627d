#include "ui/framework/dialogs/zoekdlgext.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <vector>

#include "foundation/gui/screen.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zylcheckbox.h"
#include "ui/controls/zyletiket.h"
#include "ui/controls/zyllabel.h"
#include "ui/controls/zylnb.h"
#include "ui/framework/forms/helpviewer.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/framework/forms/zylsubform.h"

using platform::qt::fromQString;
using platform::qt::toQString;

namespace {

constexpr int kHelpContext = 2022;
constexpr int kKnipperTikken = 11;

// Trimmed, ASCII lower case, only '0'..'9' and 'a'..'z' kept.
std::string NormaliseerNaam(const std::string& naam) {
  std::string uit;
  for (char c : ZylForms::AsciiKlein(naam))
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) uit += c;
  return uit;
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The visible controls of a page in their order, also those inside the
// scroll area (and its frames) that holds a page's rows; a notebook on the
// page holds pages of its own and is not entered.
void VoegControlsToe(QWidget* ouder, QWidget* pagina, std::vector<QWidget*>& uit) {
  for (QObject* o : ouder->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || !w->isVisibleTo(pagina)) continue;
    uit.push_back(w);
    if (!qobject_cast<TZylNb*>(w)) VoegControlsToe(w, pagina, uit);
  }
}

std::vector<QWidget*> PaginaControls(QWidget* pagina) {
  std::vector<QWidget*> uit;
  VoegControlsToe(pagina, pagina, uit);
  return uit;
}

bool IsEnter(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int k = static_cast<QKeyEvent*>(e)->key();
  return k == Qt::Key_Return || k == Qt::Key_Enter;
}

}  // namespace

TZoekDlgExt1::TZoekDlgExt1(QWidget* eigenaar) : TZylDlgForm(eigenaar) {
  hoofd_ = dynamic_cast<TZylHoofdForm*>(eigenaar);
  eigenaarFout_ = hoofd_ == nullptr;
  setWindowTitle("Tekst Zoeken");
  resize(377, 360);
  setProperty("HelpContext", kHelpContext);
  QPalette p = palette();
  p.setColor(QPalette::Window, wtAlgAll::NaarQColor(0xE0F0F0));
  setPalette(p);

  NewLabel1 = new QLabel("Zoeken naar", this);
  Entry1 = new QComboBox(this);
  Entry1->setEditable(true);
  Entry1->setInsertPolicy(QComboBox::NoInsert);
  Entry1->setFixedWidth(349);
  lboxContents = new QListWidget(this);
  lboxContents->setMinimumSize(349, 199);
  cbShortMode = new TZylCheckBox(this);
  cbShortMode->setText("Alleen in inhoudsopgave zoeken");
  ZoekButton1 = new QPushButton("Zoeken", this);
  ZoekButton1->setEnabled(false);
  bbhelp = new QPushButton("&Help", this);
  for (QPushButton* k : {ZoekButton1, bbhelp}) k->setAutoDefault(false);
  GroupBox1 = new QGroupBox("Locatie :", this);
  Desc = new QLabel(GroupBox1);
  Desc->setWordWrap(true);
  RecMax1 = new QLabel(this);
  RecMax1->hide();

  auto* laag = new QVBoxLayout(this);
  laag->addWidget(NewLabel1);
  laag->addWidget(Entry1);
  laag->addWidget(lboxContents, 1);
  laag->addWidget(cbShortMode);
  auto* knoppen = new QHBoxLayout();
  knoppen->addStretch(1);
  knoppen->addWidget(ZoekButton1);
  knoppen->addWidget(bbhelp);
  laag->addLayout(knoppen);
  auto* groep = new QVBoxLayout(GroupBox1);
  groep->addWidget(Desc);
  laag->addWidget(GroupBox1);

  Timer1.setInterval(300);
  connect(&Timer1, &QTimer::timeout, this, [this] { Knipper(); });
  connect(Entry1, &QComboBox::editTextChanged, this, [this] { Entry1Change(); });
  connect(lboxContents, &QListWidget::itemSelectionChanged, this, [this] { lboxContentsClick(); });
  connect(lboxContents, &QListWidget::itemDoubleClicked, this, [this] { GaNaarGevonden(); });
  connect(ZoekButton1, &QPushButton::clicked, this, [this] { GaNaarGevonden(); });
  connect(cbShortMode, &QCheckBox::clicked, this, [this] {
    BouwLijst();
    Entry1Change();
  });
  connect(bbhelp, &QPushButton::clicked, this,
          [] { ZylForms::HelpViewer().ToonContext(kHelpContext); });
  Entry1->lineEdit()->installEventFilter(this);
  lboxContents->installEventFilter(this);
}

TZoekDlgExt1::~TZoekDlgExt1() {
  Timer1.stop();
  // A label still blinking gets its own colour back.
  if (gevonden_ && teller_ > 0) gevonden_->SetFontKleur(oudeKleur_);
}

std::vector<std::string> TZoekDlgExt1::Historie() const {
  std::vector<std::string> h;
  for (int i = 0; i < Entry1->count(); ++i) h.push_back(fromQString(Entry1->itemText(i)));
  return h;
}

void TZoekDlgExt1::showEvent(QShowEvent* e) {
  TZylDlgForm::showEvent(e);
  if (eigenaarFout_) return;
  // Every screen and page exists by now: the main window made them before
  // it showed the dialog (OpenZoekDlgExt), so their labels can be listed.
  if (!opgebouwd_) BouwLijst();
  {
    const QSignalBlocker stil(Entry1);
    Entry1->setEditText(Entry1->count() > 0 ? Entry1->itemText(0) : QString());
  }
  lboxContents->clear();
  Desc->clear();
  RecMax1->hide();
  Entry1Change();
  Entry1->setFocus();
  Entry1->lineEdit()->selectAll();
}

void TZoekDlgExt1::InitVarList() {
  TZylDlgForm::InitVarList();
  wtAlg32::KoppelControl(Entry1);
  wtAlg32::KoppelControl(lboxContents);
  wtAlg32::KoppelControl(ZoekButton1);
}

// ---------------------------------------------------------------------------
// The list
// ---------------------------------------------------------------------------

void TZoekDlgExt1::BouwLijst() {
  if (eigenaarFout_) return;
  lijst_.Wis();
  rijen_.clear();
  lboxContents->clear();
  VoegKnopenToe();
  if (!cbShortMode->isChecked()) VoegSchermTekstenToe();
  lijst_.Sorteer();
  RecMax1->setText(QString::number(lijst_.Aantal()));
  opgebouwd_ = true;
}

void TZoekDlgExt1::VoegKnopenToe() {
  // The tree holds one node per table-of-contents entry of levels 1 to 5,
  // in the order the entries were added; each node carries its entry's
  // caption and path.
  if (!hoofd_->TocBoom()) return;
  for (const TTocRec* rec : hoofd_->Toc())
    if (rec && rec->Niveau >= 1 && rec->Niveau <= 5) lijst_.VoegKnoopToe(rec->Tekst, rec->Pad);
}

void TZoekDlgExt1::VoegSchermTekstenToe() {
  for (const auto& [naam, venster] : hoofd_->GemaakteSchermen()) {
    auto* scherm = qobject_cast<TZylSubForm*>(venster.data());
    if (!scherm) continue;
    auto* nb = scherm->findChild<TZylNb*>();
    if (!nb) continue;
    // The screen's position in the registry by its name.
    int schermIndex = -1;
    const std::string gezocht = NormaliseerNaam(scherm->SchermNaam());
    for (int i = 0; i < hoofd_->AantalGeregistreerd(); ++i)
      if (NormaliseerNaam(hoofd_->RegistratieNaam(i)) == gezocht) {
        schermIndex = i;
        break;
      }
    for (int p = 0; p < nb->count(); ++p) {
      QWidget* pagina = nb->widget(p);
      // The page's first table-of-contents entry.
      const TTocRec* rec = nullptr;
      for (const TTocRec* r : hoofd_->Toc())
        if (r && r->SubFormNr == schermIndex && r->PaginaNr == p) {
          rec = r;
          break;
        }
      if (!rec) continue;
      for (QWidget* w : PaginaControls(pagina)) {
        if (qobject_cast<TCalcLabel*>(w)) continue;
        std::string tekst;
        if (auto* etiket = qobject_cast<TZylEtiket*>(w)) {
          for (const std::string& regel : etiket->Lines()) tekst += regel + "\n";
        } else if (auto* label = qobject_cast<TNewLabel*>(w)) {
          tekst = label->Caption();
        } else {
          continue;
        }
        lijst_.VoegSchermTekstToe(tekst, *rec,
                                  static_cast<const void*>(qobject_cast<TZylCustomLabel*>(w)));
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Searching and choosing
// ---------------------------------------------------------------------------

void TZoekDlgExt1::Entry1Change() {
  if (eigenaarFout_) return;
  const QSignalBlocker stil(lboxContents);
  lboxContents->clear();
  const std::string s = Trim(fromQString(Entry1->currentText()));
  rijen_ = lijst_.Zoek(s);
  for (int i : rijen_)
    lboxContents->addItem(toQString(ZylForms::ZoekWeergave(lijst_.Items()[static_cast<std::size_t>(i)].Tekst)));
  // A text typed in full is the entry the user means: it is chosen, so
  // "Zoeken" goes there at once.
  const std::string klein = ZylForms::AsciiKlein(s);
  for (std::size_t rij = 0; !klein.empty() && rij < rijen_.size(); ++rij)
    if (Trim(lijst_.Items()[static_cast<std::size_t>(rijen_[rij])].Klein) == klein) {
      lboxContents->setCurrentRow(static_cast<int>(rij));
      break;
    }
  lboxContentsClick();
}

const ZylForms::TZoekInfo* TZoekDlgExt1::InfoVanRij(int rij) const {
  if (rij < 0 || rij >= static_cast<int>(rijen_.size())) return nullptr;
  return &lijst_.Items()[static_cast<std::size_t>(rijen_[static_cast<std::size_t>(rij)])];
}

void TZoekDlgExt1::lboxContentsClick() {
  if (eigenaarFout_) return;
  const auto gekozen = lboxContents->selectedItems();
  const ZylForms::TZoekInfo* info =
      gekozen.isEmpty() ? nullptr : InfoVanRij(lboxContents->row(gekozen.front()));
  if (!info) {
    Desc->clear();
    ZoekButton1->setEnabled(false);
    return;
  }
  ZoekButton1->setEnabled(true);
  Desc->setText(toQString(info->Pad));
}

bool TZoekDlgExt1::eventFilter(QObject* object, QEvent* e) {
  if (!eigenaarFout_) {
    if (object == Entry1->lineEdit() && IsEnter(e)) {
      // Enter in the search line: on to the list, at the entry typed in
      // full or else the first; the key itself is eaten.
      lboxContents->setFocus();
      if (lboxContents->count() > 0 && lboxContents->selectedItems().isEmpty()) lboxContents->setCurrentRow(0);
      lboxContentsClick();
      return true;
    }
    if (object == lboxContents) {
      if (IsEnter(e)) {
        GaNaarGevonden();
        return true;
      }
      if (e->type() == QEvent::FocusIn && lboxContents->count() > 0 &&
          lboxContents->selectedItems().isEmpty())
        lboxContents->setCurrentRow(0);
      if (e->type() == QEvent::FocusOut && lboxContents->selectedItems().isEmpty())
        ZoekButton1->setEnabled(false);
    }
  }
  return TZylDlgForm::eventFilter(object, e);
}

void TZoekDlgExt1::GaNaarGevonden() {
  if (eigenaarFout_) return;
  const auto gekozen = lboxContents->selectedItems();
  if (gekozen.isEmpty()) return;
  const ZylForms::TZoekInfo* info = InfoVanRij(lboxContents->row(gekozen.front()));
  if (!info) return;
  const ZylForms::TZoekInfo gevonden = *info;  // the list may be rebuilt by the jump
  // The search text tops the history unless it is the newest entry.
  const QString tekst = Entry1->currentText();
  if (Entry1->count() == 0 || Entry1->itemText(0) != tekst) {
    const QSignalBlocker stil(Entry1);
    Entry1->insertItem(0, tekst);
    Entry1->setEditText(tekst);
  }
  // The search ends, with whatever was opened over it, and the main window
  // is the one in use again (tab set, info bar, value changes) before the
  // page is opened. A dialog over it that keeps a refused cell keeps the
  // search too, and no page is opened.
  if (!hoofd_->BeeindigDialogen(this, platform::mrOk)) return;
  // A label still blinking from an earlier jump gets its colour back first.
  if (gevonden_ && teller_ > 0) gevonden_->SetFontKleur(oudeKleur_);
  Timer1.stop();
  teller_ = 0;
  gevonden_ = static_cast<TZylCustomLabel*>(const_cast<void*>(gevonden.Control));
  if (gevonden_) oudeKleur_ = gevonden_->FontKleur();
  Timer1.start();
  hoofd_->ZoekTocRecOpPad(gevonden.Pad);
}

void TZoekDlgExt1::Knipper() {
  if (!gevonden_) {
    Timer1.stop();
    teller_ = 0;
    return;
  }
  if (teller_ < kKnipperTikken) {
    ++teller_;
    const TColor achter = wtAlgAll::VanQColor(gevonden_->palette().color(QPalette::Window));
    gevonden_->SetFontKleur(gevonden_->FontKleur() == achter ? oudeKleur_ : achter);
    return;
  }
  teller_ = 0;
  Timer1.stop();
  gevonden_->SetFontKleur(oudeKleur_);
}
