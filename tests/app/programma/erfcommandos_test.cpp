// Every command of the real main window, made by the program's own wiring,
// once: each menu item, tool button and shortcut must show something (a
// window, a message, an address handed to the desktop) or change something
// (the page, a setting, the return, a field). Only the platform is
// replaced: message boxes by the recording service, the desktop's opening
// of addresses by recording URL handlers; the program's dialogs, file
// dialogs and print dialogs are real windows, closed as soon as they show.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <fstream>
#include <set>

#include "app/programma.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "foundation/inifiles.h"
#include "foundation/shellfolders.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/returndata.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/wachttot.h"
#include "ui/controls/dialogs/rekenmachine.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvmformdll.h"

namespace {

// The desktop's opening of addresses, recorded (QDesktopServices hands an
// address of a scheme with a handler to the handler instead of the desktop).
class Bureaublad : public QObject {
  Q_OBJECT
 public:
  Bureaublad() {
    for (const char* schema : {"http", "https", "mailto", "file"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(schema), this, "Open");
  }
  ~Bureaublad() override {
    for (const char* schema : {"http", "https", "mailto", "file"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(schema));
  }
  std::vector<QUrl> geopend;
 public slots:
  void Open(const QUrl& url) { geopend.push_back(url); }
};

// Every window that shows: recorded; a modal one is closed as soon as it
// shows (it waits for an answer), the others once the command is done.
class Vensterwacht : public QObject {
 public:
  Vensterwacht() {
    qApp->installEventFilter(this);
    Kijk();
  }
  ~Vensterwacht() override { qApp->removeEventFilter(this); }
  // A fresh watch for the next command, its full bound ahead of it.
  void Kijk() {
    sluiter_ = ElkModaal([](QWidget* w) {
      if (auto* d = qobject_cast<QDialog*>(w))
        d->reject();
      else
        w->close();
    });
  }
  std::vector<std::string> getoond;
  std::vector<QPointer<QWidget>> open;

  void SluitOpen() {
    for (auto& w : open)
      if (w && w->isVisible()) w->hide();
    open.clear();
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType()) {
      auto* w = static_cast<QWidget*>(o);
      if (w->isWindow() && !qobject_cast<QMenu*>(w) && w->windowType() != Qt::ToolTip &&
          !w->inherits("QComboBoxPrivateContainer") && !w->inherits("TfErfMain")) {
        getoond.push_back(std::string(w->metaObject()->className()) + " \"" + w->windowTitle().toStdString() + "\"");
        open.emplace_back(w);
      }
    }
    return false;
  }

 private:
  ModaalWacht sluiter_;
};

std::string Lees(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

struct AlleCommandos : ::testing::Test {
  // As the program ships: pages and screens made when first needed.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  XdgOmgeving xdg;
  std::unique_ptr<TfErfMain> hoofd;
  std::string naam;

  AlleCommandos() {
    // The program beside its help file and read-me, as it is built.
    ZylSHFolder::test_hooks::ZetProgrammaBestand(BOEDIX_PROGRAMMA);
    XdgOmgeving::schrijf(wtAlg32::GetLokaleIniNaam(),
                         "[Boedix2021]\nRSS Productservice mode=0\nSplashScreen=0\nStartTVM=0\n");
    ErfDialogen::WisFabrieken();
    boedix::InstalleerProgramma();
  }
  ~AlleCommandos() override {
    hoofd.reset();
    Tvm::TvmFormDLL().Afsluiten();
    ErfDialogen::WisFabrieken();
    returndata::WisAangifte();
    GegevensGewijzigd = false;
    HuidigBestand.clear();
    ZylSHFolder::test_hooks::ZetProgrammaBestand(xdg.tmp.file("bin/boedix2021"));
  }

  void OpenAangifte() {
    naam = xdg.map("aangiften") + "/VanDerBerg";
    std::ofstream(naam + ".E21A", std::ios::binary)
        << returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
    hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(naam + ".E21A")});
    hoofd->resize(1366, 768);
    hoofd->show();
    hoofd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
  }

  // A new return replaces the open one: the realistic return again first,
  // unchanged (a new return over an empty one changes nothing to see).
  void HeropenAangifte() {
    TTermijn termijn;
    // Back in the main window first: a dialog a command left open ends.
    Activeer();
    GegevensGewijzigd = false;
    ASSERT_TRUE(hoofd->OpenBestandNaVraag(naam, termijn));
    GegevensGewijzigd = false;
  }

