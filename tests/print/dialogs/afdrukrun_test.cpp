// A print run: the checks, the documents in table order, the four
// deliveries, the folders and the temporary file; the dialog's buttons.
#include <QAbstractButton>
#include <QCheckBox>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include <unistd.h>

#include "dialogen_fixture.h"
#include "print/dialogs/afdrukdlg.h"
#include "print/dialogs/afdrukrun.h"
#include "print/dialogs/schermaf.h"
#include "print/output/afdrukfout.h"
#include "platform/qt/qtmessages.h"
#include "as_other_user.h"
#include "ingangen.h"
#include "keergenoemd.h"
#include "rivaal.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/test_accounts.h"
#include "wachttot.h"
#include "tests/support/rootmacht.h"

namespace fs = std::filesystem;

namespace {

class FakeAflevering : public TRtfAflevering {
 public:
  std::vector<TRtfDocumentGegevens> getoond, geprint;
  bool weigert = false;  // the delivery fails
  void ToonInEditor(const std::vector<TRtfDocumentGegevens>& d) override {
    if (weigert) throw std::runtime_error("geen tekstverwerker");
    getoond = d;
  }
  void PrintAlle(const std::vector<TRtfDocumentGegevens>& d) override {
    if (weigert) throw std::runtime_error("geen printer");
    geprint = d;
  }
};

class AfdrukRunTest : public DialoogTest {
 protected:
  TAfdrukKeuze Keuze(std::initializer_list<TAfdrukDocument> docs) {
    TAfdrukKeuze k;
    for (TAfdrukDocument d : docs) k[d] = true;
    return k;
  }
  std::vector<std::string> TempBestanden() {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(dir.file("temp"))) r.push_back(e.path().filename());
    return r;
  }
  FakeAflevering aflevering;
  TPrintCheckedItems run{aflevering};
};

using D = TAfdrukDocument;

