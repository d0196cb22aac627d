#pragma once
// A file's access ACL as the kernel keeps it (the extended attribute
// "system.posix_acl_access"), made and read with plain system calls: the
// tests set a named entry and a mask on a file and check afterwards which
// entries a file carries.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/test_account_ids.h"

namespace acl {

// The entry kinds of the kernel's ACL format.
enum Soort : std::uint16_t {
  Eigenaar = 0x01,      // the owner's class (the mode's owner bits)
  Gebruiker = 0x02,     // a named user
  EigenGroep = 0x04,    // the owning group
  Groep = 0x08,         // a named group
  Masker = 0x10,        // the most a named entry or the owning group gets
  Anderen = 0x20,       // everyone else (the mode's others bits)
};

struct Regel {
  Soort soort;
  std::uint16_t rechten;  // 4 read, 2 write, 1 execute
  std::uint32_t id = 0;   // a named user's or group's number; else unused
  bool operator==(const Regel& ander) const {
    return soort == ander.soort && rechten == ander.rechten &&
           (id == ander.id || (soort != Gebruiker && soort != Groep));
  }
};

inline constexpr const char* kNaam = "system.posix_acl_access";
inline constexpr std::uint32_t kGeenId = 0xffffffffu;

// The attribute's bytes for these entries (in the kernel's order: by kind,
// then by number).
inline std::string Bytes(const std::vector<Regel>& regels) {
  std::string uit;
  const auto zet = [&uit](std::uint32_t w, int n) {
    for (int i = 0; i < n; ++i) uit += static_cast<char>((w >> (8 * i)) & 0xff);
  };
  zet(2, 4);  // the format's version
  for (const Regel& r : regels) {
    zet(r.soort, 2);
    zet(r.rechten, 2);
    zet(r.soort == Gebruiker || r.soort == Groep ? r.id : kGeenId, 4);
  }
  return uit;
}

// Sets the ACL on the file; 0 or the errno (ENOTSUP/EOPNOTSUPP: the file
// system has no ACLs).
inline int Zet(const std::string& pad, const std::vector<Regel>& regels) {
  const std::string b = Bytes(regels);
  return ::setxattr(pad.c_str(), kNaam, b.data(), b.size(), 0) == 0 ? 0 : errno;
}

// Sets a folder's default ACL, the entries a file or folder made in it
// starts with; 0 or the errno.
inline int ZetStandaard(const std::string& map, const std::vector<Regel>& regels) {
  const std::string b = Bytes(regels);
  return ::setxattr(map.c_str(), "system.posix_acl_default", b.data(), b.size(), 0) == 0 ? 0 : errno;
}

// The file's ACL entries; empty when it has none.
inline std::vector<Regel> Lees(const std::string& pad) {
  std::vector<Regel> uit;
  char buf[4096];
  const ssize_t n = ::getxattr(pad.c_str(), kNaam, buf, sizeof buf);
  if (n < 4) return uit;
  for (ssize_t i = 4; i + 8 <= n; i += 8) {
    std::uint16_t soort, rechten;
    std::uint32_t id;
    std::memcpy(&soort, buf + i, 2);
    std::memcpy(&rechten, buf + i + 2, 2);
    std::memcpy(&id, buf + i + 4, 4);
    uit.push_back({static_cast<Soort>(soort), rechten,
                   soort == Gebruiker || soort == Groep ? id : 0});
  }
  return uit;
}

// Whether the folder's file system keeps ACLs: tried on a scratch file.
inline bool Ondersteund(const std::string& map) {
  const std::string proef = map + "/.acl-proef";
  const int fd = ::open(proef.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  const int fout = Zet(proef, {{Eigenaar, 6, 0}, {Gebruiker, 6, testaccounts::kBuiten.uid}, {EigenGroep, 4, 0}, {Masker, 6, 0},
                               {Anderen, 0, 0}});
  ::unlink(proef.c_str());
  return fout == 0;
}

}  // namespace acl
