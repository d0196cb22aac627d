#include <gtest/gtest.h>
#include <cstdio>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/fileutils.h"
#include "foundation/sharedfile.h"
#include "foundation/storageareas.h"
#include "platform/codec1252.h"
#include "platform/messages.h"
#include "xdg_omgeving.h"
#include "as_other_user.h"
#include "slotvananderen.h"
#include "tests/support/test_accounts.h"

namespace fs = std::filesystem;
using namespace platform::literals;

namespace {

TEST(EnsureDirTest, MakesTheFolderAndLeavesNothingBehind) {
  TTermijn termijn;
  TempDir tmp;
  const std::string map = tmp.file("a/b/c");
  std::string fout = "oud";
  EXPECT_TRUE(EnsureDir(map, fout, termijn));
  EXPECT_TRUE(fs::is_directory(map));
  EXPECT_TRUE(fs::is_empty(map));
  // A user's file named like a test file is never touched.
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(EnsureDir(map, fout, termijn));
  EXPECT_TRUE(fs::is_empty(map));

  EXPECT_FALSE(EnsureDir("", fout, termijn));
  EXPECT_TRUE(EnsureDirOk(tmp.file("a"), termijn));
}

// On a file system without unnamed files the test file has a name: a check
// that is killed between making and removing it leaves it, and the next
// check removes it. Files of a running program and of the user stay.
TEST(EnsureDirTest, TheNamedTestFileOfAKilledCheckGoesAtTheNextCheck) {
  TTermijn termijn;
  TempDir tmp;
  const std::string map = tmp.file("afdrukken");
  fs::create_directories(map);
  foundation_test::ZetProefMetNaam(true);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    std::string f;
    for (;;) EnsureDir(map, f, termijn);
  }
  // Killed while it checks, over and over: now and then between the two steps.
  bool achtergelaten = false;
  for (int i = 0; i < 2000 && !achtergelaten; ++i) {
    ::usleep(200);
    achtergelaten = !fs::is_empty(map);
  }
  ::kill(kind, SIGKILL);
  ::waitpid(kind, nullptr, 0);
  const std::string levend = ".Boedix2021-schrijftest-" + std::to_string(::getpid()) + "-1.tmp";
  XdgOmgeving::schrijf(map + "/" + levend, "");
  XdgOmgeving::schrijf(map + "/test17.txt", "van de gebruiker");
  XdgOmgeving::schrijf(map + "/.Boedix2021-schrijftest-notities", "van de gebruiker");
  std::string fout;
  EXPECT_TRUE(EnsureDir(map, fout, termijn)) << fout;
  foundation_test::ZetProefMetNaam(false);
  std::set<std::string> namen;
  for (const auto& e : fs::directory_iterator(map)) namen.insert(e.path().filename().string());
  EXPECT_EQ(namen, (std::set<std::string>{levend, "test17.txt", ".Boedix2021-schrijftest-notities"}));
}

// The named test file is removed only as the file the check made: should
// another program (in a folder the office shares) put its own file under
// that name before the removal, its file stays.
TEST(EnsureDirTest, TheNamedTestFileGoesOnlyAsTheFileTheCheckMade) {
  TTermijn termijn;
  TempDir tmp;
  const std::string map = tmp.file("gedeeld");
  fs::create_directories(map);
  foundation_test::ZetProefMetNaam(true);
  std::string vervangen;
  test_hooks::ZetVoorVerwijderen([&] {
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(map)) namen.push_back(e.path().string());
    for (const std::string& naam : namen) {
      vervangen = naam;
      XdgOmgeving::schrijf(map + "/nieuw", "van een ander programma");
      fs::rename(map + "/nieuw", vervangen);
    }
  });
  std::string fout;
  EXPECT_TRUE(EnsureDir(map, fout, termijn)) << fout;
  test_hooks::ZetVoorVerwijderen({});
  foundation_test::ZetProefMetNaam(false);
  ASSERT_FALSE(vervangen.empty());
  EXPECT_EQ(fs::path(vervangen).filename().string().rfind(".Boedix2021-schrijftest-", 0), 0u) << vervangen;
  std::ifstream in(vervangen, std::ios::binary);
  std::stringstream inhoud;
  inhoud << in.rdbuf();
  EXPECT_EQ(inhoud.str(), "van een ander programma");
}

