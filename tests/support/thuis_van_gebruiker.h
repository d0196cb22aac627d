#pragma once
// The user's side of a test that runs in a child as one of the tests' own
// accounts: the test's folders and this test program's home handed to that
// user while the step runs, so the program meets them as the user's own.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

// Hands a test's folder and all in it to 'wie' (and the group of the same
// number: each of the tests' own accounts has one).
inline void GeefAan(const std::filesystem::path& map, uid_t wie) {
  std::error_code ec;
  (void)::chown(map.c_str(), wie, wie);
  for (auto it = std::filesystem::recursive_directory_iterator(map, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    (void)::lchown(it->path().c_str(), wie, wie);
}

// While it lives, this test program's home (its settings, its config
// folder) is the user's, and the folders above it let the user pass;
// after, they are root's as they were. Root, the test, writes and reads the
// settings only while they are its own: the program takes no other's.
class ThuisVanGebruiker {
 public:
  explicit ThuisVanGebruiker(uid_t wie) : thuis_(std::filesystem::path(std::getenv("XDG_CONFIG_HOME")).parent_path()) {
    for (auto p = thuis_; !p.empty() && p != p.root_path(); p = p.parent_path()) {
      struct stat st {};
      if (::stat(p.c_str(), &st) != 0 || st.st_uid != ::geteuid()) break;
      modi_.emplace_back(p, st.st_mode & 07777);
      if (p != thuis_) (void)::chmod(p.c_str(), (st.st_mode & 07777) | 0011);
    }
    GeefAan(thuis_, wie);
  }
  ~ThuisVanGebruiker() {
    GeefAan(thuis_, ::geteuid());
    for (const auto& [p, modus] : modi_) (void)::chmod(p.c_str(), modus);
  }
  ThuisVanGebruiker(const ThuisVanGebruiker&) = delete;
  ThuisVanGebruiker& operator=(const ThuisVanGebruiker&) = delete;

 private:
  std::filesystem::path thuis_;
  std::vector<std::pair<std::filesystem::path, mode_t>> modi_;
};
