// The printer side of list printing, written into a PDF file.
#include <gtest/gtest.h>

#include <QFile>
#include <QPdfDocument>
#include <string>

#include "foundation/gui/printstrings_qt.h"
#include "platform/messages.h"
#include "tempdir.h"

using namespace StrTypes;

TEST(QtTekstPrinter, FormFeedStartsANewPage) {
  TempDir dir;
  const std::string pad = dir.file("lijst.pdf");
  QtTekstPrinter printer(pad);
  ZetTekstPrinter(&printer);
  platform::ScopedRecordingMessages fake;
  // The line "~~~" stands for the form feed: one break among three strings gives two pages.
  const bool ok = PrintStrings({"eerste regel", "~~~", "derde regel"});
  // Taken back before the ASSERT, which leaves the test at once: the printer is a local and the
  // setting would outlive it.
  ZetTekstPrinter(nullptr);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(fake.service.calls().empty());
  QPdfDocument doc;
  ASSERT_EQ(doc.load(QString::fromStdString(pad)), QPdfDocument::Error::None);
  EXPECT_EQ(doc.pageCount(), 2);
  EXPECT_TRUE(doc.getAllText(0).text().contains("eerste regel"));
  EXPECT_TRUE(doc.getAllText(1).text().contains("derde regel"));
}

TEST(QtTekstPrinter, LongListsRunOverPages) {
  TempDir dir;
  const std::string pad = dir.file("lang.pdf");
  QtTekstPrinter printer(pad);
  printer.Open("Courier New", 8);
  for (int i = 0; i < 300; ++i) printer.Regel("regel " + std::to_string(i));
  // Asked while the document is still open; 300 lines at 8 points do not fit on one page.
  EXPECT_GT(printer.Paginas(), 1);
  printer.Sluit();
  EXPECT_TRUE(QFile::exists(QString::fromStdString(pad)));
}

TEST(QtTekstPrinter, UnwritableTargetIsReported) {
  QtTekstPrinter printer("/nonexistent-folder/x/lijst.pdf");
  ZetTekstPrinter(&printer);
  platform::ScopedRecordingMessages fake;
  const bool ok = PrintStrings({"a"});
  ZetTekstPrinter(nullptr);
  EXPECT_FALSE(ok);
  ASSERT_EQ(fake.service.calls().size(), 1u);
  // rfind from position 0 matches only at the very start, so the cause that follows the heading
  // may vary.
  EXPECT_EQ(fake.service.calls()[0].text.rfind("De lijst kon niet worden afgedrukt:\r\n", 0), 0u);
}
