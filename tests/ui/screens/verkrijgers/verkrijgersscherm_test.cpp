// The acquirers screen: the list after entering (compacted), Enter on a
// line opens the acquirer dialog of the right record (the modal dialog is
// driven by a zero-delay timer), and no selection opens nothing.
#include <gtest/gtest.h>


#include "returndata/records/persons.h"
#include "tests/ui/screens/verkrijgers/verkrijgeromgeving.h"
#include "ui/screens/verkrijgers/verkrijgersscherm.h"
#include "tests/support/wachttot.h"

namespace {

using namespace verkrijgerstest;
namespace V = returndata::TVerkrijgerRec;

// Setting up takes two steps: the constructor only makes the form and hands it to venster, and
// Start shows it and enters page 0. A test that needs acquirers fills its records between the two,
// since the list it checks is built on entering.
struct SchermOmgeving : Basis {
  std::unique_ptr<TfVerkrijgers> scherm;
  SchermOmgeving() {
    scherm.reset(MaakForm<TfVerkrijgers>());
    venster->ZetHuidigeSubForm(scherm.get());
  }
  void Start() {
    scherm->resize(1000, 700);
    scherm->InitSubForm(nullptr);
    scherm->StartOpPagina(0);
    QWidget* w = scherm->window();
    w->show();
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w);
    paginawandeling::Wacht();
    scherm->VerversTeksten();
  }
  ~SchermOmgeving() {
    // The window lets go of the form before the form is destroyed, so it is never left holding a
    // pointer to a dead subform.
    venster->ZetHuidigeSubForm(nullptr);
    scherm.reset();
  }
  std::vector<std::string> Regels() const {
    std::vector<std::string> r;
    for (int i = 0; i < scherm->BoxVerkrijgers()->count(); ++i)
      r.push_back(scherm->BoxVerkrijgers()->item(i)->text().toStdString());
    return r;
  }
};

// Runs once the next modal dialog is shown: notes its record and closes it.
struct DialoogWacht {
  // The value -1 is no list or record number, so it remains only when no dialog came up.
  int groep = -1, nummer = -1;
  std::string wie;
  bool gezien = false;
  ModaalWacht wacht;
  // Call this before the action that opens the dialog, because a modal dialog holds up the caller
  // until it closes. The Escape inside lets the test go on. The callback keeps this object and
  // hoofd by reference, so both must stay in place until it has run.
  void Plan(FakeHoofd& hoofd) {
    wacht = ZodraModaal<TErfVerkDlg>([this, &hoofd](TErfVerkDlg* dlg) {
      gezien = true;
      groep = hoofd.groep;
      nummer = hoofd.nummer;
      if (auto* l = dlg->findChild<QLabel*>("lblWieIsWie")) wie = l->text().toStdString();
      QTest::keyClick(dlg, Qt::Key_Escape);
    });
  }
};

TEST(VerkrijgersScherm, EnteringCompactsAndEnterOpensTheSelectedAcquirer) {
  SchermOmgeving o;
  o.R(0, 1).set(V::Naam, "A");
  o.R(0, 1).set(V::kgAchternaamVerk, "A");
  o.R(0, 3).set(V::Naam, "C");
  o.R(0, 3).set(V::kgAchternaamVerk, "C");
  o.Start();
  const auto regels = o.Regels();
  ASSERT_EQ(regels.size(), 3u);
  EXPECT_EQ(regels[1].substr(0, 6), "  2. C");
  EXPECT_EQ(regels[2], "  3. ");
  o.scherm->BoxVerkrijgers()->setFocus();
  // Rows count from 0 and records from 1, so row 1 must select number 2.
  o.scherm->BoxVerkrijgers()->setCurrentRow(1);
  EXPECT_EQ(o.hoofd.nummer, 2);
  DialoogWacht wacht;
  wacht.Plan(o.hoofd);
  QTest::keyClick(o.scherm->BoxVerkrijgers(), Qt::Key_Return);
  paginawandeling::Wacht();
  EXPECT_TRUE(wacht.gezien);
  EXPECT_EQ(wacht.groep, 0);
  EXPECT_EQ(wacht.nummer, 2);
  EXPECT_EQ(wacht.wie, "Verkrijger nr. 2 (C)");
  // After closing the line stays on the same acquirer.
  EXPECT_EQ(o.scherm->BoxVerkrijgers()->currentRow(), 1);
}

TEST(VerkrijgersScherm, NoSelectionOpensNothing) {
  SchermOmgeving o;
  o.Start();
  o.scherm->BoxVerkrijgers()->setCurrentRow(-1);
  DialoogWacht wacht;
  // The watcher is planned although no dialog is expected: gezien staying false is the proof.
  wacht.Plan(o.hoofd);
  o.scherm->BoxVerkrijgersDblClick();
  paginawandeling::Wacht();
  EXPECT_FALSE(wacht.gezien);
}

TEST(VerkrijgersScherm, TheNewLineOpensAnEmptyRecordThatBecomesAnAcquirer) {
  SchermOmgeving o;
  o.Start();
  ASSERT_EQ(o.Regels(), std::vector<std::string>{"  1. "});
  bool getypt = false;
  ModaalWacht wacht = ZodraModaal<TErfVerkDlg>([&](TErfVerkDlg* dlg) {
    dlg->activateWindow();
    (void)QTest::qWaitForWindowActive(dlg);
    paginawandeling::Wacht();
    QWidget* g = dlg->findChild<QWidget*>("kgAchternaamVerk");
    // Typing happens only if the cell takes the focus; getypt tells that failure apart from a name
    // that was typed but not stored.
    if (paginawandeling::FocusCel(g, 0, 0)) {
      paginawandeling::TypInCel(g, "Jansen", Qt::Key_Tab);
      getypt = true;
    }
    QTest::keyClick(dlg, Qt::Key_Escape);
  });
  o.scherm->BoxVerkrijgers()->setCurrentRow(0);
  o.scherm->BoxVerkrijgersDblClick();
  paginawandeling::Wacht();
  EXPECT_TRUE(getypt);
  // The surname cell was typed, yet Naam is read: the dialog must have filled the list name too,
  // and closing with Escape must have kept it.
  EXPECT_EQ(o.R(0, 1).get(V::Naam), "Jansen");
  const auto regels = o.Regels();
  ASSERT_EQ(regels.size(), 2u);
  EXPECT_EQ(regels[0].substr(0, 11), "  1. Jansen");
  EXPECT_EQ(regels[1], "  2. ");
}

}  // namespace
