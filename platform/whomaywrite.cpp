#include "platform/whomaywrite.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/aclbytes_p.h"
#include "platform/filerights.h"

namespace platform {
namespace {

std::atomic<gid_t> gUnreadableGroup{static_cast<gid_t>(-1)};

bool isTheUser(uid_t uid) { return uid == 0 || uid == ::geteuid(); }

// The login name of this user ('' when it has none).
std::string ownLoginName() {
  struct passwd pw {};
  struct passwd* found = nullptr;
  std::vector<char> buf(16384);
  if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && pw.pw_name)
    return pw.pw_name;
  return "";
}

// Whether a user other than this one and root has 'gid' as its own group;
// Unknown when the list of users could not be read to its end.
GroupPeople primaryMembers(gid_t gid, std::string* another) {
  // One walk at a time: the list's position is the process's.
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  ::setpwent();
  GroupPeople answer = GroupPeople::OnlyTheUser;
  std::vector<char> buf(16384);
  for (;;) {
    struct passwd pw {};
    struct passwd* found = nullptr;
    const int err = ::getpwent_r(&pw, buf.data(), buf.size(), &found);
    if (err == ERANGE && buf.size() < (std::size_t{1} << 20)) {
      buf.resize(buf.size() * 2);
      continue;
    }
    if (err == ENOENT || (err == 0 && !found)) break;
    if (err != 0) {
      answer = GroupPeople::Unknown;
      break;
    }
    if (pw.pw_gid == gid && !isTheUser(pw.pw_uid)) {
      answer = GroupPeople::Others;
      if (another) *another = pw.pw_name ? pw.pw_name : "";
      break;
    }
  }
  ::endpwent();
  return answer;
}

// Who may write by an ACL's entries, as far as its mask lets them, in the
// kernel's order (named users first): another user by a named entry, the
// owning group by its entry, a group by a named entry. The user's own and
// root's entries are left out.
struct AclWriter {
  bool user = false;  // a named user: id is its number; else a group's
  std::uint32_t id = 0;
  bool named = false;  // by a named entry (not the owning group's)
};
std::vector<AclWriter> aclWriters(const std::vector<AclEntry>& entries, gid_t owningGroup) {
  unsigned mask = 7;
  for (const AclEntry& e : entries)
    if (e.tag == kAclMask) mask = e.perm;
  std::vector<AclWriter> out;
  for (const AclEntry& e : entries) {
    if ((e.perm & mask & 2) == 0) continue;
    if (e.tag == kAclUser && !isTheUser(static_cast<uid_t>(e.id))) out.push_back({true, e.id, true});
    if (e.tag == kAclGroupObj) out.push_back({false, owningGroup, false});
    if (e.tag == kAclGroup) out.push_back({false, e.id, true});
  }
  return out;
}

// The group's entry in the user database, its texts kept in buf; false
// where it has none or it cannot be read.
bool groupEntry(gid_t gid, struct group& gr, std::vector<char>& buf) {
  struct group* found = nullptr;
  int err = 0;
  while ((err = ::getgrgid_r(gid, &gr, buf.data(), buf.size(), &found)) == ERANGE && buf.size() < (std::size_t{1} << 24))
    buf.resize(buf.size() * 2);
  return err == 0 && found;
}

// Whether an ACL's named entries let this user write, as far as its mask
// lets them: its own entry, or that of a group it is in.
bool letsTheUserWrite(const std::vector<AclEntry>& entries) {
  unsigned mask = 7;
  for (const AclEntry& e : entries)
    if (e.tag == kAclMask) mask = e.perm;
  for (const AclEntry& e : entries) {
    if ((e.perm & mask & 2) == 0) continue;
    if (e.tag == kAclUser && static_cast<uid_t>(e.id) == ::geteuid()) return true;
    if (e.tag == kAclGroup && isMember(static_cast<gid_t>(e.id))) return true;
  }
  return false;
}

}  // namespace

