// The checks on the surviving partner as acquirer (rules 156-175).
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

// Pension entry n of the surviving partner, as a view through which the rows write.
RecordView Pensioen(ReturnData& rd, int n) { return rd.PensioenenLangstlevende.entry(n); }

// Each row is compared on rules 156 to 175 only. Many rows come in pairs that differ in one field
// or in the mode, which shows what tips the rule.
TEST(PartnerControles, Scenarios) {
  const std::vector<Geval> gevallen = {
      {"surname and BSN filled, prefix with a capital: no 157",
       [](ReturnData& rd) { rd.Persoon(PersoonNr::Langstlevende).set(TPersoonRec::Tussenvoegsel, "De"); }, M2, {}},
      {"no BSN and a capital prefix",
       [](ReturnData& rd) {
         // A capital in the prefix is questioned only when something else is missing too. The row
         // above has the same "De" with surname and BSN filled, and expects nothing.
         rd.Persoon(PersoonNr::Langstlevende).set(TPersoonRec::Tussenvoegsel, "De");
         rd.Persoon(PersoonNr::Langstlevende).set(TPersoonRec::BSN, "");
       },
       M0, {{156, K8}, {157, K7}}},
      {"share 1/0", [](ReturnData& rd) {
         // A denominator of 0 has its own finding, 158, and does not reach the comparison with
         // 100% behind 159.
         rd.AangifteTellers.set(Teller::ErfdeelTellerPartner, 1);
         rd.AangifteTellers.set(Teller::ErfdeelNoemerPartner, 0);
       },
       M2, {{158, K7}}},
      {"share 3/2 blocks on request too", [](ReturnData& rd) {
         // 3/2 is 150% of the estate. This is at K9 in each of the modes tried, on request here
         // and before printing in the next row.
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
         // The legacies are judged by their sum: 100 - 101 = -1 is just below zero and gives 160,
         // although the first amount is positive.
         rd.AangifteTellers.set(Teller::LegatenNietVrijPartner, 100);
         rd.AangifteTellers.set(Teller::LegaatVanAnderen, -101);
         rd.LevensverzekeringenPartner.entry(1).set(TVerzekeringRec::Polisnummer, "");
       },
       M0, {{160, K8}, {161, K9}}},
      {"two-tier total without the encumbered acquisition",
       [](ReturnData& rd) {
         // The total of 500 remains while the encumbered part is set to 0, and it is this mismatch
         // that gives 162.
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
         // An amount needs a date. With a date outside the period the finding is 163 instead, as
         // in the row above.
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
         // With an amount of 0, kind "a" leaves the other pension fields unquestioned. The next
         // rows show that "b" does not, and that a capital "A" is treated like "a".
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
      {"pension with an amount and no policy number blocks the sending",
       [](ReturnData& rd) {
         Pensioen(rd, 3).set(Pn::BedragPerJaar, 1200);
         // The start date is filled to keep 167 quiet, so that the row shows only how 166 becomes
         // blocking in the sending mode.
         Pensioen(rd, 3).set(Pn::StartOp, "01042021");
       },
       M2, {{166, K9}}},
      {"buy-out started before the death, ended before it",
       [](ReturnData& rd) {
         // Amount and policy number are given, so 166 stays away. What remains are the dates, both
         // before the death.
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
         // The reverse of the row above: a request with no business value beside it gives 174,
         // where a value without a request gives 173.
         rd.BedrijfsopvolgingPartner.entry(2).set(B::Conserverend, "j");
       },
       M0, {{174, K9}}},
      {"more business value than the enterprise is worth",
       [](ReturnData& rd) { rd.BedrijfsopvolgingPartner.entry(6).set(B::Verkregen, 999999999); }, M0, {{172, K8}}},
      {"no inheritance-tax partner: none of 156-175",
       [](ReturnData& rd) {
         // Repeats changes that each raise a finding in the rows above, such as 156, 159, 166 and
         // 173. None of them may appear once the partner is not an acquirer.
         rd.Persoon(PersoonNr::Langstlevende).set(TPersoonRec::BSN, "");
         rd.AangifteTellers.set(Teller::ErfdeelTellerPartner, 3);
         rd.AangifteTellers.set(Teller::ErfdeelNoemerPartner, 2);
         Pensioen(rd, 3).set(Pn::BedragPerJaar, 1200);
         rd.BedrijfsopvolgingPartner.entry(1).set(B::Verkregen, -500);
         // This is a global beside the return, and it alone switches off the whole group.
         PartnerIsVerkrijger = false;
       },
       M2, {}},
  };
  ToetsGevallen(gevallen, 156, 175);
}

TEST(PartnerControles, Teksten) {
  // The texts all come from one run, so the changes below must not silence one another.
  const Uitkomst u = ControleerNa(
      [](ReturnData& rd) {
        // The empty surname is what makes the capital in "Van" suspicious; with surname and BSN
        // filled 157 would not come.
        rd.Persoon(PersoonNr::Langstlevende).set(TPersoonRec::Achternaam, "");
        rd.Persoon(PersoonNr::Langstlevende).set(TPersoonRec::Tussenvoegsel, "Van");
        rd.AangifteTellers.set(Teller::ErfdeelTellerPartner, 3);
        rd.AangifteTellers.set(Teller::ErfdeelNoemerPartner, 2);
        // No amount is set, which leads to 171. Its text joins policy number, start and end date
        // with dashes.
        RecordView p = Pensioen(rd, 2);
        p.set(Pn::Polisnummer, "PX-9");
        p.set(Pn::StartOp, "01012022");
        p.set(Pn::EindigtOp, "01012030");
        // One negative value feeds two texts: -40 without a request gives 173, and being negative
        // gives 175.
        rd.BedrijfsopvolgingPartner.entry(1).set(B::Verkregen, -40);
      },
      M0);
  // Returns the text only if the rule was found exactly once. Otherwise it returns the count, for
  // instance "(0 meldingen)", so that the comparison fails with a readable reason and m[0] is not
  // read from an empty list.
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

}  // namespace
}  // namespace checks
