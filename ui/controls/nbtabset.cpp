/*
 * Draws a row of tabs with slanted edges, of which one can be selected, and a small two-arrow
 * scroller for when they do not all fit. The tab list changes its captions first and then tells
 * the tab set, which corrects its indexes and asks for a repaint. Painting also does the layout:
 * Indelen fills plekken_ and visibleTabs_, and mouse clicks and pasEersteAan work with the values
 * of the last layout. A selection by mouse, by accelerator or from code runs through SetTabIndex,
 * where doorGebruiker_ tells a click from the rest.
 */
#include "ui/controls/nbtabset.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QShortcutEvent>
#include <algorithm>

#include "foundation/gui/screen.h"
#include "foundation/valuekinds.h"
#include "platform/beep.h"

namespace {
// Shared by all tab sets: the width of a slanted edge and the space on either side of a caption.
int gEdge = 9;
int gMarge = 10;
// Marks the pixels of an edge pixmap that become transparent, so the colours drawn into an edge
// must differ from it.
const QColor kOlijf(128, 128, 0);

QColor schaduw() { return QApplication::palette().color(QPalette::Dark); }
QColor licht() { return QApplication::palette().color(QPalette::Light); }
QColor kader() { return QColor(0, 0, 0); }

// The letter after a single '&' in a caption, or 0.
QChar sneltoets(const QString& s) {
  for (int i = 0; i + 1 < s.size(); ++i) {
    if (s[i] == '&') {
      if (s[i + 1] == '&') {
        ++i;
        continue;
      }
      return s[i + 1].toUpper();
    }
  }
  return QChar();
}

// The caption as it appears on screen, for measuring: "&Lijst" becomes "Lijst" and "R&&D" becomes
// "R&D". An '&' at the very end stays.
QString zonderAmpersand(QString s) {
  QString r;
  for (int i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size()) ++i;
    r += s[i];
  }
  return r;
}
}  // namespace

// ------------------------------------------------------------ scroller

TtsScroller::TtsScroller(QWidget* parent) : QWidget(parent) { setFixedSize(23, 13); }

// A minimum at or above the maximum is ignored, as is a maximum at or below the minimum in SetMax.
// When moving the range, set first the limit that leaves it non-empty.
void TtsScroller::SetMin(int v) {
  if (v < max_ && v != min_) {
    min_ = v;
    update();
  }
}

void TtsScroller::SetMax(int v) {
  if (v > min_ && v != max_) {
    max_ = v;
    update();
  }
}

void TtsScroller::SetPosition(int v) {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  v = std::clamp(v, min_, std::max(min_, max_));
  if (v != position_) {
    position_ = v;
    update();
  }
}

void TtsScroller::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Draws one arrow button: black when it can step and grey when it cannot, darker and shifted one
  // pixel while pressed.
  const auto pijl = [&](int x, bool rechts, bool kan, bool in) {
    const QRect r(x, 0, 12, 13);
    p.fillRect(r, in ? palette().color(QPalette::Dark) : palette().color(QPalette::Button));
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(Qt::NoPen);
    p.setBrush(kan ? QColor(Qt::black) : QColor(128, 128, 128));
    const int d = in ? 1 : 0;
    const int cx = x + 6 + d, cy = 6 + d;
    QPolygon driehoek;
    if (rechts)
      driehoek << QPoint(cx - 2, cy - 3) << QPoint(cx + 1, cy) << QPoint(cx - 2, cy + 3);
    else
      driehoek << QPoint(cx + 1, cy - 3) << QPoint(cx - 2, cy) << QPoint(cx + 1, cy + 3);
    p.drawPolygon(driehoek);
  };
  pijl(0, false, LinksKan(), IngedruktLinks());
  pijl(width() / 2 - 1, true, RechtsKan(), IngedruktRechts());
}

