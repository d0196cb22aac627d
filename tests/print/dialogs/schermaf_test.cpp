// The page preview with fake documents of known page counts: page and
// document stepping by buttons, keys and the wheel, the labels, zoom.
#include <QGraphicsView>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "dialogen_fixture.h"
#include "print/dialogs/schermaf.h"
#include "print/output/metrieken.h"
#include "print/output/opnamedoel.h"

namespace {

using D = TAfdrukDocument;

// Drives the real preview form and reads its state back through the labels. A test first gives the
// fake documents their page counts, then calls Open, which rebuilds the shared selection and the
// form, and then sends clicks, keys or wheel events and compares Stand. The selection, Doel,
// ZoomPercentage and the registered output targets live outside the fixture, so SetUp and Open put
// them in a known state first.
class SchermAfTest : public DialoogTest {
 protected:
  void SetUp() override {
    DialoogTest::SetUp();
    // Target 0 is the one Open selects through Doel, so the pages of the preview end up in this
    // recorder.
    ZetUitvoerDoel(0, &opname);
    ZoomPercentage = 100;
  }
  // Selects the documents by their preview numbers (9: the business
  // option) and opens the preview.
  void Open(std::initializer_list<int> vlaggen) {
    // The reference is to shared state, so assigning a fresh selection also drops the flags and
    // Huidig of an earlier test.
    TVoorbeeldSelectie& s = VoorbeeldSelectie();
    s = TVoorbeeldSelectie{};
    for (int v : vlaggen) s.Vlag[static_cast<std::size_t>(v)] = true;
    // The lowest selected number from 1 to 8 becomes the current one: {1, 6, 7, 8} gives 1. Number
    // 9 is outside the loop and can never become current.
    for (int i = 1; i <= 8 && s.Huidig == 0; ++i)
      if (s.Vlag[static_cast<std::size_t>(i)]) s.Huidig = i;
    Doel = 0;
    voorbeeld.reset(MaakForm<TfrmErfSchermAf>(nullptr));
  }
  // Joins both labels into one string: "2/3 doc 1/2" is page 2 of 3 in the first of two documents.
  std::string Stand() const {
    return voorbeeld->LHuidigNum->text().toStdString() + " doc " +
           voorbeeld->LLaatsteNum->text().toStdString();
  }
  TOpnameUitvoer opname;
  // Declared after the recorder, so the form is destroyed first.
  std::unique_ptr<TfrmErfSchermAf> voorbeeld;
};

TEST_F(SchermAfTest, OneDocumentOfThreePages) {
  Documentpaginas(D::Aangifte, 3);
  Open({1});
  EXPECT_EQ(Stand(), "1/3 doc 1/1");
  EXPECT_FALSE(voorbeeld->spbVorige->isEnabled());
  EXPECT_TRUE(voorbeeld->spbVolgende->isEnabled());
  EXPECT_EQ(voorbeeld->Printen1->text(), "&Printen");
  // With a single document there is nothing to choose between, so the second print button stays
  // disabled; the next test has two documents and expects it enabled.
  EXPECT_FALSE(voorbeeld->Printen2->isEnabled());
  QTest::mouseClick(voorbeeld->spbVolgende, Qt::LeftButton);
  EXPECT_EQ(Stand(), "2/3 doc 1/1");
  EXPECT_TRUE(voorbeeld->spbVorige->isEnabled());
  QTest::mouseClick(voorbeeld->spbVolgende, Qt::LeftButton);
  EXPECT_EQ(Stand(), "3/3 doc 1/1");
  EXPECT_FALSE(voorbeeld->spbVolgende->isEnabled());
  EXPECT_EQ(ToonPagina, 3);
}

TEST_F(SchermAfTest, SteppingAcrossDocuments) {
  Documentpaginas(D::Aangifte, 2);
  Documentpaginas(D::Verkrijgers, 2);
  // The label counts positions within the selection, not preview numbers: number 3 shows as
  // document 2/2.
  Open({1, 3});
  EXPECT_EQ(Stand(), "1/2 doc 1/2");
  EXPECT_EQ(voorbeeld->Printen1->text(), "alles &Printen");
  EXPECT_TRUE(voorbeeld->Printen2->isEnabled());
  QTest::mouseClick(voorbeeld->spbVolgende, Qt::LeftButton);
  EXPECT_EQ(Stand(), "2/2 doc 1/2");
  EXPECT_TRUE(voorbeeld->spbVolgende->isEnabled()) << "a next document";
  QTest::mouseClick(voorbeeld->spbVolgende, Qt::LeftButton);
  EXPECT_EQ(Stand(), "1/2 doc 2/2");
  EXPECT_EQ(log.back(), "doc:Verkrijgers");
  // Back from page 1 of the second: page 1 (not the last) of the first.
  QTest::mouseClick(voorbeeld->spbVorige, Qt::LeftButton);
  EXPECT_EQ(Stand(), "1/2 doc 1/2");
  EXPECT_EQ(log.back(), "doc:Aangiftebiljet");
}

TEST_F(SchermAfTest, BusinessOptionIsNoDocument) {
  Documentpaginas(D::Overig, 1);
  bool rekenhulpen = false;
  // The callback captures a local by reference, so it is unregistered at the end of the test,
  // before that local disappears.
  ZetRekenhulpenSchakelaar([&rekenhulpen](bool aan) { rekenhulpen = aan; });
  Open({4, 9});
  EXPECT_EQ(Stand(), "1/1 doc 1/1");
  EXPECT_FALSE(voorbeeld->spbVolgende->isEnabled());
  EXPECT_TRUE(rekenhulpen);
  ZetRekenhulpenSchakelaar(nullptr);
}

TEST_F(SchermAfTest, KeysAndWheel) {
  Documentpaginas(D::Aangifte, 2);
  Documentpaginas(D::VA, 1);
  Open({1, 7});
  voorbeeld->show();
  QApplication::processEvents();
  // The key goes to a button, so paging has to work while a child widget of the form receives the
  // keyboard input.
  QTest::keyClick(voorbeeld->spbVolgende, Qt::Key_PageDown);
  EXPECT_EQ(Stand(), "2/2 doc 1/2");
  QTest::keyClick(voorbeeld->spbVolgende, Qt::Key_PageUp);
  EXPECT_EQ(Stand(), "1/2 doc 1/2");
  // The page fits the view: the wheel cannot scroll, so it turns pages.
  QGraphicsView* beeld = voorbeeld->Voorbeeld()->findChild<QGraphicsView*>();
  ASSERT_NE(beeld, nullptr);
  // An empty range forces the case without scrolling, whatever size the window got.
  beeld->verticalScrollBar()->setRange(0, 0);
  // One wheel notch is 120; a negative delta pages forward. The event goes to the viewport, where
  // a scroll area receives its wheel input, and sendEvent returns only after handling, so Stand
  // can be read at once.
  const auto wiel = [beeld](int delta) {
    const QPointF p(10, 10);
    QWheelEvent e(p, beeld->viewport()->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(beeld->viewport(), &e);
  };
  wiel(-120);
  EXPECT_EQ(Stand(), "2/2 doc 1/2");
  wiel(-120);
  EXPECT_EQ(Stand(), "1/1 doc 2/2");
  EXPECT_EQ(log.back(), "doc:VA");
  // Going back lands on page 1 of the two-page document, the same rule as for the button.
  wiel(120);
  EXPECT_EQ(Stand(), "1/2 doc 1/2");
}

TEST_F(SchermAfTest, ZoomSteps) {
  Documentpaginas(D::Aangifte, 1);
  Open({1});
  std::vector<int> stappen;
  for (int i = 0; i < 3; ++i) {
    QTest::mouseClick(voorbeeld->spbVerkleinen, Qt::LeftButton);
    stappen.push_back(ZoomPercentage);
  }
  QTest::mouseClick(voorbeeld->spbSchaal100, Qt::LeftButton);
  stappen.push_back(ZoomPercentage);
  // Each step down takes 90% and drops the fraction: 81 gives 72.9, kept as 72. The scale button
  // then sets exactly 100, which stepping up from 72 would miss (80, 88, 97).
  EXPECT_EQ(stappen, (std::vector<int>{90, 81, 72, 100}));
  stappen.clear();
  for (int i = 0; i < 3; ++i) {
    QTest::mouseClick(voorbeeld->spbVergroten, Qt::LeftButton);
    stappen.push_back(ZoomPercentage);
  }
  // Stepping up matches dividing by 0.9 and dropping the fraction: 100, 111, 123, 136 (from
  // 136.67).
  EXPECT_EQ(stappen, (std::vector<int>{111, 123, 136}));
  EXPECT_DOUBLE_EQ(voorbeeld->Voorbeeld()->zoomFactor(), 1.36);
}

TEST_F(SchermAfTest, PrintingFromThePreviewRunsTheSelectedInPreviewOrder) {
  TOpnameUitvoer printer;
  ZetUitvoerDoel(2, &printer);
  // Preview numbers 1, 6, 7, 8: combined report, then attachment, then VA.
  Open({1, 6, 7, 8});
  // Opening the preview already logged a document; only the print run should be compared.
  log.clear();
  QTest::mouseClick(voorbeeld->Printen1, Qt::LeftButton);
  EXPECT_EQ(log, (std::vector<std::string>{"doc:Aangiftebiljet", "doc:Rapport",
                                           "doc:Verzendaanvulling", "doc:VA"}));
  // Printing goes to target 2 and must put Doel back to 0, or later page steps would go to the
  // printer.
  EXPECT_EQ(Doel, 0);
  EXPECT_EQ(printer.AantalGeopend, 4);
  // "Document afdrukken" on the VA prints only the VA.
  QTest::mouseClick(voorbeeld->spbVolgende, Qt::LeftButton);
  QTest::mouseClick(voorbeeld->spbVolgende, Qt::LeftButton);
  // Two steps from number 1 reach number 7, so stepping does not keep the VA for last as the print
  // run does. The check is fatal because the next click prints whatever is current.
  ASSERT_EQ(VoorbeeldSelectie().Huidig, 7);
  log.clear();
  QTest::mouseClick(voorbeeld->Printen2, Qt::LeftButton);
  EXPECT_EQ(log, (std::vector<std::string>{"doc:VA"}));
  // The recorder is a local of this test, so its registration has to end with it.
  ZetUitvoerDoel(2, nullptr);
}

}  // namespace
