/*
 * Drives the screen base class through fake screens and checks paging, tabs, focus, keys,
 * start-up, sizing and messages. A test makes a screen bound to the fixture's fake binding list,
 * initialises it, and then reads back what the fakes recorded, such as logs, tabs and grid cells.
 * Order matters: data hooks and linked controls are set before InitSubForm, and StartOpPagina
 * comes after it. Tests that need a main window initialise the screen in that window's panel and
 * then name it as the current screen. Globals such as HuidigBestand live outside the fixture, so a
 * test that changes them must set or reset them itself.
 */
#include "ui/framework/forms/zylsubform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <climits>
#include <functional>
#include <memory>

#include "foundation/valuekinds.h"
#include "foundation/zylfouten.h"
#include "platform/messages.h"
#include "platform/qt/events.h"
#include "tests/ui/framework/fakes/fakecontrols.h"
#include "tests/ui/framework/fakes/fakeforms.h"
#include "ui/framework/forms/formerrors.h"
#include "ui/framework/forms/formglobals.h"

using fakes::FakeA;
using fakes::FakeB;

namespace {

class ZylSubFormTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so tabs, counters and recorded walks start
  // afresh and never carry over from an earlier test.
  fakes::Omgeving omgeving;

  // Makes a screen and initialises it without a panel. No page has been started yet, so
  // HuidigePagina is still -1 and a test that needs a page calls StartOpPagina itself. The caller
  // owns the screen; as a local of the test body it is gone before the fixture's binding list is
  // destroyed.
  template <class T>
  std::unique_ptr<T> Scherm() {
    std::unique_ptr<T> s(MaakForm<T>(&omgeving.lijst));
    s->InitSubForm(nullptr);
    return s;
  }
};

