// The record layouts: every byte of every record belongs to a named field
// or a named reserved stretch, and the offset listing that reviewers hold
// against the layout tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "returndata/records/blocks.h"
#include "returndata/records/offsetlisting.h"
#include "returndata/records/scalarfields.h"

using namespace returndata;

TEST(RecordsLayout, EveryByteIsCoveredAndNothingOverlapsPartly) {
  for (const LayoutInfo& l : AlleLayouts()) {
    std::vector<int> covered(l.size, 0);
    for (const FieldInfo& f : l.fields) {
      ASSERT_LE(f.off + f.size, l.size) << l.name << "." << f.name;
      for (std::size_t i = f.off; i < f.off + f.size; ++i) covered[i] = 1;
    }
    for (std::size_t i = 0; i < l.size; ++i) {
      EXPECT_TRUE(covered[i]) << l.name << ": byte " << i << " has no field";
      if (!covered[i]) break;
    }
  }
}

TEST(RecordsLayout, ListingHoldsTheKnownOffsets) {
  const std::string listing = OffsetListing();
  const char* expected[] = {
      "Bestand\t(end of an empty return file)\t258222\t0\t\n",
      "Bestand\tOndernemingTabel\t4552\t61400\t",
      "TVerkrijgerRec\tElders\t4352\t305\t5 x record(61)\n",
      "TVerkrijgerRec\tUitkeringen\t4657\t810\t9 x record(90)\n",
      "TVerkrijgerRec\tSchenkingsDatum8c\t5467\t9\tstring[8]\n",
      "TVerkrijgerRec\tPensioenBvNaam\t6458\t41\tstring[40]\n",
      "TVerkrijgerRec\tPensioenBvRsin\t6499\t39\tstring[38]\n",
      "TVerkrijgerRec\tOngebruikt5537\t5537\t10\t10 bytes\n",
      "TVerkrijgerRec.Pensioen\tOngebruikt96\t96\t12\t12 bytes\n",
      "TVerkrijgerRec.Pensioen\tOngebruikt134\t134\t203\t203 bytes\n",
      "TPersoonRec\tIsInstelling\t155\t1\tbyte\n",
      "TAdresRec\tMelding\t133\t41\tstring[40]\n",
      "TOndernemingRec\tGereserveerd320\t320\t400\t400 bytes\n",
      "AangifteTeksten\tOverlijdensdatum (entry 4)\t123\t41\tstring[40]\n",
      "AangifteTellers\tSchenkingPartner [204]\t816\t4\ti32\n",
      "AangifteTellers\tLaatsteVerkrijgerNummer [189]\t756\t4\ti32\n",
      "AangifteBedragen\tOverlevingsJaren [100]\t1000\t10\text\n",
      "AangifteKeuzes\tOverslaanLangstlevende (entry 56)\t110\t2\tstring[1]\n",
  };
  for (const char* e : expected) EXPECT_NE(listing.find(e), std::string::npos) << e;
}

TEST(RecordsLayout, NamesTheOtherPartsUse) {
  EXPECT_EQ(Teller::VooroverledenKinderen.k, 97);
  EXPECT_EQ(Teller::Teller98.k, 98);
  EXPECT_EQ(Teller::LegatenNietVrijPartner.k, 113);
  EXPECT_EQ(Teller::VolleEigendomPartner.k, 119);
  EXPECT_EQ(Teller::ConversieMerk.k, 180);
  EXPECT_EQ(Teller::LegatenTlvLangstlevende.k, 219);
  EXPECT_EQ(Tekst::Overlijdensdatum.n, 4);
  // Names given as "entry n" counted from 1 land on [n-1].
  EXPECT_EQ(Teller::AantalVerkrijgers.k, indexing::tellerEntry(104).k);
  EXPECT_EQ(Teller::Belasting.k, indexing::tellerEntry(183).k);
  EXPECT_EQ(Teller::Inbreng.k, indexing::tellerEntry(219).k);
}

TEST(RecordsLayout, LegacyAnswerUnderTheAcquirerGridsName) {
  // The acquirer's legacy grid and the partner's legacy block name the same
  // answer at 61 differently; both reach the same byte.
  EXPECT_EQ(TLegaatRec::Vrij.off, 61u);
  EXPECT_EQ(TLegaatRec::Vrij.off, TLegaatRec::VrijVanRechten.off);
}

TEST(RecordsLayout, NamesOfTheEstateScreenPages) {
  // The BSN mark of every embedded person, under the screens' name.
  EXPECT_EQ(TPersoonRec::BSNControle.off, 137u);
  EXPECT_EQ(TPersoonRec::BSNControle.kCapacity, 2u);
  // The business entries' amounts as the business pages name them.
  struct Row {
    const char* name;
    std::size_t off;
    std::size_t expected;
  };
  const Row rows[] = {
      {"GoingConcernWaarde", TOndernemingRec::GoingConcernWaarde.off, 0},
      {"Liquidatiewaarde", TOndernemingRec::Liquidatiewaarde.off, 4},
      {"Waarde", TOndernemingRec::Waarde.off, 8},
      {"DeelPartner", TOndernemingRec::DeelPartner.off, 12},
      {"DeelOverledene", TOndernemingRec::DeelOverledene.off, 20},
      {"Voortzettingsbeding", TOndernemingRec::Voortzettingsbeding.off, 32},
      {"InNalatenschap", TOndernemingRec::InNalatenschap.off, 36},
      {"WaardeVoorErfenis", TOndernemingRec::WaardeVoorErfenis.off, 192},
      {"WaardeOnderneming", TOndernemingRec::WaardeOnderneming.off, 256},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.off, r.expected) << r.name;
    // Each is amount k = off / 4 + 1 of the entry.
    EXPECT_EQ(TOndernemingRec::Bedragen.at(r.expected / 4 + 1).off, r.off) << r.name;
  }
}
