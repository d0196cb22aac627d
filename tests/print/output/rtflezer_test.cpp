// The rich-text reader: the writer's documents, the forms other word
// processors use for the same things, and a table of broken files.
#include <gtest/gtest.h>

#include <string>

#include "platform/codec1252.h"
#include "print/output/rtflezer.h"
#include "rtfgoldens.h"

namespace {

// Joins the runs of one paragraph. A page-number field gives "#" in place of its stored text, so a
// field can be told from a digit typed in the text.
std::string Tekst(const TRtfAlinea& a) {
  std::string t;
  for (const TRtfStuk& s : a.Stukken) t += s.PaginaVeld ? "#" : s.Tekst;
  return t;
}

TEST(RtfLezer, TheWritersDocument) {
  const TRtfDocument d = LeesRtf(rtfgoldens::kDocument);
  EXPECT_EQ(d.Fonts, (std::vector<std::string>{"Arial", "MS Sans Serif", "Courier New",
                                               "Times New Roman"}));
  // Four colours are defined, but the table opens with an empty entry 0 for the automatic colour.
  // That makes five entries, and the 224 grey sits at 3, the number the shading uses.
  ASSERT_EQ(d.Kleuren.size(), 5u);
  EXPECT_EQ(d.Kleuren[3], (TRtfKleur{224, 224, 224}));
  // Sizes are in twips, 1440 to the inch, so 11909 is about 8.27 inch. The top margin of 1140 is 4
  // lines x 230 + 220.
  EXPECT_EQ(d.PapierBreedte, 11909);
  EXPECT_EQ(d.PapierHoogte, 16834);
  EXPECT_EQ(d.MargeLinks, 810);
  EXPECT_EQ(d.MargeRechts, 810);
  EXPECT_EQ(d.MargeBoven, 1140);
  EXPECT_EQ(d.MargeOnder, 220);
  EXPECT_FALSE(d.Liggend);

  // ASSERT, since the checks below index up to Alineas[6]. The page break adds no paragraph of its
  // own; it only marks the one after it.
  ASSERT_EQ(d.Alineas.size(), 7u);
  // Escaped braces, backslash and the e acute (0xE9) come back as text.
  EXPECT_EQ(Tekst(d.Alineas[0]), platform::W("Naam\tJan {de} V\\ries é"));
  // Column 19 x 120 twips = 2280.
  EXPECT_EQ(d.Alineas[0].Tabs, (std::vector<TRtfTab>{{2280, TRtfTabSoort::Links}}));
  EXPECT_EQ(d.Alineas[0].Stukken[0].Opmaak.HalvePunten, 20);
  EXPECT_EQ(Tekst(d.Alineas[1]), "");
  // The small empty line: one blank at 3 points.
  ASSERT_EQ(d.Alineas[2].Stukken.size(), 1u);
  EXPECT_EQ(d.Alineas[2].Stukken[0].Opmaak.HalvePunten, 6);
  // The shaded amount: background colour 3 from \highlight3\cb3.
  const TRtfAlinea& saldo = d.Alineas[3];
  // \tqr counts for the next \tx only, so 6480 stays a left tab and 7680 alone is right-aligned.
  EXPECT_EQ(saldo.Tabs, (std::vector<TRtfTab>{{6480, TRtfTabSoort::Links},
                                              {7680, TRtfTabSoort::Rechts}}));
  // A change of formatting starts a new run. The tab before the shaded group stays in the plain
  // run and the tab inside it goes with the shaded one, so the shading begins at 6480.
  ASSERT_EQ(saldo.Stukken.size(), 2u);
  EXPECT_EQ(saldo.Stukken[0].Tekst, "Saldo\t");
  EXPECT_EQ(saldo.Stukken[0].Opmaak.Achtergrond, 0);
  EXPECT_EQ(saldo.Stukken[1].Tekst, "\t1.234.567");
  EXPECT_EQ(saldo.Stukken[1].Opmaak.Achtergrond, 3);
  // The rule: a struck tab to the right tab at 9120 (the blank after
  // \strike0 only ends the control word).
  ASSERT_EQ(d.Alineas[4].Stukken.size(), 1u);
  EXPECT_TRUE(d.Alineas[4].Stukken[0].Opmaak.Doorgehaald);
  EXPECT_EQ(d.Alineas[4].Stukken[0].Tekst, "\t");
  // The double strike under a number.
  ASSERT_EQ(d.Alineas[5].Stukken.size(), 2u);
  // \striked1 sets the double strike alone; the single strike has a flag of its own.
  EXPECT_TRUE(d.Alineas[5].Stukken[1].Opmaak.DubbelDoorgehaald);
  EXPECT_FALSE(d.Alineas[5].Stukken[1].Opmaak.Doorgehaald);
  // The page break before the second page.
  EXPECT_FALSE(d.Alineas[5].NieuwePagina);
  EXPECT_TRUE(d.Alineas[6].NieuwePagina);
  EXPECT_EQ(Tekst(d.Alineas[6]), "Tweede blad");

  // The header group at the end: two top lines, two header lines, the
  // page-number field right-aligned at 9120, italic from the group.
  ASSERT_EQ(d.Kop.size(), 4u);
  EXPECT_EQ(Tekst(d.Kop[2]), "Aangifte erfbelasting 2021");
  EXPECT_TRUE(d.Kop[2].Stukken[0].Opmaak.Cursief);
  EXPECT_EQ(Tekst(d.Kop[3]), "\tBlad: #");
  EXPECT_EQ(d.Kop[3].Tabs, (std::vector<TRtfTab>{{9120, TRtfTabSoort::Rechts}}));
  ASSERT_TRUE(d.Kop[3].Stukken.back().PaginaVeld);
  // The field keeps its result text "1" beside the flag; only the helper above turns it into "#".
  EXPECT_EQ(d.Kop[3].Stukken.back().Tekst, "1");
}

TEST(RtfLezer, LandscapeRulesAndSymbols) {
  const TRtfDocument d = LeesRtf(rtfgoldens::kLiggend);
  EXPECT_TRUE(d.Liggend);
  // The width is already the long side: the writer swaps the two sizes itself, and the reader must
  // not swap them again because of \landscape.
  EXPECT_EQ(d.PapierBreedte, 16834);
  ASSERT_EQ(d.Alineas.size(), 5u);
  EXPECT_EQ(d.Alineas[0].Tabs, (std::vector<TRtfTab>{{4800, TRtfTabSoort::Midden}}));
  const TRtfStuk& titel = d.Alineas[0].Stukken[1];
  EXPECT_EQ(titel.Tekst, "Titel");
  EXPECT_TRUE(titel.Opmaak.Vet);
  EXPECT_TRUE(titel.Opmaak.Onderstreept);
  EXPECT_EQ(titel.Opmaak.HalvePunten, 28);
  // The text paragraph between the two rules must come back as 0: a rule belongs to its own
  // paragraph and does not carry over.
  EXPECT_EQ(d.Alineas[1].Rand, 1);
  EXPECT_EQ(d.Alineas[3].Rand, 2);
  EXPECT_EQ(d.Alineas[2].Rand, 0);
  // Text is kept as Windows-1252 bytes: \x80 is the euro sign and \x96 the en dash. In the next
  // check the literal is split before "cursief", because the c would otherwise be read as part of
  // the hex escape.
  EXPECT_EQ(Tekst(d.Alineas[2]), "Bedrag\t\x80\t12");
  // The blanks after \endash and \i0 end their control words.
  EXPECT_EQ(Tekst(d.Alineas[4]), "\x96\x96\x96" "cursief");
}

TEST(RtfLezer, FormsOfOtherWordProcessors) {
  struct Geval {
    const char* waarom;
    std::string rtf;
    std::string tekst;  // of the first paragraph
  };
  const Geval gevallen[] = {
      {"header group before the body", "{\\rtf1{\\header kop\\par}romp\\par}", "romp"},
      {"skipped destination and picture",
       "{\\rtf1{\\*\\generator Zyl;}{\\pict\\wmetafile8 0a0b}tekst\\par}", "tekst"},
      {"object with its result text", "{\\rtf1{\\object\\objemb{\\*\\objdata 01}}a\\par}", "a"},
      {"other field shows its result",
       "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt klik}}\\par}", "klik"},
      {"unicode with its substitute skipped", "{\\rtf1 \\u8364?5\\par}", "\x80" "5"},
      {"table cells become tabs", "{\\rtf1\\trowd\\cellx1000 a\\cell b\\cell\\row}", "a\tb\t"},
      {"binary data skipped", "{\\rtf1{\\*\\blob\\bin3 {}x}y\\par}", "y"},
      {"\\cb as background", "{\\rtf1{\\cb2 x}\\par}", "x"},
      {"text after the closing brace ignored", "{\\rtf1 a\\par}garbage{", "a"},
      {"control characters become blanks", "{\\rtf1 a\\'01b\\par}", "a b"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TRtfDocument d;
    ASSERT_NO_THROW(d = LeesRtf(g.rtf));
    ASSERT_FALSE(d.Alineas.empty());
    EXPECT_EQ(Tekst(d.Alineas[0]), g.tekst);
  }
  // There is no colour table here, yet index 2 is kept as written: whoever uses Achtergrond must
  // check it against Kleuren.
  EXPECT_EQ(LeesRtf("{\\rtf1{\\cb2 x}\\par}").Alineas[0].Stukken[0].Opmaak.Achtergrond, 2);
  EXPECT_EQ(Tekst(LeesRtf("{\\rtf1{\\header kop\\par}romp\\par}").Kop.at(0)), "kop");
}

TEST(RtfLezer, BrokenFilesGiveTheirReason) {
  struct Geval {
    const char* waarom;
    std::string rtf;
    // A part of the message that tells this reason from the others.
    const char* reden;
  };
  // The limits are passed by one: the \rtf1 group plus 64 more makes 65 deep, and 2147483648 is
  // one above the largest 32-bit value. The parameter of twelve digits is only worth 1, so the
  // number of digits is limited as well as the value.
  const Geval gevallen[] = {
      {"no rich text", "Dit is tekst", "geen RTF"},
      {"empty", "", "geen RTF"},
      {"cut off", "{\\rtf1 {\\b vet", "onverwacht"},
      {"cut off in an escape", "{\\rtf1 \\'8", "onverwacht"},
      {"bad hex escape", "{\\rtf1 \\'zz}", "tekencode"},
      {"groups too deep", "{\\rtf1" + std::string(64, '{') + std::string(65, '}'), "dieper dan 64"},
      {"control word too long", "{\\rtf1\\" + std::string(33, 'a') + "}", "langer dan 32"},
      {"parameter past 32 bits", "{\\rtf1\\fs2147483648 x}", "te groot"},
      {"parameter of many digits", "{\\rtf1\\fs000000000001 x}", "te groot"},
      {"binary past the end", "{\\rtf1\\bin99 ab}", "voorbij het einde"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    try {
      LeesRtf(g.rtf);
      // Reached only when nothing was thrown. It records the failure and lets the loop go on to
      // the next case.
      ADD_FAILURE() << "read without error";
    } catch (const ERtfFout& e) {
      EXPECT_NE(std::string(e.what()).find(g.reden), std::string::npos) << e.what();
    }
  }
  // The limits themselves are allowed.
  EXPECT_NO_THROW(LeesRtf("{\\rtf1" + std::string(63, '{') + std::string(64, '}')));
  // -2147483648 is the smallest 32-bit value and is allowed, though the same digits without the
  // minus are refused. The unknown word of 32 letters is skipped.
  EXPECT_NO_THROW(LeesRtf("{\\rtf1\\" + std::string(32, 'a') + " x\\fs-2147483648 y}"));
}

TEST(RtfLezer, SizeLimit) {
  std::string groot = "{\\rtf1 ";
  groot.resize(RtfMaxGrootte + 1, 'x');
  EXPECT_THROW(LeesRtf(groot), ERtfFout);
  // One byte is left for the closing brace, so the file is exactly RtfMaxGrootte long.
  groot.resize(RtfMaxGrootte - 1, 'x');
  groot += "}";
  EXPECT_NO_THROW(LeesRtf(groot));
}

}  // namespace
