// Two column grids over the program's one return, bound the way the screens
// bind them: a test form made the current form, whose change hook counts the
// reports (1428) and reloads every bound control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <vector>

#include "foundation/gui/formkoppeling.h"
#include "foundation/strtypes.h"
#include "platform/messages.h"
#include "platform/qt/events.h"
#include "platform/qt/qtcodec.h"
#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/varlist.h"

namespace {

using namespace wtAlg32;
using returndata::BedragIndex;
using returndata::TellerIndex;
namespace TAdresRec = returndata::TAdresRec;
namespace TPersoonRec = returndata::TPersoonRec;

struct DemoForm {
  returndata::ReturnData& rd = returndata::aangifte();
  platform::ScopedRecordingMessages berichten;
  QWidget form;
  ZylForms::WidgetFormKoppeling koppeling{&form};
  ZylForms::IZylForm* oud = HuidigForm;
  std::vector<int> gemeld;  // binding numbers of the 1428 reports
  TKolomGrid* a;
  TKolomGrid* b;

  DemoForm() {
    returndata::WisAangifte();
    rd.Adres(1).set(TAdresRec::Landcode, "NL");
    form.resize(600, 300);
    a = new TKolomGrid(&form);
    a->setObjectName("A");
    a->move(20, 20);
    a->Kolom(0).SetValidatie(valPosInt);
    a->Loaded();
    b = new TKolomGrid(&form);
    b->setObjectName("B");
    b->move(20, 80);
    b->SetKolomCount(3);
    b->SetFixedRows(1);
    b->SetRijCount(2);
    b->Kolom(0).SetValidatie(valTekst);
    b->Kolom(0).SetMaxKars(10);
    b->Kolom(0).SetKopRegel("Postcode");
    b->Kolom(1).SetValidatie(valDatumEE);
    b->Kolom(1).SetKopRegel("Geboren");
    b->Kolom(2).SetValidatie(valExt);
    b->Kolom(2).SetDecs(2);
    b->Kolom(2).SetKopRegel("Bedrag");
    b->Loaded();
    new platform::qt::MessageHook(&form, [this](const platform::qt::MessageEvent& e) {
      if (e.msg() != 1428) return false;
      gemeld.push_back(static_cast<int>(e.lParam() >> 16));
      ToonAlleVariabelen(true);
      return true;
    });
    // What the framework's InitVarList and the form's binding routine do.
    HuidigForm = &koppeling;
    GegevensGewijzigd = false;
    Varlijst->MaakLeeg();
    KoppelKolomGridInteger(0, 0, a, TVariabele::Element(rd.AangifteTellers, TellerIndex{10}));
    for (int rij = 0; rij < 2; ++rij) {
      KoppelKolomGridString(0, rij, b, TVariabele::Veld(rd.Adres(rij + 1), TAdresRec::Postcode), 9);
      KoppelKolomGridString(1, rij, b, TVariabele::Veld(rd.Persoon(rij + 1), TPersoonRec::Geboortedatum), 10);
      KoppelKolomGridExtended(2, rij, b, TVariabele::Element(rd.AangifteBedragen, BedragIndex{20 + rij}));
    }
    Varlijst->HernummerTabVolgorde();
    ToonAlleVariabelen(false);
    form.show();
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
    a->setFocus(Qt::TabFocusReason);
    Wacht();
  }
  ~DemoForm() {
    Varlijst->MaakLeeg();
    HuidigForm = oud;
    GegevensGewijzigd = false;
    UpdateNodig = false;
    returndata::WisAangifte();
  }
  // Lets the event loop run until the posted focus moves and messages (and
  // what they post in turn) have been handled, as between two keystrokes.
  static void Wacht() {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
  }
  static QWidget* Focus() { return QApplication::focusWidget(); }
  static bool HeeftFocus(TKolomGrid* g) { return Focus() == g || Focus() == g->InplaceEditor(); }
  void Typ(TKolomGrid* g, const QString& tekst, Qt::Key toets) {
    QLineEdit* e = g->InplaceEditor();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, tekst);
    QTest::keyClick(e, toets);
    Wacht();
  }
};

TEST(KolomGridDemo, TweeGriddenOverDeAangifte) {
  DemoForm d;
  ASSERT_TRUE(DemoForm::HeeftFocus(d.a));
  EXPECT_EQ(d.b->Cells(0, 0), "Postcode");

  // "1234" Enter: stored, one report with the cell's number, on to B.
  d.Typ(d.a, "1234", Qt::Key_Return);
  EXPECT_EQ(d.rd.AangifteTellers.get(TellerIndex{10}), 1234);
  EXPECT_EQ(d.gemeld, std::vector<int>{d.a->GetVarIndex(0, 0)});
  EXPECT_TRUE(GegevensGewijzigd);
  ASSERT_TRUE(DemoForm::HeeftFocus(d.b));
  EXPECT_EQ(d.b->Col(), 0);
  EXPECT_EQ(d.b->Row(), 1);  // the first data row below the header
  EXPECT_EQ(StrTypes::Trim(d.a->Cells(0, 0)), "1.234");

  // Shift+Tab from B's first cell lands in A.
  QTest::keyClick(d.b->InplaceEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
  DemoForm::Wacht();
  ASSERT_TRUE(DemoForm::HeeftFocus(d.a));

  // The same value again reports nothing.
  d.Typ(d.a, "1234", Qt::Key_Return);
  EXPECT_EQ(d.gemeld.size(), 1u);
  ASSERT_TRUE(DemoForm::HeeftFocus(d.b));

  // Ten characters into a postcode of nine: the record keeps nine, the
  // country code beside it is untouched.
  d.Typ(d.b, "1234 AB XY", Qt::Key_Tab);
  EXPECT_EQ(d.rd.Adres(1).get(TAdresRec::Postcode), "1234 AB X");
  EXPECT_EQ(d.rd.Adres(1).get(TAdresRec::Landcode), "NL");
  EXPECT_EQ(d.gemeld.size(), 2u);
  EXPECT_EQ(d.gemeld.back(), d.b->GetVarIndex(0, 0));
  EXPECT_EQ(d.b->Col(), 1);

  // An invalid date stays out of the record: one warning, back to the cell.
  d.Typ(d.b, "31022020", Qt::Key_Tab);
  EXPECT_EQ(d.rd.Persoon(1).get(TPersoonRec::Geboortedatum), "");
  EXPECT_EQ(d.berichten.service.calls().size(), 1u);
  EXPECT_EQ(d.b->Col(), 1);
  EXPECT_EQ(d.gemeld.size(), 2u);
  // A valid one is stored.
  d.Typ(d.b, "01051995", Qt::Key_Tab);
  EXPECT_EQ(d.rd.Persoon(1).get(TPersoonRec::Geboortedatum), "01051995");
  EXPECT_EQ(d.b->Cells(1, 1), "01/05/1995");
  EXPECT_EQ(d.b->Col(), 2);

  // The amount of the first row, then on to the second row.
  d.Typ(d.b, "1234,5", Qt::Key_Tab);
  EXPECT_EQ(d.rd.AangifteBedragen.get(BedragIndex{20}), 1234.5L);
  EXPECT_EQ(StrTypes::Trim(d.b->Cells(2, 1)), "1.234,50");
  EXPECT_EQ(d.b->Col(), 0);
  EXPECT_EQ(d.b->Row(), 2);
  EXPECT_EQ(d.gemeld.size(), 4u);
}

}  // namespace