// FakeA has a notebook and takes its page names from there. FakeB has none, so it counts as one
// page named after the screen, and the screen itself is the parent for page content.
TEST_F(ZylSubFormTest, AScreenKnowsItsPagesFromTheNotebookOrByItsOwnName) {
  auto a = Scherm<FakeA>();
  EXPECT_EQ(a->PaginaLijst(), (std::vector<std::string>{"P1", "_Verborgen", "P3"}));
  EXPECT_EQ(a->PaginaTeksten(), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(a->HuidigePagina(), -1);
  EXPECT_EQ(a->GetPaginaOuder()->objectName(), "laatsteKind");

  auto b = Scherm<FakeB>();
  EXPECT_EQ(b->PaginaLijst(), (std::vector<std::string>{"Fake B"}));
  // With a single page, "first" (-1) and "last" (INT_MAX) both come out as page 0.
  EXPECT_EQ(b->GeldigePagina(-1), 0);
  EXPECT_EQ(b->GeldigePagina(INT_MAX), 0);
  EXPECT_EQ(b->GetPaginaOuder(), b.get());
}

TEST_F(ZylSubFormTest, GeldigePaginaPicksAnExistingPage) {
  auto a = Scherm<FakeA>();
  struct Geval {
    const char* waarom;
    int n, verwacht;
  };
  // These cases must run before StartOpPagina, because the -2 row relies on there being no current
  // page. Note that a number too high is not clamped to the last page: of pages 0..2, 7 gives 0,
  // while INT_MAX alone among these rows asks for the last and gives 2.
  const Geval gevallen[] = {
      {"-1: the first existing page", -1, 0},
      {"largest integer: the last existing page", INT_MAX, 2},
      {"-2 before any page was shown: the first", -2, 0},
      {"a page beyond the last: the first", 7, 0},
      {"an existing page itself, hidden or not", 1, 1},
      {"another negative number: the first", -5, 0},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(a->GeldigePagina(g.n), g.verwacht);
  }
  a->StartOpPagina(2);
  EXPECT_EQ(a->GeldigePagina(-2), 2) << "-2: the current page";
}

// A screen whose pages cannot be asked for.
class KapotScherm : public FakeA {
 public:
  using FakeA::FakeA;
  // With kapot off, every page is denied, which makes a screen without pages; with kapot on, the
  // question itself throws. The flag is switched after initialisation, so one screen serves both
  // cases.
  bool PaginaBestaat(int) override {
    if (kapot) throw EZylFouten("pagina onbekend");
    return false;
  }
  bool kapot = false;
};

// Both situations return -1, but they differ for the user: having no page is silent, while an
// exception is caught inside GeldigePagina and turned into one message that ends with the
// exception's own text.
TEST_F(ZylSubFormTest, GeldigePaginaWithoutAnyPageOrWithAFailureGivesMinusOne) {
  platform::ScopedRecordingMessages berichten;
  auto s = Scherm<KapotScherm>();
  EXPECT_EQ(s->GeldigePagina(-1), -1);
  EXPECT_TRUE(berichten.service.calls().empty());
  s->kapot = true;
  EXPECT_EQ(s->GeldigePagina(-1), -1);
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_EQ(berichten.service.calls()[0].text, "Welke pagina van dit scherm getoond moet worden, kon niet worden bepaald:\r\npagina onbekend");
}

// Page numbers and tab numbers run apart once a page is hidden by its leading underscore. Pages 0,
// 1 and 2 are P1, _Verborgen and P3, and they select tabs 0, 0 and 1.
TEST_F(ZylSubFormTest, HiddenPagesGetNoTabAndShowTheTabOfTheNearestEarlierPage) {
  auto a = Scherm<FakeA>();
  a->StartOpPagina(0);
  EXPECT_EQ(omgeving.tabSet.tabs, (std::vector<std::string>{"P1", "P3"}));
  EXPECT_TRUE(omgeving.tabSet.zichtbaar);
  EXPECT_EQ(omgeving.tabSet.tekstVeld, "");
  EXPECT_EQ(omgeving.tabSet.index, 0);
  EXPECT_EQ(a->haken.log.front(), "VoorStartOpPagina");

  a->UpdateStatus = TZylBasisForm::usGecontroleerd;  // the page check has passed
  ASSERT_TRUE(a->GaNaarPagina(1));
  EXPECT_EQ(a->notebook->getoond.back(), "_Verborgen");
  EXPECT_EQ(omgeving.tabSet.index, 0) << "the tab of P1";
  EXPECT_TRUE(omgeving.tabSet.zichtbaar);

  // Set again before the second move, so that this move does not depend on the status the first
  // one left behind.
  a->UpdateStatus = TZylBasisForm::usGecontroleerd;
  a->GaNaarPaginaNaam("P3");
  EXPECT_EQ(a->HuidigePagina(), 2);
  EXPECT_EQ(omgeving.tabSet.index, 1);

  // The tab set is shared by the screens of this fixture. Starting another screen replaces the
  // list of tabs and does not add to it.
  auto b = Scherm<FakeB>();
  b->StartOpPagina(0);
  EXPECT_EQ(omgeving.tabSet.tabs, (std::vector<std::string>{"Fake B"}));
}

TEST_F(ZylSubFormTest, AScreenStartingOnAPageWithoutAnyEarlierTabHidesTheTabSet) {
  class AlleenVerborgen : public fakes::FakeScherm {
   public:
    explicit AlleenVerborgen(fakes::FakeBindingLijst* l) : FakeScherm("Verborgen", l) {
      new fakes::FakeNotebook(this, {"_Start", "Vervolg"});
    }
  };
  // The hidden page comes first here, so there is no earlier tab to fall back on. The list still
  // holds the tab of the later page, but the tab set as a whole is made invisible.
  auto s = Scherm<AlleenVerborgen>();
  s->StartOpPagina(0);
  EXPECT_EQ(omgeving.tabSet.tabs, (std::vector<std::string>{"Vervolg"}));
  EXPECT_FALSE(omgeving.tabSet.zichtbaar);
}

// Refusal takes two forms: StartOpPagina and GaNaarPaginaNaam throw EOngeldigePagina with a text
// for the user, whereas GaNaarPagina with a number just returns false. With pages 0..2, both -1
// and 3 lie one step outside the range.
TEST_F(ZylSubFormTest, PagesThatDoNotExistAreRefusedWithTheirText) {
  auto a = Scherm<FakeA>();
  try {
    a->StartOpPagina(5);
    FAIL() << "no exception";
  } catch (const EOngeldigePagina& e) {
    EXPECT_STREQ(e.what(), "Het scherm heeft geen pagina 5 die getoond kan worden.");
  }
  try {
    a->GaNaarPaginaNaam("Elders");
    FAIL() << "no exception";
  } catch (const EOngeldigePagina& e) {
    EXPECT_STREQ(e.what(), "Kon niet naar Elders toe");
  }
  EXPECT_FALSE(a->GaNaarPagina(-1));
  EXPECT_FALSE(a->GaNaarPagina(3));
}

TEST_F(ZylSubFormTest, TheScreenCycleRecalculatesAfterItsSurroundings) {
  auto a = Scherm<FakeA>();
  // The reload writes into the same log as the screen's hooks, which is what makes its place in
  // the order visible: after Herbereken and before UpdateNaLaden.
  omgeving.lijst.bijLaden = [&] { a->haken.log.push_back("herladen"); };
  // Initialisation has already called hooks, so the log is emptied to leave just the one
  // UpdateControls cycle.
  a->haken.log.clear();
  a->UpdateStatus = TZylBasisForm::usNieuweFocus;
  a->UpdateControls();
  EXPECT_EQ(a->haken.log,
            (std::vector<std::string>{"CalcPagina", "VulHelpOnderwerp", "VulPaginaTitel",
                                      "UpdateMeldingen", "UpdateOmgeving", "Herbereken",
                                      "herladen", "UpdateNaLaden", "UpdateTekst"}));
}

// A screen on a page with a field and a grid, shown and active.
struct SchermMetVelden {
  std::unique_ptr<FakeA> scherm;
  // The field and the grid are Qt children of the screen, which deletes them; these pointers are
  // valid as long as scherm is.
  QLineEdit* veld;
  fakes::FakeGrid* grid;
  // The controls are linked before InitSubForm, then the page is started and the window shown. The
  // closing processEvents runs what was posted on the way, so that focus has settled, on the field
  // as the first linked control, before a test begins.
  SchermMetVelden(fakes::FakeBindingLijst& lijst, int pagina = 0) {
    scherm.reset(MaakForm<FakeA>(&lijst));
    auto* l = new QVBoxLayout(scherm.get());
    veld = new QLineEdit(scherm.get());
    grid = new fakes::FakeGrid(scherm.get());
    l->addWidget(scherm->notebook);
    l->addWidget(veld);
    l->addWidget(grid);
    scherm->koppel.controls = {veld, grid};
    scherm->InitSubForm(nullptr);
    scherm->StartOpPagina(pagina);
    fakes::ToonActief(scherm.get());
    QCoreApplication::processEvents();
  }
};

// VerlaatPagOk lets the page go in every row of the table, but treats the status in two ways: 2,
// 4, 5, 7 and 8 are left as they are, while 1, 3, 6 and 9 fall back to 0. Status 0 is tried
// separately, since there the grid is consulted.
TEST_F(ZylSubFormTest, ThePageLeaveCheckByStatus) {
  SchermMetVelden s(omgeving.lijst);
  EXPECT_EQ(QApplication::focusWidget(), s.veld);
  FakeA& a = *s.scherm;
  struct Geval {
    std::uint8_t status, daarna;
  };
  const Geval gevallen[] = {{2, 2}, {4, 4}, {5, 5}, {7, 7}, {8, 8}, {1, 0}, {3, 0}, {6, 0}, {9, 0}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(static_cast<int>(g.status));
    a.UpdateStatus = g.status;
    EXPECT_TRUE(a.VerlaatPagOk());
    EXPECT_EQ(a.UpdateStatus, g.daarna);
  }

  // Idle with a valid grid cell: passed, and the grid back at its first cell.
  s.grid->setFocus();
  // Emptied after the focus change, so that the cells recorded from here on come from the check
  // itself.
  s.grid->cellen.clear();
  a.UpdateStatus = 0;
  EXPECT_TRUE(a.VerlaatPagOk());
  // A passed check moves the status from 0 to 2, and 2 is one of the values that a next call
  // leaves alone.
  EXPECT_EQ(a.UpdateStatus, 2);
  EXPECT_EQ(s.grid->cellen, (std::vector<std::pair<int, int>>{{0, 0}}));
}

// When the grid refuses its cell, the check returns false, keeps status 0 and page 0, and posts an
// event that puts the focus back on the grid.
TEST_F(ZylSubFormTest, ARefusedGridCellKeepsThePageAndTheFocus) {
  SchermMetVelden s(omgeving.lijst);
  FakeA& a = *s.scherm;
  s.grid->setFocus();
  s.grid->weigert = true;
  a.UpdateStatus = 0;
  s.grid->cellen.clear();
  EXPECT_FALSE(a.VerlaatPagOk());
  // Moves the focus away on purpose: the grid can get it back only through the posted event, which
  // runs in the processEvents below.
  s.veld->setFocus();  // the posted focus placement has not run yet
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), s.grid);
  EXPECT_EQ(s.grid->cellen, (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_EQ(a.UpdateStatus, 0);
  EXPECT_EQ(a.HuidigePagina(), 0);

  // The screen itself may refuse too.
  class Weigert : public FakeA {
   public:
    using FakeA::FakeA;
    bool MagPaginaVerlaten() override { return false; }
  };
  // No grid is involved here. MagPaginaVerlaten returning false is enough to block both leaving
  // the page and changing tabs, again without touching the status.
  auto w = Scherm<Weigert>();
  w->UpdateStatus = 0;
  EXPECT_FALSE(w->VerlaatPagOk());
  EXPECT_FALSE(w->MagTabWisselen());
  EXPECT_EQ(w->UpdateStatus, 0);
}

// A held key arrives as several presses with one release at the end. Two presses open the
// calculator once, and the release makes F5 ready again, so the later click brings the count to 2.
TEST_F(ZylSubFormTest, HoldingF5OpensTheCalculatorOnce) {
  SchermMetVelden s(omgeving.lijst);
  QTest::keyPress(s.veld, Qt::Key_F5);
  QTest::keyPress(s.veld, Qt::Key_F5);  // the key repeats before it is released
  QTest::keyRelease(s.veld, Qt::Key_F5);
  EXPECT_EQ(omgeving.rekenmachine.geopend, 1);
  EXPECT_EQ(omgeving.rekenmachine.laatsteHelp, 102);
  QTest::keyClick(s.veld, Qt::Key_F5);
  EXPECT_EQ(omgeving.rekenmachine.geopend, 2);
}

// A field that counts the Tab keys it sees.
class TabTeller : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  int tabs = 0;

 protected:
  // Counted in event() and not in keyPressEvent(), because Qt deals with Tab for focus changes in
  // event() and a plain Tab might not get as far as keyPressEvent().
  bool event(QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Tab) ++tabs;
    return QLineEdit::event(e);
  }
};

