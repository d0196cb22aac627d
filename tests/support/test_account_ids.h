#pragma once
// The numbers of the tests' own accounts (described in test_accounts.h),
// apart from the helpers, so that the helpers that run a step as another
// user can name them.
#include <sys/types.h>

#include <string>
#include <vector>

struct TGebruiker {
  uid_t uid;
  gid_t gid;
  std::vector<gid_t> groepen;  // the supplementary groups
};

// Whether the accounts below are in this process's user database as
// described and this process can become them (checked once, in a child).
bool TestAccountsActive();
// Why not, in a few words, for a test's skip; empty when they are active.
std::string TestAccountsWhyNot();

namespace testaccounts {

inline constexpr gid_t kKantoor = 61100;
inline constexpr gid_t kUsers = 61200;
inline constexpr gid_t kMedewerkers = 61300;
inline constexpr gid_t kAlleen = 61400;
inline constexpr uid_t kLid1Uid = 61011;

inline const TGebruiker kGebruiker{61001, 61001, {61001, kKantoor, kAlleen}};
inline const TGebruiker kCollega{61002, 61002, {61002, kKantoor}};
inline const TGebruiker kBuiten{61003, 61003, {61003}};
inline const TGebruiker kLid1{kLid1Uid, kUsers, {kUsers}};
inline const TGebruiker kLid2{61012, kUsers, {kUsers}};
inline const TGebruiker kMedew1{61021, kMedewerkers, {kMedewerkers}};
inline const TGebruiker kMedew2{61022, kMedewerkers, {kMedewerkers}};

}  // namespace testaccounts
