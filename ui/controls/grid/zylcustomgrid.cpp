// Construction, properties, counts and geometry of the grid engine.
#include "ui/controls/grid/zylcustomgrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "foundation/gui/screen.h"
#include "platform/checked.h"
#include "platform/messages.h"
#include "ui/controls/grid/gridborder.h"
#include "ui/controls/grid/griddelegate.h"
#include "ui/controls/grid/gridfit.h"
#include "ui/controls/grid/gridheader.h"
#include "ui/controls/grid/gridmodel.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/nextcontrol.h"

using namespace KolBGrid32;

namespace KolBGrid32 {
std::int32_t LaatstGekliktGrid = 0;

// Packs the column into the low 32 bits and the row into the high 32. The step through quint32
// keeps a negative column from spreading its sign bits over the row: (-1, 2) becomes
// 0x00000002FFFFFFFF.
qint64 CelParameter(int kolom, int rij) {
  return static_cast<qint64>(static_cast<quint64>(static_cast<quint32>(kolom)) |
                             (static_cast<quint64>(static_cast<quint32>(rij)) << 32));
}
// The cast back to 32 bits signed restores a negative column, so 0xFFFFFFFF is -1 again.
int CelKolom(qint64 lParam) { return static_cast<std::int32_t>(static_cast<quint64>(lParam) & 0xFFFFFFFFu); }
int CelRij(qint64 lParam) { return static_cast<std::int32_t>(static_cast<quint64>(lParam) >> 32); }
}  // namespace KolBGrid32

namespace {
int volgendeComponentIndex = 0;
}

// The signal handlers are connected after the model and the headers are in place, so setting those
// up does not run them. Initialize, ZetScrollBeleid and WerkKoppenBij come last because they use
// the headers and the scroll bars.
TZylCustomGrid::TZylCustomGrid(QWidget* parent) : QTableView(parent) {
  componentIndex_ = ++volgendeComponentIndex;
  fixedFont_ = QFont(QStringLiteral("Arial"), 9, QFont::Bold);
  model_ = new TZylGridModel(this);
  delegate_ = new TZylGridDelegate(this);
  horzKop_ = new TZylGridKop(Qt::Horizontal, this);
  vertKop_ = new TZylGridKop(Qt::Vertical, this);
  // The view's own headers are deleted when ours replace them. Every widget
  // made has a polish request waiting for the event loop, and deleting a
  // widget with a waiting event searches the whole queue: a screen of many
  // grids, made before the event loop runs, would search a queue as long as
  // its widgets for each of them. Delivering the waiting polish requests
  // first (they would be delivered before anything else happens to these
  // widgets) keeps each deletion short.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
  setHorizontalHeader(horzKop_);
  setVerticalHeader(vertKop_);
  setModel(model_);
  setItemDelegate(delegate_);
  // The line between cells is part of the section size (see SyncSecties), so the view's own grid
  // lines stay off.
  setShowGrid(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setAutoScroll(false);
  setDragEnabled(false);
  // No click focus: a mouse press takes the focus itself, after it has
  // cleared the direction of travel.
  setFocusPolicy(Qt::TabFocus);
  setFrameStyle(QFrame::NoFrame);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  viewport()->setMouseTracking(true);
  setAutoFillBackground(false);
  selectieTimer_ = new QTimer(this);
  selectieTimer_->setInterval(60);
  connect(selectieTimer_, &QTimer::timeout, this, [this] { SelectieTimer(); });
  // This signal comes for every focus change in the application, also outside this grid. The
  // destructor disconnects it explicitly.
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* oud, QWidget* nieuw) { FocusGewijzigd(oud, nieuw); });
  connect(horzKop_, &QHeaderView::sectionResized, this, [this](int i, int, int nieuw) {
    // SyncSecties sets this flag while it resizes sections itself; without it those resizes would
    // come back here as if the user had dragged them.
    if (geenDoorgeven_) return;
    // A section is a cell plus its line: dragged to 81 with a line of 1, the column becomes 80
    // wide. Section 0 is the first column after the fixed ones, hence the added fixedCols_.
    const int w = nieuw - LijnKol();
    if (w > 1) SetColWidths(i + fixedCols_, w);
    else SyncSecties();  // too small: the section returns to the width
  });
  connect(vertKop_, &QHeaderView::sectionResized, this, [this](int i, int, int nieuw) {
    if (geenDoorgeven_) return;
    const int h = nieuw - LijnRij();
    if (h > 1) SetRowHeights(i + fixedRows_, h);
    else SyncSecties();
  });
  // Moving a column or row with the mouse moves the grid's own line; the
  // headers keep their identity order.
  connect(horzKop_, &QHeaderView::sectionMoved, this, [this](int, int van, int naar) {
    if (geenDoorgeven_) return;
    // The header has already moved its section, so that is undone first. The undo sends
    // sectionMoved again, which the flag stops. Only then does MoveColumn move the grid's own
    // data.
    geenDoorgeven_ = true;
    horzKop_->moveSection(naar, van);
    geenDoorgeven_ = false;
    try {
      MoveColumn(van + fixedCols_, naar + fixedCols_);
    } catch (const std::exception& e) {
      MeldFout(e);
    }
  });
  connect(vertKop_, &QHeaderView::sectionMoved, this, [this](int, int van, int naar) {
    if (geenDoorgeven_) return;
    geenDoorgeven_ = true;
    vertKop_->moveSection(naar, van);
    geenDoorgeven_ = false;
    try {
      MoveRow(van + fixedRows_, naar + fixedRows_);
    } catch (const std::exception& e) {
      MeldFout(e);
    }
  });
  // A scroll-bar action first gives an enterable grid the focus, then
  // moves the first row or column by the grid's own steps.
  for (QScrollBar* balk : {verticalScrollBar(), horizontalScrollBar()}) {
    const bool rijen = balk == verticalScrollBar();
    // Qt sends actionTriggered before the bar takes over the new position, which lets ScrollActie
    // still replace it.
    connect(balk, &QAbstractSlider::actionTriggered, this, [this, rijen](int actie) {
      try {
        // A grid that already holds the focus, for instance in its cell editor, keeps it where it
        // is.
        if (IsInvoerbaar() && (focusPolicy() & Qt::TabFocus) && !BevatFocus(QApplication::focusWidget()))
          setFocus(Qt::MouseFocusReason);
        ScrollActie(rijen, actie);
      } catch (const std::exception& e) {
        MeldFout(e);
      }
    });
  }
  // The corner above the vertical header shows the fixed cells there.
  for (QObject* kind : children())
    if (auto* w = qobject_cast<QWidget*>(kind); w && w->inherits("QAbstractButton")) w->installEventFilter(this);
  Initialize();
  ZetScrollBeleid();
  WerkKoppenBij();
}

TZylCustomGrid::~TZylCustomGrid() {
  // Disconnected first, because the focus can still change while the child widgets are destroyed,
  // and the handler would then run on a half-destroyed grid.
  disconnect(qApp, nullptr, this, nullptr);
  // The border strip is a child of the grid's parent, so Qt does not delete it together with the
  // grid.
  delete rand_.data();
}

void TZylCustomGrid::MeldFout(const std::exception& e) {
  platform::messages().show(e.what(), platform::MsgKind::Error, platform::mbOK, 0);
}

