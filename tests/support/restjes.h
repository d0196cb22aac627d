#pragma once
// What a write of a file is left as when it is killed right after it gave
// the file under the name the hidden name its inode gives (its last step
// before the exchange that puts the new file in place): that second name of
// the file, whose link count is 2 then, and the write's own new file under
// the hidden name of the new file's inode. And what a colleague's program
// leaves beside the same file, which is not this program's to remove.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/tempnames_p.h"

namespace restjes {

inline void Maak(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
  (void)::chmod(p.c_str(), 0600);
}

// A file with these bytes under the hidden name its own inode gives beside
// the file 'naam' of the folder (as the writer names its new file); its
// path, empty when it could not be made.
inline std::filesystem::path MaakEigenVerborgen(const std::filesystem::path& map, const std::string& naam,
                                                const std::string& bytes) {
  const std::filesystem::path tijdelijk = map / ("gemaakt." + naam);
  Maak(tijdelijk, bytes);
  struct stat st {};
  if (::stat(tijdelijk.c_str(), &st) != 0) return {};
  const std::filesystem::path eigen = map / platform::ownTempName(naam, st);
  return ::rename(tijdelijk.c_str(), eigen.c_str()) == 0 ? eigen : std::filesystem::path();
}

// Waits until the file system's clock is past the change time of the file
// p: a removal of a name of it from then on moves that time (a clock may
// tick coarser than the steps of a test).
inline void WachtTotKlokVoorbij(const std::filesystem::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return;
  const std::filesystem::path peil = p.parent_path().parent_path() / ".klokpeil";
  for (int poging = 0; poging < 1000; ++poging) {
    Maak(peil, "");
    struct stat nu {};
    const bool voorbij = ::stat(peil.c_str(), &nu) == 0 &&
                         (nu.st_ctim.tv_sec > st.st_ctim.tv_sec ||
                          (nu.st_ctim.tv_sec == st.st_ctim.tv_sec && nu.st_ctim.tv_nsec > st.st_ctim.tv_nsec));
    std::filesystem::remove(peil);
    if (voorbij) return;
    ::usleep(1000);
  }
}

// What a write of pad killed right after it gave the file there its second,
// hidden name leaves: that name, and its new file ('nieuw') under its own.
// False when it could not be laid down.
inline bool LaatGedoodeSchrijfAchter(const std::filesystem::path& pad, const std::string& nieuw) {
  const std::string naam = pad.filename().string();
  struct stat st {};
  if (::stat(pad.c_str(), &st) != 0) return false;
  if (::link(pad.c_str(), (pad.parent_path() / platform::ownTempName(naam, st)).c_str()) != 0) return false;
  if (MaakEigenVerborgen(pad.parent_path(), naam, nieuw).empty()) return false;
  WachtTotKlokVoorbij(pad);
  return true;
}

}  // namespace restjes
