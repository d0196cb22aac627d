#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <signal.h>
#include <sys/wait.h>

#include "foundation/inifiles.h"
#include "foundation/logfile.h"
#include "foundation/names.h"
#include "foundation/shellfolders.h"
#include "platform/messages.h"
#include "as_other_user.h"
#include "ingangen.h"
#include "koppelingen.h"
#include "xdg_omgeving.h"

namespace {

class SettingsFolderTest : public ::testing::Test {
 protected:
  XdgOmgeving omg;
  std::string netwerk() {
    omg.map("share");
    return omg.tmp.file("share/MorvaneNetwerk.ini");
  }
  std::string programmaIni() { return omg.tmp.file("bin/boedix2021.ini"); }
};

TEST_F(SettingsFolderTest, ShellFoldersComeFromTheXdgFolders) {
  EXPECT_EQ(ZylSHFolder::GetFolderPath(28), omg.tmp.file("data"));
  EXPECT_EQ(ZylSHFolder::GetFolderPath(26), omg.tmp.file("config"));
  EXPECT_EQ(ZylSHFolder::GetFolderPath(5), omg.tmp.file("docs"));
  EXPECT_EQ(ZylSHFolder::GetFolderPath(16), omg.tmp.file("desktop"));
  EXPECT_EQ(ZylSHFolder::GetFolderPath(35), omg.tmp.file("etc-xdg"));
  EXPECT_EQ(ZylSHFolder::GetFolderPath(99), "");
  std::string buf = "x";
  EXPECT_EQ(ZylSHFolder::SHGetFolderPath(nullptr, 99, nullptr, 0, buf), ZylSHFolder::E_NOTIMPL);

  // Without the variables: the XDG defaults below HOME.
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_DOCUMENTS_DIR");
  EXPECT_EQ(ZylSHFolder::GetFolderPath(28), omg.tmp.file("home") + "/.local/share");
  EXPECT_EQ(ZylSHFolder::GetFolderPath(26), omg.tmp.file("home") + "/.config");
  EXPECT_EQ(ZylSHFolder::GetFolderPath(5), omg.tmp.file("home") + "/Documents");
  XdgOmgeving::schrijf(omg.tmp.file("home/.config/user-dirs.dirs"),
                       "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Mijn documenten\"\n");
  EXPECT_EQ(ZylSHFolder::GetFolderPath(5), omg.tmp.file("home") + "/Mijn documenten");
}

TEST_F(SettingsFolderTest, WithoutNetworkIniTheSettingsFolderIsLocal) {
  EXPECT_EQ(wtAlg32::GetInstellingenDir(), omg.tmp.file("data") + "/Morvane/Instellingen/");
  EXPECT_EQ(wtAlg32::GetMorvaneNetwerkIniNaam(), "");
  EXPECT_EQ(wtAlg32::InstellingenCSIDL(), 28);
  EXPECT_EQ(wtAlg32::GetHelpDir(), omg.tmp.file("data") + "/Morvane/Help/");
  EXPECT_EQ(wtAlg32::GetLokaleIniNaam(), omg.tmp.file("data") + "/Morvane/Instellingen/MorvaneLokaal.ini");
  EXPECT_EQ(wtAlg32::GetAlleGebruikersIniNaam(), omg.tmp.file("etc-xdg") + "/Morvane/Morvane.ini");
  EXPECT_EQ(wtAlg32::GetWindowsIniNaam(), omg.tmp.file("config") + "/Morvane.ini");
  EXPECT_EQ(wtAlg32::GetProgrammaIniNaam(), programmaIni());
  EXPECT_EQ(wtAlg32::GetMijnDocumentenDir(), omg.tmp.file("docs") + "/");
  EXPECT_EQ(wtAlg32::GetBureaubladDir(), omg.tmp.file("desktop") + "/");
  // The search wrote nothing anywhere.
  EXPECT_FALSE(std::filesystem::exists(programmaIni()));
  EXPECT_FALSE(std::filesystem::exists(omg.tmp.path() / "config/Morvane.ini"));
}

TEST_F(SettingsFolderTest, NetworkIniChoosesTheSettingsFolder) {
  struct Geval {
    const char* csidl;
    std::string map;
  } gevallen[] = {
      {"26", "config"}, {"5", "docs"}, {"28", "data"}, {"27", "data"}, {"geen getal", "data"}};
  for (const auto& g : gevallen) {
    wtAlg32::test_hooks::HerstelInstellingen();
    XdgOmgeving::schrijf(netwerk(), std::string("[Algemeen]\nCSIDL=") + g.csidl + "\n");
    XdgOmgeving::schrijf(programmaIni(), "[Algemeen]\nMorvaneNetwerk.ini=" + netwerk() + "\n");
    EXPECT_EQ(wtAlg32::GetInstellingenDir(), omg.tmp.file(g.map) + "/Morvane/Instellingen/") << g.csidl;
    EXPECT_EQ(wtAlg32::GetMorvaneNetwerkIniNaam(), netwerk());
  }
}

TEST_F(SettingsFolderTest, NameFromTheProgramIniIsCopiedToTheOtherFiles) {
  XdgOmgeving::schrijf(netwerk(), "[Algemeen]\nCSIDL=26\n");
  XdgOmgeving::schrijf(programmaIni(), "[Algemeen]\nMorvaneNetwerk.ini=" + netwerk() + "\n");
  const std::string alle = omg.tmp.file("etc-xdg/Morvane/Morvane.ini");
  XdgOmgeving::schrijf(alle, "[Algemeen]\nMorvaneNetwerk.ini=" + netwerk() + "\nx=1\n");
  const auto alleVoor = std::filesystem::last_write_time(alle);
  omg.map("config/Morvane/Instellingen");  // only existing folders get a copy

  EXPECT_EQ(wtAlg32::GetMorvaneNetwerkIniNaam(), netwerk());
  // The per-user file in the roaming folder (CSIDL 26) and "Morvane.ini" got the name ...
  const std::string lokaal = omg.tmp.file("config/Morvane/Instellingen/MorvaneLokaal.ini");
  ASSERT_TRUE(std::filesystem::exists(lokaal));
  EXPECT_EQ(TIniFile(lokaal).ReadString("Algemeen", "MorvaneNetwerk.ini", ""), netwerk());
  EXPECT_EQ(TIniFile("Morvane.ini").ReadString("Algemeen", "MorvaneNetwerk.ini", ""), netwerk());
  // ... the all-users file already held it and was left alone.
  EXPECT_EQ(std::filesystem::last_write_time(alle), alleVoor);
}

TEST_F(SettingsFolderTest, NameFoundInTheLowerFilesIsWrittenToTheProgramIni) {
  const std::string kandidaten[] = {omg.tmp.file("data/Morvane/Instellingen/MorvaneLokaal.ini"),
                                    omg.tmp.file("etc-xdg/Morvane/Morvane.ini"),
                                    omg.tmp.file("config/Morvane.ini")};
  XdgOmgeving::schrijf(netwerk(), "[Algemeen]\nCSIDL=5\n");
  for (const auto& k : kandidaten) {
    wtAlg32::test_hooks::HerstelInstellingen();
    std::filesystem::remove(programmaIni());
    // An earlier file naming a missing network file does not win.
    for (const auto& ander : kandidaten) std::filesystem::remove(ander);
    XdgOmgeving::schrijf(kandidaten[0], "[Algemeen]\nMorvaneNetwerk.ini=" + omg.tmp.file("weg.ini") + "\n");
    XdgOmgeving::schrijf(k, "[Algemeen]\nMorvaneNetwerk.ini=" + netwerk() + "\n");
    EXPECT_EQ(wtAlg32::GetMorvaneNetwerkIniNaam(), netwerk()) << k;
    EXPECT_EQ(wtAlg32::InstellingenCSIDL(), 5);
    EXPECT_EQ(TIniFile(programmaIni()).ReadString("Algemeen", "MorvaneNetwerk.ini", ""), netwerk());
  }
}

TEST_F(SettingsFolderTest, SettingTheNetworkIniNameCopiesItEverywhere) {
  TTermijn termijn;
  XdgOmgeving::schrijf(netwerk(), "[Algemeen]\nCSIDL=26\n");
  XdgOmgeving::schrijf(omg.tmp.file("etc-xdg/Morvane/Morvane.ini"), "[Algemeen]\n");
  EXPECT_EQ(wtAlg32::GetMorvaneNetwerkIniNaam(), "");
  omg.map("config/Morvane/Instellingen");
  wtAlg32::SetMorvaneNetwerkIniNaam(" " + netwerk(), termijn);
  EXPECT_EQ(wtAlg32::GetMorvaneNetwerkIniNaam(), netwerk());
  EXPECT_EQ(wtAlg32::InstellingenCSIDL(), 26);
  for (const std::string& f : {omg.tmp.file("config/Morvane/Instellingen/MorvaneLokaal.ini"),
                               omg.tmp.file("etc-xdg/Morvane/Morvane.ini"),
                               omg.tmp.file("config/Morvane.ini"), programmaIni()})
    EXPECT_EQ(TIniFile(f).ReadString("Algemeen", "MorvaneNetwerk.ini", ""), netwerk()) << f;
  // A name in a folder that cannot be made is not taken.
  wtAlg32::SetMorvaneNetwerkIniNaam(omg.tmp.file("bin/boedix2021/map/MorvaneNetwerk.ini"), termijn);
  EXPECT_EQ(wtAlg32::GetMorvaneNetwerkIniNaam(), netwerk());
}

TEST_F(SettingsFolderTest, ProgramSectionAndNewerCopies) {
  const std::string tuvrek = omg.tmp.file("bin/Tuvrek.bin");
  XdgOmgeving::schrijf(tuvrek, "");
  XdgOmgeving::schrijf(omg.tmp.file("config/Morvane.ini"),
                       "[Tuvrek]\nProgramma_naam=" + tuvrek + "\nVersie=3.2\n");
  std::string naam, versie;
  EXPECT_TRUE(wtAlg32::LeesTuvrekSectie(naam, versie));
  EXPECT_EQ(naam, tuvrek);
  EXPECT_EQ(versie, "3.2");
  EXPECT_EQ(wtAlg32::GetTuvrekIniNaam(), omg.tmp.file("bin/Tuvrek.ini"));
  EXPECT_FALSE(wtAlg32::LeesProgrammaSectie("Ander", naam, versie));

  const std::string bron = omg.tmp.file("bron/help.htm");
  XdgOmgeving::schrijf(bron, "<html>");
  std::string doel, fout;
  EXPECT_TRUE(wtAlg32::KopieerIndienNieuwer(bron, "", doel, fout)) << fout;
  EXPECT_EQ(doel, omg.tmp.file("data") + "/Morvane/Help/help.htm");
  EXPECT_EQ(XdgOmgeving::lees(doel), "<html>");
  EXPECT_FALSE(wtAlg32::IsNieuwer(bron, doel));
  EXPECT_TRUE(wtAlg32::IsNieuwer(bron, omg.tmp.file("nergens")));
  EXPECT_FALSE(wtAlg32::IsNieuwer(omg.tmp.file("nergens"), bron));
}

// The copy that tells whether it can be used: a copy that cannot be made
// (a read-only folder, a folder where the copy should be, no source) gives
// false, its reason and no copy name, and never a message box.
TEST_F(SettingsFolderTest, ACopyThatCannotBeMadeIsReportedToTheCaller) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  platform::ScopedRecordingMessages meldingen;
  const std::string bron = omg.tmp.file("bron/help.htm");
  XdgOmgeving::schrijf(bron, "<html>");
  std::string doel = "oud", fout = "oud";
  EXPECT_TRUE(wtAlg32::KopieerIndienNieuwer(bron, omg.tmp.file("lokaal"), doel, fout));
  EXPECT_EQ(doel, omg.tmp.file("lokaal") + "/help.htm");
  EXPECT_EQ(fout, "");
  EXPECT_EQ(XdgOmgeving::lees(doel), "<html>");

