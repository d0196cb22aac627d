#pragma once
// Whether this user may replace a file, and the rights a replacement gets:
// the one decision the writer and the open make before anything is made
// (replaceRight, with its Dutch refusal), and the copy of the old file's
// owner, group, mode and access ACL onto the new one (copyFileRights), so
// that no one gets more and the old owner keeps what it could do. Nothing
// here throws.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace platform {

// Which of a file's rights could not be given to its replacement. Owner:
// the named ACL entry that lets the old owner keep its rights on a file
// that becomes this user's.
enum class RightsPart { None, Mode, Group, Acl, Owner };

// What copyFileRights gave.
struct RightsCopy {
  int err = 0;                           // 0, or the errno of what could not be given
  RightsPart failed = RightsPart::None;  // what that was
  // The user's own file whose group could not be given: the new file kept
  // the group it was made with, whose rights were cut to the others'.
  bool ownGroupLost = false;
};

// Gives the new file newFd the rights the old file oldFd gives: its group
// (its owner too where the process may), its mode and its access ACL (an
// ACL the new file inherited from its folder's default goes when the old
// file has none). Rights are never widened. Where the group cannot be
// given, the user's own file keeps the new file's group with the owning
// group's rights cut to what everyone else has (the mode's group bits, or
// with an ACL its owning-group entry; the named entries and the mask as
// they were); another's file fails only where that group has other rights
// than everyone else (else the new group's members get what they had).
// Where the new file is not the old owner's (this user is not root, or the
// owner could not be set), the old owner keeps what its owner bits let it
// do: through the group or everyone's rights where those give it already,
// else through a named entry for it in the access ACL (added, or raised to
// the owner bits), the mask widened only as far as that entry needs and
// every other named and group entry cut to the old mask, so no one else
// gets more. A file of root's needs none: root may do anything. oldFd may
// be opened with O_PATH.
RightsCopy copyFileRights(int oldFd, int newFd);

// Whether this user may replace the regular file 'name' of the opened
// folder dirFd, looked at as 'file': the one decision of every
// replacement, made before anything is made. Every answer but Allowed has
// its text (replaceRefusalText).
enum class ReplaceRight {
  Allowed,
  // Another user's file the kernel does not let this user write (its
  // owner, group, mode and ACL, asked on the entry itself; root may write
  // anything).
  NotWritable,
  // Writable, but in a folder with the sticky bit only the file's owner,
  // the folder's owner and root may replace or remove it (the kernel
  // refuses the rename of anyone else).
  StickyFolder,
  // The user's own file that the kernel does not let the user write: its
  // mode makes it read-only.
  ReadOnly,
  // The file carries the attribute "append only" (chattr +a) or
  // "immutable" (chattr +i): the kernel lets no one, root included,
  // replace or remove it, and an immutable one not change either. A file
  // system without these attributes counts as one where they are not set.
  AppendOnly,
  Immutable,
  // Another user's file this user may write, but whose owner would lose
  // what it may do with it: the new file is this user's, the group and
  // everyone's rights do not give the old owner its rights, and its file
  // system keeps no ACLs to give them by a named entry.
  OwnerWouldLoseRights,
};
ReplaceRight replaceRight(int dirFd, const char* name, const struct stat& file);

// The login name of a user (UTF-8), or "nummer <uid>" when it has none.
std::string ownerName(uid_t uid);

// Dutch (Windows-1252) refusal for a right other than Allowed, naming the
// file (shownPath, Windows-1252 already; empty where the text around it
// names the file) and its owner where it is another user's, with what can
// be done about the file itself (its rights, its attribute, its owner).
// offerSaveAs adds "of sla op onder een andere naam met Opslaan als" where
// the caller has that command (a return's save). Allowed has no refusal:
// empty.
std::string replaceRefusalText(ReplaceRight why, const std::string& shownPath, uid_t owner, bool offerSaveAs = false);

