#include "ui/framework/forms/bewerkcommando.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/zylcustomgrid.h"

namespace ZylForms {
namespace {

template <class E>
void Voer(E* e, TBewerkCommando c) {
  switch (c) {
    case TBewerkCommando::Knippen: e->cut(); break;
    case TBewerkCommando::Kopieren: e->copy(); break;
    case TBewerkCommando::Plakken: e->paste(); break;
    case TBewerkCommando::OngedaanMaken: e->undo(); break;
  }
}

// Whether the clipboard holds a text to paste.
bool KlembordTekst() {
  const QMimeData* m = QApplication::clipboard()->mimeData();
  return m && m->hasText() && !m->text().isEmpty();
}

// The rule every text field follows: cut a selection of a field that may
// be changed, copy a selection, paste a clipboard text into a field that
// may be changed, undo what the field can undo.
bool KanTekst(TBewerkCommando c, bool wijzigbaar, bool selectie, bool ongedaan) {
  switch (c) {
    case TBewerkCommando::Knippen: return wijzigbaar && selectie;
    case TBewerkCommando::Kopieren: return selectie;
    case TBewerkCommando::Plakken: return wijzigbaar && KlembordTekst();
    case TBewerkCommando::OngedaanMaken: return wijzigbaar && ongedaan;
  }
  return false;
}

template <class E>
bool Kan(const E* e, bool selectie, TBewerkCommando c) {
  return KanTekst(c, !e->isReadOnly(), selectie, e->document()->isUndoAvailable());
}

}  // namespace

bool StuurBewerkCommando(QWidget* doel, TBewerkCommando c) {
  if (!doel) return false;
  // The cell editor: the grid first, then the editor itself.
  if (auto* ed = qobject_cast<TZylInplaceEdit*>(doel)) {
    switch (c) {
      case TBewerkCommando::Knippen: ed->KnipVerzoek(); break;
      case TBewerkCommando::Kopieren: ed->KopieerVerzoek(); break;
      case TBewerkCommando::Plakken: ed->PlakVerzoek(); break;
      case TBewerkCommando::OngedaanMaken: ed->OngedaanVerzoek(); break;
    }
    return true;
  }
  // The grid's cell editor is a child of the grid: the grid answers first.
  for (QWidget* w = doel; w; w = w->parentWidget())
    if (auto* b = dynamic_cast<IBewerkbaar*>(w)) {
      switch (c) {
        case TBewerkCommando::Knippen: b->Knip(); break;
        case TBewerkCommando::Kopieren: b->Kopieer(); break;
        case TBewerkCommando::Plakken: b->Plak(); break;
        case TBewerkCommando::OngedaanMaken: b->MaakOngedaan(); break;
      }
      return true;
    }
  for (QWidget* w = doel; w; w = w->parentWidget())
    if (auto* g = qobject_cast<TZylCustomGrid*>(w)) {
      switch (c) {
        case TBewerkCommando::Knippen: g->Knippen(); break;
        case TBewerkCommando::Kopieren: g->Kopieren(); break;
        case TBewerkCommando::Plakken: g->Plakken(); break;
        case TBewerkCommando::OngedaanMaken: g->OngedaanMaken(); break;
      }
      return true;
    }
  if (auto* e = qobject_cast<QLineEdit*>(doel)) {
    Voer(e, c);
    return true;
  }
  if (auto* e = qobject_cast<QPlainTextEdit*>(doel)) {
    Voer(e, c);
    return true;
  }
  if (auto* e = qobject_cast<QTextEdit*>(doel)) {
    Voer(e, c);
    return true;
  }
  return false;
}

bool KanBewerkCommando(QWidget* doel, TBewerkCommando c) {
  if (!doel || !doel->isEnabled()) return false;
  // The cell editor: its own text, and the screen's undo list (a change
  // of a cell already left, in this grid or another one).
  if (auto* ed = qobject_cast<TZylInplaceEdit*>(doel)) {
    if (c == TBewerkCommando::OngedaanMaken) return ed->KanOngedaanMaken() || (ed->CanModify() && ed->isUndoAvailable());
    return KanTekst(c, ed->CanModify(), ed->hasSelectedText(), false);
  }
  for (QWidget* w = doel; w; w = w->parentWidget())
    if (dynamic_cast<IBewerkbaar*>(w)) return true;
  // A grid without its editor: no text to cut or copy.
  for (QWidget* w = doel; w; w = w->parentWidget())
    if (auto* g = qobject_cast<TZylCustomGrid*>(w)) {
      if (c == TBewerkCommando::OngedaanMaken) return g->KanOngedaanMaken();
      return c == TBewerkCommando::Plakken && KlembordTekst();
    }
  if (auto* e = qobject_cast<QLineEdit*>(doel))
    return KanTekst(c, !e->isReadOnly(), e->hasSelectedText(), e->isUndoAvailable());
  if (auto* e = qobject_cast<QPlainTextEdit*>(doel)) return Kan(e, e->textCursor().hasSelection(), c);
  if (auto* e = qobject_cast<QTextEdit*>(doel)) return Kan(e, e->textCursor().hasSelection(), c);
  return false;
}

}  // namespace ZylForms
