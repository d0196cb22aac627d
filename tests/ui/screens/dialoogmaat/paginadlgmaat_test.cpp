// The acquirer and partner dialogs on a 1366x768 and a 1920x1080 screen:
// every page in every state fits the screen's available area, scrolls where
// it is taller, keeps its buttons in view, and shows no overlapping controls,
// no clipped captions and no input out of reach. A PNG of each page goes to
// "schermafdrukken" in the pictures folder (SchermbeeldMap).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QPushButton>
#include <algorithm>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "erven2021_fixture.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/returnfile.h"
#include "ui/controls/grid/kolomgrid.h"
#include "returndata/records/scalarfields.h"
#include "tests/support/schermbeeldmap.h"
#include "tests/ui/screens/support/layoutcontrole.h"
#include "tests/ui/screens/support/paginadlgomgeving.h"
#include "tests/support/wachttot.h"
#include "ui/framework/forms/dialoogmaat.h"
#include "ui/screens/partner/echtdlg.h"
#include "ui/screens/verkrijgers/erfverkdlg.h"

namespace {

// The offscreen platform gets three screens side by side before the test
// program's QApplication starts: 1366x768 (the primary), 1920x1080 and a
// low 1024x600. The platform reads its file when the application starts, so
// every test process writes a file of its own (processes run side by side:
// one of them reading a file another is rewriting made the platform abort),
// removed at exit.
struct DrieSchermen {
  DrieSchermen() {
    const char* p = std::getenv("QT_QPA_PLATFORM");
    if (p && std::string(p) != "offscreen") return;
    std::string pad = QDir::temp().filePath("boedix_schermen_XXXXXX").toStdString();
    const int fd = ::mkstemp(pad.data());
    if (fd < 0) return;
    pad_ = pad;
    static const char inhoud[] = R"({"screens": [
      {"name": "klein", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
      {"name": "groot", "x": 1366, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
      {"name": "laag", "x": 3286, "y": 0, "width": 1024, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})";
    const bool geschreven = ::write(fd, inhoud, sizeof inhoud - 1) == static_cast<ssize_t>(sizeof inhoud - 1);
    ::close(fd);
    if (!geschreven) return;
    const std::string waarde = "offscreen:configfile=" + pad;
    setenv("QT_QPA_PLATFORM", waarde.c_str(), 1);
  }
  ~DrieSchermen() {
    if (!pad_.empty()) ::unlink(pad_.c_str());
  }
  std::string pad_;
} drieSchermen;

namespace V = returndata::TVerkrijgerRec;

std::string Map() { return SchermbeeldMap("schermafdrukken"); }

QScreen* Scherm(int breedte) {
  for (QScreen* s : QGuiApplication::screens())
    if (s->geometry().width() == breedte) return s;
  return nullptr;
}

// The realistic return, with acquirer 1 a person that may have a partner.
template <class Dlg>
struct Omgeving : paginadlgtest::DialoogBasis<Dlg> {
  explicit Omgeving(QScreen* scherm) {
    auto fixture = erven2021fixture::RealistischeAangifte();
    returndata::KopieerOpgeslagenAangifte(*fixture, this->rd);
    this->venster->setScreen(scherm);
    this->venster->move(scherm->availableGeometry().topLeft());
  }
  // Opens the dialog as the program does: built, then shown at the size it
  // takes itself.
  void Open(QScreen* scherm) {
    this->dlg.reset(new Dlg(this->venster.get()));
    this->dlg->setScreen(scherm);
    // Placed on that screen, where the dialog centres itself on show.
    this->dlg->move(scherm->availableGeometry().topLeft());
    this->dlg->Bouw();
    this->dlg->show();
    this->dlg->activateWindow();
    (void)QTest::qWaitForWindowActive(this->dlg.get());
    paginawandeling::Wacht();
  }
};

struct Geval {
  const char* naam;
  int schermBreedte;
  int groep;  // the acquirer dialog: 0 the acquirer, 1 its partner; -1 the partner dialog
  // The partner dialog: a parental division with the life expectancy from
  // a provisional table, so that page 0 shows its panel with the mark.
  bool voorlopigeTabel = false;
};

class PaginaDlgMaat : public ::testing::TestWithParam<Geval> {};

// Walks every page; the findings of all of them, and checks on the way that
// the frame's buttons stay in view and a page taller than the dialog scrolls.
template <class Dlg>
std::vector<layoutcontrole::Bevinding> LoopPaginas(Dlg& dlg, QScreen* scherm, const std::string& naam) {
  std::vector<layoutcontrole::Bevinding> alles;
  const QRect gebied = DialoogClientGebied(&dlg);
  EXPECT_TRUE(scherm->availableGeometry().contains(gebied)) << naam;
  std::vector<std::pair<std::string, QSize>> maten;
  for (int p = 0; p < dlg.AantalPaginas(); ++p) {
    dlg.TabSetChange(p);
    paginawandeling::Wacht();
    EXPECT_EQ(dlg.Pagina(), p) << naam;
    const std::string toestand = naam + " pagina " + std::to_string(p);
    maten.emplace_back(toestand, dlg.size());
    // The grids' column headings are the layout walk's to check (with the
    // grids whose tables do not carry them yet).
    for (const layoutcontrole::Bevinding& b : layoutcontrole::Controleer(&dlg, toestand, scherm->availableGeometry()))
      if (b.soort != layoutcontrole::Soort::ZonderKoppen) alles.push_back(b);
    for (const char* knop : {"spbVorigePag", "spbVolgendePag", "spbTerug"}) {
      auto* k = dlg.template findChild<QPushButton*>(knop);
      EXPECT_NE(k, nullptr) << knop;
      if (!k) continue;
      EXPECT_TRUE(k->isVisibleTo(&dlg)) << toestand << " " << knop;
      EXPECT_TRUE(dlg.rect().contains(QRect(k->mapTo(&dlg, QPoint(0, 0)), k->size()))) << toestand << " " << knop;
    }
    // The tabs are in view, a text line high at least.
    QWidget* tabs = dlg.template findChild<QWidget*>("TabSet");
    EXPECT_TRUE(tabs && tabs->isVisibleTo(&dlg)) << toestand;
    if (tabs) { EXPECT_GE(tabs->height(), tabs->fontMetrics().height()) << toestand; }
    // The page's scroll area reaches all of the page: a page taller than
    // its viewport has a scroll bar to get there.
    QScrollArea* rol = dlg.PaginaRol(p);
    EXPECT_NE(rol, nullptr) << toestand;
    if (rol && rol->widget()) {
      const int nodig = rol->widget()->minimumSizeHint().height();
      if (nodig > rol->viewport()->height()) {
        EXPECT_GT(rol->verticalScrollBar()->maximum(), 0) << toestand;
      }
    }
    layoutcontrole::Schermafdruk(&dlg, Map(), naam + "_p" + std::to_string(p));
  }
  // One size on every page, the first page's: the page buttons stay
  // under the mouse.
  for (const layoutcontrole::Bevinding& b : layoutcontrole::ControleerVasteMaat(&dlg, maten)) alles.push_back(b);
  return alles;
}

TEST_P(PaginaDlgMaat, EveryPageFitsTheScreenWithoutOverlapClippingOrUnreachableInputs) {
  const Geval g = GetParam();
  QScreen* scherm = Scherm(g.schermBreedte);
  ASSERT_NE(scherm, nullptr) << "geen scherm van " << g.schermBreedte << " breed";
  std::vector<layoutcontrole::Bevinding> b;
  if (g.groep < 0) {
    Omgeving<TfEchtDlg> o(scherm);
    PartnerIsVerkrijger = true;
    if (g.voorlopigeTabel) {
      // A will that leaves everything to the partner against claims of the
      // children: the parental division.
      o.rd.AangifteKeuzes.set(returndata::Keuze::TestamentJN, "j");
      o.rd.AangifteKeuzes.set(returndata::Keuze::HeelVermogenEen, "j");
      o.rd.AangifteKeuzes.set(returndata::Keuze::Vordering, "j");
      o.rd.AangifteKeuzes.set(returndata::Keuze::LevensverwachtingCode, "a");
    }
    o.Open(scherm);
    if (g.voorlopigeTabel) {
      auto* merk = o.Control("lbVoorlopigeTabel");
      EXPECT_TRUE(merk && merk->isVisibleTo(o.dlg.get())) << "the provisional table's mark is not shown";
    }
    b = LoopPaginas(*o.dlg, scherm, g.naam);
  } else {
    Omgeving<TErfVerkDlg> o(scherm);
    o.R(0, 1).set(V::Categorie, "b");
    o.hoofd.groep = g.groep;
    o.hoofd.nummer = 1;
    o.Open(scherm);
    b = LoopPaginas(*o.dlg, scherm, g.naam);
    if (g.groep == 0) {
      // The acquirer buttons at the end of the bottom row are in view.
      for (const char* knop : {"bVorige", "bVolgende", "bVerkEcht"}) {
        auto* k = o.Control<QPushButton>(knop);
        ASSERT_NE(k, nullptr) << knop;
        EXPECT_TRUE(k->isVisibleTo(o.dlg.get())) << knop;
      }
    }
  }
  EXPECT_TRUE(b.empty()) << layoutcontrole::Tekst(b);
}

INSTANTIATE_TEST_SUITE_P(Schermen, PaginaDlgMaat,
                         ::testing::Values(Geval{"verkrijger_1366", 1366, 0}, Geval{"partnerverkrijger_1366", 1366, 1},
                                           Geval{"partner_1366", 1366, -1},
                                           Geval{"partner_voorlopige_tabel_1366", 1366, -1, true},
                                           Geval{"verkrijger_1920", 1920, 0},
                                           Geval{"partner_1920", 1920, -1}),
                         [](const ::testing::TestParamInfo<Geval>& i) { return std::string(i.param.naam); });

// Each page step leaves the dialog where it stands, at its size, so that
// the page buttons stay under the mouse: also when the room around it grew
// after it was fitted, as when the window manager's frame turns out thinner
// than reckoned before the dialog was framed, or when the user drags it
// from a screen too low for all of it onto a larger one.
struct Stappen {
  const char* naam;
  int groep;         // as in Geval
  int openOp;        // the width of the screen the dialog opens on
  int sleepNaar = 0;  // the width of the screen it is dragged onto; 0: stays
  // Under a window manager that frames a normal window thinner than the
  // style reckons, over a maximized owner (whose frame is no measure).
  bool vensterbeheer = false;
};

// A window manager as openbox frames windows: a 20 pixel title and a
// 5 pixel border, a maximized window the title alone; a window once it
// shows (exposed), not while it is being shown.
const QMargins kBeheerdRand(5, 25, 5, 5);
const QMargins kBeheerdMaximaal(0, 20, 0, 0);

struct Vensterbeheerder {
  Vensterbeheerder() {
    test_hooks::ZetVensterbeheer([](const QWindow& w) {
      if (!w.isExposed()) return QMargins();
      return (w.windowStates() & Qt::WindowMaximized) ? kBeheerdMaximaal : kBeheerdRand;
    });
  }
  ~Vensterbeheerder() { test_hooks::ZetVensterbeheer({}); }
};

void PrintTo(const Stappen& s, std::ostream* uit) { *uit << s.naam; }

class PaginaStap : public ::testing::TestWithParam<Stappen> {};

std::string Tekst(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
         std::to_string(r.y());
}

// Opens the dialog on its screen, drags it onto the other one when asked,
// then steps with PgDn to the last page and with PgUp back to the first.
template <class Dlg>
void StapDoorPaginas(Omgeving<Dlg>& o, const Stappen& s) {
  QScreen* open = Scherm(s.openOp);
  ASSERT_NE(open, nullptr);
  std::optional<Vensterbeheerder> beheer;
  if (s.vensterbeheer) {
    beheer.emplace();
    o.venster->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(o.venster.get()));
    ASSERT_TRUE(o.venster->isMaximized());
  }
  o.Open(open);
  Dlg& dlg = *o.dlg;
  if (s.vensterbeheer) {
    ASSERT_TRUE(dlg.windowHandle() && dlg.windowHandle()->isExposed());
    // The frame the style draws: a title bar and a border.
    const int rand = dlg.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &dlg);
    const QMargins stijl(rand, dlg.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dlg) + rand, rand, rand);
    ASSERT_GT(stijl.top() + stijl.bottom(), kBeheerdRand.top() + kBeheerdRand.bottom())
        << "the style reckons with a frame no thicker than the window manager's";
    const QRect gebied = open->availableGeometry();
    // Framed, it is no larger than the screen's available area.
    const QRect omlijst = dlg.geometry().marginsAdded(kBeheerdRand);
    EXPECT_TRUE(omlijst.width() <= gebied.width() && omlijst.height() <= gebied.height())
        << Tekst(omlijst) << " in " << Tekst(gebied);
    ASSERT_EQ(dlg.height(), gebied.height() - stijl.top() - stijl.bottom())
        << "the dialog took its full height for the style's frame: the room it gained once framed is there";
  }
  if (s.sleepNaar) {
    ASSERT_EQ(dlg.height(), DialoogClientGebied(&dlg).height())
        << "the dialog took its full height on the low screen: nothing grows after the drag";
    QScreen* naar = Scherm(s.sleepNaar);
    ASSERT_NE(naar, nullptr);
    dlg.move(naar->availableGeometry().topLeft() + QPoint(100, 100));
    ASSERT_TRUE(WachtTot([&] { return dlg.screen() == naar; }));
  }
  const QRect plek = dlg.geometry();
  std::vector<int> volgorde;
  for (int p = 1; p < dlg.AantalPaginas(); ++p) volgorde.push_back(p);
  for (int p = dlg.AantalPaginas() - 2; p >= 0; --p) volgorde.push_back(p);
  for (int p : volgorde) {
    o.Toets(p > dlg.Pagina() ? Qt::Key_PageDown : Qt::Key_PageUp);
    ASSERT_TRUE(WachtTot([&] { return dlg.Pagina() == p; })) << "page " << p;
    EXPECT_EQ(Tekst(dlg.geometry()), Tekst(plek)) << "on page " << p;
  }
}

