// The private folders that hold the copy of a sending-area ini file: held
// while a run uses one and gone when it is done; what a killed run left is
// removed by a later start, and nothing else: not a living run's, not
// another user's, not a file or link under such a name. The start's
// clean-up runs as an ordinary user (CI runs as root), so "the user's own"
// and "another's" are what a user meets.
#include "xbrl/sending/inicopyfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/inifile.h"
#include "foundation/sharedfile.h"
#include "foundation/zylfouten.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/ingangen.h"
#include "tests/support/tempdir.h"
#include "xbrl/sending/bestandsio.h"

namespace {

namespace fs = std::filesystem;

// The copy folders in the folder, by name.
std::vector<std::string> KopieMappen(const fs::path& tijdelijk) {
  std::vector<std::string> uit;
  for (const fs::directory_entry& e : fs::directory_iterator(tijdelijk))
    if (e.path().filename().string().rfind("boedix-ini-", 0) == 0) uit.push_back(e.path().filename().string());
  return uit;
}

// Under root the ordinary user of the clean-up is bxlid1: what the test
// makes as "the user's own" is handed to them.
void AanDeGebruiker(const fs::path& p) {
  if (::geteuid() != 0) return;
  ASSERT_EQ(::lchown(p.c_str(), kGewoneGebruiker, kGewoneGroep), 0) << p;
  if (fs::is_directory(fs::symlink_status(p))) {
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(p)) {
      ASSERT_EQ(::lchown(e.path().c_str(), kGewoneGebruiker, kGewoneGroep), 0);
    }
  }
}

// The start's clean-up of 'tijdelijk' as an ordinary user; the number it
// removed, or what went wrong.
std::string RuimOpAlsGebruiker(const fs::path& tijdelijk) {
  const TKindUitkomst kind =
      InKind([&] { return std::to_string(Tvm::RuimAchtergelatenIniMappenOp(tijdelijk.string())); }, 20, true);
  EXPECT_EQ(kind.code, 0) << kind.tekst;
  return kind.tekst;
}

class IniKopieMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tijdelijk_ = tmp_.path() / "tijdelijk";
    gebied_ = tmp_.path() / "gebied";
    MaakMapVoorAnderen(gebied_);
    MaakMapVoorAnderen(tijdelijk_);
    ::chmod(tijdelijk_.c_str(), 01777);
    openForOtherUsers(tmp_.path());
  }
  TempDir tmp_;
  fs::path tijdelijk_, gebied_;
};

