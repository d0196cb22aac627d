#pragma once
// A fresh temporary folder for one test, removed afterwards; and the
// temporary folder of the processes a test starts, kept inside it.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <cstdlib>
#include <unistd.h>

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "boedix-test-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    // Make read-only entries removable again before removing.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// While it lives, TMPDIR names the folder "tmp" inside the given test
// folder. A process the test starts meanwhile (a death test's child, which
// runs the test's set-up again and ends without taking its folders down)
// makes its temporary folders there, so they go with the test's folder.
class TmpdirBinnen {
 public:
  explicit TmpdirBinnen(const TempDir& map) {
    const std::filesystem::path binnen = map.path() / "tmp";
    std::filesystem::create_directories(binnen);
    if (const char* v = std::getenv("TMPDIR")) oud_ = v;
    ::setenv("TMPDIR", binnen.c_str(), 1);
  }
  ~TmpdirBinnen() {
    if (oud_) ::setenv("TMPDIR", oud_->c_str(), 1);
    else ::unsetenv("TMPDIR");
  }
  TmpdirBinnen(const TmpdirBinnen&) = delete;
  TmpdirBinnen& operator=(const TmpdirBinnen&) = delete;

 private:
  std::optional<std::string> oud_;
};

// For a process that has just become another user: a TMPDIR that user may
// make things in. Root's (a folder of the test's) is not one: then the
// run's temporary folder every account may write in (the test launcher's,
// BOEDIX_GEDEELDE_TMPDIR), else /tmp, whatever the shell's TMPDIR lets them
// do.
inline void TmpdirVoorDezeGebruiker() {
  const char* tmp = std::getenv("TMPDIR");
  if (!tmp || ::access(tmp, W_OK | X_OK) == 0) return;
  const char* gedeeld = std::getenv("BOEDIX_GEDEELDE_TMPDIR");
  ::setenv("TMPDIR", gedeeld && *gedeeld && ::access(gedeeld, W_OK | X_OK) == 0 ? gedeeld : "/tmp", 1);
}
