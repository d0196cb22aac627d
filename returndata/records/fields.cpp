/*
 * Keeps one process-wide hook for damaged short strings and raises the range errors of the field
 * and index checks.
 */
#include "returndata/records/fields.h"

#include <atomic>
#include <string>

namespace returndata {

namespace {
std::atomic<raw::DamagedTextReporter> gDamagedTextReporter{nullptr};
}  // namespace

namespace raw {
void setDamagedTextReporter(DamagedTextReporter reporter) { gDamagedTextReporter = reporter; }
void reportDamagedText(const std::uint8_t* field, std::size_t capacity) {
  // Loaded once, so a reset to null cannot come between the test and the call.
  if (const DamagedTextReporter r = gDamagedTextReporter.load()) r(field, capacity);
}
}  // namespace raw

void rangeError(const char* what, long long value) {
  throw platform::ERangeError(std::string("Range check error: ") + what + " " + std::to_string(value));
}

}  // namespace returndata
