// The program's start with odd entries in the sending module's shared
// folders: the status update at start-up refuses what is not its own with a
// Dutch message naming it, changes nothing through a link, never hangs, and
// the main window shows with the queue left free for the others.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <string>

#include "tests/support/slotvananderen.h"
#include "tests/support/test_accounts.h"
#include "tests/support/wachttot.h"

namespace {

std::string Lees(const QString& pad) {
  QFile f(pad);
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

void Schrijf(const QString& pad, const std::string& inhoud) {
  QDir().mkpath(QFileInfo(pad).absolutePath());
  QFile f(pad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(inhoud.data(), static_cast<qint64>(inhoud.size()));
}

// A processing list's record that the module left empty (kind 0, status
// 0): read and skipped, and written back as it is.
const std::string kLeegRecord(753, '\0');

// The tests' build of the program in a home of its own, with the sending
// module's data area (its program files present, not started from the
// program) and the deferral file, so that a start runs the status update on
// the processing list.
struct VerzendStart {
  QTemporaryDir home;
  QString data, status;
  QProcess programma;
  VerzendStart() {
    data = home.filePath("Telvaro/");
    status = data + "Status/";
    QDir().mkpath(status);
    QDir().mkpath(data + "EKA");
    Schrijf(data + "DLL/TvmClassic.exe", "");
    Schrijf(data + "DLL/TVM.INI", "[TVM]\nTvmMode=Classic\nVersie=12.7\n");
    Schrijf(home.filePath("Fendal/UitSchat.20"), "");
    Schrijf(home.filePath("home/.local/share/Morvane/Instellingen/MorvaneLokaal.ini"),
            "[Bapi]\nBapi_DIR=" + data.toStdString() + "\n[Boedix2021]\nStartTVM=0\nSplashScreen=0\n" +
                "[Fendal2021Classic]\nDir_Uitstel=" + home.filePath("Fendal/").toStdString() + "\n");
    QDir().mkpath(home.filePath("run"));
    ::chmod(QFile::encodeName(home.filePath("run")).constData(), 0700);
  }
  ~VerzendStart() {
    if (programma.state() != QProcess::NotRunning) {
      programma.kill();
      programma.waitForFinished();
    }
  }
  bool Start() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.filePath("home"));
    env.insert("XDG_CONFIG_HOME", home.filePath("home/.config"));
    env.insert("XDG_DATA_HOME", home.filePath("home/.local/share"));
    env.insert("BOEDIX_SOCKET", home.filePath("run/boedix2021.sock"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("BOEDIX_READY_MARKER", home.filePath("klaar"));
    env.insert("BOEDIX_MELDINGEN", home.filePath("meldingen"));
    programma.setProcessEnvironment(env);
    programma.start(BOEDIX_PROEFPROGRAMMA, {});
    return programma.waitForStarted();
  }
  bool VensterGetoond() const { return QFile::exists(home.filePath("klaar")); }
  std::string Meldingen() const { return Lees(home.filePath("meldingen")); }
};

// A link under the processing list's lock to a letter of the user's: the
// letter stays as it was, the start says what lies there, and the main
// window shows.
TEST(VerzendStart, ALinkUnderTheProcessingLockChangesNothingAndIsNamed) {
  VerzendStart s;
  Schrijf(s.status + "Processing.bpi", kLeegRecord);
  const QString brief = s.home.filePath("home/Brief.txt");
  const std::string tekst = "Geachte notaris,\r\nhierbij de akte van de nalatenschap.\r\n";
  Schrijf(brief, tekst);
  ASSERT_EQ(::chmod(QFile::encodeName(brief).constData(), 0640), 0);
  const struct timespec tijden[2] = {{1600000000, 0}, {1600000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(brief).constData(), tijden, 0), 0);
  const QString lock = s.status + "Processing.inf";
  ASSERT_TRUE(QFile::link(brief, lock));

  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(WachtTot([&] { return s.VensterGetoond(); })) << s.programma.readAllStandardError().toStdString();
  EXPECT_EQ(Lees(brief), tekst);
  struct stat st{};
  ASSERT_EQ(::stat(QFile::encodeName(brief).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_mtim.tv_sec, 1600000000);
  EXPECT_TRUE(QFileInfo(lock).isSymLink());
  const std::string meldingen = s.Meldingen();
  EXPECT_NE(meldingen.find("Onder de naam " + lock.toStdString() + " staat een koppeling (symbolische link)"),
            std::string::npos)
      << meldingen;
  EXPECT_EQ(meldingen.find("eschadigd"), std::string::npos) << meldingen;
  EXPECT_EQ(Lees(s.status + "Processing.bpi"), kLeegRecord);
}

// The deferral folder, in a folder the office shares, replaced by a
// colleague's link to a folder of the colleague's own: the start writes
// nothing there, leaves the processing list as it was, and says why where
// the office can read it: the log names the deferral folder and the link's
// owner.
TEST(VerzendStart, ADeferralFolderAColleagueReplacedByALinkIsRefusedAndSaid) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  VerzendStart s;
  const QString fendal = s.home.filePath("Fendal");
  const QString vanCollega = s.home.filePath("collega/Fendal");
  const std::string uitstel(120, 'u');
  Schrijf(vanCollega + "/UitSchat.20", uitstel);
  QDir(fendal).removeRecursively();
  ASSERT_TRUE(QFile::link(vanCollega, fendal));
  const QByteArray link = QFile::encodeName(fendal);
  ASSERT_EQ(::lchown(link.constData(), testaccounts::kCollega.uid, testaccounts::kKantoor), 0);
  const std::string record = kLeegRecord;
  Schrijf(s.status + "Processing.bpi", record);

  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(WachtTot([&] { return s.VensterGetoond(); })) << s.programma.readAllStandardError().toStdString();
  EXPECT_EQ(Lees(vanCollega + "/UitSchat.20"), uitstel);
  EXPECT_FALSE(QFile::exists(vanCollega + "/UitSchat.20#"));
  EXPECT_TRUE(QFileInfo(fendal).isSymLink());
  EXPECT_EQ(Lees(s.status + "Processing.bpi"), record);
  std::string log;
  const QString instellingen = s.home.filePath("home/.local/share/Morvane/Instellingen");
  for (const QString& naam : QDir(instellingen).entryList({"*.log"}, QDir::Files))
    log += Lees(instellingen + '/' + naam);
  EXPECT_NE(log.find("Uitstel-/schattingsbestand -->> Fout 5: De koppeling (symbolische link) " + link.toStdString() +
                     " (eigenaar: bxcollega)"),
            std::string::npos)
      << log;
}

// A FIFO beside a damaged processing list, where its damaged bytes would be
// set aside: the start does not wait on it, says so, leaves the list as it
// was and its lock free, and the main window shows.
TEST(VerzendStart, AFifoBesideADamagedQueueNeitherHangsTheStartNorKeepsTheQueue) {
  VerzendStart s;
  const std::string lijst = kLeegRecord + std::string(120, 'r');
  Schrijf(s.status + "Processing.bpi", lijst);
  const QString apart = s.status + "Processing.bpi.beschadigd";
  ASSERT_EQ(::mkfifo(QFile::encodeName(apart).constData(), 0666), 0);

  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(WachtTot([&] { return s.VensterGetoond(); })) << s.programma.readAllStandardError().toStdString();
  struct stat st{};
  ASSERT_EQ(::lstat(QFile::encodeName(apart).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(Lees(s.status + "Processing.bpi"), lijst);
  // The lock is free for the other programs (or was never made).
  const std::string lock = Lees(s.status + "Processing.inf");
  EXPECT_TRUE(lock.empty() || (lock.size() == 5 && lock[0] == 0)) << lock.size();
  const std::string meldingen = s.Meldingen();
  EXPECT_NE(meldingen.find("Onder de naam " + apart.toStdString() + " staat een FIFO"), std::string::npos)
      << meldingen;
}

// Another program holds a lock on the processing list's folder (anyone who
// may read a folder may lock it) for as long as it likes, here for the
// whole test: the start does not wait on it. An empty processing list is
// to be removed at the status update, which needs that lock: the main
// window shows all the same, the list stays, and the list's lock is left
// free for the other programs.
TEST(VerzendStart, AnotherProgramsLockOnTheStatusFolderDoesNotHoldTheStart) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  VerzendStart s;
  Schrijf(s.status + "Processing.bpi", "");
  // Written long ago: no writer of the list is still at work.
  const struct timespec tijden[2] = {{1600000000, 0}, {1600000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(s.status + "Processing.bpi").constData(), tijden, 0), 0);
  const TAndermansSlot* rij = AndermansSlot(TSlotGebied::Verzendgebied, "Status", TSlotSoort::Flock);
  ASSERT_NE(rij, nullptr);
  TAndermansSlotOpzet ander(QFile::encodeName(s.data).toStdString(), *rij);
  ASSERT_TRUE(ander.Gehouden());

  ASSERT_TRUE(s.Start());
  ASSERT_TRUE(WachtTot([&] { return s.VensterGetoond(); })) << s.programma.readAllStandardError().toStdString();
  const std::string lock = Lees(s.status + "Processing.inf");
  EXPECT_TRUE(lock.empty() || (lock.size() == 5 && lock[0] == 0)) << lock.size();
  EXPECT_TRUE(QFile::exists(s.status + "Processing.bpi"));
}

}  // namespace
