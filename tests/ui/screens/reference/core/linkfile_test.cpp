/*
 * Feeds encoded bytes to TBRQInfo and checks both what it reads and what it leaves behind on
 * failure. The encoder writes each value as a type byte with its data, and the tests vary one
 * value at a time in an otherwise sound file. A failed read must leave no records, and
 * Beschadiging tells a damaged or unreadable file from one that is simply of another kind. The
 * same object may be read into again, so state from an earlier read must not survive.
 */
#include "ui/screens/reference/core/linkfile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "brq_encoder.h"
#include "tempdir.h"
#include "testfiles.h"

namespace {

brq::Bestand tweeRecords() {
  brq::Bestand b;
  b.Onderwerpvoorloop = "Erf_";
  // The keywords of a record stand in the order of these keys: the first record has none for
  // "vrelwin" and "Overledene" for "boedix". The second record gives one keyword for two keys on
  // purpose.
  b.ProgramKeys = {"vrelwin", "boedix"};
  b.Records = {{false, "Overledene", "personalia", "T1", "q1", "p1", {"", "Overledene"}},
               {true, "Legaat", "", "T2", "q2", "p2", {"x"}}};
  return b;
}

// The file of a title with its header values and records, with one value
// replaced by a raw encoding.
std::string metNaam(const std::string& naamWaarde) {
  brq::Bestand b;
  // The reader goes by position: the name is the fifth value, the colour the eleventh and the
  // record count the last. With a count of 0 nothing may follow.
  return brq::Tekst("BRQ2") + brq::Tekst("2021") + brq::Datum(44197.0) + brq::Tekst("ERF2021") + naamWaarde +
         brq::Tekst("") + brq::Tekst("") + brq::Tekst("") + brq::Tekst("") + brq::Tekst("") + brq::Geheel(5) +
         brq::Geheel(0) + brq::Geheel(0) + brq::Geheel(0) + brq::Geheel(0);
}

}  // namespace

TEST(LinkFile, AMinimalFileStartsWithTheMagicAsAShortText) {
  brq::Bestand b;
  const std::string bytes = b.Bytes();
  ASSERT_GE(bytes.size(), 6u);
  // Type byte 6, length 4, then the characters. The literal is split because B is a hex digit:
  // "\x04BRQ2" in one piece would be read as a longer escape.
  EXPECT_EQ(bytes.substr(0, 6), std::string("\x06\x04" "BRQ2", 6));
  TBRQInfo t;
  EXPECT_TRUE(t.ReadLinkBytes(bytes));
  EXPECT_EQ(t.Code, "ERF2021");
  EXPECT_TRUE(t.Records.empty());
}

TEST(LinkFile, ReadsHeaderKeysAndRecordsInFileOrder) {
  TBRQInfo t;
  ASSERT_TRUE(t.ReadLinkBytes(tweeRecords().Bytes()));
  EXPECT_EQ(t.Jaar, "2021");
  EXPECT_EQ(t.Naam, "Dravik Karvelon Erfrecht");
  EXPECT_EQ(t.Kleur, 0x00C0FFFF);
  EXPECT_EQ(t.ProgramKeys, (std::vector<std::string>{"vrelwin", "boedix"}));
  ASSERT_EQ(t.Records.size(), 2u);
  const TBrqRecord& a = *t.Records[0];
  EXPECT_EQ(a.Index, 0);
  EXPECT_FALSE(a.Vlag);
  EXPECT_EQ(a.Titel, "Overledene");
  EXPECT_EQ(a.Subtitel, "personalia");
  EXPECT_EQ(a.Zoekvraag, "q1");
  EXPECT_EQ(a.PlxZoekvraag, "p1");
  EXPECT_EQ(a.Trefwoord(1), "Overledene");
  // The file stores the prefix once, in the header: "Erf_" and the record's own "T1" together make
  // the topic name.
  EXPECT_EQ(a.TopicName(), "Erf_T1");
  const TBrqRecord& b = *t.Records[1];
  EXPECT_EQ(b.Index, 1);
  EXPECT_TRUE(b.Vlag);
  // One keyword for two keys: the second column is empty.
  EXPECT_EQ(b.Trefwoord(0), "x");
  EXPECT_EQ(b.Trefwoord(1), "");
  // The record points back to its title, so it must not be used after the title is gone.
  EXPECT_EQ(b.Titelinfo, &t);
}

