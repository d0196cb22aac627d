// A file or folder that the colleagues of one office share comes into being
// whole: whoever looks at its name finds nothing, or it with the rights and
// group it keeps. Two colleagues make it at the same moment (two sends into
// an empty sending area): the maker is held right after making it, before
// it has its rights, and the other looks exactly then. With a umask that
// leaves 0640 the other was refused ("mag door deze gebruiker niet worden
// gewijzigd") and the send taken back; now the other makes it, and the
// maker, going on, uses the other's.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/lockfile.h"
#include "foundation/sharedfile.h"
#include "platform/folders.h"
#include "platform/ownedfd.h"
#include "platform/atomicfile.h"
#include "platform/whomaywrite.h"
#include "tests/support/als_gebruiker.h"
#include "tests/support/as_other_user.h"
#include "tests/support/kindmetsein.h"
#include "tests/support/tempdir.h"
#include "tests/support/test_accounts.h"

namespace {

namespace fs = std::filesystem;

// What the office shares in a sending area, made as a send makes it.
enum class Soort {
  Wachtrij,  // the queue's lock file Waiting.inf, as the queue opens it (OpenGedeeld with O_CREAT)
  Slot,      // a lock beside a shared settings file (OpenSlotBestandIn)
  Map,       // the folder "Status" (OpenSubmappen), and the queue's lock file in it
  LegeMap,   // the folder "Status" alone: the one who makes it puts nothing in it yet
};

const char* Naam(Soort s) {
  switch (s) {
    case Soort::Wachtrij: return "the queue's lock file";
    case Soort::Slot: return "a lock beside shared settings";
    case Soort::Map: return "the folder Status";
    case Soort::LegeMap: return "the folder Status, left empty";
  }
  return "";
}

// A file as a colleague holds it: its mode, group, whether the descriptor
// may write (a network file system's lock needs that) and its inode, so
// the two colleagues' answers are equal only when both use one file.
std::string Beschrijf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return "fstat mislukt";
  char modus[8];
  std::snprintf(modus, sizeof modus, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  const int toegang = ::fcntl(fd, F_GETFL) & O_ACCMODE;
  return std::string(modus) + " " + platform::groupName(st.st_gid) + (toegang == O_RDONLY ? " lezen" : " schrijven") +
         " ino=" + std::to_string(st.st_ino);
}

// What a send does in the area, as the user this process is: "geweigerd:
// <melding>" where it is refused.
std::string Maak(Soort soort, const std::string& gebied) {
  switch (soort) {
    case Soort::Wachtrij: {
      const TGedeeldBestand f = OpenGedeeld(gebied + "/Waiting.inf", O_WRONLY | O_APPEND | O_CREAT, 0660,
                                            TEigendom::OokVanAnderen);
      return f ? Beschrijf(f.fd) : "geweigerd: " + f.melding;
    }
    case Soort::Slot: {
      const TGedeeldeMap map = OpenSubmappen(gebied, {}, false);
      if (!map) return "geweigerd: " + map.melding;
      TTermijn termijn;
      const TSlotOpening o =
          OpenSlotBestandIn(TSlotMap{map.fd, false}, "TVM.INI.lock", 0660, TEigendom::OokVanAnderen, termijn);
      if (o.fd < 0) return "geweigerd: " + IngangMelding(gebied + "/TVM.INI.lock", o.ingang);
      const platform::OwnedFd slot{o.fd};
      return Beschrijf(slot.fd);
    }
    case Soort::Map: {
      const TGedeeldeMap map = OpenSubmappen(gebied, "Status/", true);
      if (!map) return "geweigerd: " + map.melding;
      const TGedeeldBestand f = OpenGedeeld(map.fd, "Waiting.inf", gebied + "/Status/Waiting.inf",
                                            O_RDWR | O_CREAT, 0660, TEigendom::OokVanAnderen);
      return "map " + Beschrijf(map.fd) + "; " + (f ? Beschrijf(f.fd) : "geweigerd: " + f.melding);
    }
    case Soort::LegeMap: {
      const TGedeeldeMap map = OpenSubmappen(gebied, "Status/", true);
      return map ? "map " + Beschrijf(map.fd) : "geweigerd: " + map.melding;
    }
  }
  return "";
}

// What is to be found in the area besides what the two made: a hidden name
// the making left behind would show here.
std::vector<std::string> Inhoud(const fs::path& map) {
  std::vector<std::string> namen;
  for (const auto& e : fs::recursive_directory_iterator(map)) namen.push_back(fs::relative(e.path(), map).string());
  std::sort(namen.begin(), namen.end());
  return namen;
}

}  // namespace

