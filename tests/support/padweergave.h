#pragma once
// A folder label checked as the user reads it, against the whole folder:
// the folder whole, or its start and its end around the mark where the
// middle was left out; the whole folder in the tooltip; and, in the label's
// own pixels, every letter of what it shows drawn, inside its frame with a
// free column on either side.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <map>
#include <string>

namespace padweergave {

inline constexpr QChar kWeglating(0x2026);

// The first and last column of r in which something other than the colour
// most of r has is drawn; {-1, -1} when nothing is.
inline std::pair<int, int> GetekendeKolommen(const QImage& beeld, const QRect& r) {
  std::map<QRgb, int> tel;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++tel[beeld.pixel(x, y)];
  const QRgb achter = std::max_element(tel.begin(), tel.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  int eerste = -1, laatste = -1;
  for (int x = r.left(); x <= r.right(); ++x)
    for (int y = r.top(); y <= r.bottom(); ++y)
      if (beeld.pixel(x, y) != achter) {
        if (eerste < 0) eerste = x;
        laatste = x;
        break;
      }
  return {eerste, laatste};
}

// How many columns the text takes when nothing cuts it off: drawn in the
// label's font and colours on an image with room to spare.
inline int OngesnedenBreedte(const QLabel& label, const QString& tekst) {
  const QFontMetrics fm = label.fontMetrics();
  QImage beeld(fm.horizontalAdvance(tekst) + 4 * fm.height(), 2 * fm.height(), QImage::Format_RGB32);
  beeld.fill(label.palette().color(label.backgroundRole()));
  {
    QPainter p(&beeld);
    p.setFont(label.font());
    p.setPen(label.palette().color(label.foregroundRole()));
    p.drawText(QPoint(2 * fm.height(), fm.ascent() + fm.height() / 2), tekst);
  }
  const auto [eerste, laatste] = GetekendeKolommen(beeld, beeld.rect());
  return eerste < 0 ? 0 : laatste - eerste + 1;
}

// True when the label shows the folder whole; the expectations fail the
// test where the user would read something else or see it cut off.
inline bool ToontPad(QLabel& label, const QString& heel) {
  const QString t = label.text();
  EXPECT_EQ(label.toolTip().toStdString(), heel.toStdString()) << "the tooltip holds the whole folder";
  bool geheel = t == heel;
  if (!geheel) {
    const qsizetype mark = t.indexOf(kWeglating);
    EXPECT_GT(mark, 0) << "shortened with the mark: " << t.toStdString();
    if (mark > 0) {
      EXPECT_TRUE(heel.startsWith(t.left(mark))) << "the folder's start: " << t.toStdString();
      EXPECT_TRUE(heel.endsWith(t.mid(mark + 1))) << "the folder's end: " << t.toStdString();
      EXPECT_GT(t.size() - mark - 1, 0) << "something of the end is kept: " << t.toStdString();
    }
    EXPECT_LT(t.size(), heel.size());
  }
  // What the label draws: the whole text, inside the frame.
  const QImage beeld = label.grab().toImage();
  const int kader = label.frameWidth();
  const QRect binnen = QRect(QPoint(0, 0), label.size()).adjusted(kader, kader, -kader - 1, -kader - 1);
  const auto [eerste, laatste] = GetekendeKolommen(beeld, binnen);
  EXPECT_GE(eerste, binnen.left()) << t.toStdString();
  if (eerste < 0) return geheel;
  // A label without a frame starts its text at its own edge: the foot of
  // a slanted first letter that reaches before it is not drawn.
  const int voorRand = kader == 0 ? std::max(0, -label.fontMetrics().boundingRect(t).left()) : 0;
  EXPECT_GE(laatste - eerste + 1 + voorRand, OngesnedenBreedte(label, t)) << "every letter drawn: " << t.toStdString();
  if (kader > 0) {
    EXPECT_GT(eerste, binnen.left()) << "a free column after the frame: " << t.toStdString();
    EXPECT_LT(laatste, binnen.right()) << "a free column before the frame: " << t.toStdString();
  }
  return geheel;
}

}  // namespace padweergave
