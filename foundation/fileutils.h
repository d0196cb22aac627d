#pragma once
// File and folder utilities: making sure a folder exists and can be written
// to, copying a file with its date, deleting a file whatever its rights, the
// drive type of a path, the temporary folder, and reading and writing texts
// in a byte stream. Path texts are Windows-1252; the file system sees UTF-8.
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"

// Drive types, numbered as the system's drive-type query.
enum : int {
  DRIVE_UNKNOWN = 0,
  DRIVE_NO_ROOT_DIR = 1,
  DRIVE_REMOVABLE = 2,
  DRIVE_FIXED = 3,
  DRIVE_REMOTE = 4,
  DRIVE_CDROM = 5,
  DRIVE_RAMDISK = 6,
};

// True when the folder exists (or was made, with its missing parents) and a
// file can be created in it. The folder is a storage area, the office's
// (platform/areafolder.h): another user's folder is used when this user may
// write in it, a link on the way only by the one rule for links, and what is
// made for it is shared with the group of the folder above. The test file has no name; where the file
// system has no unnamed files it is a hidden file of this program, created
// exclusively (never a user's file), removed at once, and removed at the
// next check when the program ended in between; removing one waits for
// the folder's lock within the command's termijn. On failure fout explains
// why.
bool EnsureDir(const std::string& dir, std::string& fout, TTermijn& termijn);
// The same test of the folder the caller opened (and checked), made in it
// through its descriptor; dir names it in the message. Makes nothing.
bool EnsureDir(int mapFd, const std::string& dir, std::string& fout, TTermijn& termijn);
bool EnsureDirOk(const std::string& dir, TTermijn& termijn);
namespace foundation_test {
// Makes EnsureDir use the named test file (as on a file system without
// unnamed files).
void ZetProefMetNaam(bool metNaam);
}  // namespace foundation_test

// Copies bron to doel with bron's modification time, only when bron exists
// and (doel does not exist or nietOverschrijven is false). The target is
// replaced in one step (temporary file + rename). A failure is reported.
bool CopyFileWithDate(const std::string& bron, const std::string& doel, bool nietOverschrijven);
// The same without reporting: on a failure fout holds the reason (it stays
// empty when bron is missing or doel exists and may not be replaced).
bool CopyFileWithDate(const std::string& bron, const std::string& doel, bool nietOverschrijven,
                      std::string& fout);

// The drive type of the file system that holds the path (its nearest
// existing folder): network file systems (NFS, SMB/CIFS, FUSE) are
// DRIVE_REMOTE, other reachable ones DRIVE_FIXED. An empty path, a single
// character and a Windows drive ("X:") have no root here (DRIVE_NO_ROOT_DIR).
int GetPathDriveType(const std::string& pad);

namespace test_hooks {
// Lets a test decide the drive type of a path, for instance declare a
// folder a network disk: GetPathDriveType asks the function first and keeps
// its answer unless that is DRIVE_UNKNOWN. An empty function restores the
// system's answer.
void ZetDriveTypeBron(std::function<int(const std::string& pad)> bron);
}  // namespace test_hooks

// Network names are used as they stand on this system: the result is the
// path itself.
void UNCToDriveLetter(const std::string& pad, std::string& result);

// Appends the root of every file-system tree ("/").
void ListLogicalDrives(std::vector<std::string>& lijst);

// There are no short names here: the result is the path.
void LongPathName(const std::string& pad, std::string& result);

// The temporary folder without trailing '/'; '' when it cannot be had or is
// longer than 256 characters.
void GetTempDir(std::string& dir);

// Position (from 1) of the first teken at or after position vanaf; 0 when none.
int CharPosFrom(char teken, const std::string& tekst, int vanaf);

// Reads characters until eindteken (not included; true, tekst assigned), the
// end of the stream or max characters read (max -1: no limit); in the last
// two cases the result is false and tekst keeps its value.
bool ReadStringUntil(std::istream& stream, std::string& tekst, char eindteken, int max);
// tekst := ''; then the characters up to a 0 byte, when one is found.
void ReadZeroTermString(std::istream& stream, std::string& tekst);
bool WriteStringToStream(std::ostream& stream, const std::string& tekst);
bool WriteZeroTermString(std::ostream& stream, const std::string& tekst);

// The Dutch text of a system error number (errno), for messages.
std::string SysteemFoutTekst(int fout);
