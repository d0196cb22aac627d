#pragma once
// Writing a file so that the old one survives every failure: the bytes go to
// a temporary file in the target's folder, are flushed and fsync'ed, and the
// temporary file is then renamed over the target.
#include <string>
#include <string_view>

namespace platform {

// mode < 0: keep the mode of an existing target, else 0644 (less umask).
// Throws EFileWrite with a Dutch message (Windows-1252) on failure; the
// target is then unchanged and no temporary file is left behind.
void writeFileAtomic(const std::string& pathUtf8, std::string_view bytes, int mode = -1);

// Reads a whole file; false when it cannot be opened or read, or when it is
// larger than maxBytes.
bool readWholeFile(const std::string& pathUtf8, std::string& out,
                   std::size_t maxBytes = static_cast<std::size_t>(-1));

namespace test_hooks {
// Lets a test simulate a failure after this many bytes were written
// (negative: no failure). Not for production use.
void failAtomicWriteAfter(long long bytes);
}  // namespace test_hooks

}  // namespace platform