TEST_P(PaginaStap, APageStepKeepsTheDialogsSizeAndPlace) {
  const Stappen s = GetParam();
  QScreen* open = Scherm(s.openOp);
  ASSERT_NE(open, nullptr);
  if (s.groep < 0) {
    Omgeving<TfEchtDlg> o(open);
    PartnerIsVerkrijger = true;
    StapDoorPaginas(o, s);
  } else {
    Omgeving<TErfVerkDlg> o(open);
    o.R(0, 1).set(V::Categorie, "b");
    o.hoofd.groep = s.groep;
    o.hoofd.nummer = 1;
    StapDoorPaginas(o, s);
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogen, PaginaStap,
                         ::testing::Values(Stappen{"verkrijger", 0, 1366}, Stappen{"partnerverkrijger", 1, 1366},
                                           Stappen{"partner", -1, 1366},
                                           Stappen{"verkrijger_van_laag_naar_groot", 0, 1024, 1920},
                                           Stappen{"partnerverkrijger_van_laag_naar_groot", 1, 1024, 1920},
                                           Stappen{"partner_van_laag_naar_groot", -1, 1024, 1920},
                                           Stappen{"verkrijger_onder_vensterbeheer", 0, 1024, 0, true},
                                           Stappen{"partner_onder_vensterbeheer", -1, 1024, 0, true}),
                         [](const ::testing::TestParamInfo<Stappen>& i) { return std::string(i.param.naam); });

TEST(PaginaDlgMaat, TheReferenceWorkButtonShowsAnIconNotLetters) {
  Omgeving<TErfVerkDlg> o(QGuiApplication::primaryScreen());
  o.Open(QGuiApplication::primaryScreen());
  auto* k = o.Control<QToolButton>("sbKarvelon");
  ASSERT_NE(k, nullptr);
  EXPECT_FALSE(k->icon().isNull());
  EXPECT_EQ(k->toolButtonStyle(), Qt::ToolButtonIconOnly);
  EXPECT_FALSE(k->toolTip().isEmpty());
}

}  // namespace

