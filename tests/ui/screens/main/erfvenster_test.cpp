// The main window's tree and screen area: a restored window size and every
// splitter position leave both the tree and the screen area visible, the
// splitter handle can be seen, and the speed buttons show pictures with
// their hints instead of cut captions.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QSplitter>
#include <algorithm>
#include <QToolButton>
#include <QTreeWidget>

#include "tests/ui/screens/main/erfmain_fixture.h"
#include "ui/framework/forms/dialoogmaat.h"
#include "tests/ui/screens/support/layoutcontrole.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/framework/forms/venstermaten.h"

namespace {

using erftest::ErfMainWereld;

struct ErfVenster : ErfMainWereld {
  ErfVenster() { erftest::RegistreerAangifteScherm(); }
  // The splitter between the tree and the screen area.
  QSplitter* Splitter() const {
    for (QSplitter* s : hoofd->findChildren<QSplitter*>())
      if (s->indexOf(hoofd->Boom()) == 0) return s;
    ADD_FAILURE() << "no splitter beside the tree";
    return nullptr;
  }
  QWidget* SchermGebied() const { return Splitter()->widget(1); }
  // The tree width of the resize rule: window width - 760 + 90, within the
  // room beside the screen area.
  int RegelBreedte() const {
    const TVenstermaten& m = Venstermaten;
    const int ruimte = Splitter()->width() - Splitter()->handleWidth() - SchermGebied()->minimumWidth();
    return std::max(hoofd->Boom()->minimumWidth(),
                    std::min(std::max(m.BoomBreedte, hoofd->width() - m.MinVensterBreedte + m.BoomBreedte), ruimte));
  }
  void Toon(int breedte, int hoogte) {
    Maak();
    // As the restore of a stored window size does it: before the window
    // is shown for the first time.
    hoofd->resize(breedte, hoogte);
    hoofd->show();
    paginawandeling::Wacht();
  }
  void ControleerBeide(const char* waarom) {
    SCOPED_TRACE(waarom);
    EXPECT_TRUE(hoofd->Boom()->isVisible());
    EXPECT_GE(hoofd->Boom()->width(), hoofd->Boom()->minimumWidth());
    EXPECT_GT(hoofd->Boom()->minimumWidth(), 20);
    EXPECT_GE(SchermGebied()->width(), Venstermaten.SchermBreedte);
    EXPECT_GE(hoofd->Boom()->width() + SchermGebied()->width(), Splitter()->width() - Splitter()->handleWidth());
  }
};

TEST_F(ErfVenster, ARestoredWindowSizeKeepsTheScreenAreaAndTheTree) {
  struct Geval {
    const char* waarom;
    int breedte, hoogte;
  };
  const Geval gevallen[] = {
      {"the reported 868 x 700", 868, 700},
      {"the minimum window", 760, 586},
      {"a wide window", 1300, 700},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Toon(g.breedte, g.hoogte);
    ControleerBeide(g.waarom);
    // The splitter's handle is the style's, not a 1-pixel line.
    EXPECT_GT(Splitter()->handleWidth(), 1);
    hoofd->ZetSluiten();
    hoofd.reset();
  }
}

TEST_F(ErfVenster, ASplitterPositionThatHidesTreeOrScreensGoesBackToTheRuleWidth) {
  Toon(1000, 700);
  const int regel = RegelBreedte();
  // 1000 - 760 + 90, within what the splitter has room for.
  EXPECT_LE(regel, 330);
  EXPECT_GE(regel, hoofd->Boom()->minimumWidth());
  struct Geval {
    const char* waarom;
    int positie;
    bool regelBreedte;  // else the position is kept
  };
  const int breed = Splitter()->width();
  const Geval gevallen[] = {
      {"dragged to 0", 0, true},
      {"dragged to 1", 1, true},
      {"dragged over the screens", breed - 2, true},
      // Between the tree's minimum and the rule width (the test screen
      // leaves the window little more than its minimum).
      {"a fair width is kept", std::min(hoofd->Boom()->minimumWidth() + 10, regel - 1), false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    emit Splitter()->splitterMoved(g.positie, 1);
    paginawandeling::Wacht();
    ControleerBeide(g.waarom);
    if (g.regelBreedte) EXPECT_EQ(hoofd->HuidigeBoomBreedte(), regel);
    else EXPECT_EQ(hoofd->HuidigeBoomBreedte(), g.positie);
  }
}

// A page that needs more than the design width widens the screen area, as
// far as the screen leaves room beside the tree at its minimum (which holds
// the longest word of its captions); the resize rule then counts with that
// width: the tree takes the rest, also after a drag that would hide the
// screens.
TEST_F(ErfVenster, AWiderScreenAreaKeepsTheResizeRuleWithTheTreeTakingTheRest) {
  Toon(1300, 700);
  const TVenstermaten& m = Venstermaten;
  // The window as wide as the test screen allows.
  const int breedte = hoofd->width();
  const int scherm = hoofd->screen()->geometry().width();
  // The screen is its available area less the window's frame; the
  // smallest window holds the tree at its minimum beside the design area.
  const int beschikbaar = std::min(scherm, DialoogClientGebied(hoofd.get()).width());
  const int kleinste = m.MinVensterBreedte - m.BoomBreedte + std::max(m.BoomBreedte, hoofd->Boom()->minimumWidth());
  const int extra = std::min(30, beschikbaar - kleinste);
  ASSERT_GT(extra, 0);
  hoofd->VerbreedSchermGebied(30);
  paginawandeling::Wacht();
  EXPECT_EQ(hoofd->SchermGebiedBreedte(), m.SchermBreedte + extra);
  EXPECT_EQ(SchermGebied()->minimumWidth(), m.SchermBreedte + extra);
  EXPECT_EQ(hoofd->width(), breedte);
  ControleerBeide("widened");
  EXPECT_GE(SchermGebied()->width(), m.SchermBreedte + extra);
  // window width - (760 + extra) + 90
  const int regel = std::max(hoofd->Boom()->minimumWidth(), breedte - m.MinVensterBreedte - extra + m.BoomBreedte);
  EXPECT_EQ(hoofd->HuidigeBoomBreedte(), regel);
  EXPECT_GE(hoofd->minimumWidth(), m.MinVensterBreedte + extra);
  emit Splitter()->splitterMoved(Splitter()->width() - 2, 1);
  paginawandeling::Wacht();
  ControleerBeide("dragged over the screens");
  EXPECT_EQ(hoofd->HuidigeBoomBreedte(), regel);
  // The area never narrows, and a need of 0 changes nothing.
  hoofd->VerbreedSchermGebied(0);
  EXPECT_EQ(hoofd->SchermGebiedBreedte(), m.SchermBreedte + extra);
  // A page wider than the screen allows leaves the smallest window's room
  // for the tree; that page scrolls.
  hoofd->VerbreedSchermGebied(100000);
  paginawandeling::Wacht();
  EXPECT_EQ(hoofd->SchermGebiedBreedte(), beschikbaar - kleinste + m.SchermBreedte);
  ControleerBeide("as wide as the screen allows");
}

TEST_F(ErfVenster, SpeedButtonsShowPicturesWithTheirHints) {
  Toon(1000, 700);
  struct Geval {
    const char* knop;
    const char* hint;
  };
  const Geval gevallen[] = {
      {"sbNew", "Nieuwe aangifte maken"}, {"sbFileOpen", "Openen aangifte"},
      {"sbBewaar", "Opslaan aangifte"},   {"sbPrinter", "Afdrukken"},
      {"sbKapitalisatie", "Kapitalisatie (Alt+K)"}, {"sbRekenMachine", "Rekenmachine  (F5)"},
      {"sbHelp", "Help (F1)"},            {"sbWaarschuwingen", "Waarschuwingen (F7)"},
      {"sbFind1", "Zoeken (F3)"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.knop);
    QToolButton* b = hoofd->Snelknop(g.knop);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_FALSE(b->icon().isNull());
    EXPECT_EQ(b->toolTip().toStdString(), g.hint);
    // The picture fits the button.
    EXPECT_GE(b->width(), b->iconSize().width());
    EXPECT_GE(b->height(), b->iconSize().height());
  }
  // The menu items keep their captions without pictures.
  EXPECT_FALSE(hoofd->Actie("mNieuw")->isIconVisibleInMenu());
  // Nothing on the top bar is cut or overlaps.
  std::vector<layoutcontrole::Bevinding> top;
  for (const auto& b : layoutcontrole::Controleer(hoofd.get(), "hoofdvenster"))
    if (b.control.rfind("sb", 0) == 0 || b.control.find("pButtons") != std::string::npos) top.push_back(b);
  EXPECT_TRUE(top.empty()) << layoutcontrole::Tekst(top);
}

TEST_F(ErfVenster, TheCurrencyIndicatorStaysAtTheTopRightOfWhatHoldsIt) {
  Toon(1000, 700);
  QLabel* valuta = hoofd->Valuta();
  hoofd->ToonValuta();
  struct Geval {
    const char* waarom;
    int breedte;
  };
  // The page a screen gives it, as the personal-data screen does, and that
  // page resized.
  auto* pagina = new QWidget(hoofd->SubFormPaneel());
  auto* kop = new QLabel(QStringLiteral("Overledene, personalia"), pagina);
  kop->move(0, 0);
  pagina->show();
  const Geval gevallen[] = {{"a page", 500}, {"the page made wider", 640}, {"the page made narrow", 200}};
  valuta->setParent(pagina);
  valuta->show();
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    pagina->resize(g.breedte, 300);
    paginawandeling::Wacht();
    EXPECT_LE(valuta->geometry().right(), g.breedte - 1);
    EXPECT_GE(valuta->x(), g.breedte - valuta->width() - 12);
    EXPECT_LT(valuta->y(), 12);
    if (g.breedte > kop->width() + valuta->width()) {
      EXPECT_FALSE(valuta->geometry().intersects(kop->geometry()));
    }
  }
  valuta->setParent(hoofd->SubFormPaneel());
  delete pagina;
}

// A page that scrolls (its scroll area fills it, as the personal-data
// screen's pages do): the indicator stands left of the vertical scroll bar,
// never over its arrow, at each width of the page.
TEST_F(ErfVenster, TheCurrencyIndicatorKeepsClearOfAScrollingPagesScrollBar) {
  Toon(1000, 700);
  QLabel* valuta = hoofd->Valuta();
  hoofd->ToonValuta();
  auto* pagina = new QWidget(hoofd->SubFormPaneel());
  auto* l = new QVBoxLayout(pagina);
  l->setContentsMargins(0, 0, 0, 0);
  auto* rol = new QScrollArea(pagina);
  rol->setWidgetResizable(true);
  auto* inhoud = new QWidget;
  inhoud->setMinimumSize(300, 900);
  rol->setWidget(inhoud);
  l->addWidget(rol);
  pagina->resize(500, 300);
  pagina->show();
  valuta->setParent(pagina);
  valuta->show();
  for (int breedte : {500, 640, 380}) {
    SCOPED_TRACE(breedte);
    pagina->resize(breedte, 300);
    paginawandeling::Wacht();
    QScrollBar* balk = rol->verticalScrollBar();
    ASSERT_TRUE(balk->isVisible());
    const QRect balkRect(balk->mapTo(pagina, QPoint(0, 0)), balk->size());
    EXPECT_FALSE(valuta->geometry().intersects(balkRect))
        << "marker at " << valuta->x() << ", bar from " << balkRect.x();
    EXPECT_GE(valuta->x(), balkRect.x() - valuta->width() - 12);
    EXPECT_LT(valuta->y(), 12);
  }
  valuta->setParent(hoofd->SubFormPaneel());
  delete pagina;
}

}  // namespace

