#pragma once
// Accounts the tests have of their own, with fixed numbers, so a test of who
// may read or write a file never depends on whichever accounts the machine
// happens to have. CTest starts every test program through
// boedix_test_launcher (tests/support/test_launcher.cpp), which gives the
// program and everything it starts a private user database: the machine's
// accounts plus these. TestAccountsActive() says whether this process can
// use them; where not, a test that needs them skips with
// TestAccountsWhyNot() as its reason.
//
//   bxgebruiker   61001  the user          own group 61001, member of
//                                          bxkantoor and bxalleen
//   bxcollega     61002  a colleague       own group 61002, member of bxkantoor
//   bxbuiten      61003  an outsider       own group 61003, nothing shared
//   bxlid1        61011  login group bxusers (61200), which bxlid2 has too,
//   bxlid2        61012  as on a system where every account's group is "users"
//   bxmedew1      61021  login group bxmedewerkers (61300), which lists no
//   bxmedew2      61022  members: an office whose accounts were made with
//                        "useradd -g kantoor"
//   bxkantoor     61100  the office group: bxgebruiker and bxcollega
//   bxalleen      61400  a chosen group with only bxgebruiker in it
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

#include "tests/support/als_gebruiker.h"
#include "tests/support/test_account_ids.h"

namespace testaccounts {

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
