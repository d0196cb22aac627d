// The occurrence limits of the electronic return: a return over a limit is
// never queued, and the user reads which section holds too many entries.
#include "xbrl/return2021/berichtlimieten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "erven2021_fixture.h"
#include "platform/codec1252.h"
#include "tests/xbrl/tvmwereld.h"
#include "xbrl/engine/dictionary.h"
#include "xbrl/return2021/verzendbestand.h"

using namespace returndata;
using namespace erven2021fixture;

namespace {

// ---------------------------------------------------------------------------
// The count itself, on trees made through the dictionary's cursor.

struct Nest {
  unsigned tuple;
  std::vector<unsigned> ouders;  // enclosing tuples, outermost first
  unsigned item;                 // an item inside the tuple
};

class TelBoom : public ::testing::TestWithParam<Nest> {};

void MaakBoom(TErven_Custom& dict, const Nest& n, std::size_t aantal, int ouderExemplaren) {
  for (int e = 0; e < ouderExemplaren; ++e) {
    for (unsigned o : n.ouders) dict.PushNode(o, "");
    // The first enclosing entry holds one fewer than the others.
    const std::size_t hier = e == 0 && ouderExemplaren > 1 ? aantal - 1 : aantal;
    for (std::size_t i = 0; i < hier; ++i) {
      dict.PushNode(n.tuple, "");
      dict.AddFact(n.item, "x" + std::to_string(i));
      dict.PullNode(n.tuple);
    }
    for (auto it = n.ouders.rbegin(); it != n.ouders.rend(); ++it) dict.PullNode(*it);
  }
}

TEST_P(TelBoom, OpDeGrensNietEnEenErbovenWel) {
  const Nest n = GetParam();
  const unsigned limiet = ErvenConcept(n.tuple).MaxOccurs;
  ASSERT_GT(limiet, 1u);
  {
    TErven_Custom dict;
    MaakBoom(dict, n, limiet, n.ouders.empty() ? 1 : 2);
    EXPECT_TRUE(FindOccursExcess(*dict.FactTree()).empty());
  }
  TErven_Custom dict;
  MaakBoom(dict, n, limiet + 1, n.ouders.empty() ? 1 : 2);
  const auto gevonden = FindOccursExcess(*dict.FactTree());
  ASSERT_EQ(gevonden.size(), 1u);
  EXPECT_EQ(gevonden[0].Id, n.tuple);
  EXPECT_EQ(gevonden[0].Count, limiet + 1);
  EXPECT_EQ(gevonden[0].MaxOccurs, limiet);
  EXPECT_EQ(gevonden[0].ParentId, n.ouders.empty() ? 0u : n.ouders.back());
}

INSTANTIATE_TEST_SUITE_P(
    Tuples, TelBoom,
    ::testing::Values(Nest{16501, {}, 16502},                // acquirers with a return (99)
                      Nest{16408, {}, 16409},                // life insurances (99)
                      Nest{16202, {16185}, 16209},           // applicants within one business (40)
                      Nest{16199, {16185}, 16201},           // provided buildings within one business (20)
                      Nest{16526, {16501}, 16527},           // legacies within one acquirer (25)
                      Nest{16141, {16121}, 16142}));         // inhabitants within one house (10)

// Limits exceeded at the top level and inside, each section found once, in
// the order the sections first exceed their limit.
TEST(Overschrijdingen, BovenaanEnBinnenInDocumentvolgorde) {
  TErven_Custom dict;
  const auto tuple = [&](unsigned id, unsigned item, const std::function<void()>& binnen = nullptr) {
    dict.PushNode(id, "");
    dict.AddFact(item, "x");
    if (binnen) binnen();
    dict.PullNode(id);
  };
  dict.AddFact(16001, "A.");  // a single fact at the top level
  for (int i = 0; i < 60; ++i) tuple(16408, 16409);
  for (int v = 0; v < 100; ++v)
    tuple(16501, 16502, [&] {
      // Legacies within one acquirer (25): over it in two acquirers.
      const int legaten = v == 3 ? 27 : v == 70 ? 26 : 2;
      for (int l = 0; l < legaten; ++l) tuple(16526, 16527);
    });
  for (int i = 0; i < 40; ++i) tuple(16408, 16409);
  EXPECT_EQ(FindOccursExcess(*dict.FactTree()),
            (std::vector<TXOccursExcess>{{16408, 0, 100, 99}, {16501, 0, 100, 99}, {16526, 16501, 27, 25}}));
}

TEST(Limietwoorden, ElkeHerhaaldeTupleHeeftEigenWoorden) {
  for (const auto& r : ErvenConcepts()) {
    if (r.DataKind != 0 || r.MaxOccurs <= 1) continue;
    const std::string w = LimietSectie(r.Id);
    EXPECT_EQ(w.find("onderdelen"), std::string::npos) << r.Id << " " << r.Element;
  }
}

TEST(Limietwoorden, MeldingNoemtSectieAantalEnGrens) {
  EXPECT_EQ(LimietMelding({16501, 0, 102, 99}),
            "Er zijn 102 verkrijgers met een aangifte; het elektronische bericht staat er ten hoogste 99 toe.");
  EXPECT_EQ(LimietMelding({16202, 16185, 99, 40}),
            platform::W("Er zijn 99 verzoekers om bedrijfsopvolgingsfaciliteiten bij één onderneming; het "
                        "elektronische bericht staat er ten hoogste 40 toe."));
}

// ---------------------------------------------------------------------------
// Through the writer: the realistic return grown to each limit.

// A further acquirer in slot (g, i) with k insurances and pensions and a
// request for the succession facility of business 6, as asked.
struct Extra {
  int verzekeringen = 0;
  int pensioenen = 0;   // "p"
  int lijfrenten = 0;   // "l"
  bool bor = false;
};

void ZetVerkrijger(ReturnData& rd, int g, int i, const Extra& e) {
  RecordView v = rd.Verkrijger(g, i);
  const std::string nr = std::to_string(g * 1000 + i);
  ZetPersoon(v.sub(TVerkrijgerRec::Persoon), "V.", "", "500000001", "01011970", "Verkrijger " + nr);
  v.set(TVerkrijgerRec::Categorie, "c");
  v.set(TVerkrijgerRec::Verkrijging, 1000);
  v.set(TVerkrijgerRec::ErfdeelTeller, 1);
  v.set(TVerkrijgerRec::ErfdeelNoemer, 400);
  for (int k = 1; k <= e.verzekeringen; ++k) {
    RecordView u = v.sub(TVerkrijgerRec::Uitkeringen, static_cast<std::size_t>(k));
    u.set(TVerzekeringRec::Instantie, "Verzekeraar");
    u.set(TVerzekeringRec::Polisnummer, "POL-" + nr + "-" + std::to_string(k));
    u.set(TVerzekeringRec::Uitkering, 1000 * k);
  }
  int k = 1;
  for (int n = 0; n < e.pensioenen + e.lijfrenten; ++n, ++k) {
    RecordView p = v.sub(TVerkrijgerRec::Pensioenen, static_cast<std::size_t>(k));
    p.set(TVerkrijgerRec::Pensioen::Polisnummer, "PEN-" + nr + "-" + std::to_string(k));
    p.set(TVerkrijgerRec::Pensioen::BedragPerJaar, 500 * k);
    p.set(TVerkrijgerRec::Pensioen::Soort, n < e.pensioenen ? "p" : "l");
    p.set(TVerkrijgerRec::Pensioen::StartOp, "01042021");
  }
  if (e.bor) {
    RecordView f = v.sub(TVerkrijgerRec::Bedrijfsopvolging, 6);
    f.set(TBedrijfsopvolgingRec::Totaal, 100);
    f.set(TBedrijfsopvolgingRec::Verhouding1, 0.01L);
    f.set(TBedrijfsopvolgingRec::VerzoektVrijstelling, "j");
  }
}

// Free acquirer slots of the realistic return, in the order they are used.
std::pair<int, int> Slot(int n) { return n < 190 ? std::pair{0, 10 + n} : std::pair{1, 2 + (n - 190)}; }

struct Groei {
  const char* naam;
  unsigned tuple;
  unsigned limiet;
  int perVerkrijger;  // tuples each further acquirer adds
  Extra extra;
};

class Verzendlimiet : public ::testing::TestWithParam<Groei> {
 protected:
  void SetUp() override {
    PinKlokEnVersie();
    rd = RealistischeAangifte();
    FictieAanwezig[3] = true;  // annuities are written
  }
  void TearDown() override {
    StrTypes::LosVasteKlok();
    WisRekenresultaten();
  }
  std::size_t Tel(unsigned tuple) {
    TTermijn termijn;
    TXbrl_Erven erven(*rd);
    EXPECT_TRUE(erven.MaakVerzendbestand(nullptr, false, termijn));
    return MeesteBinnenEen(*erven.FeitenBoom(), tuple);
  }
  // Adds acquirers until the section holds exactly n tuples (the last one
  // may carry fewer).
  void GroeiTot(const Groei& g, std::size_t n) {
    std::size_t nu = Tel(g.tuple);
    ASSERT_LE(nu, n);
    while (nu < n) {
      Extra e = g.extra;
      const int nodig = static_cast<int>(std::min<std::size_t>(n - nu, static_cast<std::size_t>(g.perVerkrijger)));
      if (e.verzekeringen) e.verzekeringen = nodig;
      if (e.pensioenen) e.pensioenen = nodig;
      if (e.lijfrenten) e.lijfrenten = nodig;
      const auto [lijst, i] = Slot(gebruikt++);
      ZetVerkrijger(*rd, lijst, i, e);
      nu += static_cast<std::size_t>(nodig);
    }
    ASSERT_EQ(Tel(g.tuple), n);
  }