// ---- Geometry helpers ----

int TZylCustomGrid::LijnKol() const {
  // One of the two options is enough to give every column the line width, fixed and data columns
  // alike. Option changes can therefore alter the section sizes, which SetOptions checks.
  return (options_.Bevat(goFixedVertLine) || options_.Bevat(goVertLine)) ? gridLineWidth_ : 0;
}

int TZylCustomGrid::LijnRij() const {
  return (options_.Bevat(goFixedHorzLine) || options_.Bevat(goHorzLine)) ? gridLineWidth_ : 0;
}

QPoint TZylCustomGrid::ClientOrigin() const { return contentsRect().topLeft(); }

QPoint TZylCustomGrid::ViewportInClient() const {
  return viewport()->mapTo(this, QPoint(0, 0)) - ClientOrigin();
}

// Fixed columns do not scroll, so their position is a plain sum: with widths 30 and 50 and a line
// of 1, column 2 starts at 82 when it is fixed too. Data columns take the view's scrolled
// position, shifted by the place of the viewport.
int TZylCustomGrid::KolomX(int kolom) const {
  if (kolom < fixedCols_) {
    int x = 0;
    for (int c = 0; c < kolom; ++c) x = platform::checkedAdd(x, platform::checkedAdd(GetColWidths(c), LijnKol()));
    return x;
  }
  return ViewportInClient().x() + columnViewportPosition(kolom - fixedCols_);
}

int TZylCustomGrid::RijY(int rij) const {
  if (rij < fixedRows_) {
    int y = 0;
    for (int r = 0; r < rij; ++r) y = platform::checkedAdd(y, platform::checkedAdd(GetRowHeights(r), LijnRij()));
    return y;
  }
  return ViewportInClient().y() + rowViewportPosition(rij - fixedRows_);
}

// Gives the full cell without its line, in client coordinates, even if only part of it shows. A
// cell that does not exist, has no size or is scrolled out of view gives an empty rectangle.
QRect TZylCustomGrid::CellRect(int kolom, int rij) const {
  if (kolom < 0 || rij < 0 || kolom >= kolomCount_ || rij >= rowCount_) return {};
  const QRect r(KolomX(kolom), RijY(rij), GetColWidths(kolom), GetRowHeights(rij));
  if (r.width() <= 0 || r.height() <= 0) return {};
  // The area the cell can show in: the headers for fixed cells, the
  // viewport for the data part.
  const QPoint vp = ViewportInClient();
  const QRect data(vp, viewport()->size());
  // A data cell scrolled under the fixed columns must not count as visible, so its area starts at
  // the viewport and not at 0.
  const int xmin = kolom < fixedCols_ ? 0 : data.left();
  const int ymin = rij < fixedRows_ ? 0 : data.top();
  const QRect zicht(QPoint(xmin, ymin), data.bottomRight());
  if (!zicht.intersects(r)) return {};
  return r;
}

// Each axis is found on its own and stays -1 when nothing is there, so a point below the last row
// can still have a column. A line belongs to the cell before it: with a width of 30 and a line of
// 1, x from 0 to 30 is fixed column 0 and 31 is the next.
TGridCel TZylCustomGrid::CalcCoordFromPoint(int x, int y) const {
  TGridCel cel{-1, -1};
  const QPoint vp = ViewportInClient();
  if (x >= 0) {
    if (x < vp.x()) {
      int som = 0;
      for (int c = 0; c < fixedCols_; ++c) {
        som += GetColWidths(c) + LijnKol();
        if (x < som) {
          cel.X = c;
          break;
        }
      }
    } else {
      const int m = columnAt(x - vp.x());
      if (m >= 0) cel.X = m + fixedCols_;
    }
  }
  if (y >= 0) {
    if (y < vp.y()) {
      int som = 0;
      for (int r = 0; r < fixedRows_; ++r) {
        som += GetRowHeights(r) + LijnRij();
        if (y < som) {
          cel.Y = r;
          break;
        }
      }
    } else {
      const int m = rowAt(y - vp.y());
      if (m >= 0) cel.Y = m + fixedRows_;
    }
  }
  return cel;
}

int TZylCustomGrid::TopRow() const { return topLeft_.Y; }

int TZylCustomGrid::LeftCol() const { return EenKolom() ? fixedCols_ : topLeft_.X; }

// Finds the last row that fits whole, line included. With a viewport of 100 and rows of 20 plus 1,
// the fourth ends at 84 and the fifth at 105, so four rows count. At least TopRow is returned,
// even when that row does not fit, so GetVisibleRowCount never drops below 1.
int TZylCustomGrid::LaatsteVolledigeRij() const {
  const int h = viewport()->height();
  int laatste = TopRow() - 1;
  for (int r = TopRow(); r < rowCount_; ++r) {
    const int y = rowViewportPosition(r - fixedRows_);
    if (y + GetRowHeights(r) + LijnRij() > h) break;
    laatste = r;
  }
  return std::max(laatste, TopRow());
}

int TZylCustomGrid::LaatsteVolledigeKolom() const {
  const int w = viewport()->width();
  int laatste = LeftCol() - 1;
  for (int c = LeftCol(); c < kolomCount_; ++c) {
    const int x = columnViewportPosition(c - fixedCols_);
    if (x + GetColWidths(c) + LijnKol() > w) break;
    laatste = c;
  }
  return std::max(laatste, LeftCol());
}

int TZylCustomGrid::GetVisibleRowCount() const { return LaatsteVolledigeRij() - TopRow() + 1; }

// ---- Scrolling ----
//
// The view's scroll bars show positions 0..127 over the range from the fixed
// part to the largest top-left; the grid keeps the top-left itself and puts
// the headers (which place every row and column) at it. A grid of one data
// column scrolls that column by pixels.

int TZylCustomGrid::MaxCel(bool rijen, int start) const {
  // Finds the first row or column to show so that cell start is the last one fully in view, by
  // walking back from start until the space is used up. With a viewport of 100, rows of 20, a line
  // of 1 and start 9, the room goes 101, 80, 59, 38, 17, -4, so the answer is 6.
  const int vast = rijen ? fixedRows_ : fixedCols_;
  const int lijn = rijen ? LijnRij() : LijnKol();
  // One line is added because the line after the last cell may fall outside the viewport.
  long long rest = static_cast<long long>(rijen ? viewport()->height() : viewport()->width()) + lijn;
  int uitkomst = start;
  for (int i = start; i >= vast; --i) {
    const int maat = rijen ? GetRowHeights(i) : GetColWidths(i);
    // Hidden cells take no room and are not chosen as the first one.
    if (maat <= 0) continue;
    rest -= static_cast<long long>(maat) + lijn;
    if (rest < 0) {
      // When start itself is hidden and the nearest visible cell is larger than the viewport, that
      // visible cell is taken, so that something shows.
      if (uitkomst == start && (rijen ? GetRowHeights(start) : GetColWidths(start)) <= 0) uitkomst = i;
      break;
    }
    uitkomst = i;
  }
  return std::max(uitkomst, vast);
}

