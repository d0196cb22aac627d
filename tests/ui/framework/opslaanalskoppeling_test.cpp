// Save As onto a name under which a colleague put a link (in the office's
// group folder, to a private file in the user's home): the save is refused
// with one box that names the link and its owner, and the private file and
// the link stay as they were. Acted in by the ordinary user in a forked
// child; the scene is set up as root.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "as_other_user.h"
#include "tests/ui/framework/fakes/bestandshoofd.h"

namespace {

TEST(SaveAsOntoALink, AColleaguesLinkIsRefusedNamingItAndItsTargetKeepsItsBytes) {
  TTermijn termijn;
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  fakes::BestandsWereld w;
  fakes::BestandsHoofd& h = w.Start();
  const std::string kantoor = w.xdg.map("kantoor"), thuis = w.xdg.map("thuis");
  openForOtherUsers(kantoor);
  // The settings, the log and the home are the user's.
  for (const auto& e : std::filesystem::recursive_directory_iterator(w.xdg.tmp.path()))
    ASSERT_EQ(::lchown(e.path().c_str(), kGewoneGebruiker, kGewoneGroep), 0) << e.path();
  ASSERT_EQ(::chown(kantoor.c_str(), 0, kGewoneGroep), 0);
  ASSERT_EQ(::chmod(kantoor.c_str(), 02775), 0);
  ASSERT_EQ(::chmod(thuis.c_str(), 0700), 0);
  const std::string geheim = thuis + "/geheim.txt";
  XdgOmgeving::schrijf(geheim, "geheim van de gebruiker");
  ASSERT_EQ(::chown(geheim.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
  ASSERT_EQ(::chmod(geheim.c_str(), 0600), 0);
  const std::string link = kantoor + "/Jansen.E21A";
  std::filesystem::create_symlink(geheim, link);
  ASSERT_EQ(::lchown(link.c_str(), 4242, kGewoneGroep), 0);
  fakes::Aangifte().inhoud = "van de gebruiker";
  GegevensGewijzigd = true;
  // The dialog asked whether to replace it; Ja. The refusal opens the
  // dialog again, which is cancelled.
  w.dialoog.antwoorden = {link, ""};
  EXPECT_TRUE(asUserWithoutRights([&] {
    w.meldingen.clear();
    const bool opgeslagen = h.OpslaanAls(termijn);
    std::vector<std::string> fouten;
    for (const auto& c : w.meldingen.calls())
      if (c.text.rfind("Fout bij het opslaan van ", 0) == 0) fouten.push_back(c.text);
    const bool goed = !opgeslagen && GegevensGewijzigd && fouten.size() == 1 &&
                      fouten[0] == "Fout bij het opslaan van " + link +
                                       "\n\rDeze koppeling (symbolische link) (eigenaar: nummer 4242) wordt niet "
                                       "gevolgd: een andere gebruiker kan die daar hebben neergezet of vervangen. Er "
                                       "is niets gemaakt of gewijzigd. Verwijder de koppeling of kies een andere "
                                       "naam.\r\nEr is niets opgeslagen. De aangifte blijft open met wat u hebt "
                                       "ingevoerd; sla haar zo nodig met Opslaan als onder een andere naam of in een "
                                       "andere map op.";
    if (!goed)
      for (const auto& c : w.meldingen.calls()) std::fprintf(stderr, "melding: %s\n", c.text.c_str());
    return goed;
  }));
  EXPECT_EQ(XdgOmgeving::lees(geheim), "geheim van de gebruiker");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::filesystem::read_symlink(link), geheim);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kantoor), {}), 1) << "something was made";
}

}  // namespace
