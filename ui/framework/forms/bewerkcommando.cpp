#include "ui/framework/forms/bewerkcommando.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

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

}  // namespace

bool StuurBewerkCommando(QWidget* doel, TBewerkCommando c) {
  if (!doel) return false;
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

}  // namespace ZylForms
