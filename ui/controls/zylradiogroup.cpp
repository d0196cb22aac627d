/*
 * Shows radio buttons of which at most one is chosen, and gives that choice as a one-character
 * value or a number. Clicks, keys and loaded values end in SetItemIndex, which checks the new
 * index, moves the mark through ZetIndexStil and reports the change through Wijziging. The buttons
 * hand their keys and focus events to the group, so that the whole acts as one control.
 * PasEnabledCharsToe recomputes which buttons can be chosen after a change of the allowed
 * characters, the lock or the enabled state. LayOut places the buttons and can fit the group
 * around them.
 */
#include "ui/controls/zylradiogroup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "foundation/gui/screen.h"
#include "ui/controls/focusmelding.h"
#include "ui/controls/toetsen.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zylkleuren.h"
#include "platform/qt/qtcodec.h"

namespace {

// Only the first "&" counts: "N&ee" gives 'e', "Nee" gives 'n', and with that "&" at the very end
// the first character is used.
char HotCharVan(const std::string& caption) {
  std::size_t p = caption.find('&');
  char c = 0;
  if (p != std::string::npos && p + 1 < caption.size()) {
    c = caption[p + 1];
  } else if (!caption.empty()) {
    c = caption[0];
  }
  return ZylControls::KleineLetter(c);
}

std::string ZonderAmpersand(const std::string& s) {
  std::string r;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size()) ++i;
    r += s[i];
  }
  return r;
}

std::string KleineLetters(std::string s) {
  for (char& c : s) c = ZylControls::KleineLetter(c);
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// TGroupButton

TGroupButton::TGroupButton(TZylCustomRadioGroup* groep, int index)
    : QRadioButton(groep), groep_(groep), index_(index) {
  // An auto-exclusive button cannot be unchecked by itself, which would rule out going back to no
  // choice.
  setAutoExclusive(false);
  setFocusPolicy(Qt::ClickFocus);
}

// Qt calls this on a click to flip the mark; here the group sets the marks itself, so a click on
// the chosen button leaves it chosen.
void TGroupButton::nextCheckState() { groep_->KnopGekozen(index_); }

// Tab must be caught here, because QWidget::event uses it to move the focus before keyPressEvent
// would see it.
bool TGroupButton::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && groep_->VerwerkToets(k)) return true;
  }
  return QRadioButton::event(e);
}

void TGroupButton::keyPressEvent(QKeyEvent* e) {
  // Space chooses the button that has the focus.
  if (e->key() == Qt::Key_Space && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    if (isEnabled()) groep_->KnopGekozen(index_);
    return;
  }
  if (groep_->VerwerkToets(e)) return;
  QRadioButton::keyPressEvent(e);
}

void TGroupButton::focusInEvent(QFocusEvent* e) {
  QRadioButton::focusInEvent(e);
  groep_->FocusBinnen();
}

void TGroupButton::focusOutEvent(QFocusEvent* e) {
  QRadioButton::focusOutEvent(e);
  groep_->FocusMisschienWeg();
}

// ---------------------------------------------------------------------------
// TZylCustomRadioGroup

TZylCustomRadioGroup::TZylCustomRadioGroup(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  aan_.fill(true);
}

void TZylCustomRadioGroup::SetItems(const std::vector<std::string>& items) {
  const std::string gekozen = SelectedCh();
  if (index_ >= 0) knoppen_[static_cast<std::size_t>(index_)]->setChecked(false);
  // The index goes to -1 before the rebuild, because BouwKnoppen would otherwise check the button
  // at the old position, whatever its value. Further down, stil_ keeps the restored choice from
  // being reported as a change.
  index_ = -1;
  items_.assign(items.begin(), items.begin() + std::min<std::size_t>(items.size(), kMaxItems));
  BouwKnoppen();
  stil_ = true;
  SetSelectedCh(gekozen);
  stil_ = false;
  LayOut(true);
}

void TZylCustomRadioGroup::BouwKnoppen() {
  for (TGroupButton* k : knoppen_) delete k;
  knoppen_.clear();
  // New items make every hot character allowed again, so an earlier SetEnabledChars has to be
  // repeated after SetItems.
  enabledChars_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    auto* k = new TGroupButton(this, static_cast<int>(i));
    k->setText(platform::qt::toQString(items_[i]));
    k->show();
    knoppen_.push_back(k);
    hot_[i] = HotCharVan(items_[i]);
    aan_[i] = true;
    enabledChars_ += hot_[i];
  }
  if (index_ >= 0 && index_ < Count()) knoppen_[static_cast<std::size_t>(index_)]->setChecked(true);
  PasEnabledCharsToe();
}