void TtsScroller::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const bool rechts = e->position().x() >= width() / 2;
  if (rechts ? !RechtsKan() : !LinksKan()) return;
  rechts_ = rechts;
  // pressing_ lasts until the button is released; down_ follows whether the pointer is still on
  // the arrow, and can switch off and on during a drag.
  pressing_ = down_ = true;
  update();
}

void TtsScroller::mouseMoveEvent(QMouseEvent* e) {
  if (!pressing_) return;
  const bool over = rect().contains(e->position().toPoint()) && overArrow(static_cast<int>(e->position().x()));
  if (over != down_) {
    down_ = over;
    update();
  }
}

void TtsScroller::mouseReleaseEvent(QMouseEvent* e) {
  if (!pressing_) return;
  const bool over = rect().contains(e->position().toPoint()) && overArrow(static_cast<int>(e->position().x()));
  pressing_ = down_ = false;
  update();
  // Releasing away from the arrow cancels the step.
  if (!over) return;
  const int oud = position_;
  SetPosition(position_ + (rechts_ ? Change : -Change));
  // SetPosition clamps, so at the end of the range nothing moves and OnClick stays silent.
  // SetPosition itself does not call OnClick, which lets Indelen set the position without a
  // callback.
  if (position_ != oud && OnClick) OnClick();
}

// ------------------------------------------------------------ tab list

void TNbTabList::Add(const QString& s) {
  items_.append(s);
  owner_->lijstGewijzigd();
}

// Adds to the list directly, so the owner gets one notice for the whole list instead of one per
// caption.
void TNbTabList::AddStrings(const QStringList& list) {
  owner_->setUpdatesEnabled(false);
  for (const QString& s : list) items_.append(s);
  owner_->setUpdatesEnabled(true);
  owner_->lijstGewijzigd();
}

void TNbTabList::Insert(int index, const QString& s) {
  // An index out of range is moved to the nearest end, whereas Put and Delete ignore one.
  index = std::clamp(index, 0, Count());
  items_.insert(index, s);
  owner_->ingevoegd(index);
}

void TNbTabList::Put(int index, const QString& s) {
  if (index < 0 || index >= Count()) return;
  // Whether a tab may be selected is looked up by caption, so a renamed tab needs its new caption
  // in the active list.
  items_[index] = s;
  owner_->lijstGewijzigd();
}

void TNbTabList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  items_.removeAt(index);
  owner_->verwijderd(index);
}

void TNbTabList::Clear() {
  items_.clear();
  owner_->geleegd();
}

// ------------------------------------------------------------ tab set

int TNbTabset::EdgeWidth() { return gEdge; }
int TNbTabset::TekstMarge() { return gMarge; }
// Call this before tab sets are made: their edge pixmaps are drawn at the width that holds at that
// moment.
void TNbTabset::PasAanVoorKleinScherm() {
  gEdge = 7;
  gMarge = 8;
}
void TNbTabset::HerstelMaten() {
  gEdge = 9;
  gMarge = 10;
}

TNbTabset::TNbTabset(QWidget* parent) : QWidget(parent), tabs_(this) {
  const QPalette pal = QApplication::palette();
  selectedColor_ = pal.color(QPalette::Button);
  unselectedColor_ = pal.color(QPalette::Base);
  backgroundColor_ = pal.color(QPalette::Button);
  // Qt does not clear the background with this attribute, so paintEvent has to fill the whole
  // rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A click on a tab leaves the keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
  resize(250, 24);
  scroller_ = new TtsScroller(this);
  scroller_->hide();
  scroller_->OnClick = [this] { SetFirstIndex(scroller_->Position()); };
  maakRanden();
}

void TNbTabset::ingevoegd(int index) {
  // Keeps the same caption selected: with tab 2 selected, an insertion at 1 makes it tab 3.
  if (tabIndex_ >= 0 && index <= tabIndex_) ++tabIndex_;
  update();
}

