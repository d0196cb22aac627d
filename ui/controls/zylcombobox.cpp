/*
 * Keeps a combo box in step with one bound value. SetWaarde loads the value as a list position or
 * text, the keys, list and edit menu change it, and closing the list or leaving the box stores it
 * through Bewaar. alleenLezen_ splits nearly all behaviour: in choice mode typed characters search
 * the list, otherwise they edit the text. hetType_ decides which modes are open and how a value
 * maps to an item. The search buffer and its clock are shared by all boxes, so gaining focus
 * clears the buffer.
 */
#include "ui/controls/zylcombobox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <chrono>

#include "platform/beep.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/controlfouten.h"
#include "ui/controls/focusmelding.h"
#include "ui/controls/toetsen.h"
#include "ui/controls/varlist.h"

namespace {

// The incremental search shared by all boxes.
std::string gZoekBuffer;
// Time of the last searched character in milliseconds of Nu(). It is only looked at when the
// buffer is not empty, so the starting 0 has no effect.
std::int64_t gLaatsteToets = 0;
std::function<std::int64_t()> gKlok;

std::int64_t Nu() {
  if (gKlok) return gKlok();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string Klein(std::string s) {
  for (char& c : s) c = ZylControls::KleineLetter(c);
  return s;
}
// Raises a to z only; accented letters keep their case, so the incremental search tells é from É.
std::string Groot(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}
std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

bool IsToegestaan(TvalType t) {
  return t == val1KarStr || t == valJN || t == valTekst || t == valPosInt || t == valInt || t == valTekstMetAcc;
}

}  // namespace

TZylCustomComboBox::TZylCustomComboBox(QWidget* parent) : QComboBox(parent) {
  QFont f("Courier New");
  f.setPointSize(10);
  setFont(f);
  resize(width(), 20);
  setInsertPolicy(QComboBox::NoInsert);
  setFocusPolicy(Qt::StrongFocus);
  // Also fires for changes made by code; SetWaarde blocks signals so that loading does not count
  // as a change.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int) { tekstGewijzigd_ = true; });
}

void TZylCustomComboBox::ZetKlok(std::function<std::int64_t()> klok) { gKlok = std::move(klok); }

// Only switches restrictions on or off as the kind needs: going from valPosInt to valTekst leaves
// AlleenLezen and MustBeSelected on until the caller clears them.
void TZylCustomComboBox::SetHetType(TvalType t) {
  if (!IsToegestaan(t)) return;
  hetType_ = t;
  if (t == valJN || t == valPosInt || t == valInt) SetAlleenLezen(true);
  if (t == valPosInt) mustBeSelected_ = true;
  if (t != valTekst && t != valTekstMetAcc) caseSensitive_ = false;
}

void TZylCustomComboBox::SetAlleenLezen(bool aan) {
  // These kinds are stored as a choice from the list, so a request for free text is turned down.
  if (!aan && (hetType_ == valJN || hetType_ == valPosInt || hetType_ == valInt)) aan = true;
  alleenLezen_ = aan;
  const bool bewerkbaar = !aan;
  if (isEditable() != bewerkbaar) {
    setEditable(bewerkbaar);
    if (bewerkbaar) setInsertPolicy(QComboBox::NoInsert);
  }
}

void TZylCustomComboBox::SetMustBeSelected(bool aan) { mustBeSelected_ = aan || hetType_ == valPosInt; }

void TZylCustomComboBox::SetCaseSensitive(bool aan) {
  caseSensitive_ = aan && (hetType_ == valTekst || hetType_ == valTekstMetAcc);
}

void TZylCustomComboBox::SetNegeerAlleenLezen(bool aan) {
  // Unlocking comes first, because ZetAlleenLezen does nothing once negeer_ is set and the box
  // would stay disabled.
  if (aan && vergrendeld_) ZetAlleenLezen(false);
  negeer_ = aan;
}

void TZylCustomComboBox::SetItems(const std::vector<std::string>& items) {
  clear();
  for (const std::string& s : items) addItem(platform::qt::toQString(s));
  // Qt selects the first item added to an empty box; this takes that choice back.
  setCurrentIndex(-1);
}

std::string TZylCustomComboBox::ItemTekst(int i) const { return platform::qt::fromQString(itemText(i)); }

std::string TZylCustomComboBox::Tekst() const { return platform::qt::fromQString(currentText()); }

void TZylCustomComboBox::SetTekst(const std::string& t) {
  if (isEditable()) {
    setEditText(platform::qt::toQString(t));
  } else {
    // A text that is not in the list clears the choice.
    setCurrentIndex(findText(platform::qt::toQString(t), Qt::MatchExactly));
  }
}

void TZylCustomComboBox::SetWaarde(const TWaardeRec& waarde) {
  const int s = waarde.Soort;
  // A box whose own kind is 0 or 1 takes any of these six kinds; any other box takes only its own.
  // The exception leaves the box unchanged.
  const bool soortGoed = s == 0 || s == 1 || s == 2 || s == 8 || s == 9 || s == 19;
  if (!soortGoed || (hetType_ >= 2 && s != hetType_))
    throw EComboBoxFout("Verkeerd validatietype in SetWaarde bij " + platform::qt::fromQString(objectName()));
  int index = -1;
  if (hetType_ == valPosInt || hetType_ == valInt) {
    index = waarde.Getal;
    // With 3 items, 0 to 2 are kept and 3 becomes -1, no choice.
    if (index >= count() || index < -1) index = -1;
  } else {
    const bool eerste = hetType_ == val1KarStr || hetType_ == valJN;
    auto vorm = [&](std::string t) {
      // For these kinds only the first character counts, so the value "j" finds the item "Ja".
      if (eerste) t = t.substr(0, 1);
      return caseSensitive_ ? t : Klein(t);
    };
    const std::string gezocht = vorm(waarde.Tekst);
    // Searches from the end, so among equal items the last one is chosen.
    for (int i = count() - 1; i >= 0; --i) {
      if (vorm(ItemTekst(i)) == gezocht) {
        index = i;
        break;
      }
    }
  }
  if (mustBeSelected_ && index == -1) index = 0;
  const QSignalBlocker stil(this);
  if (!alleenLezen_ && (hetType_ == valTekst || hetType_ == valTekstMetAcc)) {
    setCurrentIndex(index);
    // Must follow setCurrentIndex, which puts the item's text in the edit field. This way the
    // value keeps its own spelling ("ja" beside an item "Ja"), and a text outside the list is
    // shown too.
    setEditText(platform::qt::toQString(waarde.Tekst));
  } else {
    // A required choice in an empty list has index 0 here, which does not exist; it becomes -1.
    setCurrentIndex(index < count() ? index : -1);
  }
  vorigeIndex_ = index;
  onthoudenIndex_ = index;
}

// In choice mode the answer comes from the item: "Ja" gives "j" for the one-character kinds, the
// position (-1 without a choice) for the integer kinds and the item's text otherwise. Typed text
// is stripped of outer blanks first.
void TZylCustomComboBox::GetWaarde(TWaardeRec& waarde) const {
  waarde = TWaardeRec{};
  waarde.Soort = hetType_;
  const int i = currentIndex();
  if (alleenLezen_) {
    switch (hetType_) {
      case val1KarStr:
      case valJN:
        waarde.Tekst = i < 0 ? "" : Klein(ItemTekst(i).substr(0, 1));
        break;
      case valPosInt:
      case valInt:
        waarde.Getal = i;
        break;
      default:
        waarde.Tekst = i < 0 ? "" : ItemTekst(i);
        break;
    }
  } else if (hetType_ == val1KarStr) {
    waarde.Tekst = Klein(Trim(Tekst()).substr(0, 1));
  } else {
    waarde.Tekst = Trim(Tekst());
  }
  if (waarde.Tekst.size() > 255) waarde.Tekst.resize(255);
}

void TZylCustomComboBox::ZetAlleenLezen(bool vergrendeld) {
  if (negeer_) return;
  vergrendeld_ = vergrendeld;
  // Unlocking restores the last wish given to SetEnabled, also one made during the lock.
  QWidget::setEnabled(vergrendeld ? false : wens_);
}

void TZylCustomComboBox::SetEnabled(bool aan) {
  wens_ = aan;
  if (!vergrendeld_) QWidget::setEnabled(aan);
}

void TZylCustomComboBox::Bewaar() { wtAlg32::BewaarControlWaardeInHandler(nummer_, this); }

void TZylCustomComboBox::SignaleerWijziging() {
  tekstGewijzigd_ = true;
  emit Gewijzigd();
}

// Puts the text at the top of the list unless an item equals it apart from outer blanks; case does
// count. Signals are blocked so that this is not seen as a change by the user.
void TZylCustomComboBox::WerkGeschiedenisBij() {
  const std::string tekst = Tekst();
  const std::string t = Trim(tekst);
  for (int i = 0; i < count(); ++i)
    if (Trim(ItemTekst(i)) == t) return;
  const QSignalBlocker stil(this);
  insertItem(0, platform::qt::toQString(tekst));
  setCurrentIndex(0);
}

void TZylCustomComboBox::showPopup() {
  // Opens on the position remembered at loading, at focus or at the last closing; without one, an
  // editable box gets the remembered text back.
  if (onthoudenIndex_ >= 0 && onthoudenIndex_ < count()) {
    setCurrentIndex(onthoudenIndex_);
  } else if (isEditable()) {
    setEditText(platform::qt::toQString(onthoudenTekst_));
  }
  QComboBox::showPopup();
}

void TZylCustomComboBox::hidePopup() {
  // Read before the base call, which hides the view. hidePopup can also be called with no list
  // open, and then nothing may be stored.
  const bool open = view() && view()->isVisible();
  QComboBox::hidePopup();
  if (!open) return;
  onthoudenTekst_ = Tekst();
  onthoudenIndex_ = currentIndex();
  Bewaar();
}

void TZylCustomComboBox::focusInEvent(QFocusEvent* e) {
  QComboBox::focusInEvent(e);
  heeftFocus_ = true;
  focusIndex_ = currentIndex();
  focusTekst_ = Tekst();
  onthoudenIndex_ = focusIndex_;
  onthoudenTekst_ = focusTekst_;
  tekstGewijzigd_ = false;
  if (isEditable()) lineEdit()->setCursorPosition(0);
  // Otherwise characters typed in another box within the last 3 seconds would join this box's
  // search.
  gZoekBuffer.clear();
  ZylControls::MeldControlFocus(this);
}

void TZylCustomComboBox::focusOutEvent(QFocusEvent* e) {
  QComboBox::focusOutEvent(e);
  if (!heeftFocus_) return;
  // The list of an open box takes the focus without the box being left.
  if (view() && view()->isVisible()) return;
  heeftFocus_ = false;
  if (!alleenLezen_ && (hetType_ == valTekst || hetType_ == valTekstMetAcc) && geschiedenis_)
    WerkGeschiedenisBij();
  Bewaar();
}

bool TZylCustomComboBox::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // QWidget handles Tab before keyPressEvent is reached, so the direction has to be recorded
    // here, before the base class moves the focus.
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      const bool terug = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
      FocusRichting = terug ? ZylControls::RichtingTerug : ZylControls::RichtingVooruit;
    }
  }
  return QComboBox::event(e);
}

