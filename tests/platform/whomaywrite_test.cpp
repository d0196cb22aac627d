// Who but the user may write in a folder, asked of people: a folder of the
// user's own private group (0775, as the usergroups umask makes it) is the
// user's alone; a group with someone else in it, everyone, another owner,
// or an ACL entry for another user or for a group with someone else in it
// is others; a group the user database cannot tell about counts as
// others, named. And whether a folder is one the office shares: by its
// group where that share was chosen, by its default ACL, or by its owner
// who shares it with the user by ACL entries. Asked as the tests' own
// accounts in a forked child; the folders are set up as root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/whomaywrite.h"
#include "acl.h"
#include "koppelingen.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/test_accounts.h"

namespace {

namespace fs = std::filesystem;
namespace ta = testaccounts;
using acl::Regel;

constexpr gid_t kOnbekendeGroep = 4243;  // no entry in the group list

TEST(WhoMayWrite, AFolderIsOthersOnlyWhereSomeoneElseMayWriteInIt) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const uid_t u = ta::kGebruiker.uid;
  const gid_t eigen = ta::kGebruiker.gid;
  const uid_t collega = ta::kCollega.uid;
  TempDir dir;
  const bool metAcl = acl::Ondersteund(dir.path().string());
  enum Antwoord : char { Eigen = 'E', Anderen = 'A', Onbekend = 'O', Overgeslagen = '-' };
  struct Geval {
    std::string waarom;
    uid_t eigenaar;
    gid_t groep;
    mode_t modus;
    std::vector<Regel> regels;  // empty: no ACL
    bool onleesbaar;            // the user database cannot read the group's members (test seam)
    Antwoord verwacht;
    bool overslaan = false;     // the file system keeps no ACLs
  };
  const std::vector<Geval> gevallen = {
      {"the user's 0775 folder of the user's private group", u, eigen, 0775, {}, false, Eigen},
      {"the user's 2775 folder of the user's private group", u, eigen, 02775, {}, false, Eigen},
      {"the user's 0755 folder", u, eigen, 0755, {}, false, Eigen},
      {"root's 0755 folder", 0, 0, 0755, {}, false, Eigen},
      {"root's 0775 folder of root's group: root counts as the user", 0, 0, 0775, {}, false, Eigen},
      {"the user's 0775 folder of a group that is others' own group", u, ta::kMedewerkers, 0775, {}, false, Anderen},
      {"the user's 0775 folder of a group that lists another member", u, ta::kKantoor, 0775, {}, false, Anderen},
      {"the user's 0775 folder of a group that lists only the user", u, ta::kAlleen, 0775, {}, false, Eigen},
      {"the user's 0775 folder of a group the database has no entry for", u, kOnbekendeGroep, 0775, {}, false,
       Onbekend},
      {"the user's 0775 folder of the private group whose members cannot be read", u, eigen, 0775, {}, true,
       Onbekend},
      {"the user's 0777 folder", u, eigen, 0777, {}, false, Anderen},
      {"the user's sticky 1777 folder", u, eigen, 01777, {}, false, Anderen},
      {"a colleague's 0755 folder", collega, eigen, 0755, {}, false, Anderen},
      {"the user's folder, an ACL entry lets a colleague write", u, eigen, 0775,
       {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, collega}, {acl::EigenGroep, 5}, {acl::Masker, 7}, {acl::Anderen, 5}},
       false, Anderen, !metAcl},
      {"the user's folder, an ACL entry lets a group with another member write", u, eigen, 0775,
       {{acl::Eigenaar, 7}, {acl::EigenGroep, 5}, {acl::Groep, 7, ta::kKantoor}, {acl::Masker, 7}, {acl::Anderen, 5}},
       false, Anderen, !metAcl},
      {"the user's folder, an ACL entry for the user's own private group", u, eigen, 0775,
       {{acl::Eigenaar, 7}, {acl::EigenGroep, 5}, {acl::Groep, 7, eigen}, {acl::Masker, 7}, {acl::Anderen, 5}},
       false, Eigen, !metAcl},
      {"the user's folder, an ACL entry for the user itself", u, eigen, 0775,
       {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, u}, {acl::EigenGroep, 5}, {acl::Masker, 7}, {acl::Anderen, 5}},
       false, Eigen, !metAcl},
      {"the user's folder, a colleague's ACL entry the mask keeps from writing", u, eigen, 0755,
       {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, collega}, {acl::EigenGroep, 5}, {acl::Masker, 5}, {acl::Anderen, 5}},
       false, Eigen, !metAcl},
      {"the user's folder, a group's ACL entry the mask keeps from writing (setfacl g:..:rwx, chmod 755)", u, eigen,
       0755,
       {{acl::Eigenaar, 7}, {acl::EigenGroep, 5}, {acl::Groep, 7, ta::kKantoor}, {acl::Masker, 5}, {acl::Anderen, 5}},
       false, Eigen, !metAcl},
  };
  std::vector<std::string> mappen;
  for (const Geval& g : gevallen) {
    mappen.push_back((dir.path() / ("map" + std::to_string(mappen.size()))).string());
    if (g.overslaan) continue;
    koppelingen::Map(mappen.back(), g.eigenaar, g.groep, g.modus);
    if (!g.regels.empty()) {
      ASSERT_EQ(acl::Zet(mappen.back(), g.regels), 0) << g.waarom;
    }
  }
  openForOtherUsers(dir.path());
  const TKindUitkomst kind = AlsGebruiker(ta::kGebruiker, [&] {
    std::string uit;
    for (std::size_t i = 0; i < gevallen.size(); ++i) {
      if (gevallen[i].overslaan) {
        uit += Overgeslagen;
        continue;
      }
      platform::test_hooks::groupMembersUnreadable(gevallen[i].onleesbaar ? gevallen[i].groep
                                                                          : static_cast<gid_t>(-1));
      const int fd = ::open(mappen[i].c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      struct stat st {};
      if (fd < 0 || ::fstat(fd, &st) != 0) {
        uit += '?';
        continue;
      }
      const platform::OthersWrite a = platform::othersMayWrite(fd, st);
      ::close(fd);
      uit += !a ? 'E' : !a.groupUnknown ? 'A' : a.group == gevallen[i].groep ? 'O' : '!';
    }
    return uit;
  });
  ASSERT_TRUE(kind.beeindigd) << kind.tekst;
  ASSERT_EQ(kind.tekst.size(), gevallen.size()) << kind.tekst;
  TOvergeslagenRijen overgeslagen;
  for (std::size_t i = 0; i < gevallen.size(); ++i) {
    SCOPED_TRACE(gevallen[i].waarom);
    EXPECT_EQ(kind.tekst[i], gevallen[i].overslaan ? Overgeslagen : gevallen[i].verwacht);
    if (gevallen[i].overslaan) overgeslagen.Rij(gevallen[i].waarom, "the file system keeps no ACLs");
  }
}

