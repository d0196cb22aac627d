// The personal-data screen's page rules as tables: which control is enabled
// or shown for which answers. Expected states are read off the screen's rule
// descriptions, case by case.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/personalia/personaliaregels.h"

namespace {

using namespace personalia;
using paginatabel::IngeschakeldVolgens;
using paginatabel::TekstVolgens;
using paginatabel::ZichtbaarVolgens;
namespace T = returndata::Tekst;
namespace K = returndata::Keuze;
namespace P = returndata::TPersoonRec;

// Holds a return of its own, apart from the program's shared one. The tables make a new one for
// each case, so no answer carries over to the next.
struct Aangifte {
  std::unique_ptr<returndata::ReturnData> rd = returndata::ReturnData::create();
};

// The flags of the personal-data step for a partner situation.
TPartnerVlaggen Vlaggen(const std::string& situatie, bool kinderen = false) {
  // Situation "3" is a partner for the tax but not married or registered, and children count only
  // together with marriage or registration: Vlaggen("3", true) sets erfbelastingPartner and leaves
  // the other two false. "4" and an empty situation set none.
  TPartnerVlaggen v;
  v.erfbelastingPartner = situatie == "1" || situatie == "2" || situatie == "3";
  v.gehuwdOfGeregistreerd = situatie == "1" || situatie == "2";
  v.partnerEnKinderen = v.gehuwdOfGeregistreerd && kinderen;
  return v;
}

// An answer left over from another situation must open nothing. In {"3", "j", "1"} the prenuptial
// "j" does not enable its date, since that question belongs to "1" and "2"; in {"1", "j", "1"} the
// cohabitation answer does not enable the date of the deed.
TEST(PersonaliaRegels, Page0OverSituationPrenuptialAnswerAndCohabitation) {
  struct Geval {
    const char* situatie;
    const char* voorwaarden;
    const char* samenwoon;
    bool partnerLabels, voorwaardenVraag, datumVoorwaarden, samenwoonVraag, datumAkte, foutSofiEch;
  };
  // The partner's BSN "123" fails the eleven test in every case.
  const Geval gevallen[] = {
      {"1", "n", "1", true, true, false, false, false, true},
      {"1", "j", "1", true, true, true, false, false, true},
      {"1", "a", "2", true, true, true, false, false, true},
      {"2", "n", "2", true, true, false, false, false, true},
      {"2", "a", "1", true, true, true, false, false, true},
      {"3", "j", "1", true, false, false, true, true, false},
      {"3", "n", "2", true, false, false, true, false, false},
      {"3", "a", "1", true, false, false, true, true, false},
      {"4", "j", "1", false, false, false, false, false, false},
      {"4", "a", "2", false, false, false, false, false, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.situatie) + g.voorwaarden + g.samenwoon);
    Aangifte a;
    a.rd->AangifteTeksten.set(T::Overlijdensdatum, "15062021");
    a.rd->AangifteTeksten.set(T::Partnersituatie, g.situatie);
    a.rd->AangifteKeuzes.set(K::Huwelijksvoorwaarden, g.voorwaarden);
    a.rd->AangifteKeuzes.set(K::Samenwoon, g.samenwoon);
    a.rd->Persoon(2).set(P::BSN, "123");
    // The rules are worked out from the return and the flags alone, without a screen, and the
    // lookups below find a control's state in the result by its name.
    const auto l = RegelsPagina0(*a.rd, Vlaggen(g.situatie));
    for (const char* id : {"lbVoorwaarden", "lblkgVoorlettersPartner", "lblkgGeboortedatumEchtgenoot",
                           "lblkgSofiEchtgenoot", "lblErgGeslachtPartner"})
      EXPECT_EQ(IngeschakeldVolgens(l, id), g.partnerLabels) << id;
    // The lookup gives an optional, empty when there is no rule for the name. Comparing with a
    // bool therefore also fails when the rule is absent, even where false is expected.
    EXPECT_EQ(IngeschakeldVolgens(l, "lblErgHuwelijksvoorwaarden"), g.voorwaardenVraag);
    EXPECT_EQ(IngeschakeldVolgens(l, "lblKgDatumVoorwaarden"), g.datumVoorwaarden);
    EXPECT_EQ(IngeschakeldVolgens(l, "lblERgSamenwoon"), g.samenwoonVraag);
    EXPECT_EQ(IngeschakeldVolgens(l, "lblkgDatumAkte"), g.datumAkte);
    // The label depends on marriage or registration, not on the partner for the tax: under "3" the
    // partner's labels are enabled, yet the failing BSN is not reported.
    EXPECT_EQ(ZichtbaarVolgens(l, "lbFoutSofiEch"), g.foutSofiEch);
    // Date and situation are filled in every case, so neither attention label may show.
    EXPECT_EQ(ZichtbaarVolgens(l, "Invullen1"), false);
    EXPECT_EQ(ZichtbaarVolgens(l, "Invullen2"), false);
  }
}

