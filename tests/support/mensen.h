#pragma once
// Real people of this machine's user database for the tests of who may
// write: a user whose own (primary) group is a user private group (no
// other member, listed or by primary group), and a group that lists a
// member. Found at run time; a test that needs one skips, saying why,
// where the machine has none. Read as root before any child is forked.
#include <grp.h>
#include <sys/stat.h>
#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "acl.h"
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

// The login name of one member of the group other than 'uid' and root: the
// first the group lists, else the first user whose own group it is (the
// order the user database gives); '' when there is none.
inline std::string EenAnderLid(gid_t gid, uid_t uid) {
  const struct passwd* ik = ::getpwuid(uid);
  const std::string mijnNaam = ik && ik->pw_name ? ik->pw_name : "";
  if (const struct group* gr = ::getgrgid(gid))
    for (char** lid = gr->gr_mem; lid && *lid; ++lid)
      if (mijnNaam != *lid && std::strcmp(*lid, "root") != 0) return *lid;
  std::string gevonden;
  ::setpwent();
  while (const struct passwd* pw = ::getpwent())
    if (pw->pw_gid == gid && pw->pw_uid != uid && pw->pw_uid != 0) {
      gevonden = pw->pw_name ? pw->pw_name : "";
      break;
    }
  ::endpwent();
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

// Makes the folder (or file) one that others share as its mode says: its
// group gets someone else in it. As root the group is nogroup (the own group of
// system accounts beside nobody); otherwise an ACL entry gives a colleague
// (4242) what the mode gives the group. The test runs as root or as the
// folder's owner; false when neither worked.
inline bool DeelMetAnderen(const std::string& pad) {
  struct stat st {};
  if (::stat(pad.c_str(), &st) != 0) return false;
  const mode_t modus = st.st_mode & 07777;
  if (::geteuid() == 0)
    return ::chown(pad.c_str(), static_cast<uid_t>(-1), 65534) == 0 && ::chmod(pad.c_str(), modus) == 0;
  const auto groep = static_cast<std::uint16_t>((modus >> 3) & 7);
  return acl::Zet(pad, {{acl::Eigenaar, static_cast<std::uint16_t>((modus >> 6) & 7)},
                        {acl::Gebruiker, groep, 4242},
                        {acl::EigenGroep, groep},
                        {acl::Masker, groep},
                        {acl::Anderen, static_cast<std::uint16_t>(modus & 7)}}) == 0;
}

}  // namespace mensen
