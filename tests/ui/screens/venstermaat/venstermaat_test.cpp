// The main window's width in the mode the program ships in (the first page
// made before the window shows, the rest after it) on a 1366 x 768 screen:
// a first start and a later one (the settings the first left) give the
// tree the same width and the screen area room for every page, no page of
// the later start scrolls sideways, and neither start changes the
// window's width once it is painted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <QTest>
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
#include "tests/ui/screens/support/paginawandelaar.h"
#include "tests/ui/screens/venstermaat/allesgemaakt.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/bezit/bezitrecords.h"
#include "ui/screens/bezit/bezitscherm.h"
#include "ui/screens/main/erfmain.h"
#include "ui/screens/paginatabel/tabelscherm.h"

namespace venstermaattest {

// The offscreen platform gets one 1366 x 768 screen before the test
// program's QApplication starts (a file of the process's own, removed at
// exit).
struct Scherm1366 {
  Scherm1366() {
    const char* p = std::getenv("QT_QPA_PLATFORM");
    if (p && std::string(p) != "offscreen") return;
    std::string pad = QDir::temp().filePath("boedix_venstermaat_XXXXXX").toStdString();
    const int fd = ::mkstemp(pad.data());
    if (fd < 0) return;
    static const char inhoud[] =
        R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    const bool geschreven = ::write(fd, inhoud, sizeof inhoud - 1) == static_cast<ssize_t>(sizeof inhoud - 1);
    ::close(fd);
    if (!geschreven) return;
    pad_ = pad;
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + pad).c_str(), 1);
  }
  ~Scherm1366() {
    if (!pad_.empty()) ::unlink(pad_.c_str());
  }
  std::string pad_;
} scherm1366;

// Every width the window takes from its first paint on.
class BreedteOpname : public QObject {
 public:
  explicit BreedteOpname(TfErfMain* w) : w_(w) { w->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != w_) return false;
    if (e->type() == QEvent::Paint && breedtes.empty()) {
      breedtes.push_back(w_->width());
      gebiedBijTonen = w_->SchermGebiedBreedte();
    }
    if (e->type() == QEvent::Resize && !breedtes.empty() && breedtes.back() != w_->width())
      breedtes.push_back(w_->width());
    return false;
  }
  std::vector<int> breedtes;
  int gebiedBijTonen = 0;  // the screen area's width at the first paint

 private:
  TfErfMain* w_;
};

struct Start {
  int venster = 0;
  int boom = 0;
  int gebied = 0;
  int paneel = 0;  // the panel that holds the screens, as laid out
  int boomGetoond = 0;  // the tree as laid out
  int breedstePagina = 0;
  std::vector<int> breedtes;
  int gebiedBijTonen = 0;
  std::vector<std::string> zijwaarts;  // pages with a horizontal scroll bar
};

struct VensterMaat : ::testing::Test {
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;

  VensterMaat() {
    XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
    // Only the news feed is set: no window placement, as at a first start.
    XdgOmgeving::schrijf(wtAlg32::GetLokaleIniNaam(), "[Boedix2021]\nRSS Productservice mode=0\n");
    ErfDialogen::WisFabrieken();
    boedix::InstalleerProgramma();
    platform::setMessageService(&berichten.service);
    TZylHoofdForm::ZetSchermenNaEersteTekening(true);
  }
  ~VensterMaat() override {
    TZylHoofdForm::ZetSchermenNaEersteTekening(false);
    ErfDialogen::WisFabrieken();
    GegevensGewijzigd = false;
    HuidigBestand.clear();
  }

