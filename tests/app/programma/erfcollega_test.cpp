// Two users of one office group and the returns in the office's folder, in
// the program's own window: a return the colleague holds opens read-only
// for the user, and asks nothing of the user before the office data or a
// print (the same return open to be changed still asks for its partner
// situation); Opslaan als onto a name the save will refuse (a colleague's
// link, FIFO or file the user may not write) gets that refusal in Qt's own
// file dialog in place of its question whether to replace the file: one
// box.
//
// The user runs the program as an ordinary user in a forked child; the
// colleague holds the return in a child of its own, with the lock the
// program puts on an open return. The scene is set up as root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/programma.h"
#include "foundation/inifiles.h"
#include "foundation/valuekinds.h"
#include "platform/filerights.h"
#include "platform/messages.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/as_other_user.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/koppelingen.h"
#include "tests/support/test_accounts.h"
#include "tests/support/wachttot.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"

namespace erfcollega {

namespace fs = std::filesystem;
using testaccounts::kCollega;
using testaccounts::kGebruiker;
using testaccounts::kKantoor;

// A home of the user's own with the program's settings of an earlier run.
fs::path MaakThuis(const fs::path& dir, const TGebruiker& wie) {
  const fs::path thuis = dir / ("thuis-" + std::to_string(wie.uid));
  const fs::path instellingen = thuis / "data" / "Morvane" / "Instellingen";
  fs::create_directories(instellingen);
  for (const char* sub : {".config", "Documenten", "tmp", "run"}) fs::create_directories(thuis / sub);
  koppelingen::Schrijf(instellingen / "MorvaneLokaal.ini",
                       "[Boedix2021]\nRSS Productservice mode=0\nSplashScreen=0\nStartTVM=0\nCorrect_afgesloten=1\n");
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(thuis, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    (void)::chown(it->path().c_str(), wie.uid, wie.gid);
    (void)::chmod(it->path().c_str(), it->is_directory() ? 0700 : 0600);
  }
  koppelingen::Map(thuis, wie.uid, wie.gid, 0700);
  return thuis;
}

// An entry of the scene with this owner, group and mode (a link: owner
// and group only).
void Van(const fs::path& pad, const TGebruiker& wie, gid_t groep, mode_t modus) {
  ASSERT_EQ(::lchown(pad.c_str(), wie.uid, groep), 0) << pad;
  if (!fs::is_symlink(pad)) {
    ASSERT_EQ(::chmod(pad.c_str(), modus), 0) << pad;
  }
}

// The program started at home by the user this child already is: its
// main window, shown, with the boxes it says recorded.
class Programma {
 public:
  explicit Programma(const fs::path& thuis) {
    for (const auto& [naam, sub] : std::vector<std::pair<const char*, const char*>>{
             {"HOME", ""},
             {"XDG_DATA_HOME", "data"},
             {"XDG_CONFIG_HOME", ".config"},
             {"XDG_DOCUMENTS_DIR", "Documenten"},
             {"XDG_DESKTOP_DIR", "Documenten"},
             {"XDG_RUNTIME_DIR", "run"},
             {"TMPDIR", "tmp"}})
      ::setenv(naam, (thuis / sub).c_str(), 1);
    wtAlg32::test_hooks::HerstelInstellingen();
    ErfDialogen::WisFabrieken();
    boedix::InstalleerProgramma();
    platform::setMessageService(&berichten_.service);
    hoofd_ = boedix::MaakHoofdvenster({});
    hoofd_->resize(1366, 768);
    hoofd_->show();
    hoofd_->activateWindow();
    ok_ = QTest::qWaitForWindowActive(hoofd_.get());
  }
  ~Programma() {
    ZylForms::ZetBestandsDialoog(nullptr);
    GegevensGewijzigd = false;
    if (hoofd_) hoofd_->close();
    QCoreApplication::processEvents();
  }
  bool ok() const { return ok_; }
  TfErfMain& hoofd() { return *hoofd_; }
  // No window over the main window any more, and what was posted has run.
  bool Uitgewerkt() {
    const bool vrij = WachtTot([] { return !QApplication::activeModalWidget(); });
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    return vrij;
  }
  // The boxes said since the last call, one a line.
  std::string Boxen() {
    std::string t;
    for (const auto& c : berichten_.service.calls()) t += "box: " + c.text + "\n";
    berichten_.service.clear();
    return t;
  }