TEST_F(AfdrukRunTest, ChecksBeforeTheDocumentsThatNeedThem) {
  // Boxes by caption: 1 return form, 6 VA, 7 combined report, 8 attachment.
  struct Geval {
    const char* waarom;
    std::initializer_list<TAfdrukDocument> docs;
    std::vector<std::string> log;
  };
  const Geval gevallen[] = {
      {"boxes 1, 7, 8: once, before the return form",
       {D::Aangifte, D::Rapport, D::Verzendaanvulling},
       {"controles", "doc:Aangiftebiljet", "doc:Rapport", "doc:Verzendaanvulling"}},
      {"boxes 7, 8: before each",
       {D::Rapport, D::Verzendaanvulling},
       {"controles", "doc:Rapport", "controles", "doc:Verzendaanvulling"}},
      {"box 6 alone: never", {D::VA}, {"doc:VA"}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    log.clear();
    run.Voeruit(Keuze(g.docs), false, false, false);
    EXPECT_EQ(log, g.log);
  }
}

TEST_F(AfdrukRunTest, RichTextToTheEditorInTableOrder) {
  // VA (box 6) comes after the attachment (box 8) in a run.
  const auto uitkomst =
      run.Voeruit(Keuze({D::VA, D::Verzendaanvulling, D::Aangifte, D::Nalatenschap}), false, true, false);
  ASSERT_EQ(aflevering.getoond.size(), 4u);
  EXPECT_TRUE(aflevering.geprint.empty());
  const std::string map = dir.file("teksten") + "/";
  const std::vector<std::string> titels = {"Aangiftebiljet", "Nalatenschap", "Verzendaanvulling", "VA"};
  for (std::size_t i = 0; i < titels.size(); ++i) {
    SCOPED_TRACE(titels[i]);
    EXPECT_EQ(aflevering.getoond[i].Titel, titels[i]);
    EXPECT_EQ(aflevering.getoond[i].DocumentBestand, map + "Jansen " + titels[i] + ".rtf");
    EXPECT_EQ(aflevering.getoond[i].KopVoetOpAllePaginas, i != 0) << "no header on page 1 of the form";
    EXPECT_NE(aflevering.getoond[i].RtfRegels.find(titels[i] + " pagina 1"), std::string::npos);
    EXPECT_TRUE(uitkomst[i].Gemaakt);
  }
  EXPECT_TRUE(Berichten().empty());
  EXPECT_TRUE(TempBestanden().empty()) << "the temporary file is gone";
  // Without the editor box the same run goes to the printer delivery.
  run.Voeruit(Keuze({D::Overig}), false, false, false);
  ASSERT_EQ(aflevering.geprint.size(), 1u);
  EXPECT_EQ(aflevering.geprint[0].Titel, "Overig");
}

TEST_F(AfdrukRunTest, PdfOfAllEightDocuments) {
  TAfdrukKeuze alle;
  for (const TDocumentRegel& r : DocumentTabel) alle[r.Document] = true;
  const auto uitkomst = run.Voeruit(alle, true, false, false);
  const std::string map = dir.file("teksten") + "/";
  const std::vector<std::string> namen = {
      "Jansen Aangiftebiljet.pdf", "Jansen Nalatenschap.pdf", "Jansen Verkrijgers.pdf",
      "Jansen Overig.pdf",         "Jansen Controle.pdf",     "Jansen Rapport.pdf",
      "Jansen VerzendAanvulling.pdf", "Jansen VA.pdf"};
  ASSERT_EQ(uitkomst.size(), 8u);
  for (std::size_t i = 0; i < namen.size(); ++i) {
    SCOPED_TRACE(namen[i]);
    EXPECT_EQ(uitkomst[i].Bestand, map + namen[i]);
    EXPECT_TRUE(uitkomst[i].Gemaakt);
    EXPECT_TRUE(fs::is_regular_file(map + namen[i]));
  }
  EXPECT_EQ(Berichten(), (std::vector<std::string>{"Bestand(en) zijn geprint in " + map +
                                                   "\r\nonder de naam Jansen*.pdf"}));
  EXPECT_TRUE(aflevering.getoond.empty());
  EXPECT_TRUE(aflevering.geprint.empty());
}

TEST_F(AfdrukRunTest, ExistingPdfAndNoIsKeptAndListed) {
  const std::string bestaand = dir.file("teksten/Jansen Nalatenschap.pdf");
  std::ofstream(bestaand) << "oud";
  berichten.service.answer(platform::mrNo);
  const auto uitkomst = run.Voeruit(Keuze({D::Aangifte, D::Nalatenschap}), true, false, false);
  ASSERT_EQ(uitkomst.size(), 2u);
  EXPECT_TRUE(uitkomst[0].Gemaakt);
  EXPECT_FALSE(uitkomst[1].Gemaakt);
  std::ifstream in(bestaand);
  std::string inhoud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(inhoud, "oud");
  const auto b = Berichten();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NE(b[0].find("Het Pdf-bestand is al aanwezig"), std::string::npos);
  EXPECT_EQ(b[1], "Bestand(en) zijn geprint in " + dir.file("teksten") +
                      "/\r\nonder de naam Jansen*.pdf\r\nNiet aangemaakt:\r\nJansen Nalatenschap.pdf");
}

TEST_F(AfdrukRunTest, PdfThatCannotBeWrittenIsReportedAndNotCountedAsMade) {
  // The documents are drawn on threads of their own; a file that cannot be
  // put in place (here a folder came under its name while it was drawn) is
  // known only when its drawing ends: its reason is shown, once, before the
  // run's summary, and the summary lists it.
  Documentpaginas(D::Aangifte, 3);
  const std::string map = dir.file("teksten") + "/";
  ZetDocumentRoutine(D::Nalatenschap, [&map] {
    fs::create_directories(map + "Jansen Nalatenschap.pdf/iets");
    for (int p = 1; p <= 4; ++p) {
      PrintRegel("Nalatenschap pagina " + std::to_string(p));
      if (p < 4) PrintBufferEnSluitPagina();
    }
    PrintBuffer();
  });
  const auto uitkomst = run.Voeruit(Keuze({D::Aangifte, D::Nalatenschap, D::Overig}), true, false, false);
  ASSERT_EQ(uitkomst.size(), 3u);
  EXPECT_TRUE(uitkomst[0].Gemaakt);
  EXPECT_FALSE(uitkomst[1].Gemaakt);
  EXPECT_TRUE(uitkomst[2].Gemaakt);
  EXPECT_EQ(uitkomst[0].Paginas, 3);
  EXPECT_EQ(uitkomst[1].Paginas, 4);
  EXPECT_TRUE(fs::is_directory(map + "Jansen Nalatenschap.pdf/iets")) << "the folder is left as it was";
  const auto b = Berichten();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].rfind("Bestand niet aangemaakt: \r\n" + map + "Jansen Nalatenschap.pdf\r\n", 0), 0u) << b[0];
  EXPECT_EQ(b[1], "Bestand(en) zijn geprint in " + map +
                      "\r\nonder de naam Jansen*.pdf\r\nNiet aangemaakt:\r\nJansen Nalatenschap.pdf");
  EXPECT_EQ(UitvoerDoel(5), &PdfUitvoer()) << "the PDF target is back after the run";
}

