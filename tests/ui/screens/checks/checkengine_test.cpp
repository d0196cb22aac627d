// The check routine as a whole: the clean return, the closing line, the
// modes, the unit state and the program's own additions.
#include "ui/screens/checks/checkengine.h"

#include "foundation/numberformatting.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/lifetables.h"
#include "returndata/calc/recalcwarnings.h"
#include "returndata/records/scalarfields.h"
#include "platform/errors.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/persons.h"
#include "tests/support/clean_return.h"
#include "tests/ui/screens/checks/findings.h"
#include "ui/screens/checks/checkcontext.h"

namespace checks {
namespace {

using namespace returndata;

class Controleroutine : public ::testing::Test {
 protected:
  void SetUp() override { rd_ = &checksfixture::schoneAangifte(); }
  ReturnData& rd() { return *rd_; }
  ReturnData* rd_ = nullptr;
};

// Before printing, a 2021 death always gets rule 2 (the print is a report
// of the sending, not a return): there the tax line is the second finding.
TEST_F(Controleroutine, SchoneAangifteGeeftAlleenDeBelastingregel) {
  ASSERT_TRUE(HerberekeningGeldig());
  // The realistic return owes tax: the line shows an amount, not 0.
  EXPECT_GT(rd().AangifteTellers.get(Teller::Belasting), 0);
  const std::string regel =
      "Totaal te betalen erfbelasting: " + StrTypes::IntMetPunten(rd().AangifteTellers.get(Teller::Belasting), 15);
  for (Modus m : {Modus::OpVerzoek, Modus::VoorAfdrukken, Modus::VoorVerzenden}) {
    SCOPED_TRACE(static_cast<int>(m));
    const Uitkomst u = Controleer(rd(), m, "20092021");
    const std::size_t eerst = m == Modus::VoorAfdrukken ? 1 : 0;
    ASSERT_EQ(u.meldingen.size(), eerst + 1);
    if (eerst) {
      EXPECT_EQ(u.meldingen[0].nummer, 2);
    }
    const Melding& laatste = u.meldingen.back();
    EXPECT_EQ(laatste.nummer, 0);
    EXPECT_EQ(laatste.soort, kSoortInfo);
    EXPECT_EQ(laatste.link, "");
    EXPECT_EQ(laatste.tekst, regel);
    EXPECT_EQ(u.AantalWaarschuwingen, static_cast<std::int32_t>(eerst + 1));
    EXPECT_FALSE(u.BlokkerendeFout);
    EXPECT_TRUE(u.MagVerzenden);
  }
  // The amount is right-aligned in 15 positions with thousands points.
  EXPECT_EQ(regel.size(), std::string("Totaal te betalen erfbelasting: ").size() + 15);
}

TEST_F(Controleroutine, OngeldigeHerberekeningGeeftAlleen901) {
  // An amount out of range ends the recalculation.
  rd().SpecificatieRegels.regel(1).set(TSpecRegelRec::Bedrag, 2147483000);
  rd().SpecificatieRegels.regel(2).set(TSpecRegelRec::Bedrag, 2147483000);
  EXPECT_THROW(HerberekenAangifte(), EHerberekeningFout);
  ASSERT_FALSE(HerberekeningGeldig());
  const Uitkomst u = Controleer(rd(), Modus::VoorVerzenden, "20092021");
  ASSERT_EQ(u.meldingen.size(), 1u);
  EXPECT_EQ(u.meldingen[0].nummer, 901);
  EXPECT_EQ(u.meldingen[0].soort, kSoortFout);
  EXPECT_EQ(u.meldingen[0].link, "");
  EXPECT_EQ(u.meldingen[0].tekst, HerberekeningFoutmelding());
  EXPECT_NE(u.meldingen[0].tekst.find("De herberekening is afgebroken"), std::string::npos);
  EXPECT_TRUE(u.BlokkerendeFout);
  EXPECT_FALSE(u.MagVerzenden);
  // Leaves the program's state valid for the next test.
  rd().SpecificatieRegels.regel(1).set(TSpecRegelRec::Bedrag, 32400);
  rd().SpecificatieRegels.regel(2).set(TSpecRegelRec::Bedrag, 16000);
  HerberekenAangifte();
  EXPECT_TRUE(HerberekeningGeldig());
}

TEST_F(Controleroutine, WaarschuwingVanDeHerberekeningWordt902) {
  VoegHerberekeningWaarschuwingToe("Een aanname van de herberekening.");
  const Uitkomst u = Controleer(rd(), Modus::OpVerzoek, "20092021");
  ASSERT_EQ(u.meldingen.size(), 2u);
  EXPECT_EQ(u.meldingen[0].nummer, 902);
  EXPECT_EQ(u.meldingen[0].soort, kSoortWaarschuwing);
  EXPECT_EQ(u.meldingen[0].tekst, "Een aanname van de herberekening.");
  EXPECT_EQ(u.meldingen[0].link, "");
  EXPECT_EQ(u.meldingen[1].nummer, 0);
  WisHerberekeningWaarschuwingen();
}

// The message's limits are asked in sending mode only; each exceeded
// section is a warning that does not stop the sending dialog (the send step
// refuses such a return itself), and an error while asking blocks.
std::vector<std::string> TweeLimieten(const ReturnData&) {
  return {"Er zijn 102 verkrijgers met een aangifte; het elektronische bericht staat er ten hoogste 99 toe.",
          "Er zijn 100 pensioenen; het elektronische bericht staat er ten hoogste 99 toe."};
}
std::vector<std::string> LimietenFalen(const ReturnData&) { throw std::runtime_error("geen instantie"); }

TEST_F(Controleroutine, BerichtlimietenWorden906InVerzendmodus) {
  ZetVerzendLimieten(TweeLimieten);
  for (Modus m : {Modus::OpVerzoek, Modus::VoorAfdrukken}) {
    const Uitkomst u = Controleer(rd(), m, "20092021");
    for (const Melding& f : u.meldingen) EXPECT_NE(f.nummer, 906);
  }
  const Uitkomst u = Controleer(rd(), Modus::VoorVerzenden, "20092021");
  std::vector<std::string> teksten;
  for (const Melding& f : u.meldingen)
    if (f.nummer == 906) {
      EXPECT_EQ(f.soort, kSoortWaarschuwing);
      teksten.push_back(f.tekst);
    }
  EXPECT_EQ(teksten, TweeLimieten(rd()));
  EXPECT_TRUE(u.MagVerzenden);
  ASSERT_FALSE(u.meldingen.empty());
  EXPECT_EQ(u.meldingen.back().nummer, 0);

  ZetVerzendLimieten(LimietenFalen);
  const Uitkomst fout = Controleer(rd(), Modus::VoorVerzenden, "20092021");
  bool gezien = false;
  for (const Melding& f : fout.meldingen) gezien |= f.nummer == 904 && f.tekst.find("elektronisch bericht") != std::string::npos;
  EXPECT_TRUE(gezien);
  EXPECT_FALSE(fout.MagVerzenden);
  ZetVerzendLimieten(nullptr);
}

TEST_F(Controleroutine, EenhedenStaatVolgtDeUitkomst) {
  MagVerzenden = true;
  const Uitkomst u = Controleer(rd(), Modus::VoorVerzenden, "20092021");
  EXPECT_EQ(AantalWaarschuwingen, u.AantalWaarschuwingen);
  EXPECT_FALSE(BlokkerendeFout);
  EXPECT_TRUE(MagVerzenden);
}

TEST(Soortteken, TekenPerSoort) {
  EXPECT_EQ(SoortTeken(2), "i");
  EXPECT_EQ(SoortTeken(7), "?");
  EXPECT_EQ(SoortTeken(8), "!");
  EXPECT_EQ(SoortTeken(9), "X");
}

}  // namespace
}  // namespace checks

