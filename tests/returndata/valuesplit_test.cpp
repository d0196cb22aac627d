/*
 * Checks how VerdeelWaardeGemeenschap splits a value, after other parties' share, into a private
 * and a community part. Each table row sets two global flags and three record fields, runs the
 * split in place and reads the same record back. A separate case covers a balance that does not
 * fit in 32 bits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/errors.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/valuesplit.h"
#include "returndata/records/blocks.h"

namespace W = returndata::TWaardeSplitsing;

namespace {

// Rows fill this by position, so reordering fields silently shifts inputs into expectations.
struct Geval {
  const char* waarom;
  bool gehuwd, gemeenschap;
  std::int32_t eerste, waarde, derden;          // entered
  std::int32_t eersteNa, tweede, derdenNa, saldo, prive, gemeen;  // expected
};

TEST(VerdeelWaardeGemeenschap, Table) {
  const Geval gevallen[] = {
      {"community: first column is the private part", true, true, 50000, 100000, 30000,
       50000, 20000, 30000, 70000, 50000, 20000},
      {"married without community: first column is the community part", true, false, 50000, 100000, 30000,
       50000, 20000, 30000, 70000, 20000, 50000},
      {"not married: all private", false, false, 50000, 100000, 30000,
       50000, 70000, 30000, 70000, 70000, 0},
      {"first column above the balance is cut back", true, true, 90000, 100000, 30000,
       70000, 0, 30000, 70000, 70000, 0},
      {"other parties above the value are cut back", false, false, 0, 100000, 150000,
       0, 0, 100000, 0, 0, 0},
      // -10,000 - 5,000: the other parties stay, the balance is negative
      // and the first column is not cut back to it.
      {"negative value keeps its other parties", false, false, 2000, -10000, 5000,
       2000, -15000, 5000, -15000, -15000, 0},
      {"negative balance, community: Min(first, balance)", true, true, 2000, -10000, 5000,
       2000, 0, 5000, -15000, -15000, 0},
  };
  // The nonzero fill makes an output that the first row's call leaves unwritten show up; later
  // rows start from the previous row's results.
  std::vector<std::uint8_t> bytes(W::kSize, 0xEE);
  const returndata::RecordView w(bytes.data(), bytes.size());
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // The split takes only the record, so both flags must be set before the call.
    PartnerGehuwdOfGeregistreerd = g.gehuwd;
    GemeenschapVanGoederen = g.gemeenschap;
    w.set(W::EersteKolom, g.eerste);
    w.set(W::Waarde, g.waarde);
    w.set(W::AandeelDerden, g.derden);
    VerdeelWaardeGemeenschap(w);
    EXPECT_EQ(w.get(W::EersteKolom), g.eersteNa);
    EXPECT_EQ(w.get(W::TweedeKolom), g.tweede);
    // The entered value must survive, whereas the first column and other parties' share may be cut
    // back in place.
    EXPECT_EQ(w.get(W::Waarde), g.waarde);
    EXPECT_EQ(w.get(W::AandeelDerden), g.derdenNa);
    EXPECT_EQ(w.get(W::Saldo), g.saldo);
    EXPECT_EQ(w.get(W::SaldoKopie), g.saldo);
    EXPECT_EQ(w.get(W::PriveDeel), g.prive);
    EXPECT_EQ(w.get(W::GemeenschapDeel), g.gemeen);
    EXPECT_EQ(w.get(W::Merk), 0);
  }
  // The flags are globals and would otherwise carry the last row's marriage state into later
  // tests.
  PartnerGehuwdOfGeregistreerd = GemeenschapVanGoederen = false;
}

TEST(VerdeelWaardeGemeenschap, BalanceOverflowThrows) {
  std::vector<std::uint8_t> bytes(W::kSize, 0);
  const returndata::RecordView w(bytes.data(), bytes.size());
  // -2,000,000,000 - 2,000,000,000 = -4,000,000,000, below the 32-bit minimum of -2,147,483,648.
  w.set(W::Waarde, -2000000000);
  w.set(W::AandeelDerden, 2000000000);
  EXPECT_THROW(VerdeelWaardeGemeenschap(w), platform::EIntOverflow);
}

}  // namespace