TEST(PersonaliaRegels, Page0AttentionLabelsAndTheDeceasedsBsn) {
  Aangifte a;
  // An empty return with no flag set is the state of a new file: both answers are asked for, and
  // no age is shown.
  auto l = RegelsPagina0(*a.rd, Vlaggen(""));
  EXPECT_EQ(ZichtbaarVolgens(l, "Invullen1"), true);
  EXPECT_EQ(ZichtbaarVolgens(l, "Invullen2"), true);
  EXPECT_EQ(ZichtbaarVolgens(l, "lbSituatieDatum"), false) << "no date: nothing to say about its year";
  EXPECT_EQ(ZichtbaarVolgens(l, "lbLeeftijd1"), false);
  EXPECT_EQ(ZichtbaarVolgens(l, "lbFoutSofi"), true) << "an empty BSN fails the test";
  a.rd->Persoon(1).set(P::BSN, "111222333");  // 9x1 + 8x1 + 7x1 + 6x2 + 5x2 + 4x2 + 3x3 + 2x3 - 3 = 66 = 6 x 11
  a.rd->Persoon(1).set(P::Geboortedatum, "01011950");
  a.rd->AangifteTeksten.set(T::Overlijdensdatum, "15032022");
  // The rules take the age from this counter, so the test sets it by hand. It agrees with the
  // dates: from 01-01-1950 to 15-03-2022 is 72 full years.
  a.rd->AangifteTellers.set(returndata::Teller::LeeftijdOverledene, 72);
  // The result is a snapshot of the return at the moment of the call, so it has to be worked out
  // again after the changes.
  l = RegelsPagina0(*a.rd, Vlaggen(""));
  EXPECT_EQ(ZichtbaarVolgens(l, "lbFoutSofi"), false);
  EXPECT_EQ(ZichtbaarVolgens(l, "lbSituatieDatum"), true);
  EXPECT_EQ(ZichtbaarVolgens(l, "lbLeeftijd1"), true);
  EXPECT_EQ(TekstVolgens(l, "lbLeeftijd1"), "Leeftijd = 72");
}

