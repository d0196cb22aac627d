// Feeds arbitrary bytes to the tree stream reader; a stream that loads must
// save again and load to the same size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "foundation/zyltree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  TZylTree tree;
  if (!tree.LoadFromStream(in)) {
    if (tree.Root) std::abort();
    return 0;
  }
  std::stringstream out;
  if (!tree.SaveToStream(out)) std::abort();
  TZylTree again;
  if (!again.LoadFromStream(out) || again.StreamSize() != tree.StreamSize()) std::abort();
  return 0;
}