namespace checks {
namespace {

using namespace returndata;

// The same return in the three modes: K is 8 on request and before printing,
// 9 before sending; the sending stops exactly when mode 2 has a kind 9.
TEST(Modi, KWisseltEnVerzendenStoptAlleenBijFoutInModus2) {
  ReturnData& rd = checksfixture::schoneAangifte();
  rd.Persoon(PersoonNr::Overledene).set(TPersoonRec::Achternaam, "");
  HerberekenAangifte();
  struct Geval {
    Modus modus;
    std::uint16_t soort;
    bool blokkerend, magVerzenden;
  };
  const Geval gevallen[] = {
      {Modus::OpVerzoek, 8, false, true},
      {Modus::VoorAfdrukken, 8, false, true},
      {Modus::VoorVerzenden, 9, true, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(static_cast<int>(g.modus));
    MagVerzenden = true;
    const Uitkomst u = Controleer(rd, g.modus, "20092021");
    const auto v = Vondsten(u, 1, 899);
    ASSERT_EQ(v.size(), g.modus == Modus::VoorAfdrukken ? 2u : 1u);  // rule 2 before printing
    EXPECT_EQ(v.back(), (Vondst{6, g.soort}));
    EXPECT_EQ(u.BlokkerendeFout, g.blokkerend);
    EXPECT_EQ(u.MagVerzenden, g.magVerzenden);
    EXPECT_EQ(MagVerzenden, g.magVerzenden);
    // The tax line only when nothing blocks.
    EXPECT_EQ(TekstVan(u, 0).empty(), g.blokkerend);
  }
}

TEST(Modi, FoutBuitenModus2LaatVerzendenStaan) {
  ReturnData& rd = checksfixture::schoneAangifte();
  rd.AangifteTellers.set(Teller::LeeftijdOverledene, 125);  // rule 8, always 9
  MagVerzenden = true;
  const Uitkomst u = Controleer(rd, Modus::OpVerzoek, "20092021");
  EXPECT_EQ(Vondsten(u, 1, 899), (std::vector<Vondst>{{8, 9}}));
  EXPECT_TRUE(u.BlokkerendeFout);
  EXPECT_TRUE(BlokkerendeFout);
  EXPECT_TRUE(u.MagVerzenden);
  EXPECT_TRUE(MagVerzenden);
  EXPECT_EQ(u.AantalWaarschuwingen, 1);
}

TEST(Toevoegen, KvEnBereik) {
  ReturnData& rd = checksfixture::schoneAangifte();
  TControle c(rd, Modus::VoorVerzenden, "20092021");
  c.ZetK();
  EXPECT_EQ(c.K(), 9);
  EXPECT_EQ(c.Kv(false), 9);
  EXPECT_EQ(c.Kv(true), 7);
  EXPECT_THROW(c.VoegWaarschuwingToe(5, 65536, "x", ""), platform::ERangeError);
  EXPECT_EQ(c.VoegWaarschuwingToe(5, 65535, "x", "").soort, 65535);
  TControle c0(rd, Modus::OpVerzoek, "20092021");
  c0.ZetK();
  EXPECT_EQ(c0.Kv(false), 8);
  EXPECT_EQ(c0.Kv(true), 7);
  EXPECT_EQ(c0.Voeg(6).soort, 8);
  EXPECT_EQ(c0.Voeg(6).link, "Personalia\\Overledene");
}

// An error inside a group ends that group only: one blocking finding 904,
// the later groups run, no tax line.
TEST(Groepen, FoutInEenGroepWordtEenBlokkerendeMelding) {
  ReturnData& rd = checksfixture::schoneAangifte();
  RecordView zoon = rd.Verkrijger(0, 1);
  zoon.set(TVerkrijgerRec::Ficties.at(13), 1000);
  for (std::size_t k = 1; k <= 2; ++k) {
    zoon.sub(TVerkrijgerRec::Elders, k).set(TEldersRec::Tax, 2000000000);
    zoon.sub(TVerkrijgerRec::Elders, k).set(TEldersRec::Landcode, "BEL");
  }
  rd.AangifteTellers.set(Teller::AantalVerkrijgers, 0);  // rule 67 in a later group
  const Uitkomst u = Controleer(rd, Modus::OpVerzoek, "20092021");
  const auto v = Vondsten(u, 0, 999);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0], (Vondst{904, 9}));
  EXPECT_EQ(v[1], (Vondst{67, 8}));
  EXPECT_EQ(u.meldingen[0].tekst.rfind("Controle van verzender en contactpersoon afgebroken: ", 0), 0u);
}

}  // namespace
}  // namespace checks

