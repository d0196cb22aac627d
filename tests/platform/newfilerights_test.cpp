// The rights of a new file follow the folder it is made in, asked of the
// folder as opened: a folder the office shares (its group may write, the
// user is in that group, and someone else is too, or who is in it cannot
// be told) gets files of that group, 0660; anywhere else a new file is the
// user's alone, 0600. Put on the file exactly, whatever the umask, and the
// group given also where the folder does not pass it on. Asked as the
// tests' own user in a forked child; the folders are set up as root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/atomicfile.h"
#include "platform/filerights.h"
#include "platform/folders.h"
#include "platform/whomaywrite.h"
#include "acl.h"
#include "koppelingen.h"
#include "tests/support/test_accounts.h"

namespace {

namespace fs = std::filesystem;

constexpr gid_t kOnbekendeGroep = 4243;  // no entry in the group list

TEST(NewFileRights, TheOfficesFoldersGiveTheGroupEverywhereElseTheUserAlone) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  namespace ta = testaccounts;
  const uid_t u = ta::kGebruiker.uid;
  const gid_t eigen = ta::kGebruiker.gid;
  const gid_t kantoor = ta::kKantoor;
  struct Geval {
    const char* waarom;
    uid_t eigenaar;
    gid_t groep;
    mode_t modus;
    bool lid;  // the user is in the folder's group (besides its own)
    mode_t verwachtModus;
    gid_t verwachtGroep;  // of the file made there
  };
  const std::vector<Geval> gevallen = {
      {"the office's 2775 folder, a colleague's", ta::kCollega.uid, kantoor, 02775, true, 0660, kantoor},
      {"the office's 2770 group folder", 0, kantoor, 02770, true, 0660, kantoor},
      {"the office's 0770 folder that does not pass its group on", 0, kantoor, 0770, true, 0660, kantoor},
      {"an office group whose members cannot be told counts as shared", 0, kOnbekendeGroep, 02770, true, 0660,
       kOnbekendeGroep},
      {"the user's 0700 folder", u, eigen, 0700, true, 0600, eigen},
      {"the user's 0755 folder", u, eigen, 0755, true, 0600, eigen},
      {"a 0775 folder of the user's private group", u, eigen, 0775, true, 0600, eigen},
      {"a 2775 folder of the user's private group", u, eigen, 02775, true, 0600, eigen},
      {"a world-writable sticky folder", 0, 0, 01777, true, 0600, eigen},
      {"a world-writable folder of the office's group: everyone's, not the office's", 0, kantoor, 02777, true, 0600,
       kantoor},
      {"the user's folder of the office's group that the group may only read", u, kantoor, 02755, true, 0600,
       kantoor},
      {"the user's 2775 folder of the office's group, the user not in it", u, kantoor, 02775, false, 0600, kantoor},
      {"root's 2770 folder of a chosen group with only the user in it", 0, ta::kAlleen, 02770, true, 0600,
       ta::kAlleen},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TempDir dir;
    openForOtherUsers(dir.path());
    const fs::path map = dir.path() / "map";
    koppelingen::Map(map, g.eigenaar, g.groep, g.modus);
    TGebruiker wie{u, eigen, {eigen}};
    if (g.lid) wie.groepen.push_back(g.groep);
    const TKindUitkomst kind = AlsGebruiker(wie, [&]() -> std::string {
      // The tightest umask: the rule's mode is put on the file whatever it
      // takes off, and the umask stays.
      ::umask(077);
      const int mapFd = ::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (mapFd < 0) return "no folder";
      const platform::NewFileRights rechten = platform::newFileRights(mapFd);
      const int fd = ::openat(mapFd, "nieuw", O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd < 0) return "no file";
      const int fout = platform::settleNewFile(fd, mapFd, rechten.mode);
      struct stat st {};
      ::fstat(fd, &st);
      char uit[160];
      std::snprintf(uit, sizeof uit, "%o %u %d %o", static_cast<unsigned>(st.st_mode & 07777),
                    static_cast<unsigned>(st.st_gid), fout, static_cast<unsigned>(::umask(077)));
      return uit;
    });
    ASSERT_TRUE(kind.beeindigd);
    char verwacht[160];
    std::snprintf(verwacht, sizeof verwacht, "%o %u 0 77", static_cast<unsigned>(g.verwachtModus),
                  static_cast<unsigned>(g.verwachtGroep));
    EXPECT_EQ(kind.tekst, verwacht);
  }
}