// The questions form a chain: no will and a partner with children open the question about undoing;
// the answer "n" there opens the one about the agreement; "j" there opens the details. A closed
// link shuts what follows, whatever is stored.
TEST(PersonaliaRegels, Page1OverWillChildrenUndoneAndAgreement) {
  struct Geval {
    const char* testament;
    bool partnerEnKinderen;
    const char* ongedaan;
    const char* afspraak;
    bool vraagOngedaan, datumOngedaan, vraagAfspraak, details, vulInHierna;
  };
  // Take {"n", true, "j", "j"}: undone, so the date of undoing is enabled, the agreement question
  // is off and its stored "j" opens no details.
  const Geval gevallen[] = {
      // no will, married with children
      {"n", true, "n", "n", true, false, true, false, false},
      {"n", true, "n", "j", true, false, true, true, false},
      {"n", true, "j", "j", true, true, false, false, false},
      {"n", true, "j", "n", true, true, false, false, false},
      // no will, no partner with children (and not married)
      {"n", false, "n", "j", false, false, false, false, false},
      {"n", false, "j", "n", false, false, false, false, false},
      // a will: the whole part is off
      {"j", true, "n", "j", false, false, false, false, true},
      {"j", false, "j", "n", false, false, false, false, true},
      // a file holding capitals acts the same
      {"N", true, "N", "J", true, false, true, true, false},
      {"J", true, "n", "j", false, false, false, false, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.testament) + (g.partnerEnKinderen ? "k" : "-") + g.ongedaan + g.afspraak);
    Aangifte a;
    a.rd->AangifteKeuzes.set(K::TestamentJN, g.testament);
    a.rd->AangifteKeuzes.set(K::OngedaanGemaakt, g.ongedaan);
    a.rd->AangifteKeuzes.set(K::AfsprakenRente1, g.afspraak);
    // The cases without partner and children use situation "4", so the marriage flag is off there
    // too.
    const auto l = RegelsPagina1(*a.rd, Vlaggen(g.partnerEnKinderen ? "1" : "4", g.partnerEnKinderen));
    const bool geen = g.testament[0] == 'n' || g.testament[0] == 'N';
    EXPECT_EQ(IngeschakeldVolgens(l, "Tla"), geen);
    EXPECT_EQ(IngeschakeldVolgens(l, "ergVerworpenZonder"), geen);
    EXPECT_EQ(IngeschakeldVolgens(l, "ErgOngedaanGemaakt"), g.vraagOngedaan);
    EXPECT_EQ(IngeschakeldVolgens(l, "Tle"), g.vraagOngedaan);
    EXPECT_EQ(IngeschakeldVolgens(l, "KgDatongedaan"), g.datumOngedaan);
    EXPECT_EQ(IngeschakeldVolgens(l, "ERgAfsprakenRente1"), g.vraagAfspraak);
    // Input controls and the labels beside them must follow the same condition, so both kinds are
    // in one list.
    for (const char* id : {"KGDatumRente1", "kgNieuweRente1", "KgEnkelvoudig1", "ErgVariabel",
                           "kgLEvensVErwachtingGeenTestament", "Nllevensverwachting", "Tlj"})
      EXPECT_EQ(IngeschakeldVolgens(l, id), g.details) << id;
    // These are shown or hidden, where the controls above are enabled or disabled, but on the same
    // condition.
    for (const char* id : {"lblSamengestRentZT", "lblFictVruchtgZt", "lblVermijdzt", "NlProcentZT3"})
      EXPECT_EQ(ZichtbaarVolgens(l, id), g.details) << id;
    EXPECT_EQ(ZichtbaarVolgens(l, "NlVulInHierna"), g.vulInHierna);
  }
}

// The answer on the whole estate has three branches: "j" to the partner, "a" to another acquirer,
// whose number is then asked, and "n" to nobody in particular, which opens the question on another
// form. The claim question is open for "j" and "a".
TEST(PersonaliaRegels, Page2OverWholeEstateClaimAndTaxPartner) {
  struct Geval {
    const char* heel;
    const char* vordering;
    bool partner;
    bool nummer, vraagVordering, rente, andereVorm, waarden, geenPartner;
  };
  // The third row has a whole estate for a partner who is not there: the interest fields stay
  // enabled, but the calculated values give way to the label NlGeenPartner. In the fourth row the
  // claim "j" opens no interest fields, because the estate goes to another.
  const Geval gevallen[] = {
      {"j", "j", true, false, true, true, false, true, false},
      {"j", "n", true, false, true, false, false, false, false},
      {"j", "j", false, false, true, true, false, false, true},
      {"a", "j", true, true, true, false, false, false, false},
      {"a", "n", false, true, true, false, false, false, false},
      {"n", "j", true, false, false, false, true, false, false},
      {"n", "n", false, false, false, false, true, false, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.heel) + g.vordering + (g.partner ? "p" : "-"));
    Aangifte a;
    a.rd->AangifteKeuzes.set(K::TestamentJN, "j");
    a.rd->AangifteKeuzes.set(K::HeelVermogenEen, g.heel);
    // What the personal-data step sets: "j" for the answers "j" and "a".
    a.rd->AangifteKeuzes.set(K::HeelVermogenJN, std::string(g.heel) == "n" ? "n" : "j");
    a.rd->AangifteKeuzes.set(K::Vordering, g.vordering);
    a.rd->AangifteKeuzes.set(K::AfsprakenRente2, "j");
    const auto l = RegelsPagina2(*a.rd, Vlaggen(g.partner ? "1" : "4"));
    EXPECT_EQ(IngeschakeldVolgens(l, "ErgHeelVermogenEen"), true);
    EXPECT_EQ(ZichtbaarVolgens(l, "kgAllesVerkrijgernr"), g.nummer);
    EXPECT_EQ(ZichtbaarVolgens(l, "NlNummerandereVerkrijger"), g.nummer);
    EXPECT_EQ(IngeschakeldVolgens(l, "ErgVordering"), g.vraagVordering);
    for (const char* id : {"kgRentepercTestament", "ErgOBvOfWettelijk", "ErgAfsprakenRente2", "kgLEvensVErwachtingOBV",
                           "KgDatumRente2", "ergVarRenteWelTest2"})
      EXPECT_EQ(IngeschakeldVolgens(l, id), g.rente) << id;
    EXPECT_EQ(IngeschakeldVolgens(l, "ERgAndereVorm"), g.andereVorm);
    EXPECT_EQ(IngeschakeldVolgens(l, "NlAnderVorm"), g.andereVorm);
    EXPECT_EQ(ZichtbaarVolgens(l, "lblSamengestRent"), g.waarden);
    EXPECT_EQ(ZichtbaarVolgens(l, "NlGeenPartner"), g.geenPartner);
  }
  // Without a will nothing of the page takes input.
  Aangifte a;
  // These answers would show the acquirer's number if there were a will, as the "a" rows above do.
  // The will is left unanswered, and that alone must close the page.
  a.rd->AangifteKeuzes.set(K::HeelVermogenEen, "a");
  a.rd->AangifteKeuzes.set(K::HeelVermogenJN, "j");
  const auto l = RegelsPagina2(*a.rd, Vlaggen("1"));
  for (const char* id : {"ErgHeelVermogenEen", "ERgVerworpen", "ErgVordering", "ERgAndereVorm"})
    EXPECT_EQ(IngeschakeldVolgens(l, id), false) << id;
  EXPECT_EQ(ZichtbaarVolgens(l, "kgAllesVerkrijgernr"), false);
}

