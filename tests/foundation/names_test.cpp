/*
 * Pins, mostly with tables of input and expected result, the text rules for fiscal numbers,
 * personal names, addresses, postcodes, e-mail addresses and file paths. The functions are called
 * directly and their results compared exactly. The functions that split a name hand its parts back
 * through reference arguments; the others return their result. A recording message service is
 * installed in one test only, to show that splitting a name raises no message.
 */
#include "foundation/names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/codec1252.h"
#include "platform/messages.h"

using namespace StrTypes;

// ---------------------------------------------------------------------------
// 11-test

TEST(ElfProef, TableOfNumbers) {
  struct Case {
    const char* nummer;
    bool geldig;
  };
  // The first eight digits weigh 9 down to 2, and their sum modulo 11 must equal the ninth. For
  // 111222333 that is 9+8+7+12+10+8+9+6 = 69, and 69 mod 11 = 3, so it passes while 111222334
  // fails. Points and blanks are skipped. 000000000 matches its own remainder 0 and is refused all
  // the same, being below one million.
  const Case cases[] = {
      {"111222333", true},
      {"1112.22.333", true},
      {"123456782", true},
      {"249566758", true},
      {" 1112 22 333 ", true},
      {"111222334", false},
      {"12345", false},
      {"000000000", false},
      {"000999999", false},  // below one million
      {"1234567", false},    // read as 001234567
      {"", false},
      {"abc", false},
      {"1112223330", false},  // ten digits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ElfProefAlgemeen(c.nummer), c.geldig) << c.nummer;
    EXPECT_EQ(ElfProefSoort3(c.nummer), c.geldig) << c.nummer;
  }
}

TEST(ElfProef, SevenAndEightDigitsGetLeadingZeros) {
  // 1,000,003 padded to 001000003: 1*7 = 7, not 3 -> fails; 001000007 passes.
  EXPECT_FALSE(ElfProefAlgemeen("1000003"));
  EXPECT_TRUE(ElfProefAlgemeen("1000007"));
  EXPECT_EQ(ElfProefAlgemeen("1000007"), ElfProefAlgemeen("001000007"));
  // Eight digits: 12345674 -> 012345674: 0+8+14+18+20+20+18+14 = 112, 112 mod 11 = 2.
  EXPECT_FALSE(ElfProefAlgemeen("12345674"));
  EXPECT_TRUE(ElfProefAlgemeen("12345672"));
  EXPECT_EQ(ElfProefAlgemeen("12345672"), ElfProefAlgemeen("012345672"));
  // A six-digit number is never padded.
  EXPECT_FALSE(ElfProefAlgemeen("123456"));
}

TEST(ElfProef, RemainderTenAlwaysFails) {
  // 6 0 0 0 0 0 0 0 weighs 54, and 54 mod 11 = 10: no ninth digit can match.
  for (char last = '0'; last <= '9'; ++last) EXPECT_FALSE(ElfProefAlgemeen(std::string("60000000") + last)) << last;
}

TEST(ElfProef, OnlyFirstFortyCharactersAreRead) {
  std::string padded = std::string(31, '.') + "111222333";  // 40 characters
  EXPECT_TRUE(ElfProefAlgemeen(padded));
  // The extra point pushes the ninth digit to position 41. The eight digits left, read as
  // 011122233, weigh 51, and 51 mod 11 = 7, not 3.
  EXPECT_FALSE(ElfProefAlgemeen("." + padded));  // the last digit falls off
}

// ---------------------------------------------------------------------------
// Fiscal-number forms

TEST(FiscaalNummer, Forms) {
  // Non-digits are dropped and zeros put in front up to nine digits; a text without digits gives
  // an empty result instead of nine zeros.
  EXPECT_EQ(FiscaalNummerNorm("1112.22.333"), "111222333");
  EXPECT_EQ(FiscaalNummerNorm("12345"), "000012345");
  EXPECT_EQ(FiscaalNummerNorm("geen"), "");
  EXPECT_EQ(FiscaalNummerNorm(""), "");

  EXPECT_EQ(FiscaalNummerOpmaak("12345678"), "0123 45 678");
  EXPECT_EQ(FiscaalNummerOpmaak("111222333"), "1112 22 333");
  // Eleven is the width of a filled form (4+1+2+1+3), so an empty number keeps its column.
  EXPECT_EQ(FiscaalNummerOpmaak(""), std::string(11, ' '));
  EXPECT_EQ(FiscaalNummerOpmaak("   "), std::string(11, ' '));
  EXPECT_EQ(FiscaalNummerOpmaak("  12345678 "), "0123 45 678");

  // The last three of nine digits stay readable. No digits, or ten of them, give nine points and
  // show nothing of the input.
  EXPECT_EQ(FiscaalNummerMasker("012345678"), "......678");
  EXPECT_EQ(FiscaalNummerMasker("1234 56 789"), "......789");
  EXPECT_EQ(FiscaalNummerMasker(""), ".........");
  EXPECT_EQ(FiscaalNummerMasker("1234567890"), ".........");

  // The number is normalised, the middle part gets two digits (3 becomes 03), and an empty last
  // part still leaves its hyphen.
  EXPECT_EQ(FiscaalNummerSleutel("1112.22.333", 3, "abc"), "111222333-03-abc");
  EXPECT_EQ(FiscaalNummerSleutel("111222333", 12, ""), "111222333-12-");
}

