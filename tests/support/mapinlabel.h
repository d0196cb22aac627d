#pragma once
// What a folder label must show its user, measured on the label: the whole
// folder when it fits, else the folder's start and end around the mark
// "…" where its middle was left out, and no more left out than its room
// asks; and every pixel drawn of it inside the label's border and margins
// (a slanted face reaches past the advance of its last letter). The ink is
// found in pixels: where the label starts its text is read from its own
// painting, how far the text reaches from a painting of it on a surface
// that leaves nothing out.
#include <gtest/gtest.h>

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace mapinlabel {

// The first and the last column a text inks in this font (nothing when it
// inks none), drawn from x = 0 on a surface as wide as it needs.
inline std::optional<std::pair<int, int>> Inkt(const QFont& font, const QString& tekst) {
  const QFontMetrics fm(font);
  const int rand = 2 * fm.height();
  QImage beeld(fm.horizontalAdvance(tekst) + 2 * rand, 3 * fm.height(), QImage::Format_ARGB32);
  beeld.fill(Qt::transparent);
  {
    QPainter p(&beeld);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPoint(rand, fm.height() + fm.ascent()), tekst);
  }
  std::optional<std::pair<int, int>> kolommen;
  for (int x = 0; x < beeld.width(); ++x)
    for (int y = 0; y < beeld.height(); ++y)
      if (qAlpha(beeld.pixel(x, y)) != 0) {
        if (!kolommen) kolommen = std::make_pair(x - rand, x - rand);
        kolommen->second = x - rand;
        break;
      }
  return kolommen;
}

// The first column inside the label's border where its painting differs
// from its background (the colour most of that area has).
inline std::optional<int> EersteInkt(const QLabel& l) {
  const QImage beeld = const_cast<QLabel&>(l).grab().toImage();
  const QRect binnen = l.contentsRect();
  QHash<QRgb, int> tel;
  for (int y = binnen.top(); y <= binnen.bottom(); ++y)
    for (int x = binnen.left(); x <= binnen.right(); ++x) ++tel[beeld.pixel(x, y)];
  QRgb achter = 0;
  int meest = -1;
  for (auto it = tel.cbegin(); it != tel.cend(); ++it)
    if (it.value() > meest) achter = it.key(), meest = it.value();
  for (int x = binnen.left(); x <= binnen.right(); ++x)
    for (int y = binnen.top(); y <= binnen.bottom(); ++y)
      if (beeld.pixel(x, y) != achter) return x;
  return std::nullopt;
}

// The label (shown, its text written left to right from its left edge)
// shows the folder `heel` as a user must see it; its tooltip holds it whole.
inline ::testing::AssertionResult ToontMap(const QLabel& l, const QString& heel) {
  const QString t = l.text();
  const auto fout = [&] {
    return ::testing::AssertionFailure() << l.objectName().toStdString() << " shows \"" << t.toStdString()
                                         << "\" of \"" << heel.toStdString() << "\": ";
  };
  if (l.toolTip() != heel) return fout() << "its tooltip is \"" << l.toolTip().toStdString() << "\"";
  const QRect binnen = l.contentsRect().adjusted(l.margin(), 0, -l.margin(), 0);
  const int laatste = binnen.right() - (l.frameWidth() > 0 && l.margin() == 0 ? 1 : 0);
  const std::optional<int> begin = EersteInkt(l);
  const auto inkt = Inkt(l.font(), t);
  if (!begin || !inkt) return fout() << "nothing of it is drawn";
  // Where the label's text starts, from where its first ink is.
  const int x = *begin - inkt->first;
  // A text inside a frame keeps at least a pixel from it, on both sides.
  const int eerste = binnen.left() + (l.frameWidth() > 0 && l.margin() == 0 ? 1 : 0);
  if (*begin < eerste) return fout() << "it is drawn from column " << *begin << ", left of " << eerste;
  if (x + inkt->second > laatste)
    return fout() << "it is drawn up to column " << x + inkt->second << ", past " << laatste
                  << " inside the border";
  if (t == heel) return ::testing::AssertionSuccess();
  const qsizetype mark = t.indexOf(QChar(0x2026));
  if (mark <= 0 || mark + 1 >= t.size() || t.count(QChar(0x2026)) != 1)
    return fout() << "no single mark \u2026 between a start and an end of the folder";
  if (!heel.startsWith(t.left(mark))) return fout() << "it does not start as the folder does";
  if (!heel.endsWith(t.mid(mark + 1))) return fout() << "it does not end as the folder does";
  if (t.size() - 1 >= heel.size()) return fout() << "nothing of the folder is left out";
  // The whole folder would have fitted: more to spare than the pixel by
  // which the letters' measure and their ink may differ at the edge, and
  // the free column the routine keeps on either side inside a frame.
  const auto geheel = Inkt(l.font(), heel);
  if (geheel && x + geheel->second + 3 <= laatste)
    return fout() << "the whole folder fits, up to column " << x + geheel->second << " of " << laatste;
  // Nor more of it than the room asks: a letter more on each side of the
  // mark would not have fitted.
  int breedste = 0;
  for (const QChar c : heel) breedste = std::max(breedste, l.fontMetrics().horizontalAdvance(c));
  if (laatste - (x + inkt->second) > 2 * breedste + 2)
    return fout() << "it ends at column " << x + inkt->second << ", its room at " << laatste
                  << ": more is left out than needed";
  return ::testing::AssertionSuccess();
}

}  // namespace mapinlabel