 private:
  bool ok_ = false;
  platform::ScopedRecordingMessages berichten_;
  std::unique_ptr<TfErfMain> hoofd_;
};

// The file dialog answering an open with one name.
struct Keuze : ZylForms::IBestandsDialoog {
  std::string naam;
  bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string& gekozen) override {
    gekozen = naam;
    return true;
  }
};

// The colleague's program holding the return: a child that has become the
// colleague and holds the lock the program puts on an open return, until
// this object goes. It keeps nothing of the test process open but its
// pipes, so no lock of the test's own outlives the test's letting go.
class CollegaHoudt {
 public:
  explicit CollegaHoudt(const std::string& pad) {
    int gereed[2], einde[2];
    if (::pipe(gereed) != 0) return;
    if (::pipe(einde) != 0) {
      ::close(gereed[0]);
      ::close(gereed[1]);
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      const long max = ::sysconf(_SC_OPEN_MAX);
      for (int fd = 3; fd < (max > 0 && max < 65536 ? max : 65536); ++fd)
        if (fd != gereed[1] && fd != einde[0]) ::close(fd);
      char antwoord = 'N';
      if (::setgroups(kCollega.groepen.size(), kCollega.groepen.data()) == 0 && ::setgid(kCollega.gid) == 0 &&
          ::setuid(kCollega.uid) == 0) {
        const int fd = ::open(pad.c_str(), O_RDONLY);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) antwoord = 'J';
      }
      (void)!::write(gereed[1], &antwoord, 1);
      char c;
      while (::read(einde[0], &c, 1) < 0 && errno == EINTR) {
      }
      ::_exit(0);
    }
    ::close(gereed[1]);
    ::close(einde[0]);
    einde_ = einde[1];
    char antwoord = 'N';
    houdt_ = pid_ > 0 && ::read(gereed[0], &antwoord, 1) == 1 && antwoord == 'J';
    ::close(gereed[0]);
  }
  ~CollegaHoudt() {
    if (einde_ >= 0) ::close(einde_);
    int status = 0;
    if (pid_ > 0)
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
  }
  CollegaHoudt(const CollegaHoudt&) = delete;
  CollegaHoudt& operator=(const CollegaHoudt&) = delete;
  bool Houdt() const { return houdt_; }

 private:
  pid_t pid_ = -1;
  int einde_ = -1;
  bool houdt_ = false;
};

class ErfCollega : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TestAccountsActive()) GTEST_SKIP() << "the test's own accounts need root and a mount namespace";
    openForOtherUsers(xdg.tmp.path());
    thuis = MaakThuis(xdg.tmp.path(), kGebruiker);
    XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
    openForOtherUsers(xdg.tmp.path() / "bin");
    // The office's folder, as an administrator makes it.
    kantoor = xdg.tmp.path() / "kantoor";
    koppelingen::Map(kantoor, 0, kKantoor, 02770);
  }

  // stap in the user's program, run by the user in a child.
  std::string InProgramma(const std::function<std::string(Programma&)>& stap) {
    // A bound for a start of the whole program on a busy machine.
    const TKindUitkomst kind = InKind(
        [&]() -> std::string {
          if (::setgroups(kGebruiker.groepen.size(), kGebruiker.groepen.data()) != 0 ||
              ::setgid(kGebruiker.gid) != 0 || ::setuid(kGebruiker.uid) != 0)
            return "GEEN GEBRUIKER";
          Programma p(thuis);
          if (!p.ok()) return "GEEN PROGRAMMA";
          return stap(p);
        },
        120);
    return kind.beeindigd ? kind.tekst : "VASTGELOPEN (" + std::to_string(kind.code) + ") " + kind.tekst;
  }

  XdgOmgeving xdg;
  fs::path thuis, kantoor;
};

