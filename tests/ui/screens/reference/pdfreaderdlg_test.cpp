#include "ui/screens/reference/pdfreaderdlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPdfDocument>
#include <QPdfView>
#include <QPrinter>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QContextMenuEvent>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

#include "foundation/sysinfo.h"
#include "platform/loadcheck.h"
#include "platform/messages.h"
#include "ui/screens/reference/naslagtabellen.h"
#include "ui/screens/reference/pdf/pdfmodule.h"
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include "readerfixture.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/schermbeeldmap.h"
#include "tests/support/kleinebibliotheek.h"
#include "tests/support/test_accounts.h"
#include "tests/support/wachttot.h"
#include "ui/screens/reference/lezericonen.h"
#include <cstdlib>
#include <filesystem>

const char* boedixGeenLeesmodule();

namespace {

using readerfixture::Omgeving;

// The label's text as read, its lines one after the other.
std::string Gelezen(const QLabel* label) {
  const auto* doc = label->findChild<QTextDocument*>();
  return doc ? doc->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString() : std::string();
}

// The lines the label shows, as painted at its width.
std::vector<std::string> Regels(QLabel* label) {
  label->grab();
  std::vector<std::string> regels;
  const auto* doc = label->findChild<QTextDocument*>();
  if (!doc) return regels;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (int i = 0; i < b.layout()->lineCount(); ++i) {
      const QTextLine l = b.layout()->lineAt(i);
      regels.push_back(b.text().mid(l.textStart(), l.textLength()).trimmed().toStdString());
    }
  return regels;
}

class PdfReader : public ::testing::Test {
 protected:
  void SetUp() override {
    pad_ = omg_.Bewaar("erf.zyl", readerfixture::DriePaginas());
    omg_.Registreer("ERF2021", "Erfbelasting 2021", pad_);
    dlg_ = std::make_unique<TPDFReaderDlg>(nullptr);
  }
  QToolButton* Knop(const char* naam) { return dlg_->findChild<QToolButton*>(QString::fromLatin1(naam)); }
  QStringList Paden() {
    QStringList r;
    std::function<void(QTreeWidgetItem*, const QString&)> loop = [&](QTreeWidgetItem* n, const QString& pre) {
      r << pre + n->text(0);
      for (int i = 0; i < n->childCount(); ++i) loop(n->child(i), pre + n->text(0) + " / ");
    };
    for (int i = 0; i < dlg_->Tree()->topLevelItemCount(); ++i) loop(dlg_->Tree()->topLevelItem(i), {});
    return r;
  }
  QTreeWidgetItem* Node(const QString& tekst, int welke = 0) {
    const auto gevonden = dlg_->Tree()->findItems(tekst, Qt::MatchExactly | Qt::MatchRecursive);
    return gevonden.size() > welke ? gevonden[welke] : nullptr;
  }

  platform::ScopedRecordingMessages boxen_;
  Omgeving omg_;
  // What the death tests' children leave goes with the test's folder.
  TmpdirBinnen kinderen_{omg_.Map()};
  std::string pad_;
  std::unique_ptr<TPDFReaderDlg> dlg_;
};

TEST_F(PdfReader, TheOutlineBecomesATreeWithCleanedTexts) {
  ASSERT_TRUE(dlg_->ShowDocument("ERF2021", "onbekend"));
  ASSERT_TRUE(dlg_->isVisible());
  // Levels 0, 1, 1, 2, 0; tab, CR and LF as blanks, the en dash as a hyphen.
  EXPECT_EQ(Paden(), (QStringList{"Hoofdstuk 1", "Hoofdstuk 1 / Tarieven  en schijven",
                                  "Hoofdstuk 1 / Vrijstelling - partner",
                                  "Hoofdstuk 1 / Vrijstelling - partner / Bijlage", "Bijlage"}));
  EXPECT_EQ(dlg_->Titel(), "Erfbelasting 2021");
  EXPECT_EQ(dlg_->windowTitle(), "Erfbelasting 2021");
  EXPECT_TRUE(boxen_.service.calls().empty());
}

TEST_F(PdfReader, TheDestinationIsTheFirstOutlineItemOfThatTitleElseTheFirstPage) {
  ASSERT_TRUE(dlg_->ShowDocument("ERF2021", "Bijlage"));
  // Two items are called "Bijlage": the first (page 3) is the destination.
  EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 2);
  // Topic names are Windows-1252: 0x96 is the en dash.
  dlg_->ShowDocument("ERF2021", "Vrijstelling \x96 partner");
  EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 1);
  dlg_->ShowDocument("ERF2021", "Geen onderwerp met die naam");
  EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 0);
}

TEST_F(PdfReader, EachTreeNodeGoesToItsOwnOutlineItem) {
  ASSERT_TRUE(dlg_->ShowDocument("ERF2021", ""));
  QTreeWidgetItem* diep = Node("Bijlage", 0);
  QTreeWidgetItem* top = Node("Bijlage", 1);
  ASSERT_TRUE(diep && top);
  // findItems lists the top node first.
  if (diep->parent() == nullptr) std::swap(diep, top);
  dlg_->Tree()->setCurrentItem(diep);
  EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 2);
  dlg_->Tree()->setCurrentItem(top);
  EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 0);
  dlg_->Tree()->setCurrentItem(Node("Tarieven  en schijven"));
  EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 1);
}

// The outline's highlight follows the page jumped to: after a jump to a
// topic (by outline title, by named destination, or to the first page for
// an unknown one) or a history step, the highlighted item is the topic's
// own, else the first item of that page or the nearest page before it; a
// node the user chose keeps the highlight, also where the view cannot
// bring its place to the top (the end of the document).
TEST_F(PdfReader, TheOutlineHighlightFollowsThePageJumpedTo) {
  ASSERT_TRUE(dlg_->ShowDocument("ERF2021", "Hoofdstuk\t1"));
  QTreeWidget* boom = dlg_->Tree();
  auto gemarkeerd = [boom]() -> QString {
    QTreeWidgetItem* n = boom->currentItem();
    if (!n || !n->isSelected()) return QStringLiteral("(geen)");
    return (n->parent() ? n->parent()->text(0) + " / " : QString()) + n->text(0);
  };
  auto klik = [boom](QTreeWidgetItem* n) {
    for (QTreeWidgetItem* p = n->parent(); p; p = p->parent()) p->setExpanded(true);
    QTest::mouseClick(boom->viewport(), Qt::LeftButton, {}, boom->visualItemRect(n).center());
  };
  EXPECT_EQ(gemarkeerd(), "Hoofdstuk 1");
  // The user chooses the second item of page 2: it stays highlighted.
  QTreeWidgetItem* vrijstelling = Node("Vrijstelling - partner");
  ASSERT_TRUE(vrijstelling);
  klik(vrijstelling);
  ASSERT_EQ(dlg_->Viewer()->CurrentPage(), 1);
  EXPECT_EQ(gemarkeerd(), "Hoofdstuk 1 / Vrijstelling - partner");
  // A topic elsewhere: its own item, not the one clicked before (the deep
  // "Bijlage", the first by that title).
  dlg_->ShowDocument("ERF2021", "Bijlage");
  ASSERT_EQ(dlg_->Viewer()->CurrentPage(), 2);
  EXPECT_EQ(gemarkeerd(), "Vrijstelling - partner / Bijlage");
  // A topic the document does not hold: the first page and its item.
  dlg_->ShowDocument("ERF2021", "Geen onderwerp met die naam");
  ASSERT_EQ(dlg_->Viewer()->CurrentPage(), 0);
  EXPECT_EQ(gemarkeerd(), "Hoofdstuk 1");
  // Back in the history to page 3, then page 2 (its first item), forth to page 3.
  dlg_->sbBeforeClick();
  ASSERT_EQ(dlg_->Viewer()->CurrentPage(), 2);
  EXPECT_EQ(gemarkeerd(), "Vrijstelling - partner / Bijlage");
  dlg_->sbBeforeClick();
  ASSERT_EQ(dlg_->Viewer()->CurrentPage(), 1);
  EXPECT_EQ(gemarkeerd(), "Hoofdstuk 1 / Tarieven  en schijven");
  dlg_->sbNextClick();
  ASSERT_EQ(dlg_->Viewer()->CurrentPage(), 2);
  EXPECT_EQ(gemarkeerd(), "Vrijstelling - partner / Bijlage");
  // Moving the highlight never turned a page by itself.
  EXPECT_EQ(dlg_->Geschiedenis(), (std::vector<int>{0, 1, 2, 0}));

  // Named destinations: the item of the page the name leads to.
  omg_.Registreer("NAM2021", "Namen", omg_.Bewaar("namen.zyl", readerfixture::Bestemmingen()));
  dlg_->ShowDocument("NAM2021", "Boom");
  ASSERT_EQ(dlg_->Viewer()->CurrentPage(), 2);
  EXPECT_EQ(gemarkeerd(), "Hoofdstuk midden / Naar de boom");
  // The last item's place lies low on the last page: chosen, it stays.
  klik(Node("Slot"));
  EXPECT_EQ(gemarkeerd(), "Slot");
  QApplication::processEvents();
  EXPECT_EQ(gemarkeerd(), "Slot");
  // Page 1 lies before every item of that document: nothing highlighted.
  dlg_->ShowDocument("NAM2021", "Geen onderwerp met die naam");
  ASSERT_EQ(dlg_->Viewer()->CurrentPage(), 0);
  EXPECT_EQ(gemarkeerd(), "(geen)");
}