void TZylCustomComboBox::keyPressEvent(QKeyEvent* e) {
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  const bool open = view() && view()->isVisible();
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Calls the base class directly, past the storing in hidePopup; the value is stored when the
      // box loses focus.
      if (open) QComboBox::hidePopup();
      SignaleerWijziging();
      ZylControls::Verlaat(this, false);
      return;
    case Qt::Key_Escape:
      if (open) {
        // Closes the list without remembering or storing the choice. With no list open, Escape
        // goes on to the parent.
        QComboBox::hidePopup();
        return;
      }
      e->ignore();
      return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      if (open) QComboBox::hidePopup();
      QWidget* form = window();
      if (form && form != this) {
        // Paging belongs to the window: it gets a copy of the key, and the box keeps its value.
        QKeyEvent kopie(e->type(), e->key(), e->modifiers(), e->text());
        QApplication::sendEvent(form, &kopie);
      }
      return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (shift) {
        if (open) {
          hidePopup();
        } else {
          showPopup();
        }
        return;
      }
      if (!open) {
        ZylControls::Verlaat(this, e->key() == Qt::Key_Up);
        return;
      }
      break;
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (alleenLezen_) {
        if (!shift) platform::beeper().beep();
        return;
      }
      break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      if (mustBeSelected_) return;
      if (alleenLezen_) {
        setCurrentIndex(-1);
        SignaleerWijziging();
        return;
      }
      break;
    case Qt::Key_Insert:
      if (alleenLezen_ && shift) return;
      break;
    default:
      break;
  }
  // Stands before the split by mode so that both modes use OngedaanMaken and the edit field's own
  // undo is not reached.
  if (e->matches(QKeySequence::Undo)) {
    OngedaanMaken();
    return;
  }
  // Choice mode handles its keys itself: a printable character without Ctrl or Alt searches, Home
  // and End go to Qt and the rest is swallowed, which also keeps Qt's own keyboard search out.
  if (alleenLezen_) {
    const QString t = e->text();
    if (t.size() == 1 && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      if (ZylControls::WeigerNiet1252(e)) return;
      ZoekIncrementeel(platform::qt::fromQString(t)[0]);
      return;
    }
    if (t.size() == 1 && t.at(0) == QChar(27)) return;
    if (e->key() == Qt::Key_Home || e->key() == Qt::Key_End) QComboBox::keyPressEvent(e);
    return;
  }
  if (ZylControls::WeigerNiet1252(e)) return;
  QComboBox::keyPressEvent(e);
  // After the base class, so that receivers of Gewijzigd read the new text.
  SignaleerWijziging();
}