  // The main window active, as it is under the user's hands; the keyboard
  // focus where it was.
  void Activeer() {
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() == hoofd.get()) return;
    hoofd->activateWindow();
    ASSERT_TRUE(WachtTot([this] { return QApplication::activeWindow() == hoofd.get(); }));
  }

  // What a command can change, in one text.
  std::string Staat() const {
    std::string s = hoofd->windowTitle().toStdString() + "|" + hoofd->HuidigPad() + "|";
    if (TZylSubForm* sub = hoofd->HuidigeSubForm()) s += sub->SchermNaam() + "|";
    s += std::string(1, hoofd->KleurSchema()) + (GegevensGewijzigd ? "G" : "-") + "|";
    for (QAction* a : hoofd->findChildren<QAction*>())
      s += a->isChecked() ? "1" : "0";
    s += "|" + QApplication::clipboard()->text().toStdString() + "|";
    if (auto* veld = qobject_cast<QLineEdit*>(QApplication::focusWidget())) s += veld->text().toStdString();
    s += "|" + Lees(wtAlg32::GetLokaleIniNaam()) + "|" + Lees(naam + ".E21A");
    return s;
  }
};

// A field of the first page with text, selected, with the keyboard focus:
// the edit commands act on it.
QLineEdit* ZetFocusInVeld(TfErfMain& hoofd) {
  hoofd.GaNaarPagina("");
  // The page's fields show once it is made.
  EXPECT_TRUE(WachtTot([&] {
    for (QLineEdit* e : hoofd.HuidigeSubForm()->findChildren<QLineEdit*>())
      if (e->isVisible()) return true;
    return false;
  })) << "the first page's fields never showed";
  for (QLineEdit* e : hoofd.HuidigeSubForm()->findChildren<QLineEdit*>()) {
    if (!e->isVisible() || !e->isEnabled() || e->isReadOnly() || e->text().trimmed().isEmpty()) continue;
    e->setFocus();
    e->selectAll();
    return e;
  }
  return nullptr;
}