TEST_F(PdfReader, ShowingTheSameDocumentAgainOnlyGoesToTheNewDestination) {
  ASSERT_TRUE(dlg_->ShowDocument("ERF2021", "Hoofdstuk\t1"));
  dlg_->ShowDocument("ERF2021", "Bijlage");
  const auto geschiedenis = dlg_->Geschiedenis();
  ASSERT_EQ(geschiedenis, (std::vector<int>{0, 2}));
  QTreeWidgetItem* eerste = dlg_->Tree()->topLevelItem(0);
  dlg_->ShowDocument("ERF2021", "Tarieven\r\nen\nschijven");
  EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 1);
  // The same tree and the history went on.
  EXPECT_EQ(dlg_->Tree()->topLevelItem(0), eerste);
  EXPECT_EQ(dlg_->Geschiedenis(), (std::vector<int>{0, 2, 1}));
}

TEST_F(PdfReader, TheHistoryGoesBackAndForthAndForgetsWhatFollowsANewPage) {
  ASSERT_TRUE(dlg_->ShowDocument("ERF2021", ""));
  TPdfViewer* v = dlg_->Viewer();
  v->SetCurrentPage(1);
  v->SetCurrentPage(2);
  ASSERT_EQ(dlg_->Geschiedenis(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(Knop("sbBefore")->isEnabled());
  EXPECT_FALSE(Knop("sbNext")->isEnabled());
  QTest::mouseClick(Knop("sbBefore"), Qt::LeftButton);
  EXPECT_EQ(v->CurrentPage(), 1);
  EXPECT_TRUE(Knop("sbNext")->isEnabled());
  QTest::mouseClick(Knop("sbBefore"), Qt::LeftButton);
  EXPECT_EQ(v->CurrentPage(), 0);
  // Back at the first entry: no further back.
  EXPECT_FALSE(Knop("sbBefore")->isEnabled());
  QTest::mouseClick(Knop("sbNext"), Qt::LeftButton);
  EXPECT_EQ(v->CurrentPage(), 1);
  EXPECT_EQ(dlg_->GeschiedenisIndex(), 1);
  // A new page from here drops the entry after the current one.
  v->SetCurrentPage(0);
  EXPECT_EQ(dlg_->Geschiedenis(), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(dlg_->GeschiedenisIndex(), 2);
  EXPECT_FALSE(Knop("sbNext")->isEnabled());
}

TEST_F(PdfReader, SearchingAgainFindsTheNextOccurrenceUntilAnotherPageChange) {
  ASSERT_TRUE(dlg_->ShowDocument("ERF2021", ""));
  auto* zoek = dlg_->findChild<QLineEdit*>("edZoeken");
  ASSERT_TRUE(zoek);
  zoek->setFocus();
  zoek->setText("  ZOEKwoord ");
  QTest::keyClick(zoek, Qt::Key_Return);
  EXPECT_EQ(zoek->text(), "ZOEKwoord");
  EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 1);
  QTest::mouseClick(Knop("sbZoeken"), Qt::LeftButton);
  EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 2);
  // A page change by other means: the next search starts at the first page again.
  dlg_->Viewer()->SetCurrentPage(0);
  QTest::mouseClick(Knop("sbZoeken"), Qt::LeftButton);
  EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 1);
  ASSERT_TRUE(dlg_->Viewer()->Gevonden());
  EXPECT_EQ(dlg_->Viewer()->Gevonden()->text().toLower(), "zoekwoord");
}

TEST_F(PdfReader, PageKeysInTheSearchBoxAndTheTreeMoveTheViewer) {
  ASSERT_TRUE(dlg_->ShowDocument("ERF2021", ""));
  QApplication::processEvents();
  dlg_->Viewer()->SetZoom(300);
  auto* zoek = dlg_->findChild<QLineEdit*>("edZoeken");
  zoek->setFocus();
  QTest::keyClick(zoek, Qt::Key_Down);
  EXPECT_GT(dlg_->Viewer()->verticalScrollBar()->value(), 0);
  // Page Down at the bottom of a page goes on to the next page.
  int drukken = 0;
  while (drukken < 20 && dlg_->Viewer()->CurrentPage() == 0) {
    QTest::keyClick(dlg_->Tree(), Qt::Key_PageDown);
    ++drukken;
  }
  // A page at 300 % is a few screens high: more than one press, not twenty.
  EXPECT_GT(drukken, 1);
  EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 1);
}

TEST_F(PdfReader, ZoomStepsByTenBetweenFiftyAndTwoHundred) {
  ASSERT_TRUE(dlg_->ShowDocument("ERF2021", ""));
  QToolButton* min = Knop("bZoomMin");
  QToolButton* plus = Knop("bZoomPlus");
  for (int stap = 1; stap <= 5; ++stap) QTest::mouseClick(min, Qt::LeftButton);
  EXPECT_EQ(dlg_->ZoomProcent(), 50);
  EXPECT_EQ(dlg_->Viewer()->Zoom(), 50);
  QTest::mouseClick(min, Qt::LeftButton);
  EXPECT_EQ(dlg_->ZoomProcent(), 50);
  QTest::mouseClick(Knop("bZoomNormal"), Qt::LeftButton);
  EXPECT_EQ(dlg_->ZoomProcent(), 100);
  for (int stap = 1; stap <= 10; ++stap) QTest::mouseClick(plus, Qt::LeftButton);
  EXPECT_EQ(dlg_->ZoomProcent(), 200);
  QTest::mouseClick(plus, Qt::LeftButton);
  EXPECT_EQ(dlg_->Viewer()->Zoom(), 200);
  // Showing again starts at 100.
  dlg_->hide();
  dlg_->ShowDocument("ERF2021", "");
  EXPECT_EQ(dlg_->Viewer()->Zoom(), 100);
}

TEST_F(PdfReader, AMissingStoredDocumentIsNamedAndNothingLoads) {
  omg_.Registreer("IBD2021", "Inkomstenbelasting", omg_.Bestand("weg.zyl"));
  EXPECT_TRUE(dlg_->ShowDocument("IBD2021", ""));
  const auto calls = boxen_.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "Kan bestand " + omg_.Bestand("weg.zyl") + " niet vinden");
  EXPECT_TRUE(dlg_->GeladenBestand().isEmpty());
  EXPECT_EQ(dlg_->Tree()->topLevelItemCount(), 0);
}

