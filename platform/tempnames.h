#pragma once
// The names of the writer's temporary files beside their target: hidden
// (".<name>.tmp" and six random characters), so that a folder's listing
// does not show them, and known again by the target's name. Nothing here
// throws.
#include <string>

namespace platform {

// The prefix of the hidden temporary names of a target's file name
// (".<name>.tmp"); six random characters follow it.
std::string hiddenTempPrefix(const std::string& fileName);
// The target's file name whose hidden temporary file tempName is
// (isTempName with hiddenTempPrefix), or empty when it is none.
std::string hiddenTempTarget(const std::string& tempName);

namespace test_hooks {
// Lets a test take the way of a file system that makes unnamed files but
// cannot give them a name (the file is then copied under a hidden name).
void failNamingUnnamedFiles(bool fail);
}  // namespace test_hooks

}  // namespace platform
