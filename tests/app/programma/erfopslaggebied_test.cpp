// A storage area the settings name is that area, also where no folder lies
// under its name now: with a colleague's file in place of the texts area
// and of the office-data area, "maak .pdf-bestand" and "Kantoorgegevens
// bewerken" name the area and what lies there, and nothing is written
// anywhere else (the user's own documents folder, where an area never
// chosen goes, included); an office-data area the user may not enter is
// named, and the start goes on. An area never chosen still goes there. Acted
// through the program by the tests' own user, a member of the office's
// group, in a forked child; the scene is set up as root.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/eindesignalen.h"
#include "app/programma.h"
#include "gebruikersprogramma.h"
#include "foundation/inifiles.h"
#include "platform/messages.h"
#include "print/dialogs/afdrukdlg.h"
#include "rapportalspdf.h"
#include "print/dialogs/documenttabel.h"
#include "print/dialogs/prins.h"
#include "print/output/printerinstellingen.h"
#include "returndata/records/office.h"
#include "returndata/records/returnfile.h"
#include "tests/app/programma/hoofdvenstermetaangifte.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/as_other_user.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/koppelingen.h"
#include "tests/support/test_accounts.h"
#include "tests/support/wachttot.h"
#include "ui/controls/zylbutton.h"
#include "ui/framework/dialogs/dirdlg.h"
#include "ui/framework/dialogs/maakkeuze.h"
#include "ui/screens/checks/gui/erfletop.h"
#include "ui/screens/dialogs/kantoordlg.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"

// Named: the test sources are compiled in batches.
namespace erfopslaggebied {

namespace fs = std::filesystem;
using testaccounts::kCollega;
using testaccounts::kGebruiker;
using testaccounts::kKantoor;

// The office's 2775 folder with a colleague's files "Teksten" and
// "Kantoorgegevens" in it, and the user's home with a return and the
// settings of an earlier run, which add 'instellingen'.
struct Scene {
  fs::path dir, kantoor, thuis, documenten, aangifte;
  Scene(XdgOmgeving& xdg, const std::string& instellingen) {
    XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
    openForOtherUsers(xdg.tmp.path() / "bin");
    dir = xdg.tmp.path() / "scene";
    kantoor = dir / "kantoor";
    thuis = dir / "thuis";
    documenten = thuis / "Documenten";
    aangifte = thuis / "Jansen.E21A";
    koppelingen::Map(dir, 0, 0, 0755);
    koppelingen::Map(kantoor, 0, kKantoor, 02775);
    for (const char* naam : {"Teksten", "Kantoorgegevens"}) {
      koppelingen::Schrijf(kantoor / naam, "van de collega");
      (void)::chown((kantoor / naam).c_str(), kCollega.uid, kKantoor);
      (void)::chmod((kantoor / naam).c_str(), 0664);
    }
    const fs::path ini = thuis / "data" / "Morvane" / "Instellingen";
    for (const fs::path& p : {ini, documenten, thuis / ".config", thuis / "tmp", thuis / "run"})
      fs::create_directories(p);
    koppelingen::Schrijf(ini / "MorvaneLokaal.ini",
                         "[Boedix2021]\nRSS Productservice mode=0\nSplashScreen=0\nStartTVM=0\nCorrect_afgesloten=1\n" +
                             instellingen);
    std::ofstream(aangifte, std::ios::binary)
        << returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
    std::error_code ec;
    koppelingen::Map(thuis, kGebruiker.uid, kGebruiker.gid, 0700);
    for (auto it = fs::recursive_directory_iterator(thuis, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
      (void)::chown(it->path().c_str(), kGebruiker.uid, kGebruiker.gid);
      (void)::chmod(it->path().c_str(), it->is_directory() ? 0700 : 0600);
    }
    xdg.zet("HOME", thuis.string());
    xdg.zet("XDG_DATA_HOME", (thuis / "data").string());
    xdg.zet("XDG_CONFIG_HOME", (thuis / ".config").string());
    xdg.zet("XDG_DOCUMENTS_DIR", documenten.string());
    xdg.zet("XDG_DESKTOP_DIR", documenten.string());
    xdg.zet("XDG_RUNTIME_DIR", (thuis / "run").string());
    xdg.zet("TMPDIR", (thuis / "tmp").string());
  }

  // Every file of the scene whose name holds 'deel'.
  std::vector<std::string> Bestanden(const std::string& deel) const {
    std::vector<std::string> gevonden;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->path().filename().string().find(deel) != std::string::npos) gevonden.push_back(it->path().string());
    return gevonden;
  }
};

// As the user, through the program: the start, "maak .pdf-bestand" of the
// report, and "Kantoorgegevens bewerken" (the chooser, when it comes,
// cancelled; the office dialog, when it comes, closed). Each step's line
// with the boxes it showed.
std::string DoorHetProgramma(const Scene& s) {
  const TKindUitkomst kind = AlsGebruiker(kGebruiker, [&]() -> std::string {
    platform::ScopedRecordingMessages berichten;
    gebruikersprogramma::InstalleerZonderKantoor(berichten);
    const auto boxen = [&berichten] {
      std::string t;
      for (const auto& c : berichten.service.calls()) t += "\nbox: " + c.text;
      berichten.service.clear();
      return t;
    };
    std::string uit = "start:";
    std::unique_ptr<TfErfMain> hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(s.aangifte.string())});
    hoofd->show();
    hoofd->activateWindow();
    if (!QTest::qWaitForWindowActive(hoofd.get())) return uit + " no window";
    uit += boxen();

    uit += "\npdf:";
    if (!RapportAlsPdf(*hoofd)) uit += " no print dialog";
    uit += boxen();

    uit += "\nkantoorgegevens:";
    {
      const ModaalWacht kiezer = ZodraModaal<TDirDlg>([&](TDirDlg* d) {
        uit += boxen() + "\nchooser: " + d->windowTitle().toStdString();
        d->reject();
      });
      const ModaalWacht kantoor = ZodraModaal<TdlgKantoor>([&](TdlgKantoor* d) {
        uit += "\noffice dialog";
        d->reject();
      });
      hoofd->Actie("mBewerkKantoorGegs")->trigger();
      if (!WachtTot([&] { return kiezer.Gedaan() || kantoor.Gedaan(); })) uit += " neither chooser nor dialog";
    }
    uit += boxen();
    hoofd.reset();
    return uit;
  });
  EXPECT_TRUE(kind.beeindigd) << kind.tekst;
  return kind.tekst;
}