// ---------------------------------------------------------------------------
// Names

TEST(Tussenvoegsel, TableAndCase) {
  EXPECT_EQ(TussenvoegselTabel.size(), 71u);
  EXPECT_EQ(TussenvoegselTabel.front(), "af");
  EXPECT_EQ(TussenvoegselTabel.back(), "zur");
  std::set<std::string_view> unique(TussenvoegselTabel.begin(), TussenvoegselTabel.end());
  EXPECT_EQ(unique.size(), 71u);
  for (std::string_view t : TussenvoegselTabel) EXPECT_TRUE(IsTussenvoegsel(std::string(t))) << t;
  EXPECT_TRUE(IsTussenvoegsel("Van"));
  EXPECT_TRUE(IsTussenvoegsel("VAN"));
  EXPECT_TRUE(IsTussenvoegsel("D'"));
  EXPECT_TRUE(IsTussenvoegsel("'T"));
  EXPECT_FALSE(IsTussenvoegsel(""));
  EXPECT_FALSE(IsTussenvoegsel("vann"));
  EXPECT_FALSE(IsTussenvoegsel("va"));
}

TEST(Voorletter, DotOrOneCharacter) {
  EXPECT_TRUE(IsVoorletter("J."));
  EXPECT_TRUE(IsVoorletter("J.P."));
  EXPECT_TRUE(IsVoorletter("J"));
  EXPECT_FALSE(IsVoorletter("Jan"));
  EXPECT_FALSE(IsVoorletter(""));
}

TEST(SplitsNaam, Table) {
  struct Case {
    const char* naam;
    int max;
    const char* voorletters;
    const char* tussenvoegsel;
    const char* achternaam;
  };
  // In the first row J. gives the initials, the run van der the prefix, and Berg ends that run, so
  // the later van stays in the surname. A first word that is no prefix goes to the initials even
  // without a dot (Jan Peter Smit), as long as another word follows. After a comma come the parts
  // that belong in front: "Vries, J. de" gives the same parts as "J. de Vries".
  const Case cases[] = {
      {"J. van der Berg van Dam", 15, "J.", "van der", "Berg van Dam"},
      {"Jan de Vries", 15, "Jan", "de", "Vries"},
      {"de Vries", 15, "", "de", "Vries"},
      {"J.P. Smit", 15, "J.P.", "", "Smit"},
      {"A B Smit Jansen", 15, "A B", "", "Smit Jansen"},
      {"Vries, J. de", 15, "J.", "de", "Vries"},
      {"Jansen, J.", 15, "J.", "", "Jansen"},
      {"Jansen", 15, "", "", "Jansen"},
      {"  Jansen  ", 15, "", "", "Jansen"},
      {"", 15, "", "", ""},
      {"   ", 15, "", "", ""},
      {"J.   van    Dam", 15, "J.", "van", "Dam"},
      {"J. K. L. Smit", 15, "J. K. L.", "", "Smit"},
      {"Jan Peter Smit", 15, "Jan", "", "Peter Smit"},
      // The last word is always the surname, even when it is a prefix.
      {"J. de", 15, "J.", "", "de"},
      {"J. K. van", 15, "J. K.", "", "van"},
      // A prefix in first place of three or more words is not marked.
      {"Ben de Vries", 15, "Ben", "de", "Vries"},
      // Initials and prefix are cut to maxLengte, the surname is not.
      {"A.B.C.D. vanden Oudenrijnsebroek", 3, "A.B", "van", "Oudenrijnsebroek"},
      {"J. van Dam", 0, "", "", "Dam"},
  };
  for (const Case& c : cases) {
    // Filled beforehand, so that a part the call leaves unwritten shows up as x where the table
    // expects an empty text.
    std::string v = "x", t = "x", a = "x";
    SplitsNaam(c.naam, v, t, a, c.max);
    EXPECT_EQ(v, c.voorletters) << c.naam;
    EXPECT_EQ(t, c.tussenvoegsel) << c.naam;
    EXPECT_EQ(a, c.achternaam) << c.naam;
  }
}