// Class: every file and folder a send makes where the office shares it.
// Table: each of them × which colleague makes it and is held between its
// making and its rights (both orders) × the file system's way of making it
// aside (unnamed, or under a hidden name where it has no unnamed files) ×
// the office folder 2770 or 2370. The other colleague, looking exactly
// then, is never refused: it makes the thing itself, with the rights and
// group it keeps, and the maker uses that one (a folder also while it is
// still empty: the maker's own never replaces it). Nothing else is left.
TEST(WholeSharedFile, AColleagueLookingWhileTheOtherMakesItIsNeverRefusedAndBothUseOne) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  struct Wie {
    const char* naam;
    const TGebruiker* maker;
    const TGebruiker* kijker;
  };
  const Wie wies[] = {{"the user makes, the colleague looks", &testaccounts::kGebruiker, &testaccounts::kCollega},
                      {"the colleague makes, the user looks", &testaccounts::kCollega, &testaccounts::kGebruiker}};
  for (const Soort soort : {Soort::Wachtrij, Soort::Slot, Soort::Map, Soort::LegeMap})
    for (const Wie& wie : wies)
      for (const bool verborgen : {false, true})
        for (const mode_t mapModus : {02770u, 02370u}) {
          SCOPED_TRACE(std::string(Naam(soort)) + ", " + wie.naam + (verborgen ? ", under a hidden name" : ", unnamed") +
                       ", office folder " + (mapModus == 02770u ? "2770" : "2370"));
          TempDir tmp;
          openForOtherUsers(tmp.path());
          const fs::path gebied = tmp.path() / "verzenden";
          fs::create_directory(gebied);
          ASSERT_EQ(::chown(gebied.c_str(), 0, testaccounts::kKantoor), 0);
          ASSERT_EQ(::chmod(gebied.c_str(), mapModus), 0);
          // Each as a colleague whose umask leaves the group only reading.
          const auto alsCollega = [&](const TGebruiker& g) {
            if (!WordGebruiker(g)) ::_exit(4);
            ::umask(027);
            platform::test_hooks::disableUnnamedTempFiles(verborgen);
          };
          TKindMetSein maker(
              [&](const TKindMetSein::Sein& sein) {
                alsCollega(*wie.maker);
                bool gehouden = false;
                platform::test_hooks::beforeNewRights([&](const std::string&) {
                  if (!std::exchange(gehouden, true)) sein();
                });
                const std::string uit = Maak(soort, gebied.string());
                return std::string(gehouden ? "" : "niet gehouden: ") + uit;
              },
              20);
          ASSERT_TRUE(maker.Bereikt());
          const TKindUitkomst kijker = InKind(
              [&] {
                alsCollega(*wie.kijker);
                return Maak(soort, gebied.string());
              },
              20);
          maker.Verder();
          const TKindUitkomst gemaakt = maker.Uitkomst();
          ASSERT_TRUE(kijker.beeindigd) << kijker.tekst;
          ASSERT_TRUE(gemaakt.beeindigd) << gemaakt.tekst;
          const std::string bestand = "0660 bxkantoor schrijven ino=";
          const bool map = soort == Soort::Map || soort == Soort::LegeMap;
          const std::string verwacht = map ? "map 2770 bxkantoor " : bestand;
          EXPECT_EQ(kijker.tekst.rfind(verwacht, 0), 0u) << kijker.tekst;
          if (soort == Soort::Map) {
            EXPECT_NE(kijker.tekst.find("; " + bestand), std::string::npos) << kijker.tekst;
          }
          EXPECT_EQ(gemaakt.tekst, kijker.tekst);
          const std::string naam = soort == Soort::Slot ? "TVM.INI.lock" : "Waiting.inf";
          const std::vector<std::string> gebleven =
              soort == Soort::Map       ? std::vector<std::string>{"Status", "Status/Waiting.inf"}
              : soort == Soort::LegeMap ? std::vector<std::string>{"Status"}
                                        : std::vector<std::string>{naam};
          EXPECT_EQ(Inhoud(gebied), gebleven);
        }
}

// Alone, every way gives the file its rights before its name: the rights
// and group of the office folder's rule, whatever the umask, and the
// descriptor as asked (appending where asked). The file system without
// either way is not had here; there the file is made under its name.
TEST(WholeSharedFile, MadeAloneItBearsItsNameWithTheRulesRightsAndNothingBeside) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  for (const bool verborgen : {false, true}) {
    SCOPED_TRACE(verborgen ? "under a hidden name" : "unnamed");
    TempDir tmp;
    openForOtherUsers(tmp.path());
    const fs::path gebied = tmp.path() / "verzenden";
    fs::create_directory(gebied);
    ASSERT_EQ(::chown(gebied.c_str(), 0, testaccounts::kKantoor), 0);
    ASSERT_EQ(::chmod(gebied.c_str(), 0770), 0);
    const TKindUitkomst kind = AlsGebruiker(testaccounts::kCollega, [&]() -> std::string {
      ::umask(077);
      platform::test_hooks::disableUnnamedTempFiles(verborgen);
      const platform::OwnedFd map{::open(gebied.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
      std::string seen;
      platform::test_hooks::beforeNewRights([&](const std::string& naam) {
        struct stat st {};
        seen += ::fstatat(map.fd, naam.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? "zichtbaar " : "";
      });
      const platform::OwnedFd fd{platform::makeWholeFileAt(map.fd, "Waiting.inf", O_WRONLY | O_APPEND, 0660)};
      if (fd.fd < 0) return "niet gemaakt: " + std::to_string(errno);
      const int fl = ::fcntl(fd.fd, F_GETFL);
      platform::test_hooks::beforeNewRights({});
      const platform::OwnedFd tweede{platform::makeWholeFileAt(map.fd, "Waiting.inf", O_WRONLY, 0660)};
      const std::string gemaakt = Beschrijf(fd.fd);
      return seen + gemaakt.substr(0, gemaakt.find(" ino=")) + ((fl & O_APPEND) ? " aan het eind" : "") +
             (tweede.fd < 0 && errno == EEXIST ? ", tweede: bestaat" : ", tweede gemaakt");
    });
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    EXPECT_EQ(kind.tekst, "0660 bxkantoor schrijven aan het eind, tweede: bestaat");
    EXPECT_EQ(Inhoud(gebied), std::vector<std::string>{"Waiting.inf"});
  }
}
