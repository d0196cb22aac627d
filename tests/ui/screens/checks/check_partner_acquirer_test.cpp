// The checks on the fictions of the totals screen (rules 142-155) and on
// the surviving partner as acquirer (rules 156-175).
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/scalarfields.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/ui/screens/checks/checkcases.h"

namespace checks {
namespace {

using namespace returndata;
using namespace testcases;

namespace Pn = TPensioenRec;
namespace B = TBedrijfsopvolgingRec;
namespace V = TVermogensOverdrachtRec;

RecordView Pensioen(ReturnData& rd, int n) { return rd.PensioenenLangstlevende.entry(n); }

// The dwelling of question 8d with eleven acquirers sharing in it, each
// in role rol ("e" owner, "j" resident).
void WoningDelers(ReturnData& rd, const char* rol) {
  FictieveAanwezig[5] = true;
  for (int n = 1; n <= 11; ++n) {
    RecordView v = rd.Verkrijger(0, n);
    v.set(TVerkrijgerRec::Ficties.at(5), 1000);
    v.sub(TVerkrijgerRec::Woning).set(TWoningVruchtgebruikRec::Rol, rol);
  }
}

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
         rd.WoningOverdracht.view().set(TWoningOverdrachtRec::Waarde, 100000);
         rd.WoningOverdracht.view().set(TWoningOverdrachtRec::KgDatumWoningFictie, "01052021");
         rd.Adres(AdresNr::Woning).set(TAdresRec::Compleet, 1);
       },
       M0, {{147, K8}}},
      {"asset with usufruct: agreed after the death, no description, nothing claimed, remitted above the price",
       [](ReturnData& rd) {
         RecordView o = rd.OverdrachtenMetVruchtgebruik.entry(2);
         o.set(V::Waarde, 1000);
         o.set(V::DatumAkte, "01042021");
         o.set(V::Koopsom, 100);
         o.set(V::Kwijtschelding, 200);
       },
       M0, {{149, K9}, {150, K9}, {151, K8}, {152, K2}, {153, K8}}},
      {"asset with usufruct claimed at the acquirers",
       [](ReturnData& rd) {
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
         rd.OndernemingTabel.entry(17).set(TOndernemingRec::ApvWaarde, 500);
         rd.OndernemingTabel.entry(12).set(TOndernemingRec::ApvWaarde, 500);
         FictieveTotalen[10] = 0;
       },
       M2, {{154, K8}, {155, K8}}},
  };
  ToetsGevallen(gevallen, 142, 155);
}

TEST(PartnerControles, Scenarios) {
  const std::vector<Geval> gevallen = {
      {"surname and BSN filled, prefix with a capital: no 157",
       [](ReturnData& rd) { rd.Persoon(PersoonNr::Langstlevende).set(TPersoonRec::Tussenvoegsel, "De"); }, M2, {}},
      {"no BSN and a capital prefix",
       [](ReturnData& rd) {
         rd.Persoon(PersoonNr::Langstlevende).set(TPersoonRec::Tussenvoegsel, "De");
         rd.Persoon(PersoonNr::Langstlevende).set(TPersoonRec::BSN, "");
       },
       M0, {{156, K8}, {157, K7}}},
      {"share 1/0", [](ReturnData& rd) {
         rd.AangifteTellers.set(Teller::ErfdeelTellerPartner, 1);
         rd.AangifteTellers.set(Teller::ErfdeelNoemerPartner, 0);
       },
       M2, {{158, K7}}},
      {"share 3/2 blocks on request too", [](ReturnData& rd) {
         rd.AangifteTellers.set(Teller::ErfdeelTellerPartner, 3);
         rd.AangifteTellers.set(Teller::ErfdeelNoemerPartner, 2);
       },
       M0, {{159, K9}}},
      {"share 3/2 before printing", [](ReturnData& rd) {
         rd.AangifteTellers.set(Teller::ErfdeelTellerPartner, 3);
         rd.AangifteTellers.set(Teller::ErfdeelNoemerPartner, 2);
       },
       M1, {{159, K9}}},
      {"negative legacies, an insurance without policy number",
       [](ReturnData& rd) {
         rd.AangifteTellers.set(Teller::LegatenNietVrijPartner, 100);
         rd.AangifteTellers.set(Teller::LegaatVanAnderen, -101);
         rd.LevensverzekeringenPartner.entry(1).set(TVerzekeringRec::Polisnummer, "");
       },
       M0, {{160, K8}, {161, K9}}},
      {"two-tier total without the encumbered acquisition",
       [](ReturnData& rd) {
         rd.AangifteTellers.set(Teller::EerderErven1, 0);
         rd.AangifteTellers.set(Teller::EerderErven2, 500);
       },
       M2, {{162, K2}}},
      {"gift 8c outside the 180 days", [](ReturnData& rd) {
         rd.AangifteTeksten.set(Tekst::SchenkingDatumPartner, "01012020");
       },
       M2, {{163, K8}}},
      {"gift 8c amount without its date",
       [](ReturnData& rd) {
         rd.AangifteTeksten.set(Tekst::SchenkingDatumPartner, "");
         rd.AangifteTellers.set(Teller::SchenkingPartner, 900);
       },
       M2, {{164, K9}}},
      {"takeover clause without description", [](ReturnData& rd) {
         rd.OvernamebedingTabel.entry(2).set(TLeveringRec::Waarde, 10);
       },
       M2, {{165, K8}}},
      {"pension amount 0, kind a, policy number: nothing",
       [](ReturnData& rd) {
         Pensioen(rd, 1).set(Pn::AOfV, "a");
         Pensioen(rd, 1).set(Pn::Polisnummer, "P-1");
       },
       M2, {}},
      {"pension amount 0, kind b, policy number: 171",
       [](ReturnData& rd) {
         Pensioen(rd, 1).set(Pn::AOfV, "b");
         Pensioen(rd, 1).set(Pn::Polisnummer, "P-1");
       },
       M2, {{171, K7}}},
      {"pension amount 0, kind A in capitals: nothing",
       [](ReturnData& rd) {
         Pensioen(rd, 1).set(Pn::AOfV, "A");
         Pensioen(rd, 1).set(Pn::StartOp, "01012022");
       },
       M2, {}},
      {"pension with an amount and no policy number or start date",
       [](ReturnData& rd) { Pensioen(rd, 3).set(Pn::BedragPerJaar, 1200); }, M0, {{166, K8}, {167, K8}}},
      {"buy-out started before the death, ended before it",
       [](ReturnData& rd) {
         RecordView p = Pensioen(rd, 10);
         p.set(Pn::BedragPerJaar, 1200);
         p.set(Pn::Polisnummer, "P-10");
         p.set(Pn::StartOp, "01012020");
         p.set(Pn::EindigtOp, "01022021");
         p.set(Pn::AOfV, "a");
       },
       M2, {{168, K8}, {169, K9}, {170, K9}}},
      {"negative business value without request: 173 and 175",
       [](ReturnData& rd) { rd.BedrijfsopvolgingPartner.entry(1).set(B::Verkregen, -500); }, M2,
       {{173, K9}, {175, K8}}},
      {"request without business value", [](ReturnData& rd) {
         rd.BedrijfsopvolgingPartner.entry(2).set(B::Conserverend, "j");
       },
       M0, {{174, K9}}},
      {"more business value than the enterprise is worth",
       [](ReturnData& rd) { rd.BedrijfsopvolgingPartner.entry(6).set(B::Verkregen, 999999999); }, M0, {{172, K8}}},
      {"no inheritance-tax partner: none of 156-175",
       [](ReturnData& rd) {
         rd.Persoon(PersoonNr::Langstlevende).set(TPersoonRec::BSN, "");
         rd.AangifteTellers.set(Teller::ErfdeelTellerPartner, 3);
         rd.AangifteTellers.set(Teller::ErfdeelNoemerPartner, 2);
         Pensioen(rd, 3).set(Pn::BedragPerJaar, 1200);
         rd.BedrijfsopvolgingPartner.entry(1).set(B::Verkregen, -500);
         PartnerIsVerkrijger = false;
       },
       M2, {}},
  };
  ToetsGevallen(gevallen, 156, 175);
}

