// The program in the set-up a user on Debian really has: a user private
// group (the user's own group, named as the user, no one else in it) and
// the usergroups umask, so the home is 0775; the data folder, the
// documents folder and the returns folder are the user's own links in
// that home to folders of the user's. The start, the open dialog, opening
// a return, Ctrl+S, Save As and "maak .pdf-bestand" all work there as with
// a 0755 home: not one box. Acted in by a real user of this machine with
// such a group, in a forked child; the scene is set up as root. The test
// process itself shows no window and draws nothing, so the child starts
// from a program that has done nothing yet.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/programma.h"
#include "gebruikersprogramma.h"
#include "foundation/inifiles.h"
#include "foundation/logfile.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "print/dialogs/afdrukdlg.h"
#include "rapportalspdf.h"
#include "print/dialogs/documenttabel.h"
#include "returndata/records/office.h"
#include "returndata/records/returnfile.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/ingangen.h"
#include "tests/support/koppelingen.h"
#include "tests/support/test_accounts.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/zylbutton.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/screens/checks/gui/erfletop.h"
#include "ui/screens/dialogs/kantoordlg.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvminstellingen.h"

namespace {

namespace fs = std::filesystem;

// A folder or file of the scene with this owner, group and mode.
void Van(const fs::path& p, const TGebruiker& wie, mode_t modus) {
  (void)::lchown(p.c_str(), wie.uid, wie.gid);
  if (!fs::is_symlink(p)) (void)::chmod(p.c_str(), modus);
}

ino_t Inode(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::string Canoniek(const std::string& p) { return QFileInfo(QString::fromStdString(p)).canonicalFilePath().toStdString(); }

// The user's home and folders, as the user made them with umask 002.
struct EigenOpzet {
  fs::path thuis, schijf, data, documenten, aangiften;
  explicit EigenOpzet(const fs::path& dir, const TGebruiker& u) {
    thuis = dir / "thuis";
    schijf = dir / "schijf";
    for (const char* m : {"data", "Documenten", "aangiften"}) fs::create_directories(schijf / m);
    fs::create_directories(thuis / ".config");
    fs::create_directories(thuis / "Bureaublad");
    fs::create_directories(thuis / "tmp");
    fs::create_directories(dir / "run");
    // The user's own links in the 0775 home.
    for (const char* m : {"data", "Documenten", "aangiften"}) fs::create_directory_symlink(schijf / m, thuis / m);
    data = thuis / "data";
    documenten = thuis / "Documenten";
    aangiften = thuis / "aangiften";
    // The settings of an earlier run: the returns folder chosen, no news
    // feed, splash or sending module.
    const fs::path instellingen = schijf / "data" / "Morvane" / "Instellingen";
    fs::create_directories(instellingen);
    koppelingen::Schrijf(instellingen / "MorvaneLokaal.ini",
                         "[Boedix2021]\nRSS Productservice mode=0\nSplashScreen=0\nStartTVM=0\n"
                         "Correct_afgesloten=1\nDir_DitJaar=" + aangiften.string() + "/\n");
    std::ofstream(schijf / "aangiften" / "Jansen.E21A", std::ios::binary)
        << returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
    // Owned by the user, made with umask 002; the data folder is the
    // user's 0700 folder, the program's own folders in it 0700 too.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
      Van(it->path(), u, it->is_directory() && !it->is_symlink() ? 0775 : 0664);
    Van(dir / "run", u, 0700);
    Van(schijf / "data", u, 0700);
    Van(schijf / "data" / "Morvane", u, 0700);
    Van(instellingen, u, 0700);
    Van(instellingen / "MorvaneLokaal.ini", u, 0600);
    Van(dir, u, 0775);
    Van(thuis, u, 0775);
  }
};

struct Stap {
  const char* wat;
  // Run in the child, in order; what went wrong, or '' when it worked.
  std::function<std::string()> doe;
};

// Each step in turn, its line "what: what went wrong" ("" when nothing
// did); said as it goes, so that a step that hangs until the bound is seen.
std::string DoeStappen(const std::vector<Stap>& stappen) {
  std::string uit;
  for (const Stap& stap : stappen) {
    const std::string regel = std::string(stap.wat) + ": " + stap.doe() + "\n";
    std::fprintf(stderr, "%s", regel.c_str());
    uit += regel;
  }
  return uit;
}

TEST(EigenOpzet, AUserWithAPrivateGroupAndOwnLinksInA0775HomeDoesEveryCommandWithoutABox) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own accounts (root)";
  // An outsider: its own group is its only group, and no one else is in it.
  const TGebruiker& u = testaccounts::kBuiten;
  XdgOmgeving xdg;
  // The help page beside the program, readable for the user.
  XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
  openForOtherUsers(xdg.tmp.path() / "bin");
  const fs::path dir = xdg.tmp.path() / "gebruiker";
  fs::create_directories(dir);
  const EigenOpzet s(dir, u);
  xdg.zet("HOME", s.thuis.string());
  xdg.zet("XDG_DATA_HOME", s.data.string());
  xdg.zet("XDG_CONFIG_HOME", (s.thuis / ".config").string());
  xdg.zet("XDG_DOCUMENTS_DIR", s.documenten.string());
  xdg.zet("XDG_DESKTOP_DIR", (s.thuis / "Bureaublad").string());
  xdg.zet("XDG_RUNTIME_DIR", (dir / "run").string());
  xdg.zet("TMPDIR", (s.thuis / "tmp").string());
  const fs::path echteAangiften = s.schijf / "aangiften";
  const fs::path instellingen = s.schijf / "data" / "Morvane" / "Instellingen";
  const std::string ini = koppelingen::Lees(instellingen / "MorvaneLokaal.ini");
  const ino_t jansen = Inode(echteAangiften / "Jansen.E21A");

  const TKindUitkomst kind = InKind(
      [&]() -> std::string {
        if (!gebruikersprogramma::WordGebruiker(u)) return "GEEN GEBRUIKER";
        platform::ScopedRecordingMessages berichten;
        wtAlg32::test_hooks::HerstelInstellingen();
        ErfDialogen::WisFabrieken();
        boedix::InstalleerProgramma();
        platform::setMessageService(&berichten.service);
        // The program's own file dialog, as the user meets it.
        ZylForms::ZetBestandsDialoog(nullptr);
        std::unique_ptr<TfErfMain> hoofd;
        const auto boxen = [&berichten] {
          std::string t;
          for (const auto& c : berichten.service.calls()) t += "box: " + c.text + "\n";
          berichten.service.clear();
          return t;
        };
        // The open and save dialogs: the program's own shows where it starts
        // (canonical) and is cancelled; then the same command again with
        // the name chosen.
        std::string beginMap;
        struct Keuze : ZylForms::IBestandsDialoog {
          std::string naam;
          bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string& gekozen) override {
            gekozen = naam;
            return true;
          }
        } keuze;
        const auto kies = [&](const char* actie, const std::string& naam) -> std::string {
          ZylForms::ZetBestandsDialoog(nullptr);
          beginMap.clear();
          {
            const ModaalWacht kijk = ZodraModaal<QFileDialog>([&beginMap](QFileDialog* d) {
              beginMap = d->directory().canonicalPath().toStdString();
              d->reject();
            });
            hoofd->Actie(actie)->trigger();
            if (!kijk.Gedaan()) return "no file dialog\n";
          }
          keuze.naam = naam;
          ZylForms::ZetBestandsDialoog(&keuze);
          hoofd->Actie(actie)->trigger();
          ZylForms::ZetBestandsDialoog(nullptr);
          return beginMap == Canoniek(echteAangiften.string()) ? "" : "started in " + beginMap + "\n";
        };
        const std::vector<Stap> stappen = {
            {"the start: the settings file, the log and the run marks written",
             [&]() -> std::string {
               hoofd = boedix::MaakHoofdvenster({});
               hoofd->show();
               hoofd->activateWindow();
               if (!QTest::qWaitForWindowActive(hoofd.get())) return "no window";
               wtAlg32::FoutMelding("Regel van de gebruiker", true);
               std::string uit = boxen();
               if (koppelingen::Lees(instellingen / "MorvaneLokaal.ini") == ini) uit += "the settings file not written\n";
               bool log = false, merk = false;
               std::error_code ec;
               for (const auto& e : fs::directory_iterator(instellingen, ec)) {
                 if (e.path().extension() == ".log")
                   log = koppelingen::Lees(e.path()).find("Regel van de gebruiker") != std::string::npos;
                 if (e.path().filename() == "Boedix2021-lopend") merk = !fs::is_empty(e.path(), ec);
               }
               if (!log) uit += "no log\n";
               if (!merk) uit += "no run mark\n";
               return uit;
             }},
            {"Bestand > Openen starts in the returns folder and opens the return",
             [&]() -> std::string {
               std::string uit = kies("mOpenen", (s.aangiften / "Jansen.E21A").string());
               if (!WachtTot([&] { return HuidigBestand == (s.aangiften / "Jansen").string(); }))
                 uit += "not opened: " + HuidigBestand + "\n";
               return uit + boxen();
             }},
            {"Ctrl+S saves the return opened through the link",
             [&]() -> std::string {
               GegevensGewijzigd = true;
               hoofd->activateWindow();
               if (!QTest::qWaitForWindowActive(hoofd.get())) return "no active window";
               QTest::keyClick(hoofd.get(), Qt::Key_S, Qt::ControlModifier);
               if (!WachtTot([] { return !GegevensGewijzigd; })) return "not saved\n" + boxen();
               std::string uit = boxen();
               if (Inode(echteAangiften / "Jansen.E21A") == jansen) uit += "the file was not written\n";
               if (!fs::is_symlink(s.aangiften)) uit += "the link is gone\n";
               return uit;
             }},
            {"Opslaan als into the returns folder",
             [&]() -> std::string {
               std::string uit = kies("mOpslaanAls", (s.aangiften / "Pietersen.E21A").string());
               if (!WachtTot([&] { return HuidigBestand == (s.aangiften / "Pietersen").string(); }))
                 uit += "not saved as: " + HuidigBestand + "\n";
               if (!fs::is_regular_file(echteAangiften / "Pietersen.E21A")) uit += "no file in the returns folder\n";
               return uit + boxen();
             }},
            {"maak .pdf-bestand into the documents folder",
             [&]() -> std::string {
               if (!RapportAlsPdf(*hoofd)) return "no print dialog\n" + boxen();
               // Only the run's own word that the files are made.
               std::string uit = boxen();
               const std::string gemaakt = "box: Bestand(en) zijn geprint in " + s.documenten.string() +
                                           "/Morvane/2021/\r\nonder de naam Pietersen*.pdf\n";
               if (uit == gemaakt) uit.clear();
               std::string pdf;
               std::error_code ec;
               for (auto it = fs::recursive_directory_iterator(s.schijf / "Documenten", ec);
                    it != fs::recursive_directory_iterator(); it.increment(ec))
                 if (it->path().filename().string().find("Rapport.pdf") != std::string::npos) pdf = it->path();
               if (pdf.empty()) uit += "no PDF in the documents folder\n";
               return uit;
             }},
        };
        return DoeStappen(stappen);
      },
      180);
  ASSERT_TRUE(kind.beeindigd) << kind.code << "\n" << kind.tekst;
  EXPECT_EQ(kind.code, 0) << kind.tekst;
  std::string verwacht;
  for (const char* wat : {"the start: the settings file, the log and the run marks written",
                          "Bestand > Openen starts in the returns folder and opens the return",
                          "Ctrl+S saves the return opened through the link", "Opslaan als into the returns folder",
                          "maak .pdf-bestand into the documents folder"})
    verwacht += std::string(wat) + ": \n";
  EXPECT_EQ(kind.tekst, verwacht);
  // The user's links are as they were.
  EXPECT_TRUE(koppelingen::IsKoppelingNaar(s.data, s.schijf / "data"));
  EXPECT_TRUE(koppelingen::IsKoppelingNaar(s.documenten, s.schijf / "Documenten"));
  EXPECT_TRUE(koppelingen::IsKoppelingNaar(s.aangiften, echteAangiften));
}

