// The system's file chooser (wtAlg32::KiesBestand) with a name typed behind
// a colleague's folder that keeps the user out: the program's box names
// that folder and its owner and the dialog stays; never Qt's "not found".
// A file the user may reach is chosen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/gui/qtsysteemdiensten.h"
#include "tests/support/collegamap.h"
#include "tests/support/getyptopenen.h"
#include "tests/support/ingangen.h"
#include "tests/support/tempdir.h"

namespace {

TEST(QtBestandsKeuze, ANameTypedBehindAFolderThatKeepsTheUserOutIsRefusedByThatFolder) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  openForOtherUsers(dir.path());
  const collegamap::TScene s =
      collegamap::Maak(std::filesystem::canonical(dir.path()), collegamap::Weg::Koppeling, {"Kant2021"});
  if (!s.overslaan.empty()) GTEST_SKIP() << s.overslaan;
  s.Sluit(collegamap::Dicht::AclWeg);
  const std::string eigen = (s.werk / "Eigen2021").string();
  std::ofstream(eigen, std::ios::binary) << "eigen";
  const std::string achter = s.gebruikt + "/Kant2021";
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
          wtAlg32::QtSysteemDiensten diensten;
          wtAlg32::BestandsKeuze keuze;
          keuze.filter = "Kantoorbestand|*";
          keuze.beginMap = s.werk.string();
          return GetyptInOpenDialoog(g.pad, [&] {
            std::string gekozen;
            return diensten.kiesBestand(keuze, gekozen) ? gekozen : std::string();
          });
        },
        60, true);
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    EXPECT_EQ(kind.tekst, g.uitkomst);
  }
}

}  // namespace