TEST(Opslaggebied, AColleaguesFileInPlaceOfAnAreaIsNamedAndNothingIsWrittenElsewhere) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  XdgOmgeving xdg;
  const fs::path kantoor = xdg.tmp.path() / "scene" / "kantoor";
  const Scene s(xdg, "Dir_Teksten=" + (kantoor / "Teksten").string() + "/\nDir_Kantoor=" +
                         (kantoor / "Kantoorgegevens").string() + "/\n");
  const std::string teksten = (kantoor / "Teksten").string(), gegevens = (kantoor / "Kantoorgegevens").string();
  EXPECT_EQ(DoorHetProgramma(s),
            "start:"
            "\npdf:"
            // The cover sheet names the office: its data are read first.
            "\nbox: De kantoorgegevens konden niet worden gelezen uit " + gegevens + "/Kant2021:\r\n"
            "Opslaggebied kantoorgegevens:\r\nDe map " + gegevens + "/ kan niet worden gebruikt: Onder de naam " +
                gegevens + " staat een bestand (eigenaar: bxcollega) en geen map; er is niets gemaakt."
            "\nbox: Er is geen Pdf-bestand gemaakt.\r\nOpslaggebied tekst- (rtf- en pdf-) bestanden:\r\nDe map " +
                teksten + "/ kan niet worden gebruikt: Onder de naam " + teksten +
                " staat een bestand (eigenaar: bxcollega) en geen map; er is niets gemaakt."
            "\nkantoorgegevens:"
            "\nbox: Opslaggebied kantoorgegevens:\r\nHet opslaggebied (" + gegevens +
                "/) bestaat niet: onder die naam staat een bestand (eigenaar: bxcollega) en geen map; er is niets "
                "gemaakt."
            "\nchooser: Opslaggebied kantoornaam en afdrukinstellingen");
  EXPECT_EQ(s.Bestanden(".pdf"), std::vector<std::string>{}) << "a PDF made elsewhere";
  EXPECT_EQ(s.Bestanden("Kant2021"), std::vector<std::string>{}) << "office data made elsewhere";
  for (const char* naam : {"Teksten", "Kantoorgegevens"})
    EXPECT_EQ(koppelingen::Lees(kantoor / naam), "van de collega") << naam;
}

