// The help file's local copy: a help file on a network disk is copied to a
// local folder ("HelpDir" of section "Algemeen") and the copy is used; the
// user chooses that folder when none is local; a copy that cannot be made
// leaves the help file where it is, with a line in the log. The tests declare
// folders network disks through the drive-type routine's test hook.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/fileutils.h"
#include "foundation/logfile.h"
#include "tests/support/as_other_user.h"
#include "tests/ui/framework/fakes/bestandshoofd.h"
#include "ui/framework/dialogs/dirdlg.h"

namespace helpkopie_test {
namespace {

namespace fs = std::filesystem;
using fakes::BestandsHoofd;
using fakes::BestandsWereld;

// Every path under one of these folders lies on a network disk, every other
// path under the test's own folder on a local one (whatever disk holds the
// temporary folder).
struct NetwerkSchijven {
  NetwerkSchijven(std::string eigenMap, std::vector<std::string> mappen) {
    test_hooks::ZetDriveTypeBron([eigenMap, mappen](const std::string& pad) {
      for (const std::string& m : mappen)
        if (pad.rfind(m, 0) == 0) return static_cast<int>(DRIVE_REMOTE);
      return static_cast<int>(pad.rfind(eigenMap, 0) == 0 ? DRIVE_FIXED : DRIVE_UNKNOWN);
    });
  }
  ~NetwerkSchijven() { test_hooks::ZetDriveTypeBron(nullptr); }
};

// The folder chooser answers from a script: a folder (OK) or "" (Cancel);
// it records the folder it was opened with.
struct MapScript {
  std::deque<std::string> antwoorden;
  std::vector<std::string> geopendMet;
  std::vector<std::string> titels;
  MapScript() {
    ZylForms::ZetMapKiezer([this](const std::string& titel, std::string& map, const std::string&) {
      titels.push_back(titel);
      geopendMet.push_back(map);
      if (antwoorden.empty() || antwoorden.front().empty()) {
        if (!antwoorden.empty()) antwoorden.pop_front();
        return false;
      }
      map = antwoorden.front();
      antwoorden.pop_front();
      return true;
    });
  }
  ~MapScript() { ZylForms::ZetMapKiezer(nullptr); }
};

std::string Slash(const std::string& map) { return map.back() == '/' ? map : map + "/"; }

struct HelpWereld {
  BestandsWereld w;
  std::string bron = w.xdg.tmp.file("bin/Boedix2021.htm");
  NetwerkSchijven netwerk{w.xdg.tmp.path().string(), {w.xdg.tmp.file("bin"), w.xdg.tmp.file("netwerk")}};
  MapScript kiezer;

