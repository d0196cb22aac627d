/*
 * Checks how a form runs its update cycle, reacts to changed values, moves the focus, shows help
 * and opens the calculator, and which clicks and keys leave typed input alone. The form tests work
 * on a form with logging hooks and a fake environment: they set a status, trigger one action and
 * compare the hook log, the resulting status and the recorded messages. Posted messages arrive
 * only when the event loop runs, so an expectation before processEvents covers the direct effect
 * and one after it the deferred effect. Form and tests also share globals such as HuidigForm,
 * PaginaTitel and FocusRichting, which outlive a single test.
 */
#include "ui/framework/forms/zylform.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "tests/ui/framework/fakes/fakecontrols.h"
#include "tests/ui/framework/fakes/fakeforms.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "platform/qt/events.h"
#include "ui/framework/forms/formglobals.h"

using fakes::TestForm;

namespace {

// Records the private messages that reach a widget (and lets them pass).
struct BerichtSpion {
  // Kept in order of arrival, so comparing the whole vector checks order and number as well as
  // presence.
  std::vector<int> berichten;
  explicit BerichtSpion(QWidget* w) {
    // The lambda captures this, so the spy must stay at its address while messages can still
    // arrive; don't copy or move it.
    new platform::qt::MessageHook(w, [this](const platform::qt::MessageEvent& e) {
      berichten.push_back(e.msg());
      return false;
    });
  }
};

class ZylFormTest : public ::testing::Test {
 protected:
  // Googletest builds a new fixture for each test, so counters and recordings start afresh. Forms
  // hold a pointer to omgeving.lijst; as locals of the test body they are gone before this member
  // is.
  fakes::Omgeving omgeving;

  // A built form whose first refresh has run out.
  std::unique_ptr<TestForm> MaakStil(bool huidig = true) {
    // With huidig false the form is built without being made current and gets no first refresh, so
    // it is still in status 7 when returned.
    std::unique_ptr<TestForm> f(MaakForm<TestForm>(&omgeving.lijst, huidig));
    QCoreApplication::processEvents();
    f->haken.log.clear();
    return f;
  }
};

// "herladen" is no hook of the form: a test adds it through bijLaden to show where the list
// reloads. Without that callback a full cycle logs the other seven names.
const std::vector<std::string> kCyclus = {"CalcPagina",      "VulHelpOnderwerp", "VulPaginaTitel",
                                          "UpdateMeldingen", "UpdateOmgeving",   "herladen",
                                          "UpdateNaLaden",   "UpdateTekst"};

TEST_F(ZylFormTest, OneCycleRunsTheHooksInOrderAndPostsFocusAndAfterUpdate) {
  auto f = MaakStil();
  omgeving.lijst.bijLaden = [&] { f->haken.log.push_back("herladen"); };
  BerichtSpion spion(f.get());
  UpdateNodig = true;
  PaginaTitel = "oud";
  f->UpdateStatus = TZylBasisForm::usNieuweFocus;

  f->UpdateControls();

  // The whole cycle runs inside the call, before any event is processed; only the focus move and
  // the after-update step are left waiting.
  EXPECT_EQ(f->haken.log, kCyclus);
  EXPECT_FALSE(UpdateNodig);
  EXPECT_EQ(PaginaTitel, "");
  EXPECT_EQ(f->UpdateStatus, 0);
  EXPECT_TRUE(f->FocusWacht());
  EXPECT_TRUE(spion.berichten.empty()) << "posted, not sent";
  QCoreApplication::processEvents();
  // 1436 moves the focus and 1458 runs NaUpdate. The focus must come first, so that NaUpdate finds
  // it already in place.
  EXPECT_EQ(spion.berichten, (std::vector<int>{1436, 1458}));
  EXPECT_EQ(f->haken.log.back(), "NaUpdate");
  EXPECT_FALSE(f->FocusWacht());
}

TEST_F(ZylFormTest, StatusSixKeepsTheFocusAndPostsOnlyTheAfterUpdate) {
  auto f = MaakStil();
  BerichtSpion spion(f.get());
  f->UpdateStatus = TZylBasisForm::usZonderFocus;
  f->UpdateControls();
  QCoreApplication::processEvents();
  // No 1436 here: in this status the cycle runs but never asks for a focus move.
  EXPECT_EQ(spion.berichten, (std::vector<int>{1458}));
  EXPECT_EQ(f->UpdateStatus, 0);
}

TEST_F(ZylFormTest, AClosingFormRunsNothingAndPostsNothing) {
  auto f = MaakStil();
  BerichtSpion spion(f.get());
  f->ZetSluiten();
  f->UpdateStatus = TZylBasisForm::usNieuweFocus;
  PaginaTitel = "oud";
  f->UpdateControls();
  QCoreApplication::processEvents();
  EXPECT_TRUE(f->haken.log.empty());
  EXPECT_TRUE(spion.berichten.empty());
  // Closing skips the hooks, yet the status still returns to idle and the old page title is still
  // cleared.
  EXPECT_EQ(f->UpdateStatus, 0);
  EXPECT_EQ(PaginaTitel, "");
}

TEST_F(ZylFormTest, AThrowingHookEndsIdleAndPostsNothing) {
  // The first hook, the one just before the reload and the last one, so a failure is tried at both
  // ends of the cycle and in the middle.
  for (const char* haak : {"CalcPagina", "UpdateOmgeving", "UpdateTekst"}) {
    SCOPED_TRACE(haak);
    auto f = MaakStil();
    BerichtSpion spion(f.get());
    f->haken.gooiIn = haak;
    f->UpdateStatus = TZylBasisForm::usNieuweFocus;
    // A direct caller gets the exception itself. The status must still fall back to 0, or the next
    // value change would be judged by a leftover status.
    EXPECT_THROW(f->UpdateControls(), std::runtime_error);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->UpdateStatus, 0);
    EXPECT_TRUE(spion.berichten.empty());
  }
}