TEST(PartnerControles, Teksten) {
  const Uitkomst u = ControleerNa(
      [](ReturnData& rd) {
        rd.Persoon(PersoonNr::Langstlevende).set(TPersoonRec::Achternaam, "");
        rd.Persoon(PersoonNr::Langstlevende).set(TPersoonRec::Tussenvoegsel, "Van");
        rd.AangifteTellers.set(Teller::ErfdeelTellerPartner, 3);
        rd.AangifteTellers.set(Teller::ErfdeelNoemerPartner, 2);
        RecordView p = Pensioen(rd, 2);
        p.set(Pn::Polisnummer, "PX-9");
        p.set(Pn::StartOp, "01012022");
        p.set(Pn::EindigtOp, "01012030");
        rd.BedrijfsopvolgingPartner.entry(1).set(B::Verkregen, -40);
      },
      M0);
  auto tekst = [&](int nummer) {
    const std::vector<Melding> m = MeldingenVan(u, nummer);
    return m.size() == 1 ? m[0].tekst : std::string("(" + std::to_string(m.size()) + " meldingen)");
  };
  EXPECT_EQ(tekst(157), "Bij laatstlevende partner achternaam als tussenvoegsel (Van) ingevuld?");
  EXPECT_EQ(tekst(159), "Partner krijgt meer dan 100% (3/2) van de erfenis?");
  EXPECT_EQ(tekst(171), "Wel pensioen-/lijfrentegegevens ingevuld (PX-9 - 01012022 - 01012030), geen bedrag? "
                        "Pensioen/lijfrente-regel telt nu niet mee");
  EXPECT_EQ(tekst(173), "Langstlevende: Wel ondernemingsvermogen tbv BOR opgegeven (-40), geen verzoek om BOR "
                        "(vrijstelling of conserverende aanslag)?");
  EXPECT_EQ(tekst(175), "Langstlevende: Negatieve waarde -40 tbv BOR ingevuld?");
}

TEST(FictieControles, AdresWoningVruchtgebruik) {
  const Uitkomst u = ControleerNa(
      [](ReturnData& rd) {
        rd.WoningOverdracht.view().set(TWoningOverdrachtRec::Waarde, 100000);
        rd.WoningOverdracht.view().set(TWoningOverdrachtRec::KgDatumWoningFictie, "01012015");
        RecordView a = rd.Adres(AdresNr::Woning);
        a.set(TAdresRec::InNederland, 1);
        a.set(TAdresRec::Melding, "Postcode ontbreekt");
      },
      M2);
  const std::vector<Melding> m = MeldingenVan(u, 148);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].tekst, "Adres woning i.v.m. vruchtgebruik aanvullen: (postcode, huisnummer en woonplaats)\r\n"
                        "Postcode ontbreekt");
  EXPECT_EQ(m[0].soort, K9);
  EXPECT_EQ(m[0].link, "Totalen\\Ficties 1");
}

}  // namespace
}  // namespace checks