  EXPECT_FALSE(wtAlg32::KopieerIndienNieuwer(omg.tmp.file("nergens.htm"), "", doel, fout));
  EXPECT_EQ(doel, "");
  EXPECT_NE(fout, "");

  std::filesystem::create_directories(omg.tmp.file("bezet/help.htm"));
  EXPECT_FALSE(wtAlg32::KopieerIndienNieuwer(bron, omg.tmp.file("bezet"), doel, fout));
  EXPECT_EQ(doel, "");
  EXPECT_NE(fout, "");

  // A read-only folder, as a user without the rights to write in it (under
  // root the check runs as another user).
  const std::string alleenLezen = omg.map("alleenlezen");
  ::chmod(alleenLezen.c_str(), 0555);
  openForOtherUsers(omg.tmp.path());
  EXPECT_TRUE(asUserWithoutRights([&] {
    std::string d = "oud", f;
    return !wtAlg32::KopieerIndienNieuwer(bron, alleenLezen, d, f) && d.empty() &&
           f.find("help.htm") != std::string::npos;
  }));
  EXPECT_FALSE(std::filesystem::exists(alleenLezen + "/help.htm"));
  EXPECT_TRUE(meldingen.service.calls().empty());
}

// A test run keeps the program's own settings file in the run's own folder
// (beside its isolated home), never beside the test program in the build:
// another run of the same program, another entry of it running at the same
// time, or another user's run on a copy of the build would read it there
// first. The search for the network file writes the name it found there in
// passing.
TEST(ProgrammaIniVanDeRun, TheSearchWritesTheProgramsOwnSettingsInTheRunsFolder) {
  const std::string programma = ZylSHFolder::ProgrammaBestand();
  ASSERT_FALSE(programma.empty());
  const std::filesystem::path naastProgramma = StrTypes::ZonderExtensie(programma) + ".ini";
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  const std::filesystem::path verwacht =
      std::filesystem::path(home).parent_path() / "programma" / naastProgramma.filename();
  const std::string ini = wtAlg32::GetProgrammaIniNaam();
  // Stops before the search could write beside the program.
  ASSERT_EQ(ini, verwacht.string());
  std::error_code ec;
  const auto naastVoor = std::filesystem::last_write_time(naastProgramma, ec);
  const bool naastBestond = !ec;
  {
    std::optional<XdgOmgeving> omg(std::in_place);
    // The program file as it is, with the run's place for its settings.
    ZylSHFolder::test_hooks::ZetProgrammaBestand("");
    ZylSHFolder::test_hooks::ZetProgrammaIniMap(verwacht.parent_path().string());
    ASSERT_EQ(wtAlg32::GetProgrammaIniNaam(), ini);
    const std::string netwerk = omg->tmp.file("MorvaneNetwerk.ini");
    XdgOmgeving::schrijf(netwerk, "[Algemeen]\n");
    XdgOmgeving::schrijf(wtAlg32::GetLokaleIniNaam(), "[Algemeen]\nMorvaneNetwerk.ini=" + netwerk + "\n");
    wtAlg32::test_hooks::HerstelInstellingen();
    EXPECT_EQ(wtAlg32::GetMorvaneNetwerkIniNaam(), netwerk);
    EXPECT_EQ(TIniFile(ini).ReadString("Algemeen", "MorvaneNetwerk.ini", ""), netwerk);
  }
  // The next search of this run starts without it.
  std::filesystem::remove(ini, ec);
  EXPECT_EQ(std::filesystem::exists(naastProgramma), naastBestond) << naastProgramma;
  if (naastBestond) {
    EXPECT_EQ(std::filesystem::last_write_time(naastProgramma, ec), naastVoor) << naastProgramma;
  }
}

