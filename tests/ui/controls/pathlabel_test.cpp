#include "ui/controls/pathlabel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "tests/support/mapinlabel.h"

namespace {

const QString kMap = QStringLiteral("/home/adviseur/Documenten/Morvane/2021/Boedix2021/Kantoorgegevens/");

// What a text takes where it is drawn: a slanted face reaches past the
// advance of its last letter.
int Getekend(const QFontMetrics& fm, const QString& t) {
  return fm.boundingRect(QRect(), Qt::TextSingleLine, t).width();
}

// What the user reads: the whole name, or its start and end around the
// mark where the middle was left out, within the room between the frame
// and the margins.
void VerwachtGetoond(const QLabel& l, const QString& heel, bool geheel) {
  EXPECT_TRUE(mapinlabel::ToontMap(l, heel));
  EXPECT_EQ(l.text() == heel, geheel) << l.text().toStdString();
}

// The label in a shown window, so that a change of its size reaches it at
// once, as in a dialog.
struct PadVenster : ::testing::Test {
  QWidget venster;
  QLabel* label = new QLabel(&venster);
  PadVenster() {
    venster.resize(900, 100);
    venster.show();
  }
  // The width a label needs to draw the text whole: the text, the frame,
  // the margins, and beside a frame the half "x" QLabel keeps free where
  // the margin is smaller (kept free at both ends).
  int Nodig(const QString& tekst) const {
    const int vrij = label->frameWidth() > 0
                         ? std::max(label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin(), 0)
                         : 0;
    return Getekend(label->fontMetrics(), tekst) + 2 * label->frameWidth() + 2 * label->margin() + 2 * vrij;
  }
};

// The room is what lies inside the frame and the margins (and, beside a
// frame, the half "x" a label keeps free), and a name takes what it draws:
// a name that just fits there is whole, one pixel less takes its middle
// out.
TEST_F(PadVenster, AFolderIsWholeExactlyWhenItFitsInsideFrameAndMargins) {
  struct Geval {
    const char* waarom;
    bool kader;
    int marge;
    bool schuin;
    int meer;  // pixels beyond what the whole name draws
    bool geheel;
  };
  QFont recht = label->font(), schuin = label->font();
  schuin.setItalic(true);
  // The slanted face draws past its advance, which is where the room of
  // the advance alone is one the name does not fit.
  const int voorbij = Getekend(QFontMetrics(schuin), kMap) - QFontMetrics(schuin).horizontalAdvance(kMap);
  ASSERT_GT(voorbij, 0);
  const Geval gevallen[] = {
      {"plain label, just fits", false, 0, false, 0, true},
      {"plain label, one pixel short", false, 0, false, -1, false},
      {"sunken panel, just fits", true, 0, false, 0, true},
      {"sunken panel, one pixel short", true, 0, false, -1, false},
      {"sunken panel with a margin, just fits", true, 3, false, 0, true},
      {"sunken panel with a margin, one pixel short", true, 3, false, -1, false},
      {"slanted, just fits", false, 0, true, 0, true},
      {"slanted, room of the letters' advance only", false, 0, true, -voorbij, false},
      {"room for a few letters only", true, 3, false, -300, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    label->setFont(g.schuin ? schuin : recht);
    label->setFrameShape(g.kader ? QFrame::Panel : QFrame::NoFrame);
    label->setFrameShadow(QFrame::Sunken);
    label->setMargin(g.marge);
    label->setGeometry(0, 0, Nodig(kMap) + g.meer, 25);
    ToonPad(label, kMap);
    VerwachtGetoond(*label, kMap, g.geheel);
  }
}

// A label whose width its dialog changes, or whose font a colour scheme
// changes, shows the name anew in its new room; a text set by other means
// is left alone.
TEST_F(PadVenster, TheNameFollowsTheLabelsSizeAndFontUntilItShowsAnotherText) {
  label->setGeometry(0, 0, 120, 25);
  ToonPad(label, kMap);
  VerwachtGetoond(*label, kMap, false);

  label->resize(Nodig(kMap), 25);
  VerwachtGetoond(*label, kMap, true);

  QFont groot = label->font();
  groot.setPointSize(groot.pointSize() * 2);
  label->setFont(groot);
  VerwachtGetoond(*label, kMap, false);

  label->resize(160, 25);
  VerwachtGetoond(*label, kMap, false);

  // Another name replaces the first, tooltip and all.
  const QString ander = QStringLiteral("/srv/kantoor/");
  ToonPad(label, ander);
  VerwachtGetoond(*label, ander, true);
  EXPECT_EQ(label->toolTip().toStdString(), ander.toStdString());

  label->setText(QStringLiteral("Geen opslaggebied"));
  label->resize(40, 25);
  EXPECT_EQ(label->text().toStdString(), "Geen opslaggebied");
}

}  // namespace
