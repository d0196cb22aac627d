#include "platform/loadcheck.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/elfneeds_p.h"
#include "platform/folders.h"
#include "platform/loadcheck_p.h"
#include "platform/ownedfd.h"
#include "platform/pathparts_p.h"
#include "platform/whomaywrite.h"

namespace platform {
namespace {

using detail::isSystemOrMine;
using detail::joined;
using detail::partsOf;

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

// The bounds of one check, across every library the module pulls in:
// the libraries read (the module among them), and the names looked up
// (detail::kLoadCheckLookups).
constexpr std::size_t kMaxLibraries = 64;
using detail::kLoadCheckLookups;

std::string pastLookupsWords() {
  return " Het bestand zoekt programmabibliotheken op meer plaatsen dan na te gaan is: meer dan " +
         std::to_string(kLoadCheckLookups) + " namen in mappen.";
}

// A folder on the way, opened (O_PATH) and looked at, with its path as the
// walk reached it (for the words of a refusal).
struct Folder {
  OwnedFd fd;
  struct stat st {};
  std::string shown;
};

bool openRoot(std::vector<Folder>& way) {
  way.clear();
  Folder root;
  root.fd.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (root.fd.fd < 0 || ::fstat(root.fd.fd, &root.st) != 0) return false;
  root.shown = "/";
  way.push_back(std::move(root));
  return true;
}

// A check that fails with errno 'err' and the words why in *whoElse.
bool failWith(int err, std::string* whoElse, const std::string& words) {
  if (whoElse) *whoElse = words;
  errno = err;
  return false;
}
bool refuse(std::string* whoElse, const std::string& words) { return failWith(kLibraryRefused, whoElse, words); }

OthersWrite ownedByAnother(uid_t uid) {
  OthersWrite o;
  o.others = true;
  o.who = OthersWrite::Who::Owner;
  o.user = uid;
  return o;
}

std::function<void()>& beforeLoading() {
  static auto* hook = new std::function<void()>;
  return *hook;
}

}  // namespace

namespace {

// What a walk reached: the entry (O_PATH), as looked at, with its path as
// the walk reached it and the folder that holds it.
struct Reached {
  OwnedFd fd;
  struct stat st {};
  std::string shown, folder;
};

// Walks the absolute path from the root name by name, each name opened
// without following a link and looked at as opened; a link followed only
// where it is the user's own set-up. Refused (kLibraryRefused, the words in
// *whoElse) where anyone but this user and root may put another entry under
// a name on the way, or change the entry reached. 'toFolder': the path
// names a folder the loader looks in, which must not be one others may
// write in either, sticky or not, nor be missing where others could make
// it; else a regular file, 'fileWords' naming it in a refusal. False with
// errno where the walk ends otherwise (ENOENT, ENOTDIR, EACCES: the path
// leads to nothing; EISDIR, EINVAL: not to what was asked). Each name it
// looks up, the root's among them, counts in 'lookups': past the budget
// it stops (kLibraryPastBounds, the words in *whoElse).
bool walk(const std::string& pathUtf8, bool toFolder, const std::string& fileWords, std::size_t& lookups,
          std::string* whoElse, Reached& out) {
  if (pathUtf8.empty() || pathUtf8[0] != '/') {
    errno = EINVAL;
    return false;
  }
  const auto lookUp = [&lookups] {
    if (lookups == kLoadCheckLookups) return false;
    ++lookups;
    return true;
  };
  const auto pastLookups = [whoElse] { return failWith(kLibraryPastBounds, whoElse, pastLookupsWords()); };
  // The folders from the root to where the walk is: ".." goes back to the
  // one before, which was checked on the way down.
  std::vector<Folder> way;
  if (!lookUp()) return pastLookups();
  if (!openRoot(way)) return false;
  std::deque<std::string> parts = partsOf(pathUtf8);
  int links = 0;
  while (!parts.empty()) {
    const std::string name = parts.front();
    parts.pop_front();
    if (name == "..") {
      if (way.size() > 1) way.pop_back();
      continue;
    }
    const Folder& here = way.back();
    // Who else may put another entry under this name. In a sticky folder
    // of this user or root only the entry's owner may: an entry of
    // another's is refused as theirs below, when it is looked at itself.
    const OthersWrite holder = othersMayWrite(here.fd.fd, here.st);
    const bool sticky = (here.st.st_mode & S_ISVTX) != 0 && isSystemOrMine(here.st.st_uid);
    if (!lookUp()) return pastLookups();
    OwnedFd entry(::openat(here.fd.fd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (entry.fd < 0 || ::fstat(entry.fd, &st) != 0) {
      // Nothing there now; where others may make a name, sticky folder or
      // not, they could put a folder of their own under it.
      if (toFolder && errno == ENOENT && holder)
        return refuse(whoElse, othersWriteText(holder, "de map " + here.shown));
      return false;
    }
    const std::string shown = joined(here.shown, name);
    if (holder && !sticky) return refuse(whoElse, othersWriteText(holder, "de map " + here.shown));
    if (S_ISLNK(st.st_mode)) {
      OthersWrite asked;
      if (!isOwnSetUp(here.fd.fd, here.st, st, &asked))
        return refuse(whoElse, isSystemOrMine(st.st_uid)
                                   ? othersWriteText(asked, "de map " + here.shown)
                                   : othersWriteText(ownedByAnother(st.st_uid), "de koppeling " + shown));
      if (++links > kMaxLinks) {
        errno = ELOOP;
        return false;
      }
      std::string target(PATH_MAX, '\0');
      const ssize_t n = ::readlinkat(entry.fd, "", target.data(), target.size());
      if (n <= 0) {
        if (n == 0) errno = ENOENT;
        return false;
      }
      target.resize(static_cast<std::size_t>(n));
      const std::deque<std::string> inner = partsOf(target);
      parts.insert(parts.begin(), inner.begin(), inner.end());
      if (target[0] == '/') {
        if (!lookUp()) return pastLookups();
        if (!openRoot(way)) return false;
      }
      continue;
    }
    if (S_ISDIR(st.st_mode) && !parts.empty()) {
      way.push_back(Folder{std::move(entry), st, shown});
      continue;
    }
    if (!parts.empty()) {
      errno = ENOTDIR;
      return false;
    }
    if (toFolder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) {
      errno = S_ISDIR(st.st_mode) ? EISDIR : toFolder ? ENOTDIR : EINVAL;
      return false;
    }
    if (const OthersWrite others = othersMayWrite(entry.fd, st))
      return refuse(whoElse, othersWriteText(others, toFolder ? "de map " + shown : fileWords));
    out.fd = std::move(entry);
    out.st = st;
    out.shown = shown;
    out.folder = here.shown;
    return true;
  }
  // The path ended in a folder of the way (the root, or through "..").
  if (!toFolder) {
    errno = EISDIR;
    return false;
  }
  Folder& end = way.back();
  if (const OthersWrite others = othersMayWrite(end.fd.fd, end.st))
    return refuse(whoElse, othersWriteText(others, "de map " + end.shown));
  out.fd = std::move(end.fd);
  out.st = end.st;
  out.shown = out.folder = end.shown;
  return true;
}

// Whether a walk that did not reach its end found nothing the loader could
// use there (it would not find it either).
bool ledToNothing(int err) {
  return err == ENOENT || err == ENOTDIR || err == EISDIR || err == EACCES || err == ELOOP || err == ENAMETOOLONG;
}

// The folders below each folder of a search list where glibc's loader
// looks too, before it looks in the folder itself: every one the loader of
// the system this program is built on (glibc 2.36, x86-64) may try for a
// RUNPATH, RPATH or LD_LIBRARY_PATH folder on any processor, not only on
// the one at hand: a folder another could put a library in is no less
// theirs because this machine's loader passes it by, and the same module
// runs on an office's other computers. Those are the three glibc-hwcaps
// levels, and every combination, in this order, of "tls", the platform
// (the kernel's "x86_64"; on an Intel processor with AVX2 and the like
// "haswell", on a Xeon Phi "xeon_phi") and the capabilities "avx512_1"
// (an Intel processor with AVX-512, never a Xeon Phi) and "x86_64", each
// there or not. Loaders from glibc 2.37 on try only the glibc-hwcaps ones.
// Listed in the loader's order as far as one order serves every processor
// (a refusal names the first folder or library it finds): the levels, the
// most capable first; per platform the folders that name it, in the order
// a machine of that platform tries them; then those that name none. The
// platform tests hold the table, names and order, against glibc's rules
// and against the loader they run with (LD_DEBUG). No other folder below
// is looked in, however many there are (a log, data or queue folder beside
// a module).
constexpr const char* kLoaderSubfolders[] = {
    "glibc-hwcaps/x86-64-v4",
    "glibc-hwcaps/x86-64-v3",
    "glibc-hwcaps/x86-64-v2",
    // The kernel's platform.
    "tls/x86_64/avx512_1/x86_64",
    "tls/x86_64/avx512_1",
    "tls/x86_64/x86_64",
    "tls/x86_64",
    "x86_64/avx512_1/x86_64",
    "x86_64/avx512_1",
    "x86_64/x86_64",
    "x86_64",
    // An Intel processor with AVX2 and the like.
    "tls/haswell/avx512_1/x86_64",
    "tls/haswell/avx512_1",
    "tls/haswell/x86_64",
    "tls/haswell",
    "haswell/avx512_1/x86_64",
    "haswell/avx512_1",
    "haswell/x86_64",
    "haswell",
    // A Xeon Phi.
    "tls/xeon_phi/x86_64",
    "tls/xeon_phi",
    "xeon_phi/x86_64",
    "xeon_phi",
    // No platform named to the program.
    "tls/avx512_1/x86_64",
    "tls/avx512_1",
    "tls",
    "avx512_1/x86_64",
    "avx512_1",
};

}  // namespace

std::span<const char* const> detail::loaderSubfolders() { return kLoaderSubfolders; }

namespace {

// One name of a search list with $ORIGIN (or ${ORIGIN}) made the folder of
// the library that names it. False where the result is no absolute path
// (empty or relative names are taken from the folder the program works
// in) or names $LIB, $PLATFORM or another value the loader fills in.
bool expandOrigin(const std::string& name, const std::string& origin, std::string& out) {
  out.clear();
  const auto word = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  for (std::size_t i = 0; i < name.size();) {
    if (name[i] != '$') {
      out += name[i++];
      continue;
    }
    if (name.compare(i + 1, 8, "{ORIGIN}") == 0) {
      out += origin;
      i += 9;
    } else if (name.compare(i + 1, 6, "ORIGIN") == 0 && (i + 7 >= name.size() || !word(name[i + 7]))) {
      out += origin;
      i += 7;
    } else {
      return false;
    }
  }
  return !out.empty() && out[0] == '/';
}

// The libraries a module pulls in, asked the same question as the module:
// every folder a library names to look in, every folder below it that the
// loader may look in too (which those are differs by system and machine),
// every library it needs that lies in one of them or is named by its path,
// and so on for those. What it needs by name from no folder it names comes
// from the system's own folders, which are root's.
class PullIns {
 public:
  PullIns(std::string* whoElse, std::size_t& lookups) : whoElse_(whoElse), lookups_(lookups) {}

  // False with errno (and the words in *whoElse) where what the module
  // pulls in refuses it.
  bool check(const Reached& module) {
    seen_.insert(module.shown);
    libraries_.push_back({module.fd.fd, module.shown, module.folder});
    // The folders and names tried together so far: folders_[f] with
    // names_[n] for every f below triedFolders and n below triedNames.
    std::size_t triedFolders = 0, triedNames = 0;
    for (std::size_t at = 0; at < libraries_.size(); ++at) {
      const Library lib = libraries_[at];
      detail::ElfNeeds needs;
      if (!detail::readElfNeeds(lib.fd, needs, why_)) {
        // A file larger than the reader reads may be sound: said as the
        // bound it goes past, not as damage.
        const std::string what = needs.pastBounds ? "groter dan dit programma leest" : "beschadigd";
        return failWith(needs.pastBounds ? kLibraryPastBounds : kLibraryUnreadable, whoElse_,
                        at == 0 ? " Het bestand is " + what + ": " + why_ + "."
                                : " Het bestand laadt de programmabibliotheek " + lib.shown + ", en die is " + what +
                                      ": " + why_ + ".");
      }
      for (const std::string& list : needs.searchLists)
        for (std::size_t b = 0;;) {
          const std::size_t e = std::min(list.find(':', b), list.size());
          if (!named(list.substr(b, e - b), lib.folder)) return false;
          if (e == list.size()) break;
          b = e + 1;
        }
      for (const std::string& name : needs.libraries) {
        if (name.find('/') == std::string::npos && name.find('$') == std::string::npos) {
          if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
          continue;
        }
        // A path of its own: that file is loaded.
        std::string path;
        if (!expandOrigin(name, lib.folder, path))
          return refuse(whoElse_, " Het bestand laadt de programmabibliotheek \"" + name +
                                      "\", waarvan pas bij het laden vastligt waar die staat: wie die mag wijzigen, "
                                      "is niet vooraf na te gaan.");
        if (!pullIn(path)) return false;
      }
      // The loader may take a library it needs by name from any of them:
      // each folder with each name, once.
      for (std::size_t f = 0; f < folders_.size(); ++f)
        for (std::size_t n = f < triedFolders ? triedNames : 0; n < names_.size(); ++n)
          if (!pullIn(joined(folders_[f], names_[n]))) return false;
      triedFolders = folders_.size();
      triedNames = names_.size();
    }
    return true;
  }

 private:
  struct Library {
    int fd;
    std::string shown, folder;
  };
  // A folder as the kernel knows it, whatever path leads there.
  using FolderId = std::pair<dev_t, ino_t>;

  // One name of a library's search list.
  bool named(const std::string& name, const std::string& origin) {
    std::string folder;
    if (name.empty())
      return refuse(whoElse_,
                    " Het bestand laadt programmabibliotheken uit de map waarin het programma werkt (een lege naam "
                    "in zijn lijst van mappen): wie daar mag schrijven, is niet vooraf na te gaan.");
    if (!expandOrigin(name, origin, folder))
      return refuse(whoElse_, " Het bestand laadt programmabibliotheken uit \"" + name + "\", " +
                                  (name.find('$') == std::string::npos
                                       ? "een map ten opzichte van de map waarin het programma werkt"
                                       : "een map die pas bij het laden vastligt") +
                                  ": wie daar mag schrijven, is niet vooraf na te gaan.");
    if (!named_.insert(folder).second) return true;
    std::optional<FolderId> id;
    if (!addFolder(folder, folder, &id)) return false;
    // Where it is no folder, nothing below it is one either; where it is
    // a folder named before by another path, those below it were asked
    // then (the path checked leads to that folder, and a name below it is
    // the same entry by either path).
    if (!id || !namedIds_.insert(*id).second) return true;
    for (const char* below : kLoaderSubfolders)
      if (!addFolder(joined(folder, below), folder)) return false;
    return true;
  }

  // The folder at 'path' as a place the loader looks in for the list's
  // folder 'named': refused where others may write there, or make it where
  // it is missing; a path that leads to no folder is no place. *id, when
  // given, gets the folder reached (none where it leads to none). A folder
  // already reached by another path is looked in once.
  bool addFolder(const std::string& path, const std::string& named, std::optional<FolderId>* id = nullptr) {
    const auto [asked, isNew] = looked_.emplace(path, std::nullopt);
    if (id) *id = asked->second;
    if (!isNew) return true;
    Reached folder;
    if (!walk(path, true, {}, lookups_, &why_, folder)) {
      if (errno == kLibraryRefused)
        return refuse(whoElse_, " Het bestand laadt programmabibliotheken uit de map " + named + "." + why_);
      if (errno == kLibraryPastBounds) return failWith(kLibraryPastBounds, whoElse_, why_);
      return ledToNothing(errno);
    }
    asked->second = FolderId{folder.st.st_dev, folder.st.st_ino};
    if (id) *id = asked->second;
    if (folderIds_.insert(*asked->second).second) folders_.push_back(path);
    return true;
  }

  // A library found at 'path': checked as a file, and read in turn.
  bool pullIn(const std::string& path) {
    if (!tried_.insert(path).second) return true;
    Reached lib;
    if (!walk(path, false, "die programmabibliotheek", lookups_, &why_, lib)) {
      if (errno == kLibraryRefused)
        return refuse(whoElse_, " Het bestand laadt de programmabibliotheek " + path + "." + why_);
      if (errno == kLibraryPastBounds) return failWith(kLibraryPastBounds, whoElse_, why_);
      return ledToNothing(errno);
    }
    if (!seen_.insert(lib.shown).second) return true;
    if (libraries_.size() == kMaxLibraries)
      return failWith(kLibraryPastBounds, whoElse_,
                      " Het bestand laadt meer dan " + std::to_string(kMaxLibraries) +
                          " programmabibliotheken uit eigen mappen; dat is niet na te gaan.");
    libraries_.push_back({lib.fd.fd, lib.shown, lib.folder});
    held_.push_back(std::move(lib.fd));
    return true;
  }

  std::string* whoElse_;
  std::size_t& lookups_;
  std::string why_;
  std::vector<OwnedFd> held_;
  std::vector<Library> libraries_;
  std::vector<std::string> folders_, names_;  // each folder once, however spelt
  std::set<std::string> seen_, tried_, named_;
  std::set<FolderId> folderIds_, namedIds_;
  // A path asked as a folder, and the folder the loader finds there (none
  // where it finds none).
  std::map<std::string, std::optional<FolderId>> looked_;
};

}  // namespace

int detail::openLibraryCounted(const std::string& pathUtf8, std::string* whoElse, std::size_t& lookups) {
  if (whoElse) whoElse->clear();
  lookups = 0;
  Reached module;
  if (!walk(pathUtf8, false, "het bestand zelf", lookups, whoElse, module)) return -1;
  if (!PullIns(whoElse, lookups).check(module)) return -1;
  return module.fd.release();
}

int openLibraryToLoad(const std::string& pathUtf8, std::string* whoElse) {
  std::size_t lookups = 0;
  return detail::openLibraryCounted(pathUtf8, whoElse, lookups);
}

bool mayLoadLibrary(const std::string& pathUtf8, std::string* whoElse) {
  const int fd = openLibraryToLoad(pathUtf8, whoElse);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void* loadOpenedLibrary(int fd, int flags, const std::string& shownPathUtf8, std::string* error) {
  if (error) error->clear();
  if (fd < 0) {
    if (error) *error = shownPathUtf8 + ": niet geopend";
    return nullptr;
  }
  const OwnedFd checked(fd);
  if (beforeLoading()) beforeLoading()();
  // Loaded by its path, so that the loader takes the folder the check took
  // for $ORIGIN (given the descriptor it would take /proc/self/fd, where no
  // library the module needs lies). The path is the kernel's name of the
  // descriptor: where the file checked lies now, the path the check reached
  // unless root or this user moved it since. The check let through only a
  // file that no one but root and this user can change, in folders that no
  // one else can change from the root down, and the same of what it pulls
  // in: no one else can put another file under any of those names between
  // the check and the load.
  std::string path(PATH_MAX, '\0');
  const std::string own = "/proc/self/fd/" + std::to_string(checked.fd);
  const ssize_t n = ::readlink(own.c_str(), path.data(), path.size());
  if (n <= 0 || path[0] != '/') {
    if (error) *error = shownPathUtf8 + ": niet te vinden waar het bestand staat";
    return nullptr;
  }
  path.resize(static_cast<std::size_t>(n));
  ::dlerror();
  void* handle = ::dlopen(path.c_str(), flags);
  if (!handle && error) {
    const char* said = ::dlerror();
    *error = said ? said : "";
    // The path the loader was given, where the loader's words name the file.
    for (std::size_t at = error->find(path + ":"); at != std::string::npos; at = error->find(path + ":", at)) {
      error->replace(at, path.size(), shownPathUtf8);
      at += shownPathUtf8.size();
    }
  }
  return handle;
}

void unloadLibrary(void* handle) {
  if (handle) ::dlclose(handle);
}

namespace test_hooks {
void beforeLoadingLibrary(std::function<void()> hook) { beforeLoading() = std::move(hook); }
}  // namespace test_hooks

}  // namespace platform
