/*
 * Holds its text with plain LF line ends and converts to CR LF and Windows-1252 on the way in and
 * out. SetWaarde loads a value and remembers it; focusOutEvent compares the current text with that
 * memory and stores only a difference. Keys and pasted text outside Windows-1252 are refused.
 */
#include "ui/controls/zylmemo.h"

#include <QKeyEvent>
#include <QMimeData>

#include "platform/beep.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/focusmelding.h"
#include "ui/controls/toetsen.h"
#include "ui/controls/varlist.h"

TZylMemo::TZylMemo(QWidget* parent) : QPlainTextEdit(parent) {}

std::string TZylMemo::Tekst() const {
  QString t = toPlainText();
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return platform::qt::fromQString(t);
}

void TZylMemo::SetTekst(const std::string& t) {
  QString q = platform::qt::toQString(t);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setPlainText(q);
}

void TZylMemo::SetWaarde(const TWaardeRec& waarde) {
  SetTekst(waarde.Tekst);
  // Remembers the text as read back, not as given: a loaded lone LF comes back as CR LF, and
  // comparing with the original would make an untouched memo look changed.
  onthouden_ = Tekst();
}

void TZylMemo::GetWaarde(TWaardeRec& waarde) const {
  waarde = TWaardeRec{};
  waarde.Soort = valTekst;
  // The limit counts CR LF as two characters.
  waarde.Tekst = Tekst().substr(0, 255);
}

void TZylMemo::keyPressEvent(QKeyEvent* e) {
  if (ZylControls::WeigerNiet1252(e)) return;
  QPlainTextEdit::keyPressEvent(e);
}

void TZylMemo::insertFromMimeData(const QMimeData* bron) {
  if (bron && bron->hasText() && !ZylControls::IsWindows1252(bron->text())) {
    platform::beeper().beep();
    return;
  }
  QPlainTextEdit::insertFromMimeData(bron);
}

void TZylMemo::focusInEvent(QFocusEvent* e) {
  QPlainTextEdit::focusInEvent(e);
  FocusRichting = ZylControls::RichtingGeen;
  ZylControls::MeldControlFocus(this);
}

void TZylMemo::focusOutEvent(QFocusEvent* e) {
  QPlainTextEdit::focusOutEvent(e);
  const std::string nu = Tekst();
  if (nu == onthouden_) return;
  wtAlg32::BewaarControlWaardeInHandler(nummer_, this);
  onthouden_ = nu;
}
