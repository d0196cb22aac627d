#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/qt/qtcodec.h"
#include "platform/qt/qtmessages.h"
#include "platform/shownname.h"
#include "tests/support/wachttot.h"

using namespace platform;

namespace {

// Presses the button with the given text on the first message box that
// shows up, and notes the thread the box runs on and its text.
struct BoxPresser {
  explicit BoxPresser(QString button) : press(std::move(button)) {}
  QString press;
  QThread* boxThread = nullptr;
  QString boxText;
  QStringList buttons;
  QString picture;  // a PNG of the box is written here when set
  ModaalWacht wacht;  // ends with the presser
  void arm() {
    wacht = ZodraModaal<QMessageBox>([this](QMessageBox* box) {
      boxThread = box->thread();
      boxText = box->text();
      if (!picture.isEmpty()) box->grab().save(picture);
      for (QAbstractButton* b : box->buttons()) buttons << b->text();
      for (QAbstractButton* b : box->buttons())
        if (b->text() == press) return b->click();
      ADD_FAILURE() << "no button " << press.toStdString();
      box->reject();
    });
  }
};

}  // namespace

TEST(QtMessageService, DutchButtonsAndTheirResults) {
  qt::QtMessageService service;
  BoxPresser presser(QStringLiteral("&Nee"));
  presser.arm();
  EXPECT_EQ(service.show("Wijzigingen opslaan?", MsgKind::Confirmation, mbYesNoCancel, 0), mrNo);
  presser.buttons.sort();  // the layout orders them by role
  EXPECT_EQ(presser.buttons, (QStringList{"&Annuleren", "&Ja", "&Nee"}));
  EXPECT_EQ(presser.boxText, QStringLiteral("Wijzigingen opslaan?"));
}

// The question's buttons answer to their Alt letters: Alt+J, Alt+N and
// Alt+A answer Ja, Nee and Annuleren; every set has distinct letters.
TEST(QtMessageService, EveryButtonHasItsOwnAltLetter) {
  struct Geval {
    Qt::Key letter;
    int antwoord;
  };
  for (const Geval g : {Geval{Qt::Key_J, mrYes}, Geval{Qt::Key_N, mrNo}, Geval{Qt::Key_A, mrCancel}}) {
    SCOPED_TRACE(g.antwoord);
    qt::QtMessageService service;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          box->activateWindow();
          QTest::keyClick(box, g.letter, Qt::AltModifier);
        }
    });
    poll.start();
    EXPECT_EQ(service.show("Wijzigingen opslaan?", MsgKind::Confirmation, mbYesNoCancel, 0), g.antwoord);
  }
  const unsigned sets[] = {mbYesNoCancel, mbYesNo, mbOKCancel, mbAbortRetryIgnore,
                           mbYes | mbNo | mbYesToAll | mbNoToAll | mbCancel | mbAll | mbHelp};
  for (const unsigned set : sets) {
    QStringList teksten;
    const ModaalWacht modaal = ZodraModaal<QMessageBox>([&](QMessageBox* box) {
      for (QAbstractButton* b : box->buttons()) teksten << b->text();
      box->reject();
    });
    qt::QtMessageService().show("Vraag", MsgKind::Confirmation, set, 0);
    ASSERT_TRUE(modaal.Gedaan());
    ASSERT_FALSE(teksten.isEmpty());
    QList<QKeySequence> letters;
    for (const QString& t : teksten) {
      const QKeySequence letter = QKeySequence::mnemonic(t);
      if (letter.isEmpty()) continue;
      EXPECT_FALSE(letters.contains(letter)) << t.toStdString();
      letters << letter;
    }
    EXPECT_GE(letters.size(), teksten.size() - 1);  // OK may go without one
  }
}