TEST_F(ZylSubFormTest, CtrlTabGoesToTheNextTabAndNoControlSeesIt) {
  SchermMetVelden s(omgeving.lijst);
  auto* teller = new TabTeller(s.scherm.get());
  // A child added to a window that is already visible stays hidden until shown, and a hidden
  // widget cannot take the focus.
  teller->show();
  teller->setFocus();
  QTest::keyClick(teller, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(s.scherm->volgendeSubForm, 1);
  // Zero shows that the key was taken before delivery to the focused control, not merely ignored
  // by it.
  EXPECT_EQ(teller->tabs, 0);
  EXPECT_EQ(s.scherm->HuidigePagina(), 2) << "the next tab is P3";
  EXPECT_EQ(omgeving.tabSet.index, 1);
}

// This screen has no main window to supply a next screen, so Page Down on page 2 changes nothing
// and the status ends at 0. Page Up goes by page, not by tab, and so lands on hidden page 1, which
// Ctrl+Tab skips.
TEST_F(ZylSubFormTest, PageDownOnTheLastPageOfTheLastScreenStaysIdle) {
  SchermMetVelden s(omgeving.lijst, 2);
  s.veld->setFocus();
  QTest::keyClick(s.veld, Qt::Key_PageDown);
  EXPECT_EQ(s.scherm->UpdateStatus, 0);
  EXPECT_EQ(s.scherm->HuidigePagina(), 2);
  QTest::keyClick(s.veld, Qt::Key_PageUp);
  EXPECT_EQ(s.scherm->HuidigePagina(), 1) << "a page without a tab is still a page";
}

TEST_F(ZylSubFormTest, TheScreenKeysReachTheScreenAndTheMainWindow) {
  std::unique_ptr<fakes::TelHoofdForm> hoofd(MaakForm<fakes::TelHoofdForm>());
  // Declared after the main window so that it is destroyed first. InitSubForm makes the screen a
  // child of the window's panel; in the reverse order Qt would delete the screen along with the
  // panel and the unique_ptr would delete it again.
  std::unique_ptr<FakeA> a(MaakForm<FakeA>(&omgeving.lijst));
  auto* veld = new QLineEdit(a.get());
  a->koppel.controls = {veld};
  a->InitSubForm(hoofd->GetSubFormPaneel());
  hoofd->ZetHuidigeSubForm(a.get());
  a->StartOpPagina(0);
  fakes::ToonActief(hoofd.get());
  veld->setFocus();
  hoofd->volgende = true;

  struct Geval {
    Qt::Key toets;
    Qt::KeyboardModifiers mods;
    // A null pointer means that this log is not checked for the key. Alt+PageDown fills in both,
    // since the screen handles it first and then passes it on to the main window.
    const char* schermLog;  // or
    const char* hoofdLog;
  };
  const Geval gevallen[] = {
      {Qt::Key_F2, Qt::NoModifier, "F2", nullptr},
      {Qt::Key_F11, Qt::NoModifier, "F11", nullptr},
      {Qt::Key_F5, Qt::ShiftModifier, "ShiftF5", nullptr},
      {Qt::Key_Escape, Qt::NoModifier, "EscOpBovensteNiveau", nullptr},
      {Qt::Key_F12, Qt::NoModifier, nullptr, "OpslaanAls"},
      {Qt::Key_F12, Qt::ShiftModifier, nullptr, "Opslaan"},
      {Qt::Key_F12, Qt::ControlModifier, nullptr, "Openen"},
      {Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier, nullptr, "ToonDebugVenster"},
      {Qt::Key_Left, Qt::AltModifier, nullptr, "Terug"},
      {Qt::Key_Right, Qt::AltModifier, nullptr, "Vooruit"},
      {Qt::Key_PageDown, Qt::AltModifier, "NaarVolgendeSubForm", "GaNaarVolgendeSubForm"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(QKeySequence(g.toets | g.mods).toString().toStdString());
    a->haken.log.clear();
    hoofd->log.clear();
    // Each key starts from the idle status, whatever the previous key left behind.
    a->UpdateStatus = 0;
    QTest::keyClick(veld, g.toets, g.mods);
    if (g.schermLog) {
      ASSERT_FALSE(a->haken.log.empty());
      // The screen's log is compared at its front and the main window's at its back: the key's own
      // hook comes first on the screen, and other calls may follow or precede it in the respective
      // logs.
      EXPECT_EQ(a->haken.log.front(), g.schermLog);
    }
    if (g.hoofdLog) {
      ASSERT_FALSE(hoofd->log.empty());
      EXPECT_EQ(hoofd->log.back(), g.hoofdLog);
    }
  }
  // A key that reaches the main window outside the screen goes to the screen.
  a->haken.log.clear();
  QTest::keyClick(hoofd.get(), Qt::Key_F2);
  EXPECT_EQ(a->haken.log, (std::vector<std::string>{"F2"}));
  // A window of its own over the main window keeps its keys.
  QDialog los(hoofd.get());
  auto* losVeld = new QLineEdit(&los);
  los.show();
  a->haken.log.clear();
  QTest::keyClick(losVeld, Qt::Key_F2);
  EXPECT_TRUE(a->haken.log.empty());
}

TEST_F(ZylSubFormTest, InitialisationRegistersTheTableOfContentsAndPlacesTheScreen) {
  std::unique_ptr<fakes::TelHoofdForm> hoofd(MaakForm<fakes::TelHoofdForm>());
  std::unique_ptr<FakeA> a(MaakForm<FakeA>(&omgeving.lijst));
  a->InitSubForm(hoofd->GetSubFormPaneel());
  // The screen registers itself at level 1 with page -1, followed by a level 2 entry for each page
  // with its number. Hidden pages are listed too, and all entries carry the screen's own number,
  // 3.
  EXPECT_EQ(hoofd->log, (std::vector<std::string>{"toc 1 Fake A -1 nr 3", "toc 2 P1 0 nr 3",
                                                  "toc 2 _Verborgen 1 nr 3", "toc 2 P3 2 nr 3"}));
  EXPECT_EQ(a->GetSubFormNr(), 3);
  EXPECT_EQ(a->parentWidget(), hoofd->GetSubFormPaneel());
  EXPECT_EQ(a->size(), QSize(660, 426));
  EXPECT_EQ(omgeving.wandelingen.jaarCodes, (std::vector<QWidget*>{a.get()}));
}

// A screen follows its panel's height (every screen does unless switched
// off): it takes the panel's height when that is more than its design
// height, also after later resizes of the panel and a new design size; a
// screen switched off keeps its design size.
TEST_F(ZylSubFormTest, AScreenThatFollowsItsPanelTakesTheHeightTheWindowGivesIt) {
  // Parent of both screens, so it has to outlive them: declared first, it is destroyed last.
  QWidget paneel;
  paneel.resize(800, 300);
  paneel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&paneel));
  std::unique_ptr<FakeB> volgt(MaakForm<FakeB>(&omgeving.lijst));
  EXPECT_TRUE(volgt->VolgtPaneelHoogte());
  std::unique_ptr<FakeA> vast(MaakForm<FakeA>(&omgeving.lijst));
  // Switched off before InitSubForm, so that the screen never takes the panel's height, not even
  // on being placed.
  vast->ZetVolgtPaneelHoogte(false);
  volgt->InitSubForm(&paneel);
  vast->InitSubForm(&paneel);
  struct Stap {
    const char* wat;
    std::function<void()> doe;
    QSize volgt, vast;
  };
  // The steps build on each other and must stay in this order. The following screen's height is
  // the larger of panel and design: max(300, 426) = 426, max(700, 426) = 700, max(700, 354) = 700,
  // max(200, 354) = 354. The width is the design width throughout, although the panel is 800 wide.
  const Stap stappen[] = {
      {"a panel lower than the design", [] {}, {660, 426}, {660, 426}},
      {"a taller panel", [&] { paneel.resize(800, 700); }, {660, 700}, {660, 426}},
      {"the small layout's design size", [&] {
         volgt->ZetOntwerpMaat(554, 354);
         vast->ZetOntwerpMaat(554, 354);
       }, {554, 700}, {554, 354}},
      {"the panel lower again", [&] { paneel.resize(800, 200); }, {554, 354}, {554, 354}},
  };
  for (const Stap& s : stappen) {
    s.doe();
    // Lets pending resize events arrive before the geometry is read.
    QApplication::processEvents();
    EXPECT_EQ(volgt->geometry(), QRect(QPoint(0, 0), s.volgt)) << s.wat;
    EXPECT_EQ(vast->geometry(), QRect(QPoint(0, 0), s.vast)) << s.wat;
  }
}