namespace {

// Any dialog of the return, shown larger than the screen or beside it, is
// brought inside the screen's available area when it is shown.
struct KaleDialoog : TZylDlgForm {
  explicit KaleDialoog(QWidget* eigenaar) : TZylDlgForm(eigenaar) {
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel("Een dialoog die krimpen kan", this));
  }
};

struct Plaatsing {
  const char* naam;
  QSize maat;
  QPoint plek;  // from the screen's top left
};

class DialoogInScherm : public ::testing::TestWithParam<Plaatsing> {};

TEST_P(DialoogInScherm, ADialogIsShownInsideTheScreensAvailableArea) {
  const Plaatsing p = GetParam();
  paginadlgtest::Basis basis;
  QScreen* scherm = QGuiApplication::primaryScreen();
  KaleDialoog dlg(basis.venster.get());
  dlg.Bouw();
  dlg.resize(p.maat);
  dlg.move(scherm->availableGeometry().topLeft() + p.plek);
  dlg.show();
  paginawandeling::Wacht();
  const QRect gebied = DialoogClientGebied(&dlg);
  EXPECT_TRUE(gebied.contains(dlg.geometry())) << p.naam;
  // Measured on the screen the dialog was brought onto.
  auto b = layoutcontrole::Controleer(&dlg, p.naam);
  EXPECT_TRUE(b.empty()) << layoutcontrole::Tekst(b);
  dlg.hide();
}

