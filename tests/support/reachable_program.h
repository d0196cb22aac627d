#pragma once
// A program of the build that one of the tests' own accounts is to start
// (test_accounts.h). The build lies wherever the project was cloned: in
// root's home (0700) or a folder of mktemp -d an account cannot pass
// through to start it, nor to read the files it keeps beside it. Such a
// test starts a copy instead: the program, and the files it reads from its
// own folder, in a folder of this test program's own that every account may
// enter (made on first use in TMPDIR, else /tmp; removed when the test
// program ends). The copy keeps the program's file name. Where no such
// folder can be had, waaromNiet says which folder shuts the accounts out,
// and the test skips with it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct TProgrammaVoorAccounts {
  std::string pad;         // the copy; empty where none could be made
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

// The folder the copies go in, made once; removed by the process that made
// it (a forked child that ends leaves it to its parent).
class TKopieMap {
 public:
  TKopieMap() {
    const char* tmp = std::getenv("TMPDIR");
    basis_ = tmp && *tmp == '/' ? tmp : "/tmp";
    std::string sjabloon = basis_ + "/boedix-voor-accounts-XXXXXX";
    if (!::mkdtemp(sjabloon.data())) {
      waaromNiet_ = "no folder for a copy of the programs could be made in " + basis_;
      return;
    }
    map_ = sjabloon;
    maker_ = ::getpid();
    if (::chmod(map_.c_str(), 0755) != 0) waaromNiet_ = "the folder " + map_ + " cannot be opened to the accounts";
    else if (const std::string dicht = GeslotenMap(map_); !dicht.empty())
      waaromNiet_ = "the folder " + dicht + " (where the copies go: TMPDIR or /tmp) is closed to the accounts";
  }
  ~TKopieMap() {
    if (map_.empty() || ::getpid() != maker_) return;
    std::error_code ec;
    std::filesystem::remove_all(map_, ec);
  }
  TKopieMap(const TKopieMap&) = delete;
  TKopieMap& operator=(const TKopieMap&) = delete;
  const std::string& Map() const { return map_; }
  const std::string& WaaromNiet() const { return waaromNiet_; }

 private:
  std::string basis_, map_, waaromNiet_;
  pid_t maker_ = -1;
};

}  // namespace reachableprogram_detail

// What the program (and the tests' build of it) reads from its own folder:
// its help, its read-me and the PDF module (app/CMakeLists.txt).
inline const std::vector<std::string> kBestandenBijHetProgramma = {"Boedix2021.htm", "Leesmij.txt",
                                                                   "boedix_pdflezer.so"};

// 'programma' where the accounts can start it, with the files named in
// 'ernaast' (beside it in its folder) copied along. One copy per program for
// the whole test program.
inline TProgrammaVoorAccounts ProgrammaVoorAccounts(const std::string& programma,
                                                    const std::vector<std::string>& ernaast = {}) {
  namespace fs = std::filesystem;
  static reachableprogram_detail::TKopieMap kopieMap;
  static std::map<std::string, TProgrammaVoorAccounts> gemaakt;
  if (const auto it = gemaakt.find(programma); it != gemaakt.end()) return it->second;
  TProgrammaVoorAccounts uit;
  const fs::path bron(programma);
  const std::string waar = "the tests' accounts cannot reach " + programma + ": ";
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
  // that others may change).
  for (const auto& e : fs::directory_iterator(map, ec))
    fs::permissions(e.path(), fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove, ec);
  if (ec) {
    uit.waaromNiet = waar + "it could not be copied into " + map.string() + ": " + ec.message();
    return uit;
  }
  uit.pad = (map / bron.filename()).string();
  gemaakt[programma] = uit;
  return uit;
}
