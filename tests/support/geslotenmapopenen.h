#pragma once
// An open dialog of the program, with a name typed behind a colleague's
// folder that keeps the user out (reached through the user's own link),
// and with a file in the user's own folder: the first is refused by the
// program's box naming that folder and its owner, the dialog stays (it is
// then cancelled), never Qt's "not found"; the second is chosen. As the
// ordinary user (bxlid1), in a forked child.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/collegamap.h"
#include "tests/support/getyptopenen.h"
#include "tests/support/ingangen.h"
#include "tests/support/tempdir.h"

// naam: the file behind the closed folder; eigenNaam and eigenInhoud: the
// user's own file. kies runs in the child: it opens the dialog, starting
// in the user's folder 'werk', with 'getypt' typed into it
// (GetyptInOpenDialoog), and gives back what that says.
inline void ControleerOpenenAchterGeslotenMap(
    const char* naam, const std::string& eigenNaam, const std::string& eigenInhoud,
    const std::function<std::string(const std::string& getypt, const std::string& werk)>& kies) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  openForOtherUsers(dir.path());
  const collegamap::TScene s =
      collegamap::Maak(std::filesystem::canonical(dir.path()), collegamap::Weg::Koppeling, {naam});
  if (!s.overslaan.empty()) GTEST_SKIP() << s.overslaan;
  s.Sluit(collegamap::Dicht::AclWeg);
  const std::string eigen = (s.werk / eigenNaam).string();
  std::ofstream(eigen, std::ios::binary) << eigenInhoud;
  const std::string achter = s.gebruikt + "/" + std::string(naam);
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
    const TKindUitkomst kind = InKind([&] { return kies(g.pad, s.werk.string()); }, 60, true);
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    EXPECT_EQ(kind.tekst, g.uitkomst);
  }
}
