/*
 * Handles keyboard travel between push buttons and gives bitmap buttons their Dutch captions and
 * glyphs. Tab is taken in event and the arrows in keyPressEvent; both leave through
 * ZylControls::Verlaat, whose flag is true for going back. For a bitmap button Loaded has to run
 * after caption, kind and glyph are set: it reduces the caption to a key, may replace the caption,
 * and then looks up a glyph if there is none yet.
 */
#include "ui/controls/zylbutton.h"

#include <QKeyEvent>

#include "foundation/strtypes.h"
#include "foundation/valuekinds.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/focusmelding.h"
#include "ui/controls/toetsen.h"

TZylButton::TZylButton(QWidget* parent) : QPushButton(parent) { setFocusPolicy(Qt::StrongFocus); }

// Qt uses Tab for its own focus change before keyPressEvent is called, so it has to be caught
// here. Returning true keeps Qt from moving the focus a second time. With Ctrl or Alt the key goes
// to Qt.
bool TZylButton::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool alt = k->modifiers() & Qt::AltModifier;
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    if (!alt && !ctrl && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)) {
      // Shift+Tab can arrive as Key_Backtab or as Key_Tab with the Shift modifier; both mean back.
      const bool terug = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
      ZylControls::Verlaat(this, terug);
      return true;
    }
  }
  return QPushButton::event(e);
}

void TZylButton::keyPressEvent(QKeyEvent* e) {
  // Only Alt leaves the arrows to Qt; Ctrl or Shift with an arrow still moves.
  if (!(e->modifiers() & Qt::AltModifier)) {
    switch (e->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up:
        ZylControls::Verlaat(this, true);
        return;
      case Qt::Key_Right:
      case Qt::Key_Down:
        ZylControls::Verlaat(this, false);
        return;
      default:
        break;
    }
  }
  QPushButton::keyPressEvent(e);
}

void TZylButton::focusInEvent(QFocusEvent* e) {
  QPushButton::focusInEvent(e);
  // The move that brought the focus here is over, so its direction is cleared before the form
  // hears of the new control.
  FocusRichting = ZylControls::RichtingGeen;
  ZylControls::MeldControlFocus(this);
}

namespace ZylKnoppen {

// For example, "&Afdrukken..." becomes "afdrukken", so accelerator marks and punctuation do not
// disturb the keyword search.
std::string CaptionSleutel(const std::string& caption) {
  return StrTypes::AlleenTekens(StrTypes::KleineLetters(StrTypes::Trim(caption)),
                                StrTypes::TekenSet::Bereik('a', 'z'));
}

TZylGlyphSoort GlyphVoor(TBitBtnKind kind, const std::string& s) {
  switch (kind) {
    case bkOK: return gsOK;
    case bkCancel: return gsCancel;
    case bkHelp: return gsHelp;
    case bkYes: return gsYes;
    case bkNo: return gsNo;
    case bkClose: return gsClose;
    case bkAbort: return gsAbort;
    case bkRetry: return gsRetry;
    case bkIgnore: return gsIgnore;
    case bkAll: return gsAll;
    case bkCustom: break;
    default: return gsAnders;
  }
  // These short words must match the whole key; as parts they would also hit other captions, such
  // as "ja" in "jaar".
  if (s == "ok") return gsOK;
  if (s == "ja") return gsYes;
  if (s == "nee") return gsNo;
  if (s == "help") return gsHelp;
  if (s == "openen") return gsOpenen;
  static const struct {
    const char* deel;
    TZylGlyphSoort glyph;
  } bevat[] = {
      {"annul", gsCancel},        {"sluiten", gsClose},       {"opnieuw", gsRetry},
      {"afbreken", gsAbort},      {"negeren", gsIgnore},      {"allemaal", gsAll},
      {"afdruk", gsAfdrukken},    {"wijzig", gsWijzigen},     {"filter", gsFilteren},
      {"instel", gsInstellingen}, {"verwijder", gsVerwijderen}, {"conver", gsConverteren},
      {"stop", gsStoppen},        {"vergrend", gsVergrendelen}, {"ontgrend", gsOntGrendelen},
      {"bereken", gsBerekenen},   {"bestandsbeh", gsBestandsbeheer}, {"ontkoppel", gsOntkoppelen},
      {"koppel", gsKoppelen},     {"nieuw", gsNieuw},
  };
  // The first match wins, so the order of the table counts: "ontkoppel" stands before "koppel" and
  // "opnieuw" before "nieuw", because the longer word contains the shorter.
  for (const auto& b : bevat)
    if (s.find(b.deel) != std::string::npos) return b.glyph;
  return gsNotSet;
}

}  // namespace ZylKnoppen

void TZylBitBtn::SetCaption(const std::string& caption) { setText(platform::qt::toQString(caption)); }

std::string TZylBitBtn::Caption() const { return platform::qt::fromQString(text()); }

void TZylBitBtn::SetGlyphSoort(TZylGlyphSoort g) {
  glyph_ = g;
  update();
}

void TZylBitBtn::Loaded() {
  std::string sleutel = ZylKnoppen::CaptionSleutel(Caption());
  if (sleutel == "cancel") {
    SetCaption("Annuleren");
    // The key is made again so that the glyph follows the new caption: "annuleren" contains
    // "annul" and gives gsCancel.
    sleutel = ZylKnoppen::CaptionSleutel(Caption());
  } else if (sleutel == "terug") {
    SetCaption("Sluiten");
    sleutel = ZylKnoppen::CaptionSleutel(Caption());
  }
  // A glyph chosen beforehand stays.
  if (glyph_ == gsNotSet) SetGlyphSoort(ZylKnoppen::GlyphVoor(kind_, sleutel));
}
