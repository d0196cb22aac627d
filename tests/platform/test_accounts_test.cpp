// The tests' own accounts (tests/support/test_accounts.h) are what the user
// database says of them, so a rights test run as them means what it says.
#include <grp.h>
#include <pwd.h>

#include <algorithm>
#include <tuple>

#include "tests/support/test_accounts.h"

TEST(TestAccounts, TheUserDatabaseHoldsThemAsDescribed) {
  if (!TestAccountsActive()) GTEST_SKIP() << "the tests' own accounts need root and a mount namespace";
  for (const auto& [naam, wie] : {std::pair{"bxgebruiker", testaccounts::kGebruiker},
                                  std::pair{"bxcollega", testaccounts::kCollega},
                                  std::pair{"bxbuiten", testaccounts::kBuiten}, std::pair{"bxlid1", testaccounts::kLid1},
                                  std::pair{"bxlid2", testaccounts::kLid2}, std::pair{"bxmedew1", testaccounts::kMedew1},
                                  std::pair{"bxmedew2", testaccounts::kMedew2}}) {
    SCOPED_TRACE(naam);
    const struct passwd* pw = ::getpwnam(naam);
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(pw->pw_uid, wie.uid);
    EXPECT_EQ(pw->pw_gid, wie.gid);
    int n = 16;
    std::vector<gid_t> groepen(16);
    ASSERT_GE(::getgrouplist(naam, pw->pw_gid, groepen.data(), &n), 0);
    groepen.resize(static_cast<std::size_t>(n));
    std::vector<gid_t> verwacht = wie.groepen;
    std::sort(groepen.begin(), groepen.end());
    std::sort(verwacht.begin(), verwacht.end());
    EXPECT_EQ(groepen, verwacht);
  }
  const struct group* kantoor = ::getgrgid(testaccounts::kKantoor);
  ASSERT_NE(kantoor, nullptr);
  EXPECT_STREQ(kantoor->gr_name, "bxkantoor");
  // The office's login group lists no one; the chosen group only the user.
  for (const auto& [gid, naam, leden] : {std::tuple{testaccounts::kMedewerkers, "bxmedewerkers", 0},
                                         std::tuple{testaccounts::kAlleen, "bxalleen", 1}}) {
    const struct group* gr = ::getgrgid(gid);
    ASSERT_NE(gr, nullptr) << naam;
    EXPECT_STREQ(gr->gr_name, naam);
    int n = 0;
    while (gr->gr_mem && gr->gr_mem[n]) ++n;
    EXPECT_EQ(n, leden) << naam;
    if (n == 1) {
      EXPECT_STREQ(gr->gr_mem[0], "bxgebruiker");
    }
  }
}