namespace checks {
namespace {

using namespace returndata;

// The partner's life expectancy from a table that is an estimate: 903 names
// the table; from a published table nothing is said.
TEST(Levenstabel, VoorlopigeTabelGeeft903) {
  int voorlopig = 0;
  for (const char* code : {"", "b", "q", "p", "c", "a"}) {
    SCOPED_TRACE(code);
    ReturnData& rd = checksfixture::schoneAangifte();
    rd.AangifteKeuzes.set(Keuze::LevensverwachtingCode, code);
    HerberekenAangifte();
    const Uitkomst u = Controleer(rd, Modus::OpVerzoek, "20092021");
    const std::vector<Vondst> v = Vondsten(u, 903, 903);
    if (LevenstabelGepubliceerd(code, 2021)) {
      EXPECT_TRUE(v.empty());
      continue;
    }
    ++voorlopig;
    ASSERT_EQ(v, (std::vector<Vondst>{{903, 8}}));
    EXPECT_EQ(TekstVan(u, 903), "Levensverwachting uit een voorlopige tabel (" + BronLevensverwachting(code, 2021) +
                                    "): uitkomsten niet gebruiken voor de aangifte.");
  }
  if (voorlopig == 0) GTEST_SKIP() << "every 2021 table is a published one";
}

}  // namespace
}  // namespace checks
