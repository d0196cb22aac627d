// The recalculation's complete results on a set of whole returns, held
// against a recorded listing (data/recalculation/uitkomsten.txt). The listing
// was written by this test on the recalculation as it stood before its
// speed work (see the file's head), so any change of a euro, a rounding, a
// byte of an acquirer's record or a warning shows here with the fields that
// moved. The hand-calculated figures are in recalculation_test.cpp; this
// test guards that work on the computation's speed changes no result.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "recalc_fixtures.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/recalcwarnings.h"
#include "returndata/records/returnfile.h"
#include "verkrijgersectie.h"

using namespace returndata;
using namespace recalcfix;

namespace {

namespace S = TBedrijfsopvolgingRec;
namespace Z = TOnroerendeZaakRec;

std::uint64_t Fnv(const std::uint8_t* p, std::size_t n, std::uint64_t h = 1469598103934665603ULL) {
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ULL;
  }
  return h;
}

std::string Hex(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// The acquirer's figures listed by name; the rest of its record is in the
// record's checksum.
struct Veld {
  const char* naam;
  I32 veld;
};
const Veld kVelden[] = {
    {"waarde", V::clWaardeTotVerk2},
    {"primair", V::clPrimRecht},
    {"saldo-primair", V::SaldoMinPrimairRecht},
    {"naar-anderen", V::ClLegatenNaarAnderen},
    {"landgoed", V::LandgoedVrij},
    {"vrij-onderneming", V::ClVrijONdern},
    {"latentie", V::Latentie},
    {"verkrijging", V::Verkrijging},
    {"belastbaar", V::Belastbaar},
    {"zonder-vrijstelling", V::BelastingZonderVrijstelling},
    {"met-vrijstelling", V::BelastingMetVrijstelling},
    {"primair-belasting", V::PrimairRechtBelasting},
    {"na-verrekening", V::TweetrapsNaVerrekening},
    {"eigen-deel", V::EigenDeelBelasting},
    {"verschuldigd", V::Verschuldigd},
};

// Everything one recalculation leaves, one line per fact.
std::string Uitkomsten() {
  ReturnData& rd = aangifte();
  // The whole file image (blocks, tables, lines) with every acquirer slot,
  // as files held them before the records that hold only computed values
  // were left out; first, as the writer sets three counters. Then the size
  // of the file as it is written.
  const std::string opgeslagen = AangifteNaarBytes(rd);
  const std::string bytes = verkrijgersectie::MetAlleSlots(opgeslagen, rd);
  std::ostringstream s;
  s << "bestand " << bytes.size() << " #"
    << Hex(Fnv(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) << "\n";
  s << "opgeslagen " << opgeslagen.size() << " verkrijgers " << verkrijgersectie::Records(opgeslagen).size()
    << "\n";
  s << "geldig " << HerberekeningGeldig() << "\n";
  s << "rondes " << HerberekeningsRondes() << "\n";
  for (const std::string& w : HerberekeningWaarschuwingen()) s << "waarschuwing " << w << "\n";
  for (int k = 0; k < 400; ++k)
    if (rd.AangifteTellers.get(k) != 0) s << "T" << k << " " << rd.AangifteTellers.get(k) << "\n";
  for (int k = 0; k < 201; ++k) {
    const std::uint8_t* p = rd.AangifteBedragen.ptr(k);
    bool nul = true;
    for (int i = 0; i < 10; ++i) nul = nul && p[i] == 0;
    if (nul) continue;
    s << "B" << k << " ";
    for (int i = 9; i >= 0; --i) {
      char b[3];
      std::snprintf(b, sizeof b, "%02x", p[i]);
      s << b;
    }
    s << "\n";
  }
  for (int k = 1; k <= 16; ++k)
    if (FictieveTotalen[k] != 0 || rd.FictiesPartner.get(k) != 0)
      s << "F" << k << " " << FictieveTotalen[k] << " " << rd.FictiesPartner.get(k) << "\n";
  // Named records and records with a figure one line each; the others
  // (blank records still get their computed fields) share one checksum.
  std::uint64_t overige = Fnv(nullptr, 0);
  int aantalOverige = 0;
  for (int g = 0; g < VerkrijgerTabelBlok::kLijsten; ++g)
    for (int n = 0; n < VerkrijgerTabelBlok::kNummers; ++n) {
      ConstRecordView r = rd.Verkrijger(g, n);
      std::string regel;
      for (const Veld& v : kVelden)
        if (r.get(v.veld) != 0) regel += " " + std::string(v.naam) + "=" + std::to_string(r.get(v.veld));
      if (regel.empty() && r.get(V::Naam).empty()) {
        overige = Fnv(r.data(), r.size(), overige);
        ++aantalOverige;
        continue;
      }
      s << "A" << g << "." << n << regel << " #" << Hex(Fnv(r.data(), r.size())) << "\n";
    }
  s << "A-overige " << aantalOverige << " #" << Hex(overige) << "\n";
  return s.str();
}

// The maximal return with the inputs that its acquirers leave empty filled
// for some of them: business shares (with and without the exemption, kept
// back, a share of only a latent-tax correction, a negative one), country
// estates, foreign tax, the deferral for the dwelling, insurance, transfer
// tax, gifts within 180 days and a second-list partner with a share.
void MaximaalMetAandelen() {
  MaximaleAangifte();
  ReturnData& rd = aangifte();
  for (int k = 1; k <= 4; ++k) {
    RecordView oz = rd.OnroerendeZaakTabel.entry(k);
    oz.set(Z::ErgTypeOnroer, "3");
    oz.set(Z::ErgLandgoederen, k == 4 ? "2" : "1");
    oz.set(Z::LandgoedRij1a, 80000 + k);
    oz.set(Z::LandgoedRij2a, 3001);
    oz.set(Z::ErgLandgoedOpengesteld, k % 2 ? "j" : "n");
  }
  for (int n = 1; n <= 199; ++n) {
    for (int g = 0; g <= 1; ++g) {
      RecordView r = rd.Verkrijger(g, n);
      if ((n + g) % 4 == 0) {
        RecordView l = r.sub(V::Landgoederen, 1 + (n / 4) % 4);
        l.set(TLandgoedDeelRec::Teller, 1);
        l.set(TLandgoedDeelRec::Noemer, 3 + g);
      }
      if ((n + g) % 6 == 0) {
        const int k = 1 + (n / 6) % 13;
        RecordView a = r.sub(V::Bedrijfsopvolging, k);
        a.set(S::Verkregen, n == 42 ? -1000 : 5000 + 7 * n);
        if (n % 12 == 0) a.set(S::BelegdKwalificerend, 1000 + n);
        if (n % 18 == 0) a.set(S::TbsPanden, 300);
        a.set(S::VerzoektVrijstelling, n % 5 ? "j" : "n");
        a.set(S::Conserverend, n % 7 ? "n" : "j");
        if (n % 24 == 0) r.sub(V::Overnames, k).set(TOvernameRec::Betaald, 100 + n);
      }
      if (n % 10 == 5 && g == 0) r.sub(V::Bedrijfsopvolging, 1 + n % 10).set(S::CorrectieLatentie, 50 + n);
      if (n % 35 == 0 && g == 0) r.sub(V::Overnames, 3).set(TOvernameRec::Betaald, 77);
    }
    RecordView a = rd.Verkrijger(0, n);
    if (n % 9 == 0) {
      RecordView e = a.sub(V::Elders, 1);
      e.set(TEldersRec::Tax, 500 + n);
      e.set(TEldersRec::Teller, 1);
      e.set(TEldersRec::Noemer, 3);
    }
    if (n % 11 == 0) {
      a.set(V::UitstelBetaling, "j");
      a.set(V::KgUitstelWoning.at(1), 2000);
      a.set(V::KgUitstelWoning.at(3), 1000);
    }
    if (n % 8 == 0) a.sub(V::Uitkeringen, 2).set(TVerzekeringRec::Uitkering, 10000 + n);
    if (n % 13 == 0) {
      a.set(V::DatumOverdrachtsbelasting1, "01012020");
      a.set(V::Overdrachtsbelasting.at(1), 2000 + n);
    }
    if (n % 14 == 0) {
      a.set(V::SchenkingBedrag8c, 4000 + n);
      a.set(V::Schenkbelasting8c, 400);
    }
  }
}

struct Geval {
  const char* naam;
  void (*bouw)();
  bool keuzeverschil;  // the difference with and without marked legacies too
};

std::vector<Geval> Gevallen() {
  std::vector<Geval> g;
  for (const Scenario& sc : AlleScenarios()) g.push_back({sc.naam, sc.bouw, false});
  g.push_back({"marked legacy, difference", [] { LegaatVrijVanRecht("x"); }, true});
  g.push_back({"maximal return", [] { MaximaleAangifte(); }, false});
  g.push_back({"maximal return, difference", [] { MaximaleAangifte(); }, true});
  g.push_back({"maximal return with shares", [] { MaximaalMetAandelen(); }, false});
  return g;
}

// Each case's listing after a first call on the freshly built return.
std::string AlleUitkomsten() {
  std::string alles;
  for (const Geval& geval : Gevallen()) {
    geval.bouw();
    HerberekenAangifte();
    if (geval.keuzeverschil) BerekenKeuzeverschil();
    alles += "== " + std::string(geval.naam) + "\n" + Uitkomsten();
  }
  LegeAangifte();
  return alles;
}

std::vector<std::string> Regels(const std::string& tekst) {
  std::vector<std::string> r;
  std::istringstream in(tekst);
  for (std::string regel; std::getline(in, regel);)
    if (!regel.empty() && regel[0] != '#') r.push_back(regel);
  return r;
}

TEST(HerberekeningUitkomsten, EveryResultAsRecorded) {
  const auto pad = std::filesystem::path(BOEDIX_TEST_DATA_DIR) / "recalculation" / "uitkomsten.txt";
  std::ifstream in(pad, std::ios::binary);
  ASSERT_TRUE(in) << pad;
  std::stringstream opgeslagen;
  opgeslagen << in.rdbuf();

  const std::string nu = AlleUitkomsten();
  const std::vector<std::string> verwacht = Regels(opgeslagen.str());
  const std::vector<std::string> gekregen = Regels(nu);
  if (verwacht != gekregen) {
    // The listing of this run, for a line-by-line comparison.
    const auto uit = std::filesystem::path(::testing::TempDir()) / "uitkomsten.nu.txt";
    std::ofstream(uit, std::ios::binary) << nu;
    ADD_FAILURE() << "results differ from " << pad << "; this run's listing: " << uit;
    std::string sectie;
    int getoond = 0;
    for (std::size_t i = 0; i < std::max(verwacht.size(), gekregen.size()) && getoond < 20; ++i) {
      const std::string v = i < verwacht.size() ? verwacht[i] : "(none)";
      const std::string k = i < gekregen.size() ? gekregen[i] : "(none)";
      if (v.rfind("== ", 0) == 0) sectie = v;
      if (v != k) {
        ADD_FAILURE() << sectie << "\n  expected: " << v << "\n  actual:   " << k;
        ++getoond;
      }
    }
  }
}

// The maximal returns give the same listing on a second call (which runs
// the same passes from the same cleared start) and after a call on another
// return in between.
TEST(HerberekeningUitkomsten, MaximalReturnDoesNotDependOnEarlierCalls) {
  auto zonderRondes = [](std::string t) {
    const std::size_t i = t.find("rondes ");
    return t.erase(i, t.find('\n', i) - i);
  };
  for (void (*bouw)() : {&MaximaleAangifte, &MaximaalMetAandelen}) {
    bouw();
    HerberekenAangifte();
    const std::string eerst = Uitkomsten();
    const int rondes = HerberekeningsRondes();
    HerberekenAangifte();
    EXPECT_EQ(HerberekeningsRondes(), rondes);
    EXPECT_EQ(zonderRondes(Uitkomsten()), zonderRondes(eerst));
    LegaatVrijVanRecht();
    HerberekenAangifte();
    bouw();
    HerberekenAangifte();
    EXPECT_EQ(Uitkomsten(), eerst);
  }
  LegeAangifte();
}

}  // namespace