// A dialog opens centred on its owner window wherever that stands, and
// wide enough for its title where the screen leaves room for it; one that
// would stand beside the screen is brought inside it.
struct Eigenaar {
  const char* naam;
  QRect eigenaar;  // from the screen's top left
  QSize maat;
  const char* titel;
};

class DialoogOpEigenaar : public ::testing::TestWithParam<Eigenaar> {};

TEST_P(DialoogOpEigenaar, ADialogOpensCentredOnItsOwnerAndShowsItsTitle) {
  const Eigenaar p = GetParam();
  paginadlgtest::Basis basis;
  QScreen* scherm = QGuiApplication::primaryScreen();
  const QRect beschikbaar = scherm->availableGeometry();
  basis.venster->setGeometry(p.eigenaar.translated(beschikbaar.topLeft()));
  basis.venster->show();
  paginawandeling::Wacht();
  KaleDialoog dlg(basis.venster.get());
  dlg.setWindowTitle(QString::fromUtf8(p.titel));
  dlg.Bouw();
  dlg.resize(p.maat);
  dlg.show();
  paginawandeling::Wacht();
  EXPECT_EQ(dlg.screen(), basis.venster->screen()) << p.naam;
  EXPECT_TRUE(DialoogClientGebied(&dlg).contains(dlg.geometry())) << p.naam;
  auto b = layoutcontrole::ControleerGecentreerd(&dlg, p.naam);
  for (const auto& x : layoutcontrole::ControleerVenster(&dlg, p.naam, dlg.screen()->availableGeometry()))
    b.push_back(x);
  EXPECT_TRUE(b.empty()) << layoutcontrole::Tekst(b);
  EXPECT_GE(dlg.frameGeometry().width(), std::min(TitelBreedte(&dlg), dlg.screen()->availableGeometry().width()))
      << p.naam;
  dlg.hide();
}

