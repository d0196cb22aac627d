// Prints the offset listing of the return's blocks and record layouts.
#include <cstdio>
#include <string>

#include "returndata/records/offsetlisting.h"

int main() {
  const std::string listing = returndata::OffsetListing();
  std::fwrite(listing.data(), 1, listing.size(), stdout);
  return 0;
}
