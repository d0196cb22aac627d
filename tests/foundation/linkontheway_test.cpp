// The foundation's places that reach a file in a folder by its path (a copy
// with its dates, the lock beside a settings file, the question whether a
// settings file may be written) take the one rule for links on the way:
// a colleague's link in a shared folder is refused, nothing is made or
// changed where it points; the user's own link in the user's own folder is
// followed as before. Acted in by the ordinary user in a forked child; the
// scenes are set up as root.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "foundation/boundedwait.h"
#include "foundation/fileutils.h"
#include "foundation/lockfile.h"
#include "foundation/settingsfolder.h"
#include "foundation/sharedfile.h"
#include "ingangen.h"
#include "koppelingen.h"
#include "tests/support/rootmacht.h"

namespace {

namespace fs = std::filesystem;
using namespace koppelingen;

// One place, acted on 'map' (a folder reached through the link): what it
// gives back, "W" for done.
struct Plek {
  const char* waarom;
  std::function<std::string(const fs::path& map, const Scene& s)> doe;
  std::string geweigerd;  // what it gives for the colleague's link ("%s": the link's path)
};

std::string MetLink(std::string tekst, const std::string& link) {
  const auto p = tekst.find("%s");
  if (p != std::string::npos) tekst.replace(p, 2, link);
  return tekst;
}

TEST(LinkOnTheWay, AColleaguesLinkIsRefusedAndTheUsersOwnFollowed) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (!HasRootPowers()) GTEST_SKIP() << "only root can give a link to a colleague: " << WhyNoRootPowers();
  const std::string linkTekst =
      "De koppeling (symbolische link) %s (eigenaar: nummer 4242) wordt niet gevolgd: een andere gebruiker kan die "
      "daar hebben neergezet of vervangen. Er is niets gemaakt of gewijzigd. Verwijder de koppeling of kies een "
      "andere naam.";
  const Plek plekken[] = {
      {"a copy with its dates",
       [](const fs::path& map, const Scene& s) {
         const fs::path bron = s.dir.path() / "bron.chm";
         std::string fout;
         return CopyFileWithDate(bron.string(), (map / "hulp.chm").string(), false, fout) ? std::string("W")
                                                                                          : "R" + fout;
       },
       "R"},
      {"the lock beside a settings file",
       [](const fs::path& map, const Scene&) {
         TTermijn termijn;
         const TVasteSlot slot((map / "Morvane.ini.lock").string(), 0600, TEigendom::AlleenEigen, termijn);
         return slot.stand() == TVasteSlot::Stand::Vast ? std::string("W") : "R" + slot.melding();
       },
       "R" + linkTekst},
      {"whether a settings file may be written",
       [](const fs::path& map, const Scene&) {
         return wtAlg32::CanWriteToIniFile((map / "Morvane.ini").string()) ? std::string("W") : std::string("R");
       },
       "R"},
  };
  for (const Plek& p : plekken) {
    for (const bool vanCollega : {true, false}) {
      SCOPED_TRACE(std::string(p.waarom) + (vanCollega ? ": a colleague's link in a sticky folder"
                                                       : ": the user's own link in the user's home"));
      Scene s(01777);
      const fs::path bron = s.dir.path() / "bron.chm";
      Schrijf(bron, "hulptekst");
      ::chmod(bron.c_str(), 0644);
      const struct timespec oud[2] = {{1600000000, 0}, {1600000000, 0}};
      ::utimensat(AT_FDCWD, bron.c_str(), oud, 0);
      // The link leads to the user's own folder in either case.
      const fs::path doel = s.thuis / "Instellingen";
      Map(doel, kGebruiker, kGebruikerGroep, 0700);
      const fs::path link = (vanCollega ? s.kantoor : s.thuis) / "Morvane";
      Koppeling(link, doel, vanCollega ? kCollega : kGebruiker);
      const TKindUitkomst uit = InKind([&] { return p.doe(link, s); }, 20, true);
      ASSERT_TRUE(uit.beeindigd) << uit.tekst;
      if (vanCollega) {
        EXPECT_EQ(uit.tekst.substr(0, 1), "R") << uit.tekst;
        if (p.geweigerd.size() > 1) {
          EXPECT_EQ(uit.tekst, MetLink(p.geweigerd, link.string()));
        }
        // A refusal with words names the link (the question whether a file
        // may be written has only its answer).
        if (uit.tekst.size() > 1) {
          EXPECT_NE(uit.tekst.find(link.string()), std::string::npos) << uit.tekst;
        }
        EXPECT_EQ(Ingangen(doel), 0u) << "made something where the colleague's link points";
      } else {
        EXPECT_EQ(uit.tekst, "W");
      }
      EXPECT_TRUE(IsKoppelingNaar(link, doel));
      EXPECT_EQ(Lees(s.geheim), "geheim van de gebruiker");
    }
  }
}

// The copy's dates are set on the new file before it takes the name: the
// copy keeps them, and a link of the user's own at the name keeps its
// target's bytes as copied, the link itself left a link.
TEST(LinkOnTheWay, ACopyKeepsItsDatesThroughTheUsersOwnLink) {
  TempDir tmp;
  const fs::path bron = tmp.path() / "bron.chm", echt = tmp.path() / "echt.chm", link = tmp.path() / "hulp.chm";
  Schrijf(bron, "hulptekst");
  Schrijf(echt, "oud");
  fs::create_symlink(echt, link);
  const struct timespec oud[2] = {{1600000000, 5}, {1600000000, 123456789}};
  ASSERT_EQ(::utimensat(AT_FDCWD, bron.c_str(), oud, 0), 0);
  std::string fout;
  ASSERT_TRUE(CopyFileWithDate(bron.string(), link.string(), false, fout)) << fout;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Lees(echt), "hulptekst");
  struct stat st {};
  ASSERT_EQ(::stat(echt.c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1600000000);
  EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
}

}  // namespace