// A dialog whose size changes after it showed (its rows settle, its first
// activation fills it) is centred on each size it takes, however late:
// until the user takes it over by moving it, or clicking or typing in it.
TEST(DialoogNaTonen, ADialogThatGrowsLaterIsCentredOnItsSizeUntilTheUserTakesItOver) {
  struct Geval {
    const char* naam;
    std::function<void(KaleDialoog&)> gebruiker;  // what the user did before it grows
    bool gecentreerd;                             // centred on its new size
  };
  const Geval gevallen[] = {
      {"untouched", [](KaleDialoog&) {}, true},
      {"moved by the user", [](KaleDialoog& d) { d.move(d.pos() + QPoint(150, 90)); }, false},
      {"clicked in", [](KaleDialoog& d) { QTest::mouseClick(d.findChild<QLabel*>(), Qt::LeftButton); }, false},
      {"typed in", [](KaleDialoog& d) { QTest::keyClick(&d, Qt::Key_Shift); }, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    paginadlgtest::Basis basis;
    const QRect beschikbaar = QGuiApplication::primaryScreen()->availableGeometry();
    basis.venster->setGeometry(QRect(200, 100, 900, 600).translated(beschikbaar.topLeft()));
    basis.venster->show();
    paginawandeling::Wacht();
    KaleDialoog dlg(basis.venster.get());
    dlg.Bouw();
    dlg.resize(300, 200);
    dlg.show();
    paginawandeling::Wacht();
    ASSERT_TRUE(layoutcontrole::ControleerGecentreerd(&dlg, g.naam).empty());
    g.gebruiker(dlg);
    paginawandeling::Wacht();
    const QPoint voor = dlg.frameGeometry().topLeft();
    dlg.resize(620, 410);
    ASSERT_TRUE(WachtTot([&] { return dlg.size() == QSize(620, 410); }));
    paginawandeling::Wacht();
    const QPoint verschil = dlg.frameGeometry().center() - basis.venster->frameGeometry().center();
    if (g.gecentreerd) {
      EXPECT_LE(std::abs(verschil.x()), 3) << verschil.x() << "," << verschil.y();
      EXPECT_LE(std::abs(verschil.y()), 3) << verschil.x() << "," << verschil.y();
    } else {
      EXPECT_EQ(dlg.frameGeometry().topLeft(), voor);
    }
    dlg.hide();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Eigenaren, DialoogOpEigenaar,
    ::testing::Values(
        Eigenaar{"midden", QRect(200, 100, 900, 600), QSize(300, 200), "Kort"},
        Eigenaar{"links_boven", QRect(0, 0, 760, 586), QSize(300, 200), "Kort"},
        // The owner in a corner (the main window keeps its smallest size):
        // centred on it the dialog would stand beside the screen; it
        // stands against the edge instead.
        Eigenaar{"eigenaar_rechts_onder", QRect(600, 180, 760, 586), QSize(1300, 700), "Kort"},
        Eigenaar{"lange_titel", QRect(100, 100, 1100, 600), QSize(200, 150),
                 "Renteberekening: enkelvoudig naar en van samengesteld"}),
    [](const ::testing::TestParamInfo<Eigenaar>& i) { return std::string(i.param.naam); });

INSTANTIATE_TEST_SUITE_P(
    Plaatsingen, DialoogInScherm,
    ::testing::Values(Plaatsing{"te_hoog", QSize(500, 3000), QPoint(10, 10)},
                      Plaatsing{"te_breed", QSize(4000, 300), QPoint(10, 10)},
                      Plaatsing{"rechts_onder_buiten", QSize(400, 300), QPoint(1300, 700)},
                      Plaatsing{"links_boven_buiten", QSize(400, 300), QPoint(-200, -150)}),
    [](const ::testing::TestParamInfo<Plaatsing>& i) { return std::string(i.param.naam); });

std::string Tekst(const QMargins& m) {
  return std::to_string(m.left()) + "," + std::to_string(m.top()) + "," + std::to_string(m.right()) + "," +
         std::to_string(m.bottom());
}

// A dialog is sized and placed as it shows, before the window manager has
// framed it: it reckons with the frame its owner window got, so it takes
// the room the screen has for it once framed and need not change later. A
// maximized owner may be framed thinner than a normal window: its frame is
// no measure (the offscreen platform then reckons with no frame at all).
struct Eigenaarstand {
  const char* naam;
  bool gemaximaliseerd;
};

class DialoogRand : public ::testing::TestWithParam<Eigenaarstand> {};

TEST_P(DialoogRand, ADialogNotYetFramedReckonsWithItsNormalOwnersFrame) {
  const Eigenaarstand p = GetParam();
  paginadlgtest::Basis basis;
  if (p.gemaximaliseerd) basis.venster->showMaximized();
  else basis.venster->showNormal();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(basis.venster.get()));
  ASSERT_EQ(basis.venster->isMaximized(), p.gemaximaliseerd);
  const QMargins eigenaar = basis.venster->windowHandle()->frameMargins();
  ASSERT_FALSE(eigenaar.isNull()) << "the platform frames no window: nothing to reckon with";
  KaleDialoog dlg(basis.venster.get());
  dlg.Bouw();
  ASSERT_TRUE(!dlg.windowHandle() || dlg.windowHandle()->frameMargins().isNull()) << "the dialog is framed already";
  const QMargins verwacht = p.gemaximaliseerd ? QMargins() : eigenaar;
  EXPECT_EQ(Tekst(VensterRand(&dlg)), Tekst(verwacht));
  const QRect scherm = dlg.screen()->availableGeometry();
  EXPECT_EQ(DialoogClientGebied(&dlg).height(), scherm.height() - verwacht.top() - verwacht.bottom());
}

INSTANTIATE_TEST_SUITE_P(Eigenaars, DialoogRand,
                         ::testing::Values(Eigenaarstand{"normaal", false}, Eigenaarstand{"gemaximaliseerd", true}),
                         [](const ::testing::TestParamInfo<Eigenaarstand>& i) { return std::string(i.param.naam); });

}  // namespace

