// A send cut off by a kill during the hand-over (Verzenden, the send file
// made and handed over, the program killed while the queue was marked in
// use): the next start removes the send file that never reached the queue
// and tells the user in one box, over the main window once it is up, which
// return it was. A send whose queue record was written is not mentioned.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/programma.h"
#include "foundation/inifiles.h"
#include "foundation/settingsfolder.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/qt/qtmessages.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "tests/xbrl/tvmwereld.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/overdracht.h"
#include "xbrl/sending/plaatsingen.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/statusrec.h"
#include "xbrl/sending/verzendstatus.h"
#include "xbrl/sending/tvmformdll.h"
#include "xbrl/sending/tvminstellingen.h"

namespace {

namespace fs = std::filesystem;

// Each box with what the user saw behind it: whether the main window was
// up and the user's (the box's owner, on which it is centred).
class BoxenBijVenster : public platform::MessageService {
 public:
  struct Box {
    std::string tekst;
    bool overHoofdvenster;
  };
  int show(const std::string& tekst, platform::MsgKind, unsigned knoppen, int) override {
    QWidget* actief = QApplication::activeWindow();
    boxen.push_back({tekst, actief && actief->isVisible() && dynamic_cast<TfErfMain*>(actief)});
    return platform::defaultResult(knoppen);
  }
  // The boxes whose text holds 'deel'.
  std::vector<Box> Met(const std::string& deel) const {
    TTermijn termijn;
    std::vector<Box> r;
    for (const Box& b : boxen)
      if (b.tekst.find(deel) != std::string::npos) r.push_back(b);
    return r;
  }
  std::vector<Box> boxen;
};

struct AfgebrokenVerzending : erftest::ErfMainWereld {
  zoalsgeleverd::ZoalsGeleverd geleverd;
  TvmWereld tvm;
  BoxenBijVenster boxen;
  std::string id = "ErfBel2021_12345678201";

  AfgebrokenVerzending() {
    boedix::InstalleerProgramma();
    platform::setMessageService(&boxen);
    // The sending module's data area, the module not started by the program.
    TIniFile ini(wtAlg32::GetLokaleIniNaam());
    TTermijn termijn;
    ini.WriteString("Boedix2021", "StartTVM", "0", termijn);
    ini.WriteBool("Boedix2021", "Correct_afgesloten", true, termijn);
  }
  ~AfgebrokenVerzending() override {
    platform::setMessageService(nullptr);
    hoofd.reset();
    Tvm::TvmFormDLL().Afsluiten();
    Tvm::WisInstellingen();
    returndata::WisAangifte();
  }
  std::string Bestand() const { return tvm.data + "Verzenden/EDIfact/" + id + ".xbrl"; }
  std::string Log() const { return tvmtest::Log(); }

  // The send of the return "Vries.E21A" (aangiftebestand: the return file
  // as the program names it), killed during the hand-over once its file is
  // in place and its run has the queue marked in use: its write of the
  // queue fails and is tried again, and it is killed at the pause.
  void AfgebrokenInOverdracht(const std::string& aangiftebestand = {}) {
    TTermijn termijn;
    TVerzendStatusRec rec = tvmtest::Bericht(id);
    rec.Bestandsnaam = "Vries.E21A";
    rec.Aangiftebestand = aangiftebestand;
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      test_hooks::ZetWachtStap([](int) { ::raise(SIGKILL); });
      platform::test_hooks::failFileSyncs(EIO, "Waiting.bpi");
      std::string melding;
      Tvm::ZetTekstInTVM(rec, tvmtest::kXbrl, nullptr, melding, termijn);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_EQ(TvmWereld::Lees(tvm.data + "Status/Waiting.inf").substr(0, 1), std::string(1, '\x01'));
    ASSERT_TRUE(fs::is_regular_file(Bestand()));
    Tvm::WisInstellingen();
  }

  // The next start, until its main window is up and the user's.
  std::string Wachtrij() const { return tvm.data + "Status/Waiting.bpi"; }

