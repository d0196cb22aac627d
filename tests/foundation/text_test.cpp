// Words, padding, filters, search forms, versions, percent-encoding, the
// message box, list printing and the identifier list.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/accents.h"
#include "foundation/strtypes.h"
#include "platform/codec1252.h"
#include "platform/messages.h"

using namespace StrTypes;
using platform::W;

// Words are counted from 1 and empty ones are skipped, so "a,,b;c" holds a, b and c. Number 0, a
// negative number and a number past the last word give an empty string.
TEST(Woorden, WoordNr) {
  EXPECT_EQ(WoordNr(3, "a,,b;c", ",;"), "c");
  EXPECT_EQ(WoordNr(0, "a,,b;c", ",;"), "");
  EXPECT_EQ(WoordNr(-1, "a b", " "), "");
  EXPECT_EQ(WoordNr(1, ",,a", ","), "a");
  EXPECT_EQ(WoordNr(4, "a,,b;c", ",;"), "");
  // The complement of the digits makes each non-digit a separator, which splits the date into 12,
  // 03 and 2021.
  EXPECT_EQ(WoordNr(2, "12-03/2021", TekenSet::Cijfers().Complement()), "03");
}

TEST(Woorden, SplitsWoordenEnSplitsInLijst) {
  TStrings lijst{"bestaand"};
  // Words are added behind what the list already holds; the list is not cleared first.
  SplitsWoorden("  een twee  drie ", lijst, " ");
  EXPECT_EQ(lijst, (TStrings{"bestaand", "een", "twee", "drie"}));
  TStrings delen;
  // The last argument lists the characters that may stay, so c#3 becomes c3. Parts are trimmed,
  // and those with nothing left are dropped.
  SplitsInLijst("a1; b2 ;;c#3; ;", ';', delen, TekenSet::Bereik('a', 'z') + TekenSet::Cijfers() + " ");
  EXPECT_EQ(delen, (TStrings{"a1", "b2", "c3"}));
}

