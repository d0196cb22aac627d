// Which library the program loads (the sending module's, the reference
// work's reading module): only one that no one but the user (or root) can
// change, nor put another in its place, asked of people: a folder or file
// of the user's private group is the user's own; a group with someone else
// in it, or an ACL entry that lets a colleague write, is not. Asked as an
// ordinary user in a forked child, bxgebruiker of the test's own accounts.
// What is loaded is the file checked, and what it pulls in is asked the
// same.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/overgeslagenrijen.h"
#include "platform/loadcheck.h"
#include "platform/loadcheck_p.h"
#include "acl.h"
#include "kleinebibliotheek.h"
#include "koppelingen.h"
#include "test_accounts.h"

// The small libraries "a" to "e", and "h", the library "e" needs beside it
// (tests/platform/CMakeLists.txt).
const char* boedixLaadproef(char welke);

namespace {

namespace fs = std::filesystem;
using namespace bibliotheekbouw;

TEST(LoadCheck, ALibraryIsLoadedOnlyWhereNoOneButTheUserCanChangeIt) {
  using namespace testaccounts;
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const uid_t u = kGebruiker.uid;
  const gid_t eigen = kGebruiker.gid;
  TempDir dir;
  const bool metAcl = acl::Ondersteund(dir.path().string());
  struct Geval {
    const char* waarom;
    gid_t mapGroep;
    mode_t mapModus, bestandModus;
    bool collegaAcl;  // an ACL entry on the file lets a colleague write
    bool laden;
    bool overslaan = false;
  };
  const Geval gevallen[] = {
      {"the user's 0755 folder, a 0644 file", eigen, 0755, 0644, false, true},
      {"the user's 0775 folder and 0664 file of the private group", eigen, 0775, 0664, false, true},
      {"the folder's group is the colleague's own group", kCollega.gid, 0775, 0644, false, false},
      {"the folder's group is the office's, the colleague in it", kKantoor, 0775, 0644, false, false},
      {"the folder's group is a login group others have too", kUsers, 0775, 0644, false, false},
      {"anyone may write the file", eigen, 0755, 0666, false, false},
      {"an ACL entry lets a colleague write the file", eigen, 0755, 0644, true, false, !metAcl},
  };
  std::vector<std::string> paden;
  for (const Geval& g : gevallen) {
    const fs::path map = dir.path() / ("map" + std::to_string(paden.size()));
    const fs::path bib = map / "libmodule.so";
    paden.push_back(bib.string());
    koppelingen::Map(map, u, g.mapGroep, g.mapModus);
    koppelingen::Schrijf(bib, "ELF");
    ASSERT_EQ(::chown(bib.c_str(), u, eigen), 0);
    ASSERT_EQ(::chmod(bib.c_str(), g.bestandModus), 0);
    if (g.collegaAcl && !g.overslaan) {
      ASSERT_EQ(acl::Zet(bib.string(), {{acl::Eigenaar, 6},
                                       {acl::Gebruiker, 6, kCollega.uid},
                                       {acl::EigenGroep, 4},
                                       {acl::Masker, 6},
                                       {acl::Anderen, 4}}),
                0);
    }
  }
  openForOtherUsers(dir.path());
  const TKindUitkomst kind = AlsGebruiker(kGebruiker, [&] {
    std::string uit;
    for (const std::string& p : paden) uit += platform::mayLoadLibrary(p) ? 'L' : '-';
    return uit;
  });
  ASSERT_TRUE(kind.beeindigd) << kind.tekst;
  ASSERT_EQ(kind.tekst.size(), std::size(gevallen)) << kind.tekst;
  TOvergeslagenRijen overgeslagen;
  for (std::size_t i = 0; i < std::size(gevallen); ++i) {
    SCOPED_TRACE(gevallen[i].waarom);
    if (gevallen[i].overslaan) {
      overgeslagen.Rij(gevallen[i].waarom, "the file system keeps no ACLs");
      continue;
    }
    EXPECT_EQ(kind.tekst[i], gevallen[i].laden ? 'L' : '-');
  }
}

// The lines of what a child returned, each ended by a newline.
std::vector<std::string> Regels(const std::string& tekst) {
  std::vector<std::string> regels;
  for (std::size_t b = 0, e; (e = tekst.find('\n', b)) != std::string::npos; b = e + 1)
    regels.push_back(tekst.substr(b, e - b));
  return regels;
}

// Which library answers through the handle ("" where it is none of them).
std::string Welke(void* handle) {
  using Antwoord = const char* (*)();
  const auto f = reinterpret_cast<Antwoord>(::dlsym(handle, "laadproef_welke"));
  return f ? f() : "";
}

// Every folder from the root to the library, and the library itself, is
// asked who else may change it, as the user meets it: root sets the scene
// with the fixed accounts, the check runs as bxgebruiker. "G" in the
// expected words is the row's own folder.
TEST(LoadCheck, EveryFolderOnTheWayIsAskedWhoElseMayWriteThere) {
  using namespace testaccounts;
  if (::geteuid() != 0 || !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  const uid_t ik = kGebruiker.uid, collega = kCollega.uid;
  const std::string kantoorWie = " mag de groep bxkantoor schrijven, waarin ook gebruiker bxcollega zit.";
  const auto map = [](const fs::path& p, uid_t eigenaar, gid_t groep, mode_t modus) {
    koppelingen::Map(p, eigenaar, groep, modus);
  };
  // The library itself, of root unless said, under g/<pad>.
  const auto bib = [](const fs::path& p, uid_t eigenaar = 0, gid_t groep = 0, mode_t modus = 0644) {
    fs::copy_file(boedixLaadproef('a'), p, fs::copy_options::overwrite_existing);
    ASSERT_EQ(::chown(p.c_str(), eigenaar, groep), 0);
    ASSERT_EQ(::chmod(p.c_str(), modus), 0);
  };
  const auto koppeling = [](const fs::path& p, const char* doel, uid_t eigenaar) {
    fs::create_symlink(doel, p);
    ASSERT_EQ(::lchown(p.c_str(), eigenaar, eigenaar), 0);
  };
  struct Geval {
    const char* waarom;
    std::function<void(const fs::path& g)> maak;
    const char* pad;  // the library's path in the row's folder
    std::string wie;  // who else may change it; empty: loaded
  };
  const Geval gevallen[] = {
      {"a root-owned chain",
       [&](const fs::path& g) {
         map(g / "opt/tvm", 0, 0, 0755);
         bib(g / "opt/tvm/lib.so");
       },
       "opt/tvm/lib.so", ""},
      {"the library the office group may write",
       [&](const fs::path& g) {
         map(g / "opt/tvm", 0, 0, 0755);
         bib(g / "opt/tvm/lib.so", 0, kKantoor, 0664);
       },
       "opt/tvm/lib.so", " In het bestand zelf" + kantoorWie},
      {"the library the colleague's",
       [&](const fs::path& g) {
         map(g / "opt/tvm", 0, 0, 0755);
         bib(g / "opt/tvm/lib.so", collega, collega);
       },
       "opt/tvm/lib.so", " Het bestand zelf is van gebruiker bxcollega."},
      {"its folder the office group may write in",
       [&](const fs::path& g) {
         map(g / "opt/tvm", 0, kKantoor, 02775);
         bib(g / "opt/tvm/lib.so");
       },
       "opt/tvm/lib.so", " In de map G/opt/tvm" + kantoorWie},
      {"a folder above the office group may write in",
       [&](const fs::path& g) {
         map(g / "kantoor", 0, kKantoor, 02775);
         map(g / "kantoor/tvm", 0, 0, 0755);
         bib(g / "kantoor/tvm/lib.so");
       },
       "kantoor/tvm/lib.so", " In de map G/kantoor" + kantoorWie},
      {"a folder above the colleague's",
       [&](const fs::path& g) {
         map(g / "collega", collega, collega, 0755);
         map(g / "collega/tvm", 0, 0, 0755);
         bib(g / "collega/tvm/lib.so");
       },
       "collega/tvm/lib.so", " De map G/collega is van gebruiker bxcollega."},
      {"a sticky folder above everyone may write in, the folder in it the user's",
       [&](const fs::path& g) {
         map(g / "gedeeld", 0, 0, 01777);
         map(g / "gedeeld/tvm", ik, ik, 0755);
         bib(g / "gedeeld/tvm/lib.so", ik, ik);
       },
       "gedeeld/tvm/lib.so", ""},
      {"a sticky folder of the office group above, the folder in it root's",
       [&](const fs::path& g) {
         map(g / "gedeeld", 0, kKantoor, 03775);
         map(g / "gedeeld/tvm", 0, 0, 0755);
         bib(g / "gedeeld/tvm/lib.so");
       },
       "gedeeld/tvm/lib.so", ""},
      {"a sticky folder of the colleague's above, the folder in it the user's",
       [&](const fs::path& g) {
         map(g / "gedeeld", collega, collega, 01777);
         map(g / "gedeeld/tvm", ik, ik, 0755);
         bib(g / "gedeeld/tvm/lib.so", ik, ik);
       },
       "gedeeld/tvm/lib.so", " De map G/gedeeld is van gebruiker bxcollega."},
      {"a sticky folder above, the folder in it the colleague's",
       [&](const fs::path& g) {
         map(g / "gedeeld", 0, 0, 01777);
         map(g / "gedeeld/tvm", collega, collega, 0755);
         bib(g / "gedeeld/tvm/lib.so");
       },
       "gedeeld/tvm/lib.so", " De map G/gedeeld/tvm is van gebruiker bxcollega."},
      {"a sticky folder, the library in it the colleague's",
       [&](const fs::path& g) {
         map(g / "gedeeld", 0, 0, 01777);
         bib(g / "gedeeld/lib.so", collega, collega);
       },
       "gedeeld/lib.so", " Het bestand zelf is van gebruiker bxcollega."},
      {"a link of the user's own to a root-owned chain",
       [&](const fs::path& g) {
         map(g / "opt/tvm", 0, 0, 0755);
         bib(g / "opt/tvm/lib.so");
         map(g / "bin", ik, ik, 0755);
         koppeling(g / "bin/tvm", "../opt/tvm", ik);
       },
       "bin/tvm/lib.so", ""},
      {"a link of the colleague's in a sticky folder",
       [&](const fs::path& g) {
         map(g / "opt/tvm", 0, 0, 0755);
         bib(g / "opt/tvm/lib.so");
         map(g / "gedeeld", 0, 0, 01777);
         koppeling(g / "gedeeld/tvm", "../opt/tvm", collega);
       },
       "gedeeld/tvm/lib.so", " De koppeling G/gedeeld/tvm is van gebruiker bxcollega."},
      {"a root's link that leads through a folder the office group may write in",
       [&](const fs::path& g) {
         map(g / "kantoor/tvm", 0, 0, 0755);
         map(g / "kantoor", 0, kKantoor, 02775);
         bib(g / "kantoor/tvm/lib.so");
         map(g / "bin", 0, 0, 0755);
         koppeling(g / "bin/tvm", "../kantoor/tvm", 0);
       },
       "bin/tvm/lib.so", " In de map G/kantoor" + kantoorWie},
  };
  std::vector<std::string> paden;
  for (const Geval& g : gevallen) {
    const fs::path eigen = dir.path() / ("g" + std::to_string(paden.size()));
    map(eigen, 0, 0, 0755);
    g.maak(eigen);
    paden.push_back((eigen / g.pad).string());
  }
  openForOtherUsers(dir.path());
  const TKindUitkomst kind = AlsGebruiker(kGebruiker, [&] {
    std::string uit;
    for (const std::string& p : paden) {
      std::string wie;
      const bool mag = platform::mayLoadLibrary(p, &wie);
      uit += (mag ? "L" : "-") + wie + "\n";
    }
    return uit;
  });
  ASSERT_TRUE(kind.beeindigd) << kind.tekst;
  const std::vector<std::string> regels = Regels(kind.tekst);
  ASSERT_EQ(regels.size(), std::size(gevallen)) << kind.tekst;
  for (std::size_t i = 0; i < std::size(gevallen); ++i) {
    SCOPED_TRACE(gevallen[i].waarom);
    std::string wie = gevallen[i].wie;
    const std::string g = (dir.path() / ("g" + std::to_string(i))).string();
    if (const auto m = wie.find(" G/"); m != std::string::npos) wie.replace(m + 1, 1, g);
    EXPECT_EQ(regels[i], (wie.empty() ? "L" : "-") + wie);
  }
}

// What is loaded is the file that was checked: a folder swapped on the way
// after the check does not change it, and the loader knows it by the path
// where it lies.
TEST(LoadCheck, TheLibraryLoadedIsTheFileChecked) {
  TempDir dir;
  for (const char welke : {'a', 'b'}) {
    fs::create_directories(dir.path() / std::string(1, welke));
    fs::copy_file(boedixLaadproef(welke), dir.path() / std::string(1, welke) / "laadproef.so");
  }
  const std::string naam = (dir.path() / "a/laadproef.so").string();
  const auto wissel = [&] {
    fs::rename(dir.path() / "a", dir.path() / "c");
    fs::rename(dir.path() / "b", dir.path() / "a");
    fs::rename(dir.path() / "c", dir.path() / "b");
  };
  struct Opruimen {
    ~Opruimen() { platform::test_hooks::beforeLoadingLibrary({}); }
  } opruimen;
  // The path the loader knows a library by.
  const auto bekendAls = [](void* handle) {
    struct link_map* lm = nullptr;
    return ::dlinfo(handle, RTLD_DI_LINKMAP, &lm) == 0 && lm ? std::string(lm->l_name) : std::string();
  };

  // The folder swapped between the check and the load.
  int fd = platform::openLibraryToLoad(naam);
  ASSERT_GE(fd, 0) << std::strerror(errno);
  platform::test_hooks::beforeLoadingLibrary(wissel);
  void* gecontroleerd = platform::loadOpenedLibrary(fd, RTLD_NOW | RTLD_LOCAL, naam);
  platform::test_hooks::beforeLoadingLibrary({});
  ASSERT_NE(gecontroleerd, nullptr);
  EXPECT_EQ(Welke(gecontroleerd), "a");
  EXPECT_EQ(bekendAls(gecontroleerd), (dir.path() / "b/laadproef.so").string());
  // The name leads to the other one now, which a new check and load gets.
  fd = platform::openLibraryToLoad(naam);
  ASSERT_GE(fd, 0);
  void* nu = platform::loadOpenedLibrary(fd, RTLD_NOW | RTLD_LOCAL, naam);
  ASSERT_NE(nu, nullptr);
  EXPECT_EQ(Welke(nu), "b");
  EXPECT_EQ(bekendAls(nu), naam);

  // Checked and loaded again, the one already loaded; released once, it
  // stays until released as often as loaded.
  fd = platform::openLibraryToLoad((dir.path() / "b/laadproef.so").string());
  void* weer = platform::loadOpenedLibrary(fd, RTLD_NOW | RTLD_LOCAL, naam);
  ASSERT_EQ(weer, gecontroleerd);
  platform::unloadLibrary(weer);
  EXPECT_EQ(Welke(gecontroleerd), "a");
  platform::unloadLibrary(nu);
  platform::unloadLibrary(gecontroleerd);

  // The loader's words name the library, not the descriptor.
  koppelingen::Schrijf(dir.path() / "kapot.so", "ELF");
  fd = platform::openLibraryToLoad((dir.path() / "kapot.so").string());
  ASSERT_GE(fd, 0);
  std::string fout;
  EXPECT_EQ(platform::loadOpenedLibrary(fd, RTLD_NOW | RTLD_LOCAL, "/waar/kapot.so", &fout), nullptr);
  EXPECT_EQ(fout.rfind("/waar/kapot.so: ", 0), 0u) << fout;
  EXPECT_EQ(fout.find("/proc/"), std::string::npos) << fout;
}

// What lies under a library's name and is no regular file is refused
// before the loader is given it: on a FIFO the loader's open would wait,
// and the program with it, until someone opens the other end. The load
// runs in a child with a bound, so a wait fails the test instead of
// holding it.
TEST(LoadCheck, WhatIsNoRegularFileIsNeverGivenToTheLoader) {
  using namespace testaccounts;
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir.path() / "fifo.so").c_str(), 0644), 0);
  fs::create_directory(dir.path() / "map.so");
  fs::create_symlink("fifo.so", dir.path() / "koppeling.so");
  struct Geval {
    const char* waarom;
    const char* naam;
    int fout;
  };
  const Geval gevallen[] = {
      {"a FIFO", "fifo.so", EINVAL},
      {"root's link to the FIFO", "koppeling.so", EINVAL},
      {"a folder", "map.so", EISDIR},
  };
  openForOtherUsers(dir.path());
  const TKindUitkomst kind = AlsGebruiker(kGebruiker, [&] {
    std::string uit;
    for (const Geval& g : gevallen) {
      const std::string pad = (dir.path() / g.naam).string();
      const int fd = platform::openLibraryToLoad(pad);
      if (fd < 0) {
        uit += std::strerror(errno) + std::string("\n");
        continue;
      }
      uit += platform::loadOpenedLibrary(fd, RTLD_NOW | RTLD_LOCAL, pad) ? "geladen\n" : "niet geladen\n";
    }
    return uit;
  });
  ASSERT_TRUE(kind.beeindigd) << "the load waited on what lies under the name";
  const std::vector<std::string> regels = Regels(kind.tekst);
  ASSERT_EQ(regels.size(), std::size(gevallen)) << kind.tekst;
  for (std::size_t i = 0; i < std::size(gevallen); ++i) {
    SCOPED_TRACE(gevallen[i].waarom);
    EXPECT_EQ(regels[i], std::strerror(gevallen[i].fout));
  }
}

