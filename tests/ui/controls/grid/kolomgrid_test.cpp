/*
 * Drives the column grid with key events in a real window and checks what a cell accepts while
 * typing, how values are shown, how the grid sizes itself and what happens when a cell is left.
 * EenCel offers one unbound cell; GebondenRij binds three cells to its own variables, so that a
 * test can compare the text on screen with the value stored. A cell is left with a key or by
 * calling VerlaatCelNummer, whose result 0 lets the cell go, while the refusals tested here keep
 * the cursor in place and the variable as it was. Recorders take the place of message boxes and
 * beeps. InvoerAkkoord is shared by all grids, so tests that watch it fall set it to true first.
 */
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
#include "platform/errors.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/grid/celregels.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/zylgraphics.h"
#include "../bindingfakes.h"

namespace {

// A window with one one-cell column grid of the given kind and an edit after it.
struct EenCel {
  // The window owns the grid and the edit as their Qt parent, so the two raw pointers are valid as
  // long as w lives and need no delete.
  QWidget w;
  TKolomGrid* grid;
  QLineEdit* na;
  explicit EenCel(TvalType soort, int decs = 0) {
    w.resize(300, 120);
    grid = new TKolomGrid(&w);
    grid->setGeometry(10, 10, 200, 22);
    grid->Kolom(0).SetValidatie(soort);
    grid->Kolom(0).SetDecs(decs);
    // Kind and decimals are set before Loaded, so the grid finishes its setup with the column
    // already described.
    grid->Loaded();
    na = new QLineEdit(&w);
    na->setGeometry(10, 60, 100, 20);
    w.show();
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w);
    // Keys are sent to the cell's editor, so the grid takes the focus and the pending events run
    // before a test asks for Editor().
    grid->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  QLineEdit* Editor() const { return grid->InplaceEditor(); }
  void Typ(const QString& tekst) {
    QTest::keyClicks(Editor(), tekst);
  }
  // A key that types a character no key code names.
  void Teken(const QString& t) {
    // The event carries the character only as text. Since sendEvent delivers at once and does not
    // take ownership, the event can live on the stack and the editor has handled it on return.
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
    // Nine digits fit this kind of cell: the tenth, the 1, is dropped with one beep.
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
    // The sign does not use up one of the nine digits, so ten characters stand here before the
    // next digit is refused.
    c.Typ("-123456789");
    EXPECT_EQ(c.Tekst(), "-123456789");
    c.Typ("1");
    EXPECT_EQ(c.Tekst(), "-123456789");
    EXPECT_EQ(piep.service.count(), 1);
  }
  piep.service.clear();
  {
    EenCel c(valExt, 2);
    // The typed point becomes a decimal comma. Eleven digits, the comma and two decimals make
    // fourteen characters, which leaves room for the minus.
    c.Typ("12345678901.23");
    EXPECT_EQ(c.Tekst(), "12345678901,23");
    QTest::keyClick(c.Editor(), Qt::Key_Home);
    c.Typ("-");  // the fifteenth character
    EXPECT_EQ(c.Tekst(), "-12345678901,23");
    QTest::keyClick(c.Editor(), Qt::Key_End);
    // This would be a third decimal and a sixteenth character; it is refused with the only beep of
    // this block.
    c.Typ("4");
    EXPECT_EQ(c.Tekst(), "-12345678901,23");
    EXPECT_EQ(piep.service.count(), 1);
  }
  {
    EenCel c(valJN);
    // The second letter replaces the first instead of following it, and is shown as a capital.
    c.Typ("jn");
    EXPECT_EQ(c.Tekst(), "N");
    // Leaving the cell turns the single letter into the whole word.
    QTest::keyClick(c.Editor(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(c.grid->Cells(0, 0), "Nee");
  }
  piep.service.clear();
  {
    EenCel c(valPeriode);
    // Ctrl+J fills a period cell with the whole year; in the text cell below, the same key only
    // beeps.
    QTest::keyClick(c.Editor(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(c.Tekst(), "01/01-31/12");
    EXPECT_EQ(piep.service.count(), 0);
  }
  {
    EenCel c(valTekst);
    QTest::keyClick(c.Editor(), Qt::Key_J, Qt::ControlModifier);
    // The count is not cleared before this block: the period block ended at 0, so this beep comes
    // from Ctrl+J.
    EXPECT_EQ(piep.service.count(), 1);
    // The accent is dropped without a beep, as the total of 2 at the end confirms: one for Ctrl+J
    // and one for the character that has no form.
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
    // Column 0 holds text, so bringing an integer to it must throw; the next line is reached only
    // when it does not.
    g->ZetIntegerInCel(0, 0, 5);
    ADD_FAILURE() << "no error";
  } catch (const EGridFout& e) {
    EXPECT_STREQ(e.what(), "Type fout bij het brengen van waarden naar scherm.");
  }
  TWaardeRec nul;
  nul.Soort = valExt;
  nul.Bedrag = 0;
  g->ZetWaardeInCel(1, 0, nul);
  // A zero amount leaves the cell blank by default. Trim takes off the blanks that pad an amount.
  EXPECT_EQ(StrTypes::Trim(g->Cells(1, 0)), "");
  g->SetDisplayNul(1, true);
  // The value is brought in again after the setting changes, and the same zero now gives "0,00".
  g->ZetWaardeInCel(1, 0, nul);
  EXPECT_EQ(StrTypes::Trim(g->Cells(1, 0)), "0,00");
  TWaardeRec bedrag;
  bedrag.Soort = valExt;
  bedrag.Bedrag = 1234.5L;
  g->ZetWaardeInCel(1, 0, bedrag);
  // The amount gets a point between thousands, a decimal comma, and a zero to fill its two
  // decimals.
  EXPECT_EQ(StrTypes::Trim(g->Cells(1, 0)), "1.234,50");
}

TEST(KolomGrid, BindingsIndex) {
  QWidget w;
  auto* g = new TKolomGrid(&w);
  g->SetKolomCount(3);
  g->SetRijCount(5);
  g->SetItemOffset(10);
  EXPECT_EQ(g->GetVarIndex(2, 4), 24);  // 10 + 4 x 3 + 2
  // Numbered downwards, the column's own offset replaces the count of cells per row: 10 + 100 +
  // row 4 = 114.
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
  // The label and the line are coupled to their columns before this call, since the checks below
  // expect them to be placed along with the grid's own measures.
  g->Loaded();
  const int lw = g->GridLineWidth();
  const QFontMetrics cel(g->font());
  const QFontMetrics kop(g->FixedFont());
  // Room for a minus and TekenKars nines, with a line width and 2 pixels on either side.
  const int w0 = cel.horizontalAdvance(QString("-") + QString(g->Kolom(0).TekenKars(), '9')) + 2 * (lw + 2);
  const int w1 = kop.horizontalAdvance("Een lange kopregel") + 2 * (lw + 2);
  // The column takes the wider of header and contents; w1 is the right expectation only if the
  // header wins.
  ASSERT_GT(kop.horizontalAdvance("Een lange kopregel"), cel.horizontalAdvance("Nee"));
  EXPECT_EQ(g->GetColWidths(0), w0);
  EXPECT_EQ(g->GetColWidths(1), w1);
  // Two columns have three lines: left, between and right.
  EXPECT_EQ(g->width(), lw + w0 + lw + w1 + lw);
  EXPECT_EQ(label->HetType(), valPosInt);
  EXPECT_EQ(label->Eind(), 20 + lw + w0 - lw);
  // The line starts 2 pixels inside column 1, whose left edge lies after the grid's x of 20, the
  // first line, column 0 and the line between.
  EXPECT_EQ(lijn->x(), 20 + lw + w0 + lw + 2);
  EXPECT_EQ(lijn->width(), w1 - lw - 4);
  // The header of a number column is right-aligned to TekenKars + 1.
  EXPECT_EQ(g->Cells(0, 0), std::string(static_cast<std::size_t>(g->Kolom(0).TekenKars() + 1), ' '));
  // The grid goes before its window here. The label and the line live on, so they must drop their
  // pointer to it and fall back to column -1.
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
  // With nothing left to enter, leaving the cell succeeds without a check or a message.
  EXPECT_EQ(c.grid->VerlaatCelNummer(-1, -1), 0);
  EXPECT_TRUE(berichten.service.calls().empty());
  c.grid->ZetAlleenLezen(false);  // unchanged
  c.grid->SetKolomReadonly(0, false);
  EXPECT_FALSE(c.grid->AlleKolommenReadonly());
  // The switch for the whole grid makes every column count as read-only, although column 0 was
  // just released.
  c.grid->ZetAlleenLezen(true);
  EXPECT_TRUE(c.grid->AlleKolommenReadonly());
  // Ignoring wins over the switch, which is still on at this point.
  c.grid->SetNegeerAlleenLezen(true);
  EXPECT_FALSE(c.grid->AlleKolommenReadonly());
}

// A bound row of three cells over a recording current form: a date (dd/mm/jj)
// and a period, each bound to a short string of the form's own, and a
// positive number bound to a counter; an edit after the grid.
struct GebondenRij {
  // Members are built in this order and destroyed in reverse, so the form environment and the
  // message recorder exist before the window and outlast it.
  bindingtest::BindingOmgeving omg;
  platform::ScopedRecordingMessages berichten;
  QWidget w;
  TKolomGrid* grid;
  QLineEdit* na;
  wtAlg32::TKorteTekst<10> datum;
  wtAlg32::TKorteTekst<11> periode;
  std::int32_t getal = 7;
  GebondenRij() {
    datum.set("010595");
    w.resize(500, 120);
    grid = new TKolomGrid(&w);
    grid->setGeometry(10, 10, 400, 22);
    grid->SetKolomCount(3);
    grid->Kolom(0).SetValidatie(valDatum);
    grid->Kolom(1).SetValidatie(valPeriode);
    grid->Kolom(2).SetValidatie(valPosInt);
    grid->Loaded();
    na = new QLineEdit(&w);
    na->setGeometry(10, 60, 100, 20);
    // The last number matches the capacity of the bound string: 10 for the date and 11 for the
    // period, which is the length of "01/01-31/12".
    wtAlg32::KoppelKolomGridString(0, 0, grid, wtAlg32::TVariabele::Van(datum), 10);
    wtAlg32::KoppelKolomGridString(1, 0, grid, wtAlg32::TVariabele::Van(periode), 11);
    wtAlg32::KoppelKolomGridInteger(2, 0, grid, wtAlg32::TVariabele::Van(getal));
    // Brings the variables to the cells, so it comes after the bindings and after datum has its
    // value.
    wtAlg32::ToonAlleVariabelen();
    w.show();
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w);
    grid->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  QLineEdit* Editor() const { return grid->InplaceEditor(); }
  // Goes to a column of the row the way a user does, with Tab.
  void NaarKolom(int k) {
    // Each Tab leaves a cell and has it checked. A refused cell would hold the cursor and this
    // loop would not end, so the cells passed must contain values their columns accept.
    while (grid->Col() < k) {
      QTest::keyClick(Editor(), Qt::Key_Tab);
      QApplication::processEvents();
    }
  }
  // Empties and fills the cell with keys, so the new text passes the editor's checks per character
  // as a user's typing does.
  void Vervang(const QString& tekst) {
    Editor()->selectAll();
    QTest::keyClick(Editor(), Qt::Key_Delete);
    QTest::keyClicks(Editor(), tekst);
  }
  std::vector<platform::RecordingMessageService::Call> Meldingen() const { return berichten.service.calls(); }
};

TEST(KolomGridVerlaten, EenOngeldigeDatumGeeftEenMeldingEnDeCursorKomtTerug) {
  GebondenRij r;
  ASSERT_EQ(r.grid->Col(), 0);
  r.Vervang("310295");  // 31 February
  // Set to true beforehand, so the false found below can only come from the refusal.
  InvoerAkkoord = true;
  QTest::keyClick(r.Editor(), Qt::Key_Tab);
  QApplication::processEvents();
  const auto m = r.Meldingen();
  ASSERT_EQ(m.size(), 1u);
  // With rfind searching from position 0, a result of 0 means the message starts with this text.
  EXPECT_EQ(m[0].text.rfind(KolSGrid::FoutMelding(2, ""), 0), 0u) << m[0].text;
  EXPECT_EQ(m[0].kind, platform::MsgKind::Warning);
  EXPECT_EQ(r.grid->Col(), 0);
  EXPECT_EQ(r.grid->Row(), 0);
  EXPECT_TRUE(QApplication::focusWidget() == r.Editor() || QApplication::focusWidget() == r.grid);
  EXPECT_FALSE(InvoerAkkoord);
  EXPECT_EQ(r.datum.get(), "010595");
  EXPECT_EQ(r.grid->Cells(0, 0), "310295");  // the rejected raw text stays
  // A refused value is not stored, so the form hears of no change.
  EXPECT_EQ(r.omg.form.Aantal1428(), 0);
}

TEST(KolomGridVerlaten, DePeriodeVanEenDag) {
  struct Geval {
    const char* getypt;
    int antwoord;  // 0: no question expected
    std::size_t meldingen;
    const char* opgeslagen;
    int kolomNaTab;
  };
  const Geval gevallen[] = {
      {"0101-0101", platform::mrNo, 1, "", 1},      // No: result 3, back, no further box
      {"0101-0101", platform::mrYes, 1, "0101-0101", 2},  // Yes: stored
      {"01/01-01/01", 0, 0, "0101-0101", 2},        // with slashes: no question
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.getypt);
    GebondenRij r;
    r.NaarKolom(1);
    // The answer has to be ready before the cell is left, because the question is asked during the
    // leave.
    if (g.antwoord != 0) r.berichten.service.answer(g.antwoord);
    r.Vervang(g.getypt);
    if (g.antwoord == platform::mrNo) {
      // The check itself: result 3 and the question only.
      EXPECT_EQ(r.grid->VerlaatCelNummer(-1, -1), 3);
    } else {
      QTest::keyClick(r.Editor(), Qt::Key_Tab);
    }
    QApplication::processEvents();
    const auto m = r.Meldingen();
    ASSERT_EQ(m.size(), g.meldingen);
    if (!m.empty()) {
      EXPECT_EQ(m[0].kind, platform::MsgKind::Confirmation);
      EXPECT_NE(m[0].text.find("maar 1 dag"), std::string::npos);
    }
    // The text with slashes is stored without them, so both ways of typing end in the same
    // "0101-0101".
    EXPECT_EQ(r.periode.get(), g.opgeslagen);
    EXPECT_EQ(r.grid->Col(), g.kolomNaTab);
  }
}

// Takes the No answer along the user's route, with Tab, where the test above asks the check
// directly for its result.
TEST(KolomGridVerlaten, DePeriodeVanEenDagNeeMetTab) {
  GebondenRij r;
  r.NaarKolom(1);
  r.berichten.service.answer(platform::mrNo);
  r.Vervang("0101-0101");
  QTest::keyClick(r.Editor(), Qt::Key_Tab);
  QApplication::processEvents();
  ASSERT_EQ(r.Meldingen().size(), 1u);  // the question, no warning after it
  EXPECT_EQ(r.grid->Col(), 1);
  EXPECT_FALSE(InvoerAkkoord);
  EXPECT_EQ(r.periode.get(), "");
}

TEST(KolomGridVerlaten, EenWeigeringVanOnExitFieldGeeftMelding10) {
  GebondenRij r;
  std::string gezien;
  // The hook answers through kan, which it sets to false for "13" alone; gezien shows that it
  // receives the text as typed.
  r.grid->OnExitField = [&](QObject*, const std::string& tekst, bool& kan) {
    gezien = tekst;
    kan = tekst != "13";
  };
  r.NaarKolom(2);
  r.Vervang("13");
  EXPECT_EQ(r.grid->VerlaatCelNummer(-1, -1), 10);
  QApplication::processEvents();
  auto m = r.Meldingen();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].text.rfind("Voldoet niet aan extra validatie", 0), 0u) << m[0].text;
  EXPECT_EQ(gezien, "13");
  EXPECT_EQ(r.getal, 7);
  EXPECT_EQ(r.grid->Col(), 2);
  // A text the extra check accepts is stored.
  r.Vervang("14");
  EXPECT_EQ(r.grid->VerlaatCelNummer(-1, -1), 0);
  EXPECT_EQ(r.getal, 14);
  // Still the one message of the refused "13": storing 14 adds none.
  EXPECT_EQ(r.Meldingen().size(), 1u);
}

TEST(KolomGridVerlaten, EenOverloopInDeBijwerkingGeeftDeVorigeWaardeTerug) {
  // Both orders matter: loading the controls in mid-store writes the cells again while the
  // variable still holds the new 99, which may not disturb putting back the old 7.
  for (const bool herladen : {false, true}) {
    SCOPED_TRACE(herladen ? "the update cycle loads the controls before it overflows" : "it overflows at once");
    GebondenRij r;
    int overlopen = 0;
    std::int32_t gezienTijdensBijwerking = 0;
    r.omg.form.bijWijziging = [&] {
      gezienTijdensBijwerking = r.getal;
      ++overlopen;
      if (herladen) wtAlg32::ToonAlleVariabelen();
      throw platform::EIntOverflow();
    };
    r.NaarKolom(2);
    r.Vervang("99");
    InvoerAkkoord = true;
    EXPECT_EQ(r.grid->VerlaatCelNummer(-1, -1), 10);
    QApplication::processEvents();
    // One run only: putting the old value back does not start the update cycle again.
    EXPECT_EQ(overlopen, 1);
    EXPECT_EQ(gezienTijdensBijwerking, 99);  // the update cycle saw the new value
    EXPECT_EQ(r.getal, 7);                   // and the variable has its old bytes back
    const auto m = r.Meldingen();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].text.rfind("Er is een rekenfout opgetreden", 0), 0u) << m[0].text;
    EXPECT_EQ(m[0].kind, platform::MsgKind::Error);
    EXPECT_FALSE(InvoerAkkoord);
    EXPECT_EQ(r.grid->Col(), 2);
    // The typed text stays for another try, although the variable is back at 7.
    EXPECT_EQ(r.grid->Cells(2, 0), "99");
    // Once the cycle runs again the same text is stored.
    r.omg.form.bijWijziging = nullptr;
    // No key was pressed since the refusal, so the cell must still count as changed for 99 to be
    // stored now.
    EXPECT_EQ(r.grid->VerlaatCelNummer(-1, -1), 0);
    EXPECT_EQ(r.getal, 99);
  }
}