namespace {

// The main window never stands beside the screen's available area: a page
// that widens a window against the right edge moves it back, and a stored
// placement larger than the screen or beside it is fitted when the window
// shows. Its title bar and close button stay in view.
struct Plaatsing {
  const char* naam;
  int links, boven, breedte, hoogte;  // from the available area's top left; breedte 0: the smallest
  int extra;                          // the width a page then asks for
};

class ErfVensterOpScherm : public ErfVenster, public ::testing::WithParamInterface<Plaatsing> {};

TEST_P(ErfVensterOpScherm, TheWindowStaysInsideTheScreensAvailableArea) {
  const Plaatsing p = GetParam();
  Maak();
  const QRect beschikbaar = hoofd->screen()->availableGeometry();
  const int breedte = p.breedte ? p.breedte : hoofd->minimumWidth();
  const int links = p.links < 0 ? beschikbaar.width() - breedte : p.links;
  hoofd->setGeometry(beschikbaar.x() + links, beschikbaar.y() + p.boven, breedte, p.hoogte);
  hoofd->show();
  paginawandeling::Wacht();
  if (p.extra) {
    hoofd->VerbreedSchermGebied(p.extra);
    paginawandeling::Wacht();
    EXPECT_GT(hoofd->width(), breedte) << "the page did not widen the window";
  }
  auto b = layoutcontrole::ControleerVenster(hoofd.get(), p.naam, beschikbaar);
  EXPECT_TRUE(b.empty()) << layoutcontrole::Tekst(b);
  ControleerBeide(p.naam);
}

INSTANTIATE_TEST_SUITE_P(
    Plaatsingen, ErfVensterOpScherm,
    ::testing::Values(Plaatsing{"widened_against_the_right_edge", -1, 0, 0, 586, 30},
                      Plaatsing{"stored_larger_than_the_screen", 0, 0, 5000, 3000, 0},
                      Plaatsing{"stored_beside_the_screen", 600, 400, 0, 586, 0}),
    [](const ::testing::TestParamInfo<Plaatsing>& i) { return std::string(i.param.naam); });

}  // namespace