gid_t loginGroup() {
  struct passwd pw {};
  struct passwd* found = nullptr;
  std::vector<char> buf(16384);
  if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &found) == 0 && found) return pw.pw_gid;
  return ::getgid();
}

OfficeShare officeShare(int fd, const struct stat& st) {
  OfficeShare out;
  if ((st.st_mode & S_IWOTH) != 0) return out;
  std::string acl;
  // With an access ACL the mode's group bits are its mask; the owning
  // group's own entry says whether that group may write.
  bool groupWrites = (st.st_mode & S_IWGRP) != 0;
  if (groupWrites && fd >= 0 && readAcl(fd, acl) == 0)
    for (const AclEntry& e : aclEntries(acl))
      if (e.tag == kAclGroupObj) groupWrites = (e.perm & 2) != 0;
  // Someone else's folder (root's, an administrator's, a colleague's) was
  // opened to its group by that person. Only the user's own folder of its
  // own login group may have group write because the umask left it: that
  // one is shared where the set-group-id bit says so.
  const bool chosen = (st.st_mode & S_ISGID) != 0 || st.st_gid != loginGroup() || st.st_uid != ::geteuid();
  if (groupWrites && chosen && isMember(st.st_gid) && groupPeople(st.st_gid) != GroupPeople::OnlyTheUser) {
    out.office = true;
    out.group = st.st_gid;
    // Its owner gets nothing the group does not give: one who is not in
    // the group (who left it, an administrator's account that made the
    // folder) opens nothing made there.
    return out;
  }
  std::string defaults;
  if (fd < 0 || readAcl(fd, defaults, kAclDefault) != 0) return out;
  const std::vector<AclEntry> entries = aclEntries(defaults);
  for (const AclWriter& w : aclWriters(entries, st.st_gid))
    if (w.named && (w.user || groupPeople(static_cast<gid_t>(w.id)) != GroupPeople::OnlyTheUser)) {
      out.office = out.byDefaultAcl = true;
      break;
    }
  // Another user's folder whose default ACL lets this user in to write is
  // shared by its owner with this user.
  if (!isTheUser(st.st_uid) && letsTheUserWrite(entries)) out.office = out.byDefaultAcl = true;
  // In another user's folder its default ACL shares, whomever it names,
  // what the user makes there is the owner's to open and change too, which
  // the default ACL alone (its owner's entry being the maker's) does not
  // give: the owner set that ACL and so let the user in.
  if (out.office && !isTheUser(st.st_uid)) out.owner = st.st_uid;
  return out;
}

OfficeShare officeShare(int fd) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return {};
  return officeShare(fd, st);
}

GroupPeople groupPeople(gid_t gid, std::string* another) {
  if (gid == gUnreadableGroup.load()) return GroupPeople::Unknown;
  struct group gr {};
  std::vector<char> buf(16384);
  // No entry, or no answer: who is in it cannot be told.
  if (!groupEntry(gid, gr, buf)) return GroupPeople::Unknown;
  const std::string me = ownLoginName();
  for (char** member = gr.gr_mem; member && *member; ++member)
    if (std::strcmp(*member, "root") != 0 && (me.empty() || me != *member)) {
      if (another) *another = *member;
      return GroupPeople::Others;
    }
  return primaryMembers(gid, another);
}

bool isMember(gid_t gid) {
  if (gid == ::getegid()) return true;
  const int n = ::getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(n));
  const int m = ::getgroups(n, groups.data());
  return m > 0 && std::find(groups.begin(), groups.begin() + m, gid) != groups.begin() + m;
}

std::string groupName(gid_t gid) {
  struct group gr {};
  struct group* found = nullptr;
  std::string buf(16384, '\0');
  if (::getgrgid_r(gid, &gr, buf.data(), buf.size(), &found) == 0 && found && gr.gr_name && *gr.gr_name)
    return gr.gr_name;
  return "nummer " + std::to_string(gid);
}

