#pragma once
// The program's one exclusive lock that never waits: a guard on a file or
// folder (a lock file, a run's mark, a placing record, a temporary file or
// folder in use), and the look whether the run that holds one still lives.
// A flock belongs to the open file description: the descriptors copied from
// the one that took it (dup, F_DUPFD) hold it with it, and taking it again
// through one of them only converts it; it goes when the last of them is
// closed.
#include <string>

namespace platform {

// One try, without waiting: 0, EWOULDBLOCK while another holds the lock,
// or the errno (an interrupted try is tried again). A folder held only as
// a place (O_PATH: one the user may work in but not list) gives ENOLCK, as
// a file system without locks does.
int tryLockExclusive(int fd);

// The errno the tests' seam gives every try on fd (then a bounded wait
// need not wait it out), else 0.
int lockSeamFailure(int fd);

namespace test_hooks {
// Lets every try fail with this errno (0: the real flock), as on a file
// system whose locks fail so. pathPart: only the locks on files or folders
// whose path holds it; times >= 0: only that many tries, the real flock
// after them (an EINTR that passes).
void failLocks(int err, const std::string& pathPart = {}, int times = -1);
}  // namespace test_hooks

}  // namespace platform
