// Which library the program loads (the sending module's, the reference
// work's reading module): only one that no one but the user (or root) can
// change, asked of people: a folder or file of the user's private group
// is the user's own; a group with someone else in it, or an ACL entry that
// lets a colleague write, is not. Asked as a real user of this machine
// whose own group has no other member, in a forked child.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/loadcheck.h"
#include "acl.h"
#include "koppelingen.h"
#include "mensen.h"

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

}  // namespace
