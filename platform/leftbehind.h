#pragma once
// What the program's runs make for a while and a killed run leaves behind:
// temporary files and folders (the atomic writer's hidden files, the ini
// copy folders, half-made marks and records). They carry a name of one
// form, and the run that made one holds a lock on it while it lives, so a
// later run knows a left-over by one rule: its lock is free.
#include <string_view>

namespace platform {

// A name the program gives a temporary entry for the prefix: the prefix
// and six ASCII letters or digits after it (as mkstemp and mkdtemp give).
bool isTempName(std::string_view name, std::string_view prefix);

// Whether the entry opened as fd was left by a run that ended: the lock
// its run held on it is free. The lock is then taken (it holds until fd is
// closed), so no other clean-up and no late run takes it meanwhile. A lock
// held by another, and one that fails otherwise (a file system without
// locks), tell no run ended: false, and the entry stays.
bool takeIfLeftBehind(int fd);

}  // namespace platform
