#pragma once
// A listing of every block, record layout and named field of the return
// with its byte offset and size, to hold against the layout tables; and the
// registry of layouts that the layout checks walk.
#include <cstddef>
#include <span>
#include <string>

#include "returndata/records/fields.h"

namespace returndata {

struct LayoutInfo {
  const char* name;
  std::size_t size;
  std::span<const FieldInfo> fields;
};

// Every record layout of the return (person, address, acquirer, the entry
// layouts of the table blocks).
std::span<const LayoutInfo> AlleLayouts();

// The listing: one line per block, layout field and named scalar element:
//   block <TAB> field <TAB> offset <TAB> size <TAB> type
std::string OffsetListing();

}  // namespace returndata