  HelpWereld() {
    XdgOmgeving::schrijf(bron, "<html>help</html>");
    fs::last_write_time(bron, fs::file_time_type::clock::now() - std::chrono::hours(24));
  }
  void Instelling(const std::string& sleutel, const std::string& waarde) {
    TTermijn termijn;
    TIniFile ini(w.lokaal());
    ini.WritePad("Algemeen", sleutel, waarde, termijn);
  }
  std::string Lees(const std::string& sleutel) {
    TIniFile ini(w.lokaal());
    return ini.ReadPad("Algemeen", sleutel, "<geen>");
  }
  std::string Log() {
    std::string naam;
    wtAlg32::GetLogBestandsNaam(naam);
    return fs::exists(naam) ? XdgOmgeving::lees(naam) : std::string();
  }
};

TEST(HelpKopie, ARemoteHelpFileIsCopiedToTheLocalFolderAndTheCopyIsUsed) {
  struct Geval {
    const char* naam;
    const char* helpDir;  // "" no key; "lokaal" an existing local folder; "ontbreekt" a folder that is not there
    bool naarHelpDir;     // else the default help folder
  };
  const Geval gevallen[] = {
      {"HelpDir local", "lokaal", true},
      {"no HelpDir", "", false},
      {"HelpDir missing", "ontbreekt", false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    HelpWereld h;
    const std::string lokaal = h.w.xdg.map("lokaal");
    if (std::string(g.helpDir) == "lokaal") h.Instelling("HelpDir", lokaal);
    if (std::string(g.helpDir) == "ontbreekt") h.Instelling("HelpDir", h.w.xdg.tmp.file("ontbreekt"));
    BestandsHoofd& hoofd = h.w.Start();
    const std::string map = g.naarHelpDir ? Slash(lokaal) : wtAlg32::GetHelpDir();
    EXPECT_EQ(hoofd.HelpBestand(), map + "Boedix2021.htm");
    EXPECT_EQ(XdgOmgeving::lees(map + "Boedix2021.htm"), "<html>help</html>");
    EXPECT_EQ(fs::last_write_time(map + "Boedix2021.htm"), fs::last_write_time(h.bron));
    EXPECT_TRUE(h.w.meldingen.calls().empty()) << h.w.Teksten()[0];
    EXPECT_TRUE(h.kiezer.titels.empty());
  }
}

// The copy is replaced only when the help file is newer.
TEST(HelpKopie, ACopyAtLeastAsNewIsKept) {
  struct Geval {
    const char* naam;
    int urenNaBron;  // the copy's age relative to the help file
    const char* inhoud;
  };
  const Geval gevallen[] = {{"older copy", -1, "<html>help</html>"}, {"newer copy", 1, "eigen kopie"}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    HelpWereld h;
    const std::string lokaal = h.w.xdg.map("lokaal");
    h.Instelling("HelpDir", lokaal);
    const std::string kopie = lokaal + "/Boedix2021.htm";
    XdgOmgeving::schrijf(kopie, "eigen kopie");
    fs::last_write_time(kopie, fs::last_write_time(h.bron) + std::chrono::hours(g.urenNaBron));
    BestandsHoofd& hoofd = h.w.Start();
    EXPECT_EQ(hoofd.HelpBestand(), kopie);
    EXPECT_EQ(XdgOmgeving::lees(kopie), g.inhoud);
  }
}

TEST(HelpKopie, ALocalHelpFileIsUsedWhereItIs) {
  TTermijn termijn;
  BestandsWereld w;
  NetwerkSchijven netwerk(w.xdg.tmp.path().string(), {w.xdg.tmp.file("netwerk")});
  TIniFile(w.lokaal()).WritePad("Algemeen", "HelpDir", w.xdg.map("lokaal"), termijn);
  BestandsHoofd& hoofd = w.Start();
  EXPECT_EQ(hoofd.HelpBestand(), w.xdg.tmp.file("bin/Boedix2021.htm"));
  EXPECT_FALSE(fs::exists(w.xdg.tmp.file("lokaal/Boedix2021.htm")));
}

// HelpDir on a network disk: the user is told and chooses a local folder;
// Cancel leaves the help file where it is.
TEST(HelpKopie, ANetworkHelpDirLetsTheUserChooseALocalFolder) {
  const std::string melding =
      "Om de help te kunnen raadplegen moet het helpbestand (Boedix2021.htm) \r\nop een lokale schijf staan. "
      "Selecteer in het volgende scherm een lokaal \r\nopslaggebied waarheen het helpbestand kan worden "
      "verplaatst. ";
  {
    HelpWereld h;
    h.Instelling("HelpDir", h.w.xdg.map("netwerk"));
    const std::string lokaal = h.w.xdg.map("lokaal");
    h.kiezer.antwoorden = {lokaal};
    BestandsHoofd& hoofd = h.w.Start();
    ASSERT_EQ(h.w.meldingen.calls().size(), 1u);
    EXPECT_EQ(h.w.meldingen.calls()[0].text, melding);
    EXPECT_EQ(h.w.meldingen.calls()[0].kind, platform::MsgKind::Information);
    ASSERT_EQ(h.kiezer.titels, std::vector<std::string>{"Lokaal opslaggebied helpbestand"});
    EXPECT_EQ(h.kiezer.geopendMet[0], Slash(h.w.xdg.tmp.file("netwerk")));
    EXPECT_EQ(hoofd.HelpBestand(), lokaal + "/Boedix2021.htm");
    EXPECT_EQ(XdgOmgeving::lees(lokaal + "/Boedix2021.htm"), "<html>help</html>");
    EXPECT_EQ(Slash(h.Lees("HelpDir")), Slash(lokaal));
    EXPECT_EQ(h.Lees("IgnoreNetwerkHelp"), "<geen>");
  }
  {
    HelpWereld h;
    h.Instelling("HelpDir", h.w.xdg.map("netwerk"));
    h.kiezer.antwoorden = {""};
    BestandsHoofd& hoofd = h.w.Start();
    EXPECT_EQ(h.w.Teksten(), std::vector<std::string>{melding});
    EXPECT_EQ(hoofd.HelpBestand(), h.bron);
    EXPECT_FALSE(fs::exists(h.w.xdg.tmp.file("netwerk/Boedix2021.htm")));
  }
}

// With IgnoreNetwerkHelp the user accepted a folder on a network disk: the
// copy goes there without a question.
TEST(HelpKopie, IgnoreNetwerkHelpAcceptsTheNetworkFolder) {
  TTermijn termijn;
  HelpWereld h;
  const std::string netwerk = h.w.xdg.map("netwerk");
  h.Instelling("HelpDir", netwerk);
  TIniFile(h.w.lokaal()).WriteBool("Algemeen", "IgnoreNetwerkHelp", true, termijn);
  BestandsHoofd& hoofd = h.w.Start();
  EXPECT_TRUE(h.w.meldingen.calls().empty());
  EXPECT_TRUE(h.kiezer.titels.empty());
  EXPECT_EQ(hoofd.HelpBestand(), netwerk + "/Boedix2021.htm");
  EXPECT_EQ(XdgOmgeving::lees(netwerk + "/Boedix2021.htm"), "<html>help</html>");
}

// A network folder chosen: the question; No opens the chooser again with the
// folder last chosen, Yes keeps it and sets IgnoreNetwerkHelp. The default
// help folder is not stored as HelpDir.
TEST(KiesLokaleHelpMap, ANetworkFolderIsUsedOnlyWhenConfirmed) {
  TTermijn termijn;
  HelpWereld h;
  BestandsHoofd& hoofd = h.w.Start();
  const std::string netwerk = h.w.xdg.map("netwerk");
  h.w.meldingen.clear();
  h.kiezer.antwoorden = {netwerk, netwerk};
  h.w.meldingen.answer(platform::mrNo);
  h.w.meldingen.answer(platform::mrYes);
  std::string map;
  ASSERT_TRUE(hoofd.KiesLokaleHelpMap(map, termijn));
  EXPECT_EQ(map, netwerk);
  ASSERT_EQ(h.kiezer.geopendMet.size(), 2u);
  EXPECT_EQ(h.kiezer.geopendMet[0], wtAlg32::GetHelpDir());
  EXPECT_EQ(h.kiezer.geopendMet[1], netwerk);
  const auto vragen = h.w.meldingen.calls();
  ASSERT_EQ(vragen.size(), 2u);
  EXPECT_EQ(vragen[0].text,
            "Het gekozen opslaggebied bevindt zich niet op een lokale schijf. \r\n(" + netwerk +
                ")\r\nDe help kan dan alleen worden gebruikt in combinatie met een \r\nspeciale systeeminstelling. "
                "Wil u dit opslaggebied gebruiken? ");
  EXPECT_EQ(vragen[0].kind, platform::MsgKind::Confirmation);
  EXPECT_EQ(vragen[0].buttons, static_cast<unsigned>(platform::mbYesNo));
  EXPECT_EQ(h.Lees("IgnoreNetwerkHelp"), "1");
  EXPECT_EQ(Slash(h.Lees("HelpDir")), Slash(netwerk));

  // A local folder afterwards removes the acceptance; the default help
  // folder removes HelpDir.
  h.w.meldingen.clear();
  h.kiezer.antwoorden = {wtAlg32::GetHelpDir()};
  ASSERT_TRUE(hoofd.KiesLokaleHelpMap(map, termijn));
  EXPECT_TRUE(h.w.meldingen.calls().empty());
  EXPECT_EQ(h.kiezer.geopendMet.back(), Slash(netwerk));
  EXPECT_EQ(h.Lees("IgnoreNetwerkHelp"), "<geen>");
  EXPECT_EQ(h.Lees("HelpDir"), "<geen>");

  // Cancel changes nothing.
  h.Instelling("HelpDir", netwerk);
  h.kiezer.antwoorden = {""};
  EXPECT_FALSE(hoofd.KiesLokaleHelpMap(map, termijn));
  EXPECT_EQ(Slash(h.Lees("HelpDir")), Slash(netwerk));

  // Nor does a network folder refused at the question and the chooser then
  // cancelled: the acceptance given before stays (the settings change only
  // once the last question is answered).
  TIniFile(h.w.lokaal()).WriteBool("Algemeen", "IgnoreNetwerkHelp", true, termijn);
  h.w.meldingen.clear();
  h.kiezer.antwoorden = {netwerk, ""};
  h.w.meldingen.answer(platform::mrNo);
  EXPECT_FALSE(hoofd.KiesLokaleHelpMap(map, termijn));
  EXPECT_EQ(h.w.meldingen.calls().size(), 1u);
  EXPECT_EQ(h.Lees("IgnoreNetwerkHelp"), "1");
  EXPECT_EQ(Slash(h.Lees("HelpDir")), Slash(netwerk));
}

// A copy that cannot be made (here a folder stands where the copy should
// go, older or newer than the help file) leaves the help file where it is:
// help stays available, the log says why and no box interrupts the start.
TEST(HelpKopie, AFailedCopyUsesTheHelpFileWhereItIs) {
  for (const int urenNaBron : {-1, 1}) {
    SCOPED_TRACE(urenNaBron);
    HelpWereld h;
    const std::string lokaal = h.w.xdg.map("lokaal");
    const std::string blokkade = lokaal + "/Boedix2021.htm";
    fs::create_directories(blokkade);
    fs::last_write_time(blokkade, fs::last_write_time(h.bron) + std::chrono::hours(urenNaBron));
    h.Instelling("HelpDir", lokaal);
    BestandsHoofd& hoofd = h.w.Start();
    EXPECT_EQ(hoofd.HelpBestand(), h.bron);
    EXPECT_TRUE(h.w.meldingen.calls().empty()) << h.w.Teksten()[0];
    EXPECT_TRUE(fs::is_directory(blokkade));
    const std::string log = h.Log();
    EXPECT_NE(log.find("Het helpbestand kon niet naar de lokale map"), std::string::npos) << log;
    EXPECT_NE(log.find("wordt gebruikt waar het staat"), std::string::npos) << log;
  }
}

// A read-only HelpDir, as a user without the rights to write in it (under
// root the check runs as another user, who may read the settings and write
// the log): the help file is used where it is and the log says why.
TEST(HelpKopie, AReadOnlyHelpDirUsesTheHelpFileWhereItIs) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  HelpWereld h;
  const std::string lokaal = h.w.xdg.map("lokaal");
  h.Instelling("HelpDir", lokaal);
  BestandsHoofd& hoofd = h.w.Start();
  ASSERT_EQ(hoofd.HelpBestand(), lokaal + "/Boedix2021.htm");
  fs::remove(lokaal + "/Boedix2021.htm");
  fs::permissions(lokaal, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  std::string log;
  wtAlg32::GetLogBestandsNaam(log);
  openForOtherUsers(h.w.xdg.tmp.path());
  openForOtherUsers(fs::path(h.w.lokaal()).parent_path());
  openForOtherUsers(fs::path(log).parent_path());
  fs::permissions(h.w.lokaal(), fs::perms::others_read, fs::perm_options::add);
  fs::permissions(fs::path(log).parent_path(), fs::perms::others_all, fs::perm_options::add);
  h.w.meldingen.clear();
  EXPECT_TRUE(asUserWithoutRights([&] {
    // The setting is read as it is stored, or the test means nothing.
    if (Slash(hoofd.GetIniBestand().ReadDirectory("Algemeen", "HelpDir")) != Slash(lokaal)) return false;
    hoofd.SetHelpBestand();
    return hoofd.HelpBestand() == h.bron && h.w.meldingen.calls().empty();
  }));
  EXPECT_FALSE(fs::exists(lokaal + "/Boedix2021.htm"));
  EXPECT_NE(h.Log().find("Het helpbestand kon niet naar de lokale map"), std::string::npos) << h.Log();
}

}  // namespace
}  // namespace helpkopie_test
