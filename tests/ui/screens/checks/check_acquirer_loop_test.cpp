// The checks on every acquirer (rules 176-213) and on the number of
// children (rule 214), and the whole check routine on the largest return.
#include <memory>

#include "returndata/calc/partnerflags.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/scalarfields.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/ui/screens/checks/checkcases.h"
#include "ui/screens/checks/ruletable.h"

namespace checks {
namespace {

using namespace returndata;
using namespace testcases;

namespace V = TVerkrijgerRec;
namespace Pn = TVerkrijgerRec::Pensioen;
namespace B = TBedrijfsopvolgingRec;

// The fixture's acquirers: the son (0, 1), his wife (1, 1), a foundation
// (0, 2). A new acquirer in slot n of group 0: a grandchild with surname,
// valid BSN, birth date and address, acquiring 100.
RecordView NieuweVerkrijger(ReturnData& rd, int n, const std::string& bsn) {
  // The view writes straight into the return, so a caller can go on changing the new acquirer
  // through the returned value, as the row that sets category "d" does.
  RecordView v = rd.Verkrijger(0, n);
  erven2021fixture::ZetPersoon(v.sub(V::Persoon), "K.", "", bsn, "01012000", "Kleinkind");
  erven2021fixture::ZetAdres(v.sub(V::Adres), true, "Laan", "1", "", "3811AA", "Amersfoort", "NL");
  v.set(V::Categorie, "f");
  // A nonzero acquisition keeps rule 184, which reports missing amounts, out of the rows that are
  // about something else.
  v.set(V::Verkrijging, 100);
  return v;
}

// An acquirer left out of this return for now, without surname and BSN,
// with a pension company without name and a pension without policy number.
void OverslaanZonderNaam(ReturnData& rd, bool instelling) {
  RecordView v = rd.Verkrijger(0, 3);
  v.set(V::Overslaan, "j");
  // With no surname, this amount is what makes the slot count as in use. Without it the acquirer
  // would be passed over, like slot 9 in the last scenario, and no rule would fire.
  v.set(V::Verkrijging, 100);
  v.set(V::Categorie, instelling ? "k" : "f");
  v.sub(V::Persoon).set(TPersoonRec::Geboortedatum, "01012000");
  // This flag moves the missing number from rule 178 to rule 179.
  v.sub(V::Persoon).set(TPersoonRec::IsInstelling, instelling ? 1 : 0);
  // The amount without a company name gives 206, and without an RSIN it gives 207. Both are
  // expected even though the acquirer is marked "j".
  v.set(V::PensioenBvBedrag, 5000);
  // For an acquirer in the return, a pension line with just an amount gives 194 and 195. Here the
  // rows expect neither, which shows that the mark "j" silences the pension line rules.
  v.sub(V::Pensioenen, 1).set(Pn::BedragPerJaar, 1000);
}

// Each row gives a change to the return, the mode of the check and the findings expected, as pairs
// of rule number and K value. Rows starting with "..." vary the row before them. The K value can
// depend on the mode: 178 is K8 under M0 and K9 under M2.
TEST(VerkrijgerControles, Scenarios) {
  const std::vector<Geval> gevallen = {
      {"acquirer marked j without surname and BSN", [](ReturnData& rd) { OverslaanZonderNaam(rd, false); }, M0,
       {{178, K8}, {206, K7}, {207, K7}}},
      {"... in sending mode: 178 blocks, its Kv rules do not",
       [](ReturnData& rd) { OverslaanZonderNaam(rd, false); }, M2, {{178, K9}, {206, K7}, {207, K7}}},
      {"... an institution", [](ReturnData& rd) { OverslaanZonderNaam(rd, true); }, M2,
       {{179, K9}, {206, K7}, {207, K7}}},
      {"acquirer in the return without BSN; an institution without RSIN",
       [](ReturnData& rd) {
         rd.Verkrijger(0, 1).sub(V::Persoon).set(TPersoonRec::BSN, "");
         rd.Verkrijger(0, 2).sub(V::Persoon).set(TPersoonRec::BSN, "");
         // As an institution this acquirer falls under 177, while the person in slot 1 falls under
         // 176.
         rd.Verkrijger(0, 2).sub(V::Persoon).set(TPersoonRec::IsInstelling, 1);
       },
       M0, {{176, K8}, {177, K8}}},
      {"BSN failing the eleven test", [](ReturnData& rd) { NieuweVerkrijger(rd, 4, "123456789"); }, M2, {{180, K9}}},
      {"BSN of the surviving partner and of the deceased",
       [](ReturnData& rd) {
         // This is the surviving partner's number and 111222333 is that of the deceased. Both pass
         // the eleven test, so 180 stays out of the result.
         NieuweVerkrijger(rd, 4, "123456782");
         NieuweVerkrijger(rd, 6, "111222333");
       },
       M0, {{181, K8}, {182, K8}}},
      {"the partner's BSN without an inheritance-tax partner",
       [](ReturnData& rd) {
         NieuweVerkrijger(rd, 4, "123456782");
         // The same number in the same slot gave 181 in the row before. Clearing this flag is the
         // only difference, so the comparison with the partner depends on it.
         PartnerIsVerkrijger = false;
       },
       M0, {}},
      {"same valid BSN in slots 2 and 5: once, on slot 5",
       [](ReturnData& rd) { NieuweVerkrijger(rd, 5, rd.Verkrijger(0, 2).sub(V::Persoon).get(TPersoonRec::BSN)); }, M2,
       {{183, K9}}},
      {"same BSN as the partner of acquirer 1",
       [](ReturnData& rd) { NieuweVerkrijger(rd, 5, rd.Verkrijger(1, 1).sub(V::Persoon).get(TPersoonRec::BSN)); }, M0,
       {{183, K8}}},
      {"no amounts, no birth date, future partner, address incomplete",
       [](ReturnData& rd) {
         RecordView v = NieuweVerkrijger(rd, 7, "");
         // This number passes the eleven test, since 9 x 1 - 1 x 9 = 0, so neither a missing nor
         // an invalid BSN adds to the findings.
         v.sub(V::Persoon).set(TPersoonRec::BSN, "100000009");
         // The surname is still filled in, so the slot stays in use with an acquisition of 0 and
         // rule 184 can report it.
         v.set(V::Verkrijging, 0);
         v.set(V::Categorie, "j");
         v.sub(V::Persoon).set(TPersoonRec::Geboortedatum, "");
         v.sub(V::Adres).set(TAdresRec::Compleet, 0);
       },
       M2, {{184, K8}, {185, K9}, {186, K8}, {187, K2}, {189, K2}}},
      {"an amount without category; shares 1/0 and 3/2; negative legacies",
       [](ReturnData& rd) {
         rd.Verkrijger(0, 2).set(V::Categorie, "");
         rd.Verkrijger(0, 2).set(V::ErfdeelTeller, 1);
         // A share with denominator 0 has no value, so the check must report it without dividing
         // by it. The text test below shows such a share printed as entered.
         rd.Verkrijger(0, 2).set(V::ErfdeelNoemer, 0);
         // 3/2 is more than the whole inheritance. It goes on another acquirer than 1/0, so both
         // odd shares occur in one return.
         rd.Verkrijger(0, 1).set(V::ErfdeelTeller, 3);
         rd.Verkrijger(0, 1).set(V::ErfdeelNoemer, 2);
         rd.Verkrijger(0, 1).set(V::Legaten2, -5001);
       },
       M0, {{191, K9}, {192, K8}, {188, K8}, {190, K7}}},
      {"insurance without insurer",
       [](ReturnData& rd) {
         RecordView v = rd.Verkrijger(0, 1);
         v.set(V::VerzekeringenTotaal, 1);
         v.sub(V::Uitkeringen, 9).set(TVerzekeringRec::Uitkering, 10);
         v.sub(V::Uitkeringen, 9).set(TVerzekeringRec::Polisnummer, "P-9");
       },
       M0, {{193, K9}}},
      {"pension without policy number and start date",
       [](ReturnData& rd) { rd.Verkrijger(0, 1).sub(V::Pensioenen, 2).set(Pn::BedragPerJaar, 100); }, M0,
       {{194, K8}, {195, K8}}},
      {"pension bought out, started and ended before the death",
       [](ReturnData& rd) {
         RecordView p = rd.Verkrijger(0, 1).sub(V::Pensioenen, 1);
         // Dates are strings of day, month and year without separators. This pension runs from 1
         // January to 1 March 2021, and the row counts on the fixture's death falling after both
         // dates.
         p.set(Pn::StartOp, "01012021");
         p.set(Pn::EindigtOp, "01032021");
         p.set(Pn::AOfV, "a");
       },
       M2, {{196, K8}, {197, K9}, {198, K9}}},
      {"a refused benefit (x, amount 0, policy number): no 199",
       [](ReturnData& rd) {
         // The policy number alone would make this a line with details but no amount, which is
         // rule 199. The "x" for a refused benefit explains the missing amount and silences the
         // rule.
         RecordView p = rd.Verkrijger(0, 1).sub(V::Pensioenen, 3);
         p.set(Pn::Geweigerd, "x");
         p.set(Pn::Polisnummer, "P-3");
       },
       M2, {}},
      {"... refused in capitals", [](ReturnData& rd) {
         RecordView p = rd.Verkrijger(0, 1).sub(V::Pensioenen, 3);
         // A capital has the same effect as the small letter, so the comparison must not depend on
         // case.
         p.set(Pn::Geweigerd, "X");
         p.set(Pn::Polisnummer, "P-3");
       },
       M2, {}},
      {"a benefit without amount, not refused", [](ReturnData& rd) {
         // An end date alone is enough to make the line count as filled in. Without a refusal mark
         // the missing amount now gives 199.
         rd.Verkrijger(0, 1).sub(V::Pensioenen, 3).set(Pn::EindigtOp, "01012030");
       },
       M2, {{199, K7}}},
      {"takeover clause without description, two-tier total only, two-tier not marked",
       [](ReturnData& rd) {
         rd.Verkrijger(0, 1).sub(V::Overnamebedingen, 2).set(TLeveringRec::Waarde, 5);
         // The total goes on acquirer 1 and the acquisition on acquirer 2, so each has one amount
         // without the other and 201 and 202 can both appear in one run.
         rd.Verkrijger(0, 1).set(V::TweetrapsTotaal, 100);
         rd.Verkrijger(0, 2).set(V::TweetrapsVerkrijging, 100);
       },
       M2, {{200, K8}, {201, K7}, {202, K9}}},
      {"gift 8c outside the 180 days",
       [](ReturnData& rd) { rd.Verkrijger(1, 1).set(V::SchenkingsDatum8c, "01012019"); }, M2, {{203, K8}}},
      {"gift 8c without date, on request: nothing for an acquirer in the return",
       [](ReturnData& rd) { rd.Verkrijger(1, 1).set(V::SchenkingsDatum8c, ""); }, M0, {}},
      {"... before printing: nothing", [](ReturnData& rd) { rd.Verkrijger(1, 1).set(V::SchenkingsDatum8c, ""); }, M1,
       {}},
      {"... before sending: 204", [](ReturnData& rd) { rd.Verkrijger(1, 1).set(V::SchenkingsDatum8c, ""); }, M2,
       {{204, K9}}},
      {"gift 8c without date, acquirer marked j, on request",
       [](ReturnData& rd) {
         // For an acquirer in the return a missing 8c date gives nothing under M0 and M1, and 204
         // with K9 under M2. Marked "j", the same gap is already reported under M0, but with K7.
         rd.Verkrijger(1, 1).set(V::SchenkingsDatum8c, "");
         rd.Verkrijger(1, 1).set(V::Overslaan, "j");
       },
       M0, {{204, K7}}},
      {"... marked j, before sending",
       [](ReturnData& rd) {
         // Under M2 the mark lowers 204 from K9 to K7. It does not silence the rule.
         rd.Verkrijger(1, 1).set(V::SchenkingsDatum8c, "");
         rd.Verkrijger(1, 1).set(V::Overslaan, "j");
       },
       M2, {{204, K7}}},
      {"gift 8c wholly the partner's part", [](ReturnData& rd) {
         // This figure has to cover the whole 8c gift that the fixture gives this acquirer, so the
         // two must change together.
         rd.Verkrijger(1, 1).set(V::SchenkingPartnerDeel8c, 10000);
       },
       M2, {{205, K2}}},
      {"pension company with an invalid RSIN",
       [](ReturnData& rd) {
         rd.Verkrijger(0, 1).set(V::PensioenBvBedrag, 100);
         // With a name filled in 206 stays silent, which leaves the RSIN as the one problem.
         rd.Verkrijger(0, 1).set(V::PensioenBvNaam, "Pensioen BV");
         // Under the eleven test the weighted sum is 9 + 16 + 21 + 24 + 25 + 24 + 21 + 16 - 9 =
         // 147, which is not a multiple of 11.
         rd.Verkrijger(0, 1).set(V::PensioenBvRsin, "123456789");
       },
       M2, {{207, K9}}},
      {"acquirer and its partner with one BSN: 208 on the acquirer only",
       [](ReturnData& rd) {
         // The expected list holds 208 and no 183: a couple sharing a number is not also reported
         // as a duplicate. An acquirer in another slot with the partner's number does give 183, as
         // an earlier row shows.
         rd.Verkrijger(1, 1).sub(V::Persoon).set(TPersoonRec::BSN,
                                                 rd.Verkrijger(0, 1).sub(V::Persoon).get(TPersoonRec::BSN));
       },
       M0, {{208, K9}}},
      {"acquisition above the inheritance",
       [](ReturnData& rd) {
         // The acquisition is larger by exactly 1. Both values fit in 32 bits signed, but their
         // sum of 3,999,999,999 would not, so the rule has to compare them without adding.
         rd.AangifteTellers.set(Teller::Erfenis, 1999999999);
         rd.Verkrijger(0, 2).set(V::VerkrijgingErfenis, 2000000000);
       },
       M0, {{209, K8}}},
      {"business assets: above the value, without request, negative, a request without assets",
       [](ReturnData& rd) {
         RecordView v = rd.Verkrijger(0, 2);
         v.sub(V::Bedrijfsopvolging, 6).set(B::Verkregen, 999999999);
         v.sub(V::Bedrijfsopvolging, 7).set(B::Verkregen, -3);
         v.sub(V::Bedrijfsopvolging, 8).set(B::VerzoektVrijstelling, "j");
       },
       M0, {{210, K8}, {211, K9}, {213, K8}, {212, K9}}},
      {"group 1 is never a child: a partner with category b does not count",
       [](ReturnData& rd) { rd.Verkrijger(1, 1).set(V::Categorie, "b"); }, M2, {}},
      {"two children among the acquirers, one entered",
       [](ReturnData& rd) { NieuweVerkrijger(rd, 8, "100000009").set(V::Categorie, "d"); }, M0, {{214, K8}}},
      {"a slot without surname and acquisition is not in use",
       [](ReturnData& rd) {
         // Category "c" would count as a child for 214, and the short BSN and the nameless pension
         // company would break other rules. None may appear, because the slot has neither surname
         // nor acquisition.
         RecordView v = rd.Verkrijger(0, 9);
         v.set(V::Categorie, "c");
         v.sub(V::Persoon).set(TPersoonRec::BSN, "123");
         v.set(V::PensioenBvBedrag, 5);
       },
       M2, {}},
  };
  // The two numbers are the first and last rule this table covers. A row with an empty list
  // expects no finding from that range.
  ToetsGevallen(gevallen, 176, 214);
}

TEST(VerkrijgerControles, Teksten) {
  // This local type hides the Geval from testcases that the scenarios use. It holds one rule
  // number with its exact text and link instead of a list of findings.
  struct Geval {
    const char* waarom;
    std::function<void(ReturnData&)> wijzig;
    int nummer;
    std::string tekst;
    std::string link;
  };
  const std::vector<Geval> gevallen = {
      {"with an inheritance-tax partner the first acquirer is number 2",
       [](ReturnData& rd) { rd.Verkrijger(0, 1).set(V::Verkrijging, 0); }, 184,
       "Verkrijger 2 M. van der Berg nog geen bedragen ingevuld ?", "Verkrijgers"},
      {"without one it is number 1",
       [](ReturnData& rd) {
         rd.Verkrijger(0, 1).set(V::Verkrijging, 0);
         // Acquirers are numbered by slot, plus one when the partner takes number 1, so slot 1
         // drops from 2 to 1 here. Later rows expect number 2 again and so depend on the flag
         // being true once more.
         PartnerIsVerkrijger = false;
       },
       184, "Verkrijger 1 M. van der Berg nog geen bedragen ingevuld ?", "Verkrijgers"},
      {"the partner of an acquirer",
       [](ReturnData& rd) {
         // The label of a partner carries the number of the acquirer it belongs to, here 2, and
         // not one of its own.
         rd.Verkrijger(1, 1).sub(V::Adres).set(TAdresRec::Compleet, 0);
         // The record's own message is quoted after the colon, so it must be set for the expected
         // text to be known.
         rd.Verkrijger(1, 1).sub(V::Adres).set(TAdresRec::Melding, "Woonplaats is leeg");
       },
       187,
       "Partner verkrijger 2 S. Visser Adres nog niet volledig ingevuld: Woonplaats is leeg ?", "Verkrijgers"},
      {"202 follows the label without separator",
       [](ReturnData& rd) {
         RecordView p = rd.Verkrijger(0, 1).sub(V::Persoon);
         p.set(TPersoonRec::Voorletters, "A.");
         // An empty middle part must not leave a second space: the label reads "A. Bakker",
         // against "J. de Vries" in the next row.
         p.set(TPersoonRec::Tussenvoegsel, "");
         p.set(TPersoonRec::Achternaam, "Bakker");
         rd.Verkrijger(0, 1).set(V::TweetrapsVerkrijging, 100);
       },
       202, "Verkrijger 2 A. BakkerTweetrapsmaking ingevuld, maar niet bij Totalen\\Ficties 3", "Totalen\\Ficties 3"},
      {"209: 1,234,567 over 1,000,000",
       [](ReturnData& rd) {
         RecordView p = rd.Verkrijger(0, 2).sub(V::Persoon);
         p.set(TPersoonRec::Voorletters, "J.");
         p.set(TPersoonRec::Tussenvoegsel, "de");
         p.set(TPersoonRec::Achternaam, "Vries");
         rd.AangifteTellers.set(Teller::Erfenis, 1000000);
         // Amounts are printed with a point between thousands, so 1234567 becomes 1.234.567.
         rd.Verkrijger(0, 2).set(V::VerkrijgingErfenis, 1234567);
       },
       209, "Verkrijger 3 J. de Vries : verkrijging (1.234.567) meer dan erfenis (1.000.000) ?", "Verkrijgers"},
      {"214: 2 found, 3 entered",
       [](ReturnData& rd) {
         // The son already counts as a child and this category makes the foundation the second.
         // The entered number is 3, so 2 against 3 gives the finding.
         rd.Verkrijger(0, 2).set(V::Categorie, "c");
         rd.AangifteTellers.set(Teller::AantalKinderen, 3);
       },
       214, "Ander aantal kinderen als verkrijgers (2) ingevuld, dan bij Personalia (3)", "Personalia\\Testament"},
      {"190 with the share",
       [](ReturnData& rd) {
         rd.Verkrijger(0, 1).set(V::ErfdeelTeller, 7);
         // The share is printed as the two numbers entered, 7/0, so the text needs no division.
         rd.Verkrijger(0, 1).set(V::ErfdeelNoemer, 0);
       },
       190, "Verkrijger 2 M. van der Berg: Verkrijger krijgt (7/0) van de erfenis?", "Verkrijgers"},
      {"199 with policy number and dates",
       [](ReturnData& rd) {
         RecordView p = rd.Verkrijger(0, 1).sub(V::Pensioenen, 4);
         p.set(Pn::Polisnummer, "LR-4");
         // The brackets hold policy number, start date and end date. The end date is left empty,
         // which is why the text ends in a loose dash before the bracket. This rule also has an
         // empty link.
         p.set(Pn::StartOp, "01012022");
       },
       199,
       "Verkrijger 2 M. van der Berg: Ficties 1. Wel pensioen-/lijfrentegegevens ingevuld (LR-4 - 01012022 - ), geen "
       "bedrag? Pensioen/lijfrente-regel telt nu niet mee",
       ""},
      {"207 with the RSIN",
       [](ReturnData& rd) {
         rd.Verkrijger(0, 1).set(V::PensioenBvBedrag, 100);
         rd.Verkrijger(0, 1).set(V::PensioenBvNaam, "Pensioen BV");
         rd.Verkrijger(0, 1).set(V::PensioenBvRsin, "12345");
       },
       207, "Verkrijger 2 M. van der Berg: Geen (correct) RSIN pensioen-bv of nv (12345) ingevuld?", "Verkrijgers"},
      {"208 with the normalised number",
       [](ReturnData& rd) {
         // The eight digits are filled up with a leading zero to 012345674. The numbers match only
         // after that step, and the text shows the filled-up form.
         rd.Verkrijger(0, 1).sub(V::Persoon).set(TPersoonRec::BSN, "12345674");
         rd.Verkrijger(1, 1).sub(V::Persoon).set(TPersoonRec::BSN, "012345674");
       },
       208, "Verkrijger 2 M. van der Berg: Verkrijger en diens partner zelfde BSN 012345674?", "Verkrijgers"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::vector<Melding> m = MeldingenVan(ControleerNa(g.wijzig, M0), g.nummer);
    // Exactly one finding is required, so a rule that reports twice fails too. The assertion stops
    // the test before m[0] is read from an empty list.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].tekst, g.tekst);
    EXPECT_EQ(m[0].link, g.link);
  }
}

// Rule 183 names the earlier acquirer, counted with the partner as 1.
TEST(VerkrijgerControles, DubbelBsnNoemtDeEerdereVerkrijger) {
  for (bool partner : {true, false}) {
    SCOPED_TRACE(partner);
    std::string naam;
    const Uitkomst u = ControleerNa(
        [&](ReturnData& rd) {
          rd.Verkrijger(0, 2).set(V::Naam, "Stichting Hulp & Zorg");
          // The name is read back from the record, so the expected text uses what the field really
          // holds. It is captured by reference because the change runs inside ControleerNa and the
          // text is compared afterwards.
          naam = rd.Verkrijger(0, 2).get(V::Naam);
          NieuweVerkrijger(rd, 5, rd.Verkrijger(0, 2).sub(V::Persoon).get(TPersoonRec::BSN));
          PartnerIsVerkrijger = partner;
        },
        M0);
    const std::vector<Melding> m = MeldingenVan(u, 183);
    ASSERT_EQ(m.size(), 1u);
    // Both numbers shift together: slots 5 and 2 become 6 and 3 with a partner, and stay 5 and 2
    // without one.
    EXPECT_EQ(m[0].tekst, std::string(partner ? "Verkrijger 6 K. Kleinkind" : "Verkrijger 5 K. Kleinkind") +
                              ": dubbel Burgerservicenummer ingevuld met verkrijger " + (partner ? "3" : "2") + ": " +
                              naam);
  }
}

// The largest return: every slot and line in use. The routine ends in
// every mode, and every finding has its row in the table.
TEST(VerkrijgerControles, MaximaleAangifte) {
  auto bron = erven2021fixture::MaximaleAangifte();
  // The reference is to the shared return, so the steps below must keep their order: wipe, copy
  // the stored return into it, set the tariff year, and only then recalculate.
  ReturnData& rd = aangifte();
  WisAangifte();
  KopieerOpgeslagenAangifte(*bron, rd);
  ZetTariefjaar(2021);
  // A recalculation that throws does not fail this test. The checks must cope with the state it
  // leaves behind.
  try {
    HerberekenAangifte();
  } catch (const std::exception&) {
    // The checks then report the recalculation's failure (901).
  }
  // The three modes run one after another on the same return, without loading it again.
  for (Modus m : {M0, M1, M2}) {
    SCOPED_TRACE(static_cast<int>(m));
    const Uitkomst u = Controleer(rd, m, "20092021");
    EXPECT_FALSE(u.meldingen.empty());
    // The warning count kept by the routine must equal the length of the list, so a finding may
    // not be added without being counted.
    EXPECT_EQ(u.AantalWaarschuwingen, static_cast<std::int32_t>(u.meldingen.size()));
    for (const Melding& f : u.meldingen) EXPECT_TRUE(HeeftControleRegel(f.nummer)) << f.nummer;
    EXPECT_TRUE(MeldingenVan(u, 904).empty());
  }
}

}  // namespace
}  // namespace checks
