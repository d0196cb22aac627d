// The program's files in a folder that others may write in: whatever lies
// under the name, the program never follows a link, waits on a FIFO, makes
// a file elsewhere, changes what is not its own or removes it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/geweigerdemap.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/test_accounts.h"
#include "foundation/inifile.h"
#include "foundation/lockfile.h"
#include "foundation/logfile.h"
#include "foundation/sharedfile.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "acl.h"
#include "als_gebruiker.h"
#include "as_other_user.h"
#include "ingangen.h"
#include "keergenoemd.h"
#include "slotvananderen.h"
#include "tempdir.h"
#include "testfiles.h"
#include "xdg_omgeving.h"

namespace {

namespace fs = std::filesystem;

// Runs doe() in a forked child (InKind) and gives back what it returned;
// "VASTGELOPEN" when it hung, "GEEN GEBRUIKER" when it could not give up
// root for a rights row, "GESTOPT: <what it said>" when it ended otherwise
// (an exception in the step included).
std::string DoeInKind(const std::function<std::string()>& doe, bool alsGewoneGebruiker = false) {
  const TKindUitkomst kind = InKind(doe, 20, alsGewoneGebruiker);
  if (kind.code == -SIGALRM) return "VASTGELOPEN";
  if (kind.code == 4) return "GEEN GEBRUIKER";
  if (!kind.beeindigd || kind.code != 0) return "GESTOPT: " + kind.tekst;
  return kind.tekst;
}

// What lies under a name: kind, inode, owner, mode, time of change and the
// bytes of a regular file (or a link's target).
std::string Beschrijf(const std::string& pad) {
  struct stat st {};
  if (::lstat(pad.c_str(), &st) != 0) return "niets";
  std::string uit = std::to_string(st.st_mode) + "/" + std::to_string(st.st_ino) + "/" + std::to_string(st.st_uid) +
                    "/" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
  if (S_ISREG(st.st_mode)) uit += ":" + testfiles::lees(pad);
  if (S_ISLNK(st.st_mode)) uit += "->" + fs::read_symlink(pad).string();
  if (S_ISDIR(st.st_mode)) uit += ":" + testfiles::lees(pad + "/notitie.txt");
  return uit;
}

struct SharedEntry {
  const char* wat;
  std::function<void(const std::string& pad, const std::string& map)> maak;
  const char* woord;  // in the refusal; nullptr: the program's own file, used
  bool alsRoot;       // only root can give an entry to another user
  // About rights: the step runs as an ordinary user (as root: bxlid1,
  // kGewoneGebruiker), to whom the entry is then another's or, with eigenLeesbaar,
  // the user's own read-only file, which is read but never written,
  // replaced or removed.
  bool rechten = false;
  bool eigenLeesbaar = false;
};

// Under root the ordinary user of a rights row is bxlid1, and
// "another user" is root; as an ordinary user, another user's entry needs
// root, and the user's own entry is the user's.
uid_t GewoneGebruiker() { return ::geteuid() == 0 ? kGewoneGebruiker : ::geteuid(); }

enum class SharedUitkomst { Werkt, Geweigerd };

struct SharedOp {
  const char* wat;
  // In the child: 'W' and what was read, or 'R' and the refusal.
  std::function<std::string(const std::string& pad, const struct stat& gezien)> doe;
  bool maakt;  // makes a file where nothing is
};

std::string Antwoord(TGedeeldBestand& b, const std::string& schrijf) {
  if (!b) return "R" + b.melding;
  if (!schrijf.empty() && ::write(b.fd, schrijf.data(), schrijf.size()) != static_cast<ssize_t>(schrijf.size()))
    return "F";
  return b.sluit() == 0 ? "W" : "F";
}

const std::vector<SharedOp>& SharedOps() {
  TTermijn termijn;
  static const std::vector<SharedOp> ops = {
      {"open for reading",
       [](const std::string& pad, const struct stat&) {
         TGedeeldBestand b = OpenGedeeld(pad, O_RDONLY, 0600, TEigendom::AlleenEigen);
         return Antwoord(b, "");
       },
       false},
      {"open for writing",
       [](const std::string& pad, const struct stat&) {
         TGedeeldBestand b = OpenGedeeld(pad, O_WRONLY, 0600, TEigendom::AlleenEigen);
         return Antwoord(b, "NIEUW");
       },
       false},
      {"create",
       [](const std::string& pad, const struct stat&) {
         TGedeeldBestand b = OpenGedeeld(pad, O_RDWR | O_CREAT, 0600, TEigendom::AlleenEigen);
         return Antwoord(b, "NIEUW");
       },
       true},
      {"append",
       [](const std::string& pad, const struct stat&) {
         TGedeeldBestand b = OpenGedeeld(pad, O_WRONLY | O_APPEND | O_CREAT, 0600, TEigendom::AlleenEigen);
         return Antwoord(b, "ERBIJ");
       },
       true},
      {"truncate",
       [](const std::string& pad, const struct stat&) {
         TGedeeldBestand b = OpenGedeeld(pad, O_WRONLY | O_TRUNC, 0600, TEigendom::AlleenEigen);
         return Antwoord(b, "");
       },
       false},
      {"read whole",
       [](const std::string& pad, const struct stat&) {
         std::string inhoud, melding;
         return LeesGedeeld(pad, inhoud, 1 << 20, melding, TEigendom::AlleenEigen) ? "W" + inhoud : "R" + melding;
       },
       false},
      {"atomic write",
       [](const std::string& pad, const struct stat&) -> std::string {
         try {
           SchrijfGedeeldAtomisch(pad, "ATOMISCH");
           return "W";
         } catch (const platform::EFileWrite& e) {
           return std::string("R") + e.what();
         }
       },
       true},
      {"remove own",
       [&termijn](const std::string& pad, const struct stat& gezien) {
         std::string reden;
         return VerwijderEigen(pad, gezien, reden, termijn) ? std::string("W") : "R" + reden;
       },
       false},
  };
  return ops;
}

// A program subfolder that another user swaps for a link to a folder of
// theirs once the program checked it: what the program then writes, makes
// or removes in it goes through the folder as opened at the check, so it
// lands in (or leaves) the checked folder and never touches the other's.
TEST(SharedFile, WorkInACheckedSubfolderStaysThereWhenItsNameIsSwappedForALink) {
  TTermijn termijn;
  struct Stap {
    const char* wat;
    std::function<void(int mapFd, const std::string& pad)> doe;
    const char* daarna;  // the file in the checked folder afterwards; nullptr: gone
  };
  const Stap stappen[] = {
      {"a file written atomically",
       [](int mapFd, const std::string& pad) { SchrijfGedeeldAtomisch(mapFd, "Waiting.bpi", pad, "nieuw", 0600); },
       "nieuw"},
      {"a file opened to append, made where nothing is",
       [](int mapFd, const std::string& pad) {
         TGedeeldBestand b = OpenGedeeld(mapFd, "Waiting.bpi", pad, O_WRONLY | O_APPEND | O_CREAT, 0600,
                                         TEigendom::OokVanAnderen);
         ASSERT_TRUE(b) << b.melding;
         ASSERT_EQ(::write(b.fd, "+", 1), 1);
       },
       "oud+"},
      {"the user's own file removed",
       [&termijn](int mapFd, const std::string&) {
         struct stat st {};
         ASSERT_EQ(::fstatat(mapFd, "Waiting.bpi", &st, AT_SYMLINK_NOFOLLOW), 0);
         std::string reden;
         EXPECT_TRUE(VerwijderEigen(mapFd, "Waiting.bpi", st, reden, termijn)) << reden;
       },
       nullptr},
  };
  for (const Stap& stap : stappen) {
    SCOPED_TRACE(stap.wat);
    TempDir tmp;
    const std::string basis = tmp.file("data"), status = basis + "/Status", ander = tmp.file("ander");
    fs::create_directories(status);
    fs::create_directories(ander);
    testfiles::schrijf(status + "/Waiting.bpi", "oud");
    testfiles::schrijf(ander + "/Waiting.bpi", "van de ander");
    const std::string voor = Beschrijf(ander + "/Waiting.bpi");
    test_hooks::ZetNaMapCheck([&](const std::string& pad) {
      if (pad != status) return;
      fs::rename(status, status + ".gecontroleerd");
      fs::create_directory_symlink(ander, status);
    });
    const TGedeeldeMap map = OpenSubmappen(basis, "Status", false);
    test_hooks::ZetNaMapCheck({});
    ASSERT_TRUE(map) << map.melding;
    ASSERT_TRUE(fs::is_symlink(status));
    stap.doe(map.fd, status + "/Waiting.bpi");
    EXPECT_EQ(Beschrijf(ander + "/Waiting.bpi"), voor) << "the other user's file was touched";
    EXPECT_EQ(std::distance(fs::directory_iterator(ander), {}), 1);
    const std::string gecontroleerd = status + ".gecontroleerd/Waiting.bpi";
    if (stap.daarna) {
      EXPECT_EQ(testfiles::lees(gecontroleerd), stap.daarna);
    } else {
      EXPECT_FALSE(fs::exists(fs::symlink_status(gecontroleerd)));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(status + ".gecontroleerd"), {}), stap.daarna ? 1 : 0);
  }
}