// A row of a scene in its own folder (written "@" in paths and words):
// what is made there, the library asked of, and the answer as the user
// meets it: "L" loaded; "-" refused because others may change what it
// pulls in, "B" because that cannot be read, "G" because it pulls in more
// than a check asks, each with the words why.
struct LaadGeval {
  const char* waarom;
  std::function<void(const std::string& g)> maak;
  const char* pad;
  std::string antwoord;
};

std::string MetMap(std::string tekst, const std::string& g) {
  for (std::size_t at; (at = tekst.find('@')) != std::string::npos;) tekst.replace(at, 1, g);
  return tekst;
}

// Sets the rows' scenes up as root and asks each as bxgebruiker; with
// 'laden' a library the check lets through is loaded too, "L" then
// followed by which library answers.
void VraagAlsGebruiker(const std::vector<LaadGeval>& gevallen, bool laden = false) {
  TempDir dir;
  std::vector<std::string> paden;
  for (const LaadGeval& g : gevallen) {
    const fs::path eigen = dir.path() / ("g" + std::to_string(paden.size()));
    koppelingen::Map(eigen, 0, 0, 0755);
    g.maak(eigen.string());
    paden.push_back(MetMap(g.pad, eigen.string()));
  }
  openForOtherUsers(dir.path());
  const TKindUitkomst kind = AlsGebruiker(testaccounts::kGebruiker, [&] {
    std::string uit;
    for (const std::string& p : paden) {
      std::string wie;
      const int fd = platform::openLibraryToLoad(p, &wie);
      const int fout = errno;
      if (fd >= 0 && laden) {
        std::string lader;
        void* handle = platform::loadOpenedLibrary(fd, RTLD_NOW | RTLD_LOCAL, p, &lader);
        uit += (handle ? "L" + Welke(handle) : "niet geladen: " + lader) + "\n";
        continue;
      }
      if (fd >= 0) ::close(fd);
      uit += fd >= 0                                  ? "L"
             : fout == platform::kLibraryRefused      ? "-"
             : fout == platform::kLibraryUnreadable ? "B"
             : fout == platform::kLibraryPastBounds   ? "G"
                                                      : "? " + std::string(std::strerror(fout));
      uit += wie + "\n";
    }
    return uit;
  });
  ASSERT_TRUE(kind.beeindigd) << kind.tekst;
  const std::vector<std::string> regels = Regels(kind.tekst);
  ASSERT_EQ(regels.size(), gevallen.size()) << kind.tekst;
  for (std::size_t i = 0; i < gevallen.size(); ++i) {
    SCOPED_TRACE(gevallen[i].waarom);
    EXPECT_EQ(regels[i], MetMap(gevallen[i].antwoord, (dir.path() / ("g" + std::to_string(i))).string()));
  }
}

