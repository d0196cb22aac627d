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
#include "foundation/formservices.h"
#include "foundation/inifiles.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/acl.h"
#include "tests/support/koppelingen.h"
#include "tests/support/mensen.h"
#include "tests/support/test_accounts.h"
#include "tests/support/wachttot.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"

namespace kantooraangifte {

namespace fs = std::filesystem;

constexpr uid_t kCollega = 4242;
constexpr gid_t kKantoor = 65534;  // nogroup: someone else is in it, as in an office

// A home of the user's own with the program's settings of an earlier run.
fs::path MaakThuis(const fs::path& dir, const char* naam, uid_t eigenaar, gid_t groep) {
  const fs::path thuis = dir / naam;
  const fs::path instellingen = thuis / "data" / "Morvane" / "Instellingen";
  fs::create_directories(instellingen);
  for (const char* sub : {".config", "Documenten", "tmp", "run"}) fs::create_directories(thuis / sub);
  koppelingen::Schrijf(instellingen / "MorvaneLokaal.ini",
                       "[Boedix2021]\nRSS Productservice mode=0\nSplashScreen=0\nStartTVM=0\nCorrect_afgesloten=1\n");
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(thuis, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    (void)::chown(it->path().c_str(), eigenaar, groep);
    (void)::chmod(it->path().c_str(), it->is_directory() ? 0700 : 0600);
  }
  koppelingen::Map(thuis, eigenaar, groep, 0700);
  return thuis;
}

struct Keuze : ZylForms::IBestandsDialoog {
  std::string naam;
  bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string& gekozen) override {
    gekozen = naam;
    return true;
  }
};

// The program of 'wie', started at home in this child: its main window,
// shown, with the boxes it says recorded.
class Programma {
 public:
  Programma(const TGebruiker& wie, const fs::path& thuis) {
    ok_ = ::setgroups(wie.groepen.size(), wie.groepen.data()) == 0 && ::setgid(wie.gid) == 0 &&
          ::setuid(wie.uid) == 0;
    if (!ok_) return;
    for (const auto& [naam, sub] : std::vector<std::pair<const char*, const char*>>{
             {"HOME", ""},
             {"XDG_DATA_HOME", "data"},
             {"XDG_CONFIG_HOME", ".config"},
             {"XDG_DOCUMENTS_DIR", "Documenten"},
             {"XDG_DESKTOP_DIR", "Documenten"},
             {"XDG_RUNTIME_DIR", "run"},
             {"TMPDIR", "tmp"}})
      ::setenv(naam, (thuis / sub).c_str(), 1);
    wtAlg32::test_hooks::HerstelInstellingen();
    ErfDialogen::WisFabrieken();
    boedix::InstalleerProgramma();
    platform::setMessageService(&berichten_.service);
    hoofd_ = boedix::MaakHoofdvenster({});
    hoofd_->show();
    hoofd_->activateWindow();
    ok_ = QTest::qWaitForWindowActive(hoofd_.get());
  }
  // Closed as the user closes it, so that the next start finds it ended well.
  ~Programma() {
    ZylForms::ZetBestandsDialoog(nullptr);
    if (hoofd_) hoofd_->close();
    QCoreApplication::processEvents();
  }
  bool ok() const { return ok_; }
  TfErfMain& hoofd() { return *hoofd_; }
  // The command 'actie' with the file dialog answered by 'naam'.
  void Kies(const char* actie, const std::string& naam) {
    keuze_.naam = naam;
    ZylForms::ZetBestandsDialoog(&keuze_);
    hoofd_->Actie(actie)->trigger();
    ZylForms::ZetBestandsDialoog(nullptr);
  }
  std::string Boxen() {
    std::string t;
    for (const auto& c : berichten_.service.calls()) t += "box: " + c.text + "\n";
    berichten_.service.clear();
    return t;
  }

 private:
  bool ok_ = false;
  platform::ScopedRecordingMessages berichten_;
  Keuze keuze_;
  std::unique_ptr<TfErfMain> hoofd_;
};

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
  if (::geteuid() != 0) GTEST_SKIP() << "only root can set the scene of a user and a colleague";
  std::optional<TGebruiker> g = mensen::GebruikerMetEigenGroep();
  if (!g) GTEST_SKIP() << "this machine has no user whose own group has no other member";
  if (!mensen::AnderHeeftAlsEigenGroep(kKantoor, g->uid))
    GTEST_SKIP() << "nogroup has no one in it here besides the user to stand for the office";
  TGebruiker gebruiker = *g;
  gebruiker.groepen.push_back(kKantoor);
  const TGebruiker collega{kCollega, kKantoor, {kKantoor}};
  XdgOmgeving xdg;
  XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
  openForOtherUsers(xdg.tmp.path());
  openForOtherUsers(xdg.tmp.path() / "bin");
  const fs::path thuisGebruiker = MaakThuis(xdg.tmp.path(), "thuis-gebruiker", gebruiker.uid, gebruiker.gid);
  const fs::path thuisCollega = MaakThuis(xdg.tmp.path(), "thuis-collega", kCollega, kKantoor);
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
    Programma p(gebruiker, thuisGebruiker);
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
          Programma p(collega, thuisCollega);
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
  EXPECT_EQ(st.st_uid, kCollega);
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
        Programma p(ta::kGebruiker, thuisGebruiker);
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
        Programma p(ta::kCollega, thuisCollega);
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