TEST_F(IniKopieMapTest, AFolderInUseIsHeldAndGoesWithItsUser) {
  TTermijn termijn;
  const TmpdirBinnen binnen(tmp_);
  const fs::path tijdelijk = tmp_.path() / "tmp";
  const std::string status = (gebied_ / "status.ini").string();
  {
    Tvm::TGedeeldeIni ini(status, TEigendom::OokVanAnderen);
    const std::vector<std::string> mappen = KopieMappen(tijdelijk);
    ASSERT_EQ(mappen.size(), 1u);
    struct stat st {};
    ASSERT_EQ(::stat((tijdelijk / mappen[0]).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    // A start meanwhile (another display's program) leaves it.
    const TKindUitkomst kind =
        InKind([&] { return std::to_string(Tvm::RuimAchtergelatenIniMappenOp(tijdelijk.string())); });
    EXPECT_EQ(kind.tekst, "0");
    EXPECT_EQ(KopieMappen(tijdelijk), mappen);
    ini.Ini().WriteString("Status", "Code", "01", termijn);
    ini.Bewaar(termijn);
  }
  EXPECT_TRUE(KopieMappen(tijdelijk).empty());
  EXPECT_EQ(TIniFile(status).ReadString("Status", "Code", ""), "01");
}

struct AchtergelatenGeval {
  const char* waarom;
  // Lays the entry in the temporary folder; 'buiten' is a folder beside it.
  std::function<void(const fs::path& tijdelijk, const fs::path& gebied, const fs::path& buiten)> leg;
  int verwijderd;  // how many folders the clean-up removes
  bool alsRoot;    // the row needs root (another user's entry)
};

TEST_F(IniKopieMapTest, WhatAKilledRunLeftIsRemovedAndNothingElse) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  const fs::path buiten = tmp_.path() / "buiten";
  // A lock a living run holds on its folder, from this process.
  int slot = -1;
  const AchtergelatenGeval gevallen[] = {
      {"left by a run killed while it held the copy: removed",
       [](const fs::path& t, const fs::path& g, const fs::path&) {
         const TKindUitkomst kind = InKind(
             [&]() -> std::string {
               ::setenv("TMPDIR", t.c_str(), 1);
               Tvm::TGedeeldeIni ini((g / "status.ini").string(), TEigendom::OokVanAnderen);
               TTermijn termijn;
               ini.Ini().WriteString("Status", "Code", "02", termijn);
               ::raise(SIGKILL);
               return "niet gedood";
             },
             20, true);
         ASSERT_EQ(kind.code, -SIGKILL) << kind.tekst;
         ASSERT_EQ(KopieMappen(t).size(), 1u) << "the killed run left no folder";
       },
       1, false},
      {"another user's left folder: kept",
       [](const fs::path& t, const fs::path&, const fs::path&) {
         fs::create_directory(t / "boedix-ini-Ab12Cd");
         std::ofstream(t / "boedix-ini-Ab12Cd" / "kopie.ini") << "[Status]\r\n";
         ::chmod((t / "boedix-ini-Ab12Cd").c_str(), 0700);
       },
       0, true},
      {"held by a living run: kept",
       [&slot](const fs::path& t, const fs::path&, const fs::path&) {
         fs::create_directory(t / "boedix-ini-Le4end");
         std::ofstream(t / "boedix-ini-Le4end" / "kopie.ini") << "[Status]\r\n";
         AanDeGebruiker(t / "boedix-ini-Le4end");
         slot = ::open((t / "boedix-ini-Le4end").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
         ASSERT_EQ(::flock(slot, LOCK_EX | LOCK_NB), 0);
       },
       0, false},
      {"a file under such a name: kept",
       [](const fs::path& t, const fs::path&, const fs::path&) {
         std::ofstream(t / "boedix-ini-F1le00") << "van de gebruiker";
         AanDeGebruiker(t / "boedix-ini-F1le00");
       },
       0, false},
      {"a link under such a name to a left folder: neither followed nor removed",
       [](const fs::path& t, const fs::path&, const fs::path& b) {
         fs::create_directories(b / "boedix-ini-Doel00");
         std::ofstream(b / "boedix-ini-Doel00" / "kopie.ini") << "[Status]\r\n";
         AanDeGebruiker(b);
         fs::create_directory_symlink(b / "boedix-ini-Doel00", t / "boedix-ini-L1nk00");
         AanDeGebruiker(t / "boedix-ini-L1nk00");
       },
       0, false},
      {"a folder of the user's whose name only looks alike: kept",
       [](const fs::path& t, const fs::path&, const fs::path&) {
         for (const char* naam : {"boedix-ini-abc", "boedix-ini-abcdefg", "boedix-ini-ab.def", "boedix-inx-abcdef"}) {
           fs::create_directory(t / naam);
           AanDeGebruiker(t / naam);
         }
       },
       0, false},
  };
  TOvergeslagenRijen overgeslagen;
  for (const AchtergelatenGeval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    if (g.alsRoot && ::geteuid() != 0) {
      overgeslagen.Rij(g.waarom, "only root can leave a folder of another user");
      continue;
    }
    MaakMapVoorAnderen(tijdelijk_);
    ::chmod(tijdelijk_.c_str(), 01777);
    fs::remove_all(buiten);
    fs::create_directories(buiten);
    ::chmod(buiten.c_str(), 0755);
    g.leg(tijdelijk_, gebied_, buiten);
    std::vector<fs::path> voor;
    for (const fs::directory_entry& e : fs::directory_iterator(tijdelijk_)) voor.push_back(e.path());

    EXPECT_EQ(RuimOpAlsGebruiker(tijdelijk_), std::to_string(g.verwijderd));
    std::size_t over = 0;
    for (const fs::path& p : voor) over += fs::exists(fs::symlink_status(p)) ? 1 : 0;
    EXPECT_EQ(over, voor.size() - static_cast<std::size_t>(g.verwijderd));
    if (g.verwijderd > 0) {
      EXPECT_TRUE(KopieMappen(tijdelijk_).empty());
    }
    // A kept folder keeps what is in it; a link's target is never touched.
    for (const fs::path& p : voor) {
      if (fs::is_directory(fs::symlink_status(p)) && fs::exists(p / "kopie.ini") && g.verwijderd == 0) {
        EXPECT_EQ(leesIngangBytes(p / "kopie.ini"), "[Status]\r\n") << p;
      }
    }
    if (fs::exists(buiten / "boedix-ini-Doel00")) {
      EXPECT_EQ(leesIngangBytes(buiten / "boedix-ini-Doel00" / "kopie.ini"), "[Status]\r\n");
    }
    if (slot >= 0) ::close(std::exchange(slot, -1));
  }
}

// In a temporary folder that a group writes in without the sticky bit
// (0770, the office's group), the kernel lets every member remove any
// entry: only the owner check keeps a colleague's folder. The clean-up runs
// as a member of that group; a colleague (another uid of that group) left a
// folder whose lock is free, open to all as a killed run of theirs could
// have left it: it stays whole, and the user's own left folder goes.
TEST_F(IniKopieMapTest, InAGroupFolderWithoutTheStickyBitAColleaguesFolderStays) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  constexpr gid_t kKantoor = 4343;
  constexpr uid_t kCollega = 4242;
  const fs::path groep = tmp_.path() / "groepstijdelijk";
  fs::create_directory(groep);
  ASSERT_EQ(::chown(groep.c_str(), 0, kKantoor), 0);
  ASSERT_EQ(::chmod(groep.c_str(), 0770), 0);
  struct stat st {};
  ASSERT_EQ(::stat(groep.c_str(), &st), 0);
  ASSERT_EQ(st.st_mode & S_ISVTX, 0u);

  const fs::path vanCollega = groep / "boedix-ini-Co11eg";
  fs::create_directory(vanCollega);
  std::ofstream(vanCollega / "kopie.ini") << "[Status]\r\n";
  ASSERT_EQ(::chown(vanCollega.c_str(), kCollega, kKantoor), 0);
  ASSERT_EQ(::chown((vanCollega / "kopie.ini").c_str(), kCollega, kKantoor), 0);
  ASSERT_EQ(::chmod(vanCollega.c_str(), 0777), 0);
  ASSERT_EQ(::chmod((vanCollega / "kopie.ini").c_str(), 0666), 0);

  const fs::path eigen = groep / "boedix-ini-E1gen0";
  fs::create_directory(eigen);
  std::ofstream(eigen / "kopie.ini") << "[Status]\r\n";
  ASSERT_EQ(::chown(eigen.c_str(), kGewoneGebruiker, kKantoor), 0);
  ASSERT_EQ(::chown((eigen / "kopie.ini").c_str(), kGewoneGebruiker, kKantoor), 0);
  ::chmod(eigen.c_str(), 0700);

  // The ordinary user, a member of the office's group.
  int buis[2];
  ASSERT_EQ(::pipe(buis), 0);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    ::close(buis[0]);
    const gid_t groepen[] = {kKantoor};
    if (::setgroups(1, groepen) != 0 || ::setgid(kGewoneGroep) != 0 || ::setuid(kGewoneGebruiker) != 0) ::_exit(4);
    const std::string uit = std::to_string(Tvm::RuimAchtergelatenIniMappenOp(groep.string()));
    if (::write(buis[1], uit.data(), uit.size()) < 0) ::_exit(5);
    ::_exit(0);
  }
  ::close(buis[1]);
  char tekst[16] = {};
  const ssize_t n = ::read(buis[0], tekst, sizeof tekst - 1);
  ::close(buis[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(std::string(tekst, n > 0 ? static_cast<std::size_t>(n) : 0), "1");
  EXPECT_FALSE(fs::exists(fs::symlink_status(eigen)));
  ASSERT_TRUE(fs::is_directory(fs::symlink_status(vanCollega)));
  EXPECT_EQ(leesIngangBytes(vanCollega / "kopie.ini"), "[Status]\r\n");
}

// The copy's folder is made only in a temporary folder where no one else
// can replace it (the user's own, or one with the sticky bit), reached by
// the one rule for links; elsewhere nothing is made and the refusal names
// the folder. The start's clean-up follows no link another could have put
// on its way. Acted in by the ordinary user.
TEST_F(IniKopieMapTest, MadeOnlyWhereNoOneElseCanReplaceIt) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  constexpr uid_t kCollega = 4242;
  const fs::path open = tmp_.path() / "open";
  MaakMapVoorAnderen(open);
  const fs::path eigen = tmp_.path() / "eigen";
  fs::create_directory(eigen);
  AanDeGebruiker(eigen);
  ::chmod(eigen.c_str(), 0700);
  // A colleague's link in the shared sticky folder, to the user's own one;
  // a copy folder left there that the clean-up must not reach through it.
  const fs::path link = tijdelijk_ / "tmp";
  fs::create_directory_symlink(eigen, link);
  ASSERT_EQ(::lchown(link.c_str(), kCollega, kCollega), 0);
  const fs::path achter = eigen / "boedix-ini-Ach7er";
  fs::create_directory(achter);
  AanDeGebruiker(achter);
  struct Geval {
    const char* waarom;
    fs::path tmpdir;
    std::string verwacht;  // after "Kon geen tijdelijke map maken voor <status>:\r\n"; "" when made
  };
  const std::string status = (gebied_ / "status.ini").string();
  const Geval gevallen[] = {
      {"the shared folder with the sticky bit", tijdelijk_, ""},
      {"the user's own folder", eigen, ""},
      {"every user's folder without the sticky bit", open,
       "In de map " + open.string() +
           " (eigenaar: root) kunnen anderen vervangen wat deze gebruiker er maakt; er is niets in gemaakt. Kies een "
           "tijdelijke map die alleen van u is."},
      {"a colleague's link", link,
       "De koppeling (symbolische link) " + link.string() +
           " (eigenaar: nummer 4242) wordt niet gevolgd: een andere gebruiker kan die daar hebben neergezet of "
           "vervangen. Er is niets gemaakt of gewijzigd. Verwijder de koppeling of kies een andere naam."},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::size_t voor = KopieMappen(g.tmpdir).size(), eigenVoor = KopieMappen(eigen).size();
    const TKindUitkomst kind = InKind(
        [&] {
          ::setenv("TMPDIR", g.tmpdir.c_str(), 1);
          try {
            const Tvm::TIniKopieMap map = Tvm::TIniKopieMap::Maak(status);
            struct stat st {};
            const bool goed = ::stat(map.Pad().c_str(), &st) == 0 && (st.st_mode & 07777) == 0700 &&
                              fs::path(map.Pad()).parent_path() == g.tmpdir;
            return std::string(goed ? "W" : "F");
          } catch (const EZylFouten& e) {
            return std::string("R") + e.what();
          }
        },
        20, true);
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    EXPECT_EQ(kind.tekst, g.verwacht.empty() ? std::string("W")
                                             : "RKon geen tijdelijke map maken voor " + status + ":\r\n" + g.verwacht);
    EXPECT_EQ(KopieMappen(g.tmpdir).size(), voor);
    EXPECT_EQ(KopieMappen(eigen).size(), eigenVoor);
  }
  EXPECT_EQ(RuimOpAlsGebruiker(link), "0");
  EXPECT_TRUE(fs::is_directory(achter)) << "removed through a colleague's link";
  EXPECT_EQ(RuimOpAlsGebruiker(eigen), "1");
}

// A lock that another holds or that fails otherwise keeps a folder from the
// clean-up; a folder whose lock cannot be had when it is made is another
// to make (the one-lock seam stands in for the other's hold).
TEST_F(IniKopieMapTest, AFolderWhoseLockCannotBeHadStaysAndIsNotUsed) {
  struct Geval {
    const char* waarom;
    int fout;
  };
  const Geval gevallen[] = {
      {"held by another", EWOULDBLOCK},
      {"a file system without locks", ENOLCK},
  };
  struct SlotHerstel {
    ~SlotHerstel() { test_hooks::ZetSlotFout(0); }
  } herstel;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    MaakMapVoorAnderen(tijdelijk_);
    const fs::path links = tijdelijk_ / "boedix-ini-Ach7er";
    fs::create_directory(links);
    std::ofstream(links / "kopie.ini") << "[Status]\r\n";
    test_hooks::ZetSlotFout(g.fout, "/boedix-ini-Ach7er");
    EXPECT_EQ(Tvm::RuimAchtergelatenIniMappenOp(tijdelijk_.string()), 0);
    test_hooks::ZetSlotFout(0);
    EXPECT_EQ(leesIngangBytes(links / "kopie.ini"), "[Status]\r\n");
    EXPECT_EQ(Tvm::RuimAchtergelatenIniMappenOp(tijdelijk_.string()), 1);
  }
  // Every new folder's lock held by another (a start's clean-up that found
  // it first): none is taken, and what was made is left to that clean-up.
  const TmpdirBinnen binnen(tmp_);
  const fs::path tijdelijk = tmp_.path() / "tmp";
  test_hooks::ZetSlotFout(EWOULDBLOCK, "/boedix-ini-");
  try {
    Tvm::TIniKopieMap::Maak((gebied_ / "status.ini").string());
    ADD_FAILURE() << "a folder held by another was taken";
  } catch (const EZylFouten& e) {
    EXPECT_NE(std::string(e.what()).find("Kon geen tijdelijke map maken"), std::string::npos) << e.what();
  }
  test_hooks::ZetSlotFout(0);
  const int gelaten = static_cast<int>(KopieMappen(tijdelijk).size());
  EXPECT_GT(gelaten, 0);
  EXPECT_EQ(Tvm::RuimAchtergelatenIniMappenOp(tijdelijk.string()), gelaten);
  EXPECT_TRUE(KopieMappen(tijdelijk).empty());
}

}  // namespace