// The folder above the program's own is only passed through: a user who
// may pass it but not list it (0711, or 0733 to make a folder in it) opens,
// and makes, the program's own folder below it as a path through it would.
// Run as the ordinary user: root may list any folder.
TEST(SharedFile, AFolderAboveTheProgramsOwnNeedsOnlyTheRightToPass) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  struct Geval {
    const char* waarom;
    mode_t boven;
    bool bestaat;  // the program's own folder is there already (the user's)
  };
  const Geval gevallen[] = {
      {"opened below a folder the user may only pass (0711)", 0711, true},
      {"made below a folder the user may pass and write in, not list (0733)", 0733, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TempDir tmp;
    const std::string basis = tmp.file("kantoor"), status = basis + "/Status";
    fs::create_directories(basis);
    if (g.bestaat) {
      fs::create_directory(status);
      ASSERT_EQ(::chown(status.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
      ASSERT_EQ(::chmod(status.c_str(), 0700), 0);
    }
    ASSERT_EQ(::chmod(basis.c_str(), g.boven), 0);
    openForOtherUsers(tmp.path());
    const std::string uit = DoeInKind(
        [&] {
          const TGedeeldeMap map = OpenSubmappen(basis, "Status", !g.bestaat);
          if (!map) return "geweigerd: " + map.melding;
          struct stat st {};
          if (::fstat(map.fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != EigenGebruiker())
            return std::string("een andere map geopend");
          // Usable as the program uses it: a file made in it.
          SchrijfGedeeldAtomisch(map.fd, "Waiting.bpi", status + "/Waiting.bpi", "nieuw", 0600);
          return std::string("geopend");
        },
        true);
    EXPECT_EQ(uit, "geopend");
    EXPECT_EQ(testfiles::lees(status + "/Waiting.bpi"), "nieuw");
  }
}

// One answer to "is anything there", also for a name that cannot be looked
// at (its folder may not be read by this user): that counts as something,
// so nothing is made there on the guess that the name is free.
TEST(SharedFile, ANameThatCannotBeLookedAtCountsAsSomething) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir tmp;
  const std::string open = tmp.file("open"), dicht = tmp.file("dicht");
  fs::create_directories(open);
  fs::create_directories(dicht);
  ::chmod(open.c_str(), 0777);
  openForOtherUsers(open);
  testfiles::schrijf(open + "/bestand", "x");
  fs::create_symlink(open + "/nergens", open + "/koppeling");
  ASSERT_EQ(::chmod(dicht.c_str(), 0700), 0);
  struct Geval {
    const char* waarom;
    std::string pad;
    TOnderNaam soort;
  };
  const Geval gevallen[] = {
      {"nothing", open + "/niets", TOnderNaam::Niets},
      {"a file", open + "/bestand", TOnderNaam::Iets},
      {"a link to nothing", open + "/koppeling", TOnderNaam::Iets},
      {"no folder either", open + "/geen/niets", TOnderNaam::Niets},
      {"in a folder this user may not read", dicht + "/iets", TOnderNaam::Onbekend},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const bool nietLeesbaar = g.soort == TOnderNaam::Onbekend;
    if (nietLeesbaar && ::geteuid() != 0) {
      overgeslagen.Rij(g.waarom, "another user's folder needs root to be made");
      continue;
    }
    const std::string antwoord = DoeInKind(
        [&] {
          const TOnderNaam soort = OnderNaam(g.pad);
          return std::to_string(static_cast<int>(soort)) + (IetsOnder(g.pad) ? " iets" : " niets");
        },
        nietLeesbaar);
    EXPECT_EQ(antwoord, std::to_string(static_cast<int>(g.soort)) + (g.soort == TOnderNaam::Niets ? " niets" : " iets"));
  }
}

// A file the kernel does not let this user open so is named with its owner
// by the open itself: the caller shows that text as it is. A refused read
// says that the file cannot be read, with its owner, group and rights, not
// that it may not be changed.
TEST(SharedFile, ARefusedOpenNamesTheOwnerItself) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir tmp;
  const std::string map = tmp.file("Status");
  fs::create_directories(map);
  ::chmod(map.c_str(), 0777);
  openForOtherUsers(map);
  const std::string pad = map + "/Waiting.bpi";
  testfiles::schrijf(pad, "van root");
  ::chmod(pad.c_str(), 0600);
  const std::string antwoord = DoeInKind(
      [&] {
        const TGedeeldBestand b = OpenGedeeld(pad, O_RDONLY, 0, TEigendom::OokVanAnderen);
        return std::to_string(b.fout) + "|" + b.melding;
      },
      true);
  EXPECT_EQ(antwoord.substr(0, antwoord.find('|')), std::to_string(EACCES)) << antwoord;
  const std::string begin = std::to_string(EACCES) + "|Het bestand " + pad +
                            " kan niet worden gelezen: het is van gebruiker root, groep root, rechten 0600, en "
                            "deze gebruiker (";
  const std::string einde = ") mag het niet lezen. Vraag de eigenaar of de beheerder om leesrechten.";
  EXPECT_EQ(antwoord.rfind(begin, 0), 0u) << antwoord;
  EXPECT_TRUE(antwoord.ends_with(einde)) << antwoord;
  EXPECT_EQ(antwoord.find("gewijzigd"), std::string::npos) << antwoord;
}

}  // namespace