TEST(LinkFile, EachTypeByteReadsAsItsTableSays) {
  struct Geval {
    const char* waarom;
    std::string naam;   // the encoded value where Naam stands
    bool goed;
    std::string verwacht;
  };
  const Geval gevallen[] = {
      {"6: short text", brq::Tekst("abc"), true, "abc"},
      {"12: long text", brq::LangeTekst("lang"), true, "lang"},
      {"18: UTF-16, e acute and euro into 1252", brq::WideTekst(u"\u00e9\u20ac"), true, "\xE9\x80"},
      {"18: a character without a 1252 form", brq::WideTekst(u"\u0141x"), true, "?x"},
      {"18: a surrogate pair is one unknown character", brq::WideTekst(u"a\U0001F600b"), true, "a?b"},
      {"20: UTF-8 into 1252", brq::Utf8Tekst("caf\xC3\xA9 \xE2\x82\xAC"), true, "caf\xE9 \x80"},
      {"20: UTF-8 without a 1252 form", brq::Utf8Tekst("\xC5\x81"), true, "?"},
      {"2: an integer where a text belongs", brq::Geheel(5), false, ""},
      {"9: a boolean where a text belongs", brq::Boolean(true), false, ""},
      {"an unknown type byte", std::string("\x07\x01", 2), false, ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TBRQInfo t;
    // The values after the name also have to be read correctly, so a reader that took too many or
    // too few bytes for the name would be likely to fail here.
    EXPECT_EQ(t.ReadLinkBytes(metNaam(g.naam)), g.goed);
    if (g.goed) {
      EXPECT_EQ(t.Naam, g.verwacht);
    } else {
      EXPECT_NE(t.Beschadiging(), "");
    }
  }
}

TEST(LinkFile, IntegersDatesAndBooleans) {
  // Ends just before the record count, so that the caller can add either 0 or a count with its
  // records.
  const auto kop = [](const std::string& datum, const std::string& kleur) {
    return brq::Tekst("BRQ2") + brq::Tekst("2021") + datum + brq::Tekst("C") + brq::Tekst("N") + brq::Tekst("") +
           brq::Tekst("") + brq::Tekst("") + brq::Tekst("") + brq::Tekst("") + kleur + brq::Geheel(0) +
           brq::Geheel(0) + brq::Geheel(0);
  };
  struct Geval {
    const char* waarom;
    std::string datum, kleur;
    bool goed;
    std::int32_t verwachteKleur;
  };
  // The encoder chooses the width by the value: -2 fits in one signed byte, -300 needs two and
  // 0x00FF8000 four. The negative values show that the sign is kept when the narrow forms are
  // widened.
  const Geval gevallen[] = {
      {"2: one signed byte", brq::Datum(1.0), brq::Geheel(-2), true, -2},
      {"3: two bytes", brq::Datum(1.0), brq::Geheel(-300), true, -300},
      {"4: four bytes", brq::Datum(1.0), brq::Geheel(0x00FF8000), true, 0x00FF8000},
      {"19 is no integer outside a date", brq::Datum(1.0), brq::Geheel64(7), false, 0},
      {"a text where an integer belongs", brq::Datum(1.0), brq::Tekst("7"), false, 0},
      {"the date as an integer (2)", brq::Geheel(3), brq::Geheel(1), true, 1},
      {"the date as an 8-byte integer (19)", brq::Geheel64(44197), brq::Geheel(1), true, 1},
      {"the date as a text", brq::Tekst("1-1-2021"), brq::Geheel(1), false, 0},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TBRQInfo t;
    EXPECT_EQ(t.ReadLinkBytes(kop(g.datum, g.kleur) + brq::Geheel(0)), g.goed);
    if (g.goed) {
      EXPECT_EQ(t.Kleur, g.verwachteKleur);
    }
  }
  // Flags: 9 is true; 8 and any other type byte false (without a payload).
  for (char vlag : {'\x08', '\x09', '\x00', '\x06'}) {
    SCOPED_TRACE(static_cast<int>(vlag));
    // The title follows the flag directly. For the flag 0x06, normally the start of a text, the
    // reader must not take a length as well, or it would lose its place in the record.
    const std::string record = std::string(1, vlag) + brq::Tekst("T") + brq::Tekst("") + brq::Tekst("") +
                               brq::Tekst("") + brq::Tekst("") + brq::Geheel(0);
    TBRQInfo t;
    ASSERT_TRUE(t.ReadLinkBytes(kop(brq::Datum(1.0), brq::Geheel(0)) + brq::Geheel(1) + record));
    ASSERT_EQ(t.Records.size(), 1u);
    EXPECT_EQ(t.Records[0]->Vlag, vlag == '\x09');
  }
}

TEST(LinkFile, TruncationAtEveryOffsetLeavesNoRecordsAndNoCrash) {
  const std::string heel = tweeRecords().Bytes();
  // The last round lacks a single byte. Even then, keys and records that were already read have to
  // be dropped, so a caller never sees half a title.
  for (std::size_t n = 0; n < heel.size(); ++n) {
    SCOPED_TRACE(n);
    TBRQInfo t;
    EXPECT_FALSE(t.ReadLinkBytes(std::string_view(heel).substr(0, n)));
    EXPECT_TRUE(t.Records.empty());
    EXPECT_TRUE(t.ProgramKeys.empty());
  }
}

TEST(LinkFile, WrongMagicAndHugeCountsLeaveTheTitleEmpty) {
  brq::Bestand b = tweeRecords();
  b.Magic = "BRQ1";
  TBRQInfo t;
  EXPECT_FALSE(t.ReadLinkBytes(b.Bytes()));
  EXPECT_TRUE(t.Records.empty());
  EXPECT_EQ(t.Beschadiging(), "");  // not damaged, just not a link file of this kind

  // A count of two billion records over a few bytes, and a text length of
  // two billion bytes: read errors where the bytes end, nothing reserved.
  std::string kop = brq::Bestand{}.Bytes();
  // That count takes two bytes, a type byte and the value. Without them, another count can be put
  // in the same place.
  kop.resize(kop.size() - 2);  // the record count 0
  TBRQInfo u;
  EXPECT_FALSE(u.ReadLinkBytes(kop + brq::Geheel(0x7FFFFFFF)));
  EXPECT_TRUE(u.Records.empty());
  // After the flag comes a long text: type byte 0x0C, then the length, lowest byte first, so FF FF
  // FF 7F is 0x7FFFFFFF. Only one character follows.
  EXPECT_FALSE(u.ReadLinkBytes(kop + brq::Geheel(1) + brq::Boolean(false) + std::string("\x0C\xFF\xFF\xFF\x7F" "x", 6)));
  EXPECT_TRUE(u.Records.empty());
  EXPECT_NE(u.Beschadiging(), "");
  // A second read of a sound file after a damaged one is whole again.
  EXPECT_TRUE(u.ReadLinkBytes(tweeRecords().Bytes()));
  EXPECT_EQ(u.Records.size(), 2u);
  EXPECT_EQ(u.Beschadiging(), "");
}

TEST(LinkFile, FilesOverSixtyFourMebibytesOrMissingAreNotReadAndSaidSo) {
  TempDir tmp;
  const std::string pad = tmp.file("groot.brq");
  testfiles::schrijf(pad, tweeRecords().Bytes());
  TBRQInfo t;
  EXPECT_TRUE(t.ReadLinkFileFrom(pad));
  EXPECT_EQ(t.LinkFileName, pad);
  // The title still holds two records from the sound read, so the empty list below shows that a
  // refusal clears it. One byte over the limit is the smallest size that is refused.
  std::filesystem::resize_file(pad, TBRQInfo::kMaxGrootte + 1);  // sparse: no real 64 MiB
  // Without a path, the file named in LinkFileName is read again.
  EXPECT_FALSE(t.ReadLinkFile());
  EXPECT_TRUE(t.Records.empty());
  // A limit of the program, said as such (not as damage).
  EXPECT_EQ(t.Beschadiging(), "het bestand is groter dan dit programma leest (64 MiB)");
  EXPECT_FALSE(t.ReadLinkFileFrom(tmp.file("ontbreekt.brq")));
  EXPECT_NE(t.Beschadiging(), "");
}
