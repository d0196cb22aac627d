#pragma once
// The whole program as an ordinary user runs it, in a forked child that has
// become that user: a home of the user's own with the program's settings of
// an earlier run, and the program started there, its main window shown and
// the boxes it says recorded.
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/programma.h"
#include "foundation/valuekinds.h"
#include "foundation/settingsfolder.h"
#include "platform/messages.h"
#include "returndata/records/office.h"
#include <gtest/gtest.h>

#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/als_gebruiker.h"
#include "tests/support/as_other_user.h"
#include "tests/support/ingangen.h"
#include "tests/support/test_accounts.h"
#include "tests/support/koppelingen.h"
#include "tests/support/wachttot.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"

namespace gebruikersprogramma {

// A home of the user's own with the program's settings of an earlier run.
inline std::filesystem::path MaakThuis(const std::filesystem::path& dir, const std::string& naam, uid_t eigenaar,
                                       gid_t groep) {
  namespace fs = std::filesystem;
  const fs::path thuis = dir / naam;
  const fs::path instellingen = thuis / "data" / "Morvane" / "Instellingen";
  fs::create_directories(instellingen);
  for (const char* sub : {".config", "Documenten", "tmp", "run"}) fs::create_directories(thuis / sub);
  koppelingen::Schrijf(instellingen / "MorvaneLokaal.ini",
                       "[Boedix2021]\nRSS Productservice mode=0\nSplashScreen=0\nStartTVM=0\nCorrect_afgesloten=1\n");
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(thuis, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    (void)::chown(it->path().c_str(), eigenaar, groep);
    (void)::chmod(it->path().c_str(), it->is_directory() ? 0700 : 0600);
  }
  koppelingen::Map(thuis, eigenaar, groep, 0700);
  return thuis;
}

// This child becomes 'wie' (root only): its groups, its group, its number.
using ::WordGebruiker;

// The program's wiring in this child, started afresh: its settings read
// again, no office data or dialog factories of the test process, and the
// boxes it says into 'berichten'.
inline void InstalleerZonderKantoor(platform::ScopedRecordingMessages& berichten) {
  wtAlg32::test_hooks::HerstelInstellingen();
  returndata::KantoorOpslaggebied.clear();
  returndata::WisKantoorgegevens();
  ErfDialogen::WisFabrieken();
  boedix::InstalleerProgramma();
  platform::setMessageService(&berichten.service);
}

// The file dialog answering with one name.
struct Keuze : ZylForms::IBestandsDialoog {
  std::string naam;
  bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string& gekozen) override {
    gekozen = naam;
    return true;
  }
};

// The program started at home by the user this child already is: its main
// window (at 'maat' where given), shown, with the boxes it says recorded.
class Programma {
 public:
  explicit Programma(const std::filesystem::path& thuis, QSize maat = {}) {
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
    if (maat.isValid()) hoofd_->resize(maat);
    hoofd_->show();
    hoofd_->activateWindow();
    ok_ = QTest::qWaitForWindowActive(hoofd_.get());
  }
  // Closed as the user closes it, so that the next start finds it ended well.
  ~Programma() {
    ZylForms::ZetBestandsDialoog(nullptr);
    if (hoofd_) hoofd_->close();
    QCoreApplication::processEvents();
  }
  Programma(const Programma&) = delete;
  Programma& operator=(const Programma&) = delete;

  bool ok() const { return ok_; }
  TfErfMain& hoofd() { return *hoofd_; }
  // The command 'actie' with the file dialog answered by 'naam'.
  void Kies(const char* actie, const std::string& naam) {
    keuze_.naam = naam;
    ZylForms::ZetBestandsDialoog(&keuze_);
    hoofd_->Actie(actie)->trigger();
    ZylForms::ZetBestandsDialoog(nullptr);
  }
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
  Keuze keuze_;
  std::unique_ptr<TfErfMain> hoofd_;
};

// An office of two users as root sets it up: the user's (bxgebruiker's)
// home with the program's settings, the help page beside the program, and
// the office's folder (root's, the office group's, 2770); a step runs in
// the user's program, as the user, in a forked child.
class KantoorScene : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
    openForOtherUsers(xdg.tmp.path());
    thuis = MaakThuis(xdg.tmp.path(), "thuis-" + std::to_string(testaccounts::kGebruiker.uid),
                      testaccounts::kGebruiker.uid, testaccounts::kGebruiker.gid);
    XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
    openForOtherUsers(xdg.tmp.path() / "bin");
    // The office's folder, as an administrator makes it.
    kantoor = xdg.tmp.path() / "kantoor";
    koppelingen::Map(kantoor, 0, testaccounts::kKantoor, 02770);
  }

  // stap in the user's program, run by the user in a child; alsRoot, when
  // given, runs first in that child while it is still root (a helper of
  // root's that acts while the program runs is forked there).
  std::string InProgramma(const std::function<std::string(Programma&)>& stap,
                          const std::function<void()>& alsRoot = {}) {
    // A bound for a start of the whole program on a busy machine.
    const TKindUitkomst kind = InKind(
        [&]() -> std::string {
          if (alsRoot) alsRoot();
          if (!WordGebruiker(testaccounts::kGebruiker)) return "GEEN GEBRUIKER";
          Programma p(thuis, QSize(1366, 768));
          if (!p.ok()) return "GEEN PROGRAMMA";
          std::string uit = stap(p);
          // Closed with nothing to save, whatever the step changed.
          GegevensGewijzigd = false;
          return uit;
        },
        120);
    return kind.beeindigd ? kind.tekst : "VASTGELOPEN (" + std::to_string(kind.code) + ") " + kind.tekst;
  }

  XdgOmgeving xdg;
  std::filesystem::path thuis, kantoor;
};

}  // namespace gebruikersprogramma
