#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "estate_fixture.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/paper_gifts.h"
#include "returndata/records/rubrictotals.h"

namespace G = returndata::TSchenkingOpPapierRec;
namespace P = returndata::TPersoonRec;
namespace V = returndata::TVerkrijgerRec;
namespace RT = returndata::Rubriektotaal;
using returndata::RecordView;

namespace {

constexpr const char* kBsn = "111222333";

class SchenkingenOpPapier : public OpLegeAangifte {
 protected:
  void SetUp() override {
    OpLegeAangifte::SetUp();
    Boedeloverzicht.clear();
    rd.AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "01012021");
  }
  RecordView Schenking(int n) { return rd.SchenkingOpPapierTabel.entry(n); }
  RecordView Gift(int n, std::int32_t bedrag, const char* bsn = kBsn) {
    const auto s = Schenking(n);
    s.set(G::Bedrag, bedrag);
    s.set(G::KgDatumAKteSchenking, "01012011");
    s.sub(G::Persoon).set(P::BSN, bsn);
    s.sub(G::Persoon).set(P::Achternaam, "Jansen");
    return s;
  }
  void Verkrijger(int g, int n, const char* bsn, std::int32_t fictie) {
    rd.Verkrijger(g, n).set(V::kgSofiVerk1, bsn);
    rd.Verkrijger(g, n).set(V::SchenkingOpPapierF3, fictie);
  }
};

TEST_F(SchenkingenOpPapier, FictitiousAmountAndLink) {
  Verkrijger(1, 3, kBsn, 1);
  const auto s = Gift(1, 10000);
  s.set(G::TweedeBedrag, 500);
  BerekenSchenkingenOpPapier();
  // 10,000 + Trunc(10,000 x 0.06 x 10 + 0.000001) = 16,000.
  EXPECT_EQ(s.get(G::Fictie), 16000);
  EXPECT_EQ(s.get(G::GekoppeldeVerkrijger), 3);
  EXPECT_EQ(s.get(G::Waarde), 10500);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::SchenkingenOpPapier), 10500);
  EXPECT_EQ(Boedeloverzicht.get(0, 32), 10500);
  EXPECT_EQ(s.sub(G::Persoon).get(P::BsnMerk), " v");

  GehuwdMetGemeenschap();
  BerekenSchenkingenOpPapier();
  EXPECT_EQ(s.get(G::Fictie), 8000);
}

TEST_F(SchenkingenOpPapier, EachGiftCountsTheYearsFromItsOwnDeed) {
  // Death 1 January 2021. From 1 January 2011: 10 years, 6 % simple
  // interest 60 %. From 1 January 2016: 5 years (2016 has 366 days, so a
  // hair more than 5), 30 %.
  struct Geval {
    const char* akte;
    std::int32_t bedrag, fictie;
  };
  const Geval gevallen[] = {
      {"01012011", 10000, 16000},
      {"01012016", 10000, 13000},
      {"01012011", 10000, 16000},  // the first deed again
      {"01012011", 5000, 8000},    // the same deed in a row
      {"", 5000, 0},               // no valid deed date
      {"01012016", 2000, 2600},
  };
  int n = 0;
  for (const Geval& g : gevallen) Gift(++n, g.bedrag).set(G::KgDatumAKteSchenking, g.akte);
  BerekenSchenkingenOpPapier();
  n = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(++n);
    EXPECT_EQ(Schenking(n).get(G::Fictie), g.fictie);
  }
}

TEST_F(SchenkingenOpPapier, InterestPaidGivesNoFictionAndNoLink) {
  Verkrijger(0, 1, kBsn, 1);
  const auto s = Gift(2, 10000);
  s.set(G::ErgRenteBetaaldSchenkingOpPapier, "j");
  s.set(G::Fictie, 777);
  s.set(G::GekoppeldeVerkrijger, 1);
  BerekenSchenkingenOpPapier();
  EXPECT_EQ(s.get(G::Fictie), 0);
  EXPECT_EQ(s.get(G::GekoppeldeVerkrijger), -1);
  EXPECT_EQ(s.get(G::Waarde), 10000);
}

TEST_F(SchenkingenOpPapier, SearchPassesOverAcquirersWithoutTheFiction) {
  Verkrijger(0, 2, kBsn, 0);  // matching BSN, fiction 0: passed over
  Verkrijger(1, 2, "999999999", 5);
  Verkrijger(1, 4, kBsn, 5);
  Verkrijger(0, 6, kBsn, 5);
  EXPECT_EQ(ZoekVerkrijgerOpBSN(kBsn, "Jansen"), 4);
  EXPECT_EQ(ZoekVerkrijgerOpBSN("", "Jansen"), -1);
  EXPECT_EQ(ZoekVerkrijgerOpBSN("123", "Jansen"), -1);
  Verkrijger(0, 4, kBsn, -1);  // list 0 before list 1
  EXPECT_EQ(ZoekVerkrijgerOpBSN(kBsn, ""), 4);
  EXPECT_EQ(ZoekVerkrijgerOpBSN("11122233", "Jansen"), -1);    // a shorter number
  EXPECT_EQ(ZoekVerkrijgerOpBSN("1112223334", "Jansen"), -1);  // a longer one
}

