#pragma once
// A file's or folder's access ACL as the kernel keeps it: one extended
// attribute ("system.posix_acl_access") that holds every entry (owner,
// named users and groups, mask, others), read from an opened entry and
// taken apart into its entries or put together again. Nothing here throws.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

constexpr const char* kAclAccess = "system.posix_acl_access";
// A folder's default ACL: the entries a file or folder made in it starts
// with.
constexpr const char* kAclDefault = "system.posix_acl_default";

// The errno of a file that has no ACL, or of a file system without them.
bool isNoAcl(int err);

// The access ACL of an opened file ('' when it has none, or its file system
// has no ACLs); 0 or the errno. A descriptor opened with O_PATH cannot be
// asked directly; the kernel's name for the descriptor can. which: the
// access ACL, or a folder's default ACL (kAclDefault).
int readAcl(int fd, std::string& acl, const char* which = kAclAccess);

// The entries of an access ACL as the kernel keeps it: a 4-byte version,
// then 8 bytes an entry (tag, rights, id; little-endian).
constexpr unsigned kAclUserObj = 0x01, kAclUser = 0x02, kAclGroupObj = 0x04, kAclGroup = 0x08, kAclMask = 0x10,
                   kAclOther = 0x20;
constexpr std::size_t kAclHead = 4, kAclEntry = 8;
constexpr std::uint32_t kAclNoId = 0xffffffffu;

// The tag of the entry at byte i.
unsigned aclTag(const std::string& acl, std::size_t i);

struct AclEntry {
  unsigned tag, perm;
  std::uint32_t id;
};

std::vector<AclEntry> aclEntries(const std::string& acl);

// The attribute's bytes: 'head' (the version) and the entries, in the
// kernel's order.
std::string aclBytes(const std::string& head, std::vector<AclEntry> entries);

}  // namespace platform
