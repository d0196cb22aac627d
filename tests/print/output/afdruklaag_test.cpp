// The line-print layer on the recording target: preparation of lines,
// page buffer and page breaks, header lines and the job's outcome. Page
// counts below are worked out by hand: with 63 lines per page the layer
// keeps 3 free (MaxopPagina 60); a page starts with 2 top lines and the
// header line, so 57 lines are free for the body.
#include "afdruk_fixture.h"

namespace {

using AfdrukLaagTest = AfdrukTest;

std::string Veld(const std::string& t) { return std::string("\x02\x0E") + t + "\x0F"; }

TEST_F(AfdrukLaagTest, Preparation) {
  struct Geval {
    const char* waarom;
    std::string invoer;
    std::string verwacht;
  };
  const Geval gevallen[] = {
      {"loose text becomes a left field", "abc", Veld("abc")},
      {"an underscore breaks the field", "abcd_efghij", Veld("abcd ") + Veld("efghij")},
      {"text after the last field", "\x04\x0E" "12\x0F" "ab", "\x04\x0E" "12\x0F" + Veld("ab")},
      {"text before the first field, codes kept before it", "ab\x04\x0E" "12\x0F",
       Veld("ab") + "\x04\x0E" "12\x0F"},
      {"text between fields", "\x04\x0E" "1\x0F x\x04\x0E" "2\x0F",
       "\x04\x0E" "1\x0F" + Veld(" x") + "\x04\x0E" "2\x0F"},
      {"italic inside a field moves out", "\x02\x0E\x14" "abc\x15\x0F",
       "\x02\x14\x0E\x14" "abc\x15\x0F\x15"},
      {"shading inside a field moves out", "\x04\x0E\x10" "9\x11\x0F", "\x04\x10\x0E\x10" "9\x11\x0F\x11"},
      {"record underscore stays one field", DataTekst("jan_de_vries@x.nl"),
       Veld("jan\x7F" "de\x7F" "vries@x.nl")},
      {"record control characters become blanks", DataTekst("a\x0E" "b\x01"), Veld("a b ")},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(BereidRegelVoor(g.invoer), g.verwacht);
  }
}

TEST_F(AfdrukLaagTest, FieldsAndStylesReachTheTarget) {
  StartOpname(63);
  PrintRegel("abcd_efghij");
  PrintRegel("\x02\x0E\x14" "schuin\x15\x0F");
  PrintRegel(DataTekst("jan_de_vries@x.nl"));
  PrintBuffer();
  ASSERT_TRUE(SluitAfdruk());
  ASSERT_EQ(opname.Paginas.size(), 1u);
  const auto& regels = opname.Paginas[0].Regels;
  ASSERT_EQ(regels.size(), 2u + 3u);  // 2 top lines, no header lines
  ASSERT_EQ(regels[2].Velden.size(), 2u);
  EXPECT_EQ(regels[2].Velden[0].Begin, 1);
  EXPECT_EQ(regels[2].Velden[0].Tekst, "abcd ");
  EXPECT_EQ(regels[2].Velden[1].Begin, 6);
  EXPECT_EQ(regels[2].Velden[1].Tekst, "efghij");
  ASSERT_EQ(regels[3].Velden.size(), 1u);
  EXPECT_EQ(regels[3].Velden[0].Stijlen, "\x14");
  EXPECT_EQ(regels[3].StijlenNa, "\x15");
  ASSERT_EQ(regels[4].Velden.size(), 1u);
  EXPECT_EQ(regels[4].Velden[0].Tekst, "jan_de_vries@x.nl");
}

// n numbered text lines ("r<start>" ...); every line whose number is a
// multiple of leegElke is an empty line instead.
void Blok(int start, int n, int leegElke = 0) {
  for (int i = start; i < start + n; ++i) {
    if (leegElke > 0 && i % leegElke == 0)
      PrintLegeRegel();
    else
      PrintRegel("r" + std::to_string(i));
  }
}

int BodyRegels(const TOpgenomenPagina& p) { return static_cast<int>(p.Regels.size()) - 3; }

TEST_F(AfdrukLaagTest, PageBreaks) {
  struct Geval {
    const char* waarom;
    int eerste;         // lines of the first block
    int tweede;         // lines of the second block
    int leegElke;       // empty line every n lines in the second block
    std::vector<int> body;  // body lines per page
  };
  const Geval gevallen[] = {
      // 37 lines leave 20 free; 30 lines do not fit and move whole.
      {"30 lines on 20 free move to the next page", 37, 30, 0, {37, 30}},
      {"30 lines on 30 free stay", 27, 30, 0, {57}},
      // 47 lines leave 10 free: a block larger than a page breaks at once,
      // then 57 per page.
      {"fewer than 15 free: a new page at once", 47, 70, 0, {47, 57, 13}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    opname.Wis();
    StartOpname(63);
    WisKopRegels();
    VoegKopRegelToe("Kop");
    Blok(1, g.eerste);
    PrintBuffer();
    Blok(g.eerste + 1, g.tweede, g.leegElke);
    PrintBuffer();
    ASSERT_TRUE(SluitAfdruk());
    ASSERT_EQ(opname.Paginas.size(), g.body.size()) << opname.Dump();
    for (std::size_t i = 0; i < g.body.size(); ++i) EXPECT_EQ(BodyRegels(opname.Paginas[i]), g.body[i]) << i;
    EXPECT_EQ(AantalPaginas, static_cast<int>(g.body.size()));
  }
}

TEST_F(AfdrukLaagTest, BlockOfAHundredAndTwentyLines) {
  // A fresh page, 120 lines, every 10th empty. At the 100th line the
  // buffer flushes: f = 60 - 3 = 57, h = 29; downwards from 57 the first
  // empty line is 50 -> 49 lines, line 50 opens page 2. Page 2 takes the
  // other 51 (free 57). The last 20 come with the final flush: 6 free on
  // page 2 -> page 3.
  StartOpname(63);
  WisKopRegels();
  VoegKopRegelToe("Kop");
  Blok(1, 120, 10);
  PrintBuffer();
  ASSERT_TRUE(SluitAfdruk());
  ASSERT_EQ(opname.Paginas.size(), 3u) << opname.Dump();
  EXPECT_EQ(BodyRegels(opname.Paginas[0]), 49);
  EXPECT_EQ(opname.Paginas[0].Regels.back().Tekst(), "r49");
  EXPECT_EQ(BodyRegels(opname.Paginas[1]), 51);
  EXPECT_EQ(opname.Paginas[1].Regels[3].Tekst(), "");  // the empty line 50
  const auto& blad2 = opname.Paginas[1].Regels;
  EXPECT_EQ(blad2[blad2.size() - 2].Tekst(), "r99");  // line 100 is empty
  EXPECT_EQ(BodyRegels(opname.Paginas[2]), 20);
  EXPECT_EQ(opname.Paginas[2].Regels[3].Tekst(), "r101");
}

TEST_F(AfdrukLaagTest, TrailingEmptyLinesThatDoNotFitAreDropped) {
  StartOpname(63);
  WisKopRegels();
  VoegKopRegelToe("Kop");
  Blok(1, 52);  // 5 free
  PrintBuffer();
  Blok(53, 3);
  for (int i = 0; i < 6; ++i) PrintLegeRegel();
  PrintBuffer();
  ASSERT_TRUE(SluitAfdruk());
  ASSERT_EQ(opname.Paginas.size(), 1u) << opname.Dump();
  EXPECT_EQ(BodyRegels(opname.Paginas[0]), 57);  // 55 lines + 2 of the empty ones
  EXPECT_EQ(opname.VervallenRegels, 0);
}

TEST_F(AfdrukLaagTest, NoBlankPageAfterTwoBreaks) {
  StartOpname(63);
  PrintRegel("een");
  PrintBufferEnSluitPagina();
  NieuwePagina();
  PrintBufferEnSluitPagina();
  PrintRegel("twee");
  PrintBuffer();
  ASSERT_TRUE(SluitAfdruk());
  ASSERT_EQ(opname.Paginas.size(), 2u) << opname.Dump();
  EXPECT_EQ(AantalPaginas, 2);
}

TEST_F(AfdrukLaagTest, PageNumbersInTheHeader) {
  EXPECT_EQ(VulPaginaNummerIn("Blad ###", 12), "Blad  12");
  EXPECT_EQ(VulPaginaNummerIn("Blad ###", 7), "Blad   7");
  EXPECT_EQ(VulPaginaNummerIn("Blad ### ###", 7), "Blad   7 ###");
  EXPECT_EQ(VulPaginaNummerIn("Blad", 7), "Blad");

  StartOpname(63);
  WisKopRegels();
  VoegKopRegelToe("Blad ###");
  VoegKopRegelToe("Tweede kopregel");
  ZetPaginaNummer(11);
  PrintRegel("x");
  PrintBufferEnSluitPagina();
  PrintRegel("y");
  PrintBuffer();
  ASSERT_TRUE(SluitAfdruk());
  ASSERT_EQ(opname.Paginas.size(), 2u);
  const auto& kop1 = opname.Paginas[0].Regels[2];
  EXPECT_EQ(kop1.Tekst(), "Blad  12");
  ASSERT_FALSE(kop1.Velden.empty());
  EXPECT_EQ(kop1.Velden[0].Stijlen, std::string(1, Opmaak::PaginaKop));
  EXPECT_EQ(opname.Paginas[0].Regels[3].StijlenNa, std::string(1, Opmaak::Standaard));
  EXPECT_EQ(opname.Paginas[1].Regels[2].Tekst(), "Blad  13");
}

TEST_F(AfdrukLaagTest, PreviewDrawsOnlyItsPage) {
  ToonPagina = 3;
  Kantlijn.clear();
  BovenRegels = 2;
  OnderRegels = 0;
  opname.PaginaLengteBijOpenen = 63;
  Doel = 0;
  ASSERT_TRUE(AfdrukTaak([](int) {
    for (int p = 1; p <= 5; ++p) {
      PrintRegel("pagina " + std::to_string(p));
      PrintBufferEnSluitPagina();
    }
  }));
  ASSERT_EQ(opname.Paginas.size(), 1u) << opname.Dump();
  EXPECT_EQ(opname.PaginaTekst(1), "\n\npagina 3\n");
  EXPECT_EQ(AantalPaginas, 5);
}

TEST_F(AfdrukLaagTest, MaxopPaginaWithoutOutput) {
  try {
    MaxopPagina();
    FAIL() << "no error";
  } catch (const EAfdrukFout& e) {
    EXPECT_STREQ(e.what(), "MaxopPagina aangeroepen terwijl Outputopen false is");
  }
}

TEST_F(AfdrukLaagTest, DroppedLinesAreCounted) {
  StartOpname(63);
  PrintRegel("blijft");
  PrintBuffer();
  PrintRegel("vervalt 1");
  PrintLegeRegel();
  LeegPaginaBuffer();  // 1 line with text
  PrintRegel("vervalt 2");
  PrintRegel("vervalt 3");
  ASSERT_TRUE(SluitAfdruk());  // 2 more, not printed
  EXPECT_EQ(opname.VervallenRegels, 3);
  EXPECT_EQ(opname.Regels(), (std::vector<std::string>{"", "", "blijft"}));
}

TEST_F(AfdrukLaagTest, EighthHeaderLineEndsTheJob) {
  Kantlijn.clear();
  Doel = 2;
  WisKopRegels();
  const bool uitkomst = AfdrukTaak([](int) {
    for (int i = 1; i <= 8; ++i) VoegKopRegelToe("kop " + std::to_string(i));
  });
  EXPECT_FALSE(uitkomst);
  EXPECT_FALSE(AfdrukOpen);
  EXPECT_EQ(AantalKop, 7);
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_EQ(berichten.service.calls()[0].text, "Er kunnen niet meer dan 7 kopregels worden afgedrukt");
  EXPECT_TRUE(opname.Afgebroken);
}

TEST_F(AfdrukLaagTest, JobRefusedWhileOpenAndWhenTargetFails) {
  StartOpname(63);
  EXPECT_FALSE(OpenAfdruk());
  ASSERT_TRUE(SluitAfdruk());
  opname.OpenWeigeren = true;
  bool gelopen = false;
  EXPECT_FALSE(AfdrukTaak([&](int) { gelopen = true; }));
  EXPECT_FALSE(gelopen);
  EXPECT_FALSE(AfdrukOpen);
  EXPECT_FALSE(OutputOpen);
}

TEST_F(AfdrukLaagTest, OtherErrorsPassToTheCallerWithTheJobClosed) {
  Kantlijn.clear();
  Doel = 2;
  EXPECT_THROW(AfdrukTaak([](int) { throw std::runtime_error("kapot"); }), std::runtime_error);
  EXPECT_FALSE(AfdrukOpen);
  EXPECT_EQ(opname.AantalGesloten, 1);
}

TEST_F(AfdrukLaagTest, SmallEmptyLinesGiveFreeLines) {
  StartOpname(63);
  PrintRegel("a");
  PrintBuffer();  // 2 top lines + 1 = 3 used, 57 free
  EXPECT_EQ(VrijeRegels(), 57);
  for (int i = 0; i < 3; ++i) PrintKleineWitregel();
  EXPECT_EQ(VrijeRegels(), 59);  // + (2 x 3) div 3 while buffered
  PrintBuffer();                 // 3 lines output, 2 given back
  EXPECT_EQ(VrijeRegels(), 56);
  SluitAfdruk();
}

}  // namespace

namespace {

// A line never runs past the line width (RegelLengte after the margin): a
// last field that would moves left over the blanks before it, keeping one
// blank after the text before it, and what still does not fit is cut.
TEST_F(AfdrukLaagTest, ALastFieldPastTheLineWidthIsFittedIntoTheLine) {
  struct Verwacht {
    int begin, eind;
    std::string tekst;
  };
  struct Geval {
    const char* waarom;
    std::string regel;
    std::vector<Verwacht> velden;
  };
  const std::string label = LinksVeld(" Enkelvoudig / samengesteld / geen", 66);
  const std::string kort = LinksVeld("Kadaster", 37);
  const std::string zestig(60, 'K');
  const std::string lang(79, 'V');
  const Geval gevallen[] = {
      {"a 12-character answer in an 11-column field at 67 moves one column left",
       label + GemarkeerdVeld("Samengesteld", 11),
       {{1, 65, label.substr(2, 65)}, {66, 77, "Samengesteld"}}},
      {"an answer that fits stays where it is", label + GemarkeerdVeld("Enkelvoudig", 11),
       {{1, 66, label.substr(2, 66)}, {67, 77, "Enkelvoudig"}}},
      {"60 characters at 38 move left up to one blank after the label",
       kort + GemarkeerdVeld(zestig, 40),
       {{1, 17, "Kadaster" + std::string(9, ' ')}, {18, 77, zestig}}},
      {"79 characters do not fit after the label: the rest is cut", kort + GemarkeerdVeld(lang, 40),
       {{1, 9, "Kadaster "}, {10, 77, lang.substr(0, 68)}}},
      {"a right-aligned field gives up its leading blanks first",
       LinksVeld(std::string(68, 'T'), 70) + RechtsVeld("12.345", 11),
       {{1, 69, std::string(68, 'T') + " "}, {70, 77, "  12.345"}}},
      {"the document's own label text in the label columns is left as written",
       LinksVeld("a", 2) + std::string(78, 'L'),
       {{1, 2, "a "}, {3, 80, std::string(78, 'L')}}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    opname.Wis();
    StartOpname(63);
    PrintRegel(g.regel);
    PrintBuffer();
    ASSERT_TRUE(SluitAfdruk());
    ASSERT_EQ(opname.Paginas.size(), 1u);
    const auto& velden = opname.Paginas[0].Regels.back().Velden;
    ASSERT_EQ(velden.size(), g.velden.size());
    for (std::size_t i = 0; i < velden.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(velden[i].Begin, g.velden[i].begin);
      EXPECT_EQ(velden[i].Eind, g.velden[i].eind);
      EXPECT_EQ(velden[i].Tekst, g.velden[i].tekst);
      EXPECT_EQ(static_cast<int>(velden[i].Tekst.size()), velden[i].Eind - velden[i].Begin + 1);
    }
  }
}

}  // namespace