// "maak .pdf-bestand", and the documents for the word processor, into a
// texts area that cannot be used: one box for the command, naming the area
// and why; nothing is drawn, made or opened.
TEST_F(AfdrukRunTest, ARefusedTextsAreaIsSaidOnceForTheWholeCommand) {
  struct Geval {
    const char* waarom;
    std::function<void(const fs::path&)> opzet;  // the texts area given
    std::string reden;                            // after the area's name
  };
  const Geval gevallen[] = {
      {"a file in the area's place",
       [](const fs::path& p) { std::ofstream(p) << "x"; },
       // '@': the file's own path.
       " kan niet worden gebruikt: Onder de naam @ staat een bestand (eigenaar: " + testaccounts::EigenNaam() +
           ") en geen map; er is niets gemaakt."},
      {"a colleague's link in the area's place",
       [this](const fs::path& p) {
         fs::create_directories(dir.file("elders"));
         fs::create_symlink(dir.file("elders"), p);
         EXPECT_EQ(::lchown(p.c_str(), 4242, 4242), 0);
       },
       ""},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    if (g.reden.empty() && !HasRootPowers()) {
      overgeslagen.Rij(g.waarom, "only root can hand a link to a colleague: " + WhyNoRootPowers());
      continue;
    }
    const fs::path gebied = dir.path() / ("geweigerd" + std::to_string(&g - gevallen));
    g.opzet(gebied);
    omgeving.teksten = gebied.string() + "/";
    for (const bool naarPdf : {true, false}) {
      SCOPED_TRACE(naarPdf ? "PDF" : "word processor");
      berichten.service.clear();
      omgeving.geopend.clear();
      Documentpaginas(D::Aangifte, 1);
      const auto uitkomst = run.Voeruit(Keuze({D::Aangifte, D::Nalatenschap}), naarPdf, !naarPdf, !naarPdf);
      ASSERT_EQ(uitkomst.size(), 2u);
      EXPECT_FALSE(uitkomst[0].Gemaakt);
      EXPECT_FALSE(uitkomst[1].Gemaakt);
      EXPECT_TRUE(omgeving.geopend.empty());
      const auto b = Berichten();
      ASSERT_EQ(b.size(), 1u) << "one box for one command";
      EXPECT_EQ(berichten.service.calls()[0].kind, platform::MsgKind::Error)
          << "titled and marked as a refusal, as the return's and the office data's";
      const std::string kop = std::string(naarPdf ? "Er is geen Pdf-bestand gemaakt." : "Er is geen rtf-bestand gemaakt.") +
                              "\r\nOpslaggebied tekst- (rtf- en pdf-) bestanden:\r\n";
      if (!g.reden.empty()) {
        std::string reden = g.reden;
        if (const auto at = reden.find('@'); at != std::string::npos) reden.replace(at, 1, gebied.string());
        EXPECT_EQ(b[0], kop + "De map " + gebied.string() + "/" + reden);
      } else {
        EXPECT_EQ(b[0], kop + "De koppeling (symbolische link) " + gebied.string() +
                            " (eigenaar: nummer 4242) wordt niet gevolgd: een andere gebruiker kan die daar hebben "
                            "neergezet of vervangen. Er is niets gemaakt of gewijzigd. Verwijder de koppeling of kies "
                            "een andere naam.");
        EXPECT_TRUE(fs::is_empty(dir.file("elders"))) << "made through the link";
      }
    }
  }
}

