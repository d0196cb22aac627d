// The rich-text writer: byte-exact documents and lines. Every expected
// text is worked out by hand from the writer's rules; x(n) = n x 120 twips.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "afdruk_fixture.h"
#include "platform/codec1252.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "tempdir.h"
#include "tests/print/output/uitvoerbestand.h"
#include "tests/support/allegebruikersmap.h"
#include "tests/support/as_other_user.h"
#include "tests/support/bijmelding.h"
#include "tests/support/rivaal.h"
#include "tests/support/test_accounts.h"

namespace {

const std::string kPagina = "{\\field{\\*\\fldinst {\\cgrid0  PAGE }}{\\fldrslt {\\lang1024\\cgrid0 1}}}";

class WinRtfTest : public AfdrukTest {
 protected:
  // The writer set up as for a document, writing into a string.
  TWinRtf& Schrijver() {
    TWinRtf& rtf = WinRtf();
    rtf.ZetInstellingen(instellingen);
    rtf.Uitvoer = &uit;
    return rtf;
  }
  // One line of fields through the layer's line interpreter on the
  // rich-text target.
  std::string Regel(const std::string& regel) {
    Schrijver();
    uit.str("");
    Doel = 4;
    VerwerkRegel(regel);
    return uit.str();
  }
  TPrinterInstellingen instellingen = [] {
    TPrinterInstellingen p;
    p.LinkerM = 4;
    p.StandaardGr = 10;
    return p;
  }();
  std::ostringstream uit;
};

// The script of the document test: settings LinkerM 4, StandaardGr 10,
// no currency signs, two header lines and two top lines.
void DocumentScript() {
  WisKopRegels();
  VoegKopRegelToe("Aangifte erfbelasting 2021");
  VoegKopRegelToe(std::string(68, ' ') + "Blad: ###");
  AfdrukTaak([](int) {
    PrintTweeKolommen("Naam", DataTekst(platform::W("Jan {de} V\\ries é")), 20);
    PrintLegeRegel();
    PrintKleineWitregel();
    PrintTekstGemarkeerdBedrag("Saldo", 55, 1234567);
    PrintRegel(LijnRegel());
    PrintLijnOpKolom(55);
    PrintBufferEnSluitPagina();
    PrintRegel("Tweede blad");
    PrintBuffer();
  });
}

TEST_F(WinRtfTest, DocumentThroughTheLayerIsByteExact) {
  TempDir dir;
  PrinterInstellingen.LinkerM = 4;
  PrinterInstellingen.StandaardGr = 10;
  PrinterInstellingen.ValSymAfdruk = 0;
  PasPrinterInstellingenToe();  // BovenRegels 2, OnderRegels 0
  Doel = 4;
  Bestandsnaam = dir.file("doc.rtf");
  DocumentScript();
  const std::string verwacht =
      "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\ Arial;}{\\f1\\fswiss MS Sans Serif;}\r\n"
      "{\\f2\\fmodern\\fcharset0 Courier New;}{\\f3\\froman\\fcharset0\\fprq2 Times New Roman;}}\r\n"
      "{\\colortbl;\\red0\\green0\\blue0;\\red240\\green240\\blue240;\\red224\\green224\\blue224;"
      "\\red192\\green192\\blue192;}\r\n"
      // margl = 4 x 120 + 330; margt = (2 + 2) x 230 + 220
      "\\paperw11909\\paperh16834\\margl810\\margr810\\margt1140\\margb220\\deflang1033\\pard\\plain\\f0\\fs20\r\n"
      // "Naam" at the margin (no tab), the name at column 19: x(19) = 2280
      "{\\fs20 \\tx2280 Naam\\tab Jan \\{de\\} V\\\\ries \\'e9\\par}\r\n"
      "{\\fs20 \\par}\r\n"
      "\\fs6  \\par\\fs20\r\n"
      // shaded amount over columns 55-65: begin 54, end 64; x(54) 6480, x(64) 7680
      "{\\fs20 \\tx6480\\tqr\\tx7680 Saldo\\tab {\\highlight3\\cb3 \\tab 1.234.567\\cb0}\\par}\r\n"
      // 77 "-": a single rule to x(76) = 9120, its own \par
      "{\\tqr\\tx9120 \\strike \\tab \\strike0 \\par}\r\n"
      // "~" under a number with LijnOnderGetal 1: a double strike from x(54) to x(64)
      "{\\fs20 \\tx6480\\tqr\\tx7680 \\tab \\striked1 \\tab \\striked0\\par}\r\n"
      "\\page\r\n"
      "{\\fs20 Tweede blad\\par}\r\n"
      // header group: PaginaKop 10 pt italic, two top lines, two header lines
      "{\\header\\f0\\fs20\\i \r\n"
      "{\\fs20 \\par}\r\n"
      "{\\fs20 \\par}\r\n"
      "{\\fs20 Aangifte erfbelasting 2021\\par}\r\n"
      // the page field's tab at the column where "###" ended: 68 + 9 - 1 = 76
      "{\\fs20 \\tqr\\tx9120 \\tab Blad: " + kPagina + "\\par}\r\n"
      "}\r\n"
      "}\r\n";
  EXPECT_EQ(LeesBestand(Bestandsnaam), verwacht);
  EXPECT_TRUE(berichten.service.calls().empty());
}

TEST_F(WinRtfTest, LandscapePageSetUp) {
  meter.liggend = true;
  meter.apparaat.Liggend = true;
  TempDir dir;
  PrinterInstellingen.LinkerM = 4;
  PasPrinterInstellingenToe();
  Doel = 4;
  Bestandsnaam = dir.file("liggend.rtf");
  WisKopRegels();
  VoegKopRegelToe("Kop");
  VoegKopRegelToe("Kop 2");
  ASSERT_TRUE(AfdrukTaak([](int) {}));
  const std::string tekst = LeesBestand(Bestandsnaam);
  EXPECT_NE(tekst.find("\r\n\\paperw16834\\paperh11909\\landscape\\margl810\\margr810\\margt1140\\margb220"
                       "\\deflang1033\\pard\\plain\\f0\\fs20\r\n"),
            std::string::npos)
      << tekst;
}

TEST_F(WinRtfTest, SingleLines) {
  struct Geval {
    const char* waarom;
    std::string regel;
    int rasterZ;
    int lijnOnderGetal;
    std::string verwacht;
  };
  const std::string vier = "    ";  // the margin blanks of LinkerM 4
  const std::string bedrag = std::string("\x10\x04\x0E  1.234.567\x0F\x11");
  const std::string saldo = vier + "\x02\x0E" + "Saldo" + std::string(49, ' ') + "\x0F";
  const std::string tilde = vier + "\x02\x0E" + std::string(54, ' ') + "\x0F\x05\x0E~~~~~~~~~~~\x0F";
  const Geval gevallen[] = {
      {"an empty line", "", 2, 1, "{\\fs20 \\par}\r\n"},
      {"shaded amount, RasterZ 2: grey 3", saldo + bedrag, 2, 1,
       "{\\fs20 \\tx6480\\tqr\\tx7680 Saldo\\tab {\\highlight3\\cb3 \\tab 1.234.567\\cb0}\\par}\r\n"},
      {"RasterZ 0: no highlight at all", saldo + bedrag, 0, 1,
       "{\\fs20 \\tqr\\tx7680 Saldo\\tab 1.234.567\\par}\r\n"},
      {"RasterZ 3: grey 4", saldo + bedrag, 3, 1,
       "{\\fs20 \\tx6480\\tqr\\tx7680 Saldo\\tab {\\highlight4\\cb4 \\tab 1.234.567\\cb0}\\par}\r\n"},
      {"\"~\" with LijnOnderGetal 0: an empty right tab", tilde, 2, 0, "{\\fs20 \\tqr\\tx7680 \\tab \\par}\r\n"},
      {"\"~\" with LijnOnderGetal 1: double strike", tilde, 2, 1,
       "{\\fs20 \\tx6480\\tqr\\tx7680 \\tab \\striked1 \\tab \\striked0\\par}\r\n"},
      {"\"~\" with LijnOnderGetal 2: single strike", tilde, 2, 2,
       "{\\fs20 \\tx6480\\tqr\\tx7680 \\tab \\strike \\tab \\strike0\\par}\r\n"},
      {"43 \"-\" in a plain field: a rule with its own \\par",
       vier + "\x02\x0E" + std::string(43, '-') + "\x0F", 2, 1, "{\\tqr\\tx0 \\strike \\tab \\strike0 \\par}\r\n"},
      {"42 \"-\" in a plain field stay text", vier + "\x02\x0E" + std::string(42, '-') + "\x0F", 2, 1,
       "{\\fs20 " + std::string(42, '-') + "\\par}\r\n"},
      {"25 \"=\" in a line field: double rule to x(76)", vier + "\x05\x0E" + std::string(77, '=') + "\x0F", 2, 1,
       "{\\tqr\\tx9120 \\striked1 \\tab \\striked0 \\par}\r\n"},
      {"a centred field: tab at the middle column (10 + 19) div 2 = 14",
       vier + std::string(10, ' ') + "\x03\x0E" + "   Titel  " + "\x0F", 2, 1,
       "{\\fs20 \\tqc\\tx1680 \\tab Titel\\par}\r\n"},
      {"italic code before a field", vier + "\x14\x02\x0E" + "schuin" + "\x0F\x15", 2, 1,
       "{\\fs20 \\i schuin\\par}\r\n"},
      {"record text cannot become markup", vier + "\x02\x0E" + "a}{\\b b\\par" + "\x0F", 2, 1,
       "{\\fs20 a\\}\\{\\\\b b\\\\par\\par}\r\n"},
      // Fields that touch in columns stand apart at their columns, as on
      // paper: the second gets its own tab stop and a tab before it.
      {"a left field in the column after the one before ends: \"Datum\" 0-4, the date at x(5)",
       vier + "\x02\x0E" + "Datum" + "\x0F\x02\x0E" + "10-10-2010" + "\x0F", 2, 1,
       "{\\fs20 \\tx600 Datum\\tab 10-10-2010\\par}\r\n"},
      {"a shaded date touching its label, after a tab: label at x(2), date 7-21 shaded to x(21)",
       vier + "  \x02\x0E" + "Datum" + "\x0F\x10\x02\x0E" + "10-10-2010     " + "\x0F\x11", 2, 1,
       "{\\fs20 \\tx240\\tx840\\tqr\\tx2520 \\tab Datum\\tab {\\highlight3\\cb3 10-10-2010\\tab\\cb0}\\par}\r\n"},
      {"a shaded \"Ja\" touching its question: at x(6), shaded over its field to x(16)",
       vier + "\x02\x0E" + "Vraag?" + "\x0F\x10\x02\x0E" + "Ja" + std::string(9, ' ') + "\x0F\x11", 2, 1,
       "{\\fs20 \\tx720\\tqr\\tx1920 Vraag?\\tab {\\highlight3\\cb3 Ja\\tab\\cb0}\\par}\r\n"},
      {"a euro sign touching its label, then an amount to x(11)",
       vier + "\x02\x0E" + "Bedrag" + "\x0F\x02\x0E" + "\x80" + "\x0F\x04\x0E" + "   12" + "\x0F", 2, 1,
       "{\\fs20 \\tx720\\tqr\\tx1320 Bedrag\\tab \\'80\\tab 12\\par}\r\n"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    instellingen.RasterZ = g.rasterZ;
    instellingen.LijnOnderGetal = g.lijnOnderGetal;
    EXPECT_EQ(Regel(g.regel), g.verwacht);
  }
}

TEST_F(WinRtfTest, SmallEmptyLineAndPage) {
  TWinRtf& rtf = Schrijver();
  rtf.KleineWitregel();
  rtf.NieuwePagina();
  EXPECT_EQ(uit.str(), "\\fs6  \\par\\fs20\r\n\\page\r\n");
  instellingen.StandaardGr = 12;  // (2 x 12) div 3 = 8
  uit.str("");
  Schrijver().KleineWitregel();
  EXPECT_EQ(uit.str(), "\\fs8  \\par\\fs24\r\n");
}

TEST_F(WinRtfTest, HeaderLineWithPageNumber) {
  TWinRtf& rtf = Schrijver();
  Doel = 4;
  // "Blad: ###" at columns 60-68 of the line (56-64 after the margin):
  // one right-aligned cell whose tab stands where "###" ended, x(63) = 7560.
  const std::string kop = "    " + std::string(55, ' ') + "Blad: ###";
  const std::string voorbereid = "    " + BereidRegelVoor(std::string(55, ' ') + "Blad: ###");
  rtf.SchrijfKoptekst(&voorbereid, 1, 0, [](const std::string& r, bool k) { VerwerkRegel(r, k); });
  EXPECT_EQ(uit.str(),
            "{\\header\\f0\\fs20\\i \r\n"
            "{\\fs20 \\par}\r\n"
            "{\\fs20 \\tqr\\tx7560 \\tab Blad: " + kPagina + "\\par}\r\n"
            "}\r\n");
  (void)kop;
}

TEST_F(WinRtfTest, RecordNameIsEscaped) {
  EXPECT_EQ(RtfTekst(platform::W("Jan {de} V\\ries é")), "Jan \\{de\\} V\\\\ries \\'e9");
  EXPECT_EQ(RtfTekst("a\tb\x7F"), "a b ");
}

TEST_F(WinRtfTest, StyleCodes) {
  struct Geval {
    char code;
    std::string rtf;
  };
  // Defaults: Kop1 10 bold, Kop2 10 bold underlined, SubKop 12 bold
  // italic, PaginaKop 10 italic.
  const Geval gevallen[] = {{1, "\\fs28\\b "},      {6, "\\fs20\\b\\ul "}, {20, "\\i "},  {21, "\\i0 "},
                            {24, "\\b "},           {25, "\\b0 "},         {28, "\\fs20 "}, {29, "\\fs20\\b "},
                            {30, "\\fs24\\b\\i "}, {31, "\\fs20\\i "},    {7, ""}};
  TWinRtf& rtf = Schrijver();
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(static_cast<int>(g.code));
    rtf.WisRegel();
    rtf.VoegCodeToe(g.code);
    EXPECT_EQ(rtf.Cellen[0].Rtf, g.rtf);
  }
  EXPECT_EQ(piep.service.count(), 1);  // only the unknown code 7 beeps
}

TEST_F(WinRtfTest, SixtySixthCellIsAnError) {
  TWinRtf& rtf = Schrijver();
  rtf.WisRegel();
  for (int i = 0; i < TWinRtf::MaxCellen; ++i) rtf.VoegCodeToe(20);
  EXPECT_THROW(rtf.VoegCodeToe(20), EAfdrukFout);
  EXPECT_THROW(rtf.VoegTekstToe("x", false, 0, 10, 10), EAfdrukFout);
}

TEST_F(WinRtfTest, SixtySixFieldsEndTheJobWithAMessage) {
  TempDir dir;
  PrinterInstellingen.LinkerM = 4;
  PasPrinterInstellingenToe();
  Doel = 4;
  Bestandsnaam = dir.file("te-veel.rtf");
  std::string regel;
  for (int i = 0; i < 66; ++i) regel += "\x02\x0Ex\x0F";
  EXPECT_FALSE(AfdrukTaak([&](int) {
    PrintRegel(regel);
    PrintBuffer();
  }));
  ASSERT_FALSE(berichten.service.calls().empty());
  EXPECT_EQ(berichten.service.calls()[0].text.rfind("Het bestand " + Bestandsnaam + " is niet gemaakt:\r\n", 0), 0u)
      << berichten.service.calls()[0].text;
  EXPECT_FALSE(std::filesystem::exists(Bestandsnaam));  // no half-written file
  EXPECT_FALSE(AfdrukOpen);
}

TEST_F(WinRtfTest, ADocumentThatFailsLeavesNoFileAndKeepsTheOldOne) {
  TempDir dir;
  Doel = 4;
  Bestandsnaam = dir.file("afgebroken.rtf");
  EXPECT_THROW(AfdrukTaak([](int) {
    PrintRegel("eerste regel");
    PrintBuffer();
    throw std::runtime_error("kapot");
  }), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(Bestandsnaam));
  EXPECT_FALSE(AfdrukOpen);

  { std::ofstream(Bestandsnaam) << "oud"; }
  berichten.service.answer(platform::mrYes);
  EXPECT_THROW(AfdrukTaak([](int) {
    PrintRegel("nieuw");
    PrintBuffer();
    throw std::runtime_error("kapot");
  }), std::runtime_error);
  EXPECT_EQ(LeesBestand(Bestandsnaam), "oud");
}

TEST_F(WinRtfTest, ExistingFileAndNoKeepsIt) {
  TempDir dir;
  Doel = 4;
  Bestandsnaam = dir.file("bestaat.rtf");
  { std::ofstream(Bestandsnaam) << "oud"; }
  berichten.service.answer(platform::mrNo);
  EXPECT_FALSE(AfdrukTaak([](int) { PrintRegel("nieuw"); }));
  EXPECT_EQ(LeesBestand(Bestandsnaam), "oud");
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_EQ(berichten.service.calls()[0].text,
            "Het editor bestand is al aanwezig: \r\nbestaat.rtf\r\nWilt u dit bestand overschrijven? ");
}

// The file is written only over what was looked at when the job opened
// (and asked about): another program's file renamed onto the name, or
// bytes written into it, while the question is up or while the job runs,
// stay as they are and one box says so; a file that comes where there was
// nothing is kept too. Without that, Ja replaces and a new name is made.
// Run as the user in a child.
TEST_F(WinRtfTest, OnlyTheFileAskedAboutIsReplaced) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the test accounts (root)";
  namespace ta = testaccounts;
  enum class Moment { BijVraag, InTaak };
  struct Geval {
    const char* waarom;
    bool eigenBestand;  // the user's file lies there when the job opens
    TRivaal rivaal;
    Moment wanneer;
  };
  const Geval gevallen[] = {
      {"the user's file, no other program: Ja replaces it", true, TRivaal::Geen, Moment::BijVraag},
      {"nothing there: the file is made, nothing asked", false, TRivaal::Geen, Moment::BijVraag},
      {"another file renamed onto the name while asked", true, TRivaal::Hernoemd, Moment::BijVraag},
      {"bytes written into the file while asked", true, TRivaal::InPlaats, Moment::BijVraag},
      {"another file renamed onto the name while the job runs", true, TRivaal::Hernoemd, Moment::InTaak},
      {"bytes written into the file while the job runs", true, TRivaal::InPlaats, Moment::InTaak},
      {"a file put where there was nothing while the job runs", false, TRivaal::Hernoemd, Moment::InTaak},
  };
  TempDir dir;
  openForOtherUsers(dir.path());
  const std::string map = dir.file("teksten");
  ASSERT_EQ(::mkdir(map.c_str(), 0700), 0);
  ASSERT_EQ(::chown(map.c_str(), ta::kGebruiker.uid, ta::kGebruiker.gid), 0);
  int nummer = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::string pad = map + "/brief" + std::to_string(++nummer) + ".rtf";
    const TKindUitkomst kind = AlsGebruiker(ta::kGebruiker, [&]() -> std::string {
      if (g.eigenBestand) std::ofstream(pad) << "oud";
      BijMelding boxen;
      boxen.answer(platform::mrYes);
      if (g.wanneer == Moment::BijVraag) {
        boxen.tekst = "al aanwezig";
        boxen.stap = [&] { LegRivaalNeer(pad, g.rivaal, "van een ander programma"); };
      }
      platform::setMessageService(&boxen);
      Doel = 4;
      Bestandsnaam = pad;
      const bool gedrukt = AfdrukTaak([&](int) {
        PrintRegel("nieuw");
        PrintBuffer();
        if (g.wanneer == Moment::InTaak) LegRivaalNeer(pad, g.rivaal, "van een ander programma");
      });
      platform::setMessageService(&berichten.service);
      std::string uit = gedrukt ? "gedrukt" : "niet gedrukt";
      // Only the boxes about the document (a child of another user may
      // also be told that it cannot use the settings of the test's home).
      for (const auto& c : boxen.calls())
        if (c.text.find("brief") != std::string::npos) uit += "\x1e" + c.text;
      return uit + "\x1e" + LeesBestand(pad);
    });
    ASSERT_TRUE(kind.beeindigd && kind.code == 0) << kind.code << " " << kind.tekst;
    const std::string vraag = "\x1eHet editor bestand is al aanwezig: \r\nbrief" + std::to_string(nummer) +
                              ".rtf\r\nWilt u dit bestand overschrijven? ";
    const std::string gevraagd = g.eigenBestand ? vraag : std::string();
    if (g.rivaal == TRivaal::Geen) {
      EXPECT_EQ(kind.tekst.rfind("gedrukt" + gevraagd + "\x1e{\\rtf1", 0), 0u) << kind.tekst;
      continue;
    }
    // One box after the question: the file named, and that nothing was
    // written over it; the other program's bytes as they were.
    const std::string kop = "niet gedrukt" + gevraagd + "\x1e" + "Fout bij opslaan editor bestand\r\n" + pad + "\r\n";
    EXPECT_EQ(kind.tekst.rfind(kop, 0), 0u) << kind.tekst;
    EXPECT_EQ(std::count(kind.tekst.begin(), kind.tekst.end(), '\x1e'), g.eigenBestand ? 3 : 2) << kind.tekst;
    EXPECT_NE(kind.tekst.find("Dat bestand is niet overschreven; er is niets in geschreven."), std::string::npos)
        << kind.tekst;
    EXPECT_EQ(kind.tekst.substr(kind.tekst.rfind('\x1e') + 1), "van een ander programma");
    for (const auto& e : std::filesystem::directory_iterator(map))
      EXPECT_NE(e.path().filename().string()[0], '.') << "a temporary file was left: " << e.path();
  }
}