void TNbTabset::verwijderd(int index) {
  // Taken before the correction below, which may change tabIndex_. With 3 tabs and the last one
  // selected, deleting it selects tab 1; deleting the only tab gives -1. OnClick then reports the
  // change, without asking magWisselen.
  const bool wasGekozen = index == tabIndex_;
  if (tabIndex_ >= tabs_.Count()) tabIndex_ = tabs_.Count() - 1;
  if (firstIndex_ >= tabs_.Count()) firstIndex_ = std::max(0, tabs_.Count() - 1);
  update();
  if (wasGekozen && OnClick) OnClick(this);
}

void TNbTabset::geleegd() {
  tabIndex_ = -1;
  firstIndex_ = 0;
  update();
}

void TNbTabset::SetTabs(const QStringList& tabs) {
  tabs_.items_ = tabs;
  // Without this reset SetTabIndex(0) would return at once when tab 0 was selected before. Tab 0
  // is checked like any other, so its caption must already be in the active list, or a beep sounds
  // and nothing is selected.
  tabIndex_ = -1;
  firstIndex_ = 0;
  if (tabs_.Count() > 0)
    SetTabIndex(0);
  else
    update();
}

// Takes the captions that may be selected, compared as whole texts, '&' included. The current
// selection is not checked again.
void TNbTabset::SetTabActive(const QStringList& active) {
  active_ = active;
  update();
}

bool TNbTabset::magWisselen(int index) {
  bool mag = true;
  // Only a click asks OnChange, which can refuse through mag; that refusal gives no beep. The
  // active list counts for selections from code too.
  if (doorGebruiker_ && OnChange) OnChange(this, index, mag);
  if (mag && !active_.contains(tabs_[index])) {
    platform::beeper().beep();
    mag = false;
  }
  return mag;
}

void TNbTabset::SetTabIndex(int index) {
  if (index == tabIndex_) return;
  // -1 is allowed and means no selection; it skips the check in magWisselen.
  if (index < -1 || index >= tabs_.Count()) throw ETabsetFout("Tab index out of bounds");
  if (index >= 0 && !magWisselen(index)) {
    doorGebruiker_ = false;
    return;
  }
  tabIndex_ = index;
  pasEersteAan();
  if (doorGebruiker_) {
    // Cleared before the callback, so a SetTabIndex made inside OnClick counts as one from code
    // and does not call OnClick again.
    doorGebruiker_ = false;
    if (OnClick) OnClick(this);
  }
  update();
}

void TNbTabset::SetFirstIndex(int index) {
  if (index < 0 || index >= tabs_.Count()) return;
  firstIndex_ = index;
  update();
}

void TNbTabset::SetAutoScroll(bool on) {
  autoScroll_ = on;
  // The next paint shows the scroller again if the layout needs it.
  scroller_->hide();
  update();
}

void TNbTabset::SetStartMargin(int v) {
  startMargin_ = v;
  update();
}

void TNbTabset::SetEndMargin(int v) {
  endMargin_ = v;
  update();
}

void TNbTabset::SetSelectedColor(const QColor& c) {
  if (c == selectedColor_) return;
  selectedColor_ = c;
  maakRanden();
  update();
}

void TNbTabset::SetUnselectedColor(const QColor& c) {
  if (c == unselectedColor_) return;
  unselectedColor_ = c;
  maakRanden();
  update();
}

void TNbTabset::SetSelectedTextcolor(const QColor& c) {
  if (c == selectedTextColor_) return;
  selectedTextColor_ = c;
  maakRanden();
  update();
}

void TNbTabset::SetBackgroundColor(const QColor& c) {
  backgroundColor_ = c;
  update();
}

