#pragma once
// In a forked child, as root: the folder 'bron' mounted on 'op' in a mount
// namespace of the child's own (as a share mounted into the user's home),
// so nothing of it is seen outside the child. Empty when made; else why it
// could not be made here, for the case to skip with.
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

inline std::string GekoppeldInEigenNaamruimte(const std::string& bron, const std::string& op) {
  if (::unshare(CLONE_NEWNS) != 0)
    return std::string("no mount namespace of its own can be made here: ") + std::strerror(errno);
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount(bron.c_str(), op.c_str(), nullptr, MS_BIND, nullptr) != 0)
    return std::string("the folder cannot be mounted here: ") + std::strerror(errno);
  return "";
}
