#include "returndata/records/fields.h"

#include <string>

namespace returndata {

void rangeError(const char* what, long long value) {
  throw platform::ERangeError(std::string("Range check error: ") + what + " " + std::to_string(value));
}

}  // namespace returndata
