#include "platform/loadcheck.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/folders.h"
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

int refuse(std::string* whoElse, const std::string& words) {
  if (whoElse) *whoElse = words;
  errno = kLibraryRefused;
  return -1;
}

OthersWrite ownedByAnother(uid_t uid) {
  OthersWrite o;
  o.others = true;
  o.who = OthersWrite::Who::Owner;
  o.user = uid;
  return o;
}

// The descriptors the loader knows libraries by, per handle: a number
// closed while its library is still loaded could be given to another file,
// which a later load under the same name would then not get.
std::mutex& loadedMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::map<void*, std::vector<int>>& loaded() {
  static auto* l = new std::map<void*, std::vector<int>>;
  return *l;
}

std::function<void()>& beforeLoading() {
  static auto* hook = new std::function<void()>;
  return *hook;
}

std::string fdName(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace

int openLibraryToLoad(const std::string& pathUtf8, std::string* whoElse) {
  if (whoElse) whoElse->clear();
  if (pathUtf8.empty() || pathUtf8[0] != '/') {
    errno = EINVAL;
    return -1;
  }
  // The folders from the root to where the walk is: ".." goes back to the
  // one before, which was checked on the way down.
  std::vector<Folder> way;
  if (!openRoot(way)) return -1;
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
    OwnedFd entry(::openat(here.fd.fd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (entry.fd < 0 || ::fstat(entry.fd, &st) != 0) return -1;
    const std::string shown = joined(here.shown, name);
    // Who else may put another entry under this name. In a sticky folder
    // of this user or root only the entry's owner may: an entry of
    // another's is refused as theirs below, when it is looked at itself.
    const OthersWrite holder = othersMayWrite(here.fd.fd, here.st);
    const bool sticky = (here.st.st_mode & S_ISVTX) != 0 && isSystemOrMine(here.st.st_uid);
    if (holder && !sticky) return refuse(whoElse, othersWriteText(holder, "de map " + here.shown));
    if (S_ISLNK(st.st_mode)) {
      OthersWrite asked;
      if (!isOwnSetUp(here.fd.fd, here.st, st, &asked))
        return refuse(whoElse, isSystemOrMine(st.st_uid)
                                   ? othersWriteText(asked, "de map " + here.shown)
                                   : othersWriteText(ownedByAnother(st.st_uid), "de koppeling " + shown));
      if (++links > kMaxLinks) {
        errno = ELOOP;
        return -1;
      }
      std::string target(PATH_MAX, '\0');
      const ssize_t n = ::readlinkat(entry.fd, "", target.data(), target.size());
      if (n <= 0) {
        if (n == 0) errno = ENOENT;
        return -1;
      }
      target.resize(static_cast<std::size_t>(n));
      const std::deque<std::string> inner = partsOf(target);
      parts.insert(parts.begin(), inner.begin(), inner.end());
      if (target[0] == '/' && !openRoot(way)) return -1;
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      if (parts.empty()) {
        errno = EISDIR;
        return -1;
      }
      way.push_back(Folder{std::move(entry), st, shown});
      continue;
    }
    if (!parts.empty()) {
      errno = ENOTDIR;
      return -1;
    }
    if (!S_ISREG(st.st_mode)) {
      errno = EINVAL;
      return -1;
    }
    if (const OthersWrite others = othersMayWrite(entry.fd, st))
      return refuse(whoElse, othersWriteText(others, "het bestand zelf"));
    return entry.release();
  }
  // The path named the root.
  errno = EISDIR;
  return -1;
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
  if (beforeLoading()) beforeLoading()();
  const std::string name = fdName(fd);
  const std::lock_guard<std::mutex> lock(loadedMutex());
  ::dlerror();
  void* handle = ::dlopen(name.c_str(), flags);
  if (!handle) {
    const char* said = ::dlerror();
    ::close(fd);
    if (error) {
      *error = said ? said : "";
      // The name the loader was given, followed by anything but a digit.
      for (std::size_t at = error->find(name); at != std::string::npos; at = error->find(name, at)) {
        const std::size_t end = at + name.size();
        if (end < error->size() && (*error)[end] >= '0' && (*error)[end] <= '9') {
          at = end;
          continue;
        }
        error->replace(at, name.size(), shownPathUtf8);
        at += shownPathUtf8.size();
      }
    }
    return nullptr;
  }
  // Loaded before under another number, the loader now knows it by this
  // one too.
  loaded()[handle].push_back(fd);
  return handle;
}

void unloadLibrary(void* handle) {
  if (!handle) return;
  const std::lock_guard<std::mutex> lock(loadedMutex());
  ::dlclose(handle);
  const auto it = loaded().find(handle);
  if (it == loaded().end()) return;
  // Still in the process (loaded again elsewhere, or kept by the loader):
  // its numbers stay taken.
  if (void* still = ::dlopen(fdName(it->second.front()).c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
    ::dlclose(still);
    return;
  }
  ::dlerror();
  for (const int fd : it->second) ::close(fd);
  loaded().erase(it);
}

namespace test_hooks {
void beforeLoadingLibrary(std::function<void()> hook) { beforeLoading() = std::move(hook); }
}  // namespace test_hooks

}  // namespace platform
