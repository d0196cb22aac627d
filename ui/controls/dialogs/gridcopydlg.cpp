/*
 * Builds a window over a column grid from two tables of equal size: grid1_ shows the texts as the
 * user sees them, the hidden grid2_ holds the raw texts at the same row and column. The
 * constructor fills both from the grid, so later changes in the grid do not reach them. The user
 * selects in grid1_; GeefSelectie turns that into coordinates and Kopieer reads the same cells
 * from grid2_. Buttons and keys then close the dialog with a result code, which tells the caller
 * whether to erase the block; no cell of the grid is changed here.
 */
#include "ui/controls/dialogs/gridcopydlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/grid/celregels.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/grid/plaktekst.h"

using platform::qt::fromQString;
using platform::qt::toQString;

namespace {

// Both scroll bars are off, so cells outside a table's frame cannot be scrolled to; the
// constructor widens grid1_ for that reason. A selection is one connected rectangle, which lets
// GeefSelectie take the first range only.
QTableWidget* MaakTabel(QWidget* ouder, int rijen, int kolommen) {
  auto* t = new QTableWidget(rijen, kolommen, ouder);
  t->horizontalHeader()->hide();
  t->verticalHeader()->hide();
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionMode(QAbstractItemView::ContiguousSelection);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setFrameShape(QFrame::NoFrame);
  return t;
}

}  // namespace