TEST_F(AlleCommandos, EveryMenuItemButtonAndShortcutShowsOrChangesSomething) {
  platform::ScopedRecordingMessages berichten;
  Bureaublad bureaublad;
  OpenAangifte();
  ASSERT_EQ(HuidigBestand, naam);
  Vensterwacht wacht;

  // Commands that end the program or stand for a file of the recent list.
  const std::set<QString> overgeslagen = {"mAfsluiten"};
  std::vector<std::string> stil;
  std::vector<std::string> uit;
  int getest = 0;

  const auto probeer = [&](const std::string& wat, const std::function<void()>& doe) {
    // The offscreen platform leaves no window active once a dialog closed
    // (a window manager gives the activation back): the user's window is
    // the active one when a command is given.
    Activeer();
    const std::string voor = Staat();
    berichten.service.clear();
    bureaublad.geopend.clear();
    wacht.getoond.clear();
    wacht.Kijk();
    doe();
    const auto ietsGebeurd = [&] {
      return !berichten.service.calls().empty() || !bureaublad.geopend.empty() || !wacht.getoond.empty() ||
             Staat() != voor;
    };
    const bool iets = WachtTot(ietsGebeurd);
    wacht.SluitOpen();
    ++getest;
    if (!iets) stil.push_back(wat);
  };

  for (QMenu* menu : hoofd->HoofdMenus()) {
    emit menu->aboutToShow();
    std::vector<QAction*> acties;
    for (QAction* a : menu->actions()) {
      if (a->menu()) {
        for (QAction* s : a->menu()->actions()) acties.push_back(s);
      } else {
        acties.push_back(a);
      }
    }
    for (QAction* a : acties) {
      if (a->isSeparator() || !a->isVisible() || a->objectName().isEmpty() || overgeslagen.count(a->objectName()))
        continue;
      // The edit commands act on the field with the focus: a field with a
      // selected text, the clipboard filled, a typed character to undo.
      const bool bewerk = a->objectName() == "mHerstel" || a->objectName() == "mKnippen" ||
                          a->objectName() == "mKopieren" || a->objectName() == "mPlakken";
      QLineEdit* bewerktVeld = nullptr;
      QString bewerktVoor;
      if (bewerk) {
        Activeer();
        QLineEdit* veld = ZetFocusInVeld(*hoofd);
        ASSERT_NE(veld, nullptr);
        bewerktVeld = veld;
        bewerktVoor = veld->text();
        if (a->objectName() == "mPlakken") QApplication::clipboard()->setText("Geplakt");
        if (a->objectName() == "mHerstel") QTest::keyClick(veld, Qt::Key_9);
        emit menu->aboutToShow();
      }
      if (!a->isEnabled()) {
        uit.push_back(a->objectName().toStdString());
        continue;
      }
      // A radio item that is already chosen: another one first.
      if (a->isCheckable() && a->isChecked() && a->actionGroup())
        for (QAction* ander : a->actionGroup()->actions())
          if (ander != a) {
            ander->trigger();
            break;
          }
      // A screen command on its own screen: from another screen.
      if (a->data().toString() == QString::fromStdString(hoofd->HuidigeSubForm()->SchermNaam()))
        hoofd->StartSubForm(a->data().toString() == "Overig" ? "Personalia" : "Overig", "", 0);
      probeer(a->objectName().toStdString(), [a] { a->trigger(); });
      // The field the edit command changed (a cut leaves the date of death
      // empty, which the next command would rightly refuse) gets its text
      // back, typed as the user would.
      if (bewerktVeld && bewerktVeld->text() != bewerktVoor) {
        Activeer();
        bewerktVeld->setFocus();
        bewerktVeld->selectAll();
        QString tekst = bewerktVoor;
        if (QRegularExpression(QStringLiteral("^[0-9/ -]+$")).match(tekst).hasMatch()) tekst.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        QTest::keyClicks(bewerktVeld, tekst);
        QTest::qWait(10);
        QApplication::clipboard()->clear();
      }
    }
  }

  // The tool buttons reach their commands.
  for (QToolButton* b : hoofd->findChildren<QToolButton*>()) {
    if (!b->isVisible() || !b->isEnabled() || b->objectName().isEmpty() || b->parentWidget() == nullptr) continue;
    if (b->objectName() == "sbNew") HeropenAangifte();
    probeer(b->objectName().toStdString(), [b] { b->click(); });
  }
  // The shortcuts, as keys to the window.
  // (the window's own commands and those of the controls it shows; a
  // hidden dialog's keys are that dialog's).
  const auto vanVenster = [this](QAction* a) {
    if (hoofd->actions().contains(a)) return true;
    for (QObject* o : a->associatedObjects())
      if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && w->window() == hoofd.get()) return true;
    return false;
  };
  for (QAction* a : hoofd->findChildren<QAction*>()) {
    if (a->shortcut().isEmpty() || !a->isEnabled() || overgeslagen.count(a->objectName()) || !vanVenster(a))
      continue;
    if (a->objectName() == "mHerstel" || a->objectName() == "mKnippen" || a->objectName() == "mKopieren" ||
        a->objectName() == "mPlakken")
      continue;  // the field's own keys
    const QKeyCombination k = a->shortcut()[0];
    if (a->objectName() == "mNieuw") HeropenAangifte();
    probeer(a->shortcut().toString().toStdString(), [this, k] {
      QWidget* doel = QApplication::focusWidget() ? QApplication::focusWidget() : hoofd.get();
      QTest::keyClick(doel, k.key(), k.keyboardModifiers());
    });
  }

  EXPECT_GT(getest, 60);
  for (const std::string& s : stil) ADD_FAILURE() << s << " shows and changes nothing";
  // Disabled, with the reason on the screen: nothing to save yet, no send
  // folder of the sending module, the imports until the return allows them.
  EXPECT_EQ(std::set<std::string>(uit.begin(), uit.end()),
            (std::set<std::string>{"ImporterenBezituitCSV1", "ImporterenuitCSV1", "StartTelvaro1",
                                   "Verzendbestandaanmaken", "mOpslaan"}))
      << ::testing::PrintToString(uit);
}

