// The plain search over the table of contents.
#include "ui/framework/dialogs/zoekdialoog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "platform/messages.h"
#include "tests/support/wachttot.h"
#include "ui/controls/varlist.h"
#include "tests/ui/framework/fakes/fakecontrols.h"

namespace {

// Drives a plain search dialog through its widgets: text goes into SearchKey1, the list refills on
// a timer, and the chosen entry comes back in a TzoekenRec. The fixture owns the entries, the list
// of pointers to them and the record, whose address it hands over before the first show. After
// typing, a test calls Getoond to wait for the refill before it looks at rows or buttons.
TTocRec Rec(const char* tekst, const char* tekst2, const char* pagina) {
  TTocRec r;
  r.Tekst = tekst;
  r.Tekst2 = tekst2;
  r.PaginaTekst = pagina;
  return r;
}

class ZoekDialoogTest : public ::testing::Test {
 protected:
  fakes::Omgeving omgeving;
  platform::RecordingMessageService meldingen;
  TTocRec a = Rec("Overledene", "", "Personalia");
  TTocRec b = Rec("Woning", "Eigen woning", "Bezit");
  TTocRec c = Rec("Erfgenamen", "", "Verkrijgers");
  TTocList lijst{&a, &b, &c};
  TzoekenRec rec;
  std::unique_ptr<TdlgZoeken> d;

  void SetUp() override {
    platform::setMessageService(&meldingen);
    rec.TocLijst = &lijst;
    rec.Zoektekst = "vorige";
    d.reset(MaakForm<TdlgZoeken>(nullptr));
    // The framework hands the record over on the first show.
    d->ZetStartParameter(reinterpret_cast<std::intptr_t>(&rec));
    d->show();
  }
  // The dialog goes first, while its record and the message service still exist; the service
  // pointer is then cleared because meldingen dies with the fixture.
  void TearDown() override {
    d.reset();
    platform::setMessageService(nullptr);
  }
  // The list as it shows once the dialog has taken in the text just typed
  // (it refills the list on its own timer).
  std::vector<std::string> Getoond() {
    // The spy is attached after the text was set, so this relies on the refill coming later; a
    // reset inside setText would be missed and the wait would fail.
    QSignalSpy gevuld(d->ZylListBox1->model(), &QAbstractItemModel::modelReset);
    EXPECT_TRUE(WachtTot([&] { return !gevuld.isEmpty(); })) << "the list was never refilled";
    std::vector<std::string> uit;
    for (int i = 0; i < d->ZylListBox1->count(); ++i)
      uit.push_back(d->ZylListBox1->item(i)->text().toStdString());
    return uit;
  }
};

TEST_F(ZoekDialoogTest, EveryWordInAnyOfTheThreeTexts) {
  EXPECT_EQ(d->SearchKey1->text(), "vorige");
  EXPECT_EQ(d->SearchKey1->selectedText(), "vorige");
  // Entry b matches across fields, whatever the case or the double space: WONING is in Tekst,
  // bezit only in PaginaTekst.
  d->SearchKey1->setText("WONING  bezit");
  EXPECT_EQ(Getoond(), (std::vector<std::string>{"Eigen woning"}));  // Tekst2 shown
  EXPECT_EQ(rec.Zoektekst, "WONING  bezit");
  EXPECT_TRUE(d->bbOk->isEnabled());
  d->SearchKey1->setText("e");
  EXPECT_EQ(Getoond(), (std::vector<std::string>{"Overledene", "Eigen woning", "Erfgenamen"}));
  d->SearchKey1->setText("nergens");
  EXPECT_TRUE(Getoond().empty());
  EXPECT_FALSE(d->bbOk->isEnabled());
}

TEST_F(ZoekDialoogTest, OkGivesTheChosenEntry) {
  d->SearchKey1->setText("erf");
  ASSERT_EQ(Getoond().size(), 1u);
  d->bbOk->click();  // nothing selected: nothing happens
  EXPECT_EQ(rec.Gevonden, nullptr);
  d->ZylListBox1->setCurrentRow(0);
  d->bbOk->click();
  EXPECT_EQ(rec.Gevonden, &c);
  // c stands third in lijst, so 0 is not its place there but matches its row in the filtered list.
  EXPECT_EQ(rec.Index, 0);
}

TEST_F(ZoekDialoogTest, TheDownArrowMovesOnToTheListAndTheSearchLineIsBound) {
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
  d->SearchKey1->setFocus();
  QTest::keyPress(d->SearchKey1, Qt::Key_Down);
  EXPECT_TRUE(d->SearchKey1->hasFocus());  // on the release, not the press
  QTest::keyRelease(d->SearchKey1, Qt::Key_Down);
  EXPECT_TRUE(d->ZylListBox1->hasFocus());

  // Varlijst is shared, so it is emptied first to count only what HerkoppelControls adds, and
  // afterwards to drop the entries for this dialog's widgets.
  wtAlg32::Varlijst->MaakLeeg();
  d->HerkoppelControls();
  ASSERT_EQ(wtAlg32::Varlijst->Count(), 2);
  EXPECT_EQ(wtAlg32::Varlijst->GetItem(1)->widget, d->SearchKey1);
  wtAlg32::Varlijst->MaakLeeg();
}

}  // namespace
