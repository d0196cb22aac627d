#include <gtest/gtest.h>

#include "platform/messages.h"

using namespace platform;

// Without an installed message service nobody sees the question: the answer
// is the one that agrees to nothing.
TEST(Messages, UnansweredQuestionGetsTheSafeAnswer) {
  setMessageService(nullptr);
  struct { unsigned buttons; int answer; } const cases[] = {
      {mbYes | mbNo, mrNo},
      {mbYes | mbNo | mbCancel, mrCancel},
      {mbOK | mbCancel, mrCancel},
      {mbAbort | mbRetry | mbIgnore, mrAbort},
      {mbRetry | mbCancel, mrCancel},
      {mbOK, mrOk},
      {mbYes, mrYes},  // a single button is no question
  };
  for (const auto& c : cases) {
    EXPECT_EQ(messages().show("Aangifte overschrijven?", MsgKind::Confirmation, c.buttons, 0), c.answer)
        << c.buttons;
    EXPECT_EQ(safeResult(c.buttons), c.answer) << c.buttons;
  }
}
