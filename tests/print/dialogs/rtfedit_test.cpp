// The editor: the writer's documents through the reader, the text
// document and the writer again; opening, saving, read-only files, the
// close questions; pages printed with and without the header on page 1.
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPrinter>
#include <QTabBar>
#include <QTextBlock>
#include <QTest>
#include <QTimer>
#include <QTextEdit>
#include <QToolBar>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "dialogen_fixture.h"
#include "editorindeling.h"
#include "print/dialogs/rtfedit.h"
#include "print/dialogs/rtfpaginaprinter.h"
#include "print/dialogs/rtfqtdocument.h"
#include "print/output/rtflezer.h"
#include "print/output/rtfschrijver.h"
#include "ui/framework/forms/systeemeinde.h"
#include "rtfgoldens.h"
#include "tests/support/bijmelding.h"
#include "tests/support/geweigerdemap.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/rivaal.h"
#include "ui/framework/forms/vensterwijziging.h"
#include "wachttot.h"

namespace fs = std::filesystem;

namespace {

std::string Lees(const std::string& pad) {
  std::ifstream in(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(RtfQtDocument, GoldensSurviveTheTextDocument) {
  for (const std::string* golden : {&rtfgoldens::kDocument, &rtfgoldens::kLiggend}) {
    const TRtfDocument eerste = LeesRtf(*golden);
    QTextDocument doc;
    VulQTextDocument(eerste, doc);
    const TRtfDocument terug = LeesRtf(SchrijfRtf(LeesQTextDocument(doc)));
    EXPECT_EQ(terug, eerste) << SchrijfRtf(terug);
  }
}

TEST(RtfQtDocument, HowTheTextDocumentShowsTheModel) {
  QTextDocument doc;
  VulQTextDocument(LeesRtf(rtfgoldens::kDocument), doc);
  // The double strike shows as a single strike-out.
  QTextBlock b = doc.findBlockByNumber(5);
  bool doorgehaald = false;
  for (auto it = b.begin(); !it.atEnd(); ++it) doorgehaald |= it.fragment().charFormat().fontStrikeOut();
  EXPECT_TRUE(doorgehaald);
  // Shading as the colour of its index, the page break before page 2.
  b = doc.findBlockByNumber(3);
  auto it = b.begin();
  ++it;
  EXPECT_EQ(it.fragment().charFormat().background().color(), QColor(224, 224, 224));
  EXPECT_TRUE(doc.findBlockByNumber(6).blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
  EXPECT_EQ(doc.findBlockByNumber(0).blockFormat().tabPositions().at(0).position, 2280 * 96.0 / 1440.0);
}

class RtfEditTest : public DialoogTest {
 protected:
  void SetUp() override {
    DialoogTest::SetUp();
    editor = std::make_unique<TRTFEdit>();
  }
  std::string Bestand(const std::string& naam, const std::string& inhoud) {
    const std::string pad = dir.file(naam);
    std::ofstream(pad, std::ios::binary) << inhoud;
    return pad;
  }
  std::unique_ptr<TRTFEdit> editor;
};

// A document as the writer emits it, of the given number of lines, each
// with a label, an amount at a right tab stop and a bold word at a left
// one; past about 40 lines the editor's window needs its scroll bar.
std::string Regeldocument(int regels) {
  std::string rtf = rtfgoldens::kKopRegels +
                    "\\paperw11909\\paperh16834\\margl1128\\margr1128\\margt1140\\margb240\\deflang1033"
                    "\\pard\\plain\\f0\\fs20\r\n";
  for (int i = 1; i <= regels; ++i)
    rtf += "{\\fs20 \\tqr\\tx4662\\tx5772 Datum overlijden " + std::to_string(i) +
           "\\tab \\'80 " + std::to_string(1000 * i) + "\\tab \\b Situatie\\b0\\par}\r\n";
  return rtf + "}\r\n";
}

TEST_F(RtfEditTest, EveryParagraphIsOneLineWithItsFieldsAtTheirStops) {
  // The text edit lays its document out anew in the width it was given
  // whenever its scroll bar comes or goes, also while it is being filled
  // and not yet shown: the width must be the paper's from the start, for
  // a short document and a long one, by either way into the editor.
  struct Geval {
    const char* waarom;
    std::string rtf;
    bool uitRun;  // from a print run (the documents handed over), or opened from a file
  };
  const Geval gevallen[] = {
      {"a few lines, opened", Regeldocument(5), false},
      {"a few lines, from a print run", Regeldocument(5), true},
      {"more lines than the window shows, opened", Regeldocument(300), false},
      {"more lines than the window shows, from a print run", Regeldocument(300), true},
      {"landscape, centred, bold and underlined, from a print run", rtfgoldens::kLiggend, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const TRtfDocument model = LeesRtf(g.rtf);
    TRTFEdit e;
    e.resize(1366, 768);
    if (g.uitRun) {
      e.NeemDocumentenOver({TRtfDocumentGegevens{"Controle", true, dir.file("Jansen Controle.rtf"), g.rtf}});
      ASSERT_TRUE(e.LaadDocumenten());
    } else {
      ASSERT_TRUE(e.OpenBestand(Bestand("regels.rtf", g.rtf)));
    }
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    ASSERT_NE(e.HuidigeEditor(), nullptr);
    EXPECT_EQ(e.HuidigeEditor()->lineWrapColumnOrWidth(),
              static_cast<int>(std::ceil(RtfTekstvlak(model).width())))
        << "the lines are as wide as on the paper";
    editorindeling::VergelijkMetModel(editorindeling::LeesIndeling(*e.HuidigeEditor()), model);
  }
}

TEST_F(RtfEditTest, HighlightSurvivesSaveAndReopen) {
  const std::string pad = Bestand("grijs.rtf", rtfgoldens::kDocument);
  ASSERT_TRUE(editor->OpenBestand(pad));
  editor->cbAleenLezen->click();
  ASSERT_FALSE(editor->HuidigeEditor()->isReadOnly());
  QTest::keyClicks(editor->HuidigeEditor(), "x");
  const std::string nieuw = dir.file("opgeslagen.rtf");
  editor->KiesOpslagBestand = [&](const std::string& titel, const std::string&, const std::string& voorstel) {
    EXPECT_EQ(titel, "Opslaan tekst bestand grijs.rtf als:");
    EXPECT_EQ(voorstel, "grijs.rtf");
    return nieuw;
  };
  ASSERT_TRUE(editor->SlaDocumentOp());
  EXPECT_FALSE(editor->HuidigeEditor()->document()->isModified());
  const std::string rtf = Lees(nieuw);
  EXPECT_NE(rtf.find("\\highlight3"), std::string::npos);
  EXPECT_EQ(rtf.find("\\cb"), std::string::npos);
  EXPECT_EQ(editor->TabSet1->tabText(0), "opgeslagen.rtf");

  TRTFEdit tweede;
  ASSERT_TRUE(tweede.OpenBestand(nieuw));
  const TRtfDocument model = LeesQTextDocument(*tweede.HuidigeEditor()->document());
  EXPECT_EQ(model.Alineas.at(3).Stukken.at(1).Opmaak.Achtergrond, 3);
  EXPECT_EQ(model.Alineas.at(0).Stukken.at(0).Tekst.substr(0, 1), "x");
}

// A document of a run whose texts folder, in a colleague's folder, no
// longer lets the user in (or is gone): Opslaan says so in the refusal's
// own words, naming the folder as the user reached it, the folder that
// refuses and its owner, before the chooser opens elsewhere; nothing is
// saved without the user's choice. While shared, the chooser opens in the
// document's folder without a word. As the user (bxgebruiker), in a forked
// child.
TEST_F(RtfEditTest, SavingADocumentWhoseFolderNowRefusesSaysWhichFolderRefuses) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TOvergeslagenRijen overgeslagen;
  for (const geweigerdemap::Geval& g : geweigerdemap::AlleGevallen()) {
    SCOPED_TRACE(g.waarom);
    const geweigerdemap::Scene s(g);
    if (!s.nietHier.empty()) {
      overgeslagen.Rij(g.waarom, s.nietHier);
      continue;
    }
    TRTFEdit e;
    TRtfFileInfo& info = e.VoegDocumentToe();
    info.Titel = "brief.rtf";
    info.DocumentBestand = s.pad + "/brief.rtf";
    info.RtfRegels = rtfgoldens::kDocument;
    ASSERT_TRUE(e.LaadDocumenten());
    const auto slaOp = [&] {
      return s.AlsGebruiker([&]() -> std::string {
        std::string gekozenIn = "-";
        e.KiesOpslagBestand = [&](const std::string&, const std::string& map, const std::string&) {
          gekozenIn = map;
          return std::string();
        };
        const bool opgeslagen = e.SlaDocumentOp();
        std::string uit = opgeslagen ? "opgeslagen" : "niet opgeslagen";
        uit += "|kiezer in " + gekozenIn;
        for (const std::string& b : Berichten()) uit += "|" + b;
        return uit;
      });
    };
    const std::string gedeeld = slaOp();
    if (gedeeld.rfind("SKIP:", 0) == 0) {
      overgeslagen.Rij(g.waarom, gedeeld.substr(5));
      continue;
    }
    EXPECT_EQ(gedeeld, "niet opgeslagen|kiezer in " + s.pad + "/") << "while shared: no word";
    s.Weiger();
    const std::string geweigerd = slaOp();
    const std::string kop = "niet opgeslagen|kiezer in " + s.pad + "/|Het document brief.rtf kan niet in zijn eigen "
                            "map worden opgeslagen:\r\n";
    EXPECT_EQ(geweigerd.rfind(kop, 0), 0u) << geweigerd;
    EXPECT_EQ(geweigerdemap::Toets(s, geweigerd), "");
    if (g.hoe == geweigerdemap::Hoe::Ontbreekt) {
      EXPECT_EQ(geweigerd, kop + "De map " + s.pad + " bestaat niet.\r\nKies in het volgende venster een andere map; "
                                 "er is niets opgeslagen.");
    }
  }
}

TEST_F(RtfEditTest, NameDifferingOnlyInCaseIsAlreadyOpen) {
  const std::string a = Bestand("Brief.rtf", rtfgoldens::kDocument);
  const std::string b = Bestand("BRIEF.rtf", rtfgoldens::kDocument);
  ASSERT_TRUE(editor->OpenBestand(a));
  EXPECT_FALSE(editor->OpenBestand(b));
  EXPECT_EQ(Berichten(), (std::vector<std::string>{"Bestand \"BRIEF.rtf\" is al geopend."}));
  EXPECT_EQ(editor->Documenten().size(), 1u);
  EXPECT_EQ(piep.service.count(), 1);
}

TEST_F(RtfEditTest, ReadOnlyFile) {
  const std::string pad = Bestand("vast.rtf", rtfgoldens::kDocument);
  fs::permissions(pad, fs::perms::owner_read | fs::perms::group_read);
  ASSERT_TRUE(editor->OpenBestand(pad));
  EXPECT_EQ(editor->windowTitle().toStdString(), "Lezen: " + pad + " (Alleen lezen)");
  EXPECT_TRUE(editor->cbAleenLezen->isChecked());
  EXPECT_FALSE(editor->cbAleenLezen->isEnabled());
  EXPECT_TRUE(editor->HuidigeEditor()->isReadOnly());
  EXPECT_FALSE(editor->WPToolBar2->isEnabled());
}

TEST_F(RtfEditTest, SavingOntoAReadOnlyFileKeepsTheChange) {
  const std::string pad = Bestand("bron.rtf", rtfgoldens::kDocument);
  const std::string vast = Bestand("vast.rtf", "{\\rtf1 oud\\par}");
  fs::permissions(vast, fs::perms::owner_read);
  ASSERT_TRUE(editor->OpenBestand(pad));
  EXPECT_EQ(editor->windowTitle().toStdString(), "Editor: " + pad);
  editor->cbAleenLezen->click();
  QTest::keyClicks(editor->HuidigeEditor(), "y");
  editor->KiesOpslagBestand = [&](const std::string&, const std::string&, const std::string&) { return vast; };
  EXPECT_FALSE(editor->SlaDocumentOp());
  EXPECT_EQ(Berichten(), (std::vector<std::string>{"Het bestand " + vast +
                                                    " is schrijfbeveiligd; er is niets opgeslagen.\r\nHet document "
                                                    "blijft open in de editor; sla het zo nodig onder een andere naam "
                                                    "of in een andere map op."}));
  EXPECT_EQ(berichten.service.calls().back().kind, platform::MsgKind::Error) << "shown as a refusal";
  EXPECT_TRUE(editor->HuidigeEditor()->document()->isModified());
  EXPECT_EQ(Lees(vast), "{\\rtf1 oud\\par}");
}

// Saving through Qt's file dialog onto an existing file: the editor asks
// whether to replace it right after its own look at it (Qt's question never
// comes), and replaces only that file. Another program's file renamed onto
// the name, or bytes written into the file, while the question is up stay
// as they are, and one box names the file and says nothing was written
// there; the change stays in the editor. Without that, Ja replaces and Nee
// keeps the file.
TEST_F(RtfEditTest, SavingOverAFileReplacesOnlyTheFileAskedAbout) {
  const struct {
    const char* waarom;
    TRivaal rivaal;
    bool ja;
  } gevallen[] = {
      {"no other program, Ja: replaced", TRivaal::Geen, true},
      {"no other program, Nee: kept", TRivaal::Geen, false},
      {"another file renamed onto the name while asked", TRivaal::Hernoemd, true},
      {"bytes written into the file while asked", TRivaal::InPlaats, true},
  };
  const std::string pad = Bestand("bron.rtf", rtfgoldens::kDocument);
  int nummer = 0;
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    editor = std::make_unique<TRTFEdit>();
    ASSERT_TRUE(editor->OpenBestand(pad));
    editor->cbAleenLezen->click();
    QTest::keyClicks(editor->HuidigeEditor(), "y");
    const std::string doel = Bestand("doel" + std::to_string(++nummer) + ".rtf", "{\\rtf1 oud\\par}");
    BijMelding boxen;
    boxen.tekst = "al aanwezig";
    boxen.stap = [&] { LegRivaalNeer(doel, g.rivaal, "van een ander programma"); };
    boxen.answer(g.ja ? platform::mrYes : platform::mrNo);
    platform::setMessageService(&boxen);
    int vragenVanQt = 0;
    ModaalWacht qtVraag = ElkModaal<QMessageBox>([&](QMessageBox* box) {
      ++vragenVanQt;
      box->done(QMessageBox::Yes);
    });
    ModaalWacht dialoog = ZodraModaal<QFileDialog>([&](QFileDialog* d) {
      auto* naam = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (!naam) return d->reject();
      naam->setText(QString::fromStdString(doel));
      QTest::keyClick(naam, Qt::Key_Return);
    });
    const bool opgeslagen = editor->SlaDocumentOp();
    platform::setMessageService(nullptr);
    EXPECT_EQ(vragenVanQt, 0);
    std::vector<std::string> b;
    for (const auto& c : boxen.calls()) b.push_back(c.text);
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.front(), "Het editor bestand is al aanwezig: \r\ndoel" + std::to_string(nummer) +
                             ".rtf\r\nWilt u dit bestand overschrijven? ");
    if (g.rivaal == TRivaal::Geen) {
      EXPECT_EQ(opgeslagen, g.ja);
      EXPECT_EQ(b.size(), 1u);
      EXPECT_EQ(Lees(doel) == "{\\rtf1 oud\\par}", !g.ja);
      EXPECT_EQ(editor->HuidigeEditor()->document()->isModified(), !g.ja);
      continue;
    }
    EXPECT_FALSE(opgeslagen);
    EXPECT_EQ(Lees(doel), "van een ander programma");
    EXPECT_TRUE(editor->HuidigeEditor()->document()->isModified());
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[1].rfind("Het bestand " + doel + " kan niet worden opgeslagen:\r\nOnder deze naam is een ander", 0), 0u)
        << b[1];
    EXPECT_EQ(boxen.calls()[1].kind, platform::MsgKind::Error) << "shown as a refusal";
    EXPECT_NE(b[1].find("Dat bestand is niet overschreven; er is niets in geschreven."), std::string::npos) << b[1];
    // And what the user can do: the document is still here to be saved elsewhere.
    const std::string verder =
        "\r\nHet document blijft open in de editor; sla het zo nodig onder een andere naam of in een andere map op.";
    EXPECT_TRUE(b[1].size() > verder.size() && b[1].compare(b[1].size() - verder.size(), verder.size(), verder) == 0)
        << b[1];
  }
  for (const auto& e : fs::directory_iterator(dir.file("")))
    EXPECT_NE(e.path().filename().string()[0], '.') << "a temporary file was left: " << e.path();
}

TEST_F(RtfEditTest, UnreadableFileOpensNoTab) {
  struct Geval {
    const char* waarom;
    std::string inhoud;
    const char* reden;
  };
  const Geval gevallen[] = {
      {"no rich text", "gewone tekst", "het is geen RTF-bestand"},
      {"cut off", "{\\rtf1 {\\b half", "het bestand houdt onverwacht op"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    berichten.service.clear();
    const std::string pad = Bestand("kapot.rtf", g.inhoud);
    EXPECT_FALSE(editor->OpenBestand(pad));
    EXPECT_EQ(Berichten(), (std::vector<std::string>{"Het bestand " + pad + " kan niet worden gelezen: " + g.reden}));
    EXPECT_EQ(editor->TabSet1->count(), 0);
  }
}

TEST_F(RtfEditTest, CloseWithAChangeAsks) {
  struct Geval {
    const char* waarom;
    int antwoord;
    bool gesloten;
    bool opgeslagen;
  };
  const Geval gevallen[] = {
      {"Cancel stays open", platform::mrCancel, false, false},
      {"No closes without saving", platform::mrNo, true, false},
      {"Yes saves and closes", platform::mrYes, true, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    berichten.service.clear();
    TRTFEdit e;
    const std::string pad = Bestand("doc.rtf", rtfgoldens::kLiggend);
    ASSERT_TRUE(e.OpenBestand(pad));
    e.cbAleenLezen->click();
    QTest::keyClicks(e.HuidigeEditor(), "z");
    const std::string doel = dir.file("gered.rtf");
    fs::remove(doel);
    e.KiesOpslagBestand = [&](const std::string&, const std::string&, const std::string&) { return doel; };
    e.show();
    berichten.service.answer(g.antwoord);
    e.close();
    EXPECT_EQ(Berichten(), (std::vector<std::string>{"Editor-bestand doc.rtf is gewijzigd. Eerst opslaan?"}));
    EXPECT_EQ(e.isVisible(), !g.gesloten);
    EXPECT_EQ(e.Documenten().empty(), g.gesloten);
    EXPECT_EQ(fs::exists(doel), g.opgeslagen);
  }
}

// The run ended by the system: the editor's close asks nothing and drops
// its documents (the end notes typed text as work left unsaved), and the
// loop it is shown in ends with the run (QCoreApplication::exit), also
// when the editor does not go (it prints) and when the run was ending
// before the editor was shown.
TEST_F(RtfEditTest, AnEndByTheSystemClosesItUnaskedAndEndsItsLoop) {
  const std::string pad = Bestand("doc.rtf", rtfgoldens::kLiggend);
  ZylForms::ZetDoorSysteemBeeindigd(true);
  const struct Terug {
    ~Terug() { ZylForms::ZetDoorSysteemBeeindigd(false); }
  } terug;
  {
    TRTFEdit e;
    ASSERT_TRUE(e.OpenBestand(pad));
    e.cbAleenLezen->click();
    QTest::keyClicks(e.HuidigeEditor(), "z");
    e.KiesOpslagBestand = [](const std::string&, const std::string&, const std::string&) { return std::string(); };
    e.show();
    e.close();
    EXPECT_TRUE(Berichten().empty()) << ::testing::PrintToString(Berichten());
    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(e.Documenten().empty());
  }
  TRTFEdit e;
  ASSERT_TRUE(e.OpenBestand(pad));
  e.BezigMetPrinten = true;
  // Should the loop wait for the window, the test ends it at its bound.
  QTimer redding;
  redding.setSingleShot(true);
  QObject::connect(&redding, &QTimer::timeout, &e, &QWidget::hide);
  redding.start(kRuimeWachttijdMs);
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  e.ToonModaal();
  EXPECT_TRUE(redding.isActive()) << "the loop waited for the window, not for the run's end";
  EXPECT_FALSE(e.isVisible()) << "the window went with its loop";
  redding.start(kRuimeWachttijdMs);
  e.ToonModaal();
  EXPECT_TRUE(redding.isActive()) << "a loop begun once the run was ending waited";
  redding.stop();
  e.BezigMetPrinten = false;
  // The next loop of the thread runs as before.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

// What the editor holds of the user's, asked as the end by the system asks
// a window it closes: a document whose content is not as it was loaded or
// last saved. A document only read, or text typed and erased again, is no
// change; a saved one is none until it changes again.
TEST_F(RtfEditTest, ADocumentNotAsLoadedOrLastSavedIsAChange) {
  TRTFEdit e;
  ASSERT_TRUE(e.OpenBestand(Bestand("doc.rtf", rtfgoldens::kLiggend)));
  e.show();
  EXPECT_FALSE(ZylForms::HoudtWijziging(&e)) << "only read";
  e.cbAleenLezen->click();
  QTextEdit* tekst = e.HuidigeEditor();
  ASSERT_NE(tekst, nullptr);
  QTest::keyClicks(tekst, "XYZ");
  EXPECT_TRUE(ZylForms::HoudtWijziging(&e)) << "typed";
  for (int i = 0; i < 3; ++i) QTest::keyClick(tekst, Qt::Key_Backspace);
  EXPECT_FALSE(ZylForms::HoudtWijziging(&e)) << "typed and erased again";
  QTest::keyClicks(tekst, "XYZ");
  const std::string doel = dir.file("gered.rtf");
  fs::remove(doel);
  e.KiesOpslagBestand = [&](const std::string&, const std::string&, const std::string&) { return doel; };
  ASSERT_TRUE(e.SlaDocumentOp());
  EXPECT_FALSE(ZylForms::HoudtWijziging(&e)) << "saved";
  QTest::keyClick(tekst, Qt::Key_Backspace);
  EXPECT_TRUE(ZylForms::HoudtWijziging(&e)) << "changed since it was saved";
  berichten.service.answer(platform::mrNo);
  e.close();
}

TEST_F(RtfEditTest, PopupMenuCommandsAndTheirKeys) {
  struct Geval {
    const char* naam;
    const char* tekst;
    QKeySequence toets;
  };
  const Geval gevallen[] = {
      {"Copy", "Kopieren", QKeySequence(Qt::CTRL | Qt::Key_C)},
      {"Cut", "Knippen", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
      {"Paste", "Plakken", QKeySequence(Qt::CTRL | Qt::Key_P)},
      {"SelectAll", "Alles selecteren", QKeySequence(Qt::CTRL | Qt::Key_A)},
      {"Undo", "Ongedaan maken", QKeySequence(Qt::CTRL | Qt::Key_U)},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    QAction* a = editor->PopupMenu1->findChild<QAction*>(g.naam);
    if (!a)
      for (QAction* x : editor->PopupMenu1->actions())
        if (x->objectName() == g.naam) a = x;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), g.tekst);
    EXPECT_EQ(a->shortcut(), g.toets);
  }
  // Cut on a read-only document changes nothing.
  ASSERT_TRUE(editor->OpenBestand(Bestand("a.rtf", rtfgoldens::kLiggend)));
  editor->show();
  QApplication::processEvents();
  const QString voor = editor->HuidigeEditor()->toPlainText();
  QTest::keyClick(editor->HuidigeEditor(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(editor->HuidigeEditor(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(editor->HuidigeEditor()->toPlainText(), voor);
  EXPECT_TRUE(editor->HuidigeEditor()->textCursor().hasSelection());
}

TEST_F(RtfEditTest, DocumentsOfARunAndTheirTabs) {
  TRtfDocumentGegevens a{"Aangiftebiljet", false, dir.file("Jansen Aangiftebiljet.rtf"), rtfgoldens::kDocument};
  TRtfDocumentGegevens b{"Nalatenschap", true, dir.file("Jansen Nalatenschap.rtf"), "kapot"};
  TRtfDocumentGegevens c{"Overig", true, dir.file("Jansen Overig.rtf"), rtfgoldens::kLiggend};
  editor->LeegDocumentLijst();
  for (const auto* d : {&a, &b, &c}) {
    TRtfFileInfo& info = editor->VoegDocumentToe();
    info.Titel = d->Titel;
    info.KopVoetOpAllePaginas = d->KopVoetOpAllePaginas;
    info.DocumentBestand = d->DocumentBestand;
    info.RtfRegels = d->RtfRegels;
  }
  EXPECT_TRUE(editor->LaadDocumenten());
  ASSERT_EQ(editor->TabSet1->count(), 2) << "the unreadable one is dropped";
  EXPECT_EQ(editor->TabSet1->tabText(1), "Overig");
  EXPECT_EQ(Berichten().size(), 1u);
  // While printing, tab changes are refused with a beep.
  editor->BezigMetPrinten = true;
  editor->TabSet1->setCurrentIndex(1);
  EXPECT_EQ(editor->TabSet1->currentIndex(), 0);
  EXPECT_EQ(piep.service.count(), 1);
  editor->BezigMetPrinten = false;
  editor->TabSet1->setCurrentIndex(1);
  EXPECT_EQ(editor->HuidigeEditor(), editor->Documenten()[1]->Editor);
  EXPECT_EQ(editor->Paneel[0]->text(), "Pag:1");
  EXPECT_EQ(editor->Paneel[1]->text(), "Reg:1");
  EXPECT_EQ(editor->Paneel[2]->text(), "Kol:1");
}

// Pages of a two-page document with a header holding the page number.
class RtfPaginaTest : public ::testing::Test {
 protected:
  std::vector<QString> Druk(bool kopOpAlle, const std::vector<int>& paginas) {
    const std::string rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\paperw11909\\paperh16834\\margl1000\\margr1000\\margt1500\\margb500"
        "{\\header\\pard Kopregel Blad " + rtfgoldens::kPaginaVeld + "\\par}"
        "\\pard Eerste pagina\\par\\page Tweede pagina\\par\\page Derde pagina\\par}";
    QTextDocument doc;
    VulQTextDocument(LeesRtf(rtf), doc);
    const std::string pad = dir.file("uit.pdf");
    {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(pad));
      ZetRtfPapier(doc, printer);
      EXPECT_EQ(TelRtfPaginas(doc), 3);
      DrukRtfPaginas(doc, printer, kopOpAlle, paginas);
    }
    QPdfDocument pdf;
    EXPECT_EQ(pdf.load(QString::fromStdString(pad)), QPdfDocument::Error::None);
    std::vector<QString> r;
    for (int i = 0; i < pdf.pageCount(); ++i) r.push_back(pdf.getAllText(i).text().simplified());
    return r;
  }
  TempDir dir;
};

TEST_F(RtfPaginaTest, TheReturnFormHasNoHeaderOnPageOne) {
  const auto p = Druk(false, {});
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0], "Eerste pagina");
  EXPECT_EQ(p[1], "Kopregel Blad 2 Tweede pagina");
  EXPECT_EQ(p[2], "Kopregel Blad 3 Derde pagina");
}

TEST_F(RtfPaginaTest, OtherDocumentsHaveItOnEveryPage) {
  const auto p = Druk(true, {});
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0], "Kopregel Blad 1 Eerste pagina");
  EXPECT_EQ(p[1], "Kopregel Blad 2 Tweede pagina");
}

TEST_F(RtfPaginaTest, PageListSkipsPagesPastTheEnd) {
  const auto p = Druk(true, {3, 1, 8, 9});
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0], "Kopregel Blad 3 Derde pagina");
  EXPECT_EQ(p[1], "Kopregel Blad 1 Eerste pagina");
}

}  // namespace