TEST(QtMessageService, ACallFromAWorkerThreadIsShownOnTheUserInterfaceThread) {
  qt::QtMessageService service;
  BoxPresser presser(QStringLiteral("OK"));
  presser.arm();
  std::atomic<int> result{-1};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    result = service.show("Fout in \x80 bedrag", MsgKind::Error, mbOK, 0);
    done = true;
  });
  // Bounded: a call that never reached this thread fails the test. The
  // worker still waits in it and cannot be joined, so the run ends there.
  const bool beantwoord = WachtTot([&] { return done.load(); });
  if (!beantwoord) {
    ADD_FAILURE() << "the worker's message never came to the user-interface thread";
    std::fflush(stdout);
    std::abort();
  }
  worker.join();
  EXPECT_EQ(result.load(), mrOk);
  EXPECT_EQ(presser.boxThread, QCoreApplication::instance()->thread());
  EXPECT_EQ(presser.boxText, QString::fromUtf8("Fout in € bedrag"));
}

// A path in a message shows the file's real name in the box, also with
// characters Windows-1252 lacks; the rest of the text is Windows-1252 as ever.
TEST(QtMessageService, ABoxShowsAPathByItsRealName) {
  struct Geval {
    const char* waarom;
    std::string tekst;     // the program's text
    const char* getoond;   // UTF-8, as the box shows it
  };
  const Geval gevallen[] = {
      {"letters outside the code page",
       "Bestand " + utf8ToCp1252Shown("/a/\xC5\x81\xC3\xB3" "d\xC5\xBA/\xCF\x88.E21A") + " niet gevonden",
       "Bestand /a/\xC5\x81\xC3\xB3" "d\xC5\xBA/\xCF\x88.E21A niet gevonden"},
      {"1252 text around it", "\x80 " + utf8ToCp1252Shown("\xE6\x97\xA5") + " \xE9", "\xE2\x82\xAC \xE6\x97\xA5 \xC3\xA9"},
      {"a lone unassigned byte stays itself", "a\x81" "b", "a\xC2\x81" "b"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    qt::QtMessageService service;
    BoxPresser presser(QStringLiteral("OK"));
    if (const char* map = std::getenv("BOEDIX_SCHERMAFDRUKKEN"); map && &g == &gevallen[0])
      presser.picture = QString::fromUtf8(map) + QStringLiteral("/melding_pad.png");
    presser.arm();
    EXPECT_EQ(service.show(g.tekst, MsgKind::Error, mbOK, 0), mrOk);
    EXPECT_EQ(presser.boxText.toStdString(), g.getoond);
  }
}

namespace {

// Where the first box that shows lies, and its owner; closes it.
struct BoxPlek {
  QRect frame;
  QWidget* eigenaar = nullptr;
  ModaalWacht wacht;  // ends with the BoxPlek
  void arm() {
    wacht = ZodraModaal<QMessageBox>([this](QMessageBox* box) {
      // The box may fit itself to its text just after it shows.
      QTest::qWait(50);
      frame = box->frameGeometry();
      eigenaar = box->parentWidget();
      box->accept();
    });
  }
};

int gGeplaatst = 0;
void TelPlaatsing(QWidget* box) {
  ++gGeplaatst;
  box->move(5, 5);
  // A placement may watch the box itself (a filter added while the box shows).
  box->installEventFilter(new QObject(box));
}

}  // namespace

// A box opens over the window the user works in, not in the middle of the
// screen: that window owns it, and without a placement of the windows'
// layer Qt centres it there; an installed placement gets the box.
TEST(QtMessageService, ABoxOpensOverTheActiveWindow) {
  QWidget venster;
  venster.setWindowTitle(QStringLiteral("Eigenaar"));
  venster.setGeometry(30, 40, 320, 260);
  venster.show();
  venster.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&venster));
  const QRect scherm = venster.screen()->availableGeometry();
  ASSERT_GT((scherm.center() - venster.frameGeometry().center()).manhattanLength(), 100)
      << "the window lies away from the screen's middle";
  BoxPlek plek;
  plek.arm();
  EXPECT_EQ(qt::QtMessageService().show("Er is een nieuwere versie.", MsgKind::Information, mbOK, 0), mrOk);
  EXPECT_EQ(plek.eigenaar, &venster);
  EXPECT_LE((plek.frame.center() - venster.frameGeometry().center()).manhattanLength(), 4)
      << "box " << plek.frame.x() << "," << plek.frame.y() << " " << plek.frame.width() << "x" << plek.frame.height();

  gGeplaatst = 0;
  qt::setMessageBoxPlacement(&TelPlaatsing);
  BoxPlek tweede;
  tweede.arm();
  qt::QtMessageService().show("Fout bij het opslaan.", MsgKind::Error, mbOK, 0);
  qt::setMessageBoxPlacement(nullptr);
  EXPECT_EQ(gGeplaatst, 1);
  EXPECT_EQ(tweede.frame.topLeft(), QPoint(5, 5));
}