// A damaged number in an acquirer's record is cut as every read cuts it:
// at its first 0 byte, or at the field's ten characters.
TEST_F(SchenkingenOpPapier, SearchReadsADamagedNumberAsItIsCut) {
  struct Geval {
    const char* waarom;
    std::vector<std::uint8_t> veld;  // length byte and characters
    std::int32_t gevonden;
  };
  const Geval gevallen[] = {
      {"a 0 byte behind the number", {10, '1', '1', '1', '2', '2', '2', '3', '3', '3', 0}, 3},
      {"a 0 byte inside the number", {9, '1', '1', '1', '2', 0, '2', '3', '3', '3'}, -1},
      {"a length beyond the field", {40, '1', '1', '1', '2', '2', '2', '3', '3', '3', 0}, 3},
      {"a length beyond the field, ten characters", {40, '1', '1', '1', '2', '2', '2', '3', '3', '3', '4'}, -1},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Verkrijger(1, 3, "", 5);
    std::memcpy(rd.Verkrijger(1, 3).ptr(V::kgSofiVerk1), g.veld.data(), g.veld.size());
    EXPECT_EQ(ZoekVerkrijgerOpBSN(kBsn, "Jansen"), g.gevonden);
  }
}

TEST_F(SchenkingenOpPapier, InvalidDatesLeaveTheFictionAtZero) {
  Verkrijger(0, 1, kBsn, 1);
  const auto s = Gift(3, 10000);
  s.set(G::Fictie, 16000);  // left by an earlier run
  OverlijdensdatumOngeldig = true;
  BerekenSchenkingenOpPapier();
  EXPECT_EQ(s.get(G::Fictie), 0);
  EXPECT_EQ(s.get(G::GekoppeldeVerkrijger), 1);
  OverlijdensdatumOngeldig = false;
  s.set(G::KgDatumAKteSchenking, "31022011");
  BerekenSchenkingenOpPapier();
  EXPECT_EQ(s.get(G::Fictie), 0);
}

TEST_F(SchenkingenOpPapier, ZeroAmountClearsTheItem) {
  const auto s = Schenking(4);
  s.set(G::Waarde, 5000);
  s.set(G::Fictie, 300);
  s.set(G::TweedeBedrag, 700);
  BerekenSchenkingenOpPapier();
  EXPECT_EQ(s.get(G::Waarde), 0);
  EXPECT_EQ(s.get(G::Fictie), 0);
  EXPECT_EQ(rd.RubriekTotalen.get(RT::SchenkingenOpPapier), 0);
}

TEST_F(SchenkingenOpPapier, GiftTaxCredit) {
  Verkrijger(0, 5, kBsn, 1);
  const auto s = Gift(1, 10000);
  s.set(G::kgDatumBetaald, "01012011");
  s.set(G::kgSchenkbelasting, 3000);
  const auto anders = Gift(2, 10000, "222333444");  // linked to nobody
  anders.set(G::kgVerrekSRSB, 99);
  const auto ander = Schenking(3);                  // linked to acquirer 9
  ander.set(G::Bedrag, 1000);
  BerekenSchenkingenOpPapier();
  ander.set(G::GekoppeldeVerkrijger, 9);
  ander.set(G::kgVerrekSRSB, 55);
  ASSERT_EQ(s.get(G::Fictie), 16000);
  // x = 16,000 / 2 = 8,000; y = Min(3,000, x); 3,000 + 6 % x 10 years.
  EXPECT_EQ(SomSchenkingenOpPapierVerkrijger(5, 2, 1), 4800);
  EXPECT_EQ(s.get(G::kgVerrekSRSB), 4800);
  EXPECT_EQ(anders.get(G::kgVerrekSRSB), 0);
  EXPECT_EQ(ander.get(G::kgVerrekSRSB), 55);
  // Half the tax when the partner is an acquirer: 1,500 + 900.
  PartnerIsVerkrijger = true;
  EXPECT_EQ(SomSchenkingenOpPapierVerkrijger(5, 2, 1), 2400);
  PartnerIsVerkrijger = false;
  // a or b below 1: no credit.
  EXPECT_EQ(SomSchenkingenOpPapierVerkrijger(5, 0, 1), 0);
  EXPECT_EQ(SomSchenkingenOpPapierVerkrijger(5, 2, 0), 0);
  // Without a valid payment date the interest part is 0.
  s.set(G::kgDatumBetaald, "");
  EXPECT_EQ(SomSchenkingenOpPapierVerkrijger(5, 1, 1), 3000);
}

TEST_F(SchenkingenOpPapier, GiftTaxCreditOfALaterGift) {
  Verkrijger(0, 5, kBsn, 1);
  const auto eerste = Gift(1, 10000, "222333444");  // linked to nobody
  eerste.set(G::kgVerrekSRSB, 99);
  const auto s = Gift(2, 10000);
  s.set(G::kgDatumBetaald, "01012011");
  s.set(G::kgSchenkbelasting, 3000);
  BerekenSchenkingenOpPapier();
  ASSERT_EQ(s.get(G::GekoppeldeVerkrijger), 5);
  // 3,000 + 6 % of 3,000 over the 10 years from payment to death.
  EXPECT_EQ(SomSchenkingenOpPapierVerkrijger(5, 2, 1), 4800);
  EXPECT_EQ(eerste.get(G::kgVerrekSRSB), 0);
  // An acquirer without a linked gift: no credit, the linked gift unchanged.
  EXPECT_EQ(SomSchenkingenOpPapierVerkrijger(6, 2, 1), 0);
  EXPECT_EQ(s.get(G::kgVerrekSRSB), 4800);
}

}  // namespace
