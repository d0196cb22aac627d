#pragma once
// Internal to the XBRL engine: the test of a party or cube character against
// a set of such characters.
#include <cstring>

namespace xbrl_detail {

inline bool holds(const char* set, char c) { return c != '\0' && std::strchr(set, c) != nullptr; }

}  // namespace xbrl_detail