// The checks before a document, left by following a finding to its page
// instead of "Verder met afdrukken aangifte": that document and those after
// it are not made, nothing is delivered to the editor, the printer or the
// word processor, and one box says so; PDF files drawn before the checks
// are finished and named. "Verder" (the control row) prints as ever.
TEST_F(AfdrukRunTest, AFindingFollowedFromTheChecksEndsTheRun) {
  enum Doel { Pdf, Editor, Printer, Extern };
  const std::string map = dir.file("teksten") + "/";
  const std::string niets =
      "Er is niets afgedrukt: u ging naar een waarschuwing in plaats van \"Verder met afdrukken aangifte\" te "
      "kiezen.\r\nVul de gegevens aan en druk daarna opnieuw af.";
  struct Geval {
    const char* waarom;
    Doel doel;
    std::vector<D> docs;
    int naarMeldingBij;  // the checks (1-based) left for a finding; 0: "Verder"
    std::vector<std::string> log;
    std::vector<std::string> bestanden;  // in the texts area afterwards
    std::string box;
  };
  const Geval gevallen[] = {
      {"PDF, the first checks", Pdf, {D::Aangifte, D::Nalatenschap}, 1, {"controles"}, {}, niets},
      {"editor, the first checks", Editor, {D::Rapport}, 1, {"controles"}, {}, niets},
      {"printer, the first checks", Printer, {D::Aangifte, D::Overig}, 1, {"controles"}, {}, niets},
      {"word processor, the first checks", Extern, {D::Rapport}, 1, {"controles"}, {}, niets},
      {"PDF, the second checks: the files before them stay and are named",
       Pdf,
       {D::Nalatenschap, D::Rapport, D::Verzendaanvulling},
       2,
       {"doc:Nalatenschap", "controles", "doc:Rapport", "controles"},
       {"Jansen Nalatenschap.pdf", "Jansen Rapport.pdf"},
       "Het afdrukken is gestopt: u ging naar een waarschuwing in plaats van \"Verder met afdrukken aangifte\" te "
       "kiezen.\r\nAl gemaakt in " + map + ":\r\nJansen Nalatenschap.pdf\r\nJansen Rapport.pdf\r\nDe andere "
       "documenten zijn niet gemaakt."},
      {"editor, the second checks: what was made is not shown",
       Editor,
       {D::Rapport, D::Verzendaanvulling},
       2,
       {"controles", "doc:Rapport", "controles"},
       {},
       niets},
      {"PDF, \"Verder\" (the control)",
       Pdf,
       {D::Rapport},
       0,
       {"controles", "doc:Rapport"},
       {"Jansen Rapport.pdf"},
       "Bestand(en) zijn geprint in " + map + "\r\nonder de naam Jansen*.pdf"},
      {"editor, \"Verder\" (the control)", Editor, {D::Rapport}, 0, {"controles", "doc:Rapport"}, {}, ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    for (const auto& e : fs::directory_iterator(map)) fs::remove(e.path());
    log.clear();
    berichten.service.clear();
    aflevering.getoond.clear();
    aflevering.geprint.clear();
    omgeving.geopend.clear();
    omgeving.controlesGetoond = 0;
    omgeving.naarMeldingBij = g.naarMeldingBij;
    TAfdrukKeuze keuze;
    for (D d : g.docs) keuze[d] = true;
    const auto uitkomst = run.Voeruit(keuze, g.doel == Pdf, g.doel == Editor || g.doel == Extern, g.doel == Extern);
    EXPECT_EQ(log, g.log);
    std::vector<std::string> bestanden;
    for (const auto& e : fs::directory_iterator(map)) bestanden.push_back(e.path().filename());
    std::sort(bestanden.begin(), bestanden.end());
    EXPECT_EQ(bestanden, g.bestanden);
    const bool verder = g.naarMeldingBij == 0;
    EXPECT_EQ(aflevering.getoond.size(), verder && g.doel == Editor ? g.docs.size() : 0u) << "shown in the editor";
    EXPECT_TRUE(aflevering.geprint.empty()) << "sent to the printer";
    EXPECT_TRUE(omgeving.geopend.empty()) << "opened in the word processor";
    ASSERT_EQ(uitkomst.size(), g.docs.size()) << "every ticked document has its outcome";
    std::size_t gemaakt = 0;
    for (const TDocumentUitkomst& u : uitkomst) gemaakt += u.Gemaakt;
    EXPECT_EQ(gemaakt, g.doel == Pdf ? g.bestanden.size() : (verder ? g.docs.size() : 0u));
    if (g.box.empty()) {
      EXPECT_TRUE(Berichten().empty());
    } else {
      EXPECT_EQ(Berichten(), (std::vector<std::string>{g.box}));
      if (!berichten.service.calls().empty()) {
        EXPECT_EQ(berichten.service.calls()[0].kind, platform::MsgKind::Information);
      }
    }
    EXPECT_TRUE(TempBestanden().empty()) << "the temporary file is gone";
    EXPECT_FALSE(run.Bezig());
  }
}

// Rich text of which no document could be made: the editor, the printer
// and the word processor get nothing, and the command says so once after
// the documents' own boxes.
TEST_F(AfdrukRunTest, RichTextOfWhichNothingWasMadeSaysNothingWasPrinted) {
  ZetDocumentRoutine(D::Overig, [] { throw EAfdrukFout("Overig kan niet worden opgemaakt."); });
  for (const bool naarBestand : {true, false}) {
    for (const bool extern_ : {false, true}) {
      if (extern_ && !naarBestand) continue;
      SCOPED_TRACE(std::string(naarBestand ? (extern_ ? "word processor" : "editor") : "printer"));
      berichten.service.clear();
      const auto uitkomst = run.Voeruit(Keuze({D::Overig}), false, naarBestand, extern_);
      ASSERT_EQ(uitkomst.size(), 1u);
      EXPECT_FALSE(uitkomst[0].Gemaakt);
      EXPECT_EQ(Berichten(), (std::vector<std::string>{"Overig kan niet worden opgemaakt.",
                                                       "Er is niets afgedrukt: geen van de documenten kon worden "
                                                       "gemaakt."}));
      EXPECT_TRUE(aflevering.getoond.empty());
      EXPECT_TRUE(aflevering.geprint.empty());
      EXPECT_TRUE(omgeving.geopend.empty());
    }
  }
}

TEST_F(AfdrukRunTest, PdfOfADocumentThatThrowsIsNotWritten) {
  // The first document is drawn in full; the second stops half-way: no file
  // of it, and nothing of a half document in the folder.
  Documentpaginas(D::Aangifte, 5);
  ZetDocumentRoutine(D::Nalatenschap, [] {
    for (int p = 1; p <= 3; ++p) {
      PrintRegel("pagina " + std::to_string(p));
      PrintBufferEnSluitPagina();
    }
    throw std::runtime_error("kapot");
  });
  run.Voeruit(Keuze({D::Aangifte, D::Nalatenschap, D::Overig}), true, false, false);
  EXPECT_EQ(Berichten(), (std::vector<std::string>{"Het afdrukken is afgebroken:\r\nkapot"}));
  const std::string map = dir.file("teksten") + "/";
  std::vector<std::string> bestanden;
  for (const auto& e : fs::directory_iterator(map)) bestanden.push_back(e.path().filename());
  EXPECT_EQ(bestanden, (std::vector<std::string>{"Jansen Aangiftebiljet.pdf"}));
  std::ifstream in(map + "Jansen Aangiftebiljet.pdf", std::ios::binary);
  std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos) << "the file is complete";
  EXPECT_EQ(UitvoerDoel(5), &PdfUitvoer());
  EXPECT_FALSE(run.Bezig());
}