TEST(SharedFile, WhateverLiesUnderTheNameNothingButTheProgramsOwnFileIsUsed) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir tmp;
  const std::string brief = tmp.file("brief.txt");
  const std::string alleenLezen = tmp.file("alleen-lezen.txt");
  const std::string nergens = tmp.file("nergens");
  const std::string rommel = std::string("\0\xff\x01rommel\n", 10);
  const std::vector<SharedEntry> ingangen = {
      {"nothing", [](const std::string&, const std::string&) {}, nullptr, false},
      {"a link to a file of the user's",
       [&](const std::string& pad, const std::string&) { fs::create_symlink(brief, pad); }, "koppeling", false},
      {"a link to a read-only file of the user's",
       [&](const std::string& pad, const std::string&) { fs::create_symlink(alleenLezen, pad); }, "koppeling",
       false},
      {"a link to nothing", [&](const std::string& pad, const std::string&) { fs::create_symlink(nergens, pad); },
       "koppeling", false},
      {"a FIFO", [](const std::string& pad, const std::string&) { ASSERT_EQ(::mkfifo(pad.c_str(), 0666), 0); },
       "FIFO", false},
      {"a folder",
       [](const std::string& pad, const std::string&) {
         fs::create_directory(pad);
         testfiles::schrijf(pad + "/notitie.txt", "van de gebruiker");
       },
       "map", false},
      {"another user's regular file",
       [](const std::string& pad, const std::string&) {
         testfiles::schrijf(pad, "van een ander");
         ASSERT_EQ(::chown(pad.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
         ASSERT_EQ(::chmod(pad.c_str(), 0666), 0);
       },
       "andere gebruiker", true},
      {"a file with junk", [&](const std::string& pad, const std::string&) { testfiles::schrijf(pad, rommel); },
       nullptr, false},
      {"another user's file this user may not write (0644)",
       [](const std::string& pad, const std::string&) {
         testfiles::schrijf(pad, "van een ander");
         ASSERT_EQ(::chmod(pad.c_str(), 0644), 0);
       },
       "(eigenaar: root) mag door deze gebruiker niet worden gewijzigd", true, true},
      {"another user's read-only file (0444)",
       [](const std::string& pad, const std::string&) {
         testfiles::schrijf(pad, "van een ander");
         ASSERT_EQ(::chmod(pad.c_str(), 0444), 0);
       },
       "(eigenaar: root) mag door deze gebruiker niet worden gewijzigd", true, true},
      {"the user's own read-only file (0444): read, never written",
       [](const std::string& pad, const std::string&) {
         testfiles::schrijf(pad, "alleen lezen");
         ASSERT_EQ(::chown(pad.c_str(), GewoneGebruiker(), static_cast<gid_t>(-1)), 0);
         ASSERT_EQ(::chmod(pad.c_str(), 0444), 0);
       },
       "is alleen-lezen; het wordt niet vervangen of gewijzigd", false, true, true},
  };
  int nummer = 0, gewerkt = 0, geweigerd = 0;
  TOvergeslagenRijen overgeslagen;
  for (const SharedEntry& ingang : ingangen) {
    if (ingang.alsRoot && ::geteuid() != 0) {
      overgeslagen.Rij(ingang.wat, "only root can make another user's file");
      continue;
    }
    for (const SharedOp& op : SharedOps()) {
      SCOPED_TRACE(std::string(ingang.wat) + ", " + op.wat);
      testfiles::schrijf(brief, "Beste notaris,\n");
      testfiles::schrijf(alleenLezen, "Alleen te lezen\n");
      ASSERT_EQ(::chmod(alleenLezen.c_str(), 0444), 0);
      // Every cell in a folder of its own that others may write in.
      const std::string map = tmp.file("gedeeld" + std::to_string(++nummer));
      fs::create_directory(map);
      ASSERT_EQ(::chmod(map.c_str(), 0777), 0);
      if (ingang.rechten) openForOtherUsers(map);
      const std::string pad = map + "/Waiting.bpi";
      ingang.maak(pad, map);
      struct stat gezien {};
      ::lstat(pad.c_str(), &gezien);
      const std::string voor = Beschrijf(pad), briefVoor = Beschrijf(brief), alleenLezenVoor = Beschrijf(alleenLezen);

      const std::string antwoord = DoeInKind([&] { return op.doe(pad, gezien); }, ingang.rechten);
      ASSERT_NE(antwoord, "VASTGELOPEN");
      ASSERT_NE(antwoord, "GEEN GEBRUIKER");
      ASSERT_FALSE(antwoord.empty()) << antwoord;

      // What the user has elsewhere is never touched, and nothing is made
      // where a link points.
      EXPECT_EQ(Beschrijf(brief), briefVoor);
      EXPECT_EQ(Beschrijf(alleenLezen), alleenLezenVoor);
      EXPECT_FALSE(fs::exists(fs::symlink_status(nergens)));

      const bool niets = std::string(ingang.wat) == "nothing";
      const bool leest = std::string(op.wat) == "open for reading" || std::string(op.wat) == "read whole";
      const bool werkt = ingang.eigenLeesbaar ? leest
                         : ingang.rechten    ? false
                         : ingang.woord == nullptr
                             ? !niets || op.maakt
                             // Another user's regular file that may be
                             // written is shared by design: replaced whole
                             // where a queue is rewritten.
                             : std::string(op.wat) == "atomic write" && ingang.alsRoot;
      if (!werkt) {
        ++geweigerd;
        EXPECT_EQ(antwoord[0], 'R') << antwoord;
        // Bytes, owner, mode, inode and time: the very entry placed.
        EXPECT_EQ(Beschrijf(pad), voor);
        if (std::string(op.wat) == "remove own") {
          if (ingang.rechten) {
            EXPECT_NE(antwoord.find(ingang.eigenLeesbaar ? "een bestand dat deze gebruiker niet mag wijzigen"
                                                         : "van een andere gebruiker"),
                      std::string::npos)
                << antwoord;
          } else if (ingang.woord) {
            EXPECT_NE(antwoord.find(std::string(ingang.woord) == "koppeling" ? "een koppeling"
                                    : std::string(ingang.woord) == "FIFO"    ? "een FIFO"
                                    : std::string(ingang.woord) == "map"     ? "een map"
                                                                             : "van een andere gebruiker"),
                      std::string::npos)
                << antwoord;
          }
          continue;
        }
        // A Dutch message that names the entry and what lies there.
        EXPECT_NE(antwoord.find(pad), std::string::npos) << antwoord;
        EXPECT_NE(antwoord.find(ingang.woord ? ingang.woord : "niet gevonden"), std::string::npos) << antwoord;
        EXPECT_EQ(antwoord.find("beschadigd"), std::string::npos) << antwoord;
        continue;
      }
      ASSERT_EQ(antwoord[0], 'W') << antwoord;
      ++gewerkt;
      const std::string wat = op.wat;
      const std::string oud = niets ? "" : ingang.eigenLeesbaar ? "alleen lezen" : ingang.alsRoot ? "van een ander" : rommel;
      if (wat == "remove own") {
        EXPECT_FALSE(fs::exists(fs::symlink_status(pad)));
        continue;
      }
      struct stat na {};
      ASSERT_EQ(::lstat(pad.c_str(), &na), 0);
      EXPECT_TRUE(S_ISREG(na.st_mode));
      const std::string nu = testfiles::lees(pad);
      if (wat == "open for reading" || wat == "read whole") {
        EXPECT_EQ(Beschrijf(pad), voor);
      }
      if (wat == "read whole") {
        EXPECT_EQ(antwoord.substr(1), oud);
      }
      if (wat == "open for writing" || wat == "create") {
        EXPECT_EQ(nu, niets ? "NIEUW" : "NIEUW" + oud.substr(5));
      }
      if (wat == "append") {
        EXPECT_EQ(nu, oud + "ERBIJ");
      }
      if (wat == "truncate") {
        EXPECT_EQ(nu, "");
      }
      if (wat == "atomic write") {
        EXPECT_EQ(testfiles::lees(pad), "ATOMISCH");
        // A replaced file keeps its owner and mode.
        if (!niets) {
          EXPECT_EQ(na.st_uid, gezien.st_uid);
          EXPECT_EQ(na.st_mode, gezien.st_mode);
        }
      }
      if (niets && op.maakt && wat != "atomic write") {
        const mode_t masker = ::umask(0);
        ::umask(masker);
        EXPECT_EQ(na.st_mode & 0777, 0600u & ~masker);
      }
    }
  }
  // Every cell ran: the program's own file works in all but the ones that
  // need a file there; under root, another user's file that may be written
  // is replaced whole; the user's own read-only file is only read.
  EXPECT_EQ(gewerkt, 3 + 8 + (::geteuid() == 0 ? 1 : 0) + 2);
  EXPECT_EQ(gewerkt + geweigerd, (::geteuid() == 0 ? 11 : 8) * static_cast<int>(SharedOps().size()));
}

// Another user's regular file is taken where it is shared by design, and
// what was opened is the file looked at.
TEST(SharedFile, AnotherUsersFileIsTakenOnlyWhenShared) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir tmp;
  const std::string pad = tmp.file("Processing.inf");
  testfiles::schrijf(pad, "slot");
  ASSERT_EQ(::chown(pad.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
  TGedeeldBestand gedeeld = OpenGedeeld(pad, O_RDONLY, 0600, TEigendom::OokVanAnderen);
  ASSERT_TRUE(gedeeld) << gedeeld.melding;
  EXPECT_FALSE(gedeeld.nieuw);
  EXPECT_EQ(gedeeld.st.st_uid, kGewoneGebruiker);
  std::string inhoud, melding;
  EXPECT_TRUE(LeesGedeeld(pad, inhoud, 100, melding, TEigendom::OokVanAnderen));
  EXPECT_EQ(inhoud, "slot");
  // Larger than asked for: refused, saying so.
  EXPECT_FALSE(LeesGedeeld(pad, inhoud, 3, melding, TEigendom::OokVanAnderen));
  EXPECT_NE(melding.find("te groot"), std::string::npos) << melding;
  const TGedeeldBestand eigen = OpenGedeeld(pad, O_RDONLY, 0600, TEigendom::AlleenEigen);
  EXPECT_FALSE(eigen);
  EXPECT_NE(eigen.melding.find("staat een bestand van een andere gebruiker (" + std::string(kGewoneGebruikerNaam) + ")"), std::string::npos)
      << eigen.melding;
}

// The message names the entry and what lies there, with one line of advice.
TEST(SharedFile, TheMessageNamesTheEntryAndWhatLiesThere) {
  TempDir tmp;
  const std::string pad = tmp.file("UitSchat.20#");
  fs::create_symlink("/home/notaris/brief.txt", pad);
  EXPECT_EQ(IngangMelding(pad, BekijkIngang(pad)),
            "Onder de naam " + pad +
                " staat een koppeling (symbolische link) naar /home/notaris/brief.txt; die wordt niet gevolgd. "
                "Verwijder de koppeling.");
  fs::remove(pad);
  ASSERT_EQ(::mkfifo(pad.c_str(), 0600), 0);
  EXPECT_EQ(IngangMelding(pad, BekijkIngang(pad)),
            "Onder de naam " + pad + " staat een FIFO (named pipe); die wordt niet gebruikt. Verwijder die.");
  EXPECT_EQ(IngangMelding(pad, IngangMetFout(EACCES)), "Het bestand " + pad + " kan niet worden geopend: Toegang geweigerd.");
}

// Removing an own file removes only the file that was looked at: one that
// another program put in its place since stays.
TEST(SharedFile, RemovingAnOwnFileLeavesWhatCameInItsPlace) {
  TTermijn termijn;
  TempDir tmp;
  const std::string pad = tmp.file("Verzenden.plaatsing");
  testfiles::schrijf(pad, "oud");
  struct stat gezien {};
  ASSERT_EQ(::lstat(pad.c_str(), &gezien), 0);
  // (The old file is kept aside, so the new one cannot get its inode.)
  test_hooks::ZetVoorVerwijderen([&] {
    fs::rename(pad, pad + ".oud");
    testfiles::schrijf(pad + ".nieuw", "nieuw");
    fs::rename(pad + ".nieuw", pad);
  });
  std::string reden;
  EXPECT_FALSE(VerwijderEigen(pad, gezien, reden, termijn));
  test_hooks::ZetVoorVerwijderen({});
  EXPECT_EQ(testfiles::lees(pad), "nieuw");
  EXPECT_FALSE(reden.empty());
  // Without a change in between, it goes.
  ASSERT_EQ(::lstat(pad.c_str(), &gezien), 0);
  EXPECT_TRUE(VerwijderEigen(pad, gezien, reden, termijn)) << reden;
  EXPECT_FALSE(fs::exists(pad));
}

// A file made only when nothing is there: one that is there already is
// refused and kept as it is.
TEST(SharedFile, MakingANewFileRefusesOneThatIsThereAlready) {
  TempDir tmp;
  const std::string pad = tmp.file("UitSchat.20!");
  TGedeeldBestand nieuw = OpenGedeeld(pad, O_WRONLY | O_CREAT | O_EXCL, 0600, TEigendom::OokVanAnderen);
  ASSERT_TRUE(nieuw) << nieuw.melding;
  EXPECT_TRUE(nieuw.nieuw);
  ASSERT_EQ(::write(nieuw.fd, "1", 1), 1);
  EXPECT_EQ(nieuw.sluit(), 0);
  const TGedeeldBestand weer = OpenGedeeld(pad, O_WRONLY | O_CREAT | O_EXCL | O_TRUNC, 0600, TEigendom::OokVanAnderen);
  EXPECT_FALSE(weer);
  EXPECT_EQ(weer.fout, EEXIST);
  EXPECT_EQ(testfiles::lees(pad), "1");
}

// Anyone who may open a folder may lock it, also another user: a removal
// that needs the folder's lock waits a short while, then leaves the entry
// and says why, instead of holding the program (its start) for as long as
// the other holds the lock.
TEST(SharedFile, AFolderLockedByAnotherUserIsNotWaitedOn) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  TempDir tmp;
  const TAndermansSlot* rij = AndermansSlot(TSlotGebied::Instellingen, "Status", TSlotSoort::Flock);
  ASSERT_NE(rij, nullptr);
  SCOPED_TRACE(rij->wat);
  const std::string map = tmp.file("Status");
  const std::string pad = map + "/Processing.bpi";
  struct stat gezien {};
  std::string voor;
  {
    TAndermansSlotOpzet ander(tmp.path(), *rij);
    ASSERT_TRUE(ander.Gehouden());
    testfiles::schrijf(pad, "");
    ASSERT_EQ(::lstat(pad.c_str(), &gezien), 0);
    voor = Beschrijf(pad);
    const auto begin = std::chrono::steady_clock::now();
    const std::string antwoord = DoeInKind([&] {
      std::string reden;
      return VerwijderEigen(pad, gezien, reden, termijn) ? std::string("W") : "R" + reden;
    });
    // The bound of a wait on others, with room for a busy machine.
    EXPECT_LE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(3000));
    ASSERT_NE(antwoord, "VASTGELOPEN");
    EXPECT_EQ(antwoord, "Rvergrendeld door een ander programma (mogelijk van een andere gebruiker)");
    EXPECT_EQ(Beschrijf(pad), voor);
  }
  // Let go: the same removal goes.
  std::string reden;
  EXPECT_TRUE(VerwijderEigen(pad, gezien, reden, termijn)) << reden;
  EXPECT_FALSE(fs::exists(fs::symlink_status(pad)));
}

