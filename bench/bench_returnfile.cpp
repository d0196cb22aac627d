// Saving and reading a maximal return: every acquirer slot, 1,000
// specificatieregels, every text at full length and all tables filled; and
// saving and reading the realistic return of the tests and an empty return,
// each recalculated as the program saves them (the file's size is in the
// counter "bytes").
//
// Measured on a shared machine of eight cores, medians of three: the
// realistic return was 5,537,996 bytes and 25.7 ms (8.1 ms of processor
// time) when every acquirer slot was written, and is 299,306 bytes and
// 15.3 ms (3.7 ms) with only the records that carry data or hold input; the
// empty return went from 5,536,944 bytes and 25.1 ms to 258,264 bytes and
// 16.7 ms. The maximal return, with every slot in use, stays at about 26 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "erven2021_fixture.h"
#include "recalc_fixtures.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/rubrics.h"

using namespace returndata;

namespace {

void vulMaximaal(ReturnData& d) {
  for (int k = 1; k <= 150; ++k) d.AangifteTeksten.set(k, std::string(40, static_cast<char>('a' + k % 26)));
  for (int b = 1; b <= 6; ++b)
    for (int r = 1; r <= 18; ++r) d.AangifteTekstRegels.set(b, r, std::string(79, 'r'));
  for (int k = 1; k <= 80; ++k) d.AangifteKeuzes.set(k, "j");
  for (int k = 0; k <= 200; ++k) d.AangifteBedragen.set(k, k * 0.5L);
  for (int n = 1; n <= 40; ++n) d.OndernemingTabel.entry(n).set(TOndernemingRec::KGPercONDbijBof, 0.25L);
  for (int g = 0; g <= 1; ++g)
    for (int n = 1; n <= 199; ++n) d.Verkrijger(g, n).set(TVerkrijgerRec::Naam, "Verkrijger " + std::to_string(n));
  // Every byte 0x81: any ten of them are a finite extended value.
  for (const BlockRef& b : d.Sectie9Blokken()) std::memset(b.data, 0x81, b.size);
  for (int i = 1; i <= 1000; ++i) {
    RecordView r = d.SpecificatieRegels.regel(i);
    r.set(TSpecRegelRec::InGebruik, 1);
    r.set(TSpecRegelRec::Rubriekcode, "340.00");
    r.set(TSpecRegelRec::Omschrijving, "NL00BANK0123456789");
    r.set(TSpecRegelRec::Bedrag, i);
  }
  d.AantalSpecificatieregels = 1001;
}

std::unique_ptr<ReturnData> maximaal() {
  auto d = ReturnData::create();
  vulMaximaal(*d);
  return d;
}

void BM_NaarBytes(benchmark::State& state) {
  auto d = maximaal();
  for (auto _ : state) {
    std::string b = AangifteNaarBytes(*d);
    benchmark::DoNotOptimize(b.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(AangifteNaarBytes(*d).size()));
}
BENCHMARK(BM_NaarBytes)->Unit(benchmark::kMillisecond);

void BM_UitBytes(benchmark::State& state) {
  auto d = maximaal();
  const std::string b = AangifteNaarBytes(*d);
  auto doel = ReturnData::create();
  for (auto _ : state) AangifteUitBytes(b, false, *doel);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(b.size()));
}
BENCHMARK(BM_UitBytes)->Unit(benchmark::kMillisecond);

// The whole save and read of the program's return through a file.
void BM_OpslaanEnLezen(benchmark::State& state) {
  char tmpl[] = "/tmp/boedix-bench-XXXXXX";
  const std::string map = ::mkdtemp(tmpl);
  vulMaximaal(aangifte());
  const std::string naam = map + "/maximaal";
  for (auto _ : state) {
    SchrijfAangiftebestand(naam, "");
    int status = 0;
    LeesAangiftebestand(naam, "", status);
  }
  std::filesystem::remove_all(map);
  WisAangifte();
  WisSpecificatieregels();
}
BENCHMARK(BM_OpslaanEnLezen)->Unit(benchmark::kMillisecond);

// The program's return, recalculated, saved and read back through a file.
void OpslaanEnLezenHerberekend(benchmark::State& state) {
  HerberekenAangifte();
  char tmpl[] = "/tmp/boedix-bench-XXXXXX";
  const std::string map = ::mkdtemp(tmpl);
  const std::string naam = map + "/aangifte";
  for (auto _ : state) {
    SchrijfAangiftebestand(naam, "");
    int status = 0;
    LeesAangiftebestand(naam, "", status);
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(naam + ".E21A"));
  std::filesystem::remove_all(map);
  WisAangifte();
  WisSpecificatieregels();
}

void BM_OpslaanEnLezenRealistisch(benchmark::State& state) {
  auto bron = erven2021fixture::RealistischeAangifte();
  WisAangifte();
  WisSpecificatieregels();
  KopieerOpgeslagenAangifte(*bron, aangifte());
  ZetTariefjaar(2021);
  OpslaanEnLezenHerberekend(state);
}
BENCHMARK(BM_OpslaanEnLezenRealistisch)->Unit(benchmark::kMillisecond);

void BM_OpslaanEnLezenLeeg(benchmark::State& state) {
  recalcfix::LegeAangifte();
  OpslaanEnLezenHerberekend(state);
}
BENCHMARK(BM_OpslaanEnLezenLeeg)->Unit(benchmark::kMillisecond);

}  // namespace