TEST_F(AfdrukRunTest, ExternalEditorWritesAndOpensEachFile) {
  run.Voeruit(Keuze({D::Nalatenschap, D::Controle}), false, true, true);
  const std::string a = dir.file("teksten") + "/Jansen Nalatenschap.rtf";
  const std::string b = dir.file("teksten") + "/Jansen Controle.rtf";
  EXPECT_EQ(omgeving.geopend, (std::vector<std::string>{a, b}));
  EXPECT_TRUE(fs::is_regular_file(a));
  EXPECT_TRUE(fs::is_regular_file(b));
  EXPECT_EQ(fs::status(a).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(aflevering.getoond.empty());
  EXPECT_TRUE(Berichten().empty());

  // A second run asks before replacing; "Nee" keeps the file and skips it.
  std::ofstream(a, std::ios::trunc) << "eigen tekst";
  omgeving.geopend.clear();
  berichten.service.answer(platform::mrNo);
  berichten.service.answer(platform::mrYes);
  run.Voeruit(Keuze({D::Nalatenschap, D::Controle}), false, true, true);
  EXPECT_EQ(omgeving.geopend, (std::vector<std::string>{b}));
  std::ifstream in(a);
  std::string inhoud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(inhoud, "eigen tekst");
}

// The program's boxes, really shown and answered as a user does: "Ja" to
// a question, OK to the rest. What a box said is kept; terwijlGevraagd runs
// once, while the first question is open.
struct JaBerichten : platform::MessageService {
  platform::qt::QtMessageService echt;
  std::vector<std::string> teksten;
  std::vector<platform::MsgKind> soorten;
  std::function<void()> terwijlGevraagd;
  int show(const std::string& tekst, platform::MsgKind soort, unsigned knoppen, int help) override {
    teksten.push_back(tekst);
    soorten.push_back(soort);
    ModaalWacht antwoorder = ZodraModaal<QMessageBox>([this](QMessageBox* box) {
      QAbstractButton* knop = nullptr;
      for (QAbstractButton* b : box->buttons()) {
        const QMessageBox::ButtonRole rol = box->buttonRole(b);
        if (rol == QMessageBox::YesRole || (!knop && rol == QMessageBox::AcceptRole)) knop = b;
      }
      if (box->buttonRole(knop) == QMessageBox::YesRole && terwijlGevraagd)
        std::exchange(terwijlGevraagd, nullptr)();
      QTest::mouseClick(knop, Qt::LeftButton);
    });
    return echt.show(tekst, soort, knoppen, help);
  }
};

class ScopedJaBerichten {
 public:
  ScopedJaBerichten() { platform::setMessageService(&service); }
  ~ScopedJaBerichten() { platform::setMessageService(nullptr); }
  JaBerichten service;
};

// The texts area may be shared: under a document's name only nothing or a
// file of the user's own is replaced. Anything else is named and left as
// it is, the word processor gets nothing, and no question comes that a
// "Ja" could answer.
TEST_F(AfdrukRunTest, AnEditorDocumentReplacesOnlyAFileOfTheUsersOwn) {
  const fs::path teksten = dir.file("teksten");
  const fs::path naam = teksten / "Jansen Nalatenschap.rtf";
  TOvergeslagenRijen overgeslagen;
  for (const TIngangGeval& geval : kIngangGevallen) {
    SCOPED_TRACE(geval.waarom);
    MaakMapVoorAnderen(teksten);
    const TIngangOpstelling ingang(naam, dir.file("buiten"), geval.soort);
    if (ingang.Overslaan(overgeslagen, geval.waarom)) continue;
    omgeving.geopend.clear();
    ScopedJaBerichten echt;
    const auto uitkomst = run.Voeruit(Keuze({D::Nalatenschap}), false, true, true);
    ASSERT_EQ(uitkomst.size(), 1u);
    const std::vector<std::string>& b = echt.service.teksten;
    ingang.ControleerOngemoeid();
    if (IsVreemd(geval.soort)) {
      ingang.ControleerZelfdeIngang();
      EXPECT_FALSE(uitkomst[0].Gemaakt);
      EXPECT_TRUE(omgeving.geopend.empty());
      ASSERT_EQ(b.size(), 1u);
      // The box names the file once; the reason says what lies there.
      const std::string reden = IsKoppeling(geval.soort) ? "Deze koppeling (symbolische link) (eigenaar: "
                                                         : "Onder deze naam staat ";
      EXPECT_EQ(b[0].rfind("Het bestand " + naam.string() + " kan niet worden geschreven:\r\n" + reden, 0), 0u)
          << b[0];
      EXPECT_EQ(KeerGenoemd(b[0], naam.string()), 1u) << b[0];
      EXPECT_EQ(echt.service.soorten[0], platform::MsgKind::Error) << "shown as a refusal";
    } else {
      EXPECT_TRUE(uitkomst[0].Gemaakt);
      EXPECT_EQ(omgeving.geopend, (std::vector<std::string>{naam.string()}));
      EXPECT_NE(leesIngangBytes(naam).find("Nalatenschap pagina 1"), std::string::npos);
      // Only the user's own file is asked about.
      EXPECT_EQ(b.size(), geval.soort == TIngangSoort::Rommel ? 1u : 0u);
      for (const std::string& t : b) EXPECT_NE(t.find("Wilt u dit bestand overschrijven?"), std::string::npos) << t;
    }
  }
}

// "Ja" answers for the file that was there when the user was asked: what
// another program put under the name meanwhile is named and left.
TEST_F(AfdrukRunTest, AnEditorDocumentAfterJaStillRefusesWhatCameUnderItsName) {
  const fs::path teksten = dir.file("teksten");
  const fs::path naam = teksten / "Jansen Nalatenschap.rtf";
  for (const TIngangGeval& geval : kIngangGevallen) {
    if (!IsVreemd(geval.soort) || geval.soort == TIngangSoort::VanAnderen) continue;
    SCOPED_TRACE(geval.waarom);
    MaakMapVoorAnderen(teksten);
    { std::ofstream(naam, std::ios::binary) << "eigen tekst"; }
    omgeving.geopend.clear();
    std::optional<TIngangOpstelling> ingang;
    ScopedJaBerichten echt;
    echt.service.terwijlGevraagd = [&] {
      fs::remove(naam);
      ingang.emplace(naam, dir.file("buiten"), geval.soort);
    };
    const auto uitkomst = run.Voeruit(Keuze({D::Nalatenschap}), false, true, true);
    ASSERT_TRUE(ingang.has_value()) << "the user was not asked";
    ingang->ControleerOngemoeid();
    ingang->ControleerZelfdeIngang();
    ASSERT_EQ(uitkomst.size(), 1u);
    EXPECT_FALSE(uitkomst[0].Gemaakt);
    EXPECT_TRUE(omgeving.geopend.empty());
    const std::vector<std::string>& b = echt.service.teksten;
    ASSERT_EQ(b.size(), 2u);
    EXPECT_NE(b[0].find("Wilt u dit bestand overschrijven?"), std::string::npos) << b[0];
    const std::string reden = IsKoppeling(geval.soort) ? "Deze koppeling (symbolische link) (eigenaar: "
                                                       : "Onder deze naam staat ";
    EXPECT_EQ(b[1].rfind("Het bestand " + naam.string() + " kan niet worden geschreven:\r\n" + reden, 0), 0u) << b[1];
    EXPECT_EQ(KeerGenoemd(b[1], naam.string()), 1u) << b[1];
  }
}

// "Ja" replaces only the user's file as it was when asked about: another
// program's file renamed onto the name, or bytes written into the file,
// while the question is up are kept, one box names the file and says that
// nothing was written there, and the document is not opened. Without that,
// Ja replaces the file.
TEST_F(AfdrukRunTest, AnEditorDocumentReplacesOnlyTheFileAskedAbout) {
  const fs::path teksten = dir.file("teksten");
  const fs::path naam = teksten / "Jansen Nalatenschap.rtf";
  const struct {
    const char* waarom;
    TRivaal rivaal;
  } gevallen[] = {
      {"no other program: replaced", TRivaal::Geen},
      {"another file renamed onto the name while asked", TRivaal::Hernoemd},
      {"bytes written into the file while asked", TRivaal::InPlaats},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    { std::ofstream(naam, std::ios::binary | std::ios::trunc) << "eigen tekst"; }
    omgeving.geopend.clear();
    ScopedJaBerichten echt;
    echt.service.terwijlGevraagd = [&] { LegRivaalNeer(naam.string(), g.rivaal, "van een ander programma"); };
    const auto uitkomst = run.Voeruit(Keuze({D::Nalatenschap}), false, true, true);
    ASSERT_EQ(uitkomst.size(), 1u);
    const std::vector<std::string>& b = echt.service.teksten;
    ASSERT_FALSE(b.empty());
    EXPECT_NE(b[0].find("Wilt u dit bestand overschrijven?"), std::string::npos) << b[0];
    if (g.rivaal == TRivaal::Geen) {
      EXPECT_TRUE(uitkomst[0].Gemaakt);
      EXPECT_EQ(b.size(), 1u);
      EXPECT_NE(leesIngangBytes(naam).find("Nalatenschap pagina 1"), std::string::npos);
      continue;
    }
    EXPECT_FALSE(uitkomst[0].Gemaakt);
    EXPECT_TRUE(omgeving.geopend.empty());
    EXPECT_EQ(leesIngangBytes(naam), "van een ander programma");
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[1].rfind("Het bestand " + naam.string() + " kan niet worden geschreven:\r\nOnder deze naam is een "
                         "ander bestand gekomen",
                         0),
              0u)
        << b[1];
    EXPECT_NE(b[1].find("Dat bestand is niet overschreven; er is niets in geschreven."), std::string::npos) << b[1];
    EXPECT_EQ(KeerGenoemd(b[1], naam.string()), 1u) << b[1];
    for (const auto& e : fs::directory_iterator(teksten))
      EXPECT_NE(e.path().filename().string()[0], '.') << "a temporary file was left: " << e.path();
  }
}