// The libraries a module pulls in run as the user too: every folder its
// RUNPATH or RPATH names, and every library it needs from there, is asked
// who else may change it, as the module itself is. The module lies in
// @/tvm (root's) unless said.
TEST(LoadCheck, WhatALibraryPullsInIsAskedWhoElseMayWriteThere) {
  using namespace testaccounts;
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const std::string kantoorWie = " mag de groep bxkantoor schrijven, waarin ook gebruiker bxcollega zit.";
  const std::string nietNaTeGaan = ": wie daar mag schrijven, is niet vooraf na te gaan.";
  const std::string iedereen = " In de map @/gedeeld mag iedereen schrijven (rechten: 1777).";
  using Regels = std::vector<std::pair<ElfW(Sxword), std::string>>;
  // A library of these entries at g/pad, root's unless said ("@" in the
  // entries is g).
  const auto bib = [](const std::string& g, const char* pad, const Regels& regels, uid_t eigenaar = 0) {
    Regels echt = regels;
    for (auto& r : echt) r.second = MetMap(r.second, g);
    const fs::path p = fs::path(g) / pad;
    fs::create_directories(p.parent_path());
    koppelingen::Schrijf(p, KleineBibliotheek(echt));
    ASSERT_EQ(::chown(p.c_str(), eigenaar, eigenaar), 0);
    ASSERT_EQ(::chmod(p.c_str(), 0644), 0);
  };
  const auto map = [](const std::string& g, const char* pad, uid_t eigenaar, gid_t groep, mode_t modus) {
    koppelingen::Map(fs::path(g) / pad, eigenaar, groep, modus);
  };
  const auto kantoor = [map](const std::string& g) { map(g, "kantoorlib", 0, kKantoor, 02775); };
  // The answer for a folder the module names, and who else may write.
  const auto uitMap = [](const std::string& map, const std::string& wie) {
    return "- Het bestand laadt programmabibliotheken uit de map " + map + "." + wie;
  };
  const std::vector<LaadGeval> gevallen = {
      {"RUNPATH names an office folder",
       [&](const std::string& g) {
         kantoor(g);
         bib(g, "tvm/lib.so", {{DT_RUNPATH, "@/kantoorlib"}});
       },
       "@/tvm/lib.so", uitMap("@/kantoorlib", " In de map @/kantoorlib" + kantoorWie)},
      {"RPATH names an office folder",
       [&](const std::string& g) {
         kantoor(g);
         bib(g, "tvm/lib.so", {{DT_RPATH, "@/kantoorlib"}});
       },
       "@/tvm/lib.so", uitMap("@/kantoorlib", " In de map @/kantoorlib" + kantoorWie)},
      {"the office folder is the second of the list, by $ORIGIN",
       [&](const std::string& g) {
         kantoor(g);
         map(g, "lib", 0, 0, 0755);
         bib(g, "tvm/lib.so", {{DT_RUNPATH, "@/lib:${ORIGIN}/../kantoorlib"}});
       },
       "@/tvm/lib.so",
       uitMap("@/tvm/../kantoorlib", " In de map @/kantoorlib" + kantoorWie)},
      {"a folder of root's, with the library it needs there root's",
       [&](const std::string& g) {
         bib(g, "lib/libhulp.so", {});
         bib(g, "tvm/lib.so", {{DT_RUNPATH, "$ORIGIN/../lib"}, {DT_NEEDED, "libhulp.so"}, {DT_NEEDED, "libc.so.6"}});
       },
       "@/tvm/lib.so", "L"},
      {"the library it needs there is the colleague's",
       [&](const std::string& g) {
         bib(g, "lib/libhulp.so", {}, kCollega.uid);
         bib(g, "tvm/lib.so", {{DT_RUNPATH, "@/lib"}, {DT_NEEDED, "libhulp.so"}});
       },
       "@/tvm/lib.so",
       "- Het bestand laadt de programmabibliotheek @/lib/libhulp.so. Die programmabibliotheek is van gebruiker "
       "bxcollega."},
      {"a folder below, where the loader looks too, of the colleague's",
       [&](const std::string& g) {
         map(g, "lib/tls/x86_64/x86_64", kCollega.uid, kCollega.gid, 0755);
         bib(g, "tvm/lib.so", {{DT_RUNPATH, "@/lib"}, {DT_NEEDED, "libhulp.so"}});
       },
       "@/tvm/lib.so", uitMap("@/lib", " De map @/lib/tls/x86_64/x86_64 is van gebruiker bxcollega.")},
      {"a folder below one named where the loader does not look, of the colleague's",
       [&](const std::string& g) {
         map(g, "lib/tvm/tls", kCollega.uid, kCollega.gid, 0755);
         bib(g, "tvm/lib.so", {{DT_RUNPATH, "@/lib"}, {DT_NEEDED, "libhulp.so"}});
       },
       "@/tvm/lib.so", "L"},
      {"that folder named too: the loader looks below it as well",
       [&](const std::string& g) {
         map(g, "lib/tvm/tls", kCollega.uid, kCollega.gid, 0755);
         bib(g, "tvm/lib.so", {{DT_RUNPATH, "@/lib:@/lib/tvm"}});
       },
       "@/tvm/lib.so", uitMap("@/lib/tvm", " De map @/lib/tvm/tls is van gebruiker bxcollega.")},
      {"the library it needs names an office folder in turn",
       [&](const std::string& g) {
         kantoor(g);
         bib(g, "lib/libhulp.so", {{DT_RUNPATH, "@/kantoorlib"}});
         bib(g, "tvm/lib.so", {{DT_RUNPATH, "@/lib"}, {DT_NEEDED, "libhulp.so"}});
       },
       "@/tvm/lib.so", uitMap("@/kantoorlib", " In de map @/kantoorlib" + kantoorWie)},
      {"a library it needs by its path, in the colleague's folder",
       [&](const std::string& g) {
         map(g, "collega", kCollega.uid, kCollega.gid, 0755);
         bib(g, "collega/libhulp.so", {});
         bib(g, "tvm/lib.so", {{DT_NEEDED, "@/collega/libhulp.so"}});
       },
       "@/tvm/lib.so",
       "- Het bestand laadt de programmabibliotheek @/collega/libhulp.so. De map @/collega is van gebruiker "
       "bxcollega."},
      {"a folder that is not there, in a folder of root's: no one else can make it",
       [&](const std::string& g) { bib(g, "tvm/lib.so", {{DT_RUNPATH, "@/nergens/lib"}}); },
       "@/tvm/lib.so", "L"},
      {"a folder that is not there, in a sticky folder everyone may write in",
       [&](const std::string& g) {
         map(g, "gedeeld", 0, 0, 01777);
         bib(g, "tvm/lib.so", {{DT_RUNPATH, "@/gedeeld/lib"}});
       },
       "@/tvm/lib.so",
       uitMap("@/gedeeld/lib", iedereen)},
      {"the sticky folder everyone may write in itself",
       [&](const std::string& g) {
         map(g, "gedeeld", 0, 0, 01777);
         bib(g, "tvm/lib.so", {{DT_RUNPATH, "@/gedeeld"}});
       },
       "@/tvm/lib.so",
       uitMap("@/gedeeld", iedereen)},
      {"a folder named through \"..\" that everyone may write in",
       [&](const std::string& g) {
         map(g, "gedeeld/tvm", 0, 0, 0755);
         map(g, "gedeeld", 0, 0, 01777);
         bib(g, "tvm/lib.so", {{DT_RUNPATH, "@/gedeeld/tvm/.."}});
       },
       "@/tvm/lib.so",
       uitMap("@/gedeeld/tvm/..", iedereen)},
      {"a relative folder, from the folder the program works in",
       [&](const std::string& g) { bib(g, "tvm/lib.so", {{DT_RUNPATH, "lib"}}); },
       "@/tvm/lib.so",
       "- Het bestand laadt programmabibliotheken uit \"lib\", een map ten opzichte van de map waarin het "
       "programma werkt" + nietNaTeGaan},
      {"an empty name in the list: the folder the program works in",
       [&](const std::string& g) { bib(g, "tvm/lib.so", {{DT_RUNPATH, "$ORIGIN:"}}); },
       "@/tvm/lib.so",
       "- Het bestand laadt programmabibliotheken uit de map waarin het programma werkt (een lege naam in zijn "
       "lijst van mappen)" + nietNaTeGaan},
      {"a folder the loader fills in",
       [&](const std::string& g) { bib(g, "tvm/lib.so", {{DT_RUNPATH, "/opt/$LIB/tvm"}}); },
       "@/tvm/lib.so",
       "- Het bestand laadt programmabibliotheken uit \"/opt/$LIB/tvm\", een map die pas bij het laden vastligt" +
           nietNaTeGaan},
  };
  VraagAlsGebruiker(gevallen);
}

