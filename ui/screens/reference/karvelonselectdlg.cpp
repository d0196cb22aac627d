/*
 * Lists the topics found for a keyword and opens the chosen one. ZetKarvelon and ZetTrefwoord
 * supply the component and keyword before showing; the Show event then leads to FormShow, which
 * sets the options and calls VulLijst when the keyword or program key changed. Row numbers in
 * lbBrq are indexes into lijst_.Regels, so both must be filled together and in the same order.
 * Selection changes pass through ZetKnoppen, which keeps the show button in step, and bbBrqOkClick
 * hides the dialog, runs Execute and closes.
 */
#include "ui/screens/reference/karvelonselectdlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "foundation/gui/screen.h"
#include "foundation/tcolor.h"
#include "foundation/zylfouten.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "ui/screens/reference/pdfreaderdlg.h"
#include "ui/screens/reference/zylkarvelon.h"

namespace {

QString Q(const std::string& tekst1252) { return platform::qt::toQString(tekst1252); }

// Item role holding the title's colour; VulLijst writes it and the delegate reads it when
// painting.
constexpr int kKleurRol = Qt::UserRole + 1;

// The colour mode: each line on its title's colour in black, the chosen
// line navy with white text; the text 2 pixels from the left edge.
class TKleurDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& optie, const QModelIndex& index) const override {
    const bool gekozen = optie.state & QStyle::State_Selected;
    const TColor kleur = static_cast<TColor>(index.data(kKleurRol).toUInt());
    const QColor achter = gekozen ? QColor(0, 0, 128) : wtAlgAll::NaarQColor(kleur);
    // The view shares this painter between lines, so pen and font changes must be undone at the
    // end.
    p->save();
    p->fillRect(optie.rect, achter);
    p->setPen(gekozen ? Qt::white : Qt::black);
    p->setFont(optie.font);
    p->drawText(optie.rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                index.data(Qt::DisplayRole).toString());
    p->restore();
  }
};

}  // namespace

TKarvelonSelectDlg::TKarvelonSelectDlg(QWidget* eigenaar) : TZylDlgForm(eigenaar) {
  setObjectName(QStringLiteral("KarvelonSelectDlg"));
  setWindowTitle(QStringLiteral("Relevante onderwerpen in Dravik Karvelon"));
  resize(420, 360);
  auto* l = new QVBoxLayout(this);
  auto* boven = new QHBoxLayout;
  cbAlles = new QCheckBox(QStringLiteral("Alles tonen"), this);
  cbAlles->setObjectName(QStringLiteral("cbAlles"));
  cbAlles->setToolTip(QStringLiteral("Toon alle verwijzingen naar de karvelon(ken)"));
  cbKleuren = new QCheckBox(QStringLiteral("Kleuren"), this);
  cbKleuren->setObjectName(QStringLiteral("cbKleuren"));
  cbKleuren->setToolTip(QStringLiteral("Geef iedere karvelon een andere kleur"));
  lbVerborgen = new QLabel(this);
  lbVerborgen->setObjectName(QStringLiteral("Label1"));
  lbVerborgen->hide();
  boven->addWidget(cbAlles);
  boven->addWidget(cbKleuren);
  boven->addWidget(lbVerborgen);
  boven->addStretch();
  l->addLayout(boven);
  lbBrq = new QListWidget(this);
  lbBrq->setObjectName(QStringLiteral("lbBrq"));
  lbBrq->setSelectionMode(QAbstractItemView::SingleSelection);
  l->addWidget(lbBrq, 1);
  lbKarvelonName = new QLabel(QStringLiteral("In Dravik ..."), this);
  lbKarvelonName->setObjectName(QStringLiteral("lbKarvelonName"));
  l->addWidget(lbKarvelonName);
  auto* onder = new QHBoxLayout;
  bbBrqOk = new QPushButton(QStringLiteral("&Tonen"), this);
  bbBrqOk->setObjectName(QStringLiteral("bbBrqOk"));
  bbBrqOk->setEnabled(false);
  cbOpCdRom = new QCheckBox(QStringLiteral("op cd-rom"), this);
  cbOpCdRom->setObjectName(QStringLiteral("cbOpCdRom"));
  cbOpCdRom->setChecked(true);
  bbTerug = new QPushButton(QStringLiteral("Sluiten"), this);
  bbTerug->setObjectName(QStringLiteral("bbTerug"));
  for (QPushButton* k : {bbBrqOk, bbTerug}) {
    // Neither button may answer Enter by itself; keyReleaseEvent does that.
    k->setAutoDefault(false);
    k->setDefault(false);
  }
  onder->addWidget(bbBrqOk);
  onder->addWidget(cbOpCdRom);
  onder->addStretch();
  onder->addWidget(bbTerug);
  l->addLayout(onder);

  connect(lbBrq, &QListWidget::itemClicked, this, [this] { lbBrqClick(); });
  // A click on the line that is already current changes no row, hence both signals.
  connect(lbBrq, &QListWidget::currentRowChanged, this, [this] { lbBrqClick(); });
  connect(lbBrq, &QListWidget::itemDoubleClicked, this, [this] { bbBrqOkClick(); });
  connect(bbBrqOk, &QPushButton::clicked, this, [this] { bbBrqOkClick(); });
  // clicked fires on user action, not on setChecked, so FormShow can set the boxes without running
  // these handlers.
  connect(cbAlles, &QCheckBox::clicked, this, [this] { cbAllesClick(); });
  connect(cbKleuren, &QCheckBox::clicked, this, [this] { cbKleurenClick(); });
  connect(cbOpCdRom, &QCheckBox::clicked, this, [this] { cbOpCdRomClick(); });
  connect(bbTerug, &QPushButton::clicked, this, [this] { bbTerugClick(); });
  lbBrq->installEventFilter(this);
}

