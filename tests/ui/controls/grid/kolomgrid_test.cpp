#include "ui/controls/grid/kolomgrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "platform/beep.h"
#include "platform/messages.h"
#include "foundation/strtypes.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/zylgraphics.h"

namespace {

// A window with one one-cell column grid of the given kind and an edit after it.
struct EenCel {
  QWidget w;
  TKolomGrid* grid;
  QLineEdit* na;
  explicit EenCel(TvalType soort, int decs = 0) {
    w.resize(300, 120);
    grid = new TKolomGrid(&w);
    grid->setGeometry(10, 10, 200, 22);
    grid->Kolom(0).SetValidatie(soort);
    grid->Kolom(0).SetDecs(decs);
    grid->Loaded();
    na = new QLineEdit(&w);
    na->setGeometry(10, 60, 100, 20);
    w.show();
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w);
    grid->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  QLineEdit* Editor() const { return grid->InplaceEditor(); }
  void Typ(const QString& tekst) {
    QTest::keyClicks(Editor(), tekst);
  }
  // A key that types a character no key code names.
  void Teken(const QString& t) {
    QKeyEvent d(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, t);
    QApplication::sendEvent(Editor(), &d);
  }
  std::string Tekst() const { return platform::qt::fromQString(Editor()->text()); }
};

TEST(KolomGridTypen, EchteToetsenOpEenCel) {
  platform::ScopedCountingBeeper piep;
  platform::ScopedRecordingMessages berichten;
  {
    EenCel c(valPosInt);
    ASSERT_NE(c.Editor(), nullptr);
    c.Typ("1234567891");
    EXPECT_EQ(c.Tekst(), "123456789");
    EXPECT_EQ(piep.service.count(), 1);
    QTest::keyClick(c.Editor(), Qt::Key_Home);
    c.Typ("-");
    EXPECT_EQ(c.Tekst(), "123456789");
    EXPECT_EQ(piep.service.count(), 2);
  }
  piep.service.clear();
  {
    EenCel c(valInt);
    c.Typ("-123456789");
    EXPECT_EQ(c.Tekst(), "-123456789");
    c.Typ("1");
    EXPECT_EQ(c.Tekst(), "-123456789");
    EXPECT_EQ(piep.service.count(), 1);
  }
  piep.service.clear();
  {
    EenCel c(valExt, 2);
    c.Typ("12345678901.23");
    EXPECT_EQ(c.Tekst(), "12345678901,23");
    QTest::keyClick(c.Editor(), Qt::Key_Home);
    c.Typ("-");  // the fifteenth character
    EXPECT_EQ(c.Tekst(), "-12345678901,23");
    QTest::keyClick(c.Editor(), Qt::Key_End);
    c.Typ("4");
    EXPECT_EQ(c.Tekst(), "-12345678901,23");
    EXPECT_EQ(piep.service.count(), 1);
  }
  {
    EenCel c(valJN);
    c.Typ("jn");
    EXPECT_EQ(c.Tekst(), "N");
    QTest::keyClick(c.Editor(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(c.grid->Cells(0, 0), "Nee");
  }
  piep.service.clear();
  {
    EenCel c(valPeriode);
    QTest::keyClick(c.Editor(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(c.Tekst(), "01/01-31/12");
    EXPECT_EQ(piep.service.count(), 0);
  }
  {
    EenCel c(valTekst);
    QTest::keyClick(c.Editor(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(piep.service.count(), 1);
    c.Teken(QString::fromUtf8("é"));
    EXPECT_EQ(c.Tekst(), "e");
    c.Teken(QString::fromUtf8("\u4e2d"));  // no Windows-1252 form
    EXPECT_EQ(c.Tekst(), "e");
    EXPECT_EQ(piep.service.count(), 2);
  }
}

TEST(KolomGrid, WaardeInCelEnDisplayNul) {
  QWidget w;
  auto* g = new TKolomGrid(&w);
  g->SetKolomCount(2);
  g->Kolom(0).SetValidatie(valTekst);
  g->Kolom(1).SetValidatie(valExt);
  g->Kolom(1).SetDecs(2);
  try {
    g->ZetIntegerInCel(0, 0, 5);
    ADD_FAILURE() << "no error";
  } catch (const EGridFout& e) {
    EXPECT_STREQ(e.what(), "Type fout bij het brengen van waarden naar scherm.");
  }
  TWaardeRec nul;
  nul.Soort = valExt;
  nul.Bedrag = 0;
  g->ZetWaardeInCel(1, 0, nul);
  EXPECT_EQ(StrTypes::Trim(g->Cells(1, 0)), "");
  g->SetDisplayNul(1, true);
  g->ZetWaardeInCel(1, 0, nul);
  EXPECT_EQ(StrTypes::Trim(g->Cells(1, 0)), "0,00");
  TWaardeRec bedrag;
  bedrag.Soort = valExt;
  bedrag.Bedrag = 1234.5L;
  g->ZetWaardeInCel(1, 0, bedrag);
  EXPECT_EQ(StrTypes::Trim(g->Cells(1, 0)), "1.234,50");
}

TEST(KolomGrid, BindingsIndex) {
  QWidget w;
  auto* g = new TKolomGrid(&w);
  g->SetKolomCount(3);
  g->SetRijCount(5);
  g->SetItemOffset(10);
  EXPECT_EQ(g->GetVarIndex(2, 4), 24);  // 10 + 4 x 3 + 2
  g->SetNummerStyle(wtAlg32::TNummerStyle::nsVert);
  g->Kolom(2).SetVertOffset(100);
  EXPECT_EQ(g->GetVarIndex(2, 4), 114);
}

TEST(KolomGrid, MatenEnGebondenLabels) {
  QWidget w;
  w.resize(600, 300);
  auto* g = new TKolomGrid(&w);
  g->setGeometry(20, 30, 100, 20);
  g->SetKolomCount(2);
  g->SetKolomCountShow(2);
  g->SetFixedRows(1);
  g->Kolom(0).SetValidatie(valPosInt);
  g->Kolom(1).SetValidatie(valJN);
  g->Kolom(1).SetKopRegel("Een lange kopregel");
  auto* label = new TCalcLabel(&w);
  label->SetKolomGrid(g);
  label->SetKolomNr(0);
  label->setGeometry(0, 200, 10, 20);
  auto* lijn = new TZylLijn(&w);
  lijn->SetKolomGrid(g);
  lijn->SetKolomNr(1);
  lijn->setGeometry(0, 250, 10, 5);
  g->Loaded();
  const int lw = g->GridLineWidth();
  const QFontMetrics cel(g->font());
  const QFontMetrics kop(g->FixedFont());
  const int w0 = cel.horizontalAdvance(QString("-") + QString(g->Kolom(0).TekenKars(), '9')) + 2 * (lw + 2);
  const int w1 = kop.horizontalAdvance("Een lange kopregel") + 2 * (lw + 2);
  ASSERT_GT(kop.horizontalAdvance("Een lange kopregel"), cel.horizontalAdvance("Nee"));
  EXPECT_EQ(g->GetColWidths(0), w0);
  EXPECT_EQ(g->GetColWidths(1), w1);
  EXPECT_EQ(g->width(), lw + w0 + lw + w1 + lw);
  EXPECT_EQ(label->HetType(), valPosInt);
  EXPECT_EQ(label->Eind(), 20 + lw + w0 - lw);
  EXPECT_EQ(lijn->x(), 20 + lw + w0 + lw + 2);
  EXPECT_EQ(lijn->width(), w1 - lw - 4);
  // The header of a number column is right-aligned to TekenKars + 1.
  EXPECT_EQ(g->Cells(0, 0), std::string(static_cast<std::size_t>(g->Kolom(0).TekenKars() + 1), ' '));
  delete g;
  EXPECT_EQ(label->KolomGrid(), nullptr);
  EXPECT_EQ(label->KolomNr(), -1);
  EXPECT_EQ(lijn->KolomGrid(), nullptr);
  EXPECT_EQ(lijn->KolomNr(), -1);
}

TEST(KolomGrid, GeheelAlleenLezen) {
  platform::ScopedRecordingMessages berichten;
  EenCel c(valPosInt);
  QTest::keyClick(c.Editor(), Qt::Key_Tab);
  QApplication::processEvents();
  c.grid->SetKolomReadonly(0, true);
  EXPECT_TRUE(c.grid->AlleKolommenReadonly());
  EXPECT_FALSE(c.grid->IsInvoerbaar());
  EXPECT_EQ(c.grid->VerlaatCelNummer(-1, -1), 0);
  EXPECT_TRUE(berichten.service.calls().empty());
  c.grid->ZetAlleenLezen(false);  // unchanged
  c.grid->SetKolomReadonly(0, false);
  EXPECT_FALSE(c.grid->AlleKolommenReadonly());
  c.grid->ZetAlleenLezen(true);
  EXPECT_TRUE(c.grid->AlleKolommenReadonly());
  c.grid->SetNegeerAlleenLezen(true);
  EXPECT_FALSE(c.grid->AlleKolommenReadonly());
}

}  // namespace