TEST(SplitsNaam, AccentedNameKeepsItsBytes) {
  std::string v, t, a;
  SplitsNaam(platform::W("R. van Doornewaard-Müller"), v, t, a, 15);
  EXPECT_EQ(a, platform::W("Doornewaard-Müller"));
  EXPECT_EQ(t, "van");
}

TEST(SplitsNaamKort, EachPartCutToFifty) {
  std::string longSurname(70, 'x');
  std::string longInitials(60, '.');
  std::string v, t, a;
  // A maximum of 100 does not lift the limit of 50: 60 characters of initials and 70 of surname
  // both come back as 50. SplitsNaam would leave the surname whole.
  SplitsNaamKort(longInitials + " van " + longSurname, v, t, a, 100);
  EXPECT_EQ(v, std::string(50, '.'));
  EXPECT_EQ(t, "van");
  EXPECT_EQ(a, std::string(50, 'x'));
  SplitsNaamKort("J. van Dam", v, t, a, 15);
  EXPECT_EQ(v, "J.");
  EXPECT_EQ(t, "van");
  EXPECT_EQ(a, "Dam");
}

TEST(SplitsNaam, ShowsNoMessageOnOrdinaryNames) {
  platform::ScopedRecordingMessages fake;
  std::string v, t, a;
  SplitsNaam("J. van der Berg van Dam", v, t, a, 15);
  SplitsNaam(", , ,", v, t, a, 15);
  EXPECT_TRUE(fake.service.calls().empty());
}

TEST(NamenEnAdressen, VoegNaamSamenEnAdresRegel) {
  // A blank is placed only between parts that are filled, so an empty part leaves no double or
  // leading blank. In an address the addition follows the number directly.
  EXPECT_EQ(VoegNaamSamen("J.", "van", "Dam"), "J. van Dam");
  EXPECT_EQ(VoegNaamSamen("J.", "", "Dam"), "J. Dam");
  EXPECT_EQ(VoegNaamSamen("", "van", "Dam"), "van Dam");
  EXPECT_EQ(VoegNaamSamen("", "", ""), "");
  EXPECT_EQ(AdresRegel("Dorpsstraat", "12", "a"), "Dorpsstraat 12a");
  EXPECT_EQ(AdresRegel("Dorpsstraat", "12", ""), "Dorpsstraat 12");
}

