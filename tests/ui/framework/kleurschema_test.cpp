// The scheme table: rows by letter and colour depth, the read-only scheme's
// derived colours and the system-colour scheme.
#include "ui/framework/forms/kleurschema.h"

#include <gtest/gtest.h>

#include <QPalette>

namespace {

using ZylForms::KleurRijVoor;
using ZylForms::TKleurRij;

// One expected row: veel picks the table for more than 256 colours, and verwacht is compared as a
// whole, so a difference in one colour fails the case.
struct RijGeval {
  char letter;
  bool veel;
  TKleurRij verwacht;
};

// G, N, W, R and Z stand in both tables with different rows, so a lookup that ignored the colour
// depth would fail here.
TEST(KleurSchema, RowsOfBothTables) {
  // Values as the scheme tables give them (0x00BBGGRR).
  const RijGeval gevallen[] = {
      {'A', true, {0xFFFF00, 0xFFFF00, 0x808000, 0xFFFFFF, 0x000000, 0x808080, 0x000080, 0x800000, 0x0000FF, 0x0000FF}},
      {'G', true, {0xB0B0B0, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000000, 0x808080, 0x500000, 0x800000, 0x000080, 0xFF0000}},
      {'N', true, {0xF6F6F6, 0xF6F6F6, 0x500000, 0xC0C0C0, 0x000000, 0x808080, 0x650000, 0xCD0000, 0x3C14DC, 0xFF0000}},
      {'W', true, {0xFFFFFF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x333333, 0xA4A0A0, 0x701919, 0xC44710, 0x4763FF, 0xFF0000}},
      {'Z', true, {0x505050, 0x000000, 0x808080, 0x800000, 0xF6F6F6, 0xA0A0A0, 0x0099FF, 0x00FFFF, 0x00FF00, 0x00FF00}},
      // Read-only: 0xC0DCC0 moved 40 up per component, clamped: 0xE8FFE8.
      {'R', true, {0xE8FFE8, 0xC0DCC0, 0x800000, 0xC0C0C0, 0x000000, 0x808080, 0x800000, 0xFF0000, 0x0000FF, 0x0000FF}},
      {'G', false, {0xC0C0C0, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000000, 0x808080, 0x800000, 0xFF0000, 0x000080, 0x0000FF}},
      {'N', false, {0xFFFFFF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000000, 0x808080, 0x800000, 0xFF0000, 0x0000FF, 0x0000FF}},
      {'W', false, {0xFFFFFF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000000, 0x808080, 0x800000, 0xFF0000, 0x0000FF, 0x0000FF}},
      {'R', false, {0xFF08FF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000000, 0x808080, 0x800000, 0xFF0000, 0x000080, 0xFF0000}},
      {'Z', false, {0x000000, 0x000000, 0x808080, 0x800000, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x00FFFF, 0x00FF00, 0x0000FF}},
  };
  for (const RijGeval& g : gevallen) {
    SCOPED_TRACE(std::string(1, g.letter) + (g.veel ? " many" : " few"));
    const auto rij = KleurRijVoor(g.letter, g.veel, QPalette());
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(rij.has_value());
    EXPECT_EQ(*rij, g.verwacht);
  }
}

TEST(KleurSchema, LettersWithoutARowGiveNothing) {
  // The lookup is case-sensitive: 'G' has a row, 'g' has none.
  for (char letter : {'D', 'g', ' '}) EXPECT_FALSE(KleurRijVoor(letter, true, QPalette()));
  // A, B, C, E and T exist only with more than 256 colours.
  for (char letter : {'A', 'B', 'C', 'E', 'T'}) {
    EXPECT_TRUE(KleurRijVoor(letter, true, QPalette()));
    EXPECT_FALSE(KleurRijVoor(letter, false, QPalette()));
  }
}

TEST(KleurSchema, SchemeSReadsThePalette) {
  QPalette p;
  // QColor takes red, green, blue, while a row holds 0x00BBGGRR, so the bytes turn round: (0x12,
  // 0x34, 0x56) becomes 0x563412. Distinct values per component make a swapped order show up.
  p.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));        // window
  p.setColor(QPalette::Text, QColor(0x01, 0x02, 0x03));  // window text
  const auto veel = KleurRijVoor('S', true, p);
  ASSERT_TRUE(veel);
  EXPECT_EQ(veel->Achtergrond, 0x563412u);
  EXPECT_EQ(veel->Tekst, 0x030201u);
  // The heading follows the palette's text colour, so it equals Tekst.
  EXPECT_EQ(veel->Kop, 0x030201u);
  // In this byte order 0x0000FF is pure red.
  EXPECT_EQ(veel->Attentie, 0x0000FFu);
  // Scheme S has a row at both depths, and with few colours the background still comes from the
  // palette rather than from a fixed value.
  const auto weinig = KleurRijVoor('S', false, p);
  ASSERT_TRUE(weinig);
  EXPECT_EQ(weinig->Achtergrond, 0x563412u);
  EXPECT_EQ(weinig->MuisOver, 0xFF0000u);
}

}  // namespace
