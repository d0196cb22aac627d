// The column grid's clipboard, paste, undo and popup commands, driven by
// real keys on the cell editor.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QStyle>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <vector>

#include "foundation/dates.h"
#include "platform/errors.h"
#include "platform/qt/events.h"
#include "returndata/records/aangiftestand.h"
#include "returndata/records/returndata.h"
#include "tests/support/wachttot.h"
#include "tests/ui/controls/grid/kolomscherm.h"
#include "ui/controls/commandoinvoer.h"
#include "ui/controls/dialogs/gridcopydlg.h"
#include "ui/controls/dialogs/rekenmachine.h"
#include "ui/controls/grid/celregels.h"
#include "ui/controls/grid/kolompopup.h"

namespace {

using gridtest::Scherm;

void Klembord(const QString& tekst) { QApplication::clipboard()->setText(tekst); }

// Counts the private messages of one number that reach a widget.
class TelBerichten : public QObject {
 public:
  TelBerichten(QWidget* w, int msg, int& aantal) : msg_(msg), aantal_(aantal) { w->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (platform::qt::messageOf(e) == msg_) ++aantal_;
    return false;
  }

 private:
  int msg_;
  int& aantal_;
};

TEST(KolomGridPlakken, BlokkenOverHetKlembord) {
  struct Geval {
    const char* naam;
    QString klembord;
    int kolom, rij;
    std::vector<std::string> na;  // (0,0) (1,0) (0,1) (1,1)
  };
  const Geval gevallen[] = {
      {"CR LF", QStringLiteral("10\t20\r\n30\t40\r\n"), 0, 0, {"10", "20", "30", "40"}},
      {"LF", QStringLiteral("10\t20\n30\t40\n"), 0, 0, {"10", "20", "30", "40"}},
      {"op (1,1)", QStringLiteral("10\t20\r\n30\t40\r\n"), 1, 1, {"1", "2", "3", "10"}},
      {"laatste regel zonder einde", QStringLiteral("10\t20\r\n30\t40"), 0, 0, {"10", "20", "30", "40"}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    Scherm s;
    TKolomGrid* grid = s.Grid(2, 2, valPosInt);
    s.Toon();
    grid->SetCells(0, 0, "1");
    grid->SetCells(1, 0, "2");
    grid->SetCells(0, 1, "3");
    grid->SetCells(1, 1, "4");
    Scherm::Focus(grid, g.kolom, g.rij);
    Klembord(g.klembord);
    Scherm::Toets(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Scherm::Ruw(grid, 0, 0), g.na[0]);
    EXPECT_EQ(Scherm::Ruw(grid, 1, 0), g.na[1]);
    EXPECT_EQ(Scherm::Ruw(grid, 0, 1), g.na[2]);
    EXPECT_EQ(Scherm::Ruw(grid, 1, 1), g.na[3]);
    EXPECT_EQ(s.Undo(), 1);
    EXPECT_EQ(s.omgeving.form.Aantal1428(), 1);
    EXPECT_EQ(s.Waarschuwingen(), 0);
    Scherm::Toets(grid, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Scherm::Ruw(grid, 0, 0), "1");
    EXPECT_EQ(Scherm::Ruw(grid, 1, 0), "2");
    EXPECT_EQ(Scherm::Ruw(grid, 0, 1), "3");
    EXPECT_EQ(Scherm::Ruw(grid, 1, 1), "4");
    EXPECT_EQ(s.Undo(), 0);
  }
}

TEST(KolomGridPlakken, StukkenPerKolomsoort) {
  Scherm s;
  TKolomGrid* g = s.Grid(5, 1, valPosInt);
  g->Kolom(2).SetValidatie(valTekst);
  g->Kolom(3).SetValidatie(valTekstMetAcc);
  g->Kolom(4).SetValidatie(valPosExt);
  g->Kolom(4).SetDecs(2);
  s.Toon();
  g->SetCells(1, 0, "7");
  Scherm::Focus(g, 0, 0);
  Klembord(QString::fromUtf8("12a\tabc\tMüller\tMüller\t12,345\r\n"));
  Scherm::Toets(g, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Scherm::Ruw(g, 0, 0), "12");  // the letter is dropped
  EXPECT_EQ(Scherm::Ruw(g, 1, 0), "7");   // nothing left of "abc": refused
  EXPECT_EQ(Scherm::Ruw(g, 2, 0), "Muller");
  EXPECT_EQ(Scherm::Ruw(g, 3, 0), "M\xfcller");
  EXPECT_EQ(Scherm::Ruw(g, 4, 0), "12,35");  // rounded to two decimals
  ASSERT_EQ(s.Waarschuwingen(), 1);
  EXPECT_NE(s.berichten.service.calls().back().text.find(wtAlgAll::FoutTekst(1)), std::string::npos);
  EXPECT_EQ(s.omgeving.form.Aantal1428(), 1);
}

TEST(KolomGridPlakken, EenWaardeInDeEditor) {
  Scherm s;
  TKolomGrid* g = s.Grid(1, 1, valPosInt);
  s.Toon();
  Scherm::Focus(g);
  Klembord(QStringLiteral("12a"));
  Scherm::Toets(g, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(platform::qt::fromQString(g->InplaceEditor()->text()), "12");
  EXPECT_EQ(s.omgeving.form.Aantal1428(), 1);
  Klembord(QStringLiteral("abc"));
  g->InplaceEditor()->selectAll();
  Scherm::Toets(g, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(platform::qt::fromQString(g->InplaceEditor()->text()), "12");
  EXPECT_EQ(s.Waarschuwingen(), 1);
  // An empty clipboard pushes no undo record.
  const int voor = s.Undo();
  Klembord(QString::fromUtf8("\u4e2d"));
  Scherm::Toets(g, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(s.Undo(), voor);
}

TEST(KolomGridOngedaan, TwintigRecordsEnAndereGrids) {
  Scherm s;
  TKolomGrid* a = s.Grid(2, 1, valPosInt);
  TKolomGrid* b = s.Grid(1, 1, valPosInt);
  s.Toon();
  a->SetCells(0, 0, "5");
  Scherm::Focus(a, 0, 0);
  for (int i = 0; i < 21; ++i) {
    a->InplaceEditor()->selectAll();
    Scherm::Typ(a, QString::number(i % 9 + 1));
    Scherm::Toets(a, Qt::Key_Tab);
    Scherm::Toets(a, Qt::Key_Backtab);
  }
  EXPECT_EQ(s.Undo(), 20);

  // Ctrl+Z in grid B undoes the last change, made in grid A.
  wtAlg32::Varlijst->UndoList().Leegmaken();
  a->InplaceEditor()->selectAll();
  Scherm::Typ(a, "8");
  EXPECT_EQ(s.Undo(), 1);
  Scherm::Focus(b);
  ASSERT_TRUE(b->hasFocus() || b->InplaceEditor()->hasFocus());
  EXPECT_EQ(Scherm::Ruw(a, 0, 0), "8");
  Scherm::Toets(b, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Scherm::Ruw(a, 0, 0), "3");  // typed last in the loop: 21 % 9 = 3
  EXPECT_EQ(s.Undo(), 0);

  // Undo of a change in a hidden grid beeps and keeps the record.
  Scherm::Focus(a, 0, 0);
  a->InplaceEditor()->selectAll();
  Scherm::Typ(a, "4");
  Scherm::Focus(b);
  a->hide();
  s.piep.service.clear();
  Scherm::Toets(b, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(s.piep.service.count(), 1);
  EXPECT_EQ(s.Undo(), 1);
}

TEST(KolomPopUp, ZichtbaarheidPerSoort) {
  {
    Scherm s;
    TKolomGrid* g = s.Grid(2, 1, valTekst);
    g->SetKolomReadonly(1, true);
    s.Toon();
    Scherm::Focus(g);
    g->FocusCell(1, 0, true);
    g->PopUp()->BijOpenen();
    for (int i = 0; i < TKolomPopUp::AantalItems; ++i) EXPECT_FALSE(g->PopUp()->Actie(i)->isVisible()) << i;
  }
  struct Geval {
    TvalType soort;
    int maxKars;
    bool euro, kalender, vandaag, land;
  };
  const Geval gevallen[] = {
      {valPosExt, 0, true, false, false, false},
      {valInt64, 0, true, false, false, false},
      {valTekst, 3, false, true, true, true},
      {valTekstMetAcc, 20, false, true, true, false},
      {valDatumEE, 0, false, true, true, false},
      {valDatum, 0, false, false, true, false},
      {valJN, 0, false, false, false, false},
  };
  for (const Geval& c : gevallen) {
    SCOPED_TRACE(static_cast<int>(c.soort));
    Scherm s;
    TKolomGrid* g = s.Grid(1, 2, c.soort);
    if (c.maxKars) g->Kolom(0).SetMaxKars(c.maxKars);
    s.Toon();
    Scherm::Focus(g);
    TKolomPopUp* p = g->PopUp();
    p->BijOpenen();
    for (int i = 0; i <= TKolomPopUp::iVerborgenEuro; ++i) EXPECT_TRUE(p->Actie(i)->isVisible()) << i;
    EXPECT_EQ(p->Actie(TKolomPopUp::iEuroNaarGulden)->isVisible(), c.euro);
    EXPECT_EQ(p->Actie(TKolomPopUp::iGuldenNaarEuro)->isVisible(), c.euro);
    EXPECT_EQ(p->Actie(TKolomPopUp::iKalender)->isVisible(), c.kalender);
    EXPECT_EQ(p->Actie(TKolomPopUp::iVandaag)->isVisible(), c.vandaag);
    EXPECT_EQ(p->Actie(TKolomPopUp::iLandcode)->isVisible(), c.land);
    EXPECT_FALSE(p->Actie(TKolomPopUp::iIBAN)->isVisible());
    EXPECT_TRUE(p->Actie(TKolomPopUp::iMeerdereCellen)->isVisible());
    EXPECT_TRUE(p->Actie(TKolomPopUp::iDoorkopieren)->isVisible());  // a row below
    g->FocusCell(0, 1, true);
    p->BijOpenen();
    EXPECT_FALSE(p->Actie(TKolomPopUp::iDoorkopieren)->isVisible());  // the last row
    EXPECT_FALSE(p->Actie(TKolomPopUp::iOngedaan)->isEnabled());
    EXPECT_FALSE(p->Actie(TKolomPopUp::iKopieer)->isEnabled());  // no selection
  }
}

TEST(KolomPopUp, GuldenEuroEnVandaag) {
  Scherm s;
  TKolomGrid* g = s.Grid(2, 1, valPosExt, 2);
  g->Kolom(1).SetValidatie(valDatumEE);
  s.Toon();
  Scherm::Focus(g);
  Scherm::Typ(g, "100");
  Scherm::Toets(g, Qt::Key_G, Qt::ControlModifier);  // the hidden separator's shortcut
  EXPECT_EQ(Scherm::Ruw(g, 0, 0), "220,37");          // 100 x 2,20371
  g->InplaceEditor()->setText("100");
  Scherm::Toets(g, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(Scherm::Ruw(g, 0, 0), "220,37");
  Scherm::Toets(g, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(Scherm::Ruw(g, 0, 0), "100,00");  // 220,37 / 2,20371 = 99,9995...

  StrTypes::ZetVasteKlok(2021, 5, 3, 10, 0);
  Scherm::Toets(g, Qt::Key_Tab);
  ASSERT_EQ(g->Col(), 1);
  Scherm::Toets(g, Qt::Key_D, Qt::ControlModifier);
  StrTypes::LosVasteKlok();
  EXPECT_EQ(StrTypes::AlleenCijfers(platform::qt::fromQString(g->InplaceEditor()->text())), "03052021");
  EXPECT_EQ(s.Waarschuwingen(), 0);
}

TEST(KolomPopUp, RegelsLeegmakenInvoegenEnDoorkopieren) {
  {
    Scherm s;
    TKolomGrid* g = s.Grid(3, 1, valTekst);
    g->SetKolomReadonly(0, true);
    s.Toon();
    g->SetCells(0, 0, "a");
    g->SetCells(1, 0, "b");
    g->SetCells(2, 0, "c");
    Scherm::Focus(g, 1, 0);
    Scherm::Toets(g, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(g->Cells(0, 0), "a");
    EXPECT_EQ(Scherm::Ruw(g, 1, 0), "");
    EXPECT_EQ(Scherm::Ruw(g, 2, 0), "");
    EXPECT_EQ(s.Undo(), 1);
  }
  for (int antwoord : {platform::mrNo, platform::mrYes}) {
    Scherm s;
    TKolomGrid* g = s.Grid(1, 3, valTekst);
    s.Toon();
    g->SetCells(0, 0, "a");
    g->SetCells(0, 1, "b");
    g->SetCells(0, 2, "c");
    Scherm::Focus(g, 0, 0);
    s.berichten.service.answer(antwoord);
    Scherm::Toets(g, Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(s.berichten.service.calls().size(), 1u);
    EXPECT_EQ(s.berichten.service.calls()[0].text, "De laatste regel wordt gewist. Doorgaan?");
    const bool ja = antwoord == platform::mrYes;
    EXPECT_EQ(Scherm::Ruw(g, 0, 0), ja ? "" : "a");
    EXPECT_EQ(Scherm::Ruw(g, 0, 1), ja ? "a" : "b");
    EXPECT_EQ(Scherm::Ruw(g, 0, 2), ja ? "b" : "c");
    EXPECT_EQ(s.Undo(), ja ? 1 : 0);
  }
  {
    // The last row empty: no question.
    Scherm s;
    TKolomGrid* g = s.Grid(1, 3, valTekst);
    s.Toon();
    g->SetCells(0, 0, "a");
    Scherm::Focus(g, 0, 0);
    Scherm::Toets(g, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_TRUE(s.berichten.service.calls().empty());
    EXPECT_EQ(Scherm::Ruw(g, 0, 1), "a");
  }
  {
    Scherm s;
    TKolomGrid* g = s.Grid(1, 3, valPosInt);
    s.Toon();
    Scherm::Focus(g, 0, 0);
    Scherm::Typ(g, "42");
    g->PopUp()->VoerUit(TKolomPopUp::iDoorkopieren);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Scherm::Ruw(g, 0, r), "42") << r;
    EXPECT_EQ(s.Undo(), 1);
  }
}

TEST(KolomPopUp, RekenmachineLevertInDeCel) {
  Scherm s;
  TKolomGrid* g = s.Grid(1, 1, valPosInt);
  s.Toon();
  Scherm::Focus(g);
  Scherm::Typ(g, "5");
  bool gezien = false;
  ModaalWacht modaal = ZodraModaal([&gezien](QWidget* d) {
    auto* rm = qobject_cast<TRekenMachine*>(d);
    if (!rm) return d->close(), void();
    gezien = true;
    QTest::keyClicks(rm, "7*6=");
    QTest::keyClick(rm, Qt::Key_P);
  });
  Scherm::Toets(g, Qt::Key_F5);
  QApplication::processEvents();
  EXPECT_TRUE(gezien);
  EXPECT_EQ(platform::qt::fromQString(g->InplaceEditor()->text()), "42");
  EXPECT_EQ(KolSGrid::RekenmachineResultaat, "42");

  // An operator typed in the cell opens the calculator on the cell's value.
  modaal = ZodraModaal([](QWidget* d) {
    auto* rm = qobject_cast<TRekenMachine*>(d);
    if (!rm) return d->close(), void();
    QTest::keyClicks(rm, "3p");
  });
  Scherm::Typ(g, "*");
  QApplication::processEvents();
  EXPECT_EQ(platform::qt::fromQString(g->InplaceEditor()->text()), "126");  // 42 x 3
}

TEST(KolomGridBlok, KopierenEnWissen) {
  Scherm s;
  TKolomGrid* g = s.Grid(2, 2, valPosExt, 2);
  s.Toon();
  g->SetCells(0, 0, "1.234,50");
  g->SetCells(1, 0, "2,00");
  g->SetCells(0, 1, "3,00");
  g->SetCells(1, 1, "4,00");
  Scherm::Focus(g, 0, 0);  // the editor shows the raw text
  std::string rawHuidig = platform::qt::fromQString(g->InplaceEditor()->text());
  QString getoond;
  ModaalWacht modaal = ZodraModaal([&getoond](QWidget* d) {
    auto* dlg = qobject_cast<TGridCopyDlg*>(d);
    if (!dlg) return d->close(), void();
    getoond = dlg->Grid1()->item(0, 0)->text().trimmed();
    dlg->Grid1()->clearSelection();
    dlg->Grid1()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    dlg->KopieerKnop()->click();
  });
  Scherm::Toets(g, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(getoond, QStringLiteral("1.234,50"));
  EXPECT_EQ(platform::qt::fromQString(QApplication::clipboard()->text()),
            rawHuidig + "\t2,00\r\n3,00\t4,00\r\n");

  // Delete in the dialog erases the block, with undo.
  modaal = ZodraModaal([](QWidget* d) {
    auto* dlg = qobject_cast<TGridCopyDlg*>(d);
    if (!dlg) return d->close(), void();
    dlg->Grid1()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    QTest::keyClick(dlg->Grid1(), Qt::Key_Delete);
  });
  Scherm::Toets(g, Qt::Key_A, Qt::ControlModifier);
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 2; ++k) EXPECT_EQ(Scherm::Ruw(g, k, r), "") << k << r;
  EXPECT_EQ(s.Undo(), 1);
  Scherm::Toets(g, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Scherm::Ruw(g, 1, 1), "4,00");
}

// The block dialog shows each amount whole: its table draws a text with
// wider margins than the grid does, so a column sized only as the grid's
// cut "25.000" to "25.0…". Each cell's text and the widest amount its
// column can hold fit the cell as the table's style draws it.
TEST(KolomGridBlok, DeDialoogToontElkBedragHeel) {
  struct Kolom {
    const char* waarom;
    TvalType soort;
    int decs;
    const char* tekst;
  };
  const Kolom kolommen[] = {
      {"whole euros", valInt, 0, "25.000"},
      {"the largest whole amount", valInt, 0, "-2.147.483.647"},
      {"an amount in cents", valPosExt, 2, "1.234.567,89"},
  };
  for (const Kolom& k : kolommen) {
    SCOPED_TRACE(k.waarom);
    Scherm s;
    TKolomGrid* g = s.Grid(3, 2, k.soort, k.decs);
    s.Toon();
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 2; ++r) g->SetCells(c, r, k.tekst);
    Scherm::Focus(g, 0, 0);  // the editor shows the raw text, the dialog the amount
    TGridCopyDlg dlg(g);
    QTableWidget* t = dlg.Grid1();
    const int marge = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    const QFontMetrics maat(t->font());
    for (int c = 0; c < 3; ++c) {
      // What a cell of this column has room for, as the table draws it.
      const int ruimte = t->visualRect(t->model()->index(0, c)).width() - 2 * marge;
      for (int r = 0; r < 2; ++r) {
        const QString tekst = t->item(r, c)->text();
        EXPECT_EQ(maat.elidedText(tekst, Qt::ElideRight, ruimte), tekst) << c << "," << r << " " << tekst.toStdString();
      }
      const QString breedst = QString::fromStdString(g->BreedsteTekst(c));
      EXPECT_EQ(maat.elidedText(breedst, Qt::ElideRight, ruimte), breedst);
    }
    // The columns together fit the table, and the table the dialog.
    int samen = 0;
    for (int c = 0; c < 3; ++c) samen += t->columnWidth(c);
    EXPECT_LE(samen, t->width());
    EXPECT_LE(t->geometry().right(), dlg.width());
  }
}

// The cell being edited is shown as an amount only when the cell accepts
// its text. A text it refused stays in the editor until the user puts it
// right; formatted as an amount it showed figures the user never typed
// (in a wide column "400000.420000" became "4.000.00..420.000"). It is
// shown as typed, and copied as typed.
TEST(KolomGridBlok, EenGeweigerdBedragStaatErZoalsGetypt) {
  struct Geval {
    const char* waarom;
    TvalType soort;
    int decs;
    const char* max;  // '' for the kind's own bounds
    int kars;         // the column's width in characters, 0 for the kind's own
    const char* invoer;
    bool geweigerd;      // the cell refuses the text
    const char* getoond; // what the dialog shows, blanks around it left off
  };
  const Geval gevallen[] = {
      {"an accepted whole amount is formatted", valPosInt, 0, "", 0, "420000", false, "420.000"},
      {"an accepted amount in cents is formatted", valPosExt, 2, "", 0, "1234,5", false, "1.234,50"},
      {"a point the cell refuses, as a paste may leave it", valPosInt, 0, "", 20, "400000.420000", true,
       "400000.420000"},
      {"above the column's maximum", valPosInt, 0, "400000", 0, "420000", true, "420000"},
      {"two commas in an amount in cents", valPosExt, 2, "", 0, "4,2,1", true, "4,2,1"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Scherm s;
    TKolomGrid* grid = s.Grid(2, 2, g.soort, g.decs);
    if (*g.max) grid->Kolom(0).SetMaxValueStr(g.max);
    if (g.kars) grid->Kolom(0).SetMaxKars(g.kars);
    s.Toon();
    Scherm::Focus(grid, 0, 0);
    grid->InplaceEditor()->setText(QString::fromLatin1(g.invoer));
    QApplication::processEvents();
    ASSERT_EQ(grid->Cells(0, 0), g.invoer);
    std::string fout;
    ASSERT_EQ(KolSGrid::ControleerWaarde(g.invoer, grid->Kolom(0), fout) != 0, g.geweigerd) << fout;

    TGridCopyDlg dlg(grid);
    EXPECT_EQ(dlg.Grid1()->item(0, 0)->text().trimmed().toStdString(), g.getoond);
    dlg.Grid1()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 0), true);
    dlg.Kopieer();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), std::string(g.invoer) + "\r\n");
  }
}

TEST(KolomGridBlok, EenCelSelecteertDeTekst) {
  Scherm s;
  TKolomGrid* g = s.Grid(1, 1, valTekst);
  s.Toon();
  Scherm::Focus(g);
  Scherm::Typ(g, "abc");
  g->InplaceEditor()->setCursorPosition(1);
  Scherm::Toets(g, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(g->InplaceEditor()->selectedText(), QStringLiteral("abc"));
}

// Text typed in one cell does not make another cell typed in: once the
// cursor stands in another cell (the user moved, or the program put it
// there, as a jump does), that cell counts as only entered until the user
// changes its text. A form that finishes the grid's input
// when it ends (a dialog closing) then leaves it as it is, so a stored
// value longer than the cell takes keeps its length.
TEST(KolomGridAlleenBetreden, AStoredValueLongerThanTheCellKeepsItsLengthWhenTheInputIsFinished) {
  struct Geval {
    const char* waarom;
    std::function<void(TKolomGrid*)> naarDeCel;  // from the typed cell (0, 0) to (0, 1)
  };
  const Geval gevallen[] = {
      {"the arrow key", [](TKolomGrid* g) { Scherm::Toets(g, Qt::Key_Down); }},
      {"a click on the cell",
       [](TKolomGrid* g) {
         QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(0, 1).center());
         QApplication::processEvents();
       }},
      {"a jump to the cell, then a key that changes nothing",
       [](TKolomGrid* g) {
         g->GaNaarCel(0, 1);
         QApplication::processEvents();
         Scherm::Toets(g, Qt::Key_End);
       }},
      {"the program putting the cursor there, then a key that changes nothing",
       [](TKolomGrid* g) {
         g->FocusCell(0, 1, true);
         QApplication::processEvents();
         Scherm::Toets(g, Qt::Key_Home);
       }},
  };
  for (const Geval& gv : gevallen) {
    SCOPED_TRACE(gv.waarom);
    Scherm s;
    TKolomGrid* g = s.Grid(1, 2, valTekst);
    g->Kolom(0).SetMaxKars(5);
    std::vector<wtAlg32::TKorteTekst<20>> velden(2);
    velden[0].set("a");
    velden[1].set("abcdefghij");
    for (int rij = 0; rij < 2; ++rij)
      wtAlg32::KoppelKolomGridString(0, rij, g, wtAlg32::TVariabele::Van(velden[static_cast<std::size_t>(rij)]), 20);
    s.Toon();
    wtAlg32::ToonAlleVariabelen();
    Scherm::Focus(g, 0, 0);
    g->InplaceEditor()->selectAll();
    Scherm::Typ(g, "x");
    gv.naarDeCel(g);
    ASSERT_EQ(g->Row(), 1);
    g->BeeindigInvoer();
    EXPECT_EQ(velden[1].get(), "abcdefghij");
  }
}

// A stored value longer than its cell (from a converted file or an import)
// shows cut to the cell's width. The user who only passes through the cell
// leaves the value as it is; what the user types in it is stored.
TEST(KolomGridAlleenBetreden, AStoredValueLongerThanTheCellKeepsItsLengthWhenTheUserPassesThrough) {
  using Stap = std::function<void(TKolomGrid*, QWidget*)>;
  const auto toets = [](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) -> Stap {
    return [=](TKolomGrid* g, QWidget*) { Scherm::Toets(g, key, mods); };
  };
  const auto klik = [](int kolom, int rij) -> Stap {
    return [=](TKolomGrid* g, QWidget*) {
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(kolom, rij).center());
      QApplication::processEvents();
    };
  };
  const auto typ = [](const char* tekst) -> Stap {
    return [=](TKolomGrid* g, QWidget*) {
      g->InplaceEditor()->selectAll();
      Scherm::Typ(g, QString::fromLatin1(tekst));
    };
  };
  const Stap klikNaastDeTabel = [](TKolomGrid*, QWidget* na) {
    QTest::mouseClick(na, Qt::LeftButton);
    na->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
  };
  const Stap sprongNaarOnder = [](TKolomGrid* g, QWidget*) {
    g->GaNaarCel(1, 2);
    QApplication::processEvents();
    Scherm::Toets(g, Qt::Key_End);
  };
  const Stap herlaad = [](TKolomGrid*, QWidget*) {
    wtAlg32::ToonAlleVariabelen();
    QApplication::processEvents();
  };

  // The long value stands in cell (1, 1) of a grid of two columns and
  // three rows whose cells take five characters.
  struct Geval {
    const char* waarom;
    int kolom, rij;  // where the cursor starts
    std::vector<Stap> stappen;
    const char* weigerEenmaal;  // a text the extra check refuses once, or none
    // The update cycle the first store runs loads the screen and then
    // overflows: the variable gets its old value back and an error box
    // says so; what was typed waits to be stored.
    bool overloopEenmaal;
    const char* verwacht;
    int waarschuwingen;
  };
  const Geval gevallen[] = {
      {"Down into the cell, Down out of it", 1, 0, {toets(Qt::Key_Down), toets(Qt::Key_Down)}, nullptr, false,
       "abcdefghij", 0},
      {"Down into the cell, Up out of it", 1, 0, {toets(Qt::Key_Down), toets(Qt::Key_Up)}, nullptr, false,
       "abcdefghij", 0},
      {"Tab through the cell", 0, 1, {toets(Qt::Key_Tab), toets(Qt::Key_Tab)}, nullptr, false, "abcdefghij", 0},
      {"Shift+Tab through the cell", 0, 2, {toets(Qt::Key_Backtab, Qt::ShiftModifier),
                                            toets(Qt::Key_Backtab, Qt::ShiftModifier)},
       nullptr, false, "abcdefghij", 0},
      {"a click into the cell, a click on another cell", 1, 0, {klik(1, 1), klik(0, 2)}, nullptr, false,
       "abcdefghij", 0},
      {"a click into the cell, a click beside the grid", 1, 0, {klik(1, 1), klikNaastDeTabel}, nullptr, false,
       "abcdefghij", 0},
      {"text typed in the cell", 1, 0, {toets(Qt::Key_Down), typ("xyz"), toets(Qt::Key_Down)}, nullptr, false,
       "xyz", 0},
      {"text typed in the cell, refused once, left again without a key", 1, 0,
       {toets(Qt::Key_Down), typ("xyz"), toets(Qt::Key_Down), toets(Qt::Key_Down)}, "xyz", false, "xyz", 1},
      // The cell was loaded again before the overflow: it still counts as
      // typed in, so the next leave stores it (and overflows or warns
      // again), instead of passing it by unstored and unsaid.
      {"text typed in the cell, its store overflowing once, left again without a key", 1, 0,
       {toets(Qt::Key_Down), typ("xyz"), toets(Qt::Key_Down), toets(Qt::Key_Down)}, nullptr, true, "xyz", 0},
      {"passed through, refused once by the extra check, passed through again", 1, 0,
       {toets(Qt::Key_Down), toets(Qt::Key_Down), toets(Qt::Key_Down)}, "abcde", false, "abcdefghij", 1},
      {"text typed, a jump away, the value loaded again, then passed through", 1, 0,
       {toets(Qt::Key_Down), typ("x"), sprongNaarOnder, herlaad, toets(Qt::Key_Up), toets(Qt::Key_Up)},
       nullptr, false, "abcdefghij", 0},
  };
  for (const Geval& gv : gevallen) {
    SCOPED_TRACE(gv.waarom);
    Scherm s;
    TKolomGrid* g = s.Grid(2, 3, valTekst);
    for (int k = 0; k < 2; ++k) g->Kolom(k).SetMaxKars(5);
    int weigeringen = gv.weigerEenmaal ? 1 : 0;
    g->OnExitField = [&weigeringen, &gv](QObject*, const std::string& tekst, bool& canExit) {
      if (weigeringen > 0 && tekst == gv.weigerEenmaal) --weigeringen, canExit = false;
    };
    int overlopen = gv.overloopEenmaal ? 1 : 0;
    s.omgeving.form.bijWijziging = [&overlopen] {
      if (overlopen == 0) return;
      --overlopen;
      wtAlg32::ToonAlleVariabelen();
      throw platform::EIntOverflow();
    };
    std::vector<wtAlg32::TKorteTekst<20>> velden(6);
    for (int rij = 0; rij < 3; ++rij)
      for (int k = 0; k < 2; ++k) {
        auto& veld = velden[static_cast<std::size_t>(rij * 2 + k)];
        veld.set(k == 1 && rij == 1 ? "abcdefghij" : "a");
        wtAlg32::KoppelKolomGridString(k, rij, g, wtAlg32::TVariabele::Van(veld), 20);
      }
    s.Toon();
    wtAlg32::ToonAlleVariabelen();
    ASSERT_EQ(g->Cells(1, 1), "abcde");
    InvoerAkkoord = true;
    Scherm::Focus(g, gv.kolom, gv.rij);
    bool erIn = false;
    for (const Stap& stap : gv.stappen) {
      stap(g, s.na);
      erIn = erIn || (g->Col() == 1 && g->Row() == 1);
    }
    EXPECT_TRUE(erIn) << "the cursor never stood in the long cell";
    EXPECT_FALSE(g->Col() == 1 && g->Row() == 1 && g->hasFocus()) << "the cursor stayed in the long cell";
    EXPECT_EQ(velden[3].get(), gv.verwacht);
    EXPECT_EQ(s.Waarschuwingen(), gv.waarschuwingen);
    EXPECT_EQ(s.Boxen(platform::MsgKind::Error), gv.overloopEenmaal ? 1 : 0);
    EXPECT_EQ(overlopen, 0) << "the store did not run the update cycle";
    EXPECT_TRUE(InvoerAkkoord) << "the accepted leave did not clear the refusal";
    for (std::size_t i = 0; i < velden.size(); ++i) {
      if (i == 3) continue;
      EXPECT_EQ(velden[i].get(), "a") << "field " << i;
    }
  }
}

// A cell the user changes through a command, without typing in it, is
// stored as a typed one is.
TEST(KolomGridAlleenBetreden, ACellChangedByACommandIsStored) {
  struct Geval {
    const char* waarom;
    TvalType soort;
    int decs;
    std::function<void(TKolomGrid*)> commando;
  };
  const Geval gevallen[] = {
      {"today's date (Ctrl+D)", valDatumEE, 0,
       [](TKolomGrid* g) { Scherm::Toets(g, Qt::Key_D, Qt::ControlModifier); }},
      {"euro to guilders (Ctrl+F)", valPosExt, 2,
       [](TKolomGrid* g) { Scherm::Toets(g, Qt::Key_F, Qt::ControlModifier); }},
      {"the result of the calculator opened in the cell", valPosInt, 0,
       [](TKolomGrid* g) {
         ModaalWacht modaal = ZodraModaal([](QWidget* d) {
           auto* rm = qobject_cast<TRekenMachine*>(d);
           if (!rm) return d->close(), void();
           QTest::keyClicks(rm, "7*6=");
           QTest::keyClick(rm, Qt::Key_P);
         });
         Scherm::Toets(g, Qt::Key_F5);
         QApplication::processEvents();
       }},
      // The main window's calculator hands its result to the grid that has
      // the focus; the cell's editor is not involved.
      {"a calculator result sent to the grid", valPosInt, 0,
       [](TKolomGrid* g) {
         KolSGrid::RekenmachineResultaat = "42";
         platform::qt::postMessage(g, platform::qt::Msg::CalculatorResult, 0, 0);
         QApplication::processEvents();
       }},
  };
  for (const Geval& gv : gevallen) {
    SCOPED_TRACE(gv.waarom);
    Scherm s;
    TKolomGrid* g = s.Grid(1, 1, gv.soort, gv.decs);
    wtAlg32::TKorteTekst<10> datum;
    long double bedrag = 100;
    std::int32_t getal = 5;
    if (gv.soort == valDatumEE)
      wtAlg32::KoppelKolomGridString(0, 0, g, wtAlg32::TVariabele::Van(datum), 10);
    else if (gv.soort == valPosExt)
      wtAlg32::KoppelKolomGridExtended(0, 0, g, wtAlg32::TVariabele::Van(bedrag));
    else
      wtAlg32::KoppelKolomGridInteger(0, 0, g, wtAlg32::TVariabele::Van(getal));
    s.Toon();
    wtAlg32::ToonAlleVariabelen();
    Scherm::Focus(g);
    gv.commando(g);
    EXPECT_EQ(s.omgeving.form.Aantal1428(), 1);
    EXPECT_EQ(s.Waarschuwingen(), 0);
    switch (gv.soort) {
      case valDatumEE: EXPECT_EQ(datum.get(), StrTypes::Vandaag()); break;
      case valPosExt: EXPECT_GT(bedrag, 200); break;
      default: EXPECT_EQ(getal, 42); break;
    }
  }
}

// Finishing the input over a cell the user only entered checks nothing: a
// stored value the column would refuse (a converted file) gives no warning
// and stays as it is.
TEST(KolomGridAlleenBetreden, FinishingTheInputChecksNoCellOnlyEntered) {
  Scherm s;
  TKolomGrid* g = s.Grid(1, 1, valPosInt);
  g->Kolom(0).SetMaxValueStr("999");
  std::int32_t getal = 5000;
  wtAlg32::KoppelKolomGridInteger(0, 0, g, wtAlg32::TVariabele::Van(getal));
  s.Toon();
  wtAlg32::ToonAlleVariabelen();
  Scherm::Focus(g);
  Scherm::Toets(g, Qt::Key_End);
  InvoerAkkoord = true;
  g->BeeindigInvoer();
  QApplication::processEvents();
  EXPECT_EQ(s.Waarschuwingen(), 0);
  EXPECT_TRUE(InvoerAkkoord);
  EXPECT_EQ(getal, 5000);
}

// The focus leaves a cell for a command that finishes the input (a click on
// a dialog's closing button takes the focus before the command acts): the
// command's own question decides, which lets a cell only entered stand, so
// the leave gives no warning of its own and the click ends as Esc and the
// button's accelerator do. A cell typed in, and any other leave, is checked
// as always.
TEST(KolomGridAlleenBetreden, TheFocusGoingToACommandLeavesACellOnlyEnteredToThatCommand) {
  enum class Naar { Knop, KnopErnaast, Veld };
  struct Geval {
    const char* waarom;
    bool getypt;
    Naar naar;
    int waarschuwingen;
  };
  const Geval gevallen[] = {
      {"only entered, to a button that finishes the input", false, Naar::Knop, 0},
      {"only entered, to a button that acts beside the input", false, Naar::KnopErnaast, 1},
      {"only entered, to another field", false, Naar::Veld, 1},
      {"typed in, to a button that finishes the input", true, Naar::Knop, 1},
  };
  for (const Geval& gv : gevallen) {
    SCOPED_TRACE(gv.waarom);
    Scherm s;
    TKolomGrid* g = s.Grid(1, 1, valPosInt);
    g->Kolom(0).SetMaxValueStr("999");
    auto* knop = new QPushButton("Sluiten", &s.w);
    knop->setGeometry(450, 10, 80, 24);
    if (gv.naar == Naar::KnopErnaast) ZylForms::ZetCommando(knop, ZylForms::TCommandoInvoer::Laten);
    std::int32_t getal = 5000;
    wtAlg32::KoppelKolomGridInteger(0, 0, g, wtAlg32::TVariabele::Van(getal));
    s.Toon();
    wtAlg32::ToonAlleVariabelen();
    Scherm::Focus(g);
    if (gv.getypt) Scherm::Typ(g, "1");
    QWidget* doel = gv.naar == Naar::Veld ? static_cast<QWidget*>(s.na) : knop;
    doel->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(s.Waarschuwingen(), gv.waarschuwingen);
    EXPECT_EQ(QApplication::focusWidget() == doel, gv.waarschuwingen == 0)
        << "the focus goes on, or back to the refused cell";
    EXPECT_EQ(getal, 5000) << "nothing refused is stored, nothing only entered is stored";
  }
}

}  // namespace

// The end by the system takes the cell being typed in as leaving it takes
// it, with no box either way: a value its check accepts is stored; one it
// refuses, or one that asks to be confirmed (one day as a period), is not,
// and stays typed text not stored. The grid says it was typed in, stored
// or not; a cell only entered holds nothing typed.
TEST(KolomGridDoorSysteem, TheEndStoresAValueItsCheckAcceptsAndShowsNoBox) {
  struct Geval {
    const char* waarom;
    TvalType soort;
    const char* getypt;  // nullptr: only entered
    bool bewaard;
  };
  const Geval gevallen[] = {
      {"a text", valTekst, "abc", true},
      {"a date", valDatumEE, "01022021", true},
      {"a date that does not exist", valDatumEE, "31132021", false},
      {"a number over the column's maximum", valPosInt, "5000", false},
      {"one day as a period, which asks to be confirmed", valPeriode, "0101-0101", false},
      {"only entered", valTekst, nullptr, true},
  };
  for (const Geval& gv : gevallen) {
    SCOPED_TRACE(gv.waarom);
    Scherm s;
    TKolomGrid* g = s.Grid(1, 1, gv.soort);
    if (gv.soort == valPosInt) g->Kolom(0).SetMaxValueStr("999");
    wtAlg32::TKorteTekst<20> tekst;
    std::int32_t getal = 7;
    if (gv.soort == valPosInt)
      wtAlg32::KoppelKolomGridInteger(0, 0, g, wtAlg32::TVariabele::Van(getal));
    else
      wtAlg32::KoppelKolomGridString(0, 0, g, wtAlg32::TVariabele::Van(tekst), 20);
    s.Toon();
    wtAlg32::ToonAlleVariabelen();
    Scherm::Focus(g);
    if (gv.getypt) {
      g->InplaceEditor()->selectAll();
      Scherm::Typ(g, QString::fromLatin1(gv.getypt));
    }
    EXPECT_EQ(g->Getypt(), gv.getypt != nullptr);
    EXPECT_EQ(g->BewaarZonderMelding(), gv.bewaard);
    QApplication::processEvents();
    EXPECT_TRUE(s.berichten.service.calls().empty()) << s.berichten.service.calls().front().text;
    EXPECT_EQ(g->HeeftGetypteInvoer(), !gv.bewaard);
    const bool gewijzigd = gv.soort == valPosInt ? getal != 7 : !tekst.get().empty();
    EXPECT_EQ(gewijzigd, gv.bewaard && gv.getypt) << "stored exactly when the check accepts what was typed";
    EXPECT_EQ(g->Getypt(), gv.getypt != nullptr) << "typed in, stored since or not";
  }
}

// The store the end takes the cell with runs the form's recalculation.
// Where that wants a box (a value it adjusts, an overflow, another failure)
// the box is not shown, the value is not kept and stays typed in its cell,
// and the return in memory is byte for byte what it was before the store,
// the change mark included; the grid does not send itself back to the cell
// either, since nobody is there. A recalculation that wants no box keeps
// the value and all it computed.
TEST(KolomGridDoorSysteem, AValueWhoseStoreWouldShowABoxIsNotKeptAndTheReturnStaysAsItWas) {
  namespace rd = returndata;
  enum class Reken { Stil, Melding, Overloop, Fout };
  struct Geval {
    const char* waarom;
    Reken reken;
  };
  const Geval gevallen[] = {
      {"the recalculation adjusts the value and says so", Reken::Melding},
      {"the recalculation overflows", Reken::Overloop},
      {"the recalculation fails otherwise", Reken::Fout},
      {"the recalculation wants no box", Reken::Stil},
  };
  const rd::TekstNr veld{5}, berekend{6};
  for (const Geval& gv : gevallen) {
    SCOPED_TRACE(gv.waarom);
    Scherm s;
    rd::ReturnData& aangifte = rd::aangifte();
    aangifte.AangifteTeksten.set(veld, "Jansen");
    aangifte.AangifteTeksten.set(berekend, "");
    TKolomGrid* g = s.Grid(1, 1, valTekst);
    wtAlg32::KoppelKolomGridString(0, 0, g, wtAlg32::TVariabele::Element(aangifte.AangifteTeksten, veld), 40);
    s.omgeving.form.bijWijziging = [&] {
      // As a page's recalculation: it writes beside the value, then wants
      // its box or fails.
      aangifte.AangifteTeksten.set(berekend, "berekend");
      aangifte.AangifteTellers.set(rd::TellerIndex{7}, 12345);
      switch (gv.reken) {
        case Reken::Melding:
          aangifte.AangifteTeksten.set(veld, "Aangepast");
          platform::messages().show("De waarde wordt aangepast", platform::MsgKind::Information, platform::mbOK, 0);
          break;
        case Reken::Overloop: throw platform::EIntOverflow();
        case Reken::Fout: throw EZylFouten("Fout bij het berekenen");
        case Reken::Stil: break;
      }
    };
    s.Toon();
    wtAlg32::ToonAlleVariabelen();
    Scherm::Focus(g);
    g->InplaceEditor()->selectAll();
    Scherm::Typ(g, "Pietersen");
    const rd::AangifteStand voor(aangifte);
    int terugNaarCel = 0;
    TelBerichten teller(g, wtAlg32::WM_TERUG_NAAR_CEL, terugNaarCel);
    InvoerAkkoord = true;
    const bool kept = gv.reken == Reken::Stil;
    EXPECT_EQ(g->BewaarZonderMelding(), kept);
    QApplication::processEvents();
    EXPECT_TRUE(s.berichten.service.calls().empty()) << s.berichten.service.calls().front().text;
    EXPECT_EQ(terugNaarCel, 0) << "the grid sent itself back to the cell";
    EXPECT_TRUE(InvoerAkkoord);
    EXPECT_EQ(g->HeeftGetypteInvoer(), !kept);
    EXPECT_EQ(Scherm::Ruw(g, 0, 0), "Pietersen") << "what was typed stays in the cell";
    if (kept) {
      EXPECT_EQ(aangifte.AangifteTeksten.get(veld), "Pietersen");
      EXPECT_EQ(aangifte.AangifteTeksten.get(berekend), "berekend");
      EXPECT_TRUE(GegevensGewijzigd);
    } else {
      EXPECT_TRUE(rd::AangifteStand(aangifte) == voor) << "the return is not as before the store";
      EXPECT_FALSE(GegevensGewijzigd);
    }
    s.omgeving.form.bijWijziging = nullptr;
  }
}

// What a window closed as with Cancel drops of the cell being typed in:
// typed text not stored that differs from what the cell held when the
// typing began. Text typed and erased again, or typed over with what the
// cell held, is no change, though the cell stays typed in.
TEST(KolomGridDoorSysteem, TheCellBeingTypedInDiffersOnlyWhileItsTextIsNotWhatItHeld) {
  Scherm s;
  TKolomGrid* g = s.Grid(1, 1, valTekst);
  wtAlg32::TKorteTekst<20> tekst;
  tekst.set("abc");
  wtAlg32::KoppelKolomGridString(0, 0, g, wtAlg32::TVariabele::Van(tekst), 20);
  s.Toon();
  wtAlg32::ToonAlleVariabelen();
  Scherm::Focus(g);
  ASSERT_NE(g->InplaceEditor(), nullptr);
  QWidget* e = g->InplaceEditor();
  EXPECT_FALSE(g->GetypteInvoerWijktAf()) << "only entered";
  QTest::keyClick(e, Qt::Key_End);
  QTest::keyClick(e, Qt::Key_D);
  EXPECT_TRUE(g->GetypteInvoerWijktAf()) << "a letter typed";
  QTest::keyClick(e, Qt::Key_Backspace);
  EXPECT_TRUE(g->HeeftGetypteInvoer());
  EXPECT_FALSE(g->GetypteInvoerWijktAf()) << "typed and erased again";
  g->InplaceEditor()->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  EXPECT_TRUE(g->GetypteInvoerWijktAf()) << "emptied";
  QTest::keyClicks(e, "abc");
  EXPECT_FALSE(g->GetypteInvoerWijktAf()) << "typed over with what it held";
  EXPECT_EQ(tekst.get(), "abc") << "nothing stored";
}

// A block pasted over cells is typed text too, stored at once.
TEST(KolomGridDoorSysteem, PastedTextCountsAsTyped) {
  Scherm s;
  TKolomGrid* g = s.Grid(1, 2, valTekst);
  std::vector<wtAlg32::TKorteTekst<20>> velden(2);
  for (int rij = 0; rij < 2; ++rij)
    wtAlg32::KoppelKolomGridString(0, rij, g, wtAlg32::TVariabele::Van(velden[static_cast<std::size_t>(rij)]), 20);
  s.Toon();
  wtAlg32::ToonAlleVariabelen();
  Scherm::Focus(g);
  ASSERT_FALSE(g->Getypt());
  ASSERT_TRUE(g->PlakTekst("xyz\r\nuvw\r\n", true));
  EXPECT_EQ(velden[1].get(), "uvw");
  EXPECT_TRUE(g->Getypt());
  EXPECT_FALSE(g->HeeftGetypteInvoer());
}
