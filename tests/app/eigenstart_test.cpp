// The program's own start (the tests' build, a process of its own) by an
// ordinary user in the set-up such a user has on Debian: a
// user private group (the user's own group, no one else in it), a 0775
// home, and the user's own links in it for the data folder, the documents
// folder and the returns folder. The start makes the settings folder
// through the data link and writes the settings file and the run marks
// there, opens the return named through the returns link, shows not one
// box, and ends in order.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <fstream>
#include <string>

#include "returndata/records/returnfile.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/koppelingen.h"
#include "tests/support/reachable_program.h"
#include "tests/support/as_other_user.h"
#include "tests/support/test_accounts.h"
#include "tests/support/tempdir.h"
#include "tests/support/wachttot.h"
#include "tests/support/rootmacht.h"

namespace {

namespace fs = std::filesystem;

TEST(EigenStart, AUserWithAPrivateGroupAndOwnLinksInA0775HomeStartsWithoutABox) {
  if (!HasRootPowers()) GTEST_SKIP() << "only root can start the program as another user: " << WhyNoRootPowers();
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  // The user starts the program from where the user can reach it.
  const TProgrammaVoorAccounts start = ProgrammaVoorAccounts(BOEDIX_PROEFPROGRAMMA, kBestandenBijHetProgramma);
  if (start.pad.empty()) GTEST_SKIP() << start.waaromNiet;
  // The tests' own user, whose own group has no other member: never an
  // account of the machine that another test run beside this one may use.
  const TGebruiker u = testaccounts::kGebruiker;
  TempDir tmp;
  openForOtherUsers(tmp.path());
  const fs::path dir = tmp.path() / "gebruiker", thuis = dir / "thuis", schijf = dir / "schijf";
  for (const char* m : {"data", "Documenten", "aangiften"}) fs::create_directories(schijf / m);
  for (const char* m : {".config", "etc-xdg", "Bureaublad", "tmp"}) fs::create_directories(thuis / m);
  for (const char* m : {"run", "tmp", "cache", "state", "xdg-run"}) fs::create_directories(dir / "gids" / m);
  for (const char* m : {"data", "Documenten", "aangiften"}) fs::create_directory_symlink(schijf / m, thuis / m);
  std::ofstream(schijf / "aangiften" / "Jansen.E21A", std::ios::binary)
      << returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
  // Owned by the user, made with umask 002; the data folder is the user's
  // 0700 folder, and so are the guard's places.
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    (void)::lchown(it->path().c_str(), u.uid, u.gid);
    if (!it->is_symlink()) (void)::chmod(it->path().c_str(), it->is_directory() ? 0775 : 0664);
  }
  (void)::chown(dir.c_str(), u.uid, u.gid);
  for (const fs::path& p : {schijf / "data", dir / "gids"}) (void)::chmod(p.c_str(), 0700);
  for (const char* m : {"run", "tmp", "cache", "state", "xdg-run"}) (void)::chmod((dir / "gids" / m).c_str(), 0700);

  const auto pad = [](const fs::path& p) { return QString::fromStdString(p.string()); };
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* naam : {"WAYLAND_DISPLAY", "BOEDIX_SOCKET"}) env.remove(naam);
  env.insert("HOME", pad(thuis));
  env.insert("XDG_DATA_HOME", pad(thuis / "data"));
  env.insert("XDG_CONFIG_HOME", pad(thuis / ".config"));
  env.insert("XDG_CONFIG_DIRS", pad(thuis / "etc-xdg"));
  env.insert("XDG_DOCUMENTS_DIR", pad(thuis / "Documenten"));
  env.insert("XDG_DESKTOP_DIR", pad(thuis / "Bureaublad"));
  env.insert("XDG_RUNTIME_DIR", pad(dir / "gids" / "xdg-run"));
  env.insert("TMPDIR", pad(thuis / "tmp"));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("DISPLAY", ":71");
  const fs::path gids = dir / "gids";
  env.insert("BOEDIX_SOCKETMAPPEN",
             pad(gids / "run") + ':' + pad(gids / "tmp") + ':' + pad(gids / "cache") + ':' + pad(gids / "state"));
  env.insert("BOEDIX_READY_MARKER", pad(dir / "klaar"));
  env.insert("BOEDIX_TITEL", pad(dir / "titel"));
  env.insert("BOEDIX_MELDINGEN", pad(dir / "meldingen"));
  QProcess programma;
  programma.setProcessEnvironment(env);
  programma.setChildProcessModifier([&u] {
    if (::setgroups(u.groepen.size(), u.groepen.data()) != 0 || ::setgid(u.gid) != 0 || ::setuid(u.uid) != 0)
      ::_exit(4);
  });
  programma.start(QString::fromStdString(start.pad), {pad(thuis / "aangiften" / "Jansen.E21A")});
  const auto fouten = [&programma] { return programma.readAllStandardError().toStdString(); };
  ASSERT_TRUE(WachtTot([&] { return fs::exists(dir / "klaar") || programma.state() == QProcess::NotRunning; }))
      << fouten();
  ASSERT_TRUE(fs::exists(dir / "klaar")) << "the program ended: " << programma.exitCode() << "\n" << fouten();
  EXPECT_TRUE(WachtTot([&] { return koppelingen::Lees(dir / "titel").find("Jansen.E21A") != std::string::npos; }))
      << koppelingen::Lees(dir / "titel");
  const fs::path instellingen = schijf / "data" / "Morvane" / "Instellingen";
  EXPECT_TRUE(fs::is_regular_file(instellingen / "MorvaneLokaal.ini")) << "no settings file";
  EXPECT_FALSE(fs::is_empty(instellingen / "Boedix2021-lopend", ec)) << "no run mark";
  EXPECT_EQ(koppelingen::Lees(dir / "meldingen"), "");
  programma.terminate();
  ASSERT_TRUE(programma.waitForFinished(kRuimeWachttijdMs));
  EXPECT_EQ(programma.exitCode(), 0) << fouten();
  EXPECT_EQ(koppelingen::Lees(dir / "meldingen"), "");
  // Ended in order: the settings say so; the user's links are as they were.
  EXPECT_NE(koppelingen::Lees(instellingen / "MorvaneLokaal.ini").find("Correct_afgesloten=1"), std::string::npos)
      << koppelingen::Lees(instellingen / "MorvaneLokaal.ini");
  for (const char* m : {"data", "Documenten", "aangiften"})
    EXPECT_TRUE(koppelingen::IsKoppelingNaar(thuis / m, schijf / m)) << m;
}

}  // namespace