// A colleague's document that this user may not write, met by the user
// (not by root, whom no permission check stops): named with its owner and
// left as it was, whatever the folder lets the user do.
TEST_F(AfdrukRunTest, AnEditorDocumentOfAnotherUserIsLeftAlone) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (!HasRootPowers()) GTEST_SKIP() << "only root can hand a file to another user: " << WhyNoRootPowers();
  const fs::path teksten = dir.file("teksten");
  const fs::path naam = teksten / "Jansen Nalatenschap.rtf";
  MaakMapVoorAnderen(teksten);
  // The temporary folder as the system's: every user's, with the sticky bit.
  MaakMapVoorAnderen(dir.file("temp"));
  ::chmod(dir.file("temp").c_str(), 01777);
  openForOtherUsers(teksten);
  { std::ofstream(naam, std::ios::binary) << TIngangOpstelling::kBrief; }
  ::chmod(naam.c_str(), 0644);
  const struct timespec tijden[2] = {{1600000000, 0}, {1600000000, 123456789}};
  ::utimensat(AT_FDCWD, naam.c_str(), tijden, 0);
  struct stat voor {};
  ASSERT_EQ(::lstat(naam.c_str(), &voor), 0);
  berichten.service.answer(platform::mrYes);
  EXPECT_TRUE(asUserWithoutRights([&] {
    const auto uitkomst = run.Voeruit(Keuze({D::Nalatenschap}), false, true, true);
    const std::vector<std::string> b = Berichten();
    const bool goed =
        uitkomst.size() == 1 && !uitkomst[0].Gemaakt && omgeving.geopend.empty() && b.size() == 1 &&
        b[0] == "Het bestand " + naam.string() +
                    " kan niet worden geschreven:\r\nHet bestand (eigenaar: root) mag door deze gebruiker niet worden "
                    "gewijzigd; het wordt niet vervangen, gewijzigd of verwijderd. Laat de eigenaar of de beheerder "
                    "de rechten aanpassen.";
    if (!goed)
      for (const std::string& t : b) std::fprintf(stderr, "melding: %s\n", t.c_str());
    return goed;
  }));
  struct stat na {};
  ASSERT_EQ(::lstat(naam.c_str(), &na), 0);
  EXPECT_EQ(leesIngangBytes(naam), TIngangOpstelling::kBrief);
  EXPECT_EQ(na.st_ino, voor.st_ino);
  EXPECT_EQ(na.st_uid, 0u);
  EXPECT_EQ(na.st_mode, voor.st_mode);
  EXPECT_EQ(na.st_mtim.tv_sec, voor.st_mtim.tv_sec);
  EXPECT_EQ(na.st_mtim.tv_nsec, voor.st_mtim.tv_nsec);
}