TEST_F(PdfReader, BadStoredDocumentsAreNamedAndLoadNothing) {
  const std::string pdf = readerfixture::DriePaginas();
  const std::string stored = TZylScrambler::Vercijfer(pdf, 997, 13);
  struct Geval { const char* waarom; std::string pad; };
  const Geval gevallen[] = {
      {"a plain PDF", omg_.BewaarPlat("plat.pdf", pdf)},
      {"truncated", omg_.BewaarPlat("kort.zyl", stored.substr(0, stored.size() / 2))},
      {"scrambled bytes that are no PDF", omg_.Bewaar("geen.zyl", std::string(5000, 'x'))},
      // The first block's filler (after the 16-byte header and 997 document bytes) altered.
      {"a wrong scrambling block", omg_.BewaarPlat("vul.zyl", std::string(stored).replace(16 + 997, 1, "?"))},
      {"a PDF cut in half, stored whole", omg_.Bewaar("half.zyl", pdf.substr(0, pdf.size() / 2))},
  };
  int n = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::string sleutel = "SCH" + std::to_string(n++);
    omg_.Registreer(sleutel, "Iets", g.pad);
    dlg_->hide();
    boxen_.service.clear();
    EXPECT_TRUE(dlg_->ShowDocument(sleutel, "Bijlage"));
    EXPECT_TRUE(dlg_->GeladenBestand().isEmpty());
    EXPECT_FALSE(dlg_->Viewer()->Geladen());
    EXPECT_EQ(dlg_->Tree()->topLevelItemCount(), 0);
    const auto calls = boxen_.service.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Het naslagdocument " + g.pad +
                                 " kan niet worden gelezen: het is beschadigd of onvolledig.");
  }
}

// A document that cannot be read leaves the one shown before: a later link
// to it shows it again (with its outline and title), and a link to another
// readable document shows that one; whether the reader stayed open or was
// closed in between.
TEST_F(PdfReader, AfterADocumentThatCannotBeReadTheNextLinkShowsItsDocument) {
  const std::string pdf = readerfixture::DriePaginas();
  omg_.Registreer("KAP2021", "Kapot", omg_.Bewaar("kapot.zyl", pdf.substr(0, pdf.size() / 2)));
  omg_.Registreer("WEG2021", "Weg", omg_.Bestand("weg.zyl"));
  omg_.Registreer("NAM2021", "Namen", omg_.Bewaar("namen.zyl", readerfixture::Bestemmingen()));
  for (const char* slecht : {"KAP2021", "WEG2021"}) {
    for (const bool sluiten : {false, true}) {
      SCOPED_TRACE(std::string(slecht) + (sluiten ? ", closed in between" : ", left open"));
      dlg_ = std::make_unique<TPDFReaderDlg>(nullptr);
      boxen_.service.clear();
      ASSERT_TRUE(dlg_->ShowDocument("ERF2021", "Bijlage"));
      ASSERT_EQ(dlg_->Viewer()->CurrentPage(), 2);
      if (sluiten) dlg_->hide();
      dlg_->ShowDocument(slecht, "");
      ASSERT_EQ(boxen_.service.calls().size(), 1u);
      // Still the first document, whole, under its own title.
      EXPECT_TRUE(dlg_->Viewer()->Geladen());
      EXPECT_EQ(dlg_->Viewer()->PaginaAantal(), 3);
      EXPECT_EQ(dlg_->GeladenBestand(), QString::fromStdString(pad_));
      EXPECT_EQ(dlg_->Titel(), "Erfbelasting 2021");
      if (sluiten) dlg_->hide();
      ASSERT_TRUE(dlg_->ShowDocument("ERF2021", "Tarieven\r\nen\nschijven"));
      EXPECT_TRUE(dlg_->Viewer()->Geladen());
      EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 1);
      EXPECT_TRUE(dlg_->Viewer()->Document()->getAllText(1).text().contains("Vrijstellingen"));
      EXPECT_EQ(dlg_->Tree()->topLevelItemCount(), 2);
      EXPECT_EQ(dlg_->Titel(), "Erfbelasting 2021");
      // Another readable document after a bad one.
      dlg_->ShowDocument(slecht, "");
      if (sluiten) dlg_->hide();
      ASSERT_TRUE(dlg_->ShowDocument("NAM2021", "Boom"));
      EXPECT_EQ(dlg_->Viewer()->PaginaAantal(), 4);
      EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 2);
      EXPECT_EQ(dlg_->Titel(), "Namen");
      EXPECT_EQ(dlg_->Tree()->topLevelItemCount(), 2);
      EXPECT_EQ(boxen_.service.calls().size(), 2u);
    }
  }
}

// A document opened in the reader while it is open gets its own title.
TEST_F(PdfReader, AnotherDocumentInTheOpenReaderBringsItsTitle) {
  omg_.Registreer("NAM2021", "Namen", omg_.Bewaar("namen.zyl", readerfixture::Bestemmingen()));
  ASSERT_TRUE(dlg_->ShowDocument("ERF2021", ""));
  ASSERT_TRUE(dlg_->ShowDocument("NAM2021", ""));
  EXPECT_EQ(dlg_->Titel(), "Namen");
  EXPECT_EQ(dlg_->windowTitle(), "Namen");
}

// Each button has a picture of its own that says what it does, and keeps
// its tooltip.
TEST_F(PdfReader, EveryToolbarButtonHasItsOwnPictureAndItsTooltip) {
  struct Geval { const char* knop; const char* tip; TLezerIcoon soort; };
  const Geval gevallen[] = {
      {"sbBefore", "Vorig scherm", TLezerIcoon::Terug},
      {"sbNext", "Volgend scherm", TLezerIcoon::Vooruit},
      {"bZoomMin", "Uitzoomen", TLezerIcoon::Uitzoomen},
      {"bZoomNormal", "Normaal", TLezerIcoon::Normaal},
      {"bZoomPlus", "Inzoomen", TLezerIcoon::Inzoomen},
      {"sbAfdrukken", "Printen", TLezerIcoon::Printen},
      {"sbScroll", "Pagina scrollen (Ctrl+H)", TLezerIcoon::Scrollen},
      {"sbTextSelect", "Teksten selecteren (Ctrl+T)", TLezerIcoon::Selecteren},
      {"sbZoeken", "Het volgende voorkomen van de tekst zoeken ", TLezerIcoon::Zoeken},
  };
  auto beeld = [](const QIcon& i) { return i.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32); };
  std::vector<QImage> knoppen, eigen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.knop);
    QToolButton* k = Knop(g.knop);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->toolTip(), QString::fromLatin1(g.tip));
    ASSERT_FALSE(k->icon().isNull());
    knoppen.push_back(beeld(k->icon()));
    // The program's own picture (no theme): something drawn, in the button's colour.
    const QImage b = beeld(EigenLezerIcoon(g.soort, k));
    int getekend = 0;
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x) getekend += qAlpha(b.pixel(x, y)) > 128;
    EXPECT_GT(getekend, 8);
    eigen.push_back(b);
  }
  for (std::size_t i = 0; i < knoppen.size(); ++i)
    for (std::size_t j = i + 1; j < knoppen.size(); ++j) {
      SCOPED_TRACE(std::string(gevallen[i].knop) + " / " + gevallen[j].knop);
      EXPECT_NE(knoppen[i], knoppen[j]);
      EXPECT_NE(eigen[i], eigen[j]);
    }
  // A picture of the bar for a person to look at.
  if (const char* map = std::getenv("BOEDIX_SCHERMAFDRUKKEN")) {
    dlg_->ShowDocument("ERF2021", "");
    Knop("sbBefore")->parentWidget()->grab().save(QString::fromUtf8(map) + QStringLiteral("/pdfreader-knoppen.png"));
  }
}

