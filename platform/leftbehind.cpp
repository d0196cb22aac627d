/*
 * Offers two independent tests for left-over temporary entries: one looks only at the name, the
 * other tries the entry's lock.
 */
#include "platform/leftbehind.h"

#include "platform/filelock.h"

namespace platform {

bool isTempName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) return false;
  // Explicit ranges, unlike isalnum, give the same answer in every locale.
  for (const char c : name.substr(prefix.size()))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

bool takeIfLeftBehind(int fd) { return tryLockExclusive(fd) == 0; }

}  // namespace platform
