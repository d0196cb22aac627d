// The main of a fuzz target in the normal build, where there is no
// libFuzzer: replays the inputs given (files, or folders whose files are
// taken in name order) through the target's entry point, one process for
// all of them, as libFuzzer reads a seed corpus. A target that finds a
// fault ends the process as it would under libFuzzer (abort, crash), so the
// replay fails with it; no input at all fails too, since then nothing was
// tried. Usage: <target> <file or folder>...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::vector<fs::path> invoer;
  for (int i = 1; i < argc; ++i) {
    const fs::path p = argv[i];
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
      std::vector<fs::path> map;
      for (const fs::directory_entry& e : fs::directory_iterator(p, ec))
        if (e.is_regular_file(ec)) map.push_back(e.path());
      std::sort(map.begin(), map.end());
      invoer.insert(invoer.end(), map.begin(), map.end());
    } else if (fs::is_regular_file(p, ec)) {
      invoer.push_back(p);
    } else {
      std::fprintf(stderr, "%s: geen bestand of map\n", argv[i]);
      return 1;
    }
  }
  if (invoer.empty()) {
    std::fprintf(stderr, "geen invoer om na te spelen\n");
    return 1;
  }
  for (const fs::path& p : invoer) {
    std::ifstream in(p, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "%s: niet te lezen\n", p.c_str());
      return 1;
    }
    // A buffer of exactly the input's size, as libFuzzer gives it, so that a
    // read past its end meets the address checks where the build has them.
    const std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), data.get());
    std::printf("%s (%zu bytes)\n", p.c_str(), bytes.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
  }
  std::printf("%zu invoer(en) nagespeeld\n", invoer.size());
  return 0;
}
