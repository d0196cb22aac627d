// The CSV import: 199 acquirer rows of all 20 columns read, checked and
// planned (goal: at most 20 ms), and a 4 MiB file cut into lines and split
// (goal: at most 300 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "returndata/records/returndata.h"
#include "ui/screens/tools/csv/csvpersonalia.h"
#include "ui/screens/tools/csv/csvtekst.h"
#include "ui/screens/tools/csv/csvvoorbeeld.h"

namespace {

// Times the two halves of the CSV import's work on texts made in memory. The first benchmark takes
// rows of persons through reading, validation and planning against an emptied return, without
// carrying the plan out. The second decodes a text of the greatest allowed size, cuts it into
// lines and splits those into fields.
std::string Personalia199() {
  std::string t;
  const auto& kolommen = csvimport::PersonaliaKolommen();
  for (std::size_t k = 0; k < kolommen.size(); ++k) t += (k ? ";" : "") + kolommen[k];
  t += "\n";
  // Shares of 1/199 over 199 rows add up to exactly one. The quoted semicolon belongs to its
  // field, which keeps the row at 20 fields, the last one empty.
  for (int i = 0; i < 199; ++i)
    t += "kind;111222333;A.B.;van;Jansen" + std::to_string(i) +
         ";01011970;vrouw;Dorpsstraat;12;a;1234AB;Utrecht;NL;1/199;;;\"Schilderij; olieverf\";1250,50;j;\n";
  return t;
}

void BM_PersonaliaLezenValiderenPlannen(benchmark::State& state) {
  const std::string tekst = Personalia199();
  returndata::ReturnData& rd = returndata::aangifte();
  returndata::WisAangifte();
  for (auto _ : state) {
    auto u = csvimport::LeesInLijst(csvimport::Regels(tekst), csvimport::BepaalScheidingsteken(tekst),
                                    csvimport::PersonaliaKolommen(), csvimport::PersonaliaVerwacht());
    const auto val = csvimport::ValideerPersonalia(u.voorbeeld, "");
    if (!val.ok) state.SkipWithError("the rows did not pass");
    const auto plan = csvimport::MaakPlanPersonalia(u.voorbeeld, u.voorbeeld.rijen.size(), rd);
    if (!plan.ok) state.SkipWithError(plan.weigering.c_str());
    benchmark::DoNotOptimize(plan.schrijven.data());
  }
}
BENCHMARK(BM_PersonaliaLezenValiderenPlannen)->Unit(benchmark::kMillisecond);

void BM_Splitsen4MiB(benchmark::State& state) {
  std::string tekst;
  // Ten fields when the quoted semicolon does not split. Only whole lines are added, up to the
  // import's size limit.
  const std::string regel = "340.00;\"NL01BANK0123456789; spaar\";1500;30;20;0;extra;kolom;met;tekst\r\n";
  while (tekst.size() + regel.size() <= csvimport::kMaxBestandGrootte) tekst += regel;
  for (auto _ : state) {
    const auto t = csvimport::DecodeerBestand(tekst, "groot.csv");
    std::size_t velden = 0;
    // The summed field count gives the splitting a result that is used.
    for (const auto& r : csvimport::Regels(t.utf8)) velden += csvimport::SplitsRegel(r.tekst, ';').velden.size();
    benchmark::DoNotOptimize(velden);
  }
}
BENCHMARK(BM_Splitsen4MiB)->Unit(benchmark::kMillisecond);

}  // namespace
