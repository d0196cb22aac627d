// The clean-up of what killed saves left under hidden names beside a
// return: it removes only the file it looked at, a killed clean-up leaves
// what the next one knows again, and the old version gets a hidden name of
// its own only where a clean-up could remove it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/atomicfile.h"
#include "platform/filelock.h"
#include "platform/placefile.h"
#include "platform/tempnames.h"
#include "platform/tempnames_p.h"
#include "as_other_user.h"
#include "tempdir.h"

namespace verborgen_namen_test {

const std::string kDoel = "Jansen.E21A";

std::string Lees(const std::string& pad) {
  std::ifstream in(pad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Maak(const std::string& pad, const std::string& inhoud) { std::ofstream(pad, std::ios::binary) << inhoud; }

// The folder's hidden names beside the return, each with its bytes.
std::map<std::string, std::string> Verborgen(const TempDir& map) {
  std::map<std::string, std::string> uit;
  for (const auto& e : std::filesystem::directory_iterator(map.path()))
    if (const std::string naam = e.path().filename().string(); naam[0] == '.') uit[naam] = Lees(e.path().string());
  return uit;
}

// The hidden name the writer gives the file pad bears (its inode's).
std::string EigenNaam(const std::string& pad) {
  struct stat st {};
  if (::stat(pad.c_str(), &st) != 0) return "";
  return platform::ownTempName(kDoel, st);
}

// Another program's file with these bytes renamed onto pad.
void ZetErOnder(const TempDir& map, const std::string& pad, const std::string& inhoud) {
  Maak(map.file("ander"), inhoud);
  ASSERT_EQ(std::rename(map.file("ander").c_str(), pad.c_str()), 0);
}

// The lock (the mark) of the program that has the return open, held while
// this lives.
struct Merk {
  int fd;
  explicit Merk(const std::string& pad) : fd(::open(pad.c_str(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  }
  ~Merk() { ::close(fd); }
};


// What a save killed right before its exchange left (the return under
// the hidden name its inode gives) goes at the next save, while the
// program that has the return open holds its lock, also where the return
// is another user's. What another program renames onto a name in the
// instant between the clean-up's look and its removal (or onto the
// return, whose spare hidden name it was) stays, as does another
// program's link to the return under a hidden name of the same form,
// which is not the name the program gives it.
TEST(HiddenNames, TheCleanUpRemovesOnlyTheFileItLookedAt) {
  enum Wat { VerlatenBestand, ReserveNaam, VreemdeNaam };
  enum Rivaal { Geen, OpDeNaam, OpDeAangifte };
  struct Geval {
    const char* waarom;
    Wat wat;
    Rivaal rivaal;    // another program's rename right before the removal's look
    bool andermans;   // the return is another user's (only as root)
    const char* blijft;  // the hidden name's bytes after the save ("": gone)
  };
  const Geval gevallen[] = {
      {"a killed save's new file, another's file renamed onto its name", VerlatenBestand, OpDeNaam, false,
       "van een ander"},
      {"the return's spare name", ReserveNaam, Geen, false, ""},
      {"the return's spare name, the return another user's", ReserveNaam, Geen, true, ""},
      {"the return's spare name, another's file renamed onto it", ReserveNaam, OpDeNaam, false, "van een ander"},
      {"the return's spare name, another's file renamed onto the return", ReserveNaam, OpDeAangifte, false, "oud"},
      {"another's link to the return under a hidden name not its inode's", VreemdeNaam, Geen, false, "oud"},
  };
  std::string nietGespeeld;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    if (g.andermans && !HasRootPowers()) {
      nietGespeeld += std::string(g.waarom) + ": " + WhyNoRootPowers() + "; ";
      continue;
    }
    TempDir map;
    const std::string doel = map.file(kDoel);
    Maak(doel, "oud");
    if (g.andermans) {
      ASSERT_EQ(::chown(doel.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
    }
    std::string naam;  // the hidden name the case is about
    if (g.wat == VerlatenBestand) {
      platform::test_hooks::abandonAtomicWriteBeforeRename(true);
      platform::writeFileAtomic(doel, "nooit geplaatst");
      platform::test_hooks::abandonAtomicWriteBeforeRename(false);
      ASSERT_EQ(Verborgen(map).size(), 1u);
      naam = Verborgen(map).begin()->first;
    } else {
      naam = g.wat == VreemdeNaam ? "." + kDoel + ".tmpAnder1" : EigenNaam(doel);
      ASSERT_EQ(::link(doel.c_str(), map.file(naam).c_str()), 0);
    }
    const Merk merk(doel);
    platform::test_hooks::beforeStaleRemoval([&](const std::string& weg) {
      if (weg != naam || g.rivaal == Geen) return;
      ZetErOnder(map, g.rivaal == OpDeAangifte ? doel : map.file(naam), "van een ander");
    });
    platform::writeFileAtomic(doel, "nieuw");
    platform::test_hooks::beforeStaleRemoval(nullptr);
    EXPECT_EQ(Lees(doel), "nieuw");
    const auto daarna = Verborgen(map);
    EXPECT_EQ(daarna.size(), *g.blijft ? 1u : 0u);
    EXPECT_EQ(daarna.count(naam) ? daarna.at(naam) : "", g.blijft);
  }
  if (!nietGespeeld.empty()) GTEST_SKIP() << nietGespeeld;
}

// The return's spare hidden name (the name its inode gives, which a save
// gives it right before its exchange, to be known again should it be
// killed right after) goes at the next save only while no other save of
// the return is at work: one whose new file is held under its own hidden
// name may be the one that gave the return that name. That save then
// places its file as ever.
TEST(HiddenNames, TheReturnsSpareNameStaysWhileAnotherSaveOfItIsAtWork) {
  struct Geval {
    const char* waarom;
    bool aanHetWerk;     // another save of the return holds its new file
    const char* blijft;  // the spare name's bytes after the save ("": gone)
  };
  const Geval gevallen[] = {
      {"another save at work, its new file held under its hidden name", true, "oud"},
      {"no other save at work", false, ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TempDir map;
    const std::string doel = map.file(kDoel);
    Maak(doel, "oud");
    const std::string reserve = EigenNaam(doel);
    std::unique_ptr<platform::AtomicFileWriter> andere;
    if (g.aanHetWerk) {
      platform::test_hooks::disableUnnamedTempFiles(true);
      andere = std::make_unique<platform::AtomicFileWriter>(doel);
      platform::test_hooks::disableUnnamedTempFiles(false);
      andere->write("de andere opslag");
    }
    ASSERT_EQ(::link(doel.c_str(), map.file(reserve).c_str()), 0);
    platform::writeFileAtomic(doel, "nieuw");
    EXPECT_EQ(Lees(doel), "nieuw");
    const auto daarna = Verborgen(map);
    EXPECT_EQ(daarna.count(reserve) ? daarna.at(reserve) : "", g.blijft);
    if (andere) {
      EXPECT_NO_THROW(andere->commit());
      EXPECT_EQ(Lees(doel), "de andere opslag");
    }
  }
}

// A clean-up killed between its two removals of what a save killed right
// after its exchange left (the old version under the new file's name and
// under its own): what is left still bears the old version's own name, and
// the next save removes it. Played with the old version's own name listed
// first, which the clean-up must remove last.
TEST(HiddenNames, ACleanUpKilledBetweenTwoRemovalsLeavesWhatTheNextOneKnows) {
  bool gespeeld = false;
  // The folders of earlier tries stay, so that each try's files get other
  // inodes, and so other names.
  std::vector<std::unique_ptr<TempDir>> pogingen;
  for (int poging = 0; poging < 20 && !gespeeld; ++poging) {
    const TempDir& map = *pogingen.emplace_back(std::make_unique<TempDir>());
    const std::string doel = map.file(kDoel);
    // The killed save's state: the new file bears the name, the old
    // version lies under the new file's hidden name and its own.
    Maak(doel, "nieuw");
    Maak(map.file("oud"), "oud");
    const std::string vanNieuw = EigenNaam(doel), vanOud = EigenNaam(map.file("oud"));
    const std::string eerst = poging % 2 ? vanNieuw : vanOud, dan = poging % 2 ? vanOud : vanNieuw;
    ASSERT_EQ(::link(map.file("oud").c_str(), map.file(eerst).c_str()), 0);
    ASSERT_EQ(::link(map.file("oud").c_str(), map.file(dan).c_str()), 0);
    ASSERT_EQ(::unlink(map.file("oud").c_str()), 0);
    std::vector<std::string> volgorde;
    for (const auto& e : std::filesystem::directory_iterator(map.path()))
      volgorde.push_back(e.path().filename().string());
    if (std::find(volgorde.begin(), volgorde.end(), vanOud) > std::find(volgorde.begin(), volgorde.end(), vanNieuw))
      continue;
    gespeeld = true;

    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      int verwijderd = 0;
      platform::test_hooks::beforeStaleRemoval([&](const std::string&) {
        if (++verwijderd == 2) ::_exit(0);
      });
      try {
        platform::writeFileAtomic(doel, "volgende");
      } catch (...) {
      }
      ::_exit(1);  // not killed where it should have been
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Verborgen(map).size(), 1u);
    platform::writeFileAtomic(doel, "daarna");
    EXPECT_EQ(Lees(doel), "daarna");
    EXPECT_EQ(Verborgen(map), (std::map<std::string, std::string>{}));
  }
  EXPECT_TRUE(gespeeld) << "the old version's own name never came first in the folder's listing";
}

// The old version gets the hidden name its inode gives just before the
// exchange only where locks work: without them no clean-up could remove
// it, should the save be killed there.
TEST(HiddenNames, OnAFileSystemWithoutLocksTheOldVersionGetsNoHiddenName) {
  struct Geval {
    const char* waarom;
    int slotFout;  // the locks fail so (0: they work)
    std::size_t voorRuil;  // hidden names in the instant before the exchange
  };
  const Geval gevallen[] = {
      {"locks work: the new file's name and the old version's", 0, 2},
      {"a file system without locks: the new file's name alone", ENOLCK, 1},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TempDir map;
    const std::string doel = map.file(kDoel);
    Maak(doel, "oud");
    std::map<std::string, std::string> voorRuil;
    platform::test_hooks::afterLook([&] { voorRuil = Verborgen(map); });
    platform::test_hooks::failLocks(g.slotFout);
    try {
      platform::AtomicFileWriter schrijver(doel, -1, 0600);
      schrijver.write("nieuw");
      schrijver.replaceOnlyIf([](const struct stat*) {});
      schrijver.commit();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    platform::test_hooks::failLocks(0);
    platform::test_hooks::afterLook(nullptr);
    EXPECT_EQ(voorRuil.size(), g.voorRuil);
    EXPECT_EQ(voorRuil.count(EigenNaam(doel)), 1u) << "the new file's own name";
    EXPECT_EQ(Lees(doel), "nieuw");
    EXPECT_EQ(Verborgen(map), (std::map<std::string, std::string>{}));
  }
}

}  // namespace verborgen_namen_test
