// The last step of a save that looks at what it replaces: the file under
// the name is replaced only as the look saw it, in one step with the
// rename, also when another program renames its file onto the name in
// between; as the ordinary user.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/placefile.h"
#include "as_other_user.h"
#include "tempdir.h"
#include "tests/support/test_accounts.h"

namespace {

std::string InhoudVan(const std::string& pad) {
  std::ifstream in(pad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Schrijf(const std::string& pad, const std::string& inhoud) { std::ofstream(pad, std::ios::binary) << inhoud; }

// The test's folder becomes the ordinary user's (bxlid1 under root).
void VoorDeGebruiker(const TempDir& map) {
  if (::geteuid() != 0) return;
  openForOtherUsers(map.path());
  ASSERT_EQ(::chown(map.path().c_str(), kGewoneGebruiker, kGewoneGroep), 0);
}

}  // namespace

// Another program renames its file onto the name right after the look
// (which accepted what it saw): what the rename would replace is then not
// what was looked at; it is looked at again, refused, and stays. Whether
// the name bore a file at the first look or nothing.
TEST(PlaceNewFile, AFileRenamedOntoTheNameAfterTheLookIsNeverReplaced) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  for (const bool eerderDaar : {true, false}) {
    SCOPED_TRACE(eerderDaar ? "the name bore the return's file" : "the name bore nothing");
    TempDir map;
    VoorDeGebruiker(map);
    const std::string doel = map.file("Jansen.E21A");
    EXPECT_TRUE(asUserWithoutRights([&] {
      if (eerderDaar) Schrijf(doel, "eigen");
      int blikken = 0;
      bool eersteGoed = false;
      bool geweigerd = false;
      try {
        platform::AtomicFileWriter schrijver(doel, -1, 0600);
        schrijver.write("nieuw");
        schrijver.replaceOnlyIf([&](const struct stat* onder) {
          if (++blikken > 1) throw std::runtime_error("een ander bestand");
          eersteGoed = eerderDaar ? onder != nullptr : onder == nullptr;
          Schrijf(map.file("ander"), "van de ander");
          if (std::rename(map.file("ander").c_str(), doel.c_str()) != 0) throw std::logic_error("rename");
        });
        schrijver.commit();
      } catch (const std::runtime_error&) {
        geweigerd = true;
      }
      const bool goed = eersteGoed && geweigerd && blikken == 2 && InhoudVan(doel) == "van de ander";
      const auto aantal = std::distance(std::filesystem::directory_iterator(map.path()), {});
      if (!goed || aantal != 1)
        std::fprintf(stderr, "blikken %d, geweigerd %d, inhoud '%s', %ld entries\n", blikken, geweigerd,
                     InhoudVan(doel).c_str(), static_cast<long>(aantal));
      return goed && aantal == 1;
    }));
  }
}

// The look accepts: the file it saw is replaced, the new one bears the
// name, and nothing else is left in the folder; a look that refuses
// leaves the file and no new one.
TEST(PlaceNewFile, WhatTheLookAcceptsIsReplacedAndWhatItRefusesStays) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  for (const bool aanvaard : {true, false}) {
    SCOPED_TRACE(aanvaard ? "accepted" : "refused");
    TempDir map;
    VoorDeGebruiker(map);
    const std::string doel = map.file("Jansen.E21A");
    EXPECT_TRUE(asUserWithoutRights([&] {
      Schrijf(doel, "eigen");
      struct stat gezien {};
      if (::stat(doel.c_str(), &gezien) != 0) return false;
      bool zelfde = false;
      bool geweigerd = false;
      try {
        platform::AtomicFileWriter schrijver(doel, -1, 0600);
        schrijver.write("nieuw");
        schrijver.replaceOnlyIf([&](const struct stat* onder) {
          zelfde = onder && onder->st_ino == gezien.st_ino && onder->st_dev == gezien.st_dev;
          if (!aanvaard) throw std::runtime_error("geweigerd");
        });
        schrijver.commit();
      } catch (const std::runtime_error&) {
        geweigerd = true;
      }
      const auto aantal = std::distance(std::filesystem::directory_iterator(map.path()), {});
      return zelfde && geweigerd != aanvaard && InhoudVan(doel) == (aanvaard ? "nieuw" : "eigen") && aantal == 1;
    }));
  }
}