// A colleague's link in place of both the texts area and the office-data
// area (each a link of its own, or one link for both): "maak .pdf-bestand"
// says that no PDF was made and names the texts area and the link, after
// whatever the print settings and the office data said first; nothing is
// made where the links lead.
TEST(Opslaggebied, AColleaguesLinkInPlaceOfBothAreasIsNamedByThePdfCommand) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  for (const bool eenKoppeling : {false, true}) {
    SCOPED_TRACE(eenKoppeling ? "one link for both" : "a link for each");
    XdgOmgeving xdg;
    const fs::path kantoor = xdg.tmp.path() / "scene" / "kantoor";
    const fs::path teksten = kantoor / (eenKoppeling ? "Kantoorgegevens" : "Teksten");
    const Scene s(xdg, "Dir_Teksten=" + teksten.string() + "/\nDir_Kantoor=" + (kantoor / "Kantoorgegevens").string() +
                           "/\n");
    const fs::path doel = kantoor / "doel";
    koppelingen::Map(doel, kCollega.uid, kKantoor, 02775);
    for (const char* naam : {"Teksten", "Kantoorgegevens"}) {
      fs::remove(kantoor / naam);
      koppelingen::Koppeling(kantoor / naam, doel, kCollega.uid);
    }
    const std::string uit = DoorHetProgramma(s);
    const std::size_t pdf = uit.find("\npdf:"), gegevens = uit.find("\nkantoorgegevens:");
    ASSERT_TRUE(pdf != std::string::npos && gegevens != std::string::npos) << uit;
    const std::string gezegd = uit.substr(pdf, gegevens - pdf);
    const std::string geenPdf = "\nbox: Er is geen Pdf-bestand gemaakt.\r\nOpslaggebied tekst- (rtf- en pdf-) "
                                "bestanden:\r\nDe koppeling (symbolische link) " + teksten.string() +
                                " (eigenaar: bxcollega) wordt niet gevolgd";
    EXPECT_NE(gezegd.find(geenPdf), std::string::npos) << gezegd;
    EXPECT_EQ(s.Bestanden(".pdf"), std::vector<std::string>{}) << "a PDF made elsewhere";
    EXPECT_TRUE(fs::is_empty(doel)) << "something made where the links lead";
  }
}

// An office-data area the user may not enter (a colleague's own folder):
// the start goes on and the office data name it; the PDF goes into the
// texts area as chosen. Kantoorgegevens bewerken names it as every area
// check does and offers the chooser, as for a folder on the way that
// keeps the user out.
TEST(Opslaggebied, AnOfficeAreaTheUserMayNotEnterIsNamedAndTheStartGoesOn) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  XdgOmgeving xdg;
  const fs::path kantoor = xdg.tmp.path() / "scene" / "kantoor";
  const std::string gesloten = (kantoor / "Gesloten").string();
  const Scene s(xdg, "Dir_Teksten=" + kantoor.string() + "/\nDir_Kantoor=" + gesloten + "/\n");
  koppelingen::Map(gesloten, kCollega.uid, kCollega.gid, 0700);
  const std::string uit = DoorHetProgramma(s);
  const std::size_t start = uit.find("start:"), pdf = uit.find("\npdf:"), gegevens = uit.find("\nkantoorgegevens:");
  ASSERT_TRUE(start == 0 && pdf != std::string::npos && gegevens != std::string::npos) << uit;
  EXPECT_EQ(uit.substr(0, pdf).find("Fout bij opstarten"), std::string::npos) << uit;
  EXPECT_NE(uit.substr(pdf, gegevens - pdf).find("Bestand(en) zijn geprint in " + kantoor.string() + "/"),
            std::string::npos)
      << uit;
  EXPECT_NE(uit.substr(gegevens).find("Opslaggebied kantoorgegevens:\r\nDe map " + gesloten +
                                      " bestaat, maar deze gebruiker (bxgebruiker) mag er niet in (eigenaar: bxcollega"),
            std::string::npos)
      << uit;
  EXPECT_NE(uit.substr(gegevens).find("\nchooser: Opslaggebied kantoornaam en afdrukinstellingen"), std::string::npos)
      << uit;
  EXPECT_EQ(s.Bestanden("Kant2021"), std::vector<std::string>{}) << "office data made elsewhere";
}