// A find lies inside the view: on a page wider than the view at 100 % the
// view scrolls sideways to a word at the page's right, and back to one at
// the left further down the next page.
TEST_F(PdfReader, SearchScrollsTheFindIntoTheViewBothWays) {
  minipdf::Opties o;
  o.breedte = 1400;
  o.hoogte = 700;
  std::vector<std::vector<std::string>> paginas(2);
  paginas[0] = {"Pagina 1", std::string(150, 'x') + " verweg rechts"};
  paginas[1] = {"Pagina 2"};
  for (int n = 2; n <= 30; ++n) paginas[1].push_back("Regel " + std::to_string(n));
  paginas[1].push_back("verweg links onderaan");
  omg_.Registreer("BRD2021", "Breed", omg_.Bewaar("breed.zyl", minipdf::Maak(paginas, {{0, "Begin", 0}}, o)));
  ASSERT_TRUE(dlg_->ShowDocument("BRD2021", ""));
  QApplication::processEvents();
  TPdfViewer* v = dlg_->Viewer();
  ASSERT_EQ(v->Zoom(), 100);
  ASSERT_GT(v->horizontalScrollBar()->maximum(), 0) << "the page is wider than the view";
  auto binnen = [v] {
    const QRectF r = v->Gevonden()->boundingRectangle();
    const QRectF inView(v->NaarViewport(r.topLeft()), v->NaarViewport(r.bottomRight()));
    return QRectF(v->viewport()->rect()).contains(inView);
  };
  auto* zoek = dlg_->findChild<QLineEdit*>("edZoeken");
  zoek->setText("verweg");
  QTest::keyClick(zoek, Qt::Key_Return);
  ASSERT_TRUE(v->Gevonden());
  EXPECT_EQ(v->GevondenPagina(), 0);
  EXPECT_GT(v->horizontalScrollBar()->value(), 0);
  EXPECT_TRUE(binnen());
  QTest::mouseClick(Knop("sbZoeken"), Qt::LeftButton);
  ASSERT_TRUE(v->Gevonden());
  EXPECT_EQ(v->GevondenPagina(), 1);
  EXPECT_GT(v->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(binnen());
  // Round again to the first: sideways once more.
  QTest::mouseClick(Knop("sbZoeken"), Qt::LeftButton);
  EXPECT_EQ(v->GevondenPagina(), 0);
  EXPECT_TRUE(binnen());
}

// The reader on a document with named destinations, links and an outline
// with places (pages 600 points high, taller than the view).
class PdfReaderBestemmingen : public PdfReader {
 protected:
  void SetUp() override {
    PdfReader::SetUp();
    omg_.Registreer("NAM2021", "Namen", omg_.Bewaar("namen.zyl", readerfixture::Bestemmingen()));
    wtAlg32::ZetSysteemDiensten(&desktop_);
  }
  void TearDown() override { wtAlg32::ZetSysteemDiensten(nullptr); }
  // Where a place on the current page (fraction of its height) is in the view.
  double ViewY(double boven) {
    TPdfViewer* v = dlg_->Viewer();
    const QSizeF punten = v->Document()->pagePointSize(v->CurrentPage());
    return v->NaarViewport(QPointF(0, boven * punten.height())).y();
  }
  // A point of page 1 (in points) in the view.
  QPoint Punt(double x, double y) { return dlg_->Viewer()->NaarViewport(QPointF(x, y)).toPoint(); }

  struct Desktop : wtAlg32::SysteemDiensten {
    std::vector<std::string> geopend;
    bool open(const std::string& doel, wtAlg32::OpenDoel) override {
      geopend.push_back(doel);
      return true;
    }
    bool kiesBestand(const wtAlg32::BestandsKeuze&, std::string&) override { return false; }
  } desktop_;
};

TEST_F(PdfReaderBestemmingen, TheDestinationsPageShowsWithItsTopInView) {
  struct Geval {
    const char* bestemming;  // Windows-1252
    int pagina;
    double boven;
  };
  const Geval gevallen[] = {
      {"Dict", 1, 0.5},                 // the catalog's dictionary
      {"Boom", 2, 0.25},                // the name tree, beside a dictionary
      {"Vrijstelling \x80", 3, 0.75},  // a UTF-8 name in the tree
      {"Tarief \x96 partner", 3, 0.25},
      {"Hoofdstuk midden", 1, 0.5},     // no name: the outline item of that title
      {"Slot", 3, 0.9},                 // near the page's end: as far as it scrolls
      {"onbekend", 0, 0},               // neither: the first page
      {"\x81\x8D\x9D", 0, 0},           // bytes Windows-1252 leaves undefined
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.bestemming);
    ASSERT_TRUE(dlg_->ShowDocument("NAM2021", g.bestemming));
    TPdfViewer* v = dlg_->Viewer();
    EXPECT_EQ(v->CurrentPage(), g.pagina);
    const double y = ViewY(g.boven);
    EXPECT_GE(y, -1);
    EXPECT_LT(y, v->viewport()->height() - 20);
    // The view scrolls until the top is at its top, when the page goes on
    // that far (the first page's top lies below the view's margin).
    if (v->verticalScrollBar()->value() < v->verticalScrollBar()->maximum()) {
      const QPdfView* weergave = v->findChild<QPdfView*>();
      ASSERT_NE(weergave, nullptr);
      EXPECT_NEAR(y, 0, weergave->documentMargins().top() + 1);
    }
    if (g.boven >= 0.5) {
      EXPECT_GT(v->verticalScrollBar()->value(), 0);
    }
  }
  EXPECT_TRUE(boxen_.service.calls().empty());
}

// A picture of the window on a 1366 x 768 screen after a jump to the middle
// of a page, at its own size and maximised, for a person to look at.
TEST_F(PdfReaderBestemmingen, PictureOfAJumpToTheMiddleOfAPage) {
  ASSERT_TRUE(dlg_->ShowDocument("NAM2021", "Dict"));
  const QString map = QString::fromStdString(SchermbeeldMap("schermafdrukken"));
  ASSERT_TRUE(QDir().mkpath(map));
  for (const bool groot : {false, true}) {
    if (groot) dlg_->setGeometry(0, 0, 1366, 768);
    QApplication::processEvents();
    dlg_->GaNaarBestemming("Dict");
    // The view renders its pages in the background.
    QImage beeld;
    ASSERT_TRUE(WachtTot([&] {
      beeld = dlg_->grab().toImage();
      const QImage vp = dlg_->Viewer()->viewport()->grab().toImage();
      int donker = 0;
      for (int y = 0; y < vp.height(); y += 2)
        for (int x = 0; x < vp.width(); x += 2) donker += qGray(vp.pixel(x, y)) < 100;
      return donker > 50;
    })) << "the page was never drawn";
    EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 1);
    // In view; the view scrolls no further than the page's end.
    EXPECT_GE(ViewY(0.5), 0);
    EXPECT_LT(ViewY(0.5), dlg_->Viewer()->viewport()->height() - 20);
    const QString pad = map + (groot ? QStringLiteral("/pdfreader-bestemming-1366x768.png")
                                     : QStringLiteral("/pdfreader-bestemming.png"));
    EXPECT_TRUE(beeld.save(pad, "PNG"));
  }
}

TEST_F(PdfReaderBestemmingen, TheHistoryFollowsEveryJump) {
  ASSERT_TRUE(dlg_->ShowDocument("NAM2021", ""));
  dlg_->ShowDocument("NAM2021", "Dict");
  QTreeWidgetItem* boom = Node("Naar de boom");
  ASSERT_TRUE(boom);
  dlg_->Tree()->setCurrentItem(boom);
  EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 2);
  EXPECT_NEAR(ViewY(0.25), 0, 2);
  EXPECT_EQ(dlg_->Geschiedenis(), (std::vector<int>{0, 1, 2}));
  QTest::mouseClick(Knop("sbBefore"), Qt::LeftButton);
  EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 1);
  QTest::mouseClick(Knop("sbBefore"), Qt::LeftButton);
  EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 0);
  QTest::mouseClick(Knop("sbNext"), Qt::LeftButton);
  EXPECT_EQ(dlg_->Viewer()->CurrentPage(), 1);
}

