// What the program makes in a folder the office shares is the office's to
// open, read and change; what it makes anywhere else stays the user's
// alone. Every kind of file the program makes in a storage area (the office
// data, a return saved under a new name, a PDF, a send file), made by the
// program's own writer in each kind of folder (the office's 2775 and 2770
// folders; the user's 0700 and 0755 folders; a 0775 folder of the user's
// private group; a sticky 1777 folder), then opened by a colleague. Both are
// real ordinary users in forked children, the tests' own accounts: the
// user bxgebruiker, whose own group has no other member, a member of the
// office's group bxkantoor besides; the colleague bxcollega, in that group
// too: someone else is in it, as in an office. The scene is set up as
// root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/inifile.h"
#include "kantoorsoorten.h"
#include "returndata/records/office.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/koppelingen.h"
#include "tests/support/test_accounts.h"

// Named: the test sources are compiled in batches, and these names are
// common ones.
namespace kantoorbestanden {

namespace fs = std::filesystem;

constexpr uid_t kCollega = 61002;  // bxcollega
constexpr gid_t kKantoor = testaccounts::kKantoor;

using kantoorsoorten::Als;
using kantoorsoorten::MaakThuis;
using kantoorsoorten::Soort;
using kantoorsoorten::Soorten;

struct Map {
  const char* wat;
  bool vanKantoor;
  uid_t eigenaar;  // kGebruiker: the user
  gid_t groep;     // kEigen: the user's own group
  mode_t modus;
};
constexpr uid_t kGebruiker = static_cast<uid_t>(-2);
constexpr gid_t kEigen = static_cast<gid_t>(-2);

const Map kMappen[] = {
    {"the office's 2775 folder, a colleague's", true, kCollega, kKantoor, 02775},
    {"the office's 2770 group folder", true, 0, kKantoor, 02770},
    {"the user's 0700 folder", false, kGebruiker, kEigen, 0700},
    {"the user's 0755 folder", false, kGebruiker, kEigen, 0755},
    {"a 0775 folder of the user's private group", false, kGebruiker, kEigen, 0775},
    {"a sticky 1777 folder", false, 0, 0, 01777},
};

class KantoorBestanden : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own accounts (root) for a user and a colleague";
    // Both in the office group; the user's own group has no one else in it.
    gebruiker = testaccounts::kGebruiker;
    collega = testaccounts::kCollega;
    openForOtherUsers(xdg.tmp.path());
    thuisGebruiker = MaakThuis(xdg.tmp.path(), "thuis-gebruiker", gebruiker.uid, gebruiker.gid);
    thuisCollega = MaakThuis(xdg.tmp.path(), "thuis-collega", collega.uid, collega.gid);
  }

  fs::path MaakMap(const Map& m, const std::string& naam) {
    const fs::path p = xdg.tmp.path() / naam;
    koppelingen::Map(p, m.eigenaar == kGebruiker ? gebruiker.uid : m.eigenaar,
                     m.groep == kEigen ? gebruiker.gid : m.groep, m.modus);
    return p;
  }

  XdgOmgeving xdg;
  TGebruiker gebruiker{}, collega{};
  fs::path thuisGebruiker, thuisCollega;
};

struct Rechten {
  mode_t modus = 0;
  uid_t eigenaar = 0;
  gid_t groep = 0;
};
Rechten RechtenVan(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return {07777 + 1, 0, 0};
  return {st.st_mode & 07777, st.st_uid, st.st_gid};
}

TEST_F(KantoorBestanden, InTheOfficesFoldersTheColleagueOpensAndReplacesElsewhereCannotRead) {
  int map = 0;
  for (const Soort& s : Soorten()) {
    for (const Map& m : kMappen) {
      SCOPED_TRACE(std::string(s.wat) + " in " + m.wat);
      const fs::path folder = MaakMap(m, "map" + std::to_string(++map));
      const fs::path bestand = folder / s.naam;
      ASSERT_EQ(Als(gebruiker, thuisGebruiker, [&] { return s.schrijf(folder, "Kantoor Noord"); }), "");
      const Rechten nieuw = RechtenVan(bestand);
      EXPECT_EQ(nieuw.eigenaar, gebruiker.uid);
      if (!m.vanKantoor) {
        EXPECT_EQ(nieuw.modus, 0600u);
        // The kernel lets the colleague neither read nor write it, and the
        // program's reader cannot read it.
        EXPECT_EQ(WatMag(collega, bestand.string()), "--");
        const std::string gelezen = Als(collega, thuisCollega, [&] { return s.lees(folder); });
        EXPECT_EQ(gelezen.rfind("niet gelezen", 0), 0u) << gelezen;
        continue;
      }
      EXPECT_EQ(nieuw.modus, 0660u);
      EXPECT_EQ(nieuw.groep, kKantoor);
      EXPECT_EQ(WatMag(collega, bestand.string()), "rw");
      const std::string gelezen = Als(collega, thuisCollega, [&] { return s.lees(folder); });
      EXPECT_NE(gelezen.rfind("niet gelezen", 0), 0u) << gelezen;
      if (!s.collegaVervangt) continue;
      // The colleague's own save over it, by the same writer: the office's
      // file stays the office's.
      std::string vraag = s.vraag;
      if (const std::size_t at = vraag.find('@'); at != std::string::npos) vraag.replace(at, 1, bestand.string());
      EXPECT_EQ(Als(collega, thuisCollega, [&] { return s.schrijf(folder, "Kantoor Zuid"); }), vraag);
      const Rechten vervangen = RechtenVan(bestand);
      EXPECT_EQ(vervangen.eigenaar, kCollega);
      EXPECT_EQ(vervangen.modus, 0660u);
      EXPECT_EQ(vervangen.groep, kKantoor);
      EXPECT_EQ(WatMag(gebruiker, bestand.string()), "rw");
    }
  }
}

