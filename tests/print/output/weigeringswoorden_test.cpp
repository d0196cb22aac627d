// The words of a refusal as the user meets them, through the real readers
// and the real area routine: each names what it refused and who else may
// write there. The user's part runs as the tests' own user (bxgebruiker) in
// a forked child; the scenes are set up as root, the office's group is the
// tests' own bxkantoor (bxgebruiker and bxcollega). The words are written out
// here, not made with the routines under test.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "afdruk_fixture.h"
#include "foundation/sharedfile.h"
#include "platform/areafolder.h"
#include "acl.h"
#include "ingangen.h"
#include "koppelingen.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/test_accounts.h"

namespace {

namespace fs = std::filesystem;
using namespace koppelingen;


const std::string kNietGevolgd =
    ") wordt niet gevolgd: een andere gebruiker kan die daar hebben neergezet of vervangen.";
const std::string kNietsGemaakt = " Er is niets gemaakt of gewijzigd. Verwijder de koppeling of kies een andere naam.";

class WeigeringsWoorden : public AfdrukTest {
 protected:
  void SetUp() override {
    AfdrukTest::SetUp();
    PrinterBestandsnaam = "Boedix2021.prs";
  }
};

// The print settings beside the user's documents, reached through the
// user's own link ~/Documenten: the link is refused for who else may write
// in the home, and the box says so, not that the (missing) file could not
// be opened.
TEST_F(WeigeringsWoorden, TheUsersOwnLinkRefusedOnTheWayToThePrintSettingsIsNamedWithWhoElseMayWrite) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own office group (root) for the ordinary user's scene";
  struct Geval {
    const char* waarom;
    std::function<bool(const fs::path& thuis)> zet;  // false: the machine cannot set it
    std::string wie;  // who else may write in the home, as the box says it
    const char* overslaan;
  };
  const std::vector<Geval> gevallen = {
      {"a home with a named ACL entry that lets another account write",
       [](const fs::path& thuis) {
         return acl::Zet(thuis.string(), {{acl::Eigenaar, 7},
                                          {acl::Gebruiker, 7, kCollega},
                                          {acl::EigenGroep, 0},
                                          {acl::Masker, 7},
                                          {acl::Anderen, 0}}) == 0;
       },
       " In de map waarin deze staat mag gebruiker nummer 4242 via een ACL-regel schrijven.",
       "this file system keeps no ACLs"},
      {"a home whose group has other members",
       [](const fs::path& thuis) {
         return ::chown(thuis.c_str(), testaccounts::kGebruiker.uid, testaccounts::kKantoor) == 0 &&
                ::chmod(thuis.c_str(), 0770) == 0;
       },
       " In de map waarin deze staat mag de groep bxkantoor schrijven, waarin ook gebruiker bxcollega zit.", ""},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Scene s(02775);
    ASSERT_TRUE(MetTestaccounts(s));
    const fs::path echt = s.thuis / "echt";
    Map(echt / "Morvane" / "2021", testaccounts::kGebruiker.uid, testaccounts::kGebruiker.uid, 0700);
    const fs::path documenten = s.thuis / "Documenten";
    Koppeling(documenten, echt, testaccounts::kGebruiker.uid);
    if (!g.zet(s.thuis)) {
      overgeslagen.Rij(g.waarom, g.overslaan);
      continue;
    }
    PrinterMap = (documenten / "Morvane" / "2021").string() + "/";
    const TKindUitkomst kind = AlsGebruiker(
        testaccounts::kGebruiker,
        [&] {
          berichten.service.clear();
          PrinterInstellingen.LinkerM = 3;
          WinPrinterLees();
          std::string uit = "LinkerM " + std::to_string(PrinterInstellingen.LinkerM) + "\n";
          for (const auto& c : berichten.service.calls()) uit += c.text + "\n";
          return uit;
        });
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    EXPECT_EQ(kind.tekst, "LinkerM 3\nFout bij inlezen afdrukinstellingen:\r\nHet bestand " + documenten.string() +
                              "/Morvane/2021/Boedix2021.prs kan niet worden bereikt: De koppeling (symbolische link) " +
                              documenten.string() + " (eigenaar: bxgebruiker" + kNietGevolgd + g.wie + kNietsGemaakt +
                              "\n");
    EXPECT_TRUE(IsKoppelingNaar(documenten, echt));
    EXPECT_EQ(Ingangen(echt / "Morvane" / "2021"), 0u);
  }
}

// A folder the program makes in the office's area: where it cannot be
// made, the folder on the way that refused is named with its owner, group
// and rights; a colleague's file in a folder's place with its owner. The
// same words by the area routine and by the sending code's own folders.
TEST_F(WeigeringsWoorden, AFolderThatCannotBeMadeNamesTheFolderThatRefusedAndItsOwner) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own office group (root)";
  Scene s(02775);
  ASSERT_TRUE(MetTestaccounts(s));
  const fs::path verzenden = s.kantoor / "Verzenden";
  Map(verzenden, kCollega, testaccounts::kKantoor, 02755);
  const fs::path uit = s.kantoor / "Uit";
  Schrijf(uit, "van de collega");
  (void)::chown(uit.c_str(), kCollega, testaccounts::kKantoor);
  (void)::chmod(uit.c_str(), 0644);
  const std::string geenRecht = " kon niet worden aangemaakt: Toegang geweigerd. Deze gebruiker (bxgebruiker) mag geen "
                                "map maken in de map " + verzenden.string() + " (eigenaar: nummer 4242, groep: bxkantoor, "
                                "rechten: 2755). Vraag de eigenaar of de beheerder om rechten, of kies een "
                                "andere map.";
  const std::string bestand =
      "Onder de naam " + uit.string() + " staat een bestand (eigenaar: nummer 4242) en geen map; er is niets gemaakt.";
  struct Geval {
    const char* waarom;
    std::function<std::string()> doe;
    std::string verwacht;
  };
  const auto gebied = [](const fs::path& pad) {
    return [pad] {
      platform::AreaFailure waarom;
      if (platform::checkAreaFolder(pad.string(), true, platform::AreaNeed::Write, &waarom)) return std::string("gemaakt");
      return platform::areaFailureText(waarom, pad.string());
    };
  };
  const std::vector<Geval> gevallen = {
      {"the area routine, a missing folder under a colleague's 2755 folder", gebied(verzenden / "EDIfact"),
       "De map " + (verzenden / "EDIfact").string() + geenRecht},
      {"the area routine, two missing folders under it: the first is named", gebied(verzenden / "EDIfact" / "2021"),
       "De map " + (verzenden / "EDIfact" / "2021").string() + geenRecht},
      {"the area routine, a colleague's file in place of a folder on the way", gebied(uit / "EDIfact"),
       "De map " + (uit / "EDIfact").string() + " kan niet worden gebruikt: " + bestand},
      {"the sending code's own folders below the area",
       [&] { return OpenSubmappen(s.kantoor.string(), "Verzenden/EDIfact", true).melding; },
       "De map " + (verzenden / "EDIfact").string() + geenRecht},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const TKindUitkomst kind = AlsGebruiker(testaccounts::kGebruiker, g.doe);
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    EXPECT_EQ(kind.tekst, g.verwacht);
  }
  EXPECT_EQ(Ingangen(verzenden), 0u);
  EXPECT_EQ(Lees(uit), "van de collega");
}

}  // namespace