// In an office's folder (2770, the office's group) the user is asked only
// about a file the write will replace; what it would refuse is said in
// place of the question, in one box, and nothing is written (a folder the
// user may not make the file in, with whose it is and its rights, reached
// by the one rule for links: a colleague's link on the way refused, the
// user's own link followed and named beside the folder that stops it). Run
// as the user in a child: the colleague's entries are the colleague's.
TEST_F(WinRtfTest, OnlyAFileTheWriteWillReplaceIsAskedAbout) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  // Only the boxes about the document: a child of another user that reads
  // the settings first (this test run alone, or first) is also told that
  // it cannot use the settings of the test's home.
  const auto OverHetDocument = [](const std::string& tekst) {
    return tekst.find("editor bestand") != std::string::npos;
  };
  namespace ta = testaccounts;
  TempDir dir;
  openForOtherUsers(dir.path());
  // The all-users settings in a folder the user may reach. The refusal is
  // logged, and finding the log's folder reads those settings once in a
  // run: in the test's own home the user's child would be told in a box of
  // its own that they are out of its reach, unless an earlier case had
  // this process read them before the child was forked.
  const AlleGebruikersMap alleGebruikers(dir.path() / "etc");
  const std::string map = dir.file("kantoor");
  ASSERT_EQ(::mkdir(map.c_str(), 0700), 0);
  ASSERT_EQ(::chown(map.c_str(), ta::kCollega.uid, ta::kKantoor), 0);
  ASSERT_EQ(::chmod(map.c_str(), 02770), 0);
  const auto vanCollega = [](const std::string& pad) {
    ASSERT_EQ(::lchown(pad.c_str(), ta::kCollega.uid, ta::kKantoor), 0);
  };
  std::ofstream(map + "/doel.rtf") << "van de collega";
  ASSERT_EQ(::chmod((map + "/doel.rtf").c_str(), 0660), 0);
  vanCollega(map + "/doel.rtf");
  struct Geval {
    const char* waarom;
    std::string naam;
    std::string reden;  // the box after "Fout bij openen editor bestand", the name and a line break
  };
  const std::string thuis = dir.file("thuis");
  const Geval gevallen[] = {
      {"a colleague's link", "koppeling.rtf", "Deze koppeling (symbolische link) (eigenaar: bxcollega) wordt niet gevolgd"},
      // The folder is reached as the writer reaches it: by the one rule
      // for links, named where the way stops.
      {"a colleague's link on the way to the folder", "gedeeld/nieuw.rtf",
       "De koppeling (symbolische link) " + map + "/gedeeld (eigenaar: bxcollega) wordt niet gevolgd"},
      {"the user's own link to a folder in a colleague's folder that lets the user in no more", thuis + "/werk/nieuw.rtf",
       "De map " + thuis + "/werk (via een koppeling: " + map + "/gesloten/binnen) ligt in de map " + map +
           "/gesloten, en daar mag deze gebruiker (bxgebruiker) niet in (eigenaar: bxcollega, groep: bxkantoor, "
           "rechten: 0700): er kunnen daarom geen bestanden in " + thuis +
           "/werk worden gelezen, gemaakt of vervangen. Vraag de eigenaar (bxcollega) of de beheerder deze "
           "gebruiker toegang tot de map " + map + "/gesloten te geven, of kies een andere map."},
      {"a FIFO", "fifo.rtf", "Onder deze naam staat een FIFO"},
      {"a colleague's file this user may not write", "alleen.rtf", "(eigenaar: bxcollega) mag door deze gebruiker niet"},
      {"a colleague's folder the user may not make files in", "dicht/nieuw.rtf",
       "De map " + map + "/dicht bestaat, maar deze gebruiker (bxgebruiker) mag er geen bestanden in maken (eigenaar: "
       "bxcollega, groep: bxkantoor, rechten: 2750). Vraag de eigenaar of de beheerder om rechten, of kies een andere "
       "map."},
      {"a folder in a colleague's folder that lets the user in no more", "gesloten/binnen/nieuw.rtf",
       "De map " + map + "/gesloten/binnen ligt in de map " + map +
           "/gesloten, en daar mag deze gebruiker (bxgebruiker) niet in (eigenaar: bxcollega, groep: bxkantoor, "
           "rechten: 0700): er kunnen daarom geen bestanden in " + map +
           "/gesloten/binnen worden gelezen, gemaakt of vervangen. Vraag de eigenaar (bxcollega) of de beheerder "
           "deze gebruiker toegang tot de map " + map + "/gesloten te geven, of kies een andere map."},
  };
  ASSERT_EQ(::mkdir((map + "/gesloten").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((map + "/gesloten/binnen").c_str(), 0700), 0);
  ASSERT_EQ(::chown((map + "/gesloten/binnen").c_str(), ta::kGebruiker.uid, ta::kKantoor), 0);
  ASSERT_EQ(::chown((map + "/gesloten").c_str(), ta::kCollega.uid, ta::kKantoor), 0);
  ASSERT_EQ(::chmod((map + "/gesloten").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((map + "/dicht").c_str(), 0750), 0);
  ASSERT_EQ(::chown((map + "/dicht").c_str(), ta::kCollega.uid, ta::kKantoor), 0);
  ASSERT_EQ(::chmod((map + "/dicht").c_str(), 02750), 0);
  std::filesystem::create_symlink(map + "/doel.rtf", map + "/koppeling.rtf");
  vanCollega(map + "/koppeling.rtf");
  // A colleague's link in the office's folder, to a folder of the
  // colleague's the office may write in; the user's own link in the
  // user's own folder.
  ASSERT_EQ(::mkdir((map + "/elders").c_str(), 02770), 0);
  ASSERT_EQ(::chown((map + "/elders").c_str(), ta::kCollega.uid, ta::kKantoor), 0);
  ASSERT_EQ(::chmod((map + "/elders").c_str(), 02770), 0);
  std::filesystem::create_symlink(map + "/elders", map + "/gedeeld");
  vanCollega(map + "/gedeeld");
  ASSERT_EQ(::mkdir(thuis.c_str(), 0700), 0);
  ASSERT_EQ(::chown(thuis.c_str(), ta::kGebruiker.uid, ta::kGebruiker.gid), 0);
  std::filesystem::create_symlink(map + "/gesloten/binnen", thuis + "/werk");
  ASSERT_EQ(::lchown((thuis + "/werk").c_str(), ta::kGebruiker.uid, ta::kGebruiker.gid), 0);
  ASSERT_EQ(::mkfifo((map + "/fifo.rtf").c_str(), 0660), 0);
  vanCollega(map + "/fifo.rtf");
  std::ofstream(map + "/alleen.rtf") << "van de collega";
  ASSERT_EQ(::chmod((map + "/alleen.rtf").c_str(), 0640), 0);
  vanCollega(map + "/alleen.rtf");
  // The user's own file: the question, and after Ja the new text.
  std::ofstream(map + "/eigen.rtf") << "oud";
  ASSERT_EQ(::lchown((map + "/eigen.rtf").c_str(), ta::kGebruiker.uid, ta::kKantoor), 0);

  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::string pad = g.naam[0] == '/' ? g.naam : map + "/" + g.naam;
    const TKindUitkomst kind = AlsGebruiker(ta::kGebruiker, [&]() -> std::string {
      berichten.service.clear();
      berichten.service.answer(platform::mrYes);
      Doel = 4;
      Bestandsnaam = pad;
      const bool gedrukt = AfdrukTaak([](int) {
        PrintRegel("nieuw");
        PrintBuffer();
      });
      std::string uit = gedrukt ? "gedrukt" : "niet gedrukt";
      for (const auto& c : berichten.service.calls())
        if (OverHetDocument(c.text)) uit += "\x1e" + c.text;
      return uit;
    });
    ASSERT_TRUE(kind.beeindigd && kind.code == 0) << kind.code << " " << kind.tekst;
    const std::string kop = "niet gedrukt\x1e" "Fout bij openen editor bestand\r\n" + pad + "\r\n";
    EXPECT_EQ(kind.tekst.rfind(kop, 0), 0u) << "one box, the refusal: " << kind.tekst;
    EXPECT_EQ(std::count(kind.tekst.begin(), kind.tekst.end(), '\x1e'), 1) << kind.tekst;
    EXPECT_NE(kind.tekst.find(g.reden), std::string::npos) << kind.tekst;
  }
  EXPECT_EQ(LeesBestand(map + "/doel.rtf"), "van de collega");
  EXPECT_EQ(LeesBestand(map + "/alleen.rtf"), "van de collega");

  const TKindUitkomst eigen = AlsGebruiker(ta::kGebruiker, [&]() -> std::string {
    berichten.service.clear();
    berichten.service.answer(platform::mrYes);
    Doel = 4;
    Bestandsnaam = map + "/eigen.rtf";
    std::string uit = AfdrukTaak([](int) {
      PrintRegel("nieuw");
      PrintBuffer();
    }) ? "gedrukt" : "niet gedrukt";
    for (const auto& c : berichten.service.calls())
      if (OverHetDocument(c.text)) uit += "\x1e" + c.text;
    return uit;
  });
  ASSERT_TRUE(eigen.beeindigd && eigen.code == 0) << eigen.code << " " << eigen.tekst;
  EXPECT_EQ(eigen.tekst,
            "gedrukt\x1eHet editor bestand is al aanwezig: \r\neigen.rtf\r\nWilt u dit bestand overschrijven? ");
  EXPECT_NE(LeesBestand(map + "/eigen.rtf"), "oud");
}

