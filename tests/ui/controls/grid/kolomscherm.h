#pragma once
// A shown screen with column grids for the command tests: the recording
// form is current (it counts the 1428 messages), the binding list and its
// undo list are empty, beeps are counted and boxes recorded.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "foundation/strtypes.h"
#include "platform/beep.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "tests/ui/controls/bindingfakes.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/varlist.h"

namespace gridtest {

struct Scherm {
  platform::ScopedCountingBeeper piep;
  platform::ScopedRecordingMessages berichten;
  bindingtest::BindingOmgeving omgeving;
  QWidget w;
  QLineEdit* na = nullptr;
  int volgendeY = 10;

  Scherm() { w.resize(700, 500); }

  // A grid of kolommen x rijen data cells, every column of one kind.
  TKolomGrid* Grid(int kolommen, int rijen, TvalType soort, int decs = 0) {
    auto* g = new TKolomGrid(&w);
    g->setGeometry(10, volgendeY, 400, 22 * rijen + 4);
    volgendeY += 22 * rijen + 30;
    g->SetKolomCount(kolommen);
    g->SetKolomCountShow(kolommen);
    g->SetRijCount(rijen);
    g->SetRijCountShow(rijen);
    for (int k = 0; k < kolommen; ++k) {
      g->Kolom(k).SetValidatie(soort);
      g->Kolom(k).SetDecs(decs);
    }
    return g;
  }
  void Toon() {
    for (auto* g : w.findChildren<TKolomGrid*>()) g->Loaded();
    na = new QLineEdit(&w);
    na->setGeometry(10, volgendeY, 100, 20);
    w.show();
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w);
  }
  static void Focus(TKolomGrid* g, int kolom = 0, int rij = 0) {
    g->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (g->Col() != kolom || g->Row() != rij) g->FocusCell(kolom, rij, true);
    QApplication::processEvents();
  }
  static void Toets(TKolomGrid* g, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(g->InplaceEditor(), static_cast<Qt::Key>(key), mods);
    QApplication::processEvents();
  }
  static void Typ(TKolomGrid* g, const QString& tekst) {
    QTest::keyClicks(g->InplaceEditor(), tekst);
    QApplication::processEvents();
  }
  // The raw text of a cell (what the editor would show).
  static std::string Ruw(TKolomGrid* g, int kolom, int rij) {
    return StrTypes::Trim(g->StripString(g->Cells(kolom, rij), kolom));
  }
  int Undo() const { return wtAlg32::Varlijst->UndoList().Count(); }
  int Boxen(platform::MsgKind soort) const {
    int n = 0;
    for (const auto& c : berichten.service.calls()) n += c.kind == soort;
    return n;
  }
  int Waarschuwingen() const { return Boxen(platform::MsgKind::Warning); }
};

}  // namespace gridtest