void TZylCustomComboBox::ZoekIncrementeel(char c) {
  const std::int64_t nu = Nu();
  // "a" followed by "m" after 3000 ms searches "am", after 3001 ms only "m". An eleventh character
  // also starts a new search.
  if (!gZoekBuffer.empty() && nu - gLaatsteToets <= 3000 && gZoekBuffer.size() < 10) {
    gZoekBuffer += c;
  } else {
    gZoekBuffer.assign(1, c);
  }
  gLaatsteToets = nu;
  if (gZoekBuffer.empty() || gZoekBuffer[0] == '\0' || gZoekBuffer[0] == 27) return;
  const std::string buffer = Groot(gZoekBuffer);
  int gevonden = -1;
  for (int i = 0; i < count(); ++i) {
    if (Groot(ItemTekst(i)).compare(0, buffer.size(), buffer) == 0) {
      gevonden = i;
      break;
    }
  }
  // No item starts with the buffer: beep and take the first item that sorts after it, else the
  // last, which suits a sorted list. With Aap, Noot and Zus, "m" lands on Noot and "zz" on Zus.
  if (gevonden < 0) {
    platform::beeper().beep();
    for (int i = 0; i < count(); ++i) {
      if (Groot(ItemTekst(i)) >= buffer) {
        gevonden = i;
        break;
      }
    }
    if (gevonden < 0) gevonden = count() - 1;
  }
  // Only an empty list gets here with -1.
  if (gevonden < 0) return;
  setCurrentIndex(gevonden);
  SignaleerWijziging();
}