// The colleague's return, whose partner situation is not filled in yet,
// opened by the user while the colleague has it open (read-only, named
// holder) and while no one has it (to be changed). Read-only, the office
// data and the print dialog open at once from the deceased's page; to be
// changed, the page still asks for the partner situation first and no
// dialog opens.
TEST_F(ErfCollega, AReadOnlyReturnAsksNothingBeforeTheOfficeDataOrAPrint) {
  const fs::path bestand = kantoor / "Jansen.E21A";
  {
    auto rd = erven2021fixture::RealistischeAangifte();
    rd->AangifteTeksten.set(returndata::Tekst::Partnersituatie, "");
    std::ofstream(bestand, std::ios::binary) << returndata::AangifteNaarBytes(*rd);
  }
  Van(bestand, kCollega, kKantoor, 0660);

  struct Geval {
    const char* waarom;
    bool collegaHoudt;
    std::string verwacht;
  };
  const std::vector<Geval> gevallen = {
      {"held by the colleague: read-only", true, "alleen-lezen\nkantoorgegevens: TdlgKantoor\nafdrukken: TAfdrukDlg\n"},
      {"held by no one: to be changed", false,
       "te wijzigen\nkantoorgegevens: niets\nbox: Vul de partnersituatie op de sterfdag in.\n"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    std::unique_ptr<CollegaHoudt> collega;
    if (g.collegaHoudt) {
      collega = std::make_unique<CollegaHoudt>(bestand.string());
      ASSERT_TRUE(collega->Houdt());
    }
    const std::string uit = InProgramma([&](Programma& p) -> std::string {
      Keuze keuze;
      keuze.naam = bestand.string();
      ZylForms::ZetBestandsDialoog(&keuze);
      p.hoofd().Actie("mOpenen")->trigger();
      ZylForms::ZetBestandsDialoog(nullptr);
      if (!WachtTot([] { return !HuidigBestand.empty(); }) || !p.Uitgewerkt()) return "niet geopend\n" + p.Boxen();
      std::string t = p.hoofd().AlleenLezen() ? "alleen-lezen\n" : "te wijzigen\n";
      const std::string open = p.Boxen();
      // Read-only: the one box of the open names the colleague.
      if (!g.collegaHoudt || open.find("van gebruiker " + platform::ownerName(kCollega.uid) + ".") == std::string::npos)
        t += open;
      // On the deceased's page, where the partner situation is asked.
      TZylSubForm* s = p.hoofd().HuidigeSubForm();
      if (!s || s->SchermNaam() != "Personalia" || s->HuidigePagina() != 0) return t + "niet op de eerste pagina\n";
      // A command given from the page's first field (where the focus is
      // in a read-only return; in one to be changed the focus would be in
      // a cell whose own check comes first), then what opened (the dialog
      // closed at once) and said.
      const auto opent = [&p](const std::function<void()>& commando) {
        p.hoofd().activateWindow();
        if (!QTest::qWaitForWindowActive(&p.hoofd())) return std::string("niet actief\n");
        if (auto* veld = p.hoofd().findChild<QWidget*>(QStringLiteral("ErgGeslachtOverledene"))) veld->setFocus();
        std::string geopend = "niets";
        ModaalWacht dialoog = ZodraModaal<QDialog>(
            [&](QDialog* d) {
              geopend = d->metaObject()->className();
              d->reject();
            },
            [](QDialog* d) { return !qobject_cast<QMessageBox*>(d); });
        commando();
        (void)p.Uitgewerkt();
        return geopend + "\n" + p.Boxen();
      };
      t += "kantoorgegevens: " + opent([&] { p.hoofd().Actie("mBewerkKantoorGegs")->trigger(); });
      // Ctrl+P, read-only (a return to be changed passes the print's leave
      // check with the check of its save question).
      if (g.collegaHoudt)
        t += "afdrukken: " + opent([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier); });
      return t;
    });
    EXPECT_EQ(uit, g.verwacht);
  }
}