// The office data the user typed into the office's area, read and changed
// by the colleague through the program's own routines, and the change read
// back by the user; the office data a user wrote before they were the
// office's (0600) are refused to the colleague as a file that cannot be
// read, naming whose it is, not as one that may not be changed, and what
// the colleague had on screen stays; a file of zeros is said to be no
// settings file.
TEST_F(KantoorBestanden, TheOfficeDataAreTheOfficesAndAnUnreadableOneIsSaidToBeUnreadable) {
  const fs::path gebied = MaakMap(kMappen[0], "Erfbelasting");
  const Soort kantoor = Soorten()[0];
  ASSERT_EQ(Als(gebruiker, thuisGebruiker, [&] { return kantoor.schrijf(gebied, "Kantoor Noord"); }), "");
  EXPECT_EQ(Als(collega, thuisCollega,
                [&] {
                  std::string uit = kantoor.lees(gebied);
                  returndata::KantoorGegevens.Naam1 = "Kantoor Zuid";
                  std::string waarom;
                  if (!returndata::SchrijfKantoor(&waarom)) uit += "\n" + waarom;
                  return uit;
                }),
            "Kantoor Noord");
  EXPECT_EQ(Als(gebruiker, thuisGebruiker, [&] { return kantoor.lees(gebied); }), "Kantoor Zuid");

  // The user's private office file from before.
  const fs::path kant = gebied / "Kant2021";
  ASSERT_EQ(::chown(kant.c_str(), gebruiker.uid, gebruiker.gid), 0);
  ASSERT_EQ(::chmod(kant.c_str(), 0600), 0);
  const std::string gezegd = Als(collega, thuisCollega, [&] {
    returndata::KantoorOpslaggebied = gebied.string();
    returndata::WisKantoorgegevens();
    returndata::KantoorGegevens.Naam1 = "Op het scherm";
    const bool gelezen = returndata::LeesKantoor();
    return std::string(gelezen ? "gelezen" : "niet gelezen") + " " + returndata::KantoorGegevens.Naam1;
  });
  EXPECT_EQ(gezegd, "niet gelezen Op het scherm\nbox: De kantoorgegevens konden niet worden gelezen uit " +
                        kant.string() + ":\r\nHet bestand " + kant.string() +
                        " kan niet worden gelezen: het is van gebruiker bxgebruiker, groep bxgebruiker, rechten 0600, en "
                        "deze gebruiker (bxcollega) mag het niet lezen. Vraag de eigenaar of "
                        "de beheerder om leesrechten.");

  // The office's file left as zeros (a power loss), the office's to read:
  // said to be no settings file, and left as it is.
  const std::string nullen(4096, '\0');
  koppelingen::Schrijf(kant, nullen);
  ASSERT_EQ(::chown(kant.c_str(), gebruiker.uid, kKantoor), 0);
  ASSERT_EQ(::chmod(kant.c_str(), 0660), 0);
  const std::string nulGezegd = Als(collega, thuisCollega, [&] {
    returndata::KantoorOpslaggebied = gebied.string();
    returndata::WisKantoorgegevens();
    returndata::KantoorGegevens.Naam1 = "Op het scherm";
    const bool gelezen = returndata::LeesKantoor();
    return std::string(gelezen ? "gelezen" : "niet gelezen") + " " + returndata::KantoorGegevens.Naam1;
  });
  EXPECT_EQ(nulGezegd, "niet gelezen Op het scherm\nbox: De kantoorgegevens konden niet worden gelezen uit " +
                           kant.string() + ":\r\n" + GeenInstellingenMelding(kant.string()));
  EXPECT_EQ(koppelingen::Lees(kant), nullen);
}

}  // namespace kantoorbestanden
