// The program end to end in a temporary home: the main window made as the
// program makes it, the realistic return named on the command line, the
// pages walked with "Volgende" and PgUp, help on a rubric, the send file
// handed to the stand-in sending module, and the saved file read back.
//
// The return's screens are not all built yet: a personal-data screen that
// reads and writes the return file and estate and other screens with pages
// stand in for them.
#include <gtest/gtest.h>

#include <QPushButton>
#include <fstream>

#include "returndata/records/returnfile.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/tvmstub/tvmstandin.h"
#include "tests/ui/framework/fakes/fakecontrols.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "ui/framework/dialogs/resultaten.h"
#include "ui/framework/forms/formglobals.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/tvmformdll.h"

namespace {

class PaginaScherm : public TZylSubForm {
 public:
  PaginaScherm(QWidget* ouder, const char* naam, std::vector<std::string> paginas,
               std::vector<std::string> titels)
      : TZylSubForm(ouder), titels_(std::move(titels)) {
    setObjectName(naam);
    resize(400, 300);
    new fakes::FakeNotebook(this, std::move(paginas));
  }
  void VulPaginaTitel() override {
    TZylSubForm::VulPaginaTitel();
    const int p = HuidigePagina();
    if (p >= 0 && p < static_cast<int>(titels_.size())) PaginaTitel = titels_[p];
  }

 private:
  std::vector<std::string> titels_;
};

std::string Lees(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

int Wachtrij() {
  Tvm::TStatuslijst lijst;
  lijst.SetFileNaam(Tvm::WachtrijNaam());
  lijst.LeesLijst(2, true);
  return lijst.Count();
}

struct Programma : erftest::ErfMainWereld {};

TEST_F(Programma, TheProgramOpensWalksSendsAndSavesTheRealisticReturn) {
  TvmStandIn tvm("volledig", 1);
  std::filesystem::create_directories(tvm.data + "Verzenden/EDIfact");
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "0");
  Tvm::TvmFormDLL().Versie = 0;
  Tvm::TvmFormDLL().VersieTekst.clear();
  erftest::RegistreerAangifteScherm();
  ErfDialogen::RegistreerSchermFabriek("Bezit", [](QWidget* o) -> TZylSubForm* {
    return new PaginaScherm(o, "Bezit", {"Algemeen", "Woning", "Effecten"},
                            {"Algemeen", "300.00 Eigen woning", "340.00 Effecten"});
  });
  ErfDialogen::RegistreerSchermFabriek("Overig", [](QWidget* o) -> TZylSubForm* {
    return new PaginaScherm(o, "Overig", {"Overige gegevens"}, {});
  });
  erftest::RegistreerKlasse("TdlgErfLetOp");

  const std::string naam = xdg.map("aangiften") + "/VanDerBerg";
  const std::string origineel = returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
  std::ofstream(naam + ".E21A", std::ios::binary) << origineel;
  TfErfMain::ZetProgrammaArgumenten({QString::fromStdString(naam + ".E21A")});
  Maak();
  TfErfMain::ZetProgrammaArgumenten({});
  hoofd->show();
  ASSERT_EQ(HuidigBestand, naam);
  EXPECT_NE(hoofd->windowTitle().toStdString().find("VanDerBerg.E21A"), std::string::npos);

  // "Volgende" to the last page.
  hoofd->GaNaarPagina("");
  std::vector<std::string> paden = {hoofd->HuidigPad()};
  while (hoofd->VolgendeKnop()->isEnabled() && paden.size() < 20) {
    hoofd->VolgendeKnop()->click();
    paden.push_back(hoofd->HuidigPad());
  }
  EXPECT_EQ(paden, (std::vector<std::string>{"\\Personalia\\Personalia", "\\Bezit\\Algemeen", "\\Bezit\\Woning",
                                             "\\Bezit\\Effecten", "\\Overig\\Overige gegevens"}));
  // Back with PgUp: the screen passes it on to the screen before.
  TZylSubForm* overig = hoofd->HuidigeSubForm();
  ASSERT_NE(overig, nullptr);
  QTest::keyClick(overig, Qt::Key_PageUp);
  EXPECT_EQ(hoofd->HuidigeSubForm()->SchermNaam(), "Bezit");
  hoofd->GaNaarPagina("\\Bezit\\Effecten");
  // F1 on a rubric asks the help for its topic.
  hoofd->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
  QTest::keyClick(hoofd->HuidigeSubForm(), Qt::Key_F1);
  ASSERT_FALSE(help.gevraagd.empty());
  EXPECT_EQ(help.gevraagd.back(), "Bezit_Overig_bezit");

  // "Verzendbestand aanmaken": one record waits for the module, and the
  // waiting list is shown.
  std::vector<std::string> lijsten;
  bbResults::ZetToonHaak([&](TfrmResults& r) { lijsten.push_back(r.windowTitle().toStdString()); });
  hoofd->Actie("Verzendbestandaanmaken")->trigger();
  bbResults::ZetToonHaak(nullptr);
  EXPECT_EQ(Wachtrij(), 1);
  EXPECT_EQ(lijsten, std::vector<std::string>{"Voor verzending gereedstaande aangiften"});

  // The saved file reads back and saves to the same bytes (the hand-over
  // numbered the message in the return: saved first).
  GegevensGewijzigd = true;
  ASSERT_TRUE(hoofd->Opslaan());
  const std::string bewaard = Lees(naam + ".E21A");
  EXPECT_EQ(bewaard.size(), origineel.size());
  ASSERT_TRUE(hoofd->OpenBestandNaVraag(naam));
  GegevensGewijzigd = true;
  ASSERT_TRUE(hoofd->Opslaan());
  EXPECT_TRUE(Lees(naam + ".E21A") == bewaard);
  hoofd.reset();
  Tvm::TvmFormDLL().Afsluiten();
  returndata::WisAangifte();
}

}  // namespace