TEST(KolomGridVerlaten, EenAfgewezenCelInEenLaterRijKomtTerug) {
  // The cell travels whole in message 1426: a rejected cell on data row 300
  // is found again (a byte would have carried row 44).
  bindingtest::BindingOmgeving omg;
  platform::ScopedRecordingMessages berichten;
  QWidget w;
  w.resize(300, 300);
  auto* grid = new TKolomGrid(&w);
  grid->setGeometry(10, 10, 200, 200);
  grid->Kolom(0).SetValidatie(valDatum);
  grid->SetRijCount(310);
  grid->SetRijCountShow(5);
  grid->Loaded();
  // Sized once for all rows, because each binding refers to an element: a vector that grew later
  // could move them.
  std::vector<wtAlg32::TKorteTekst<10>> datums(310);
  for (int rij = 0; rij < 310; ++rij)
    wtAlg32::KoppelKolomGridString(0, rij, grid, wtAlg32::TVariabele::Van(datums[static_cast<std::size_t>(rij)]), 10);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  grid->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  // Jumps straight to the row, far outside the five shown, without walking through the cells
  // between.
  grid->GaNaarCel(0, 300);
  ASSERT_EQ(grid->Row(), 300);
  grid->InplaceEditor()->setText("310295");
  // Up would go to row 299, but 31 February is refused and the cursor must return to row 300.
  QTest::keyClick(grid->InplaceEditor(), Qt::Key_Up);
  QApplication::processEvents();
  EXPECT_EQ(grid->Row(), 300);
  EXPECT_EQ(berichten.service.calls().size(), 1u);
  // The refused date did not reach the variable bound to this row.
  EXPECT_EQ(datums[300].get(), "");
}

}  // namespace
