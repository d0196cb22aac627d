// A return the user saves with Opslaan als into the office's group folder
// (2770) is the office's: a colleague opens it through the program while
// the user still has it open, read-only (the mark is the user's lock on the
// file), and after the user has let it go opens it to change and saves it,
// the file staying the office group's. The user and the colleague are real
// ordinary users, each running the program in a forked child; the user's
// program waits, holding the return, while the colleague's runs. The scene
// is set up as root.
#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/programma.h"
#include "gebruikersprogramma.h"
#include "rapportalspdf.h"
#include "foundation/formservices.h"
#include "foundation/inifiles.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "returndata/records/office.h"
#include "returndata/records/returnfile.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/acl.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/koppelingen.h"
#include "tests/support/test_accounts.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/screens/dialogs/kantoordlg.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"

namespace kantooraangifte {

namespace fs = std::filesystem;

using gebruikersprogramma::MaakThuis;
using gebruikersprogramma::Programma;
using gebruikersprogramma::WordGebruiker;

// A line to or from the user's child; false at its end.
bool Stuur(int fd, const std::string& tekst) {
  const std::string regel = tekst + '\x04';
  return ::write(fd, regel.data(), regel.size()) == static_cast<ssize_t>(regel.size());
}
bool Ontvang(int fd, std::string& tekst) {
  tekst.clear();
  char c;
  for (;;) {
    const ssize_t n = ::read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    if (c == '\x04') return true;
    tekst += c;
  }
}

TEST(KantoorAangifte, TheColleagueOpensTheUsersReturnReadOnlyWhileItIsOpenAndChangesItAfter) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the test's own accounts (root) for a user and a colleague";
  // Both in the office group; the user's own group has no one else in it.
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  const TGebruiker& collega = testaccounts::kCollega;
  const gid_t kKantoor = testaccounts::kKantoor;
  XdgOmgeving xdg;
  XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
  openForOtherUsers(xdg.tmp.path());
  openForOtherUsers(xdg.tmp.path() / "bin");
  const fs::path thuisGebruiker = MaakThuis(xdg.tmp.path(), "thuis-gebruiker", gebruiker.uid, gebruiker.gid);
  const fs::path thuisCollega = MaakThuis(xdg.tmp.path(), "thuis-collega", collega.uid, collega.gid);
  const fs::path kantoor = xdg.tmp.path() / "kantoor";
  koppelingen::Map(kantoor, 0, kKantoor, 02770);
  const fs::path aangifte = kantoor / "Pietersen";
  const fs::path bestand = kantoor / "Pietersen.E21A";

