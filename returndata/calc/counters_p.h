#pragma once
// Running totals of the recalculation: the return's counters
// (AangifteTellers) as the partner's steps and the return totals reach them,
// by number from 0 or by name, and a record's own total fields. Each sum is
// checked. Whole euros and counts; overflow throws platform::EIntOverflow.
#include <cstdint>
#include <initializer_list>

#include "platform/checked.h"
#include "returndata/records/fields.h"
#include "returndata/records/returndata.h"

// Adds v to the total field f of record r. Adding 0 leaves the field as it
// is, so it is skipped.
inline void Tel(returndata::RecordView r, returndata::I32 f, std::int32_t v) {
  if (v != 0) r.set(f, platform::checkedAdd(r.get(f), v));
}

struct Tellers {
  returndata::AangifteTellersBlok& b;

  std::int32_t operator[](int k) const { return b.get(k); }
  std::int32_t operator[](returndata::TellerIndex i) const { return b.get(i); }
  void zet(int k, std::int32_t v) { b.set(k, v); }
  void zet(returndata::TellerIndex i, std::int32_t v) { b.set(i, v); }
  // Adds v (one by default) to the counter.
  void plus(int k, std::int32_t v = 1) { b.set(k, platform::checkedAdd(b.get(k), v)); }
  void plus(returndata::TellerIndex i, std::int32_t v = 1) { b.set(i, platform::checkedAdd(b.get(i), v)); }
  void nul(std::initializer_list<int> ks) {
    for (int k : ks) b.set(k, 0);
  }
};
