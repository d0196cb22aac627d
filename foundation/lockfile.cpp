// Opening a lock file whatever lies under its name.
#include "foundation/lockfile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TSlotOpening OpenSlotBestand(const std::string& pad, mode_t modus, bool vanAnderen) {
  TSlotOpening uit;
  const auto mislukt = [&uit](TSlotUitkomst uitkomst, int fout = 0) {
    uit.uitkomst = uitkomst;
    uit.fout = fout;
    return uit;
  };
  const auto geopend = [&uit](int fd) {
    uit.uitkomst = TSlotUitkomst::Geopend;
    uit.fd = fd;
    return uit;
  };
  const std::size_t schuine = pad.rfind('/');
  const std::string map = schuine == std::string::npos ? "." : schuine == 0 ? "/" : pad.substr(0, schuine);
  const std::string kaal = schuine == std::string::npos ? pad : pad.substr(schuine + 1);
  if (kaal.empty()) return mislukt(TSlotUitkomst::Systeemfout, EINVAL);
  const uid_t ik = ::geteuid();
  // Everything below happens in the folder opened here, so what is looked
  // at, removed and made is in this one folder, whatever its path does
  // meanwhile. Only in a folder of this user in which nobody else may
  // write is anything removed.
  const int mapFd = ::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (mapFd < 0) return mislukt(TSlotUitkomst::Systeemfout, errno);
  struct SluitMap {
    int fd;
    ~SluitMap() { ::close(fd); }
  } sluitMap{mapFd};
  struct stat mapSt {};
  if (::fstat(mapFd, &mapSt) != 0) return mislukt(TSlotUitkomst::Systeemfout, errno);
  const bool eigenMap = S_ISDIR(mapSt.st_mode) && mapSt.st_uid == ik && (mapSt.st_mode & 0022) == 0;
  // A few rounds: another program may make or remove the entry between
  // this one's look and its step.
  for (int ronde = 0; ronde < 8; ++ronde) {
    struct stat st {};
    if (::fstatat(mapFd, kaal.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return mislukt(TSlotUitkomst::Systeemfout, errno);
      const int fd =
          ::openat(mapFd, kaal.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, modus);
      if (fd >= 0) return geopend(fd);
      if (errno == EEXIST) continue;
      return mislukt(TSlotUitkomst::Systeemfout, errno);
    }
    // Never removed: a folder may hold what is not ours.
    if (S_ISDIR(st.st_mode)) return mislukt(TSlotUitkomst::Map);
    const bool gewoon = S_ISREG(st.st_mode);
    if (st.st_uid != ik && !(gewoon && vanAnderen)) return mislukt(TSlotUitkomst::AndereGebruiker);
    if (!gewoon) {
      if (!eigenMap) return mislukt(TSlotUitkomst::GeenGewoonBestand);
      // The entry itself goes; the lock is made anew in the next round.
      if (::unlinkat(mapFd, kaal.c_str(), 0) != 0 && errno != ENOENT)
        return mislukt(TSlotUitkomst::Systeemfout, errno);
      continue;
    }
    // O_NONBLOCK: should the entry have become a FIFO after the look, the
    // open does not wait for a writer (the check below then refuses it).
    // Locking needs no right to write: another user's lock file that the
    // umask left read-only to the others is locked all the same.
    constexpr int kOpen = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = ::openat(mapFd, kaal.c_str(), O_RDWR | kOpen);
    if (fd < 0 && errno == EACCES) fd = ::openat(mapFd, kaal.c_str(), O_RDONLY | kOpen);
    if (fd < 0) {
      if (errno == ENOENT || errno == ELOOP || errno == ENXIO) continue;
      return mislukt(TSlotUitkomst::Systeemfout, errno);
    }
    struct stat gezien {};
    if (::fstat(fd, &gezien) == 0 && S_ISREG(gezien.st_mode) && (gezien.st_uid == ik || vanAnderen) &&
        gezien.st_dev == st.st_dev && gezien.st_ino == st.st_ino)
      return geopend(fd);
    ::close(fd);
  }
  return mislukt(TSlotUitkomst::Onrustig);
}