// Draws the four edge pixmaps: 0 and 1 are the left edge of a selected and an unselected tab, 2
// and 3 the right edge. They depend on the tab colours, the font and the palette, so a change of
// these has to run this again.
void TNbTabset::maakRanden() {
  const int hoogte = fontMetrics().boundingRect("T").height() + 4;
  // The tab height follows the font up to a limit: a letter 15 high gives 19, cut to 16 when
  // SchermKlasse is 0.
  h_ = std::min(hoogte, wtAlgAll::SchermKlasse == 0 ? 16 : 20);
  const int ew = gEdge, h = h_;
  struct Streek {
    QColor kleur;
    QPolygon punten;
  };
  const auto teken = [&](QPixmap& pm, const QColor& vul, const QPolygon& vlak, const std::vector<Streek>& streken) {
    pm = QPixmap(ew, h + 1);
    pm.fill(kOlijf);
    QPainter p(&pm);
    p.setPen(vul);
    p.setBrush(vul);
    p.drawPolygon(vlak);
    p.setBrush(Qt::NoBrush);
    for (const Streek& s : streken) {
      p.setPen(s.kleur);
      p.drawPolyline(s.punten);
    }
    p.end();
    // The olive left around the slant becomes transparent, so two edges can be drawn over each
    // other in one gap.
    pm.setMask(pm.createMaskFromColor(kOlijf));
  };
  const auto poly = [](std::initializer_list<QPoint> l) { return QPolygon(QList<QPoint>(l)); };
  teken(randen_[0], selectedColor_, poly({{3, h}, {ew - 1, 1}, {ew, 1}, {ew, h}}),
        {{schaduw(), poly({{0, h}, {4, h}})},
         {licht(), poly({{4, h - 1}, {ew, 0}})},
         {kader(), poly({{0, h - 1}, {3, h - 1}, {ew - 1, 1}, {ew, 1}})}});
  teken(randen_[1], unselectedColor_, poly({{3, h - 1}, {ew - 1, 1}, {ew, 1}, {ew, h - 1}}),
        {{schaduw(), poly({{0, h}, {ew + 1, h}})},
         {kader(), poly({{0, h - 1}, {ew + 1, h - 1}, {3, h - 1}, {ew - 1, 1}, {ew, 1}})}});
  teken(randen_[2], selectedColor_, poly({{ew - 3, h - 1}, {2, 1}, {0, 1}, {0, h}, {ew + 1, h}}),
        {{schaduw(), poly({{ew - 3, h}, {ew + 1, h}, {ew - 3, h - 1}, {1, 1}, {0, 3}})},
         {kader(), poly({{ew, h - 1}, {ew - 2, h - 1}, {2, 1}, {-1, 1}})}});
  teken(randen_[3], unselectedColor_, poly({{ew - 3, h - 1}, {1, 1}, {0, 1}, {0, h - 1}}),
        {{schaduw(), poly({{-1, h}, {ew + 1, h}})},
         {kader(), poly({{0, h - 1}, {ew + 1, h - 1}, {ew - 2, h - 1}, {2, 1}, {-1, 1}})}});
}

int TNbTabset::tekstBreedte(int index) const {
  return fontMetrics().horizontalAdvance(zonderAmpersand(tabs_[index]));
}

int TNbTabset::layout(int startX, int stopX) {
  plekken_.clear();
  int x = startX;
  for (int i = firstIndex_; x < stopX && i < tabs_.Count(); ++i) {
    const int breedte = tekstBreedte(i) + 2 * gMarge;
    const int begin = x;
    x += breedte + gEdge;
    // A tab counts only if its right edge fits too. With edge 9, margin 10 and texts 40 wide, tabs
    // start at 9 and 78 and end at 78 and 147, so a stopX of 140 leaves room for one.
    if (x > stopX) break;
    plekken_.push_back({begin, breedte});
  }
  return static_cast<int>(plekken_.size());
}