// Herstel, Knippen, Kopiëren and Plakken act on the field with the focus
// (a grid's cell editor: the grid first, then the editor itself), also
// when the menu bar holds the focus because the menu was opened from the
// keyboard; with nothing to act on they are disabled.
TEST_F(AlleCommandos, TheEditCommandsActOnTheFocusedCellOrAreDisabled) {
  platform::ScopedRecordingMessages berichten;
  OpenAangifte();
  Activeer();
  QMenu* bewerken = hoofd->BewerkenMenu();
  const auto aan = [&](const char* naam) {
    emit bewerken->aboutToShow();
    return hoofd->Actie(naam)->isEnabled();
  };
  QLineEdit* veld = ZetFocusInVeld(*hoofd);
  ASSERT_NE(veld, nullptr);
  ASSERT_TRUE(qobject_cast<TZylInplaceEdit*>(veld)) << veld->metaObject()->className();
  const QString oud = veld->text();

  // Another date typed over it, then undone by the menu.
  veld->selectAll();
  QTest::keyClicks(veld, "01022021");
  ASSERT_NE(veld->text().toStdString(), oud.toStdString());
  ASSERT_TRUE(aan("mHerstel"));
  hoofd->Actie("mHerstel")->trigger();
  EXPECT_EQ(veld->text().toStdString(), oud.toStdString()) << ::testing::PrintToString(berichten.service.calls().size());

  // Nothing selected: nothing to cut or copy; Plakken only with a text on
  // the clipboard.
  veld->deselect();
  EXPECT_FALSE(aan("mKnippen"));
  EXPECT_FALSE(aan("mKopieren"));
  QApplication::clipboard()->clear();
  EXPECT_FALSE(aan("mPlakken"));
  QApplication::clipboard()->setText(QStringLiteral("03022021"));
  EXPECT_TRUE(aan("mPlakken"));

  // Copied, then pasted over the selected field.
  veld->selectAll();
  QApplication::clipboard()->clear();
  ASSERT_TRUE(aan("mKopieren"));
  hoofd->Actie("mKopieren")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), oud.toStdString());
  QApplication::clipboard()->setText(QStringLiteral("02022021"));
  veld->selectAll();
  ASSERT_TRUE(aan("mPlakken"));
  hoofd->Actie("mPlakken")->trigger();
  EXPECT_EQ(veld->text().toStdString(), "02/02/2021");

  // A menu opened from the keyboard gives the menu bar the focus: the
  // commands still aim at the field.
  hoofd->menuBar()->setFocus(Qt::MenuBarFocusReason);
  ASSERT_TRUE(WachtTot([this] { return hoofd->menuBar()->hasFocus(); }));
  EXPECT_EQ(hoofd->BewerkDoel(), veld);
  EXPECT_TRUE(aan("mPlakken"));
  veld->setFocus(Qt::MenuBarFocusReason);
  ASSERT_TRUE(WachtTot([veld] { return veld->hasFocus(); }));

  // Typed over and left with Tab: the screen's undo list holds the former
  // text, so Herstel stays on in the next field and brings it back.
  {
    TKolomGrid* grid = nullptr;
    for (QWidget* w = veld; w && !grid; w = w->parentWidget()) grid = qobject_cast<TKolomGrid*>(w);
    ASSERT_NE(grid, nullptr);
    const int kolom = grid->Col(), rij = grid->Row();
    const auto cijfers = [&] {
      QString c;
      for (QChar ch : QString::fromLatin1(grid->Cells(kolom, rij).c_str()))
        if (ch.isDigit()) c += ch;
      return c.toStdString();
    };
    // Entering the cell keeps its text for undo: out and back in first.
    QTest::keyClick(veld, Qt::Key_Tab);
    ASSERT_TRUE(WachtTot([&] { return QApplication::focusWidget() != veld || grid->Col() != kolom || grid->Row() != rij; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(WachtTot([veld] { return QApplication::focusWidget() == veld; }));
    ASSERT_EQ(QApplication::focusWidget(), veld);
    const std::string voor = cijfers();
    veld->selectAll();
    QTest::keyClicks(veld, "04022021");
    QTest::keyClick(veld, Qt::Key_Tab);
    ASSERT_TRUE(WachtTot([&] { return cijfers() == "04022021"; })) << cijfers();
    ASSERT_EQ(cijfers(), "04022021");
    ASSERT_TRUE(aan("mHerstel"));
    hoofd->Actie("mHerstel")->trigger();
    ASSERT_TRUE(WachtTot([&] { return cijfers() == voor; })) << cijfers();
    EXPECT_EQ(cijfers(), voor);
  }

  // Focus on the navigation tree: no field, every edit command disabled.
  hoofd->Boom()->setFocus();
  ASSERT_TRUE(WachtTot([this] { return hoofd->Boom()->hasFocus(); }));
  for (const char* naam : {"mHerstel", "mKnippen", "mKopieren", "mPlakken"}) EXPECT_FALSE(aan(naam)) << naam;
  EXPECT_TRUE(berichten.service.calls().empty());
}


}  // namespace

#include "erfcommandos_test.moc"
