/*
 * Puts the office's settings file in place in four ways and, for each, builds the settings object
 * and the document register on the same temporary environment. Both are held to one expected
 * outcome: the value, the path, the document and its title are all found, or none of them is. The
 * message recorder then shows whether a refusal was reported.
 */
#include "ui/screens/reference/core/documentregister.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "foundation/inifiles.h"
#include "foundation/settingsfolder.h"
#include "platform/messages.h"
#include "tests/foundation/xdg_omgeving.h"

namespace {

namespace fs = std::filesystem;

// The register and the settings take the all-users "Morvane.ini" by one
// decision: the administrator's link in a folder only the administrator
// may change leads both to the office's file; what lies under the name in
// a folder others may write in is taken by neither.
TEST(DocumentRegister, FindsTheAllUsersFileWhereTheSettingsFindIt) {
  XdgOmgeving omg;
  const fs::path alle = omg.tmp.path() / "etc-xdg" / "Morvane" / "Morvane.ini";
  // This has to stop the test when the path lies elsewhere, because the loop below removes the
  // file's whole parent folder.
  ASSERT_EQ(wtAlg32::GetAlleGebruikersIniNaam(), alle.string());
  const std::string kantoor = omg.tmp.file("share/Kantoor.ini");
  XdgOmgeving::schrijf(kantoor, "[ERF2021]\r\nTitel=Erfrecht\r\nDatabestand=" + omg.tmp.file("erf.pdf") + "\r\n"
                                "[S]\r\nA=kantoor\r\n");
  XdgOmgeving::schrijf(omg.tmp.file("erf.pdf"), "%PDF-1.4\n");
  enum class Plaats { Bestand, Koppeling, KoppelingNaarNiets };
  struct Geval {
    const char* waarom;
    Plaats plaats;
    mode_t mapModus;
    bool gevonden;
  };
  const Geval gevallen[] = {
      {"the file itself", Plaats::Bestand, 0755, true},
      {"the administrator's link in a folder only its owner may change", Plaats::Koppeling, 0755, true},
      {"a link to nothing", Plaats::KoppelingNaarNiets, 0755, false},
      {"a link in a folder others may write in", Plaats::Koppeling, 0777, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // Each case begins with reset settings and an empty folder, so that neither a file nor a link
    // of the case before it can decide the result.
    wtAlg32::test_hooks::HerstelInstellingen();
    fs::remove_all(alle.parent_path());
    fs::create_directories(alle.parent_path());
    // The mode is set separately because folder creation is subject to the umask, which would
    // usually take the write bits for others out of 0777.
    ASSERT_EQ(::chmod(alle.parent_path().c_str(), g.mapModus), 0);
    if (g.plaats == Plaats::Bestand) fs::copy_file(kantoor, alle);
    if (g.plaats == Plaats::Koppeling) fs::create_symlink(kantoor, alle);
    if (g.plaats == Plaats::KoppelingNaarNiets) fs::create_symlink(omg.tmp.file("share/nergens.ini"), alle);
    // The recorder must exist before the two objects below, or a message given while they are
    // built would not be counted.
    platform::ScopedRecordingMessages meldingen;
    TMorvaneINI ini;
    const TDocumentRegister register_;
    EXPECT_EQ(ini.AlleGebruikersBestand() != nullptr, g.gevonden);
    EXPECT_EQ(ini.ReadString("S", "A", "geen"), g.gevonden ? "kantoor" : "geen");
    // The register reports the name in the settings folder, also when that name is a link: not the
    // path of Kantoor.ini to which it leads.
    EXPECT_EQ(register_.Bestand(), g.gevonden ? alle.string() : std::string());
    EXPECT_EQ(register_.DocumentAvailable("ERF2021"), g.gevonden);
    EXPECT_EQ(register_.ReadDocumentEntry("ERF2021").Titel, g.gevonden ? "Erfrecht" : "");
    // Not taken: said once, for both.
    std::size_t gezegd = 0;
    for (const auto& c : meldingen.service.calls())
      if (c.text.find("Het instellingenbestand voor alle gebruikers wordt niet gebruikt.") != std::string::npos) ++gezegd;
    EXPECT_EQ(gezegd, g.gevonden ? 0u : 1u);
  }
}

}  // namespace
