// Which library the program loads (the sending module's, the reference
// work's reading module): only one that no one but the user (or root) can
// change, nor put another in its place, asked of people: a folder or file
// of the user's private group is the user's own; a group with someone else
// in it, or an ACL entry that lets a colleague write, is not. Asked as an
// ordinary user in a forked child. What is loaded is the file checked.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <dlfcn.h>
#include <fcntl.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/loadcheck.h"
#include "acl.h"
#include "koppelingen.h"
#include "mensen.h"
#include "test_accounts.h"

// The two small libraries "a" and "b" (tests/platform/CMakeLists.txt).
const char* boedixLaadproef(char welke);

namespace {

namespace fs = std::filesystem;

TEST(LoadCheck, ALibraryIsLoadedOnlyWhereNoOneButTheUserCanChangeIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can set the scene for another user";
  const std::optional<TGebruiker> gebruiker = mensen::GebruikerMetEigenGroep();
  if (!gebruiker) GTEST_SKIP() << "this machine has no user whose own group has no other member";
  const uid_t u = gebruiker->uid;
  const gid_t eigen = gebruiker->gid;
  TempDir dir;
  const bool metAcl = acl::Ondersteund(dir.path().string());
  const bool nogroupGedeeld = mensen::AnderHeeftAlsEigenGroep(65534, u);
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
      {"the folder's group is others' own group too", 65534, 0775, 0644, false, false, !nogroupGedeeld},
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
                                       {acl::Gebruiker, 6, 4242},
                                       {acl::EigenGroep, 4},
                                       {acl::Masker, 6},
                                       {acl::Anderen, 4}}),
                0);
    }
  }
  openForOtherUsers(dir.path());
  const TKindUitkomst kind = AlsGebruiker(*gebruiker, [&] {
    std::string uit;
    for (const std::string& p : paden) uit += platform::mayLoadLibrary(p) ? 'L' : '-';
    return uit;
  });
  ASSERT_TRUE(kind.beeindigd) << kind.tekst;
  ASSERT_EQ(kind.tekst.size(), std::size(gevallen)) << kind.tekst;
  for (std::size_t i = 0; i < std::size(gevallen); ++i) {
    SCOPED_TRACE(gevallen[i].waarom);
    if (gevallen[i].overslaan) continue;
    EXPECT_EQ(kind.tekst[i], gevallen[i].laden ? 'L' : '-');
  }
}

// Which library answers through the handle ("" where it is none of the two).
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
  std::vector<std::string> regels;
  for (std::size_t b = 0, e; (e = kind.tekst.find('\n', b)) != std::string::npos; b = e + 1)
    regels.push_back(kind.tekst.substr(b, e - b));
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
// after the check does not change it, and the name the loader is given
// (the descriptor's number) never leads it to another library it knows.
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

  // The folder swapped between the check and the load.
  int fd = platform::openLibraryToLoad(naam);
  ASSERT_GE(fd, 0) << std::strerror(errno);
  const int eerste = fd;
  platform::test_hooks::beforeLoadingLibrary(wissel);
  void* gecontroleerd = platform::loadOpenedLibrary(fd, RTLD_NOW | RTLD_LOCAL, naam);
  platform::test_hooks::beforeLoadingLibrary({});
  ASSERT_NE(gecontroleerd, nullptr);
  EXPECT_EQ(Welke(gecontroleerd), "a");
  // The name leads to the other one now, which a new check and load gets.
  fd = platform::openLibraryToLoad(naam);
  ASSERT_GE(fd, 0);
  void* nu = platform::loadOpenedLibrary(fd, RTLD_NOW | RTLD_LOCAL, naam);
  ASSERT_NE(nu, nullptr);
  EXPECT_EQ(Welke(nu), "b");

  // Loaded again through another descriptor and released once, "a"
  // stays in the process, known by both numbers: neither may be given to
  // the next library checked (were one free, the file opened next would
  // get it; here it does so on purpose), which loads as itself.
  const int tweede = platform::openLibraryToLoad((dir.path() / "b/laadproef.so").string());
  void* weer = platform::loadOpenedLibrary(tweede, RTLD_NOW | RTLD_LOCAL, naam);
  ASSERT_EQ(weer, gecontroleerd);
  platform::unloadLibrary(weer);
  for (const int nummer : {tweede, eerste}) {
    fd = platform::openLibraryToLoad(naam);
    ASSERT_GE(fd, 0);
    if (::fcntl(nummer, F_GETFD) < 0) {
      ASSERT_EQ(::dup2(fd, nummer), nummer);
      ::close(fd);
      fd = nummer;
    }
    void* volgende = platform::loadOpenedLibrary(fd, RTLD_NOW | RTLD_LOCAL, naam);
    ASSERT_NE(volgende, nullptr);
    EXPECT_EQ(Welke(volgende), "b");
    platform::unloadLibrary(volgende);
  }
  platform::unloadLibrary(nu);
  EXPECT_EQ(Welke(gecontroleerd), "a");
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

}  // namespace