// A current row can exist without being selected, so both are tested. The pointer goes into lijst_
// and is void after the next VulLijst.
const TDispInfo* TKarvelonSelectDlg::GekozenRegel() const {
  const int rij = lbBrq->currentRow();
  if (rij < 0 || rij >= int(lijst_.Regels.size()) || !lbBrq->currentItem() || !lbBrq->currentItem()->isSelected())
    return nullptr;
  return &lijst_.Regels[std::size_t(rij)];
}

bool TKarvelonSelectDlg::VensterEvent(QEvent* e) {
  const bool r = TZylDlgForm::VensterEvent(e);
  if (e->type() == QEvent::Show)
    FormShow();
  else if (e->type() == QEvent::Hide)
    FormHide();
  return r;
}

void TKarvelonSelectDlg::FormShow() {
  cbAlles->setChecked(false);
  if (!karvelon_) {
    ZetKnoppen();
    return;
  }
  TKarvelonTitels& titels = karvelon_->Titels();
  if (!titels.OfferColor) cbKleuren->setChecked(false);
  cbKleuren->setVisible(titels.OfferColor && titels.Titels().size() >= 2);
  cbAlles->setVisible(titels.CanShowAll);
  cbOpCdRom->setEnabled(titels.PdfAvailable());
  // bbBrqOkClick reads only the check mark, so a disabled box must not stay checked; when
  // PdfAvailable is false the mode thus becomes ModusOnline.
  if (!cbOpCdRom->isEnabled()) cbOpCdRom->setChecked(false);
  lbKarvelonName->setVisible(titels.ShowName);
  // setChecked runs no handler, so the delegate is matched to the box here.
  cbKleurenClick();
  std::string trefwoord = gevraagd_;
  // gebouwd_ tells a list never built from one built for an empty keyword.
  if (!gebouwd_ || trefwoord != gebouwdTrefwoord_ || titels.ProgramKey() != gebouwdProgramKey_) {
    gebouwdTrefwoord_ = trefwoord;
    gebouwdProgramKey_ = titels.ProgramKey();
    gebouwd_ = true;
    VulLijst();
  }
  ZetKnoppen();
}

void TKarvelonSelectDlg::FormHide() {
  GeefActiveringTerug(this);
  if (karvelon_ && karvelon_->onHideDialog) karvelon_->onHideDialog();
}

void TKarvelonSelectDlg::VulLijst() {
  lbKarvelonName->clear();
  lbBrq->clear();
  lijst_ = {};
  if (!karvelon_) return;
  const TKarvelonTitels& titels = karvelon_->Titels();
  // The :: is needed because the member of the same name hides the free function.
  lijst_ = ::VulLijst(titels.Titels(), titels.ProgramKey(), gevraagd_, cbAlles->isChecked(), titels.MaxLength);
  {
    // Filling and selecting would fire lbBrqClick along the way; with signals blocked it runs
    // once, below.
    const QSignalBlocker stil(lbBrq);
    for (const TDispInfo& regel : lijst_.Regels) {
      auto* item = new QListWidgetItem(Q(regel.RegelTekst()), lbBrq);
      item->setData(kKleurRol, static_cast<uint>(regel.Titel ? static_cast<TColor>(regel.Titel->Kleur) : clWhite));
    }
    if (lbBrq->count() > 0) {
      // GekozenRegel wants the row both current and selected.
      lbBrq->setCurrentRow(0);
      lbBrq->item(0)->setSelected(true);
    }
  }
  // With no lines the label is already clear, and FormShow and cbAllesClick call ZetKnoppen
  // themselves.
  if (lbBrq->count() > 0) lbBrqClick();
}