// A file whose mode lets no group in is left in the group it was made
// with: only the office's files are handed to the office's group.
TEST(NewFileRights, APrivateModeKeepsTheFileOutOfTheOfficesGroup) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  namespace ta = testaccounts;
  TempDir dir;
  openForOtherUsers(dir.path());
  const fs::path map = dir.path() / "kantoor";
  koppelingen::Map(map, 0, ta::kKantoor, 0770);
  const TKindUitkomst kind = AlsGebruiker(ta::kGebruiker, [&]() -> std::string {
    const int mapFd = ::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int fd = ::openat(mapFd, "prive", O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (mapFd < 0 || fd < 0) return "not made";
    if (platform::settleNewFile(fd, mapFd, 0600) != 0) return "not settled";
    struct stat st {};
    ::fstat(fd, &st);
    return std::to_string(st.st_mode & 07777) + " " + std::to_string(st.st_gid);
  });
  ASSERT_TRUE(kind.beeindigd);
  EXPECT_EQ(kind.tekst, std::to_string(0600) + " " + std::to_string(ta::kGebruiker.gid));
}

// A folder of the office's group whose owner is not in that group: the
// group's share asks nothing of ACLs, so what is made there is made and
// the group's alone, whether the file system keeps ACLs or setting one
// would fail.
TEST(NewFileRights, WithoutACLsAFolderItsGroupSharesStaysTheGroupsAlone) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  namespace ta = testaccounts;
  TempDir dir;
  openForOtherUsers(dir.path());
  const fs::path map = dir.path() / "kantoor";
  koppelingen::Map(map, ta::kBuiten.uid, ta::kKantoor, 02770);
  for (const int fout : {EOPNOTSUPP, EIO}) {
    SCOPED_TRACE(fout);
    const TKindUitkomst kind = AlsGebruiker(ta::kGebruiker, [&]() -> std::string {
      const int mapFd = ::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      const std::string naam = "nieuw" + std::to_string(fout);
      const int fd = ::openat(mapFd, naam.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (mapFd < 0 || fd < 0) return std::string("not made: ") + std::strerror(errno);
      platform::test_hooks::failAclCopies(fout);
      const int gezet = platform::settleNewFile(fd, mapFd, platform::newFileRights(mapFd).mode);
      const int subFd = platform::makeFolderAt(mapFd, "sub" + std::to_string(fout), platform::FolderUse::Shared);
      const int subFout = subFd < 0 ? errno : 0;
      platform::test_hooks::failAclCopies(0);
      struct stat st {};
      ::fstat(fd, &st);
      char uit[96];
      std::snprintf(uit, sizeof uit, "%d %o %u; %d", gezet, static_cast<unsigned>(st.st_mode & 07777),
                    static_cast<unsigned>(st.st_gid), subFout);
      return uit;
    });
    ASSERT_TRUE(kind.beeindigd);
    char verwacht[96];
    std::snprintf(verwacht, sizeof verwacht, "0 660 %u; 0", static_cast<unsigned>(ta::kKantoor));
    EXPECT_EQ(kind.tekst, verwacht);
    EXPECT_EQ(WatMag(ta::kCollega, (map / ("nieuw" + std::to_string(fout))).string()), "rw");
    EXPECT_EQ(WatMag(ta::kBuiten, (map / ("nieuw" + std::to_string(fout))).string()), "--");
    struct stat sub {};
    ASSERT_EQ(::stat((map / ("sub" + std::to_string(fout))).c_str(), &sub), 0);
    EXPECT_EQ(sub.st_mode & 07777, 02770u);
    EXPECT_EQ(sub.st_gid, ta::kKantoor);
  }
}

