#pragma once
// Pieces shared by the walks that follow a path name by name (the link
// rule's, platform/folders.cpp, and the load check's, platform/loadcheck.cpp).
#include <sys/types.h>

#include <deque>
#include <string>

namespace platform::detail {

// Whether a file of this owner is the system's (root's) or this user's own.
bool isSystemOrMine(uid_t uid);

// The names of a path in order, "." and empty ones left out.
std::deque<std::string> partsOf(const std::string& path);

// 'name' below the folder shown as 'shown' (for messages); 'name' alone
// where nothing is shown yet.
std::string joined(const std::string& shown, const std::string& name);

}  // namespace platform::detail
