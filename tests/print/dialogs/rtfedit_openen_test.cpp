// The editor's Openen with a name typed into its file dialog behind a
// colleague's folder that keeps the user out: the program's box names that
// folder and its owner and the dialog stays; never Qt's "not found". A file
// the user may reach is chosen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "print/dialogs/rtfedit.h"
#include "tests/support/collegamap.h"
#include "tests/support/getyptopenen.h"
#include "tests/support/ingangen.h"
#include "tests/support/tempdir.h"

namespace {

TEST(RtfEditOpenen, ANameTypedBehindAFolderThatKeepsTheUserOutIsRefusedByThatFolder) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  openForOtherUsers(dir.path());
  const collegamap::TScene s =
      collegamap::Maak(std::filesystem::canonical(dir.path()), collegamap::Weg::Koppeling, {"brief.rtf"});
  if (!s.overslaan.empty()) GTEST_SKIP() << s.overslaan;
  s.Sluit(collegamap::Dicht::AclWeg);
  const std::string eigen = (s.werk / "eigen.rtf").string();
  std::ofstream(eigen, std::ios::binary) << "{\\rtf1 eigen\\par}";
  const std::string achter = s.gebruikt + "/brief.rtf";
  struct Geval {
    const char* waarom;
    std::string pad;
    std::string uitkomst;
  };
  const Geval gevallen[] = {
      {"behind the closed folder", achter,
       "geannuleerd\nbox: Het bestand " + achter + " kan niet worden bereikt: " +
           s.MapWeigert(collegamap::Dicht::AclWeg) + "\n"},
      {"in the user's own folder", eigen, "gekozen " + eigen + "\n"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const TKindUitkomst kind = InKind(
        [&] {
          auto editor = std::make_unique<TRTFEdit>();
          return GetyptInOpenDialoog(g.pad, [&] { return editor->KiesOpenBestand(s.werk.string()); });
        },
        60, true);
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    EXPECT_EQ(kind.tekst, g.uitkomst);
  }
}

}  // namespace
