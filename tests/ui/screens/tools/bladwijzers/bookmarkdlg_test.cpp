#include "ui/screens/tools/bladwijzers/bookmarkdlg.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <filesystem>

#include <sys/stat.h>

#include "platform/atomicfile.h"
#include "platform/messages.h"
#include "keergenoemd.h"
#include "tempdir.h"
#include "testfiles.h"
#include "ui/controls/zylnb.h"
#include "ui/screens/main/erfmain.h"
#include "tests/support/als_gebruiker.h"
#include "tests/support/test_accounts.h"

namespace {

// A dialog on bookmark files in a temporary folder, with the pages it goes
// to recorded.
struct Bladwijzers {
  TempDir tmp;
  platform::ScopedRecordingMessages berichten;
  std::vector<std::string> paginas;
  std::unique_ptr<TfBookmarkDlg> dlg;

  explicit Bladwijzers(QWidget* eigenaar = nullptr) { Maak(eigenaar); }
  void Maak(QWidget* eigenaar = nullptr) {
    dlg = std::make_unique<TfBookmarkDlg>(eigenaar);
    dlg->Bouw();
    dlg->ZetBestanden({tmp.file("Boedix2021_1.blz"), tmp.file("Boedix2021_2.blz")});
    dlg->ZetNavigator([this](const std::string& p) { paginas.push_back(p); });
  }
  void Bestanden(const std::string& boom, const std::string& data) const {
    testfiles::schrijf(tmp.file("Boedix2021_1.blz"), boom);
    testfiles::schrijf(tmp.file("Boedix2021_2.blz"), data);
  }
  std::string Boom() const { return testfiles::lees(tmp.file("Boedix2021_1.blz")); }
  std::string Data() const { return testfiles::lees(tmp.file("Boedix2021_2.blz")); }
  // "0Bladwijzers,1A,2b1": depth and text of every node, depth first.
  std::string Vorm() const {
    std::string v;
    for (const auto& k : dlg->Knopen()) v += (v.empty() ? "" : ",") + std::to_string(k.Diepte) + k.Tekst;
    return v;
  }
  // The node reached by texts from the top ("Bladwijzers/A/b1").
  QTreeWidgetItem* Knoop(const std::string& pad) const {
    QTreeWidgetItem* k = nullptr;
    std::size_t begin = 0;
    while (begin <= pad.size()) {
      std::size_t eind = pad.find('/', begin);
      if (eind == std::string::npos) eind = pad.size();
      const QString naam = QString::fromStdString(pad.substr(begin, eind - begin));
      QTreeWidgetItem* gevonden = nullptr;
      const int n = k ? k->childCount() : dlg->TreeView1()->topLevelItemCount();
      for (int i = 0; i < n && !gevonden; ++i) {
        QTreeWidgetItem* c = k ? k->child(i) : dlg->TreeView1()->topLevelItem(i);
        if (c->text(0) == naam) gevonden = c;
      }
      if (!gevonden) return nullptr;
      k = gevonden;
      begin = eind + 1;
    }
    return k;
  }
  void Toon() {
    dlg->resize(420, 480);
    dlg->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
  }
};

const char* const kTestBoom = "Bladwijzers\r\n\tA\r\n\t\tb1\r\n\tB\r\n\tb2\r\n\tb3\r\n";
const char* const kTestData = "F\r\nF\r\nB\\p1\r\nF\r\nB\\p2\r\nB\\p3\r\n";

}  // namespace

TEST(Bladwijzers, WithoutFilesTheMenuKeepsItsFixedItemsAndTheTreeIsTheRootAlone) {
  Bladwijzers b;
  QMenu menu;
  menu.addAction("&Toevoegen bladwijzer");
  menu.addAction("&Organiseren bladwijzers");
  menu.addSeparator();
  b.dlg->VulMenu(&menu, 3);
  EXPECT_EQ(menu.actions().size(), 3);
  EXPECT_TRUE(b.dlg->Geladen());
  EXPECT_EQ(b.Vorm(), "0Bladwijzers");
  // The root cannot be edited in place nor deleted.
  QTreeWidgetItem* wortel = b.dlg->TreeView1()->topLevelItem(0);
  EXPECT_FALSE(wortel->flags() & Qt::ItemIsEditable);
  b.dlg->TreeView1()->setCurrentItem(wortel);
  EXPECT_FALSE(b.dlg->Edit1()->isEnabled());
  b.dlg->bDeleteClick();
  EXPECT_EQ(b.Vorm(), "0Bladwijzers");
  // Nothing is on disk until the dialog hides.
  EXPECT_FALSE(std::filesystem::exists(b.tmp.file("Boedix2021_1.blz")));
}