// The largest useful top-left: with it the last row and column are just in view. With one data
// column X stays at the fixed part, as that column scrolls by pixels.
TGridCel TZylCustomGrid::MaxTopLeft() const {
  TGridCel m{fixedCols_, fixedRows_};
  if (!EenKolom()) m.X = MaxCel(false, kolomCount_ - 1);
  if (rowCount_ > fixedRows_) m.Y = MaxCel(true, rowCount_ - 1);
  return m;
}

// Scales the first row or column to a bar position, 0 when everything fits. Several rows can share
// one position: with one fixed row and a largest top row of 382, rows 4 and 5 both give position
// 1. That is why topLeft_ and not the bar holds the true place.
int TZylCustomGrid::ScrollPositie(bool rijen) const {
  const int vast = rijen ? fixedRows_ : fixedCols_;
  const int max = rijen ? MaxTopLeft().Y : MaxTopLeft().X;
  if (max <= vast) return 0;
  const int eerste = rijen ? topLeft_.Y : topLeft_.X;
  return std::clamp(MulDiv(eerste - vast, kScrollMax, max - vast), 0, kScrollMax);
}

// The reverse of ScrollPositie, less exact by nature: in the same example position 1 gives 1 + 3 =
// row 4, also when row 5 was on top.
int TZylCustomGrid::CelBijPositie(bool rijen, int positie) const {
  const int vast = rijen ? fixedRows_ : fixedCols_;
  const int max = rijen ? MaxTopLeft().Y : MaxTopLeft().X;
  if (max <= vast) return vast;
  return std::clamp(vast + MulDiv(positie, max - vast, kScrollMax), vast, max);
}

// Puts the headers at topLeft_; their offsets place the cells in the viewport. With verschuif the
// pixels already drawn are shifted by the difference, otherwise everything is redrawn. The editor
// and the border strip follow only when an offset really changed.
void TZylCustomGrid::PasOffsetsToe(bool verschuif) {
  const int oudV = vertKop_->offset(), oudH = horzKop_->offset();
  vertKop_->setOffsetToSectionPosition(std::max(topLeft_.Y - fixedRows_, 0));
  if (EenKolom()) horzKop_->setOffset(horizontalScrollBar()->value());
  else horzKop_->setOffsetToSectionPosition(std::max(topLeft_.X - fixedCols_, 0));
  const int dx = oudH - horzKop_->offset(), dy = oudV - vertKop_->offset();
  if (dx != 0 || dy != 0) {
    // Calls QAbstractItemView and passes over QTableView, whose version would set the header
    // offsets again from the bar values.
    if (verschuif) QAbstractItemView::scrollContentsBy(layoutDirection() == Qt::RightToLeft ? -dx : dx, dy);
    else InvalidateGrid();
    if (editor_ && editor_->isVisible()) UpdateEdit();
    if (rand_) rand_->update();
  }
}

void TZylCustomGrid::WerkScrollBalkenBij() {
  const TGridCel m = MaxTopLeft();
  // Sizes or counts may have changed since the last call, so the top-left is brought back into
  // range before the bars are derived from it.
  topLeft_.X = std::clamp(topLeft_.X, fixedCols_, std::max(fixedCols_, m.X));
  topLeft_.Y = std::clamp(topLeft_.Y, fixedRows_, std::max(fixedRows_, m.Y));
  // The bars' own signals still run (they show and hide the bars); the
  // changed values are not taken as thumb positions.
  const bool oud = zetBalken_;
  zetBalken_ = true;
  struct Klaar {
    bool& b;
    bool w;
    ~Klaar() { b = w; }
  } klaar{zetBalken_, oud};
  QScrollBar* v = verticalScrollBar();
  // An empty range tells the view that the bar is not needed. The page step is 0 because
  // ScrollActie works out the steps itself.
  v->setRange(0, m.Y > fixedRows_ ? kScrollMax : 0);
  v->setSingleStep(1);
  v->setPageStep(0);
  v->setValue(ScrollPositie(true));
  QScrollBar* h = horizontalScrollBar();
  // With one data column the range is left as QTableView set it, in pixels; only the step sizes
  // are given here.
  if (EenKolom()) {
    h->setSingleStep(std::max(QFontMetrics(font()).horizontalAdvance(QLatin1Char('0')), 1));
    h->setPageStep(std::max(viewport()->width(), 1));
  } else {
    h->setRange(0, m.X > fixedCols_ ? kScrollMax : 0);
    h->setSingleStep(1);
    h->setPageStep(0);
    h->setValue(ScrollPositie(false));
  }
  PasOffsetsToe(false);
}

void TZylCustomGrid::updateGeometries() {
  // Changing a range can show or hide a bar, which changes the viewport and leads back here. The
  // flag stops that circle.
  if (inGeometrie_) return;
  inGeometrie_ = true;
  struct Klaar {
    bool& b;
    ~Klaar() { b = false; }
  } klaar{inGeometrie_};
  // The base version runs first because it places the headers and sets ranges of its own, which
  // WerkScrollBalkenBij then overwrites.
  QTableView::updateGeometries();
  WerkScrollBalkenBij();
}

// Every scroll step of the grid ends here. The wanted place is clamped, stored, shown on the bars
// and applied to the headers, in that order: PasOffsetsToe reads topLeft_, so it must be stored
// first.
void TZylCustomGrid::ZetTopLeft(TGridCel tl) {
  const TGridCel m = MaxTopLeft();
  tl.X = std::clamp(tl.X, fixedCols_, std::max(fixedCols_, m.X));
  tl.Y = std::clamp(tl.Y, fixedRows_, std::max(fixedRows_, m.Y));
  if (EenKolom()) tl.X = fixedCols_;
  if (tl == topLeft_) return;
  topLeft_ = tl;
  {
    // Without the blocker the new value would call scrollContentsBy, which treats a changed bar as
    // a thumb movement.
    const QSignalBlocker bv(verticalScrollBar());
    verticalScrollBar()->setValue(ScrollPositie(true));
    if (!EenKolom()) {
      const QSignalBlocker bh(horizontalScrollBar());
      horizontalScrollBar()->setValue(ScrollPositie(false));
    }
  }
  verticalScrollBar()->update();
  horizontalScrollBar()->update();
  PasOffsetsToe(true);
  viewport()->update();
  horzKop_->viewport()->update();
  vertKop_->viewport()->update();
  // The new position already stands when the hook runs, so an error in it is shown and does not
  // undo the scroll.
  try {
    TopLeftChanged();
  } catch (const std::exception& e) {
    MeldFout(e);
  }
}

void TZylCustomGrid::SetTopRow(int rij) {
  if (rij == TopRow()) return;
  ZetTopLeft({LeftCol(), rij});
}

// Scrolls as little as possible. A cell before the view becomes the first one, a cell after it the
// last one; with rows 1 to 4 in view, asking for row 9 puts row 6 on top in the example at MaxCel.
// Fixed cells do not scroll, so they change nothing on their axis.
void TZylCustomGrid::ToonInBeeld(TGridCel cel) {
  TGridCel tl = topLeft_;
  if (!EenKolom() && cel.X >= fixedCols_) {
    if (cel.X < LeftCol()) tl.X = cel.X;
    else if (cel.X > LaatsteVolledigeKolom()) tl.X = MaxCel(false, cel.X);
  }
  if (cel.Y >= fixedRows_) {
    if (cel.Y < TopRow()) tl.Y = cel.Y;
    else if (cel.Y > LaatsteVolledigeRij()) tl.Y = MaxCel(true, cel.Y);
  }
  ZetTopLeft(tl);
}

