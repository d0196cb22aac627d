// The print dialog's option grid: two yes/no cells bound to the return's
// print options, typed into by keys.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "dialogen_fixture.h"
#include "print/dialogs/afdrukdlg.h"
#include "print/dialogs/dialooggrid.h"
#include "print/output/qt/printerkeuze.h"
#include "platform/codec1252.h"
#include "returndata/records/returndata.h"
#include "ui/controls/varlist.h"
#include "foundation/valuekinds.h"

namespace {

class AfdrukOptiesTest : public DialoogTest {
 protected:
  void SetUp() override {
    DialoogTest::SetUp();
    returndata::WisAangifte();
    GegevensGewijzigd = false;
  }
  void TearDown() override {
    returndata::WisAangifte();
    GegevensGewijzigd = false;
    DialoogTest::TearDown();
  }
  returndata::ReturnData& rd = returndata::aangifte();
};

TEST_F(AfdrukOptiesTest, TheGridShowsTheStoredOptions) {
  rd.AangifteKeuzes.set(35, "j");
  rd.AangifteTeksten.set(140, "n");
  std::unique_ptr<TAfdrukDlg> dlg(MaakForm<TAfdrukDlg>(nullptr));
  TKolomGrid* grid = dlg->findChild<TKolomGrid*>("kgAfdrukOpties");
  ASSERT_EQ(grid, dlg->kgAfdrukOpties);
  EXPECT_EQ(grid->RijCount(), 2);
  EXPECT_EQ(grid->Kolom(0).Validatie(), valJN);
  EXPECT_EQ(dlg->kgAfdrukOpties->Tekst(0), "Ja");
  EXPECT_EQ(dlg->kgAfdrukOpties->Tekst(1), "Nee");
}

TEST_F(AfdrukOptiesTest, TypedOptionsAreStoredInTheReturnAsTheDocumentsReadThem) {
  std::unique_ptr<TAfdrukDlg> dlg(MaakForm<TAfdrukDlg>(nullptr));
  Toon(dlg.get());
  ASSERT_GT(wtAlg32::Varlijst->Count(), 1) << "the dialog bound its option rows when it was shown";

  Typ(dlg->kgAfdrukOpties, 0, "j", Qt::Key_Return);
  EXPECT_EQ(rd.AangifteKeuzes.get(35), "j");
  EXPECT_TRUE(GegevensGewijzigd) << "an option of the return changed";
  EXPECT_EQ(dlg->kgAfdrukOpties->Tekst(0), "Ja");

  Typ(dlg->kgAfdrukOpties, 1, "J", Qt::Key_Return);
  EXPECT_EQ(rd.AangifteTeksten.get(140), "j");
  Typ(dlg->kgAfdrukOpties, 1, "n", Qt::Key_Return);
  EXPECT_EQ(rd.AangifteTeksten.get(140), "n");

  // Only J and N are taken: another letter never reaches the cell.
  Typ(dlg->kgAfdrukOpties, 0, "x", Qt::Key_Return);
  EXPECT_EQ(rd.AangifteKeuzes.get(35), "");
  EXPECT_TRUE(Berichten().empty());
}

// A command clicked right after the typing finishes the cell first: with
// the focus still in the grid that stores the cell's "J" once more, in the
// check before the command, not in a full update. The documents still read
// the option as "j", on this run and on the next one.
TEST_F(AfdrukOptiesTest, AnOptionTypedJustBeforeAPrintCommandReachesTheDocuments) {
  std::vector<std::string> gelezen;
  ZetDocumentRoutine(TAfdrukDocument::Verkrijgers, [&gelezen] {
    gelezen.push_back(returndata::aangifte().AangifteKeuzes.get(35));
    PrintRegel("Verkrijgers");
    PrintBuffer();
  });
  std::unique_ptr<TAfdrukDlg> dlg(MaakForm<TAfdrukDlg>(nullptr));
  Toon(dlg.get());
  dlg->Vinkje(TAfdrukDocument::Verkrijgers)->setChecked(true);
  Typ(dlg->kgAfdrukOpties, 0, "j", Qt::Key_Return);
  ASSERT_TRUE(dlg->kgAfdrukOpties->isAncestorOf(QApplication::focusWidget()) ||
              QApplication::focusWidget() == dlg->kgAfdrukOpties)
      << "the cell keeps the focus, as after Enter in the real dialog";

  QTest::mouseClick(dlg->sbPDF, Qt::LeftButton);
  Wacht();
  QTest::mouseClick(dlg->sbPDF, Qt::LeftButton);
  Wacht();
  EXPECT_EQ(gelezen, (std::vector<std::string>{"j", "j"}));
  EXPECT_EQ(rd.AangifteKeuzes.get(35), "j");

  // Closing the dialog from the cell leaves the option as the documents
  // and the menu's print choices read it.
  Typ(dlg->kgAfdrukOpties, 1, "j", Qt::Key_unknown);
  QTest::mouseClick(dlg->spbTerug, Qt::LeftButton);
  Wacht();
  EXPECT_EQ(rd.AangifteTeksten.get(140), "j");
}

}  // namespace