TGridCopyDlg::TGridCopyDlg(TKolomGrid* grid) : QDialog(grid) {
  setWindowTitle(QStringLiteral("Bewerken meerdere cellen"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  const int rijen = grid->RowCount();
  const int kolommen = grid->KolomCount();
  grid1_ = MaakTabel(this, rijen, kolommen);
  grid1_->setObjectName(QStringLiteral("Grid1"));
  grid1_->setFont(grid->font());
  grid2_ = MaakTabel(this, rijen, kolommen);
  grid2_->setObjectName(QStringLiteral("Grid2"));
  grid2_->hide();
  grid1_->verticalHeader()->setDefaultSectionSize(grid->DefaultRowHeight());

  const TGridCel huidig = grid->Huidig();
  const bool bewerkt = grid->InplaceEditor() && grid->InplaceEditor()->isVisible();
  for (int r = 0; r < rijen; ++r) {
    for (int c = 0; c < kolommen; ++c) {
      const std::string tekst = grid->Cells(c, r);
      std::string display = tekst, raw;
      // Only cells below the header rows, in a column that ColData describes, have column rules to
      // format or strip by. Other cells get the same text in both tables.
      const bool dataCel = c < grid->ColData().Count() && r >= grid->FixedRows();
      if (bewerkt && c == huidig.X && r == huidig.Y && dataCel) {
        // The editor may hold a text the cell refused (it stays there until
        // the user puts it right): formatted as an amount it would show
        // figures the user never typed, so it is shown as typed, as it is
        // copied.
        const TColObject& k = grid->Kolom(c);
        std::string fout;
        if (KolSGrid::ControleerWaarde(tekst, k, fout) == 0)
          wtAlgAll::MaakDisplayStr(tekst, k.DisplayNul(), k.Decs(), k.Validatie(), k.WeergaveWijdte(),
                                   k.ValutaDisp() != vdGeen, k.ValutaStr(), display);
        raw = tekst;
      } else {
        raw = dataCel ? grid->StripString(tekst, c) : tekst;
      }
      grid1_->setItem(r, c, new QTableWidgetItem(toQString(display)));
      grid2_->setItem(r, c, new QTableWidgetItem(toQString(raw)));
    }
  }
  // Each column as wide as the grid's, and wide enough for every text it
  // shows and, for a number column, the widest amount it can hold, with the
  // margins this table draws beside a text (wider than the grid's own): an
  // amount is shown whole, never cut short. The table grows by what its
  // columns grew.
  const int marge = 2 * (grid1_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid1_) + 1) + 1;
  // Texts are laid out in fractions of a pixel: a width rounded down cuts.
  const QFontMetricsF maat(grid1_->font());
  const auto tekstBreedte = [&maat](const QString& t) { return static_cast<int>(std::ceil(maat.horizontalAdvance(t))); };
  int erbij = 0;
  for (int c = 0; c < kolommen; ++c) {
    const bool getal = c < grid->ColData().Count() && KolSGrid::IsGetalKind(grid->Kolom(c).Validatie());
    int tekst = getal ? tekstBreedte(toQString(grid->BreedsteTekst(c))) : 0;
    for (int r = 0; r < rijen; ++r) tekst = std::max(tekst, tekstBreedte(grid1_->item(r, c)->text()));
    // With a grid column of 80, a widest text of 90 and a marge of 7 the column becomes 97 and
    // erbij grows by 17. No column gets narrower than the grid's, so erbij cannot become negative.
    const int breedte = std::max(grid->GetColWidths(c), tekst + marge);
    grid1_->setColumnWidth(c, breedte);
    erbij += breedte - grid->GetColWidths(c);
  }
  grid1_->setGeometry(0, 0, grid->width() + 1 + erbij, grid->height() + 1);
  // A negative coordinate means there is no current cell to take over. The row goes first in
  // setCurrentCell, while X is the column.
  if (huidig.X >= 0 && huidig.Y >= 0) grid1_->setCurrentCell(huidig.Y, huidig.X);

  auto* paneel = new QWidget(this);
  paneel->setFixedHeight(41);
  auto* knoppen = new QHBoxLayout(paneel);
  kopieer_ = new QPushButton(QString::fromUtf8("Kopiëren"), paneel);
  kopieer_->setDefault(true);
  wis_ = new QPushButton(QStringLiteral("Wissen"), paneel);
  knip_ = new QPushButton(QStringLiteral("Knippen"), paneel);
  auto* annuleer = new QPushButton(QStringLiteral("Annuleren"), paneel);
  knoppen->addStretch();
  for (auto* k : {kopieer_, wis_, knip_, annuleer}) knoppen->addWidget(k);
  connect(kopieer_, &QPushButton::clicked, this, [this] {
    Kopieer();
    accept();
  });
  connect(wis_, &QPushButton::clicked, this, [this] { done(platform::mrYes); });
  connect(knip_, &QPushButton::clicked, this, [this] {
    Kopieer();
    done(platform::mrYes);
  });
  connect(annuleer, &QPushButton::clicked, this, &QDialog::reject);

  const int breedte = std::max(grid1_->width() + 8, 460);
  const int hoogte = grid1_->height() + 8 + paneel->height();
  resize(breedte, hoogte);
  paneel->setGeometry(0, hoogte - paneel->height(), breedte, paneel->height());
  // Over the grid, but on the screen as a whole where the wider columns
  // would take it past the screen's edge.
  QPoint plek = grid->mapToGlobal(QPoint(0, 0)) - grid1_->pos();
  if (const QScreen* scherm = grid->screen()) {
    const QRect ruimte = scherm->availableGeometry();
    // Only X is shifted. QRect::right() is the last pixel inside, hence the + 1: on a screen from
    // 0 to 1919 a dialog 600 wide starts at 1320 at most. The outer max lets the left edge win
    // when the dialog is wider than the screen.
    plek.setX(std::max(ruimte.left(), std::min(plek.x(), ruimte.right() + 1 - breedte)));
  }
  move(plek);
  grid2_->move(0, hoogte + 100);
  // The table has the focus, so its keys are caught before QTableWidget handles Ctrl+C itself and
  // copies just the current cell's shown text.
  grid1_->installEventFilter(this);
  grid1_->setFocus();
}

// Without a selected range the current cell counts as a block of one cell. All four bounds are
// inclusive; with no current cell either, they are -1.
void TGridCopyDlg::GeefSelectie(TGridBlokKeuze& blok) const {
  const auto reeksen = grid1_->selectedRanges();
  if (reeksen.isEmpty()) {
    blok = {grid1_->currentColumn(), grid1_->currentRow(), grid1_->currentColumn(), grid1_->currentRow()};
    return;
  }
  const QTableWidgetSelectionRange& r = reeksen.first();
  blok = {r.leftColumn(), r.topRow(), r.rightColumn(), r.bottomRow()};
}

void TGridCopyDlg::Kopieer() {
  TGridBlokKeuze b;
  GeefSelectie(b);
  std::vector<std::vector<std::string>> rijen;
  for (int r = b.Top; r <= b.Bottom; ++r) {
    std::vector<std::string> rij;
    for (int c = b.Left; c <= b.Right; ++c) {
      // A position without an item gives an empty text, so each row keeps its full number of cells
      // and the columns stay aligned.
      const QTableWidgetItem* i = grid2_->item(r, c);
      rij.push_back(i ? fromQString(i->text()) : std::string());
    }
    rijen.push_back(std::move(rij));
  }
  QApplication::clipboard()->setText(toQString(KolSGrid::MaakPlakTekst(rijen)));
}

bool TGridCopyDlg::eventFilter(QObject* o, QEvent* e) {
  if (o == grid1_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    // An exception must not travel through Qt's event dispatch, so it ends here in a message.
    // Kopieer runs before accept or done: when it throws, the dialog stays open and no erasing is
    // asked for.
    try {
      if (k->key() == Qt::Key_Delete && !ctrl) {
        done(platform::mrYes);
        return true;
      }
      if (ctrl && k->key() == Qt::Key_C) {
        Kopieer();
        accept();
        return true;
      }
      if (ctrl && k->key() == Qt::Key_X) {
        Kopieer();
        done(platform::mrYes);
        return true;
      }
    } catch (const std::exception& f) {
      platform::messages().show(f.what(), platform::MsgKind::Error, platform::mbOK, 0);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