  // The user's program: a new return saved with Opslaan als into the
  // office's folder, held open until the test says, then let go (Nieuw).
  int naarKind[2], vanKind[2];
  ASSERT_EQ(::pipe(naarKind), 0);
  ASSERT_EQ(::pipe(vanKind), 0);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    ::close(naarKind[1]);
    ::close(vanKind[0]);
    ::alarm(120);
    if (!WordGebruiker(gebruiker)) {
      Stuur(vanKind[1], "GEEN PROGRAMMA");
      ::_exit(4);
    }
    Programma p(thuisGebruiker);
    if (!p.ok()) {
      Stuur(vanKind[1], "GEEN PROGRAMMA");
      ::_exit(4);
    }
    GegevensGewijzigd = true;
    p.Kies("mOpslaanAls", bestand.string());
    const bool opgeslagen = WachtTot([&] { return HuidigBestand == aangifte.string(); });
    Stuur(vanKind[1], std::string(opgeslagen ? "opgeslagen\n" : "niet opgeslagen\n") + p.Boxen());
    std::string verder;
    Ontvang(naarKind[0], verder);
    p.hoofd().Actie("mNieuw")->trigger();
    const bool gesloten = WachtTot([] { return HuidigBestand.empty(); });
    Stuur(vanKind[1], std::string(gesloten ? "gesloten\n" : "niet gesloten\n") + p.Boxen());
    ::_exit(0);
  }
  ::close(naarKind[0]);
  ::close(vanKind[1]);
  struct Einde {
    pid_t kind;
    int naar, van;
    ~Einde() {
      ::close(naar);
      ::close(van);
      int status = 0;
      // Ended by itself after the last line, or by its alarm.
      while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {}
    }
  } einde{kind, naarKind[1], vanKind[0]};
  std::string gezegd;
  ASSERT_TRUE(Ontvang(vanKind[0], gezegd));
  ASSERT_EQ(gezegd, "opgeslagen\n");
  struct stat st {};
  ASSERT_EQ(::stat(bestand.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, gebruiker.uid);
  EXPECT_EQ(st.st_gid, kKantoor);
  EXPECT_EQ(st.st_mode & 07777, 0660u);

  // The colleague, while the user has it open: read-only.
  const auto openDoorCollega = [&](bool opslaan) {
    return InKind(
        [&]() -> std::string {
          if (!WordGebruiker(collega)) return "GEEN PROGRAMMA";
          Programma p(thuisCollega);
          if (!p.ok()) return "GEEN PROGRAMMA";
          p.Kies("mOpenen", bestand.string());
          if (!WachtTot([&] { return HuidigBestand == aangifte.string(); })) return "niet geopend\n" + p.Boxen();
          std::string uit = p.hoofd().AlleenLezen() ? "alleen-lezen\n" : "te wijzigen\n";
          if (opslaan) {
            GegevensGewijzigd = true;
            p.hoofd().Actie("mOpslaan")->trigger();
            uit += WachtTot([] { return !GegevensGewijzigd; }) ? "opgeslagen\n" : "niet opgeslagen\n";
          }
          return uit + p.Boxen();
        },
        120);
  };
  const TKindUitkomst terwijlOpen = openDoorCollega(false);
  ASSERT_TRUE(terwijlOpen.beeindigd) << terwijlOpen.code;
  EXPECT_EQ(terwijlOpen.tekst.rfind("alleen-lezen\n", 0), 0u) << terwijlOpen.tekst;
  EXPECT_EQ(terwijlOpen.tekst.find("kan niet worden gelezen"), std::string::npos) << terwijlOpen.tekst;

  // The user lets it go; the colleague opens it to change and saves it.
  ASSERT_TRUE(Stuur(naarKind[1], "sluit"));
  ASSERT_TRUE(Ontvang(vanKind[0], gezegd));
  ASSERT_EQ(gezegd, "gesloten\n");
  const TKindUitkomst daarna = openDoorCollega(true);
  ASSERT_TRUE(daarna.beeindigd) << daarna.code;
  EXPECT_EQ(daarna.tekst, "te wijzigen\nopgeslagen\n");
  ASSERT_EQ(::stat(bestand.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, collega.uid);
  EXPECT_EQ(st.st_gid, kKantoor);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
}

// The program's files beside the tests, and the scene's folder open to
// the accounts; false where its file system keeps no ACLs.
bool ZetSceneOp(XdgOmgeving& xdg) {
  XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
  openForOtherUsers(xdg.tmp.path());
  openForOtherUsers(xdg.tmp.path() / "bin");
  return acl::Ondersteund(xdg.tmp.path().string());
}

// An office that shares the user's own folder by ACL entries (the folder
// the user's and its group's, a named entry and a default entry letting
// the office's group in): the return the user saves there with Opslaan als
// is the office's by what that default ACL gives, and the colleague opens
// it to change and saves it, the office's entry staying. As the test's own
// accounts.
TEST(KantoorAangifte, InAFolderSharedByACLEntriesTheColleagueOpensAndChangesTheUsersReturn) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  namespace ta = testaccounts;
  XdgOmgeving xdg;
  if (!ZetSceneOp(xdg)) GTEST_SKIP() << "this file system keeps no ACLs";
  const fs::path thuisGebruiker = MaakThuis(xdg.tmp.path(), "thuis-gebruiker", ta::kGebruiker.uid, ta::kGebruiker.gid);
  const fs::path thuisCollega = MaakThuis(xdg.tmp.path(), "thuis-collega", ta::kCollega.uid, ta::kCollega.gid);
  const fs::path kantoor = xdg.tmp.path() / "kantoor";
  koppelingen::Map(kantoor, ta::kGebruiker.uid, ta::kGebruiker.gid, 0770);
  const std::vector<acl::Regel> regels = {{acl::Eigenaar, 7}, {acl::EigenGroep, 7}, {acl::Groep, 7, ta::kKantoor},
                                          {acl::Masker, 7}, {acl::Anderen, 0}};
  ASSERT_EQ(acl::Zet(kantoor.string(), regels), 0);
  ASSERT_EQ(acl::ZetStandaard(kantoor.string(), regels), 0);
  const fs::path aangifte = kantoor / "Pietersen";
  const fs::path bestand = kantoor / "Pietersen.E21A";

  const TKindUitkomst opgeslagen = InKind(
      [&]() -> std::string {
        if (!WordGebruiker(ta::kGebruiker)) return "GEEN PROGRAMMA";
        Programma p(thuisGebruiker);
        if (!p.ok()) return "GEEN PROGRAMMA";
        GegevensGewijzigd = true;
        p.Kies("mOpslaanAls", bestand.string());
        if (!WachtTot([&] { return HuidigBestand == aangifte.string(); })) return "niet opgeslagen\n" + p.Boxen();
        p.hoofd().Actie("mNieuw")->trigger();
        return std::string(WachtTot([] { return HuidigBestand.empty(); }) ? "opgeslagen\n" : "niet gesloten\n") +
               p.Boxen();
      },
      120);
  ASSERT_TRUE(opgeslagen.beeindigd) << opgeslagen.code;
  ASSERT_EQ(opgeslagen.tekst, "opgeslagen\n");
  struct stat st {};
  ASSERT_EQ(::stat(bestand.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, ta::kGebruiker.uid);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  // The default ACL's entry for the office, its mask letting it read and
  // write; the user's own group nothing, everyone else nothing.
  EXPECT_EQ(acl::Lees(bestand.string()),
            (std::vector<acl::Regel>{{acl::Eigenaar, 6}, {acl::EigenGroep, 0}, {acl::Groep, 7, ta::kKantoor},
                                     {acl::Masker, 6}, {acl::Anderen, 0}}));
  EXPECT_EQ(WatMag(ta::kCollega, bestand.string()), "rw");
  EXPECT_EQ(WatMag(ta::kBuiten, bestand.string()), "--");

  const TKindUitkomst gewijzigd = InKind(
      [&]() -> std::string {
        if (!WordGebruiker(ta::kCollega)) return "GEEN PROGRAMMA";
        Programma p(thuisCollega);
        if (!p.ok()) return "GEEN PROGRAMMA";
        p.Kies("mOpenen", bestand.string());
        if (!WachtTot([&] { return HuidigBestand == aangifte.string(); })) return "niet geopend\n" + p.Boxen();
        std::string uit = p.hoofd().AlleenLezen() ? "alleen-lezen\n" : "te wijzigen\n";
        GegevensGewijzigd = true;
        p.hoofd().Actie("mOpslaan")->trigger();
        uit += WachtTot([] { return !GegevensGewijzigd; }) ? "opgeslagen\n" : "niet opgeslagen\n";
        return uit + p.Boxen();
      },
      120);
  ASSERT_TRUE(gewijzigd.beeindigd) << gewijzigd.code;
  EXPECT_EQ(gewijzigd.tekst, "te wijzigen\nopgeslagen\n");
  ASSERT_EQ(::stat(bestand.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, ta::kCollega.uid);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  const std::vector<acl::Regel> na = acl::Lees(bestand.string());
  EXPECT_NE(std::find(na.begin(), na.end(), acl::Regel{acl::Groep, 7, ta::kKantoor}), na.end());
  EXPECT_EQ(WatMag(ta::kGebruiker, bestand.string()), "rw");
  EXPECT_EQ(WatMag(ta::kBuiten, bestand.string()), "--");
}

// The office data typed into the office dialog: what the dialog showed
// ('gelezen'), and what went wrong ('' when nothing did).
std::string KantoorDialoog(TfErfMain& hoofd, const std::string& nieuw, std::string& gelezen) {
  bool open = true;
  const ModaalWacht wacht = ZodraModaal<TdlgKantoor>([&](TdlgKantoor* d) {
    paginawandeling::Wacht();
    gelezen = d->Grid("kgKantoorNaam")->Cells(0, 0);
    if (!paginawandeling::FocusCel(d->Grid("kgKantoorNaam"), 0, 0)) return;
    paginawandeling::TypInCel(d->Grid("kgKantoorNaam"), nieuw, Qt::Key_Tab);
    d->bbOk->click();
    paginawandeling::Wacht();
    open = d->isVisible();
    if (open) d->reject();
  });
  hoofd.Actie("mBewerkKantoorGegs")->trigger();
  if (!WachtTot([&] { return wacht.Gedaan(); })) return "no office dialog\n";
  return open ? "the office dialog stayed open\n" : "";
}

// Where a person other than the office's members by a chosen group shared
// a folder with the user: an administrator who opened a folder to the
// office's group, which is every member's login group (with and without
// the set-group-id bit), and a colleague who shares a folder of their own
// with the user by ACL entries, or lets the user in by its access ACL and
// names a third person in its default ACL. The folder is the office-data
// area and the texts area in both people's settings. Through the program,
// as the user
// (under the tightest umask): a return opened from home and saved there
// with Opslaan als, the office data typed, and "maak .pdf-bestand". Then
// as the other: the return opened to change and saved, the office data
// read and changed, the PDF made again over the user's. Each file stays
// one both may open and change, and an outsider reads none.
TEST(KantoorAangifte, WhatTheUserMakesInAFolderSharedWithItTheOtherOpensAndChangesThroughTheProgram) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  namespace ta = testaccounts;
  XdgOmgeving xdg;
  if (!ZetSceneOp(xdg)) GTEST_SKIP() << "this file system keeps no ACLs";
  // setfacl -m u:bxgebruiker:rwx -m d:u:bxgebruiker:rwx on the colleague's
  // own 0700 folder.
  const std::vector<acl::Regel> gedeeld = {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, ta::kGebruiker.uid},
                                           {acl::EigenGroep, 0}, {acl::Masker, 7}, {acl::Anderen, 0}};
  struct Rij {
    const char* wat;
    const TGebruiker* wie;
    const TGebruiker* ander;
    uid_t eigenaar;
    gid_t groep;
    mode_t modus;
    std::vector<acl::Regel> acl;  // access and default ACL alike (empty: none)
    std::vector<acl::Regel> standaard = {};  // the default ACL where it is not 'acl'
  };
  // setfacl -m u:bxgebruiker:rwx -m u:bxlid1:rwx -m d:u:bxlid1:rwx on the
  // colleague's own 0700 folder: the user is let in by the access ACL
  // alone, a third person by the default ACL too.
  const std::vector<acl::Regel> derdeBinnen = {{acl::Eigenaar, 7},   {acl::Gebruiker, 7, ta::kGebruiker.uid},
                                               {acl::Gebruiker, 7, ta::kLid1.uid}, {acl::EigenGroep, 0},
                                               {acl::Masker, 7},    {acl::Anderen, 0}};
  const std::vector<acl::Regel> derdeStandaard = {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, ta::kLid1.uid},
                                                  {acl::EigenGroep, 0}, {acl::Masker, 7}, {acl::Anderen, 0}};
  const Rij rijen[] = {
      {"an administrator's 0770 folder of the office's login group", &ta::kMedew1, &ta::kMedew2, 0, ta::kMedewerkers,
       0770, {}},
      {"an administrator's 2770 folder of the office's login group", &ta::kMedew1, &ta::kMedew2, 0, ta::kMedewerkers,
       02770, {}},
      {"a colleague's own folder shared with the user by a user ACL", &ta::kGebruiker, &ta::kCollega,
       ta::kCollega.uid, ta::kCollega.gid, 0700, gedeeld},
      {"a colleague's own folder whose default ACL names a third person", &ta::kGebruiker, &ta::kCollega,
       ta::kCollega.uid, ta::kCollega.gid, 0700, derdeBinnen, derdeStandaard},
  };
  int n = 0;
  for (const Rij& r : rijen) {
    SCOPED_TRACE(r.wat);
    const fs::path scene = xdg.tmp.path() / ("scene" + std::to_string(++n));
    fs::create_directories(scene);
    koppelingen::Map(scene, 0, 0, 0755);
    const fs::path map = scene / "kantoor";
    koppelingen::Map(map, r.eigenaar, r.groep, r.modus);
    if (!r.acl.empty()) {
      ASSERT_EQ(acl::Zet(map.string(), r.acl), 0);
      ASSERT_EQ(acl::ZetStandaard(map.string(), r.standaard.empty() ? r.acl : r.standaard), 0);
    }
    const std::string gebied = map.string() + "/";
    const auto thuisVan = [&](const TGebruiker& wie, const char* naam) {
      const fs::path thuis = MaakThuis(scene, naam, wie.uid, wie.gid);
      const fs::path ini = thuis / "data" / "Morvane" / "Instellingen" / "MorvaneLokaal.ini";
      koppelingen::Schrijf(ini, "[Boedix2021]\nRSS Productservice mode=0\nSplashScreen=0\nStartTVM=0\n"
                                "Correct_afgesloten=1\nDir_Kantoor=" + gebied + "\nDir_Teksten=" + gebied + "\n");
      EXPECT_EQ(::chown(ini.c_str(), wie.uid, wie.gid), 0);
      return thuis;
    };
    const fs::path thuisWie = thuisVan(*r.wie, "thuis-gebruiker");
    const fs::path thuisAnder = thuisVan(*r.ander, "thuis-ander");
    const fs::path bron = thuisWie / "Bron.E21A";
    koppelingen::Schrijf(bron, returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte()));
    ASSERT_EQ(::chown(bron.c_str(), r.wie->uid, r.wie->gid), 0);
    ASSERT_EQ(::chmod(bron.c_str(), 0600), 0);
    const fs::path aangifte = map / "Pietersen";
    const fs::path bestand = map / "Pietersen.E21A";
    const fs::path kantoor = map / "Kant2021";
    const auto pdfIn = [](const fs::path& m) {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(m, ec))
        if (e.path().filename().string().find("Rapport.pdf") != std::string::npos) return e.path();
      return fs::path();
    };
    const std::string geprint = "box: Bestand(en) zijn geprint in " + gebied + "\r\nonder de naam Pietersen*.pdf\n";

    const TKindUitkomst gemaakt = InKind(
        [&]() -> std::string {
          if (!WordGebruiker(*r.wie)) return "GEEN PROGRAMMA";
          ::umask(077);
          Programma p(thuisWie);
          if (!p.ok()) return "GEEN PROGRAMMA";
          p.Kies("mOpenen", bron.string());
          if (!WachtTot([&] { return HuidigBestand == (thuisWie / "Bron").string(); }))
            return "niet geopend\n" + p.Boxen();
          GegevensGewijzigd = true;
          p.Kies("mOpslaanAls", bestand.string());
          if (!WachtTot([&] { return HuidigBestand == aangifte.string(); })) return "niet opgeslagen\n" + p.Boxen();
          std::string uit = p.Boxen(), gelezen;
          uit += KantoorDialoog(p.hoofd(), "Kantoor Noord", gelezen) + p.Boxen();
          if (!RapportAlsPdf(p.hoofd())) return uit + "no print dialog\n" + p.Boxen();
          const std::string boxen = p.Boxen();
          if (boxen != geprint) uit += boxen;
          p.hoofd().Actie("mNieuw")->trigger();
          if (!WachtTot([] { return HuidigBestand.empty(); })) uit += "niet gesloten\n";
          return uit + p.Boxen();
        },
        180);
    ASSERT_TRUE(gemaakt.beeindigd) << gemaakt.code;
    ASSERT_EQ(gemaakt.tekst, "");
    const fs::path pdf = pdfIn(map);
    ASSERT_FALSE(pdf.empty()) << "no PDF";
    for (const fs::path& f : {bestand, kantoor, pdf}) {
      SCOPED_TRACE(f.filename().string());
      struct stat st {};
      ASSERT_EQ(::stat(f.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, r.wie->uid);
      EXPECT_EQ(st.st_mode & 07777, 0660u);
      EXPECT_EQ(WatMag(*r.ander, f.string()), "rw");
      EXPECT_EQ(WatMag(ta::kBuiten, f.string()), "--");
    }

    const TKindUitkomst gewijzigd = InKind(
        [&]() -> std::string {
          if (!WordGebruiker(*r.ander)) return "GEEN PROGRAMMA";
          Programma p(thuisAnder);
          if (!p.ok()) return "GEEN PROGRAMMA";
          p.Kies("mOpenen", bestand.string());
          if (!WachtTot([&] { return HuidigBestand == aangifte.string(); })) return "niet geopend\n" + p.Boxen();
          std::string uit = p.hoofd().AlleenLezen() ? "alleen-lezen\n" : "";
          GegevensGewijzigd = true;
          p.hoofd().Actie("mOpslaan")->trigger();
          if (!WachtTot([] { return !GegevensGewijzigd; })) uit += "niet opgeslagen\n";
          uit += p.Boxen();
          std::string gelezen;
          uit += KantoorDialoog(p.hoofd(), "Kantoor Zuid", gelezen) + p.Boxen();
          if (gelezen != "Kantoor Noord") uit += "office data read: " + gelezen + "\n";
          if (!RapportAlsPdf(p.hoofd())) return uit + "no print dialog\n" + p.Boxen();
          const std::string boxen = p.Boxen();
          if (boxen != "box: Het Pdf-bestand is al aanwezig: \r\n" + pdfIn(map).string() +
                           "\r\nWilt u dit bestand overschrijven? \n" + geprint)
            uit += boxen;
          p.hoofd().Actie("mNieuw")->trigger();
          if (!WachtTot([] { return HuidigBestand.empty(); })) uit += "niet gesloten\n";
          return uit + p.Boxen();
        },
        180);
    ASSERT_TRUE(gewijzigd.beeindigd) << gewijzigd.code;
    EXPECT_EQ(gewijzigd.tekst, "");
    returndata::TKantoorGegevens terug;
    returndata::KantoorUitTekst(koppelingen::Lees(kantoor), terug);
    EXPECT_EQ(terug.Naam1, "Kantoor Zuid");
    for (const fs::path& f : {bestand, kantoor, pdf}) {
      SCOPED_TRACE(f.filename().string());
      struct stat st {};
      ASSERT_EQ(::stat(f.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, r.ander->uid);
      EXPECT_EQ(st.st_mode & 07777, 0660u);
      EXPECT_EQ(WatMag(*r.wie, f.string()), "rw");
      EXPECT_EQ(WatMag(ta::kBuiten, f.string()), "--");
    }
  }
}

}  // namespace kantooraangifte
