// The layout checks themselves: each fault a page or window can have is
// found and named with its kind, and a sound layout gives no finding.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/screens/support/layoutcontrole.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/screens/paginatabel/paginabouwer.h"

namespace {

using layoutcontrole::Soort;

// A scroll area of 200x100 at the window's top left whose page of the
// given size is built by vul.
QScrollArea* RolMet(QWidget& venster, QSize pagina, const std::function<void(QWidget&)>& vul) {
  auto* rol = new QScrollArea(&venster);
  rol->setGeometry(0, 0, 200, 100);
  // The page starts without a parent; setWidget() below hands it to the scroll area, which then
  // deletes it.
  auto* inhoud = new QWidget;
  // The size must be set before setWidget(): a page that was never resized would be given its size
  // hint there. As the scroll area is not told to resize its widget, the page keeps this size, and
  // a page of 180 x 400 in a view under 100 high gets a vertical scroll bar.
  inhoud->resize(pagina);
  vul(*inhoud);
  rol->setWidget(inhoud);
  return rol;
}

// A table of rows x 20 pixels high and the given width, without headers.
QTableView* Tabel(QWidget* ouder, int rijen, int breedte) {
  auto* t = new QTableView(ouder);
  // The view does not own its model, so the table is made the model's parent and the two go
  // together.
  auto* m = new QStandardItemModel(rijen, 2, t);
  t->setModel(m);
  t->horizontalHeader()->hide();
  t->verticalHeader()->hide();
  // Called with 25 rows this makes the table 500 pixels high, five times the height RolMet gives
  // its scroll area.
  t->resize(breedte, rijen * 20);
  return t;
}

// Builds each case in a fresh window, runs the checks over it and compares the complete list of
// kinds found with the expected one, so a missing, an extra or a repeated finding fails the case.
TEST(LayoutControle, FindsEachFaultOfAPageAndNothingOnASoundOne) {
  struct Geval {
    const char* naam;
    // Runs before the window is shown, so the children it makes appear together with the window
    // and need no show() of their own.
    std::function<void(QWidget&)> bouw;
    std::vector<Soort> soorten;  // none: nothing found
  };
  const Geval gevallen[] = {
      {"two labels side by side",
       [](QWidget& w) {
         auto* a = new QLabel("Links", &w);
         a->setGeometry(10, 10, 60, 20);
         auto* b = new QLabel("Rechts", &w);
         b->setGeometry(80, 10, 60, 20);
       },
       {}},
      {"two labels on top of each other",
       [](QWidget& w) {
         auto* a = new QLabel("Links", &w);
         a->setGeometry(10, 10, 60, 20);
         auto* b = new QLabel("Rechts", &w);
         b->setGeometry(20, 15, 60, 20);
       },
       {Soort::Overlap}},
      {"two labels whose frames overlap but whose texts do not",
       [](QWidget& w) {
         // The frames share columns 80 to 109, but the left text starts at 10 and the right one is
         // pushed to end at 179. The case passes only when texts are compared instead of label
         // rectangles.
         auto* a = new QLabel("Links", &w);
         a->setGeometry(10, 10, 100, 20);
         auto* b = new QLabel("Rechts", &w);
         b->setGeometry(80, 10, 100, 20);
         b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
       },
       {}},
      {"two buttons that share a pixel's column",
       [](QWidget& w) {
         (new QPushButton("Vorige", &w))->setGeometry(10, 10, 80, 24);
         (new QPushButton("Volgende", &w))->setGeometry(89, 10, 80, 24);
       },
       {Soort::Overlap}},
      {"two buttons edge to edge",
       [](QWidget& w) {
         (new QPushButton("Vorige", &w))->setGeometry(10, 10, 80, 24);
         (new QPushButton("Volgende", &w))->setGeometry(90, 10, 80, 24);
       },
       {}},
      {"a radio button lower than its round indicator",
       [](QWidget& w) { (new QRadioButton("Ja", &w))->setGeometry(10, 10, 60, 6); },
       {Soort::Afgekapt}},
      {"a radio button as high as its text",
       [](QWidget& w) {
         // The width comes from the size hint, the height only from the font's line height. A
         // button that just holds its text must pass, even where the style would like it higher.
         auto* r = new QRadioButton("Ja", &w);
         r->setGeometry(10, 10, r->sizeHint().width(), QFontMetrics(r->font()).height());
       },
       {}},
      {"a label narrower than its text",
       [](QWidget& w) { (new QLabel("Waarde woning nalatenschap", &w))->setGeometry(10, 10, 40, 20); },
       {Soort::Afgekapt}},
      {"a label half outside the panel it stands on",
       [](QWidget& w) {
         // The panel is 100 wide and the label on it runs from 60 to 179, so only its first 40
         // pixels show.
         auto* paneel = new QWidget(&w);
         paneel->setGeometry(10, 10, 100, 40);
         (new QLabel("Erfbelasting", paneel))->setGeometry(60, 10, 120, 20);
       },
       {Soort::Afgekapt}},
      {"an input below the window's edge",
       [](QWidget& w) { (new QLineEdit(&w))->setGeometry(10, 290, 100, 24); },
       {Soort::Onbereikbaar}},
      {"an input below the edge of a scroll area's widget it scrolls",
       [](QWidget& w) {
         RolMet(w, QSize(180, 400), [](QWidget& p) { (new QLineEdit(&p))->setGeometry(10, 350, 100, 24); });
       },
       {}},
      {"two inputs that overlap where the page is scrolled out of view",
       [](QWidget& w) {
         // Both inputs lie some 200 pixels below what the view first shows and share the area from
         // x 40 to 109 and y 310 to 323. The overlap has to be found without the page being
         // scrolled there.
         RolMet(w, QSize(180, 400), [](QWidget& p) {
           (new QLineEdit(&p))->setGeometry(10, 300, 100, 24);
           (new QLineEdit(&p))->setGeometry(40, 310, 100, 24);
         });
       },
       {Soort::Overlap}},
      {"a page taller than its view with the vertical scroll bar off",
       [](QWidget& w) {
         // The label ends at y 369 while the view shows less than 100 pixels, so without vertical
         // scrolling it stays out of sight.
         QScrollArea* rol =
             RolMet(w, QSize(180, 400), [](QWidget& p) { (new QLabel("Onderaan", &p))->setGeometry(10, 350, 100, 20); });
         rol->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
       },
       {Soort::Onbereikbaar}},
      {"a label that a scroll area beside it covers",
       [](QWidget& w) {
         (new QLabel("Onder de lijst", &w))->setGeometry(20, 80, 150, 20);
         // Made after the label, the scroll area is stacked above it and hides its rows 80 to 99.
         // Swapping the two statements would put the label on top and change the case.
         RolMet(w, QSize(180, 400), [](QWidget&) {});
       },
       {Soort::Overlap}},
      {"a marker over the empty top of a scroll area's view",
       [](QWidget& w) {
         // Here the scroll area comes first, so the marker lies over it; the page beneath is empty
         // and no text is hit.
         RolMet(w, QSize(180, 400), [](QWidget&) {});
         (new QLabel("EUR", &w))->setGeometry(150, 2, 30, 16);
       },
       {}},
      {"a marker over a scroll area's scroll bar",
       [](QWidget& w) {
         RolMet(w, QSize(180, 400), [](QWidget&) {});
         auto* l = new QLabel("EUR", &w);
         // The label ends at column 199, the scroll area's last one. Aligned right, its text falls
         // on the vertical scroll bar, which shows because the page is 400 high.
         l->setGeometry(170, 2, 30, 16);
         l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
       },
       {Soort::Overlap}},
      {"a scroll area that its panel cuts off",
       [](QWidget& w) {
         // The panel is 60 high and does not scroll, so the lower 40 pixels of the scroll area
         // can't be seen.
         auto* paneel = new QWidget(&w);
         paneel->setGeometry(0, 0, 250, 60);
         auto* rol = new QScrollArea(paneel);
         rol->setGeometry(0, 0, 200, 100);
       },
       {Soort::Onbereikbaar}},
      {"a grid of more rows than the view, on a page that scrolls",
       [](QWidget& w) { RolMet(w, QSize(180, 600), [](QWidget& p) { Tabel(&p, 25, 150)->move(10, 40); }); },
       {}},
      {"the same grid with the vertical scroll bar off",
       [](QWidget& w) {
         // The grid runs from y 40 to 539 on the page. Two findings of the same kind are expected
         // here, and a single one would fail the case.
         QScrollArea* rol = RolMet(w, QSize(180, 600), [](QWidget& p) { Tabel(&p, 25, 150)->move(10, 40); });
         rol->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
       },
       {Soort::Onbereikbaar, Soort::Onbereikbaar}},
      {"a grid wider than the view, on a page that scrolls sideways",
       [](QWidget& w) { RolMet(w, QSize(400, 100), [](QWidget& p) { Tabel(&p, 2, 390)->move(5, 5); }); },
       {}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    QWidget venster;
    // At 300 x 300 the window holds the 200 x 100 scroll areas whole, while the input placed at y
    // 290 with height 24 sticks out 14 pixels below. It lies well within the screen rectangle
    // passed below, so the window itself adds no finding.
    venster.setGeometry(20, 20, 300, 300);
    g.bouw(venster);
    venster.show();
    paginawandeling::Wacht();
    const auto b = layoutcontrole::Controleer(&venster, g.naam, QRect(0, 0, 1366, 768));
    std::vector<Soort> gevonden;
    for (const auto& x : b) gevonden.push_back(x.soort);
    // Makes the comparison independent of the order in which findings are reported. Only this side
    // is sorted, so a case that expects different kinds must list them in the order of the enum.
    std::sort(gevonden.begin(), gevonden.end());
    EXPECT_EQ(gevonden, g.soorten) << layoutcontrole::Tekst(b);
  }
}

// The window against the screen: larger than it, or partly beside it.
TEST(LayoutControle, FindsAWindowLargerThanTheScreenOrBesideIt) {
  struct Geval {
    const char* naam;
    QRect geometrie;
    std::vector<Soort> soorten;
  };
  // A window 900 high exceeds the 768 of the screen and must give TeGroot alone, although its
  // lower part is off the screen too. The last one ends at 1200 + 400 = 1600, past the width of
  // 1366, yet would fit if moved.
  const Geval gevallen[] = {
      {"inside the screen", QRect(100, 100, 400, 300), {}},
      {"higher than the screen", QRect(0, 0, 400, 900), {Soort::TeGroot}},
      {"partly beside the screen's right edge", QRect(1200, 100, 400, 300), {Soort::Onbereikbaar}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    QWidget venster;
    venster.setGeometry(g.geometrie);
    venster.show();
    paginawandeling::Wacht();
    // A fixed rectangle instead of the real screen keeps the outcome the same on a machine with
    // another resolution.
    const QRect scherm(0, 0, 1366, 768);
    venster.setGeometry(g.geometrie);  // the platform may have moved it on show
    paginawandeling::Wacht();
    const auto b = layoutcontrole::Controleer(&venster, g.naam, scherm);
    std::vector<Soort> gevonden;
    for (const auto& x : b) gevonden.push_back(x.soort);
    EXPECT_EQ(gevonden, g.soorten) << layoutcontrole::Tekst(b);
  }
}

// A grid is asked for column headings when its page table gives them, not
// for its shape: a table of labelled rows needs none, a grid with headings
// in its table needs them shown over it.
TEST(LayoutControle, AsksHeadingsOfAGridWhoseTableGivesThem) {
  using namespace paginatabel;
  // Makes the page table for a case: a heading, column headings if asked, then three rows of three
  // cells in the grid kgTabel. Only the first cell of a row carries the label, "Regel 1" to "Regel
  // 3".
  auto rijen = [](bool koppen, bool rijLabels) {
    std::vector<TPaginaRij> r;
    r.push_back(Kop("Elders belast", "lbKop"));
    if (koppen) KolomKoppen(r, "kgTabel", "lbKol", {"Landcode", "Tax", "Omschrijving"});
    for (int rij = 0; rij < 3; ++rij) {
      r.push_back(Grid(rijLabels ? "Regel " + std::to_string(rij + 1) : "", "kgTabel", TekstCel(3, 0, rij), {}));
      r.push_back(Grid("", "kgTabel", TekstCel(8, 1, rij), {}));
      r.push_back(Grid("", "kgTabel", TekstCel(20, 2, rij), {}));
    }
    return r;
  };
  struct Geval {
    const char* naam;
    // With koppenVerborgen the headings stay in the table but their labels are hidden after the
    // build, which separates headings given from headings shown.
    bool koppen, rijLabels, koppenVerborgen;
    int gegeven;  // the headings the grid carries
    std::vector<Soort> soorten;
  };
  const Geval gevallen[] = {
      {"headings in the table, shown over the grid", true, false, false, 3, {}},
      {"headings in the table, none shown", true, false, true, 3, {Soort::ZonderKoppen}},
      {"labelled rows and no headings in the table", false, true, false, 0, {}},
      {"no headings in the table, no row labels", false, false, false, 0, {}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    QWidget venster;
    venster.setGeometry(20, 20, 700, 300);
    const auto r = rijen(g.koppen, g.rijLabels);
    BouwPagina(&venster, r);
    auto* grid = ZoekControl<QWidget>(&venster, "kgTabel");
    // The grid is used right after this; a null one ends the whole test, so the cases after it do
    // not run.
    ASSERT_NE(grid, nullptr);
    // A property that was never set also reads as 0, so the cases without headings pass whether
    // the grid has it or not.
    EXPECT_EQ(grid->property("kolomkoppen").toInt(), g.gegeven);
    // Hidden explicitly before the window shows, the labels stay hidden when it does.
    if (g.koppenVerborgen)
      for (const char* id : {"lbKol", "lbKol1", "lbKol2"}) ZoekControl<QWidget>(&venster, id)->hide();
    venster.show();
    paginawandeling::Wacht();
    std::vector<Soort> gevonden;
    // Other kinds of findings on this small page are left out of the comparison. Three hidden
    // headings must give one finding, for the grid and not for each column.
    for (const auto& x : layoutcontrole::Controleer(&venster, g.naam, QRect(0, 0, 1366, 768)))
      if (x.soort == Soort::ZonderKoppen) gevonden.push_back(x.soort);
    EXPECT_EQ(gevonden, g.soorten);
  }
}

}  // namespace
