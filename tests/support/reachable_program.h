#pragma once
// A program of the build that one of the tests' own accounts is to start
// (test_accounts.h). Where the accounts can reach it (every folder on its
// way lets them pass, they may read it and the files it keeps beside it,
// no one else may change those, and its file system lets programs run),
// they start it where it is. The build lies wherever the project was
// cloned, though: in root's home (0700) or a folder of mktemp -d they
// cannot pass through. Such a test starts a copy instead: the program, and
// the files it reads from its own folder, in a folder of this test
// program's own that every account may enter, on a file system where
// programs may run: in TMPDIR, else /tmp, else /var/tmp (a TMPDIR on a
// tmpfs mounted noexec is common). It is made on first use and removed when
// the test program ends, or by a later one where it was killed
// (eigenmap.h). The copy keeps the program's file name. Where no such
// folder can be had, waaromNiet names the folders and file systems that
// shut the accounts out, and the test skips with it.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/eigenmap.h"

struct TProgrammaVoorAccounts {
  std::string pad;         // the program, or its copy; empty where none could be had
  std::string waaromNiet;  // why not, naming the folder
};

namespace reachableprogram_detail {

// The first folder from 'map' up to / that others may not pass through;
// empty where every account can reach 'map'.
inline std::string GeslotenMap(const std::filesystem::path& map) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::canonical(map, ec);
  if (ec) return map.string();
  for (;;) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || (st.st_mode & S_IXOTH) == 0) return p.string();
    if (p == p.root_path()) return {};
    p = p.parent_path();
  }
}

// Where the file system 'pad' lies on is mounted; the folder itself where
// it cannot be told.
inline std::string KoppelpuntVan(const std::filesystem::path& pad) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::canonical(pad, ec);
  if (ec) return pad.string();
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return p.string();
  while (p != p.root_path()) {
    struct stat boven {};
    if (::stat(p.parent_path().c_str(), &boven) != 0 || boven.st_dev != st.st_dev) break;
    p = p.parent_path();
  }
  return p.string();
}

// Why no program may be started from 'pad': its file system is mounted
// noexec (named by where it is mounted); empty where programs may run.
inline std::string GeenProgrammas(const std::filesystem::path& pad) {
  struct statvfs fs {};
  if (::statvfs(pad.c_str(), &fs) != 0 || (fs.f_flag & ST_NOEXEC) == 0) return {};
  return "the file system mounted on " + KoppelpuntVan(pad) + " lets no program run (noexec)";
}

// Why the accounts cannot start 'programma' where it is, with 'ernaast'
// beside it; empty where they can.
inline std::string NietBereikbaar(const std::filesystem::path& programma, const std::vector<std::string>& ernaast) {
  const std::filesystem::path map = programma.parent_path();
  if (const std::string dicht = GeslotenMap(map); !dicht.empty()) return "the folder " + dicht + " is closed to them";
  if (const std::string geen = GeenProgrammas(map); !geen.empty()) return geen;
  struct stat st {};
  if (::stat(map.c_str(), &st) != 0 || (st.st_mode & 022) != 0) return "others may change the folder " + map.string();
  std::vector<std::filesystem::path> bestanden = {programma};
  for (const std::string& naam : ernaast) bestanden.push_back(map / naam);
  for (const auto& b : bestanden) {
    if (::stat(b.c_str(), &st) != 0 || (st.st_mode & S_IROTH) == 0) return "they may not read " + b.string();
    // The program refuses a module that others may change.
    if ((st.st_mode & 022) != 0) return "others may change " + b.string();
  }
  if (::stat(programma.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return "they may not run " + programma.string();
  return {};
}

// The folder the copies go in, made on first use: the first of TMPDIR,
// /tmp and /var/tmp the accounts can reach and start programs in.
class TKopieMap {
 public:
  TKopieMap() {
    std::vector<std::string> kandidaten;
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp == '/') kandidaten.emplace_back(tmp);
    kandidaten.emplace_back("/tmp");
    kandidaten.emplace_back("/var/tmp");
    std::string waarom;
    for (const std::string& basis : kandidaten) {
      if (&basis != &kandidaten.front() && basis == kandidaten.front()) continue;
      std::string hier;
      if (const std::string dicht = GeslotenMap(basis); !dicht.empty())
        hier = "the folder " + dicht + " is closed to them";
      else if (const std::string geen = GeenProgrammas(basis); !geen.empty())
        hier = geen;
      else if (auto map = std::make_unique<TEigenMap>(basis, "boedix-voor-accounts-", 0755); map->Pad().empty())
        hier = std::string("no folder could be made in it: ") + std::strerror(map->Fout());
      else {
        map_ = std::move(map);
        return;
      }
      waarom += (waarom.empty() ? "" : "; ") + basis + ": " + hier;
    }
    waaromNiet_ = "no folder to copy it to: " + waarom;
  }
  TKopieMap(const TKopieMap&) = delete;
  TKopieMap& operator=(const TKopieMap&) = delete;
  std::string Map() const { return map_ ? map_->Pad() : std::string(); }
  const std::string& WaaromNiet() const { return waaromNiet_; }

 private:
  std::unique_ptr<TEigenMap> map_;
  std::string waaromNiet_;
};

}  // namespace reachableprogram_detail

