// Styling the controls of a window by their class.
#include "ui/framework/forms/opmaak.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QWidget>

#include "foundation/gui/screen.h"
#include "tests/ui/framework/fakes/fakeforms.h"
#include "ui/controls/grid/doos.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/zylchecklist.h"
#include "ui/controls/zylkleuren.h"
#include "ui/framework/forms/kleurschema.h"
#include "ui/framework/forms/formglobals.h"

namespace {

struct Scherm96 : wtAlgAll::SchermInfo {
  Scherm96() { wtAlgAll::ZetSchermInfo(this); }
  ~Scherm96() override { wtAlgAll::ZetSchermInfo(nullptr); }
  int Breedte() const override { return 1920; }
  int Hoogte() const override { return 1080; }
  int BitsPerPixel() const override { return 32; }
  int PixelsPerInch() const override { return 96; }
};

QPushButton* Knop(QWidget* ouder, int punten, bool vet) {
  auto* k = new QPushButton(QStringLiteral("Knop"), ouder);
  QFont f = k->font();
  f.setPointSize(punten);
  f.setBold(vet);
  k->setFont(f);
  return k;
}

}  // namespace

TEST(Opmaak, ButtonsShrinkToTheSizeButNeverGrowAndBoldIsOneSmaller) {
  Scherm96 scherm;
  // Arial at 9 points on a 96-dpi screen: the reference width is the target.
  ASSERT_EQ(ZylForms::CalcFontSize(9, "Arial"), 9);
  QWidget venster;
  QPushButton* groot = Knop(&venster, 12, false);
  QPushButton* klein = Knop(&venster, 8, false);
  QPushButton* vet = Knop(&venster, 12, true);
  // Inside a group box too.
  auto* groep = new QGroupBox(&venster);
  QPushButton* binnen = Knop(groep, 12, false);
  ZylForms::ZetOpmaakVanKlassen(&venster, 9, "Arial");
  EXPECT_EQ(groot->font().pointSize(), 9);
  EXPECT_EQ(klein->font().pointSize(), 8);
  EXPECT_EQ(vet->font().pointSize(), 8);
  EXPECT_EQ(binnen->font().pointSize(), 9);
  EXPECT_EQ(groot->font().family(), QStringLiteral("Arial"));
}

TEST(Opmaak, GridsGetNineAndEightAndABlackBackgroundUnderBAndZ) {
  Scherm96 scherm;
  fakes::Omgeving omgeving;
  fakes::TelHoofdForm hoofd;
  TZylHoofdForm* oud = ::HoofdForm;
  ::HoofdForm = &hoofd;
  for (char schema : {'B', 'Z', 'C', 'W'}) {
    SCOPED_TRACE(schema);
    hoofd.SetKleur(schema);
    QWidget venster;
    auto* grid = new TKolomGrid(&venster);
    QFont f = grid->font();
    f.setPointSize(14);
    grid->setFont(f);
    ZylForms::ZetOpmaakVanKlassen(&venster, 12, "Arial");
    EXPECT_EQ(grid->font().pointSize(), 9);
    EXPECT_EQ(grid->FixedFont().pointSize(), 8);
    EXPECT_EQ(grid->BorderColor(), 0x808080u);
    EXPECT_EQ(grid->Color(), (schema == 'B' || schema == 'Z') ? 0x000000u : 0xFFFFFFu);
  }
  ::HoofdForm = oud;
}

TEST(Opmaak, TheSameSizeAndNameAreMeasuredOnce) {
  Scherm96 scherm;
  QWidget venster;
  Knop(&venster, 10, false);
  const int voor = ZylForms::AantalFontMetingen();
  ZylForms::ZetOpmaakVanKlassen(&venster, 13, "Arial");
  ZylForms::ZetOpmaakVanKlassen(&venster, 13, "Arial");
  EXPECT_EQ(ZylForms::AantalFontMetingen(), voor + 1);
  ZylForms::ZetOpmaakVanKlassen(&venster, 13, "Courier New");
  EXPECT_EQ(ZylForms::AantalFontMetingen(), voor + 2);
}

TEST(Opmaak, TheSchemesColoursReachTheCheckListTheCardBoxAndTheControlsCopies) {
  Scherm96 scherm;
  fakes::Omgeving omgeving;
  const ZylForms::TKleurRij begin = ZylForms::HuidigeKleuren();
  fakes::TelHoofdForm hoofd;
  TZylHoofdForm* oud = ::HoofdForm;
  ::HoofdForm = &hoofd;
  // Scheme Z: text 0xF6F6F6, mouse-over 0x00FF00, button 0x800000,
  // background 0x505050 (values 0x00BBGGRR).
  hoofd.SetKleur('Z');
  EXPECT_EQ(ZylControls::ZylControlKleur, 0x800000u);  // dark: the check list's dark highlight
  EXPECT_EQ(ZylControls::ZylVlakKleur, 0xE0E0E0u);     // fixed

  QWidget venster;
  auto* box = new QCheckBox(&venster);
  auto* eigen = new TZylCheckList(&venster);
  eigen->ParentColor = false;
  auto* ouderKleur = new TZylCheckList(&venster);
  auto* doos = new TDoos(&venster);
  QFont f = doos->Grid()->font();
  f.setPointSize(14);
  doos->Grid()->setFont(f);
  ZylForms::ZetOpmaakVanKlassen(&venster, 9, "Arial");

  EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(0xF6, 0xF6, 0xF6));
  EXPECT_EQ(eigen->Color, 0xFFFFFFu);  // the input-field colour
  EXPECT_EQ(ouderKleur->Color, 0x80000005u);  // keeps the window colour
  for (TZylCheckList* l : {eigen, ouderKleur}) {
    EXPECT_EQ(l->HighlightedFontColor, 0x00FF00u);
    EXPECT_EQ(l->Font().pointSize(), 9);
    EXPECT_EQ(l->Font().family(), QStringLiteral("Arial"));
  }
  EXPECT_EQ(doos->TekstKleur(), 0xF6F6F6u);
  EXPECT_EQ(doos->AchtergrondKleur(), 0x505050u);
  EXPECT_EQ(doos->Grid()->font().pointSize(), 9);  // its grid styled as a grid
  EXPECT_EQ(doos->Grid()->FixedFont().pointSize(), 8);
  EXPECT_EQ(doos->Grid()->Color(), 0x000000u);

  // Back to a light scheme: the controls' copies follow.
  hoofd.SetKleur('C');
  EXPECT_EQ(ZylControls::ZylControlKleur, 0xC0C0C0u);
  ::HoofdForm = oud;
  ZylForms::ZetKleuren(begin);
}