TEST(Postcode, Table) {
  struct Case {
    const char* tekst;
    bool geldig;
  };
  // Four digits, the first not 0, then two capitals. Blanks and a hyphen do not count, so "
  // 1234-AB " passes, but a digit or letter too many or too few fails.
  const Case cases[] = {
      {"1234 AB", true},   {"1234AB", true},    {" 1234-AB ", true}, {"9999 ZZ", true},
      {"0123 AB", false},  {"1234 ab", false},  {"1234 A", false},   {"1234 ABC", false},
      {"12345 AB", false}, {"123 AB", false},   {"ABCD 12", false},  {"", false},
      {"1234 A1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(PostcodeGeldig(c.tekst), c.geldig) << c.tekst;
}

TEST(Email, Table) {
  struct Case {
    const char* tekst;
    bool geldig;
  };
  // With several dots behind the at-sign, the two characters required at the end are counted from
  // the last dot.
  const Case cases[] = {
      {"ab@cd.ef", true},
      {"jan.jansen@voorbeeld.nl", true},
      {"a@bc.de", true},
      {"a@b.cd", true},        // six characters, the shortest
      {"a@b.c", false},        // five characters
      {"ab@cd.e", false},      // one character after the last dot
      {"ab@@cd.ef", false},    // two at-signs
      {"ab@c@d.ef", false},
      {"ab cd@ef.gh", false},  // a blank
      {"@abcd.ef", false},     // starts with the at-sign
      {"abcdef", false},       // no at-sign
      {"ab@cdef", false},      // no dot after the at-sign
      {"ab.cd@efgh", false},   // the dot only before the at-sign
      {"ab@.cdef", false},     // dot in first position after the at-sign
      {"ab@c.d.ef", true},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(EmailGeldig(c.tekst), c.geldig) << c.tekst;
}

// ---------------------------------------------------------------------------
// Paths

TEST(Paden, ExtensieEnNaam) {
  // Only a dot after the last slash starts an extension, so the one in the folder name a.b is
  // passed over.
  EXPECT_EQ(Extensie("/a.b/file"), "");
  EXPECT_EQ(Extensie("file."), "");
  EXPECT_EQ(Extensie("a.E21A"), "E21A");
  EXPECT_EQ(Extensie("/home/x/aangifte.v2.E21A"), "E21A");
  EXPECT_EQ(Extensie("geen"), "");

  EXPECT_EQ(ZonderExtensie("/data/aangifte.E21A"), "/data/aangifte");
  EXPECT_EQ(ZonderExtensie("/a.b/file"), "/a.b/file");
  EXPECT_EQ(ZonderExtensie("file."), "file");

  EXPECT_EQ(ZonderBepaaldeExtensie("/data/x.E21A", "e21a"), "/data/x");
  // The given extension may carry its dot, ignores case and needs to match only the beginning: E21
  // removes all of .E21A but leaves .E20A.
  EXPECT_EQ(ZonderBepaaldeExtensie("/data/x.E21A", ".E21"), "/data/x");
  EXPECT_EQ(ZonderBepaaldeExtensie("/data/x.E20A", "E21"), "/data/x.E20A");
  EXPECT_EQ(ZonderBepaaldeExtensie("/data/x.rtf", "E21A"), "/data/x.rtf");

  EXPECT_EQ(PadVan("/data/sub/x.E21A"), "/data/sub/");
  EXPECT_EQ(PadVan("x.E21A"), "");
  EXPECT_EQ(PadVan("/data/"), "/data/");
  EXPECT_EQ(NaamVan("/data/sub/x.E21A"), "x.E21A");
  EXPECT_EQ(NaamVan("x.E21A"), "x.E21A");
  EXPECT_EQ(NaamVan("/data/"), "");
  EXPECT_EQ(NaamVan("/" + std::string(300, 'n')), std::string(255, 'n'));
}

TEST(Paden, PadGeldig) {
  struct Case {
    std::string pad;
    bool geldig;
  };
  // A doubled slash is accepted only at the very start, as in a server path, and an empty path is
  // valid. The literal with \x7f is broken off before b, since b is a hex digit and would be drawn
  // into the escape.
  const Case cases[] = {
      {"", true},
      {"/home/adviseur/Aangiften", true},
      {"/home/adviseur/Aangiften/", true},
      {"//server/share/data", true},
      {"relatief/pad", true},
      {"/run/user/1000/gvfs/smb-share:server=srv,share=data", true},
      {"/home//x", false},
      {"/a/b//", false},
      {"C:\\data", false},    // a Windows path
      {"\\\\server\\share", false},
      {"C:/data", false},     // a Windows drive
      {"c:", false},
      {"/data/a*b", false},
      {"/data/a?b", false},
      {"/data/a<b", false},
      {"/data/a>b", false},
      {"/data/a|b", false},
      {"/data/a\"b", false},
      {std::string("/data/a\tb"), false},
      {std::string("/data/a\x7f" "b"), false},
      {platform::W("/home/adviseur/Aangiften één"), true},
  };
  for (const Case& c : cases) EXPECT_EQ(PadGeldig(c.pad), c.geldig) << c.pad;
}

TEST(Paden, Slashes) {
  // Empty stays empty: a slash added here would turn an unset folder into the root.
  EXPECT_EQ(VoegSlashToe(""), "");
  EXPECT_EQ(VoegSlashToe("/data"), "/data/");
  EXPECT_EQ(VoegSlashToe("/data/"), "/data/");
  EXPECT_EQ(VoegSlashToe("data"), "/data/");
  EXPECT_EQ(VoegSlashToe("/"), "/");
  EXPECT_EQ(VoegSlashToeOokStation("/data"), "/data/");
  EXPECT_EQ(VoegSlashToeOokStation(""), "");

  // Only a bare server with its share gets the slash; a server alone or a deeper path comes back
  // as it was.
  EXPECT_EQ(StationMetSlash("//server/share"), "//server/share/");
  EXPECT_EQ(StationMetSlash("//server/share/"), "//server/share/");
  EXPECT_EQ(StationMetSlash("//server/share/data"), "//server/share/data");
  EXPECT_EQ(StationMetSlash("//server"), "//server");
  EXPECT_EQ(StationMetSlash("/data"), "/data");
  EXPECT_EQ(StationMetSlash(""), "");

  EXPECT_EQ(ZonderSlash("/data/"), "/data");
  EXPECT_EQ(ZonderSlash("/data"), "/data");
  EXPECT_EQ(ZonderSlash("/data//"), "/data/");
  EXPECT_EQ(ZonderSlash(""), "");

  EXPECT_EQ(StationScheiding("C"), ":");
  EXPECT_EQ(StationScheiding(""), "");
}

TEST(Paden, WindowsPathIsHandledWithoutFailing) {
  // The helpers treat a Windows path as an ordinary name; PadGeldig rejects it.
  const std::string w = "C:\\Data\\aangifte.E21A";
  EXPECT_FALSE(PadGeldig(w));
  EXPECT_EQ(Extensie(w), "E21A");
  // A backslash is no separator here, so the entire text is the name and the path before it is
  // empty.
  EXPECT_EQ(NaamVan(w), w);
  EXPECT_EQ(PadVan(w), "");
  EXPECT_EQ(VoegSlashToe("C:"), "/C:/");
}
