// A target that fails on the input "fout" and on no other: the replay's own
// entries (fuzz/CMakeLists.txt) show that a seed a target fails on fails the
// replay, and that a replay without inputs fails too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (std::string_view(reinterpret_cast<const char*>(data), size) == "fout") std::abort();
  return 0;
}
