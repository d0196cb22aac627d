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
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

#include "tests/support/als_gebruiker.h"

// Whether the accounts below are in this process's user database.
bool TestAccountsActive();

namespace testaccounts {

inline constexpr gid_t kKantoor = 61100;
inline constexpr gid_t kUsers = 61200;

inline const TGebruiker kGebruiker{61001, 61001, {61001, kKantoor}};
inline const TGebruiker kCollega{61002, 61002, {61002, kKantoor}};
inline const TGebruiker kBuiten{61003, 61003, {61003}};
inline const TGebruiker kLid1{61011, kUsers, {kUsers}};
inline const TGebruiker kLid2{61012, kUsers, {kUsers}};

// The login name of the user this test program runs as (root under CTest):
// the owner the program names for a file the test made itself.
inline std::string EigenNaam() {
  const struct passwd* pw = ::getpwuid(::geteuid());
  return pw && pw->pw_name && *pw->pw_name ? pw->pw_name : "nummer " + std::to_string(::geteuid());
}

// Gives the file or folder the office group, its mode kept: where the mode
// lets the group write, others (bxgebruiker, bxcollega) may change it. False
// without the accounts (or where root could not).
inline bool DeelMetKantoor(const std::string& pad) {
  struct stat st {};
  if (!TestAccountsActive() || ::stat(pad.c_str(), &st) != 0) return false;
  // chown takes the set-group-ID bit away: the mode goes back after.
  return ::chown(pad.c_str(), static_cast<uid_t>(-1), kKantoor) == 0 && ::chmod(pad.c_str(), st.st_mode & 07777) == 0;
}

}  // namespace testaccounts