TEST(PersonaliaRegels, Page3NotaryAndExecutorLabels) {
  struct Geval {
    const char* testament;
    const char* executeur;
    bool notaris, uitvoerder;
  };
  // An unanswered will counts as no will, as the last row shows, and the executor's "j" has no
  // effect unless there is a will.
  const Geval gevallen[] = {{"n", "j", false, false}, {"j", "n", true, false}, {"j", "j", true, true}, {"", "j", false, false}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.testament) + g.executeur);
    Aangifte a;
    a.rd->AangifteKeuzes.set(K::TestamentJN, g.testament);
    a.rd->AangifteKeuzes.set(K::IsErExecuteur, g.executeur);
    const auto l = RegelsPagina3(*a.rd, Vlaggen("1"));
    // The question about an executor belongs to the notary's group: it opens with the will, and
    // its answer then decides on the second group.
    for (const char* id : {"lblkgDatumTestament", "lblKgProtocolNummer", "lblkgNotarisNaam", "lblErgIsErExecuteur"})
      EXPECT_EQ(IngeschakeldVolgens(l, id), g.notaris) << id;
    for (const char* id : {"lblKgNaamExecuteur", "lblkgExecuteurIDnummer1", "lblKgBSNExecuteur", "lblkgExecuteur_Postcode"})
      EXPECT_EQ(IngeschakeldVolgens(l, id), g.uitvoerder) << id;
    // The input grids themselves stay enabled.
    EXPECT_EQ(IngeschakeldVolgens(l, "KgNaamExecuteur"), std::nullopt);
  }
}

TEST(PersonaliaRegels, Page4TheCopyFromThePartnerOnlyWithATaxPartner) {
  Aangifte a;
  // Situation "3" is included on purpose: the button asks for a partner for the tax, not for a
  // marriage.
  for (const char* s : {"1", "2", "3"})
    EXPECT_EQ(ZichtbaarVolgens(RegelsPagina4(*a.rd, Vlaggen(s)), "ZylSpeedButton3"), true) << s;
  EXPECT_EQ(ZichtbaarVolgens(RegelsPagina4(*a.rd, Vlaggen("4")), "ZylSpeedButton3"), false);
  // The pages run from 0 to 4; for an index beyond them the result is an empty list, which changes
  // no control.
  EXPECT_TRUE(PersonaliaRegels(5, *a.rd, Vlaggen("1")).empty());
}

// The year must be 2021 exactly. 31122020 lies one day before it and is refused, as are a date in
// 2022 and an empty date.
TEST(PersonaliaRegels, SendingOnlyForADateOfDeathIn2021) {
  Aangifte a;
  for (const auto& [datum, mag] : std::vector<std::pair<const char*, bool>>{
           {"", false}, {"15062021", true}, {"15032022", false}, {"31122020", false}}) {
    // The same return is used throughout; each date replaces the one before, so the order of the
    // cases has no influence.
    a.rd->AangifteTeksten.set(T::Overlijdensdatum, datum);
    EXPECT_EQ(VerzendenMogelijk(*a.rd), mag) << datum;
  }
}

}  // namespace