// Dutch (Windows-1252) refusal of a file this user may not read, looked at
// as 'file': "Het bestand <pad> kan niet worden gelezen: het is van
// gebruiker <eigenaar>, groep <groep>, rechten <0600>, en deze gebruiker
// (<naam>) mag het niet lezen. ..." (shownPath as for replaceRefusalText).
// A refused read is no refused change: the file's owner, group and rights
// say who may read it.
std::string readRefusalText(const std::string& shownPath, const struct stat& file);

struct PathRefusal;  // platform/folders.h

// What keeps this user from making or replacing a file in a folder, where
// the kernel refused it (EACCES, EPERM, EROFS): asked of the opened folder
// by folderWriteBlock, or by folderRefusal of the folder or of where the
// walk to it stopped; said by folderWriteBlockText.
struct FolderWriteBlock {
  enum class Kind {
    None,          // not such a refusal
    NoPassage,     // the folder, or one on the way to it ('passage'), does not let the user in (search)
    ReadOnlyDisk,  // the file system is mounted read-only
    Immutable,     // the folder's attribute "immutable" (chattr +i)
    AppendOnly,    // the folder's attribute "append only" (chattr +a)
    OwnReadOnly,   // the user's own folder, its mode without write
    AclMask,       // an entry of its ACL lets the user write, its mask takes that away
    Rights,        // its owner, group, mode (and ACL) do not let the user in
  };
  Kind kind = Kind::None;
  struct stat st {};  // the folder as opened (with NoPassage: the folder that does not let the user in)
  bool acl = false;   // it has an access ACL
  // With NoPassage: the folder on the way that does not let the user in
  // (UTF-8, as the path reaches it); empty where it is the folder itself.
  std::string passage;
  // The folder the user named, by the path that reaches it where that is
  // another (a link on the way followed; UTF-8); empty where it is the
  // name itself. The rights named are that folder's, or its passage's.
  std::string via;
};
// None where the folder cannot be looked at: no owner or rights to name.
FolderWriteBlock folderWriteBlock(int dirFd, int err);

// The same for a refusal met anywhere in reaching the folder 'folderUtf8'
// (the folder as the user named it) and a name in it (its look, its open,
// a new file's create, the rename): first whether the user may pass
// through the folder (search), then what folderWriteBlock finds. dirFd:
// the folder as the caller opened it (O_PATH is enough); the folders above
// it no longer matter then. Where the folder could not be opened (dirFd
// -1), the folder that does not let the user in is the one where the walk
// that was refused stopped: 'walked', the record of that walk
// (openFolderOf, openFolderByRule and the walks of platform/folders.h),
// where the caller has it, else the walk of openFolderByRule. The folder
// that refuses is that real folder (through links and mounts), its owner,
// group, rights and ACL as looked at by the walk. A relative path counts
// from the process's folder.
FolderWriteBlock folderRefusal(int dirFd, const std::string& folderUtf8, int err,
                               const PathRefusal* walked = nullptr);

// Dutch (Windows-1252) text of a block other than None, naming the folder
// (shownPath, Windows-1252 already; and block.via, where a link leads) with
// the owner, group and rights of the folder that refuses and
// what takes the write away, then what can be done about the folder
// (its rights, its attribute); otherFolder adds "of kies een andere map"
// where the user chose the folder and may choose another.
std::string folderWriteBlockText(const FolderWriteBlock& block, const std::string& shownPath,
                                 bool otherFolder = false);

// The one Dutch (Windows-1252) reason of every write or folder check that
// the system refused in the folder 'folderUtf8' (dirFd and walked as
// folderRefusal): folderWriteBlockText of folderRefusal, naming the folder
// as the user named it, the folder that keeps the user out, its owner, and
// what to ask of the owner; any other error (a full disk, a failing disk)
// as the system's text, naming the folder.
std::string folderRefusalText(int dirFd, const std::string& folderUtf8, int err, bool otherFolder = false,
                              const PathRefusal* walked = nullptr);

namespace test_hooks {
// Lets a test have every setting of an ACL on a new file fail with this
// error (0: the real call), as on a file system that refuses it. With
// ENOTSUP or EOPNOTSUPP the file system also counts as one without ACLs
// where replaceRight asks before anything is made.
void failAclCopies(int err);
}  // namespace test_hooks

}  // namespace platform
