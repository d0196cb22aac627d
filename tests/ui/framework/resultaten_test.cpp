/*
 * Checks the results window from the caller's list of strings to the printed page. The step from
 * list to display lines and the size calculation are tested as plain functions, without a window.
 * The other tests install a hook that receives the dialog while the show call runs; what the hook
 * reads goes into locals, which are judged once that call has returned. The hook and the text
 * printer stay set between calls, so a test that installs its own clears it again before its
 * locals go.
 */
#include "ui/framework/dialogs/resultaten.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <string>
#include <vector>

#include "foundation/texts.h"
#include "platform/messages.h"
#include "ui/controls/zylbutton.h"
#include "ui/controls/zylmemo.h"

namespace {

// A carriage return starts a new line, but a tab or line feed is dropped with nothing in its
// place: "tab\there\nlf" becomes "tabherelf". Byte 0x80 lies above the ASCII control characters
// and stays.
TEST(ResultatenRegels, CarriageReturnsSplitAndOtherControlCharactersVanish) {
  const std::vector<std::string> lijst = {"een\rtwee", "tab\there\nlf", "euro \x80 blijft", ""};
  // The empty second heading adds no line, while the empty entry at the end of the list keeps its
  // own.
  const std::vector<std::string> verwacht = {"Kop", "een", "twee", "tabherelf", "euro \x80 blijft", ""};
  EXPECT_EQ(bbResults::BouwRegels(lijst, "Kop", ""), verwacht);
  const std::vector<std::string> metKoppen = {"K1", "K2", "x"};
  EXPECT_EQ(bbResults::BouwRegels({"x"}, "K1", "K2"), metKoppen);
}

// The size only: the window is placed as every dialog is, centred on its
// owner, when it shows.
TEST(ResultatenMaat, SizedToTheTextWithinTheScreen) {
  struct Geval {
    const char* waarom;
    int tekstB, tekstH;
    bbResults::Maat verwacht;
  } gevallen[] = {
      // 8 + 4 + 16 + 2000 + 3 > 1920 - 80: the screen less 80
      {"one line of 2,000 pixels", 2000, 16, {1840, 200}},
      // 8 + 4 + 16 + 100 + 3 = 131 -> 400; 30 + 4 + 16 + 37 + 32 + 3 = 122 -> 200
      {"short list: at least 400 x 200", 100, 32, {400, 200}},
      // height 30 + 4 + 16 + 37 + 1000 + 3 = 1090 >= 1080 - 80: the screen less 80
      {"too high: the screen less 80", 500, 1000, {531, 1000}},
      // 8 + 4 + 16 + 1809 + 3 = 1840: as wide as the screen less 80 allows
      {"exactly the screen less 80", 1809, 16, {1840, 200}},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    bbResults::MaatInvoer in;
    // These stay the same for every row. The sums above also hold a fixed 3 that is no input: 8 +
    // 4 + 16 + 500 + 3 = 531 wide in the third row, where only the height is cut to the screen.
    in.randBreedte = 8;
    in.randHoogte = 30;
    in.frame = 4;
    in.vScroll = 16;
    in.hScrollPijl = 16;
    in.paneel = 37;
    in.tekstBreedte = g.tekstB;
    in.tekstHoogte = g.tekstH;
    in.schermBreedte = 1920;
    in.schermHoogte = 1080;
    const bbResults::Maat m = bbResults::BerekenMaat(in);
    EXPECT_EQ(m.width, g.verwacht.width);
    EXPECT_EQ(m.height, g.verwacht.height);
  }
}

TEST(ResultatenVenster, ShowsTheLinesReadOnlyUnderTheCallersTitle) {
  std::string titel;
  QString tekst;
  bool alleenLezen = false;
  QSize maat;
  bbResults::ZetToonHaak([&](TfrmResults& dlg) {
    titel = dlg.windowTitle().toStdString();
    tekst = dlg.Memo()->toPlainText();
    alleenLezen = dlg.Memo()->isReadOnly();
    maat = dlg.size();
  });
  // The carriage return makes two lines of the first entry, so the memo holds four with the
  // heading; toPlainText joins them with line feeds.
  bbResults::ToonResultatenMetKop({"a\rb", "c"}, "Opstartresultaten", "Kop", "");
  bbResults::ZetToonHaak(nullptr);
  EXPECT_EQ(titel, "Opstartresultaten");
  EXPECT_EQ(tekst, QStringLiteral("Kop\na\nb\nc"));
  EXPECT_TRUE(alleenLezen);
  // Only the lower bounds are tested, as the exact size depends on the font's measurements.
  EXPECT_GE(maat.width(), 400);
  EXPECT_GE(maat.height(), 200);
}

// A text printer that keeps what it was given.
class OpnamePrinter : public StrTypes::TekstPrinter {
 public:
  std::string font;
  int punten = 0;
  std::vector<std::string> regels;
  bool gesloten = false;
  void Open(const std::string& f, int p) override {
    font = f;
    punten = p;
  }
  void Regel(const std::string& r) override { regels.push_back(r); }
  // Kept among the lines, so that an unexpected page break makes the comparison of the printed
  // lines fail.
  void NieuwePagina() override { regels.push_back("<pagina>"); }
  void Sluit() override { gesloten = true; }
};

TEST(ResultatenVenster, PrintsTheMemosLinesAsPlainTextAndCopies) {
  OpnamePrinter printer;
  // The address of a local: it must be taken back before this test returns, or a later print would
  // reach a printer that is gone.
  StrTypes::ZetTekstPrinter(&printer);
  platform::ScopedRecordingMessages berichten;
  std::vector<std::string> objecten;
  bbResults::ZetToonHaak([&](TfrmResults& dlg) {
    // The braces need one element type, so the pointers to different widgets are cast to QObject
    // first.
    for (QObject* o : {static_cast<QObject*>(dlg.Memo()), static_cast<QObject*>(dlg.OkKnop()),
                       static_cast<QObject*>(dlg.PrintKnop()), static_cast<QObject*>(dlg.KopieerKnop())})
      objecten.push_back(o->objectName().toStdString());
    EXPECT_EQ(dlg.OkKnop()->Kind(), bkOK);
    EXPECT_EQ(dlg.KopieerKnop()->Caption(), "Kopi\xEBren naar klembord");
    // click() runs the connected slots before it returns, so the printer has its lines by the time
    // the hook ends.
    dlg.PrintKnop()->click();
  });
  bbResults::ToonResultaten({"eerste", "euro \x80 blijft", "", "laatste"}, "Lijst");
  bbResults::ZetToonHaak(nullptr);
  StrTypes::ZetTekstPrinter(nullptr);
  EXPECT_EQ(objecten, (std::vector<std::string>{"mResults", "ZylBitBtn1", "bbPrinten", "bbKopieeren"}));
  EXPECT_EQ(printer.font, "Courier New");
  EXPECT_EQ(printer.punten, 8);
  // The empty line is printed too and byte 0x80 arrives unchanged, with no page break in between.
  EXPECT_EQ(printer.regels, (std::vector<std::string>{"eerste", "euro \x80 blijft", "", "laatste"}));
  EXPECT_TRUE(printer.gesloten);
  EXPECT_TRUE(berichten.service.calls().empty());
}

// Calls the print method directly, with no printer set: exactly one message must result, where the
// successful print above gives none.
TEST(ResultatenVenster, PrintingWithoutAPrinterReportsIt) {
  StrTypes::ZetTekstPrinter(nullptr);
  platform::ScopedRecordingMessages berichten;
  bbResults::ZetToonHaak([](TfrmResults& dlg) { dlg.Afdrukken(); });
  bbResults::ToonResultaten({"regel"}, "Lijst");
  bbResults::ZetToonHaak(nullptr);
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_NE(berichten.service.calls()[0].text.find("Er is geen printer beschikbaar."), std::string::npos);
}

TEST(ResultatenVenster, AFileThatCannotBeReadFailsToTheCaller) {
  EXPECT_ANY_THROW(bbResults::ToonBestand("/bestaat/niet/resultaten.txt", "Bestand"));
}

}  // namespace

