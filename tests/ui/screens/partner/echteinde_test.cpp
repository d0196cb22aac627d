// End to end through the program's own main window and screens: a married
// partner with a marriage settlement, no will, no children, one bank
// account of 1,000,000. The partner's share is typed in the partner dialog
// opened from the acquirers screen; the tax page, the acquirers list and a
// save, reopen and second save follow.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTimer>
#include <fstream>

#include "foundation/texts.h"
#include "returndata/records/scalarfields.h"
#include "tests/support/recalc_fixtures.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/zyllabel.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/screens/partner/echtdlg.h"
#include "ui/screens/personalia/personalia.h"
#include "ui/screens/verkrijgers/verkrijgersscherm.h"

namespace {

struct BestandsKeuze : ZylForms::IBestandsDialoog {
  std::vector<std::string> antwoorden;
  bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string& gekozen) override {
    if (antwoorden.empty()) return false;
    gekozen = antwoorden.front();
    antwoorden.erase(antwoorden.begin());
    return true;
  }
};

std::string Lees(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

struct PartnerEinde : erftest::ErfMainWereld {
  BestandsKeuze keuze;
  std::string map;
  PartnerEinde() {
    ErfDialogen::RegistreerSchermFabriek("Personalia", [](QWidget* e) -> TZylSubForm* { return new TfPersonalia(e); });
    ErfDialogen::RegistreerSchermFabriek("Verkrijgers",
                                         [](QWidget* e) -> TZylSubForm* { return new TfVerkrijgers(e); });
    ZylForms::ZetBestandsDialoog(&keuze);
    map = xdg.map("aangiften") + "/";
  }
  ~PartnerEinde() override {
    hoofd.reset();
    ZylForms::ZetBestandsDialoog(nullptr);
    returndata::WisAangifte();
  }
};

// What the test reads in the partner dialog while it is open.
struct Gezien {
  bool geopend = false;
  std::string titel;
  std::string verkrijging, vrijstelling, verschuldigd;
};

void InDeDialoog(Gezien& g, TfEchtDlg* d) {
  g.geopend = true;
  g.titel = d->windowTitle().toStdString();
  paginawandeling::Wacht();
  // The share 1/1: the numerator typed on page 0 (the denominator is 1).
  QWidget* teller = d->findChild<QWidget*>("kgBreukTeller");
  if (paginawandeling::FocusCel(teller, 0, 0)) paginawandeling::TypInCel(teller, "1", Qt::Key_Tab);
  for (int i = 0; i < 5; ++i) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f ? f : d, Qt::Key_PageDown);
    paginawandeling::Wacht();
  }
  auto tekst = [d](const char* id) {
    auto* l = d->findChild<TZylCustomLabel*>(id);
    return l ? StrTypes::Trim(l->Caption()) : std::string("?");
  };
  if (d->Pagina() == 5) {
    g.verkrijging = tekst("clVerkrijging");
    g.vrijstelling = tekst("clVrijstellingPartner");
    g.verschuldigd = tekst("clVerschuldigd");
  }
  QTest::mouseClick(d->findChild<QPushButton*>("spbTerug"), Qt::LeftButton);
}

TEST_F(PartnerEinde, ShareTypedInThePartnerDialogGivesTheTaxAndSurvivesSaveAndReopen) {
  Maak();
  // The personal data and the estate as their screens leave them: married
  // with a marriage settlement, no will, no children, the partner's share
  // 0/1 yet, one 340.00 line of 1,000,000.
  recalcfix::LegeAangifte();
  recalcfix::Partner("01011954", 0, 1);
  returndata::ReturnData& rd = returndata::aangifte();
  rd.AangifteKeuzes.set(returndata::Keuze::Huwelijksvoorwaarden, "j");
  rd.AangifteKeuzes.set(returndata::Keuze::TestamentJN, "n");
  recalcfix::Bankrekening(1, 1000000);
  GegevensGewijzigd = true;

  ASSERT_TRUE(hoofd->StartSubForm("Verkrijgers", "", 0));
  auto* scherm = dynamic_cast<TfVerkrijgers*>(hoofd->HuidigeSubForm());
  ASSERT_NE(scherm, nullptr);
  QListWidget* lijst = scherm->BoxVerkrijgers();
  ASSERT_GE(lijst->count(), 1);
  ASSERT_EQ(lijst->item(0)->text().toStdString().substr(0, 5), "  1P ");
  lijst->setFocus();
  lijst->setCurrentRow(0);
  paginawandeling::Wacht();
  Gezien g;
  const ModaalWacht partner = ZodraModaal<TfEchtDlg>([&g](TfEchtDlg* d) { InDeDialoog(g, d); });
  QTest::keyClick(lijst, Qt::Key_Return);
  paginawandeling::Wacht();

  ASSERT_TRUE(g.geopend);
  EXPECT_EQ(g.titel, "Partner voor erfbelasting van de overledene");
  EXPECT_EQ(rd.AangifteTellers.get(returndata::TellerIndex{116}), 1);
  EXPECT_EQ(rd.AangifteTellers.get(returndata::TellerIndex{117}), 1);
  // Taxable 1,000,000 - 671,910 = 328,090: 10 % of 128,750 = 12,875 plus
  // 20 % of 199,340 (39,867 as the tariff table rounds it) = 52,742.
  EXPECT_EQ(g.verkrijging, "1.000.000");
  EXPECT_EQ(g.vrijstelling, "671.910");
  EXPECT_EQ(g.verschuldigd, "52.742");
  const std::string regel = StrTypes::TrimRechts(lijst->item(0)->text().toStdString());
  EXPECT_EQ(regel.substr(0, 5), "  1P ");
  ASSERT_GE(regel.size(), 6u);
  EXPECT_EQ(regel.substr(regel.size() - 6), "52.742") << regel;

  // Save, reopen, save again: the same bytes.
  keuze.antwoorden = {map + "Partner.E21A"};
  A("mOpslaanAls")->trigger();
  paginawandeling::Wacht();
  const std::string eerste = Lees(map + "Partner.E21A");
  ASSERT_FALSE(eerste.empty());
  EXPECT_FALSE(GegevensGewijzigd);
  A("mNieuw")->trigger();
  EXPECT_EQ(rd.AangifteTellers.get(returndata::TellerIndex{116}), 0);
  keuze.antwoorden = {map + "Partner.E21A"};
  A("mOpenen")->trigger();
  paginawandeling::Wacht();
  EXPECT_EQ(rd.AangifteTellers.get(returndata::TellerIndex{116}), 1);
  keuze.antwoorden = {map + "Partner2.E21A"};
  A("mOpslaanAls")->trigger();
  paginawandeling::Wacht();
  const std::string tweede = Lees(map + "Partner2.E21A");
  EXPECT_EQ(tweede.size(), eerste.size());
  EXPECT_TRUE(tweede == eerste);
}

}  // namespace
