// The estate screen in the program's main window: a return built in code
// opened from its file, one line changed by keys, the overview, the tax,
// the table of contents' mark, and the file saved twice to the same bytes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>
#include <fstream>

#include "recalc_fixtures.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/rubriclines.h"
#include "returndata/records/returnfile.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/screens/bezit/bezitrecords.h"
#include "ui/screens/bezit/bezitscherm.h"
#include "ui/screens/personalia/personalia.h"
#include "ui/screens/verkrijgers/verkrijgersscherm.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"

namespace {

namespace L = returndata::TSpecRegelRec;
using paginawandeling::Wacht;

const char* const kBank = "\\Bezit\\340.00  Bank- en spaarrekeningen";

std::string Lees(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

struct BezitInHoofd : erftest::ErfMainWereld {
  // As the program ships: pages and screens made when first needed.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  std::string naam;
  TfBezit* bezit = nullptr;

  BezitInHoofd() {
    ErfDialogen::RegistreerSchermFabriek("Personalia",
                                         [](QWidget* o) -> TZylSubForm* { return new TfPersonalia(o); });
    ErfDialogen::RegistreerSchermFabriek("Bezit", [](QWidget* o) -> TZylSubForm* { return new TfBezit(o); });
    ErfDialogen::RegistreerSchermFabriek("Verkrijgers",
                                         [](QWidget* o) -> TZylSubForm* { return new TfVerkrijgers(o); });
  }
  ~BezitInHoofd() override {
    hoofd.reset();
    wtAlg32::Varlijst->MaakLeeg();
    UpdateNodig = false;
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
  }
  // The return now in memory written as a file, the window made and the
  // file opened as "&Openen..." does.
  void Open() {
    TTermijn termijn;
    naam = xdg.map("aangiften") + "/Bezit";
    std::ofstream(naam + ".E21A", std::ios::binary) << returndata::AangifteNaarBytes(returndata::aangifte());
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
    Maak();
    hoofd->show();
    hoofd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
    ASSERT_TRUE(hoofd->OpenBestandNaVraag(naam, termijn));
    Wacht();
    // The estate screen as the user reaches it: by its first page, and
    // back to the first page of the return.
    hoofd->GaNaarPagina("\\Bezit\\");
    Wacht();
    hoofd->GaNaarPagina("");
    Wacht();
    bezit = dynamic_cast<TfBezit*>(hoofd->GetSubForm("Bezit"));
    ASSERT_NE(bezit, nullptr);
  }
  // The tree's node of a path.
  QTreeWidgetItem* Knoop(const std::string& pad) const {
    for (QTreeWidgetItemIterator it(hoofd->Boom()); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toString().toStdString() == pad) return *it;
    return nullptr;
  }
};

// One bank account of 500,000, no partner, one child with the whole estate
// (taxable 478,718, tax 12,875 + 69,993 = 82,868). Raised to 600,000 by
// keys: taxable 578,718, tax 12,875 + 89,993 (449,967 x 20 %) = 102,868.
TEST_F(BezitInHoofd, OneLineChangedByKeysInTheProgramsWindow) {
  TTermijn termijn;
  recalcfix::LegeAangifte();
  recalcfix::Bankrekening(1, 500000);
  recalcfix::Verkrijger(1, "b", 1, 1);
  HerberekenAangifte();
  Open();
  returndata::ReturnData& rd = returndata::aangifte();
  const returndata::TellerIndex belasting{182};
  EXPECT_EQ(rd.AangifteTellers.get(belasting), 82868);
  EXPECT_EQ(bezit->HuidigeRubriek(), 1);

  hoofd->GaNaarPagina(kBank);
  Wacht();
  ASSERT_EQ(hoofd->HuidigeSubForm(), bezit);
  EXPECT_EQ(bezit->NbBezit()->PageIndex(), bezit::kRegels);
  TKolomGrid* grid = bezit->KgCommon();
  ASSERT_TRUE(paginawandeling::FocusCel(grid, 1, 0));
  paginawandeling::TypInCel(grid, "600000", Qt::Key_Tab);
  EXPECT_EQ(rd.SpecificatieRegels.regel(1).get(L::Bedrag), 600000);
  EXPECT_EQ(rd.AangifteTellers.get(belasting), 102868);
  EXPECT_TRUE(GegevensGewijzigd);
  EXPECT_TRUE(hoofd->OpslaanActie()->isEnabled());

  // The overview: "Bank- en spaarrekeningen" is row 3, "Privé" and "Erfenis".
  hoofd->GaNaarPagina("");
  Wacht();
  hoofd->StartSubForm("Bezit", "", 0);
  bezit->GaNaarRubriek(1);
  Wacht();
  auto* overzicht = bezit->Pagina(bezit::kOverzicht)->findChild<TKolomGrid*>("KgBEzit");
  ASSERT_NE(overzicht, nullptr);
  EXPECT_THAT(overzicht->Cells(0, 3 + overzicht->FixedRows()), ::testing::HasSubstr("600.000"));
  EXPECT_THAT(overzicht->Cells(2, 3 + overzicht->FixedRows()), ::testing::HasSubstr("600.000"));

  // Saved, read back and saved again: the same bytes.
  ASSERT_TRUE(hoofd->Opslaan(termijn));
  const std::string eerste = Lees(naam + ".E21A");
  ASSERT_TRUE(hoofd->OpenBestandNaVraag(naam, termijn));
  Wacht();
  EXPECT_EQ(rd.SpecificatieRegels.regel(1).get(L::Bedrag), 600000);
  EXPECT_EQ(rd.AangifteTellers.get(belasting), 102868);
  GegevensGewijzigd = true;
  ASSERT_TRUE(hoofd->Opslaan(termijn));
  EXPECT_TRUE(Lees(naam + ".E21A") == eerste);
}

// The tree's "**" follows the rubric's data: a line typed into an empty
// rubric marks its node, the line emptied and the screen left clears it.
TEST_F(BezitInHoofd, TheTreesMarkFollowsTheRubricsLines) {
  recalcfix::LegeAangifte();
  recalcfix::Verkrijger(1, "b", 1, 1);
  HerberekenAangifte();
  Open();
  QTreeWidgetItem* knoop = Knoop(kBank);
  ASSERT_NE(knoop, nullptr);
  EXPECT_EQ(knoop->toolTip(0), "");

  hoofd->GaNaarPagina(kBank);
  Wacht();
  TKolomGrid* grid = bezit->KgCommon();
  ASSERT_TRUE(paginawandeling::FocusCel(grid, 0, 0));
  paginawandeling::TypInCel(grid, "NL01BANK0123456789", Qt::Key_Tab);
  paginawandeling::TypInCel(grid, "1000", Qt::Key_Tab);
  ASSERT_TRUE(returndata::RubriekHeeftGegevens(returndata::aangifte(), bezit->HuidigeRubriek()));
  // Another rubric: the entry left is refreshed.
  hoofd->GaNaarPagina("\\Bezit\\300.00  Eigen woning");
  Wacht();
  EXPECT_EQ(knoop->toolTip(0), "**");
  const TTocRec* rec = nullptr;
  for (const TTocRec* r : hoofd->Toc())
    if (r->Pad == kBank) rec = r;
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->KnoopTekst, "**");
  EXPECT_EQ(rec->Tekst.find("**"), std::string::npos);

  // Every cell of the line cleared, the screen left: the mark goes.
  hoofd->GaNaarPagina(kBank);
  Wacht();
  ASSERT_TRUE(paginawandeling::FocusCel(grid, 0, 0));
  paginawandeling::TypInCel(grid, "", Qt::Key_Tab);
  paginawandeling::TypInCel(grid, "", Qt::Key_Tab);
  hoofd->GaNaarPagina("");
  Wacht();
  hoofd->GaNaarPagina("\\Bezit\\300.00  Eigen woning");
  Wacht();
  EXPECT_EQ(knoop->toolTip(0), "");
  EXPECT_EQ(rec->KnoopTekst, "");
}

}  // namespace