void TZylCustomRadioGroup::SetSoortgroep(TSoortGroep s) {
  soort_ = s;
  if (s == sgGeen) return;
  // The width is set before the items because the equal-width layout divides it: (120 - 10) / 2
  // gives two buttons of 55, if their captions fit.
  resize(120, height());
  if (s == sgJaNee) SetItems({"Ja", "Nee"});
  if (s == sgNeeJa) SetItems({"Nee", "Ja"});
  if (s == sgManVrouw) SetItems({"Man", "Vrouw"});
}

// Moves the mark without reporting it, and checks neither the upper bound nor whether the button
// can be chosen; SetItemIndex does that first.
void TZylCustomRadioGroup::ZetIndexStil(int v) {
  if (index_ >= 0 && index_ < Count()) knoppen_[static_cast<std::size_t>(index_)]->setChecked(false);
  index_ = v;
  if (v >= 0) knoppen_[static_cast<std::size_t>(v)]->setChecked(true);
}

// The order of the limits matters: with MustBeSelected -1 becomes 0, and in an empty group that 0
// then drops back to Count() - 1 = -1. A button that cannot be chosen leaves the old choice in
// place, without a report.
void TZylCustomRadioGroup::SetItemIndex(int v) {
  if (v < -1) v = -1;
  if (v == -1 && mustBeSelected_) v = 0;
  if (v >= Count()) v = Count() - 1;
  if (v == index_) return;
  if (v >= 0 && !aan_[static_cast<std::size_t>(v)]) return;
  ZetIndexStil(v);
  if (!stil_) Wijziging();
}

// A bound group stores through its binding and stops there; the direct variable and OnDataModify
// serve an unbound group only.
void TZylCustomRadioGroup::Wijziging() {
  if (itemNr_ != 0) {
    wtAlg32::BewaarControlWaardeInHandler(itemNr_, this);
    return;
  }
  if (!direct_.IsLeeg() && direct_.soort() == wtAlg32::TVariabele::Soort::Tekst) direct_.SchrijfTekst(SelectedCh());
  if (OnDataModify) OnDataModify();
}

std::string TZylCustomRadioGroup::SelectedCh() const {
  if (index_ < 0) return "";
  if (!returnedChars_.empty()) {
    if (static_cast<std::size_t>(index_) < returnedChars_.size())
      return std::string(1, returnedChars_[static_cast<std::size_t>(index_)]);
    return "";
  }
  return std::string(1, hot_[static_cast<std::size_t>(index_)]);
}

void TZylCustomRadioGroup::SetSelectedCh(const std::string& s) {
  if (s.empty()) {
    SetItemIndex(-1);
    return;
  }
  if (returnedChars_.empty()) {
    int gevonden = -1;
    // Searches backwards, so of two items with the same hot character the last is taken: for "Ja"
    // and "Juli", 'j' gives 1. A character typed on the keyboard finds the first choosable one
    // instead.
    for (int i = Count() - 1; i >= 0; --i) {
      if (hot_[static_cast<std::size_t>(i)] == s[0]) {
        gevonden = i;
        break;
      }
    }
    SetItemIndex(gevonden);
  } else {
    std::size_t p = returnedChars_.find(s);
    SetItemIndex(p == std::string::npos ? -1 : static_cast<int>(p));
  }
}

void TZylCustomRadioGroup::SetEnabledChars(const std::string& s) {
  if (!isEnabled()) return;
  enabledChars_ = KleineLetters(s);
  PasEnabledCharsToe();
}

void TZylCustomRadioGroup::PasEnabledCharsToe() {
  const bool allesUit = vergrendeld_ || !isEnabled();
  for (int i = 0; i < Count(); ++i) {
    const auto u = static_cast<std::size_t>(i);
    bool aan = !allesUit && enabledChars_.find(hot_[u]) != std::string::npos;
    aan_[u] = aan;
    knoppen_[u]->setEnabled(aan);
    // A choice whose character is no longer allowed is dropped without a store. While the group is
    // locked or disabled, the choice stays visible.
    if (!allesUit && !aan && i == index_) ZetIndexStil(-1);
  }
  update();
}

void TZylCustomRadioGroup::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // The buttons were disabled one by one, so enabling the group does not bring them back by
  // itself.
  if (e->type() == QEvent::EnabledChange) PasEnabledCharsToe();
  // The buttons' widths follow the captions in the new font, the group fits
  // them, and the buttons then stand in the group's new height: a group
  // styled after it was made stands as one made in that font.
  if (e->type() == QEvent::FontChange) {
    LayOut(true);
    LayOut(false);
  }
}

