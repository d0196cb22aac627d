// The estate screen offscreen: the rubric list, the specification grid of a
// rubric by keys, the overview and the record pages' stepping.
#include "ui/screens/bezit/bezitscherm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/personalia.h"
#include "returndata/calc/rubriclines.h"
#include "returndata/records/returndata.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zyllistbox.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/screens/bezit/bezitrecords.h"

namespace {

namespace L = returndata::TSpecRegelRec;
using paginawandeling::Wacht;

int NummerVan(const std::string& code) {
  for (std::size_t i = 0; i < returndata::RubriekTabel.size(); ++i)
    if (returndata::RubriekTabel[i].Code == code) return static_cast<int>(i) + 1;
  return 0;
}

struct Omgeving {
  platform::ScopedRecordingMessages berichten;
  returndata::ReturnData& rd = returndata::aangifte();
  std::unique_ptr<TfBezit> scherm;
  Omgeving() {
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
    Boedeloverzicht.clear();
    rd.AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "15062021");
    rd.AangifteTeksten.set(returndata::Tekst::Partnersituatie, "4");
    scherm.reset(MaakForm<TfBezit>());
    scherm->resize(1000, 700);
    scherm->InitSubForm(nullptr);
    scherm->StartOpPagina(0);
    scherm->show();
    scherm->activateWindow();
    (void)QTest::qWaitForWindowActive(scherm.get());
    Wacht();
  }
  ~Omgeving() {
    scherm.reset();
    wtAlg32::Varlijst->MaakLeeg();
    GegevensGewijzigd = false;
    UpdateNodig = false;
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
  }
  void Naar(const std::string& code) {
    scherm->GaNaarRubriek(NummerVan(code));
    Wacht();
  }
  std::string Lijst(int n) const {
    return scherm->BoxBezit()->item(n - 1)->text().toStdString();
  }
};

TEST(BezitScherm, StartsAtTheFirstRubricWithAllRubricsListed) {
  Omgeving o;
  ASSERT_EQ(o.scherm->BoxBezit()->count(), 29);
  EXPECT_EQ(o.scherm->HuidigeRubriek(), 1);
  EXPECT_EQ(o.scherm->NbBezit()->PageIndex(), bezit::kOverzicht);
  EXPECT_EQ(o.scherm->BoxBezit()->focusPolicy() & Qt::TabFocus, 0);
  EXPECT_EQ(o.Lijst(9).substr(0, 32), "340.00  Bank- en spaarrekeningen");
  EXPECT_EQ(o.Lijst(9).size(), 77u);
}

}  // namespace