TEST_F(SettingsFolderTest, PersonalFolders) {
  EXPECT_TRUE(wtAlg32::IsPersoonlijkeMap(omg.tmp.file("docs/aangiften/")));
  EXPECT_TRUE(wtAlg32::IsPersoonlijkeMap(omg.tmp.file("desktop")));
  EXPECT_FALSE(wtAlg32::IsPersoonlijkeMap(omg.tmp.file("docsx")));
  EXPECT_FALSE(wtAlg32::IsPersoonlijkeMap(omg.tmp.file("kantoor")));
  EXPECT_FALSE(wtAlg32::IsPersoonlijkeMap(""));
  EXPECT_FALSE(wtAlg32::StaatOpBureaublad());
  ZylSHFolder::test_hooks::ZetProgrammaBestand(omg.tmp.file("desktop/boedix2021"));
  EXPECT_TRUE(wtAlg32::StaatOpBureaublad());
}

}  // namespace

namespace {
unsigned modeOf(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFFu;
}
}  // namespace

// A data folder whose name holds letters outside Windows-1252: the settings
// go into that very folder (not into a look-alike "?od?"), the folder is the
// user's own (0700) and the settings file and the log are readable by the
// user only.
TEST_F(SettingsFolderTest, FolderOutsideWindows1252IsUsedAsItIsAndKeptPrivate) {
  TTermijn termijn;
  const std::string data = omg.tmp.file("Łodź ş ő ğ");
  omg.zet("XDG_DATA_HOME", data);
  wtAlg32::test_hooks::HerstelInstellingen();
  EXPECT_EQ(wtAlg32::GetInstellingenDir(), data + "/Morvane/Instellingen/");
  {
    TMorvaneINI ini;
    ini.WriteString("Algemeen", "Proef", "ja", termijn);
  }
  wtAlg32::FoutMelding("Een regel voor het logbestand", true);
  const std::filesystem::path map = std::filesystem::path(data) / "Morvane" / "Instellingen";
  EXPECT_NE(XdgOmgeving::lees((map / "MorvaneLokaal.ini").string()).find("Proef=ja"), std::string::npos);
  EXPECT_EQ(modeOf(map), 0700u);
  EXPECT_EQ(modeOf(map / "MorvaneLokaal.ini"), 0600u);
  bool logGevonden = false;
  for (const auto& e : std::filesystem::directory_iterator(map)) {
    if (e.path().extension() != ".log") continue;
    logGevonden = true;
    EXPECT_EQ(modeOf(e.path()), 0600u) << e.path();
  }
  EXPECT_TRUE(logGevonden);
  // Nothing went to a folder named after the text form of the path.
  for (const auto& e : std::filesystem::directory_iterator(omg.tmp.path()))
    EXPECT_EQ(e.path().filename().string().find('?'), std::string::npos) << e.path();
}