// Test files that killed programs left, in a folder another user holds
// locked: each removal needs the folder's lock, but the check waits at most
// the bound of one wait on others in all (about 2 s; 3 s leaves room for a
// busy machine), however many there are; they go once the lock is free.
TEST(EnsureDirTest, LeftTestFilesInAFolderAnotherHoldsCostOneBoundInAll) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  TempDir tmp;
  const TAndermansSlot* rij = AndermansSlot(TSlotGebied::Instellingen, "Status", TSlotSoort::Flock);
  ASSERT_NE(rij, nullptr);
  SCOPED_TRACE(rij->wat);
  const std::string map = tmp.file("Status");
  fs::create_directories(map);
  std::vector<std::string> oud;
  for (int i = 1; i <= 3; ++i) {
    oud.push_back(map + "/.Boedix2021-schrijftest-1-" + std::to_string(i) + ".tmp");
    XdgOmgeving::schrijf(oud.back(), "");
    const struct timespec lang[2] = {{1600000000, 0}, {1600000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, oud.back().c_str(), lang, 0), 0);
  }
  platform::ScopedRecordingMessages boxen;
  foundation_test::ZetProefMetNaam(true);
  {
    TAndermansSlotOpzet ander(tmp.path(), *rij);
    ASSERT_TRUE(ander.Gehouden());
    std::string fout;
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_TRUE(EnsureDir(map, fout, termijn)) << fout;
    EXPECT_LE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(3000));
    for (const std::string& f : oud) EXPECT_TRUE(fs::exists(f)) << f;
  }
  std::string fout;
  EXPECT_TRUE(EnsureDir(map, fout, termijn)) << fout;
  foundation_test::ZetProefMetNaam(false);
  for (const std::string& f : oud) EXPECT_FALSE(fs::exists(f)) << f;
}

TEST(EnsureDirTest, ReportsAFolderThatCannotBeMade) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  TempDir tmp;
  XdgOmgeving::schrijf(tmp.file("bestand"), "x");
  std::string fout;
  EXPECT_FALSE(EnsureDir(tmp.file("bestand/map"), fout, termijn));
  // The file on the way is named by its own path, with its owner.
  EXPECT_EQ(fout, "De map " + tmp.file("bestand/map") + " kan niet worden gebruikt: Onder de naam " +
                      tmp.file("bestand") + " staat een bestand (eigenaar: " + testaccounts::EigenNaam() +
                      ") en geen map; er is niets gemaakt.");

  // A read-only folder, as a user without the rights to write in it (under
  // root the check runs as another user).
  fs::create_directories(tmp.file("alleenlezen"));
  ::chmod(tmp.file("alleenlezen").c_str(), 0555);
  openForOtherUsers(tmp.path());
  EXPECT_TRUE(asUserWithoutRights([&] {
    std::string f;
    // A folder that exists is said to exist, with whose it is and its rights.
    const bool gezegd = !EnsureDir(tmp.file("alleenlezen"), f, termijn) &&
                        f.rfind("De map " + tmp.file("alleenlezen") + " bestaat, maar deze gebruiker (", 0) == 0 &&
                        f.find(") mag er geen bestanden in maken (eigenaar: ") != std::string::npos &&
                        f.find(", rechten: 0555).") != std::string::npos;
    // The same folder opened by the caller (the sending module's) in the
    // same words, not the system's bare error.
    const int fd = ::open(tmp.file("alleenlezen").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string zelfde;
    const bool ookZo = fd >= 0 && !EnsureDir(fd, tmp.file("alleenlezen"), zelfde, termijn) && zelfde == f;
    if (fd >= 0) ::close(fd);
    if (!ookZo) std::fprintf(stderr, "%s\n%s\n", f.c_str(), zelfde.c_str());
    return gezegd && ookZo;
  }));
}

TEST(CopyFileWithDateTest, KeepsTheModificationTime) {
  TempDir tmp;
  const std::string bron = tmp.file("bron.E21A"), doel = tmp.file("doel.E21A");
  XdgOmgeving::schrijf(bron, std::string("inhoud\0met nul", 14));
  const auto tijd = fs::file_time_type::clock::now() - std::chrono::hours(50);
  fs::last_write_time(bron, tijd);
  EXPECT_TRUE(CopyFileWithDate(bron, doel, true));
  EXPECT_EQ(XdgOmgeving::lees(doel), XdgOmgeving::lees(bron));
  EXPECT_EQ(fs::last_write_time(doel), tijd);

  // An existing target with nietOverschrijven stays untouched.
  XdgOmgeving::schrijf(doel, "eigen");
  EXPECT_FALSE(CopyFileWithDate(bron, doel, true));
  EXPECT_EQ(XdgOmgeving::lees(doel), "eigen");
  EXPECT_TRUE(CopyFileWithDate(bron, doel, false));
  EXPECT_EQ(XdgOmgeving::lees(doel), XdgOmgeving::lees(bron));

  EXPECT_FALSE(CopyFileWithDate(tmp.file("weg"), doel, false));
}

