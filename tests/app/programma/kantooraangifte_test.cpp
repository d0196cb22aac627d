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
#include "foundation/formservices.h"
#include "foundation/inifiles.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/acl.h"
#include "tests/support/koppelingen.h"
#include "tests/support/test_accounts.h"
#include "tests/support/wachttot.h"
#include "ui/framework/forms/bestandsdialoog.h"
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

// An office that shares the user's own folder by ACL entries (the folder
// the user's and its group's, a named entry and a default entry letting
// the office's group in): the return the user saves there with Opslaan als
// is the office's by what that default ACL gives, and the colleague opens
// it to change and saves it, the office's entry staying. As the test's own
// accounts.
TEST(KantoorAangifte, InAFolderSharedByACLEntriesTheColleagueOpensAndChangesTheUsersReturn) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the test's own accounts (root)";
  namespace ta = testaccounts;
  XdgOmgeving xdg;
  XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
  openForOtherUsers(xdg.tmp.path());
  openForOtherUsers(xdg.tmp.path() / "bin");
  if (!acl::Ondersteund(xdg.tmp.path().string())) GTEST_SKIP() << "this file system keeps no ACLs";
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

}  // namespace kantooraangifte
