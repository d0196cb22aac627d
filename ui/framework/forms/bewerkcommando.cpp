#include "ui/framework/forms/bewerkcommando.h"

#include <QLineEdit>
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

template <class E>
bool Kan(const E* e, bool selectie, TBewerkCommando c) {
  switch (c) {
    case TBewerkCommando::Knippen: return !e->isReadOnly() && selectie;
    case TBewerkCommando::Kopieren: return selectie;
    case TBewerkCommando::Plakken: return !e->isReadOnly();
    case TBewerkCommando::OngedaanMaken: return !e->isReadOnly() && e->document()->isUndoAvailable();
  }
  return false;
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
  if (auto* ed = qobject_cast<TZylInplaceEdit*>(doel)) {
    switch (c) {
      case TBewerkCommando::Knippen: return ed->CanModify() && ed->hasSelectedText();
      case TBewerkCommando::Kopieren: return ed->hasSelectedText();
      case TBewerkCommando::Plakken: return ed->CanModify();
      case TBewerkCommando::OngedaanMaken: return ed->KanOngedaanMaken() || ed->isUndoAvailable();
    }
    return false;
  }
  for (QWidget* w = doel; w; w = w->parentWidget())
    if (dynamic_cast<IBewerkbaar*>(w)) return true;
  for (QWidget* w = doel; w; w = w->parentWidget())
    if (auto* g = qobject_cast<TZylCustomGrid*>(w))
      return c != TBewerkCommando::OngedaanMaken || g->KanOngedaanMaken();
  if (auto* e = qobject_cast<QLineEdit*>(doel)) {
    switch (c) {
      case TBewerkCommando::Knippen: return !e->isReadOnly() && e->hasSelectedText();
      case TBewerkCommando::Kopieren: return e->hasSelectedText();
      case TBewerkCommando::Plakken: return !e->isReadOnly();
      case TBewerkCommando::OngedaanMaken: return !e->isReadOnly() && e->isUndoAvailable();
    }
    return false;
  }
  if (auto* e = qobject_cast<QPlainTextEdit*>(doel)) return Kan(e, e->textCursor().hasSelection(), c);
  if (auto* e = qobject_cast<QTextEdit*>(doel)) return Kan(e, e->textCursor().hasSelection(), c);
  return false;
}

}  // namespace ZylForms
