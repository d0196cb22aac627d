/*
 * Checks the desktop services and the printing of a window's picture as far as they go without a
 * desktop or paper. Filter texts are turned into Qt's form, targets are refused before they are
 * handed on, and the place on the page is plain arithmetic. The question before printing is caught
 * by a recording message service.
 */
#include <gtest/gtest.h>

#include <QPrinter>
#include <QWidget>

#include "foundation/gui/afdrukscherm.h"
#include "foundation/gui/qtsysteemdiensten.h"
#include "platform/messages.h"

namespace {

TEST(QtSysteemDienstenTest, FilterTextBecomesAQtNameFilter) {
  // The text is pairs of label and pattern. A label that already shows its pattern keeps it,
  // another gets it added, and pairs are joined by ";;".
  EXPECT_EQ(wtAlg32::QtBestandsFilter("Aangiften (*.E21A) |*.E21A"), QStringLiteral("Aangiften (*.E21A)"));
  EXPECT_EQ(wtAlg32::QtBestandsFilter("Kantoorbestand|Kant2021"), QStringLiteral("Kantoorbestand (Kant2021)"));
  EXPECT_EQ(wtAlg32::QtBestandsFilter("A (*.a)|*.a|B|*.b"), QStringLiteral("A (*.a);;B (*.b)"));
}

TEST(QtSysteemDienstenTest, RefusesWhatWasNotChecked) {
  wtAlg32::QtSysteemDiensten d;
  // Never reaches the desktop: wrong schemes, or a file that is not a safe document.
  EXPECT_FALSE(d.open("file:///bin/sh", wtAlg32::OpenDoel::Adres));
  EXPECT_FALSE(d.open("javascript:alert(1)", wtAlg32::OpenDoel::Adres));
  EXPECT_FALSE(d.open("/bin/sh", wtAlg32::OpenDoel::Bestand));
  EXPECT_FALSE(d.open("https://example.nl", wtAlg32::OpenDoel::Geweigerd));
}

TEST(AfdrukSchermTest, ImageFillsThePageWidthOrHeight) {
  // The smaller scale wins: 4000 / 800 = 5 against 6000 / 600 = 10, so 4000x3000.
  EXPECT_EQ(wtAlg32::AfdrukSchermDoel(QSize(800, 600), QSize(4000, 6000)), QRect(0, 0, 4000, 3000));
  EXPECT_EQ(wtAlg32::AfdrukSchermDoel(QSize(800, 600), QSize(6000, 4000)), QRect(0, 0, 5333, 4000));
  EXPECT_EQ(wtAlg32::AfdrukSchermDoel(QSize(0, 600), QSize(6000, 4000)), QRect());
}

TEST(AfdrukSchermTest, AsksFirstAndPrintsNothingOnCancel) {
  platform::ScopedRecordingMessages fake;
  // Set beforehand, because the question is asked inside the call.
  fake.service.answer(platform::mrCancel);
  QWidget venster;
  venster.resize(200, 100);
  QPrinter printer;
  printer.setPrinterName(QStringLiteral("Kantoorprinter"));
  wtAlg32::AfdrukScherm(&venster, printer);
  auto calls = fake.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  // Without a printer of that name on this system Qt keeps its own.
  EXPECT_EQ(calls[0].text, "Afdruk scherm naar " + printer.printerName().toStdString() + "?");
  EXPECT_EQ(calls[0].buttons, platform::mbOKCancel);
  EXPECT_EQ(calls[0].kind, platform::MsgKind::Confirmation);
}

}  // namespace
