// The periodic benefits of the surviving partner and of an acquirer: the
// same benefit entered on both pages is valued alike; only what each page
// counts differently differs. Expected figures are worked out by hand in
// the comments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "returndata/calc/acquirerdata.h"
#include "returndata/calc/partneritems.h"
#include "returndata/calc/periodicbenefits.h"
#include "returndata/records/returndata.h"
#include "partner_acquirer_fixture.h"

namespace {

using namespace returndata;
namespace V = TVerkrijgerRec;
namespace PU = TVerkrijgerRec::Pensioen;
namespace P = TPensioenRec;

// The surviving partner and acquirer 1 of the first list, both
// born on 15-06-1968: 52 on the start date 01-03-2021, age factor 12.
class PeriodiekeUitkeringen : public PartnerItems {
 protected:
  void SetUp() override {
    PartnerItems::SetUp();
    a.set(V::Naam, "Jan");
    a.set(V::kgGebDatVerk1, "15061968");
    a.set(V::Categorie, "b");
  }

  RecordView a = rd.Verkrijger(0, 1);
};

TEST_F(PeriodiekeUitkeringen, TheSameBenefitOnThePartnersAndAnAcquirersPage) {
  struct Geval {
    const char* waarom;
    const char* soort;  // "P/L"
    std::int32_t jaarbedrag;
    const char* einde;
    const char* aOfV;
    const char* j;
    // Alike on both pages.
    std::int32_t waarde, klasse, jarenMaal10000;
    // Counted as a pension (else as an annuity) on each page.
    bool partnerPensioen, verkrijgerPensioen;
    // The yearly amount and the age as each page keeps them (77 before).
    std::int32_t partnerJaarbedrag, verkrijgerJaarbedrag;
    std::int32_t partnerLeeftijd, verkrijgerLeeftijd;
    // An acquirer's fictitious item: the value less 30 % latent tax.
    std::int32_t verkrijgerNetto;
  };
  const Geval gevallen[] = {
      // 12 x 25,000 = 300,000, for life; less 90,000 latent tax: 210,000.
      {"a pension for life", "p", 25000, "", "", "", 300000, 0, 0, true, true, 25000, 25000, 52, 52, 210000},
      {"an annuity for life", "l", 25000, "", "", "", 300000, 0, 0, false, false, 25000, 25000, 52, 52, 210000},
      // Counted with the partner's pensions (only "l" is an annuity there)
      // and with an acquirer's annuities (only "p" is a pension there).
      {"no kind", "", 25000, "", "", "", 300000, 0, 0, true, false, 25000, 25000, 52, 52, 210000},
      {"a letter neither grid offers counts as no kind", "q", 25000, "", "", "", 300000, 0, 0, true, false, 25000,
       25000, 52, 52, 210000},
      // Ends on 28-02-2026: five years up to the day after. Ends at the
      // death too, age 52: class 2, Trunc(0.83 x 5 x 10,000) = 41,500,
      // below 12 x 10,000; less 12,450 latent tax: 29,050.
      {"five years or the death", "l", 10000, "28022026", "", "j", 41500, 2, 50000, false, false, 10000, 10000, 52,
       52, 29050},
      // Not life-dependent: class 4, Trunc(0.85 x 5 x 10,000) = 42,500,
      // below 17 x 10,000; less 12,750 latent tax: 29,750.
      {"five years", "p", 10000, "28022026", "", "n", 42500, 4, 50000, true, true, 10000, 10000, 52, 52, 29750},
      // Bought off: the value is the amount itself; less 3,000: 7,000.
      {"a lump sum", "p", 10000, "", "a", "", 10000, 0, 0, true, true, 10000, 10000, 52, 52, 7000},
      {"a lump sum without kind", "", 10000, "", "a", "", 10000, 0, 0, true, false, 10000, 10000, 52, 52, 7000},
      // No value on either page; the partner's page keeps 0 for the
      // amount and clears the age, an acquirer's keeps both as they were.
      {"a negative yearly amount", "p", -500, "", "", "", 0, 0, 0, true, true, 0, -500, 0, 77, 0},
      {"a negative yearly amount without kind", "", -500, "", "", "", 0, 0, 0, true, false, 0, -500, 0, 77, 0},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    RecordView p = rd.PensioenTabel.entry(4);
    p.set(P::Polisnummer, "PL-1");
    p.set(P::Soort, g.soort);
    p.set(P::BedragPerJaar, g.jaarbedrag);
    p.set(P::StartOp, "01032021");
    p.set(P::EindigtOp, g.einde);
    p.set(P::AOfV, g.aOfV);
    p.set(P::J, g.j);
    p.set(P::LeeftijdStart, 77);
    p.set(P::DuurMaal10000, 0);
    RecordView v = a.sub(V::Pensioenen, 2);
    v.set(PU::Polisnummer, "PL-1");
    v.set(PU::Soort, g.soort);
    v.set(PU::BedragPerJaar, g.jaarbedrag);
    v.set(PU::StartOp, "01032021");
    v.set(PU::EindigtOp, g.einde);
    v.set(PU::AOfV, g.aOfV);
    v.set(PU::J, g.j);
    v.set(PU::Leeftijd, 77);
    v.set(PU::JarenMaal10000, 0);

    BerekenFictieveVerkrijgingenLangstlevende();
    BerekenVerkrijgerGegevens(0, 1);

    const std::int32_t jaarbedrag = std::max(0, g.jaarbedrag);
    const std::int32_t factor = g.jaarbedrag > 0 ? 12 : 0;
    {
      SCOPED_TRACE("the partner's page");
      EXPECT_EQ(p.get(P::Kapitalisatie), g.waarde);
      EXPECT_EQ(p.get(P::Factor), factor);
      EXPECT_EQ(p.get(P::FactorTekst), g.jaarbedrag > 0 ? "12" : "");
      EXPECT_EQ(p.get(P::Klasse), g.klasse);
      EXPECT_EQ(p.get(P::DuurMaal10000), g.jarenMaal10000);
      EXPECT_EQ(p.get(P::BedragPerJaar), g.partnerJaarbedrag);
      EXPECT_EQ(p.get(P::LeeftijdStart), g.partnerLeeftijd);
      EXPECT_EQ(teller(209), g.partnerPensioen ? g.waarde : 0);  // pensions
      EXPECT_EQ(teller(210), g.partnerPensioen ? 0 : g.waarde);  // annuities
      EXPECT_EQ(teller(138), g.waarde);
      EXPECT_EQ(teller(137), jaarbedrag);
      EXPECT_EQ(teller(192), g.jaarbedrag > 0 ? 1 : 0);
      EXPECT_EQ(rd.FictiesPartner.get(ItemNr{2}), teller(209));
      EXPECT_EQ(rd.FictiesPartner.get(ItemNr{3}), teller(210));
    }
    {
      SCOPED_TRACE("the acquirer's page");
      EXPECT_EQ(v.get(PU::Kapitalisatie), g.waarde);
      EXPECT_EQ(v.get(PU::Factor), factor);
      EXPECT_EQ(v.get(PU::Klasse), g.klasse);
      EXPECT_EQ(v.get(PU::JarenMaal10000), g.jarenMaal10000);
      EXPECT_EQ(v.get(PU::BedragPerJaar), g.verkrijgerJaarbedrag);
      EXPECT_EQ(v.get(PU::Leeftijd), g.verkrijgerLeeftijd);
      EXPECT_EQ(a.get(V::WaardePensioenen), g.verkrijgerPensioen ? g.waarde : 0);
      EXPECT_EQ(a.get(V::WaardeLijfrenten), g.verkrijgerPensioen ? 0 : g.waarde);
      EXPECT_EQ(a.get(V::clPensioenA70), g.waarde);
      EXPECT_EQ(a.get(V::PensioenJaarbedragen), jaarbedrag);
      EXPECT_EQ(a.get(V::Ficties.at(2)), g.verkrijgerPensioen ? g.verkrijgerNetto : 0);
      EXPECT_EQ(a.get(V::Ficties.at(3)), g.verkrijgerPensioen ? 0 : g.verkrijgerNetto);
      EXPECT_EQ(a.get(V::JaarbedragZonderWaarde1), 0);
      EXPECT_EQ(a.get(V::JaarbedragZonderWaarde2), 0);
    }
  }
}

// A refused benefit ("X") exists on an acquirer's page only: no value, its
// yearly amount counts apart by kind, and it still counts among the yearly
// amounts.
TEST_F(PeriodiekeUitkeringen, AnAcquirerRefusesABenefit) {
  struct Geval {
    const char* waarom;
    const char* soort;
    std::int32_t zonderWaardePensioen, zonderWaardeAnders;
  };
  const Geval gevallen[] = {
      {"a pension", "p", 12000, 0},
      {"an annuity", "l", 0, 12000},
      {"no kind: with the annuities", "", 0, 12000},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    RecordView v = a.sub(V::Pensioenen, 5);
    v.set(PU::Soort, g.soort);
    v.set(PU::BedragPerJaar, 12000);
    v.set(PU::Geweigerd, "x");
    v.set(PU::StartOp, "01032021");
    BerekenVerkrijgerGegevens(0, 1);
    EXPECT_EQ(v.get(PU::Kapitalisatie), 0);
    EXPECT_EQ(v.get(PU::Factor), 12);
    EXPECT_EQ(a.get(V::WaardePensioenen), 0);
    EXPECT_EQ(a.get(V::WaardeLijfrenten), 0);
    EXPECT_EQ(a.get(V::JaarbedragZonderWaarde1), g.zonderWaardePensioen);
    EXPECT_EQ(a.get(V::JaarbedragZonderWaarde2), g.zonderWaardeAnders);
    EXPECT_EQ(a.get(V::PensioenJaarbedragen), 12000);
  }
}

// Several lines of one receiver add up by kind.
TEST_F(PeriodiekeUitkeringen, LinesAddUpByKind) {
  TUitkeringen tot;
  tot.Tel({true, TUitkeringSoort::Pensioen, false, 1000, 12000});
  tot.Tel({true, TUitkeringSoort::Lijfrente, false, 2000, 24000});
  tot.Tel({true, TUitkeringSoort::Lijfrente, true, 3000, 0});
  tot.Tel({false, TUitkeringSoort::Pensioen, false, -500, 0});
  EXPECT_EQ(tot.Aantal, 3);
  EXPECT_EQ(tot.Jaarbedragen, 6000);
  EXPECT_EQ(tot.Pensioenen, 12000);
  EXPECT_EQ(tot.Lijfrenten, 24000);
  EXPECT_EQ(tot.GeweigerdePensioenen, 0);
  EXPECT_EQ(tot.GeweigerdeLijfrenten, 3000);
}

}  // namespace