void TZylCustomGrid::ScrollActie(bool rijen, int actie) {
  QScrollBar* balk = rijen ? verticalScrollBar() : horizontalScrollBar();
  if (!rijen && EenKolom()) return;  // pixels: the bar's own steps
  const int vast = rijen ? fixedRows_ : fixedCols_;
  const int max = rijen ? MaxTopLeft().Y : MaxTopLeft().X;
  const int eerste = rijen ? TopRow() : LeftCol();
  auto maat = [&](int i) { return rijen ? GetRowHeights(i) : GetColWidths(i); };
  int nieuw = eerste;
  switch (actie) {
    case QAbstractSlider::SliderSingleStepAdd:
      // Steps over hidden rows. At the end the index can pass max by one, which the clamp below
      // puts right.
      do ++nieuw;
      while (nieuw < max && maat(nieuw) <= 0);
      break;
    case QAbstractSlider::SliderSingleStepSub:
      do --nieuw;
      while (nieuw > vast && maat(nieuw) <= 0);
      break;
    case QAbstractSlider::SliderPageStepAdd:
      // The last fully visible row becomes the first, so one row stays in view as a guide: from
      // top row 1 with 4 as last, to 4. At least one step is made, also when a single row fills
      // the view.
      nieuw += std::max((rijen ? LaatsteVolledigeRij() : LaatsteVolledigeKolom()) - eerste, 1);
      break;
    case QAbstractSlider::SliderPageStepSub:
      // The mirror of page down: the present first row becomes the last visible one, for instance
      // from top row 9 to 6.
      nieuw -= std::max(eerste - MaxCel(rijen, eerste), 1);
      break;
    case QAbstractSlider::SliderToMinimum: nieuw = vast; break;
    case QAbstractSlider::SliderToMaximum: nieuw = max; break;
    default: return;  // the thumb: its value decides (scrollContentsBy)
  }
  nieuw = std::clamp(nieuw, vast, std::max(vast, max));
  TGridCel tl = topLeft_;
  (rijen ? tl.Y : tl.X) = nieuw;
  ZetTopLeft(tl);
  // The bar applies this position when the action ends.
  balk->setSliderPosition(ScrollPositie(rijen));
}

void TZylCustomGrid::scrollContentsBy(int dx, int dy) {
  // A changed bar value that is not the top-left's own position comes from
  // the thumb (at the end of a drag, or while dragging with
  // goThumbTracking): the position decides the first row or column. The
  // view's own layout of the bars is put right afterwards.
  if (inGeometrie_ || zetBalken_) return;
  TGridCel tl = topLeft_;
  // The comparison matters because positions are coarse. With row 5 on top at position 1,
  // converting back without it would jump to row 4.
  if (dy != 0 && verticalScrollBar()->value() != ScrollPositie(true))
    tl.Y = CelBijPositie(true, verticalScrollBar()->value());
  if (dx != 0) {
    if (EenKolom()) {
      // Here the bar value is the pixel offset itself, so topLeft_ has no part in it.
      PasOffsetsToe(true);
      return;
    }
    if (horizontalScrollBar()->value() != ScrollPositie(false))
      tl.X = CelBijPositie(false, horizontalScrollBar()->value());
  }
  if (tl == topLeft_) return;
  // While the thumb is held the bar keeps the user's position.
  const bool vast = verticalScrollBar()->isSliderDown() || horizontalScrollBar()->isSliderDown();
  const QSignalBlocker bv(verticalScrollBar()), bh(horizontalScrollBar());
  // ZetTopLeft sets the bars to the rounded position of the new cell, which would pull a held
  // thumb from under the mouse. The values are kept here and restored afterwards.
  const int v = verticalScrollBar()->value(), h = horizontalScrollBar()->value();
  ZetTopLeft(tl);
  if (vast) {
    verticalScrollBar()->setValue(v);
    horizontalScrollBar()->setValue(h);
  }
}

void TZylCustomGrid::TopLeftChanged() {
  // A column below 0 in editorCel_ means that the editor is not on a cell, so there is nothing to
  // move.
  if (editor_ && editorCel_.X >= 0) UpdateEdit();
}

// ---- Sections and headers ----

void TZylCustomGrid::SyncSecties() {
  // Copies the grid's own sizes to the header sections, with the line added. The flag keeps the
  // resize signals from coming back as user changes, and its old value is restored for nested
  // calls. Only sections that differ are touched. Any change of size, line or count must end here,
  // or the view keeps showing the old layout.
  const bool oud = geenDoorgeven_;
  geenDoorgeven_ = true;
  const int lk = LijnKol(), lr = LijnRij();
  horzKop_->setDefaultSectionSize(defaultColWidth_ + lk);
  vertKop_->setDefaultSectionSize(defaultRowHeight_ + lr);
  const int kolommen = model_->columnCount();
  for (int m = 0; m < kolommen; ++m) {
    const int w = GetColWidths(m + fixedCols_) + lk;
    if (horzKop_->sectionSize(m) != w) horzKop_->resizeSection(m, w);
  }
  const int rijen = model_->rowCount();
  for (int m = 0; m < rijen; ++m) {
    const int h = GetRowHeights(m + fixedRows_) + lr;
    if (vertKop_->sectionSize(m) != h) vertKop_->resizeSection(m, h);
  }
  geenDoorgeven_ = oud;
  WerkKoppenBij();
}

void TZylCustomGrid::WerkKoppenBij() {
  // The horizontal header shows the fixed rows and the vertical header the fixed columns, hence
  // the crossed conditions.
  horzKop_->setVisible(fixedRows_ > 0);
  vertKop_->setVisible(fixedCols_ > 0);
  const QHeaderView::ResizeMode hm =
      options_.Bevat(goColSizing) ? QHeaderView::Interactive : QHeaderView::Fixed;
  const QHeaderView::ResizeMode vm =
      options_.Bevat(goRowSizing) ? QHeaderView::Interactive : QHeaderView::Fixed;
  horzKop_->setSectionResizeMode(hm);
  vertKop_->setSectionResizeMode(vm);
  horzKop_->setSectionsMovable(options_.Bevat(goColMoving));
  vertKop_->setSectionsMovable(options_.Bevat(goRowMoving));
  updateGeometries();
  viewport()->update();
  horzKop_->viewport()->update();
  vertKop_->viewport()->update();
  if (rand_) rand_->update();
}

void TZylCustomGrid::ZetScrollBeleid() {
  const bool h = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
  const bool v = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
  setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // A grid of one data column scrolls that column by pixels.
  setHorizontalScrollMode(kolomCount_ - fixedCols_ <= 1 ? QAbstractItemView::ScrollPerPixel
                                                        : QAbstractItemView::ScrollPerItem);
  // Without goThumbTracking the thumb counts only where it is let go.
  verticalScrollBar()->setTracking(options_.Bevat(goThumbTracking));
  // With a single data column the bar follows the thumb at once, whatever goThumbTracking says.
  // SetOptions keeps the same exception.
  horizontalScrollBar()->setTracking(options_.Bevat(goThumbTracking) || kolomCount_ - fixedCols_ <= 1);
  WerkScrollBalkenBij();
}