// A box whose owner goes while it is open goes with it, and the question
// gets the safe answer.
TEST(QtMessageService, ABoxWhoseOwnerGoesGivesTheSafeAnswer) {
  auto* venster = new QWidget;
  venster->setGeometry(30, 40, 320, 260);
  venster->show();
  venster->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(venster));
  const ModaalWacht modaal = ZodraModaal<QMessageBox>([venster](QMessageBox*) { delete venster; });
  EXPECT_EQ(qt::QtMessageService().show("Wijzigingen opslaan?", MsgKind::Confirmation, mbYesNoCancel, 0), mrCancel);
  EXPECT_TRUE(modaal.Gedaan());
}

namespace {
// Whether a message box was raised over the other windows once it showed,
// as its window saw it.
class BoxVerhoging : public QObject {
 public:
  BoxVerhoging() { qApp->installEventFilter(this); }
  ~BoxVerhoging() override { qApp->removeEventFilter(this); }
  BoxVerhoging(const BoxVerhoging&) = delete;
  BoxVerhoging& operator=(const BoxVerhoging&) = delete;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::ZOrderChange && qobject_cast<QMessageBox*>(o)) verhoogd = true;
    return false;
  }
  bool verhoogd = false;
};
}  // namespace

// A box with no window of the program under it (a start that ends with it,
// a box before the main window shows) belongs to a program the user has not
// worked in yet: a window manager that guards the focus would put it under
// the window the user works in (another program's), where it looks gone.
// It stays above the other windows and is raised once it shows. A box over
// a window of the program is that window's and is neither.
TEST(QtMessageService, ABoxWithoutAnOwnerStaysAboveTheOtherWindowsAndIsRaised) {
  for (const bool metEigenaar : {false, true}) {
    SCOPED_TRACE(metEigenaar ? "over a window of the program" : "no window of the program");
    std::unique_ptr<QWidget> venster;
    if (metEigenaar) {
      venster = std::make_unique<QWidget>();
      venster->setGeometry(30, 40, 320, 260);
      venster->show();
      venster->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(venster.get()));
    } else {
      ASSERT_EQ(QApplication::activeWindow(), nullptr) << "a window of an earlier test is still there";
    }
    const BoxVerhoging verhoging;
    bool bovenop = !metEigenaar, verhoogd = !metEigenaar;
    QWidget* eigenaar = nullptr;
    const ModaalWacht wacht = ZodraModaal<QMessageBox>([&](QMessageBox* box) {
      bovenop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      eigenaar = box->parentWidget();
      // The raise is asked once the box is there; by the watch's second
      // look it has been, where it is asked at all.
      if (!metEigenaar) (void)WachtTot([&] { return verhoging.verhoogd; });
      verhoogd = verhoging.verhoogd;
      box->accept();
    });
    EXPECT_EQ(qt::QtMessageService().show("Boedix2021 kan het programma niet bereiken.", MsgKind::Warning, mbOK, 0),
              mrOk);
    EXPECT_TRUE(wacht.Gedaan());
    EXPECT_EQ(eigenaar, venster.get());
    EXPECT_EQ(bovenop, !metEigenaar);
    EXPECT_EQ(verhoogd, !metEigenaar);
  }
}