namespace {

// Where the character at 'kolom' of line 'regel' stands in the list, as
// the user sees it.
int KolomX(const QPlainTextEdit& memo, int regel, int kolom) {
  // Blocks count from 0, one for each line of the list.
  QTextCursor c(memo.document()->findBlockByNumber(regel));
  // Cursor positions count through the whole document, hence the block's start plus the column.
  // The column must lie within the line, or the cursor ends up in a later one.
  c.setPosition(c.position() + kolom);
  return memo.cursorRect(c).x();
}

}  // namespace

// The queue's list pads its fields with blanks: each field starts under its
// heading only in a fixed-pitch font.
TEST(ResultatenVenster, ColumnsPaddedWithBlanksLineUpUnderTheirHeadings) {
  const std::vector<std::string> regels = {
      "Soort       Naam                      Fisc.Nr    Run  Datum      ",
      "-----------------------------------------------------------------",
      "Erfbelast.  W. van Dijk-Mulder        123456782  1    15-12-2026  Ok",
      "Erfbelast.  IIII                      111111110  12   01-02-2026  Ok",
  };
  bool vastePitch = false;
  std::vector<std::vector<int>> x;
  bbResults::ZetToonHaak([&](TfrmResults& dlg) {
    dlg.show();
    // If the window never appears, x stays empty and the size check after the call fails, so a
    // skipped measurement can't pass.
    if (!QTest::qWaitForWindowExposed(&dlg)) return;
    // QFontInfo describes the font really in use, so a proportional substitute for a missing font
    // is noticed.
    vastePitch = QFontInfo(dlg.Memo()->font()).fixedPitch();
    for (int r : {0, 2, 3}) {
      std::vector<int> starts;
      // The columns at which Soort, Naam, Fisc.Nr, Run and Datum start in the heading.
      for (int kolom : {0, 12, 38, 49, 54}) starts.push_back(KolomX(*dlg.Memo(), r, kolom));
      x.push_back(starts);
    }
  });
  bbResults::ToonResultaten(regels, "Voor verzending gereedstaande aangiften");
  bbResults::ZetToonHaak(nullptr);
  EXPECT_TRUE(vastePitch);
  ASSERT_EQ(x.size(), 3u);
  EXPECT_EQ(x[1], x[0]) << "a field of the first record does not start under its heading";
  EXPECT_EQ(x[2], x[0]) << "a field of the second record does not start under its heading";
}