// An office whose folder a colleague made: the office's folder is root's,
// of the office's group, 2775; in it the colleague's "Erfbelasting" (2775,
// the colleague's, of the office's group) with the office file the
// colleague wrote and the sending module's "Verzenden/EDIfact". The user, a member
// of the office's group with a home of the user's own, has that folder in
// the settings as the office-data area, the texts area and the sending
// area. Through the program, as the user: the start says nothing (the
// start's look at the sending area takes it: its commands are on), the
// office data are read, what the user types is written there, and a PDF
// is made there.
TEST(EigenOpzet, AnOfficeAreaAColleagueMadeIsReadWrittenAndPrintedInWithoutABox) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own accounts (root) for a user and a colleague";
  // The office's group holds the user and the colleague.
  const TGebruiker& u = testaccounts::kGebruiker;
  const TGebruiker& collega = testaccounts::kCollega;
  const uid_t kCollega = collega.uid;
  const gid_t kKantoor = testaccounts::kKantoor;
  XdgOmgeving xdg;
  XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
  openForOtherUsers(xdg.tmp.path() / "bin");
  const fs::path dir = xdg.tmp.path() / "kantoorscene";
  const fs::path kantoor = dir / "kantoor", gebied = kantoor / "Erfbelasting", thuis = dir / "thuis";
  fs::create_directories(gebied / "Verzenden" / "EDIfact");
  koppelingen::Map(dir, 0, 0, 0755);
  koppelingen::Map(kantoor, 0, kKantoor, 02775);
  for (const fs::path& p : {gebied, gebied / "Verzenden", gebied / "Verzenden" / "EDIfact"})
    koppelingen::Map(p, kCollega, kKantoor, 02775);
  returndata::TKantoorGegevens g;
  g.Naam1 = "Kantoor Noord";
  koppelingen::Schrijf(gebied / "Kant2021", returndata::KantoorNaarTekst(g));
  // The colleague's file, of the office's group as the folder gives it.
  Van(gebied / "Kant2021", TGebruiker{collega.uid, kKantoor, {}}, 0664);
  const std::string map = gebied.string() + "/";
  const fs::path instellingen = thuis / "data" / "Morvane" / "Instellingen";
  for (const fs::path& p : {thuis / "data", thuis / "Documenten", thuis / ".config", thuis / "tmp", thuis / "run"})
    fs::create_directories(p);
  fs::create_directories(instellingen);
  koppelingen::Schrijf(instellingen / "MorvaneLokaal.ini",
                       "[Boedix2021]\nRSS Productservice mode=0\nSplashScreen=0\nStartTVM=0\nCorrect_afgesloten=1\n"
                       "Dir_Kantoor=" + map + "\nDir_Teksten=" + map + "\n[Bapi]\nBapi_DIR=" + map + "\n");
  std::ofstream(thuis / "Jansen.E21A", std::ios::binary)
      << returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
  std::error_code ec;
  Van(thuis, u, 0700);
  for (auto it = fs::recursive_directory_iterator(thuis, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
    Van(it->path(), u, it->is_directory() ? 0700 : 0600);
  xdg.zet("HOME", thuis.string());
  xdg.zet("XDG_DATA_HOME", (thuis / "data").string());
  xdg.zet("XDG_CONFIG_HOME", (thuis / ".config").string());
  xdg.zet("XDG_DOCUMENTS_DIR", (thuis / "Documenten").string());
  xdg.zet("XDG_DESKTOP_DIR", (thuis / "Documenten").string());
  xdg.zet("XDG_RUNTIME_DIR", (thuis / "run").string());
  xdg.zet("TMPDIR", (thuis / "tmp").string());

  const TKindUitkomst kind = InKind(
      [&]() -> std::string {
        if (!gebruikersprogramma::WordGebruiker(u)) return "GEEN GEBRUIKER";
        platform::ScopedRecordingMessages berichten;
        gebruikersprogramma::InstalleerZonderKantoor(berichten);
        std::unique_ptr<TfErfMain> hoofd;
        const auto boxen = [&berichten] {
          std::string t;
          for (const auto& c : berichten.service.calls()) t += "box: " + c.text + "\n";
          berichten.service.clear();
          return t;
        };
        const std::vector<Stap> stappen = {
            {"the start with the colleague's folder in the settings",
             [&]() -> std::string {
               hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString((thuis / "Jansen.E21A").string())});
               hoofd->show();
               hoofd->activateWindow();
               if (!QTest::qWaitForWindowActive(hoofd.get())) return "no window";
               std::string uit = boxen();
               if (!hoofd->Actie("StartTelvaro1")->isEnabled()) uit += "the sending area was not taken\n";
               TTermijn termijn;
               std::string fout;
               if (!Tvm::HaalTVMdirsUitINI(fout, termijn)) uit += "the sending area refused: " + fout + "\n";
               return uit;
             }},
            {"the office data read, typed and written",
             [&]() -> std::string {
               std::string gelezen, uit;
               bool open = true;
               const ModaalWacht wacht = ZodraModaal<TdlgKantoor>([&](TdlgKantoor* d) {
                 paginawandeling::Wacht();
                 gelezen = d->Grid("kgKantoorNaam")->Cells(0, 0);
                 if (!paginawandeling::FocusCel(d->Grid("kgKantoorNaam"), 0, 0)) return;
                 paginawandeling::TypInCel(d->Grid("kgKantoorNaam"), "Kantoor Zuid", Qt::Key_Tab);
                 d->bbOk->click();
                 paginawandeling::Wacht();
                 open = d->isVisible();
                 if (open) d->reject();
               });
               hoofd->Actie("mBewerkKantoorGegs")->trigger();
               if (!WachtTot([&] { return wacht.Gedaan(); })) return "no office dialog\n" + boxen();
               if (gelezen != "Kantoor Noord") uit += "read: " + gelezen + "\n";
               if (open) uit += "the dialog stayed open\n";
               return uit + boxen();
             }},
            {"maak .pdf-bestand into the colleague's folder",
             [&]() -> std::string {
               if (!RapportAlsPdf(*hoofd)) return "no print dialog\n" + boxen();
               std::string uit = boxen();
               if (uit == "box: Bestand(en) zijn geprint in " + map + "\r\nonder de naam Jansen*.pdf\n") uit.clear();
               return uit;
             }},
        };
        return DoeStappen(stappen);
      },
      180);
  ASSERT_TRUE(kind.beeindigd) << kind.code << "\n" << kind.tekst;
  EXPECT_EQ(kind.code, 0) << kind.tekst;
  EXPECT_EQ(kind.tekst,
            "the start with the colleague's folder in the settings: \n"
            "the office data read, typed and written: \n"
            "maak .pdf-bestand into the colleague's folder: \n");
  // The file there holds what the user typed; the PDF is there; the
  // colleague's folder is as the colleague made it.
  returndata::TKantoorGegevens terug;
  returndata::KantoorUitTekst(koppelingen::Lees(gebied / "Kant2021"), terug);
  EXPECT_EQ(terug.Naam1, "Kantoor Zuid");
  bool pdf = false;
  for (const auto& e : fs::directory_iterator(gebied, ec))
    pdf = pdf || e.path().filename().string().find("Rapport.pdf") != std::string::npos;
  EXPECT_TRUE(pdf) << "no PDF in the colleague's folder";
  struct stat st {};
  ASSERT_EQ(::stat(gebied.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kCollega);
  EXPECT_EQ(st.st_mode & 07777, 02775u);
}

}  // namespace
