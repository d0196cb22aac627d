/*
 * Checks the colour pair that belongs to each scheme letter, and the guard that puts the changed
 * flag back when its scope ends.
 */
#include <gtest/gtest.h>

#include "foundation/valuekinds.h"
#include "ui/screens/tools/calc/rekenhulpkleuren.h"

namespace {

TEST(RekenhulpKleuren, SchemeLetters) {
  struct {
    char letter;
    TColor dialoog, paneel;
  } gevallen[] = {{'A', 0xFFFF00u, 0x808000u}, {'B', 0x800000u, 0xC0C0C0u},
                  {'C', 0xE0F0F0u, 0x708070u}, {'G', 0xC0C0C0u, 0x808000u},
                  {'N', 0xF6F6F6u, 0x500000u}, {'T', 0x808000u, 0xC0C0C0u},
                  {'W', 0xFFFFFFu, 0x808080u}};
  for (const auto& c : gevallen) {
    const auto k = RekenhulpKleuren(c.letter);
    ASSERT_TRUE(k.has_value()) << c.letter;
    EXPECT_FALSE(k->systeem);
    EXPECT_EQ(k->dialoog, c.dialoog) << c.letter;
    EXPECT_EQ(k->knoppenpaneel, c.paneel) << c.letter;
  }
  ASSERT_TRUE(RekenhulpKleuren('S').has_value());
  EXPECT_TRUE(RekenhulpKleuren('S')->systeem);
  EXPECT_TRUE(IsSysteemKleur(RekenhulpKleuren('S')->dialoog));
  // No value means the scheme has no calculator colours of its own. The lookup is case-sensitive,
  // so a small a finds nothing although A does.
  EXPECT_FALSE(RekenhulpKleuren('R').has_value());
  EXPECT_FALSE(RekenhulpKleuren('a').has_value());
}

TEST(RekenhulpKleuren, ChangedFlagComesBack) {
  // Both start values are tried, since a guard that just cleared the flag would pass with false
  // alone.
  for (bool begin : {false, true}) {
    GegevensGewijzigd = begin;
    {
      TGewijzigdBewaarder bewaarder;
      GegevensGewijzigd = !begin;
    }
    EXPECT_EQ(GegevensGewijzigd, begin);
  }
  GegevensGewijzigd = false;
}

}  // namespace