TEST_F(PdfReaderBestemmingen, LinksAreFollowedAndShowAHand) {
  ASSERT_TRUE(dlg_->ShowDocument("NAM2021", ""));
  TPdfViewer* v = dlg_->Viewer();
  QWidget* vp = v->viewport();
  // Over the first link a hand, beside it the tool's cursor.
  QTest::mouseMove(vp, Punt(95, 110));
  EXPECT_EQ(vp->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseMove(vp, Punt(300, 110));
  EXPECT_EQ(vp->cursor().shape(), Qt::ArrowCursor);
  // A go-to link by name (in the tree only): page 3 with the place's top in view.
  QTest::mouseClick(vp, Qt::LeftButton, {}, Punt(95, 110));
  EXPECT_EQ(v->CurrentPage(), 2);
  EXPECT_NEAR(ViewY(0.25), 0, 2);
  QTest::mouseClick(Knop("sbBefore"), Qt::LeftButton);
  ASSERT_EQ(v->CurrentPage(), 0);
  // A go-to link to a place, with the text tool chosen.
  dlg_->sbScrollClick(true);
  QTest::mouseClick(vp, Qt::LeftButton, {}, Punt(95, 210));
  EXPECT_EQ(v->CurrentPage(), 3);
  EXPECT_EQ(dlg_->Geschiedenis(), (std::vector<int>{0, 3}));
  QTest::mouseClick(Knop("sbBefore"), Qt::LeftButton);
  // A web link goes to the desktop; the page stays.
  QTest::mouseClick(vp, Qt::LeftButton, {}, Punt(95, 310));
  EXPECT_EQ(v->CurrentPage(), 0);
  EXPECT_EQ(desktop_.geopend, (std::vector<std::string>{"https://www.example.nl/pagina?a=1"}));
  // Outside the links nothing happens.
  QTest::mouseClick(vp, Qt::LeftButton, {}, Punt(300, 400));
  EXPECT_EQ(v->CurrentPage(), 0);
  EXPECT_EQ(desktop_.geopend.size(), 1u);
}

TEST_F(PdfReaderBestemmingen, OnlyWebAndMailAddressesGoToTheDesktop) {
  struct Geval { const char* adres; const char* geopend; };
  const Geval gevallen[] = {
      {"https://www.example.nl/a b", "https://www.example.nl/a%20b"},
      {"http://example.nl", "http://example.nl"},
      {"mailto:info@example.nl", "mailto:info@example.nl"},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"/usr/bin/xterm", nullptr},
      {"", nullptr},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.adres);
    desktop_.geopend.clear();
    EXPECT_EQ(dlg_->OpenWebLink(QString::fromLatin1(g.adres)), g.geopend != nullptr);
    if (g.geopend) {
      EXPECT_EQ(desktop_.geopend, (std::vector<std::string>{g.geopend}));
    } else {
      EXPECT_TRUE(desktop_.geopend.empty());
    }
  }
  EXPECT_TRUE(boxen_.service.calls().empty());
}

TEST(PdfReaderZonderInstellingen, NoSharedSettingsFileShowsNothing) {
  TPDFReaderDlg dlg(nullptr);
  EXPECT_FALSE(dlg.ShowDocument("ERF2021", "Bijlage"));
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_FALSE(dlg.DocumentAvailable("ERF2021"));
}

TEST_F(PdfReader, DocumentAvailableNeedsAKeyAndAnExistingDataFile) {
  omg_.Registreer("IBD2021", "Inkomstenbelasting", omg_.Bestand("weg.zyl"));
  EXPECT_TRUE(dlg_->DocumentAvailable("ERF2021"));
  EXPECT_TRUE(dlg_->DocumentAvailable(" erf2021 "));
  EXPECT_FALSE(dlg_->DocumentAvailable("IBD2021"));
  EXPECT_FALSE(dlg_->DocumentAvailable("VPB2021"));
  EXPECT_FALSE(dlg_->DocumentAvailable("  "));
  // An empty key is no document: ShowDocument says false, the window shows.
  EXPECT_FALSE(dlg_->ShowDocument("", ""));
}

TEST_F(PdfReader, TreeFontGrowsToTwentyAndShrinksToEightPoints) {
  ASSERT_TRUE(dlg_->ShowDocument("ERF2021", ""));
  QTreeWidget* boom = dlg_->Tree();
  boom->setFocus();
  for (int i = 0; i < 30; ++i) QTest::keyClick(boom, Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(boom->font().pointSize(), 20);
  for (int i = 0; i < 30; ++i) QTest::keyClick(boom, Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(boom->font().pointSize(), 8);
}

TEST_F(PdfReader, DraggingOverAWordWithTheTextToolCopiesIt) {
  ASSERT_TRUE(dlg_->ShowDocument("ERF2021", ""));
  dlg_->resize(757, 538);
  QApplication::processEvents();
  TPdfViewer* v = dlg_->Viewer();
  QApplication::clipboard()->clear();
  QTest::keyClick(v, Qt::Key_T, Qt::ControlModifier);
  ASSERT_EQ(v->ViewerTool(), TPdfViewer::ToolTekst);
  EXPECT_TRUE(Knop("sbTextSelect")->isChecked());
  // Where "Kernwoord" lies on page 1 (page points), mapped to the screen.
  const QString alles = v->Document()->getAllText(0).text();
  const int ix = alles.indexOf("Kernwoord");
  ASSERT_GE(ix, 0);
  const QRectF woord = v->Document()->getSelectionAtIndex(0, ix, 9).boundingRectangle();
  const QPoint van = v->NaarViewport(QPointF(woord.left() + 1, woord.center().y())).toPoint();
  const QPoint tot = v->NaarViewport(QPointF(woord.right() - 1, woord.center().y())).toPoint();
  QTest::mousePress(v->viewport(), Qt::LeftButton, {}, van);
  QTest::mouseMove(v->viewport(), tot);
  QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, tot);
  EXPECT_EQ(v->SelectedText().trimmed(), "Kernwoord");
  // The selection is painted where the word is drawn: dark text there.
  // The view renders its pages in the background.
  int donker = 0;
  ASSERT_TRUE(WachtTot([&] {
    const QImage beeld = v->viewport()->grab().toImage();
    for (int x = van.x(); x <= tot.x(); ++x)
      if (qGray(beeld.pixel(x, van.y())) < 100) ++donker;
    return donker > 0;
  })) << "no dark text where the word is drawn";
  EXPECT_GT(donker, 0);
  emit dlg_->ViewerMenu()->aboutToShow();
  EXPECT_TRUE(dlg_->KopieActie()->isEnabled());
  QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().trimmed(), "Kernwoord");
  // The scroll tool: no copying.
  QTest::keyClick(v, Qt::Key_H, Qt::ControlModifier);
  EXPECT_EQ(v->ViewerTool(), TPdfViewer::ToolScroll);
  EXPECT_TRUE(Knop("sbScroll")->isChecked());
  emit dlg_->ViewerMenu()->aboutToShow();
  EXPECT_FALSE(dlg_->KopieActie()->isEnabled());
}

TEST_F(PdfReader, ViewerLettersSetTheOtherToolsAndZoomTakesItBackToScrolling) {
  ASSERT_TRUE(dlg_->ShowDocument("ERF2021", ""));
  TPdfViewer* v = dlg_->Viewer();
  struct Geval { Qt::Key toets; int tool; };
  for (const Geval& g : {Geval{Qt::Key_T, 12}, Geval{Qt::Key_Z, 11}, Geval{Qt::Key_G, 257}}) {
    QTest::keyClick(v, g.toets);
    EXPECT_EQ(v->ViewerTool(), g.tool);
  }
  QTest::mouseClick(Knop("bZoomPlus"), Qt::LeftButton);
  EXPECT_EQ(v->ViewerTool(), TPdfViewer::ToolScroll);
}