  // A start as the program makes it; every page visited through the table
  // of contents when asked; then closed as the user closes it.
  Start Draai(bool bezoekPaginas) {
    Start s;
    std::unique_ptr<TfErfMain> hoofd = boedix::MaakHoofdvenster({});
    BreedteOpname opname(hoofd.get());
    hoofd->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
    // The other screens and pages follow the first paint, one a turn of
    // the event loop; the turn after the last one ends the start's making
    // (and may give the widest page its room).
    EXPECT_TRUE(WachtTot([&] { return hoofd->MakenNaEersteTekeningKlaar(); }));
    EXPECT_TRUE(AllesGemaakt(*hoofd));
    // The window has the size the window system gave it, and the layouts
    // follow that size.
    EXPECT_TRUE(WachtTot([&] { return hoofd->windowHandle()->geometry().size() == hoofd->size(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    s.venster = hoofd->width();
    // The tree's width by the window's rule (window width less the screen
    // area and the margins).
    s.boom = hoofd->HuidigeBoomBreedte();
    s.gebied = hoofd->SchermGebiedBreedte();
    s.paneel = hoofd->SubFormPaneel()->width();
    s.boomGetoond = hoofd->Boom()->width();
    s.breedstePagina = hoofd->BreedstePagina();
    if (bezoekPaginas)
      for (const TTocRec* rec : hoofd->Toc()) {
        if (rec->PaginaNr < 0 || rec->Pad.empty()) continue;
        hoofd->GaNaarPagina(rec->Pad);
        paginawandeling::Wacht();
        for (QScrollArea* rol : hoofd->findChildren<QScrollArea*>())
          if (rol->window() == hoofd.get() && rol->isVisible() && rol->horizontalScrollBar()->isVisible())
            s.zijwaarts.push_back(rec->Pad + ": " + std::to_string(rol->widget() ? rol->widget()->width() : 0) +
                                  " px in " + std::to_string(rol->viewport()->width()) + " px");
      }
    s.breedtes = opname.breedtes;
    s.gebiedBijTonen = opname.gebiedBijTonen;
    hoofd->close();
    paginawandeling::Wacht();
    return s;
  }
};

TEST_F(VensterMaat, ALaterStartKeepsTheTreeAndGivesEveryPageItsRoomWithoutAJump) {
  const Start eerste = Draai(false);
  const Start later = Draai(true);
  for (const Start* s : {&eerste, &later}) {
    SCOPED_TRACE(s == &eerste ? "first start" : "later start");
    EXPECT_GE(s->gebied, s->breedstePagina) << "the screen area is narrower than the widest page";
    EXPECT_GE(s->paneel, s->breedstePagina);
    ASSERT_FALSE(s->breedtes.empty());
    EXPECT_EQ(s->breedtes.size(), 1u) << "the window changed its width after it was painted, last " << s->breedtes.back();
    EXPECT_EQ(s->breedtes.front(), s->venster);
    EXPECT_EQ(s->gebiedBijTonen, s->gebied) << "the screen area grew after the window was painted";
  }
  // A first start in the program's own font takes the widest page's width
  // as the main window knows it, without making that page: it must be the
  // width the pages need.
  EXPECT_EQ(eerste.gebiedBijTonen, eerste.breedstePagina)
      << "the design width of the widest page no longer matches the pages";
  EXPECT_EQ(later.venster, eerste.venster);
  EXPECT_EQ(later.boom, eerste.boom);
  EXPECT_EQ(later.gebied, eerste.gebied);
  EXPECT_EQ(later.boomGetoond, eerste.boomGetoond);
  EXPECT_EQ(later.paneel, eerste.paneel);
  std::string lijst;
  for (const std::string& r : later.zijwaarts) lijst += r + "\n";
  EXPECT_TRUE(later.zijwaarts.empty()) << "pages that scroll sideways:\n" << lijst;
}

// A stored measure that no longer holds: one of other circumstances (a
// font the user changed since) is not taken, the widest page is measured
// again; one that is too small for the pages (a version whose page grew)
// is corrected once every page is made, the screen area taking the room
// from the tree and never from the window's width. Either way the next
// start finds the right measure.
TEST_F(VensterMaat, AStoredPageWidthThatNoLongerHoldsIsMeasuredAgain) {
  TTermijn termijn;
  const Start eerste = Draai(false);
  struct Geval {
    const char* waarom;
    const char* bij;  // empty: as stored by the first start
    bool alBijTonen;  // the screen area has its width when first painted
  };
  const Geval gevallen[] = {{"measured in another font", "Arial 12, Arial 12, 96 ppi, 21.1.0.0", true},
                            {"too small in the same circumstances", "", false}};
  const std::string sectie = "Boedix2021";
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    {
      TIniFile ini(wtAlg32::GetLokaleIniNaam());
      ini.WriteInteger(sectie, "PaginaBreedte", 700, termijn);
      if (*g.bij) ini.WriteString(sectie, "PaginaBreedteBij", g.bij, termijn);
    }
    const Start s = Draai(true);
    EXPECT_EQ(s.venster, eerste.venster);
    EXPECT_EQ(s.boom, eerste.boom);
    EXPECT_EQ(s.gebied, eerste.gebied);
    if (g.alBijTonen) {
      EXPECT_EQ(s.gebiedBijTonen, eerste.gebied);
    }
    EXPECT_GE(s.gebied, s.breedstePagina);
    EXPECT_GE(s.paneel, s.breedstePagina);
    EXPECT_EQ(s.breedtes.size(), 1u) << "the window changed its width after it was painted";
    std::string lijst;
    for (const std::string& r : s.zijwaarts) lijst += r + "\n";
    EXPECT_TRUE(s.zijwaarts.empty()) << "pages that scroll sideways:\n" << lijst;
    EXPECT_EQ(TIniFile(wtAlg32::GetLokaleIniNaam()).ReadInteger(sectie, "PaginaBreedte", 0), eerste.breedstePagina);
  }
}

}  // namespace venstermaattest
