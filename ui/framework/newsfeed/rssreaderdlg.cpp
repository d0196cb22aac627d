/*
 * Shows the parsed news items in a modal list and opens the link of the selected one.
 * ToonBerichten copies the items and makes a row for those with Tonen set; the row stores its
 * item's index, which Geselecteerd turns back into an item for the status bar and for LeesVerder.
 * The button, a double click and Enter all go through LeesVerder, which tests the link before it
 * opens it. Two hooks shared by all dialogs can replace the modal show and the browser.
 */
#include "ui/framework/newsfeed/rssreaderdlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <utility>

#include "foundation/sysinfo.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/statusbalk.h"

namespace {
// An empty hook means the normal behaviour. The hooks hold for the whole program, not for one
// dialog, and stay until they are set again.
std::function<void(TRSSReaderDlg&)> toonHaak_;
std::function<bool(const std::string&)> opener_;
}  // namespace

void TRSSLijst::wheelEvent(QWheelEvent* e) {
  // The sign of the delta decides: away from the user the previous row,
  // towards the user the next; nothing past either end.
  const int delta = e->angleDelta().y();
  // Accepted before any return, so the event goes no further even when the list is already at its
  // end.
  e->accept();
  if (delta == 0) return;
  // Without a current item the index is -1: a turn towards the user then lands on row 0, a turn
  // away gives -2 and does nothing.
  const int rij = indexOfTopLevelItem(currentItem());
  const int doel = delta > 0 ? rij - 1 : rij + 1;
  if (doel < 0 || doel >= topLevelItemCount()) return;
  setCurrentItem(topLevelItem(doel));
  topLevelItem(doel)->setSelected(true);
}

TRSSReaderDlg::TRSSReaderDlg(QWidget* eigenaar) : QDialog(eigenaar) {
  setObjectName(QStringLiteral("TRSSREADERDLG"));
  setWindowTitle(QStringLiteral("RSS Productservice"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  lv_ = new TRSSLijst(this);
  lv_->setObjectName(QStringLiteral("LV1"));
  lv_->setColumnCount(2);
  lv_->setHeaderLabels({QStringLiteral("Titel"), QStringLiteral("Datum")});
  lv_->setRootIsDecorated(false);
  lv_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lv_->setSelectionMode(QAbstractItemView::SingleSelection);
  lv_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lv_->header()->setStretchLastSection(false);
  lv_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  lv_->header()->setSectionResizeMode(1, QHeaderView::Fixed);
  lv_->header()->resizeSection(1, 150);
  lay->addWidget(lv_, 1);
  auto* paneel = new QWidget(this);
  paneel->setFixedHeight(41);
  auto* rij = new QHBoxLayout(paneel);
  rij->addStretch(1);
  leesVerder_ = new QPushButton(QStringLiteral("Lees verder..."), paneel);
  leesVerder_->setObjectName(QStringLiteral("sbLeesVerder"));
  leesVerder_->setEnabled(false);
  auto* sluiten = new QPushButton(QStringLiteral("Sluiten"), paneel);
  sluiten->setObjectName(QStringLiteral("SpeedButton1"));
  rij->addWidget(leesVerder_);
  rij->addWidget(sluiten);
  lay->addWidget(paneel);
  status_ = new TStatusBalk(this);
  status_->setSizeGripEnabled(false);
  lay->addWidget(status_);
  resize(559, 307);

  connect(sluiten, &QPushButton::clicked, this, &QDialog::reject);
  connect(leesVerder_, &QPushButton::clicked, this, [this] { LeesVerder(); });
  connect(lv_, &QTreeWidget::itemDoubleClicked, this, [this] { LeesVerder(); });
  connect(lv_, &QTreeWidget::itemSelectionChanged, this, [this] {
    status_->clearMessage();
    if (const TRSSData* d = Geselecteerd()) {
      status_->showMessage(platform::qt::toQString(d->Link));
      leesVerder_->setEnabled(true);
    }
  });
}

// The pointer goes into items_ and holds only until the next ToonBerichten replaces that vector.
const TRSSData* TRSSReaderDlg::Geselecteerd() const {
  const QList<QTreeWidgetItem*> keuze = lv_->selectedItems();
  if (keuze.isEmpty()) return nullptr;
  const int i = keuze.front()->data(0, Qt::UserRole).toInt();
  if (i < 0 || i >= static_cast<int>(items_.size())) return nullptr;
  return &items_[static_cast<std::size_t>(i)];
}

void TRSSReaderDlg::LeesVerder() {
  const TRSSData* d = Geselecteerd();
  if (d == nullptr || !ZylRSSReader::MagOpenen(d->Link)) return;
  if (opener_)
    opener_(d->Link);
  else
    wtAlg32::OpenInBrowser(d->Link);
}

void TRSSReaderDlg::keyPressEvent(QKeyEvent* e) {
  // Handled here because QDialog would answer Enter by clicking its default button.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && lv_->hasFocus()) {
    LeesVerder();
    return;
  }
  QDialog::keyPressEvent(e);  // Esc closes
}

bool TRSSReaderDlg::ToonBerichten(const std::vector<TRSSData>& lijst) {
  lv_->clear();
  items_ = lijst;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i].Tonen) continue;
    auto* rij = new QTreeWidgetItem(lv_);
    rij->setText(0, QStringLiteral(" ") + platform::qt::toQString(items_[i].Titel));
    rij->setText(1, platform::qt::toQString(items_[i].Datum));
    // The row number will not do as a key, since hidden items get no row: with items 0 and 2
    // shown, row 1 carries index 2.
    rij->setData(0, Qt::UserRole, static_cast<int>(i));
  }
  if (lv_->topLevelItemCount() == 0) return true;
  // The first row is the focused row, not selected.
  lv_->setCurrentItem(lv_->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
  lv_->setFocus();
  if (toonHaak_)
    toonHaak_(*this);
  else
    exec();
  return true;
}

void TRSSReaderDlg::ZetToonHaak(std::function<void(TRSSReaderDlg&)> haak) { toonHaak_ = std::move(haak); }
void TRSSReaderDlg::ZetOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