TEST_F(PdfReader, PrintsEveryPageAndCountsInTheStatusBar) {
  ASSERT_TRUE(dlg_->ShowDocument("ERF2021", ""));
  const std::string uit = omg_.Bestand("afdruk.pdf");
  int gevraagd = 0;
  dlg_->ZetPrintDialoog([&](QPrinter& p) {
    ++gevraagd;
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(uit));
    return true;
  });
  QTest::mouseClick(Knop("sbAfdrukken"), Qt::LeftButton);
  EXPECT_EQ(gevraagd, 1);
  EXPECT_EQ(dlg_->StatusTekst(2), "Printing 3 of 3");
  QPdfDocument terug;
  ASSERT_EQ(terug.load(QString::fromStdString(uit)), QPdfDocument::Error::None);
  EXPECT_EQ(terug.pageCount(), 3);
}

TEST_F(PdfReader, ACancelledPrintDialogPrintsNothing) {
  ASSERT_TRUE(dlg_->ShowDocument("ERF2021", ""));
  dlg_->ZetPrintDialoog([](QPrinter&) { return false; });
  QTest::mouseClick(Knop("sbAfdrukken"), Qt::LeftButton);
  EXPECT_TRUE(dlg_->StatusTekst(2).isEmpty());
}

TEST_F(PdfReader, TheTitleBarTakesItsColourFromTheKindOfTitle) {
  omg_.Registreer("XYZ2021", "  ", pad_);
  ASSERT_TRUE(dlg_->ShowDocument("XYZ2021", ""));
  // No kind code in the key: the design's silver, the reference work's name.
  EXPECT_EQ(dlg_->TitelKleur(), QColor(192, 192, 192));
  EXPECT_EQ(dlg_->Titel(), "Dravik Karvelon");
  dlg_->hide();
  ASSERT_TRUE(dlg_->ShowDocument("ERF2021", ""));
  std::uint32_t erf = 0;
  ASSERT_TRUE(NaslagSoortKleur("erf2021", erf));
  EXPECT_EQ(dlg_->TitelKleur(), QColor::fromRgb(erf));
  // The image's last column is nearly the title panel's colour.
  const QColor rechts = dlg_->TitelBeeld().pixelColor(dlg_->TitelBeeld().width() - 1, 0);
  EXPECT_LE(std::abs(rechts.red() - QColor::fromRgb(erf).red()), 3);
}

TEST(PdfReaderVerloop, EachChannelRunsLinearlyFromStartToEnd) {
  struct Geval { const char* waarom; QColor begin, eind; int x, breedte; QColor verwacht; };
  const Geval gevallen[] = {
      {"first column is the start", QColor(200, 100, 0), QColor(0, 0, 200), 0, 177, QColor(200, 100, 0)},
      // 200 - 88 * 200 / 177 = 100.56 -> 101; 100 - 88 * 100 / 177 = 50.28 -> 50; 0 + 88*200/177 = 99.44 -> 99
      {"middle, rounded to nearest", QColor(200, 100, 0), QColor(0, 0, 200), 88, 177, QColor(101, 50, 99)},
      {"x = width reaches the end", QColor(10, 20, 30), QColor(250, 240, 230), 10, 10, QColor(250, 240, 230)},
      {"zero width keeps the start", QColor(1, 2, 3), QColor(4, 5, 6), 5, 0, QColor(1, 2, 3)},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(VerloopKleur(g.begin, g.eind, g.x, g.breedte), g.verwacht);
  }
}

TEST(PdfReaderKinds, TheFirstKindCodeInTheKeyDecides) {
  std::uint32_t k = 0;
  ASSERT_TRUE(NaslagSoortKleur("SCHERF2021", k));
  // "erf" comes before "sch" in the table.
  EXPECT_EQ(k, kNaslagSoorten[0].Kleur);
  EXPECT_FALSE(NaslagSoortKleur("ABC2021", k));
}

// The view lives in the reading module; the viewer holding it takes the
// keyboard for it: a click in the page gives the viewer the focus, a key
// pressed then reaches the view (and the window's own keys), and the
// view's context menu opens at the point asked for.
TEST_F(PdfReader, AClickInThePageGivesTheViewerTheKeysAndTheMenu) {
  ASSERT_TRUE(dlg_->ShowDocument("ERF2021", ""));
  dlg_->resize(757, 538);
  ASSERT_TRUE(QTest::qWaitForWindowActive(dlg_.get()));
  TPdfViewer* v = dlg_->Viewer();
  ASSERT_TRUE(v->HeeftWeergave());
  v->SetZoom(300);
  QWidget* vp = v->viewport();
  ASSERT_NE(vp, v);
  QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_EQ(QApplication::focusWidget(), v);
  const int voor = v->verticalScrollBar()->value();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  EXPECT_GT(v->verticalScrollBar()->value(), voor);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(v->ViewerTool(), TPdfViewer::ToolTekst);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_G);
  EXPECT_EQ(v->ViewerTool(), TPdfViewer::ToolOverig);
  // A key the reader leaves to the view: the view's own scrolling.
  const int links = v->horizontalScrollBar()->value();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_GT(v->horizontalScrollBar()->value(), links);
  QSignalSpy menu(v, &QWidget::customContextMenuRequested);
  QContextMenuEvent klik(QContextMenuEvent::Mouse, QPoint(50, 60), vp->mapToGlobal(QPoint(50, 60)));
  QApplication::sendEvent(vp, &klik);
  ASSERT_EQ(menu.count(), 1);
  EXPECT_EQ(menu.at(0).at(0).toPoint(), QPoint(50, 60));
  EXPECT_TRUE(dlg_->ViewerMenu()->isVisible());
  dlg_->ViewerMenu()->hide();
}