OthersWrite othersMayWrite(int fd, const struct stat& st) {
  OthersWrite out;
  // Another user's entry is theirs to change, whatever its bits say now.
  if (!isTheUser(st.st_uid)) {
    out.others = true;
    out.who = OthersWrite::Who::Owner;
    out.user = st.st_uid;
    return out;
  }
  if ((st.st_mode & S_IWOTH) != 0) {
    out.others = true;
    out.who = OthersWrite::Who::Everyone;
    out.mode = st.st_mode & 07777;
    return out;
  }
  // With an ACL the mode's group bits are its mask: without them no named
  // entry and no group may write either.
  if ((st.st_mode & S_IWGRP) == 0) return out;
  std::string acl;
  if (fd < 0 || readAcl(fd, acl) != 0) {
    out.others = true;
    out.who = OthersWrite::Who::AclUnread;
    return out;
  }
  // The groups that may write, and whether by a named entry.
  std::vector<std::pair<gid_t, bool>> groups;
  const std::vector<AclEntry> entries = aclEntries(acl);
  if (entries.empty()) groups.emplace_back(st.st_gid, false);
  for (const AclWriter& w : aclWriters(entries, st.st_gid)) {
    if (w.user) {
      out.others = true;
      out.who = OthersWrite::Who::AclUser;
      out.user = static_cast<uid_t>(w.id);
      return out;
    }
    groups.emplace_back(static_cast<gid_t>(w.id), w.named);
  }
  for (const auto& [g, named] : groups) {
    const OthersWrite::Who who = named ? OthersWrite::Who::AclGroup : OthersWrite::Who::Group;
    std::string member;
    switch (groupPeople(g, &member)) {
      case GroupPeople::OnlyTheUser: break;
      case GroupPeople::Others: {
        OthersWrite found;
        found.others = true;
        found.group = g;
        found.who = who;
        found.member = member;
        return found;
      }
      case GroupPeople::Unknown:
        if (!out.groupUnknown) {
          out = OthersWrite{};
          out.others = out.groupUnknown = true;
          out.group = g;
          out.who = who;
        }
        break;
    }
  }
  return out;
}

std::string othersWriteText(const OthersWrite& o, const std::string& place) {
  using Who = OthersWrite::Who;
  const std::string in = " In " + place + " ";
  std::string Place = place;
  if (!Place.empty() && Place[0] >= 'a' && Place[0] <= 'z') Place[0] = static_cast<char>(Place[0] - 'a' + 'A');
  const std::string viaAcl = o.who == Who::AclGroup ? " via een ACL-regel" : "";
  if (o.groupUnknown)
    return " Wie er lid is van de groep " + groupName(o.group) + ", die" + viaAcl + " mag schrijven in " + place +
           ", kon niet worden nagegaan; die groep telt daarom als andere gebruikers.";
  switch (o.who) {
    case Who::Nobody: return "";
    case Who::Owner: return " " + Place + " is van gebruiker " + ownerName(o.user) + ".";
    case Who::Everyone: {
      char modus[8];
      std::snprintf(modus, sizeof modus, "%04o", static_cast<unsigned>(o.mode & 07777));
      return in + "mag iedereen schrijven (rechten: " + modus + ").";
    }
    case Who::Group:
    case Who::AclGroup:
      return in + "mag de groep " + groupName(o.group) + viaAcl + " schrijven" +
             (o.member.empty() ? std::string(", waarin ook andere gebruikers zitten.")
                               : ", waarin ook gebruiker " + o.member + " zit.");
    case Who::AclUser: return in + "mag gebruiker " + ownerName(o.user) + " via een ACL-regel schrijven.";
    case Who::AclUnread:
      return " Wie er mag schrijven in " + place +
             ", kon niet worden nagegaan (de ACL-regels konden niet worden gelezen); daarom telt het als van "
             "anderen.";
  }
  return "";
}

namespace test_hooks {
void groupMembersUnreadable(gid_t gid) { gUnreadableGroup = gid; }
}  // namespace test_hooks

}  // namespace platform