TEST(Opslaggebied, AnAreaNeverChosenIsTheUsersDataFolder) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  XdgOmgeving xdg;
  const Scene s(xdg, "");
  const std::string data = (s.documenten / "Morvane" / "2021").string() + "/";
  EXPECT_EQ(DoorHetProgramma(s),
            "start:"
            "\npdf:"
            "\nbox: Bestand(en) zijn geprint in " + data + "\r\nonder de naam Jansen*.pdf"
            "\nkantoorgegevens:"
            "\noffice dialog");
  const std::vector<std::string> pdf = s.Bestanden(".pdf");
  ASSERT_EQ(pdf.size(), 1u);
  EXPECT_EQ(fs::path(pdf[0]).parent_path().string() + "/", data);
}

// "Opslaggebied wijzigen..." of Afdrukinstellingen, in the program's own
// main window: the user's setting "Afdrukinstellingen" (the start made it
// the office data's area) at each question and after the click. The folder chooser and "Maak keuze" (Openen / Overschrijven, for a
// folder that holds a settings file) leave it as it was while they are up;
// it names the new area only once the last question is answered (Openen,
// Overschrijven, or the chooser for a folder without a file). The chooser
// cancelled, the same folder (chosen without its last slash), Annuleren at
// "Maak keuze", and an end by the system at that question leave the
// setting as it was, and but for the end the user's settings file too.
struct OpslaggebiedKnop : hoofdvenstermetaangifte::HoofdvensterMetAangifte {
  ~OpslaggebiedKnop() override {
    ZylForms::ZetMapKiezer({});
    PrinterMap.clear();
  }
};