TEST(Woorden, TcodeString) {
  TcodeString c;
  c.Scheidingsteken = ';';
  c.ZetTekst("a;;b;");
  bool einde = false;
  std::string deel;
  std::vector<std::string> gezien;
  // The end is reported by a call of its own that delivers no part, so einde has to be tested
  // before deel is stored. For "a;;b;" that is the fourth call.
  for (;;) {
    c.VolgendDeel(einde, deel);
    if (einde) break;
    gezien.push_back(deel);
  }
  // Adjacent separators give an empty part; a trailing one no last part.
  EXPECT_EQ(gezien, (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(deel, "");
  // A new text starts reading afresh, and the next VolgendDeel sets einde back to false.
  c.ZetTekst("x");
  c.VolgendDeel(einde, deel);
  EXPECT_FALSE(einde);
  EXPECT_EQ(deel, "x");
}

TEST(Opvullen, PaddingAndTrimming) {
  EXPECT_EQ(VulRechts("ab", '.', 5), "ab...");
  // Padding does not shorten: a text longer than the width comes back whole.
  EXPECT_EQ(VulRechts("abcdef", '.', 5), "abcdef");
  EXPECT_EQ(VulLinks("ab", '.', 4), "..ab");
  EXPECT_EQ(VoorloopNullen("7", 3), "007");
  EXPECT_EQ(RechtsUitlijnen("7", 3), "  7");
  EXPECT_EQ(LinksUitlijnen("7", 3), "7  ");
  EXPECT_EQ(Spaties(3), "   ");
  EXPECT_EQ(Spaties(-2), "");
  // Trimming comes before cutting; the other way round the leading tab and blank would use up two
  // of the three places.
  EXPECT_EQ(TrimKort("\t abcdef \r\n", 3), "abc");
  // The result is one character shorter than the given width: 10 yields 9 characters, whether the
  // text is cut or filled with blanks.
  EXPECT_EQ(VastVeld("abcdefghijklmnopqrst", 10), "abcdefghi");
  EXPECT_EQ(VastVeld("", 10), std::string(9, ' '));
  EXPECT_EQ(VastVeld("ab", 4), "ab ");
  EXPECT_EQ(TrimLinks("  a b  "), "a b  ");
  EXPECT_EQ(TrimRechts("  a b  "), "  a b");
  EXPECT_EQ(TrimSpaties("\t a \t"), "\t a \t");  // blanks only
  EXPECT_EQ(TrimSpaties("   "), "");
  // Unlike TrimSpaties, Trim also removes tabs and line ends.
  EXPECT_EQ(Trim("\t a \r\n"), "a");
}

TEST(Opvullen, CaseAndUnderscores) {
  // Case conversion touches the plain letters and leaves accented ones as they are, in both
  // directions.
  EXPECT_EQ(Hoofdletters(W("abc-éz")), W("ABC-éZ"));
  EXPECT_EQ(KleineLetters(W("ABC-ÉZ")), W("abc-Éz"));
  EXPECT_EQ(KleineLetter('Q'), 'q');
  EXPECT_EQ(UnderscoreNaarSpatie("a_b_"), "a b ");
  EXPECT_EQ(SpatieNaarUnderscore("a b "), "a_b_");
}

TEST(Zoeken, FiltersAndPositions) {
  EXPECT_EQ(AlleenTekens("a1b2c3", "abc"), "abc");
  EXPECT_EQ(AlleenCijfers("12-03-2021"), "12032021");
  // Positions count from 1, but the two searches report a miss differently: PosOfMinEen gives -1
  // and LaatstePos gives 0. Callers cannot swap one for the other without changing their test.
  EXPECT_EQ(PosOfMinEen("b", "abcb"), 2);
  EXPECT_EQ(PosOfMinEen("x", "abc"), -1);
  EXPECT_EQ(LaatstePos("b", "abcb"), 4);
  EXPECT_EQ(LaatstePos("x", "abc"), 0);
  // The search text is trimmed and case is ignored, so " Jan " is found inside JANSEN. A search
  // text of blanks alone matches nothing.
  EXPECT_TRUE(KomtVoorIn(" Jan ", "de heer JANSEN"));
  EXPECT_FALSE(KomtVoorIn("   ", "abc"));
  EXPECT_FALSE(KomtVoorIn("a", "  "));
  // The match ignores case and a single occurrence goes: the first "van " is removed and the one
  // before Os stays.
  EXPECT_EQ(VerwijderDeel("VAN ", "Jan van Dam van Os"), "Jan Dam van Os");
  EXPECT_EQ(VerwijderDeel("xyz", "abc"), "abc");
}

TEST(Zoeken, SearchForms) {
  // The search form drops accents, capitals, blanks and punctuation, leaving letters and digits.
  EXPECT_EQ(ZoekNorm(W("Café-Müller 12!")), "cafemuller12");
  EXPECT_TRUE(ZelfdeZoekTekst(W("Éénhoorn"), "eenhoorn"));
  EXPECT_FALSE(ZelfdeZoekTekst("a", "b"));
  EXPECT_TRUE(BevatZoekTekst(W("müll"), "Cafe Muller"));
  // "!!" has an empty search form, and an empty form must not count as contained in a text.
  EXPECT_FALSE(BevatZoekTekst("!!", "abc"));
}

TEST(Zoeken, Predicates) {
  // IsGevuld looks at length, so one blank is enough; LijstHeeftTekst below wants a character that
  // is not white space.
  EXPECT_TRUE(IsGevuld(" "));
  EXPECT_FALSE(IsGevuld(""));
  EXPECT_TRUE(NietNul(-1));
  EXPECT_FALSE(NietNul(0));
  // The first four characters must be digits; what follows them does not matter.
  EXPECT_TRUE(VierCijfers("2021abc"));
  EXPECT_FALSE(VierCijfers("202"));
  EXPECT_FALSE(VierCijfers("20a1"));
  EXPECT_TRUE(LijstHeeftTekst({"", "  ", " x"}));
  EXPECT_FALSE(LijstHeeftTekst({"", " \t "}));
  EXPECT_EQ(Max(3, -4), 3);
  EXPECT_EQ(Min(3, -4), -4);
  EXPECT_EQ(NietNegatief(-5), 0);
  EXPECT_EQ(NietNegatief(5), 5);
  EXPECT_EQ(MaxExt(1.5L, 2.5L), 2.5L);
  EXPECT_EQ(MinExt(1.5L, 2.5L), 1.5L);
}

TEST(Versies, NormaliseerVergelijkEnTekst) {
  struct Geval {
    const char* tekst;
    const char* norm;
  };
  const Geval gevallen[] = {
      {"v12.7.1.5", "12.7.1"}, {"12..3", "12.0.3"}, {"", "0"},    {".5", "0.5"},
      {"12.", "12.0"},         {"12 . 7b", "12.7"}, {"1.2.3.", "1.2.3"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(NormaliseerVersie(g.tekst), g.norm) << g.tekst;

  // Parts are compared as numbers: 10 is more than 7, although "12.10" sorts before "12.7" as
  // text. Missing parts count as 0.
  EXPECT_EQ(VergelijkVersie("12.10", "12.7"), 1);
  EXPECT_EQ(VergelijkVersie("12.7", "12.7.0"), 0);
  EXPECT_EQ(VergelijkVersie("12.6.9", "12.7"), -1);
  // The comparison does look at the fourth part, which NormaliseerVersie cuts off.
  EXPECT_EQ(VergelijkVersie("1.2.3.4", "1.2.3.5"), -1);
  int a, b, c, d;
  // A part without digits gives 0 and keeps its place, so the 5 still lands in c. The missing
  // fourth part is set to 0 too.
  SplitsVersie("3.x.5", a, b, c, d);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 5);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(VersieNaarTekst(12.7L), "12.7");
  // The first decimal is the minor number and the second the patch, so 12.71 reads as 12.7.1. A
  // zero minor stays visible, as 12.0 shows.
  EXPECT_EQ(VersieNaarTekst(12.71L), "12.7.1");
  EXPECT_EQ(VersieNaarTekst(12.0L), "12.0");
}

TEST(Codering, ProcentEnUrl) {
  // A blank becomes %20 and not a plus sign, and the slash is encoded as well, so this suits a
  // single value rather than a whole address.
  EXPECT_EQ(UrlCodeer("a b&c=d/e"), "a%20b%26c%3Dd%2Fe");
  EXPECT_EQ(UrlCodeer("regel1\r\nregel2"), "regel1%0D%0Aregel2");
  EXPECT_EQ(UrlCodeer(W("café\t~")), "caf%7E");  // é and tab removed first
  EXPECT_EQ(UrlCodeer("AZaz09"), "AZaz09");
  // The second argument names the characters to encode; with an empty set even the percent sign
  // stays.
  EXPECT_EQ(ProcentCodeer("a%b", "%"), "a%25b");
  EXPECT_EQ(ProcentCodeer("a%b", ""), "a%b");
}

TEST(Bericht, ToonBerichtGoesThroughTheMessageService) {
  platform::ScopedRecordingMessages fake;
  // The prepared answer serves the first box; the second has none waiting and returns mrOk.
  fake.service.answer(platform::mrNo);
  EXPECT_EQ(ToonBericht(W("Wilt u de aangifte opslaan?"), mtConfirmation, platform::mbYesNoCancel, 12), platform::mrNo);
  EXPECT_EQ(ToonBericht("Fout", mtError, platform::mbOK), platform::mrOk);
  const auto calls = fake.service.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text, W("Wilt u de aangifte opslaan?"));
  EXPECT_EQ(calls[0].kind, platform::MsgKind::Confirmation);
  EXPECT_EQ(calls[0].buttons, platform::mbYesNoCancel);
  EXPECT_EQ(calls[0].helpContext, 12);
  EXPECT_EQ(calls[1].kind, platform::MsgKind::Error);
}

namespace {
// Writes each printer call to a log, so a test can compare the order of calls as well as the
// printed lines.
class FakePrinter : public TekstPrinter {
 public:
  std::vector<std::string> log;
  bool faalBijRegel = false;
  void Open(const std::string& font, int punten) override { log.push_back("open " + font + " " + std::to_string(punten)); }
  void Regel(const std::string& r) override {
    // Throwing before the log entry keeps the failed line out of the log.
    if (faalBijRegel) throw std::runtime_error("Printer niet bereikbaar");
    log.push_back("regel " + r);
  }
  void NieuwePagina() override { log.push_back("ff"); }
  void Sluit() override { log.push_back("sluit"); }
  void Afbreken() noexcept override { log.push_back("afbreken"); }
};
// Registers a printer it does not own and clears the registration at the end of the scope. Declare
// it after the printer, so that it is destroyed first and no pointer to a dead printer stays
// behind.
struct ScopedPrinter {
  explicit ScopedPrinter(TekstPrinter* p) { ZetTekstPrinter(p); }
  ~ScopedPrinter() { ZetTekstPrinter(nullptr); }
};
}  // namespace

TEST(PrintStrings, FormFeedLines) {
  FakePrinter printer;
  ScopedPrinter scope(&printer);
  platform::ScopedRecordingMessages fake;
  // A line containing ~~~ becomes a page break and its other text is not printed, so "x ~~~ y"
  // leaves just "ff". An empty line is still printed.
  EXPECT_TRUE(PrintStrings({"eerste", "~~~", "derde", "x ~~~ y", ""}));
  EXPECT_EQ(printer.log, (std::vector<std::string>{"open Courier New 8", "regel eerste", "ff", "regel derde", "ff",
                                                   "regel ", "sluit"}));
  EXPECT_TRUE(fake.service.calls().empty());
}

TEST(PrintStrings, FailureShowsTheErrorAndReturnsFalse) {
  FakePrinter printer;
  printer.faalBijRegel = true;
  ScopedPrinter scope(&printer);
  platform::ScopedRecordingMessages fake;
  EXPECT_FALSE(PrintStrings({"a"}));
  // After the exception the job ends with Afbreken as the last call, not with Sluit.
  EXPECT_EQ(printer.log.back(), "afbreken");
  const auto calls = fake.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "De lijst kon niet worden afgedrukt:\r\nPrinter niet bereikbaar");
  EXPECT_EQ(calls[0].kind, platform::MsgKind::Error);
  EXPECT_EQ(calls[0].buttons, platform::mbOK);
}

TEST(PrintStrings, NoPrinterInstalled) {
  // No printer is set here, which relies on ScopedPrinter having cleared the one of earlier tests.
  platform::ScopedRecordingMessages fake;
  EXPECT_FALSE(PrintStrings({"a"}));
  ASSERT_EQ(fake.service.calls().size(), 1u);
  EXPECT_EQ(fake.service.calls()[0].text.rfind("De lijst kon niet worden afgedrukt:\r\n", 0), 0u);
}

TEST(TIDstringlist, OwnsItsIdentifiers) {
  TIDstringlist lijst;
  EXPECT_EQ(lijst.AddID("Amsterdam", 10), 0);
  EXPECT_EQ(lijst.AddID("Rotterdam", 20), 1);
  // A string added without identifier reports 0, and so does an index out of range, so 0 does not
  // tell the two apart.
  EXPECT_EQ(lijst.Add("zonder"), 2);
  EXPECT_EQ(lijst.GetID(1), 20);
  EXPECT_EQ(lijst.GetID(2), 0);
  EXPECT_EQ(lijst.GetID(-1), 0);
  EXPECT_EQ(lijst.GetID(3), 0);
  // IndexOf ignores case until CaseSensitive is set; the same search then gives -1.
  EXPECT_EQ(lijst.IndexOf("ROTTERDAM"), 1);
  lijst.CaseSensitive = true;
  EXPECT_EQ(lijst.IndexOf("ROTTERDAM"), -1);
  lijst.Delete(0);
  EXPECT_EQ(lijst.Count(), 2);
  EXPECT_EQ(lijst.Strings(0), "Rotterdam");
  // Deleting moves string and identifier up together: Rotterdam is now at index 0 and still has
  // 20.
  EXPECT_EQ(lijst.GetID(0), 20);
  // Delete throws on a bad index, where GetID quietly returns 0.
  EXPECT_THROW(lijst.Delete(5), std::out_of_range);
  lijst.Clear();
  EXPECT_EQ(lijst.Count(), 0);
}

TEST(Accents, FoldingTable) {
  EXPECT_EQ(Accents::ZonderAccenten(W("Café Müller")), "Cafe Muller");
  // Folding is one character for one, so Æ cannot become two letters and turns into a question
  // mark.
  EXPECT_EQ(Accents::ZonderAccenten(W("Æsop")), "?sop");
  struct Geval {
    const char* letters;  // UTF-8
    char plat;
  };
  // Capital and small letters are not always treated alike: Þ gives d and Ð gives D, but þ and ð
  // give a question mark.
  const Geval gevallen[] = {
      {"àáâãäå", 'a'}, {"èéêë", 'e'},   {"ìíîï", 'i'}, {"òóôõöø", 'o'}, {"ùúûü", 'u'}, {"ýÿ", 'y'},
      {"ç", 'c'},      {"ñ", 'n'},      {"šß", 's'},   {"ž", 'z'},      {"Þ", 'd'},    {"ÀÁÂÃÄÅ", 'A'},
      {"ÈÉÊË", 'E'},   {"ÌÍÎÏ", 'I'},   {"ÒÓÔÕÖØ", 'O'}, {"ÙÚÛÜ", 'U'}, {"ŸÝ", 'Y'},   {"Ç", 'C'},
      {"Ñ", 'N'},      {"Š", 'S'},      {"Ž", 'Z'},    {"Ð", 'D'},      {"æÆœðþ€«©", '?'},
  };
  for (const auto& g : gevallen)
    for (char c : W(g.letters)) EXPECT_EQ(Accents::ZonderAccent(c), g.plat) << g.letters;
  for (int c = 0; c < 128; ++c) EXPECT_EQ(Accents::ZonderAccent(static_cast<char>(c)), static_cast<char>(c));
  int vraagtekens = 0;
  // Counting over the whole upper half also catches a letter outside the table that folds by
  // mistake: 128 - 63 leaves 65 question marks.
  for (int c = 128; c < 256; ++c)
    if (Accents::ZonderAccent(static_cast<char>(c)) == '?') ++vraagtekens;
  EXPECT_EQ(vraagtekens, 128 - 63);  // 63 letters of the table fold to a plain letter
}
