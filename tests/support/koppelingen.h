#pragma once
// Scenes for the program's one rule for links, set up as root and acted in
// by an ordinary user in a forked child (InKind(..., true): the ordinary
// user bxlid1, whose login group bxusers, which bxlid2 has too, is the
// office's group here). A colleague is another uid (4242) without a passwd
// entry, named "nummer 4242" in the program's texts. The office folder is
// root's, of the office's group, 2775 (or a sticky 1777 folder); the
// user's home is the user's alone (0700) and holds a private file (0600).
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "as_other_user.h"
#include "tempdir.h"
#include "tests/support/test_accounts.h"
#include "tests/support/thuis_van_gebruiker.h"

namespace koppelingen {

constexpr uid_t kGebruiker = kGewoneGebruiker;
constexpr gid_t kKantoorGroep = kGewoneGroep;
// The user's own group: the office's here, as the login group of every
// account is on some systems.
constexpr gid_t kGebruikerGroep = kGewoneGroep;
constexpr uid_t kCollega = 4242;
inline const std::string kCollegaNaam = "nummer 4242";

inline std::string Lees(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void Schrijf(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// A folder of the scene with this owner, group and mode (exactly).
inline void Map(const std::filesystem::path& p, uid_t eigenaar, gid_t groep, mode_t modus) {
  std::filesystem::create_directories(p);
  (void)::chown(p.c_str(), eigenaar, groep);
  (void)::chmod(p.c_str(), modus);
}

// A symbolic link 'p' to 'doel', owned by 'eigenaar'.
inline void Koppeling(const std::filesystem::path& p, const std::filesystem::path& doel, uid_t eigenaar) {
  std::filesystem::create_symlink(doel, p);
  (void)::lchown(p.c_str(), eigenaar, kKantoorGroep);
}

// Whether p is still a link, to 'doel'.
inline bool IsKoppelingNaar(const std::filesystem::path& p, const std::filesystem::path& doel) {
  std::error_code ec;
  return std::filesystem::is_symlink(p, ec) && std::filesystem::read_symlink(p, ec) == doel;
}

// The number of entries in a folder.
inline std::size_t Ingangen(const std::filesystem::path& map) {
  std::error_code ec;
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(map, ec), {}));
}

struct Scene {
  TempDir dir;
  std::filesystem::path kantoor, thuis, geheim, collegaMap;
  // kantoorModus: 02775 (root, the office's group) or 01777 (root's sticky
  // folder).
  explicit Scene(mode_t kantoorModus) {
    openForOtherUsers(dir.path());
    kantoor = dir.path() / "kantoor";
    Map(kantoor, 0, kKantoorGroep, kantoorModus);
    thuis = dir.path() / "thuis";
    Map(thuis, kGebruiker, kGebruikerGroep, 0700);
    geheim = thuis / "geheim.txt";
    Schrijf(geheim, "geheim van de gebruiker");
    (void)::chown(geheim.c_str(), kGebruiker, kGebruikerGroep);
    (void)::chmod(geheim.c_str(), 0600);
    collegaMap = dir.path() / "collega";
    Map(collegaMap, kCollega, kCollega, 02777);
  }
};

// The scene with the tests' own accounts instead, for a test whose user's
// side runs as testaccounts::kGebruiker: the user's home bxgebruiker's, the
// office folder the office group's (bxkantoor, with bxcollega in it).
[[nodiscard]] inline bool MetTestaccounts(const Scene& s) {
  GeefAan(s.thuis, testaccounts::kGebruiker.uid);
  return ::chmod(s.thuis.c_str(), 0700) == 0 && testaccounts::DeelMetKantoor(s.kantoor.string());
}

}  // namespace koppelingen