TEST_F(AfdrukRunTest, NoFolderForTheTemporaryFile) {
  std::ofstream(dir.file("blokkade")) << "x";
  omgeving.temp = dir.file("blokkade") + "/tmp";
  omgeving.teksten = dir.file("blokkade") + "/teksten/";
  run.Voeruit(Keuze({D::Aangifte}), false, false, false);
  EXPECT_EQ(Berichten(), (std::vector<std::string>{
                             "Onvoldoende rechten om (tijdelijke) printbestanden aan te maken in\r\n" +
                             omgeving.temp + "\r\n en\r\n" + omgeving.teksten +
                             "\r\nEr kan niet worden geprint."}));
  EXPECT_TRUE(log.empty()) << "no document is produced";
  EXPECT_FALSE(run.Bezig());
}

TEST_F(AfdrukRunTest, NoTemporaryFolderFallsBackToTheTextsArea) {
  std::ofstream(dir.file("blokkade")) << "x";
  omgeving.temp = dir.file("blokkade") + "/tmp";
  run.Voeruit(Keuze({D::Overig}), false, true, false);
  ASSERT_EQ(aflevering.getoond.size(), 1u);
  for (const auto& e : fs::directory_iterator(dir.file("teksten")))
    ADD_FAILURE() << "left behind: " << e.path();
}

TEST_F(AfdrukRunTest, NoTemporaryFileLeftAfterAThrowingDocument) {
  fs::perms mapRechten{};
  ZetDocumentRoutine(D::Nalatenschap, [&mapRechten] {
    // The rich text is written in a private folder of the temporary folder.
    mapRechten = fs::status(fs::path(Bestandsnaam).parent_path()).permissions() & fs::perms::all;
    PrintRegel("half");
    throw std::runtime_error("kapot");
  });
  run.Voeruit(Keuze({D::Aangifte, D::Nalatenschap, D::Overig}), false, true, false);
  EXPECT_EQ(Berichten(), (std::vector<std::string>{"Het afdrukken is afgebroken:\r\nkapot"}));
  EXPECT_TRUE(TempBestanden().empty());
  EXPECT_EQ(mapRechten, fs::perms::owner_all);
  EXPECT_TRUE(aflevering.getoond.empty());
  EXPECT_FALSE(run.Bezig());
  EXPECT_TRUE(Bestandsnaam.empty());
}