void TZylCustomRadioGroup::SetWaarde(const TWaardeRec& waarde) {
  // All buttons are opened for a moment, because SetItemIndex refuses one that is not choosable
  // and a locked group must still show a loaded value. PasEnabledCharsToe puts the restrictions
  // back.
  for (int i = 0; i < Count(); ++i) {
    aan_[static_cast<std::size_t>(i)] = true;
    knoppen_[static_cast<std::size_t>(i)]->setEnabled(true);
  }
  if (waarde.Soort == val1KarStr || waarde.Soort == valJN) {
    SetSelectedCh(waarde.Tekst);
  } else if (waarde.Soort == valInt) {
    // With an offset of 1 the number 3 chooses index 2; GetWaarde adds the offset again, so no
    // choice gives 0.
    SetItemIndex(waarde.Getal - offset_);
  }
  PasEnabledCharsToe();
  soortGeladen_ = waarde.Soort;
}

void TZylCustomRadioGroup::GetWaarde(TWaardeRec& waarde) const {
  waarde = TWaardeRec{};
  if (soortGeladen_ == valInt) {
    waarde.Soort = valInt;
    waarde.Getal = index_ + offset_;
    return;
  }
  waarde.Soort = (soort_ == sgJaNee || soort_ == sgNeeJa) ? valJN : val1KarStr;
  waarde.Tekst = KleineLetters(SelectedCh()).substr(0, 255);
}

void TZylCustomRadioGroup::ZetAlleenLezen(bool vergrendeld) {
  if (negeer_) return;
  vergrendeld_ = vergrendeld;
  PasEnabledCharsToe();
}

void TZylCustomRadioGroup::SetNegeerAlleenLezen(bool aan) {
  // Unlocks before negeer_ is set, since ZetAlleenLezen does nothing once it is.
  if (aan && vergrendeld_) ZetAlleenLezen(false);
  negeer_ = aan;
}

void TZylCustomRadioGroup::SetStaatOpZylVlak(bool aan) {
  opVlak_ = aan;
  if (aan) {
    QPalette p = palette();
    p.setColor(QPalette::Window, wtAlgAll::NaarQColor(ZylControls::ZylVlakKleur));
    setPalette(p);
    setAutoFillBackground(true);
  } else {
    setPalette(QPalette());
    setAutoFillBackground(false);
  }
}

void TZylCustomRadioGroup::SetBorderColor(TColor k) {
  borderColor_ = k;
  update();
}

// ---- Keys and focus ----

int TZylCustomRadioGroup::VolgendeKiesbare(int van, int stap) const {
  // The buttons form a ring. With n = 3, van 0 and step -1 try 2 first, and van -1 and step 1 try
  // 0 first, which is how a group without a choice starts at either end. The extra + n makes a
  // negative remainder positive.
  const int n = Count();
  for (int i = 1; i <= n; ++i) {
    int j = ((van + stap * i) % n + n) % n;
    if (aan_[static_cast<std::size_t>(j)]) return j;
  }
  return -1;
}

void TZylCustomRadioGroup::KnopGekozen(int index) {
  SetItemIndex(index);
  if (index_ == index && index >= 0) knoppen_[static_cast<std::size_t>(index)]->setFocus(Qt::OtherFocusReason);
}

void TZylCustomRadioGroup::Verlaat(bool vorige) { ZylControls::Verlaat(this, vorige); }