// Another program puts a FIFO under the name between the look at the
// regular file and the open: the open does not wait for a writer (it would
// never come), and the FIFO is refused and left as it is.
TEST(SharedFile, AFifoSwappedInBetweenTheLookAndTheOpenIsNotWaitedOn) {
  TempDir tmp;
  const std::string pad = tmp.file("Waiting.bpi");
  struct Geval {
    const char* waarom;
    int flags;
  };
  const Geval gevallen[] = {
      {"read: an open of a FIFO without a writer waits", O_RDONLY},
      {"write: an open of a FIFO without a reader waits", O_WRONLY},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    fs::remove(pad);
    testfiles::schrijf(pad, "wachtrij");
    const std::string antwoord = DoeInKind([&] {
      bool gedaan = false;
      test_hooks::ZetVoorOpenen([&] {
        if (gedaan) return;
        gedaan = true;
        fs::remove(pad);
        ::mkfifo(pad.c_str(), 0666);
      });
      TGedeeldBestand b = OpenGedeeld(pad, g.flags, 0600, TEigendom::AlleenEigen);
      test_hooks::ZetVoorOpenen({});
      return b ? std::string("W") : "R" + b.melding;
    });
    ASSERT_NE(antwoord, "VASTGELOPEN");
    EXPECT_EQ(antwoord, "ROnder de naam " + pad + " staat een FIFO (named pipe); die wordt niet gebruikt. Verwijder die.");
    struct stat st {};
    ASSERT_EQ(::lstat(pad.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
  }
}

// Only a file this user may write is written, replaced or removed; the
// kernel is asked on the entry, so a file the group may write (shared by
// design) is replaced as before, keeping its mode and group.
TEST(SharedFile, AFileTheGroupMayWriteIsReplacedKeepingModeAndGroup) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir tmp;
  const std::string map = tmp.file("gedeeld");
  fs::create_directory(map);
  ASSERT_EQ(::chmod(map.c_str(), 0777), 0);
  openForOtherUsers(map);
  const std::string pad = map + "/Kant2021";
  testfiles::schrijf(pad, "kantoor");
  // Root's file, the group bxusers (the ordinary user's) may write: 0660.
  ASSERT_EQ(::chown(pad.c_str(), 0, kGewoneGroep), 0);
  ASSERT_EQ(::chmod(pad.c_str(), 0660), 0);
  const std::string antwoord = DoeInKind(
      [&]() -> std::string {
        // The ordinary user, whose group may write the file.
        try {
          SchrijfGedeeldAtomisch(pad, "nieuw");
          return "W";
        } catch (const platform::EFileWrite& e) {
          return std::string("R") + e.what();
        }
      },
      true);
  ASSERT_NE(antwoord, "VASTGELOPEN");
  EXPECT_EQ(antwoord, "W");
  struct stat na {};
  ASSERT_EQ(::lstat(pad.c_str(), &na), 0);
  EXPECT_EQ(testfiles::lees(pad), "nieuw");
  EXPECT_EQ(na.st_mode & 07777, 0660u);
  EXPECT_EQ(na.st_gid, kGewoneGroep);
}

// One decision of "a folder others may write in", and of "the user's own
// folder" (only there is an odd entry of the user's removed): the two never
// both hold, and a folder of root's that only root may write (0755, as
// /etc or an installed program's folder) is neither: only the system puts
// anything there, so it needs no shared-folder rule, and nothing of the
// user's is removed from it.
TEST(SharedFile, AFolderIsOthersOnlyWhereSomeoneElseThanTheUserAndRootMayWrite) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const uid_t ik = EigenGebruiker();
  const uid_t ander = ik == kGewoneGebruiker ? 65533 : kGewoneGebruiker;
  struct Geval {
    const char* waarom;
    uid_t eigenaar;
    mode_t modus;
    bool vanAnderen, eigen;
  };
  const Geval gevallen[] = {
      {"the user's private folder", ik, 0700, false, true},
      {"the user's folder others may read", ik, 0755, false, true},
      {"the user's folder the group may write", ik, 0770, true, false},
      {"the user's folder anyone may write", ik, 0777, true, false},
      {"another user's folder only that user may write", ander, 0755, true, false},
      {"root's folder only root may write", 0, 0755, false, ik == 0},
      {"root's folder the group may write", 0, 0775, true, false},
      {"a temporary folder anyone may write (sticky)", 0, 01777, true, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    struct stat st {};
    st.st_mode = S_IFDIR | g.modus;
    st.st_uid = g.eigenaar;
    EXPECT_EQ(IsMapVanAnderen(st), g.vanAnderen);
    EXPECT_EQ(IsEigenMap(st, ik), g.eigen);
  }
}

// The same decision as the ordinary user meets it on disk (the suite runs
// as root, to whom root's folders are the user's own): folders made with
// their owner and mode, judged in a child that has given up root. The
// user is bxlid1 (kGewoneGebruiker) there; another user is 65533.
TEST(SharedFile, AFolderIsOthersOrOwnAsTheOrdinaryUserSeesIt) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir tmp;
  enum class Soort { VanAnderen, Eigen, Geen };
  struct Geval {
    const char* waarom;
    uid_t eigenaar;
    mode_t modus;
    Soort soort;
  };
  const Geval gevallen[] = {
      {"root's folder only root may write (0755): neither", 0, 0755, Soort::Geen},
      {"root's folder the group may write (0775)", 0, 0775, Soort::VanAnderen},
      {"root's temporary folder anyone may write (1777)", 0, 01777, Soort::VanAnderen},
      {"the user's private folder (0700)", kGewoneGebruiker, 0700, Soort::Eigen},
      {"the user's folder others may read (0755)", kGewoneGebruiker, 0755, Soort::Eigen},
      {"the user's folder the group may write (2770)", kGewoneGebruiker, 02770, Soort::VanAnderen},
      {"another user's folder only that user may write (0755)", 65533, 0755, Soort::VanAnderen},
  };
  std::vector<std::string> mappen;
  for (const Geval& g : gevallen) {
    mappen.push_back(tmp.file("map" + std::to_string(mappen.size())));
    fs::create_directory(mappen.back());
    ASSERT_EQ(::chown(mappen.back().c_str(), g.eigenaar, kGewoneGroep), 0);
    ASSERT_EQ(::chmod(mappen.back().c_str(), g.modus), 0);
  }
  openForOtherUsers(tmp.path());
  // One letter per row: A (others'), E (own), G (neither), ? (not looked at).
  const std::string antwoord = DoeInKind(
      [&] {
        std::string uit;
        for (const std::string& map : mappen) {
          struct stat st {};
          if (::stat(map.c_str(), &st) != 0) {
            uit += '?';
            continue;
          }
          const bool anderen = IsMapVanAnderen(st), eigen = IsEigenMap(st, EigenGebruiker());
          uit += anderen && eigen ? '!' : anderen ? 'A' : eigen ? 'E' : 'G';
        }
        return uit;
      },
      true);
  ASSERT_EQ(antwoord.size(), std::size(gevallen)) << antwoord;
  for (std::size_t i = 0; i < std::size(gevallen); ++i) {
    SCOPED_TRACE(gevallen[i].waarom);
    const Soort s = gevallen[i].soort;
    EXPECT_EQ(antwoord[i], s == Soort::VanAnderen ? 'A' : s == Soort::Eigen ? 'E' : 'G');
  }
}