TEST_F(ZylFormTest, UnexpectedStatusIsOnlyReportedAndTheCycleGoesOn) {
  auto f = MaakStil();
  f->UpdateStatus = 9;
  f->UpdateControls();
  // Seven and not eight, because no bijLaden callback is set here to add "herladen".
  EXPECT_EQ(f->haken.log.size(), 7u);
  // Two reports for one bad status: first from choosing the control to focus, then from the cycle
  // itself. The ASSERT stops the test before the indexing below if either is absent.
  ASSERT_EQ(omgeving.debug.size(), 2u);
  EXPECT_EQ(omgeving.debug[0], "Foute wisselstatus in BepaalTeFocussenControl: 9");
  EXPECT_EQ(omgeving.debug[1], "Verkeerde UpdateStatus in UpdateControls:9");
}

TEST_F(ZylFormTest, TheValueChangeReactsByStatus) {
  // One row: the status before the change, the hooks that must run, and the status left behind.
  struct Geval {
    const char* waarom;
    std::uint8_t status;
    std::vector<std::string> hooks;
    std::uint8_t daarna;
  };
  const std::vector<std::string> volledig = {"CalcPagina", "VulHelpOnderwerp", "VulPaginaTitel",
                                             "UpdateMeldingen", "UpdateOmgeving", "UpdateNaLaden",
                                             "UpdateTekst"};
  const Geval gevallen[] = {
      {"idle: a cycle without moving the focus", 0, volledig, 0},
      {"input passed: the same", 2, volledig, 0},
      {"input under test: only the page calculation", 1, {"CalcPagina"}, 1},
      {"under construction: ignored", 7, {}, 7},
      {"any other status: back to idle, nothing else", 4, {}, 0},
      {"after a page change: back to idle", 8, {}, 0},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    auto f = MaakStil();
    BerichtSpion spion(f.get());
    f->UpdateStatus = g.status;
    HuidigForm = f.get();
    wtAlgAll::MeldWaardeGewijzigd(5);  // the binding sends 1428 at once
    // Checked before the event loop runs, since the reaction to 1428 is direct and not posted.
    EXPECT_EQ(f->haken.log, g.hooks);
    EXPECT_EQ(f->UpdateStatus, g.daarna);
    QCoreApplication::processEvents();
    // Only rows with a full cycle post the after-update. For status 0 the spy sees 1428 at once
    // and 1458 later, with no 1436 in between, which proves the focus stays put. The one-hook row
    // for status 1 is left out by the size test.
    if (g.hooks.size() > 1) {
      EXPECT_EQ(spion.berichten, (std::vector<int>{1428, 1458}));
    }
  }
}

