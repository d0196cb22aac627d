/*
 * Checks the conversions between Windows-1252 bytes, Unicode code points and UTF-8, in a plain and
 * a shown form. The plain form puts '?' for a character the code page lacks. The shown form keeps
 * it as byte 0x81 followed by its UTF-8 bytes, from which cp1252ToUtf8Shown restores the character
 * and unmarkCp1252 makes the plain '?'.
 */
#include <gtest/gtest.h>

#include "platform/codec1252.h"
#include "platform/shownname.h"

using namespace platform;

TEST(Codec1252, EveryByteRoundTripsThroughUtf8) {
  // The counter is an int because an unsigned char could never reach 256 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(one)), one) << "byte " << b;
  }
}

TEST(Codec1252, EuroAndTheHighRange) {
  EXPECT_EQ(cp1252ToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(utf8ToCp1252("€"), "\x80");
  EXPECT_EQ(cp1252ToUtf8("\x80"), "€");
  struct Case { unsigned char byte; char32_t cp; };
  const Case cases[] = {{0x8A, 0x0160}, {0x9F, 0x0178}, {0x83, 0x0192}, {0x96, 0x2013},
                        {0xE9, 0x00E9}, {0xEB, 0x00EB}, {0xFF, 0x00FF},
                        // unassigned codes stay C1 controls
                        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D}};
  for (const auto& c : cases) {
    EXPECT_EQ(cp1252ToUnicode(c.byte), c.cp);
    // Where char is signed, 0xE9 would come back as -23 and not equal 233, hence the cast.
    EXPECT_EQ(static_cast<unsigned char>(unicodeToCp1252(c.cp)), c.byte);
  }
}

TEST(Codec1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(utf8ToCp1252("Ǣsop"), "?sop");         // U+01E2 has no 1252 form
  // The literal is split because a hex escape takes every hex digit after it, and the d would
  // become part of \xF3.
  EXPECT_EQ(utf8ToCp1252("Łódź"), "?\xF3" "d?");
  // One '?' stands for a whole character, not for each of its three UTF-8 bytes.
  EXPECT_EQ(utf8ToCp1252("日本"), "??");
  EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");           // truncated sequence
  EXPECT_EQ(utf8ToCp1252("\xC0\xAF"), "??");         // overlong form
  EXPECT_EQ(unicodeToCp1252(0x80), '?');             // C1 0x80 is not the euro
}

TEST(Codec1252, AccentedLiterals) {
  using namespace platform::literals;
  EXPECT_EQ(W("één"), "\xE9\xE9n");
  EXPECT_EQ("Müller"_w, "M\xFCller");
  // One byte per letter; in UTF-8 the same word takes 7.
  EXPECT_EQ("Müller"_w.size(), 6u);
}

// A name shown to the user keeps the characters the code page lacks, marked,
// and comes back whole; the log's plain form has '?' for them.
TEST(Codec1252, ShownNamesKeepEveryCharacter) {
  struct Geval {
    const char* waarom;
    std::string utf8, shown, plain, terug;  // terug: the shown text as UTF-8
  };
  // U+0081 would become the mark byte itself, so the shown form gives it up as '?', and that row's
  // terug differs from its utf8. Elsewhere the name comes back unchanged.
  const Geval gevallen[] = {
      {"only 1252 characters: as utf8ToCp1252", "/a/M\xC3\xBCller.E21A", "/a/M\xFCller.E21A", "/a/M\xFCller.E21A",
       "/a/M\xC3\xBCller.E21A"},
      {"letters outside the code page", "/a/\xC5\x81\xC3\xB3" "d\xC5\xBA/\xCF\x88.E21A",
       "/a/\x81\xC5\x81\xF3" "d\x81\xC5\xBA/\x81\xCF\x88.E21A", "/a/?\xF3" "d?/?.E21A",
       "/a/\xC5\x81\xC3\xB3" "d\xC5\xBA/\xCF\x88.E21A"},
      {"four-byte character", "x\xF0\x9F\x98\x80y", "x\x81\xF0\x9F\x98\x80y", "x?y", "x\xF0\x9F\x98\x80y"},
      {"euro sign has a 1252 form", "\xE2\x82\xAC", "\x80", "\x80", "\xE2\x82\xAC"},
      {"U+0081 itself is no mark", "a\xC2\x81" "b", "a?b", "a?b", "a?b"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::string shown = utf8ToCp1252Shown(g.utf8);
    EXPECT_EQ(shown, g.shown);
    EXPECT_EQ(cp1252ToUtf8Shown(shown), g.terug);
    EXPECT_EQ(unmarkCp1252(shown), g.plain);
  }
  // Invalid UTF-8 in a name becomes '?' as ever.
  EXPECT_EQ(utf8ToCp1252Shown("a\xC3"), "a?");
}

TEST(Codec1252, ALone0x81InProgramTextIsNoMark) {
  struct Geval {
    const char* waarom;
    std::string tekst, utf8;
  };
  // 0x81 counts as a mark only before a complete UTF-8 sequence for a character the code page
  // lacks. C3 A9 is é, which has its own byte, so all three bytes are read as separate 1252
  // characters.
  const Geval gevallen[] = {
      {"at the end", "a\x81", "a\xC2\x81"},
      {"before plain text", "\x81" "ab", "\xC2\x81" "ab"},
      {"before a 1252 character's UTF-8 form (\xC3\xA9)", "\x81\xC3\xA9", "\xC2\x81\xC3\x83\xC2\xA9"},
      {"before a cut sequence", "\x81\xC5", "\xC2\x81\xC3\x85"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(cp1252ToUtf8Shown(g.tekst), g.utf8);
    EXPECT_EQ(cp1252ToUtf8Shown(g.tekst), cp1252ToUtf8(g.tekst));
    EXPECT_EQ(unmarkCp1252(g.tekst), g.tekst);
  }
}
