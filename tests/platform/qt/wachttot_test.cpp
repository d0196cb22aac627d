// The tests' own watch on the next modal window: it ends with the test that
// made it, so a later test's box is answered by that test alone.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>

#include "platform/messages.h"
#include "platform/qt/qtmessages.h"
#include "tests/support/wachttot.h"

using namespace platform;

namespace {

// Clicks the box's button of the given role.
void Klik(QMessageBox* box, QMessageBox::ButtonRole rol) {
  for (QAbstractButton* b : box->buttons())
    if (box->buttonRole(b) == rol) return b->click();
  ADD_FAILURE() << "no button of role " << rol;
  box->reject();
}

}  // namespace

// An earlier test waited for a window that never came and ended; a later
// test's question is then answered by the later test's own watch only.
TEST(ModaalWacht, AWatchWhoseTestEndedBeforeItsWindowCameLeavesALaterBoxAlone) {
  struct Geval {
    const char* waarom;
    std::function<void(ModaalWacht&)> eindig;
  };
  const Geval gevallen[] = {
      {"the test's scope ended", [](ModaalWacht& w) { ModaalWacht weg = std::move(w); }},
      {"the test replaced it", [](ModaalWacht& w) { w = ModaalWacht(); }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    int vroegerGedaan = 0;
    {
      ModaalWacht vroeger = ZodraModaal([&vroegerGedaan](QWidget* w) {
        ++vroegerGedaan;
        if (auto* box = qobject_cast<QMessageBox*>(w)) return Klik(box, QMessageBox::AcceptRole);
        w->close();
      });
      ASSERT_TRUE(vroeger.Kijkt());
      g.eindig(vroeger);
      EXPECT_FALSE(vroeger.Kijkt());
    }

    // The later test: Annuleren, by its own watch.
    ModaalWacht later = ZodraModaal<QMessageBox>([](QMessageBox* box) { Klik(box, QMessageBox::RejectRole); });
    EXPECT_EQ(qt::QtMessageService().show("Doorgaan?", MsgKind::Confirmation, mbOKCancel, 0), mrCancel);
    EXPECT_TRUE(later.Gedaan());
    EXPECT_FALSE(later.Kijkt()) << "a watch acts once";
    EXPECT_EQ(vroegerGedaan, 0) << "the ended watch touched the later box";
  }
}

// A watch for one kind of window leaves the other modal windows alone: the
// dialog underneath is not its window, the box over it is; the test may
// wait for it to have acted.
TEST(ModaalWacht, ActsOnceOnTheFirstWindowOfItsKindAndTheTestCanWaitForIt) {
  QDialog onder;
  onder.setModal(true);
  ModaalWacht sluitOnder = ZodraModaal<QDialog>(
      [](QDialog* d) {
        // Over the dialog, a question of its own.
        EXPECT_EQ(qt::QtMessageService().show("Weet u het zeker?", MsgKind::Confirmation, mbYesNo, 0), mrNo);
        d->accept();
      },
      [](QDialog* d) { return !qobject_cast<QMessageBox*>(d); });
  QStringList gezien;
  ModaalWacht box = ZodraModaal<QMessageBox>(
      [&gezien](QMessageBox* b) {
        gezien << b->text();
        Klik(b, QMessageBox::NoRole);
      },
      [](QMessageBox* b) { return b->text().contains(QStringLiteral("zeker")); });
  EXPECT_EQ(onder.exec(), QDialog::Accepted);
  ASSERT_TRUE(WachtTot([&] { return box.Gedaan() && sluitOnder.Gedaan(); }));
  EXPECT_EQ(gezien, QStringList{QStringLiteral("Weet u het zeker?")});
}

// A watch on every window acts on each one that comes while it is kept: one
// after another, and one that opens over the window it is acting on (after
// that action); once the test drops it, a later window is left alone.
TEST(ModaalWacht, AWatchOnEveryWindowActsOnEachUntilTheTestDropsIt) {
  QStringList gezien;
  ModaalWacht elk = ElkModaal<QMessageBox>([&gezien](QMessageBox* b) {
    gezien << b->text();
    if (b->text() == QStringLiteral("Eerste")) {
      EXPECT_EQ(qt::QtMessageService().show("Erover", MsgKind::Confirmation, mbYesNo, 0), mrNo);
    }
    Klik(b, QMessageBox::NoRole);
  });
  EXPECT_EQ(qt::QtMessageService().show("Eerste", MsgKind::Confirmation, mbYesNo, 0), mrNo);
  EXPECT_EQ(qt::QtMessageService().show("Tweede", MsgKind::Confirmation, mbYesNo, 0), mrNo);
  EXPECT_EQ(gezien, (QStringList{QStringLiteral("Eerste"), QStringLiteral("Erover"), QStringLiteral("Tweede")}));
  EXPECT_TRUE(elk.Kijkt()) << "a watch on every window looks on";

  elk = ModaalWacht();
  ModaalWacht later = ZodraModaal<QMessageBox>([](QMessageBox* b) { Klik(b, QMessageBox::YesRole); });
  EXPECT_EQ(qt::QtMessageService().show("Later", MsgKind::Confirmation, mbYesNo, 0), mrYes);
  EXPECT_EQ(gezien.size(), 3) << "the dropped watch touched a later box";
}
