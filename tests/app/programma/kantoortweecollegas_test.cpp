// Two colleagues of one office, each in a program of their own as their
// own user, and the office data in the office's folder (root's, the
// office group's, 2770): both open Kantoorgegevens, each types, and each
// closes with "Sluiten", one after the other in both orders, or at the
// same moment. Each colleague's change lands, field by field, on the file
// as the other left it; where both changed the same field to other
// values, the later save stands and its user is told, in one box naming
// the field and the value replaced.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QAction>
#include <QSize>
#include <QTest>
#include <sys/stat.h>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gebruikersprogramma.h"
#include "platform/messages.h"
#include "print/dialogs/dialooggrid.h"
#include "print/dialogs/prins.h"
#include "returndata/records/office.h"
#include "tests/support/ingangen.h"
#include "tests/support/kantoorregels.h"
#include "tests/support/keergenoemd.h"
#include "tests/support/kindmetsein.h"
#include "tests/support/koppelingen.h"
#include "tests/support/test_accounts.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/screens/dialogs/kantoordlg.h"
#include "ui/screens/main/erfmain.h"

namespace kantoortweecollegas {

namespace fs = std::filesystem;
using gebruikersprogramma::Programma;

// In a child: becomes 'wie', starts the program in 'thuis', opens the
// office data and runs 'stap' in its dialog (false where it could not do
// what it came for). Says what stap wrote ("x" and why where it never ran),
// then what 'na' adds and every box the program showed.
std::string InKantoorgegevensAls(const TGebruiker& wie, const fs::path& thuis,
                                 const std::function<bool(TdlgKantoor*, std::string&)>& stap,
                                 const std::function<std::string()>& na = {}) {
  std::string uit = "x";
  if (!gebruikersprogramma::WordGebruiker(wie)) return uit + "GEEN GEBRUIKER";
  Programma p(thuis, QSize(1366, 768));
  if (!p.ok()) return uit + "GEEN PROGRAMMA";
  bool gedaan = false;
  const ModaalWacht wacht = ZodraModaal<TdlgKantoor>([&](TdlgKantoor* d) {
    paginawandeling::Wacht();
    gedaan = stap(d, uit);
  });
  p.hoofd().Actie("mBewerkKantoorGegs")->trigger();
  if (!WachtTot([&] { return wacht.Gedaan(); }) || !gedaan) uit += "GEEN KANTOORGEGEVENS\n";
  if (na) uit += na();
  uit += p.Boxen();
  GegevensGewijzigd = false;
  return uit;
}

// A colleague's program in a forked child that has become that user: it
// opens the office data, types 'tekst' into the cell 'grid', tells the
// test it has (a 'g'), and presses "Sluiten" when the test says so. Then
// it says what the user met, a line each: "open: <cell>" where the dialog
// stayed open (closed then without saving), "getypt: <field>" as the
// program keeps it, and every box. An alarm ends it after 120 s; a test
// that ends early kills and reaps it.
class TCollega : public TKindMetSein {
 public:
  TCollega(const TGebruiker& wie, const fs::path& thuis, const char* grid, const std::string& tekst,
           std::string returndata::TKantoorGegevens::*veld)
      : TKindMetSein(
            [&](const Sein& sein) {
              return InKantoorgegevensAls(
                  wie, thuis,
                  [&](TdlgKantoor* d, std::string& uit) {
                    if (!paginawandeling::FocusCel(d->Grid(grid), 0, 0)) {
                      d->reject();
                      return false;
                    }
                    paginawandeling::TypInCel(d->Grid(grid), tekst, Qt::Key_Tab);
                    sein();
                    uit.clear();
                    // The first box answered "Nee": the dialog stays open.
                    if (auto* dienst = dynamic_cast<platform::RecordingMessageService*>(&platform::messages()))
                      dienst->answer(platform::mrNo);
                    d->bbOk->click();
                    paginawandeling::Wacht();
                    if (d->isVisible()) {
                      uit += "open: " + d->Grid(grid)->Cells(0, 0) + "\n";
                      d->bbOk->click();  // "Ja": closed without saving
                      paginawandeling::Wacht();
                      if (d->isVisible()) uit += "still open\n";
                    }
                    return true;
                  },
                  [&] { return "getypt: " + returndata::KantoorGegevens.*veld + "\n"; });
            },
            120) {}

