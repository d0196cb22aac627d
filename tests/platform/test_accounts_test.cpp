// The tests' own accounts (tests/support/test_accounts.h) are what the user
// database says of them, so a rights test run as them means what it says.
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "tests/support/test_accounts.h"

TEST(TestAccounts, TheUserDatabaseHoldsThemAsDescribed) {
  if (!TestAccountsActive()) GTEST_SKIP() << "the tests' own accounts need root and a mount namespace";
  for (const auto& [naam, wie] : {std::pair{"bxgebruiker", testaccounts::kGebruiker},
                                  std::pair{"bxcollega", testaccounts::kCollega},
                                  std::pair{"bxbuiten", testaccounts::kBuiten}, std::pair{"bxlid1", testaccounts::kLid1},
                                  std::pair{"bxlid2", testaccounts::kLid2}}) {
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
}

// A program started inside the namespace that holds the accounts (a death
// test's child is this program started again) counts them too: a test
// that leaves out rows without them leaves out the same rows there.
TEST(TestAccounts, AProgramStartedAgainInsideTheirNamespaceHasThemToo) {
  if (!TestAccountsActive()) GTEST_SKIP() << "the tests' own accounts need root and a mount namespace";
  std::array<char, 4096> zelf{};
  const ssize_t n = ::readlink("/proc/self/exe", zelf.data(), zelf.size() - 1);
  ASSERT_GT(n, 0);
  const std::string opdracht =
      "'" + std::string(zelf.data(), static_cast<std::size_t>(n)) +
      "' --gtest_filter=TestAccounts.TheUserDatabaseHoldsThemAsDescribed 2>&1";
  FILE* p = ::popen(opdracht.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string uit;
  std::array<char, 4096> blok{};
  while (const std::size_t gelezen = std::fread(blok.data(), 1, blok.size(), p)) uit.append(blok.data(), gelezen);
  EXPECT_EQ(::pclose(p), 0) << uit;
  EXPECT_NE(uit.find("[       OK ] TestAccounts.TheUserDatabaseHoldsThemAsDescribed"), std::string::npos) << uit;
  EXPECT_EQ(uit.find("SKIPPED"), std::string::npos) << uit;
}