// A library whose list of what it pulls in cannot be read through is
// refused as damaged, whether it is the module or a library it needs; one
// that is no library of this machine's kind is left to the loader, which
// does not load it. A sound one that pulls in more libraries than a check
// reads, or whose list is longer than it reads, is refused as such, not as
// damaged.
TEST(LoadCheck, ALibraryWhoseListCannotBeReadIsRefusedAsDamaged) {
  using namespace testaccounts;
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const auto bib = [](const std::string& g, const char* pad, Schade schade) {
    const fs::path p = fs::path(g) / pad;
    fs::create_directories(p.parent_path());
    koppelingen::Schrijf(p, KleineBibliotheek({{DT_NEEDED, "libc.so.6"}, {DT_RUNPATH, g + "/lib"}}, schade));
  };
  struct Geval {
    const char* waarom;
    Schade schade;
    std::string antwoord;
  };
  const Geval soorten[] = {
      {"whole", Schade::Geen, "L"},
      {"of the other word size", Schade::AndereKlasse, "L"},
      {"cut short in its header", Schade::Kort,
       "B Het bestand is beschadigd: het is korter dan de kop van een programmabibliotheek."},
      {"its segments' table past the end", Schade::DelenVoorbijEinde,
       "B Het bestand is beschadigd: de tabel van zijn delen loopt voorbij het einde van het bestand."},
      {"a segment to load past the end", Schade::DeelVoorbijEinde,
       "B Het bestand is beschadigd: een deel dat geladen wordt, loopt voorbij het einde van het bestand."},
      {"its dynamic section where nothing is loaded", Schade::LijstBuitenBestand,
       "B Het bestand is beschadigd: de lijst van wat het nodig heeft, ligt buiten het bestand."},
      {"a name past what is loaded", Schade::NaamVoorbijEinde,
       "B Het bestand is beschadigd: een naam in de lijst van wat het nodig heeft, is onleesbaar."},
      {"its last name running to the end of the file", Schade::NaamNietAfgesloten,
       "B Het bestand is beschadigd: een naam in de lijst van wat het nodig heeft, is onleesbaar."},
  };
  std::vector<LaadGeval> gevallen;
  for (const Geval& s : soorten) {
    gevallen.push_back({s.waarom, [&bib, schade = s.schade](const std::string& g) { bib(g, "tvm/lib.so", schade); },
                        "@/tvm/lib.so", s.antwoord});
  }
  // More than one check reads: refused rather than read without end, as
  // too many to check, not as damaged.
  gevallen.push_back({"more libraries pulled in than are read",
                      [](const std::string& g) { ModuleMetBibliothekenErnaast(fs::path(g) / "tvm", "lib.so", 64); },
                      "@/tvm/lib.so",
                      "G Het bestand laadt meer dan 64 programmabibliotheken uit eigen mappen; dat is niet na te "
                      "gaan."});
  // A list of what it needs longer than the reader reads: a limit of this
  // program, said as such, whether the module's or a library's it needs.
  const std::vector<std::pair<ElfW(Sxword), std::string>> langeLijst(4100, {DT_DEBUG, ""});
  gevallen.push_back({"a list of what it needs longer than is read",
                      [&](const std::string& g) {
                        koppelingen::Map(fs::path(g) / "tvm", 0, 0, 0755);
                        koppelingen::Schrijf(fs::path(g) / "tvm/lib.so", KleineBibliotheek(langeLijst));
                      },
                      "@/tvm/lib.so",
                      "G Het bestand is groter dan dit programma leest: de lijst van wat het nodig heeft, telt meer "
                      "dan 4096 regels."});
  gevallen.push_back({"a library it needs whose list is longer than is read",
                      [&](const std::string& g) {
                        koppelingen::Map(fs::path(g) / "lib", 0, 0, 0755);
                        koppelingen::Schrijf(fs::path(g) / "lib/libhulp.so", KleineBibliotheek(langeLijst));
                        koppelingen::Map(fs::path(g) / "tvm", 0, 0, 0755);
                        koppelingen::Schrijf(fs::path(g) / "tvm/lib.so",
                                             KleineBibliotheek({{DT_RUNPATH, g + "/lib"}, {DT_NEEDED, "libhulp.so"}}));
                      },
                      "@/tvm/lib.so",
                      "G Het bestand laadt de programmabibliotheek @/lib/libhulp.so, en die is groter dan dit "
                      "programma leest: de lijst van wat het nodig heeft, telt meer dan 4096 regels."});
  gevallen.push_back({"a library it needs from its folder cut short",
                      [](const std::string& g) {
                        koppelingen::Map(fs::path(g) / "lib", 0, 0, 0755);
                        koppelingen::Schrijf(fs::path(g) / "lib/libhulp.so", KleineBibliotheek({}, Schade::Kort));
                        koppelingen::Map(fs::path(g) / "tvm", 0, 0, 0755);
                        koppelingen::Schrijf(fs::path(g) / "tvm/lib.so",
                                             KleineBibliotheek({{DT_RUNPATH, g + "/lib"}, {DT_NEEDED, "libhulp.so"}}));
                      },
                      "@/tvm/lib.so",
                      "B Het bestand laadt de programmabibliotheek @/lib/libhulp.so, en die is beschadigd: het is "
                      "korter dan de kop van een programmabibliotheek."});
  VraagAlsGebruiker(gevallen);
}

