// Opening the program's own entries whatever lies under their names.
#include "foundation/lockfile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

bool IsEigenMap(const struct stat& st, uid_t gebruiker) {
  return S_ISDIR(st.st_mode) && st.st_uid == gebruiker && (st.st_mode & 0022) == 0;
}

TIngang BekijkIngang(int mapFd, bool eigenMap, const char* kaal, mode_t soort, bool vanAnderen, struct stat& st,
                     TSlotOpening& weigering) {
  const auto geweigerd = [&weigering](TSlotUitkomst uitkomst, int fout = 0) {
    weigering.uitkomst = uitkomst;
    weigering.fd = -1;
    weigering.fout = fout;
    return TIngang::Geweigerd;
  };
  if (::fstatat(mapFd, kaal, &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? TIngang::Geen : geweigerd(TSlotUitkomst::Systeemfout, errno);
  // Never removed: a folder may hold what is not ours.
  if (S_ISDIR(st.st_mode)) return geweigerd(TSlotUitkomst::Map);
  const bool vanDeSoort = (st.st_mode & S_IFMT) == soort;
  if (st.st_uid != ::geteuid() && !(vanDeSoort && soort == S_IFREG && vanAnderen))
    return geweigerd(TSlotUitkomst::AndereGebruiker);
  if (vanDeSoort) return TIngang::Eigen;
  if (!eigenMap) return geweigerd(TSlotUitkomst::GeenGewoonBestand);
  // The entry itself goes (a link's target is left alone), but only the
  // entry looked at: another program that saw it too may meanwhile have
  // removed it and made its own entry under the name, which must stay, or
  // two programs would each hold a lock of their own. So the removal is
  // done under a lock on the folder, after a second look at the name.
  int r;
  while ((r = ::flock(mapFd, LOCK_EX)) != 0 && errno == EINTR) {}
  struct stat nu {};
  const bool hetzelfde = ::fstatat(mapFd, kaal, &nu, AT_SYMLINK_NOFOLLOW) == 0 && nu.st_dev == st.st_dev &&
                         nu.st_ino == st.st_ino && (nu.st_mode & S_IFMT) == (st.st_mode & S_IFMT);
  int fout = 0;
  if (hetzelfde && ::unlinkat(mapFd, kaal, 0) != 0 && errno != ENOENT) fout = errno;
  if (r == 0) ::flock(mapFd, LOCK_UN);
  if (fout != 0) return geweigerd(TSlotUitkomst::Systeemfout, fout);
  return TIngang::Weggehaald;
}

TSlotOpening OpenSlotBestandIn(int mapFd, bool eigenMap, const char* kaal, mode_t modus, bool vanAnderen) {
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
  const uid_t ik = ::geteuid();
  // A few rounds: another program may make or remove the entry between
  // this one's look and its step.
  for (int ronde = 0; ronde < 8; ++ronde) {
    struct stat st {};
    switch (BekijkIngang(mapFd, eigenMap, kaal, S_IFREG, vanAnderen, st, uit)) {
      case TIngang::Geweigerd:
        return uit;
      case TIngang::Weggehaald:
        continue;
      case TIngang::Geen: {
        const int fd = ::openat(mapFd, kaal, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, modus);
        if (fd >= 0) return geopend(fd);
        if (errno == EEXIST) continue;
        return mislukt(TSlotUitkomst::Systeemfout, errno);
      }
      case TIngang::Eigen:
        break;
    }
    // O_NONBLOCK: should the entry have become a FIFO after the look, the
    // open does not wait for a writer (the check below then refuses it).
    // Locking needs no right to write: another user's lock file that the
    // umask left read-only to the others is locked all the same.
    constexpr int kOpen = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = ::openat(mapFd, kaal, O_RDWR | kOpen);
    if (fd < 0 && errno == EACCES) fd = ::openat(mapFd, kaal, O_RDONLY | kOpen);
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

TSlotOpening OpenSlotBestand(const std::string& pad, mode_t modus, bool vanAnderen) {
  TSlotOpening uit;
  const std::size_t schuine = pad.rfind('/');
  const std::string map = schuine == std::string::npos ? "." : schuine == 0 ? "/" : pad.substr(0, schuine);
  const std::string kaal = schuine == std::string::npos ? pad : pad.substr(schuine + 1);
  if (kaal.empty()) {
    uit.fout = EINVAL;
    return uit;
  }
  // Everything happens in the folder opened here, so what is looked at,
  // removed and made is in this one folder, whatever its path does
  // meanwhile.
  const int mapFd = ::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (mapFd < 0) {
    uit.fout = errno;
    return uit;
  }
  struct stat mapSt {};
  if (::fstat(mapFd, &mapSt) != 0)
    uit.fout = errno;
  else
    uit = OpenSlotBestandIn(mapFd, IsEigenMap(mapSt, ::geteuid()), kaal.c_str(), modus, vanAnderen);
  ::close(mapFd);
  return uit;
}
