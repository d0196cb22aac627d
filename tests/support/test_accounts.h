#pragma once
// Accounts the tests make themselves, with fixed numbers, so a test of who
// may read or write a file never depends on whichever accounts the machine
// happens to have. Under root every test program runs in a mount namespace
// of its own in which the user database holds the machine's accounts plus
// these (set up before main(), see test_accounts.cpp); the real program a
// test starts inherits it. Without root, or where the namespace cannot be
// made, TestAccountsActive() is false and a test that needs them skips.
//
//   bxgebruiker 61001  the user          own group 61001, member of bxkantoor
//   bxcollega   61002  a colleague       own group 61002, member of bxkantoor
//   bxbuiten    61003  an outsider       own group 61003, nothing shared
//   bxlid1      61011  login group bxusers (61200), which bxlid2 has too,
//   bxlid2      61012  as on a system where every account's group is "users"
//   bxkantoor   61100  the office group: bxgebruiker and bxcollega
//   bxmedew1    61021  login group bxmedewerkers (61300), which lists no
//   bxmedew2    61022  one: an office whose accounts have the office's
//                      group as their login group
//   bxalleen    61400  a group that lists only bxgebruiker
#include <sys/types.h>

#include "tests/support/als_gebruiker.h"

namespace testaccounts {

inline constexpr gid_t kKantoor = 61100;
inline constexpr gid_t kUsers = 61200;
inline constexpr gid_t kMedewerkers = 61300;
inline constexpr gid_t kAlleen = 61400;

inline const TGebruiker kGebruiker{61001, 61001, {61001, kKantoor, kAlleen}};
inline const TGebruiker kCollega{61002, 61002, {61002, kKantoor}};
inline const TGebruiker kBuiten{61003, 61003, {61003}};
inline const TGebruiker kLid1{61011, kUsers, {kUsers}};
inline const TGebruiker kLid2{61012, kUsers, {kUsers}};
inline const TGebruiker kMedew1{61021, kMedewerkers, {kMedewerkers}};
inline const TGebruiker kMedew2{61022, kMedewerkers, {kMedewerkers}};

}  // namespace testaccounts

// Whether the accounts above are in this process's user database.
bool TestAccountsActive();