// One check has one budget of names to look up, across every library the
// module pulls in: a folder named by many spellings is one folder, where
// each library it needs is looked for once; a module whose folders and
// names would take more is refused at once, with the bound in the words.
// What was looked up is counted by the check itself, so no case measures
// time. The module in @/tvm names folders @/tvm/d0, d1, ... (empty) and
// needs libraries found in none of them; the scenes are of whoever runs
// the tests.
TEST(LoadCheck, TheWholeCheckLooksUpWithinOneBudget) {
  using platform::detail::kLoadCheckLookups;
  TempDir dir;
  struct Geval {
    const char* waarom;
    int mappen;      // folders named
    int spellingen;  // spellings of each: "$ORIGIN/d0", "$ORIGIN/d0/.", ...
    int namen;       // libraries needed by name
    bool laden;
  };
  const Geval gevallen[] = {
      {"one folder by 200 spellings, 1,000 libraries", 1, 200, 1000, true},
      {"20 folders by 3 spellings each, 100 libraries", 20, 3, 100, true},
      {"200 folders, 200 libraries: past the budget", 200, 1, 200, false},
  };
  for (std::size_t i = 0; i < std::size(gevallen); ++i) {
    const Geval& g = gevallen[i];
    SCOPED_TRACE(g.waarom);
    // Without a link on the way, so that each path costs its names alone.
    const fs::path tvm = fs::canonical(dir.path()) / ("g" + std::to_string(i)) / "tvm";
    std::vector<std::pair<ElfW(Sxword), std::string>> regels;
    std::string lijst;
    for (int m = 0; m < g.mappen; ++m) {
      fs::create_directories(tvm / ("d" + std::to_string(m)));
      std::string spelling = "$ORIGIN/d" + std::to_string(m);
      for (int k = 0; k < g.spellingen; ++k, spelling += "/.") lijst += (lijst.empty() ? "" : ":") + spelling;
    }
    regels.emplace_back(DT_RUNPATH, lijst);
    for (int n = 0; n < g.namen; ++n) regels.emplace_back(DT_NEEDED, "libnergens" + std::to_string(n) + ".so");
    koppelingen::Schrijf(tvm / "lib.so", KleineBibliotheek(regels));
    // What the loader looks up, each folder taken once: the module's path
    // (the root, the folders to @/tvm, the file), each spelling ("." is no
    // name), the table's folders below each folder (up to the first that
    // is missing), and each library needed in each folder.
    const std::size_t diepte = std::distance(tvm.begin(), tvm.end()) - 1;
    const std::size_t verwacht = (diepte + 2) + std::size_t(g.mappen) * g.spellingen * (diepte + 2) +
                                 std::size_t(g.mappen) * platform::detail::loaderSubfolders().size() * (diepte + 3) +
                                 std::size_t(g.mappen) * g.namen * (diepte + 3);
    std::string wie;
    std::size_t gezocht = 0;
    const int fd = platform::detail::openLibraryCounted((tvm / "lib.so").string(), &wie, gezocht);
    const int fout = errno;
    if (fd >= 0) ::close(fd);
    if (g.laden) {
      EXPECT_GE(fd, 0) << std::strerror(fout) << wie;
      EXPECT_EQ(gezocht, verwacht);
      EXPECT_LT(verwacht, kLoadCheckLookups);
    } else {
      ASSERT_GT(verwacht, kLoadCheckLookups) << "the scene does not go past the budget";
      EXPECT_LT(fd, 0);
      EXPECT_EQ(fout, platform::kLibraryPastBounds) << std::strerror(fout);
      EXPECT_EQ(wie, " Het bestand zoekt programmabibliotheken op meer plaatsen dan na te gaan is: meer dan " +
                         std::to_string(kLoadCheckLookups) + " namen in mappen.");
      EXPECT_EQ(gezocht, kLoadCheckLookups);
    }
  }
}

