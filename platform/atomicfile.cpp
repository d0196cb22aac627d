#include "platform/atomicfile.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <random>
#include <vector>
#include <set>

#include "platform/codec1252.h"
#include "platform/shownname.h"
#include "platform/errors.h"
#include "platform/filelock.h"
#include "platform/folders.h"
#include "platform/leftbehind.h"
#include "platform/lognote.h"
#include "platform/systemerrors.h"

namespace platform {
namespace {

std::atomic<long long> gFailAfter{-1};
std::atomic<bool> gNoUnnamed{false};
std::atomic<bool> gNoNaming{false};
std::atomic<bool> gAbandon{false};
std::string gAbandonNameEnd;
std::atomic<int> gFailSyncs{0};
std::string gFailSyncsNameEnd;
std::atomic<int> gFailAcl{0};

// The access ACL as the kernel keeps it: one extended attribute that holds
// every entry (owner, named users and groups, mask, others).
constexpr const char* kAclAccess = "system.posix_acl_access";


[[noreturn]] void fail(const std::string& path, int err) {
  throw EFileWrite(utf8ToCp1252Shown("Het bestand " + path + " kan niet worden geschreven: ") +
                       systeemFoutTekst(err),
                   "Het bestand kan niet worden geschreven: " + systeemFoutTekst(err), err);
}

// A group's name, or its number when it has none.
std::string groupName(gid_t gid) {
  struct group gr {};
  struct group* found = nullptr;
  std::string buf(16384, '\0');
  if (::getgrgid_r(gid, &gr, buf.data(), buf.size(), &found) == 0 && found && gr.gr_name && *gr.gr_name)
    return gr.gr_name;
  return "nummer " + std::to_string(gid);
}

[[noreturn]] void failRights(const std::string& path, RightsPart part, gid_t group, uid_t owner, int err) {
  const auto tekst = [&](const std::string& bestand) {
    if (part == RightsPart::Owner)
      return utf8ToCp1252Shown(bestand + "(eigenaar: " + ownerName(owner) +
                               ") is niet vervangen: door het opslaan zou deze gebruiker de eigenaar worden, en de "
                               "toegangsrechten (ACL) waarmee de eigenaar zijn rechten op het bestand houdt, konden "
                               "niet op het nieuwe bestand worden gezet. ") +
             systeemFoutTekst(err);
    const std::string head = bestand + "is niet vervangen: ";
    if (part == RightsPart::Group)
      return utf8ToCp1252Shown(head + "de groep (" + groupName(group) +
                               ") van het bestaande bestand kan niet aan het nieuwe bestand worden gegeven (deze "
                               "gebruiker is geen lid), en die groep heeft andere rechten dan de overige "
                               "gebruikers.");
    return utf8ToCp1252Shown(head + "de toegangsrechten (ACL) van het bestaande bestand konden niet op het nieuwe "
                                    "bestand worden gezet. ") +
           systeemFoutTekst(err);
  };
  throw EFileWrite(tekst("Het bestand " + path + " "), tekst("Het bestand "));
}

// The log's note that the user's own file was saved with another group
// than it had: once per file in a run, as every later save of it would
// say the same.
void noteGroupChange(const std::string& path, gid_t oldGroup, gid_t newGroup) {
  static std::mutex mutex;
  static std::set<std::string> noted;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!noted.insert(path).second) return;
  }
  const std::string oud = groupName(oldGroup), nieuw = groupName(newGroup);
  logNote(utf8ToCp1252Shown("Het bestand " + path + " is opgeslagen met de groep " + nieuw + " in plaats van " + oud +
                            ": deze gebruiker is geen lid van " + oud + ". De groep " + nieuw +
                            " heeft op het bestand niet meer rechten dan de overige gebruikers."));
}

// Defined with the rights copy below.
int readAcl(int fd, std::string& acl);
enum class FileAttribute { None, AppendOnly, Immutable };
FileAttribute fileAttribute(int dirFd, const char* name, const struct stat& file);
bool ownerKeepsRights(int dirFd, const char* name, const struct stat& file, const struct stat& dir);

}  // namespace

