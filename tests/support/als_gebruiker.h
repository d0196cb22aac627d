#pragma once
// A colleague's side of a rights test: a step run as another user (any
// number; it needs no login name) in a forked child, and what that user may
// do with a file. Root sets the scene; the child gives up root for the
// colleague before the step, so the kernel's checks are the ones the
// colleague meets.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/ingangen.h"
#include "tests/support/test_account_ids.h"

// The user as the system's lists know it: its own group and every group
// that names it. A number without a login name has the group given.
inline TGebruiker GebruikerVolgensLijsten(uid_t uid, gid_t zonderNaam) {
  const struct passwd* pw = ::getpwuid(uid);
  if (!pw) return {uid, zonderNaam, {zonderNaam}};
  int n = 64;
  std::vector<gid_t> groepen(static_cast<std::size_t>(n));
  if (::getgrouplist(pw->pw_name, pw->pw_gid, groepen.data(), &n) < 0) n = 0;
  groepen.resize(static_cast<std::size_t>(n));
  return {uid, pw->pw_gid, groepen};
}

// In a forked child of root: gives up root for 'wie', its groups first.
// False where it could not.
inline bool WordGebruiker(const TGebruiker& wie) {
  return ::setgroups(wie.groepen.size(), wie.groepen.data()) == 0 && ::setgid(wie.gid) == 0 && ::setuid(wie.uid) == 0;
}

// Runs stap as 'wie' in a child (the caller is root), bounded as InKind and
// forked only of a process with one thread; a step of a process with
// threads runs with AlsGebruikerApart (als_gebruiker_apart.h).
inline TKindUitkomst AlsGebruiker(const TGebruiker& wie, const std::function<std::string()>& stap,
                                  unsigned seconden = 20) {
  return InKind(
      [&]() -> std::string {
        if (!WordGebruiker(wie)) return "GEEN GEBRUIKER";
        return stap();
      },
      seconden);
}

// What 'wie' may do with the file: "r" for reading, "w" for writing, "-"
// where not ("rw", "r-", "--"), asked by opening it as that user.
inline std::string WatMag(const TGebruiker& wie, const std::string& pad) {
  const TKindUitkomst kind = AlsGebruiker(wie, [&]() -> std::string {
    std::string uit;
    for (const int toegang : {O_RDONLY, O_WRONLY}) {
      const int fd = ::open(pad.c_str(), toegang | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      uit += fd >= 0 ? (toegang == O_RDONLY ? "r" : "w") : "-";
      if (fd >= 0) ::close(fd);
    }
    return uit;
  });
  return kind.beeindigd ? kind.tekst : "VASTGELOPEN";
}
