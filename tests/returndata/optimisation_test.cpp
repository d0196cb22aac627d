#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "recalc_fixtures.h"
#include "returndata/calc/optimisation.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/returnfile.h"

namespace optimalisatietest {
using namespace returndata;
using namespace recalcfix;

namespace {

namespace LG = TLegaatRec;

std::int32_t T(int k) { return aangifte().AangifteTellers.get(k); }
std::int32_t A(int n, I32 f) { return aangifte().Verkrijger(0, n).get(f); }
void K(int n, const char* waarde) { aangifte().AangifteKeuzes.set(KeuzeNr{n}, waarde); }
RecordView PartnerLegaat(int regel) { return aangifte().LegatenLangstlevende.entry(regel); }

bool HeeftWaarschuwing(const char* tekst) {
  const auto& w = HerberekeningWaarschuwingen();
  return std::find(w.begin(), w.end(), std::string(tekst)) != w.end();
}

// A will leaving the partner (born 01-01-1986, usufruct factor 14) the
// usufruct of 1,000,000; one child with the bare ownership of all.
void VruchtgebruikNaarPartner(const char* keuze) {
  LegeAangifte();
  Partner("01011986", 0, 1);
  K(2, "j");
  K(9, "j");
  K(20, "n");
  K(34, "v");
  Bankrekening(1, 1000000);
  Verkrijger(1, "b", 1, 1, 1, 1);
  K(8, keuze);
}

// Statutory division: married without community (partner born 01-01-1954,
// factor 8) with half of the estate, one child with the other half and the
// whole usufruct claim.
void Afvullegaat(std::int32_t nalatenschap, const char* keuze) {
  LegeAangifte();
  Partner("01011954", 1, 2);
  K(2, "j");
  K(9, "n");
  aangifte().AangifteTellers.set(Teller::AantalKinderen, 1);
  Bankrekening(1, nalatenschap);
  Verkrijger(1, "b", 1, 2, 1, 1);
  K(40, keuze);
}

class Optimalisatie : public ::testing::Test {
 protected:
  void SetUp() override { LegeAangifte(); }
  void TearDown() override { LegeAangifte(); }
  ReturnData& rd = aangifte();