namespace {

// The dialog's commands look like buttons: raised with a frame, one column
// of equal width, each caption whole.
TEST_F(AfdrukOptiesTest, TheCommandsAreFramedButtonsOfOneWidthWithWholeCaptions) {
  std::unique_ptr<TAfdrukDlg> dlg(MaakForm<TAfdrukDlg>(nullptr));
  Toon(dlg.get());
  const QToolButton* knoppen[] = {dlg->sbvoorbeeld, dlg->sbBestand, dlg->sbPDF,      dlg->sbPrinter,
                                  dlg->sbPrinterInst, dlg->sbOpMaak, dlg->sbHelp, dlg->spAllesSel,
                                  dlg->sbVerwijderVinkjes};
  for (const QToolButton* b : knoppen) {
    SCOPED_TRACE(b->objectName().toStdString());
    EXPECT_FALSE(b->autoRaise());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->width(), dlg->sbvoorbeeld->width());
    EXPECT_GE(b->width(), b->sizeHint().width());
    EXPECT_GE(b->height(), b->sizeHint().height());
  }
}

// Without a printer the printer settings say so instead of doing nothing.
TEST_F(AfdrukOptiesTest, ThePrinterSettingsWithoutAPrinterSaySo) {
  if (PrinterAanwezig()) GTEST_SKIP() << "this machine has a printer";
  std::unique_ptr<TAfdrukDlg> dlg(MaakForm<TAfdrukDlg>(nullptr));
  Toon(dlg.get());
  dlg->sbPrinterInst->click();
  EXPECT_EQ(Berichten(), (std::vector<std::string>{platform::W("Er is geen printer geïnstalleerd")}));
}

// A grid draws its left and top border on a strip a grid line outside
// it: the strip must lie inside the grid's parent, or those borders are
// cut away and the option boxes look open at the left and the top.
TEST_F(AfdrukOptiesTest, TheOptionBoxesShowAllFourBorders) {
  std::unique_ptr<TAfdrukDlg> dlg(MaakForm<TAfdrukDlg>(nullptr));
  Toon(dlg.get());
  for (TKolomGrid* grid : dlg->findChildren<TKolomGrid*>()) {
    SCOPED_TRACE(grid->objectName().toStdString());
    auto* rand = grid->parentWidget()->findChild<QWidget*>(QStringLiteral("BorderOf") + grid->objectName(),
                                                           Qt::FindDirectChildrenOnly);
    ASSERT_NE(rand, nullptr);
    EXPECT_TRUE(rand->isVisible());
    EXPECT_TRUE(grid->parentWidget()->rect().contains(rand->geometry()))
        << rand->x() << "," << rand->y() << " in " << grid->parentWidget()->width() << "x"
        << grid->parentWidget()->height();
    EXPECT_EQ(rand->geometry().topLeft(), grid->geometry().topLeft() - QPoint(1, 1) * grid->GridLineWidth());
    // The grid ends with its cells' right and bottom lines: the top and
    // left borders run no further than the cells.
    const int lijn = grid->GridLineWidth();
    int breedte = 0, hoogte = 0;
    for (int k = 0; k < grid->KolomCount(); ++k) breedte += grid->GetColWidths(k) + lijn;
    for (int r = 0; r < grid->RijCount(); ++r) hoogte += grid->GetRowHeights(r) + lijn;
    EXPECT_EQ(grid->size(), QSize(breedte, hoogte));
  }
}

}  // namespace
