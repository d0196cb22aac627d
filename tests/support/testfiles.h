#pragma once
// Reading and writing whole files in tests, byte for byte. A file that
// cannot be read reads as empty; a folder that is missing is made.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testfiles {

inline std::string lees(const std::filesystem::path& pad) {
  std::ifstream in(pad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void schrijf(const std::filesystem::path& pad, const std::string& bytes) {
  std::error_code ec;
  if (pad.has_parent_path()) std::filesystem::create_directories(pad.parent_path(), ec);
  std::ofstream(pad, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace testfiles
