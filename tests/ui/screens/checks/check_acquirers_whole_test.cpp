// Rules 67..82: the acquirers as a whole, the range of the date of death and
// an executor without a will.
#include "returndata/calc/partnerflags.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/scalarfields.h"
#include "tests/ui/screens/checks/group_case.h"

namespace checks {
namespace {

using namespace returndata;
namespace V = TVerkrijgerRec;

// Inside this namespace the function hides returndata::Teller, which is why the counters are
// written with their full name below. The lambda copies its arguments because it runs after the
// helper has returned.
auto Teller(TellerIndex k, std::int32_t v) {
  return [=](ReturnData& rd) { rd.AangifteTellers.set(k, v); };
}

// The son's share; the partner holds 1/2 in the clean return.
auto ZoonDeel(std::int32_t teller, std::int32_t noemer) {
  // The sum of the shares is 1/2 plus the son's. So 1001/2000 gives 1.0005, 51/100 gives 1.01 and
  // 3/4 gives 1.25.
  return [=](ReturnData& rd) {
    rd.Verkrijger(0, 1).set(V::ErfdeelTeller, teller);
    rd.Verkrijger(0, 1).set(V::ErfdeelNoemer, noemer);
  };
}

// Three acquirers; the estate less the legacies 300,000 + verschil against
// shares of 300,000.
auto Verschil(std::int32_t verschil) {
  return [=](ReturnData& rd) {
    // The number of acquirers sets the margin for rounding: with three, a difference of 3 passes
    // and 4 is reported.
    rd.AangifteTellers.set(returndata::Teller::AantalVerkrijgers, 3);
    rd.AangifteTellers.set(returndata::Teller::Resteert, 300000 + verschil);
    rd.AangifteTellers.set(returndata::Teller::Erven, 300000);
    // The counters are written directly and not recalculated here, so the difference must be set
    // to agree with the two amounts above.
    rd.AangifteTellers.set(returndata::Teller::Controle, verschil);
  };
}

// The usufruct split of a parental division over the son (teller/noemer).
auto Obv(std::int32_t teller, std::int32_t noemer, std::int32_t afwijkend = 0) {
  return [=](ReturnData& rd) {
    // Value "1" makes this a parental division. The usufruct rules 78 and 79 are tested with it,
    // and the third argument decides between them: 0 gives 78 and 5000 gives 79 for the same split
    // of 1/2.
    rd.AangifteKeuzes.set(Keuze::Verdelingsvorm, "1");
    rd.Verkrijger(0, 1).set(V::VruchtgebruikTeller, teller);
    rd.Verkrijger(0, 1).set(V::VruchtgebruikNoemer, noemer);
    rd.Verkrijger(0, 1).set(V::AfwijkendVruchtgebruik, afwijkend);
  };
}

auto Overlijden(const char* datum) {
  return [datum](ReturnData& rd) {
    rd.AangifteTeksten.set(Tekst::Overlijdensdatum, datum);
    // Unlike the other helpers this one recalculates, so that values derived from the date of
    // death follow the new date. The others write counters or shares and leave them as set.
    Herbereken();
  };
}

TEST(ControleVerkrijgersGeheel, Gevallen) {
  using returndata::Teller::AantalVerkrijgers;
  // Several rows sit on either side of a limit: 99 and 100 acquirers, 3 and 4 euros, 150 and 151
  // euros. Where two rules cover one problem, only the heavier case is reported: 1.25 gives 70
  // without 71, and 151 euros gives 73 without 74.
  DraaiGevallen(
      {
          {"no acquirers: 67", Teller(AantalVerkrijgers, 0), M2, {{67, 9}}},
          {"100 acquirers: 68", Teller(AantalVerkrijgers, 100), M0, {{68, 8}}},
          {"99 acquirers: nothing", Teller(AantalVerkrijgers, 99), M0, {}},
          {"two skipped: 69", Teller(returndata::Teller::AantalOverslaan, 2), M2, {{69, 2}}},
          {"shares 1.0005: nothing", ZoonDeel(1001, 2000), M0, {}},
          {"shares 1.01: 71", ZoonDeel(51, 100), M2, {{71, 2}}},
          {"shares 1.25: 70 only", ZoonDeel(3, 4), M0, {{70, 8}}},
          {"legacies without a will: 72 (and 82)",
           [](ReturnData& rd) { rd.AangifteKeuzes.set(Keuze::TestamentJN, "n"); }, M0, {{72, 7}, {82, 8}}},
          {"3 acquirers, 3 euros apart: nothing", Verschil(3), M0, {}},
          {"3 acquirers, 4 euros apart: 74", Verschil(4), M0, {{74, 8}}},
          {"3 acquirers, -4 euros: 74", Verschil(-4), M0, {{74, 8}}},
          {"3 acquirers, 150 euros: 74", Verschil(150), M0, {{74, 8}}},
          {"3 acquirers, 151 euros: 73 only", Verschil(151), M2, {{73, 8}}},
          {"a legacy without description: 75",
           [](ReturnData& rd) { rd.Verkrijger(0, 2).sub(V::Legaten, 1).set(TLegaatRec::Omschrijving, ""); }, M2,
           {{75, 9}}},
          {"a charged legacy without the other's BSN: 76",
           [](ReturnData& rd) {
             // The charged legacy has a description and a value, so the other acquirer's BSN is
             // the one thing left for 76 to miss.
             RecordView l = rd.Verkrijger(0, 2).sub(V::LegatenAnderen, 1);
             l.set(TLegaatLastRec::Omschrijving, "Auto");
             l.set(TLegaatLastRec::Waarde, 4000);
           },
           M0,
           {{76, 8}}},
          {"high interest: 77",
           [](ReturnData& rd) {
             // The rate is set together with this counter, and the text test for 77 repeats both,
             // so keep the two rows the same.
             rd.AangifteTellers.set(returndata::Teller::Vrucht, -1);
             rd.AangifteBedragen.set(Bedrag::RenteHoog, 7.5L);
           },
           M2,
           {{77, 8}}},
          {"parental division, usufruct 1/2 deducted: 78", Obv(1, 2), M0, {{78, 8}}},
          {"parental division, all usufruct deducted: nothing", Obv(1, 1), M0, {}},
          {"parental division, non-standard usufruct: 79", Obv(1, 2, 5000), M0, {{79, 2}}},
          {"usufruct will without usufruct items: nothing",
           [](ReturnData& rd) {
             // Three settings together describe a usufruct will with nothing in usufruct, and none
             // of the rules 67 to 82 may react to it.
             rd.AangifteKeuzes.set(Keuze::Verdelingsvorm, "2");
             rd.AangifteTellers.set(returndata::Teller::Bloot, 0);
             WettelijkeVerdelingVanToepassing = false;
           },
           M0,
           {}},
          {"death in 2009: 80", Overlijden("15062009"), M0, {{80, 8}}},
          {"death in 2022: 81", Overlijden("15012022"), M0, {{81, 8}}},
          {"no will but an executor: 82",
           [](ReturnData& rd) {
             rd.AangifteKeuzes.set(Keuze::TestamentJN, "n");
             // Without a will, remaining legacies would also give 72, as an earlier row shows.
             // Setting their number to 0 leaves just the executor for 82.
             rd.AangifteTellers.set(returndata::Teller::AantalLegaten, 0);
           },
           M0,
           {{82, 8}}},
      },
      67, 82);
}

TEST(ControleVerkrijgersGeheel, Teksten) {
  struct Geval {
    const char* waarom;
    std::function<void(ReturnData&)> wijzig;
    int nummer;
    std::string tekst;
  };
  // Shares are printed with three decimals and a decimal comma, so 1.25 reads as 1,250, while the
  // points in 300.004 separate thousands.
  const Geval gevallen[] = {
      {"sum 1.25 as 1,250", ZoonDeel(3, 4), 70,
       "Som van de breukdelen (1,250) aanzienlijk meer dan 1. Controleer uw invoer."},
      {"sum 1.01 as 1,010", ZoonDeel(51, 100), 71, "Som van de breukdelen (1,010)  meer dan 1 ??"},
      {"estate 300,004 against 300,000",
       [](ReturnData& rd) {
         // The first call builds the change and the second applies it: 300000 + 4 gives the
         // 300.004 in the text.
         Verschil(4)(rd);
       },
       74, "Nalatenschap minus legaten (300.004) ongelijk aan erfdelen (300.000)."},
      {"rate 7.5 as \" 7,50\"",
       [](ReturnData& rd) {
         rd.AangifteTellers.set(returndata::Teller::Vrucht, -1);
         // The rate is printed with two decimals in five positions, so 7.5 gets a leading space.
         rd.AangifteBedragen.set(Bedrag::RenteHoog, 7.5L);
       },
       77, "Hoge rente ( 7,50%) kan leiden tot fictieve verkrijging"},
      {"two skipped", Teller(returndata::Teller::AantalOverslaan, 2), 69,
       "2 verkrijgers gemarkeerd voor wie (nu) geen aangifte wordt gedaan \r\nZie afdruk aangifte voor lijst"},
      {"parental division", Obv(1, 2), 78,
       "OBV-testament: niet 100% van vruchtgebruik LL in mindering gebracht bij de verkrijgers"},
      {"death in 2009", Overlijden("15062009"), 80,
       "Overlijdensdatum voor 1-1-2010 ?\r\nTarieven enz. van 2021 worden gebruikt"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // Each case starts from the clean return again, so changes from an earlier row cannot show up
    // in a later text.
    ReturnData& rd = checksfixture::schoneAangifte();
    g.wijzig(rd);
    EXPECT_EQ(TekstVan(Controleer(rd, Modus::OpVerzoek, "20092021"), g.nummer), g.tekst);
  }
}

TEST(ControleVerkrijgersGeheel, LegaatBedragOpTwaalfPosities) {
  ReturnData& rd = checksfixture::schoneAangifte();
  RecordView legaat = rd.Verkrijger(0, 2).sub(V::Legaten, 1);
  // The description is emptied to bring out rule 75, since the fixture's legacy has one.
  legaat.set(TLegaatRec::Omschrijving, "");
  // "10.000" takes six characters, so six spaces fill it up to twelve. The seventh space in the
  // expected text is the one after "van".
  legaat.set(TLegaatRec::Waarde, 10000);
  const std::string tekst = TekstVan(Controleer(rd, Modus::OpVerzoek, "20092021"), 75);
  // Searching from position 0 and expecting 0 tests the start of the text. The acquirer's label
  // after it is not fixed, and only the name is looked for below.
  EXPECT_EQ(tekst.rfind("Omschrijving ontbreekt bij legaat van       10.000 bij Verkrijger ", 0), 0u) << tekst;
  EXPECT_NE(tekst.find("Stichting Hulp & Zorg"), std::string::npos) << "[" << tekst << "]";
}

}  // namespace
}  // namespace checks
