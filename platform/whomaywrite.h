#pragma once
// Whether anyone but this user may write in a folder (put, replace or
// remove a name in it) or change a file, asked of people rather than of
// mode bits: the owner when it is another user; everyone, where the mode
// lets everyone write; the folder's group only where someone else is in it
// (a user private group, the user's own group with no other member, is the
// user's own); a named ACL entry for another user, or for a group with
// someone else in it, that gives writing. Root counts as the user. Who is
// in a group is asked of the system's user database: the group's list of
// members, and every user whose own (primary) group it is; where the
// database cannot tell, the group counts as others. Nothing here throws.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace platform {

struct OthersWrite {
  bool others = false;  // someone but this user (or root) may write
  // Counted as others only because who is in 'group' could not be told.
  bool groupUnknown = false;
  gid_t group = 0;
  // Who that is, for the words of a refusal that names who else may write.
  enum class Who {
    Nobody,
    Owner,      // the entry is 'user's
    Everyone,   // the mode lets everyone write ('mode')
    Group,      // 'group' may write and has 'member' in it
    AclUser,    // a named ACL entry lets 'user' write
    AclGroup,   // a named ACL entry lets 'group' write, with 'member' in it
    AclUnread,  // the entry's ACL could not be read
  };
  Who who = Who::Nobody;
  uid_t user = 0;
  std::string member;  // another member's login name ('' where not told)
  mode_t mode = 0;
  explicit operator bool() const { return others; }
};

// The entry opened as fd (O_PATH is enough), looked at as 'st'. Without a
// descriptor (fd < 0) its ACL cannot be asked: a group that may write then
// counts as others.
OthersWrite othersMayWrite(int fd, const struct stat& st);

// ---- Whether the office shares a folder ----
//
// The one answer to "is this folder the office's?", asked of the folder as
// opened, by every writer of a new file or folder and by the document
// writer. A folder the office shares is one that others may write in by a
// deliberate share:
//  - its group may write (with an access ACL: the owning group's entry as
//    far as the mask lets it), someone besides the user is in that group
//    (or who is in it cannot be told), the user is a member, and the share
//    was chosen: the folder is not the user's own (root, an administrator
//    or a colleague opened it to the group, whatever group that is), it
//    has the set-group-id bit, or its group is not the user's login group.
//    The user's own folder of its login group, with group write only
//    because the umask left it, shares nothing;
//  - or its default ACL has a named entry that lets another user, or a
//    group with someone besides the user in it, write (as far as the
//    default mask lets it): what is made there starts with those entries;
//  - or it is another user's folder whose default ACL lets this user write
//    (its own named entry, or a group's it is in, as far as the default
//    mask lets it): its owner shares it with the user.
// In another user's folder its default ACL shares, its owner (who set
// that ACL and so let the user in) opens what the user makes there: a
// named entry for that owner besides what that ACL gives. Nobody else gets
// anything the share does not give: the owner of a folder its group shares
// gets what that group gives, and where the owner is not in the group (who
// left it, an administrator's account that made the folder), nothing. A
// folder everyone may write in is no one's in particular.
struct OfficeShare {
  bool office = false;
  // The group a new entry there is to have: the folder's own, where the
  // share is by that group; (gid_t)-1 where the share is by the default ACL
  // (the entry keeps the group it is made with).
  gid_t group = static_cast<gid_t>(-1);
  // The folder's default ACL shares it: a new entry keeps what that gives,
  // its mask letting the group entries read and write.
  bool byDefaultAcl = false;
  // The folder's owner, another user (not root), where its default ACL
  // shares it: a new entry there gets a named entry that lets it read and
  // write; (uid_t)-1 otherwise.
  uid_t owner = static_cast<uid_t>(-1);
  explicit operator bool() const { return office; }
};
// The folder opened as fd (O_PATH is enough), looked at as 'st'; without a
// descriptor (fd < 0) only its group can share it.
OfficeShare officeShare(int fd, const struct stat& st);
// The same, looked at here; a folder that cannot be looked at is no one's.
OfficeShare officeShare(int fd);

// The user's login group (its own group in the user database; the
// process's real group where the database has no entry for the user).
gid_t loginGroup();

// Who is in a group besides this user and root, by the user database;
// 'another', when given, gets the login name of one such member.
enum class GroupPeople { OnlyTheUser, Others, Unknown };
GroupPeople groupPeople(gid_t gid, std::string* another = nullptr);

// Whether this process is in the group (its own group, or one of its
// supplementary groups): a new file or folder of its own may get that
// group.
bool isMember(gid_t gid);

// A group's name, or "nummer <gid>" when it has none.
std::string groupName(gid_t gid);

// Dutch (UTF-8) words naming who besides this user may write in the
// entry 'o' was asked of, named by 'place' (lower case, as it stands in a
// sentence: by default the folder that holds a refused link), as one or
// more sentences that each begin with a space: " In de map waarin deze
// staat mag de groep kantoor schrijven, waarin ook gebruiker jansen zit."
// Empty where no one else may.
std::string othersWriteText(const OthersWrite& o, const std::string& place = "de map waarin deze staat");

namespace test_hooks {
// Lets a test make the database unable to say who is in the group gid
// (static_cast<gid_t>(-1): every group answers again).
void groupMembersUnreadable(gid_t gid);
}  // namespace test_hooks

}  // namespace platform