void TZylCustomGrid::SetScrollBars(TScrollBars waarde) {
  if (waarde == scrollBars_) return;
  scrollBars_ = waarde;
  ZetScrollBeleid();
}

void TZylCustomGrid::BepaalScrollBars() {
  const bool kol = kolomCountShow_ < kolomCount_;
  const bool rij = RijCountShow() < RijCount();
  SetScrollBars(kol && rij ? ssBoth : kol ? ssHorizontal : rij ? ssVertical : ssNone);
}

// ---- Counts ----

void TZylCustomGrid::Initialize() {
  // Puts the current cell and the top-left on the first data cell. With goRowSelect the anchor
  // goes to the last column, so that the selection spans the row. The test on the headers lets
  // this run before they exist.
  huidig_ = {fixedCols_, fixedRows_};
  anker_ = huidig_;
  if (options_.Bevat(goRowSelect)) anker_.X = kolomCount_ - 1;
  topLeft_ = {fixedCols_, fixedRows_};
  if (vertKop_ && horzKop_) WerkScrollBalkenBij();
}

void TZylCustomGrid::ChangeSize(int kolommen, int rijen) {
  const int oudK = kolomCount_, oudR = rowCount_;
  // Tested before anything changes, so a refused count leaves the grid untouched.
  if (kolommen >= kMaxListSize || rijen >= kMaxListSize) InvalidOp(SGridTooLarge);
  // The change is a lambda because it may run twice: once with the new counts and, if that fails,
  // once more with the old ones to bring the size arrays back.
  auto stappen = [this, oudK, oudR](int k, int r) {
    model_->BeginWijziging();
    // Its destructor ends the model change on every way out, so each BeginWijziging has its
    // EindeWijziging, also after an exception.
    struct Einde {
      TZylCustomGrid* g;
      TZylGridModel* m;
      int k, r;
      bool klaar = false;
      // A failed step gives the model back its old counts before it ends.
      ~Einde() {
        if (!klaar) {
          g->kolomCount_ = k;
          g->rowCount_ = r;
          if (g->fixedCols_ >= k) g->fixedCols_ = k - 1;
          if (g->fixedRows_ >= r) g->fixedRows_ = r - 1;
        }
        m->EindeWijziging();
      }
    } einde{this, model_, oudK, oudR};
    kolomCount_ = k;
    rowCount_ = r;
    // At least one column and one row must remain that are not fixed: with 2 columns at most 1 can
    // be fixed.
    if (fixedCols_ >= k) fixedCols_ = k - 1;
    if (fixedRows_ >= r) fixedRows_ = r - 1;
    SynchroniseerKolommen();
    // Only arrays that exist follow the counts.
    if (colWidths_) UpdateExtents(colWidths_, k, defaultColWidth_);
    if (rowHeights_) UpdateExtents(rowHeights_, r, defaultRowHeight_);
    if (tabStops_) UpdateExtents(tabStops_, k, 1);
    // Comes after the arrays have their new length, because the check adds up the sizes of all
    // cells. A total that does not fit throws and starts the way back.
    ControleerMaten();
    const TGridCel oud = huidig_;
    huidig_.X = std::clamp(huidig_.X, fixedCols_, std::max(fixedCols_, k - 1));
    huidig_.Y = std::clamp(huidig_.Y, fixedRows_, std::max(fixedRows_, r - 1));
    anker_.X = std::clamp(anker_.X, fixedCols_, std::max(fixedCols_, k - 1));
    anker_.Y = std::clamp(anker_.Y, fixedRows_, std::max(fixedRows_, r - 1));
    // If the current cell was pushed back inside, the old selection has lost its meaning and
    // shrinks to that cell.
    if (!(oud == huidig_)) anker_ = huidig_;
    einde.klaar = true;
  };
  try {
    stappen(kolommen, rijen);
  } catch (...) {
    // A second failure is swallowed, so that the caller gets the first error and not the one from
    // the repair.
    try {
      stappen(oudK, oudR);
    } catch (...) {
    }
    SyncSecties();
    ZetScrollBeleid();
    InvalidateGrid();
    throw;
  }
  SyncSecties();
  ZetScrollBeleid();
  InvalidateGrid();
  // The hook gets the old counts and is called only after a change that succeeded, when the layout
  // is up to date.
  SizeChanged(oudK, oudR);
  if (editor_) InvalidateEditor();
}

void TZylCustomGrid::SetKolomCount(int waarde) {
  if (waarde == kolomCount_) return;
  if (waarde < 1) waarde = 1;
  if (waarde <= fixedCols_) fixedCols_ = waarde - 1;
  ChangeSize(waarde, rowCount_);
  // The number of shown columns follows the new total; a caller that wants fewer must call
  // SetKolomCountShow afterwards.
  SetKolomCountShow(waarde);
  if (options_.Bevat(goRowSelect)) {
    anker_.X = kolomCount_ - 1;
    InvalidateGrid();
  }
}

void TZylCustomGrid::SetKolomCountShow(int waarde) {
  if (waarde == kolomCountShow_) return;
  if (waarde > kolomCount_) waarde = kolomCount_;
  kolomCountShow_ = waarde;
}

// Takes the number of data rows; the fixed rows are added. With 1 fixed row, 5 gives 6 rows in
// all, while 0 gives 1 row and lowers fixedRows_ to 0, so that one data row is left. A real change
// resets the shown count to all rows; an unchanged total returns early and leaves it alone.
void TZylCustomGrid::SetRijCount(int waarde) {
  int r = waarde + fixedRows_;
  if (r == rowCount_) return;
  if (r <= fixedRows_) fixedRows_ = r - 1;
  if (r < 1) r = 1;
  if (fixedRows_ < 0) fixedRows_ = 0;
  ChangeSize(kolomCount_, r);
  shownRowCount_ = r;
}

void TZylCustomGrid::SetRijCountShow(int waarde) {
  int r = waarde + fixedRows_;
  if (r == shownRowCount_) return;
  if (r > rowCount_) r = rowCount_;
  if (r < 1) r = 1;
  shownRowCount_ = r;
}

void TZylCustomGrid::SetRijen(int rijen, int rijenShow) {
  // The order is needed: SetRijCount can reset the shown count, and SetRijCountShow is limited by
  // the total that has just been set.
  SetRijCount(std::max(rijen, 1));
  SetRijCountShow(std::max(rijenShow, 1));
}

// The total stays the same, so data columns turn into fixed ones or the reverse. Initialize
// therefore puts the current cell and the top-left back at the start.
void TZylCustomGrid::SetFixedCols(int waarde) {
  if (waarde == fixedCols_) return;
  if (waarde < 0) waarde = 0;
  model_->BeginWijziging();
  fixedCols_ = waarde;
  model_->EindeWijziging();
  Initialize();
  SyncSecties();
  ZetScrollBeleid();
  if (editor_) InvalidateEditor();
}

