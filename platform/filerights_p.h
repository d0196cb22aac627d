#pragma once
// What the writer takes from the rights rule for a file it gives a mode of
// its caller's: the old owner's named ACL entry, and setting an ACL.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace platform {

// The old owner's rights on a new file that is not its own: kept where it
// may still do what its owner bits let it, else through a named ACL entry
// for it on 'acl' (the ACL the new file is to get). 'needed' says whether
// the entry was added.
std::string keepOwnersRights(const struct stat& old, const struct stat& nu, mode_t mode, const std::string& acl,
                             bool& needed);

// Sets the access ACL of the new file; 0 or the errno.
int setAcl(int fd, const std::string& acl);

}  // namespace platform
