/*
 * Checks that warnings keep the order in which they were added and are read back by an index from
 * 0, that an index equal to the count throws, and that emptying the list resets the count.
 */
#include <gtest/gtest.h>

#include "foundation/warninglist.h"

TEST(WarningList, AddLookUpAndEmpty) {
  TWarningList list;
  list.MaakLeeg();
  EXPECT_EQ(list.Count(), 0);
  // Set beforehand, so that the later change to false can be seen.
  list.SetVlag(true);
  list.AddWaarschuwing(3, "Geen geboortedatum", 12, "t2", 0, true, "t3");
  list.AddWaarschuwing(1, "Tweede", -1, "", 5, false, "");
  EXPECT_TRUE(list.Vlag());  // only kind 9 clears the flag
  list.AddWaarschuwing(9, "Blokkerend", 4, "", 0, false, "");
  EXPECT_FALSE(list.Vlag());
  ASSERT_EQ(list.Count(), 3);
  const auto& w = list.GetWaarschuwing(0);
  EXPECT_EQ(w.Soort, 3);
  EXPECT_EQ(w.Tekst, "Geen geboortedatum");
  EXPECT_EQ(w.Nummer, 12);
  EXPECT_EQ(w.Tekst2, "t2");
  EXPECT_EQ(w.Tekst3, "t3");
  EXPECT_TRUE(w.Vlag);
  EXPECT_EQ(list.GetWaarschuwing(1).Waarde, 5);
  EXPECT_THROW(list.GetWaarschuwing(3), std::out_of_range);
  list.MaakLeeg();
  EXPECT_EQ(list.Count(), 0);
}