// Data hooks that log and may fail on loading.
struct TelHaken : ZylForms::SchermHaken {
  // Not owned. The screen owns these hooks, so the vector must be declared before the screen in
  // order to outlive it.
  std::vector<std::string>* log;
  int fout = 0;  // 1: the file cannot be opened, 2: another error
  explicit TelHaken(std::vector<std::string>* l, int f) : log(l), fout(f) {}
  void Reset() override { log->push_back("Reset"); }
  void Laad() override {
    // Logged before a possible throw, so a failed attempt shows up as well; a second "Reset" after
    // it is the clean-up.
    log->push_back("Laad");
    if (fout == 1) throw EOpenFout("kan niet openen");
    if (fout == 2) throw std::runtime_error("stuk");
  }
};

// After any failure to load, the screen is reset a second time and HuidigBestand is emptied. The
// difference lies in the exception: EOpenFout ends inside InitSubForm, while a std::runtime_error
// reaches the caller after the same clean-up.
TEST_F(ZylSubFormTest, AReturnThatCannotBeReadLeavesTheScreenEmptyAndIsForgotten) {
  struct Geval {
    const char* waarom;
    int fout;
    bool gooit;
    std::vector<std::string> log;
    std::string bestand;
  };
  const Geval gevallen[] = {
      {"read", 0, false, {"Reset", "Laad"}, "/tmp/Jansen"},
      {"cannot be opened: ends here", 1, false, {"Reset", "Laad", "Reset"}, ""},
      {"another error: goes on to the caller", 2, true, {"Reset", "Laad", "Reset"}, ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    std::vector<std::string> log;
    std::unique_ptr<FakeA> a(MaakForm<FakeA>(&omgeving.lijst));
    a->ZetHaken(std::make_unique<TelHaken>(&log, g.fout));
    // A non-empty name is what makes InitSubForm load. It is a global that a failed round empties,
    // so each round sets it anew.
    HuidigBestand = "/tmp/Jansen";
    if (g.gooit)
      EXPECT_THROW(a->InitSubForm(nullptr), std::runtime_error);
    else
      EXPECT_NO_THROW(a->InitSubForm(nullptr));
    EXPECT_EQ(log, g.log);
    EXPECT_EQ(HuidigBestand, g.bestand);
  }
  std::vector<std::string> log;
  std::unique_ptr<FakeA> a(MaakForm<FakeA>(&omgeving.lijst));
  // These hooks would fail if loading were tried, yet the log stops at one "Reset": with an empty
  // file name, Laad is not called.
  a->ZetHaken(std::make_unique<TelHaken>(&log, 1));
  HuidigBestand.clear();
  a->InitSubForm(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"Reset"})) << "no file: nothing is read";
}