// A folder that cannot be looked at is no office's.
TEST(NewFileRights, AFolderThatCannotBeLookedAtGivesTheUserAlone) {
  const platform::NewFileRights r = platform::newFileRights(-1);
  EXPECT_EQ(r.mode, 0600u);
  EXPECT_EQ(r.group, platform::kNoGroup);
}

}  // namespace

// The same question asked as the test's own accounts, of every kind of
// folder an office shares or does not: by its group with the set-group-id
// bit or a group that is not the user's login group, by the entries of its
// default ACL (a group's or a colleague's), and the folders it does not
// (the user's own, a login group every account has without the bit, one
// everyone may write in, one only its access ACL lets the office into). A
// file made there by the atomic writer by the folder's rule, and a folder
// for the office made there, are opened by the colleague, by an account
// that shares the user's login group, and by an outsider.
namespace kantoormap {

namespace fs = std::filesystem;
namespace ta = testaccounts;
using acl::Regel;

constexpr uid_t kDeGebruiker = static_cast<uid_t>(-2);  // the row's user
constexpr gid_t kEigenGroep = static_cast<gid_t>(-2);   // the row's user's login group

struct Geval {
  const char* waarom;
  const TGebruiker* wie;
  uid_t eigenaar;
  gid_t groep;
  mode_t modus;
  std::vector<Regel> toegang;    // the folder's access ACL (empty: none)
  std::vector<Regel> standaard;  // its default ACL (empty: none)
  mode_t verwacht;               // the new file's mode
  gid_t verwachtGroep;
  // What the colleague (in the office's group), the account that shares
  // the user's login group and the outsider may do with the new file.
  const char* collega;
  const char* lid;
  const char* buiten;
  // The new file's ACL as AclVan gives it, where it is not the default
  // ACL's entries alone ('' where those are; kGeenAcl: none at all).
  std::string verwachtAcl = "";
};
const std::string kGeenAcl = "geen";

// The account that shares the login group of 'wie' (bxlid1 where none
// does).
const TGebruiker& Genoot(const TGebruiker* wie) {
  if (wie == &ta::kLid1) return ta::kLid2;
  if (wie == &ta::kMedew1) return ta::kMedew2;
  return ta::kLid1;
}

// The user as its program runs before a new login has taken it into
// bxalleen, which the user database already lists it in.
const TGebruiker kNogNietInAlleen{ta::kGebruiker.uid, ta::kGebruiker.gid, {ta::kGebruiker.gid, ta::kKantoor}};

std::vector<Geval> Gevallen() {
  const std::vector<Regel> groepAcl = {{acl::Eigenaar, 7}, {acl::EigenGroep, 7}, {acl::Groep, 7, ta::kKantoor},
                                       {acl::Masker, 7}, {acl::Anderen, 0}};
  // setfacl -m u:bxgebruiker:rwx -m d:u:bxgebruiker:rwx on the colleague's
  // 0700 folder.
  const std::vector<Regel> userAcl = {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, ta::kGebruiker.uid},
                                      {acl::EigenGroep, 0}, {acl::Masker, 7}, {acl::Anderen, 0}};
  // setfacl -m g:bxkantoor:rwx, then chmod 755.
  const std::vector<Regel> gemaskerd = {{acl::Eigenaar, 7}, {acl::EigenGroep, 5}, {acl::Groep, 7, ta::kKantoor},
                                        {acl::Masker, 5}, {acl::Anderen, 5}};
  const std::vector<Regel> collegaAcl = {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, ta::kCollega.uid},
                                         {acl::EigenGroep, 7}, {acl::Masker, 7}, {acl::Anderen, 0}};
  // setfacl -m u:bxgebruiker:rwx -m u:<third>:rwx -m d:u:<third>:rwx on the
  // colleague's 0700 folder: the user is let in by the access ACL alone,
  // the third by both. The third is bxlid1, or the group bxmedewerkers
  // (the user not in it), or root.
  const auto binnengelaten = [](Regel derde) {
    std::vector<Regel> r = {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, ta::kGebruiker.uid}, derde,
                            {acl::EigenGroep, 0}, {acl::Masker, 7}, {acl::Anderen, 0}};
    std::sort(r.begin(), r.end(),
              [](const Regel& a, const Regel& b) { return a.soort != b.soort ? a.soort < b.soort : a.id < b.id; });
    return r;
  };
  const auto derdeStandaard = [](Regel derde) {
    std::vector<Regel> r = {{acl::Eigenaar, 7}, derde, {acl::EigenGroep, 0}, {acl::Masker, 7}, {acl::Anderen, 0}};
    std::sort(r.begin(), r.end(), [](const Regel& a, const Regel& b) { return a.soort < b.soort; });
    return r;
  };
  const Regel derde{acl::Gebruiker, 7, ta::kLid1.uid};
  const Regel medewerkers{acl::Groep, 7, ta::kMedewerkers};
  const Regel root{acl::Gebruiker, 7, 0};
  const Regel alleen{acl::Groep, 7, ta::kAlleen};
  const std::string collega = std::to_string(ta::kCollega.uid);
  return {
      {"the office's 2775 folder, a colleague's", &ta::kGebruiker, ta::kCollega.uid, ta::kKantoor, 02775, {}, {},
       0660, ta::kKantoor, "rw", "--", "--"},
      {"the office's 2770 group folder", &ta::kGebruiker, 0, ta::kKantoor, 02770, {}, {}, 0660, ta::kKantoor, "rw",
       "--", "--"},
      {"the office group's 0770 folder that does not pass its group on", &ta::kGebruiker, 0, ta::kKantoor, 0770, {},
       {}, 0660, ta::kKantoor, "rw", "--", "--"},
      {"the user's 0770 folder shared by a group's ACL entry and default ACL", &ta::kGebruiker, kDeGebruiker,
       kEigenGroep, 0770, groepAcl, groepAcl, 0660, kEigenGroep, "rw", "--", "--"},
      {"the user's 0770 folder shared by a colleague's ACL entry and default ACL", &ta::kGebruiker, kDeGebruiker,
       kEigenGroep, 0770, collegaAcl, collegaAcl, 0660, kEigenGroep, "rw", "--", "--"},
      {"a login group's folder shared by a group's default ACL: the login group gets nothing", &ta::kLid1,
       kDeGebruiker, kEigenGroep, 0770, groepAcl, groepAcl, 0660, ta::kUsers, "rw", "--", "--"},
      {"the user's 2770 folder of the office's group whose own entry may only read (a named entry set the mask)",
       &ta::kGebruiker, kDeGebruiker, ta::kKantoor, 02770,
       {{acl::Eigenaar, 7}, {acl::EigenGroep, 5}, {acl::Groep, 7, ta::kUsers}, {acl::Masker, 7}, {acl::Anderen, 0}},
       {}, 0600, ta::kKantoor, "--", "--", "--"},
      {"the user's 0770 folder a group's ACL entry lets in, without a default ACL", &ta::kGebruiker, kDeGebruiker,
       kEigenGroep, 0770, groepAcl, {}, 0600, kEigenGroep, "--", "--", "--"},
      {"a login group's 0775 folder every account has, without the set-group-id bit", &ta::kLid1, kDeGebruiker,
       kEigenGroep, 0775, {}, {}, 0600, ta::kUsers, "--", "--", "--"},
      {"a login group's 2775 folder: the set-group-id bit chose the group", &ta::kLid1, kDeGebruiker, kEigenGroep,
       02775, {}, {}, 0660, ta::kUsers, "--", "rw", "--"},
      {"the user's 0700 folder", &ta::kGebruiker, kDeGebruiker, kEigenGroep, 0700, {}, {}, 0600, ta::kGebruiker.gid,
       "--", "--", "--"},
      {"the user's 0755 folder", &ta::kGebruiker, kDeGebruiker, kEigenGroep, 0755, {}, {}, 0600, ta::kGebruiker.gid,
       "--", "--", "--"},
      {"a sticky 1777 folder", &ta::kGebruiker, 0, 0, 01777, {}, {}, 0600, ta::kGebruiker.gid, "--", "--", "--"},
      // An office whose accounts have the office's group as their login
      // group: what an administrator opened to it is the office's, the
      // user's own folder that the umask left open to it is not.
      {"an administrator's 0770 folder of the office's login group", &ta::kMedew1, 0, ta::kMedewerkers, 0770, {}, {},
       0660, ta::kMedewerkers, "--", "rw", "--"},
      {"an administrator's 2770 folder of the office's login group", &ta::kMedew1, 0, ta::kMedewerkers, 02770, {},
       {}, 0660, ta::kMedewerkers, "--", "rw", "--"},
      {"the user's own 0775 folder of the office's login group, as mkdir under umask 002 makes it", &ta::kMedew1,
       kDeGebruiker, kEigenGroep, 0775, {}, {}, 0600, ta::kMedewerkers, "--", "--", "--"},
      // A colleague shares a folder of their own with the user alone: what
      // the user makes there is the colleague's to open and change too.
      {"a colleague's own folder shared with the user by a user ACL", &ta::kGebruiker, ta::kCollega.uid,
       ta::kCollega.gid, 0700, userAcl, userAcl, 0660, ta::kGebruiker.gid, "rw", "--", "--",
       "2:" + std::to_string(ta::kGebruiker.uid) + ":7 2:" + std::to_string(ta::kCollega.uid) +
           ":6 4:0:0 16:0:6 32:0:0 "},
      // Only what the mask lets through counts: a group's entry it keeps
      // from writing shares nothing.
      {"the user's 0755 folder whose office entry the mask keeps from writing", &ta::kGebruiker, kDeGebruiker,
       kEigenGroep, 0755, gemaskerd, gemaskerd, 0600, ta::kGebruiker.gid, "--", "--", "--"},
      // A colleague's folder whose default ACL shares it with others than
      // the user: they get what it gives them, and the colleague who owns
      // it and let the user in opens what the user makes there too.
      {"a colleague's own folder whose default ACL names a third person", &ta::kGebruiker, ta::kCollega.uid,
       ta::kCollega.gid, 0700, binnengelaten(derde), derdeStandaard(derde), 0660, ta::kGebruiker.gid, "rw", "rw", "--",
       "2:" + collega + ":6 2:" + std::to_string(ta::kLid1.uid) + ":7 4:0:0 16:0:6 32:0:0 "},
      {"a colleague's own folder whose default ACL names a group the user is not in", &ta::kGebruiker,
       ta::kCollega.uid, ta::kCollega.gid, 0700, binnengelaten(medewerkers), derdeStandaard(medewerkers), 0660,
       ta::kGebruiker.gid, "rw", "--", "--",
       "2:" + collega + ":6 4:0:0 8:" + std::to_string(ta::kMedewerkers) + ":7 16:0:6 32:0:0 "},
      // One that lets no one in but root, or a group the user's program is
      // not in, shares nothing: the colleague gets nothing either.
      {"a colleague's own folder whose default ACL names root alone", &ta::kGebruiker, ta::kCollega.uid,
       ta::kCollega.gid, 0700, binnengelaten(root), derdeStandaard(root), 0600, ta::kGebruiker.gid, "--", "--", "--"},
      {"a colleague's own folder shared with a group only the user is in, the user's program not (yet) in it",
       &kNogNietInAlleen, ta::kCollega.uid, ta::kCollega.gid, 0700, binnengelaten(alleen), derdeStandaard(alleen),
       0600, ta::kGebruiker.gid, "--", "--", "--"},
      // A folder of the office's group whose owner is not in that group (a
      // colleague who left the group, an administrator's account that made
      // it): the office's alone. Its owner opens nothing made there, nor in
      // a folder made there: no entry of its own, no ACL at all.
      {"a 0770 folder of the office's group whose owner is not in it", &ta::kGebruiker, ta::kBuiten.uid,
       ta::kKantoor, 0770, {}, {}, 0660, ta::kKantoor, "rw", "--", "--", kGeenAcl},
      {"a 2770 folder of the office's group whose owner is not in it", &ta::kGebruiker, ta::kBuiten.uid,
       ta::kKantoor, 02770, {}, {}, 0660, ta::kKantoor, "rw", "--", "--", kGeenAcl},
      // The same with a default ACL (setfacl -d -m g::rwx -m u:bxlid1:r-x;
      // bxlid1 cannot pass through the folder): what it gives, and no
      // entry for the owner.
      {"a 0770 folder of the office's group with a default ACL, whose owner is not in it", &ta::kGebruiker,
       ta::kBuiten.uid, ta::kKantoor, 0770, {},
       {{acl::Eigenaar, 7}, {acl::Gebruiker, 5, ta::kLid1.uid}, {acl::EigenGroep, 7}, {acl::Masker, 7},
        {acl::Anderen, 0}},
       0660, ta::kKantoor, "rw", "--", "--", "2:" + std::to_string(ta::kLid1.uid) + ":5 4:0:7 16:0:6 32:0:0 "},
  };
}