// What the program (and the tests' build of it) reads from its own folder:
// its help, its read-me and the PDF module (app/CMakeLists.txt).
inline const std::vector<std::string> kBestandenBijHetProgramma = {"Boedix2021.htm", "Leesmij.txt",
                                                                   "boedix_pdflezer.so"};

// 'programma' where the accounts can start it, with the files named in
// 'ernaast' (beside it in its folder) there too: the program itself where
// they can reach it, else a copy. One answer per program for the whole
// test program.
inline TProgrammaVoorAccounts ProgrammaVoorAccounts(const std::string& programma,
                                                    const std::vector<std::string>& ernaast = {}) {
  namespace fs = std::filesystem;
  static std::map<std::string, TProgrammaVoorAccounts> gemaakt;
  if (const auto it = gemaakt.find(programma); it != gemaakt.end()) return it->second;
  TProgrammaVoorAccounts uit;
  const fs::path bron(programma);
  const std::string nietBereikbaar = reachableprogram_detail::NietBereikbaar(bron, ernaast);
  if (nietBereikbaar.empty()) {
    uit.pad = programma;
    gemaakt[programma] = uit;
    return uit;
  }
  const std::string waar = "the tests' accounts cannot reach " + programma + " (" + nietBereikbaar + "): ";
  // Made only where a copy is needed, and kept to the test program's end.
  static reachableprogram_detail::TKopieMap kopieMap;
  if (!kopieMap.WaaromNiet().empty()) {
    uit.waaromNiet = waar + kopieMap.WaaromNiet();
    return uit;
  }
  // A folder per program: two programs may bear one name.
  const fs::path map = fs::path(kopieMap.Map()) / std::to_string(gemaakt.size());
  std::error_code ec;
  fs::create_directory(map, ec);
  if (!ec) fs::permissions(map, fs::perms(0755), ec);
  if (!ec) fs::copy_file(bron, map / bron.filename(), ec);
  for (const std::string& naam : ernaast)
    if (!ec) fs::copy_file(bron.parent_path() / naam, map / naam, ec);
  // Nobody but the owner may change them (the program refuses a module
  // that others may change); the accounts may read them.
  for (const auto& e : fs::directory_iterator(map, ec)) {
    fs::permissions(e.path(), fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove, ec);
    if (!ec) fs::permissions(e.path(), fs::perms::group_read | fs::perms::others_read, fs::perm_options::add, ec);
  }
  if (!ec) fs::permissions(map / bron.filename(), fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add, ec);
  if (ec) {
    uit.waaromNiet = waar + "it could not be copied into " + map.string() + ": " + ec.message();
    return uit;
  }
  uit.pad = (map / bron.filename()).string();
  gemaakt[programma] = uit;
  return uit;
}
