// A date that does not exist in "Geboortedatum", refused with the program's
// own message box and its OK clicked, as a user meets it: a click into the
// refused field lets the user put it right; leaving it for another field
// refuses it once.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/qt/qtmessages.h"
#include "returndata/records/persons.h"
#include "tests/support/echteberichten.h"
#include "tests/ui/screens/personalia/personaliaomgeving.h"
#include "ui/controls/grid/kolomgrid.h"

namespace geweigerdedatum {

using personaliatest::Omgeving;
namespace P = returndata::TPersoonRec;

struct GeweigerdeDatum : ::testing::Test {
  Omgeving o;
  EchteBerichten berichten;
  GeweigerdeDatum() {
    platform::setMessageService(&berichten);
    // The currency marker on the page is as small as the program's.
    o.hoofd.indicator->resize(16, 16);
  }
  ~GeweigerdeDatum() override { platform::setMessageService(&o.berichten.service); }

  TKolomGrid* Grid(const char* id) { return o.Control<TKolomGrid>(id); }
  // A click where the user sees the field's cell, handed to the window as
  // the window system hands it (the widget under the pointer gets it, the
  // cell's editor when it shows).
  void Klik(const char* id) {
    TKolomGrid* g = Grid(id);
    ASSERT_NE(g, nullptr) << id;
    QWidget* venster = g->window();
    const QPoint plek = g->viewport()->mapTo(venster, g->CellRect(0, g->FixedRows()).center());
    QTest::mouseClick(venster->windowHandle(), Qt::LeftButton, {}, plek);
    paginawandeling::Wacht();
  }
  bool InVeld(const char* id) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == Grid(id) || Grid(id)->isAncestorOf(f));
  }
  std::string Geboortedatum() const {
    return returndata::aangifte().Persoon(returndata::PersoonNr::Overledene).get(P::Geboortedatum);
  }
};

const char* const kDatum = "kgGebDatOverl";
const char* const kAchternaam = "kgAchternaamOverl";

TEST_F(GeweigerdeDatum, AClickIntoTheRefusedFieldLetsTheUserPutItRight) {
  Klik(kDatum);
  ASSERT_TRUE(InVeld(kDatum));
  QTest::keyClicks(QApplication::focusWidget(), "31132021");
  // Another field: the date is refused, once, and the field takes the
  // focus back.
  Klik(kAchternaam);
  ASSERT_EQ(berichten.teksten.size(), 1u);
  EXPECT_NE(berichten.teksten[0].find("datum"), std::string::npos) << berichten.teksten[0];
  EXPECT_TRUE(InVeld(kDatum));
  EXPECT_EQ(Geboortedatum(), "");
  // A click into the refused field itself: no refusal, the user types.
  for (int keer = 0; keer < 2; ++keer) {
    Klik(kDatum);
    EXPECT_EQ(berichten.teksten.size(), 1u);
    EXPECT_TRUE(InVeld(kDatum));
  }
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text().remove(QLatin1Char('/')).toStdString(), "31132021");
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_Delete);
  QTest::keyClicks(editor, "31122020");
  // Now it may be left.
  Klik(kAchternaam);
  EXPECT_EQ(berichten.teksten.size(), 1u);
  EXPECT_EQ(Geboortedatum(), "31122020");
  EXPECT_TRUE(InVeld(kAchternaam));
}

// Still refused: a second click elsewhere refuses it once more, one box
// per click.
TEST_F(GeweigerdeDatum, EachClickIntoAnotherFieldRefusesItOnce) {
  Klik(kDatum);
  QTest::keyClicks(QApplication::focusWidget(), "31132021");
  Klik(kAchternaam);
  EXPECT_EQ(berichten.teksten.size(), 1u);
  Klik(kDatum);
  Klik("kgVoorlettersOverl");
  EXPECT_EQ(berichten.teksten.size(), 2u);
  EXPECT_TRUE(InVeld(kDatum));
  EXPECT_EQ(Geboortedatum(), "");
}

}  // namespace geweigerdedatum