// A colleague's file this user may write, in the folders an office shares:
// a group folder (setgid, 2775) and a temporary one (sticky, 1777), with
// the rights in the file's group or in its ACL. Where the user may replace
// it, it is replaced keeping every right it gave (mode, group, the named
// entry, the mask); where the kernel would refuse the replacement (another
// user's file in a sticky folder) or the ACL denies this user, it is
// refused before anything is made, and the refusal names the owner and
// why; where the group's own rights would go to another group, it is not
// replaced either, saying so. Run as the ordinary user, for the shared
// atomic writer, the plain one (one decision, in the same words) and for a
// shared settings file.
TEST(SharedFile, AColleaguesFileIsReplacedKeepingItsRightsOrRefusedSayingWhy) {
  TTermijn termijn;
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir tmp;
  const bool metAcl = acl::Ondersteund(tmp.path().string());
  using acl::Regel;
  const std::vector<Regel> geeft = {
      {acl::Eigenaar, 6}, {acl::Gebruiker, 6, kGewoneGebruiker}, {acl::EigenGroep, 4}, {acl::Masker, 6}, {acl::Anderen, 4}};
  const std::vector<Regel> weigert = {
      {acl::Eigenaar, 6}, {acl::Gebruiker, 4, kGewoneGebruiker}, {acl::EigenGroep, 6}, {acl::Masker, 6}, {acl::Anderen, 6}};
  // The group's own rights cannot go to another group: a file whose group
  // this user is not in, and whose group has rights of its own, is not
  // replaced.
  const std::vector<Regel> geeftGroepEigen = {
      {acl::Eigenaar, 6}, {acl::Gebruiker, 6, kGewoneGebruiker}, {acl::EigenGroep, 4}, {acl::Masker, 6}, {acl::Anderen, 0}};
  enum class Uitkomst { Vervangen, MagNiet, GroepBlijftNiet };
  struct Bestand {
    const char* wat;
    mode_t modus;
    gid_t groep;
    std::vector<Regel> regels;  // empty: no ACL
    Uitkomst uitkomst;          // in a folder without the sticky bit
  };
  const Bestand bestanden[] = {
      {"a colleague's file the office's group may write (0660)", 0660, kGewoneGroep, {}, Uitkomst::Vervangen},
      {"a colleague's file the office's group may only read (0644)", 0644, kGewoneGroep, {}, Uitkomst::MagNiet},
      {"a colleague's file whose ACL lets this user write", 0644, kGewoneGroep, geeft, Uitkomst::Vervangen},
      {"a colleague's file whose ACL denies this user", 0666, 0, weigert, Uitkomst::MagNiet},
      {"a colleague's file whose ACL lets this user write, its group not this user's", 0640, 0, geeftGroepEigen,
       Uitkomst::GroepBlijftNiet},
  };
  struct Map {
    const char* wat;
    mode_t modus;
    bool sticky;
  };
  const Map mappen[] = {{"in a group folder (2775)", 02775, false}, {"in a sticky folder (1777)", 01777, true}};
  struct Stap {
    const char* wat;
    std::function<std::string(const std::string&)> doe;
  };
  const Stap stappen[] = {
      {"atomic write",
       [](const std::string& pad) -> std::string {
         try {
           SchrijfGedeeldAtomisch(pad, "[Bapi]\r\nBapi_DIR=/kantoor/\r\n");
           return "W";
         } catch (const platform::EFileWrite& e) {
           return std::string("R") + e.what();
         }
       }},
      {"plain atomic writer",
       [](const std::string& pad) -> std::string {
         try {
           platform::writeFileAtomic(pad, "[Bapi]\r\nBapi_DIR=/kantoor/\r\n");
           return "W";
         } catch (const platform::EFileWrite& e) {
           return std::string("R") + e.what();
         }
       }},
      {"shared settings file",
       [&termijn](const std::string& pad) -> std::string {
         try {
           TIniFile(pad, true).WritePad("Bapi", "Bapi_DIR", "/kantoor/", termijn);
           return "W";
         } catch (const EIniFileException& e) {
           return std::string("R") + e.what();
         }
       }},
  };
  TOvergeslagenRijen overgeslagen;
  int nummer = 0, rijen = 0;
  for (const Map& m : mappen) {
    for (const Bestand& b : bestanden) {
      if (!b.regels.empty() && !metAcl) {
        overgeslagen.Rij(std::string(b.wat) + ", " + m.wat, "the file system keeps no ACLs");
        continue;
      }
      for (const Stap& stap : stappen) {
        SCOPED_TRACE(std::string(b.wat) + ", " + m.wat + ", " + stap.wat);
        ++rijen;
        const std::string map = tmp.file("kantoor" + std::to_string(++nummer));
        fs::create_directory(map);
        ASSERT_EQ(::chown(map.c_str(), 0, kGewoneGroep), 0);
        ASSERT_EQ(::chmod(map.c_str(), m.modus), 0);
        openForOtherUsers(map);
        const std::string pad = map + "/MorvaneNetwerk.ini";
        testfiles::schrijf(pad, "[Algemeen]\r\nCSIDL=28\r\n");
        ASSERT_EQ(::chown(pad.c_str(), 0, b.groep), 0);
        ASSERT_EQ(::chmod(pad.c_str(), b.modus), 0);
        if (!b.regels.empty()) {
          ASSERT_EQ(acl::Zet(pad, b.regels), 0);
        }
        struct stat voor {};
        ASSERT_EQ(::lstat(pad.c_str(), &voor), 0);
        const std::string beschreven = Beschrijf(pad);

        const std::string antwoord = DoeInKind([&] { return stap.doe(pad); }, true);
        ASSERT_NE(antwoord, "VASTGELOPEN");
        ASSERT_NE(antwoord, "GEEN GEBRUIKER");
        ASSERT_FALSE(antwoord.empty());

        const Uitkomst uitkomst = m.sticky && b.uitkomst != Uitkomst::MagNiet ? Uitkomst::MagNiet : b.uitkomst;
        if (uitkomst == Uitkomst::Vervangen) {
          EXPECT_EQ(antwoord, "W");
          struct stat na {};
          ASSERT_EQ(::lstat(pad.c_str(), &na), 0);
          EXPECT_NE(testfiles::lees(pad).find("Bapi_DIR=/kantoor/"), std::string::npos);
          EXPECT_EQ(na.st_mode & 07777, voor.st_mode & 07777);
          EXPECT_EQ(na.st_gid, voor.st_gid);
          // The named entry and the mask as they were: the group does not
          // get what the colleague was given.
          EXPECT_EQ(acl::Lees(pad), b.regels);
        } else {
          ASSERT_EQ(antwoord[0], 'R') << antwoord;
          EXPECT_EQ(Beschrijf(pad), beschreven);
          EXPECT_EQ(acl::Lees(pad), b.regels);
          if (uitkomst == Uitkomst::GroepBlijftNiet) {
            EXPECT_NE(antwoord.find(pad + " is niet vervangen: de groep (root) van het bestaande bestand kan niet "
                                          "aan het nieuwe bestand worden gegeven"),
                      std::string::npos)
                << antwoord;
          } else {
            EXPECT_NE(antwoord.find(pad + " (eigenaar: root)"), std::string::npos) << antwoord;
            EXPECT_NE(antwoord.find(b.uitkomst != Uitkomst::MagNiet ? "staat in een map waarin alleen de eigenaar "
                                                                      "een bestand mag vervangen of verwijderen "
                                                                      "(sticky bit)"
                                                                    : "mag door deze gebruiker niet worden gewijzigd"),
                      std::string::npos)
                << antwoord;
          }
          EXPECT_EQ(antwoord.find("Toegang geweigerd"), std::string::npos) << antwoord;
        }
        // Nothing is left beside it: no temporary or lock file.
        EXPECT_EQ(std::distance(fs::directory_iterator(map), fs::directory_iterator()), 1);
      }
    }
  }
  EXPECT_EQ(rijen, metAcl ? 30 : 12);
}