TEST(Bladwijzers, TheFilesOfAThreeLevelTree) {
  Bladwijzers b;
  b.dlg->LaadBladwijzers();
  QTreeWidget* t = b.dlg->TreeView1();
  // Two folders under the root, renamed through the rename field.
  t->setCurrentItem(b.Knoop("Bladwijzers"));
  b.dlg->bNewFolderClick();
  b.dlg->Edit1()->setText("Lege map");
  t->setCurrentItem(b.Knoop("Bladwijzers"));
  b.dlg->bNewFolderClick();
  b.dlg->Edit1()->setText("Erfenis");
  ASSERT_EQ(b.Vorm(), "0Bladwijzers,1Erfenis,1Lege map");
  // Two bookmarks into "Erfenis" through the adding page.
  for (const auto& [tekst, pad] : {std::pair<std::string, std::string>{"Overledene", "\\Personalia\\Overledene"},
                                   {"Partner", "\\Personalia\\Partner"}}) {
    b.Toon();
    b.dlg->StartToevoegen(tekst, pad);
    b.dlg->TreeView2()->setCurrentItem(b.dlg->LocatieVanMap(b.Knoop("Bladwijzers/Erfenis")));
    b.dlg->AddButtonClick();  // hides, and so saves
    EXPECT_FALSE(b.dlg->isVisible());
  }
  // A tab typed into a name in place becomes a blank in the file.
  b.Knoop("Bladwijzers/Erfenis/Partner")->setText(0, "Partner\tnaam");
  b.Toon();
  b.dlg->hide();
  EXPECT_EQ(b.Boom(), "Bladwijzers\r\n\tErfenis\r\n\t\tOverledene\r\n\t\tPartner naam\r\n\tLege map\r\n");
  EXPECT_EQ(b.Data(), "F\r\nF\r\nB\\Personalia\\Overledene\r\nB\\Personalia\\Partner\r\nF\r\n");
  EXPECT_EQ(std::filesystem::status(b.tmp.file("Boedix2021_1.blz")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // A second run reads the same tree in the same order.
  b.Maak();
  b.dlg->LaadBladwijzers();
  EXPECT_EQ(b.Vorm(), "0Bladwijzers,1Erfenis,2Overledene,2Partner naam,1Lege map");
  EXPECT_EQ(TfBookmarkDlg::PadVan(b.Knoop("Bladwijzers/Erfenis/Overledene")), "\\Personalia\\Overledene");
  EXPECT_EQ(TfBookmarkDlg::SoortVan(b.Knoop("Bladwijzers/Lege map")), TfBookmarkDlg::Map);
}

TEST(Bladwijzers, LoadingDropsHalfMissingOrMismatchedFilesAfterACopy) {
  struct Geval {
    const char* waarom;
    std::string boom, data;
    bool metData;
    std::string vorm;
    bool kopie;
  };
  const std::string groot = "Bladwijzers\r\n" + std::string(2u << 20, 'x') + "\r\n";
  const Geval gevallen[] = {
      {"both files", kTestBoom, kTestData, true, "0Bladwijzers,1A,2b1,1B,1b2,1b3", false},
      {"file 2 missing", kTestBoom, "", false, "0Bladwijzers", true},
      {"one line too many in file 2", kTestBoom, std::string(kTestData) + "Bx\r\n", true, "0Bladwijzers", true},
      {"a jump of two levels reads as one", "Bladwijzers\r\n\t\t\tDiep\r\n\tNaast\r\n", "F\r\nB\\x\r\nBy\r\n", true,
       "0Bladwijzers,1Diep,1Naast", false},
      {"tabs on the first line are ignored", "\t\tBladwijzers\r\n\tA\r\n", "F\r\nB\\a\r\n", true,
       "0Bladwijzers,1A", false},
      {"LF alone", "Bladwijzers\n\tA\n\t\tb\n", "F\nF\nB\\b\n", true, "0Bladwijzers,1A,2b", false},
      {"a file of 2 MiB", groot, "F\r\nB\r\n", true, "0Bladwijzers", true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Bladwijzers b;
    testfiles::schrijf(b.tmp.file("Boedix2021_1.blz"), g.boom);
    if (g.metData) testfiles::schrijf(b.tmp.file("Boedix2021_2.blz"), g.data);
    b.dlg->LaadBladwijzers();
    EXPECT_EQ(b.Vorm(), g.vorm);
    EXPECT_EQ(std::filesystem::exists(b.tmp.file("Boedix2021_1.blz.bak")), g.kopie);
    if (g.kopie) {
      EXPECT_EQ(testfiles::lees(b.tmp.file("Boedix2021_1.blz.bak")), g.boom);
    }
    // Loading happens once per run.
    testfiles::schrijf(b.tmp.file("Boedix2021_1.blz"), "Anders\r\n");
    b.dlg->LaadBladwijzers();
    EXPECT_EQ(b.Vorm(), g.vorm);
  }
  // The data line's first character decides: "F" a folder, anything else a
  // bookmark with the rest as its path.
  Bladwijzers b;
  b.Bestanden("Bladwijzers\r\n\tX\r\n\tY\r\n", "F\r\nXpad\r\n\r\n");
  b.dlg->LaadBladwijzers();
  EXPECT_EQ(TfBookmarkDlg::SoortVan(b.Knoop("Bladwijzers/X")), TfBookmarkDlg::Bladwijzer);
  EXPECT_EQ(TfBookmarkDlg::PadVan(b.Knoop("Bladwijzers/X")), "pad");
  EXPECT_EQ(TfBookmarkDlg::PadVan(b.Knoop("Bladwijzers/Y")), "");
}

TEST(Bladwijzers, UniekeNaam) {
  struct Geval {
    const char* waarom;
    std::string boom, data;
    const char* basis;
    bool isMap;
    std::string naam;
  };
  std::string honderdBoom = "Bladwijzers\r\n\tX\r\n", honderdData = "F\r\nB\r\n";
  for (int i = 1; i <= 99; ++i) {
    honderdBoom += "\tX(" + std::to_string(i) + ")\r\n";
    honderdData += "B\r\n";
  }
  const Geval gevallen[] = {
      {"free", "Bladwijzers\r\n", "F\r\n", "Tekst", false, "Tekst"},
      {"taken twice", "Bladwijzers\r\n\tTekst\r\n\tTekst(1)\r\n", "F\r\nB\r\nB\r\n", "Tekst", false, "Tekst(2)"},
      {"a folder containing the name", "Bladwijzers\r\n\tMijn nieuwe mappen\r\n", "F\r\nF\r\n", "Nieuwe map", true,
       "Nieuwe map(1)"},
      {"only nodes of the same kind count", "Bladwijzers\r\n\tMijn nieuwe mappen\r\n", "F\r\nF\r\n", "Nieuwe map",
       false, "Nieuwe map"},
      {"Geen naam taken", "Bladwijzers\r\n\tGeen naam\r\n", "F\r\nB\r\n", "Geen naam", false, "Geen naam(1)"},
      {"the cap of 99, even when taken", honderdBoom, honderdData, "X", false, "X(99)"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Bladwijzers b;
    b.Bestanden(g.boom, g.data);
    b.dlg->LaadBladwijzers();
    int n = 0;
    EXPECT_EQ(b.dlg->UniekeNaam(g.basis, n, g.isMap), g.naam);
  }
}

TEST(Bladwijzers, AddingThePageAgainNumbersTheNameAndSortingWaitsForTheNextNewFolder) {
  Bladwijzers b;
  b.Bestanden("Bladwijzers\r\n\tZeker\r\n", "F\r\nB\\z\r\n");
  b.dlg->LaadBladwijzers();
  for (int i = 0; i < 3; ++i) {
    b.dlg->StartToevoegen("Overledene", "\\Personalia\\Overledene");
    EXPECT_EQ(b.dlg->Notebook()->ActivePage(), "Adding");
    EXPECT_EQ(b.dlg->NieuwPad(), "\\Personalia\\Overledene");
    b.dlg->AddButtonClick();  // the first location: the root
  }
  // A new bookmark stands last until a sorting; each start of adding
  // rebuilds the location tree and so sorts.
  EXPECT_EQ(b.Vorm(), "0Bladwijzers,1Overledene,1Overledene(1),1Zeker,1Overledene(2)");
  b.dlg->ZetModus(0);
  EXPECT_EQ(b.dlg->windowTitle(), "Organiseren bladwijzer");
  b.dlg->TreeView1()->setCurrentItem(b.Knoop("Bladwijzers"));
  b.dlg->bNewFolderClick();
  EXPECT_EQ(b.Vorm(), "0Bladwijzers,1Nieuwe map,1Overledene,1Overledene(1),1Overledene(2),1Zeker");
  // "Nieuwe map" with nothing chosen goes under the root.
  b.dlg->TreeView1()->setCurrentItem(nullptr);
  b.dlg->bNewFolderClick();
  EXPECT_EQ(b.Vorm(),
            "0Bladwijzers,1Nieuwe map,1Nieuwe map(1),1Overledene,1Overledene(1),1Overledene(2),1Zeker");
  // On the adding page the location tree holds the folders, sorted, and the
  // new folder's location is chosen.
  b.dlg->StartToevoegen("x", "\\x");
  EXPECT_EQ(b.dlg->windowTitle(), "Organiseren bladwijzer");
  b.dlg->ZetModus(1);
  EXPECT_EQ(b.dlg->windowTitle(), "Toevoegen bladwijzer");
  b.dlg->TreeView2()->setCurrentItem(b.dlg->LocatieVanMap(b.Knoop("Bladwijzers/Nieuwe map")));
  b.dlg->bNewFolderClick();
  EXPECT_EQ(b.dlg->MapVanLocatie(b.dlg->TreeView2()->currentItem()), b.Knoop("Bladwijzers/Nieuwe map/Nieuwe map(2)"));
  EXPECT_EQ(b.dlg->TreeView2()->topLevelItem(0)->childCount(), 2);
}

TEST(Bladwijzers, RenamingEmptyLongAndInPlace) {
  Bladwijzers b;
  b.Bestanden("Bladwijzers\r\n\tGeen naam\r\n\tMap\r\n\tBlad\r\n", "F\r\nB\\g\r\nF\r\nB\\b\r\n");
  b.dlg->LaadBladwijzers();
  QTreeWidget* t = b.dlg->TreeView1();
  t->setCurrentItem(b.Knoop("Bladwijzers/Blad"));
  EXPECT_EQ(b.dlg->Edit1()->text(), "Blad");
  EXPECT_TRUE(b.dlg->Edit1()->isEnabled());
  b.dlg->Edit1()->setText("");
  EXPECT_NE(b.Knoop("Bladwijzers/Geen naam(1)"), nullptr);  // the bookmark "Geen naam" is taken
  t->setCurrentItem(b.Knoop("Bladwijzers/Map"));
  b.dlg->Edit1()->setText("");
  EXPECT_NE(b.Knoop("Bladwijzers/Geen naam"), nullptr);  // no folder of that name yet
  EXPECT_EQ(TfBookmarkDlg::SoortVan(t->currentItem()), TfBookmarkDlg::Map);
  // A name of 70 characters is cut to 64.
  b.dlg->Edit1()->setText(QString(70, 'k'));
  EXPECT_EQ(t->currentItem()->text(0), QString(64, 'k'));
  // An in-place edit to blanks gives the unique empty name (its own old
  // name no longer counts), shown in the field.
  QTreeWidgetItem* blad = b.Knoop("Bladwijzers/Geen naam(1)");
  t->setCurrentItem(blad);
  blad->setText(0, "   ");
  EXPECT_EQ(blad->text(0), "Geen naam(1)");
  EXPECT_EQ(b.dlg->Edit1()->text(), "Geen naam(1)");
  // Renaming the folder in the location tree renames it in the bookmark tree.
  b.dlg->KopieerMappen();
  QTreeWidgetItem* locatie = b.dlg->LocatieVanMap(b.Knoop("Bladwijzers/" + std::string(64, 'k')));
  ASSERT_NE(locatie, nullptr);
  locatie->setText(0, "Hernoemd");
  EXPECT_NE(b.Knoop("Bladwijzers/Hernoemd"), nullptr);
  // Folders before bookmarks, each by name.
  EXPECT_EQ(b.Vorm(), "0Bladwijzers,1Hernoemd,1Geen naam,1Geen naam(1)");
}

TEST(Bladwijzers, DeletingAFolderTheLocationTreeShowsLeavesNoStaleLocation) {
  Bladwijzers b;
  b.Bestanden(kTestBoom, kTestData);
  b.dlg->LaadBladwijzers();
  b.dlg->StartToevoegen("n", "\\n");
  b.dlg->TreeView2()->setCurrentItem(b.dlg->LocatieVanMap(b.Knoop("Bladwijzers/A")));
  b.dlg->ZetModus(0);
  b.dlg->TreeView1()->setCurrentItem(b.Knoop("Bladwijzers/A"));
  b.dlg->bDeleteClick();
  EXPECT_EQ(b.Vorm(), "0Bladwijzers,1B,1b2,1b3");
  EXPECT_EQ(b.dlg->LocatieVanMap(b.Knoop("Bladwijzers/B")) != nullptr, true);
  // The adding goes to a folder that still exists.
  b.dlg->AddButtonClick();
  EXPECT_EQ(b.Vorm(), "0Bladwijzers,1B,2n,1b2,1b3");
}

TEST(Bladwijzers, DroppingANode) {
  enum Plek { Label, Inspringing, EindeRij, Leeg };
  struct Geval {
    const char* waarom;
    const char* gesleept;
    const char* doel;
    Plek plek;
    const char* vorm;
  };
  const Geval gevallen[] = {
      {"on a folder's label: into it", "Bladwijzers/b3", "Bladwijzers/A", Label, "0Bladwijzers,1A,2b1,2b3,1B,1b2"},
      {"on a bookmark's label: beside it", "Bladwijzers/b3", "Bladwijzers/A/b1", Label,
       "0Bladwijzers,1A,2b1,2b3,1B,1b2"},
      {"on the indent: before it", "Bladwijzers/b3", "Bladwijzers/b2", Inspringing, "0Bladwijzers,1A,2b1,1B,1b3,1b2"},
      {"on the end of a folder's row: beside it", "Bladwijzers/A/b1", "Bladwijzers/B", EindeRij,
       "0Bladwijzers,1A,1B,1b2,1b3,1b1"},
      {"on empty space: into the root", "Bladwijzers/A/b1", nullptr, Leeg, "0Bladwijzers,1A,1B,1b2,1b3,1b1"},
      {"onto the root: its last child", "Bladwijzers/A/b1", "Bladwijzers", Label, "0Bladwijzers,1A,1B,1b2,1b3,1b1"},
      {"onto its own child: nothing", "Bladwijzers/A", "Bladwijzers/A/b1", Label, "0Bladwijzers,1A,2b1,1B,1b2,1b3"},
      {"onto itself: nothing", "Bladwijzers/b2", "Bladwijzers/b2", Label, "0Bladwijzers,1A,2b1,1B,1b2,1b3"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Bladwijzers b;
    b.Bestanden(kTestBoom, kTestData);
    b.dlg->LaadBladwijzers();
    b.dlg->ZetModus(0);
    b.Toon();
    QTreeWidget* t = b.dlg->TreeView1();
    QTreeWidgetItem* gesleept = b.Knoop(g.gesleept);
    ASSERT_NE(gesleept, nullptr);
    QPoint punt;
    if (g.doel) {
      QTreeWidgetItem* doel = b.Knoop(g.doel);
      ASSERT_NE(doel, nullptr);
      const QRect r = t->visualItemRect(doel);
      ASSERT_FALSE(r.isEmpty());
      const int y = r.center().y();
      if (g.plek == Label) punt = QPoint(r.left() + 3, y);
      else if (g.plek == Inspringing) punt = QPoint(r.left() - 3, y);
      else punt = QPoint(t->viewport()->width() - 2, y);
      ASSERT_EQ(t->itemAt(punt), doel);
    } else {
      punt = QPoint(10, t->visualItemRect(b.Knoop("Bladwijzers/b3")).bottom() + 30);
      ASSERT_EQ(t->itemAt(punt), nullptr);
    }
    t->setCurrentItem(gesleept);
    b.dlg->TreeView1DragDrop(punt);
    EXPECT_EQ(b.Vorm(), g.vorm);
    EXPECT_EQ(t->currentItem(), gesleept);
  }
}

TEST(Bladwijzers, GoingToAPageFromTheMenuAndFromTheDialog) {
  Bladwijzers b;
  b.Bestanden("Bladwijzers\r\n\tErfenis\r\n\t\tOverledene\r\n\tLeeg\r\n\tZonder pad\r\n\tBezit\r\n",
              "F\r\nF\r\nB\\Personalia\\Overledene\r\nF\r\nB\r\nB\\Bezit\\Rubriek 1\r\n");
  QMenu menu;
  menu.addAction("&Toevoegen bladwijzer");
  menu.addAction("&Organiseren bladwijzers");
  menu.addSeparator();
  menu.addAction("oud");  // a bookmark item of an earlier opening
  b.dlg->VulMenu(&menu, 3);
  const QList<QAction*> acties = menu.actions();
  ASSERT_EQ(acties.size(), 3 + 4);
  EXPECT_EQ(acties[3]->text(), "Erfenis");
  ASSERT_NE(acties[3]->menu(), nullptr);
  ASSERT_EQ(acties[3]->menu()->actions().size(), 1);
  // An empty folder is a submenu with one disabled "Leeg".
  QMenu* leeg = acties[4]->menu();
  ASSERT_NE(leeg, nullptr);
  ASSERT_EQ(leeg->actions().size(), 1);
  EXPECT_EQ(leeg->actions()[0]->text(), "Leeg");
  EXPECT_FALSE(leeg->actions()[0]->isEnabled());
  acties[3]->menu()->actions()[0]->trigger();
  acties[6]->trigger();
  acties[5]->trigger();  // an empty path: nothing
  EXPECT_EQ(b.paginas, (std::vector<std::string>{"\\Personalia\\Overledene", "\\Bezit\\Rubriek 1"}));

  // "Ga naar": only for a bookmark; an empty path goes to the first page.
  b.paginas.clear();
  b.dlg->ZetModus(0);
  QTreeWidget* t = b.dlg->TreeView1();
  t->setCurrentItem(b.Knoop("Bladwijzers/Erfenis"));
  EXPECT_FALSE(b.dlg->findChild<QWidget*>("bGoto1")->isEnabled());
  EXPECT_TRUE(b.dlg->findChild<QWidget*>("bDelete")->isEnabled());
  t->setCurrentItem(b.Knoop("Bladwijzers/Zonder pad"));
  EXPECT_TRUE(b.dlg->findChild<QWidget*>("bGoto1")->isEnabled());
  b.Toon();
  QTest::mouseClick(b.dlg->findChild<QPushButton*>("bGoto1"), Qt::LeftButton);
  EXPECT_FALSE(b.dlg->isVisible());
  EXPECT_EQ(b.paginas, (std::vector<std::string>{"\\Personalia\\Overledene"}));
  // The hide saved the tree.
  EXPECT_EQ(b.Data(), "F\r\nF\r\nB\\Personalia\\Overledene\r\nF\r\nB\r\nB\\Bezit\\Rubriek 1\r\n");
}

TEST(Bladwijzers, AWriteFailingHalfWayShowsTheMessageAndKeepsTheOldFiles) {
  Bladwijzers b;
  b.Bestanden("Bladwijzers\r\n", "F\r\n");
  b.dlg->LaadBladwijzers();
  b.dlg->StartToevoegen("b", "\\" + std::string(200, 'p'));
  b.dlg->AddButtonClick();
  b.berichten.service.clear();
  // File 1 (18 bytes) fits, file 2 (over 200) does not.
  platform::test_hooks::failAtomicWriteAfter(100);
  b.Toon();
  b.dlg->hide();
  platform::test_hooks::failAtomicWriteAfter(-1);
  const auto calls = b.berichten.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  // The box names the file that could not be written, once, and why.
  EXPECT_EQ(calls[0].text.rfind("Bladwijzers zijn niet opgeslagen:\r\nHet bestand " + b.tmp.file("Boedix2021_2.blz") +
                                    " kan niet worden geschreven: ",
                                0),
            0u)
      << calls[0].text;
  EXPECT_EQ(KeerGenoemd(calls[0].text, b.tmp.file("Boedix2021_2.blz")), 1u) << calls[0].text;
  EXPECT_EQ(KeerGenoemd(calls[0].text, b.tmp.file("Boedix2021_1.blz")), 0u) << calls[0].text;
  EXPECT_EQ(b.Boom(), "Bladwijzers\r\n");
  EXPECT_EQ(b.Data(), "F\r\n");
  EXPECT_EQ(b.Vorm(), "0Bladwijzers,1b");
  // The next hide writes both.
  b.Toon();
  b.dlg->hide();
  EXPECT_EQ(b.Boom(), "Bladwijzers\r\n\tb\r\n");
}

// The program's end by the system ends the dialog without storing: the
// files stay as they were, and no box comes.
TEST(Bladwijzers, AnEndWithoutStoringWritesNothing) {
  Bladwijzers b;
  b.Bestanden("Bladwijzers\r\n", "F\r\n");
  b.dlg->LaadBladwijzers();
  b.dlg->StartToevoegen("b", "\\p");
  b.dlg->AddButtonClick();
  b.Toon();
  b.berichten.service.clear();
  EXPECT_TRUE(b.dlg->Beeindig(platform::mrCancel, TZylDlgForm::TEinde::ZonderBewaren));
  EXPECT_FALSE(b.dlg->isVisible());
  EXPECT_EQ(b.Boom(), "Bladwijzers\r\n");
  EXPECT_EQ(b.Data(), "F\r\n");
  EXPECT_TRUE(b.berichten.service.calls().empty());
}

TEST(Bladwijzers, ATreeNeverLoadedIsNeverWritten) {
  Bladwijzers b;
  b.Bestanden(kTestBoom, kTestData);
  b.Toon();
  b.dlg->hide();
  EXPECT_EQ(b.Boom(), kTestBoom);
  EXPECT_EQ(b.Data(), kTestData);
}

TEST(Bladwijzers, CaptionsAreWhiteUnderSchemeBAndTheDialogTakesTheMainWindowsColour) {
  TfErfMain hoofd;
  for (char schema : {'B', 'G'}) {
    SCOPED_TRACE(schema);
    hoofd.SetKleur(schema);
    Bladwijzers b(&hoofd);
    b.Toon();
    const QColor verwacht = schema == 'B' ? QColor(Qt::white) : QColor(Qt::black);
    for (const char* naam : {"GroupBox1", "GroupBox2"}) {
      auto* g = b.dlg->findChild<QGroupBox*>(naam);
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->palette().color(QPalette::WindowText), verwacht) << naam;
    }
    EXPECT_EQ(b.dlg->palette().color(QPalette::Window), hoofd.palette().color(QPalette::Window));
    b.dlg->hide();
  }
}

// A look changes nothing: the dialog shown and hidden with the tree as it
// was loaded writes neither file (they keep their bytes, inode and time;
// none is made where there was none), also where the files are not in the
// form the writer gives them. A change of the tree is written.
TEST(Bladwijzers, ALookWritesNothing) {
  const auto staat = [](const std::string& pad) {
    struct stat st {};
    if (::lstat(pad.c_str(), &st) != 0) return std::string("geen");
    return std::to_string(st.st_ino) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + " " + testfiles::lees(pad);
  };
  struct Geval {
    const char* waarom;
    const char* boom;  // nullptr: no files
    const char* data;
  };
  const Geval gevallen[] = {{"no files", nullptr, nullptr},
                            {"a three-level tree", kTestBoom, kTestData},
                            {"lines ending in LF alone", "Bladwijzers\n\tA\n", "F\nB\\p\n"}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Bladwijzers b;
    if (g.boom) b.Bestanden(g.boom, g.data);
    const std::string voor1 = staat(b.tmp.file("Boedix2021_1.blz")), voor2 = staat(b.tmp.file("Boedix2021_2.blz"));
    b.dlg->LaadBladwijzers();
    for (int keer = 0; keer < 2; ++keer) {
      b.Toon();
      b.dlg->hide();
    }
    EXPECT_EQ(staat(b.tmp.file("Boedix2021_1.blz")), voor1);
    EXPECT_EQ(staat(b.tmp.file("Boedix2021_2.blz")), voor2);
    EXPECT_TRUE(b.berichten.service.calls().empty());
    // A bookmark added is written.
    b.Toon();
    b.dlg->StartToevoegen("nieuw", "\\q");
    b.dlg->AddButtonClick();
    b.dlg->hide();
    EXPECT_NE(b.Boom().find("nieuw"), std::string::npos) << b.Boom();
  }
}

// A bookmark file that lies there but cannot be read by the user (root's
// 0600, as a restore by root leaves it; the user's own 0000; a folder in
// its place), or that is no bookmark file (NUL bytes, as a power loss can
// leave, also past the largest bookmark file), is never shown as no
// bookmarks without a word: the menu says
// so in an item of its own, the dialog in one box naming the file and why
// each time it opens, and a change of the tree is never written over
// either file: the hide says so. Run as the test user in a forked child.
TEST(Bladwijzers, FilesThatCouldNotBeReadAreSaidWhenTheDialogOpensAndNeverReplaced) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  Bladwijzers b;
  ASSERT_EQ(::chmod(b.tmp.path().c_str(), 0711), 0);
  const std::string map = b.tmp.file("instellingen");
  std::filesystem::create_directory(map);
  const TGebruiker& wie = testaccounts::kGebruiker;
  ASSERT_EQ(::chown(map.c_str(), wie.uid, wie.gid), 0);
  ASSERT_EQ(::chmod(map.c_str(), 0700), 0);
  const TBladwijzerBestanden bestanden{map + "/Boedix2021_1.blz", map + "/Boedix2021_2.blz"};
  b.dlg->ZetBestanden(bestanden);
  struct Geval {
    const char* waarom;
    const std::string& pad;  // the file that cannot be read
    uid_t eigenaar;
    mode_t modus;
    bool map;  // a folder in its place
    const char* reden;
    // The folder the files lie in cannot be opened (root's, 0700): both
    // files lie there, unreadable, not absent; the box names the folder.
    bool mapDicht = false;
    std::size_t nullen = 0;  // the file holds this many NUL bytes (no bookmark file)
  };
  const Geval gevallen[] = {
      {"root's tree file, 0600", bestanden.Boom, 0, 0600, false, "kan niet worden gelezen: het is van gebruiker root"},
      {"the user's own data file, 0000", bestanden.Data, wie.uid, 0000, false, "kan niet worden gelezen"},
      {"a folder in place of the tree file", bestanden.Boom, wie.uid, 0700, true, "staat een map"},
      {"the files' folder root's, 0700", bestanden.Boom, wie.uid, 0600, false, "root", true},
      {"the tree file of 4 KiB of NUL bytes", bestanden.Boom, wie.uid, 0600, false,
       "is geen instellingenbestand: het bevat nultekens", false, 4096},
      {"the data file of 2 MiB of NUL bytes", bestanden.Data, wie.uid, 0600, false,
       "is geen instellingenbestand: het bevat nultekens", false, 2u << 20},
  };
  const auto staat = [](const std::string& pad) {
    struct stat st {};
    if (::lstat(pad.c_str(), &st) != 0) return std::string("geen");
    return std::to_string(st.st_ino) + " " + std::to_string(st.st_uid) + " " + std::to_string(st.st_mode) + " " +
           (S_ISREG(st.st_mode) ? testfiles::lees(pad) : std::string("map"));
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    for (const std::string& pad : {bestanden.Boom, bestanden.Data}) {
      std::filesystem::remove_all(pad);
      if (pad == g.pad && g.map) {
        std::filesystem::create_directory(pad);
      } else {
        testfiles::schrijf(pad, pad == g.pad && g.nullen ? std::string(g.nullen, '\0')
                                : pad == bestanden.Boom ? kTestBoom : kTestData);
        ASSERT_EQ(::chmod(pad.c_str(), pad == g.pad ? g.modus : 0600), 0);
      }
      ASSERT_EQ(::lchown(pad.c_str(), pad == g.pad ? g.eigenaar : wie.uid, pad == g.pad ? g.eigenaar : wie.gid), 0);
    }
    ASSERT_EQ(::chown(map.c_str(), g.mapDicht ? 0 : wie.uid, g.mapDicht ? 0 : wie.gid), 0);
    ASSERT_EQ(::chmod(map.c_str(), 0700), 0);
    const std::string boom = staat(bestanden.Boom), data = staat(bestanden.Data);
    const TKindUitkomst kind = AlsGebruiker(wie, [&] {
      b.berichten.service.clear();
      QMenu menu;
      b.dlg->VulMenu(&menu, 0);
      std::string uit;
      for (QAction* a : menu.actions()) uit += "menu: " + a->text().toStdString() + (a->isEnabled() ? "\n" : " (uit)\n");
      b.dlg->ZetModus(0);
      for (int keer = 0; keer < 2; ++keer) {
        b.Toon();
        QTest::qWait(20);
        uit += "getoond\n";
        for (const auto& c : b.berichten.service.calls()) uit += "box: " + c.text + "\n";
        b.berichten.service.clear();
        b.dlg->TreeView1()->setCurrentItem(b.dlg->HoofdMap());
        b.dlg->bNewFolderClick();
        b.dlg->hide();
        uit += "verborgen\n";
        for (const auto& c : b.berichten.service.calls()) uit += "box: " + c.text + "\n";
        b.berichten.service.clear();
      }
      return uit;
    });
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    const std::string leesBox = "box: De bladwijzers konden niet worden gelezen:\r\n";
    const std::string weigering = "box: Bladwijzers zijn niet opgeslagen:\r\nHet bestand " + g.pad +
                                  " kon niet worden gelezen toen dit venster werd geopend; het wordt niet vervangen "
                                  "door wat het venster toont.\n";
    EXPECT_EQ(kind.tekst.rfind("menu: Bladwijzers konden niet worden gelezen (uit)\ngetoond\n" + leesBox, 0), 0u)
        << kind.tekst;
    EXPECT_EQ(KeerGenoemd(kind.tekst, "getoond\n" + leesBox), 2u) << "a box at each open: " << kind.tekst;
    EXPECT_EQ(KeerGenoemd(kind.tekst, "verborgen\n" + weigering), 2u) << kind.tekst;
    EXPECT_EQ(KeerGenoemd(kind.tekst, "box: "), 4u) << kind.tekst;
    const std::size_t reden = kind.tekst.find(leesBox) + leesBox.size();
    const std::string bijOpenen = kind.tekst.substr(reden, kind.tekst.find("\nverborgen") - reden);
    EXPECT_NE(bijOpenen.find(g.mapDicht ? map : g.pad), std::string::npos) << bijOpenen;
    EXPECT_NE(bijOpenen.find(g.reden), std::string::npos) << bijOpenen;
    EXPECT_EQ(staat(bestanden.Boom), boom);
    EXPECT_EQ(staat(bestanden.Data), data);
  }
}
