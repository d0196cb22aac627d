// End to end in the program's main window: a child inherits a bank balance
// of 500,000 from a deceased without partner. The date of death, the
// partner situation, the bank line, the acquirer's name, category and share
// are typed by keys; the acquirer dialog opens from the acquirers list with
// Enter and shows the tax, the list and the totals follow, and the saved
// return reads back and saves to the same bytes.
//
// The tax by hand (2021, child, exemption 21,282): taxable 500,000 - 21,282
// = 478,718; 10% of the first 128,751 = 12,875, 20% of the remaining
// 349,967 = 69,993; together 82,868.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "returndata/records/acquirer.h"
#include "returndata/records/returndata.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/screens/bezit/bezitscherm.h"
#include "ui/screens/personalia/personalia.h"
#include "ui/screens/verkrijgers/erfverkdlg.h"
#include "ui/screens/verkrijgers/verkrijgersscherm.h"
#include "tests/support/wachttot.h"

namespace {

using erftest::ErfMainWereld;
using paginawandeling::Wacht;
namespace V = returndata::TVerkrijgerRec;

// The save dialog answers with one name; the open dialog is never asked.
struct OpslaanAls : ZylForms::IBestandsDialoog {
  std::string naam;
  OpslaanAls() { ZylForms::ZetBestandsDialoog(this); }
  ~OpslaanAls() override { ZylForms::ZetBestandsDialoog(nullptr); }
  bool Kies(const ZylForms::TBestandsDialoogVraag& v, std::string& gekozen) override {
    if (!v.Opslaan) return false;
    gekozen = naam;
    return true;
  }
};

// A calculation label's caption without its leading blanks.
std::string Tekst(QWidget* w) {
  if (auto* c = dynamic_cast<TCalcLabel*>(w)) {
    const std::string t = c->Caption();
    return t.substr(std::min(t.size(), t.find_first_not_of(' ')));
  }
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
  return "?";
}

void Typ(QWidget* venster, const char* id, const std::string& tekst, int kolom = 0, int rij = 0) {
  QWidget* g = venster->findChild<QWidget*>(id);
  ASSERT_NE(g, nullptr) << id;
  ASSERT_TRUE(paginawandeling::FocusCel(g, kolom, rij)) << id;
  paginawandeling::TypInCel(g, tekst, Qt::Key_Tab);
}

struct Dialoog {
  bool geopend = false;
  int nummer = 0;
  std::string wie, verschuldigd, vrijstelling;
};

TEST_F(ErfMainWereld, AChildsTaxFromTheAcquirerDialogToTheSavedFile) {
  ErfDialogen::RegistreerSchermFabriek("Personalia", [](QWidget* e) -> TZylSubForm* { return new TfPersonalia(e); });
  ErfDialogen::RegistreerSchermFabriek("Bezit", [](QWidget* e) -> TZylSubForm* { return new TfBezit(e); });
  ErfDialogen::RegistreerSchermFabriek("Verkrijgers", [](QWidget* e) -> TZylSubForm* { return new TfVerkrijgers(e); });
  OpslaanAls opslaan;
  opslaan.naam = xdg.map("aangiften") + "/kind.E21A";
  returndata::WisAangifte();
  Maak();
  hoofd->resize(1400, 1000);
  hoofd->show();
  hoofd->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
  returndata::ReturnData& rd = returndata::aangifte();

  // Personal data (the first screen): the date of death and "no partner".
  ASSERT_NE(dynamic_cast<TfPersonalia*>(hoofd->HuidigeSubForm()), nullptr);
  Typ(hoofd.get(), "kgDatumOverl", "15062021");
  paginawandeling::KiesRadio(hoofd->findChild<QWidget*>("ErgPartnersituatie"), '4');
  ASSERT_EQ(rd.AangifteTeksten.get(returndata::Tekst::Overlijdensdatum), "15062021");
  ASSERT_EQ(rd.AangifteTeksten.get(returndata::Tekst::Partnersituatie), "4");

  // The estate: one bank line of 500,000 in rubric 340.00.
  hoofd->StartSubForm("Bezit", "", 0);
  Wacht();
  auto* bezit = dynamic_cast<TfBezit*>(hoofd->HuidigeSubForm());
  ASSERT_NE(bezit, nullptr);
  for (std::size_t i = 0; i < returndata::RubriekTabel.size(); ++i)
    if (returndata::RubriekTabel[i].Code == "340.00") bezit->GaNaarRubriek(static_cast<int>(i) + 1);
  Wacht();
  ASSERT_TRUE(paginawandeling::FocusCel(bezit->KgCommon(), 0, 0));
  paginawandeling::TypInCel(bezit->KgCommon(), "NL01BANK", Qt::Key_Tab);
  ASSERT_TRUE(paginawandeling::FocusCel(bezit->KgCommon(), 1, 0));
  paginawandeling::TypInCel(bezit->KgCommon(), "500000", Qt::Key_Tab);

  // The acquirers: Enter on the empty list's line opens record 1.
  hoofd->StartSubForm(verkrijgers::kSchermNaam, "", 0);
  Wacht();
  auto* scherm = dynamic_cast<TfVerkrijgers*>(hoofd->HuidigeSubForm());
  ASSERT_NE(scherm, nullptr);
  QListWidget* lijst = scherm->BoxVerkrijgers();
  ASSERT_EQ(lijst->count(), 1);
  ASSERT_EQ(lijst->currentRow(), 0);
  Dialoog d;
  ModaalWacht wacht = ZodraModaal<TErfVerkDlg>([&](TErfVerkDlg* dlg) {
    d.geopend = true;
    d.nummer = hoofd->VerkrijgerNummer();
    dlg->activateWindow();
    (void)QTest::qWaitForWindowActive(dlg);
    Wacht();
    Typ(dlg, "kgAchternaamVerk", "Jansen");
    Typ(dlg, "kgCatVerk1", "b");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    Wacht();
    Typ(dlg, "kgErfDlBreukLinks", "1");
    Typ(dlg, "kgErfDlBreukRechts", "1");
    d.wie = Tekst(dlg->findChild<QLabel*>("lblWieIsWie"));
    d.verschuldigd = Tekst(dlg->findChild<QWidget*>("clSaldo_Belasting"));
    d.vrijstelling = Tekst(dlg->findChild<QWidget*>("lblToonVrijstel"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  lijst->setFocus();
  QTest::keyClick(lijst, Qt::Key_Return);
  Wacht();
  ASSERT_TRUE(d.geopend);
  EXPECT_EQ(d.nummer, 1);
  EXPECT_EQ(d.wie, "Verkrijger nr. 1 (Jansen)");
  EXPECT_EQ(d.verschuldigd, "82.868");
  EXPECT_EQ(d.vrijstelling, "21.282");
  EXPECT_EQ(rd.Verkrijger(0, 1).get(V::Verschuldigd), 82868);
  ASSERT_EQ(lijst->count(), 2);
  const std::string regel = lijst->item(0)->text().toStdString();
  EXPECT_EQ(regel.substr(0, 11), "  1. Jansen");
  EXPECT_EQ(regel.substr(regel.size() - 6), "82.868");
  EXPECT_EQ(Tekst(scherm->findChild<QWidget*>("clBelasting1")), "82.868");

  // Saved under a name, read back, saved again: the same bytes.
  // (The offscreen platform gives the window its activation back only when asked.)
  hoofd->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : hoofd.get(), Qt::Key_S,
                  Qt::ControlModifier);
  Wacht();
  ASSERT_EQ(HuidigBestand, xdg.map("aangiften") + "/kind");
  EXPECT_FALSE(GegevensGewijzigd);
  const std::string eerste = XdgOmgeving::lees(opslaan.naam);
  ASSERT_FALSE(eerste.empty());
  returndata::WisAangifte();
  const std::string bestand = HuidigBestand;  // a copy: reading resets the current name first
  TTermijn termijn;
  ASSERT_TRUE(hoofd->Leesgegevens(bestand, termijn));
  Wacht();
  EXPECT_EQ(rd.Verkrijger(0, 1).get(V::Naam), "Jansen");
  EXPECT_EQ(rd.Verkrijger(0, 1).get(V::Verschuldigd), 82868);
  ASSERT_TRUE(hoofd->Opslaan(termijn));
  EXPECT_TRUE(XdgOmgeving::lees(opslaan.naam) == eerste) << "the second save writes the same bytes";
  for (const std::string& t : Teksten()) ADD_FAILURE() << "message: " << t;

  hoofd->ZetSluiten();
  hoofd.reset();
  wtAlg32::Varlijst->MaakLeeg();
  returndata::WisAangifte();
}

}  // namespace