namespace {

// The estates grid holds fifty rows and shows seven of them: moving through
// it with the arrow keys, the grid scrolls its rows (and the page along
// when needed) so the cell being typed in is always in view, down to the
// last row and back up to the first.
template <class Dlg>
void LoopDoorLandgoedGrid(Omgeving<Dlg>& o, QScreen* scherm, int pagina) {
  o.Open(scherm);
  o.dlg->TabSetChange(pagina);
  paginawandeling::Wacht();
  QWidget* grid = o.Control("KgVerkrijgerLandgoed");
  ASSERT_NE(grid, nullptr);
  QScrollArea* rol = o.dlg->PaginaRol(pagina);
  ASSERT_NE(rol, nullptr);
  auto* kg = dynamic_cast<TKolomGrid*>(grid);
  ASSERT_NE(kg, nullptr);
  EXPECT_EQ(kg->RijCount(), 50);
  EXPECT_EQ(kg->RijCountShow(), 7);
  ASSERT_TRUE(paginawandeling::FocusCel(grid, 2, 0));
  auto inBeeld = [&](const std::string& waar) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f && grid->isAncestorOf(f)) << waar;
    const QRect cel(f->mapTo(rol->viewport(), QPoint(0, 0)), f->size());
    EXPECT_TRUE(rol->viewport()->rect().contains(cel))
        << waar << ": cell at y " << cel.y() << ", view " << rol->viewport()->height() << " high";
  };
  for (int rij = 1; rij < 50; ++rij) {
    o.Toets(Qt::Key_Down);
    inBeeld("down to row " + std::to_string(rij));
  }
  layoutcontrole::Schermafdruk(o.dlg.get(), Map(), std::string(o.dlg->metaObject()->className()) + "_landgoed_laatste_rij");
  for (int rij = 48; rij >= 0; --rij) {
    o.Toets(Qt::Key_Up);
    inBeeld("up to row " + std::to_string(rij));
  }
}

TEST(PaginaDlgMaat, TheAcquirersEstatesGridKeepsTheCurrentCellInViewAsItScrolls) {
  QScreen* scherm = Scherm(1366);
  ASSERT_NE(scherm, nullptr);
  Omgeving<TErfVerkDlg> o(scherm);
  LoopDoorLandgoedGrid(o, scherm, 3);
}

TEST(PaginaDlgMaat, ThePartnersEstatesGridKeepsTheCurrentCellInViewAsItScrolls) {
  QScreen* scherm = Scherm(1366);
  ASSERT_NE(scherm, nullptr);
  Omgeving<TfEchtDlg> o(scherm);
  PartnerIsVerkrijger = true;
  LoopDoorLandgoedGrid(o, scherm, 2);
}

}  // namespace
