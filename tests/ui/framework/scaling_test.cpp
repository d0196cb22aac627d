/*
 * Checks that scaling a form with a tab set in it narrows the measures all tab sets share, and
 * that neither a factor of 1 nor a larger screen class does so.
 */
#include "ui/framework/forms/scaling.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "foundation/valuekinds.h"
#include "ui/controls/nbtabset.h"

namespace {

TEST(Scaling, ATabSetScaledOnTheSmallestScreensNarrowsEveryTabSet) {
  struct Geval {
    const char* waarom;
    int klasse, m, d;
    int edge, marge;
  };
  // At 4/5 the edge goes from 9 to 7.2, kept as 7, and the margin from 10 to 8.
  const Geval gevallen[] = {
      {"smallest screens, scaled", 0, 4, 5, 7, 8},
      {"smallest screens, factor 1", 0, 5, 5, 9, 10},
      {"larger screens, scaled", 1, 4, 5, 9, 10},
  };
  const int oud = wtAlgAll::SchermKlasse;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // The widths are static: without this reset the 7 and 8 of the first row would still stand in
    // the second, which expects 9 and 10.
    TNbTabset::HerstelMaten();
    wtAlgAll::SchermKlasse = g.klasse;
    QWidget form;
    form.resize(500, 300);
    auto* paneel = new QWidget(&form);
    new TNbTabset(paneel);
    ZylForms::SchaalDoor(&form, g.m, g.d);
    EXPECT_EQ(TNbTabset::EdgeWidth(), g.edge);
    EXPECT_EQ(TNbTabset::TekstMarge(), g.marge);
  }
  wtAlgAll::SchermKlasse = oud;
  TNbTabset::HerstelMaten();
}

}  // namespace
