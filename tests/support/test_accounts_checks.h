#pragma once
// One of the checks behind TestAccountsActive() (test_accounts.cpp), apart
// for its own test: whether a child can become one of the accounts for
// good.
#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <string>

#include "tests/support/test_account_ids.h"

namespace testaccounts {

// The calls with which a child becomes an account; the accounts' own test
// puts stand-ins in their place to show what each check catches.
struct TWordStappen {
  int (*setgroups)(std::size_t, const gid_t*) = ::setgroups;
  int (*setgid)(gid_t) = ::setgid;
  int (*setuid)(uid_t) = ::setuid;
};

// Becomes 'wie' in a child, with its groups, and checks that the kernel
// agrees and that root cannot be taken back; empty where it could, else
// why not.
std::string KanWorden(const TGebruiker& wie, const TWordStappen& stappen = {});

}  // namespace testaccounts