  void Start() {
    hoofd = boedix::MaakHoofdvenster({});
    ASSERT_TRUE(hoofd);
    hoofd->show();
    hoofd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
  }
};

TEST_F(AfgebrokenVerzending, TheNextStartNamesTheReturnInOneBoxOverTheMainWindow) {
  AfgebrokenInOverdracht();
  const std::size_t logVoor = Log().size();
  Start();
  ASSERT_TRUE(WachtTot([this] { return !boxen.Met("afgebroken").empty(); }));
  const auto gezegd = boxen.Met("afgebroken");
  ASSERT_EQ(gezegd.size(), 1u);
  EXPECT_EQ(gezegd[0].tekst, "Een eerdere verzending is afgebroken voordat de aangifte in de wachtrij stond:\r\n"
                             "  J. de Vries, fiscaal nummer 123456782, aangifte Vries.E21A (verzendbestand " +
                                 id + ".xbrl)\r\n" +
                                 "Het verzendbestand is verwijderd; de aangifte is niet verzonden.\r\n\r\n" +
                                 "Verzend de aangifte opnieuw via Verzenden " + platform::W("›") +
                                 " Verzendbestand aanmaken.");
  EXPECT_TRUE(gezegd[0].overHoofdvenster) << "shown before the main window was up, or over another window";
  // No other box, before or after.
  EXPECT_EQ(boxen.boxen.size(), 1u) << boxen.boxen.front().tekst;
  EXPECT_FALSE(fs::exists(Bestand()));
  EXPECT_NE(Log().substr(logVoor).find("Verzendbestand " + Bestand() +
                                       " verwijderd: een eerdere verzending is afgebroken voordat het in de "
                                       "wachtrij stond."),
            std::string::npos);
  // The queue is free for the module again.
  EXPECT_EQ(TvmWereld::Lees(tvm.data + "Status/Waiting.inf").substr(0, 1), std::string(1, '\0'));
  // Once: the window's next activation says nothing again.
  hoofd->hide();
  hoofd->show();
  hoofd->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(boxen.Met("afgebroken").size(), 1u);
}

// The box as the program shows it: a window of the main window's, centred
// on it.
TEST_F(AfgebrokenVerzending, TheBoxIsTheMainWindowsAndCentredOnIt) {
  AfgebrokenInOverdracht();
  platform::qt::installQtPlatformServices();
  QRect box, eigenaar;
  bool vanHoofdvenster = false;
  QString tekst;
  const ModaalWacht sluit = ZodraModaal<QMessageBox>([&](QMessageBox* b) {
    tekst = b->text();
    box = b->frameGeometry();
    QWidget* ouder = b->parentWidget() ? b->parentWidget()->window() : nullptr;
    vanHoofdvenster = ouder && ouder == hoofd.get() && ouder->isVisible();
    if (ouder) eigenaar = ouder->frameGeometry();
    b->accept();
  });
  Start();
  ASSERT_TRUE(WachtTot([&] { return sluit.Gedaan(); }));
  EXPECT_TRUE(tekst.startsWith(QStringLiteral("Een eerdere verzending is afgebroken"))) << tekst.toStdString();
  EXPECT_TRUE(vanHoofdvenster);
  const QPoint verschil = box.center() - eigenaar.center();
  EXPECT_LE(std::abs(verschil.x()), 2) << verschil.x();
  EXPECT_LE(std::abs(verschil.y()), 2) << verschil.y();
}

// The send stopped just after its queue record was written: its file is
// the module's to send, and the start says nothing of it.
TEST_F(AfgebrokenVerzending, ASendWhoseRecordReachedTheQueueIsNotMentioned) {
  AfgebrokenInOverdracht();
  TStatusRec r = Tvm::MaakStatusRec(tvmtest::Bericht(id));
  TvmWereld::Schrijf(tvm.data + "Status/Waiting.bpi",
                     std::string(reinterpret_cast<const char*>(r.Bytes().data()), TStatusRec::Grootte));
  Start();
  // What the start would show once the window is the user's has come by
  // now: the box is shown from the events that follow the activation.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_TRUE(boxen.boxen.empty()) << boxen.boxen.front().tekst;
  EXPECT_TRUE(fs::is_regular_file(Bestand()));
  EXPECT_EQ(TvmWereld::Lees(Bestand()), tvmtest::kXbrl);
}

// The return's earlier send still waits in the queue when its next send is
// cut off: the one box names the return by its file (folder, name and
// extension) and the send that still waits.
TEST_F(AfgebrokenVerzending, AnEarlierSendStillQueuedIsNamedWithTheReturnsFile) {
  const std::string eerder = id;
  TStatusRec r = Tvm::MaakStatusRec(tvmtest::Bericht(eerder));
  TvmWereld::Schrijf(Wachtrij(), std::string(reinterpret_cast<const char*>(r.Bytes().data()), TStatusRec::Grootte));
  id = "ErfBel2021_12345678202";
  const std::string aangifte = tvm.dir.path().string() + "/aangiften/Vries.E21A";
  AfgebrokenInOverdracht(aangifte);
  Start();
  ASSERT_TRUE(WachtTot([this] { return !boxen.Met("afgebroken").empty(); }));
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ASSERT_EQ(boxen.boxen.size(), 1u) << boxen.boxen.back().tekst;
  EXPECT_EQ(boxen.boxen[0].tekst,
            "Een eerdere verzending is afgebroken voordat de aangifte in de wachtrij stond:\r\n"
            "  J. de Vries, fiscaal nummer 123456782, aangifte " + aangifte + " (verzendbestand " + id + ".xbrl)\r\n" +
                "  Van deze aangifte staat nog een verzending in de wachtrij (verzendbestand " + eerder +
                ".xbrl); een nieuwe verzending vervangt die.\r\n" +
                "Het verzendbestand is verwijderd; de aangifte is niet verzonden.\r\n\r\n" +
                "Verzend de aangifte opnieuw via Verzenden " + platform::W("›") + " Verzendbestand aanmaken.");
  EXPECT_FALSE(fs::exists(Bestand()));
}

// Another program of the user's sends another return after the kill: its
// clean-up removes the cut-off send file, and the killed program's next
// start still tells the user, once.
TEST_F(AfgebrokenVerzending, ACleanUpByAnotherProgramStillLetsTheNextStartTell) {
  AfgebrokenInOverdracht();
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    TTermijn termijn;
    // That program's start, then its send.
    Tvm::HefAchtergelatenMerkenOp(termijn);
    TVerzendStatusRec ander = tvmtest::Bericht("ErfBel2021_11122233301");
    ander.FiNummer = "111222333";
    ander.Bestandsnaam = "Jansen";
    std::string melding;
    ::_exit(Tvm::ZetTekstInTVM(ander, tvmtest::kXbrl, nullptr, melding, termijn) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_FALSE(fs::exists(Bestand())) << "the other program's clean-up left the cut-off send file";
  Start();
  ASSERT_TRUE(WachtTot([this] { return !boxen.Met("afgebroken").empty(); }));
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  const auto gezegd = boxen.Met("afgebroken");
  ASSERT_EQ(gezegd.size(), 1u);
  EXPECT_NE(gezegd[0].tekst.find("J. de Vries, fiscaal nummer 123456782, aangifte Vries.E21A (verzendbestand " + id +
                                 ".xbrl)"),
            std::string::npos)
      << gezegd[0].tekst;
  // Told once: what a later start finds has nothing of it.
  TTermijn termijn;
  std::vector<Tvm::TAfgebrokenVerzending> later;
  Tvm::RuimOpEnWerkVerzendstatusBij("ErfBel2021_", &later, termijn);
  EXPECT_TRUE(later.empty());
}

}  // namespace