namespace {

// The folder's entries, each with its bytes.
std::map<std::string, std::string> Inhoud(const TempDir& map) {
  std::map<std::string, std::string> uit;
  for (const auto& e : std::filesystem::directory_iterator(map.path()))
    uit[e.path().filename().string()] = InhoudVan(e.path().string());
  return uit;
}

// Another program's rename of a file with these bytes onto pad.
void ZetOnder(const TempDir& map, const std::string& pad, const std::string& inhoud) {
  const std::string ander = map.file("ander");
  Schrijf(ander, inhoud);
  if (std::rename(ander.c_str(), pad.c_str()) != 0) throw std::logic_error("rename");
}

// The save of a return that may replace only the file it read: the first
// look accepts it and a rival comes onto the name at once; the second file
// comes in the instant between the exchange and the exchange back (or the
// save is killed there). Later looks refuse what they see.
void SlaOpMetTweeRivalen(const TempDir& map, const std::string& doel, bool doodNaRuil) {
  int blikken = 0;
  platform::AtomicFileWriter schrijver(doel, -1, 0600);
  schrijver.write("nieuw");
  schrijver.replaceOnlyIf([&](const struct stat*) {
    if (++blikken > 1) throw std::runtime_error("een ander bestand");
    ZetOnder(map, doel, "eerste rivaal");
    platform::test_hooks::afterExchange([&] {
      ZetOnder(map, doel, "tweede rivaal");
      if (doodNaRuil) ::_exit(0);
    });
  });
  schrijver.commit();
}

}  // namespace

// Two files of other programs come onto the name in the rename step, the
// second between the exchange and the exchange back: the new file is gone
// with the name, the second file lies under the hidden name. Both stay, and
// the error says where the second lies.
TEST(PlaceNewFile, TwoRivalsInTheRenameStepBothStayAndTheErrorSaysWhere) {
  TempDir map;
  const std::string doel = map.file("Jansen.E21A");
  Schrijf(doel, "eigen");
  std::string melding;
  try {
    SlaOpMetTweeRivalen(map, doel, false);
  } catch (const platform::EFileWrite& e) {
    melding = e.what();
  }
  const auto inhoud = Inhoud(map);
  ASSERT_EQ(inhoud.size(), 2u);
  EXPECT_EQ(inhoud.at("Jansen.E21A"), "eerste rivaal");
  const auto verborgen = std::find_if(inhoud.begin(), inhoud.end(), [](const auto& e) { return e.first[0] == '.'; });
  ASSERT_NE(verborgen, inhoud.end());
  EXPECT_EQ(verborgen->second, "tweede rivaal");
  EXPECT_NE(melding.find(map.file(verborgen->first)), std::string::npos) << melding;
  EXPECT_NE(melding.find("is daar gelaten"), std::string::npos) << melding;
}

// A save killed in that very instant, and the next save of the return
// (which refuses the file now under the name as not the one it read): the
// first rival, left under the killed save's hidden name, is no file of the
// program's and stays, as does the second.
TEST(PlaceNewFile, AKillInTheRenameStepLeavesBothRivalsToTheNextSave) {
  TempDir map;
  const std::string doel = map.file("Jansen.E21A");
  Schrijf(doel, "eigen");
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    try {
      SlaOpMetTweeRivalen(map, doel, true);
    } catch (...) {
    }
    ::_exit(1);  // not killed where it should have been
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  EXPECT_THROW(
      {
        platform::AtomicFileWriter schrijver(doel, -1, 0600);
        schrijver.write("volgende");
        schrijver.replaceOnlyIf([](const struct stat*) { throw std::runtime_error("vervangen"); });
        schrijver.commit();
      },
      std::runtime_error);
  std::multiset<std::string> bytes;
  for (const auto& [naam, wat] : Inhoud(map)) bytes.insert(wat);
  EXPECT_EQ(bytes, (std::multiset<std::string>{"eerste rivaal", "tweede rivaal"}));
  EXPECT_EQ(InhoudVan(doel), "tweede rivaal");
}

// Another program's file renamed onto the new file's hidden name while the
// look runs, the look then refusing: the save removes nothing of it.
TEST(PlaceNewFile, ARefusedSaveRemovesOnlyTheFileItMade) {
  TempDir map;
  const std::string doel = map.file("Jansen.E21A");
  Schrijf(doel, "eigen");
  EXPECT_THROW(
      {
        platform::AtomicFileWriter schrijver(doel, -1, 0600);
        schrijver.write("nieuw");
        schrijver.replaceOnlyIf([&](const struct stat*) {
          for (const auto& [naam, wat] : Inhoud(map))
            if (naam[0] == '.') ZetOnder(map, map.file(naam), "van de ander");
          throw std::runtime_error("geweigerd");
        });
        schrijver.commit();
      },
      std::runtime_error);
  std::multiset<std::string> bytes;
  for (const auto& [naam, wat] : Inhoud(map)) bytes.insert(wat);
  EXPECT_EQ(bytes, (std::multiset<std::string>{"eigen", "van de ander"}));
}

namespace {

// The folder's entries with their bytes, sorted, the hidden names the
// writer gives ("verborgen") told from the named one ('vreemd').
std::string Beschrijf(const TempDir& map, const std::string& vreemd) {
  std::multiset<std::string> uit;
  for (const auto& [naam, wat] : Inhoud(map)) {
    const bool verborgen = naam.rfind(".Jansen.E21A.tmp", 0) == 0 && naam != vreemd;
    uit.insert((verborgen ? std::string("verborgen") : naam) + "=" + wat);
  }
  std::string tekst;
  for (const std::string& e : uit) tekst += e + ";";
  return tekst;
}

// A save of the return that accepts what bears the name.
void SlaOp(const std::string& doel, const std::string& inhoud) {
  platform::AtomicFileWriter schrijver(doel, -1, 0600);
  schrijver.write(inhoud);
  schrijver.replaceOnlyIf([](const struct stat*) {});
  schrijver.commit();
}

}  // namespace

