/*
 * Checks that MeldControlFocus sends the current form a single message, numbered 1442, from whose
 * first parameter ControlUitFocusMelding gets the control back.
 */
#include "ui/controls/focusmelding.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

#include "foundation/formservices.h"
#include "foundation/valuekinds.h"

namespace {

struct OpnameForm : ZylForms::IZylForm {
  std::vector<std::pair<int, std::intptr_t>> verzonden;
  void SendMessage(int msg, std::intptr_t w, std::intptr_t) override { verzonden.push_back({msg, w}); }
  void PostMessage(int, std::intptr_t, std::intptr_t) override { ADD_FAILURE() << "posted"; }
};

TEST(MeldControlFocus, SendsTheControlsAddressToTheCurrentFormOnly) {
  QWidget w;
  ZylForms::IZylForm* oud = HuidigForm;
  HuidigForm = nullptr;
  ZylControls::MeldControlFocus(&w);  // no current form: nothing, no crash
  OpnameForm form;
  HuidigForm = &form;
  ZylControls::MeldControlFocus(&w);
  // Put back before ASSERT_EQ, which leaves the test at once when it fails and would then leave
  // the global pointing at a destroyed form.
  HuidigForm = oud;
  ASSERT_EQ(form.verzonden.size(), 1u);
  EXPECT_EQ(form.verzonden[0].first, 1442);
  EXPECT_EQ(ZylControls::ControlUitFocusMelding(form.verzonden[0].second), &w);
}

}  // namespace