TEST_F(ZylSubFormTest, ReadOnlyLocksTheControlsOnceAndColoursTheCurrentScreen) {
  std::unique_ptr<fakes::TelHoofdForm> hoofd(MaakForm<fakes::TelHoofdForm>());
  std::unique_ptr<FakeA> a(MaakForm<FakeA>(&omgeving.lijst));
  a->InitSubForm(hoofd->GetSubFormPaneel());
  hoofd->ZetHuidigeSubForm(a.get());
  // Drops the table of contents lines from initialisation, leaving the colour calls alone.
  hoofd->log.clear();
  a->SetAlleenLezen(true);
  // Repeats the current value on purpose. Three calls give two walks over the controls and two
  // colours, because a call that changes nothing is skipped.
  a->SetAlleenLezen(true);
  a->SetAlleenLezen(false);
  ASSERT_EQ(omgeving.wandelingen.alleenLezen.size(), 2u);
  EXPECT_EQ(omgeving.wandelingen.alleenLezen[0], std::make_pair(static_cast<QWidget*>(a.get()), true));
  EXPECT_EQ(omgeving.wandelingen.alleenLezen[1], std::make_pair(static_cast<QWidget*>(a.get()), false));
  EXPECT_EQ(hoofd->log, (std::vector<std::string>{"SetKleur R", "SetKleur G"}));
}

