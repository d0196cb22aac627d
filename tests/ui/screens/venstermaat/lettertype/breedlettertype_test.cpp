// The main window's first start on a system whose fonts give a wider face
// for the program's font name than the one its pages were designed in
// (here Arial as Liberation Mono, through a fonts configuration of the
// test's own, set before the test program's QApplication starts): the
// start measures the pages in the face it gets, so neither the window nor
// the tree changes its width once the window is painted, and the measure
// is kept under the face's own name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/programma.h"
#include "foundation/inifiles.h"
#include "platform/messages.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/venstermaat/allesgemaakt.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/screens/bezit/bezitrecords.h"
#include "ui/screens/bezit/bezitscherm.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "ui/screens/paginatabel/tabelscherm.h"

namespace breedlettertypetest {

// A file of the process's own, removed at exit; empty when it cannot be
// written.
std::string EigenBestand(const char* naam, const std::string& inhoud) {
  std::string pad = QDir::temp().filePath(QString::fromLatin1(naam)).toStdString();
  const int fd = ::mkstemp(pad.data());
  if (fd < 0) return {};
  const bool geschreven = ::write(fd, inhoud.data(), inhoud.size()) == static_cast<ssize_t>(inhoud.size());
  ::close(fd);
  if (!geschreven) {
    ::unlink(pad.c_str());
    return {};
  }
  return pad;
}

// Arial given as Liberation Mono, the rest of the system's fonts as they
// are; one 1920 x 1080 screen at 96 pixels per inch, room for the widest
// page beside the tree in the wider face.
struct Omgeving {
  Omgeving() {
    fonts_ = EigenBestand("boedix_fonts_XXXXXX",
                          R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test qual="any" name="family"><string>Arial</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Mono</string></edit>
  </match>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
</fontconfig>
)");
    if (!fonts_.empty()) setenv("FONTCONFIG_FILE", fonts_.c_str(), 1);
    const char* p = std::getenv("QT_QPA_PLATFORM");
    if (p && std::string(p) != "offscreen") return;
    scherm_ = EigenBestand(
        "boedix_scherm_XXXXXX",
        R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    if (!scherm_.empty()) setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + scherm_).c_str(), 1);
  }
  ~Omgeving() {
    for (const std::string& f : {fonts_, scherm_})
      if (!f.empty()) ::unlink(f.c_str());
  }
  std::string fonts_, scherm_;
} omgeving;

// The widths the window and its tree take from the window's first paint on.
class BreedteOpname : public QObject {
 public:
  explicit BreedteOpname(TfErfMain* w) : w_(w) {
    w->installEventFilter(this);
    w->Boom()->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == w_ && e->type() == QEvent::Paint && venster.empty()) {
      venster.push_back(w_->width());
      boom.push_back(w_->Boom()->width());
      gebiedBijTonen = w_->SchermGebiedBreedte();
    }
    if (e->type() == QEvent::Resize && !venster.empty()) {
      if (o == w_ && venster.back() != w_->width()) venster.push_back(w_->width());
      if (o == w_->Boom() && boom.back() != w_->Boom()->width()) boom.push_back(w_->Boom()->width());
    }
    return false;
  }
  std::vector<int> venster, boom;
  int gebiedBijTonen = 0;

 private:
  TfErfMain* w_;
};

std::string Lijst(const std::vector<int>& breedtes) {
  std::string s;
  for (int b : breedtes) s += std::to_string(b) + " ";
  return s;
}

TEST(BreedLettertype, AFirstStartInAWiderFaceMeasuresItsPagesBeforeTheWindowShows) {
  if (QFontInfo(QFont(QStringLiteral("Arial"), 9)).family() != QStringLiteral("Liberation Mono"))
    GTEST_SKIP() << "the system's fonts do not give Liberation Mono for Arial here";
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
  // No window placement and no measure: a first start.
  XdgOmgeving::schrijf(wtAlg32::GetLokaleIniNaam(), "[Boedix2021]\nRSS Productservice mode=0\n");
  ErfDialogen::WisFabrieken();
  boedix::InstalleerProgramma();
  platform::setMessageService(&berichten.service);
  TZylHoofdForm::ZetSchermenNaEersteTekening(true);
  {
    std::unique_ptr<TfErfMain> hoofd = boedix::MaakHoofdvenster({});
    BreedteOpname opname(hoofd.get());
    hoofd->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
    // The other screens and pages follow the first paint, one a turn of the
    // event loop; the turn after the last one ends the start's making, and
    // a turn queued behind it sees the start done.
    ASSERT_TRUE(WachtTot([&] { return AllesGemaakt(*hoofd); }));
    bool klaar = false;
    QTimer::singleShot(0, hoofd.get(), [&klaar] { klaar = true; });
    ASSERT_TRUE(WachtTot([&] { return klaar; }));
    ASSERT_FALSE(opname.venster.empty());
    EXPECT_EQ(opname.venster.size(), 1u) << "the window changed its width after it was painted: "
                                         << Lijst(opname.venster);
    EXPECT_EQ(opname.boom.size(), 1u) << "the tree changed its width after the window was painted: "
                                      << Lijst(opname.boom);
    const int breedste = hoofd->BreedstePagina();
    EXPECT_GE(opname.gebiedBijTonen, breedste) << "the screen area at the first paint is narrower than the widest page";
    EXPECT_EQ(hoofd->SchermGebiedBreedte(), opname.gebiedBijTonen);
    // Kept for the next start under the face the system gave.
    TIniFile ini(wtAlg32::GetLokaleIniNaam());
    EXPECT_EQ(ini.ReadInteger("Boedix2021", "PaginaBreedte", 0), breedste);
    EXPECT_EQ(ini.ReadString("Boedix2021", "PaginaBreedteBij", "").rfind("Liberation Mono 9, Liberation Mono 9, 96 ppi, ", 0),
              0u)
        << ini.ReadString("Boedix2021", "PaginaBreedteBij", "");
    hoofd->close();
  }
  TZylHoofdForm::ZetSchermenNaEersteTekening(false);
  ErfDialogen::WisFabrieken();
  platform::setMessageService(nullptr);
  GegevensGewijzigd = false;
  HuidigBestand.clear();
}

}  // namespace breedlettertypetest