void TNbTabset::pasEersteAan() {
  if (tabs_.Count() == 0 || tabIndex_ < 0) return;
  if (tabIndex_ < firstIndex_) {
    firstIndex_ = tabIndex_;
    return;
  }
  // Already in view according to the last layout, so the row stays put.
  if (tabIndex_ < firstIndex_ + visibleTabs_) return;
  int rechts = width() - endMargin_;
  if (autoScroll_ && visibleTabs_ < tabs_.Count() - 1) rechts -= scroller_->width() + 4;
  const int links = startMargin_ + gEdge;
  // Walks back from the selected tab to the earliest one from which it should still be in view. If
  // not even the selected tab fits, it becomes the first itself.
  int eerste = tabIndex_;
  int x = rechts;
  for (int i = tabIndex_; i >= 0; --i) {
    x -= tekstBreedte(i) + gEdge;
    if (x < links) break;
    eerste = i;
  }
  firstIndex_ = eerste;
}

void TNbTabset::Indelen() {
  const int start = startMargin_ + gEdge;
  int stop = width() - endMargin_;
  if (fixPositie_) {
    // After a resize: bring the selected tab into view first.
    fixPositie_ = false;
    // pasEersteAan needs the count for the new width; it may move firstIndex_, which is why the
    // layout runs again below.
    visibleTabs_ = layout(start, stop);
    pasEersteAan();
  }
  visibleTabs_ = layout(start, stop);
  if (autoScroll_ && visibleTabs_ < tabs_.Count()) {
    stop -= scroller_->width() - 4;
    visibleTabs_ = layout(start, stop);
    scroller_->move(width() - scroller_->width() - 2, 3);
    // The limits go before the position, which is clamped to them. With 10 tabs and 4 visible the
    // range is 0 to 6.
    scroller_->SetMin(0);
    scroller_->SetMax(tabs_.Count() - visibleTabs_);
    scroller_->SetPosition(firstIndex_);
    scroller_->show();
  } else {
    scroller_->hide();
  }
}

void TNbTabset::paintEvent(QPaintEvent*) {
  Indelen();
  QPainter p(this);
  p.fillRect(rect(), backgroundColor_);
  p.setPen(schaduw());
  p.drawLine(0, h_, width(), h_);
  p.setPen(kader());
  p.drawLine(0, h_ - 1, width(), h_ - 1);
  const int n = static_cast<int>(plekken_.size());
  for (int i = 0; i < n; ++i) {
    const int index = firstIndex_ + i;
    const TabPlek& t = plekken_[i];
    const bool gekozen = index == tabIndex_;
    const bool vorigeGekozen = index - 1 == tabIndex_;
    const int rx = t.x - gEdge;
    // Neighbouring tabs share one gap, and the edge drawn last lies on top. The selected tab's
    // edge is therefore drawn second; between two unselected tabs the left one overlaps the right
    // one.
    if (i == 0) {
      p.drawPixmap(rx, 0, randen_[gekozen ? 0 : 1]);
    } else if (vorigeGekozen) {
      p.drawPixmap(rx, 0, randen_[1]);
      p.drawPixmap(rx, 0, randen_[2]);
    } else if (gekozen) {
      p.drawPixmap(rx, 0, randen_[3]);
      p.drawPixmap(rx, 0, randen_[0]);
    } else {
      p.drawPixmap(rx, 0, randen_[1]);
      p.drawPixmap(rx, 0, randen_[3]);
    }
    const QRect r(t.x, 0, t.breedte, h_);
    const QColor& vlak = gekozen ? selectedColor_ : unselectedColor_;
    // This also covers the line at h_ - 1. It stays covered under the selected tab, which so joins
    // the page, and is drawn again below for the others.
    p.fillRect(r, vlak);
    // The caption where it stands out from its tab; a page that does not
    // apply has its tab's caption in the fainter form.
    TColor tekst = wtAlgAll::LeesbareKleur(wtAlgAll::VanQColor(selectedTextColor_), wtAlgAll::VanQColor(vlak));
    if (!active_.contains(tabs_[index])) tekst = wtAlgAll::UitgeschakeldeKleur(tekst, wtAlgAll::VanQColor(vlak));
    p.setPen(wtAlgAll::NaarQColor(tekst));
    p.drawText(QRect(t.x, 2, t.breedte, h_ - 2), Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic,
               tabs_[index]);
    // The other right edges are drawn along with the next tab; the last visible one has no next
    // tab.
    if (i == n - 1) p.drawPixmap(t.x + t.breedte, 0, randen_[gekozen ? 2 : 3]);
    p.setPen(kader());
    p.drawLine(t.x, 0, t.x + t.breedte - 1, 0);
    if (gekozen) {
      p.setPen(schaduw());
      p.drawLine(t.x, 1, t.x + t.breedte - 1, 1);
    } else {
      p.setPen(kader());
      p.drawLine(t.x, h_ - 1, t.x + t.breedte - 1, h_ - 1);
      p.setPen(schaduw());
      p.drawLine(t.x, h_, t.x + t.breedte, h_);
    }
  }
}

