#pragma once
// Opening a calculator dialog the way a user meets it and typing into its
// grids with real keys.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>

#include "foundation/strtypes.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/zylform.h"

namespace rekenhulptest {

// Lets the event loop run as between two keystrokes.
inline void Wacht() {
  for (int i = 0; i < 6; ++i) QApplication::processEvents();
}

template <class T>
struct OpenDialoog {
  platform::ScopedRecordingMessages berichten;
  std::unique_ptr<T> d;
  explicit OpenDialoog(QWidget* eigenaar = nullptr) {
    d.reset(MaakForm<T>(eigenaar));
    d->show();
    d->activateWindow();
    (void)QTest::qWaitForWindowActive(d.get());
    Wacht();
  }
  ~OpenDialoog() {
    if (d && d->isVisible()) d->close();
    Wacht();
    d.reset();
    Wacht();
  }
  TKolomGrid* Grid(const char* naam) const { return d->Grid(naam); }
  // Types a value into a grid's row and leaves the cell with Enter.
  void Typ(const char* naam, const QString& tekst, int rij = 0) {
    TKolomGrid* g = d->Grid(naam);
    g->setFocus(Qt::TabFocusReason);
    Wacht();
    if (rij > 0 || g->Row() != rij + g->FixedRows()) {
      g->SetRow(rij + g->FixedRows());
      Wacht();
    }
    QLineEdit* e = g->InplaceEditor();
    if (!e) {
      QTest::keyClick(g, Qt::Key_F2);
      Wacht();
      e = g->InplaceEditor();
    }
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    if (!tekst.isEmpty()) QTest::keyClicks(e, tekst);
    QTest::keyClick(e, Qt::Key_Return);
    Wacht();
  }
  // The text of a calc label or of a grid's row, without blanks around.
  std::string Toon(const char* naam, int rij = 0) const {
    if (TCalcLabel* c = d->CalcLabel(naam)) return StrTypes::Trim(c->Caption());
    TKolomGrid* g = d->Grid(naam);
    return StrTypes::Trim(g->Cells(0, rij + g->FixedRows()));
  }
  std::string LabelTekst(const char* naam) const {
    return platform::qt::fromQString(d->Label(naam)->text());
  }
  bool Zichtbaar(const char* naam) const { return d->Control(naam)->isVisibleTo(d.get()); }
};

}  // namespace rekenhulptest
