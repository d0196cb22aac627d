// The checks on the fictions of the totals screen (rules 142-155).
#include "returndata/calc/fictiontotals.h"
#include "returndata/records/scalarfields.h"
#include "tests/ui/screens/checks/checkcases.h"

namespace checks {
namespace {

using namespace returndata;
using namespace testcases;

namespace V = TVermogensOverdrachtRec;

// The dwelling of question 8d with eleven acquirers sharing in it, each
// in role rol ("e" owner, "j" resident).
void WoningDelers(ReturnData& rd, const char* rol) {
  // The presence flag is a global beside the return, so filling the acquirers is not enough. Index
  // 5 is the same fiction as Ficties.at(5) below.
  FictieveAanwezig[5] = true;
  // Eleven sharers are enough to set off the rules on their number: owners give 144 and residents
  // 145. With residents only, 143 comes as well because no owner is left.
  for (int n = 1; n <= 11; ++n) {
    RecordView v = rd.Verkrijger(0, n);
    v.set(TVerkrijgerRec::Ficties.at(5), 1000);
    v.sub(TVerkrijgerRec::Woning).set(TWoningVruchtgebruikRec::Rol, rol);
  }
}

// Some fictions are switched on through the global FictieveAanwezig and others by a value in the
// return. A new row has to use the switch of its own fiction.
TEST(FictieControles, Scenarios) {
  const std::vector<Geval> gevallen = {
      {"two-tier bequest without the earlier inheritance's value",
       [](ReturnData& rd) {
         rd.AangifteKeuzes.set(Keuze::EerdereErfenis, "j");
         FictieveAanwezig[12] = true;
       },
       M2, {{142, K9}}},
      {"dwelling of question 8d without owners",
       [](ReturnData&) { FictieveAanwezig[5] = true; }, M0, {{143, K8}}},
      {"dwelling of question 8d with eleven owners", [](ReturnData& rd) { WoningDelers(rd, "e"); }, M0, {{144, K8}}},
      {"dwelling of question 8d with eleven residents and no owner", [](ReturnData& rd) { WoningDelers(rd, "j"); }, M2,
       {{143, K9}, {145, K9}}},
      {"dwelling of question 8d without purchase date, address incomplete",
       [](ReturnData& rd) { rd.WoningOverdracht.view().set(TWoningOverdrachtRec::Waarde, 100000); }, M2,
       {{146, K9}, {148, K9}}},
      {"dwelling bought after the death, address complete",
       [](ReturnData& rd) {
         // The value makes the dwelling count. Its date is after the death, and the complete
         // address keeps 148 quiet, so 147 is the only finding.
         rd.WoningOverdracht.view().set(TWoningOverdrachtRec::Waarde, 100000);
         rd.WoningOverdracht.view().set(TWoningOverdrachtRec::KgDatumWoningFictie, "01052021");
         rd.Adres(AdresNr::Woning).set(TAdresRec::Compleet, 1);
       },
       M0, {{147, K8}}},
      {"asset with usufruct: agreed after the death, no description, nothing claimed, remitted above the price",
       [](ReturnData& rd) {
         // One entry collects five findings. The remission of 200 is above the price of 100, and
         // the deed is dated after the death.
         RecordView o = rd.OverdrachtenMetVruchtgebruik.entry(2);
         o.set(V::Waarde, 1000);
         o.set(V::DatumAkte, "01042021");
         o.set(V::Koopsom, 100);
         o.set(V::Kwijtschelding, 200);
       },
       M0, {{149, K9}, {150, K9}, {151, K8}, {152, K2}, {153, K8}}},
      {"asset with usufruct claimed at the acquirers",
       [](ReturnData& rd) {
         // The counterpart of the row above: a description, an earlier deed and a claim on both
         // bare ownership and usufruct. The claims are 1 and 60 against a value of 1000, and still
         // nothing is reported.
         RecordView o = rd.OverdrachtenMetVruchtgebruik.entry(1);
         o.set(V::Omschrijving, "Effectenportefeuille");
         o.set(V::Waarde, 1000);
         o.set(V::DatumAkte, "01012020");
         o.set(V::BlootEigendomGeclaimd, 1);
         o.set(V::VruchtgebruikGeclaimd, 60);
       },
       M2, {}},
      {"separated private assets not at the acquirers, one without name",
       [](ReturnData& rd) {
         // Two entries hold 500 each, while the total reported at the acquirers is set to 0 in the
         // global FictieveTotalen. The difference and the missing name are separate findings.
         rd.OndernemingTabel.entry(17).set(TOndernemingRec::ApvWaarde, 500);
         rd.OndernemingTabel.entry(12).set(TOndernemingRec::ApvWaarde, 500);
         FictieveTotalen[10] = 0;
       },
       M2, {{154, K8}, {155, K8}}},
  };
  ToetsGevallen(gevallen, 142, 155);
}

TEST(FictieControles, AdresWoningVruchtgebruik) {
  const Uitkomst u = ControleerNa(
      [](ReturnData& rd) {
        rd.WoningOverdracht.view().set(TWoningOverdrachtRec::Waarde, 100000);
        // A date well before the death keeps both 146 and 147 away, so that the address is the
        // remaining problem.
        rd.WoningOverdracht.view().set(TWoningOverdrachtRec::KgDatumWoningFictie, "01012015");
        RecordView a = rd.Adres(AdresNr::Woning);
        a.set(TAdresRec::InNederland, 1);
        a.set(TAdresRec::Melding, "Postcode ontbreekt");
      },
      M2);
  const std::vector<Melding> m = MeldingenVan(u, 148);
  // Stops the test before m[0] is read if the finding is missing or doubled.
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].tekst, "Adres woning i.v.m. vruchtgebruik aanvullen: (postcode, huisnummer en woonplaats)\r\n"
                        "Postcode ontbreekt");
  EXPECT_EQ(m[0].soort, K9);
  EXPECT_EQ(m[0].link, "Totalen\\Ficties 1");
}

}  // namespace
}  // namespace checks