// Up and Down, like Tab and Enter, leave the group; Left and Right move the choice. A true result
// stops the caller from passing the key to the base class.
bool TZylCustomRadioGroup::VerwerkToets(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers();
  int key = e->key();
  // With WithShiftKey, Ctrl+Up and Ctrl+Down count as Left and Right, so they move the choice
  // instead of leaving.
  if (withShiftKey_ && (mods & Qt::ControlModifier)) {
    if (key == Qt::Key_Down) key = Qt::Key_Right;
    else if (key == Qt::Key_Up) key = Qt::Key_Left;
  }
  const bool shift = mods & Qt::ShiftModifier;
  const bool metShiftToets = mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  switch (key) {
    case Qt::Key_Tab:
      Verlaat(shift);
      return true;
    case Qt::Key_Backtab:
      Verlaat(true);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Verlaat(shift);
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
      if (metShiftToets && arrangement_ != baVertical && !(withShiftKey_ && (mods & Qt::ControlModifier)))
        return true;
      if (key == Qt::Key_Up) {
        Verlaat(true);
      } else if (key == Qt::Key_Down) {
        Verlaat(false);
      } else {
        const bool links = key == Qt::Key_Left;
        int doel = index_ < 0 ? VolgendeKiesbare(links ? 0 : -1, links ? -1 : 1)
                              : VolgendeKiesbare(index_, links ? -1 : 1);
        if (doel >= 0) KnopGekozen(doel);
      }
      return true;
    }
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      SetSelectedCh("");
      setFocus(Qt::OtherFocusReason);
      return true;
    case Qt::Key_Space: {
      // On the group itself (nothing chosen yet): the first button that
      // may be chosen; on a chosen group the choice stays.
      if (mods & (Qt::ControlModifier | Qt::AltModifier)) return true;
      const int doel = index_ >= 0 ? index_ : VolgendeKiesbare(-1, 1);
      if (doel >= 0) KnopGekozen(doel);
      return true;
    }
    default:
      break;
  }
  const QString t = e->text();
  if (t.size() == 1 && t.at(0).isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
    const std::string c = platform::qt::fromQString(t);
    const char h = ZylControls::KleineLetter(c[0]);
    // Buttons that cannot be chosen are skipped. A printable key without a match is swallowed as
    // well.
    for (int i = 0; i < Count(); ++i) {
      if (hot_[static_cast<std::size_t>(i)] == h && aan_[static_cast<std::size_t>(i)]) {
        KnopGekozen(i);
        return true;
      }
    }
    return true;
  }
  return false;
}

bool TZylCustomRadioGroup::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && VerwerkToets(k)) return true;
  }
  return QWidget::event(e);
}

void TZylCustomRadioGroup::keyPressEvent(QKeyEvent* e) {
  if (!VerwerkToets(e)) QWidget::keyPressEvent(e);
}

void TZylCustomRadioGroup::FocusBinnen() {
  // Moves between the group and its buttons give a focus event each time; the flag lets one entry
  // be reported once.
  if (heeftFocus_) return;
  heeftFocus_ = true;
  FocusRichting = ZylControls::RichtingGeen;
  ZylControls::MeldControlFocus(this);
  update();
}

void TZylCustomRadioGroup::FocusMisschienWeg() {
  // During focus-out Qt already names the new focus widget, so a move to one of the group's own
  // buttons is recognised and keeps the border.
  QWidget* f = QApplication::focusWidget();
  if (f == this || (f && isAncestorOf(f))) return;
  heeftFocus_ = false;
  update();
}

void TZylCustomRadioGroup::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  FocusBinnen();
  const Qt::FocusReason r = e->reason();
  // A Tab into the group lands on the chosen button. FocusBinnen has run by then, so that button's
  // focus event reports nothing more.
  if (index_ >= 0 && (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason))
    knoppen_[static_cast<std::size_t>(index_)]->setFocus(r);
}

void TZylCustomRadioGroup::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  FocusMisschienWeg();
}