// A save killed in its rename step (as by kill -9), right before or right
// after the exchange, and the next save of the return, as the user:
// nothing the killed save left under a hidden name stays - before the
// exchange the return bears a spare hidden name, after it the old version
// lies under the name the new file's inode gave -, also where the
// program's mark of the open return held the old file, where the next
// program's mark holds the return through its save, and where another
// save's clean-up ran in the instant before the exchange; a file under a
// hidden name of the same form that the program did not make stays.
TEST(PlaceNewFile, WhatASaveKilledInTheRenameStepLeftGoesAtTheNextSaveAndNothingElse) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  struct Geval {
    const char* wat;
    bool naRuil;      // killed right after the exchange (else right before it)
    bool merk;        // the open return's mark holds the old file
    bool merkDaarna;  // the next program's mark holds the return through the next save
    bool opschoning;  // another save's clean-up runs right before the exchange
    const char* gelaten;
  };
  const Geval gevallen[] = {
      {"killed right before the exchange", false, false, false, false,
       ".Jansen.E21A.tmpAnder1=van een ander;Jansen.E21A=oud;verborgen=nieuw;verborgen=oud;"},
      {"killed right before the exchange, the next program's mark on the return", false, false, true, false,
       ".Jansen.E21A.tmpAnder1=van een ander;Jansen.E21A=oud;verborgen=nieuw;verborgen=oud;"},
      {"killed right after the exchange", true, false, false, false,
       ".Jansen.E21A.tmpAnder1=van een ander;Jansen.E21A=nieuw;verborgen=oud;verborgen=oud;"},
      {"killed right after the exchange, the open return's mark on the old file", true, true, false, false,
       ".Jansen.E21A.tmpAnder1=van een ander;Jansen.E21A=nieuw;verborgen=oud;verborgen=oud;"},
      {"killed right after the exchange, the next program's mark on the return", true, false, true, false,
       ".Jansen.E21A.tmpAnder1=van een ander;Jansen.E21A=nieuw;verborgen=oud;verborgen=oud;"},
      {"killed right after the exchange, another save's clean-up right before it", true, false, false, true,
       ".Jansen.E21A.tmpAnder1=van een ander;Jansen.E21A=nieuw;verborgen=oud;verborgen=oud;"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    TempDir map;
    openForOtherUsers(map.path());
    ASSERT_EQ(::chown(map.path().c_str(), testaccounts::kGebruiker.uid, testaccounts::kGebruiker.gid), 0);
    const std::string doel = map.file("Jansen.E21A");
    const std::string vreemd = ".Jansen.E21A.tmpAnder1";
    const TKindUitkomst kind = AlsGebruiker(testaccounts::kGebruiker, [&]() -> std::string {
      Schrijf(doel, "oud");
      Schrijf(map.file(vreemd), "van een ander");
      const pid_t gedood = ::fork();
      if (gedood < 0) return "geen fork";
      if (gedood == 0) {
        if (g.merk) {
          const int merk = ::open(doel.c_str(), O_RDONLY | O_CLOEXEC);
          if (merk < 0 || ::flock(merk, LOCK_EX | LOCK_NB) != 0) ::_exit(2);
        }
        const auto dood = [] { ::_exit(0); };
        if (g.naRuil)
          platform::test_hooks::afterExchange(dood);
        else
          platform::test_hooks::afterLook(dood);
        // Another program's save of the return that makes its writer (and
        // so cleans up) and then gives up.
        if (g.opschoning) platform::test_hooks::afterLook([&] { platform::AtomicFileWriter ander(doel, -1, 0600); });
        try {
          SlaOp(doel, "nieuw");
        } catch (...) {
        }
        ::_exit(1);  // not killed where it should have been
      }
      int status = 0;
      if (::waitpid(gedood, &status, 0) != gedood || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "niet gedood waar het moest";
      const std::string gelaten = Beschrijf(map, vreemd);
      // The next program marks the return it opens; the mark holds that
      // file until the save has ended.
      const int merk = g.merkDaarna ? ::open(doel.c_str(), O_RDONLY | O_CLOEXEC) : -1;
      if (g.merkDaarna && (merk < 0 || ::flock(merk, LOCK_EX | LOCK_NB) != 0)) return "geen merk";
      SlaOp(doel, "volgende");
      const std::string daarna = Beschrijf(map, vreemd);
      if (merk >= 0) ::close(merk);
      return gelaten + " | " + daarna;
    });
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    EXPECT_EQ(kind.tekst, std::string(g.gelaten) + " | .Jansen.E21A.tmpAnder1=van een ander;Jansen.E21A=volgende;");
  }
}