// The reading module is loaded after the program's static objects were
// made, and Qt PDF makes static objects of its own when first used, so
// those go first at the program's end: a reader window the program never
// closed, with its document open, and viewers kept in static objects
// must not crash the end.
using PdfReaderDeathTest = PdfReader;
TEST_F(PdfReaderDeathTest, AReaderStillOpenAtTheEndAndViewersInStaticObjectsEndTheProgramCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string pdf = readerfixture::DriePaginas();
        const QByteArray bytes(pdf.data(), qsizetype(pdf.size()));
        // Made before the module loads: ended after the module's handler.
        static std::unique_ptr<TPdfViewer> vooraf;
        // The open reader window, never closed.
        TPDFReaderDlg* lezer = dlg_.release();
        if (!lezer->ShowDocument("ERF2021", "Bijlage") || !lezer->Viewer()->Geladen()) std::_Exit(3);
        if (!lezer->Viewer()->Find("zoekwoord")) std::_Exit(4);
        QApplication::processEvents();
        vooraf = std::make_unique<TPdfViewer>();
        // Made after the module loaded: ended before the module's handler.
        static TPdfViewer achteraf;
        if (!vooraf->Open(bytes) || !achteraf.Open(bytes)) std::_Exit(5);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// Without the reading module (a program copied without it) the reader
// opens, names the document it cannot show and why, and shows nothing;
// the missing module is reported once, on stderr.
TEST_F(PdfReaderDeathTest, WithoutTheReadingModuleTheReaderSaysSoAndShowsNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ZetPdfModulePad(QString::fromStdString(omg_.Bestand("boedix_pdflezer.so")));
        ::testing::internal::CaptureStderr();
        if (!dlg_->ShowDocument("ERF2021", "Bijlage")) std::_Exit(3);
        if (!dlg_->isVisible() || !dlg_->Viewer() || dlg_->Viewer()->HeeftWeergave()) std::_Exit(4);
        TPdfViewer* v = dlg_->Viewer();
        if (v->Geladen() || !dlg_->GeladenBestand().isEmpty() || dlg_->Tree()->topLevelItemCount() != 0)
          std::_Exit(5);
        const auto calls = boxen_.service.calls();
        const std::string reden = "de module boedix_pdflezer.so ontbreekt naast het programma (in " +
                                  std::filesystem::path(omg_.Bestand("x")).parent_path().string() + ")";
        if (calls.size() != 1u || calls[0].text != "Het naslagdocument " + pad_ + " kan niet worden getoond: " +
                                                       reden + ".")
          std::_Exit(6);
        // The window itself says it, where the document would stand.
        const auto* venster = v->findChild<QLabel*>(QStringLiteral("lbGeenModule"));
        if (!venster || !venster->isVisible() ||
            Gelezen(venster) != "Dit naslagwerk kan hier geen documenten tonen: " + reden + ".")
          std::_Exit(11);
        // The window's commands and keys do nothing, and nothing breaks.
        QTest::keyClick(v, Qt::Key_PageDown);
        QTest::keyClick(v, Qt::Key_T);
        QTest::keyClick(v, Qt::Key_T, Qt::ControlModifier);
        QTest::mouseClick(v->viewport(), Qt::LeftButton);
        dlg_->sbZoekenClick();
        QTest::mouseClick(Knop("bZoomPlus"), Qt::LeftButton);
        dlg_->sbAfdrukkenClick();
        emit dlg_->ViewerMenu()->aboutToShow();
        if (dlg_->KopieActie()->isEnabled() || v->verticalScrollBar()->isVisible()) std::_Exit(7);
        // Another document, and the structure alone: no second report.
        dlg_->hide();
        if (!dlg_->ShowDocument("ERF2021", "")) std::_Exit(8);
        TPdfStructuur structuur;
        if (structuur.Open(QByteArray("%PDF-1.4"))) std::_Exit(9);
        const std::string fouten = ::testing::internal::GetCapturedStderr();
        const std::string melding = "het naslagwerk kan geen documenten tonen: de module boedix_pdflezer.so ontbreekt";
        const auto eerste = fouten.find(melding);
        if (eerste == std::string::npos || fouten.find(melding, eerste + 1) != std::string::npos) {
          std::fputs(fouten.c_str(), stderr);
          std::_Exit(10);
        }
        std::fputs("klaar zonder module\n", stderr);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "klaar zonder module");
}


