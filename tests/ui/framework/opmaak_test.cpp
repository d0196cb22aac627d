// Styling the controls of a window by their class.
#include "ui/framework/forms/opmaak.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "foundation/gui/screen.h"
#include "tests/support/kleurmeting.h"
#include "tests/ui/framework/fakes/fakeforms.h"
#include "ui/controls/grid/doos.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/zylcheckbox.h"
#include "ui/controls/zylchecklist.h"
#include "ui/controls/zylradiogroup.h"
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

// A scheme picked on the main window, and the colours as they were after.
struct MetSchema {
  Scherm96 scherm;
  fakes::Omgeving omgeving;
  const ZylForms::TKleurRij begin = ZylForms::HuidigeKleuren();
  fakes::TelHoofdForm hoofd;
  TZylHoofdForm* oud = ::HoofdForm;
  MetSchema() { ::HoofdForm = &hoofd; }
  ~MetSchema() {
    ::HoofdForm = oud;
    ZylForms::ZetKleuren(begin);
  }
};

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
  ZylForms::PasKleurenToe(&venster);  // as every screen stands in the scheme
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

// Man/Vrouw on the deceased's screen, a Nee/Ja on a panel area, a ticked
// enclosure and a print option in a group box: under every scheme the
// captions stand out from what lies behind them, and a chosen button's dot
// or a ticked box's tick from the indicator's field, which stays white.
TEST(Opmaak, RadioAndCheckBoxCaptionsAndTheirMarksStandOutInEveryScheme) {
  MetSchema omgeving;
  using namespace kleurmeting;
  for (char schema : kSchemas) {
    SCOPED_TRACE(std::string("scheme ") + schema);
    omgeving.hoofd.SetKleur(schema);
    QWidget venster;
    venster.resize(400, 260);
    ZylForms::PasKleurenToe(&venster);
    auto* geslacht = new TZylRadioGroup(&venster);
    geslacht->SetItems({"Man", "Vrouw"});
    geslacht->SetItemIndex(0);
    geslacht->move(10, 10);
    auto* vlak = new TZylVlak(&venster);
    vlak->setGeometry(0, 50, 400, 60);
    auto* janee = new TZylRadioGroup(&venster);
    janee->SetStaatOpZylVlak(true);
    janee->SetItems({"Nee", "Ja"});
    janee->SetItemIndex(1);
    janee->move(10, 60);
    auto* bijlage = new TZylCheckBox(&venster);
    bijlage->setText(QStringLiteral("Verklaring van erfrecht"));
    bijlage->setChecked(true);
    bijlage->setGeometry(10, 120, 250, 22);
    auto* leeg = new TZylCheckBox(&venster);
    leeg->setText(QStringLiteral("Testament"));
    leeg->setGeometry(10, 145, 250, 22);
    auto* groep = new QGroupBox(QStringLiteral("Afdrukopties"), &venster);
    groep->setGeometry(10, 170, 300, 80);
    auto* optie = new QCheckBox(QStringLiteral("Voor eigen gebruik"), groep);
    optie->setChecked(true);
    optie->setGeometry(10, 30, 250, 22);
    auto* optieLeeg = new QCheckBox(QStringLiteral("In verzending"), groep);
    optieLeeg->setGeometry(10, 52, 250, 22);
    ZylForms::ZetOpmaakVanKlassen(&venster, 9, "Arial");
    geslacht->SetBestFit(true);
    janee->SetBestFit(true);

    const QImage beeld = venster.grab().toImage();
    const struct {
      const char* wat;
      QAbstractButton* gekozen;
      QAbstractButton* open;
    } paren[] = {
        {"Man or Vrouw", geslacht->Knop(0), geslacht->Knop(1)},
        {"Nee or Ja on a panel area", janee->Knop(1), janee->Knop(0)},
        {"a ticked enclosure", bijlage, leeg},
        {"a print option in a group box", optie, optieLeeg},
    };
    for (const auto& p : paren) {
      SCOPED_TRACE(p.wat);
      const KnopVlakken gekozen = Vlakken(p.gekozen, &venster);
      const KnopVlakken open = Vlakken(p.open, &venster);
      const QRgb veld = beeld.pixel(open.indicator.center());
      EXPECT_EQ(veld & 0xFFFFFF, 0xFFFFFFu) << "the indicator's field is white";
      // The mark: the pixel inside the indicator that stands out most from
      // the field (a tick need not cross the centre).
      double merk = 1.0;
      const QRect binnen = gekozen.indicator.adjusted(4, 4, -4, -4);  // clear of the rim
      for (int y = binnen.top(); y <= binnen.bottom(); ++y)
        for (int x = binnen.left(); x <= binnen.right(); ++x) merk = std::max(merk, Contrast(beeld.pixel(x, y), veld));
      EXPECT_GE(merk, 3.0) << "the dot or tick";
      if (qobject_cast<QRadioButton*>(p.gekozen)) {
        EXPECT_GE(Contrast(beeld.pixel(gekozen.indicator.center()), veld), 3.0) << "the dot's centre";
      }
      for (QAbstractButton* k : {p.gekozen, p.open}) {
        EXPECT_GE(TekstContrast(beeld, Vlakken(k, &venster).opschrift), 3.0)
            << "caption " << k->text().toStdString();
      }
    }
    EXPECT_GE(TekstContrast(beeld, GroepKop(groep, &venster)), 3.0) << "the group box caption";
  }
}