TEST_F(OpslaggebiedKnop, TheUsersSettingNamesTheNewAreaOnlyOnceTheLastQuestionIsAnswered) {
  enum class Map { Geannuleerd, Dezelfde, MetBestand, ZonderBestand };
  enum class Keuze { Geen, Openen, Overschrijven, Annuleren, EindeDoorSysteem };
  struct Geval {
    const char* waarom;
    Map map;
    Keuze keuze;
    bool gekozen;  // the setting names the new area after the click
  };
  const Geval gevallen[] = {
      {"the chooser cancelled", Map::Geannuleerd, Keuze::Geen, false},
      {"the same folder chosen", Map::Dezelfde, Keuze::Geen, false},
      {"a folder without a settings file", Map::ZonderBestand, Keuze::Geen, true},
      {"a folder holding a file, Openen", Map::MetBestand, Keuze::Openen, true},
      {"a folder holding a file, Overschrijven", Map::MetBestand, Keuze::Overschrijven, true},
      {"a folder holding a file, Annuleren", Map::MetBestand, Keuze::Annuleren, false},
      {"a folder holding a file, the end by the system at Maak keuze", Map::MetBestand, Keuze::EindeDoorSysteem,
       false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Maak();
    ASSERT_FALSE(HasFatalFailure());
    const std::string ini = wtAlg32::GetLokaleIniNaam();
    const auto sleutel = [&] { return TIniFile(ini).ReadString("Boedix2021", "Afdrukinstellingen", "(geen)"); };
    const std::string kantoor = xdg.map("Kantoor") + "/";
    ASSERT_EQ(PrinterMap, kantoor) << "the print settings follow the office data's area";
    const std::string voor = sleutel();
    ASSERT_EQ(voor, kantoor);
    const std::string iniVoor = koppelingen::Lees(ini);
    const std::string met = xdg.map("gebied-met") + "/", zonder = xdg.map("gebied-zonder") + "/";
    std::filesystem::remove(zonder + "Boedix2021.prs");
    XdgOmgeving::schrijf(met + "Boedix2021.prs", "[Printer]\r\nBovenM=7\r\n");
    const std::string nieuw = g.map == Map::MetBestand ? met : zonder;

    std::vector<std::string> bijVragen;
    ZylForms::ZetMapKiezer([&](const std::string&, std::string& m, const std::string&) {
      bijVragen.push_back("map: " + sleutel());
      if (g.map == Map::Geannuleerd) return false;
      m = g.map == Map::Dezelfde ? kantoor.substr(0, kantoor.size() - 1) : nieuw;
      return true;
    });
    const pid_t ik = ::getpid();
    const ModaalWacht keuze = ZodraModaal<TfrmMaakKeuze>([&](TfrmMaakKeuze* k) {
      bijVragen.push_back("keuze: " + sleutel());
      switch (g.keuze) {
        case Keuze::Openen: k->Kies(0); k->OkKnop()->click(); break;
        case Keuze::Overschrijven: k->Kies(1); k->OkKnop()->click(); break;
        case Keuze::EindeDoorSysteem: ::kill(ik, SIGTERM); break;
        default: k->AnnuleerKnop()->click(); break;
      }
    });
    std::string na;
    const ModaalWacht dialoog = ZodraModaal<TfrmPrIns>([&](TfrmPrIns* d) {
      d->bbWijzigAanmaakdir->click();
      na = sleutel();
      if (g.keuze != Keuze::EindeDoorSysteem) d->bbClose->click();
    });
    if (g.keuze == Keuze::EindeDoorSysteem) {
      // The end closes the question as with Annuleren, the dialog without
      // storing, and then the program.
      boedix::TEindeSignalen signalen(*hoofd, true);
      QEventLoop lus;
      QTimer grens;
      grens.setSingleShot(true);
      QObject::connect(&grens, &QTimer::timeout, [] { QCoreApplication::exit(99); });
      grens.start(kRuimeWachttijdMs);
      QTimer::singleShot(0, hoofd.get(), [this] { hoofd->Actie("mAfdrukinstellingen")->trigger(); });
      EXPECT_EQ(lus.exec(), 0) << "the run did not end";
      grens.stop();
      hoofdvenstermetaangifte::NaHetEinde();
      signalen.LegEindeVast();
      EXPECT_TRUE(signalen.Gevangen());
    } else {
      hoofd->Actie("mAfdrukinstellingen")->trigger();
    }
    ASSERT_TRUE(dialoog.Gedaan());
    std::vector<std::string> verwacht = {"map: " + voor};
    if (g.map == Map::MetBestand) verwacht.push_back("keuze: " + voor);
    EXPECT_EQ(bijVragen, verwacht) << "the setting at each question";
    EXPECT_EQ(na, g.gekozen ? nieuw : voor);
    EXPECT_EQ(sleutel(), g.gekozen ? nieuw : voor);
    if (!g.gekozen && g.keuze != Keuze::EindeDoorSysteem) {
      EXPECT_EQ(koppelingen::Lees(ini), iniVoor) << "the user's settings file changed";
    }
    GegevensGewijzigd = false;
    hoofd.reset();
  }
}

// The menu's storage-area commands (the folder chooser is their one
// question): the folder in use chosen again, also without its last slash,
// leaves the user's settings file as it was, also where no setting named
// it (the texts' area, the user's data folder then); another folder is
// stored.
TEST_F(OpslaggebiedKnop, TheSameFolderChosenAgainInTheMenuChangesNothing) {
  Maak();
  ASSERT_FALSE(HasFatalFailure());
  const std::string ini = wtAlg32::GetLokaleIniNaam();
  std::string gekozen;
  ZylForms::ZetMapKiezer([&](const std::string&, std::string& m, const std::string&) {
    m = gekozen;
    return true;
  });
  struct Commando {
    const char* actie;
    const char* sleutel;
    std::string inGebruik;
  };
  const Commando commandos[] = {{"mWijzigOpslagKantoor", "Dir_Kantoor", xdg.map("Kantoor") + "/"},
                                {"mWijzigOpslagTeksten", "Dir_Teksten", hoofd->DirTeksten()}};
  ASSERT_EQ(TIniFile(ini).ReadString("Boedix2021", "Dir_Teksten", "(geen)"), "(geen)");
  for (const Commando& c : commandos) {
    SCOPED_TRACE(c.actie);
    ASSERT_FALSE(c.inGebruik.empty());
    const std::string voor = koppelingen::Lees(ini);
    gekozen = c.inGebruik.back() == '/' ? c.inGebruik.substr(0, c.inGebruik.size() - 1) : c.inGebruik;
    hoofd->Actie(c.actie)->trigger();
    EXPECT_EQ(koppelingen::Lees(ini), voor) << "the same folder changed the settings";
    const std::string ander = xdg.map(std::string("ander-") + c.sleutel) + "/";
    gekozen = ander;
    hoofd->Actie(c.actie)->trigger();
    EXPECT_EQ(TIniFile(ini).ReadString("Boedix2021", c.sleutel, ""), ander);
  }
  GegevensGewijzigd = false;
  hoofd.reset();
}

}  // namespace erfopslaggebied