// Libraries as the linker makes them, naming the folder "lib" beside them
// as RUNPATH ("c") and as RPATH ("d"): refused where that folder is the
// office's, loaded where it is root's, as one that names none ("a") is.
TEST(LoadCheck, AModuleThatNamesAnOfficeFolderForItsLibrariesIsRefused) {
  using namespace testaccounts;
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  // The module "welke" in the row's folder, with the folder "lib" beside it
  // of root and this group and mode (none where the mode is 0).
  const auto module = [](char welke, gid_t libGroep, mode_t libModus) {
    return [=](const std::string& g) {
      fs::copy_file(boedixLaadproef(welke), fs::path(g) / "laadproef.so");
      if (libModus) koppelingen::Map(fs::path(g) / "lib", 0, libGroep, libModus);
    };
  };
  const std::string kantoor =
      "- Het bestand laadt programmabibliotheken uit de map @/lib. In de map @/lib mag de groep bxkantoor "
      "schrijven, waarin ook gebruiker bxcollega zit.";
  VraagAlsGebruiker({{"no list", module('a', 0, 0), "@/laadproef.so", "La"},
                     {"RUNPATH, root's folder", module('c', 0, 0755), "@/laadproef.so", "Lc"},
                     {"RPATH, root's folder", module('d', 0, 0755), "@/laadproef.so", "Ld"},
                     {"RUNPATH, the office's folder", module('c', kKantoor, 02775), "@/laadproef.so", kantoor},
                     {"RPATH, the office's folder", module('d', kKantoor, 02775), "@/laadproef.so", kantoor}},
                    true);
}

