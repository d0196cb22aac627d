/*
 * Searches a table of contents while the user types and hands the chosen record back through the
 * caller's TzoekenRec. Each change of text runs Zoek at once and updates resultaten_, but the rows
 * to show are queued and a timer puts them in the list box. Kies empties that queue first, because
 * it uses the row number as an index into resultaten_. The dialog keeps plain pointers to the
 * record and its entries, so these must outlive its use.
 */
#include "ui/framework/dialogs/zoekdialoog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/messages.h"
#include "ui/controls/varlist.h"
#include "ui/framework/dialogs/zoeklijst.h"

TdlgZoeken::TdlgZoeken(QWidget* eigenaar) : TZylDlgForm(eigenaar) {
  setWindowTitle("Zoeken");
  resize(483, 405);
  auto* laag = new QVBoxLayout(this);
  laag->addWidget(new QLabel("Zoeken naar:", this));
  SearchKey1 = new QLineEdit(this);
  laag->addWidget(SearchKey1);
  laag->addWidget(new QLabel("Gevonden onderwerpen:", this));
  ZylListBox1 = new QListWidget(this);
  laag->addWidget(ZylListBox1, 1);
  auto* knoppen = new QHBoxLayout();
  knoppen->addStretch(1);
  bbOk = new QPushButton("OK", this);
  bbAnnuleer = new QPushButton("Annuleren", this);
  knoppen->addWidget(bbOk);
  knoppen->addWidget(bbAnnuleer);
  laag->addLayout(knoppen);

  connect(SearchKey1, &QLineEdit::textChanged, this, [this] { TekstGewijzigd(); });
  connect(SearchKey1, &QLineEdit::returnPressed, this, [this] { ZylListBox1->setFocus(); });
  connect(bbOk, &QPushButton::clicked, this, [this] { Kies(); });
  connect(ZylListBox1, &QListWidget::itemDoubleClicked, this, [this] { Kies(); });
  connect(bbAnnuleer, &QPushButton::clicked, this, [this] { ZetModalResult(platform::mrCancel); });
  SearchKey1->installEventFilter(this);
  timer_.setInterval(100);
  connect(&timer_, &QTimer::timeout, this, [this] { ToonWachtrij(); });
  timer_.start();
}

TdlgZoeken::~TdlgZoeken() = default;

void TdlgZoeken::Initialiseer(std::intptr_t parameter) {
  rec_ = reinterpret_cast<TzoekenRec*>(parameter);
  SearchKey1->setFocus();
  // Comes before setText, which searches through textChanged and may enable the button again. An
  // empty search text causes no change signal, and the button then stays disabled.
  bbOk->setEnabled(false);
  if (!rec_) return;
  // Only Kies fills this in, so after a cancel it is still null.
  rec_->Gevonden = nullptr;
  SearchKey1->setText(QString::fromLatin1(rec_->Zoektekst.c_str()));
  SearchKey1->selectAll();
}

std::vector<std::string> TdlgZoeken::Zoek(const std::string& tekst) {
  std::vector<std::string> getoond;
  resultaten_.clear();
  const std::vector<std::string> woorden = ZylForms::SplitsWoorden(ZylForms::AsciiKlein(tekst));
  // Without words all_of would be true for every record, so an empty search finds nothing instead
  // of everything.
  if (!woorden.empty() && rec_ && rec_->TocLijst) {
    for (TTocRec* r : *rec_->TocLijst) {
      const std::string a = ZylForms::AsciiKlein(r->Tekst), b = ZylForms::AsciiKlein(r->Tekst2),
                        c = ZylForms::AsciiKlein(r->PaginaTekst);
      // Every word has to occur, each in whichever of the three texts: "kas boek" finds a record
      // with "kas" in Tekst and "boekjaar" in PaginaTekst.
      const bool past = std::all_of(woorden.begin(), woorden.end(), [&](const std::string& w) {
        return a.find(w) != std::string::npos || b.find(w) != std::string::npos ||
               c.find(w) != std::string::npos;
      });
      if (!past) continue;
      // Both lists grow together, so row i of the list shows resultaten_[i].
      resultaten_.push_back(r);
      getoond.push_back(r->Tekst2.empty() ? r->Tekst : r->Tekst2);
    }
  }
  bbOk->setEnabled(!resultaten_.empty());
  return getoond;
}

void TdlgZoeken::TekstGewijzigd() {
  const std::string tekst = SearchKey1->text().toLatin1().toStdString();
  if (rec_) rec_->Zoektekst = tekst;
  auto lijst = Zoek(tekst);
  // The rows on screen belong to the previous text until the next timer tick, so their selection
  // no longer counts.
  ZylListBox1->clearSelection();
  wachtrij_.push_back(std::move(lijst));
}

void TdlgZoeken::ToonWachtrij() {
  if (wachtrij_.empty()) return;
  ZylListBox1->setUpdatesEnabled(false);
  ZylListBox1->clear();
  // Only the newest list matters; those queued by faster typing are discarded unseen.
  for (const std::string& t : wachtrij_.back()) ZylListBox1->addItem(QString::fromLatin1(t.c_str()));
  ZylListBox1->setUpdatesEnabled(true);
  wachtrij_.clear();
}

void TdlgZoeken::Kies() {
  ToonWachtrij();  // the list shown is the one of the present text
  const int rij = ZylListBox1->currentRow();
  // clearSelection can leave a current row that is not selected, so the row number alone does not
  // prove a choice.
  if (rij < 0 || rij >= static_cast<int>(resultaten_.size()) ||
      ZylListBox1->selectedItems().isEmpty())
    return;
  if (rec_) rec_->Gevonden = resultaten_[rij];
  ZetModalResult(platform::mrOk);
}

void TdlgZoeken::done(int r) {
  // Written for each result code, cancel included; -1 when the list has no current row.
  if (rec_) rec_->Index = ZylListBox1->currentRow();
  timer_.stop();
  TZylDlgForm::done(r);
}

void TdlgZoeken::InitVarList() {
  TZylDlgForm::InitVarList();
  wtAlg32::KoppelControl(SearchKey1);
}

bool TdlgZoeken::eventFilter(QObject* object, QEvent* e) {
  // The down arrow released in the search line moves on to the list (Enter
  // does so through returnPressed).
  if (object == SearchKey1 && e->type() == QEvent::KeyRelease &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down)
    ZylListBox1->setFocus();
  // The key is not consumed here; the base class decides whether the search line still gets it.
  return TZylDlgForm::eventFilter(object, e);
}
