#pragma once
// The last step of a save: the new file, whole and durable under a hidden
// name in the target's folder, takes the target's name there.
//
// Where the caller gives a check, the file under the name is replaced only
// when the check accepts it, and the look and the rename are one step
// where the kernel allows it: a file under the name is exchanged with the
// new one (renameat2 RENAME_EXCHANGE), and what came out under the hidden
// name must be the very file that was looked at, unchanged (device, inode,
// size, modification time); else the two are exchanged back and looked at
// again. Where nothing bears the name, the new file takes it only while
// nothing does (RENAME_NOREPLACE, or a hard link where the file system
// refuses that flag). A file system that refuses the exchange gets the
// plain rename right after the look: another program's rename onto the
// name in between is then replaced, and so is what a program that holds
// the old file open writes into it after the look, on every file system.
#include <functional>
#include <string>

#include <sys/stat.h>

namespace platform {

// Looks at what the rename would replace: the entry under the name (no
// link followed), or nullptr when nothing bears it. It throws to refuse;
// nothing is placed then.
using ReplaceCheck = std::function<void(const struct stat* old)>;

// What placeNewFile returns where another program's file came out under
// tmp: a second file renamed onto the name in the instant between the
// exchange and the exchange back (the new file went with the name it
// bore), or an exchange back that failed. tmp names that file; it stays.
constexpr int kOtherFileUnderTemp = -2;

// Renames the entry tmp of the folder dirFd to name there; without check,
// whatever bears the name is replaced, as by renameat. newFd is the new
// file (tmp's, as made), by which it is known after an exchange. Returns 0,
// kOtherFileUnderTemp, or the errno of the failure (anything but a regular
// file under the name: EISDIR or EINVAL, and nothing placed). When check
// throws, nothing is placed, tmp still names the new file and the
// exception passes on. When the new file took the name, tmp no longer
// names anything.
int placeNewFile(int dirFd, int newFd, std::string& tmp, const std::string& name, const ReplaceCheck& check);

namespace test_hooks {
// Runs once, in the next placing with a check, right after the look at the
// file that bears the name and before the check is given it (empty
// function: nothing): another program's rename onto the name in that
// instant. Set while no writer is at work.
void beforeCheck(std::function<void()> step);
// Runs once, in the next placing with a check, right after the check
// accepted what bears the name and before the exchange (empty function:
// nothing): another program's rename onto the name in that instant. Set
// while no writer is at work.
void afterLook(std::function<void()> step);
// Runs once, in the next placing with a check, right after the exchange
// (empty function: nothing): another program's rename onto the name in
// that very instant, or a kill there. Set while no writer is at work.
void afterExchange(std::function<void()> step);
}  // namespace test_hooks

}  // namespace platform
