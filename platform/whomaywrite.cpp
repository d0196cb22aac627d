#include "platform/whomaywrite.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/aclbytes_p.h"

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
GroupPeople primaryMembers(gid_t gid) {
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
      break;
    }
  }
  ::endpwent();
  return answer;
}

}  // namespace

GroupPeople groupPeople(gid_t gid) {
  if (gid == gUnreadableGroup.load()) return GroupPeople::Unknown;
  struct group gr {};
  struct group* found = nullptr;
  std::vector<char> buf(16384);
  int err = 0;
  while ((err = ::getgrgid_r(gid, &gr, buf.data(), buf.size(), &found)) == ERANGE && buf.size() < (std::size_t{1} << 24))
    buf.resize(buf.size() * 2);
  // No entry, or no answer: who is in it cannot be told.
  if (err != 0 || !found) return GroupPeople::Unknown;
  const std::string me = ownLoginName();
  for (char** member = gr.gr_mem; member && *member; ++member)
    if (std::strcmp(*member, "root") != 0 && (me.empty() || me != *member)) return GroupPeople::Others;
  return primaryMembers(gid);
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
  if (!isTheUser(st.st_uid) || (st.st_mode & S_IWOTH) != 0) {
    out.others = true;
    return out;
  }
  // With an ACL the mode's group bits are its mask: without them no named
  // entry and no group may write either.
  if ((st.st_mode & S_IWGRP) == 0) return out;
  std::string acl;
  if (fd < 0 || readAcl(fd, acl) != 0) {
    out.others = true;
    return out;
  }
  std::vector<gid_t> groups;  // the groups that may write
  const std::vector<AclEntry> entries = aclEntries(acl);
  if (entries.empty()) groups.push_back(st.st_gid);
  unsigned mask = 7;
  for (const AclEntry& e : entries)
    if (e.tag == kAclMask) mask = e.perm;
  for (const AclEntry& e : entries) {
    if ((e.perm & mask & 2) == 0) continue;
    if (e.tag == kAclUser && !isTheUser(static_cast<uid_t>(e.id))) {
      out.others = true;
      return out;
    }
    if (e.tag == kAclGroupObj) groups.push_back(st.st_gid);
    if (e.tag == kAclGroup) groups.push_back(static_cast<gid_t>(e.id));
  }
  for (const gid_t g : groups) {
    switch (groupPeople(g)) {
      case GroupPeople::OnlyTheUser: break;
      case GroupPeople::Others: return OthersWrite{true, false, g};
      case GroupPeople::Unknown:
        if (!out.groupUnknown) out = OthersWrite{true, true, g};
        break;
    }
  }
  return out;
}

namespace test_hooks {
void groupMembersUnreadable(gid_t gid) { gUnreadableGroup = gid; }
}  // namespace test_hooks

}  // namespace platform