TEST_F(ZylFormTest, OnlyTheFormMarkedCurrentReactsToAChange) {
  auto f = MaakStil(false);
  // A form that isn't current is still in status 7, which ignores changes by itself. Setting 0
  // leaves the missing current mark as the only reason for the silence.
  f->UpdateStatus = 0;
  f->Ontvang1428();
  EXPECT_TRUE(f->haken.log.empty());
}

TEST_F(ZylFormTest, AChangeDuringTheReactionRunsOneMoreCycleAfterwardsExactlyOnce) {
  auto f = MaakStil();
  int cycli = 0;
  f->haken.inCalcPagina = [&] {
    // Writes only in the first cycle; writing in each one would ask for another cycle without end.
    if (++cycli == 1) omgeving.lijst.SchrijfTerug(3);  // the page calculation changes a value
  };
  f->UpdateStatus = 0;
  GegevensGewijzigd = false;
  // Writing 7 starts cycle 1, whose page calculation writes 3. That second change arrives while
  // the reaction is busy, so it is remembered instead of nested: cycli is 1 on return and 2 after
  // the event loop has run.
  omgeving.lijst.SchrijfTerug(7);
  EXPECT_EQ(cycli, 1) << "the cycle has run when the send returns";
  EXPECT_TRUE(GegevensGewijzigd);
  QCoreApplication::processEvents();
  EXPECT_EQ(cycli, 2);
  // A second round of events shows that the remembered change was used up and not queued again.
  QCoreApplication::processEvents();
  EXPECT_EQ(cycli, 2);
  // The global outlives this test, so it is put back for the next one.
  GegevensGewijzigd = false;
}

TEST_F(ZylFormTest, ConstructionRefreshesAFormMarkedCurrentAndStartsInStatusSeven) {
  // Constructed directly, without MaakForm, to see the state before building.
  TestForm rauw(&omgeving.lijst);
  EXPECT_EQ(rauw.UpdateStatus, TZylBasisForm::usInAanbouw);
  EXPECT_FALSE(rauw.IsGebouwd());

  std::unique_ptr<TestForm> f(MaakForm<TestForm>(&omgeving.lijst));
  EXPECT_EQ(HuidigForm, f.get());
  EXPECT_EQ(f->haken.log.front(), "CalcPagina");
  EXPECT_EQ(omgeving.lijst.leeggemaakt, 1);
  ASSERT_NE(f->DummyKnop(), nullptr);
  EXPECT_EQ(f->DummyKnop()->objectName(), "Dummyknop");
  // With no size it takes no room on the form, yet it can still hold the keyboard focus when no
  // bound control can.
  EXPECT_EQ(f->DummyKnop()->size(), QSize(0, 0));

  std::unique_ptr<TestForm> g(MaakForm<TestForm>(&omgeving.lijst, false));
  EXPECT_EQ(HuidigForm, f.get()) << "a screen or dialog becomes current only by binding";
  EXPECT_TRUE(g->haken.log.empty());
  EXPECT_EQ(g->UpdateStatus, TZylBasisForm::usInAanbouw);
  // Here g is still alive, but it doesn't take over: the global becomes null rather than pointing
  // at a destroyed form.
  f.reset();
  EXPECT_EQ(HuidigForm, nullptr) << "destruction forgets the current form";
}

