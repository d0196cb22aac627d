// The marks of the filled free-text blocks.
#include <gtest/gtest.h>

#include <memory>

#include "platform/errors.h"
#include "returndata/records/returndata.h"
#include "returndata/records/textblocks.h"

using namespace returndata;

// Checks that marking recomputes the shared block marks from the text lines of the given return on
// each call, clearing as well as setting them.
TEST(RecordsTextblocks, MarksFollowTheLinesOfEachBlock) {
  auto rd = ReturnData::create();
  // Every mark starts out true, so the empty return passes only if marking resets them.
  GevuldeTekstblokken.fill(true);
  MarkeerGevuldeTekstblokken(*rd);
  for (int b = 1; b <= 6; ++b) EXPECT_FALSE(TekstblokGevuld(b)) << b;

  rd->AangifteTekstRegels.set(3, 18, "Toelichting");  // the last line of block 3
  rd->AangifteTekstRegels.set(5, 1, " ");             // a blank is a filled line
  MarkeerGevuldeTekstblokken(*rd);
  const bool verwacht[] = {false, false, true, false, true, false};
  for (int b = 1; b <= 6; ++b) EXPECT_EQ(TekstblokGevuld(b), verwacht[b - 1]) << b;

  // This was block 3's only filled line, so its mark must drop while block 5 keeps its own.
  rd->AangifteTekstRegels.set(3, 18, "");
  MarkeerGevuldeTekstblokken(*rd);
  EXPECT_FALSE(TekstblokGevuld(3));
  EXPECT_TRUE(TekstblokGevuld(5));

  EXPECT_THROW(TekstblokGevuld(0), platform::ERangeError);
  EXPECT_THROW(TekstblokGevuld(7), platform::ERangeError);
}