ReplaceRight replaceRight(int dirFd, const char* name, const struct stat& file) {
  // The file's own attribute holds for everyone, root too: the kernel
  // refuses the rename over it, whatever the rights say.
  switch (fileAttribute(dirFd, name, file)) {
    case FileAttribute::Immutable: return ReplaceRight::Immutable;
    case FileAttribute::AppendOnly: return ReplaceRight::AppendOnly;
    case FileAttribute::None: break;
  }
  const uid_t me = ::geteuid();
  // Asked of the kernel on the entry itself, so that group, ACL and root's
  // rights count as they will at a write. Any other failure than a refusal
  // is no answer about rights: what is tried next says what it is.
  if (::faccessat(dirFd, name, W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0 && (errno == EACCES || errno == EPERM))
    return file.st_uid == me ? ReplaceRight::ReadOnly : ReplaceRight::NotWritable;
  if (me == 0 || file.st_uid == me) return ReplaceRight::Allowed;
  struct stat dir {};
  if (::fstat(dirFd, &dir) != 0) return ReplaceRight::StickyFolder;  // cannot tell: not tried
  if ((dir.st_mode & S_ISVTX) && dir.st_uid != me) return ReplaceRight::StickyFolder;
  return ownerKeepsRights(dirFd, name, file, dir) ? ReplaceRight::Allowed : ReplaceRight::OwnerWouldLoseRights;
}

std::string ownerName(uid_t uid) {
  struct passwd pw {};
  struct passwd* found = nullptr;
  std::string buf(16384, '\0');
  if (::getpwuid_r(uid, &pw, buf.data(), buf.size(), &found) == 0 && found && pw.pw_name && *pw.pw_name)
    return pw.pw_name;
  return "nummer " + std::to_string(uid);
}

std::string replaceRefusalText(ReplaceRight why, const std::string& shownPath, uid_t owner) {
  const std::string bestand = "Het bestand " + (shownPath.empty() ? std::string() : shownPath + " ");
  const std::string head = bestand + "(eigenaar: " + utf8ToCp1252Shown(ownerName(owner)) + ") ";
  // The user's own file has no owner to ask.
  const std::string attributeHead = owner == ::geteuid() ? bestand : head;
  switch (why) {
    case ReplaceRight::Allowed: return "";
    case ReplaceRight::StickyFolder:
      return head +
             "staat in een map waarin alleen de eigenaar een bestand mag vervangen of verwijderen (sticky bit); deze "
             "gebruiker mag het daarom niet vervangen. Laat de eigenaar het verwijderen of de beheerder de rechten "
             "aanpassen.";
    case ReplaceRight::ReadOnly:
      return bestand +
             "is alleen-lezen; het wordt niet vervangen of gewijzigd. Pas de rechten van het bestand aan, of sla op "
             "onder een andere naam met Opslaan als.";
    case ReplaceRight::AppendOnly:
      return attributeHead +
             "heeft het kenmerk \"alleen toevoegen\" (append-only, chattr +a); het kan daarom niet worden vervangen "
             "of gewijzigd. Laat de beheerder dat kenmerk weghalen (chattr -a), of sla op onder een andere naam met "
             "Opslaan als.";
    case ReplaceRight::Immutable:
      return attributeHead +
             "heeft het kenmerk \"onveranderbaar\" (immutable, chattr +i); het kan daarom niet worden vervangen of "
             "gewijzigd. Laat de beheerder dat kenmerk weghalen (chattr -i), of sla op onder een andere naam met "
             "Opslaan als.";
    case ReplaceRight::OwnerWouldLoseRights:
      return head +
             "wordt niet vervangen: door het opslaan zou deze gebruiker de eigenaar worden, en de eigenaar kan zijn "
             "rechten op het bestand dan alleen houden met toegangsrechten (ACL), die op dit bestandssysteem niet "
             "kunnen worden gezet. Laat de eigenaar het bestand opslaan, of sla op onder een andere naam met "
             "Opslaan als.";
    case ReplaceRight::NotWritable: break;
  }
  return head +
         "mag door deze gebruiker niet worden gewijzigd; het wordt niet vervangen, gewijzigd of verwijderd. Laat de "
         "eigenaar of de beheerder de rechten aanpassen.";
}

namespace {

bool isNoAcl(int err) { return err == ENODATA || err == ENOTSUP || err == EOPNOTSUPP; }

// The access ACL of an opened file ('' when it has none, or its file system
// has no ACLs); 0 or the errno. A descriptor opened with O_PATH cannot be
// asked directly; the kernel's name for the descriptor can.
int readAcl(int fd, std::string& acl) {
  acl.clear();
  const std::string viaNaam = "/proc/self/fd/" + std::to_string(fd);
  const auto vraag = [&](void* buf, std::size_t size) -> ssize_t {
    ssize_t n = ::fgetxattr(fd, kAclAccess, buf, size);
    if (n < 0 && errno == EBADF) n = ::getxattr(viaNaam.c_str(), kAclAccess, buf, size);
    return n;
  };
  for (int poging = 0; poging < 4; ++poging) {
    const ssize_t size = vraag(nullptr, 0);
    if (size < 0) return isNoAcl(errno) ? 0 : errno;
    if (size == 0) return 0;
    acl.assign(static_cast<std::size_t>(size), '\0');
    const ssize_t n = vraag(acl.data(), acl.size());
    if (n >= 0) {
      acl.resize(static_cast<std::size_t>(n));
      return 0;
    }
    if (isNoAcl(errno)) {
      acl.clear();
      return 0;
    }
    if (errno != ERANGE) return errno;  // ERANGE: it grew meanwhile; asked again
  }
  return ERANGE;
}

// The entries of an access ACL as the kernel keeps it: a 4-byte version,
// then 8 bytes an entry (tag, rights, id; little-endian).
constexpr unsigned kAclGroupObj = 0x04, kAclMask = 0x10, kAclOther = 0x20;
constexpr std::size_t kAclHead = 4, kAclEntry = 8;

unsigned aclTag(const std::string& acl, std::size_t i) {
  return static_cast<unsigned char>(acl[i]) | static_cast<unsigned char>(acl[i + 1]) << 8;
}

// Whether the owning group has other rights than everyone else (the
// mode's group bits without an ACL; with one, its group entry within the
// mask): only then does it matter which group a file has.
bool groupCounts(mode_t mode, const std::string& acl) {
  unsigned group = (mode >> 3) & 7;
  if (acl.size() >= kAclHead) {
    unsigned groupObj = group, mask = 7;
    for (std::size_t i = kAclHead; i + kAclEntry <= acl.size(); i += kAclEntry) {
      const unsigned perm = static_cast<unsigned char>(acl[i + 2]) & 7;
      if (aclTag(acl, i) == kAclGroupObj) groupObj = perm;
      if (aclTag(acl, i) == kAclMask) mask = perm;
    }
    group = groupObj & mask;
  }
  return group != (mode & 7);
}

// Cuts the owning group's rights to what everyone else has: the mode's
// group bits, or with an ACL its owning-group entry (the mode's group bits
// are then the mask, which stays, as do the named entries).
void narrowOwningGroup(mode_t& mode, std::string& acl) {
  const unsigned others = mode & 7;
  bool masked = false;
  if (acl.size() >= kAclHead) {
    unsigned aclOthers = others;
    for (std::size_t i = kAclHead; i + kAclEntry <= acl.size(); i += kAclEntry)
      if (aclTag(acl, i) == kAclOther) aclOthers = static_cast<unsigned char>(acl[i + 2]) & 7;
    for (std::size_t i = kAclHead; i + kAclEntry <= acl.size(); i += kAclEntry) {
      if (aclTag(acl, i) == kAclMask) masked = true;
      if (aclTag(acl, i) == kAclGroupObj) acl[i + 2] = static_cast<char>(static_cast<unsigned char>(acl[i + 2]) & aclOthers);
    }
  }
  if (!masked) mode = (mode & ~static_cast<mode_t>(070)) | (((mode >> 3) & others) << 3);
}

// Removes the temporary files that killed saves of this target left: the
// hidden ones of this program and the visible "<name>.tmpXXXXXX" of earlier
// versions, regular files of this user whose lock is free (a save holds
// its file's lock while it lives; platform/leftbehind.h). Only the file
// looked at goes: the name is looked at again under the lock.
void removeStaleTemps(int dirFd, const std::string& name) {
  std::vector<std::string> names;
  if (!listFolder(dirFd, names)) return;
  const std::string hidden = hiddenTempPrefix(name);
  const std::string visible = name + ".tmp";
  for (const std::string& n : names) {
    if (!isTempName(n, hidden) && !isTempName(n, visible)) continue;
    const int fd = ::openat(dirFd, n.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {}, now {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && takeIfLeftBehind(fd) &&
        ::fstatat(dirFd, n.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
        now.st_ino == st.st_ino)
      ::unlinkat(dirFd, n.c_str(), 0);
    ::close(fd);
  }
}

// The writer's lock on its new file. A file system without locks leaves it
// unheld (and no clean-up can take it either). False when a clean-up of
// another save took the file first (it holds it, or removed it already):
// a new one is made.
bool holdNew(int fd) {
  const int err = tryLockExclusive(fd);
  if (err == EWOULDBLOCK) return false;
  struct stat st {};
  return err != 0 || (::fstat(fd, &st) == 0 && st.st_nlink > 0);
}

std::string randomSuffix() {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937 gen(std::random_device{}());
  std::uniform_int_distribution<int> pick(0, 61);
  std::string s(6, 'a');
  for (char& c : s) c = kChars[pick(gen)];
  return s;
}

// Creates a file under a hidden temporary name beside the target, in the
// opened folder; tmp gets its bare name.
int createHidden(int dirFd, const std::string& name, mode_t mode, std::string& tmp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = hiddenTempPrefix(name) + randomSuffix();
    const int fd = ::openat(dirFd, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) return fd;
    if (fd < 0) continue;
    if (holdNew(fd)) return fd;
    // What a clean-up holds it removes; removed here too, should it let go
    // without (nothing of another's goes: only this very file).
    struct stat made {}, there {};
    if (::fstat(fd, &made) == 0 && ::fstatat(dirFd, tmp.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        made.st_dev == there.st_dev && made.st_ino == there.st_ino)
      ::unlinkat(dirFd, tmp.c_str(), 0);
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

// Gives an unnamed file a hidden name beside the target, in the opened
// folder.
bool linkHidden(int fd, int dirFd, const std::string& name, std::string& tmp) {
  if (gNoNaming.load()) return false;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = hiddenTempPrefix(name) + randomSuffix();
    if (::linkat(AT_FDCWD, self.c_str(), dirFd, tmp.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) continue;
    // Without /proc the empty-path form needs a privilege; try it anyway.
    if (::linkat(fd, "", dirFd, tmp.c_str(), AT_EMPTY_PATH) == 0) return true;
    return false;
  }
  tmp.clear();
  return false;
}

constexpr std::size_t kWritePart = std::size_t{2} << 20;

// Written bytes are handed to the disk in steps of at least this much, so
// the disk works while the rest is still being made; the fsync at the end
// then finds little left to do. A small file waits for its fsync alone.
constexpr std::size_t kWriteBackStep = std::size_t{512} << 10;

// Starts the disk's write-back of what was written since started, once
// that is a step's worth. Only a hint: the fsync still waits for it all.
void startWriteBack(int fd, std::size_t written, std::size_t& started) {
  if (written - started < kWriteBackStep) return;
#ifdef __linux__
  (void)::sync_file_range(fd, static_cast<off_t>(started), static_cast<off_t>(written - started),
                          SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
#endif
  started = written;
}

// Writes bytes at the file's end, which is at offset (the bytes written so
// far); started: how far the write-back was started.
bool writeAll(int fd, std::string_view bytes, std::size_t offset, std::size_t& started, int& err) {
  std::size_t done = 0;
  const long long failAfter = gFailAfter.load();
  const auto at = [&] { return static_cast<long long>(offset + done); };
  while (done < bytes.size()) {
    std::size_t chunk = bytes.size() - done;
    if (failAfter >= 0) {
      if (at() >= failAfter) {
        err = ENOSPC;
        return false;
      }
      chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(failAfter - at()));
    }
    chunk = std::min(chunk, kWritePart);
    const ssize_t n = ::write(fd, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
    startWriteBack(fd, offset + done, started);
  }
  if (failAfter >= 0 && at() >= failAfter && !bytes.empty()) {
    err = ENOSPC;
    return false;
  }
  return true;
}

}  // namespace

std::string hiddenTempPrefix(const std::string& fileName) { return "." + fileName + ".tmp"; }

std::string hiddenTempTarget(const std::string& tempName) {
  constexpr std::size_t kAround = 1 + 4 + 6;  // ".", ".tmp" and the six characters
  if (tempName.size() <= kAround || tempName.front() != '.') return "";
  std::string target = tempName.substr(1, tempName.size() - kAround);
  return isTempName(tempName, hiddenTempPrefix(target)) ? target : "";
}

namespace test_hooks {
void failAtomicWriteAfter(long long bytes) { gFailAfter = bytes; }
void disableUnnamedTempFiles(bool disable) { gNoUnnamed = disable; }
void failNamingUnnamedFiles(bool fail) { gNoNaming = fail; }
void abandonAtomicWriteBeforeRename(bool abandon, const std::string& nameEnd) {
  gAbandonNameEnd = nameEnd;
  gAbandon = abandon;
}
void failFileSyncs(int err, const std::string& nameEnd) {
  gFailSyncsNameEnd = nameEnd;
  gFailSyncs = err;
}
void failAclCopies(int err) { gFailAcl = err; }
}  // namespace test_hooks

namespace {

bool isNoAclSupport(int err) { return err == ENOTSUP || err == EOPNOTSUPP; }

// Whether the process is a member of the group: a new file of its own gets
// that group where it asks for it.
bool isMember(gid_t gid) {
  if (::getegid() == gid) return true;
  const int n = ::getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(n));
  const int m = ::getgroups(n, groups.data());
  return m > 0 && std::find(groups.begin(), groups.begin() + m, gid) != groups.begin() + m;
}

// The groups a user is in by the system's user and group lists (its own
// group and every list that names it); none for a number without a login
// name: such a user counts as in no group.
std::vector<gid_t> groupsOf(uid_t uid) {
  struct passwd pw {};
  struct passwd* found = nullptr;
  std::string buf(16384, '\0');
  if (::getpwuid_r(uid, &pw, buf.data(), buf.size(), &found) != 0 || !found || !pw.pw_name) return {};
  int n = 32;
  std::vector<gid_t> groups;
  for (int poging = 0; poging < 4; ++poging) {
    groups.resize(static_cast<std::size_t>(n));
    int count = n;
    if (::getgrouplist(pw.pw_name, pw.pw_gid, groups.data(), &count) >= 0) {
      groups.resize(static_cast<std::size_t>(count));
      return groups;
    }
    n = std::max(count, n * 2);
  }
  return {pw.pw_gid};
}

constexpr unsigned kAclUserObj = 0x01, kAclUser = 0x02, kAclGroup = 0x08;
constexpr std::uint32_t kAclNoId = 0xffffffffu;

struct AclEntry {
  unsigned tag, perm;
  std::uint32_t id;
};

std::vector<AclEntry> aclEntries(const std::string& acl) {
  std::vector<AclEntry> out;
  for (std::size_t i = kAclHead; i + kAclEntry <= acl.size(); i += kAclEntry) {
    std::uint32_t id = 0;
    for (int b = 3; b >= 0; --b) id = id << 8 | static_cast<unsigned char>(acl[i + 4 + static_cast<std::size_t>(b)]);
    out.push_back({aclTag(acl, i), static_cast<unsigned char>(acl[i + 2]) & 7u, id});
  }
  return out;
}

std::string aclBytes(const std::string& head, std::vector<AclEntry> entries) {
  // The kernel takes the entries only in its own order: by kind, then by
  // number.
  std::sort(entries.begin(), entries.end(), [](const AclEntry& a, const AclEntry& b) {
    return a.tag != b.tag ? a.tag < b.tag : a.id < b.id;
  });
  std::string out = head;
  const auto put = [&out](std::uint32_t w, int n) {
    for (int i = 0; i < n; ++i) out += static_cast<char>((w >> (8 * i)) & 0xff);
  };
  for (const AclEntry& e : entries) {
    put(e.tag, 2);
    put(e.perm, 2);
    put(e.tag == kAclUser || e.tag == kAclGroup ? e.id : kAclNoId, 4);
  }
  return out;
}

// Whether user 'who', in 'groups', may do all of 'want' (4 read, 2 write,
// 1 execute) at once on a file of this owner, group, mode and access ACL,
// by the kernel's rule: the owner's bits for the owner; else a named entry
// for the user, within the mask, alone; else any owning or named group
// entry of a group the user is in, within the mask (a group that matches
// but does not give it refuses); else everyone's bits.
bool mayDo(uid_t who, const std::vector<gid_t>& groups, uid_t owner, gid_t group, mode_t mode,
           const std::string& acl, unsigned want) {
  const auto gives = [want](unsigned perm) { return (perm & want) == want; };
  if (who == owner) return gives((mode >> 6) & 7);
  const auto inGroup = [&groups](gid_t g) { return std::find(groups.begin(), groups.end(), g) != groups.end(); };
  const std::vector<AclEntry> entries = aclEntries(acl);
  if (entries.empty()) return inGroup(group) ? gives((mode >> 3) & 7) : gives(mode & 7);
  unsigned mask = 7, others = mode & 7;
  for (const AclEntry& e : entries) {
    if (e.tag == kAclMask) mask = e.perm;
    if (e.tag == kAclOther) others = e.perm;
  }
  for (const AclEntry& e : entries)
    if (e.tag == kAclUser && e.id == who) return gives(e.perm & mask);
  bool matched = false;
  for (const AclEntry& e : entries) {
    if ((e.tag == kAclGroupObj && inGroup(group)) || (e.tag == kAclGroup && inGroup(static_cast<gid_t>(e.id)))) {
      matched = true;
      if (gives(e.perm & mask)) return true;
    }
  }
  return !matched && gives(others);
}

// Gives user 'who' exactly 'want' through a named entry (added, or an
// existing one set), on an access ACL ('' for a file that has none: made
// from the mode). The mask is widened only by what the entry needs; where
// it widens, every other named and owning-group entry is cut to the old
// mask, so what each gets stays what it had.
std::string withNamedUser(const std::string& acl, mode_t mode, uid_t who, unsigned want) {
  std::vector<AclEntry> entries = aclEntries(acl);
  std::string head = acl.size() >= kAclHead ? acl.substr(0, kAclHead) : std::string("\x02\0\0\0", 4);
  if (entries.empty())
    entries = {{kAclUserObj, (mode >> 6) & 7u, kAclNoId},
               {kAclGroupObj, (mode >> 3) & 7u, kAclNoId},
               {kAclOther, mode & 7u, kAclNoId}};
  // Without a mask (no named entries yet) the owning group's entry is what
  // the group gets: the new mask starts from it.
  unsigned oldMask = 0;
  const auto mask = std::find_if(entries.begin(), entries.end(), [](const AclEntry& e) { return e.tag == kAclMask; });
  for (const AclEntry& e : entries)
    if (mask != entries.end() ? e.tag == kAclMask : e.tag == kAclGroupObj) oldMask = e.perm;
  const bool widens = (want & ~oldMask) != 0;
  bool named = false, masked = false;
  for (AclEntry& e : entries) {
    if (e.tag == kAclUser && e.id == who) {
      e.perm = want;
      named = true;
    } else if (e.tag == kAclMask) {
      e.perm = oldMask | want;
      masked = true;
    } else if (widens && (e.tag == kAclUser || e.tag == kAclGroupObj || e.tag == kAclGroup)) {
      e.perm &= oldMask;
    }
  }
  if (!named) entries.push_back({kAclUser, want, static_cast<std::uint32_t>(who)});
  if (!masked) entries.push_back({kAclMask, oldMask | want, kAclNoId});
  return aclBytes(head, std::move(entries));
}

int setAcl(int fd, const std::string& acl) {
  if (const int err = gFailAcl.load()) return err;
  return ::fsetxattr(fd, kAclAccess, acl.data(), acl.size(), 0) == 0 ? 0 : errno;
}

// The entry 'name' of dirFd, opened only as a place, when it is still the
// file looked at; -1 otherwise.
int openSame(int dirFd, const char* name, const struct stat& file, int flags) {
  const int fd = ::openat(dirFd, name, flags | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_dev == file.st_dev && st.st_ino == file.st_ino) return fd;
  ::close(fd);
  return -1;
}

FileAttribute fileAttribute(int dirFd, const char* name, const struct stat& file) {
  const auto from = [](bool immutable, bool append) {
    return immutable ? FileAttribute::Immutable : append ? FileAttribute::AppendOnly : FileAttribute::None;
  };
  // Asked of the entry itself where the kernel tells (no open, no right to
  // read needed).
  struct statx sx {};
  constexpr std::uint64_t kBoth = STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE;
  if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT, STATX_INO, &sx) == 0 &&
      sx.stx_ino == file.st_ino && makedev(sx.stx_dev_major, sx.stx_dev_minor) == file.st_dev &&
      (sx.stx_attributes_mask & kBoth) == kBoth)
    return from(sx.stx_attributes & STATX_ATTR_IMMUTABLE, sx.stx_attributes & STATX_ATTR_APPEND);
  // Else the file's flags as ext2 and its heirs keep them; a file system
  // without them (ENOTTY, ENOTSUP), or a file this user may not open, has
  // none that can be told.
  const int fd = openSame(dirFd, name, file, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return FileAttribute::None;
  int flags = 0;
  const bool known = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  ::close(fd);
  return known ? from(flags & FS_IMMUTABLE_FL, flags & FS_APPEND_FL) : FileAttribute::None;
}

bool ownerKeepsRights(int dirFd, const char* name, const struct stat& file, const struct stat& dir) {
  // Root may do anything with any file.
  if (file.st_uid == 0) return true;
  const unsigned want = (file.st_mode >> 6) & 7;
  if (want == 0) return true;
  // Where the file system keeps ACLs, the writer gives the owner a named
  // entry where it needs one (copyFileRights). Whether it does is asked of
  // the file itself; a file that cannot be asked is left to that step.
  if (!isNoAclSupport(gFailAcl.load())) {
    const int fd = openSame(dirFd, name, file, O_PATH);
    if (fd < 0) return true;
    const std::string viaNaam = "/proc/self/fd/" + std::to_string(fd);
    const bool geen = ::getxattr(viaNaam.c_str(), kAclAccess, nullptr, 0) < 0 && isNoAclSupport(errno);
    ::close(fd);
    if (!geen) return true;
  }
  // Without ACLs only the mode can give it: the new file is this user's,
  // with the old group where this user is in it, else the group a new file
  // gets in this folder.
  const gid_t group = isMember(file.st_gid)      ? file.st_gid
                      : (dir.st_mode & S_ISGID) ? dir.st_gid
                                                : ::getegid();
  return mayDo(file.st_uid, groupsOf(file.st_uid), ::geteuid(), group, file.st_mode, "", want);
}

// The old owner's rights on a new file that is not its own: kept where it
// may still do what its owner bits let it, else through a named ACL entry
// for it on 'acl' (the ACL the new file is to get). 'needed' says whether
// the entry was added.
std::string keepOwnersRights(const struct stat& old, const struct stat& nu, mode_t mode, const std::string& acl,
                             bool& needed) {
  needed = false;
  const unsigned want = (old.st_mode >> 6) & 7;
  if (nu.st_uid == old.st_uid || old.st_uid == 0 || want == 0) return acl;
  if (mayDo(old.st_uid, groupsOf(old.st_uid), nu.st_uid, nu.st_gid, mode, acl, want)) return acl;
  needed = true;
  return withNamedUser(acl, mode, old.st_uid, want);
}

}  // namespace

RightsCopy copyFileRights(int oldFd, int newFd) {
  RightsCopy result;
  const auto fout = [&](RightsPart part, int err) {
    result.err = err;
    result.failed = part;
    return result;
  };
  struct stat old {};
  if (::fstat(oldFd, &old) != 0) return fout(RightsPart::Mode, errno);
  std::string acl;
  if (const int err = readAcl(oldFd, acl); err != 0) return fout(RightsPart::Acl, err);
  mode_t mode = old.st_mode & 07777;
  // Owner and group first (changing them may clear set-id bits), then the
  // mode, then the ACL, whose owner, mask and others entries are the
  // mode's bits again.
  const uid_t me = ::geteuid();
  const uid_t owner = me == 0 ? old.st_uid : static_cast<uid_t>(-1);
  if (::fchown(newFd, owner, old.st_gid) != 0) {
    const int err = errno;
    if (owner != static_cast<uid_t>(-1)) (void)::fchown(newFd, static_cast<uid_t>(-1), old.st_gid);
    struct stat nu {};
    if (::fstat(newFd, &nu) != 0) return fout(RightsPart::Group, errno);
    if (nu.st_gid != old.st_gid) {
      // The user's own file is always saved (an administrator's chown or a
      // restore may have left it a group the user is not in), never giving
      // the group it now has more than everyone else.
      if (old.st_uid == me) {
        narrowOwningGroup(mode, acl);
        result.ownGroupLost = true;
      } else if (groupCounts(old.st_mode, acl)) {
        return fout(RightsPart::Group, err);
      }
    }
  }
  struct stat nu {};
  if (::fstat(newFd, &nu) != 0) return fout(RightsPart::Mode, errno);
  // Another's file that becomes this user's: its owner keeps what it could
  // do, through the ACL the new file gets.
  bool forOwner = false;
  acl = keepOwnersRights(old, nu, mode, acl, forOwner);
  if (::fchmod(newFd, mode) != 0) return fout(RightsPart::Mode, errno);
  int err = 0;
  if (!acl.empty()) {
    err = setAcl(newFd, acl);
  } else if (::fremovexattr(newFd, kAclAccess) != 0 && !isNoAcl(errno)) {
    // What the folder's default ACL gave the new file, the old one did not
    // give.
    err = errno;
  }
  return err != 0 ? fout(forOwner ? RightsPart::Owner : RightsPart::Acl, err) : result;
}

AtomicFileWriter::AtomicFileWriter(const std::string& shownPath, int mode, int newFileMode)
    : fShownPath(shownPath), fMode(mode) {
  // The folder that holds the file, reached by the one rule for links (a
  // link of the user's own set-up followed, to where it points; any other
  // refused before anything is made). From here on everything happens in
  // the folder opened now, whatever its path does meanwhile.
  PathRefusal why;
  const int reached = openFolderOf(AT_FDCWD, shownPath, fName, nullptr, &why);
  if (reached < 0) {
    if (why) throw EFileWrite(pathRefusalText(why), pathRefusalReason(why, shownPath), kPathRefused);
    fail(shownPath, errno);
  }
  fOwnDir.fd = ::openat(reached, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int err = errno;
  ::close(reached);
  if (fOwnDir.fd < 0) fail(shownPath, err);
  fDirFd = fOwnDir.fd;
  start(newFileMode);
}

AtomicFileWriter::AtomicFileWriter(int dirFd, const std::string& name, const std::string& shownPath, int mode,
                                   int newFileMode)
    : fShownPath(shownPath), fName(name), fDirFd(dirFd), fMode(mode) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) fail(shownPath, EINVAL);
  start(newFileMode);
}

void AtomicFileWriter::start(int newFileMode) {
  // The name is looked at without following a link: a link the rule
  // follows was followed already, and one that came since, or one in a
  // folder the caller opened, is refused by the same rule's words.
  struct stat old {};
  fExists = ::fstatat(fDirFd, fName.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!fExists && errno != ENOENT) fail(fShownPath, errno);
  if (fExists && S_ISLNK(old.st_mode)) {
    const PathRefusal why{PathRefusal::Kind::Link, fShownPath, old.st_uid};
    throw EFileWrite(pathRefusalText(why), pathRefusalText(why, false), kPathRefused);
  }
  if (fExists && !S_ISREG(old.st_mode)) fail(fShownPath, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
  if (fExists) {
    // The file to be replaced, opened: its rights are taken from what was
    // opened, not from a name. It is opened for reading (that never waits,
    // and its ACL can be asked), or, where this user may not read it, only
    // as a place.
    fOldFd = ::openat(fDirFd, fName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fOldFd < 0 && (errno == EACCES || errno == EPERM || errno == ELOOP))
      fOldFd = ::openat(fDirFd, fName.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fOldFd < 0) {
      if (errno != ENOENT) fail(fShownPath, errno);
      fExists = false;  // gone meanwhile: made as a new file
      old = {};
    } else if (::fstat(fOldFd, &old) != 0) {
      const int err = errno;
      ::close(fOldFd);
      fOldFd = -1;
      fail(fShownPath, err);
    } else if (!S_ISREG(old.st_mode)) {
      // Replaced by something else since the look.
      ::close(fOldFd);
      fOldFd = -1;
      if (S_ISLNK(old.st_mode)) {
        const PathRefusal why{PathRefusal::Kind::Link, fShownPath, old.st_uid};
        throw EFileWrite(pathRefusalText(why), pathRefusalText(why, false), kPathRefused);
      }
      fail(fShownPath, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    }
    // Said before anything is made, naming whose file it is: the rename
    // would replace a file this user may not write without a word, or be
    // refused with no more than "access denied".
    if (fOldFd >= 0) {
      if (const ReplaceRight right = replaceRight(fDirFd, fName.c_str(), old); right != ReplaceRight::Allowed) {
        ::close(fOldFd);
        fOldFd = -1;
        throw EFileWrite(replaceRefusalText(right, utf8ToCp1252Shown(fShownPath), old.st_uid),
                         replaceRefusalText(right, "", old.st_uid));
      }
    }
  }
  removeStaleTemps(fDirFd, fName);
  fOldMode = old.st_mode & 07777;
  fOldUid = old.st_uid;
  fOldGid = old.st_gid;
  // The mode the file is created with; the kernel takes the umask off it.
  fCreateMode = static_cast<unsigned>(fMode >= 0 ? fMode : newFileMode) & 07777;

  // Read access too: should the unnamed file get no name, it is copied.
  // An unnamed file is held before it gets a name.
  if (!gNoUnnamed.load())
    fFd = ::openat(fDirFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, static_cast<mode_t>(fCreateMode));
  if (fFd >= 0) holdNew(fFd);
  fUnnamed = fFd >= 0;
  if (!fUnnamed) {
    fFd = createHidden(fDirFd, fName, static_cast<mode_t>(fCreateMode), fTmp);
    if (fFd < 0) failAndDiscard(errno);
  }
  setOwnerAndMode(fFd);
}

AtomicFileWriter::OwnedDir::~OwnedDir() {
  if (fd >= 0) ::close(fd);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (!fDone) discard();
}

void AtomicFileWriter::discard() {
  if (fFd >= 0) ::close(fFd);
  fFd = -1;
  if (fLockFd >= 0) ::close(fLockFd);
  fLockFd = -1;
  if (fOldFd >= 0) ::close(fOldFd);
  fOldFd = -1;
  if (!fTmp.empty()) ::unlinkat(fDirFd, fTmp.c_str(), 0);
  fTmp.clear();
}

void AtomicFileWriter::failAndDiscard(int err) {
  discard();
  fail(fShownPath, err);
}

// A replaced file keeps what the old one gave, where the process may; with
// a mode of the caller's it gets the old owner and group and exactly that
// mode.
void AtomicFileWriter::setOwnerAndMode(int fd) {
  if (fExists && fMode < 0) {
    const RightsCopy rights = copyFileRights(fOldFd, fd);
    if (rights.err != 0) {
      if (rights.failed == RightsPart::Mode) failAndDiscard(rights.err);
      discard();
      failRights(fShownPath, rights.failed, static_cast<gid_t>(fOldGid), static_cast<uid_t>(fOldUid), rights.err);
    }
    struct stat nu {};
    fOwnGroupLost = rights.ownGroupLost && ::fstat(fd, &nu) == 0;
    fNewGid = nu.st_gid;
    return;
  }
  if (fExists) {
    // Owner and group first: changing them may clear set-id bits.
    const uid_t owner = ::geteuid() == 0 ? static_cast<uid_t>(fOldUid) : static_cast<uid_t>(-1);
    if (::fchown(fd, owner, static_cast<gid_t>(fOldGid)) != 0 && owner != static_cast<uid_t>(-1))
      (void)::fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(fOldGid));
  }
  if (fMode >= 0 && ::fchmod(fd, static_cast<mode_t>(fMode) & 07777) != 0) failAndDiscard(errno);
  // The caller's mode for everyone else; another's file that becomes this
  // user's still leaves its owner what it could do with it.
  if (!fExists || fOldUid == 0) return;
  struct stat nu {};
  if (::fstat(fd, &nu) != 0) failAndDiscard(errno);
  if (nu.st_uid == fOldUid) return;
  struct stat old {};
  old.st_uid = static_cast<uid_t>(fOldUid);
  old.st_mode = static_cast<mode_t>(fOldMode);
  std::string acl;
  int err = readAcl(fd, acl);
  bool forOwner = false;
  if (err == 0) acl = keepOwnersRights(old, nu, nu.st_mode & 07777, acl, forOwner);
  if (err == 0 && forOwner) err = setAcl(fd, acl);
  if (err != 0) {
    discard();
    failRights(fShownPath, forOwner ? RightsPart::Owner : RightsPart::Acl, static_cast<gid_t>(fOldGid),
               static_cast<uid_t>(fOldUid), err);
  }
}

void AtomicFileWriter::write(std::string_view bytes) {
  if (fFd < 0) fail(fShownPath, EBADF);
  int err = 0;
  if (!writeAll(fFd, bytes, fWritten, fWriteBack, err)) failAndDiscard(err);
  fWritten += bytes.size();
  if (!bytes.empty()) fSynced = false;
}

void AtomicFileWriter::sync() {
  if (fFd < 0) fail(fShownPath, EBADF);
  int err = gFailSyncs.load();
  if (err != 0 && !fName.ends_with(gFailSyncsNameEnd)) err = 0;
  if (err == 0 && ::fsync(fFd) != 0) err = errno;
  if (err != 0) failAndDiscard(err);
  fSynced = true;
}

void AtomicFileWriter::commit(const std::function<void(int newFd)>& beforeRename) {
  if (fFd < 0) fail(fShownPath, EBADF);
  if (!fSynced) sync();
  if (fUnnamed && !linkHidden(fFd, fDirFd, fName, fTmp)) {
    // The file system cannot give the unnamed file a name: copy it into a
    // file under a hidden name.
    const int from = fFd;
    fFd = -1;
    fUnnamed = false;
    fTmp.clear();
    struct CloseFrom {
      int fd;
      ~CloseFrom() { ::close(fd); }
    } closeFrom{from};
    fFd = createHidden(fDirFd, fName, static_cast<mode_t>(fCreateMode), fTmp);
    if (fFd < 0) failAndDiscard(errno);
    setOwnerAndMode(fFd);
    std::string buf(std::min(fWritten, kWritePart), '\0');
    std::size_t copied = 0, writeBack = 0;
    while (copied < fWritten) {
      const ssize_t n = ::pread(from, buf.data(), std::min(buf.size(), fWritten - copied), static_cast<off_t>(copied));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) failAndDiscard(n < 0 ? errno : EIO);
      int err = 0;
      if (!writeAll(fFd, std::string_view(buf.data(), static_cast<std::size_t>(n)), copied, writeBack, err))
        failAndDiscard(err);
      copied += static_cast<std::size_t>(n);
    }
    if (::fsync(fFd) != 0) failAndDiscard(errno);
  }
  if (beforeRename) {
    try {
      beforeRename(fFd);
    } catch (...) {
      discard();
      throw;
    }
  }
  // The file is closed before it is placed (a failed close of a network
  // file system places nothing), but its lock holds until it bears the
  // name: a copy of the descriptor keeps it.
  fLockFd = ::fcntl(fFd, F_DUPFD_CLOEXEC, 0);
  if (::close(fFd) != 0) {
    fFd = -1;
    failAndDiscard(errno);
  }
  fFd = -1;
  if (fOldFd >= 0) ::close(fOldFd);
  fOldFd = -1;
  if (gAbandon.load() && fName.ends_with(gAbandonNameEnd)) {
    // As a killed save: the temporary file stays, its lock goes.
    if (fLockFd >= 0) ::close(fLockFd);
    fLockFd = -1;
    fTmp.clear();
    fDone = true;
    return;
  }
  if (::renameat(fDirFd, fTmp.c_str(), fDirFd, fName.c_str()) != 0) failAndDiscard(errno);
  fTmp.clear();
  if (fLockFd >= 0) ::close(fLockFd);
  fLockFd = -1;
  fDone = true;
  // Make the rename itself durable.
  ::fsync(fDirFd);
  if (fOwnGroupLost) noteGroupChange(fShownPath, static_cast<gid_t>(fOldGid), static_cast<gid_t>(fNewGid));
}

void writeFileAtomic(const std::string& shownPath, std::string_view bytes, int mode, int newFileMode) {
  AtomicFileWriter writer(shownPath, mode, newFileMode);
  writer.write(bytes);
  writer.commit();
}

void writeFileAtomicAt(int dirFd, const std::string& name, const std::string& shownPath, std::string_view bytes,
                       int mode, int newFileMode) {
  AtomicFileWriter writer(dirFd, name, shownPath, mode, newFileMode);
  writer.write(bytes);
  writer.commit();
}

bool readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<unsigned long long>(size) > maxBytes) return false;
  in.seekg(0, std::ios::beg);
  std::string buf(static_cast<std::size_t>(size), '\0');
  if (size > 0 && !in.read(buf.data(), size)) return false;
  out.swap(buf);
  return true;
}

}  // namespace platform
