// Feeds arbitrary bytes as an import file through the whole CSV import:
// decoding, lines, separator, split, preview, checks, plan and apply, for
// the personal-data and the estate-items columns. The first byte chooses
// the column set, the overwrite mode and how many rows the import takes. A
// refused plan must leave the return as it was; an applied one must leave
// the line count and the acquirer places within their bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "returndata/records/returndata.h"
#include "ui/screens/tools/csv/csvbezit.h"
#include "ui/screens/tools/csv/csvpersonalia.h"
#include "ui/screens/tools/csv/csvtekst.h"
#include "ui/screens/tools/csv/csvvoorbeeld.h"

namespace {

// Mixes n bytes into the fingerprint h, eight at a time. Left out of the
// coverage and address checks: a byte loop under them over the 5.5 MB an
// import could write took most of the run's time. (The replay built with
// g++ has no coverage to leave.)
#ifdef __clang__
__attribute__((no_sanitize("address", "coverage")))
#else
__attribute__((no_sanitize("address")))
#endif
void Voeg(std::uint64_t& h, const std::uint8_t* p, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 1099511628211ull;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
}

// A cheap fingerprint of what an import could write.
std::uint64_t Som(const returndata::ReturnData& rd) {
  std::uint64_t h = 1469598103934665603ull;
  for (const auto& b : rd.Sectie9Blokken()) Voeg(h, b.data, b.size);
  for (int g = 0; g < 2; ++g)
    for (int n = 0; n < 200; ++n) Voeg(h, rd.Verkrijger(g, n).data(), rd.Verkrijger(g, n).size());
  Voeg(h, rd.SpecificatieRegels.regel(1).data(), 186u * 1000u);
  Voeg(h, reinterpret_cast<const std::uint8_t*>(&rd.AantalSpecificatieregels), sizeof rd.AantalSpecificatieregels);
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t keuze = data[0];
  const bool bezit = keuze & 1;
  const bool overschrijven = keuze & 2;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const csvimport::TBestandTekst t = csvimport::DecodeerBestand(bytes, "fuzz.csv");
  if (!t.ok) {
    if (t.melding.empty()) std::abort();
    return 0;
  }
  const auto regels = csvimport::Regels(t.utf8);
  for (const auto& r : regels)
    if (r.tekst.empty() || r.nummer < 1) std::abort();
  const char sep = csvimport::BepaalScheidingsteken(t.utf8);
  auto u = csvimport::LeesInLijst(regels, sep, bezit ? csvimport::BezitKolommen() : csvimport::PersonaliaKolommen(),
                                  bezit ? csvimport::BezitVerwacht() : csvimport::PersonaliaVerwacht());
  csvimport::TVoorbeeld& v = u.voorbeeld;

  returndata::ReturnData& rd = returndata::aangifte();
  // Some state for the estate's community and the partner check.
  rd.AangifteTeksten.set(returndata::Tekst::Partnersituatie, (keuze & 4) ? "1" : "");
  const csvimport::TValidatie val =
      bezit ? csvimport::ValideerBezit(v) : csvimport::ValideerPersonalia(v, (keuze & 4) ? "1" : "");
  if (!val.ok) {
    if (val.melding.empty() && val.aantalFouten == 0) std::abort();
    rd.AangifteTeksten.set(returndata::Tekst::Partnersituatie, "");
    return 0;
  }
  const std::size_t n = (keuze & 8) ? std::min<std::size_t>(v.rijen.size(), 199) : v.rijen.size();
  const std::uint64_t voor = Som(rd);
  const csvimport::TPlan plan = bezit ? csvimport::MaakPlanBezit(v, n, overschrijven, rd)
                                      : csvimport::MaakPlanPersonalia(v, n, rd);
  if (!plan.ok) {
    if (plan.weigering.empty() || Som(rd) != voor) std::abort();
  } else {
    if (Som(rd) != voor) std::abort();  // planning writes nothing
    csvimport::PasToe(plan, rd);
    if (rd.AantalSpecificatieregels < 1 || rd.AantalSpecificatieregels > 1001) std::abort();
    if (rd.Verkrijger(0, 0).get(returndata::TVerkrijgerRec::Naam) != "") std::abort();
  }
  // A fresh return for the next input.
  returndata::WisAangifte();
  returndata::WisSpecificatieregels();
  return 0;
}
