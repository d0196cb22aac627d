#pragma once
// Another program's file put under a name while this program is between
// its look at that name and its write: renamed onto the name (a save of
// its own, a copy tool), or written into the file there in place; or
// written into it in place as a copy tool that keeps times does: bytes of
// the file's own length (as many of 'bytes' as fit, padded with dots), its
// modification time put back, so that only its change time tells.
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

enum class TRivaal { Geen, Hernoemd, InPlaats, InPlaatsTijdTerug };

inline void LegRivaalNeer(const std::string& pad, TRivaal rivaal, const std::string& bytes) {
  if (rivaal == TRivaal::Hernoemd) {
    const std::string naast = pad + ".rivaal";
    std::ofstream(naast, std::ios::binary | std::ios::trunc) << bytes;
    if (std::rename(naast.c_str(), pad.c_str()) != 0) std::perror("rename");
  } else if (rivaal == TRivaal::InPlaats) {
    std::ofstream(pad, std::ios::binary | std::ios::trunc) << bytes;
  } else if (rivaal == TRivaal::InPlaatsTijdTerug) {
    struct stat st {};
    if (::stat(pad.c_str(), &st) != 0) return std::perror("stat");
    std::string zelfdeLengte = bytes;
    zelfdeLengte.resize(static_cast<std::size_t>(st.st_size), '.');
    std::ofstream(pad, std::ios::binary | std::ios::in | std::ios::out) << zelfdeLengte;
    // Put back until the change time moved: a file system's clock may
    // tick coarser than the time between the look and the write.
    const struct timespec tijden[2] = {st.st_atim, st.st_mtim};
    for (struct stat nu = st; nu.st_ctim.tv_sec == st.st_ctim.tv_sec && nu.st_ctim.tv_nsec == st.st_ctim.tv_nsec;) {
      if (::utimensat(AT_FDCWD, pad.c_str(), tijden, 0) != 0 || ::stat(pad.c_str(), &nu) != 0)
        return std::perror("utimensat");
      if (nu.st_ctim.tv_sec == st.st_ctim.tv_sec && nu.st_ctim.tv_nsec == st.st_ctim.tv_nsec) ::usleep(1000);
    }
  }
}
