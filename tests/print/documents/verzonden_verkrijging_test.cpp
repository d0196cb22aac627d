// What the send file gives the partner and each acquirer, against what the
// recalculation computed and the printed documents show, over the
// settlement kinds of a will. Each return is entered as the user types it
// (input fields only) and recalculated; the send file is built from it and
// its facts read back per person; the printed return's question 4 and the
// per-acquirer computation statement are printed from the same return.
//
// The tax office adds up what is sent: the share by the fraction of the
// estate after legacies, plus the value in connection with usufruct. Where
// that value takes something off the share (a bare owner's deduction), the
// share netted with it is sent in place of the fraction, as question 4
// says ("Bij verzending gesaldeerd met verkrijging uit breukdeel").
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "documenten_fixture.h"
#include "erven2021_fixture.h"
#include "print/documents/belastingberekening.h"
#include "print/documents/vraag4.h"
#include "recalc_fixtures.h"
#include "returndata/calc/recalculation.h"

// Its own namespace: the test sources are compiled in batches.
namespace verzondenverkrijging {
namespace {

using returndata::aangifte;
namespace Keuze = returndata::Keuze;
namespace Teller = returndata::Teller;
namespace V = returndata::TVerkrijgerRec;

// ---------------------------------------------------------------------------
// The returns, as typed.

// Married in community; a will (settlement by "vorm": "v" the partner's
// usufruct, else another settlement); the partner has a third; two children
// a third each with half the bare ownership of the partner's usufruct.
// Partner born 20-08-1954: 66 at the death on 15-06-2021, factor 8.
void Testament(const char* vorm, std::int32_t bank) {
  recalcfix::LegeAangifte();
  auto& rd = aangifte();
  recalcfix::Partner("20081954", 1, 3);
  rd.AangifteKeuzes.set(Keuze::Huwelijksvoorwaarden, "n");
  rd.AangifteKeuzes.set(Keuze::TestamentJN, "j");
  rd.AangifteKeuzes.set(Keuze::HeelVermogenEen, "n");
  rd.AangifteKeuzes.set(Keuze::AndereVorm, vorm);
  rd.AangifteTellers.set(Teller::AantalKinderen, 2);
  recalcfix::Bankrekening(1, bank);
  for (int n = 1; n <= 2; ++n) recalcfix::Verkrijger(n, "b", 1, 3, 1, 2);
}

// The will gives everything to one heir with claims for the others: to the
// partner under a parental division (settlement "1"), or to child 1
// (settlement "5", another settlement with claims).
void HeelVermogen(const char* een) {
  Testament("", 3600000);
  auto& rd = aangifte();
  rd.AangifteKeuzes.set(Keuze::HeelVermogenEen, een);
  rd.AangifteKeuzes.set(Keuze::Vordering, "j");
  rd.AangifteTeksten.set(returndata::Tekst::OBvOfWettelijk, "o");
}

returndata::RecordView Kind(int n) { return aangifte().Verkrijger(0, n); }

void Herbereken() {
  HerberekenAangifte();
  ASSERT_TRUE(HerberekeningGeldig()) << HerberekeningFoutmelding();
}

// ---------------------------------------------------------------------------
// Reading back.

std::int32_t Getal(std::string tekst) {
  std::string cijfers;
  for (char c : tekst)
    if (c == '-' || (c >= '0' && c <= '9')) cijfers += c;
  std::int32_t n = 0;
  std::from_chars(cijfers.data(), cijfers.data() + cijfers.size(), n);
  return n;
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The facts of one person's tax declaration in the send file.
struct Verzonden {
  bool gevonden = false;
  std::int32_t teller = -1, noemer = -1, waarde = 0;
  std::string vruchtgebruik;  // the usufruct indication
};

// The declaration tuple holding the name, its facts read back (an amount
// left out reads as 0).
Verzonden LeesVerzonden(const std::string& instantie, const std::string& naam) {
  const std::string open = "<bd-t-ext1:TransfereeTaxDeclarationSpecification>";
  const std::string sluit = "</bd-t-ext1:TransfereeTaxDeclarationSpecification>";
  Verzonden v;
  for (auto p = instantie.find(open); p != std::string::npos; p = instantie.find(open, p + 1)) {
    const std::string tupel = instantie.substr(p, instantie.find(sluit, p) - p);
    if (tupel.find(">" + naam + "<") == std::string::npos) continue;
    auto feit = [&](const std::string& element) -> std::string {
      const auto q = tupel.find(":TransfereeTaxDeclaration" + element + " ");
      if (q == std::string::npos) return "";
      const auto b = tupel.find('>', q) + 1;
      return tupel.substr(b, tupel.find('<', b) - b);
    };
    v.gevonden = true;
    v.teller = Getal(feit("InheritancePercentageHeirNumerator"));
    v.noemer = Getal(feit("InheritancePercentageHeirDenominator"));
    v.waarde = Getal(feit("UsufructValue"));
    v.vruchtgebruik = feit("UsufructIndication");
  }
  return v;
}

// What the tax office adds up from the sent facts: the fraction of the
// estate after legacies (halves up, as the share is computed), plus the
// value.
std::int64_t Optelling(std::int64_t teller, std::int64_t noemer, std::int64_t waarde) {
  const std::int64_t saldo = aangifte().AangifteTellers.get(82);
  const std::int64_t deel = noemer > 0 ? (2 * saldo * teller + noemer) / (2 * noemer) : 0;
  return deel + waarde;
}

// One person: the partner (0) or acquirer n of list 0, with the hand
// figures. `fictief` is the statutory or parental division's fictitious
// usufruct, which the statement adds (partner) or takes off (child) and the
// tax office derives itself from the division facts of the return: it is
// not sent per person.
struct Persoon {
  int n;
  std::int32_t teller, noemer, waarde;
  const char* vruchtgebruik;
  std::int32_t verzonden;  // the acquisition the sent facts add up to
  std::int32_t gedrukt;    // "Verkrijging" / "Totale verkrijging" of the statement
  std::int32_t fictief = 0;
};

struct Geval {
  const char* waarom;
  void (*bouw)();
  const char* vorm;  // the settlement kind the recalculation finds
  bool wettelijk;    // and whether the statutory division applies
  std::vector<Persoon> personen;
};

std::string Naam(int n) { return n == 0 ? "Partner" : "Erfgenaam" + std::to_string(n); }

class VerzondenVerkrijging : public DocumentTest {
 protected:
  void TearDown() override {
    DocumentTest::TearDown();
    erven2021fixture::WisRekenresultaten();
    recalcfix::LegeAangifte();
  }

  // Question 4's block of the person: the share printed ("n / d") and the
  // usufruct amount printed (0 when none).
  void Vraag4(int n, std::int32_t& teller, std::int32_t& noemer, std::int32_t& waarde) {
    Print([n] {
      if (n == 0)
        PrintErfgenaamLangstlevende();
      else
        PrintErfgenaam(0, n);
    });
    const TOpgenomenRegel* erfdeel = Regel("Erfdeel van deze erfgenaam/verkrijger");
    const std::string breuk = erfdeel ? erfdeel->Velden.back().Tekst : "";
    const auto streep = breuk.find('/');
    teller = streep == std::string::npos ? -1 : Getal(breuk.substr(0, streep));
    noemer = streep == std::string::npos ? -1 : Getal(breuk.substr(streep + 1));
    waarde = 0;
    for (const char* label : {"Waarde vruchtgebruik", "Verkrijgingswaarde i.v.m. vruchtgebruik"})
      if (const TOpgenomenRegel* r = Regel(label)) waarde = Getal(r->Velden.back().Tekst);
  }

  // The statement's acquisition: its "Verkrijging" or "Totale verkrijging"
  // line, or its share line when that is the only line of the acquisition.
  std::int32_t Berekening(int n) {
    Print([n] {
      if (n == 0)
        PrintBerekeningPartner();
      else
        PrintBerekeningVerkrijger(0, n);
    });
    std::string erfdeel;
    for (const auto& p : opname.Paginas)
      for (const auto& r : p.Regels) {
        if (r.Velden.size() < 2) continue;
        const std::string label = Trim(r.Velden.front().Tekst);
        if (label == "Verkrijging" || label == "Totale verkrijging") return Getal(r.Velden.back().Tekst);
        if (label.rfind("Erfdeel", 0) == 0 && erfdeel.empty()) erfdeel = r.Velden.back().Tekst;
      }
    return erfdeel.empty() ? -1 : Getal(erfdeel);
  }
};

}  // namespace

TEST_F(VerzondenVerkrijging, EveryAcquirerIsSentTheAcquisitionComputedAndPrinted) {
  // Estate after legacies 1,800,000 (half of 3,600,000 in community) unless
  // said: a third is 600,000; the partner's usufruct under the will is
  // 8 % x 6 % x (1,800,000 - 600,000) = 576,000, half of it on each child.
  const Geval gevallen[] = {
      {"no will, no partner: one child with the whole estate",
       [] {
         recalcfix::LegeAangifte();
         recalcfix::Bankrekening(1, 500000);
         recalcfix::Verkrijger(1, "b", 1, 1);
       },
       "", false,
       {{1, 1, 1, 0, "false", 500000, 500000}}},
      {"the partner's usufruct: 600,000 - 288,000 = 312,000 per child",
       [] { Testament("v", 3600000); },
       "2", false,
       {{0, 1, 3, 576000, "true", 1176000, 1176000},
        {1, 0, 3, 312000, "false", 312000, 312000},
        {2, 0, 3, 312000, "false", 312000, 312000}}},
      {"the same return after its bank account is raised to 3,800,000: 633,333 - 304,000 = 329,333",
       [] {
         Testament("v", 3600000);
         Herbereken();
         recalcfix::Bankrekening(1, 3800000);
       },
       "2", false,
       // Estate 1,900,000; usufruct 8 % x 6 % x 1,266,667 = 608,000.
       {{0, 1, 3, 608000, "true", 1241333, 1241333},
        {1, 0, 3, 329333, "false", 329333, 329333},
        {2, 0, 3, 329333, "false", 329333, 329333}}},
      {"a deviating deduction of 250,000 for child 1: 600,000 - 250,000",
       [] {
         Testament("v", 3600000);
         Kind(1).set(V::AfwijkendVruchtgebruik, 250000);
       },
       "2", false,
       {{0, 1, 3, 576000, "true", 1176000, 1176000},
        {1, 0, 3, 350000, "false", 350000, 350000},
        {2, 0, 3, 312000, "false", 312000, 312000}}},
      {"a deviating deduction of -10,000: child 1 acquires a usufruct of 10,000 beside its third",
       [] {
         Testament("v", 3600000);
         Kind(1).set(V::AfwijkendVruchtgebruik, -10000);
       },
       "2", false,
       {{1, 1, 3, 10000, "true", 610000, 610000}}},
      {"a deviating deduction of 700,000 above the third: nothing is sent, never a negative amount",
       [] {
         Testament("v", 3600000);
         Kind(1).set(V::AfwijkendVruchtgebruik, 700000);
       },
       "2", false,
       {{1, 0, 3, 0, "false", 0, -100000}, {2, 0, 3, 312000, "false", 312000, 312000}}},
      {"another settlement, own usufruct values: partner 200,000, child 1 100,000, child 2 none",
       [] {
         Testament("", 3600000);
         aangifte().AangifteTellers.set(Teller::CorrectieBedragPartner, 200000);
         Kind(1).set(V::KgCorrectieVG, 100000);
       },
       "3", false,
       {{0, 1, 3, 200000, "true", 800000, 800000},
        {1, 1, 3, 100000, "true", 700000, 700000},
        {2, 1, 3, 0, "false", 600000, 600000}}},
      {"another settlement, negative values: partner 600,000 - 50,000, child 1 600,000 - 150,000",
       [] {
         Testament("", 3600000);
         aangifte().AangifteTellers.set(Teller::CorrectieBedragPartner, -50000);
         Kind(1).set(V::KgCorrectieVG, -150000);
       },
       "3", false,
       {{0, 0, 3, 550000, "false", 550000, 550000},
        {1, 0, 3, 450000, "false", 450000, 450000},
        {2, 1, 3, 0, "false", 600000, 600000}}},
      {"another settlement with claims (everything to child 1): a negative value of child 2",
       [] {
         HeelVermogen("a");
         Kind(2).set(V::KgCorrectieVG, -100000);
       },
       "5", false,
       {{1, 1, 3, 0, "false", 600000, 600000}, {2, 0, 3, 500000, "false", 500000, 500000}}},
      // A parental division (everything to the partner, the children's
      // claims on it): the partner's usufruct of the claims of 1,200,000 is
      // 8 % x 6 % x 1,200,000 = 576,000, half of it (288,000) off each
      // child's third; as under the statutory division below, the office
      // derives it from the return's claim facts and the fraction is sent.
      {"parental division: the fraction is sent, the fictitious usufruct is not netted",
       [] { HeelVermogen("j"); },
       "1", false,
       {{0, 1, 3, 0, "false", 600000, 1176000, 576000},
        {1, 1, 3, 0, "false", 600000, 312000, -288000},
        {2, 1, 3, 0, "false", 600000, 312000, -288000}}},
      // The statutory division (no will) on the estate of 400,000: the
      // partner's quarter 100,000; the children's claim 300,000 with a
      // fictitious usufruct of 180,000, a third of it (60,000) off each
      // child's quarter. The fraction is sent; the office applies the
      // division itself from the return's division facts.
      {"statutory division: the fraction is sent, the fictitious usufruct is not netted",
       [] { recalcfix::WettelijkeVerdeling(); },
       "", true,
       {{0, 1, 4, 0, "false", 100000, 280000, 180000},
        {1, 1, 4, 0, "false", 100000, 40000, -60000},
        {3, 1, 4, 0, "false", 100000, 40000, -60000}}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    g.bouw();
    Herbereken();
    EXPECT_EQ(aangifte().AangifteKeuzes.get(Keuze::Verdelingsvorm), g.vorm);
    EXPECT_EQ(WettelijkeVerdelingVanToepassing, g.wettelijk);
    const auto gebouwd = erven2021fixture::BouwInstantie(aangifte());
    ASSERT_TRUE(gebouwd.ok);
    for (const Persoon& p : g.personen) {
      SCOPED_TRACE(Naam(p.n));
      const Verzonden v = LeesVerzonden(gebouwd.tekst(), Naam(p.n));
      ASSERT_TRUE(v.gevonden);
      // What is sent, by hand.
      EXPECT_EQ(v.teller, p.teller);
      EXPECT_EQ(v.noemer, p.noemer);
      EXPECT_EQ(v.waarde, p.waarde);
      EXPECT_EQ(v.vruchtgebruik, p.vruchtgebruik);
      const std::int64_t verzonden = Optelling(v.teller, v.noemer, v.waarde);
      EXPECT_EQ(verzonden, p.verzonden);

      // The statement prints the acquisition the recalculation computed;
      // what is sent is that acquisition, never below 0, but for the
      // division's fictitious usufruct that the office derives itself.
      const std::int32_t gedrukt = Berekening(p.n);
      EXPECT_EQ(gedrukt, p.gedrukt) << Alles();
      if (p.fictief != 0) {
        const TOpgenomenRegel* r = Regel(p.n == 0 ? "Waarde vruchtgebruik" : "Af: Fictief vruchtgebruik");
        ASSERT_NE(r, nullptr) << Alles();
        EXPECT_EQ(Getal(r->Velden.back().Tekst), p.fictief > 0 ? p.fictief : -p.fictief);
      }
      const std::int32_t berekend =
          p.n == 0 ? aangifte().AangifteTellers.get(130) : Kind(p.n).get(V::VerkrijgingErfenis);
      EXPECT_EQ(berekend, gedrukt);
      EXPECT_EQ(verzonden, std::max<std::int64_t>(0, std::int64_t{gedrukt} - p.fictief));

      // Question 4 prints the fraction and the value in connection with
      // usufruct; a negative value is netted with the fraction's share when
      // sent, as its note says.
      std::int32_t teller = 0, noemer = 0, waarde = 0;
      Vraag4(p.n, teller, noemer, waarde);
      EXPECT_EQ(verzonden, std::max<std::int64_t>(0, Optelling(teller, noemer, waarde)));
      EXPECT_EQ(Bevat("Bij verzending gesaldeerd met verkrijging uit breukdeel."), waarde < 0);
      EXPECT_EQ(v.teller == 0 && teller != 0, waarde < 0);
    }
  }
}

}  // namespace verzondenverkrijging
