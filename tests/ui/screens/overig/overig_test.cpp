// The other-questions screen by real keys: the page walker over its five
// pages, the check boxes, the paste over lines, the fictitious acquisition
// ticked on entering, and the screen's place as the last of the return.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>

#include "returndata/records/acquirer.h"
#include "tests/ui/screens/totalen/schermenhoofd.h"
#include "ui/controls/zylcheckbox.h"
#include "ui/screens/overig/regelsplakken.h"

namespace {

using schermentest::Omgeving;
using schermentest::Wacht;
using ::testing::Contains;
using ::testing::IsEmpty;
namespace K = returndata::Keuze;

// Ties the name TekstRegels to the return's raw text bytes. Blocks count from 1 and hold 18 lines
// of 80 bytes, so block 1 starts at byte 0, block 2 at 1440 and block 3 at 2880.
void RegistreerBlokken() {
  paginawandeling::RegistreerBlok("TekstRegels", [](returndata::ReturnData& rd, int b) {
    return rd.AangifteTekstRegels.data() + 1440 * (b - 1);
  });
}

std::vector<paginawandeling::TsvRij> Tabel() {
  return paginawandeling::LeesTsv(std::string(boedixSourceDir()) + "/tests/ui/screens/overig/data/overig.tsv");
}

TfOverig* Overig(const Omgeving& o) { return o.hoofd->Overig(); }

// Walks the screen by the rows of the table and compares what was stored in the return. The block
// is registered first, so that the walk can find the bytes of the text lines by name.
TEST(OverigWandeling, EveryCellOfTheFivePagesStoresAtItsOwnOffset) {
  RegistreerBlokken();
  const auto rijen = Tabel();
  Omgeving o("Overig");
  ASSERT_EQ(o.hoofd->Huidig(), "Overig");
  const auto verslag = paginawandeling::Wandel(*Overig(o), o.rd, rijen);
  EXPECT_THAT(verslag.fouten, IsEmpty());
  EXPECT_EQ(verslag.bereiktePaginas, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_THAT(verslag.uitgeschakeld, IsEmpty());
  // An empty error list would not show a cell that the walk passed over, so each cell of the table
  // must also be among those typed into.
  for (const auto& c : paginawandeling::Cellen(rijen))
    EXPECT_TRUE(verslag.getypt.count(c.Naam())) << c.Naam() << " was never typed into";
  // The text lines lie 80 bytes apart: line 18 of block 1 ends before block 2.
  EXPECT_EQ(o.rd.AangifteTekstRegels.data()[1440], 0);
}

// Three times Page Down leads from page 0 to page 3, where the box stands. The first space stores
// "j", the second empties the field again.
TEST(OverigVakjes, ACheckBoxStoresJOrNothing) {
  Omgeving o("Overig");
  o.Toets(Qt::Key_PageDown);
  o.Toets(Qt::Key_PageDown);
  o.Toets(Qt::Key_PageDown);
  ASSERT_EQ(o.Scherm()->HuidigePagina(), 3);
  auto* vak = o.Control<TZylCheckBox>("ecbTurboverdeling");
  ASSERT_NE(vak, nullptr);
  vak->setFocus();
  Wacht();
  QTest::keyClick(vak, Qt::Key_Space);
  Wacht();
  EXPECT_EQ(o.rd.AangifteKeuzes.get(K::Turboverdeling), "j");
  QTest::keyClick(vak, Qt::Key_Space);
  Wacht();
  EXPECT_EQ(o.rd.AangifteKeuzes.get(K::Turboverdeling), "");
  EXPECT_EQ(o.rd.AangifteKeuzes.ptr(K::Turboverdeling)[0], 0);  // the length byte: nothing stored
}

// ---- The paste over lines (no widgets) ----

overig::TBlokRegels Leeg() { return {}; }

// Joins lines van to tot, counted from 1 and both included, without a separator: a blank dropped
// or added at a break then shows as a difference from the pasted text.
std::string Samen(const overig::TBlokRegels& r, int van, int tot) {
  std::string s;
  for (int n = van; n <= tot; ++n) s += r[static_cast<std::size_t>(n - 1)];
  return s;
}

// 200 characters of words of 4 to 9 letters.
std::string Woorden200() {
  const char* const woorden[] = {"erfenis", "aangifte", "notaris", "woning", "legaat", "partner", "kinderen"};
  std::string s;
  // One round of the seven words with their blanks is 56 characters. Three rounds give 168 and the
  // next four words 32 more, so the loop stops at exactly 200, on the blank after "woning".
  for (int i = 0; s.size() < 200; ++i) s += std::string(woorden[i % 7]) + " ";
  return s.substr(0, 200);
}

TEST(OverigPlakken, AnEmptyBlockTakesTheTextFromLine1AtWordBoundaries) {
  const std::string tekst = Woorden200();
  const auto u = overig::PlakOverRegels(Leeg(), tekst);
  EXPECT_EQ(u.eersteRegel, 1);
  // At 70 characters a line, 200 need at least three lines. Breaking at blanks leaves lines short:
  // whole words with their blanks fill 64, 65 and 64, which leaves 7 for a fourth.
  EXPECT_GE(u.laatsteRegel, 3);
  EXPECT_LE(u.laatsteRegel, 4);
  EXPECT_FALSE(u.restOver);
  EXPECT_EQ(Samen(u.regels, 1, u.laatsteRegel), tekst);  // nothing lost
  for (int n = 1; n <= u.laatsteRegel; ++n) {
    const std::string& r = u.regels[static_cast<std::size_t>(n - 1)];
    EXPECT_LE(r.size(), 70u);
    // The blank at a break stays at the end of the line it closes. The last line is exempt, since
    // it ends where the text ends.
    if (n < u.laatsteRegel) { EXPECT_EQ(r.back(), ' ') << "line " << n << " broken inside a word"; }
  }
}

TEST(OverigPlakken, TheTextFollowsTheLastFilledLine) {
  overig::TBlokRegels r = Leeg();
  r[0] = "eerste";
  r[4] = "vijfde";  // line 3 stays empty: only what follows the last filled line is written
  const auto u = overig::PlakOverRegels(r, "nieuw");
  EXPECT_EQ(u.eersteRegel, 6);
  EXPECT_EQ(u.regels[5], "nieuw");
  EXPECT_EQ(u.regels[2], "");
  EXPECT_EQ(u.regels[0], "eerste");
}

TEST(OverigPlakken, Cases) {
  struct Geval {
    const char* naam;
    int gevuld;  // lines 1..gevuld filled beforehand
    std::string tekst;
    std::vector<std::string> nieuw;  // the lines written, from gevuld + 1
    // Whether text was left over that found no line.
    bool rest;
  };
  const Geval gevallen[] = {
      {"75 characters without a blank", 0, std::string(75, 'x'), {std::string(70, 'x'), std::string(5, 'x')}, false},
      {"a line break", 0, "abc\r\ndef", {"abc", "def"}, false},
      {"a bare line feed", 0, "abc\ndef", {"abc", "def"}, false},
      {"an empty line between", 0, "abc\r\n\r\ndef", {"abc", "", "def"}, false},
      {"line 17 filled", 17, "abc", {}, true},
      {"line 16 filled", 16, "abc def", {"abc def"}, false},
      {"more than line 17 takes", 15, std::string(150, 'y'), {std::string(70, 'y'), std::string(70, 'y')}, true},
      {"a trailing line break", 0, "abc\r\n", {"abc"}, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    overig::TBlokRegels r = Leeg();
    for (int n = 1; n <= g.gevuld; ++n) r[static_cast<std::size_t>(n - 1)] = "regel " + std::to_string(n);
    r[17] = "regel 18";
    const auto u = overig::PlakOverRegels(r, g.tekst);
    for (std::size_t i = 0; i < g.nieuw.size(); ++i)
      EXPECT_EQ(u.regels[static_cast<std::size_t>(g.gevuld) + i], g.nieuw[i]) << "line " << g.gevuld + 1 + i;
    for (std::size_t n = static_cast<std::size_t>(g.gevuld) + g.nieuw.size(); n < 17; ++n) EXPECT_EQ(u.regels[n], "");
    for (int n = 1; n <= g.gevuld; ++n) EXPECT_EQ(u.regels[static_cast<std::size_t>(n - 1)], r[static_cast<std::size_t>(n - 1)]);
    EXPECT_EQ(u.regels[17], "regel 18");  // line 18 is never filled
    EXPECT_EQ(u.restOver, g.rest);
  }
}

// The block follows the page shown: page 1 pastes into block 1 and page 2 into block 3, each from
// its own button.
TEST(OverigPlakken, TheButtonPastesTheClipboardIntoThePagesBlock) {
  Omgeving o("Overig");
  QGuiApplication::clipboard()->setText(QString::fromLatin1("abc\r\ndef"));
  // Page 0 has no block: nothing changes.
  Overig(o)->ebPlakkenMeerdereRegelsClick();
  EXPECT_EQ(o.rd.AangifteTekstRegels.get(1, 1), "");
  o.Toets(Qt::Key_PageDown);
  ASSERT_EQ(o.Scherm()->HuidigePagina(), 1);
  o.Control<QToolButton>("ebPlakkenMeerdereRegels")->click();
  Wacht();
  EXPECT_EQ(o.rd.AangifteTekstRegels.get(1, 1), "abc");
  EXPECT_EQ(o.rd.AangifteTekstRegels.get(1, 2), "def");
  EXPECT_EQ(o.rd.AangifteTekstRegels.get(3, 1), "");
  o.Toets(Qt::Key_PageDown);
  ASSERT_EQ(o.Scherm()->HuidigePagina(), 2);
  QGuiApplication::clipboard()->setText(QString::fromUtf8("fideï-commis"));
  o.Control<QToolButton>("ebPlakkenMeerdereRegels2")->click();
  Wacht();
  // The one byte EF stands for the ï. The hyphen ends the hex escape, as it is no hex digit.
  EXPECT_EQ(o.rd.AangifteTekstRegels.get(3, 1), "fide\xEF-commis");  // Windows-1252
  EXPECT_THAT(o.Meldingen(), IsEmpty());
}

TEST(OverigPlakken, TextThatDoesNotFitIsReported) {
  Omgeving o("Overig", [](returndata::ReturnData& rd) {
    for (int n = 1; n <= 17; ++n) rd.AangifteTekstRegels.set(1, n, "vol");
  });
  o.Toets(Qt::Key_PageDown);
  Overig(o)->PlakTekst("nog meer");
  EXPECT_EQ(o.rd.AangifteTekstRegels.get(1, 18), "");
  EXPECT_EQ(o.rd.AangifteTekstRegels.get(1, 17), "vol");
  EXPECT_THAT(o.Meldingen(), Contains(overig::kNietAllesGeplakt));
}

// Only a value above zero ticks the box: 1 and 5 do, 0 and -4 do not. The acquirer may be in
// either group, and as far on as number 199.
TEST(OverigStart, AGiftOnPaperFictionOfAnAcquirerTicksTheFictitiousAcquisition) {
  const struct {
    int groep;
    int nummer;
    std::int32_t f3;
    const char* verwacht;
  } gevallen[] = {{0, 1, 1, "j"}, {1, 199, 5, "j"}, {0, 3, 0, ""}, {0, 3, -4, ""}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::to_string(g.groep) + "/" + std::to_string(g.nummer) + ": " + std::to_string(g.f3));
    Omgeving o("Personalia", [&](returndata::ReturnData& rd) {
      rd.Verkrijger(g.groep, g.nummer).set(returndata::TVerkrijgerRec::SchenkingOpPapierF3, g.f3);
    });
    // The return opens on another screen, so the field is still empty here and the tick can only
    // come from entering Overig.
    EXPECT_EQ(o.rd.AangifteKeuzes.get(K::FictieveVerkrijging), "");
    o.hoofd->StartSubForm("Overig", "", 0);
    Wacht();
    EXPECT_EQ(o.rd.AangifteKeuzes.get(K::FictieveVerkrijging), g.verwacht);
  }
}

// This test gives no acquirer a fiction, so entering has no ground to set the tick: the "j" found
// afterwards is the one stored before.
TEST(OverigStart, TheTickIsNeverClearedOnEntering) {
  Omgeving o("Personalia", [](returndata::ReturnData& rd) { rd.AangifteKeuzes.set(K::FictieveVerkrijging, "j"); });
  o.hoofd->StartSubForm("Overig", "", 0);
  Wacht();
  EXPECT_EQ(o.rd.AangifteKeuzes.get(K::FictieveVerkrijging), "j");
}

TEST(OverigNavigatie, TheListOfAnnexesIsTheReturnsLastPage) {
  Omgeving o("Overig");
  std::string laatste;
  // Entries without a path are passed over, so laatste ends as the path of the last entry that has
  // one.
  for (const TTocRec* r : o.hoofd->Toc())
    if (!r->Pad.empty()) laatste = r->Pad;
  EXPECT_EQ(laatste, "\\Overig\\Lijst van bijlagen");
  // Four presses reach page 4, the last. The other two must change nothing: no next screen and no
  // return to page 0.
  for (int i = 0; i < 6; ++i) o.Toets(Qt::Key_PageDown);
  EXPECT_EQ(o.hoofd->Huidig(), "Overig");
  EXPECT_EQ(o.Scherm()->HuidigePagina(), 4);
  EXPECT_EQ(PaginaTitel, "Vraag 14: Overig vruchtgebruik, fide\xEF-commis e.d.");
  o.Toets(Qt::Key_PageUp);
  EXPECT_EQ(o.Scherm()->HuidigePagina(), 3);
}

}  // namespace
