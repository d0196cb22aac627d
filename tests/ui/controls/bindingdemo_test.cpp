// The binding end to end over a real return: a test form made the current
// form, as the form framework does it, with a change hook that counts the
// reports and reloads every bound control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

#include "foundation/gui/formkoppeling.h"
#include "platform/qt/events.h"
#include "returndata/records/returndata.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zylcheckbox.h"
#include "ui/controls/zylcombobox.h"
#include "ui/controls/zylradiogroup.h"

namespace {

using namespace wtAlg32;
using returndata::KeuzeNr;
using returndata::TekstNr;
using returndata::TellerIndex;

// Strips spaces only: "  12 " has its first character at 2 and its last at 3, so substr(2, 2)
// gives "12". Text of nothing but spaces has no first character and gives "".
std::string Getrimd(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The widgets are children of form, so the raw pointers own nothing. rd is declared first and
// therefore destroyed last, after the form whose controls are bound to it.
struct TestForm {
  std::unique_ptr<returndata::ReturnData> rd = returndata::ReturnData::create();
  QWidget form;
  ZylForms::WidgetFormKoppeling koppeling{&form};
  // Read before the constructor body puts koppeling in HuidigForm, so it holds the form to
  // restore.
  ZylForms::IZylForm* oud = HuidigForm;
  std::vector<int> gemeld;  // binding numbers of the 1428 reports
  TZylCheckBox* box;
  TZylRadioGroup* groep;
  TZylComboBox* combo;
  TCalcLabel* label;
  QLineEdit* elders;

  TestForm() {
    auto* l = new QVBoxLayout(&form);
    box = new TZylCheckBox(&form);
    box->setText("Testament");
    groep = new TZylRadioGroup(&form);
    groep->SetSoortgroep(sgNeeJa);
    groep->setMinimumHeight(24);
    combo = new TZylComboBox(&form);
    combo->SetAlleenLezen(false);
    combo->SetItems({"Amsterdam", "Utrecht"});
    label = new TCalcLabel(&form);
    label->resize(120, 20);
    elders = new QLineEdit(&form);
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(groep), static_cast<QWidget*>(combo),
                       static_cast<QWidget*>(label), static_cast<QWidget*>(elders)})
      l->addWidget(w);
    new platform::qt::MessageHook(&form, [this](const platform::qt::MessageEvent& e) {
      if (e.msg() != 1428) return false;
      // The binding number sits above the low 16 bits of lParam: 0x20000 gives 2.
      gemeld.push_back(static_cast<int>(e.lParam() >> 16));
      ToonAlleVariabelen(true);
      return true;
    });
    // What the framework's InitVarList and the form's binding routine do.
    HuidigForm = &koppeling;
    // The flag and the variable list are shared by the whole program. What an earlier test left
    // there would spoil the checks on the flag and the binding numbers.
    GegevensGewijzigd = false;
    Varlijst->MaakLeeg();
    // The tests count on the order of these calls: reports carry 1 for the box, 2 for the radio
    // group and 3 for the combo box.
    KoppelCheckBoxChar(box, TVariabele::Element(rd->AangifteKeuzes, KeuzeNr{3}), 1);
    KoppelRadioGroupChar(groep, TVariabele::Element(rd->AangifteKeuzes, KeuzeNr{4}), 1);
    KoppelComboBoxString(combo, TVariabele::Element(rd->AangifteTeksten, TekstNr{5}), 40);
    KoppelCalcLabelInteger(label, TVariabele::Element(rd->AangifteTellers, TellerIndex{10}));
    Varlijst->HernummerTabVolgorde();
    ToonAlleVariabelen(false);
    form.show();
    // The tests send keys to QApplication::focusWidget(), which is null while no window of the
    // program is active.
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
  }
  ~TestForm() {
    // The list goes first, while the record and the controls bound through it still exist;
    // koppeling must not stay the current form after it is destroyed.
    Varlijst->MaakLeeg();
    HuidigForm = oud;
    GegevensGewijzigd = false;
    UpdateNodig = false;
  }
};

