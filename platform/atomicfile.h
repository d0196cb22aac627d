#pragma once
// Writing a file so that the old one survives every failure: the bytes go to
// a new file in the target's folder that has no visible name while it is
// written (an unnamed file, or a hidden temporary name where the file system
// has no unnamed files), are flushed and fsync'ed, and the new file is then
// renamed over the target.
//
// Links take the program's one rule (platform/folders.h, isOwnSetUp): a
// link on the way to the file, or in its place, is followed only where it
// is the user's own set-up, and the file is then written where the link
// points, the link staying a link (a file the user picked may be the user's
// own link); any other link is refused before anything is made, naming it
// and its owner. Only a regular file or nothing under the name reached is
// replaced: anything else is refused, not replaced. A file this user may
// not replace (replaceRight) is refused before anything is made, naming
// its owner and why (or, for the user's own file, that it is read-only or
// carries an attribute that keeps it as it is).
//
// A replaced file keeps the rights the old one gave (copyFileRights): its
// mode, every entry of its access ACL, its group, and its owner where the
// process may set it. Where the group cannot be given (this user is not a
// member), the user's own file is saved all the same: the new file keeps
// the group it was made with, which gets no more rights than everyone else,
// and the log says so once. Another's file whose ACL, or whose group with
// rights of its own, cannot be given is not replaced, and the error says
// so. Another user's file becomes this user's by the rename (only root can
// give it back): its owner keeps what it could do with it through the
// group, or through a named ACL entry the writer adds for it; where neither
// can be had the file is not replaced, naming its owner. Temporary files
// that a killed save left beside the same target are removed at the next
// save, only those that still bear the name their save gave them (its
// inode's: platform/tempnames_p.h); a file of another program that the
// rename step's exchange left under such a name is never removed.
//
// Every EFileWrite names the file in what() and says the same without its
// name in reason(), for a box that names the file itself.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <sys/stat.h>
#include <sys/types.h>

#include "platform/filerights.h"
#include "platform/ownedfd.h"
#include "platform/placefile.h"
#include "platform/tempnames.h"

namespace platform {

// newFileMode for a file whose rights follow the folder it lands in: the
// one rule for a new file's rights (platform/folders.h, newFileRights),
// asked of the folder as opened: the office's group where the office
// shares the folder, else the user's alone.
constexpr int kByFolderRule = -1;

// mode >= 0: the file gets exactly this mode, new or existing; the old
// file's ACL is not copied; a new file whose mode lets its group in gets
// the folder's group where the office shares the folder (settleNewFile).
// mode < 0: an existing target keeps its mode and ACL; a new file gets
// newFileMode, less the process's umask, or with kByFolderRule (the
// default: a caller that says nothing gets the safe rights) exactly the
// rights the folder's rule gives.
// Throws EFileWrite with a Dutch message (Windows-1252) on failure; the
// target is then unchanged and no temporary file is left behind.
void writeFileAtomic(const std::string& pathUtf8, std::string_view bytes, int mode = -1,
                     int newFileMode = kByFolderRule);

// The same in a folder the caller opened and keeps open (dirFd): the
// target is the bare name 'name' in it, and the temporary file is made,
// renamed and, on failure, removed relative to that folder, never through
// a path, so the file lands in the very folder the caller checked, whatever
// its path leads to by then. Only a regular file or nothing under the name
// is replaced: a link there is refused by the rule's words (the caller chose
// this folder; the file is to land in it). shownPathUtf8 names the file in
// messages.
void writeFileAtomicAt(int dirFd, const std::string& name, const std::string& shownPathUtf8,
                       std::string_view bytes, int mode = -1, int newFileMode = kByFolderRule,
                       const ReplaceCheck& check = {});

// The same, for a file whose bytes come in parts: the constructor opens the
// new file beside the target (nothing visible yet), write() appends, and
// commit() flushes, fsyncs and renames it over the target. A writer that is
// destroyed without commit() leaves the target as it was and no file
// behind. Every failure throws EFileWrite as writeFileAtomic does; after one,
// only destruction is left.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::string& pathUtf8, int mode = -1, int newFileMode = kByFolderRule);
  // In the opened folder dirFd (kept open by the caller until the writer
  // is gone), as writeFileAtomicAt.
  AtomicFileWriter(int dirFd, const std::string& name, const std::string& shownPathUtf8, int mode = -1,
                   int newFileMode = kByFolderRule);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void write(std::string_view bytes);
  // Makes the written bytes durable without placing the file yet (commit()
  // then only has what was written since).
  void sync();
  // beforeRename, when given, gets the new file's descriptor (still the
  // writer's: a caller that keeps it makes a copy) once its bytes are
  // durable, just before it takes the target's name, so that the file
  // carries what the caller puts on it (a lock) from the moment it is
  // visible. When it throws, nothing is placed and the exception passes on.
  // The writer holds an exclusive flock on that very descriptor from the
  // file's making until it bears the name (platform/leftbehind.h: no other
  // save takes it for a killed save's left-over): the caller's flock on a
  // copy (dup, F_DUPFD) converts that lock and keeps it after the writer
  // let go of its own; a flock through another open() of the file would
  // find it held.
  void commit(const std::function<void(int newFd)>& beforeRename = {});
  std::size_t size() const { return fWritten; }
  // The folder the writer works in (its own, open until the writer is
  // gone) and the bare name the new file takes there: what a hook before
  // the rename looks at to know what the rename would replace.
  int folderFd() const { return fDirFd; }
  const std::string& targetName() const { return fName; }
  // The file under the target's name is replaced only when check accepts
  // it, looked at and replaced in one step where the kernel allows it
  // (platform/placefile.h); set before commit(), or in its beforeRename.
  void replaceOnlyIf(ReplaceCheck check) { fReplaceCheck = std::move(check); }
  // placed runs right after the new file took the target's name, in the
  // same step (the caller takes its record from the file there, not from
  // what its name bears by the time commit() returns), and only then; it
  // must not throw. Set before commit(), or in its beforeRename.
  void whenPlaced(std::function<void()> placed) { fWhenPlaced = std::move(placed); }