void TNbTabset::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const int x = static_cast<int>(e->position().x());
  const int y = static_cast<int>(e->position().y());
  if (y > h_) return;
  // A click slightly beside a tab still counts, more so in the lower half: 4 pixels against 3 with
  // edge 9. At most half an edge per side keeps neighbours from overlapping.
  const int ruimte = y >= h_ / 2 ? gEdge / 2 : gEdge / 3;
  for (std::size_t i = 0; i < plekken_.size(); ++i) {
    const TabPlek& t = plekken_[i];
    if (x >= t.x - ruimte && x < t.x + t.breedte + ruimte) {
      doorGebruiker_ = true;
      try {
        SetTabIndex(firstIndex_ + static_cast<int>(i));
      } catch (const EZylFouten&) {
      }
      // Needed when SetTabIndex returned early for the tab already selected, or threw; otherwise
      // the next selection from code would pass for a click.
      doorGebruiker_ = false;
      return;
    }
  }
}

void TNbTabset::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (tabs_.Count() > 1) {
    int passen = 0;
    int x = startMargin_ + gEdge;
    const int stop = width() - endMargin_;
    for (int i = 0; i < tabs_.Count(); ++i) {
      x += tekstBreedte(i) + gEdge;
      if (x > stop) break;
      ++passen;
    }
    // With more room the row shifts so that the last tabs fill it: 8 tabs of which 5 fit start at
    // tab 3, and when all fit the row starts at 0.
    if (tabIndex_ == tabs_.Count() || passen > visibleTabs_ || passen == tabs_.Count())
      firstIndex_ = std::max(0, tabs_.Count() - passen);
    fixPositie_ = true;
    update();
  }
}

void TNbTabset::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The filter sits on the window so the accelerators work wherever the focus is in it. Installing
  // it again at a later show does not add it twice.
  if (window() != this) window()->installEventFilter(this);
}

bool TNbTabset::eventFilter(QObject* obj, QEvent* e) {
  // Alt and the accelerator letter of a caption selects that tab in code.
  if (e->type() == QEvent::KeyPress && isVisible() && isEnabled()) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->modifiers() & Qt::AltModifier) && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z) {
      // Qt's codes for Key_A to Key_Z equal the capital letters, with or without Shift.
      const QChar c(static_cast<char16_t>(k->key()));
      for (int i = 0; i < tabs_.Count(); ++i) {
        if (sneltoets(tabs_[i]) == c) {
          if (i != tabIndex_) {
            try {
              SetTabIndex(i);
            } catch (const EZylFouten&) {
            }
          }
          // The first tab with this letter takes the key, also when it was already selected or was
          // refused.
          return true;
        }
      }
    }
  }
  return QWidget::eventFilter(obj, e);
}

void TNbTabset::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange) {
    // The tab height comes from the font and the shadow and light lines from the palette, so both
    // changes make the stored edges outdated.
    maakRanden();
    update();
  }
  QWidget::changeEvent(e);
}
