#include "platform/filerights.h"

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
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/aclbytes_p.h"
#include "platform/filerights_p.h"
#include "platform/folders.h"
#include "platform/shownname.h"
#include "platform/systemerrors.h"
#include "platform/whomaywrite.h"

namespace platform {
namespace {

std::atomic<int> gFailAcl{0};

// Defined with the rights copy below.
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

std::string readRefusalText(const std::string& shownPath, const struct stat& file) {
  char rights[8];
  std::snprintf(rights, sizeof rights, "%04o", static_cast<unsigned>(file.st_mode & 07777));
  return "Het bestand " + (shownPath.empty() ? std::string() : shownPath + " ") +
         "kan niet worden gelezen: het is van gebruiker " + utf8ToCp1252Shown(ownerName(file.st_uid)) + ", groep " +
         utf8ToCp1252Shown(groupName(file.st_gid)) + ", rechten " + rights + ", en deze gebruiker (" +
         utf8ToCp1252Shown(ownerName(::geteuid())) +
         ") mag het niet lezen. Vraag de eigenaar of de beheerder om leesrechten.";
}

FolderWriteBlock folderWriteBlock(int dirFd, int err) {
  FolderWriteBlock block;
  if (err != EACCES && err != EPERM && err != EROFS) return block;
  // A folder that cannot be looked at has no owner or rights to name.
  if (::fstat(dirFd, &block.st) != 0) return {};
  block.kind = FolderWriteBlock::Kind::Rights;
  std::string acl;
  block.acl = readAcl(dirFd, acl) == 0 && !aclEntries(acl).empty();
  if (err == EROFS) {
    block.kind = FolderWriteBlock::Kind::ReadOnlyDisk;
    return block;
  }
  // The folder's own attribute holds for everyone, root too.
  switch (fileAttribute(dirFd, ".", block.st)) {
    case FileAttribute::Immutable: block.kind = FolderWriteBlock::Kind::Immutable; return block;
    case FileAttribute::AppendOnly: block.kind = FolderWriteBlock::Kind::AppendOnly; return block;
    case FileAttribute::None: break;
  }
  const uid_t me = ::geteuid();
  constexpr unsigned kWrite = 3;  // making a file in a folder takes write and search
  if (block.st.st_uid == me) {
    if (((block.st.st_mode >> 6) & kWrite) != kWrite) block.kind = FolderWriteBlock::Kind::OwnReadOnly;
    return block;
  }
  if (!block.acl) return block;
  // The entries that apply to this user by the kernel's rule: its own
  // named entry alone where it has one, else the group entries of the
  // groups the process is in. One that gives the write while the mask
  // takes it away is the mask's doing.
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  if (!groups.empty())
    groups.resize(static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
  groups.push_back(::getegid());
  const auto inGroup = [&groups](gid_t g) { return std::find(groups.begin(), groups.end(), g) != groups.end(); };
  const std::vector<AclEntry> entries = aclEntries(acl);
  unsigned mask = 7;
  bool named = false, gives = false;
  for (const AclEntry& e : entries) {
    if (e.tag == kAclMask) mask = e.perm;
    if (e.tag == kAclUser && e.id == me) {
      named = true;
      gives = (e.perm & kWrite) == kWrite;
    }
  }
  if (!named)
    for (const AclEntry& e : entries)
      if (((e.tag == kAclGroupObj && inGroup(block.st.st_gid)) ||
           (e.tag == kAclGroup && inGroup(static_cast<gid_t>(e.id)))) &&
          (e.perm & kWrite) == kWrite)
        gives = true;
  if (gives && (mask & kWrite) != kWrite) block.kind = FolderWriteBlock::Kind::AclMask;
  return block;
}

namespace {

// The folder 'folderUtf8' named as the user named it: absolute, lexically
// normal, without a trailing slash (a relative one from the process's
// folder).
std::string namedFolder(const std::string& folderUtf8) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::absolute(folderUtf8.empty() ? "." : folderUtf8, ec);
  std::string named = ec ? folderUtf8 : p.lexically_normal().string();
  while (named.size() > 1 && named.back() == '/') named.pop_back();
  return named;
}

// The path the opened folder fd is reached by now (links resolved, as the
// kernel keeps it); empty where it has none to give (a removed folder).
std::string pathOf(int fd) {
  std::string path(4096, '\0');
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path.data(), path.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size() || path[0] != '/') return {};
  path.resize(static_cast<std::size_t>(n));
  if (path.size() > 10 && path.compare(path.size() - 10, 10, " (deleted)") == 0) return {};
  return path;
}

// The user's name for a folder and the path it was reached by: the latter
// where it is another (a link on the way followed).
std::string viaOf(const std::string& named, const std::string& reached) {
  return reached.empty() || namedFolder(reached) == named ? std::string() : namedFolder(reached);
}

// The block of a walk that stopped where a folder did not let the user
// pass: that folder, as the walk looked at it.
FolderWriteBlock fromWalk(const PathRefusal::Block& stop, const std::string& named) {
  FolderWriteBlock block;
  block.kind = FolderWriteBlock::Kind::NoPassage;
  block.st = stop.st;
  block.acl = stop.acl;
  const std::string toward = stop.toward.empty() ? stop.path : stop.toward;
  if (namedFolder(stop.path) != namedFolder(toward)) block.passage = namedFolder(stop.path);
  block.via = viaOf(named, toward);
  return block;
}

}  // namespace

FolderWriteBlock folderRefusal(int dirFd, const std::string& folderUtf8, int err, const PathRefusal* walked) {
  if (err != EACCES && err != EPERM && err != EROFS) return {};
  const std::string named = namedFolder(folderUtf8);
  if (dirFd >= 0) {
    // Opened already: only the folder itself must let the user in for a
    // name in it to be reached.
    FolderWriteBlock block;
    if (err != EROFS && ::faccessat(dirFd, ".", X_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM)) {
      block.kind = FolderWriteBlock::Kind::NoPassage;
      if (::fstat(dirFd, &block.st) != 0) return {};
      std::string acl;
      block.acl = readAcl(dirFd, acl) == 0 && !aclEntries(acl).empty();
    } else {
      block = folderWriteBlock(dirFd, err);
      if (block.kind == FolderWriteBlock::Kind::None) return block;
    }
    block.via = viaOf(named, pathOf(dirFd));
    return block;
  }
  // Where the walk that was refused stopped, as it saw it; the walk of the
  // one rule where the caller has no record of its own.
  if (walked)
    return walked->blocked.kind == PathRefusal::Block::Kind::NoPassage ? fromWalk(walked->blocked, named)
                                                                        : FolderWriteBlock{};
  PathRefusal why;
  const int fd = openFolderByRule(AT_FDCWD, named, &why);
  if (fd < 0) {
    if (why.blocked.kind == PathRefusal::Block::Kind::NoPassage) return fromWalk(why.blocked, named);
    return {};
  }
  const FolderWriteBlock block = folderRefusal(fd, named, err);
  ::close(fd);
  return block;
}

std::string folderRefusalText(int dirFd, const std::string& folderUtf8, int err, bool otherFolder,
                              const PathRefusal* walked) {
  std::string folder = folderUtf8.empty() ? std::string(".") : folderUtf8;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::string shown = utf8ToCp1252Shown(folder);
  const FolderWriteBlock block = folderRefusal(dirFd, folder, err, walked);
  if (block.kind != FolderWriteBlock::Kind::None) return folderWriteBlockText(block, shown, otherFolder);
  return "In de map " + shown + " kan geen bestand worden gemaakt of vervangen: " + systeemFoutTekst(err);
}

std::string folderWriteBlockText(const FolderWriteBlock& block, const std::string& shownPath, bool otherFolder) {
  // Named as the user named it; where a link on the way leads elsewhere,
  // where it leads too, as the rights named are that folder's.
  const std::string map =
      "De map " + shownPath + (block.via.empty() ? "" : " (via een koppeling: " + utf8ToCp1252Shown(block.via) + ")");
  char rights[8];
  std::snprintf(rights, sizeof rights, "%04o", static_cast<unsigned>(block.st.st_mode & 07777));
  const std::string wie = utf8ToCp1252Shown(ownerName(::geteuid()));
  const std::string kanNiet = map + " bestaat, maar deze gebruiker (" + wie + ") mag er geen bestanden in maken (eigenaar: " +
                              utf8ToCp1252Shown(ownerName(block.st.st_uid)) + ", groep: " +
                              utf8ToCp1252Shown(groupName(block.st.st_gid)) + ", rechten: " + rights +
                              (block.acl ? ", met toegangsrechten (ACL)" : "") + ")";
  const std::string end = otherFolder ? ", of kies een andere map." : ".";
  switch (block.kind) {
    case FolderWriteBlock::Kind::None: return "";
    case FolderWriteBlock::Kind::NoPassage: {
      // The folder that keeps the user out, whoever's it is: its owner
      // decides who may pass.
      const std::string eigenaar = utf8ToCp1252Shown(ownerName(block.st.st_uid));
      if (block.st.st_uid == ::geteuid()) {
        // The user's own folder: no one to ask, its rights to set.
        if (block.passage.empty())
          return map + " is van deze gebruiker (" + wie + "), maar deze gebruiker mag er niet in (rechten: " + rights +
                 "); er kunnen geen bestanden in worden gelezen, gemaakt of vervangen. Pas de rechten van de map aan" +
                 end;
        const std::string eigen = "de map " + utf8ToCp1252Shown(block.passage);
        return map + " ligt in " + eigen + ", die van deze gebruiker (" + wie +
               ") is, maar waar deze gebruiker niet in mag (rechten: " + rights +
               "); er kunnen daarom geen bestanden in " + shownPath +
               " worden gelezen, gemaakt of vervangen. Pas de rechten van " + eigen + " aan" + end;
      }
      const std::string gegevens = "(eigenaar: " + eigenaar + ", groep: " +
                                   utf8ToCp1252Shown(groupName(block.st.st_gid)) + ", rechten: " + rights +
                                   (block.acl ? ", met toegangsrechten (ACL)" : "") + ")";
      if (block.passage.empty())
        return map + " bestaat, maar deze gebruiker (" + wie + ") mag er niet in " + gegevens +
               ": er kunnen geen bestanden in worden gelezen, gemaakt of vervangen. Vraag de eigenaar (" + eigenaar +
               ") of de beheerder deze gebruiker toegang tot de map te geven" + end;
      const std::string boven = "de map " + utf8ToCp1252Shown(block.passage);
      return map + " ligt in " + boven + ", en daar mag deze gebruiker (" + wie + ") niet in " + gegevens +
             ": er kunnen daarom geen bestanden in " + shownPath +
             " worden gelezen, gemaakt of vervangen. Vraag de eigenaar (" + eigenaar +
             ") of de beheerder deze gebruiker toegang tot " + boven + " te geven" + end;
    }
    case FolderWriteBlock::Kind::ReadOnlyDisk:
      return map + " bestaat, maar staat op een schijf waarop niet geschreven kan worden." +
             (otherFolder ? " Kies een andere map." : "");
    case FolderWriteBlock::Kind::Immutable:
      return map +
             " heeft het kenmerk \"onveranderbaar\" (immutable, chattr +i); er kunnen geen bestanden in worden "
             "gemaakt of vervangen. Laat de beheerder dat kenmerk weghalen (chattr -i)" +
             end;
    case FolderWriteBlock::Kind::AppendOnly:
      return map +
             " heeft het kenmerk \"alleen toevoegen\" (append-only, chattr +a); een bestand erin kan niet worden "
             "vervangen. Laat de beheerder dat kenmerk weghalen (chattr -a)" +
             end;
    case FolderWriteBlock::Kind::OwnReadOnly:
      return map + " is van deze gebruiker (" + wie + "), maar alleen-lezen (rechten: " + rights +
             "); er kunnen geen bestanden in worden gemaakt. Pas de rechten van de map aan" + end;
    case FolderWriteBlock::Kind::AclMask:
      return kanNiet +
             ": haar toegangsrechten (ACL) geven deze gebruiker schrijfrecht, maar het masker van die "
             "toegangsrechten neemt dat weg. Vraag de eigenaar of de beheerder het masker aan te passen" +
             end;
    case FolderWriteBlock::Kind::Rights: break;
  }
  return kanNiet + ". Vraag de eigenaar of de beheerder om rechten" + end;
}

std::string replaceRefusalText(ReplaceRight why, const std::string& shownPath, uid_t owner, bool offerSaveAs) {
  const std::string bestand = "Het bestand " + (shownPath.empty() ? std::string() : shownPath + " ");
  const std::string head = bestand + "(eigenaar: " + utf8ToCp1252Shown(ownerName(owner)) + ") ";
  // The user's own file has no owner to ask.
  const std::string attributeHead = owner == ::geteuid() ? bestand : head;
  // Only a return can be saved under another name; any other file is the
  // program's to write under its own name, so its advice ends at the fix.
  const std::string end = offerSaveAs ? ", of sla op onder een andere naam met Opslaan als." : ".";
  switch (why) {
    case ReplaceRight::Allowed: return "";
    case ReplaceRight::StickyFolder:
      return head +
             "staat in een map waarin alleen de eigenaar een bestand mag vervangen of verwijderen (sticky bit); deze "
             "gebruiker mag het daarom niet vervangen. Laat de eigenaar het verwijderen of de beheerder de rechten "
             "aanpassen.";
    case ReplaceRight::ReadOnly:
      return bestand + "is alleen-lezen; het wordt niet vervangen of gewijzigd. Pas de rechten van het bestand aan" +
             end;
    case ReplaceRight::AppendOnly:
      return attributeHead +
             "heeft het kenmerk \"alleen toevoegen\" (append-only, chattr +a); het kan daarom niet worden vervangen "
             "of gewijzigd. Laat de beheerder dat kenmerk weghalen (chattr -a)" +
             end;
    case ReplaceRight::Immutable:
      return attributeHead +
             "heeft het kenmerk \"onveranderbaar\" (immutable, chattr +i); het kan daarom niet worden vervangen of "
             "gewijzigd. Laat de beheerder dat kenmerk weghalen (chattr -i)" +
             end;
    case ReplaceRight::OwnerWouldLoseRights:
      return head +
             "wordt niet vervangen: door het opslaan zou deze gebruiker de eigenaar worden, en de eigenaar kan zijn "
             "rechten op het bestand dan alleen houden met toegangsrechten (ACL), die op dit bestandssysteem niet "
             "kunnen worden gezet. Laat de eigenaar het bestand opslaan" +
             end;
    case ReplaceRight::NotWritable: break;
  }
  return head +
         "mag door deze gebruiker niet worden gewijzigd; het wordt niet vervangen, gewijzigd of verwijderd. Laat de "
         "eigenaar of de beheerder de rechten aanpassen.";
}

namespace {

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

bool isNoAclSupport(int err) { return err == ENOTSUP || err == EOPNOTSUPP; }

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

}  // namespace

// Declared in filerights_p.h: the writer's and the new-file rule's.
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

namespace {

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

}  // namespace

int setAcl(int fd, const std::string& acl, const char* which) {
  if (const int err = gFailAcl.load()) return err;
  return ::fsetxattr(fd, which, acl.data(), acl.size(), 0) == 0 ? 0 : errno;
}

std::string keepOwnersRights(const struct stat& old, const struct stat& nu, mode_t mode, const std::string& acl,
                             bool& needed) {
  needed = false;
  const unsigned want = (old.st_mode >> 6) & 7;
  if (nu.st_uid == old.st_uid || old.st_uid == 0 || want == 0) return acl;
  if (mayDo(old.st_uid, groupsOf(old.st_uid), nu.st_uid, nu.st_gid, mode, acl, want)) return acl;
  needed = true;
  return withNamedUser(acl, mode, old.st_uid, want);
}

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

namespace test_hooks {
void failAclCopies(int err) { gFailAcl = err; }
}  // namespace test_hooks

}  // namespace platform