void TZylCustomGrid::SetFixedRows(int waarde) {
  if (waarde == fixedRows_) return;
  if (waarde < 0) waarde = 0;
  // Read before fixedRows_ changes. Unlike SetFixedCols, this keeps the number of data rows: with
  // 5 data rows, going from 1 to 2 fixed rows makes the total 7 instead of 6.
  const int rijen = RijCount(), getoond = RijCountShow();
  model_->BeginWijziging();
  fixedRows_ = waarde;
  model_->EindeWijziging();
  SetRijCount(rijen);
  SetRijCountShow(getoond);
  Initialize();
  SyncSecties();
  if (editor_) InvalidateEditor();
}

// Inserts amount rows or columns before index, or with a negative amount deletes that many from
// index on. All tests come before the first change, so a refused call leaves the grid as it was.
void TZylCustomGrid::AdjustSize(int index, int amount, bool rijen) {
  if (amount == 0) return;
  const int oud = rijen ? rowCount_ : kolomCount_;
  const long long nieuw = static_cast<long long>(oud) + amount;
  // Catches a deletion past the end: of 5 rows, deleting 3 from index 3 leaves 2, which is below
  // 3.
  if (nieuw < index) InvalidOp(STooManyDeleted);
  if (index < 0 || index > oud) InvalidOp(SGridIndexOutOfRange);
  if (nieuw >= kMaxListSize) InvalidOp(SGridTooLarge);
  if (amount > 0) {
    // The added cells at the default size must fit beside the others.
    const TExtents& maten = rijen ? rowHeights_ : colWidths_;
    const int standaard = rijen ? defaultRowHeight_ : defaultColWidth_;
    const int lijn = rijen ? LijnRij() : LijnKol();
    // A trial sum in 32 bits: it throws here if the total size with the new cells would overflow,
    // while nothing has been changed yet.
    std::int32_t som = 0;
    for (int i = 0; i < oud; ++i) som = platform::checkedAdd(som, platform::checkedAdd(ExtentWaarde(maten, i, standaard), lijn));
    (void)platform::checkedAdd(som, platform::checkedMul(amount, platform::checkedAdd(standaard, lijn)));
  }
  auto pasAan = [&](TExtents& e) {
    if (!e) return;
    if (amount > 0) e->insert(e->begin() + index, static_cast<std::size_t>(amount), 0);
    else e->erase(e->begin() + index, e->begin() + std::min<long long>(index - amount, static_cast<long long>(e->size())));
  };
  const TGridCel oudHuidig = huidig_;
  // Keeps an index on the same cell. Deleting 3 from index 2 leaves 1 as it is, turns 6 into 3,
  // and sends 2, 3 and 4, whose cells are gone, to 2.
  auto verschuif = [&](int& waarde) {
    if (waarde < index) return;
    if (amount < 0 && waarde < index - amount) waarde = index;
    else waarde += amount;
  };
  model_->BeginWijziging();
  if (rijen) {
    pasAan(rowHeights_);
    // The inserted elements start as 0 and get the default height here; for a deletion the range
    // is empty.
    if (rowHeights_) std::fill(rowHeights_->begin() + index, rowHeights_->begin() + index + std::max(amount, 0), defaultRowHeight_);
    rowCount_ = static_cast<int>(nieuw);
    verschuif(huidig_.Y);
    verschuif(anker_.Y);
  } else {
    pasAan(colWidths_);
    pasAan(tabStops_);
    if (colWidths_) std::fill(colWidths_->begin() + index, colWidths_->begin() + index + std::max(amount, 0), defaultColWidth_);
    if (tabStops_) std::fill(tabStops_->begin() + index, tabStops_->begin() + index + std::max(amount, 0), 1);
    kolomCount_ = static_cast<int>(nieuw);
    verschuif(huidig_.X);
    verschuif(anker_.X);
  }
  // Needed after deleting at the end, where the shifted index can lie one past the last cell.
  huidig_.X = std::clamp(huidig_.X, fixedCols_, std::max(fixedCols_, kolomCount_ - 1));
  huidig_.Y = std::clamp(huidig_.Y, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
  anker_.X = std::clamp(anker_.X, fixedCols_, std::max(fixedCols_, kolomCount_ - 1));
  anker_.Y = std::clamp(anker_.Y, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
  model_->EindeWijziging();
  SyncSecties();
  ZetScrollBeleid();
  InvalidateGrid();
  SizeChanged(rijen ? kolomCount_ : oud, rijen ? oud : rowCount_);
  if (!(oudHuidig == huidig_)) {
    // The old cell is put back for a moment, so that MoveCurrent sees a real move from old to new
    // and does its usual work.
    const TGridCel c = huidig_;
    huidig_ = oudHuidig;
    MoveCurrent(c.X, c.Y, true, true);
  }
  if (editor_) InvalidateEditor();
}

void TZylCustomGrid::DeleteColumn(int kolom) {
  // Moving the column to the end first keeps the widths and tab stops of the others in step, as
  // SetKolomCount cuts off at the end. The ColumnMoved hook runs for this move too.
  MoveColumn(kolom, kolomCount_ - 1);
  SetKolomCount(kolomCount_ - 1);
}

void TZylCustomGrid::DeleteRow(int rij) {
  MoveRow(rij, rowCount_ - 1);
  SetRijCount(RijCount() - 1);
}

void TZylCustomGrid::MoveColumn(int van, int naar) {
  if (van == naar) return;
  if (van < 0 || naar < 0 || van >= kolomCount_ || naar >= kolomCount_) InvalidOp(SGridIndexOutOfRange);
  MoveExtent(colWidths_, van, naar);
  MoveExtent(tabStops_, van, naar);
  // Lets an index follow its column. For a move from 1 to 3, index 1 becomes 3, 2 becomes 1, 3
  // becomes 2 and the rest stay.
  auto pas = [van, naar](int& k) {
    if (k == van) k = naar;
    else if (van < naar && k > van && k <= naar) --k;
    else if (van > naar && k >= naar && k < van) ++k;
  };
  pas(huidig_.X);
  pas(anker_.X);
  if (editorCel_.X >= 0) pas(editorCel_.X);
  SyncSecties();
  InvalidateGrid();
  // Only sizes, tab stops and indexes have moved up to here; the hook is told when those already
  // stand in the new order.
  ColumnMoved(van, naar);
  if (editor_) InvalidateEditor();
}

void TZylCustomGrid::MoveRow(int van, int naar) {
  if (van == naar) return;
  // Both indexes count the fixed rows, unlike the data-row numbers that SetRijCount works with.
  if (van < 0 || naar < 0 || van >= rowCount_ || naar >= rowCount_) InvalidOp(SGridIndexOutOfRange);
  MoveExtent(rowHeights_, van, naar);
  auto pas = [van, naar](int& r) {
    if (r == van) r = naar;
    else if (van < naar && r > van && r <= naar) --r;
    else if (van > naar && r >= naar && r < van) ++r;
  };
  pas(huidig_.Y);
  pas(anker_.Y);
  if (editorCel_.Y >= 0) pas(editorCel_.Y);
  SyncSecties();
  InvalidateGrid();
  RowMoved(van, naar);
  if (editor_) InvalidateEditor();
}

// ---- Sizes ----

void TZylCustomGrid::ControleerAs(const TExtents& maten, int aantal, int standaard, int lijn, int index, int maat) {
  using platform::checkedAdd;
  // Checks that all sizes plus lines fit in 32 bits and throws if they do not. With index and maat
  // a size can be tried before it is stored. When every cell has the default size, one
  // multiplication replaces the loop.
  if (!maten && index < 0) {
    (void)platform::checkedMul(aantal, checkedAdd(standaard, lijn));
    return;
  }
  std::int32_t som = 0;
  for (int i = 0; i < aantal; ++i) {
    const int m = i == index ? maat : ExtentWaarde(maten, i, standaard);
    som = checkedAdd(som, checkedAdd(m, lijn));
  }
}

void TZylCustomGrid::ControleerMaten() const {
  ControleerAs(colWidths_, kolomCount_, defaultColWidth_, LijnKol());
  ControleerAs(rowHeights_, rowCount_, defaultRowHeight_, LijnRij());
}

void TZylCustomGrid::SetColWidths(int kolom, int breedte) {
  if (kolom < 0 || kolom >= kolomCount_) InvalidOp(SGridIndexOutOfRange);
  // The new width is tried in the sum before it is stored, so an overflow leaves the old width in
  // place.
  ControleerAs(colWidths_, kolomCount_, defaultColWidth_, LijnKol(), kolom, breedte);
  // The array is made only when a width is set; until then every column has defaultColWidth_.
  if (!colWidths_) UpdateExtents(colWidths_, kolomCount_, defaultColWidth_);
  if (kolom < 0 || kolom >= ExtentsAantal(colWidths_)) InvalidOp(SGridIndexOutOfRange);
  int& w = (*colWidths_)[static_cast<std::size_t>(kolom)];
  if (w == breedte) return;
  w = breedte;
  SyncSecties();
  if (editor_ && editorCel_.X >= 0) UpdateEdit();
}

void TZylCustomGrid::SetRowHeights(int rij, int hoogte) {
  if (rij < 0 || rij >= rowCount_) InvalidOp(SGridIndexOutOfRange);
  ControleerAs(rowHeights_, rowCount_, defaultRowHeight_, LijnRij(), rij, hoogte);
  if (!rowHeights_) UpdateExtents(rowHeights_, rowCount_, defaultRowHeight_);
  if (rij < 0 || rij >= ExtentsAantal(rowHeights_)) InvalidOp(SGridIndexOutOfRange);
  int& h = (*rowHeights_)[static_cast<std::size_t>(rij)];
  if (h == hoogte) return;
  h = hoogte;
  SyncSecties();
  if (editor_ && editorCel_.X >= 0) UpdateEdit();
}

void TZylCustomGrid::SetTabStops(int kolom, bool waarde) {
  if (!tabStops_) UpdateExtents(tabStops_, kolomCount_, 1);
  if (kolom < 0 || kolom >= kolomCount_ || kolom >= ExtentsAantal(tabStops_)) InvalidOp(SGridIndexOutOfRange);
  (*tabStops_)[static_cast<std::size_t>(kolom)] = waarde ? 1 : 0;
}

void TZylCustomGrid::SetDefaultColWidth(int w) {
  if (w == defaultColWidth_) return;
  // The empty extents stand for a grid in which every column has the new default, which is the
  // state after the reset below: widths set one by one are lost.
  ControleerAs({}, kolomCount_, w, LijnKol());
  colWidths_.reset();
  defaultColWidth_ = w;
  SyncSecties();
}

void TZylCustomGrid::SetDefaultRowHeight(int h) {
  if (h == defaultRowHeight_) return;
  ControleerAs({}, rowCount_, h, LijnRij());
  rowHeights_.reset();
  defaultRowHeight_ = h;
  SyncSecties();
}

void TZylCustomGrid::SetGridLineWidth(int w) {
  if (w == gridLineWidth_) return;
  const int oud = gridLineWidth_;
  // The check reads the line width through LijnKol and LijnRij, so the new value has to be stored
  // first and put back if the total does not fit.
  gridLineWidth_ = w;
  try {
    ControleerMaten();
  } catch (...) {
    gridLineWidth_ = oud;
    throw;
  }
  SyncSecties();
}

void TZylCustomGrid::SetEind(int waarde) {
  eind_ = waarde;
  // Keeps the width and moves the grid so that its right edge lands on waarde: a grid 200 wide
  // with waarde 500 goes to x 300.
  move(eind_ - width(), y());
}

// ---- Switches and colours ----

void TZylCustomGrid::SetOptions(TGridOptions waarde) {
  if (waarde == options_) return;
  // Selecting whole rows and an editor that is always open exclude each other; row selection wins.
  if (waarde.Bevat(goRowSelect)) waarde = waarde.Zonder(goAlwaysShowEditor);
  // Measured before the options change, because both depend on them. A difference means that all
  // sections need a new size; otherwise updating the headers is enough.
  const int lk = LijnKol(), lr = LijnRij();
  options_ = waarde;
  if (!editorMode_) {
    if (options_.Bevat(goAlwaysShowEditor)) ShowEditor();
    else HideEditor();
  }
  if (options_.Bevat(goRowSelect)) MoveCurrent(huidig_.X, huidig_.Y, true, false);
  verticalScrollBar()->setTracking(options_.Bevat(goThumbTracking));
  if (!EenKolom()) horizontalScrollBar()->setTracking(options_.Bevat(goThumbTracking));
  if (lk != LijnKol() || lr != LijnRij()) SyncSecties();
  else WerkKoppenBij();
  InvalidateGrid();
}

void TZylCustomGrid::SetActief(bool waarde) {
  if (waarde == actief_) return;
  // Asked before the editor's window is destroyed, since the focus may be in it and would be gone
  // afterwards.
  const bool hadFocus = BevatFocus(QApplication::focusWidget());
  actief_ = waarde;
  if (!waarde) {
    if (editor_) editor_->VernietigVenster();
    if (hadFocus) ZylControls::VolgendeControl(this, false);
  }
  InvalidateGrid();
}

void TZylCustomGrid::ZetAlleKolommenReadonly(bool waarde) {
  if (waarde == alleReadonly_) return;
  if (waarde && editor_) editor_->VernietigVenster();
  alleReadonly_ = waarde;
}

void TZylCustomGrid::SetBorderStyle(int waarde) {
  borderStyle_ = waarde;
  if (waarde == 1) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
  } else {
    setFrameStyle(QFrame::NoFrame);
  }
  InvalidateGrid();
}

void TZylCustomGrid::SetCtl3D(bool w) {
  ctl3D_ = w;
  InvalidateGrid();
}

void TZylCustomGrid::SetDefaultDrawing(bool w) {
  defaultDrawing_ = w;
  InvalidateGrid();
}

void TZylCustomGrid::SetColor(TColor kleur) {
  color_ = kleur;
  if (editor_) {
    // The editor has a palette of its own and would otherwise keep the old background.
    QPalette pal = editor_->palette();
    pal.setColor(QPalette::Base, wtAlgAll::NaarQColor(kleur));
    editor_->setPalette(pal);
  }
  InvalidateGrid();
}

void TZylCustomGrid::SetFixedColor(TColor kleur) {
  if (kleur == fixedColor_) return;
  fixedColor_ = kleur;
  InvalidateGrid();
}

void TZylCustomGrid::SetReadOnlyColor(TColor kleur) {
  if (kleur == readOnlyColor_) return;
  readOnlyColor_ = kleur;
  InvalidateGrid();
}

void TZylCustomGrid::SetBorderColor(TColor kleur) {
  borderColor_ = kleur;
  if (borderVisible_) InvalidateGrid();
}

void TZylCustomGrid::SetBorderVisible(bool waarde) {
  if (waarde == borderVisible_) return;
  borderVisible_ = waarde;
  if (rand_) rand_->setVisible(waarde && isVisible());
  InvalidateGrid();
}

void TZylCustomGrid::SetFixedFont(const QFont& font) {
  fixedFont_ = font;
  InvalidateGrid();
}

void TZylCustomGrid::InvalidateGrid() {
  viewport()->update();
  horzKop_->viewport()->update();
  vertKop_->viewport()->update();
  update();
  if (rand_) rand_->update();
}

void TZylCustomGrid::InvalidateCell(int kolom, int rij) {
  const QRect r = CellRect(kolom, rij);
  if (r.isEmpty()) return;
  const int lk = LijnKol(), lr = LijnRij();
  // CellRect counts from the client area, so the rectangle is shifted to the viewport and widened
  // by the line. Fixed cells are painted in the headers, which this does not reach; for them the
  // whole grid is redrawn.
  viewport()->update(r.translated(-ViewportInClient()).adjusted(0, 0, lk, lr));
  if (kolom < fixedCols_ || rij < fixedRows_) InvalidateGrid();
}

bool TZylCustomGrid::IsInvoerbaar() const {
  // A grid without a parent, hidden, disabled, barred from focus, inactive or wholly read-only
  // takes no input. The scroll-bar handler uses this to decide whether to take the focus.
  if (!parentWidget()) return false;
  if (!isVisible() || !isEnabled()) return false;
  if (focusPolicy() == Qt::NoFocus) return false;
  return actief_ && !alleReadonly_;
}

void TZylCustomGrid::GetHuidigeCel(int& kolom, int& rij) const {
  kolom = huidig_.X;
  // The column counts the fixed columns but the row does not: with 1 fixed row, Y 3 gives row 2.
  rij = huidig_.Y - fixedRows_;
}

// ---- Border strip ----

void TZylCustomGrid::MaakRand() {
  // The strip lies beside the grid in the same parent, so it can be made only once there is a
  // parent. WerkRandBij tries again at every move, resize and show.
  if (rand_ || !parentWidget()) return;
  rand_ = new TGridBorder(this, parentWidget());
  rand_->setVisible(isVisible() && borderVisible_);
}

void TZylCustomGrid::WerkRandBij() {
  eind_ = x() + width();
  MaakRand();
  if (!rand_) return;
  // The strip must have the same parent as the grid, because stackUnder works between siblings. Qt
  // hides a widget that gets a new parent, so its visibility is set again below.
  if (rand_->parentWidget() != parentWidget()) rand_->setParent(parentWidget());
  const int w = gridLineWidth_;
  // Sticks out by the line width at the left and top and ends level with the grid at the right and
  // bottom: a grid at (10, 10) of 100 by 50 with a line of 1 gives (9, 9) and 101 by 51.
  rand_->setGeometry(x() - w, y() - w, width() + w, height() + w);
  rand_->stackUnder(this);
  rand_->setVisible(isVisible() && borderVisible_);
  if (rand_->isVisible()) rand_->update();
}

void TZylCustomGrid::moveEvent(QMoveEvent* e) {
  QTableView::moveEvent(e);
  WerkRandBij();
}

void TZylCustomGrid::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  WerkRandBij();
  // The fit happens once, so it waits until the grid is visible; showEvent calls it otherwise.
  if (isVisible()) PasAanIndienNodig();
  if (editor_ && editorCel_.X >= 0) UpdateEdit();
}

