#pragma once
// Internal to the foundation library: the value rule the ini file and the
// settings pair share.
#include <string>

namespace foundation_detail {

// The value without CR, LF and NUL, as the ini file stores it.
std::string zonderRegeleinden(const std::string& waarde);

}  // namespace foundation_detail