TEST_F(ZylFormTest, WithNoBoundControlTheDummyButtonGetsTheFocusAndIsEnabled) {
  auto f = MaakStil();
  // Qt reports a focus widget only for an active window, so the form has to be shown and activated
  // before the focus is checked.
  fakes::ToonActief(f.get());
  f->UpdateStatus = TZylBasisForm::usNieuweFocus;
  f->HerkoppelControls();
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), f->DummyKnop());
  EXPECT_TRUE(f->DummyKnop()->isEnabled());
}

// A shown form with three bound fields and one unbound. The unbound field is first in the layout
// and last in creation order, so neither the top position nor Qt's default tab order, which would
// go from c to los, gives the expected results by accident.
struct DrieVelden {
  std::unique_ptr<TestForm> form;
  QLineEdit* a;
  QLineEdit* b;
  QLineEdit* c;
  QLineEdit* los;  // not bound
  explicit DrieVelden(fakes::FakeBindingLijst& lijst) {
    form.reset(MaakForm<TestForm>(&lijst));
    auto* l = new QVBoxLayout(form.get());
    a = new QLineEdit(form.get());
    b = new QLineEdit(form.get());
    c = new QLineEdit(form.get());
    los = new QLineEdit(form.get());
    for (QLineEdit* e : {los, a, b, c}) l->addWidget(e);
    // The order of this list decides which field counts as first and which as last.
    form->koppel.controls = {a, b, c};
    fakes::ToonActief(form.get());
    // The form was built before it had bound controls, so a new refresh is needed to pick one; the
    // events after it deliver the posted focus.
    form->VolledigVerversen();
    QCoreApplication::processEvents();
  }
};

TEST_F(ZylFormTest, TheCycleFocusesTheFirstBoundControlAndDisablesTheDummy) {
  DrieVelden v(omgeving.lijst);
  EXPECT_EQ(QApplication::focusWidget(), v.a);
  // A disabled widget can't take the focus in Qt, so the dummy drops out of the tab order once a
  // real field is available.
  EXPECT_FALSE(v.form->DummyKnop()->isEnabled());
  // Status 3 focuses the chosen control again, also after another got it.
  v.form->TeFocussenControl = v.c;
  // Moves the focus away first, so that finding it on c can only come from the cycle.
  v.b->setFocus();
  v.form->UpdateStatus = TZylBasisForm::usHerfocus;
  v.form->UpdateControls();
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), v.c);
}

TEST_F(ZylFormTest, TabWrapsFromTheLastBoundFieldToTheFirstAndBack) {
  DrieVelden v(omgeving.lijst);
  v.c->setFocus();
  QTest::keyClick(v.c, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), v.a);
  // 1 stands for forward and 2 for backward; the dummy button reads the same global to decide
  // where to send the focus.
  EXPECT_EQ(FocusRichting, 1);
  QTest::keyClick(v.a, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), v.c);
  EXPECT_EQ(FocusRichting, 2);
  // In between, Tab moves on as usual.
  QTest::keyClick(v.c, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), v.b);
}

TEST_F(ZylFormTest, TheDummyButtonSendsTheFocusOnByDirection) {
  DrieVelden v(omgeving.lijst);
  // The refresh disabled the button because there are bound fields; it must be enabled again to
  // receive the focus at all.
  v.form->DummyKnop()->setEnabled(true);
  FocusRichting = 2;
  v.form->DummyKnop()->setFocus(Qt::TabFocusReason);
  // Going backward, the focus enters the form at its end, so it lands on the last bound field;
  // going forward it lands on the first.
  EXPECT_EQ(QApplication::focusWidget(), v.c);
  FocusRichting = 1;
  v.form->DummyKnop()->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(QApplication::focusWidget(), v.a);
}

