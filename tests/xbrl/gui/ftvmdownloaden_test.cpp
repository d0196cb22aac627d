/*
 * Builds the dialog with MaakForm, shows it, pumps events and reads back texts, palette colours
 * and visibility. One test swaps in a recording service object, so that a click can be compared
 * with the target it opened; another gives the dialog a main form as owner, whose scheme letter
 * decides the colours. The service pointer and GegevensGewijzigd are global, so the tests that
 * change them end by setting them to nullptr and false.
 */
#include "xbrl/sending/gui/ftvmdownloaden.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "foundation/sysinfo.h"
#include "foundation/valuekinds.h"
#include "ui/framework/forms/zylhoofdform.h"

namespace {

class OpenRecorder : public wtAlg32::SysteemDiensten {
 public:
  // Returning true reports success to the caller, while the target is only stored, in call order.
  bool open(const std::string& doel, wtAlg32::OpenDoel) override {
    geopend.push_back(doel);
    return true;
  }
  bool kiesBestand(const wtAlg32::BestandsKeuze&, std::string&) override { return false; }
  std::vector<std::string> geopend;
};

TEST(TVMdownloaden, LabelsAndTheDownloadLine) {
  OpenRecorder recorder;
  wtAlg32::ZetSysteemDiensten(&recorder);
  std::unique_ptr<TfTVMdownloaden> dlg(MaakForm<TfTVMdownloaden>(nullptr));
  EXPECT_EQ(dlg->windowTitle(), "TVM niet gedetecteerd");
  const std::pair<const char*, const char*> regels[] = {
      {"lblKoppelen", "U kunt nu nog niet verzenden omdat de verzendmodule"},
      {"NewLabel2", "Waarschijnlijk is TVM nog niet geïnstalleerd."},
      {"NewLabel4", "Klik op deze regel om TVM te downloaden."},
      {"NewLabel11", "Zie daarvoor de help in TVM zelf."},
  };
  for (const auto& [naam, tekst] : regels) {
    auto* l = dlg->findChild<QLabel*>(naam);
    ASSERT_NE(l, nullptr) << naam;
    EXPECT_EQ(l->text(), QString::fromUtf8(tekst));
  }
  auto* link = dlg->findChild<QLabel*>("NewLabel4");
  auto* terug = dlg->findChild<QPushButton*>("spbTerug");
  ASSERT_NE(terug, nullptr);
  EXPECT_EQ(terug->toolTip(), "Deze dialoog sluiten");
  dlg->show();
  QApplication::processEvents();
  // Shown, the download line is blue on the dialog's light background.
  EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  QTest::mouseClick(link, Qt::LeftButton);
  // Comparing the whole vector makes one click open exactly one target; none or two would fail.
  EXPECT_EQ(recorder.geopend, std::vector<std::string>{Tvm::DownloadPaginaTVM});
  terug->click();
  EXPECT_FALSE(dlg->isVisible());
  // The recorder is a local, so the global pointer must drop it before the test returns.
  wtAlg32::ZetSysteemDiensten(nullptr);
}

TEST(TVMdownloaden, ColoursByTheOwnersScheme) {
  struct Geval {
    char letter;
    QColor dialoog, paneel;
  };
  const Geval gevallen[] = {
      {'A', QColor(0, 255, 255), QColor(0, 128, 128)},   {'B', QColor(0, 0, 128), QColor(192, 192, 192)},
      {'C', QColor(240, 240, 224), QColor(112, 128, 112)}, {'G', QColor(192, 192, 192), QColor(0, 128, 128)},
      {'N', QColor(246, 246, 246), QColor(0, 0, 80)},     {'T', QColor(0, 128, 128), QColor(192, 192, 192)},
      {'W', QColor(255, 255, 255), QColor(128, 128, 128)},
  };
  std::unique_ptr<TZylHoofdForm> hoofd(MaakForm<TZylHoofdForm>());
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.letter);
    hoofd->SetKleur(g.letter);
    // A new dialog after each SetKleur keeps colours from carrying over between rounds; 'B' must
    // give window (0, 0, 128) and panel (192, 192, 192).
    std::unique_ptr<TfTVMdownloaden> dlg(MaakForm<TfTVMdownloaden>(hoofd.get()));
    EXPECT_EQ(dlg->EigenaarSchema(), g.letter);
    dlg->show();
    QApplication::processEvents();
    EXPECT_EQ(dlg->palette().color(QPalette::Window), g.dialoog);
    EXPECT_EQ(dlg->findChild<QWidget*>("pnlKnop")->palette().color(QPalette::Window), g.paneel);
    dlg->hide();
  }
  // Any other letter keeps the form's own colours.
  EXPECT_FALSE(TfTVMdownloaden::SchemaKleuren('X').has_value());
  EXPECT_TRUE(TfTVMdownloaden::SchemaKleuren('S').has_value());
}

TEST(TVMdownloaden, ShowingNeverMarksTheReturnAsChanged) {
  // Both start values are needed, because a hide that merely wrote false would pass the first
  // round. In the second the flag goes from true to false and must come back as true.
  for (bool voor : {false, true}) {
    GegevensGewijzigd = voor;
    std::unique_ptr<TfTVMdownloaden> dlg(MaakForm<TfTVMdownloaden>(nullptr));
    dlg->show();
    QApplication::processEvents();
    GegevensGewijzigd = !voor;  // something marks the return while it shows
    dlg->hide();
    EXPECT_EQ(GegevensGewijzigd, voor);
  }
  GegevensGewijzigd = false;
}

}  // namespace