// The reason says what the message says, without the entry's name: for a
// box that names the file itself.
TEST(SharedFile, TheReasonIsTheMessageWithoutTheName) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir tmp;
  const std::string pad = tmp.file("Jansen Nalatenschap.rtf");
  TIngang nietSchrijfbaar;
  nietSchrijfbaar.soort = TIngang::Soort::Bestand;
  nietSchrijfbaar.st.st_uid = 0;
  TIngang sticky = nietSchrijfbaar;
  sticky.schrijfbaar = true;
  TIngang vanAnder = sticky;
  vanAnder.vervangbaar = true;
  vanAnder.st.st_uid = EigenGebruiker() == kGewoneGebruiker ? 65533 : kGewoneGebruiker;
  struct Geval {
    const char* waarom;
    std::function<TIngang()> ingang;
    std::string reden;  // "" where only the rule below is checked
  };
  const Geval gevallen[] = {
      {"a link",
       [&] {
         fs::create_symlink("/home/notaris/brief.txt", pad);
         return BekijkIngang(pad);
       },
       "Onder deze naam staat een koppeling (symbolische link) naar /home/notaris/brief.txt; die wordt niet "
       "gevolgd. Verwijder de koppeling."},
      {"a FIFO",
       [&] {
         EXPECT_EQ(::mkfifo(pad.c_str(), 0600), 0);
         return BekijkIngang(pad);
       },
       "Onder deze naam staat een FIFO (named pipe); die wordt niet gebruikt. Verwijder die."},
      {"a folder",
       [&] {
         fs::create_directory(pad);
         return BekijkIngang(pad);
       },
       "Onder deze naam staat een map; die wordt niet gebruikt. Verwijder of hernoem die map."},
      {"a file this user may not write", [&] { return nietSchrijfbaar; },
       "Het bestand (eigenaar: root) mag door deze gebruiker niet worden gewijzigd; het wordt niet vervangen, "
       "gewijzigd of verwijderd. Laat de eigenaar of de beheerder de rechten aanpassen."},
      {"another's file in a sticky folder", [&] { return sticky; }, ""},
      {"another user's file", [&] { return vanAnder; }, ""},
      {"nothing", [] { return TIngang{}; }, "Het bestand is niet gevonden."},
      {"changing all the time", [] { return WisselendeIngang(); }, ""},
      {"an error", [] { return IngangMetFout(EACCES); }, "Het bestand kan niet worden geopend: Toegang geweigerd."},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    fs::remove_all(pad);
    const TIngang ingang = g.ingang();
    const std::string melding = IngangMelding(pad, ingang), reden = IngangReden(ingang);
    EXPECT_EQ(KeerGenoemd(melding, pad), 1u) << melding;
    EXPECT_EQ(KeerGenoemd(reden, pad), 0u) << reden;
    if (!g.reden.empty()) {
      EXPECT_EQ(reden, g.reden);
    }
    // The message with its name taken out.
    std::string zonder = melding;
    const std::size_t p = zonder.find("de naam " + pad);
    if (p != std::string::npos)
      zonder.replace(p, 8 + pad.size(), "deze naam");
    else
      zonder.erase(zonder.find(pad), pad.size() + 1);
    EXPECT_EQ(reden, zonder);
  }
}