// Choice mode returns to the position held at focus. Otherwise the current and previous positions
// change places, so a second undo brings back the first: from 4 to 2, then to 4 again.
void TZylCustomComboBox::OngedaanMaken() {
  if (alleenLezen_) {
    setCurrentIndex(focusIndex_);
  } else {
    const int huidig = currentIndex();
    setCurrentIndex(vorigeIndex_);
    vorigeIndex_ = huidig;
  }
  SignaleerWijziging();
}

void TZylCustomComboBox::Kopieer() {
  if (isEditable() && lineEdit()->hasSelectedText()) {
    QApplication::clipboard()->setText(lineEdit()->selectedText());
  } else if (!isEditable()) {
    QApplication::clipboard()->setText(currentText());
  }
}

void TZylCustomComboBox::Plak() {
  if (alleenLezen_ || !isEditable()) return;
  const QString t = QApplication::clipboard()->text();
  // One character outside Windows-1252 rejects the whole clipboard text, as the value is read back
  // in that code page.
  if (!ZylControls::IsWindows1252(t)) {
    platform::beeper().beep();
    return;
  }
  lineEdit()->insert(t);
  SignaleerWijziging();
}

void TZylCustomComboBox::Knip() {
  if (alleenLezen_ || !isEditable() || !lineEdit()->hasSelectedText()) return;
  // Copied first, since del() removes the selection.
  QApplication::clipboard()->setText(lineEdit()->selectedText());
  lineEdit()->del();
  SignaleerWijziging();
}

QMenu* TZylCustomComboBox::MaakMenu(QWidget* ouder) {
  auto* menu = new QMenu(ouder);
  const bool geselecteerd = isEditable() ? lineEdit()->hasSelectedText() : currentIndex() >= 0;
  QAction* ongedaan = menu->addAction(QStringLiteral("Ongedaan maken"), this, [this] { OngedaanMaken(); });
  ongedaan->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  if (alleenLezen_) {
    // Undo is also off when it would leave a required choice empty.
    ongedaan->setEnabled(currentIndex() != focusIndex_ && !(mustBeSelected_ && focusIndex_ < 0));
  } else {
    ongedaan->setEnabled(tekstGewijzigd_);
  }
  menu->addSeparator();
  QAction* kopieer = menu->addAction(QStringLiteral("Kopieer"), this, [this] { Kopieer(); });
  kopieer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  kopieer->setEnabled(geselecteerd);
  QAction* plak = menu->addAction(QStringLiteral("Plak"), this, [this] { Plak(); });
  plak->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  plak->setVisible(!alleenLezen_);
  plak->setEnabled(!alleenLezen_ && !QApplication::clipboard()->text().isEmpty());
  QAction* knip = menu->addAction(QStringLiteral("Knip"), this, [this] { Knip(); });
  knip->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  knip->setVisible(!alleenLezen_);
  knip->setEnabled(!alleenLezen_ && geselecteerd);
  return menu;
}

void TZylCustomComboBox::contextMenuEvent(QContextMenuEvent* e) {
  QMenu* menu = MaakMenu(this);
  // popup() returns at once, so the menu has to delete itself on closing; otherwise each opening
  // would leave one behind under the box.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}

namespace wtAlg32 {

void KoppelComboBoxString(TZylComboBox* box, TVariabele variabele, int maxLengte) {
  // The box's kind is read at this moment, so SetHetType has to come before the binding.
  KoppelGebondenControl(box, box->HetType(), variabele, maxLengte);
}

}  // namespace wtAlg32
