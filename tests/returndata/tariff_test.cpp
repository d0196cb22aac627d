/*
 * Checks the inheritance tax figures and calculations through the global values that ZetTariefjaar
 * fills for a chosen year. The calculations take no year argument, so the year set last decides
 * what they return; the fixture therefore puts 2021 in place around each test. One test compares
 * the loaded figures of each year with the data file itself, and the others use worked amounts per
 * group, relationship code and pension.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "returndata/calc/tariff.h"
#include "source_paths.h"

namespace {

class Tarief : public ::testing::Test {
 protected:
  void SetUp() override { ZetTariefjaar(2021); }
  // Resets the year as well, because the figures are globals that outlive the fixture and a test
  // may end on another year, such as 2030.
  void TearDown() override { ZetTariefjaar(2021); }
};

TEST_F(Tarief, Figures2021) {
  EXPECT_EQ(Tariefjaar, 2021);
  EXPECT_EQ(TariefjaarTekst, "2021");
  EXPECT_EQ(GrensEersteSchijf, 128751);
  EXPECT_EQ(VrijstellingPartner, 671910);
  EXPECT_EQ(MinimumVrijstellingPartner, 173580);
  EXPECT_EQ(VrijstellingKind, 21282);
  EXPECT_EQ(VrijstellingKindMetBeperking, 63836);
  EXPECT_EQ(VrijstellingOuder, 50397);
  EXPECT_EQ(VrijstellingOverigen, 2244);
  EXPECT_EQ(GrensOndernemingsvrijstelling, 1119845);
  // Compared exactly: 0.83 has no finite binary form, so where long double is wider than double
  // the figure must be kept as a long double to match. 0.0625 is 1/16 and exact in either type.
  EXPECT_EQ(PercentageOndernemingsvrijstelling, 0.83L);
  EXPECT_EQ(LatentiePercentage, 0.0625L);
  // Rates: 10/20 %, grandchildren 18/36 %, others 30/40 %.
  EXPECT_EQ(Tariefpercentage(1000, 1), 10);
  // The amount comes first here and the group second, the reverse of BerekenErfbelasting. Both are
  // integers, so a swap would still compile.
  EXPECT_EQ(Tariefpercentage(200000, 1), 20);
  EXPECT_EQ(Tariefpercentage(1000, 3), 18);
  EXPECT_EQ(Tariefpercentage(200000, 3), 36);
  EXPECT_EQ(Tariefpercentage(1000, 2), 30);
  EXPECT_EQ(Tariefpercentage(200000, 2), 40);
}

namespace {
// The field order is the column order of the data file and also the order of the published rows
// below, which are filled by position. With nine fields of one type there is no padding, which the
// memcmp further down relies on.
struct Rij { std::int32_t jaar, grens, partner, kind, overigen, ouder, beperking, minimum, onderneming; };

// The rows of returndata/data/tariff.tsv, the file the build makes the
// tariff table from.
std::vector<Rij> rijenUitBestand() {
  // If the file can't be opened, the reads fail and the result is empty; the caller's row count
  // check then stops the test.
  std::ifstream in(std::string(BOEDIX_SOURCE_DIR) + "/returndata/data/tariff.tsv");
  std::vector<Rij> rijen;
  std::string regel;
  std::getline(in, regel);  // header
  while (std::getline(in, regel)) {
    if (regel.empty()) continue;
    std::istringstream r(regel);
    Rij x{};
    // Extraction splits on any whitespace, so an empty cell would not read as zero but pull the
    // later columns one place forward and leave the last field without a value.
    r >> x.jaar >> x.grens >> x.partner >> x.kind >> x.overigen >> x.ouder >> x.beperking >> x.minimum >>
        x.onderneming;
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value.
    EXPECT_TRUE(r) << regel;
    rijen.push_back(x);
  }
  return rijen;
}
}  // namespace

// Every year of the data file loads its own row; the file holds each year
// of 2010 to 2021 once, and the published figures of 2021 and 2020 are rows
// of it.
TEST_F(Tarief, EveryYearLoadsItsOwnRow) {
  const std::vector<Rij> rijen = rijenUitBestand();
  ASSERT_EQ(rijen.size(), 12u);
  std::set<std::int32_t> jaren;
  for (const Rij& r : rijen) jaren.insert(r.jaar);
  // Twelve rows with twelve distinct years between 2010 and 2021 leave no room for a gap or a
  // duplicate.
  EXPECT_EQ(jaren.size(), 12u);
  EXPECT_EQ(*jaren.begin(), 2010);
  EXPECT_EQ(*jaren.rbegin(), 2021);

  const Rij gepubliceerd[] = {
      {2021, 128751, 671910, 21282, 2244, 50397, 63836, 173580, 1119845},
      {2020, 126723, 661328, 20946, 2208, 49603, 62830, 170846, 1102209},
  };
  for (const Rij& p : gepubliceerd) {
    SCOPED_TRACE(p.jaar);
    const auto r = std::find_if(rijen.begin(), rijen.end(), [&](const Rij& x) { return x.jaar == p.jaar; });
    // Must be fatal, because the next line dereferences the iterator.
    ASSERT_NE(r, rijen.end());
    EXPECT_EQ(std::memcmp(&*r, &p, sizeof p), 0);
  }

  for (const Rij& r : rijen) {
    SCOPED_TRACE(r.jaar);
    ZetTariefjaar(r.jaar);
    EXPECT_EQ(Tariefjaar, r.jaar);
    EXPECT_EQ(TariefjaarTekst, std::to_string(r.jaar));
    EXPECT_EQ(GrensEersteSchijf, r.grens);
    EXPECT_EQ(VrijstellingPartner, r.partner);
    EXPECT_EQ(VrijstellingKind, r.kind);
    EXPECT_EQ(VrijstellingOverigen, r.overigen);
    EXPECT_EQ(VrijstellingOuder, r.ouder);
    EXPECT_EQ(VrijstellingKindMetBeperking, r.beperking);
    EXPECT_EQ(MinimumVrijstellingPartner, r.minimum);
    EXPECT_EQ(GrensOndernemingsvrijstelling, r.onderneming);
    EXPECT_EQ(PercentageOndernemingsvrijstelling, 0.83L);
    EXPECT_EQ(LatentiePercentage, 0.0625L);
    // The exemptions keep their order in every year.
    EXPECT_LT(VrijstellingOverigen, VrijstellingKind);
    EXPECT_LT(VrijstellingKind, VrijstellingOuder);
    EXPECT_LT(MinimumVrijstellingPartner, VrijstellingPartner);
  }
}

TEST_F(Tarief, YearsOutsideTheTable) {
  // Moves away from the 2021 figures first; otherwise the checks after 2009 would also pass if
  // that call did nothing.
  ZetTariefjaar(2015);
  ZetTariefjaar(2009);  // before 2010: 2021 as if asked
  EXPECT_EQ(Tariefjaar, 2021);
  EXPECT_EQ(TariefjaarTekst, "2021");
  EXPECT_EQ(GrensEersteSchijf, 128751);
  ZetTariefjaar(2030);  // later years use the 2021 row but keep their year
  EXPECT_EQ(Tariefjaar, 2030);
  EXPECT_EQ(TariefjaarTekst, "2021");
  EXPECT_EQ(VrijstellingPartner, 671910);
}

TEST_F(Tarief, TaxPerBracketTruncatedSeparately) {
  // For groups 1 and 2, eerste and tweede add up to belasting: 478,718 gives 12,875 + 69,993 =
  // 82,868. Group 3 reports both parts as 0 although it owes tax. The rate is that of the highest
  // bracket reached, so an amount of 1 has rate 10 and tax 0, while zero or negative amounts have
  // rate 0.
  struct Geval { std::int32_t groep, bedrag, belasting, tarief, eerste, tweede; };
  const Geval gevallen[] = {
      {1, 478718, 82868, 20, 12875, 69993},  // a child
      {1, 128751, 12875, 20, 12875, 0},      // reaching the limit gives the upper rate
      {1, 128750, 12875, 10, 12875, 0},
      {2, 128753, 38625, 40, 38625, 0},      // 38,625.3 + 0.8: parts truncated apart
      {2, 197756, 66227, 40, 38625, 27602},
      {2, 200000, 67124, 40, 38625, 28499},
      {3, 78718, 14167, 18, 0, 0},           // Trunc(7,871 x 1.8)
      {3, 100000, 18000, 18, 0, 0},
      {3, 200000, 48823, 36, 0, 0},          // Trunc((12,875 + 14,249) x 1.8)
      {1, 1, 0, 10, 0, 0},
      {1, 0, 0, 0, 0, 0},
      {2, -500, 0, 0, 0, 0},
      {3, -500, 0, 0, 0, 0},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(::testing::Message() << "groep " << g.groep << " bedrag " << g.bedrag);
    const TErfbelasting r = BerekenErfbelasting(g.groep, g.bedrag);
    EXPECT_EQ(r.belasting, g.belasting);
    EXPECT_EQ(r.tarief, g.tarief);
    EXPECT_EQ(r.deelEersteSchijf, g.eerste);
    EXPECT_EQ(r.deelTweedeSchijf, g.tweede);
    // Starts at -1 so that the rows expecting rate 0 prove the output is written.
    std::int32_t tarief = -1;
    EXPECT_EQ(ErfbelastingMetTarief(g.groep, g.bedrag, tarief), g.belasting);
    EXPECT_EQ(tarief, g.tarief);
  }
}

// Each bracket part is the euro part of amount x rate / 100, which the
// tariff has always formed as Trunc(product / 100 + 0.0000001) in extended
// precision: both agree on every amount of the first 300,000 euros (every
// remainder of 100 and both sides of the limit) and on the largest ones.
TEST_F(Tarief, BracketPartsAreTheTruncatedExtendedQuotient) {
  auto euros = [](std::int64_t product) {
    return static_cast<std::int32_t>(static_cast<long double>(product) / 100 + 0.0000001L);
  };
  const std::int32_t grens = 128751;  // GrensEersteSchijf 2021
  std::vector<std::int32_t> bedragen;
  for (std::int32_t b = 0; b <= 300000; ++b) bedragen.push_back(b);
  // The counter is 64 bits wide because a 32-bit one would overflow on stepping past the maximum.
  for (std::int64_t b = std::numeric_limits<std::int32_t>::max() - 1000; b <= std::numeric_limits<std::int32_t>::max();
       ++b)
    bedragen.push_back(static_cast<std::int32_t>(b));
  for (std::int32_t groep : {1, 2}) {
    // The 64-bit rates widen the products below: the largest amounts times 40 do not fit in 32
    // bits.
    const std::int64_t laag = groep == 1 ? 10 : 30, hoog = groep == 1 ? 20 : 40;
    for (std::int32_t b : bedragen) {
      const TErfbelasting r = BerekenErfbelasting(groep, b);
      const std::int32_t eerste = euros(std::min(b, grens) * laag);
      const std::int32_t tweede = euros(std::max(0, b - grens) * hoog);
      // Fatal, so that one wrong rule doesn't print a failure for each of some 300,000 amounts.
      ASSERT_EQ(r.deelEersteSchijf, eerste) << "groep " << groep << " bedrag " << b;
      ASSERT_EQ(r.deelTweedeSchijf, tweede) << "groep " << groep << " bedrag " << b;
      ASSERT_EQ(r.belasting, eerste + tweede) << "groep " << groep << " bedrag " << b;
    }
  }
}

TEST_F(Tarief, OtherGroupsGiveNothing) {
  for (std::int32_t groep : {0, 4, -1}) {
    const TErfbelasting r = BerekenErfbelasting(groep, 500000);
    EXPECT_EQ(r.belasting, 0);
    EXPECT_EQ(r.tarief, 0);
    EXPECT_EQ(r.deelEersteSchijf, 0);
    EXPECT_EQ(r.deelTweedeSchijf, 0);
  }
  // The sevens show that an unsupported group clears the outputs instead of leaving them alone.
  std::int32_t tarief = 7, een = 7, twee = 7;
  EXPECT_EQ(BerekenBelastingSchijven(500000, 3, tarief, een, twee), 0);  // only 1 and 2
  EXPECT_EQ(tarief, 0);
  EXPECT_EQ(een, 0);
  EXPECT_EQ(twee, 0);
  EXPECT_EQ(BelastingGroep(478718, 1, tarief), 82868);
  EXPECT_EQ(tarief, 20);
}

TEST_F(Tarief, LargeAmountsAreTaxedAndOverflowIsReported) {
  // 60 million: the rate product no longer fits 32 bits, the tax does.
  const TErfbelasting r = BerekenErfbelasting(2, 60000000);
  EXPECT_EQ(r.deelEersteSchijf, 38625);
  // The product 59,871,249 x 40 = 2,394,849,960 exceeds the 32-bit maximum of 2,147,483,647.
  EXPECT_EQ(r.deelTweedeSchijf, 23948499);  // Trunc((60,000,000 - 128,751) x 0.4)
  EXPECT_EQ(r.belasting, 23987124);
  const TErfbelasting m = BerekenErfbelasting(2, std::numeric_limits<std::int32_t>::max());
  EXPECT_GT(m.belasting, 800000000);
  // The group 1 parts at this amount are 12,875 + 429,470,979, and the factor 1.8 is applied to
  // their sum.
  EXPECT_EQ(BerekenErfbelasting(3, std::numeric_limits<std::int32_t>::max()).belasting,
            773070937);  // Trunc(429,483,854 x 1.8)
}

TEST_F(Tarief, GroupsByRelationshipCode) {
  // Only the first character counts, so "bx" acts as "b", and case matters: "B" falls under the
  // unlisted codes with group 2 and no exemption. Code "p" is left out because its exemption
  // depends on the pension.
  struct Geval { const char* code; std::int32_t groep, vrijstelling; };
  const Geval gevallen[] = {
      {"", 2, 2244},  {"-", 2, 2244}, {"a", 2, 50397}, {"b", 1, 21282}, {"c", 1, 63836},
      {"d", 1, 21282}, {"e", 1, 21282}, {"f", 3, 21282}, {"g", 3, 2244}, {"h", 0, 0},
      {"i", 0, 0},     {"k", 0, 0},     {"j", 1, 2244},  {"l", 2, 2244},  {"m", 2, 0},
      {"n", 2, 0},     {"o", 2, 0},     {"x", 2, 0},     {"B", 2, 0},     {"bx", 1, 21282},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.code);
    EXPECT_EQ(Tariefgroep(std::string(g.code)), g.groep);
    // The nines prove that codes other than the partner's reset the pension outputs to 0, even
    // with a pension of 500,000 passed in.
    std::int32_t h = 9, d = 9, k = 9;
    EXPECT_EQ(BerekenVrijstelling(g.code, 500000, h, d, k, false), g.vrijstelling);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(k, 0);
  }
  EXPECT_EQ(Tariefgroep('p'), 1);
  EXPECT_EQ(Tariefgroep('\0'), 2);
}

TEST_F(Tarief, PartnerExemptionReducedByPension) {
  // The reduction korting is helft minus dertig, where dertig is 30% of the half: for 300,000 that
  // is 150,000 - 45,000 = 105,000, leaving 671,910 - 105,000 = 566,910. The result never drops
  // below 173,580. With begrensd set, only the base of the 30% is capped, at 671,910 - 173,580 =
  // 498,330; helft still reports the full 600,000.
  struct Geval { std::int32_t pensioen; bool begrensd; std::int32_t helft, dertig, korting, vrijstelling; };
  const Geval gevallen[] = {
      {0, false, 0, 0, 0, 671910},
      {300000, false, 150000, 45000, 105000, 566910},
      {2000000, false, 1000000, 300000, 700000, 173580},  // the minimum
      {1200000, true, 600000, 149499, 450501, 221409},    // h capped at 498,330
      {1200000, false, 600000, 180000, 420000, 251910},
      {3, false, 1, 1, 0, 671910},                        // 0.3 rounded up to 1
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.pensioen);
    std::int32_t h = 0, d = 0, k = 0;
    EXPECT_EQ(BerekenVrijstelling("p", g.pensioen, h, d, k, g.begrensd), g.vrijstelling);
    EXPECT_EQ(h, g.helft);
    EXPECT_EQ(d, g.dertig);
    EXPECT_EQ(k, g.korting);
  }
}

}  // namespace