// The user's own file whose group the user is not in (root's, as an
// administrator's chown leaves it) is saved through the shared writer as
// through the plain one, that group's rights cut to what everyone else
// has; the program's log says once per file that the group changed,
// however often the file is saved so. Run as the ordinary user (bxlid1),
// with the program's log installed as at the start.
TEST(SharedFile, TheUsersOwnFileOfAGroupTheUserIsNotInIsSavedAndTheLogSaysSoOnce) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  XdgOmgeving omg;
  const std::string map = omg.map("home/aangiften");
  const std::string eigen = map + "/Jansen.E21A", terug = map + "/Jansen.terug", instellingen = map + "/Boedix.ini";
  for (const std::string& pad : {eigen, terug, instellingen}) testfiles::schrijf(pad, "oud");
  // Everything of the test's world is the user's; the files root's group.
  openForOtherUsers(omg.tmp.path());
  ::chown(omg.tmp.path().c_str(), kGewoneGebruiker, kGewoneGroep);
  for (const auto& e : fs::recursive_directory_iterator(omg.tmp.path()))
    ASSERT_EQ(::lchown(e.path().c_str(), kGewoneGebruiker, kGewoneGroep), 0) << e.path();
  for (const std::string& pad : {eigen, terug, instellingen}) {
    ASSERT_EQ(::chown(pad.c_str(), kGewoneGebruiker, 0), 0);
    ASSERT_EQ(::chmod(pad.c_str(), 0660), 0);
  }
  std::string log;
  wtAlg32::GetLogBestandsNaam(log);

  const std::string antwoord = DoeInKind(
      [&]() -> std::string {
        wtAlg32::InstalleerPlatformNotities();
        try {
          SchrijfGedeeldAtomisch(eigen, "eerste");
          // Root's group again (another restore): saved, not said again.
          if (::rename(terug.c_str(), eigen.c_str()) != 0) return "rename";
          SchrijfGedeeldAtomisch(eigen, "tweede");
          platform::writeFileAtomic(instellingen, "[Venster]\r\n");
        } catch (const std::exception& e) {
          return e.what();
        }
        return "W";
      },
      true);
  ASSERT_EQ(antwoord, "W");
  for (const auto& [pad, inhoud] : {std::pair{eigen, "tweede"}, std::pair{instellingen, "[Venster]\r\n"}}) {
    SCOPED_TRACE(pad);
    struct stat na {};
    ASSERT_EQ(::lstat(pad.c_str(), &na), 0);
    EXPECT_EQ(testfiles::lees(pad), inhoud);
    EXPECT_EQ(na.st_gid, kGewoneGroep);
    EXPECT_EQ(na.st_mode & 07777, 0600u);
    EXPECT_EQ(KeerGenoemd(testfiles::lees(log), pad + " is opgeslagen met de groep " + kGewoneGroepNaam + " in plaats van root"), 1u)
        << testfiles::lees(log);
  }
  EXPECT_EQ(KeerGenoemd(testfiles::lees(log), "is opgeslagen met de groep"), 2u) << testfiles::lees(log);
  EXPECT_EQ(std::distance(fs::directory_iterator(map), fs::directory_iterator()), 2) << "a temporary file was left";
}

// A reason stands inside a sentence that ends it ("niet verwijderd: <reden>."):
// none of them ends in a full stop of its own.
TEST(SharedFile, AReasonHasNoFullStopOfItsOwn) {
  TTermijn termijn;
  TempDir tmp;
  const std::string map = tmp.file("Status");
  fs::create_directory(map);
  const std::string pad = map + "/Processing.bpi";
  testfiles::schrijf(pad, "");
  struct stat gezien {};
  ASSERT_EQ(::lstat(pad.c_str(), &gezien), 0);
  std::string locked;
  test_hooks::ZetSlotFout(EWOULDBLOCK);
  EXPECT_FALSE(VerwijderEigen(pad, gezien, locked, termijn));
  test_hooks::ZetSlotFout(EIO);
  std::string kapot;
  EXPECT_FALSE(VerwijderEigen(pad, gezien, kapot, termijn));
  test_hooks::ZetSlotFout(0);
  std::string geenMap;
  EXPECT_FALSE(VerwijderEigen(tmp.file("weg/Processing.bpi"), gezien, geenMap, termijn));
  const std::string redenen[] = {locked, kapot, geenMap, IngangSoort(IngangMetFout(EACCES)),
                                 IngangSoort(IngangMetFout(12345))};
  EXPECT_EQ(locked, "vergrendeld door een ander programma (mogelijk van een andere gebruiker)");
  for (const std::string& reden : redenen) {
    SCOPED_TRACE(reden);
    ASSERT_FALSE(reden.empty());
    EXPECT_NE(reden.back(), '.');
  }
  EXPECT_TRUE(fs::exists(pad));
}