TEST(CopyFileWithDateTest, AFailedCopyIsReportedAndLeavesTheTarget) {
  XdgOmgeving omg;
  TempDir tmp;
  platform::ScopedRecordingMessages fake;
  const std::string bron = tmp.file("bron");
  XdgOmgeving::schrijf(bron, "x");
  EXPECT_FALSE(CopyFileWithDate(bron, tmp.file("geen-map/doel"), false));
  auto calls = fake.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text.rfind("Fout bij kopiëren bestand:\r\n"_w + bron + "\r\n", 0), 0u);
  EXPECT_EQ(calls[0].kind, platform::MsgKind::Error);
  // ... and logged, without the accented letter.
  const std::string log = XdgOmgeving::lees(omg.tmp.file("data/Morvane/Instellingen/boedix2021.log"));
  EXPECT_NE(log.find("\r\nFout bij kopiren bestand:\r\n" + bron + "\r\n"), std::string::npos) << log;
}

// A test can declare a folder a network disk; DRIVE_UNKNOWN from the hook
// leaves the path to the system, and an empty hook restores it everywhere.
TEST(DriveTypeTest, ATestCanDeclareAFolderRemote) {
  TempDir tmp;
  const std::string netwerk = tmp.file("netwerk");
  test_hooks::ZetDriveTypeBron([&](const std::string& pad) {
    return pad.rfind(netwerk, 0) == 0 ? static_cast<int>(DRIVE_REMOTE) : static_cast<int>(DRIVE_UNKNOWN);
  });
  EXPECT_EQ(GetPathDriveType(netwerk + "/help.htm"), DRIVE_REMOTE);
  EXPECT_FALSE(wtAlg32::IsLokaleSchijf(netwerk));
  EXPECT_EQ(GetPathDriveType(tmp.file("lokaal")), DRIVE_FIXED);
  EXPECT_EQ(GetPathDriveType(""), DRIVE_NO_ROOT_DIR);
  test_hooks::ZetDriveTypeBron(nullptr);
  EXPECT_EQ(GetPathDriveType(netwerk), DRIVE_FIXED);
  EXPECT_TRUE(wtAlg32::IsLokaleSchijf(netwerk));
}

TEST(DriveTypeTest, PathsOnThisSystem) {
  TempDir tmp;
  struct Geval {
    std::string pad;
    int soort;
  } gevallen[] = {
      {"", DRIVE_NO_ROOT_DIR},     {"X", DRIVE_NO_ROOT_DIR},  {"1", DRIVE_NO_ROOT_DIR},
      {"X:", DRIVE_NO_ROOT_DIR},   {"C:\\data", DRIVE_NO_ROOT_DIR},
      {"/", DRIVE_FIXED},          {tmp.file("nog/niet/gemaakt"), DRIVE_FIXED},
      {tmp.path().string(), DRIVE_FIXED},
  };
  for (const auto& g : gevallen) EXPECT_EQ(GetPathDriveType(g.pad), g.soort) << g.pad;
  std::string r;
  UNCToDriveLetter("//server/share/a", r);
  EXPECT_EQ(r, "//server/share/a");
  std::vector<std::string> lijst;
  ListLogicalDrives(lijst);
  EXPECT_EQ(lijst, std::vector<std::string>{"/"});
  std::string t;
  GetTempDir(t);
  EXPECT_FALSE(t.empty());
  EXPECT_NE(t.back(), '/');
}

TEST(StreamTextTest, ReadUntilAndZeroTerminated) {
  std::istringstream in("abcdef");
  std::string t = "oud";
  EXPECT_FALSE(ReadStringUntil(in, t, ';', 3));
  EXPECT_EQ(t, "oud");
  std::istringstream in2("ab;cd");
  EXPECT_TRUE(ReadStringUntil(in2, t, ';', -1));
  EXPECT_EQ(t, "ab");
  EXPECT_FALSE(ReadStringUntil(in2, t, ';', -1));  // end of the stream
  EXPECT_EQ(t, "ab");

  std::ostringstream uit;
  EXPECT_TRUE(WriteZeroTermString(uit, "één"_w));
  EXPECT_TRUE(WriteStringToStream(uit, ""));
  EXPECT_TRUE(WriteZeroTermString(uit, ""));
  EXPECT_EQ(uit.str(), "één"_w + std::string(1, '\0') + std::string(1, '\0'));
  std::istringstream terug(uit.str() + "rest");
  ReadZeroTermString(terug, t);
  EXPECT_EQ(t, "één"_w);
  ReadZeroTermString(terug, t);
  EXPECT_EQ(t, "");
  ReadZeroTermString(terug, t);  // no 0 byte before the end
  EXPECT_EQ(t, "");

  EXPECT_EQ(CharPosFrom('a', "banaan", 1), 2);
  EXPECT_EQ(CharPosFrom('a', "banaan", 3), 4);
  EXPECT_EQ(CharPosFrom('a', "banaan", 6), 0);
  EXPECT_EQ(CharPosFrom('a', "banaan", 9), 0);
}

}  // namespace