void TZylCustomGrid::showEvent(QShowEvent* e) {
  QTableView::showEvent(e);
  // Must come before the fit, because it changes the row heights that PasAanIndienNodig reads.
  KleinScherm();
  WerkRandBij();
  PasAanIndienNodig();
}

void TZylCustomGrid::hideEvent(QHideEvent* e) {
  QTableView::hideEvent(e);
  if (rand_) rand_->setVisible(false);
}

void TZylCustomGrid::changeEvent(QEvent* e) {
  QTableView::changeEvent(e);
  if (e->type() == QEvent::ParentChange && rand_) WerkRandBij();
  if (e->type() == QEvent::FontChange && editor_) editor_->setFont(font());
}

// ---- First layout on screens that are not at 96 ppi, small screens ----

void TZylCustomGrid::PasAanIndienNodig() {
  // Fits columns and rows to the available space once, on screens that are not at 96 ppi. At 96
  // both flags are simply cleared.
  if (!fitHorz_ && !fitVert_) return;
  if (wtAlgAll::HuidigScherm().PixelsPerInch() == 96) {
    fitHorz_ = fitVert_ = false;
    return;
  }
  const int balk = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  if (fitHorz_) {
    // Cleared before the work, because the resize further down comes back here through resizeEvent
    // and would start the fit again.
    fitHorz_ = false;
    TKolomFitInvoer in;
    for (int c = 0; c < kolomCount_; ++c) in.breedtes.push_back(GetColWidths(c));
    in.lijn = LijnKol();
    in.fixedCols = fixedCols_;
    in.linkerKolom = LeftCol();
    in.kolomCountShow = kolomCountShow_;
    // Tells the fit that there are more rows than are shown, so that it can allow for a vertical
    // scroll bar.
    in.vertBalk = rowCount_ > shownRowCount_;
    in.balkBreedte = balk;
    in.breedte = contentsRect().width();
    const std::vector<int> w = PasKolommenAan(in);
    for (int c = 0; c < kolomCount_; ++c) SetColWidths(c, w[static_cast<std::size_t>(c)]);
  }
  if (fitVert_) {
    fitVert_ = false;
    TRijFitInvoer in;
    for (int r = 0; r < rowCount_; ++r) in.hoogtes.push_back(GetRowHeights(r));
    in.lijn = LijnRij();
    in.fixedRows = fixedRows_;
    in.topRij = TopRow();
    in.rijCountShow = shownRowCount_;
    in.horzBalk = kolomCount_ > kolomCountShow_;
    in.balkHoogte = balk;
    in.hoogte = contentsRect().height();
    const TRijFit fit = PasRijenAan(in);
    for (int r = 0; r < rowCount_; ++r) SetRowHeights(r, fit.hoogtes[static_cast<std::size_t>(r)]);
    // The fit calculates with the height inside the frame; the difference is added again for the
    // whole control. With a total of 102 and 100 inside, the frame is 2.
    const int frame = height() - contentsRect().height();
    if (fit.controlHoogte + frame != height()) resize(width(), fit.controlHoogte + frame);
  }
}

void TZylCustomGrid::KleinScherm() {
  // Runs at most once, also when the grid is hidden and shown again. The smaller rows and font
  // apply only to screen class 0, and row heights set one by one are dropped.
  if (kleinSchermGedaan_) return;
  kleinSchermGedaan_ = true;
  if (wtAlgAll::BepaalSchermKlasse() != 0) return;
  rowHeights_.reset();
  defaultRowHeight_ = 15;
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  SyncSecties();
  SetSizeGridGoed();
}