// A settings folder that an earlier version made open to others is narrowed.
TEST_F(SettingsFolderTest, ExistingOpenSettingsFolderIsNarrowed) {
  const std::string map = wtAlg32::GetInstellingenDir();
  std::filesystem::create_directories(map);
  ::chmod(map.c_str(), 0755);
  TMorvaneINI ini;
  EXPECT_EQ(modeOf(map), 0700u);
}

// The settings folder is the user's own: with XDG_DATA_HOME in the office's
// group folder (2775), a colleague's link "Morvane" to a folder of theirs,
// or a colleague's own folder "Morvane" in its place, is refused: no
// settings file, log or folder is made there, and the box names the link
// or folder and its owner. Acted in by the ordinary user in a forked child.
TEST_F(SettingsFolderTest, AColleaguesLinkOrFolderInPlaceOfTheSettingsFolderIsRefusedAndNamed) {
  TTermijn termijn;
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  for (const bool koppeling : {true, false}) {
    SCOPED_TRACE(koppeling ? "a colleague's link" : "a colleague's folder");
    const std::filesystem::path kantoor = omg.tmp.path() / (koppeling ? "kantoor1" : "kantoor2");
    const std::filesystem::path collega = omg.tmp.path() / (koppeling ? "collega1" : "collega2");
    openForOtherUsers(omg.tmp.path());
    std::filesystem::create_directories(kantoor);
    ASSERT_EQ(::chown(kantoor.c_str(), 0, kGewoneGroep), 0);
    ASSERT_EQ(::chmod(kantoor.c_str(), 02775), 0);
    const std::filesystem::path morvane = kantoor / "Morvane";
    if (koppeling) {
      std::filesystem::create_directories(collega);
      ASSERT_EQ(::chown(collega.c_str(), 4242, 4242), 0);
      ASSERT_EQ(::chmod(collega.c_str(), 02777), 0);
      std::filesystem::create_directory_symlink(collega, morvane);
      ASSERT_EQ(::lchown(morvane.c_str(), 4242, 4242), 0);
    } else {
      std::filesystem::create_directories(morvane);
      ASSERT_EQ(::chown(morvane.c_str(), 4242, 4242), 0);
      ASSERT_EQ(::chmod(morvane.c_str(), 02777), 0);
    }
    omg.zet("XDG_DATA_HOME", kantoor.string());
    wtAlg32::test_hooks::HerstelInstellingen();
    const std::string genoemd = (koppeling ? "De koppeling (symbolische link) " + morvane.string() + " (eigenaar: nummer 4242)"
                                           : "De map " + morvane.string() + " is van een andere gebruiker (nummer 4242)");
    EXPECT_TRUE(asUserWithoutRights([&] {
      platform::ScopedRecordingMessages meldingen;
      {
        TMorvaneINI ini;
        ini.WriteString("Algemeen", "Proef", "ja", termijn);
      }
      wtAlg32::FoutMelding("Een regel voor het logbestand", true);
      bool goed = false;
      for (const auto& c : meldingen.service.calls()) {
        std::fprintf(stderr, "melding: %s\n", c.text.c_str());
        if (c.text.find(genoemd) != std::string::npos) goed = true;
      }
      return goed;
    }));
    EXPECT_TRUE(std::filesystem::is_empty(koppeling ? collega : morvane)) << "made in the colleague's folder";
    if (koppeling) {
      EXPECT_TRUE(std::filesystem::is_symlink(morvane));
    }
    wtAlg32::test_hooks::HerstelInstellingen();
  }
}

