#include <gtest/gtest.h>

#include "platform/codec1252.h"

using namespace platform;

TEST(Codec1252, EveryByteRoundTripsThroughUtf8) {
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
    EXPECT_EQ(static_cast<unsigned char>(unicodeToCp1252(c.cp)), c.byte);
  }
}

TEST(Codec1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(utf8ToCp1252("Ǣsop"), "?sop");         // U+01E2 has no 1252 form
  EXPECT_EQ(utf8ToCp1252("Łódź"), "?\xF3" "d?");
  EXPECT_EQ(utf8ToCp1252("日本"), "??");
  EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");           // truncated sequence
  EXPECT_EQ(utf8ToCp1252("\xC0\xAF"), "??");         // overlong form
  EXPECT_EQ(unicodeToCp1252(0x80), '?');             // C1 0x80 is not the euro
}

TEST(Codec1252, AccentedLiterals) {
  using namespace platform::literals;
  EXPECT_EQ(W("één"), "\xE9\xE9n");
  EXPECT_EQ("Müller"_w, "M\xFCller");
  EXPECT_EQ("Müller"_w.size(), 6u);
}
