#pragma once
// What the file targets of a print run (rich text, PDF) share: the file
// names persons and their citizen service numbers, so it is written like
// the return file, under umask 022 as a desktop session has it: private
// when new, a link at its name stays a link to the real file (where the
// target follows one), and a shared file keeps its mode; nothing is left
// beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tempdir.h"

namespace uitvoertest {

enum class Begin { Geen, Link, Gedeeld };

struct Geval {
  const char* wat;
  Begin begin;
  unsigned modus;  // of the file written
};

// Where the job writes (its folder need not exist yet) and where the real
// file of a link at that name lies.
struct Plek {
  std::string naam;
  std::string echt;
};

// Sets the umask for as long as it lives.
class Masker {
 public:
  explicit Masker(mode_t m) : oud_(::umask(m)) {}
  ~Masker() { ::umask(oud_); }
  Masker(const Masker&) = delete;
  Masker& operator=(const Masker&) = delete;

 private:
  mode_t oud_;
};

// Runs the job once for each start, each in a fresh temporary folder:
// plek names the places in it, schrijf runs the job for a name (true when
// it ran), tekst reads the written file's text, which must hold the
// citizen service number "123456782". na adds checks of the target's own.
// linkGevolgd false: the target refuses a link at its name (a name it
// chose in a folder others may write in), and tests that with its own
// table of what may lie there.
inline void LinkEnModus(const std::function<Plek(const TempDir&)>& plek,
                        const std::function<bool(const std::string& naam)>& schrijf,
                        const std::function<std::string(const std::string& bestand)>& tekst,
                        const std::function<void(const Geval&, const TempDir&, const Plek&)>& na = {},
                        bool linkGevolgd = true) {
  const Geval gevallen[] = {
      {"new file", Begin::Geen, 0600},
      {"a link to the real file", Begin::Link, 0600},
      {"a shared file keeps its mode", Begin::Gedeeld, 0640},
  };
  Masker masker(022);
  for (const Geval& g : gevallen) {
    if (g.begin == Begin::Link && !linkGevolgd) continue;
    SCOPED_TRACE(g.wat);
    TempDir tmp;
    const Plek p = plek(tmp);
    const std::filesystem::path map = std::filesystem::path(p.naam).parent_path();
    if (g.begin != Begin::Geen) std::filesystem::create_directories(map);
    if (g.begin == Begin::Link) {
      { std::ofstream(p.echt) << "oud"; }
      ::chmod(p.echt.c_str(), 0600);
      std::filesystem::create_symlink(p.echt, p.naam);
    } else if (g.begin == Begin::Gedeeld) {
      { std::ofstream(p.naam) << "oud"; }
      ::chmod(p.naam.c_str(), 0640);
    }
    ASSERT_TRUE(schrijf(p.naam));
    const std::string bestand = g.begin == Begin::Link ? p.echt : p.naam;
    EXPECT_EQ(std::filesystem::is_symlink(p.naam), g.begin == Begin::Link);
    struct stat st {};
    ASSERT_EQ(::stat(bestand.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, g.modus);
    EXPECT_NE(tekst(bestand).find("123456782"), std::string::npos);
    // No temporary file left beside it: the name, and the real file when
    // it lies in the same folder.
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(map)) {
      (void)e;
      ++n;
    }
    const bool echtErnaast = std::filesystem::path(p.echt).parent_path() == map;
    EXPECT_EQ(n, g.begin == Begin::Link && echtErnaast ? 2 : 1);
    if (na) na(g, tmp, p);
  }
}

}  // namespace uitvoertest
