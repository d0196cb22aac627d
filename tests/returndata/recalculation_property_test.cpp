// Properties of the recalculation over a few hundred returns drawn from
// seeds (random_returns.h): one answer whatever ran before, no instability
// warning, each heir taxed by the tariff, more estate never less tax, and
// the recalculation's own error as the only way out. A failure names the
// seed; Bouw(seed) rebuilds that return.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <exception>
#include <string>
#include <vector>

#include "random_returns.h"
#include "recalc_fixtures.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/optimisation.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/recalcwarnings.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/returnfile.h"

namespace herberekeningeigenschappen {
using namespace returndata;

namespace {

namespace V = TVerkrijgerRec;

constexpr std::uint64_t kEersteZaad = 20210615;
constexpr int kAantalAangiften = 300;

std::int32_t T(int k) { return aangifte().AangifteTellers.get(k); }

// A checksum of a stretch of memory, eight bytes at a time.
std::uint64_t Som(const std::uint8_t* p, std::size_t n) {
  std::uint64_t h = 1469598103934665603ULL ^ n;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0x100000001B3ULL;
    h ^= h >> 29;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ULL;
  return h;
}

// What one call left: a checksum of every part of the return in memory
// (the blocks the file holds, each acquirer record, the specificatieregels)
// plus the totals kept beside it. The file writer itself is too slow to run
// a few thousand times.
struct Stand {
  bool geldig = false;
  std::vector<std::pair<std::string, std::uint64_t>> delen;
  std::vector<std::int32_t> ficties;
  std::vector<std::string> waarschuwingen;
  bool operator==(const Stand& o) const {
    return geldig == o.geldig && delen == o.delen && ficties == o.ficties && waarschuwingen == o.waarschuwingen;
  }
};

Stand Neem() {
  const ReturnData& rd = aangifte();
  Stand s;
  s.geldig = HerberekeningGeldig();
  auto deel = [&s](std::string naam, const std::uint8_t* p, std::size_t n) { s.delen.emplace_back(std::move(naam), Som(p, n)); };
  deel("AangifteTeksten", rd.AangifteTeksten.data(), rd.AangifteTeksten.size());
  deel("AangifteTekstRegels", rd.AangifteTekstRegels.data(), rd.AangifteTekstRegels.size());
  deel("AangifteKeuzes", rd.AangifteKeuzes.data(), rd.AangifteKeuzes.size());
  deel("RubriekTotalen", rd.RubriekTotalen.data(), rd.RubriekTotalen.size());
  deel("AangifteTellers", rd.AangifteTellers.data(), rd.AangifteTellers.size());
  deel("AangifteBedragen", rd.AangifteBedragen.data(), rd.AangifteBedragen.size());
  deel("OndernemingTabel", rd.OndernemingTabel.data(), rd.OndernemingTabel.size());
  for (const ConstBlockRef& blok : rd.Sectie9Blokken()) deel(blok.name, blok.data, blok.size);
  for (int g = 0; g < VerkrijgerTabelBlok::kLijsten; ++g)
    for (int n = 0; n < VerkrijgerTabelBlok::kNummers; ++n) {
      ConstRecordView r = rd.Verkrijger(g, n);
      deel("verkrijger " + std::to_string(g) + "." + std::to_string(n), r.data(), r.size());
    }
  for (int i = 1; i <= SpecificatieRegelsBlok::kCapaciteit; ++i) {
    ConstRecordView r = rd.SpecificatieRegels.regel(i);
    deel("specificatieregel " + std::to_string(i), r.data(), r.size());
  }
  for (int k = 1; k <= 16; ++k) s.ficties.push_back(FictieveTotalen[k]);
  s.waarschuwingen = HerberekeningWaarschuwingen();
  return s;
}

// Runs f (a recalculation or a search); only EHerberekeningFout may leave it,
// and HerberekeningGeldig() is false exactly when it did.
template <class F>
Stand Reken(F&& f) {
  bool fout = false;
  try {
    f();
  } catch (const EHerberekeningFout&) {
    fout = true;
  } catch (const std::exception& e) {
    ADD_FAILURE() << "another error left the recalculation: " << e.what();
    fout = true;
  } catch (...) {
    ADD_FAILURE() << "an unknown error left the recalculation";
    fout = true;
  }
  EXPECT_EQ(HerberekeningGeldig(), !fout);
  return Neem();
}

Stand Herbereken() { return Reken([] { HerberekenAangifte(); }); }

bool WaarschuwtInstabiel(const Stand& s) {
  for (const std::string& w : s.waarschuwingen)
    if (w.find("niet stabiel") != std::string::npos) return true;
  return false;
}

// The first part where two states differ, for the message.
std::string EersteVerschil(const Stand& a, const Stand& b) {
  for (std::size_t i = 0; i < a.delen.size() && i < b.delen.size(); ++i)
    if (a.delen[i] != b.delen[i]) return a.delen[i].first;
  if (a.ficties != b.ficties) return "fictitious totals";
  if (a.waarschuwingen != b.waarschuwingen) return "warnings";
  return "validity";
}

void ElkeErfgenaamNaarHetTarief(int erfgenamen) {
  const ReturnData& rd = aangifte();
  for (int n = 1; n <= erfgenamen; ++n) {
    ConstRecordView a = rd.Verkrijger(0, n);
    const TErfbelasting t = BerekenErfbelasting(a.get(V::Tariefgroep), a.get(V::clBelVlgsTabel));
    EXPECT_EQ(a.get(V::BelastingMetVrijstelling), t.belasting) << "heir " << n;
  }
}

TEST(HerberekeningEigenschappen, OneAnswerWhateverRanBefore) {
  int fouten = 0;
  for (int i = 0; i < kAantalAangiften; ++i) {
    const willekeurig::Beschrijving b = willekeurig::Bouw(kEersteZaad + i);
    SCOPED_TRACE(b.tekst);
    willekeurig::Trekking t(~(kEersteZaad + i));

    const Stand eerst = Herbereken();
    EXPECT_FALSE(WaarschuwtInstabiel(eerst));
    for (int keer = 2; keer <= 3; ++keer) {
      const Stand nu = Herbereken();
      EXPECT_TRUE(nu == eerst) << "call " << keer << " changed " << EersteVerschil(eerst, nu);
    }
    if (!eerst.geldig) {
      ++fouten;
      continue;
    }
    ElkeErfgenaamNaarHetTarief(b.erfgenamen);

    // More estate never gives less tax; and after the detour, the original
    // return gives its original answer again.
    const int regel = b.regels[static_cast<std::size_t>(t.Tussen(0, static_cast<std::int64_t>(b.regels.size()) - 1))];
    RecordView r = aangifte().SpecificatieRegels.regel(regel);
    const std::int32_t oud = r.get(TSpecRegelRec::Bedrag);
    const std::int32_t belasting = aangifte().AangifteTellers.get(Teller::Belasting);
    const std::int64_t hoger = std::min<std::int64_t>(willekeurig::kVeldMaximum, oud + t.Tussen(1, 250000));
    r.set(TSpecRegelRec::Bedrag, static_cast<std::int32_t>(hoger));
    const Stand meer = Herbereken();
    if (meer.geldig) {
      EXPECT_GE(aangifte().AangifteTellers.get(Teller::Belasting), belasting) << "line " << regel << " raised to " << hoger;
    }
    EXPECT_FALSE(WaarschuwtInstabiel(meer)) << "line " << regel << " raised to " << hoger;
    r.set(TSpecRegelRec::Bedrag, oud);
    const Stand terug = Herbereken();
    EXPECT_TRUE(terug == eerst) << "after a detour: " << EersteVerschil(eerst, terug);
  }
  // The draws reach the error path too, but not mostly.
  EXPECT_GT(fouten, 0);
  EXPECT_LT(fouten, kAantalAangiften / 4);
  recalcfix::LegeAangifte();
}

// Drawn returns on which the driver once gave another answer on the next
// call or after a detour, kept by name: a seed rebuilds the same return
// everywhere.
TEST(HerberekeningEigenschappen, NamedReturnsThatOnceFlipped) {
  struct Geval {
    std::uint64_t zaad;
    const char* waarom;
  };
  const Geval gevallen[] = {
      {20210754, "estate far below its legacies: the passes settle slowly (9 of them)"},
      {20210690, "estate below its legacies"},
      {20210823, "partner with a will, estate below its legacies"},
      {20210716, "statutory division with ten children, estate below its legacies"},
      {20210714, "statutory division with ten children"},
  };
  for (const Geval& g : gevallen) {
    const willekeurig::Beschrijving b = willekeurig::Bouw(g.zaad);
    SCOPED_TRACE(b.tekst + ": " + g.waarom);
    const Stand eerst = Herbereken();
    ASSERT_TRUE(eerst.geldig);
    EXPECT_FALSE(WaarschuwtInstabiel(eerst));
    for (int keer = 2; keer <= 3; ++keer) {
      const Stand nu = Herbereken();
      EXPECT_TRUE(nu == eerst) << "call " << keer << " changed " << EersteVerschil(eerst, nu);
    }
  }
  recalcfix::LegeAangifte();
}

// The two searches on the partner's legacy table end, like a plain call, on
// one answer: a recalculation after them changes nothing, and the same
// search again gives the same bytes.
TEST(HerberekeningEigenschappen, SearchesEndOnOneAnswer) {
  struct Zoek {
    const char* naam;
    void (*instellen)();
    void (*zoeken)();
  };
  const Zoek zoekingen[] = {
      {"fill-up, exemption", [] { aangifte().AangifteKeuzes.set(Keuze::AfvullegaatOptimalisatie, "v"); },
       &BerekenAfvullegaat},
      {"fill-up, tariff", [] { aangifte().AangifteKeuzes.set(Keuze::AfvullegaatOptimalisatie, "t"); },
       &BerekenAfvullegaat},
      {"usufruct split, both", [] { aangifte().AangifteKeuzes.set(Keuze::VruchtgebruikOptimalisatie, "b"); },
       &VerdeelBelastingVruchtgebruik},
  };
  int partners = 0;
  for (int i = 0; i < kAantalAangiften && partners < 60; ++i) {
    const willekeurig::Beschrijving b = willekeurig::Bouw(kEersteZaad + i);
    if (!b.partner) continue;
    const Zoek& z = zoekingen[partners % 3];
    ++partners;
    SCOPED_TRACE(b.tekst + ", " + z.naam);
    z.instellen();
    if (!Herbereken().geldig) continue;
    const Stand gezocht = Reken(z.zoeken);
    if (!gezocht.geldig) continue;
    EXPECT_FALSE(WaarschuwtInstabiel(gezocht));
    const Stand daarna = Herbereken();
    EXPECT_TRUE(daarna.delen == gezocht.delen) << "a recalculation after the search changed " << EersteVerschil(gezocht, daarna);
    const Stand nogmaals = Reken(z.zoeken);
    EXPECT_TRUE(nogmaals.delen == gezocht.delen) << "the search again changed " << EersteVerschil(gezocht, nogmaals);
  }
  EXPECT_GE(partners, 30);
  recalcfix::LegeAangifte();
}

// Returns that once gave a different answer on every other call.
TEST(HerberekeningEigenschappen, RoundingCycleOfSevenHeirsEndsOnTheLowerBalance) {
  recalcfix::LegeAangifte();
  recalcfix::Bankrekening(1, 4029370);
  // Six children and a child with a disability (heir 6, who has the
  // tax-free legacy).
  for (int n = 1; n <= 7; ++n) recalcfix::Verkrijger(n, n == 6 ? "c" : "b", 1, 7);
  recalcfix::Legaat(aangifte().Verkrijger(0, 6), 1, 150727, "j");
  const Stand eerst = Herbereken();
  ASSERT_TRUE(eerst.geldig);
  EXPECT_TRUE(eerst.waarschuwingen.empty());
  // The passes go round between 3,848,883 / 29,760 and 3,848,884 / 29,759;
  // the call ends on the lower balance, where the seven shares of 549,840
  // stay 3 below it.
  EXPECT_EQ(T(82), 3848883);
  EXPECT_EQ(T(83), 29760);
  EXPECT_EQ(T(86), 3);
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(aangifte().Verkrijger(0, n).get(V::clWaardeTotVerk2), 549840) << n;
  for (int keer = 2; keer <= 4; ++keer) {
    const Stand nu = Herbereken();
    EXPECT_TRUE(nu == eerst) << "call " << keer << " changed " << EersteVerschil(eerst, nu);
  }
}

}  // namespace
}  // namespace herberekeningeigenschappen