// A module with RUNPATH $ORIGIN ("e", which needs "libladhulp.so" beside
// it) in @/tvm, root's: the folders beside it that the loader never looks
// in, whoever may write there and however many there are, are no reason to
// refuse it; those it looks in (glibc-hwcaps/x86-64-v3, tls, ...) are asked
// as the folder itself is, and so is a library of the needed name in them.
// Loaded, it finds the library beside it.
TEST(LoadCheck, OnlyTheFoldersTheLoaderLooksInAreAsked) {
  using namespace testaccounts;
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const std::string kantoorWie = " mag de groep bxkantoor schrijven, waarin ook gebruiker bxcollega zit.";
  const auto map = [](const std::string& g, const char* pad, uid_t eigenaar, gid_t groep, mode_t modus) {
    koppelingen::Map(fs::path(g) / pad, eigenaar, groep, modus);
  };
  // Library "welke" at g/pad, of this owner.
  const auto bib = [](const std::string& g, const std::string& pad, char welke, uid_t eigenaar = 0) {
    const fs::path p = fs::path(g) / pad;
    fs::copy_file(boedixLaadproef(welke), p, fs::copy_options::overwrite_existing);
    ASSERT_EQ(::chown(p.c_str(), eigenaar, eigenaar), 0);
    ASSERT_EQ(::chmod(p.c_str(), 0644), 0);
  };
  // The module with the library it needs, then what the row adds.
  const auto module = [&](std::function<void(const std::string& g)> erbij) {
    return [&map, &bib, erbij](const std::string& g) {
      map(g, "tvm", 0, 0, 0755);
      bib(g, "tvm/laadproef.so", 'e');
      bib(g, "tvm/libladhulp.so", 'h');
      if (erbij) erbij(g);
    };
  };
  const auto geweigerd = [](const std::string& wie) {
    return "- Het bestand laadt programmabibliotheken uit de map @/tvm." + wie;
  };
  const std::vector<LaadGeval> gevallen = {
      {"nothing beside it", module(nullptr), "@/tvm/laadproef.so", "Le+hulp"},
      {"a log folder everyone may write in beside it",
       module([&](const std::string& g) { map(g, "tvm/log", 0, 0, 01777); }), "@/tvm/laadproef.so", "Le+hulp"},
      {"the office's queue folder beside it",
       module([&](const std::string& g) { map(g, "tvm/wachtrij", 0, kKantoor, 02770); }), "@/tvm/laadproef.so",
       "Le+hulp"},
      {"a folder of 4,100 report folders beside it",
       module([&](const std::string& g) {
         for (int i = 0; i < 4100; ++i) fs::create_directories(fs::path(g) / "tvm/rapporten" / std::to_string(i));
       }),
       "@/tvm/laadproef.so", "Le+hulp"},
      {"the office's folder deep below a folder its RUNPATH names",
       [&](const std::string& g) {
         bib(g, "laadproef.so", 'c');
         map(g, "lib", 0, 0, 0755);
         map(g, "lib/python3.11/dist-packages", 0, kKantoor, 02775);
       },
       "@/laadproef.so", "Lc"},
      {"a colleague's tls folder", module([&](const std::string& g) {
         map(g, "tvm/tls", kCollega.uid, kCollega.gid, 0755);
       }),
       "@/tvm/laadproef.so", geweigerd(" De map @/tvm/tls is van gebruiker bxcollega.")},
      {"a colleague's glibc-hwcaps/x86-64-v3 folder", module([&](const std::string& g) {
         map(g, "tvm/glibc-hwcaps", 0, 0, 0755);
         map(g, "tvm/glibc-hwcaps/x86-64-v3", kCollega.uid, kCollega.gid, 0755);
       }),
       "@/tvm/laadproef.so", geweigerd(" De map @/tvm/glibc-hwcaps/x86-64-v3 is van gebruiker bxcollega.")},
      {"glibc-hwcaps the office may write in", module([&](const std::string& g) {
         map(g, "tvm/glibc-hwcaps", 0, kKantoor, 02775);
       }),
       "@/tvm/laadproef.so", geweigerd(" In de map @/tvm/glibc-hwcaps" + kantoorWie)},
      {"a sticky glibc-hwcaps everyone may write in, every level in it root's",
       module([&](const std::string& g) {
         map(g, "tvm/glibc-hwcaps", 0, 0, 01777);
         for (const char* niveau : {"x86-64-v2", "x86-64-v3", "x86-64-v4"})
           map(g, (std::string("tvm/glibc-hwcaps/") + niveau).c_str(), 0, 0, 0755);
       }),
       "@/tvm/laadproef.so", "Le+hulp"},
      {"a sticky glibc-hwcaps everyone may write in, x86-64-v3 missing: anyone could make it",
       module([&](const std::string& g) {
         map(g, "tvm/glibc-hwcaps", 0, 0, 01777);
         for (const char* niveau : {"x86-64-v2", "x86-64-v4"})
           map(g, (std::string("tvm/glibc-hwcaps/") + niveau).c_str(), 0, 0, 0755);
       }),
       "@/tvm/laadproef.so", geweigerd(" In de map @/tvm/glibc-hwcaps mag iedereen schrijven (rechten: 1777).")},
      {"a colleague's library of the needed name in tls", module([&](const std::string& g) {
         map(g, "tvm/tls", 0, 0, 0755);
         bib(g, "tvm/tls/libladhulp.so", 'h', kCollega.uid);
       }),
       "@/tvm/laadproef.so",
       "- Het bestand laadt de programmabibliotheek @/tvm/tls/libladhulp.so. Die programmabibliotheek is van "
       "gebruiker bxcollega."},
      {"a colleague's library of the needed name in glibc-hwcaps/x86-64-v2", module([&](const std::string& g) {
         map(g, "tvm/glibc-hwcaps/x86-64-v2", 0, 0, 0755);
         bib(g, "tvm/glibc-hwcaps/x86-64-v2/libladhulp.so", 'h', kCollega.uid);
       }),
       "@/tvm/laadproef.so",
       "- Het bestand laadt de programmabibliotheek @/tvm/glibc-hwcaps/x86-64-v2/libladhulp.so. Die "
       "programmabibliotheek is van gebruiker bxcollega."},
      {"a colleague's library of the needed name in a folder the loader does not look in",
       module([&](const std::string& g) {
         map(g, "tvm/oud", 0, 0, 0755);
         bib(g, "tvm/oud/libladhulp.so", 'h', kCollega.uid);
       }),
       "@/tvm/laadproef.so", "Le+hulp"},
  };
  VraagAlsGebruiker(gevallen, true);
}

// The folders below a search folder that the loader of a machine tries, in
// its order, by glibc 2.36's rule (elf/dl-hwcaps.c, _dl_important_hwcaps):
// first the glibc-hwcaps levels the processor reaches, the most capable
// first; then every combination of "tls", the platform (none where the
// kernel names none) and the capabilities, each there or not, taken as the
// binary numbers from all ones down to one, "tls" the highest bit, then the
// platform, then the capabilities in glibc's numbering from the highest
// down ("avx512_1" above "x86_64"), each folder named by its parts in that
// order. A name built twice (the kernel's platform "x86_64" and the
// capability of that name) is tried where it comes first. With
// 'alleenPlatform', only the combinations that hold the platform.
std::vector<std::string> LaderVolgorde(const std::vector<std::string>& niveaus, const std::string& platform,
                                       const std::vector<std::string>& vermogensHoogsteEerst,
                                       bool alleenPlatform = false) {
  std::vector<std::string> volgorde;
  const auto voegToe = [&](const std::string& map) {
    if (std::find(volgorde.begin(), volgorde.end(), map) == volgorde.end()) volgorde.push_back(map);
  };
  for (const std::string& niveau : niveaus) voegToe("glibc-hwcaps/" + niveau);
  std::vector<std::string> delen = {"tls"};
  if (!platform.empty()) delen.push_back(platform);
  delen.insert(delen.end(), vermogensHoogsteEerst.begin(), vermogensHoogsteEerst.end());
  const unsigned n = static_cast<unsigned>(delen.size());
  for (unsigned getal = (1u << n) - 1; getal > 0; --getal) {
    // Bit n-1-i stands for delen[i].
    const auto heeft = [&](unsigned i) { return (getal >> (n - 1 - i)) & 1u; };
    if (alleenPlatform && (platform.empty() || !heeft(1))) continue;
    std::string map;
    for (unsigned i = 0; i < n; ++i)
      if (heeft(i)) map += (map.empty() ? "" : "/") + delen[i];
    voegToe(map);
  }
  return volgorde;
}

