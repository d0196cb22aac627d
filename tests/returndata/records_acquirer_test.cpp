// Whether an acquirer record is in use as the partner of an acquirer.
#include <gtest/gtest.h>

#include <memory>

#include "platform/errors.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/returndata.h"

using namespace returndata;
namespace V = TVerkrijgerRec;

TEST(RecordsAcquirer, HeeftPartnerVerkrijger) {
  auto rd = ReturnData::create();
  struct Geval {
    const char* waarom;
    const char* achternaam;
    std::int32_t verkrijging;
    const char* naam;
    bool verwacht;
  };
  const Geval gevallen[] = {
      {"empty record", "", 0, "", false},
      {"surname only", "Jansen", 0, "", true},
      {"a single blank is text", " ", 0, "", true},
      {"own acquisition only", "", 1, "", true},
      {"a negative acquisition counts too", "", -250, "", true},
      {"the listed name alone does not count", "", 0, "Jansen", false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    for (int lijst = 0; lijst <= 1; ++lijst) {
      for (int n : {0, 1, 199}) {
        RecordView v = rd->Verkrijger(lijst, n);
        v.set(V::kgAchternaamVerk, g.achternaam);
        v.set(V::Verkrijging, g.verkrijging);
        v.set(V::Naam, g.naam);
        EXPECT_EQ(HeeftPartnerVerkrijger(*rd, lijst, n), g.verwacht) << lijst << "/" << n;
        EXPECT_EQ(HeeftPartnerVerkrijger(v), g.verwacht);
      }
    }
  }
  // A damaged length byte beyond the field's 40 characters is still text.
  RecordView v = rd->Verkrijger(1, 5);
  v.clear();
  *v.ptr(V::kgAchternaamVerk) = 200;
  EXPECT_TRUE(HeeftPartnerVerkrijger(*rd, 1, 5));

  EXPECT_THROW(HeeftPartnerVerkrijger(*rd, 2, 1), platform::ERangeError);
  EXPECT_THROW(HeeftPartnerVerkrijger(*rd, 1, 200), platform::ERangeError);
  EXPECT_THROW(HeeftPartnerVerkrijger(*rd, -1, 1), platform::ERangeError);
}
