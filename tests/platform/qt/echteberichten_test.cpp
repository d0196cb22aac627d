// The tests' real message boxes, answered with OK: the answering ends with
// the box, also when the box went before it was answered, so a later box
// is never answered by it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QMetaObject>

#include "platform/messages.h"
#include "platform/qt/qtmessages.h"
#include "tests/support/echteberichten.h"
#include "tests/support/wachttot.h"

using namespace platform;

namespace {

// A box that its owner closes at once, before anybody could answer it.
void SluitMeteen(QWidget* box) {
  QMetaObject::invokeMethod(static_cast<QMessageBox*>(box), &QDialog::reject, Qt::QueuedConnection);
}

struct MetPlaatsing {
  explicit MetPlaatsing(qt::BoxPlaatsing p) { qt::setMessageBoxPlacement(p); }
  ~MetPlaatsing() { qt::setMessageBoxPlacement(nullptr); }
};

}  // namespace

TEST(EchteBerichten, AnswersItsOwnBoxOnlyAlsoWhenTheBoxWentBeforeItWasSeen) {
  struct Geval {
    const char* waarom;
    qt::BoxPlaatsing plaatsing;
    bool beantwoord;  // by EchteBerichten, while the box was open
  };
  const Geval gevallen[] = {
      {"a box that waits for its answer", nullptr, true},
      {"a box its owner closed at once", &SluitMeteen, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EchteBerichten echte;
    bool getoond = false;
    echte.terwijlGetoond = [&getoond] { getoond = true; };
    {
      MetPlaatsing plaatsing(g.plaatsing);
      EXPECT_EQ(echte.show("Het bestand is opgeslagen.", MsgKind::Information, mbOKCancel, 0),
                g.beantwoord ? mrOk : mrCancel);
    }
    EXPECT_EQ(getoond, g.beantwoord);
    EXPECT_EQ(echte.teksten, std::vector<std::string>{"Het bestand is opgeslagen."});

    // A later box, answered Annuleren by the test's own watch.
    ModaalWacht later = ZodraModaal<QMessageBox>([](QMessageBox* box) {
      for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == QMessageBox::RejectRole) b->click();
    });
    EXPECT_EQ(qt::QtMessageService().show("Doorgaan?", MsgKind::Confirmation, mbOKCancel, 0), mrCancel)
        << "the later box was answered by the earlier box's helper";
    EXPECT_TRUE(later.Gedaan());
  }
}