 private:
  [[noreturn]] void failAndDiscard(int err);
  // The folder refused to take a file (its rights, its attribute, a
  // read-only file system): said with why (folderWriteRefusalText); any
  // other err as failAndDiscard.
  [[noreturn]] void failInFolder(int err);
  // Another program's file came out under the new file's hidden name in
  // the rename step: it stays, and the error says where it lies.
  [[noreturn]] void failOtherFileLeft();
  void discard();
  void start(int newFileMode);
  void setOwnerAndMode(int fd);
  std::string fShownPath, fName, fTmp;  // fName, fTmp: bare names in the folder
  OwnedFd fOwnDir;                      // the folder the path form opened
  int fDirFd = -1;                      // the folder everything happens in
  int fFd = -1;
  int fLockFd = -1;  // a copy of fFd that keeps its lock from its close until the rename
  int fOldFd = -1;  // the file to be replaced, as opened when the writer began
  bool fUnnamed = false;
  bool fExists = false;
  bool fSynced = true;
  bool fDone = false;
  unsigned fOldMode = 0, fOldUid = 0, fOldGid = 0;
  bool fOwnGroupLost = false;  // the new file has another group than the old (copyFileRights)
  unsigned fNewGid = 0;
  int fMode;
  unsigned fCreateMode;
  bool fByRule = false;  // a new file takes the folder's rule (kByFolderRule)
  std::size_t fWritten = 0;
  std::size_t fWriteBack = 0;  // the disk was asked to write up to here
  ReplaceCheck fReplaceCheck;
  std::function<void()> fWhenPlaced;
};

// Reads a whole file; false when it cannot be opened or read, or when it is
// larger than maxBytes.
bool readWholeFile(const std::string& pathUtf8, std::string& out,
                   std::size_t maxBytes = static_cast<std::size_t>(-1));

namespace test_hooks {
// Lets a test simulate a failure after this many bytes were written
// (negative: no failure). Not for production use.
void failAtomicWriteAfter(long long bytes);
// Lets a test take the hidden-name way, as on a file system without unnamed
// files: the writer's, and that of a new shared file (makeWholeFileAt).
void disableUnnamedTempFiles(bool disable);
// Lets a test stop a save after the new content was written but before it
// replaced the target, as a killed save would: the function then returns
// without renaming, without removing anything. Only saves of a target
// whose name ends in nameEnd (empty: every save); set while no writer is at
// work. Not for production use.
void abandonAtomicWriteBeforeRename(bool abandon, const std::string& nameEnd = "");
// Lets a test have the fsync of a new file whose target's name ends in
// nameEnd fail with this error (0: no failure), as a disk that fails while
// the file is made durable would. Set while no writer is at work.
void failFileSyncs(int err, const std::string& nameEnd = "");
// Runs once, right before the new file of the next save of a target whose
// name ends in nameEnd takes its name (empty function: nothing), after the
// caller's beforeRename: another program's rename onto the name in that
// moment. Set while no writer is at work.
void beforeAtomicRename(std::function<void()> step, const std::string& nameEnd = "");
// Runs once, right after the new file of the next save of a target whose
// name ends in nameEnd took its name (empty function: nothing), before
// anything else sees it: another program's rename onto the name in that
// very moment. Set while no writer is at work.
void afterAtomicRename(std::function<void()> step, const std::string& nameEnd = "");
}  // namespace test_hooks

}  // namespace platform