  // One more recalculation after a search changes no byte.
  void ControleerStabiel() {
    ASSERT_TRUE(HerberekeningGeldig());
    const std::string eerst = AangifteNaarBytes(rd);
    HerberekenAangifte();
    EXPECT_EQ(AangifteNaarBytes(rd), eerst);
  }
};

// ---------------------------------------------------------------------------
// The usufruct tax split.

TEST_F(Optimalisatie, UsufructuarysTaxPaysItsOwnTax) {
  VruchtgebruikNaarPartner("z");
  HerberekenAangifte();
  ASSERT_EQ(T(156), 20742);  // the partner's tax before the split
  ASSERT_EQ(T(115), 0);

  VerdeelBelastingVruchtgebruik();
  EXPECT_EQ(PartnerLegaat(10).get(LG::Omschrijving), "Ivm betaling belasting vruchtgebruiker");
  EXPECT_EQ(PartnerLegaat(10).get(LG::Waarde), 21428);
  EXPECT_EQ(RondesVruchtgebruik(), 4);
  EXPECT_EQ(T(156), 21428);  // the booked amount pays exactly the tax
  EXPECT_EQ(T(82), 978572);  // 1,000,000 - 21,428
  EXPECT_EQ(T(127), 822000);
  EXPECT_EQ(A(1, V::BelastingMetVrijstelling), 14182);
  EXPECT_FALSE(HeeftWaarschuwing(kWaarschuwingVruchtgebruik));
  ControleerStabiel();

  // A second split starts again from the tax and finds the same amount.
  VerdeelBelastingVruchtgebruik();
  EXPECT_EQ(PartnerLegaat(10).get(LG::Waarde), 21428);
  EXPECT_EQ(T(156), 21428);
}

// Whatever the choice, the booked amount equals its target in the final
// results: the partner's own tax less the primary right, the bare owners'
// tax, or both.
TEST_F(Optimalisatie, UsufructSplitMatchesItsTargetForEveryChoice) {
  struct Geval {
    const char* keuze;
    const char* omschrijving;
  };
  const Geval gevallen[] = {
      {"z", "Ivm betaling belasting vruchtgebruiker"},
      {"k", "Ivm betaling belasting blote eigenaren"},
      {"b", "I.v.m. betaling belasting"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.keuze);
    VruchtgebruikNaarPartner(g.keuze);
    HerberekenAangifte();
    VerdeelBelastingVruchtgebruik();
    const std::int32_t bedrag = PartnerLegaat(10).get(LG::Waarde);
    EXPECT_EQ(PartnerLegaat(10).get(LG::Omschrijving), g.omschrijving);
    const std::int32_t partner = T(156) - T(115);
    const std::int32_t doel = g.keuze[0] == 'z' ? partner : g.keuze[0] == 'k' ? T(179) : partner + T(179);
    EXPECT_EQ(bedrag, doel);
    EXPECT_GT(bedrag, 0);
    EXPECT_GE(RondesVruchtgebruik(), 2);
    ControleerStabiel();
  }
}

// Line 10 is emptied, its flag and mark kept and the return recalculated
// when there is nothing to split; "k" without any usufruct fraction books 0.
TEST_F(Optimalisatie, UsufructSplitEmptiesOrZeroesLineTen) {
  struct Geval {
    const char* waarom;
    void (*bouw)();
    const char* omschrijving;
  };
  const Geval gevallen[] = {
      {"settlement kind 1 (the whole estate to the partner with claims), choice b",
       [] {
         VruchtgebruikNaarPartner("b");
         K(20, "j");
         K(33, "j");
       },
       ""},
      {"statutory division, choice b",
       [] {
         VruchtgebruikNaarPartner("b");
         K(9, "n");
         aangifte().AangifteTellers.set(Teller::AantalKinderen, 1);
       },
       ""},
      {"no choice", [] { VruchtgebruikNaarPartner(""); }, ""},
      {"partner not an acquirer",
       [] {
         VruchtgebruikNaarPartner("z");
         aangifte().AangifteTeksten.set(Tekst::Partnersituatie, "4");
       },
       ""},
      {"k without a usufruct fraction: target 0",
       [] {
         VruchtgebruikNaarPartner("k");
         Verkrijger(1, "b", 1, 1, 0, 0);
       },
       "Ivm betaling belasting blote eigenaren"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    g.bouw();
    RecordView regel = PartnerLegaat(10);
    regel.set(LG::Omschrijving, "Getypt door gebruiker");
    regel.set(LG::Waarde, 50000);
    regel.set(LG::VrijVanRechten, "j");
    regel.set(LG::Geweigerd, "X");
    HerberekenAangifte();

    VerdeelBelastingVruchtgebruik();
    EXPECT_EQ(regel.get(LG::Omschrijving), g.omschrijving);
    EXPECT_EQ(regel.get(LG::Waarde), 0);
    EXPECT_EQ(regel.get(LG::VrijVanRechten), "j");
    EXPECT_EQ(regel.get(LG::Geweigerd), "X");
    EXPECT_LE(RondesVruchtgebruik(), 1);
    // The results are those of the emptied line.
    const std::string na = AangifteNaarBytes(rd);
    HerberekenAangifte();
    EXPECT_EQ(AangifteNaarBytes(rd), na);
  }
}

// ---------------------------------------------------------------------------
// The fill-up legacy.

TEST_F(Optimalisatie, TariffSearchFindsTheSmallestLegacy) {
  Afvullegaat(1000000, "t");
  HerberekenAangifte();
  BerekenAfvullegaat();
  RecordView regel = PartnerLegaat(9);
  EXPECT_EQ(regel.get(LG::Omschrijving), "I.v.m. tariefsoptimalisatie");
  EXPECT_EQ(regel.get(LG::VrijVanRechten), "n");
  EXPECT_EQ(regel.get(LG::Waarde), 233311);
  EXPECT_EQ(T(151), 128751);  // the partner's taxable sum reaches the bracket
  EXPECT_EQ(T(132), 20);
  EXPECT_EQ(T(156), 12875);
  EXPECT_EQ(A(1, V::Marginaaltarief), 20);
  EXPECT_EQ(A(1, V::BelastingMetVrijstelling), 22736);
  EXPECT_LT(HerberekeningenAfvullegaat(), kMaxHerberekeningenAfvullegaat);
  EXPECT_FALSE(HeeftWaarschuwing(kWaarschuwingAfvullegaat));
  ControleerStabiel();

  // One euro less and the partner's rate is still 10: the child's 20 is
  // above it.
  K(40, "");
  regel.set(LG::Waarde, 233310);
  HerberekenAangifte();
  EXPECT_EQ(T(132), 10);
  EXPECT_GT(A(1, V::Marginaaltarief), T(132));
}

TEST_F(Optimalisatie, ExemptionSearchUsesBothExemptions) {
  Afvullegaat(700000, "v");
  HerberekenAangifte();
  BerekenAfvullegaat();
  RecordView regel = PartnerLegaat(9);
  EXPECT_EQ(regel.get(LG::Omschrijving), "I.v.m. vrijstellingsoptimalisatie");
  EXPECT_EQ(regel.get(LG::VrijVanRechten), "n");
  EXPECT_EQ(regel.get(LG::Waarde), 591964);
  EXPECT_EQ(T(150), 671910);  // the partner's exemption
  EXPECT_EQ(A(1, V::BelastingMetVrijstelling), 680);
  EXPECT_FALSE(HeeftWaarschuwing(kWaarschuwingAfvullegaat));
  ControleerStabiel();
}

// A partner whose balance stays below the exemption (items brought in,
// life insurance): the amount is cut to [152] - [134] on every iteration
// and the search ends there instead of repeating for ever.
TEST_F(Optimalisatie, ExemptionSearchEndsWhenTheCutRepeats) {
  LegeAangifte();
  Partner("", 0, 1);
  K(2, "j");
  K(9, "n");
  rd.AangifteTellers.set(Teller::AantalKinderen, 1);
  Bankrekening(1, 1000000);
  Verkrijger(1, "b", 1, 1);
  rd.InbrengLangstlevende.entry(1).set(TInbrengRec::Waarde, 20000);
  rd.VerzekeringTabel.entry(1).set(TVerzekeringRec::Uitkering, 10000);
  K(40, "v");
  HerberekenAangifte();

  BerekenAfvullegaat();
  EXPECT_EQ(PartnerLegaat(9).get(LG::Waarde), 661910);
  EXPECT_EQ(PartnerLegaat(9).get(LG::Waarde), T(152) - T(134));
  EXPECT_LT(T(150) + T(134), T(152));  // the loop's own test never ends it
  EXPECT_LT(HerberekeningenAfvullegaat(), 20);
  EXPECT_FALSE(HeeftWaarschuwing(kWaarschuwingAfvullegaat));
  ControleerStabiel();
}

// Searches that book nothing: line 9 typed by the user is replaced, and the
// return is recalculated for the emptied or zero line.
TEST_F(Optimalisatie, FillUpLegacyWithoutASearch) {
  struct Geval {
    const char* waarom;
    void (*bouw)();
    const char* omschrijving;
  };
  const Geval gevallen[] = {
      {"t with every child coded c",
       [] {
         Afvullegaat(1000000, "t");
         aangifte().Verkrijger(0, 1).set(V::Categorie, "c");
       },
       ""},
      {"t with the child's rate not above the partner's from the start (share below the exemption)",
       [] { Afvullegaat(30000, "t"); }, "I.v.m. tariefsoptimalisatie"},
      {"choice n", [] { Afvullegaat(1000000, "n"); }, ""},
      {"no choice", [] { Afvullegaat(1000000, ""); }, ""},
      {"v without children",
       [] {
         Afvullegaat(1000000, "v");
         aangifte().AangifteTellers.set(Teller::AantalKinderen, 0);
       },
       ""},
      {"v without a partner",
       [] {
         Afvullegaat(1000000, "v");
         aangifte().AangifteTeksten.set(Tekst::Partnersituatie, "4");
       },
       ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    g.bouw();
    RecordView regel = PartnerLegaat(9);
    regel.set(LG::Omschrijving, "Getypt door gebruiker");
    regel.set(LG::Waarde, 40000);
    regel.set(LG::VrijVanRechten, "j");
    HerberekenAangifte();

    BerekenAfvullegaat();
    EXPECT_EQ(regel.get(LG::Omschrijving), g.omschrijving);
    EXPECT_EQ(regel.get(LG::Waarde), 0);
    EXPECT_EQ(regel.get(LG::VrijVanRechten), "n");
    EXPECT_EQ(HerberekeningenAfvullegaat(), 1);
    ControleerStabiel();
  }
}

}  // namespace
}  // namespace optimalisatietest
