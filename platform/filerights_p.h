#pragma once
// What the writer takes from the rights rule for a file it gives a mode of
// its caller's: the old owner's named ACL entry, and setting an ACL.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "platform/aclbytes_p.h"

namespace platform {

// The old owner's rights on a new file that is not its own: kept where it
// may still do what its owner bits let it, else through a named ACL entry
// for it on 'acl' (the ACL the new file is to get). 'needed' says whether
// the entry was added.
std::string keepOwnersRights(const struct stat& old, const struct stat& nu, mode_t mode, const std::string& acl,
                             bool& needed);

// Gives user 'who' exactly 'want' (4 read, 2 write, 1 execute) through a
// named entry (added, or an existing one set), on an access ACL ('' for a
// file that has none: made from the mode). The mask is widened only by what
// the entry needs; where it widens, every other named and owning-group
// entry is cut to the old mask, so what each gets stays what it had.
std::string withNamedUser(const std::string& acl, mode_t mode, uid_t who, unsigned want);

// Sets the access ACL of the new file (or a new folder's default ACL,
// kAclDefault); 0 or the errno.
int setAcl(int fd, const std::string& acl, const char* which = kAclAccess);

}  // namespace platform