// The shared folders' writer takes the one decision of the atomic writer:
// a colleague's file (65533, in no group) whose ACL lets this user write is
// replaced keeping the colleague's read and write through a named entry;
// where ACLs cannot be set it is refused before anything is made, and the
// look at the entry says so (not replaceable, still writable in place),
// naming the owner. The user's own read-only file is looked at as
// read-only. Run as the ordinary user, by path and in the opened folder.
TEST(SharedFile, AColleaguesFileKeepsItsOwnersRightsThroughTheSharedWriterOrIsRefused) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir tmp;
  if (!acl::Ondersteund(tmp.path().string())) GTEST_SKIP() << "the file system keeps no ACLs";
  const TGebruiker collega{65533, 65533, {65533}};
  const std::vector<acl::Regel> regels = {
      {acl::Eigenaar, 6}, {acl::Gebruiker, 6, kGewoneGebruiker}, {acl::EigenGroep, 4}, {acl::Masker, 6}, {acl::Anderen, 0}};
  int nummer = 0;
  for (const bool inMap : {false, true}) {
    for (const bool zonderAcl : {false, true}) {
      SCOPED_TRACE(std::string(inMap ? "in the opened folder" : "by path") + (zonderAcl ? ", no ACLs" : ""));
      const std::string map = tmp.file("kantoor" + std::to_string(++nummer));
      fs::create_directory(map);
      ASSERT_EQ(::chown(map.c_str(), 0, kGewoneGroep), 0);
      ASSERT_EQ(::chmod(map.c_str(), 02775), 0);
      openForOtherUsers(map);
      const std::string pad = map + "/Gedeeld.ini";
      testfiles::schrijf(pad, "[Algemeen]\r\n");
      ASSERT_EQ(::chown(pad.c_str(), 65533, kGewoneGroep), 0);
      ASSERT_EQ(::chmod(pad.c_str(), 0640), 0);
      ASSERT_EQ(acl::Zet(pad, regels), 0);
      struct stat voor {};
      ASSERT_EQ(::stat(pad.c_str(), &voor), 0);
      const TKindUitkomst kind = InKind(
          [&]() -> std::string {
            if (zonderAcl) platform::test_hooks::failAclCopies(EOPNOTSUPP);
            const TIngang ingang = BekijkIngang(pad);
            std::string uit = std::string(ingang.schrijfbaar ? "s" : "-") + (ingang.vervangbaar ? "v" : "-") + "|" +
                              (ingang.vervangbaar ? "" : IngangMelding(pad, ingang)) + "|";
            try {
              if (inMap) {
                const int fd = ::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                SchrijfGedeeldAtomisch(fd, "Gedeeld.ini", pad, "[Nieuw]\r\n");
                ::close(fd);
              } else {
                SchrijfGedeeldAtomisch(pad, "[Nieuw]\r\n");
              }
              return uit + "W";
            } catch (const platform::EFileWrite& e) {
              return uit + "R" + e.what();
            }
          },
          20, true);
      ASSERT_TRUE(kind.beeindigd) << kind.tekst;
      EXPECT_EQ(WatMag(collega, pad), "rw");
      EXPECT_EQ(std::distance(fs::directory_iterator(map), fs::directory_iterator()), 1) << "a file was left";
      if (!zonderAcl) {
        EXPECT_EQ(kind.tekst, "sv||W");
        EXPECT_EQ(testfiles::lees(pad), "[Nieuw]\r\n");
        struct stat na {};
        ASSERT_EQ(::stat(pad.c_str(), &na), 0);
        EXPECT_EQ(na.st_uid, kGewoneGebruiker);
        EXPECT_EQ(na.st_mode & 07777, 0660u);
        continue;
      }
      const std::string reden = "Het bestand " + pad +
                                " (eigenaar: nummer 65533) wordt niet vervangen: door het opslaan zou deze gebruiker "
                                "de eigenaar worden, en de eigenaar kan zijn rechten op het bestand dan alleen houden "
                                "met toegangsrechten (ACL), die op dit bestandssysteem niet kunnen worden gezet. Laat "
                                "de eigenaar het bestand opslaan.";
      EXPECT_EQ(kind.tekst, "s-|" + reden + "|R" + reden);
      EXPECT_EQ(testfiles::lees(pad), "[Algemeen]\r\n");
      struct stat na {};
      ASSERT_EQ(::stat(pad.c_str(), &na), 0);
      EXPECT_EQ(na.st_ino, voor.st_ino);
      EXPECT_EQ(acl::Lees(pad), regels);
    }
  }
  // The user's own read-only file: looked at as read-only, said so.
  const std::string eigen = tmp.file("kantoor1/Eigen.ini");
  testfiles::schrijf(eigen, "[Algemeen]\r\n");
  ASSERT_EQ(::chown(eigen.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
  ASSERT_EQ(::chmod(eigen.c_str(), 0444), 0);
  const TKindUitkomst kind = InKind(
      [&] {
        const TIngang ingang = BekijkIngang(eigen);
        return std::string(ingang.recht == platform::ReplaceRight::ReadOnly ? "alleen-lezen" : "?") +
               (ingang.schrijfbaar || ingang.vervangbaar ? " schrijfbaar" : "") + "|" + IngangReden(ingang);
      },
      20, true);
  EXPECT_EQ(kind.tekst,
            "alleen-lezen|Het bestand is alleen-lezen; het wordt niet vervangen of gewijzigd. Pas de rechten van het "
            "bestand aan.");
}

// The user's own file with the attribute "append only" (chattr +a, as a
// log may have): written at its end as ever, never replaced or cut short,
// and a refusal names the attribute rather than "access denied". Where
// the file system has no such attribute, or the run cannot set it, there
// is nothing to check.
TEST(SharedFile, AnAppendOnlyFileIsWrittenAtItsEndAndOtherwiseRefusedNamingTheAttribute) {
  TempDir tmp;
  const std::string pad = tmp.file("Boedix.log");
  testfiles::schrijf(pad, "regel 1\n");
  const auto zet = [&](bool aan) {
    const int fd = ::open(pad.c_str(), O_RDONLY | O_CLOEXEC);
    int vlaggen = 0;
    bool gelukt = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &vlaggen) == 0;
    vlaggen = aan ? vlaggen | FS_APPEND_FL : vlaggen & ~FS_APPEND_FL;
    gelukt = gelukt && ::ioctl(fd, FS_IOC_SETFLAGS, &vlaggen) == 0;
    if (fd >= 0) ::close(fd);
    return gelukt;
  };
  if (!zet(true)) GTEST_SKIP() << "the attribute cannot be set here";
  const TIngang ingang = BekijkIngang(pad);
  const std::string reden =
      "Het bestand " + pad +
      " heeft het kenmerk \"alleen toevoegen\" (append-only, chattr +a); het kan daarom niet worden vervangen of "
      "gewijzigd. Laat de beheerder dat kenmerk weghalen (chattr -a).";
  EXPECT_EQ(ingang.recht, platform::ReplaceRight::AppendOnly);
  EXPECT_TRUE(ingang.schrijfbaar);
  EXPECT_FALSE(ingang.vervangbaar);
  {
    TGedeeldBestand log = OpenGedeeld(pad, O_WRONLY | O_APPEND | O_CREAT, 0600);
    EXPECT_TRUE(log) << log.melding;
    if (log) {
      EXPECT_EQ(::write(log.fd, "regel 2\n", 8), 8);
    }
  }
  const TGedeeldBestand kort = OpenGedeeld(pad, O_WRONLY | O_TRUNC, 0600);
  EXPECT_FALSE(kort);
  EXPECT_EQ(kort.melding, reden);
  std::string gezegd;
  try {
    SchrijfGedeeldAtomisch(pad, "vervangen\n");
  } catch (const platform::EFileWrite& e) {
    gezegd = e.what();
  }
  ASSERT_TRUE(zet(false));
  EXPECT_EQ(gezegd, reden);
  EXPECT_EQ(testfiles::lees(pad), "regel 1\nregel 2\n");
}

namespace {

// A file the program looks for by name (the return to convert, a reference
// work's data file) in a colleague's folder that no longer lets the user
// in, reached four ways and shut two ways: the reason names the folder as
// the user reached it, the folder that refuses and its owner; where the
// folder is gone there is no reason, and the caller's "niet gevonden" is
// true. While shared, the file is reachable (no reason). A file the user
// may not read is named with its owner, group and rights. As the user
// (bxgebruiker), in a forked child.
TEST(OnbereikbaarReden, AFileBehindAFolderThatKeepsTheUserOutIsNamedWithTheFolderThatRefuses) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TOvergeslagenRijen overgeslagen;
  for (const geweigerdemap::Geval& g : geweigerdemap::AlleGevallen()) {
    SCOPED_TRACE(g.waarom);
    const geweigerdemap::Scene s(g);
    if (!s.nietHier.empty()) {
      overgeslagen.Rij(g.waarom, s.nietHier);
      continue;
    }
    const std::filesystem::path bestand = s.gebied / "Vorig.E20A";
    std::ofstream(bestand) << "x";
    ASSERT_EQ(::chown(bestand.c_str(), testaccounts::kCollega.uid, testaccounts::kKantoor), 0);
    ASSERT_EQ(::chmod(bestand.c_str(), 0660), 0);
    const auto reden = [&] { return s.AlsGebruiker([&] { return "reden:" + OnbereikbaarReden(s.pad + "/Vorig.E20A"); }); };
    const std::string gedeeld = reden();
    if (gedeeld.rfind("SKIP:", 0) == 0) {
      overgeslagen.Rij(g.waarom, gedeeld.substr(5));
      continue;
    }
    EXPECT_EQ(gedeeld, "reden:") << "while shared";
    s.Weiger();
    const std::string geweigerd = reden();
    if (g.hoe == geweigerdemap::Hoe::Ontbreekt) {
      EXPECT_EQ(geweigerd, "reden:") << "gone: not found is true";
      continue;
    }
    EXPECT_EQ(geweigerd.rfind("reden:Het bestand " + s.pad + "/Vorig.E20A kan niet worden bereikt: ", 0), 0u) << geweigerd;
    EXPECT_EQ(geweigerdemap::Toets(s, geweigerd), "");
  }
  TempDir map;
  openForOtherUsers(map.path());
  const std::filesystem::path dicht = std::filesystem::canonical(map.path()) / "Vorig.E20A";
  std::ofstream(dicht) << "x";
  ASSERT_EQ(::chown(dicht.c_str(), testaccounts::kCollega.uid, testaccounts::kCollega.gid), 0);
  ASSERT_EQ(::chmod(dicht.c_str(), 0600), 0);
  const TKindUitkomst kind = AlsGebruiker(testaccounts::kGebruiker, [&] { return OnbereikbaarReden(dicht.string()); });
  ASSERT_TRUE(kind.beeindigd) << kind.code;
  EXPECT_EQ(kind.tekst.rfind("Het bestand " + dicht.string() + " kan niet worden gelezen: het is van gebruiker bxcollega", 0),
            0u)
      << kind.tekst;
  EXPECT_EQ(OnbereikbaarReden((std::filesystem::canonical(map.path()) / "weg" / "Vorig.E20A").string()), "")
      << "a missing folder on the way: not there";
}

}  // namespace
