#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "tests/support/kleurmeting.h"
#include "ui/controls/zyltreeview.h"

namespace {

// A window of 300 x 200 with the tree at its left edge: 100 wide, 128 high,
// items of 20 pixels without margins, scroll buttons of 14 pixels, so five
// items fill the item area (14 .. 114) exactly.
struct Boom {
  QWidget venster;
  TZylTreeView* view;
  explicit Boom(bool knoppen = true) {
    venster.resize(300, 200);
    view = new TZylTreeView(&venster);
    view->setGeometry(0, 0, 100, 128);
    view->ItemHeight = 20;
    view->Indent = 6;
    view->SetTopVSBHeight(14);
    view->SetBottomVSBHeight(14);
    view->SetVScrollBar(knoppen);
    view->Color = QColor(120, 193, 191);
    view->BackgroundColor = QColor(68, 94, 115);
    view->FillFullItemWidth = false;
    venster.show();
  }
  TZylTreeViewNode* top(const std::string& naam) {
    auto* n = static_cast<TZylTreeViewNode*>(view->Items().Add(view->Items().Root, naam));
    n->Data->KeepVisible = true;
    return n;
  }
  TZylTreeViewNode* kind(TZylTreeNode* ouder, const std::string& naam) {
    auto* n = static_cast<TZylTreeViewNode*>(view->Items().AddChild(ouder, naam));
    n->Data->KeepVisible = true;
    return n;
  }
  std::vector<std::string> getoond() const {
    std::vector<std::string> namen;
    for (const auto& i : view->LegUit()) namen.push_back(i.node->Name);
    return namen;
  }
  void beweeg(QPoint p, Qt::MouseButtons knoppen = Qt::NoButton) {
    QMouseEvent e(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, knoppen, Qt::NoModifier);
    QApplication::sendEvent(view, &e);
  }
  void druk(QPoint p) { QTest::mousePress(view, Qt::LeftButton, {}, p); }
  void laatLos(QPoint p) { QTest::mouseRelease(view, Qt::LeftButton, {}, p); }
  void klik(QPoint p) { QTest::mouseClick(view, Qt::LeftButton, {}, p); }
};

const QPoint kOnderKnop(50, 121);
const QPoint kBovenKnop(50, 7);
// The middle of the i-th shown item.
QPoint item(int i) { return QPoint(50, 14 + 20 * i + 10); }

TEST(ZylTreeView, NodesTakeTheirLookFromTheViewOrFromTheirParent) {
  Boom b;
  b.view->ItemTopMargin = 2;
  TZylTreeViewNode* a = b.top("A");
  b.view->ItemTopMargin = 5;  // only for nodes made later
  TZylTreeViewNode* c1 = b.kind(a, "C1");
  TZylTreeViewNode* c2 = b.kind(a, "C2");  // linked as a sibling of C1
  TZylTreeViewNode* d = b.kind(c1, "D");
  TZylTreeViewNode* z = static_cast<TZylTreeViewNode*>(b.view->Items().Add(c1, "Z"));  // sibling by Add
  struct Geval {
    const char* waarom;
    TZylTreeViewNode* node;
    int indent, topMarge;
  };
  const Geval gevallen[] = {
      {"top level: from the view, indent 0", a, 0, 2},
      {"first child: parent + view indent", c1, 6, 2},
      {"further child: also from the parent", c2, 6, 2},
      {"grandchild: two levels of indent", d, 12, 2},
      {"Add anywhere: the view's values, indent 0", z, 0, 5},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(g.node->Data->Indent, g.indent);
    EXPECT_EQ(g.node->Data->ItemTopMargin, g.topMarge);
    EXPECT_EQ(g.node->Data->Hoogte(), g.topMarge + 20);
    EXPECT_TRUE(g.node->Data->Visible);
    EXPECT_FALSE(g.node->Data->Expanded);
  }
}

TEST(ZylTreeView, AnEmptyTreePaintsItsColourAndIgnoresClicks) {
  Boom b;
  int klikken = 0;
  b.view->OnNodeClick = [&](TZylTreeViewNode*, bool&) { ++klikken; };
  b.view->OnNodeSelect = [&](TZylTreeViewNode*, bool&) { ++klikken; };
  const QImage beeld = b.view->grab().toImage();
  EXPECT_EQ(beeld.pixelColor(50, 60), QColor(120, 193, 191));
  EXPECT_EQ(b.view->KnopStaat(0), 3);
  EXPECT_EQ(b.view->KnopStaat(1), 3);
  b.klik(item(1));
  b.klik(kOnderKnop);
  EXPECT_EQ(klikken, 0);
  EXPECT_EQ(b.view->Selected(), nullptr);
}

TEST(ZylTreeView, OnlyNodesUnderOpenAncestorsAreLaidOutAndHit) {
  Boom b;
  b.view->Style = tsNormal;
  TZylTreeViewNode* a = b.top("A");
  TZylTreeViewNode* a1 = b.kind(a, "A1");
  b.kind(a1, "A11");
  b.top("B");
  EXPECT_EQ(b.getoond(), (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(b.view->IsNodeVisible(a1));
  a->Data->Expanded = true;
  EXPECT_EQ(b.getoond(), (std::vector<std::string>{"A", "A1", "B"}));
  // A11's own Visible is set, but A1 is closed.
  EXPECT_FALSE(b.view->IsNodeVisible(a1->FirstChild));
  EXPECT_EQ(b.view->ItemAtPos(50, item(2).y())->Name, "B");
  a->Data->Visible = false;  // a hidden ancestor hides the branch as well
  EXPECT_EQ(b.getoond(), (std::vector<std::string>{"B"}));
  QRect r;
  EXPECT_FALSE(b.view->GetItemRect(a1, r));
  EXPECT_TRUE(r.isNull());
}

TEST(ZylTreeView, ItemAtPosLeavesOutTheIndentBandAndTheMargins) {
  Boom b;
  b.view->ItemTopMargin = 2;
  b.view->ItemBottomMargin = 3;
  TZylTreeViewNode* a = b.top("A");
  TZylTreeViewNode* a1 = b.kind(a, "A1");  // indent 6
  a->Data->Expanded = true;
  // A: 14 .. 39 (text 16 .. 36), A1: 39 .. 64 (text 41 .. 61).
  struct Geval {
    const char* waarom;
    int x, y;
    TZylTreeNode* verwacht;
  };
  const Geval gevallen[] = {
      {"top margin of A", 50, 15, nullptr},     {"first text line of A", 50, 16, a},
      {"last text line of A", 50, 36, a},       {"bottom margin of A", 50, 37, nullptr},
      {"A1 right of its indent", 6, 50, a1},    {"A1 in its indent band", 5, 50, nullptr},
      {"below the last item", 50, 80, nullptr},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(b.view->ItemAtPos(g.x, g.y), g.verwacht);
  }
}

TEST(ZylTreeView, SelectingClosesEveryOtherBranchAndKeepsChildrenOnlyWhenOpen) {
  Boom b;
  TZylTreeViewNode* a = b.top("A");
  b.kind(a, "A1");
  TZylTreeViewNode* bb = b.top("B");
  TZylTreeViewNode* b1 = b.kind(bb, "B1");
  b.kind(bb, "B2");
  b.view->SetExpanded(a, true);
  EXPECT_EQ(b.getoond(), (std::vector<std::string>{"A", "A1", "B"}));
  b.view->SelecteerKnoop(bb);  // B was closed: its children stay away
  EXPECT_EQ(b.getoond(), (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(a->Data->Expanded);
  b.view->SetExpanded(bb, true);
  b.view->SelecteerKnoop(b1);
  EXPECT_EQ(b.getoond(), (std::vector<std::string>{"A", "B", "B1", "B2"}));
  EXPECT_TRUE(b1->Data->Selected);
  EXPECT_FALSE(bb->Data->Selected);
  b.view->SetExpanded(bb, true);
  b.view->SelecteerKnoop(bb);  // open now: the children stay shown
  EXPECT_EQ(b.getoond(), (std::vector<std::string>{"A", "B", "B1", "B2"}));
  EXPECT_EQ(b.view->Selected(), bb);
}

TEST(ZylTreeView, CollapsingHonoursKeepVisibleAndStayHidden) {
  Boom b;
  TZylTreeViewNode* a = b.top("A");
  TZylTreeViewNode* a1 = b.kind(a, "A1");
  TZylTreeViewNode* a2 = b.kind(a, "A2");
  a2->Data->KeepVisible = false;
  a2->Data->StayHidden = true;
  TZylTreeViewNode* c = static_cast<TZylTreeViewNode*>(b.view->Items().Add(a, "C"));  // not kept visible
  b.view->ExpandNode(a, true);
  EXPECT_TRUE(a1->Data->Visible);
  EXPECT_FALSE(a2->Data->Visible);  // hidden by the collapse, and its StayHidden keeps it so
  EXPECT_FALSE(c->Data->Visible);   // not kept: every collapse hides it
  EXPECT_TRUE(a->Data->Expanded);
  b.view->ExpandNode(a1, false);    // A1 has no children: its siblings are shown
  EXPECT_FALSE(a2->Data->Visible);
  EXPECT_TRUE(a1->Data->Visible);
  EXPECT_TRUE(a->Data->Expanded);   // an ancestor of A1
  EXPECT_EQ(b.getoond(), (std::vector<std::string>{"A", "A1"}));
  a2->Data->StayHidden = false;
  b.view->ExpandNode(a1, false);
  EXPECT_TRUE(a2->Data->Visible);
  EXPECT_EQ(b.getoond(), (std::vector<std::string>{"A", "A1", "A2"}));
}

TEST(ZylTreeView, AClickTogglesAndSelectsUnlessTheClickHandlerCancels) {
  Boom b;
  TZylTreeViewNode* a = b.top("A");
  b.kind(a, "A1");
  b.top("B");
  bool weigeren = true;
  std::vector<std::string> geklikt;
  b.view->OnNodeClick = [&](TZylTreeViewNode* n, bool& bCancel) {
    geklikt.push_back(n->Name);
    bCancel = weigeren;
  };
  b.klik(item(0));
  EXPECT_EQ(geklikt, std::vector<std::string>{"A"});
  EXPECT_FALSE(a->Data->Expanded);
  EXPECT_EQ(b.view->Selected(), nullptr);
  weigeren = false;
  b.klik(item(0));
  EXPECT_TRUE(a->Data->Expanded);
  EXPECT_EQ(b.view->Selected(), a);
  EXPECT_EQ(b.getoond(), (std::vector<std::string>{"A", "A1", "B"}));
  b.klik(item(0));  // again: closes, stays selected
  EXPECT_FALSE(a->Data->Expanded);
  EXPECT_EQ(b.view->Selected(), a);
  // A press outside and a release inside is no click.
  QTest::mouseRelease(b.view, Qt::LeftButton, {}, item(1));
  EXPECT_EQ(geklikt.size(), 3u);
}

TEST(ZylTreeView, ACancelledSelectionChangesNothing) {
  Boom b;
  TZylTreeViewNode* a = b.top("A");
  b.kind(a, "A1");
  TZylTreeViewNode* bb = b.top("B");
  b.view->SelecteerKnoop(a);
  b.view->SetExpanded(a, true);
  b.view->OnNodeSelect = [](TZylTreeViewNode*, bool& bCancel) { bCancel = true; };
  b.view->SelecteerKnoop(bb);
  EXPECT_EQ(b.view->Selected(), a);
  EXPECT_TRUE(a->Data->Selected);
  EXPECT_FALSE(bb->Data->Selected);
  EXPECT_TRUE(a->Data->Expanded);
  b.klik(item(2));  // a click on B: the selection is refused too
  EXPECT_EQ(b.view->Selected(), a);
}

TEST(ZylTreeView, HoldingTheBottomButtonWaitsThenScrollsPerTickUntilTheEnd) {
  Boom b;
  std::vector<TZylTreeViewNode*> n;
  for (int i = 0; i < 8; ++i) n.push_back(b.top("N" + std::to_string(i)));
  // Eight items, five fit: three steps down reach the end.
  EXPECT_EQ(b.view->KnopStaat(0), 3);  // nothing above
  EXPECT_EQ(b.view->KnopStaat(1), 0);
  b.druk(kOnderKnop);
  EXPECT_EQ(b.view->KnopStaat(1), 1);
  EXPECT_TRUE(b.view->TimerLoopt(3));
  EXPECT_EQ(b.view->GetTopItem(), n[0]);  // a press alone scrolls nothing
  b.view->TimerTik(3);                     // the 300 ms are over
  EXPECT_FALSE(b.view->TimerLoopt(3));
  EXPECT_TRUE(b.view->TimerLoopt(1));
  EXPECT_EQ(b.view->GetTopItem(), n[0]);
  const TZylTreeViewNode* verwacht[] = {n[1], n[2], n[3], n[3], n[3]};
  for (const TZylTreeViewNode* v : verwacht) {
    b.view->TimerTik(1);  // one item per 80 ms tick, none beyond the end
    EXPECT_EQ(b.view->GetTopItem(), v);
  }
  EXPECT_TRUE(b.view->AtEnd());
  EXPECT_EQ(b.view->KnopStaat(1), 3);
  EXPECT_EQ(b.view->KnopStaat(0), 0);
  b.laatLos(kOnderKnop);  // at the end: no step on release
  EXPECT_FALSE(b.view->TimerLoopt(1));
  EXPECT_EQ(b.view->GetTopItem(), n[3]);
  EXPECT_EQ(b.getoond().front(), "N3");
}

TEST(ZylTreeView, ReleasingAScrollButtonScrollsOneMoreItem) {
  Boom b;
  std::vector<TZylTreeViewNode*> n;
  for (int i = 0; i < 10; ++i) n.push_back(b.top("N" + std::to_string(i)));
  b.druk(kOnderKnop);
  b.view->TimerTik(3);
  b.view->TimerTik(1);
  b.laatLos(kOnderKnop);
  EXPECT_EQ(b.view->GetTopItem(), n[2]);
  EXPECT_EQ(b.view->KnopStaat(1), 2);  // over after the release
  for (int t = 0; t < 4; ++t) EXPECT_FALSE(b.view->TimerLoopt(t + 1));
  b.klik(kBovenKnop);  // a short click: one item up
  EXPECT_EQ(b.view->GetTopItem(), n[1]);
  b.view->ScrollUp();
  b.view->ScrollUp();  // at the first item it stays there
  EXPECT_EQ(b.view->GetTopItem(), n[0]);
  EXPECT_EQ(b.view->KnopStaat(0), 3);
  b.beweeg(item(1));  // into the item area: the over face returns to up
  EXPECT_EQ(b.view->KnopStaat(1), 0);
}

TEST(ZylTreeView, MakeVisiblePutsTheNodeLast) {
  Boom b;
  std::vector<TZylTreeViewNode*> n;
  for (int i = 0; i < 10; ++i) n.push_back(b.top("N" + std::to_string(i)));
  b.view->MakeVisible(n[7]);
  EXPECT_EQ(b.getoond(), (std::vector<std::string>{"N3", "N4", "N5", "N6", "N7", "N8"}));
  EXPECT_FALSE(b.view->AtEnd());
}

TEST(ZylTreeView, TheTipShowsOnlyTheCutOffEndOfALongCaption) {
  Boom b(false);
  b.view->ToolTips = true;
  b.top("Kort");
  TZylTreeViewNode* lang = b.top("Een heel lange inhoudsopgave regel");
  b.beweeg(QPoint(50, 10));
  EXPECT_EQ(b.view->HotNode()->Name, "Kort");
  ASSERT_NE(b.view->TipVenster(), nullptr);
  EXPECT_FALSE(b.view->TipVenster()->isVisible());
  b.beweeg(QPoint(50, 30));
  EXPECT_EQ(b.view->HotNode(), lang);
  QLabel* tip = b.view->TipVenster();
  ASSERT_TRUE(tip->isVisible());
  EXPECT_EQ(tip->parentWidget(), &b.venster);
  EXPECT_EQ(tip->x(), 100);  // at the control's right edge
  EXPECT_EQ(tip->y(), 20);   // level with the item
  EXPECT_EQ(tip->height(), 20);
  // As wide as the part that did not fit (text from x = 2, view 100 wide).
  const int tekst = QFontMetrics(b.view->MouseOverItemFont().Font)
                        .horizontalAdvance(QString::fromLatin1("Een heel lange inhoudsopgave regel"));
  EXPECT_EQ(tip->width(), tekst - 98 + 2);
  QEvent weg(QEvent::Leave);
  QApplication::sendEvent(b.view, &weg);
  EXPECT_FALSE(tip->isVisible());
  EXPECT_EQ(b.view->HotNode(), nullptr);
}

TEST(ZylTreeView, DeletingOrClearingLeavesNoStaleSelection) {
  Boom b;
  TZylTreeViewNode* a = b.top("A");
  TZylTreeViewNode* c = b.top("C");
  b.view->SelecteerKnoop(c);
  b.view->SetTopItem(c);
  b.beweeg(item(0));
  EXPECT_EQ(b.view->HotNode(), c);
  EXPECT_TRUE(b.view->Items().DeleteNode(c));
  EXPECT_EQ(b.view->Selected(), nullptr);
  EXPECT_EQ(b.view->HotNode(), nullptr);
  EXPECT_EQ(b.view->GetTopItem(), a);
  b.view->SelecteerKnoop(a);
  b.view->Items().Clear();
  EXPECT_EQ(b.view->Selected(), nullptr);
  EXPECT_EQ(b.view->GetTopItem(), nullptr);
  EXPECT_TRUE(b.getoond().empty());
}

TEST(ZylTreeView, TheSelectedItemIsPaintedInItsColourBesideTheIndentBand) {
  Boom b;
  b.view->SelectedBackgroundColor = QColor(69, 14, 53);
  TZylTreeViewNode* a = b.top("A");
  TZylTreeViewNode* a1 = b.kind(a, "A1");
  b.view->SetExpanded(a, true);
  b.view->SelecteerKnoop(a1);
  const QImage beeld = b.view->grab().toImage();
  EXPECT_EQ(beeld.pixelColor(3, item(1).y()), QColor(120, 193, 191));  // indent band in Color
  EXPECT_EQ(beeld.pixelColor(95, item(1).y()), QColor(69, 14, 53));
  EXPECT_EQ(beeld.pixelColor(95, item(3).y()), QColor(120, 193, 191));  // below the last item
}

// Each item's text stands out from the colour its row is filled with,
// whatever colour the tree was given for it; switched off, every text is
// plainly fainter and still readable (a fixed grey hardly showed on a
// scheme's teal).
TEST(ZylTreeView, ItemTextsStandOutFromTheirRowAndFadeReadablyWhenSwitchedOff) {
  struct Geval {
    const char* waarom;
    QColor rij, gekozen, tekst;
  };
  const Geval gevallen[] = {
      {"Blauw: white on teal, the chosen row navy", QColor(0, 128, 128), QColor(0, 0, 128), Qt::white},
      {"Zwart: light grey on navy, the chosen row black", QColor(0, 0, 128), Qt::black, QColor(246, 246, 246)},
      {"Creme: black on silver", QColor(192, 192, 192), QColor(240, 240, 224), Qt::black},
      {"a text colour as light as its row", QColor(0, 128, 128), QColor(0, 0, 128), QColor(0, 140, 140)},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Boom b(false);
    b.view->CanChangeColors = true;
    b.view->BackgroundColor = g.rij;
    b.view->SelectedBackgroundColor = g.gekozen;
    b.view->MouseOver = false;
    TZylLetter f = b.view->Font();
    f.Kleur = g.tekst;
    b.view->SetFont(f);
    b.view->SetSelectedFont(f);
    b.top("Personalia");
    b.view->SelecteerKnoop(b.top("Bezit"));
    // The text of each row, right of the indent band.
    const auto meet = [&](int rij) {
      const QImage beeld = b.view->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QRect r(10, 20 * rij + 2, 88, 16);
      return kleurmeting::TekstContrast(beeld, r);
    };
    for (int rij : {0, 1}) {
      SCOPED_TRACE(rij == 0 ? "row" : "chosen row");
      b.view->setEnabled(true);
      const double aan = meet(rij);
      EXPECT_GE(aan, 3.0);
      b.view->setEnabled(false);
      const double uit = meet(rij);
      EXPECT_GE(uit, 2.0);
      EXPECT_LE(uit, 0.7 * aan);
    }
  }
}

}  // namespace
