// The forms over the program's own binding list: a bound check box stores
// its answer and the form's cycle has run when the store returns.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "foundation/valuekinds.h"
#include "tests/ui/framework/fakes/fakecontrols.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zylcheckbox.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/zylform.h"

namespace {

// A form with two bound controls: box stores its answer in antwoord, while los is bound without a
// variable and only takes its place in the order. cycli counts the CalcPagina calls, which shows
// how often the update cycle ran.
class GebondenForm : public QWidget, public TZylBasisForm {
 public:
  GebondenForm() : QWidget(nullptr), TZylBasisForm(this) {
    auto* l = new QVBoxLayout(this);
    box = new TZylCheckBox(this);
    box->setText("Testament");
    los = new QLineEdit(this);
    l->addWidget(box);
    l->addWidget(los);
  }
  void InitVarList() override {
    TZylBasisForm::InitVarList();
    wtAlg32::KoppelCheckBoxChar(box, wtAlg32::TVariabele::Van(antwoord), 1);
    wtAlg32::KoppelControl(los);
  }
  void CalcPagina() override { ++cycli; }

  wtAlg32::TKorteTekst<1> antwoord;
  TZylCheckBox* box;
  QLineEdit* los;
  int cycli = 0;
};

TEST(FormBinding, TheProgramsBindingListDrivesTheCycle) {
  fakes::Omgeving omgeving;
  // Has to follow the Omgeving constructor, which has just registered its fake list.
  ZylForms::ZetBindingLijst(nullptr);  // the program's own list
  ASSERT_NE(ZylForms::BindingLijst(), nullptr);

  auto form = std::make_unique<GebondenForm>();
  // Set before Bouw, because the cycle loads the answer into the box: "j" shows as checked.
  form->antwoord.set("j");
  form->Bouw();
  // Two bound controls give a count of 3, one more than their number, as in the fake list.
  EXPECT_EQ(ZylForms::BindingLijst()->Aantal(), 3);
  EXPECT_TRUE(form->box->isChecked()) << "loaded by the cycle";
  fakes::ToonActief(form.get());
  EXPECT_EQ(QApplication::focusWidget(), form->box) << "the first bound control";

  // Cleared just before the key press, so that the flag checked below can only come from this
  // store.
  GegevensGewijzigd = false;
  const int voor = form->cycli;
  QTest::keyClick(form->box, Qt::Key_N);
  EXPECT_EQ(form->antwoord.get(), "");
  EXPECT_TRUE(GegevensGewijzigd);
  EXPECT_EQ(form->cycli, voor + 1);

  form->los->setFocus();
  QTest::keyClick(form->los, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->box) << "past the last bound control to the first";
  GegevensGewijzigd = false;
  form.reset();
  // The list outlives the form, so it is emptied to keep this form's bindings out of later tests.
  wtAlg32::Varlijst->MaakLeeg();
}

}  // namespace