// After the start the settings folder is the user's own and in use: the
// settings file and the log are written there. Then a colleague, who may
// write in the office's group folder (2775) that holds the data folder,
// moves "Morvane" aside and puts a link of theirs in its place (to a folder
// of theirs with an "Instellingen" anyone may write in, or to a private
// folder of the user's with an "Instellingen"), or a folder of theirs with
// such an "Instellingen". The next setting written and the next line for
// the log are refused, each with a box that names the link or folder and
// its owner; nothing is made where it leads (neither file nor lock, nor at
// the end of the run); what the user set stays in use in the program; the
// user's own files keep what they had. Acted in by the ordinary user in a
// forked child; the colleague's swap is made by root in between.
TEST_F(SettingsFolderTest, AColleaguesLinkOrFolderPutInPlaceOfTheSettingsFolderAfterTheStartIsRefusedAtTheNextWrite) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  namespace fs = std::filesystem;
  enum Soort { KoppelingNaarCollega, KoppelingNaarEigen, MapVanCollega };
  const char* const waarom[] = {"a colleague's link to a folder of theirs", "a colleague's link to a folder of the user's",
                                "a colleague's folder"};
  for (const Soort soort : {KoppelingNaarCollega, KoppelingNaarEigen, MapVanCollega}) {
    SCOPED_TRACE(waarom[soort]);
    const bool koppeling = soort != MapVanCollega;
    openForOtherUsers(omg.tmp.path());
    const fs::path kantoor = omg.tmp.path() / ("kantoor" + std::to_string(soort));
    // Where the link points, or the colleague's folder in its place.
    const fs::path collega = koppeling ? omg.tmp.path() / ("doel" + std::to_string(soort)) : kantoor / "Morvane";
    const uid_t doelEigenaar = soort == KoppelingNaarEigen ? kGewoneGebruiker : 4242;
    fs::create_directories(kantoor);
    ASSERT_EQ(::chown(kantoor.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
    ASSERT_EQ(::chmod(kantoor.c_str(), 02775), 0);
    const fs::path morvane = kantoor / "Morvane", oud = kantoor / "Morvane.oud";
    omg.zet("XDG_DATA_HOME", kantoor.string());
    wtAlg32::test_hooks::HerstelInstellingen();
    // The colleague's swap, once the start is done.
    const auto verwissel = [&] {
      std::error_code ec;
      fs::rename(morvane, oud, ec);
      fs::create_directories(collega / "Instellingen", ec);
      for (const fs::path& p : {collega, collega / "Instellingen"}) {
        (void)::chown(p.c_str(), doelEigenaar, doelEigenaar == 4242 ? 4242 : kGewoneGroep);
        (void)::chmod(p.c_str(), doelEigenaar == 4242 ? 02777 : 0700);
      }
      if (koppeling) {
        fs::create_directory_symlink(collega, morvane, ec);
        (void)::lchown(morvane.c_str(), 4242, 4242);
      }
    };

    // The child says when the start is done (a byte on 'klaar'), and goes
    // on once the colleague's swap is made (a byte on 'verder'); both
    // bounded.
    int klaar[2], verder[2];
    ASSERT_EQ(::pipe(klaar), 0);
    ASSERT_EQ(::pipe(verder), 0);
    // The colleague is a process of its own, made before the user's child:
    // a child is forked only of a process with one thread.
    const pid_t collegaProces = ::fork();
    ASSERT_GE(collegaProces, 0);
    if (collegaProces == 0) {
      pollfd p{klaar[0], POLLIN, 0};
      char b = 0;
      if (::poll(&p, 1, kRuimeWachttijdMs) == 1 && ::read(klaar[0], &b, 1) == 1 && b == 's') verwissel();
      (void)::write(verder[1], "v", 1);
      ::_exit(0);
    }
    const TKindUitkomst kind = InKind(
        [&]() -> std::string {
          platform::ScopedRecordingMessages meldingen;
          TTermijn t;
          TMorvaneINI ini;
          ini.WriteString("Algemeen", "Proef", "eerste", t);
          wtAlg32::FoutMelding("Regel van de start", true);
          std::string uit;
          for (const auto& c : meldingen.service.calls()) uit += "bij de start: " + c.text + "\n";
          meldingen.service.clear();
          (void)::write(klaar[1], "s", 1);
          char b = 0;
          if (::read(verder[0], &b, 1) != 1) return uit + "GEEN VERDER";
          ini.WriteString("Algemeen", "Proef", "tweede", t);
          wtAlg32::FoutMelding("Regel na de wissel", true);
          uit += "in gebruik: " + ini.ReadString("Algemeen", "Proef", "") + "\n";
          // The end of the run tries what was kept once more: not there.
          SchrijfBewaardeInstellingen(t);
          for (const auto& c : meldingen.service.calls()) uit += "box: " + c.text + "\n--\n";
          return uit;
        },
        30, true);
    // Ended, not waited for: where the user's child never said that its
    // start was done, the colleague would wait out its bound.
    ::kill(collegaProces, SIGKILL);
    while (::waitpid(collegaProces, nullptr, 0) < 0 && errno == EINTR) {}
    for (int fd : {klaar[0], klaar[1], verder[0], verder[1]}) ::close(fd);
    ASSERT_TRUE(kind.beeindigd) << kind.code << kind.tekst;
    const std::string& t = kind.tekst;
    EXPECT_EQ(t.find("bij de start"), std::string::npos) << t;
    EXPECT_NE(t.find("in gebruik: tweede\n"), std::string::npos) << t;
    // The setting's box and the log's: each names the link or folder and
    // its owner.
    const std::string genoemd =
        koppeling ? "De koppeling (symbolische link) " + morvane.string() + " (eigenaar: nummer 4242)"
                  : "De map " + morvane.string() + " is van een andere gebruiker (nummer 4242)";
    const auto box = [&t](const std::string& begin) {
      const auto b = t.find("box: " + begin);
      return b == std::string::npos ? std::string() : t.substr(b, t.find("\n--\n", b) - b);
    };
    const std::string instelling = box("Kon de gewijzigde instelling niet schrijven naar instellingenbestand");
    EXPECT_NE(instelling.find(genoemd), std::string::npos) << t;
    const std::string log = box("Regel na de wissel");
    EXPECT_NE(log.find("Deze melding kon niet in het logbestand worden geschreven"), std::string::npos) << t;
    EXPECT_NE(log.find(genoemd), std::string::npos) << t;
    // Nothing made there; the user's own files as they were.
    EXPECT_EQ(fs::is_symlink(morvane), koppeling);
    EXPECT_TRUE(fs::is_empty(collega / "Instellingen")) << "made where the colleague's link or folder leads";
    EXPECT_EQ(koppelingen::Ingangen(collega), 1u);
    const std::string bestand = koppelingen::Lees(oud / "Instellingen" / "MorvaneLokaal.ini");
    EXPECT_NE(bestand.find("Proef=eerste"), std::string::npos) << bestand;
    std::string logtekst;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(oud / "Instellingen", ec))
      if (e.path().extension() == ".log") logtekst += koppelingen::Lees(e.path());
    EXPECT_NE(logtekst.find("Regel van de start"), std::string::npos) << logtekst;
    EXPECT_EQ(logtekst.find("Regel na de wissel"), std::string::npos) << logtekst;
    wtAlg32::test_hooks::HerstelInstellingen();
  }
}