// Whether the office shares a folder, asked by the row's user of the folder
// as opened: "G<group>" where its group shares it, "D" where its default
// ACL does, "+<owner>" after either where the folder is another user's who
// is to get a named entry on what the user makes there, "-" where it is no
// one's but the user's (or everyone's).
TEST(WhoMayWrite, TheOfficeSharesAFolderThatAPersonOpenedToItAndNoOther) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  openForOtherUsers(dir.path());
  if (!acl::Ondersteund(dir.path().string())) GTEST_SKIP() << "this file system keeps no ACLs";
  const std::string kantoor = "G" + std::to_string(ta::kKantoor);
  const std::string medewerkers = "G" + std::to_string(ta::kMedewerkers);
  const std::string doorCollega = "D+" + std::to_string(ta::kCollega.uid);
  const auto standaard = [](std::vector<Regel> benoemd, unsigned masker = 7, unsigned eigenGroep = 0) {
    std::vector<Regel> r = {{acl::Eigenaar, 7}, {acl::EigenGroep, static_cast<std::uint16_t>(eigenGroep)}};
    r.insert(r.end(), benoemd.begin(), benoemd.end());
    if (!benoemd.empty()) r.push_back({acl::Masker, static_cast<std::uint16_t>(masker)});
    r.push_back({acl::Anderen, 0});
    // In the kernel's order: by kind, then by number.
    std::sort(r.begin(), r.end(),
              [](const Regel& a, const Regel& b) { return a.soort != b.soort ? a.soort < b.soort : a.id < b.id; });
    return r;
  };
  const uid_t deGebruiker = static_cast<uid_t>(-2);  // the row's user
  const gid_t zijnGroep = static_cast<gid_t>(-2);    // the row's user's login group
  // The user as its program runs before a new login has taken it into
  // bxalleen, which the user database already lists it in.
  const TGebruiker nogNietInAlleen{ta::kGebruiker.uid, ta::kGebruiker.gid, {ta::kGebruiker.gid, ta::kKantoor}};
  // setfacl -m u:bxgebruiker:rwx (the user let in, by the access ACL only)
  // on a colleague's 0700 folder whose default ACL names 'benoemd'.
  const auto binnengelaten = [&](std::vector<Regel> benoemd) {
    benoemd.push_back({acl::Gebruiker, 7, ta::kGebruiker.uid});
    return standaard(benoemd);
  };
  struct Geval {
    const char* waarom;
    const TGebruiker* wie;
    uid_t eigenaar;
    gid_t groep;
    mode_t modus;
    std::vector<Regel> toegang;    // the access ACL (empty: none)
    std::vector<Regel> standaard;  // the default ACL (empty: none)
    std::string verwacht;
  };
  const std::vector<Geval> gevallen = {
      // Shared by the folder's group.
      {"root's 2775 folder of the office group", &ta::kGebruiker, 0, ta::kKantoor, 02775, {}, {}, kantoor},
      {"root's 0770 folder of the office group", &ta::kGebruiker, 0, ta::kKantoor, 0770, {}, {}, kantoor},
      {"a colleague's 2775 folder of the office group: the colleague is in it", &ta::kGebruiker, ta::kCollega.uid,
       ta::kKantoor, 02775, {}, {}, kantoor},
      {"a 2770 folder of the office group whose owner is not in it: the group alone, no entry for its owner",
       &ta::kGebruiker, ta::kBuiten.uid, ta::kKantoor, 02770, {}, {}, kantoor},
      {"a 0770 folder of the office group whose owner is not in it: the group alone, no entry for its owner",
       &ta::kGebruiker, ta::kBuiten.uid, ta::kKantoor, 0770, {}, {}, kantoor},
      {"the user's own 0775 folder of the office group", &ta::kGebruiker, deGebruiker, ta::kKantoor, 0775, {}, {},
       kantoor},
      {"an administrator's 0770 folder of the office's login group", &ta::kMedew1, 0, ta::kMedewerkers, 0770, {}, {},
       medewerkers},
      {"an administrator's 2770 folder of the office's login group", &ta::kMedew1, 0, ta::kMedewerkers, 02770, {}, {},
       medewerkers},
      {"a colleague's 0770 folder of their shared login group", &ta::kMedew1, ta::kMedew2.uid, ta::kMedewerkers,
       0770, {}, {}, medewerkers},
      {"the user's own 2775 folder of its login group: the set-group-id bit chose it", &ta::kMedew1, deGebruiker,
       zijnGroep, 02775, {}, {}, medewerkers},
      // Not shared.
      {"the user's own 0775 folder of its login group, as mkdir under umask 002 makes it", &ta::kMedew1,
       deGebruiker, zijnGroep, 0775, {}, {}, "-"},
      {"the user's own 0775 folder of the login group every account has", &ta::kLid1, deGebruiker, zijnGroep, 0775,
       {}, {}, "-"},
      {"the user's own 0775 folder of its private group", &ta::kGebruiker, deGebruiker, zijnGroep, 0775, {}, {}, "-"},
      {"root's 2777 folder of the office group: everyone's", &ta::kGebruiker, 0, ta::kKantoor, 02777, {}, {}, "-"},
      {"root's 2775 folder of a group the user is not in", &ta::kGebruiker, 0, ta::kMedewerkers, 02775, {}, {}, "-"},
      {"root's 2770 folder of a chosen group with only the user in it", &ta::kGebruiker, 0, ta::kAlleen, 02770, {},
       {}, "-"},
      {"the user's 2775 folder of the office group whose own entry may only read", &ta::kGebruiker, deGebruiker,
       ta::kKantoor, 02775,
       {{acl::Eigenaar, 7}, {acl::EigenGroep, 5}, {acl::Groep, 7, ta::kUsers}, {acl::Masker, 7}, {acl::Anderen, 5}},
       {}, "-"},
      // Shared by the default ACL.
      {"the user's folder, a default entry for the office group", &ta::kGebruiker, deGebruiker, zijnGroep, 0770, {},
       standaard({{acl::Groep, 7, ta::kKantoor}}), "D"},
      {"the user's folder, a default entry for a colleague", &ta::kGebruiker, deGebruiker, zijnGroep, 0770, {},
       standaard({{acl::Gebruiker, 7, ta::kCollega.uid}}), "D"},
      {"the user's folder, a default entry for the office group the default mask keeps from writing",
       &ta::kGebruiker, deGebruiker, zijnGroep, 0755, {}, standaard({{acl::Groep, 7, ta::kKantoor}}, 5), "-"},
      {"the user's folder, a default entry for a group with only the user in it", &ta::kGebruiker, deGebruiker,
       zijnGroep, 0770, {}, standaard({{acl::Groep, 7, ta::kAlleen}}), "-"},
      {"the user's folder of the login group every account has, whose default owning-group entry may write",
       &ta::kLid1, deGebruiker, zijnGroep, 0755, {}, standaard({}, 7, 7), "-"},
      // Shared with the user by its owner.
      {"a colleague's own folder shared with the user by a user ACL", &ta::kGebruiker, ta::kCollega.uid,
       ta::kCollega.gid, 0700, standaard({{acl::Gebruiker, 7, ta::kGebruiker.uid}}),
       standaard({{acl::Gebruiker, 7, ta::kGebruiker.uid}}), doorCollega},
      {"a colleague's own folder shared with a group the user is in alone", &ta::kGebruiker, ta::kCollega.uid,
       ta::kCollega.gid, 0700, standaard({{acl::Groep, 7, ta::kAlleen}}), standaard({{acl::Groep, 7, ta::kAlleen}}),
       doorCollega},
      {"a colleague's own folder whose default entry for the user the mask keeps from writing", &ta::kGebruiker,
       ta::kCollega.uid, ta::kCollega.gid, 0700, standaard({{acl::Gebruiker, 7, ta::kGebruiker.uid}}),
       standaard({{acl::Gebruiker, 7, ta::kGebruiker.uid}}, 5), "-"},
      {"a colleague's own folder shared with the user by its access ACL alone", &ta::kGebruiker, ta::kCollega.uid,
       ta::kCollega.gid, 0700, standaard({{acl::Gebruiker, 7, ta::kGebruiker.uid}}), {}, "-"},
      // Shared by a colleague's default ACL that names others than the
      // user: what the user makes there is its owner's too.
      {"a colleague's own folder whose default ACL names a third person", &ta::kGebruiker, ta::kCollega.uid,
       ta::kCollega.gid, 0700, binnengelaten({{acl::Gebruiker, 7, ta::kLid1.uid}}),
       standaard({{acl::Gebruiker, 7, ta::kLid1.uid}}), doorCollega},
      {"a colleague's own folder whose default ACL names a group the user is not in", &ta::kGebruiker,
       ta::kCollega.uid, ta::kCollega.gid, 0700, binnengelaten({{acl::Groep, 7, ta::kMedewerkers}}),
       standaard({{acl::Groep, 7, ta::kMedewerkers}}), doorCollega},
      {"a colleague's own folder whose default entry for a third person the mask keeps from writing",
       &ta::kGebruiker, ta::kCollega.uid, ta::kCollega.gid, 0700, binnengelaten({{acl::Gebruiker, 7, ta::kLid1.uid}}),
       standaard({{acl::Gebruiker, 7, ta::kLid1.uid}}, 5), "-"},
      {"root's folder whose default ACL names a third person: root counts as the user", &ta::kGebruiker, 0, 0, 0700,
       binnengelaten({{acl::Gebruiker, 7, ta::kLid1.uid}}), standaard({{acl::Gebruiker, 7, ta::kLid1.uid}}), "D"},
      // A colleague's default ACL that lets in no one but root, or a group
      // the user's program is not in, shares nothing with the user.
      {"a colleague's own folder whose default ACL names root alone", &ta::kGebruiker, ta::kCollega.uid,
       ta::kCollega.gid, 0700, binnengelaten({}), standaard({{acl::Gebruiker, 7, 0}}), "-"},
      {"a colleague's own folder shared with a group only the user is in, the user's program not (yet) in it",
       &nogNietInAlleen, ta::kCollega.uid, ta::kCollega.gid, 0700, binnengelaten({}),
       standaard({{acl::Groep, 7, ta::kAlleen}}), "-"},
      {"root's folder shared with the user by a user ACL: root counts as the user", &ta::kGebruiker, 0, 0, 0700,
       standaard({{acl::Gebruiker, 7, ta::kGebruiker.uid}}), standaard({{acl::Gebruiker, 7, ta::kGebruiker.uid}}),
       "-"},
  };
  int n = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const fs::path map = dir.path() / ("map" + std::to_string(++n));
    koppelingen::Map(map, g.eigenaar == deGebruiker ? g.wie->uid : g.eigenaar,
                     g.groep == zijnGroep ? g.wie->gid : g.groep, g.modus);
    if (!g.toegang.empty()) {
      ASSERT_EQ(acl::Zet(map.string(), g.toegang), 0);
    }
    if (!g.standaard.empty()) {
      ASSERT_EQ(acl::ZetStandaard(map.string(), g.standaard), 0);
    }
    const TKindUitkomst kind = AlsGebruiker(*g.wie, [&]() -> std::string {
      const int fd = ::open(map.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0) return "niet geopend";
      const platform::OfficeShare deel = platform::officeShare(fd);
      ::close(fd);
      if (!deel) return "-";
      const std::string eigenaar = deel.owner == static_cast<uid_t>(-1) ? "" : "+" + std::to_string(deel.owner);
      return (deel.byDefaultAcl ? "D" : "G" + std::to_string(deel.group)) + eigenaar;
    });
    ASSERT_TRUE(kind.beeindigd);
    EXPECT_EQ(kind.tekst, g.verwacht);
  }
}

// Without the folder opened its ACL cannot be asked: a group that may
// write counts as others, whoever is in it.
TEST(WhoMayWrite, WithoutADescriptorAGroupThatMayWriteIsOthers) {
  struct stat st {};
  st.st_uid = ::geteuid();
  st.st_gid = ::getegid();
  st.st_mode = S_IFDIR | 0775;
  EXPECT_TRUE(platform::othersMayWrite(-1, st));
  st.st_mode = S_IFDIR | 0755;
  EXPECT_FALSE(platform::othersMayWrite(-1, st));
}

}  // namespace