void TKarvelonSelectDlg::lbBrqClick() {
  const TDispInfo* regel = GekozenRegel();
  lbKarvelonName->setText(regel && regel->Titel ? QStringLiteral("In ") + Q(regel->Titel->Naam) : QString());
  ZetKnoppen();
}

void TKarvelonSelectDlg::ZetKnoppen() { bbBrqOk->setEnabled(GekozenRegel() != nullptr); }

void TKarvelonSelectDlg::bbBrqOkClick() {
  // A double click gets here without passing the button, so its enabled state is checked again.
  if (!bbBrqOk->isEnabled() || !karvelon_) return;
  const TDispInfo* regel = GekozenRegel();
  if (!regel || !regel->Titel || !regel->Record) return;
  // Title and record are taken out of the entry before hiding, since regel points into lijst_,
  // which a rebuild replaces.
  TBRQInfo* titel = const_cast<TBRQInfo*>(regel->Titel);
  const TBrqRecord* record = regel->Record;
  const int modus = cbOpCdRom->isChecked() ? TZylKarvelon::ModusLokaal : TZylKarvelon::ModusOnline;
  // Hiding comes first: through VensterEvent it runs FormHide, so onHideDialog is called before
  // the topic opens.
  hide();
  bool geopend = false;
  try {
    geopend = karvelon_->Execute(*titel, *record, modus);
  } catch (const EZylFouten& fout) {
    platform::messages().show(fout.what(), platform::MsgKind::Error, platform::mbOK, 0);
    geopend = true;  // reported already
  }
  if (!geopend)
    platform::messages().show("Dit onderwerp kan op deze computer niet worden geopend.",
                              platform::MsgKind::Information, platform::mbOK, 0);
  close();
}

void TKarvelonSelectDlg::cbAllesClick() {
  VulLijst();
  ZetKnoppen();
}

void TKarvelonSelectDlg::cbKleurenClick() {
  if (cbKleuren->isChecked()) {
    // FormShow comes here at each showing with a component set; the test avoids a new delegate
    // every time.
    if (!dynamic_cast<TKleurDelegate*>(lbBrq->itemDelegate())) lbBrq->setItemDelegate(new TKleurDelegate(lbBrq));
  } else if (dynamic_cast<TKleurDelegate*>(lbBrq->itemDelegate())) {
    // The view does not own its delegate, so the old one is deleted by hand, and only once control
    // is back in the event loop.
    QAbstractItemDelegate* oud = lbBrq->itemDelegate();
    lbBrq->setItemDelegate(new QStyledItemDelegate(lbBrq));
    oud->deleteLater();
  }
  lbBrq->viewport()->update();
}

void TKarvelonSelectDlg::cbOpCdRomClick() { ZetKnoppen(); }

void TKarvelonSelectDlg::lbBrqExit() { ZetKnoppen(); }

void TKarvelonSelectDlg::bbTerugClick() { close(); }

// Alt+Enter is excepted and goes on to the base class.
bool TKarvelonSelectDlg::ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) {
  // Enter acts when it is released; pressing it does nothing.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::AltModifier))
    return true;
  return TZylDlgForm::ToetsVooraf(ontvanger, e);
}

void TKarvelonSelectDlg::keyReleaseEvent(QKeyEvent* e) {
  // Holding Enter sends repeated releases marked as auto-repeat; skipping those lets one key press
  // open one topic.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
    if (bbBrqOk->isEnabled()) bbBrqOk->click();
    e->accept();
    return;
  }
  TZylDlgForm::keyReleaseEvent(e);
}

// Only watches the focus; the event itself is not consumed here.
bool TKarvelonSelectDlg::eventFilter(QObject* o, QEvent* e) {
  if (o == lbBrq && e->type() == QEvent::FocusOut) lbBrqExit();
  return TZylDlgForm::eventFilter(o, e);
}