TEST_F(ZylFormTest, TheCheckOfTheActiveControlSetsTheStatus) {
  std::unique_ptr<TestForm> f(MaakForm<TestForm>(&omgeving.lijst));
  auto* grid = new fakes::FakeGrid(f.get());
  fakes::ToonActief(f.get());
  grid->setFocus();
  grid->weigert = true;
  EXPECT_FALSE(f->ControleerActieveControl());
  // A refusal leaves the form idle, while a passed check leaves status 2, from which a value
  // change runs a full cycle.
  EXPECT_EQ(f->UpdateStatus, 0);
  grid->weigert = false;
  EXPECT_TRUE(f->ControleerActieveControl());
  EXPECT_EQ(f->UpdateStatus, 2);
  EXPECT_EQ(grid->controles, 2);
  // A refusal does not stay behind: a control with nothing to check passes
  // the next check.
  grid->weigert = true;
  EXPECT_FALSE(f->ControleerActieveControl());
  auto* veld = new QLineEdit(f.get());
  // A child added to a parent that is already visible stays hidden until shown, and a hidden field
  // would not get the focus.
  veld->show();
  veld->setFocus();
  EXPECT_TRUE(f->ControleerActieveControl());
}

TEST_F(ZylFormTest, HelpGoesByTopicAnchorKeywordOrTheHelpButton) {
  auto f = MaakStil();
  HelpOnderwerp = "Pagina#anker";
  f->ToonHelpOnderwerp();
  HelpOnderwerp = "Pagina";
  f->ToonHelpOnderwerp();
  HelpOnderwerp = "";
  f->ToonHelpOnderwerp();  // no help button: nothing
  // The list is compared whole, so it also proves that the third call, with an empty topic,
  // recorded nothing. "Pagina#anker" is split at the # into topic and anchor; a name without # is
  // looked up as a keyword.
  EXPECT_EQ(omgeving.help.oproepen,
            (std::vector<std::string>{"onderwerp Pagina anker anker", "trefwoord Pagina"}));

  // Neither a push button nor a tool button, so the form has to know it by the interface it
  // implements.
  struct HelpKnop : QWidget, ZylForms::IHelpKnop {
    using QWidget::QWidget;
    bool HeeftHelpGlyph() const override { return true; }
    int HelpContext() const override { return 55; }
  };
  new HelpKnop(f.get());
  f->ToonHelpOnderwerp();
  EXPECT_EQ(omgeving.help.oproepen.back(), "context 55");
}

TEST_F(ZylFormTest, FirstShowInitialisesOnceAndTellsTheControls) {
  // Not current, so no refresh adds hook names and the log holds the initialisation alone.
  std::unique_ptr<TestForm> f(MaakForm<TestForm>(&omgeving.lijst, false));
  auto* kind = new QWidget(f.get());
  BerichtSpion spion(kind);
  // Set before the first show, because that is when the value is handed to Initialiseer.
  f->ZetStartParameter(42);
  f->show();
  f->hide();
  f->show();
  EXPECT_EQ(f->haken.log, (std::vector<std::string>{"Initialiseer 42"}));
  EXPECT_TRUE(f->close());
  // Show, hide, show and close together give one 1448 and one 1449: the second show repeats
  // neither the message nor the initialisation.
  EXPECT_EQ(omgeving.wandelingen.berichten, (std::vector<int>{1448, 1449}));
  EXPECT_EQ(spion.berichten, (std::vector<int>{1448, 1449}));
}

TEST_F(ZylFormTest, TheCalculatorTakesTheActiveGridAsTarget) {
  std::unique_ptr<TestForm> f(MaakForm<TestForm>(&omgeving.lijst));
  auto* veld = new QLineEdit(f.get());
  auto* grid = new fakes::FakeGrid(f.get());
  fakes::ToonActief(f.get());
  veld->setFocus();
  f->OpenRekenmachine();
  // A plain field is no target, but the calculator opens all the same, which is why geopend
  // reaches 2 below.
  EXPECT_EQ(omgeving.rekenmachine.laatsteDoel, nullptr);
  grid->setFocus();
  f->OpenRekenmachine();
  EXPECT_EQ(omgeving.rekenmachine.geopend, 2);
  EXPECT_EQ(omgeving.rekenmachine.laatsteDoel, grid);
  EXPECT_EQ(omgeving.rekenmachine.laatsteHelp, 102);
}

