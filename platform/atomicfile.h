#pragma once
// Writing a file so that the old one survives every failure: the bytes go to
// a new file in the target's folder that has no visible name while it is
// written (an unnamed file, or a hidden temporary name where the file system
// has no unnamed files), are flushed and fsync'ed, and the new file is then
// renamed over the target.
//
// A target that is a symbolic link is written where the link points; the
// link stays. A replaced file keeps its mode, and its owner and group where
// the process may set them. Temporary files that a killed save left beside
// the same target are removed at the next save.
#include <string>
#include <string_view>

namespace platform {

// mode >= 0: the file gets exactly this mode, new or existing.
// mode < 0: an existing target keeps its mode; a new file gets newFileMode,
// less the process's umask.
// Throws EFileWrite with a Dutch message (Windows-1252) on failure; the
// target is then unchanged and no temporary file is left behind.
void writeFileAtomic(const std::string& pathUtf8, std::string_view bytes, int mode = -1,
                     int newFileMode = 0644);

// Reads a whole file; false when it cannot be opened or read, or when it is
// larger than maxBytes.
bool readWholeFile(const std::string& pathUtf8, std::string& out,
                   std::size_t maxBytes = static_cast<std::size_t>(-1));

// The prefix of the hidden temporary names of a target's file name
// (".<name>.tmp"); six random characters follow it.
std::string hiddenTempPrefix(const std::string& fileName);

namespace test_hooks {
// Lets a test simulate a failure after this many bytes were written
// (negative: no failure). Not for production use.
void failAtomicWriteAfter(long long bytes);
// Lets a test take the hidden-name way, as on a file system without unnamed
// files.
void disableUnnamedTempFiles(bool disable);
// Lets a test stop a save after the new content was written but before it
// replaced the target, as a killed save would: the function then returns
// without renaming, without removing anything. Not for production use.
void abandonAtomicWriteBeforeRename(bool abandon);
}  // namespace test_hooks

}  // namespace platform
