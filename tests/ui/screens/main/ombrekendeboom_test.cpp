// The navigation tree that wraps its long captions: every caption whole at
// any width the tree may take, rows measured again as the width changes,
// scrolling that reaches rows of unequal height, and a minimum width that
// follows the longest word.
#include "ui/screens/main/ombrekendeboom.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <vector>

#include "tests/ui/screens/support/layoutcontrole.h"

namespace {

struct OmbrekendeBoom : ::testing::Test {
  std::unique_ptr<TOmbrekendeBoom> boom = std::make_unique<TOmbrekendeBoom>();
  std::vector<QTreeWidgetItem*> items;
  QTreeWidgetItem* lang = nullptr;  // the longest caption

  // Screens with short pages, and one with long rubrics as the estate has
  // them, many enough to scroll.
  void Vul() {
    for (const char* scherm : {"Personalia", "Bezit", "Totalen"}) {
      auto* s = new QTreeWidgetItem(boom.get(), {QString::fromLatin1(scherm)});
      items.push_back(s);
      for (int i = 0; i < 12; ++i) {
        const QString tekst = QString::fromLatin1(scherm) == QLatin1String("Bezit")
                                  ? QStringLiteral("%1.00  Aanmerkelijk belang in een onderneming (zonder BOR)").arg(300 + i)
                                  : QStringLiteral("Pagina %1").arg(i);
        items.push_back(new QTreeWidgetItem(s, {tekst}));
        if (!lang && tekst.size() > 20) lang = items.back();
      }
    }
    boom->expandAll();
  }
  void Toon(int breedte) {
    boom->resize(breedte, 300);
    boom->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(boom.get()));
    QApplication::processEvents();
  }
  int EenRegel() const { return boom->visualItemRect(items.front()).height(); }
};

TEST_F(OmbrekendeBoom, EveryCaptionIsWholeAtEveryWidthAndRowsAreMeasuredAgain) {
  Vul();
  Toon(boom->minimumWidth());
  struct Geval {
    const char* waarom;
    int breedte;
    bool eenRegel;  // the long caption fits on one line
  };
  const int minimum = boom->minimumWidth();
  const Geval gevallen[] = {
      {"at its minimum", minimum, false},
      {"wide enough for every caption on one line", 600, true},
      {"narrow again", minimum + 20, false},
      {"at its minimum again", minimum, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    boom->resize(g.breedte, 300);
    QApplication::processEvents();
    ASSERT_EQ(boom->width(), g.breedte);
    auto b = layoutcontrole::ControleerBoomTeksten(boom.get(), g.waarom);
    EXPECT_TRUE(b.empty()) << layoutcontrole::Tekst(b);
    if (g.eenRegel) EXPECT_EQ(boom->visualItemRect(lang).height(), EenRegel());
    else EXPECT_GE(boom->visualItemRect(lang).height(), 2 * EenRegel() - 2);
  }
}

// Rows of unequal height: each row scrolled to lies whole inside the view,
// the last one too (with the short rows at the end the view scrolled by
// rows would think it was in view already). Scrolled down to, a row's last
// pixel line may stand just below the view (the item view's own rounding).
TEST_F(OmbrekendeBoom, ScrollingToARowShowsItWhole) {
  Vul();
  Toon(boom->minimumWidth());
  ASSERT_GT(boom->verticalScrollBar()->maximum(), 0) << "the tree scrolls";
  const QRect zicht = boom->viewport()->rect().adjusted(0, 0, 0, 1);
  // items: Personalia and its pages 0-12, Bezit 13 and its rubrics 14-25,
  // Totalen 26 and its pages. From the top, the second rubric lies within
  // as many rows as fit at the end, but below the view.
  for (QTreeWidgetItem* item : {items.front(), items[15], items.back(), items[20], items[25], items[1]}) {
    SCOPED_TRACE(item->text(0).toStdString());
    boom->scrollToItem(item);
    QApplication::processEvents();
    EXPECT_TRUE(zicht.contains(boom->visualItemRect(item)))
        << "row at " << boom->visualItemRect(item).y() << " in a " << boom->viewport()->height() << " px view";
  }
}

TEST_F(OmbrekendeBoom, TheMinimumWidthHoldsTheLongestWordAndTellsItsChange) {
  int gemeld = 0;
  boom->ZetMinsteBreedte(60, [&gemeld] { ++gemeld; });
  EXPECT_EQ(boom->minimumWidth(), 60) << "an empty tree";
  auto* scherm = new QTreeWidgetItem(boom.get(), {QStringLiteral("Bezit")});
  const int kort = boom->minimumWidth();
  EXPECT_EQ(kort, std::max(60, boom->WoordBreedte()));
  const int voor = gemeld;
  auto* pagina = new QTreeWidgetItem(scherm, {QStringLiteral("500.00  Ondernemingsvermogen")});
  const int breed = boom->minimumWidth();
  EXPECT_GT(breed, kort) << "a longer word one level deeper";
  EXPECT_EQ(breed, boom->WoordBreedte());
  EXPECT_EQ(gemeld, voor + 1);
  // The word's level counts: its indentation and its text.
  EXPECT_GE(breed, 2 * boom->indentation() + boom->fontMetrics().horizontalAdvance(QStringLiteral("Ondernemingsvermogen")));
  // A screen too narrow for the word limits the minimum, never below the
  // tree's own; without the limit the word counts again.
  boom->ZetHoogsteMinimum(kort + 5);
  EXPECT_EQ(boom->minimumWidth(), kort + 5);
  boom->ZetHoogsteMinimum(10);
  EXPECT_EQ(boom->minimumWidth(), 60);
  boom->ZetHoogsteMinimum(0);
  EXPECT_EQ(boom->minimumWidth(), breed);
  // A changed caption with a shorter word, then the item gone: back.
  pagina->setText(0, QStringLiteral("500.00  Onderneming"));
  EXPECT_LT(boom->minimumWidth(), breed);
  delete pagina;
  EXPECT_EQ(boom->minimumWidth(), kort);
  // Nothing is reported while the tree goes with its items (the window
  // that listens may be going as well).
  const int daarna = gemeld;
  boom.reset();
  EXPECT_EQ(gemeld, daarna);
}

}  // namespace
