#pragma once
// A folder on a file system that is full: a small tmpfs mounted over the
// folder, given the files a test needs first and then filled to the last
// byte. Only root may mount one, and only where the system lets it (a
// container may not): Vol() says whether the folder is full, and a test
// that could not have it takes another way (the atomic writer's seam) or
// says why it skips. The mount goes with the object.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class TVolleSchijf {
 public:
  // map: an existing folder (what it holds is hidden while the mount
  // stands); bestanden: (name, bytes) made on the new file system first,
  // owned by 'eigenaar' as the folder itself.
  TVolleSchijf(const std::filesystem::path& map, const std::vector<std::pair<std::string, std::string>>& bestanden,
               uid_t eigenaar = ::geteuid(), gid_t groep = ::getegid())
      : map_(map) {
    if (::geteuid() != 0) return;
    const std::string opties = "size=64k,mode=0700,uid=" + std::to_string(eigenaar) + ",gid=" + std::to_string(groep);
    if (::mount("tmpfs", map.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, opties.c_str()) != 0) return;
    gemount_ = true;
    for (const auto& [naam, bytes] : bestanden) {
      const std::string pad = (map / naam).string();
      const int fd = ::open(pad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (fd < 0) return;
      const bool goed = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
      ::fchown(fd, eigenaar, groep);
      ::close(fd);
      if (!goed) return;
    }
    // Filled page by page, then byte by byte into what is left.
    const std::string vulsel = (map / "vulsel").string();
    const int fd = ::open(vulsel.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string blok(4096, 'x');
    while (::write(fd, blok.data(), blok.size()) > 0) {
    }
    while (::write(fd, blok.data(), 1) > 0) {
    }
    vol_ = errno == ENOSPC;
    ::close(fd);
  }
  ~TVolleSchijf() {
    if (gemount_) ::umount2(map_.c_str(), MNT_DETACH);
  }
  TVolleSchijf(const TVolleSchijf&) = delete;
  TVolleSchijf& operator=(const TVolleSchijf&) = delete;

  bool Vol() const { return vol_; }

 private:
  std::filesystem::path map_;
  bool gemount_ = false;
  bool vol_ = false;
};