void TZylCustomRadioGroup::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  if (heeftFocus_ && isEnabled() && !vergrendeld_) {
    QPainter p(this);
    p.setPen(wtAlgAll::NaarQColor(borderColor_));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

// ---- Layout ----

void TZylCustomRadioGroup::SetArrangement(TArrangement a) {
  arrangement_ = a;
  LayOut(true);
}
void TZylCustomRadioGroup::SetGapHorz(int g) {
  gapHorz_ = std::max(0, g);
  LayOut(false);
}
void TZylCustomRadioGroup::SetGapVert(int g) {
  gapVert_ = std::max(0, g);
  LayOut(false);
}
void TZylCustomRadioGroup::SetBestFit(bool) { LayOut(true); }
void TZylCustomRadioGroup::SetOldHorzSizingMethod(bool aan) {
  oldHorz_ = aan;
  LayOut(false);
}

void TZylCustomRadioGroup::LayOut(bool aanpassen) {
  const int n = Count();
  if (n == 0) return;
  const QFontMetrics fm(font());
  const bool horizontaal = arrangement_ == baHorizontal || n == 1 ||
                           (n == 2 && (arrangement_ == baTwoCols || arrangement_ == baThreeCols)) ||
                           (n == 3 && arrangement_ == baThreeCols);
  // A button needs the style's indicator, its spacing and the caption: the
  // style's size hint says how much; never less than the classic measure.
  // As high as the text, and never lower than the style's indicator: a
  // small font would cut the circle.
  int h = fm.height();
  for (const TGroupButton* k : knoppen_) h = std::max(h, k->sizeHint().height());
  const int xBreedte = fm.horizontalAdvance('X');
  auto breedte = [&](int i) {
    const int klassiek =
        fm.horizontalAdvance(platform::qt::toQString(ZonderAmpersand(items_[static_cast<std::size_t>(i)]))) +
        xBreedte + 12;
    return std::max(klassiek, knoppen_[static_cast<std::size_t>(i)]->sizeHint().width());
  };
  if (horizontaal) {
    int rechts = 0;
    if (oldHorz_) {
      // Equal parts of the group, but never narrower than a caption needs.
      int w = std::max(1, (width() - 10) / n);
      for (int i = 0; i < n; ++i) w = std::max(w, breedte(i));
      for (int i = 0; i < n; ++i) {
        knoppen_[static_cast<std::size_t>(i)]->setGeometry(8 + i * w, (height() - h) / 2, w, h);
        rechts = 8 + (i + 1) * w;
      }
    } else {
      int links = gapHorz_;
      const int top = std::max(1, (height() - h) / 2);
      for (int i = 0; i < n; ++i) {
        const int w = breedte(i);
        // Given positions count only in this kind of row; the equal parts above do not ask for
        // them. A button without one follows the previous button.
        if (TabPositie(i) >= 0) links = TabPositie(i);
        knoppen_[static_cast<std::size_t>(i)]->setGeometry(links, top, w, h);
        rechts = links + w;
        links = rechts + xBreedte + gapHorz_;
      }
    }
    if (aanpassen) resize(rechts + 1, h + 2 + gapVert_);
  } else {
    std::vector<std::pair<int, int>> kolommen;  // first, last item
    if (arrangement_ == baTwoCols) {
      // The first column takes the odd item: five items give 0-2 and 3-4.
      const int m = (n - 1) / 2;
      kolommen = {{0, m}, {m + 1, n - 1}};
    } else if (arrangement_ == baThreeCols) {
      // Seven items give 0-2, 3-5 and 6; four give 0-1, 2-3 and an empty third column, which the
      // loop below passes over.
      const int t = (n - 1) / 3;
      kolommen = {{0, t}, {t + 1, 2 * t + 1}, {2 * t + 2, n - 1}};
    } else {
      kolommen = {{0, n - 1}};
    }
    int links = gapHorz_;
    int somBreedste = 0;
    int onderEerste = 0;
    for (std::size_t k = 0; k < kolommen.size(); ++k) {
      int breedste = 0;
      int top = 1 + gapVert_ / 2;
      for (int i = kolommen[k].first; i <= kolommen[k].second; ++i) {
        const int w = breedte(i);
        knoppen_[static_cast<std::size_t>(i)]->setGeometry(links, top, w, h);
        breedste = std::max(breedste, w);
        // The first column is never shorter than the others, so its bottom sets the height.
        if (k == 0) onderEerste = top + h;
        top += h + gapVert_;
      }
      somBreedste += breedste;
      links = (k == 0) ? breedste : links + breedste;
    }
    if (aanpassen) resize(gapHorz_ + somBreedste + 1, onderEerste + 1 + gapVert_);
  }
  // Mirrors the finished places, after the resize because it needs the final width: in a width of
  // 100 a button at 8 of width 30 moves to 62.
  if (layoutDirection() == Qt::RightToLeft) {
    for (TGroupButton* k : knoppen_) k->move(width() - k->x() - k->width(), k->y());
  }
}

void TZylRadioGroupExt::SetItemTabbed(bool aan) {
  itemTabbed_ = aan;
  LayOut(true);
}

void TZylRadioGroupExt::SetItemTabs(const std::vector<std::string>& tabs) {
  tabs_ = tabs;
  LayOut(true);
}

int TZylRadioGroupExt::TabPositie(int i) const {
  if (!itemTabbed_ || i < 0 || static_cast<std::size_t>(i) >= tabs_.size()) return -1;
  const std::string& t = tabs_[static_cast<std::size_t>(i)];
  // At most six digits, so stoi cannot overflow; an empty text, a sign or a space gives -1 and
  // thus the normal place.
  if (t.empty() || t.size() > 6 || t.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(t);
}

namespace wtAlg32 {

// The kind passed on decides how SetWaarde reads a loaded value: val1KarStr looks up the
// character, valInt takes the number less ZerobasedOffset as the index.
void KoppelRadioGroupChar(TZylCustomRadioGroup* groep, TVariabele variabele, int maxLengte) {
  KoppelGebondenControl(groep, val1KarStr, variabele, maxLengte);
}
void KoppelRadioGroupInteger(TZylCustomRadioGroup* groep, TVariabele variabele) {
  KoppelGebondenControl(groep, valInt, variabele);
}
void KoppelRadioGroupInteger2(TZylCustomRadioGroup* groep, TVariabele variabele) {
  KoppelGebondenControl(groep, valInt, variabele);
}

}  // namespace wtAlg32