// The folder where the module was looked for stands whole on a line of the
// reader's window, however its name runs: a hyphen, a blank or a slash in
// it is no place to break the line.
TEST_F(PdfReaderDeathTest, TheFolderOfAMissingModuleStandsWholeOnItsLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* const mappen[] = {
      "boedix-test-programma-bestanden-van-het-kantoor",
      "Mijn programma's/Boedix 2021-versie-3/uitgepakt",
      "a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/z/0/1/2/3/4/5/6/7/8/9",
  };
  for (const char* naam : mappen) {
    SCOPED_TRACE(naam);
    const std::string map = omg_.Bestand(naam);
    EXPECT_EXIT(
        {
          ZetPdfModulePad(QString::fromStdString(map + "/boedix_pdflezer.so"));
          ::testing::internal::CaptureStderr();
          if (!dlg_->ShowDocument("ERF2021", "Bijlage")) std::_Exit(3);
          auto* venster = dlg_->Viewer()->findChild<QLabel*>(QStringLiteral("lbGeenModule"));
          if (!venster || !venster->isVisible()) std::_Exit(4);
          ::testing::internal::GetCapturedStderr();
          // As narrow as the reader's window goes, and as it opens.
          for (const int breedte : {dlg_->minimumSizeHint().width(), dlg_->width()}) {
            dlg_->resize(breedte, dlg_->height());
            QApplication::processEvents();
            const std::vector<std::string> regels = Regels(venster);
            bool heel = false;
            std::string alle;
            for (const std::string& r : regels) {
              heel = heel || r.find(map) != std::string::npos;
              alle += "[" + r + "]\n";
            }
            if (!heel) {
              std::fprintf(stderr, "at %d px the folder is broken:\n%s", venster->width(), alle.c_str());
              std::_Exit(5);
            }
          }
          if (Gelezen(venster) != "Dit naslagwerk kan hier geen documenten tonen: de module boedix_pdflezer.so "
                                  "ontbreekt naast het programma (in " + map + ").")
            std::_Exit(6);
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// The program loads the reading module from its own folder only (the
// build's copy is for the tests, which set it themselves), and only a
// module that neither group nor others can change, in a folder likewise:
// the rule of the sending module's library. A refused module is named as
// refused in the reader's window, not as missing.
TEST(PdfModule, TheProgramLooksForTheModuleInItsOwnFolderOnly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const TempDir map;
  const TmpdirBinnen kind(map);
  EXPECT_EXIT(
      {
        ZetPdfModulePad(QString());
        if (PdfModulePad() != QCoreApplication::applicationDirPath() + QStringLiteral("/boedix_pdflezer.so"))
          std::_Exit(3);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

using PdfModuleDeathTest = PdfReader;
TEST_F(PdfModuleDeathTest, AModuleOthersCanChangeIsRefusedAndTheReaderSaysWhy) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The build's module, the one this test program was given.
  const QString bouw = PdfModulePad();
  ASSERT_TRUE(bouw.endsWith(QStringLiteral("/boedix_pdflezer.so")));
  struct Geval {
    const char* waarom;
    std::filesystem::perms map, module;
    bool geladen;
    // Who else may change it, as the refusal says, the module's folder for
    // "MAP" (the office group's first member other than root, who runs this).
    const char* wie = "";
  };
  using P = std::filesystem::perms;
  const P eigen = P::owner_all | P::group_read | P::group_exec | P::others_read | P::others_exec;
  const Geval gevallen[] = {
      {"a module of this user in a folder of this user", eigen, eigen, true},
      {"a module the group may change", eigen, eigen | P::group_write, false,
       ". In het bestand zelf mag de groep bxkantoor schrijven, waarin ook gebruiker bxgebruiker zit."},
      {"a module anyone may change", eigen, eigen | P::others_write, false,
       ". In het bestand zelf mag iedereen schrijven (rechten: 0757)"},
      {"a folder the group may change", eigen | P::group_write, eigen, false,
       ". In de map MAP mag de groep bxkantoor schrijven, waarin ook gebruiker bxgebruiker zit."},
      {"a folder anyone may change", eigen | P::others_write, eigen, false,
       ". In de map MAP mag iedereen schrijven (rechten: 0757)"},
      // There only the module's owner may replace it.
      {"a sticky folder anyone may write in", eigen | P::others_write | P::sticky_bit, eigen, true},
  };
  TOvergeslagenRijen overgeslagen;
  int n = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const bool groep = ((g.module | g.map) & P::group_write) != P::none;
    if (groep && !TestAccountsActive()) {
      overgeslagen.Rij(g.waarom, TestAccountsWhyNot());
      continue;
    }
    const std::filesystem::path map = omg_.Bestand("module" + std::to_string(n++));
    std::filesystem::create_directories(map);
    const std::filesystem::path module = map / "boedix_pdflezer.so";
    std::filesystem::copy_file(bouw.toStdString(), module, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(module, g.module);
    std::filesystem::permissions(map, g.map);
    // A group counts as others only with someone else in it.
    if ((g.module & P::group_write) != P::none) {
      ASSERT_TRUE(testaccounts::DeelMetKantoor(module.string()));
    }
    if ((g.map & P::group_write) != P::none) {
      ASSERT_TRUE(testaccounts::DeelMetKantoor(map.string()));
    }
    EXPECT_EXIT(
        {
          ZetPdfModulePad(QString::fromStdString(module.string()));
          ::testing::internal::CaptureStderr();
          if (!dlg_->ShowDocument("ERF2021", "Bijlage")) std::_Exit(3);
          TPdfViewer* v = dlg_->Viewer();
          if (v->HeeftWeergave() != g.geladen || v->Geladen() != g.geladen) std::_Exit(4);
          const auto* melding = v->findChild<QLabel*>(QStringLiteral("lbGeenModule"));
          const auto calls = boxen_.service.calls();
          if (g.geladen) {
            if (melding || !calls.empty() || v->PaginaAantal() != 3) std::_Exit(5);
          } else {
            std::string wie = g.wie;
            if (const auto m = wie.find("MAP"); m != std::string::npos) wie.replace(m, 3, map.string());
            const std::string reden = "de module boedix_pdflezer.so in " + map.string() +
                                      " wordt niet geladen: het bestand of die map kan door anderen worden "
                                      "gewijzigd of is van een andere gebruiker" + wie;
            // The whole sentence, to its end.
            const auto heel = [&reden](const std::string& tekst, const std::string& voor) {
              return tekst.rfind(voor + reden, 0) == 0 && tekst.back() == '.';
            };
            if (!melding || !heel(Gelezen(melding), "Dit naslagwerk kan hier geen documenten tonen: ")) std::_Exit(6);
            if (calls.size() != 1u || !heel(calls[0].text, "Het naslagdocument " + pad_ + " kan niet worden getoond: "))
              std::_Exit(7);
          }
          ::testing::internal::GetCapturedStderr();
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// A library under the module's name that lacks the module's entry point
// is named as such, in the window and in the message, as is a module cut
// short, and one with more libraries of its own than the load check reads
// (as that, not as damaged); a module in a folder whose name is not plain ASCII loads like any
// other.
TEST_F(PdfModuleDeathTest, ALibraryWithoutTheEntryPointIsNamedAsSuchAndAnyFolderNameWorks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const QString bouw = PdfModulePad();
  ASSERT_TRUE(bouw.endsWith(QStringLiteral("/boedix_pdflezer.so")));
  struct Geval {
    const char* waarom;
    const char* map;
    std::string bron;  // the file put in the folder as boedix_pdflezer.so
    bool geladen;
    std::uintmax_t lengte = 0;  // cut short to this many bytes (0: whole)
    // Why it is not loaded ("MAP": its folder); by default that it is not
    // this program's reading module.
    const char* reden =
        "het bestand boedix_pdflezer.so in MAP is geen leesmodule van dit programma (het ingangspunt "
        "boedix_maak_pdflezer ontbreekt)";
    int ernaast = 0;  // or, for bron, a small module with this many libraries beside it
  };
  const Geval gevallen[] = {
      {"another library under the module's name", "andere", boedixGeenLeesmodule(), false},
      {"the module in a folder named in letters beyond ASCII", "Programma\u2019s \u0141\u00f3d\u017a", bouw.toStdString(),
       true},
      // A name in another encoding than UTF-8 ("Caf\xE9" in Latin-1): Qt
      // would turn that byte into U+FFFD and miss the folder.
      {"the module in a folder whose name is not UTF-8", "Caf\xE9", bouw.toStdString(), true},
      {"the module cut short", "kort", bouw.toStdString(), false, 100,
       "de module boedix_pdflezer.so in MAP kan niet worden geladen. Het bestand is beschadigd: de tabel van zijn "
       "delen loopt voorbij het einde van het bestand"},
      {"a module with more libraries beside it than are checked", "veel", "", false, 0,
       "de module boedix_pdflezer.so in MAP kan niet worden geladen. Het bestand laadt meer dan 64 "
       "programmabibliotheken uit eigen mappen; dat is niet na te gaan",
       64},
  };
  using P = std::filesystem::perms;
  const P eigen = P::owner_all | P::group_read | P::group_exec | P::others_read | P::others_exec;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::filesystem::path map = std::filesystem::path(omg_.Bestand(g.map));
    std::filesystem::create_directories(map);
    const std::filesystem::path module = map / "boedix_pdflezer.so";
    if (g.ernaast)
      bibliotheekbouw::ModuleMetBibliothekenErnaast(map, "boedix_pdflezer.so", g.ernaast);
    else
      std::filesystem::copy_file(g.bron, module, std::filesystem::copy_options::overwrite_existing);
    if (g.lengte) std::filesystem::resize_file(module, g.lengte);
    std::filesystem::permissions(module, eigen);
    std::filesystem::permissions(map, eigen);
    EXPECT_EXIT(
        {
          ZetPdfModuleBestand(QByteArray::fromStdString(module.string()));
          ::testing::internal::CaptureStderr();
          if (!dlg_->ShowDocument("ERF2021", "Bijlage")) std::_Exit(3);
          TPdfViewer* v = dlg_->Viewer();
          const std::string fouten = ::testing::internal::GetCapturedStderr();
          if (v->HeeftWeergave() != g.geladen || v->Geladen() != g.geladen) {
            std::fputs(fouten.c_str(), stderr);
            std::_Exit(4);
          }
          auto* melding = v->findChild<QLabel*>(QStringLiteral("lbGeenModule"));
          const auto calls = boxen_.service.calls();
          if (g.geladen) {
            if (melding || !calls.empty() || v->PaginaAantal() != 3) std::_Exit(5);
            std::exit(0);
          }
          std::string reden = g.reden;
          reden.replace(reden.find("MAP"), 3, map.string());
          if (!melding || Gelezen(melding) != "Dit naslagwerk kan hier geen documenten tonen: " + reden + ".") {
            std::fprintf(stderr, "window: %s\n", melding ? Gelezen(melding).c_str() : "(none)");
            std::_Exit(6);
          }
          if (calls.size() != 1u ||
              calls[0].text != "Het naslagdocument " + pad_ + " kan niet worden getoond: " + reden + ".") {
            std::fprintf(stderr, "message: %s\n", calls.empty() ? "(none)" : calls[0].text.c_str());
            std::_Exit(7);
          }
          if (fouten.find(reden) == std::string::npos) std::_Exit(8);
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// The module is loaded as it was checked: a folder swapped for one holding
// another library under the module's name between the check and the load
// leaves the module checked to be the one that runs.
TEST_F(PdfModuleDeathTest, AFolderSwappedAfterTheCheckDoesNotChangeWhatIsLoaded) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const QString bouw = PdfModulePad();
  ASSERT_TRUE(bouw.endsWith(QStringLiteral("/boedix_pdflezer.so")));
  namespace fs = std::filesystem;
  const fs::path echt = omg_.Bestand("echt"), ander = omg_.Bestand("ander");
  for (const auto& [map, bron] :
       {std::pair{echt, bouw.toStdString()}, std::pair{ander, std::string(boedixGeenLeesmodule())}}) {
    fs::create_directories(map);
    fs::copy_file(bron, map / "boedix_pdflezer.so", fs::copy_options::overwrite_existing);
  }
  EXPECT_EXIT(
      {
        ZetPdfModuleBestand(QByteArray::fromStdString((echt / "boedix_pdflezer.so").string()));
        platform::test_hooks::beforeLoadingLibrary([&] {
          fs::rename(echt, omg_.Bestand("tussen"));
          fs::rename(ander, echt);
        });
        ::testing::internal::CaptureStderr();
        if (!dlg_->ShowDocument("ERF2021", "Bijlage")) std::_Exit(3);
        TPdfViewer* v = dlg_->Viewer();
        const std::string fouten = ::testing::internal::GetCapturedStderr();
        if (!v->Geladen() || v->PaginaAantal() != 3 || !boxen_.service.calls().empty()) {
          std::fputs(fouten.c_str(), stderr);
          std::_Exit(4);
        }
        // The swap was made: the name leads to the other library now.
        if (!fs::exists(omg_.Bestand("tussen")) || fs::exists(ander)) std::_Exit(5);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
