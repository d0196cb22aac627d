// End to end: the program's main window with the personal-data screen opens
// the realistic return, the date of death is changed by keys and saved with
// Ctrl+S; reopened, the field holds the new date, and saving again writes
// the same bytes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <memory>

#include "erven2021_fixture.h"
#include "foundation/formservices.h"
#include "platform/messages.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/scalarfields.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/screens/main/erfmain.h"
#include "ui/screens/personalia/personalia.h"
#include "ui/screens/personalia/personaliahoofd.h"

namespace {

// The main window with the personal-data screen among its screens.
class HoofdMetPersonalia : public TfErfMain {
 protected:
  void RegistreerSubForms() override {
    TfErfMain::RegistreerSubForms();
    if (SubFormNummer(personalia::kSchermNaam) < 0)
      RegistreerSubForm<TfPersonalia>(personalia::kSchermNaam, SubFormPaneel());
  }
};

// No file dialog opens: every question is cancelled.
struct GeenDialoog : ZylForms::IBestandsDialoog {
  GeenDialoog() { ZylForms::ZetBestandsDialoog(this); }
  ~GeenDialoog() override { ZylForms::ZetBestandsDialoog(nullptr); }
  bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string&) override { return false; }
};

// The screen status the main window shows after each recalculation: here
// only what the test needs of it, the save item enabled while the return has
// unsaved changes.
struct SchermStatus : personalia::IPersonaliaHoofd {
  TfErfMain* hoofd = nullptr;
  SchermStatus() { personalia::ZetPersonaliaHoofd(this); }
  ~SchermStatus() override { personalia::ZetPersonaliaHoofd(nullptr); }
  void ToonSchermStatus() override {
    if (hoofd) hoofd->OpslaanActie()->setEnabled(GegevensGewijzigd);
  }
  void ToonValuta() override {}
  QWidget* ValutaIndicator() override { return nullptr; }
  void ZetVerzendenIngeschakeld(bool) override {}
  void ZetImportPersonaliaIngeschakeld(bool) override {}
  void ZetImportBezitIngeschakeld(bool) override {}
  void StartSubForm(const std::string& naam, int pagina) override {
    if (hoofd) hoofd->StartSubForm(naam, "", pagina);
  }
};

TEST(PersonaliaEindeTotEinde, ChangeTheDateOfDeathByKeysSaveAndReopen) {
  TTermijn termijn;
  XdgOmgeving xdg;
  XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
  GeenDialoog geenDialoog;
  SchermStatus status;
  platform::ScopedRecordingMessages berichten;
  HuidigBestand.clear();
  const std::string naam = xdg.map("aangiften") + "/realistisch";
  {
    auto fixture = erven2021fixture::RealistischeAangifte();
    XdgOmgeving::schrijf(naam + ".E21A", returndata::AangifteNaarBytes(*fixture));
  }
  std::unique_ptr<HoofdMetPersonalia> hoofd(MaakForm<HoofdMetPersonalia>());
  status.hoofd = hoofd.get();
  hoofd->resize(1400, 1000);
  hoofd->show();
  hoofd->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
  ASSERT_TRUE(hoofd->Leesgegevens(naam, termijn));
  paginawandeling::Wacht();
  // The first screen is the current one from the start.
  auto* scherm = dynamic_cast<TfPersonalia*>(hoofd->HuidigeSubForm());
  ASSERT_NE(scherm, nullptr);
  ASSERT_EQ(scherm->HuidigePagina(), 0);
  returndata::ReturnData& rd = returndata::aangifte();
  ASSERT_FALSE(rd.AangifteTeksten.get(returndata::Tekst::Overlijdensdatum).empty());

  auto* datum = hoofd->findChild<TKolomGrid*>("kgDatumOverl");
  ASSERT_NE(datum, nullptr);
  ASSERT_TRUE(paginawandeling::FocusCel(datum, 0, 0));
  paginawandeling::TypInCel(datum, "03112021", Qt::Key_Tab);
  ASSERT_EQ(rd.AangifteTeksten.get(returndata::Tekst::Overlijdensdatum), "03112021");
  EXPECT_TRUE(GegevensGewijzigd);

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
  paginawandeling::Wacht();
  EXPECT_FALSE(GegevensGewijzigd) << "Ctrl+S saved the return";
  const std::string eerste = XdgOmgeving::lees(naam + ".E21A");

  rd.AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "");
  ASSERT_TRUE(hoofd->Leesgegevens(naam, termijn));
  paginawandeling::Wacht();
  EXPECT_EQ(rd.AangifteTeksten.get(returndata::Tekst::Overlijdensdatum), "03112021");
  EXPECT_NE(datum->Cells(0, 0).find("03"), std::string::npos);

  ASSERT_TRUE(hoofd->Opslaan(termijn));
  EXPECT_TRUE(XdgOmgeving::lees(naam + ".E21A") == eerste) << "the second save writes the same bytes";
  for (const auto& c : berichten.service.calls()) ADD_FAILURE() << "message: " << c.text;

  status.hoofd = nullptr;
  hoofd->ZetSluiten();
  hoofd.reset();
  wtAlg32::Varlijst->MaakLeeg();
  GegevensGewijzigd = false;
  HuidigBestand.clear();
  returndata::WisAangifte();
}

}  // namespace