  // Whether it has typed (else it ended first, or its alarm ended it).
  bool Getypt() { return Bereikt(); }
  void Sluit() { Verder(); }
};

// A colleague who only looks: opens the office data, tells the test (a
// 'g'), and presses Esc without typing when the test says so; then says
// every box it met, and "open" where the dialog stayed open.
class TKijker : public TKindMetSein {
 public:
  TKijker(const TGebruiker& wie, const fs::path& thuis)
      : TKindMetSein(
            [&](const Sein& sein) {
              return InKantoorgegevensAls(wie, thuis, [&](TdlgKantoor* d, std::string& uit) {
                sein();
                uit.clear();
                QTest::keyClick(d, Qt::Key_Escape);
                paginawandeling::Wacht();
                if (d->isVisible()) {
                  uit += "open\n";
                  d->reject();
                }
                return true;
              });
            },
            120) {}

  bool Kijkt() { return Bereikt(); }
  void Sluit() { Verder(); }
};

class KantoorTweeCollegas : public gebruikersprogramma::KantoorScene {
 protected:
  void SetUp() override {
    gebruikersprogramma::KantoorScene::SetUp();
    if (IsSkipped()) return;
    thuisCollega = gebruikersprogramma::MaakThuis(xdg.tmp.path(), "thuis-collega", testaccounts::kCollega.uid,
                                                  testaccounts::kCollega.gid);
    // Both programs have the office's folder as the office data's area.
    for (const auto& [thuisVan, wie] :
         {std::pair{thuis, testaccounts::kGebruiker}, std::pair{thuisCollega, testaccounts::kCollega}}) {
      const fs::path ini = thuisVan / "data" / "Morvane" / "Instellingen" / "MorvaneLokaal.ini";
      koppelingen::Schrijf(ini, koppelingen::Lees(ini) + "Dir_Kantoor=" + kantoor.string() + "/\n");
      ASSERT_EQ(::chown(ini.c_str(), wie.uid, wie.gid), 0);
    }
  }
  fs::path thuisCollega;
};

// The table of the two colleagues: the second types another field, the
// same field to another value, or the same field to the same value; the
// office file lay there at both opens or was absent at both; either saves
// first, or both at the same moment. Each change is in the file, no field
// either left alone is written (the stored second name line, longer than
// its field, keeps its bytes), and exactly where the later save replaced
// the earlier one's value its user got one box; nobody's dialog stays
// open. A file made by a save is 0660 with the office's group.
TEST_F(KantoorTweeCollegas, EachColleaguesFieldLandsAndOnlyTheSameFieldIsSaid) {
  const fs::path bestand = kantoor / "Kant2021";
  returndata::TKantoorGegevens basisVelden;
  basisVelden.Naam1 = "Basis";
  const std::string basis = returndata::KantoorNaarTekst(basisVelden).replace(7, 0, std::string(84, 'L'));
  const auto met = kantoorregels::MetRegels;
  using kantoorregels::Soort;
  using kantoorregels::Volgorde;
  struct Geval {
    Soort soort;
    bool metBestand;
    Volgorde volgorde;
  };
  std::vector<Geval> gevallen;
  for (const Soort soort : {Soort::AnderVeld, Soort::ZelfdeVeld, Soort::ZelfdeWaarde})
    for (const bool metBestand : {true, false})
      for (const Volgorde volgorde : {Volgorde::NaamEerst, Volgorde::AnderEerst})
        gevallen.push_back({soort, metBestand, volgorde});
  gevallen.push_back({Soort::AnderVeld, false, Volgorde::Tegelijk});
  gevallen.push_back({Soort::ZelfdeVeld, true, Volgorde::Tegelijk});
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(kantoorregels::GevalNaam(g.soort, g.metBestand, g.volgorde));
    fs::remove(bestand);
    if (g.metBestand) {
      koppelingen::Schrijf(bestand, basis);
      ASSERT_EQ(::chown(bestand.c_str(), testaccounts::kCollega.uid, testaccounts::kKantoor), 0);
      ASSERT_EQ(::chmod(bestand.c_str(), 0660), 0);
    }
    const bool becon = g.soort == Soort::AnderVeld;
    const std::string anderWaarde = becon ? "123456" : g.soort == Soort::ZelfdeVeld ? "DoorB" : "DoorA";
    TCollega naam(testaccounts::kGebruiker, thuis, "kgKantoorNaam", "DoorA", &returndata::TKantoorGegevens::Naam1);
    TCollega ander(testaccounts::kCollega, thuisCollega, becon ? "kgKantoorBecon" : "kgKantoorNaam", anderWaarde,
                   becon ? &returndata::TKantoorGegevens::Beconnummer : &returndata::TKantoorGegevens::Naam1);
    const bool naamGetypt = naam.Getypt(), anderGetypt = ander.Getypt();
    ASSERT_TRUE(naamGetypt && anderGetypt) << naam.Uitkomst().tekst << "\n" << ander.Uitkomst().tekst;
    TKindUitkomst uitNaam, uitAnder;
    if (g.volgorde == Volgorde::NaamEerst) {
      naam.Sluit();
      uitNaam = naam.Uitkomst();
      ander.Sluit();
      uitAnder = ander.Uitkomst();
    } else if (g.volgorde == Volgorde::AnderEerst) {
      ander.Sluit();
      uitAnder = ander.Uitkomst();
      naam.Sluit();
      uitNaam = naam.Uitkomst();
    } else {
      naam.Sluit();
      ander.Sluit();
      uitNaam = naam.Uitkomst();
      uitAnder = ander.Uitkomst();
    }
    ASSERT_TRUE(uitNaam.beeindigd && uitAnder.beeindigd) << uitNaam.tekst << "\n" << uitAnder.tekst;
    const std::string naamStaat = "getypt: DoorA\n", anderStaat = "getypt: " + anderWaarde + "\n";
    bool naamLaatst = g.volgorde == Volgorde::AnderEerst;
    if (g.soort == Soort::ZelfdeVeld) {
      if (g.volgorde == Volgorde::Tegelijk) naamLaatst = uitNaam.tekst != naamStaat;
      const std::string box = "box: De kantoorgegevens zijn opgeslagen in " + bestand.string() +
                              ". Dit gegeven was gewijzigd nadat u de kantoorgegevens opende (door een collega of "
                              "een ander programma); die waarde is vervangen door wat u invoerde:\r\n- Kantoornaam: \"" +
                              (naamLaatst ? "DoorB" : "DoorA") + "\"\n";
      EXPECT_EQ(uitNaam.tekst, naamStaat + (naamLaatst ? box : ""));
      EXPECT_EQ(uitAnder.tekst, anderStaat + (naamLaatst ? "" : box));
    } else {
      EXPECT_EQ(uitNaam.tekst, naamStaat);
      EXPECT_EQ(uitAnder.tekst, anderStaat);
    }
    const std::string eerst = g.metBestand ? basis : returndata::KantoorNaarTekst(returndata::TKantoorGegevens{});
    const std::string verwacht =
        becon ? met(eerst, {{1, "DoorA"}, {11, "123456"}})
              : met(eerst, {{1, g.soort == Soort::ZelfdeVeld && !naamLaatst ? "DoorB" : "DoorA"}});
    EXPECT_EQ(koppelingen::Lees(bestand), verwacht);
    struct stat st {};
    ASSERT_EQ(::stat(bestand.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(st.st_gid, testaccounts::kKantoor);
    if (HasFailure()) return;
  }
}

// One colleague types a fax number and saves, the other only looks (opens
// Kantoorgegevens and presses Esc), the look closed before the save or
// after it, in an office folder of the group (2770 and 2370). The look
// writes nothing: the file keeps its bytes, inode and time (a stored name
// longer than its field among them); the save lands, keeping that name;
// no one is told anything.
TEST_F(KantoorTweeCollegas, ALookWritesNothingAndTheOthersSaveLands) {
  const fs::path bestand = kantoor / "Kant2021";
  returndata::TKantoorGegevens basis;
  basis.Naam1 = "Basis";
  const std::string lang = returndata::KantoorNaarTekst(basis).replace(0, 5, std::string(84, 'L'));
  returndata::TKantoorGegevens getypt;
  returndata::KantoorUitTekst(lang, getypt);
  getypt.Fax = "070-2";
  const std::string opgeslagen = returndata::KantoorNaarTekst(getypt, lang);
  ASSERT_EQ(opgeslagen.substr(0, 84), std::string(84, 'L'));
  const auto staat = [&] {
    struct stat st {};
    EXPECT_EQ(::stat(bestand.c_str(), &st), 0);
    return std::to_string(st.st_ino) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + " " + koppelingen::Lees(bestand);
  };
  for (const mode_t modus : {02770, 02370}) {
    for (const bool kijkerEerst : {true, false}) {
      SCOPED_TRACE(std::string("folder ") + (modus == 02770 ? "2770" : "2370") +
                   (kijkerEerst ? ", the look closed first" : ", the save first"));
      koppelingen::Map(kantoor, 0, testaccounts::kKantoor, modus);
      koppelingen::Schrijf(bestand, lang);
      ASSERT_EQ(::chown(bestand.c_str(), testaccounts::kCollega.uid, testaccounts::kKantoor), 0);
      ASSERT_EQ(::chmod(bestand.c_str(), 0660), 0);
      const std::string voor = staat();
      TCollega typt(testaccounts::kGebruiker, thuis, "Kgfax", "070-2", &returndata::TKantoorGegevens::Fax);
      TKijker kijkt(testaccounts::kCollega, thuisCollega);
      const bool getyptKlaar = typt.Getypt(), kijktKlaar = kijkt.Kijkt();
      ASSERT_TRUE(getyptKlaar && kijktKlaar) << typt.Uitkomst().tekst << "\n" << kijkt.Uitkomst().tekst;
      TKindUitkomst uitTypt, uitKijkt;
      if (kijkerEerst) {
        kijkt.Sluit();
        uitKijkt = kijkt.Uitkomst();
        EXPECT_EQ(staat(), voor) << "the look wrote nothing";
        typt.Sluit();
        uitTypt = typt.Uitkomst();
      } else {
        typt.Sluit();
        uitTypt = typt.Uitkomst();
        kijkt.Sluit();
        uitKijkt = kijkt.Uitkomst();
      }
      ASSERT_TRUE(uitTypt.beeindigd && uitKijkt.beeindigd) << uitTypt.tekst << "\n" << uitKijkt.tekst;
      EXPECT_EQ(uitKijkt.tekst, "");
      EXPECT_EQ(uitTypt.tekst, "getypt: 070-2\n");
      EXPECT_EQ(koppelingen::Lees(bestand), opgeslagen);
      if (HasFailure()) return;
    }
  }
}

// The office's print settings file that the user cannot read (root's
// 0600; the user's own 0000; a folder in its place; a colleague's 0640; a
// link), or that is no settings file (10 MB of NUL bytes, as a power loss
// can leave): the open of Afdrukinstellingen from the menu says so in
// exactly one box, naming the file and why; Linkermarge typed and the
// dialog closed (closing anyway at the refusal), the file keeps its bytes,
// inode and time.
TEST_F(KantoorTweeCollegas, APrintSettingsFileThatCannotBeReadIsSaidOnceAtEveryOpenAndNeverWritten) {
  const fs::path bestand = kantoor / "Boedix2021.prs";
  const auto tekst = [&](const std::string& inhoud, uid_t eigenaar, gid_t groep, mode_t modus) {
    return [&, inhoud, eigenaar, groep, modus] {
      koppelingen::Schrijf(bestand, inhoud);
      ASSERT_EQ(::chown(bestand.c_str(), eigenaar, groep), 0);
      ASSERT_EQ(::chmod(bestand.c_str(), modus), 0);
    };
  };
  const std::string instellingen = "[Printer]\r\nLinkerM=3\r\n";
  struct Soort {
    const char* wat;
    std::function<void()> maak;
    const char* reden;
  };
  const Soort soorten[] = {
      {"root's, 0600", tekst(instellingen, 0, 0, 0600), "kan niet worden gelezen"},
      {"the user's own, 0000", tekst(instellingen, testaccounts::kGebruiker.uid, testaccounts::kKantoor, 0000),
       "kan niet worden gelezen"},
      {"a folder in its place", [&] { koppelingen::Map(bestand, 0, testaccounts::kKantoor, 02770); }, "staat een map"},
      {"a colleague's, 0640", tekst(instellingen, testaccounts::kCollega.uid, testaccounts::kCollega.gid, 0640),
       "kan niet worden gelezen"},
      {"a colleague's link",
       [&] {
         koppelingen::Schrijf(kantoor / "elders.prs", instellingen);
         ASSERT_EQ(::chmod((kantoor / "elders.prs").c_str(), 0664), 0);
         koppelingen::Koppeling(bestand, kantoor / "elders.prs", testaccounts::kCollega.uid);
       },
       "koppeling"},
      {"10 MB of NUL bytes", tekst(std::string(10u << 20, '\0'), testaccounts::kCollega.uid, testaccounts::kKantoor, 0660),
       "is geen instellingenbestand: het bevat nultekens"},
  };
  const auto staat = [&] {
    struct stat st {};
    if (::lstat(bestand.c_str(), &st) != 0) return std::string("geen");
    return std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) +
           "." + std::to_string(st.st_mtim.tv_nsec) + " " +
           (S_ISREG(st.st_mode) ? koppelingen::Lees(bestand) : std::string("geen bestand"));
  };
  const std::string fout = "box: Fout bij inlezen afdrukinstellingen:\r\n";
  for (const Soort& s : soorten) {
    SCOPED_TRACE(s.wat);
    fs::remove_all(bestand);
    s.maak();
    const std::string voor = staat();
    const std::string uit = InProgramma([&](Programma& p) {
      std::string u;
      p.Boxen();  // the start's
      std::string bijOpenen;
      bool getoond = false;
      const ModaalWacht wacht = ZodraModaal<TfrmPrIns>([&](TfrmPrIns* d) {
        paginawandeling::Wacht();
        getoond = true;
        bijOpenen = p.Boxen();
        if (paginawandeling::FocusCel(d->kgLinkerM, 0, 0)) paginawandeling::TypInCel(d->kgLinkerM, "5", Qt::Key_Tab);
        d->bbClose->click();  // the refusal answered Ja: closed without storing
        paginawandeling::Wacht();
        if (d->isVisible()) d->reject();
      });
      p.hoofd().Actie("mAfdrukinstellingen")->trigger();
      if (!WachtTot([&] { return wacht.Gedaan(); }) || !getoond) u += "GEEN AFDRUKINSTELLINGEN\n";
      p.Uitgewerkt();
      return u + "open:\n" + bijOpenen + "sluiten:\n" + p.Boxen();
    });
    const std::size_t open = uit.find("open:\n"), sluiten = uit.find("sluiten:\n");
    ASSERT_TRUE(open == 0 && sluiten != std::string::npos) << uit;
    const std::string bijOpenen = uit.substr(open, sluiten - open);
    EXPECT_EQ(KeerGenoemd(bijOpenen, "box: "), 1u) << uit;
    EXPECT_EQ(KeerGenoemd(bijOpenen, fout), 1u) << bijOpenen;
    EXPECT_NE(bijOpenen.find(bestand.string()), std::string::npos) << bijOpenen;
    EXPECT_NE(bijOpenen.find(s.reden), std::string::npos) << bijOpenen;
    EXPECT_EQ(staat(), voor) << "written onto";
  }
}

}  // namespace kantoortweecollegas