TEST_F(ZylSubFormTest, ValueChangesOnAScreenGoThroughTheMainWindow) {
  std::unique_ptr<fakes::TelHoofdForm> hoofd(MaakForm<fakes::TelHoofdForm>());
  std::unique_ptr<FakeA> a(MaakForm<FakeA>(&omgeving.lijst));
  a->InitSubForm(hoofd->GetSubFormPaneel());
  hoofd->ZetHuidigeSubForm(a.get());
  a->StartOpPagina(0);
  // The main window, not the screen, is the current form, so a value written back is reported
  // there and must be passed on to the screen, which refreshes once.
  EXPECT_EQ(HuidigForm, hoofd.get());
  a->verversd = 0;
  a->UpdateStatus = 0;
  omgeving.lijst.SchrijfTerug(4);
  EXPECT_EQ(a->verversd, 1);
  // A global that outlives the fixture; put back so that a later test does not start with data
  // marked as changed.
  GegevensGewijzigd = false;
}

TEST_F(ZylSubFormTest, ACalculationLabelGetsItsValueFromTheScreen) {
  auto a = Scherm<FakeA>();
  // The message carries the address of this local variable, so it has to be handled before the
  // send call returns. The answer comes back twice, as the result and in the Antwoord field.
  TLabelWaardeVraag vraag{nullptr, 12, 3, 0};
  const qintptr antwoord = platform::qt::sendMessageResult(
      a.get(), 1443, 0, reinterpret_cast<qintptr>(&vraag));
  EXPECT_EQ(antwoord, 123);
  EXPECT_EQ(vraag.Antwoord, 123);
}

TEST_F(ZylSubFormTest, TheNextTabSkipsToTheNextScreenAfterTheLastTab) {
  std::unique_ptr<fakes::TelHoofdForm> hoofd(MaakForm<fakes::TelHoofdForm>());
  std::unique_ptr<FakeA> a(MaakForm<FakeA>(&omgeving.lijst));
  a->InitSubForm(hoofd->GetSubFormPaneel());
  hoofd->ZetHuidigeSubForm(a.get());
  hoofd->volgende = true;
  a->StartOpPagina(0);
  // From page 0 the next tab is P3, so this call jumps over hidden page 1 to page 2.
  a->VolgendeSubForm();
  EXPECT_EQ(a->HuidigePagina(), 2);
  hoofd->log.clear();
  // No tab is left now. The screen stays on page 2 and the main window is asked for the next
  // screen.
  a->VolgendeSubForm();
  EXPECT_EQ(a->HuidigePagina(), 2);
  EXPECT_EQ(hoofd->log, (std::vector<std::string>{"GaNaarVolgendeSubForm"}));
}

}  // namespace
