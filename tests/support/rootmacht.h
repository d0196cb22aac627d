#pragma once
// Whether this process has root's powers over other users' files: it is
// root, and not root only inside a user namespace of its own (unshare -U -r,
// a rootless container), where a chown to any id outside the namespace
// fails. A test that hands a file, folder or link to another user skips
// with WhyNoRootPowers() where it has not.
#include <unistd.h>

#include <fstream>
#include <string>

inline bool RootOnlyInUserNamespace() {
  std::ifstream in("/proc/self/uid_map");
  unsigned long binnen = 0, buiten = 0, aantal = 0;
  return ::geteuid() == 0 && in >> binnen >> buiten >> aantal &&
         !(binnen == 0 && buiten == 0 && aantal == 4294967295UL);
}

inline bool HasRootPowers() { return ::geteuid() == 0 && !RootOnlyInUserNamespace(); }

inline std::string WhyNoRootPowers() {
  if (::geteuid() != 0) return "the tests run as user " + std::to_string(::geteuid()) + ", not as root";
  return "it is root only inside a user namespace (a fake root), which cannot give anything to another user";
}