// The table lists the folders in the loader's order, as far as one order
// serves every processor: the three levels, the most capable first; then,
// for each platform in turn (the kernel's, then Intel's "haswell" and
// "xeon_phi"), the folders that name it, in the order a machine of that
// platform with every capability it can have tries them; then those that
// name no platform, in the loader's order. So the folder the loader would
// try first is the one a refusal names. (Whether the table holds every
// folder the loader of this machine tries, the next test asks the loader.)
TEST(LoadCheck, TheFoldersBelowASearchFolderAreInTheLoadersOrder) {
  const std::vector<std::string> alleNiveaus = {"x86-64-v4", "x86-64-v3", "x86-64-v2"};
  const std::vector<std::string> alleVermogens = {"avx512_1", "x86_64"};
  std::vector<std::string> verwacht;
  const auto voegToe = [&](const std::vector<std::string>& mappen) {
    for (const std::string& map : mappen)
      if (std::find(verwacht.begin(), verwacht.end(), map) == verwacht.end()) verwacht.push_back(map);
  };
  voegToe(LaderVolgorde(alleNiveaus, "", {}, true));
  // "xeon_phi" goes without "avx512_1": the one needs AVX-512 ER, the other
  // its absence.
  voegToe(LaderVolgorde({}, "x86_64", alleVermogens, true));
  voegToe(LaderVolgorde({}, "haswell", alleVermogens, true));
  voegToe(LaderVolgorde({}, "xeon_phi", {"x86_64"}, true));
  voegToe(LaderVolgorde({}, "", alleVermogens));
  const std::span<const char* const> tabel = platform::detail::loaderSubfolders();
  EXPECT_EQ(std::vector<std::string>(tabel.begin(), tabel.end()), verwacht);
}

// The table of folders below a search folder holds every one the loader of
// this system may try on any processor: the loader's own list for a folder
// of LD_LIBRARY_PATH (as `LD_DEBUG=libs` shows it when this test program
// starts) on the processor at hand, and every name glibc 2.36's rules give
// on x86-64, whichever processor tries them.
TEST(LoadCheck, TheFoldersBelowASearchFolderAreThoseTheLoaderLooksIn) {
  TempDir dir;
  const std::string zoek = (dir.path() / "zoek").string();
  const std::string log = (dir.path() / "lader").string();
  // The environment of this program, the loader's words asked for.
  std::vector<std::string> omgeving;
  std::string bibpad = zoek;
  for (char** e = environ; *e; ++e) {
    const std::string regel = *e;
    if (regel.rfind("LD_LIBRARY_PATH=", 0) == 0) bibpad += ":" + regel.substr(16);
    else if (regel.rfind("LD_DEBUG", 0) != 0) omgeving.push_back(regel);
  }
  omgeving.push_back("LD_LIBRARY_PATH=" + bibpad);
  omgeving.push_back("LD_DEBUG=libs");
  omgeving.push_back("LD_DEBUG_OUTPUT=" + log);
  std::vector<char*> envp;
  for (std::string& regel : omgeving) envp.push_back(regel.data());
  envp.push_back(nullptr);
  char naam[] = "platform_tests", lijstVraag[] = "--gtest_list_tests";
  char* argv[] = {naam, lijstVraag, nullptr};
  const int leeg = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(leeg, 0);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    ::dup2(leeg, 1);
    ::execve("/proc/self/exe", argv, envp.data());
    ::_exit(127);
  }
  ::close(leeg);
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string lader = koppelingen::Lees(log + "." + std::to_string(kind));
  const std::size_t regel = lader.find("search path=" + zoek + "/");
  ASSERT_NE(regel, std::string::npos) << lader.substr(0, 2000);
  const std::string lijst = lader.substr(regel + 12, lader.find_first_of("\t\n", regel) - regel - 12);
  std::set<std::string> doorLader;
  std::vector<std::string> volgorde;  // each folder where the loader first tries it
  for (std::size_t b = 0, e; b <= lijst.size(); b = e + 1) {
    e = std::min(lijst.find(':', b), lijst.size());
    const std::string map = lijst.substr(b, e - b);
    if (map.rfind(zoek + "/", 0) != 0) continue;
    if (doorLader.insert(map.substr(zoek.size() + 1)).second) volgorde.push_back(map.substr(zoek.size() + 1));
  }
  ASSERT_FALSE(doorLader.empty()) << lijst;
  // The rule the order of the table is built from (LaderVolgorde) is this
  // loader's: its list is the rule's for some processor, one that reaches
  // a number of the levels, of a platform, with some of the capabilities.
  bool volgensDeRegel = false;
  const std::vector<std::string> niveaus = {"x86-64-v4", "x86-64-v3", "x86-64-v2"};
  for (std::size_t bereikt = 0; bereikt <= niveaus.size(); ++bereikt)
    for (const char* platformNaam : {"", "x86_64", "haswell", "xeon_phi"})
      for (const bool avx512 : {false, true})
        for (const bool x86_64 : {false, true}) {
          std::vector<std::string> vermogens;
          if (avx512) vermogens.push_back("avx512_1");
          if (x86_64) vermogens.push_back("x86_64");
          const std::vector<std::string> regel(niveaus.end() - static_cast<std::ptrdiff_t>(bereikt), niveaus.end());
          volgensDeRegel = volgensDeRegel || LaderVolgorde(regel, platformNaam, vermogens) == volgorde;
        }
  EXPECT_TRUE(volgensDeRegel) << lijst;
  std::set<std::string> tabel;
  for (const char* map : platform::detail::loaderSubfolders()) tabel.insert(map);
  for (const std::string& map : doorLader) EXPECT_EQ(tabel.count(map), 1u) << map << " is not in the table";
  // glibc 2.36 on x86-64 (elf/dl-hwcaps.c, sysdeps/x86/cpu-features.c):
  // the glibc-hwcaps levels; and every combination, in this order, of
  // "tls", the platform (the kernel's "x86_64", an Intel processor's
  // "haswell" or "xeon_phi", or none) and the capabilities "avx512_1" and
  // "x86_64", each there or not, but for "xeon_phi" with "avx512_1" (the
  // one needs AVX-512 ER, the other its absence).
  std::set<std::string> glibc;
  for (const char* niveau : {"x86-64-v2", "x86-64-v3", "x86-64-v4"})
    glibc.insert(std::string("glibc-hwcaps/") + niveau);
  for (const bool tls : {false, true})
    for (const std::string platformNaam : {"", "x86_64", "haswell", "xeon_phi"})
      for (const bool avx512 : {false, true})
        for (const bool x86_64 : {false, true}) {
          if (platformNaam == "xeon_phi" && avx512) continue;
          std::string map;
          for (const std::string deel : {tls ? "tls" : "", platformNaam.c_str(), avx512 ? "avx512_1" : "",
                                         x86_64 ? "x86_64" : ""})
            if (!deel.empty()) map += (map.empty() ? "" : "/") + deel;
          if (!map.empty()) glibc.insert(map);
        }
  for (const std::string& map : glibc) EXPECT_EQ(tabel.count(map), 1u) << map << " is not in the table";
  EXPECT_EQ(tabel.size(), platform::detail::loaderSubfolders().size()) << "a folder twice in the table";
}

}  // namespace
