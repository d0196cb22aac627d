#pragma once
// The names of the writer's temporary files beside their target: hidden
// (".<name>.tmp" and six random characters), so that a folder's listing
// does not show them, and known again by the target's name. Nothing here
// throws.
#include <functional>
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
// Runs once, in the next making of a file under a hidden name, right
// before that file takes the name its inode gives (given as the bare name;
// empty function: nothing): another program's file put under that name in
// that instant. Set while no writer is at work.
void beforeOwnHiddenName(std::function<void(const std::string& own)> step);
// Runs in every clean-up of killed saves' files, right before it looks
// again at a name it is about to remove (given as the bare name),
// until set to an empty function: another program's rename onto a name in
// that instant, or a kill between two removals. Set while no writer is at
// work.
void beforeStaleRemoval(std::function<void(const std::string& hidden)> step);
}  // namespace test_hooks

}  // namespace platform
