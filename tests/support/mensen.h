#pragma once
// Real people of this machine's user database for the tests of who may
// write: a user whose own (primary) group is a user private group (no
// other member, listed or by primary group), and a group that lists a
// member. Found at run time; a test that needs one skips, saying why,
// where the machine has none. Read as root before any child is forked.
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "als_gebruiker.h"

namespace mensen {

// Whether a user other than 'uid' has 'gid' as its own group.
inline bool AnderHeeftAlsEigenGroep(gid_t gid, uid_t uid) {
  bool ander = false;
  ::setpwent();
  while (const struct passwd* pw = ::getpwent())
    if (pw->pw_gid == gid && pw->pw_uid != uid && pw->pw_uid != 0) ander = true;
  ::endpwent();
  return ander;
}

// A user (not root, not nobody) whose own group lists no member and is no
// one else's own group, with that group as its only group; the one with
// the highest number (an ordinary login before a system account).
inline std::optional<TGebruiker> GebruikerMetEigenGroep() {
  std::vector<std::pair<uid_t, gid_t>> kandidaten;
  ::setpwent();
  while (const struct passwd* pw = ::getpwent())
    if (pw->pw_uid != 0 && pw->pw_uid != 65534 && pw->pw_gid != 0 && pw->pw_gid != 65534)
      kandidaten.emplace_back(pw->pw_uid, pw->pw_gid);
  ::endpwent();
  std::optional<TGebruiker> beste;
  for (const auto& [uid, gid] : kandidaten) {
    const struct group* gr = ::getgrgid(gid);
    if (!gr || (gr->gr_mem && *gr->gr_mem) || AnderHeeftAlsEigenGroep(gid, uid)) continue;
    if (!beste || uid > beste->uid) beste = TGebruiker{uid, gid, {gid}};
  }
  return beste;
}

// A group that lists a member other than 'uid's login name and root; 0
// when there is none.
inline gid_t GroepMetLid(uid_t uid) {
  const struct passwd* pw = ::getpwuid(uid);
  const std::string naam = pw && pw->pw_name ? pw->pw_name : "";
  gid_t gevonden = 0;
  ::setgrent();
  while (const struct group* gr = ::getgrent()) {
    for (char** lid = gr->gr_mem; lid && *lid && !gevonden; ++lid)
      if (naam != *lid && std::strcmp(*lid, "root") != 0) gevonden = gr->gr_gid;
    if (gevonden) break;
  }
  ::endgrent();
  return gevonden;
}

// The login name of uid, or "nummer <uid>".
inline std::string Naam(uid_t uid) {
  const struct passwd* pw = ::getpwuid(uid);
  return pw && pw->pw_name && *pw->pw_name ? pw->pw_name : "nummer " + std::to_string(uid);
}

inline std::string GroepNaam(gid_t gid) {
  const struct group* gr = ::getgrgid(gid);
  return gr && gr->gr_name && *gr->gr_name ? gr->gr_name : "nummer " + std::to_string(gid);
}

}  // namespace mensen