// A folder that does not let the user in is said as the look met it, with
// the rights that kept the user out, also when it lets the user in again by
// the time the box is worded (the user's own folder, opened again in that
// moment): the look of what lies under the name, and the check that the
// folder takes a new file after the question to overwrite. Worded from a
// second walk, the box would blame a folder that refuses nothing.
TEST_F(WinRtfTest, AFolderThatKeptTheUserOutIsSaidAsTheLookMetIt) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  namespace ta = testaccounts;
  const auto OverHetDocument = [](const std::string& tekst) {
    return tekst.find("editor bestand") != std::string::npos;
  };
  // Runs a step when it is asked whether to overwrite, and answers Ja.
  struct StapBijDeVraag : platform::RecordingMessageService {
    std::function<void()> stap;
    int show(const std::string& tekst, platform::MsgKind soort, unsigned knoppen, int hulp) override {
      if (stap && tekst.find("overschrijven") != std::string::npos) std::exchange(stap, nullptr)();
      return RecordingMessageService::show(tekst, soort, knoppen, hulp);
    }
  };
  TempDir dir;
  openForOtherUsers(dir.path());
  const AlleGebruikersMap alleGebruikers(dir.path() / "etc");
  const std::string eigen = dir.file("eigen");
  for (const std::string& m : {eigen, eigen + "/sub"}) {
    ASSERT_EQ(::mkdir(m.c_str(), 0700), 0);
    ASSERT_EQ(::chown(m.c_str(), ta::kGebruiker.uid, ta::kGebruiker.gid), 0);
  }
  std::ofstream(eigen + "/sub/bestaand.rtf") << "oud";
  ASSERT_EQ(::chown((eigen + "/sub/bestaand.rtf").c_str(), ta::kGebruiker.uid, ta::kGebruiker.gid), 0);
  const auto dicht = [eigen] { ::chmod(eigen.c_str(), 0600); };
  const auto open = [eigen] { ::chmod(eigen.c_str(), 0700); };
  struct Geval {
    const char* waarom;
    const char* naam;
    bool vraag;  // the look finds the user's file: the question comes first
  };
  const Geval gevallen[] = {
      {"the look at what lies under the name", "nieuw.rtf", false},
      {"the check that the folder takes a new file, after the question", "bestaand.rtf", true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::string pad = eigen + "/sub/" + g.naam;
    const TKindUitkomst kind = AlsGebruiker(ta::kGebruiker, [&]() -> std::string {
      StapBijDeVraag boxen;
      platform::setMessageService(&boxen);
      boxen.answer(platform::mrYes);
      // The folder closes; it opens again right after the walk that is
      // worded was stopped. Before the look, the record of what lies under
      // the name is taken by a walk of its own, stopped there as well.
      const auto sluit = [&] {
        dicht();
        if (g.vraag) platform::test_hooks::afterNoPassage(open);
        else platform::test_hooks::afterNoPassage([&] { platform::test_hooks::afterNoPassage(open); });
      };
      if (g.vraag) boxen.stap = sluit;
      else sluit();
      Doel = 4;
      Bestandsnaam = pad;
      std::string uit = AfdrukTaak([](int) {
        PrintRegel("nieuw");
        PrintBuffer();
      }) ? "gedrukt" : "niet gedrukt";
      platform::test_hooks::afterNoPassage(nullptr);
      for (const auto& c : boxen.calls())
        if (OverHetDocument(c.text)) uit += "\x1e" + c.text;
      platform::setMessageService(&berichten.service);
      return uit;
    });
    open();
    ASSERT_TRUE(kind.beeindigd && kind.code == 0) << kind.code << " " << kind.tekst;
    const std::string kop = "Fout bij openen editor bestand\r\n" + pad + "\r\n";
    EXPECT_NE(kind.tekst.find("niet gedrukt"), std::string::npos) << kind.tekst;
    EXPECT_NE(kind.tekst.find(kop + "De map " + eigen + "/sub ligt in de map " + eigen + ", die van deze gebruiker (" +
                              "bxgebruiker) is, maar waar deze gebruiker niet in mag (rechten: 0600)"),
              std::string::npos)
        << kind.tekst;
  }
  EXPECT_EQ(LeesBestand(eigen + "/sub/bestaand.rtf"), "oud");
  EXPECT_FALSE(std::filesystem::exists(eigen + "/sub/nieuw.rtf"));
}

// The file names persons and their citizen service numbers: written like
// the return file, under umask 022 as a desktop session has it.
TEST_F(WinRtfTest, TheFileIsPrivateAndALinkAtItsNameStaysALink) {
  uitvoertest::LinkEnModus(
      [](const TempDir& dir) { return uitvoertest::Plek{dir.file("uit.rtf"), dir.file("echt.rtf")}; },
      [this](const std::string& naam) {
        Doel = 4;
        Bestandsnaam = naam;
        berichten.service.answer(platform::mrYes);
        return AfdrukTaak([](int) {
          PrintRegel("Burgerservicenummer 123456782");
          PrintBuffer();
        });
      },
      LeesBestand);
}

}  // namespace