TEST_F(ZylFormTest, AnExceptionInTheValueChangeIsReportedAndTheFormStaysUsable) {
  platform::ScopedRecordingMessages berichten;
  auto f = MaakStil();
  f->haken.gooiIn = "CalcPagina";
  f->UpdateStatus = 0;
  HuidigForm = f.get();
  // Unlike a direct UpdateControls call, the message route doesn't let the exception out: it ends
  // as one reported message.
  wtAlgAll::MeldWaardeGewijzigd(1);
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_NE(berichten.service.calls()[0].text.find("haak CalcPagina faalt"), std::string::npos);
  // The busy mark must be cleared on failure too; left set, it would make later changes look as if
  // they came during a reaction.
  EXPECT_FALSE(f->Bezig1428());
  f->haken.gooiIn.clear();
  f->haken.log.clear();
  wtAlgAll::MeldWaardeGewijzigd(1);
  // All seven hooks run again, so the failure left neither the status nor the busy mark blocking
  // the form.
  EXPECT_EQ(f->haken.log.size(), 7u);
}

// Which clicks and keys are commands that first finish the input being
// typed, and which act beside it: the mark decides, never the cursor.
TEST(CommandoInvoer, TheMarkDecidesWhetherAClickFinishesTheInput) {
  using ZylForms::TCommandoInvoer;
  QWidget ouder;
  auto* knop = new QPushButton(&ouder);
  auto* label = new QLabel(&ouder);
  auto* hand = new QLabel(&ouder);
  hand->setCursor(Qt::PointingHandCursor);
  auto* klikbaar = new QLabel(&ouder);
  ZylForms::ZetCommando(klikbaar, TCommandoInvoer::Afronden);
  auto* helpKnop = new QToolButton(&ouder);
  ZylForms::ZetCommando(helpKnop, TCommandoInvoer::Laten);
  auto* actie = new QAction(&ouder);
  ZylForms::ZetCommando(actie, TCommandoInvoer::Laten);
  auto* actieKnop = new QToolButton(&ouder);
  // The button has no mark of its own; its answer must come from its default action.
  actieKnop->setDefaultAction(actie);
  // Two separate questions: a plain label answers no to both, as it neither finishes the input nor
  // is a command acting beside it.
  struct Geval {
    const char* waarom;
    QWidget* w;
    bool rondtAf, laat;
  };
  const Geval gevallen[] = {
      {"a button", knop, true, false},
      {"a label", label, false, false},
      {"a label with the hand cursor only", hand, false, false},
      {"a label made clickable", klikbaar, true, false},
      {"a help button", helpKnop, false, true},
      {"a tool button of an action that acts beside the input", actieKnop, false, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(ZylForms::KlikRondtInvoerAf(g.w), g.rondtAf);
    EXPECT_EQ(ZylForms::KlikLaatInvoer(g.w), g.laat);
  }
  ZylForms::WisCommando(klikbaar);
  // With the mark removed, the label is judged as a plain label again.
  EXPECT_FALSE(ZylForms::KlikRondtInvoerAf(klikbaar));
}

TEST(CommandoInvoer, HelpTheReferenceWorkAndTheCalculatorKeysActBesideTheInput) {
  struct Geval {
    Qt::Key toets;
    Qt::KeyboardModifiers mods;
    bool laat;
  };
  // Modifiers count exactly, except the keypad flag, which is ignored. F1 qualifies plain or with
  // Shift, F5 only plain; Ctrl+Shift+F1 does not qualify, though Shift+F1 does.
  const Geval gevallen[] = {
      {Qt::Key_F1, Qt::NoModifier, true},      {Qt::Key_F1, Qt::ShiftModifier, true},
      {Qt::Key_F5, Qt::NoModifier, true},      {Qt::Key_F5, Qt::ShiftModifier, false},
      {Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier, false},
      {Qt::Key_F4, Qt::NoModifier, false},     {Qt::Key_F12, Qt::AltModifier, false},
      {Qt::Key_F1, Qt::KeypadModifier, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(testing::Message() << g.toets << "/" << g.mods.toInt());
    EXPECT_EQ(ZylForms::ToetsLaatInvoer(g.toets, g.mods), g.laat);
  }
}

}  // namespace
