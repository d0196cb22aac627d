// Who but the user may write in a folder, asked of people: a folder of the
// user's own private group (0775, as the usergroups umask makes it) is the
// user's alone; a group with someone else in it, everyone, another owner,
// or an ACL entry for another user or for a group with someone else in it
// is others; a group the user database cannot tell about counts as
// others, named. Asked by the ordinary user (a real user of this machine
// whose own group has no other member) in a forked child; the folders are
// set up as root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/whomaywrite.h"
#include "acl.h"
#include "koppelingen.h"
#include "mensen.h"

namespace {

namespace fs = std::filesystem;
using acl::Regel;

constexpr uid_t kCollega = 4242;
constexpr gid_t kOnbekendeGroep = 4243;  // no entry in the group list

TEST(WhoMayWrite, AFolderIsOthersOnlyWhereSomeoneElseMayWriteInIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make folders of other users and groups";
  const std::optional<TGebruiker> gebruiker = mensen::GebruikerMetEigenGroep();
  if (!gebruiker) GTEST_SKIP() << "this machine has no user whose own group has no other member";
  const uid_t u = gebruiker->uid;
  const gid_t eigen = gebruiker->gid;
  // nogroup is the own group of system accounts (sync, _apt) beside nobody.
  const bool nogroupGedeeld = mensen::AnderHeeftAlsEigenGroep(65534, u);
  const gid_t metLid = mensen::GroepMetLid(u);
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
    bool overslaan = false;     // the machine lacks what the row needs
  };
  const std::vector<Geval> gevallen = {
      {"the user's 0775 folder of the user's private group", u, eigen, 0775, {}, false, Eigen},
      {"the user's 2775 folder of the user's private group", u, eigen, 02775, {}, false, Eigen},
      {"the user's 0755 folder", u, eigen, 0755, {}, false, Eigen},
      {"root's 0755 folder", 0, 0, 0755, {}, false, Eigen},
      {"root's 0775 folder of root's group: root counts as the user", 0, 0, 0775, {}, false, Eigen},
      {"the user's 0775 folder of a group that is others' own group too", u, 65534, 0775, {}, false, Anderen,
       !nogroupGedeeld},
      {"the user's 0775 folder of a group that lists another member", u, metLid, 0775, {}, false, Anderen,
       metLid == 0},
      {"the user's 0775 folder of a group the database has no entry for", u, kOnbekendeGroep, 0775, {}, false,
       Onbekend},
      {"the user's 0775 folder of the private group whose members cannot be read", u, eigen, 0775, {}, true,
       Onbekend},
      {"the user's 0777 folder", u, eigen, 0777, {}, false, Anderen},
      {"the user's sticky 1777 folder", u, eigen, 01777, {}, false, Anderen},
      {"a colleague's 0755 folder", kCollega, eigen, 0755, {}, false, Anderen},
      {"the user's folder, an ACL entry lets a colleague write", u, eigen, 0775,
       {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, kCollega}, {acl::EigenGroep, 5}, {acl::Masker, 7}, {acl::Anderen, 5}},
       false, Anderen, !metAcl},
      {"the user's folder, an ACL entry lets a group with another member write", u, eigen, 0775,
       {{acl::Eigenaar, 7}, {acl::EigenGroep, 5}, {acl::Groep, 7, 65534}, {acl::Masker, 7}, {acl::Anderen, 5}},
       false, Anderen, !metAcl},
      {"the user's folder, an ACL entry for the user's own private group", u, eigen, 0775,
       {{acl::Eigenaar, 7}, {acl::EigenGroep, 5}, {acl::Groep, 7, eigen}, {acl::Masker, 7}, {acl::Anderen, 5}},
       false, Eigen, !metAcl},
      {"the user's folder, an ACL entry for the user itself", u, eigen, 0775,
       {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, u}, {acl::EigenGroep, 5}, {acl::Masker, 7}, {acl::Anderen, 5}},
       false, Eigen, !metAcl},
      {"the user's folder, a colleague's ACL entry the mask keeps from writing", u, eigen, 0755,
       {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, kCollega}, {acl::EigenGroep, 5}, {acl::Masker, 5}, {acl::Anderen, 5}},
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
  const TKindUitkomst kind = AlsGebruiker(*gebruiker, [&] {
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
  for (std::size_t i = 0; i < gevallen.size(); ++i) {
    SCOPED_TRACE(gevallen[i].waarom);
    EXPECT_EQ(kind.tekst[i], gevallen[i].overslaan ? Overgeslagen : gevallen[i].verwacht);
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