// gemeld is checked as a running total: {1} after the box, {1, 2, 2} after yes and then no, and
// {1, 2, 2, 3} after the combo box. A missing or a double report shows at the step that caused it.
TEST(BindingOverDeAangifte, ClicksAndKeysPutTheAnswersAndTheTextIntoTheRecord) {
  TestForm t;
  EXPECT_FALSE(t.box->isChecked());
  EXPECT_EQ(t.groep->ItemIndex(), -1);
  EXPECT_EQ(Getrimd(t.label->Caption()), "0");

  // Aimed near the left edge, because the layout may make the control much wider than its mark and
  // text.
  QTest::mouseClick(t.box, Qt::LeftButton, Qt::NoModifier, QPoint(8, t.box->height() / 2));
  EXPECT_EQ(t.rd->AangifteKeuzes.get(KeuzeNr{3}), "j");
  EXPECT_EQ(t.gemeld, std::vector<int>{1});
  EXPECT_TRUE(GegevensGewijzigd);

  QRadioButton* ja = t.groep->Knop(1);
  QTest::mouseClick(ja, Qt::LeftButton, Qt::NoModifier, QPoint(6, ja->height() / 2));
  EXPECT_EQ(t.rd->AangifteKeuzes.get(KeuzeNr{4}), "j");
  // No widget is named: the key goes to whatever the click on the button left with the focus.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_N);
  EXPECT_EQ(t.rd->AangifteKeuzes.get(KeuzeNr{4}), "n");
  EXPECT_EQ(t.gemeld, (std::vector<int>{1, 2, 2}));
  // The same answer again reports nothing.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_N);
  // Both the key and the click repeat the stored "n", so the count stays at the three reports made
  // so far.
  QRadioButton* nee = t.groep->Knop(0);
  QTest::mouseClick(nee, Qt::LeftButton, Qt::NoModifier, QPoint(6, nee->height() / 2));
  EXPECT_EQ(t.gemeld.size(), 3u);

  t.combo->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(t.combo, "Den Haag");
  // Leaving the combo box is what stores the text: eight typed characters lead to one report, not
  // eight.
  t.elders->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(t.rd->AangifteTeksten.get(TekstNr{5}), "Den Haag");
  EXPECT_EQ(t.gemeld, (std::vector<int>{1, 2, 2, 3}));
  // Entered and left again unchanged: nothing.
  t.combo->setFocus();
  QApplication::processEvents();
  t.elders->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(t.gemeld.size(), 4u);
  // The reload after each report left the controls showing the record.
  EXPECT_TRUE(t.box->isChecked());
  EXPECT_EQ(t.groep->ItemIndex(), 0);
  EXPECT_EQ(t.combo->Tekst(), "Den Haag");
}

// Setting the counter in the record does not touch the label. The click on the unrelated box sends
// a report, the hook reloads every bound control, and only then does 1234 appear, with a dot for
// the thousands.
TEST(BindingOverDeAangifte, TheCalcLabelShowsTheCounterAfterTheUpdateCycle) {
  TestForm t;
  t.rd->AangifteTellers.set(TellerIndex{10}, 1234);
  QTest::mouseClick(t.box, Qt::LeftButton, Qt::NoModifier, QPoint(8, t.box->height() / 2));
  EXPECT_EQ(Getrimd(t.label->Caption()), "1.234");
}

// The values are set from code and the store routine is called directly, since a disabled control
// takes no clicks or keys. The refusal must come from the storing itself: the record stays empty,
// nothing is reported and the changed flag stays off.
TEST(BindingOverDeAangifte, ADisabledControlStoresNothing) {
  TestForm t;
  t.box->SetEnabled(false);
  t.box->setChecked(true);
  BewaarControlWaarde(t.box->BindingNummer(), t.box);
  t.combo->SetEnabled(false);
  t.combo->SetTekst("Zwolle");
  BewaarControlWaarde(t.combo->BindingNummer(), t.combo);
  EXPECT_EQ(t.rd->AangifteKeuzes.get(KeuzeNr{3}), "");
  EXPECT_EQ(t.rd->AangifteTeksten.get(TekstNr{5}), "");
  EXPECT_TRUE(t.gemeld.empty());
  EXPECT_FALSE(GegevensGewijzigd);
}

}  // namespace
