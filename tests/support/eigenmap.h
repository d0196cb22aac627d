#pragma once
// A folder of a run's own in a temporary folder (the test launcher's, the
// copies of programs for the tests' accounts), removed by the process that
// made it when it ends; and, where that process was killed first (a
// timeout ends a run with SIGKILL), by a later run that makes one of the
// same kind in the same place.
//
// The maker holds a lock on the folder as long as it lives: the system
// lets go of it however the process ends, and a pid would not do (pids are
// reused, and a run in a pid namespace of its own has other numbers). A
// later run takes the lock of each folder of the kind it finds; where it
// gets it and the folder holds the maker's mark, written only once the
// lock was held, the maker is gone and the folder goes. A folder of
// another user is left alone.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace eigenmap_detail {

inline constexpr const char* kMerk = "eigenaar";

// Removes the folder with all it holds; what its maker made read-only too.
inline void Wis(const std::string& map) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(map, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (!it->is_symlink(ec) && it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(map, ec);
}

}  // namespace eigenmap_detail

// Removes the folders "<voorvoegsel>*" in 'basis' whose makers have ended
// without removing them.
inline void RuimAchtergelatenOp(const std::string& basis, const std::string& voorvoegsel) {
  DIR* d = ::opendir(basis.c_str());
  if (!d) return;
  const int basisFd = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    const std::string naam = e->d_name;
    if (naam.rfind(voorvoegsel, 0) != 0) continue;
    struct stat st {};
    if (::fstatat(basisFd, naam.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::geteuid())
      continue;
    const int fd = ::openat(basisFd, naam.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    // Without the mark the maker may be between making the folder and
    // taking its lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::faccessat(fd, eigenmap_detail::kMerk, F_OK, AT_SYMLINK_NOFOLLOW) == 0)
      eigenmap_detail::Wis(basis + "/" + naam);
    ::close(fd);
  }
  ::closedir(d);
}

class TEigenMap {
 public:
  // Makes "<basis>/<voorvoegsel>XXXXXX" with the rights 'modus', after
  // removing what ended runs left there under that name. Where it cannot,
  // Pad() is empty and Fout() the errno.
  TEigenMap(const std::string& basis, const std::string& voorvoegsel, mode_t modus) {
    RuimAchtergelatenOp(basis, voorvoegsel);
    std::string sjabloon = basis + "/" + voorvoegsel + "XXXXXX";
    if (!::mkdtemp(sjabloon.data())) {
      fout_ = errno;
      return;
    }
    pad_ = sjabloon;
    maker_ = ::getpid();
    // Not passed on to what the run starts: the lock is the maker's.
    fd_ = ::open(pad_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0 || ::chmod(pad_.c_str(), modus) != 0) {
      fout_ = errno;
      Weg();
      return;
    }
    // Where the file system has no locks, the folder goes unmarked: it is
    // used all the same, and only its own run removes it.
    if (::flock(fd_, LOCK_EX) != 0) return;
    const int merk = ::openat(fd_, eigenmap_detail::kMerk, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (merk < 0) {
      fout_ = errno;
      Weg();
      return;
    }
    const std::string pid = std::to_string(maker_) + "\n";
    (void)!::write(merk, pid.data(), pid.size());
    ::close(merk);
  }
  ~TEigenMap() { Weg(); }
  TEigenMap(const TEigenMap&) = delete;
  TEigenMap& operator=(const TEigenMap&) = delete;

  const std::string& Pad() const { return pad_; }
  int Fout() const { return fout_; }

  // Removes the folder now; only the process that made it does (a forked
  // child that ends leaves it to its parent).
  void Weg() {
    if (pad_.empty() || ::getpid() != maker_) return;
    eigenmap_detail::Wis(pad_);
    pad_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  std::string pad_;
  int fd_ = -1;
  int fout_ = 0;
  pid_t maker_ = -1;
};
