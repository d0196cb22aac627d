// The checks on the estate items (rules 83-141): scenarios on the clean
// return, the texts as the user reads them, and the two faults the checks
// must survive (a rubric of 1,000 lines, an overflow inside the group).
#include <climits>

#include "platform/checked.h"
#include "returndata/records/scalarfields.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/ui/screens/checks/checkcases.h"
#include "ui/screens/checks/ruletable.h"

namespace checks {
namespace {

using namespace returndata;
using namespace testcases;
using erven2021fixture::VoegRegelToe;

namespace Z = TOnroerendeZaakRec;
namespace O = TOndernemingRec;
namespace P = TSchenkingOpPapierRec;
namespace S = TSchuldErfgenamenRec;

// Real estate entry n as a view. The scenarios chain set calls on it, so they count on each write
// reaching the return.
RecordView Zaak(ReturnData& rd, int n) { return rd.OnroerendeZaakTabel.entry(n); }
RecordView Ond(ReturnData& rd, int n) { return rd.OndernemingTabel.entry(n); }
// Only the flag changes; the street, postcode and other address fields keep what they had. A
// scenario can so have an incomplete address without breaking its contents.
void Onvolledig(RecordView adres) { adres.set(TAdresRec::Compleet, 0); }
void Volledig(RecordView adres) { adres.set(TAdresRec::Compleet, 1); }

// The own dwelling, valued 350,000, its address not complete.
void EigenWoningZonderAdres(ReturnData& rd) {
  // Besides the scenario for 83, the overflow test uses this entry, because it needs a finding
  // that is made before the group breaks off.
  RecordView w = rd.EigenWoningTabel.entry(1);
  w.set(TEigenWoningRec::Waarde, 350000);
  Onvolledig(w.sub(TEigenWoningRec::Adres));
}

// A gift on paper of 5,000 to a recipient with surname and birth date, the
// interest answered "j", linked to no acquirer.
RecordView Schenking(ReturnData& rd, int n) {
  // Meant as a base that raises nothing itself: the case that only empties the birth date expects
  // 132 and no more. The initials "K." matter there, since without them the recipient counts as an
  // institution and 133 is expected.
  RecordView s = rd.SchenkingOpPapierTabel.entry(n);
  s.set(P::Waarde, 5000);
  s.set(P::RenteBetaald, "j");
  s.set(P::GekoppeldeVerkrijger, -1);
  erven2021fixture::ZetPersoon(s.sub(P::Persoon), "K.", "", "", "01011990", "Ontvanger");
  return s;
}

// A debt to the heirs of an earlier-deceased partner, complete.
RecordView Schuld(ReturnData& rd, int n) {
  // Meant as a base that raises nothing itself: the case that only spoils the BSN expects 129
  // alone. Neither a rate nor accrued interest is set, because one without the other gives 126 or
  // 127.
  RecordView s = rd.SchuldErfgenamenTabel.entry(n);
  s.set(S::Waarde, 10000);
  RecordView p = s.sub(S::Persoon);
  erven2021fixture::ZetPersoon(p, "E.", "", "", "01011940", "Eerder");
  // The year 2000 puts the partner's death before that of the deceased. A later date, such as
  // 01062021 in a scenario below, gives 125.
  p.set(TPersoonRec::Overlijdensdatum, "01012000");
  return s;
}

// Each row names the situation, the change to the return, the mode, and the findings expected as
// rule and level. An empty list says that no rule from 83 to 141 is raised. Rows often fill a
// field only to keep a neighbouring rule quiet, so removing a line that looks idle can change the
// expected list.
TEST(BezitControles, Scenarios) {
  const std::vector<Geval> gevallen = {
      {"clean return", [](ReturnData&) {}, M2, {}},
      {"real estate of value 0 is not tested, whatever it holds",
       [](ReturnData& rd) {
         // Entry 2 gets no value here. The same incomplete address and landed-estate fields on
         // entry 1, which has a value, do raise findings in the rows below.
         RecordView z = Zaak(rd, 2);
         Onvolledig(z.sub(Z::Adres));
         z.set(Z::SoortOnroerendeZaak, "3");
         z.set(Z::Landgoedstatus, "1");
       },
       M2, {}},
      {"incomplete address with cadastral data: 85, never 84", [](ReturnData& rd) { Onvolledig(Zaak(rd, 1).sub(Z::Adres)); },
       M2, {{85, K2}}},
      {"incomplete address without cadastral data: 84 warns on request",
       [](ReturnData& rd) {
         // The two cadastral fields are emptied along with the address flag. If they stay filled,
         // the same address gives 85 at a lower level, as in the row above.
         Onvolledig(Zaak(rd, 1).sub(Z::Adres));
         Zaak(rd, 1).set(Z::KadastraleGemeente, "");
         Zaak(rd, 1).set(Z::KadastraleSectieNummer, "");
       },
       M0, {{84, K8}}},
      {"... and blocks the sending",
       [](ReturnData& rd) {
         // The same change as in the row before, run in the sending mode, so only the level moves
         // from K8 to K9.
         Onvolledig(Zaak(rd, 1).sub(Z::Adres));
         Zaak(rd, 1).set(Z::KadastraleGemeente, "");
         Zaak(rd, 1).set(Z::KadastraleSectieNummer, "");
       },
       M2, {{84, K9}}},
      {"own dwelling with an incomplete address",
       [](ReturnData& rd) { EigenWoningZonderAdres(rd); }, M0, {{83, K8}}},
      {"partly let dwelling without the let area", [](ReturnData& rd) { Zaak(rd, 1).set(Z::VerhuurdeM2, 0); }, M2,
       {{86, K8}}},
      {"classified landed estate without values",
       [](ReturnData& rd) {
         // The name is filled to keep 87 quiet. Status "2" without any of the values then leaves
         // 88 as the only finding.
         Zaak(rd, 1).set(Z::SoortOnroerendeZaak, "3");
         Zaak(rd, 1).set(Z::KgNaamLandGoed, "De Hoge Veluwe");
         Zaak(rd, 1).set(Z::Landgoedstatus, "2");
       },
       M2, {{88, K8}}},
      {"landed estate worth less than its destination",
       [](ReturnData& rd) {
         // The economic side totals 1000 and the destination side 5000, so the first is the lower
         // one and 90 follows. Filling in values also keeps 88 quiet.
         Zaak(rd, 1).set(Z::SoortOnroerendeZaak, "3");
         Zaak(rd, 1).set(Z::KgNaamLandGoed, "De Hoge Veluwe");
         Zaak(rd, 1).set(Z::Landgoedstatus, "1");
         Zaak(rd, 1).set(Z::EconomischeWaardeOpstallen, 1000);
         Zaak(rd, 1).set(Z::BestemmingswaardeLanderijen, 5000);
       },
       M2, {{90, K8}}},
      {"landed estate not classified: only its name is asked",
       [](ReturnData& rd) {
         // No name and no values are given, yet only 87 is expected: status "3" switches off the
         // questions about the values that "1" and "2" bring.
         Zaak(rd, 1).set(Z::SoortOnroerendeZaak, "3");
         Zaak(rd, 1).set(Z::Landgoedstatus, "3");
       },
       M2, {{87, K8}}},
      {"earlier inheritance without its testator, BSN failing the eleven test",
       [](ReturnData& rd) {
         // The value is -1000, so an entry is examined when its value differs from 0, not only
         // when it is positive. The BSN is filled but fails the eleven test: its weighted sum is
         // 147.
         RecordView b = rd.OnverdeeldeBoedelTabel.entry(1);
         b.set(TOnverdeeldeBoedelRec::Waarde, -1000);
         b.sub(TOnverdeeldeBoedelRec::Persoon).set(TPersoonRec::BSN, "123456789");
       },
       M0, {{91, K8}, {92, K8}, {93, K8}}},
      {"account without number, negative securities, a negative rate of a claim",
       [](ReturnData& rd) {
         // The findings are expected in the order of the lines, not of the rule numbers. The
         // nameless 350.10 line comes before the negative one, so 98 stands ahead of 97.
         VoegRegelToe(rd, "340.00", "", 100, 0, 100);
         VoegRegelToe(rd, "350.00", "Depot 1", -5, 0, -5);
         VoegRegelToe(rd, "350.10", "", 7, 0, 7);
         VoegRegelToe(rd, "350.10", "Aandelen", -8, 0, -8);
         // A rate of -0.5 counts as negative, while -0.00001 in the next row does not. The check
         // therefore leaves some room around zero, and a plain comparison with 0 would fail that
         // row.
         VoegRegelToe(rd, "360.10", "Lening", 1000, 0, 1000, "E", -0.5L);
         VoegRegelToe(rd, "370.10", "", 10, 0, 10);
       },
       M2, {{94, K9}, {95, K9}, {98, K9}, {97, K9}, {99, K9}, {102, K9}}},
      {"a rate of -0.00001 is not negative", [](ReturnData& rd) { VoegRegelToe(rd, "360.10", "L", 1, 0, 1, "E", -0.00001L); },
       M2, {}},
      {"lines without any amount are not looked at", [](ReturnData& rd) { VoegRegelToe(rd, "340.00", "", 0, 0, 0); }, M2,
       {}},
      {"holding without the facility in use without name",
       [](ReturnData& rd) {
         // Value, inheritance value and address are all supplied, so the missing name is the one
         // thing left to report. Leaving out the inheritance value would bring 105 as well.
         Ond(rd, 21).set(O::Waarde, 1000);
         Ond(rd, 21).set(O::WaardeVoorErfenis, 1000);
         Volledig(Ond(rd, 21).sub(O::Adres));
       },
       M0, {{103, K8}}},
      {"holding without the facility: address and share missing",
       [](ReturnData& rd) {
         // The reverse of the row above: the name is present, while the address and the
         // inheritance value are not, which gives 104 and 105.
         Ond(rd, 21).set(O::Waarde, 1000);
         Ond(rd, 21).set(O::Naam, "Holding BV");
       },
       M2, {{104, K9}, {105, K8}}},
      {"holding without the facility out of use but with parts",
       [](ReturnData& rd) { Ond(rd, 22).set(O::BedragZonderBor2, 100); }, M2, {{106, K8}}},
      {"holding with the facility at entry 3 without name",
       [](ReturnData& rd) {
         // Entry 3 belongs to the holdings with the facility, which have rules of their own: a
         // missing name is 108 here and 103 from entry 21 on. The inheritance value is left out,
         // hence 110.
         Ond(rd, 3).set(O::Waarde, 1000);
         Volledig(Ond(rd, 3).sub(O::Adres));
       },
       M2, {{108, K9}, {110, K8}}},
      {"holding with the facility: address incomplete, in use by clause only",
       [](ReturnData& rd) {
         // Entry 2 has its name and inheritance value, which keeps 108 and 110 quiet, so only its
         // address is reported, by 109.
         Ond(rd, 2).set(O::Waarde, 1000);
         Ond(rd, 2).set(O::Naam, "Werk BV");
         Ond(rd, 2).set(O::WaardeVoorErfenis, 1000);
         // Entry 4 has no value of its own, only a share and a takeover at acquirer 7. The index
         // into Overnames is the entry number in OndernemingTabel, so both lines must use the same
         // 4.
         Ond(rd, 4).set(O::DeelOverledene, 10);
         rd.Verkrijger(0, 7).sub(TVerkrijgerRec::Overnames, 4).set(TOvernameRec::Overname, 1);
       },
       M2, {{109, K9}, {111, K8}, {112, K9}}},
      {"enterprise 8 in use without name and address, nobody uses the facility",
       [](ReturnData& rd) {
         // The going-concern value keeps 118 quiet, and the 1000 in the estate that no acquirer
         // takes over gives 119. Name and address are missing, for 115 and 116.
         Ond(rd, 8).set(O::Waarde, 1000);
         Ond(rd, 8).set(O::GoingConcernWaarde, 1000);
         Ond(rd, 8).set(O::InNalatenschap, 1000);
       },
       M0, {{115, K8}, {116, K8}, {119, K7}}},
      {"holding with the facility: no going-concern value, nobody uses the facility",
       [](ReturnData& rd) {
         // A liquidation value without a going-concern value is enough for 113. The 100 in the
         // estate has no acquirer using the facility for it, which gives 114.
         Ond(rd, 1).set(O::Liquidatiewaarde, 500);
         Ond(rd, 1).set(O::InNalatenschap, 100);
       },
       M0, {{113, K8}, {114, K7}}},
      {"enterprise without continuation clause, two acquirers report values",
       [](ReturnData& rd) {
         // The finding is made per acquirer and not per enterprise: the 1000 of acquirer 1 and the
         // 2000 of acquirer 2 each yield a 117, so the rule is listed twice.
         rd.Verkrijger(0, 1).sub(TVerkrijgerRec::Overnames, 6).set(TOvernameRec::Overname, 1000);
         rd.Verkrijger(0, 2).sub(TVerkrijgerRec::Overnames, 6).set(TOvernameRec::Overname, 2000);
       },
       M2, {{117, K9}, {117, K9}}},
      {"... with a continuation clause nothing",
       [](ReturnData& rd) {
         // The clause must stand on entry 6, the same number as the takeover item. With it the
         // 1000 of acquirer 1 is accounted for and 117 stays away.
         Ond(rd, 6).set(O::Voortzettingsbeding, 3000);
         rd.Verkrijger(0, 1).sub(TVerkrijgerRec::Overnames, 6).set(TOvernameRec::Overname, 1000);
       },
       M2, {}},
      {"separated private assets used for the facility, address incomplete",
       [](ReturnData& rd) {
         Ond(rd, 11).set(O::Waarde, 100);
         Ond(rd, 11).set(O::BorGebruikt1, 1);
       },
       M2, {{120, K9}}},
      {"mortgage without account number", [](ReturnData& rd) { rd.HypotheekTabel.entry(1).set(THypotheekRec::Waarde, 1000); },
       M2, {{121, K9}}},
      {"debt to heirs without the earlier partner's data, a rate without interest",
       [](ReturnData& rd) {
         // The person's fields are not touched, so 122, 123 and 124 come together. The rate of 2.0
         // has no accrued interest beside it, which gives 126.
         RecordView s = rd.SchuldErfgenamenTabel.entry(2);
         s.set(S::Waarde, 1000);
         s.set(S::Rentepercentage, 2.0L);
       },
       M0, {{122, K8}, {123, K8}, {124, K8}, {126, K8}}},
      {"debt to heirs: partner died after the deceased, interest without rate, the deceased's BSN",
       [](ReturnData& rd) {
         // Starts from the complete debt and spoils three things, one for each expected finding.
         // The number 111222333 passes the eleven test (its weighted sum is 66, six times 11), so
         // 130 is expected without 129.
         RecordView s = Schuld(rd, 1);
         s.sub(S::Persoon).set(TPersoonRec::Overlijdensdatum, "01062021");
         s.sub(S::Persoon).set(TPersoonRec::BSN, "111222333");
         s.set(S::OpgebouwdeRente, 700);
       },
       M2, {{125, K9}, {127, K8}, {130, K9}}},
      {"debt to heirs with a BSN failing the eleven test",
       [](ReturnData& rd) { Schuld(rd, 10).sub(S::Persoon).set(TPersoonRec::BSN, "123456789"); }, M0, {{129, K8}}},
      {"debt to heirs with a negative rate: an error in every mode",
       [](ReturnData& rd) { Schuld(rd, 1).set(S::Rentepercentage, -1.5L); }, M0, {{128, K9}}},
      {"gift on paper with initials and no birth date: 132, not 133",
       [](ReturnData& rd) { Schenking(rd, 1).sub(P::Persoon).set(TPersoonRec::Geboortedatum, ""); }, M2, {{132, K9}}},
      {"gift on paper without initials and birth date: an institution",
       [](ReturnData& rd) {
         // The initials decide between two readings of a missing birth date. Emptied as well, the
         // recipient is taken for an institution and 133 is raised; left at "K.", as in the row
         // above, it is 132.
         RecordView p = Schenking(rd, 1).sub(P::Persoon);
         p.set(TPersoonRec::Geboortedatum, "");
         p.set(TPersoonRec::Voorletters, "");
       },
       M2, {{133, K7}}},
      {"gift on paper: no surname, bad BSN, no interest answer, interest paid in advance",
       [](ReturnData& rd) {
         // On request the missing surname and the bad BSN only warn, but 135 and 136 about the
         // interest are at K9 already. The -1 stands for interest paid in advance.
         RecordView s = Schenking(rd, 1);
         s.sub(P::Persoon).set(TPersoonRec::Achternaam, "");
         s.sub(P::Persoon).set(TPersoonRec::BSN, "123456789");
         s.set(P::RenteBetaald, "");
         s.set(P::NogTeBetalenRente, -1);
       },
       M0, {{131, K8}, {134, K8}, {135, K9}, {136, K9}}},
      {"gift on paper without interest and without the acquirer's fiction",
       [](ReturnData& rd) { Schenking(rd, 1).set(P::RenteBetaald, "n"); }, M2, {{137, K8}}},
      {"tab F3 amount whose gift is linked to another acquirer",
       [](ReturnData& rd) {
         // The link holds an acquirer's number. It says 2 while the amount stands at acquirer 1,
         // so 138 follows; the next row links to 1 and is quiet.
         Schenking(rd, 1).set(P::GekoppeldeVerkrijger, 2);
         rd.Verkrijger(0, 1).set(TVerkrijgerRec::SchenkingOpPapierF3, 1000);
       },
       M0, {{138, K9}}},
      {"tab F3 amount with its gift linked", [](ReturnData& rd) {
         Schenking(rd, 1).set(P::GekoppeldeVerkrijger, 1);
         rd.Verkrijger(0, 1).set(TVerkrijgerRec::SchenkingOpPapierF3, 1000);
       },
       M2, {}},
      {"purchase prices reported and no line of 360.20",
       [](ReturnData& rd) {
         rd.Verkrijger(0, 1).sub(TVerkrijgerRec::Overnames, 1).set(TOvernameRec::Betaald, 7000);
       },
       M0, {{101, K8}}},
      {"purchase prices reported and one line of 360.20",
       [](ReturnData& rd) {
         rd.Verkrijger(0, 1).sub(TVerkrijgerRec::Overnames, 1).set(TOvernameRec::Betaald, 7000);
         // A line in rubric 360.20 answers the purchase price reported by the acquirer, so 101
         // disappears. Compare the row above, which has the same 7000 but no line.
         VoegRegelToe(rd, "360.20", "Koopsom beding", 7000, 0, 7000);
       },
       M2, {}},
      {"other debts without description, negative funeral costs",
       [](ReturnData& rd) {
         // The two debt rubrics each have a rule for a missing description, 139 and 140. Both
         // lines carry an amount, because a line without any amount is skipped.
         VoegRegelToe(rd, "630.20", "", 100, 0, 100);
         VoegRegelToe(rd, "630.30", "", 200, 0, 200);
         rd.AangifteTellers.set(Teller::CremKost, -1);
       },
       M2, {{139, K9}, {140, K9}, {141, K8}}},
  };
  // Only rules 83 to 141 are compared, so findings of other groups do not upset these rows.
  ToetsGevallen(gevallen, 83, 141);
}

// The texts as the user reads them.
TEST(BezitControles, Teksten) {
  // This local type hides the Geval of the scenarios for the rest of the test. It pairs one rule
  // number with the exact text and link, and has no mode because every row runs in the same one.
  struct Geval {
    const char* waarom;
    std::function<void(ReturnData&)> wijzig;
    int nummer;
    std::string tekst;
    std::string link;
  };
  // Texts are compared to the character, including double words, trailing spaces and line ends.
  // Accented letters are single bytes, as in H\xE9l\xE8ne; the letters after the escapes are not
  // hexadecimal digits, so each escape ends where it should.
  const std::vector<Geval> gevallen = {
      {"84 with the address problem",
       [](ReturnData& rd) {
         // The address message is copied into the middle of the sentence as it stands. A
         // recognisable text is set here so that its place in the result can be seen.
         RecordView a = Zaak(rd, 1).sub(Z::Adres);
         Onvolledig(a);
         a.set(TAdresRec::Melding, "Postcode onjuist");
         Zaak(rd, 1).set(Z::KadastraleGemeente, "");
         Zaak(rd, 1).set(Z::KadastraleSectieNummer, "");
       },
       84, "Adres onroerende zaak 1 niet juist Postcode onjuist, vul eventueel kadastrale gegevens in op tweede scherm",
       "Bezit\\305.00"},
      {"85 with the cadastral texts joined",
       [](ReturnData& rd) {
         // The cadastral fields keep the values of the base return. The expected "AmersfoortC
         // 1234" shows that municipality and section are joined without a space between them.
         RecordView a = Zaak(rd, 1).sub(Z::Adres);
         Onvolledig(a);
         a.set(TAdresRec::Melding, "Huisnummer ontbreekt");
       },
       85, "Adres onroerende zaak 1 niet juist Huisnummer ontbreekt, kadastrale gegevens (AmersfoortC 1234) worden verzonden",
       "Bezit\\305.00"},
      {"87", [](ReturnData& rd) { Zaak(rd, 1).set(Z::SoortOnroerendeZaak, "3"); }, 87,
       "Naam landgoed (onroerende zaak onroerende zaak 1) nog niet ingevuld.", "Bezit\\305.00"},
      {"89: 200,000 + 100,000 above the value 280,000",
       [](ReturnData& rd) {
         // Name and status are needed first: without the name 87 would be raised, and with status
         // "3" the values are not looked at.
         Zaak(rd, 1).set(Z::SoortOnroerendeZaak, "3");
         Zaak(rd, 1).set(Z::KgNaamLandGoed, "De Hoge Veluwe");
         Zaak(rd, 1).set(Z::Landgoedstatus, "1");
         Zaak(rd, 1).set(Z::EconomischeWaardeOpstallen, 200000);
         Zaak(rd, 1).set(Z::EconomischeWaardeLanderijen, 100000);
       },
       89, "Landgoed (onroerende zaak 1): economische waarde landgoed hoger dan waaarde onroerende zaak",
       "Bezit\\305.00"},
      {"95 with the value", [](ReturnData& rd) { VoegRegelToe(rd, "350.00", "Depot", -1250, 0, -1250); }, 95,
       "Effecten: Geen negatieve waarde -1250 toegestaan", "Bezit\\350.00"},
      {"100: -1.5 per cent", [](ReturnData& rd) { VoegRegelToe(rd, "360.20", "Lening", 1000, 0, 1000, "E", -1.5L); },
       100, "Overige vorderingen: Negatief rentepercentage (-1,50)?", "Bezit\\360.20"},
      {"101 with the partner's and two acquirers' prices",
       [](ReturnData& rd) {
         // The text must show 500 + 7000 + 25 = 7525. The partner's own takeovers count too, and
         // acquirer 199 and item 10 check that the sum reaches high slots and the last item before
         // the excluded one.
         rd.OndernemingOvernameLangstlevende.entry(2).set(TOvernameRec::Betaald, 500);
         rd.Verkrijger(0, 1).sub(TVerkrijgerRec::Overnames, 1).set(TOvernameRec::Betaald, 7000);
         rd.Verkrijger(0, 199).sub(TVerkrijgerRec::Overnames, 10).set(TOvernameRec::Betaald, 25);
         // Item 11 is no business-continuation price.
         rd.Verkrijger(0, 2).sub(TVerkrijgerRec::Overnames, 11).set(TOvernameRec::Betaald, 99999);
       },
       101,
       "Bij verkrijgers gemelde koopsom(men) tbv bedingen ondernemingsvermogen van in totaal 7525 niet gemeld bij de "
       "vorderingen",
       "Bezit\\360.20"},
      {"entry 21 without name is number 1 of its group",
       [](ReturnData& rd) {
         // The text counts within the group, so entry 21 appears as nr. 1. Rule 108 below shows
         // the entry number itself.
         Ond(rd, 21).set(O::Waarde, 1000);
         Volledig(Ond(rd, 21).sub(O::Adres));
       },
       103, "Naam aanmerkelijk belang (nr. 1) niet ingevuld", "Bezit\\380.00"},
      {"104 with the address problem",
       [](ReturnData& rd) {
         Ond(rd, 23).set(O::Waarde, 1000);
         Ond(rd, 23).set(O::Naam, "Beheer BV");
         Ond(rd, 23).set(O::WaardeVoorErfenis, 1000);
         RecordView a = Ond(rd, 23).sub(O::Adres);
         // With an empty message the text falls back on a fixed sentence about Dutch addresses.
         // The postcode flag of 0 accounts for the "(niet correct)" at its end.
         a.set(TAdresRec::InNederland, 1);
         a.set(TAdresRec::PostcodeOk, 0);
         a.set(TAdresRec::Melding, "");
       },
       104,
       "Adres aanmerkelijk belang (Beheer BV) niet juist: Bij adres in NLD zijn verplicht: huisnummer in cijfers en "
       "postcode (niet correct)",
       "Bezit\\380.00"},
      {"107: Holding BV, slot 4, 25,000",
       [](ReturnData& rd) {
         // The holding has a name but no clause, so the takeover by acquirer 4 is questioned. The
         // amount is written as 25000, without a thousands separator, and the link is empty.
         Ond(rd, 21).set(O::Naam, "Holding BV");
         rd.Verkrijger(0, 4).sub(TVerkrijgerRec::Overnames, 21).set(TOvernameRec::Overname, 25000);
       },
       107,
       "AB zonder BOR (Holding BV): Geen voortzettingsbeding (380.00), maar wel ingevuld bij verkrijger (4, tab F4) "
       "t.w.v. 25000?",
       ""},
      {"entry 3 with the facility",
       [](ReturnData& rd) {
         // Holdings with the facility start at entry 1, so number and entry agree. The space at
         // the end of the expected text is part of it.
         Ond(rd, 3).set(O::Waarde, 1000);
         Volledig(Ond(rd, 3).sub(O::Adres));
       },
       108, "Naam aanmerkelijk belang nr 3 niet ingevuld ", "Bezit\\400.00"},
      {"117 names the enterprise",
       [](ReturnData& rd) { rd.Verkrijger(0, 2).sub(TVerkrijgerRec::Overnames, 6).set(TOvernameRec::Overname, 2000); },
       117,
       "Onderneming (Bakkerij H\xE9l\xE8ne & Zn): Geen voortzettingsbeding (500.00), maar wel ingevuld bij verkrijger "
       "(2, tab F4) t.w.v. 2000?",
       ""},
      {"enterprise 7 without name",
       [](ReturnData& rd) { Ond(rd, 7).set(O::Liquidatiewaarde, 10); }, 118,
       "Onderneming (nr. 2): Geef goingconcernwaarde op !", ""},
      {"128 with the rate", [](ReturnData& rd) { Schuld(rd, 3).set(S::Rentepercentage, -0.25L); }, 128,
       "Negatief rentepercentage (-0,25) ingevuld?", "Bezit\\620.00"},
      {"132 with the initials and the number",
       [](ReturnData& rd) { Schenking(rd, 4).sub(P::Persoon).set(TPersoonRec::Geboortedatum, ""); }, 132,
       "Geen ingevulde geboortedatum duidt op rechtspersoon; ingevulde voorletters (K.) duiden op een natuurlijk persoon "
       "bij schenking op papier (4) ",
       "Bezit\\630.00"},
      {"137 with the recipient's BSN",
       [](ReturnData& rd) {
         // The recipient is identified by BSN in this text. The number 100000009 passes the eleven
         // test (9 - 9 = 0), so 134 does not come into play.
         RecordView s = Schenking(rd, 1);
         s.set(P::RenteBetaald, "n");
         s.sub(P::Persoon).set(TPersoonRec::BSN, "100000009");
       },
       137,
       "Bij ontvanger 100000009 is de bijzondere fictie (mbt schenking op papier; zie tab F3 bij de verkrijger) nog niet "
       "ingevuld",
       "Verkrijgers"},
  };
  for (const Geval& g : gevallen) {
    // Puts the row's title in a failure message, which would otherwise not tell which row of the
    // loop went wrong.
    SCOPED_TRACE(g.waarom);
    const std::vector<Melding> m = MeldingenVan(ControleerNa(g.wijzig, M0), g.nummer);
    // Must come before m[0] is read, since an empty result has no first element. It demands
    // exactly one finding and, on failure, leaves the whole test, so later rows are not run.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].tekst, g.tekst);
    EXPECT_EQ(m[0].link, g.link);
  }
}

TEST(BezitControles, Regel138NoemtDeVerkrijger) {
  const Uitkomst u = ControleerNa(
      [](ReturnData& rd) {
        // Acquirer 2 fills in the amount while the gift is linked to acquirer 1. The text has to
        // name the one with the amount.
        rd.Verkrijger(0, 2).set(TVerkrijgerRec::SchenkingOpPapierF3, 1000);
        Schenking(rd, 1).set(P::GekoppeldeVerkrijger, 1);
      },
      M2);
  const std::vector<Melding> m = MeldingenVan(u, 138);
  ASSERT_EQ(m.size(), 1u);
  // The name is read from the return after the run instead of being written out, so the test does
  // not depend on which names the base return uses.
  const std::string naam = aangifte().Verkrijger(0, 2).get(TVerkrijgerRec::Naam);
  EXPECT_EQ(m[0].tekst, "Bij Verkrijger " + naam + " fictie schenking op papier ingevuld (tab F3), maar niet bij rubriek "
                        "630.00?");
}

// A return may hold 1,000 lines in one rubric: every line is checked, where
// the send-preparation collector stops at 99 with an error.
TEST(BezitControles, DuizendRegelsVanEenRubriek) {
  const Uitkomst u = ControleerNa(
      [](ReturnData& rd) {
        // The count is set back before the loop, because the loop itself adds as many lines as the
        // block can hold. Lines still counted from the base return would take up room.
        rd.AantalSpecificatieregels = 1;
        // Every tenth line gets no account number and should be reported; the others get distinct
        // ones such as NL00BANK1. With 1,000 lines that makes 1000 / 10 = 100 findings.
        for (int k = 1; k <= SpecificatieRegelsBlok::kCapaciteit; ++k)
          VoegRegelToe(rd, "340.00", k % 10 == 0 ? "" : "NL00BANK" + std::to_string(k), 10, 0, 10);
      },
      M2);
  // Rule 904 reports a group that was broken off. Its absence shows that all the lines were gone
  // through without an error.
  EXPECT_TRUE(Vondsten(u, 904, 904).empty());
  const std::vector<Vondst> v = Vondsten(u, 83, 141);
  ASSERT_EQ(v.size(), 100u);  // lines 10, 20, ..., 1000
  for (const Vondst& x : v) EXPECT_EQ(x, (Vondst{94, K9}));
}

// An overflow inside the estate group stops that group only: what it found
// before stays, one blocking finding says why, and the later groups run.
TEST(BezitControles, FoutInDeGroepGeeft904EnDeRestLoopt) {
  const Uitkomst u = ControleerNa(
      [](ReturnData& rd) {
        // The dwelling is checked before the other real estate, so its 83 is already recorded when
        // the overflow comes.
        EigenWoningZonderAdres(rd);
        Zaak(rd, 1).set(Z::SoortOnroerendeZaak, "3");
        Zaak(rd, 1).set(Z::KgNaamLandGoed, "De Hoge Veluwe");
        Zaak(rd, 1).set(Z::Landgoedstatus, "1");
        // The two economic values are added for the comparison of rule 89. INT_MAX + 1 does not
        // fit in an int, and the checked addition reports that instead of wrapping to a negative
        // sum. Name and status above are needed to get as far as this sum.
        Zaak(rd, 1).set(Z::EconomischeWaardeOpstallen, INT_MAX);
        Zaak(rd, 1).set(Z::EconomischeWaardeLanderijen, 1);
        VoegRegelToe(rd, "340.00", "", 100, 0, 100);  // after the failing entry: not reached
        // Gives a later group something to find: the expected 214 proves that the checks went on
        // after the estate group stopped.
        rd.AangifteTellers.set(Teller::AantalKinderen, 3);
      },
      M0);
  const std::vector<Vondst> v = Vondsten(u, 83, 904);
  // The order counts: 904 takes the place where the group broke off, after 83 and before 214.
  // There is no 94 for the account line without a number, as it came after the break.
  EXPECT_EQ(v, (std::vector<Vondst>{{83, K8}, {904, K9}, {214, K8}}));
  const std::vector<Melding> m = MeldingenVan(u, 904);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].tekst, "Controle van bezittingen en schulden afgebroken: Integer overflow");
  EXPECT_EQ(m[0].link, "");
  // The failure blocks even in this mode, where a finding like 83 is only a warning.
  EXPECT_TRUE(u.BlokkerendeFout);
  EXPECT_TRUE(MeldingenVan(u, 0).empty());
}

}  // namespace
}  // namespace checks
