/*
 * Reads an ACL attribute through a descriptor, splits its bytes into entries and builds such bytes
 * from entries again. The string readAcl fills is what aclEntries walks, and its first kAclHead
 * bytes are the head aclBytes puts in front. No state is kept between calls.
 */
#include "platform/aclbytes_p.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>

namespace platform {

bool isNoAcl(int err) { return err == ENODATA || err == ENOTSUP || err == EOPNOTSUPP; }

int readAcl(int fd, std::string& acl, const char* which) {
  acl.clear();
  const std::string viaNaam = "/proc/self/fd/" + std::to_string(fd);
  const auto vraag = [&](void* buf, std::size_t size) -> ssize_t {
    ssize_t n = ::fgetxattr(fd, which, buf, size);
    if (n < 0 && errno == EBADF) n = ::getxattr(viaNaam.c_str(), which, buf, size);
    return n;
  };
  // The size is asked first, then the bytes, so the attribute can change in between; after four
  // tries that found it grown, ERANGE is returned and acl holds no usable bytes.
  for (int poging = 0; poging < 4; ++poging) {
    const ssize_t size = vraag(nullptr, 0);
    if (size < 0) return isNoAcl(errno) ? 0 : errno;
    if (size == 0) return 0;
    acl.assign(static_cast<std::size_t>(size), '\0');
    const ssize_t n = vraag(acl.data(), acl.size());
    if (n >= 0) {
      acl.resize(static_cast<std::size_t>(n));
      return 0;
    }
    if (isNoAcl(errno)) {
      acl.clear();
      return 0;
    }
    if (errno != ERANGE) return errno;  // ERANGE: it grew meanwhile; asked again
  }
  return ERANGE;
}

// The caller keeps i + 1 inside the string.
unsigned aclTag(const std::string& acl, std::size_t i) {
  return static_cast<unsigned char>(acl[i]) | static_cast<unsigned char>(acl[i + 1]) << 8;
}

std::vector<AclEntry> aclEntries(const std::string& acl) {
  std::vector<AclEntry> out;
  // A trailing part shorter than an entry is dropped: 20 bytes give entries at 4 and 12.
  for (std::size_t i = kAclHead; i + kAclEntry <= acl.size(); i += kAclEntry) {
    std::uint32_t id = 0;
    // Highest byte first: e8 03 00 00 gives 1000.
    for (int b = 3; b >= 0; --b) id = id << 8 | static_cast<unsigned char>(acl[i + 4 + static_cast<std::size_t>(b)]);
    out.push_back({aclTag(acl, i), static_cast<unsigned char>(acl[i + 2]) & 7u, id});
  }
  return out;
}

std::string aclBytes(const std::string& head, std::vector<AclEntry> entries) {
  // The kernel takes the entries only in its own order: by kind, then by
  // number.
  std::sort(entries.begin(), entries.end(), [](const AclEntry& a, const AclEntry& b) {
    return a.tag != b.tag ? a.tag < b.tag : a.id < b.id;
  });
  std::string out = head;
  const auto put = [&out](std::uint32_t w, int n) {
    for (int i = 0; i < n; ++i) out += static_cast<char>((w >> (8 * i)) & 0xff);
  };
  for (const AclEntry& e : entries) {
    put(e.tag, 2);
    put(e.perm, 2);
    // Only named users and groups keep their id.
    put(e.tag == kAclUser || e.tag == kAclGroup ? e.id : kAclNoId, 4);
  }
  return out;
}

}  // namespace platform
