#pragma once
// Measuring in a window's own pixels whether a text or a mark stands out
// from what lies behind it (contrast of relative luminance, as the colour
// schemes' readable colour is chosen).
#include <QAbstractButton>
#include <QGroupBox>
#include <QImage>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <map>

#include "foundation/gui/screen.h"

namespace kleurmeting {

inline double Contrast(QRgb a, QRgb b) {
  return wtAlgAll::ContrastVerhouding(wtAlgAll::VanQColor(QColor(a)), wtAlgAll::VanQColor(QColor(b)));
}

// The colour most of the area has lies behind the text; the pixel that
// stands out most from it is the text's own (the inside of a stroke, where
// no smoothing blends it with the background).
inline double TekstContrast(const QImage& beeld, const QRect& vlak) {
  const QRect r = vlak.intersected(beeld.rect());
  std::map<QRgb, int> tel;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++tel[beeld.pixel(x, y) & 0xFFFFFF];
  QRgb achter = 0;
  int meest = -1;
  for (const auto& [kleur, n] : tel)
    if (n > meest) {
      meest = n;
      achter = kleur;
    }
  double beste = 1.0;
  for (const auto& [kleur, n] : tel) beste = std::max(beste, Contrast(kleur, achter));
  return beste;
}

// Where the style puts a radio button's or check box's indicator and its
// caption, in the coordinates of the window `in`.
struct KnopVlakken {
  QRect indicator, opschrift;
};
inline KnopVlakken Vlakken(QAbstractButton* knop, QWidget* in) {
  QStyleOptionButton opt;
  opt.initFrom(knop);
  opt.text = knop->text();
  const bool radio = qobject_cast<QRadioButton*>(knop) != nullptr;
  const QRect ind = knop->style()->subElementRect(
      radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, knop);
  const QRect tekst = knop->style()->subElementRect(
      radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, knop);
  const QPoint o = knop->mapTo(in, QPoint(0, 0));
  return {ind.translated(o), tekst.translated(o)};
}

// Where a group box's caption stands, in the coordinates of the window `in`.
inline QRect GroepKop(QGroupBox* groep, QWidget* in) {
  QStyleOptionGroupBox opt;
  opt.initFrom(groep);
  opt.text = groep->title();
  opt.subControls = QStyle::SC_GroupBoxLabel;
  return groep->style()
      ->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, groep)
      .translated(groep->mapTo(in, QPoint(0, 0)));
}

// The letters of the colour schemes a user can pick.
inline constexpr char kSchemas[] = {'C', 'N', 'W', 'G', 'A', 'E', 'R', 'T', 'B', 'Z'};

}  // namespace kleurmeting