// Opslaan als in Qt's own file dialog onto a name in the office's folder:
// a colleague's link (to a return of the colleague's, to nothing), FIFO or
// return the user may not write gets the save's refusal in place of the
// question whether to replace it, and the dialog stays for another name
// (here cancelled): one box, nothing saved, the entry and what it leads to
// as they were. A return of the user's own there still gets the question
// (Ja) and is replaced.
TEST_F(ErfCollega, SaveAsOntoANameTheSaveRefusesGetsOneBoxInPlaceOfTheOverwriteQuestion) {
  const fs::path vanCollega = kantoor / "Collega.E21A";
  koppelingen::Schrijf(vanCollega, "van de collega");
  Van(vanCollega, kCollega, kKantoor, 0660);
  const std::string collega = platform::ownerName(kCollega.uid);

  struct Geval {
    const char* waarom;
    const char* naam;
    std::function<void(const fs::path&)> maak;
    // How the one box goes on after the name ('' none: the question, then
    // saved); @ stands for the name.
    std::string box;
  };
  const std::string koppeling = "De koppeling (symbolische link) @ (eigenaar: " + collega + ") wordt niet gevolgd";
  const std::vector<Geval> gevallen = {
      {"a colleague's link to the colleague's return", "Koppeling",
       [&](const fs::path& pad) {
         fs::create_symlink(vanCollega, pad);
         Van(pad, kCollega, kKantoor, 0);
       },
       koppeling},
      {"a colleague's link to nothing", "Nergens",
       [&](const fs::path& pad) {
         fs::create_symlink(kantoor / "Nergens2.E21A", pad);
         Van(pad, kCollega, kKantoor, 0);
       },
       koppeling},
      {"a colleague's FIFO", "Fifo",
       [](const fs::path& pad) {
         ASSERT_EQ(::mkfifo(pad.c_str(), 0660), 0);
         Van(pad, kCollega, kKantoor, 0660);
       },
       "Onder deze naam staat een FIFO (named pipe) van een andere gebruiker (" + collega +
           "); die wordt niet gebruikt. Laat het verwijderen door de beheerder.\n"},
      {"a colleague's return the user may not write", "Alleen",
       [](const fs::path& pad) {
         koppelingen::Schrijf(pad, "van de collega");
         Van(pad, kCollega, kCollega.gid, 0644);
       },
       "Het bestand (eigenaar: " + collega +
           ") mag door deze gebruiker niet worden gewijzigd; het wordt niet vervangen, gewijzigd of verwijderd. Laat "
           "de eigenaar of de beheerder de rechten aanpassen.\n"},
      {"a return of the user's own", "Eigen",
       [](const fs::path& pad) {
         koppelingen::Schrijf(pad, "van de gebruiker");
         Van(pad, kGebruiker, kKantoor, 0660);
       },
       ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const fs::path pad = kantoor / (std::string(g.naam) + ".E21A");
    g.maak(pad);
    struct stat voor {};
    ASSERT_EQ(::lstat(pad.c_str(), &voor), 0);
    const std::string uit = InProgramma([&](Programma& p) -> std::string {
      // Qt's question, answered Ja; the dialog: the name typed and OK,
      // and where it stays, cancelled.
      std::string vragen;
      ModaalWacht vraag = ElkModaal<QMessageBox>([&](QMessageBox* box) {
        vragen += "vraag\n";
        if (QAbstractButton* ja = box->button(QMessageBox::Yes))
          ja->click();
        else
          box->accept();
      });
      int getoond = 0;
      ModaalWacht dialoog = ElkModaal<QFileDialog>([&](QFileDialog* d) {
        if (++getoond == 1) {
          auto* naam = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          if (!naam) return;
          naam->setText(QString::fromStdString(pad.string()));
          QTest::keyClick(naam, Qt::Key_Return);
        }
        if (d->isVisible()) d->reject();
      });
      p.hoofd().Actie("mOpslaanAls")->trigger();
      if (!p.Uitgewerkt()) return "niet uitgewerkt\n";
      return vragen + p.Boxen() + "dialogen: " + std::to_string(getoond) + "\n" +
             (HuidigBestand.empty() ? "niets opgeslagen\n" : "opgeslagen als " + HuidigBestand + "\n");
    });
    if (g.box.empty()) {
      EXPECT_EQ(uit, "vraag\ndialogen: 1\nopgeslagen als " + (kantoor / g.naam).string() + "\n");
      continue;
    }
    std::string box = g.box;
    if (const auto at = box.find('@'); at != std::string::npos) box.replace(at, 1, pad.string());
    EXPECT_EQ(uit.rfind("box: " + pad.string() + "\r\n" + box, 0), 0u) << uit;
    EXPECT_EQ(uit.find("box: ", 1), std::string::npos) << uit;
    EXPECT_EQ(uit.find("vraag"), std::string::npos) << uit;
    const std::string slot = "\ndialogen: 1\nniets opgeslagen\n";
    EXPECT_TRUE(uit.size() > slot.size() && uit.compare(uit.size() - slot.size(), slot.size(), slot) == 0) << uit;
    struct stat na {};
    ASSERT_EQ(::lstat(pad.c_str(), &na), 0);
    EXPECT_EQ(na.st_ino, voor.st_ino);
    EXPECT_EQ(na.st_uid, kCollega.uid);
    EXPECT_EQ(koppelingen::Lees(vanCollega), "van de collega");
  }
}

}  // namespace erfcollega