// The temporary file's private folder is made only where no one else can
// replace what the user makes: a temporary folder every user may write in
// without the sticky bit is passed over for the text area (another could
// put a folder of their own in place of the private one and read the
// document), and nothing is made in it; one with the sticky bit is used.
TEST_F(AfdrukRunTest, TheTemporaryFileIsMadeOnlyWhereNoOneElseCanReplaceIt) {
  struct Geval {
    const char* waarom;
    fs::perms rechten;
    bool inTemp;  // else in the text area
  };
  const Geval gevallen[] = {
      {"every user's, with the sticky bit", fs::perms::all | fs::perms::sticky_bit, true},
      {"every user's, without the sticky bit", fs::perms::all, false},
      {"the user's own", fs::perms::owner_all, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    fs::permissions(dir.file("temp"), g.rechten);
    fs::path waar;
    ZetDocumentRoutine(D::Overig, [&waar] {
      waar = fs::path(Bestandsnaam).parent_path().parent_path();
      PrintRegel("regel");
    });
    run.Voeruit(Keuze({D::Overig}), false, true, false);
    EXPECT_EQ(waar, g.inTemp ? fs::path(dir.file("temp")) : fs::path(dir.file("teksten")));
    EXPECT_EQ(aflevering.getoond.size(), 1u);
    EXPECT_TRUE(TempBestanden().empty());
    aflevering.getoond.clear();
  }
  fs::permissions(dir.file("temp"), fs::perms::owner_all);
}

// A delivery that fails says in words what did not happen, and why.
TEST_F(AfdrukRunTest, AFailedDeliveryIsSaidInWords) {
  aflevering.weigert = true;
  run.Voeruit(Keuze({D::Overig}), false, true, false);
  run.Voeruit(Keuze({D::Overig}), false, false, false);
  EXPECT_EQ(Berichten(), (std::vector<std::string>{
                             "De documenten konden niet in de tekstverwerker worden getoond:\r\ngeen tekstverwerker",
                             "De documenten konden niet worden afgedrukt:\r\ngeen printer"}));
  EXPECT_TRUE(TempBestanden().empty());
}

TEST_F(AfdrukRunTest, ASecondRunWhileBusyIsRefused) {
  // Re-entry through the message processing after a document.
  ZetDocumentRoutine(D::Overig, [this] {
    log.push_back("doc:Overig");
    run.Voeruit(Keuze({D::Controle}), false, false, false);
  });
  run.Voeruit(Keuze({D::Overig}), false, true, false);
  EXPECT_EQ(Berichten(), (std::vector<std::string>{
                             "Het programma / de printer is bezig. Wacht even voordat u opnieuw gaat printen."}));
  EXPECT_EQ(log, (std::vector<std::string>{"doc:Overig"}));
  ASSERT_EQ(aflevering.getoond.size(), 1u);
  EXPECT_FALSE(run.Bezig());
}

TEST_F(AfdrukRunTest, OnlyTheBusinessOptionTicked) {
  std::unique_ptr<TAfdrukDlg> dlg(MaakForm<TAfdrukDlg>(nullptr));
  dlg->ecbRekenhulpenOV->setChecked(true);
  QTest::mouseClick(dlg->sbPrinter, Qt::LeftButton);
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_EQ(berichten.service.calls()[0].text, "Er is niets geselecteerd om te printen");
  EXPECT_EQ(berichten.service.calls()[0].kind, platform::MsgKind::Warning);
  berichten.service.clear();
  QTest::mouseClick(dlg->sbvoorbeeld, Qt::LeftButton);
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_EQ(berichten.service.calls()[0].text, "Er is geen onderdeel geselecteerd om af te drukken...");
  EXPECT_EQ(berichten.service.calls()[0].kind, platform::MsgKind::Error);
  EXPECT_TRUE(log.empty());
}

TEST_F(AfdrukRunTest, DialogBoxesAndButtons) {
  std::unique_ptr<TAfdrukDlg> dlg(MaakForm<TAfdrukDlg>(nullptr));
  EXPECT_EQ(dlg->windowTitle(), "Markeer af te drukken onderdelen");
  for (const TDocumentRegel& r : DocumentTabel) EXPECT_FALSE(dlg->Vinkje(r.Document)->isChecked());
  EXPECT_TRUE(dlg->sbPrinter->isEnabled());
  QTest::mouseClick(dlg->UseExtEditor1, Qt::LeftButton);
  EXPECT_FALSE(dlg->sbPrinter->isEnabled()) << "no printer while via externe editor";
  QTest::mouseClick(dlg->UseExtEditor1, Qt::LeftButton);
  EXPECT_TRUE(dlg->sbPrinter->isEnabled());

  QTest::mouseClick(dlg->spAllesSel, Qt::LeftButton);
  const TAfdrukKeuze k = dlg->Keuze();
  for (const TDocumentRegel& r : DocumentTabel) EXPECT_TRUE(k[r.Document]);
  EXPECT_TRUE(k.Rekenhulpen);
  // The preview numbers box 6 (VA) as 7 and box 8 (attachment) as 8.
  dlg->Vinkje(D::Verzendaanvulling)->setChecked(false);
  ASSERT_TRUE(dlg->VulVoorbeeldSelectie());
  const TVoorbeeldSelectie& s = VoorbeeldSelectie();
  EXPECT_TRUE(s.Vlag[6]);   // combined report
  EXPECT_TRUE(s.Vlag[7]);   // VA
  EXPECT_FALSE(s.Vlag[8]);  // attachment
  EXPECT_TRUE(s.Vlag[9]);
  EXPECT_EQ(s.Huidig, 1);
  QTest::mouseClick(dlg->sbVerwijderVinkjes, Qt::LeftButton);
  EXPECT_FALSE(dlg->ecbRekenhulpenOV->isChecked());
  EXPECT_FALSE(dlg->Vinkje(D::Aangifte)->isChecked());
}

TEST_F(AfdrukRunTest, DocumentAndPreviewNumbering) {
  struct Geval {
    TAfdrukDocument doc;
    int voorbeeld;
  };
  const Geval gevallen[] = {{D::Aangifte, 1}, {D::Nalatenschap, 2}, {D::Verkrijgers, 3},
                            {D::Overig, 4},   {D::Controle, 5},     {D::Rapport, 6},
                            {D::VA, 7},       {D::Verzendaanvulling, 8}};
  for (const Geval& g : gevallen) {
    EXPECT_EQ(VoorbeeldIndex(g.doc), g.voorbeeld);
    EXPECT_EQ(DocumentVanVoorbeeldIndex(g.voorbeeld), g.doc);
  }
}

}  // namespace

namespace {

TEST_F(AfdrukRunTest, EveryDocumentPrintsWithTheProgramsOwnRoutine) {
  // The fixture's fake documents out; the program's routines over the
  // (empty) return in memory.
  HerstelDocumentRoutines();
  const auto uitkomst = run.Voeruit(Keuze({D::Aangifte, D::Nalatenschap, D::Verkrijgers, D::Overig,
                                           D::Controle, D::Rapport, D::Verzendaanvulling, D::VA}),
                                    false, true, false);
  for (const std::string& b : Berichten())
    EXPECT_EQ(b.find("kan in deze versie niet worden afgedrukt"), std::string::npos) << b;
  ASSERT_EQ(uitkomst.size(), 8u);
  for (const auto& u : uitkomst) EXPECT_TRUE(u.Gemaakt) << u.Bestand;
  EXPECT_EQ(aflevering.getoond.size(), 8u);
}

}  // namespace
