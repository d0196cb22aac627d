#pragma once
// The writer's temporary files in the target's opened folder: made under a
// hidden name and held by the writer's lock while they live, named when
// they were made unnamed, and removed where a killed save left them.
#include <sys/types.h>

#include <string>

namespace platform {

// Removes the temporary files that killed saves of this target left: the
// hidden ones of this program and the visible "<name>.tmpXXXXXX" of earlier
// versions, regular files of this user whose lock is free (a save holds
// its file's lock while it lives; platform/leftbehind.h). Only the file
// looked at goes: the name is looked at again under the lock.
void removeStaleTemps(int dirFd, const std::string& name);

// The writer's lock on its new file. A file system without locks leaves it
// unheld (and no clean-up can take it either). False when a clean-up of
// another save took the file first (it holds it, or removed it already):
// a new one is made.
bool holdNew(int fd);

// Creates a file under a hidden temporary name beside the target, in the
// opened folder; tmp gets its bare name.
int createHidden(int dirFd, const std::string& name, mode_t mode, std::string& tmp);

// Gives an unnamed file a hidden name beside the target, in the opened
// folder.
bool linkHidden(int fd, int dirFd, const std::string& name, std::string& tmp);

}  // namespace platform
