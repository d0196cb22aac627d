/*
 * Checks private messages between widgets, the text codec and the scripted message service. A
 * MessageHook's handler receives a MessageEvent, sent or posted, and notes its numbers or sets the
 * result that sendMessageResult returns. The codec and service tests need no widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <vector>

#include "platform/messages.h"
#include "platform/qt/events.h"
#include "platform/qt/qtcodec.h"

using namespace platform::qt;

namespace {
struct Seen {
  int msg;
  qintptr w;
  qintptr l;
};
}  // namespace

TEST(PrivateMessages, SentArrivesAtOncePostedAfterProcessEvents) {
  QWidget widget;
  std::vector<Seen> seen;
  new MessageHook(&widget, [&](const MessageEvent& e) {
    seen.push_back({e.msg(), e.wParam(), e.lParam()});
    return true;
  });

  // Posted before the send below, yet it arrives second: it waits in the event queue until
  // processEvents runs.
  postMessage(&widget, Msg::GridBackToCell, 3, -7);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(sendMessage(&widget, Msg::ValueChanged, 11, 12));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].msg, 1428);
  EXPECT_EQ(seen[0].w, 11);
  EXPECT_EQ(seen[0].l, 12);

  QCoreApplication::processEvents();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].msg, 1426);
  EXPECT_EQ(seen[1].w, 3);
  EXPECT_EQ(seen[1].l, -7);
}

TEST(PrivateMessages, TheAnswerIsWhatTheHandlerSetNotWhetherTheWidgetTookTheEvent) {
  QWidget stil;
  QWidget antwoordt;
  new MessageHook(&antwoordt, [](const MessageEvent& e) {
    e.setResult(e.wParam() * 2);
    return true;
  });
  // Without a hook nobody sets a result, so the answer is 0, as it is for a null target; the
  // hooked widget doubles wParam, 5 to 10.
  EXPECT_EQ(sendMessageResult(&stil, 1448, 5, 0), 0);
  EXPECT_EQ(sendMessageResult(&antwoordt, 1448, 5, 0), 10);
  EXPECT_EQ(sendMessageResult(nullptr, 1448, 5, 0), 0);
}

TEST(PrivateMessages, EventTypesAreUserPlusNumber) {
  EXPECT_EQ(static_cast<int>(eventType(Msg::AutoSave)), QEvent::User + 1455);
  // QEvent::User itself carries number 0, which stands for no message.
  QEvent plain(QEvent::User);
  EXPECT_EQ(messageOf(&plain), 0);
}

TEST(QtCodec, QStringRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(fromQString(toQString(all)), all);
  EXPECT_EQ(toQString("\x80"), QString(QChar(0x20AC)));
  // A character the code page lacks becomes one question mark, also the emoji that takes two
  // UTF-16 units.
  EXPECT_EQ(fromQString(QStringLiteral("\u01E2sop \U0001F600")), "?sop ?");
}

TEST(MessageService, RecordingFakeAnswersFromItsScript) {
  platform::ScopedRecordingMessages fake;
  fake.service.answer(platform::mrNo);
  EXPECT_EQ(platform::messages().show("Opslaan?", platform::MsgKind::Confirmation, platform::mbYesNoCancel, 0),
            platform::mrNo);
  // The script held one answer, used above; this call gets mrOk without one.
  EXPECT_EQ(platform::messages().show("Fout", platform::MsgKind::Error, platform::mbOK, 0), platform::mrOk);
  ASSERT_EQ(fake.service.calls().size(), 2u);
  EXPECT_EQ(fake.service.calls()[0].text, "Opslaan?");
}