std::string Rechten(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return "weg";
  char uit[64];
  std::snprintf(uit, sizeof uit, "%o %u", static_cast<unsigned>(st.st_mode & 07777), static_cast<unsigned>(st.st_gid));
  return uit;
}

// The entries of the new file's ACL that say what the office gets: the
// named ones, the mask and everyone else's ('' without an ACL).
std::string AclVan(const fs::path& p) {
  std::string uit;
  for (const Regel& r : acl::Lees(p.string()))
    if (r.soort != acl::Eigenaar)
      uit += std::to_string(r.soort) + ":" + std::to_string(r.id) + ":" + std::to_string(r.rechten) + " ";
  return uit;
}

TEST(OfficeShare, TheOfficesFoldersShareWhatIsMadeThereAndNothingElseIsReadByAnyoneButTheUser) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  openForOtherUsers(dir.path());
  if (!acl::Ondersteund(dir.path().string())) GTEST_SKIP() << "this file system keeps no ACLs";
  int n = 0;
  for (const Geval& g : Gevallen())
    for (const mode_t umask : {mode_t{002}, mode_t{077}}) {
      SCOPED_TRACE(std::string(g.waarom) + ", umask " + std::to_string(umask));
      const fs::path map = dir.path() / ("map" + std::to_string(++n));
      koppelingen::Map(map, g.eigenaar == kDeGebruiker ? g.wie->uid : g.eigenaar,
                       g.groep == kEigenGroep ? g.wie->gid : g.groep, g.modus);
      if (!g.toegang.empty()) {
        ASSERT_EQ(acl::Zet(map.string(), g.toegang), 0);
      }
      if (!g.standaard.empty()) {
        ASSERT_EQ(acl::ZetStandaard(map.string(), g.standaard), 0);
      }
      const fs::path bestand = map / "Jansen.E21A";
      const fs::path sub = map / "sub";
      const TKindUitkomst kind = AlsGebruiker(*g.wie, [&]() -> std::string {
        ::umask(umask);
        try {
          platform::writeFileAtomic(bestand.string(), "aangifte", -1, platform::kByFolderRule);
        } catch (const std::exception& e) {
          return e.what();
        }
        const int mapFd = ::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int subFd = mapFd < 0 ? -1 : platform::makeFolderAt(mapFd, "sub", platform::FolderUse::Shared);
        if (subFd < 0) return "no folder";
        ::close(subFd);
        ::close(mapFd);
        // A file the user makes in that folder in turn.
        try {
          platform::writeFileAtomic((sub / "Bericht.xml").string(), "bericht");
        } catch (const std::exception& e) {
          return e.what();
        }
        return "";
      });
      ASSERT_TRUE(kind.beeindigd);
      ASSERT_EQ(kind.tekst, "");
      char verwacht[64];
      std::snprintf(verwacht, sizeof verwacht, "%o %u", static_cast<unsigned>(g.verwacht),
                    static_cast<unsigned>(g.verwachtGroep == kEigenGroep ? g.wie->gid : g.verwachtGroep));
      EXPECT_EQ(Rechten(bestand), verwacht);
      EXPECT_EQ(WatMag(ta::kCollega, bestand.string()), g.collega);
      EXPECT_EQ(WatMag(Genoot(g.wie), bestand.string()), g.lid);
      EXPECT_EQ(WatMag(ta::kBuiten, bestand.string()), g.buiten);
      if (!g.verwachtAcl.empty()) {
        EXPECT_EQ(AclVan(bestand), g.verwachtAcl == kGeenAcl ? "" : g.verwachtAcl);
      } else if (!g.standaard.empty() && g.verwacht == 0660) {
        // What the default ACL gave, its mask letting the group read and
        // write, nothing for everyone else; the maker's own group (a login
        // group with others in it, or a private one) nothing by the owning
        // group's entry.
        const std::string eigenGroep = "4:0:0 ";
        const std::string benoemd = g.standaard[1].soort == acl::Gebruiker
                                        ? "2:" + std::to_string(ta::kCollega.uid) + ":7 "
                                        : "8:" + std::to_string(ta::kKantoor) + ":7 ";
        const std::string verwachtAcl = g.standaard[1].soort == acl::Gebruiker
                                            ? benoemd + eigenGroep + "16:0:6 32:0:0 "
                                            : eigenGroep + benoemd + "16:0:6 32:0:0 ";
        EXPECT_EQ(AclVan(bestand), verwachtAcl);
      }
      // A folder for the office made there lets the office make files in
      // it, and no one else; elsewhere it is the user's alone.
      const bool vanKantoor = g.verwacht == 0660;
      const TGebruiker& lid = Genoot(g.wie);
      for (const auto& [wie, mag] : {std::pair{&ta::kCollega, g.collega}, std::pair{&lid, g.lid}}) {
        const TKindUitkomst maakt = AlsGebruiker(*wie, [&]() -> std::string {
          const fs::path nieuw = sub / std::to_string(wie->uid);
          const int fd = ::open(nieuw.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
          if (fd < 0) return "-";
          ::close(fd);
          return "w";
        });
        EXPECT_EQ(maakt.tekst, vanKantoor && std::string(mag) == "rw" ? "w" : "-") << wie->uid;
      }
      // What the user makes in it is the office's as what is made above.
      EXPECT_EQ(WatMag(ta::kCollega, (sub / "Bericht.xml").string()), g.collega);
      EXPECT_EQ(WatMag(lid, (sub / "Bericht.xml").string()), g.lid);
      EXPECT_EQ(WatMag(ta::kBuiten, (sub / "Bericht.xml").string()), g.buiten);
      struct stat st {};
      ASSERT_EQ(::stat(sub.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0007, 0u);
      if (!vanKantoor) {
        EXPECT_EQ(st.st_mode & 07777, 0700u);
      }
    }
}

}  // namespace kantoormap