  TvmWereld w;
  std::unique_ptr<ReturnData> rd;
  int gebruikt = 0;
};

TEST_P(Verzendlimiet, OpDeGrensVerzondenEenErbovenGeweigerd) {
  TTermijn termijn;
  const Groei g = GetParam();
  ASSERT_EQ(ErvenConcept(g.tuple).MaxOccurs, g.limiet);
  GroeiTot(g, g.limiet);
  {
    std::vector<std::string> fouten;
    TXbrl_Erven erven(*rd);
    EXPECT_TRUE(erven.MaakVerzendbestand(&fouten, true, termijn)) << (fouten.empty() ? "" : fouten[0]);
    EXPECT_TRUE(erven.LimietMeldingen().empty());
  }
  GroeiTot(g, g.limiet + 1);
  const std::int32_t teller = rd->AangifteTellers.get(Teller::Berichtvolgnummer);
  const auto wachtrij = TvmWereld::Lees(w.data + "Status/Waiting.bpi");
  const auto verzonden = w.Bestanden("Verzenden/EDIfact");

  std::vector<std::string> fouten;
  TXbrl_Erven erven(*rd);
  EXPECT_FALSE(erven.MaakVerzendbestand(&fouten, true, termijn));
  const std::string verwacht = "Er zijn " + std::to_string(g.limiet + 1) + " " + LimietSectie(g.tuple) +
                               "; het elektronische bericht staat er ten hoogste " + std::to_string(g.limiet) +
                               " toe.";
  ASSERT_EQ(erven.LimietMeldingen(), std::vector<std::string>{verwacht});
  EXPECT_NE(std::find(fouten.begin(), fouten.end(), verwacht), fouten.end());
  // Nothing was queued or written, and the message number was not used.
  EXPECT_EQ(TvmWereld::Lees(w.data + "Status/Waiting.bpi"), wachtrij);
  EXPECT_EQ(w.Bestanden("Verzenden/EDIfact"), verzonden);
  EXPECT_EQ(rd->AangifteTellers.get(Teller::Berichtvolgnummer), teller);
}

INSTANTIATE_TEST_SUITE_P(
    Secties, Verzendlimiet,
    ::testing::Values(Groei{"verkrijgers", 16501, 99, 1, {}},
                      Groei{"levensverzekeringen", 16408, 99, 9, {9, 0, 0, false}},
                      Groei{"pensioenen", 16468, 99, 5, {0, 5, 0, false}},
                      Groei{"lijfrenten", 16101, 99, 5, {0, 0, 5, false}},
                      Groei{"verzoekers", 16202, 40, 1, {0, 0, 0, true}}),
    [](const auto& info) { return std::string(info.param.naam); });

TEST(Verzendlimieten, MaximaleAangifteNoemtElkeOverschredenSectie) {
  TTermijn termijn;
  PinKlokEnVersie();
  auto rd = MaximaleAangifte();
  TvmWereld w;
  std::vector<std::string> fouten;
  TXbrl_Erven erven(*rd);
  EXPECT_FALSE(erven.MaakVerzendbestand(&fouten, true, termijn));
  std::map<unsigned, std::size_t> verwacht = {
      {16501, 399}, {16408, 3583}, {16468, 1194}, {16101, 796}, {16202, 99}};
  for (const auto& [id, aantal] : verwacht) {
    const auto m = LimietMelding({id, 0, aantal, ErvenConcept(id).MaxOccurs});
    EXPECT_NE(std::find(erven.LimietMeldingen().begin(), erven.LimietMeldingen().end(), m),
              erven.LimietMeldingen().end())
        << m;
  }
  // Nothing was written, not even a temporary file: the sending area was
  // not touched at all.
  EXPECT_FALSE(std::filesystem::exists(w.data + "Verzenden"));
  EXPECT_FALSE(std::filesystem::exists(w.data + "Status"));
  StrTypes::LosVasteKlok();
  WisRekenresultaten();
}

}  // namespace
