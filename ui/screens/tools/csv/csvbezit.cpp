/*
 * Checks the rows of an estate import and turns them into one pending write of the complete line
 * table. ValideerBezit goes first: it normalises the rubric cells in place and collects errors per
 * row. MaakPlanBezit then parses the same cells again and builds the new table in a local buffer,
 * so a refused plan leaves the return as it was. TeImporterenRubrieken supplies the codes whose
 * existing lines are dropped when overwriting. Columns are looked up by BKolom in the result of
 * KolomIndex, so that enum and BezitKolommen must keep the same order.
 */
#include "ui/screens/tools/csv/csvbezit.h"

#include <algorithm>
#include <exception>

#include "foundation/texts.h"
#include "returndata/records/rubrics.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/tools/csv/csvwaarden.h"

namespace csvimport {

namespace {

namespace S = returndata::TSpecRegelRec;
using returndata::RecordView;

std::size_t K(BKolom k) { return static_cast<std::size_t>(k); }

constexpr int kRegels = returndata::SpecificatieRegelsBlok::kCapaciteit;

// The InGebruik flag is not looked at, so a line that is merely marked as in use still counts as
// empty.
bool Leeg(returndata::ConstRecordView r) {
  for (const std::string& t : {r.get(S::Letterkolom), r.get(S::Omschrijving), r.get(S::Kolom1Tekst),
                               r.get(S::Kolom2Tekst), r.get(S::Tekst1), r.get(S::Tekst2)})
    if (!StrTypes::Trim(t).empty()) return false;
  return r.get(S::Bedrag) == 0 && r.get(S::DeelAnderen) == 0 && r.get(S::IngevuldDeel) == 0 &&
         r.get(S::RestDeel) == 0;
}

// The result holds a reason and no writes; MaakPlanBezit sets ok only at its very end.
TPlan Weiger(std::string reden) {
  TPlan p;
  p.weigering = std::move(reden);
  return p;
}

}  // namespace

const std::vector<std::string>& BezitKolommen() {
  static const std::vector<std::string> k = {"rubriek", "omschrijving", "waarde", "deelsamen", "deelprive",
                                             "deelanderen"};
  return k;
}

const std::vector<std::string>& BezitVerwacht() {
  static const std::vector<std::string> k = {"rubriek", "omschrijving"};
  return k;
}

bool StandaardRubriek(const std::string& code) {
  static const char* const codes[] = {"330.00", "330.10", "330.20", "330.30", "340.00", "340.10"};
  return std::any_of(std::begin(codes), std::end(codes), [&](const char* c) { return code == c; });
}

bool BekendeRubriek(const std::string& code) {
  return StandaardRubriek(code) || code == "300.00" || code == "305.00" || code == "325.00";
}

TValidatie ValideerBezit(TVoorbeeld& v) {
  TValidatie u;
  if (v.rijen.empty()) {
    u.melding = "Geen data records gevonden";
    return u;
  }
  const std::vector<int> kol = KolomIndex(v, BezitKolommen());
  for (BKolom verplicht : {BKolom::rubriek, BKolom::omschrijving})
    if (kol[K(verplicht)] < 0) {
      u.melding = "Kan kolom \"" + BezitKolommen()[K(verplicht)] + "\" niet vinden";
      return u;
    }
  TFoutLijst fouten(v);
  for (std::size_t r = 0; r < v.rijen.size(); ++r) {
    TRij& rij = v.rijen[r];
    if (!rij.leesFout.empty()) fouten.Meld(r, rij.leesFout);
    for (std::size_t k = 0; k < kol.size(); ++k) {
      // A negative index means that the file lacks the column, and a short row can end before it.
      // Both are skipped without an error.
      if (kol[k] < 0 || static_cast<std::size_t>(kol[k]) >= rij.cellen.size()) continue;
      std::string& cel = rij.cellen[static_cast<std::size_t>(kol[k])];
      std::int32_t w = 0;
      std::string f;
      switch (static_cast<BKolom>(k)) {
        case BKolom::rubriek:
          cel = Klein(cel);
          if (!BekendeRubriek(StrTypes::TrimSpaties(cel))) {
            fouten.Meld(r, "Rubriek " + cel + " onbekend");
            // The mark keeps the code from matching StandaardRubriek, so MaakPlanBezit refuses a
            // file in which this row is among those imported.
            cel = "? " + cel;
          }
          break;
        case BKolom::waarde:
          // Only the error text matters here; the parsed value is dropped and MaakPlanBezit reads
          // the cell again.
          f = LeesBedrag(cel, w);
          break;
        case BKolom::deelsamen:
        case BKolom::deelprive:
        case BKolom::deelanderen:
          f = LeesGeheelGetal(BezitKolommen()[k], cel, w);
          break;
        default:
          break;
      }
      if (!f.empty()) fouten.Meld(r, f);
    }
  }
  return fouten.Uitslag();
}

bool HeeftGemeenschap(const returndata::ReturnData& rd) {
  const std::string s = rd.AangifteTeksten.get(returndata::Tekst::Partnersituatie);
  return (s == "1" || s == "2") && rd.AangifteKeuzes.get(returndata::Keuze::Huwelijksvoorwaarden) != "j";
}

bool SpecRegelLeeg(const returndata::ReturnData& rd, int n) { return Leeg(rd.SpecificatieRegels.regel(n)); }

std::vector<std::string> TeImporterenRubrieken(const TVoorbeeld& v, std::size_t n) {
  std::vector<std::string> codes;
  const int c = KolomIndex(v, BezitKolommen())[K(BKolom::rubriek)];
  if (c < 0) return codes;
  for (std::size_t r = 0; r < std::min(n, v.rijen.size()); ++r) {
    const TRij& rij = v.rijen[r];
    if (static_cast<std::size_t>(c) >= rij.cellen.size()) continue;
    const std::string code = StrTypes::TrimSpaties(rij.cellen[static_cast<std::size_t>(c)]);
    // Each code is kept once, in file order: rows 340.00, 330.10, 340.00 and 300.00 give 340.00
    // and 330.10.
    if (StandaardRubriek(code) && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  return codes;
}

TPlan MaakPlanBezit(const TVoorbeeld& v, std::size_t n, bool overschrijven, returndata::ReturnData& rd) {
  const std::vector<int> kol = KolomIndex(v, BezitKolommen());
  if (kol[K(BKolom::rubriek)] < 0) return Weiger("Kan kolom \"rubriek\" niet vinden");
  n = std::min(n, v.rijen.size());
  const bool gemeenschap = HeeftGemeenschap(rd);
  const std::vector<std::string> codes = TeImporterenRubrieken(v, n);

  // The whole line table as it will be: the lines kept (in their order),
  // then the new ones.
  const std::size_t regelGrootte = returndata::SpecificatieRegelsBlok::kRecordSize;
  // Zero-filled, so the lines that fall free at the end after a removal are blank.
  std::vector<std::uint8_t> tabel(regelGrootte * kRegels, 0);
  // This is the number of the first line not in use, not the number of lines: 1 means none in use
  // and kRegels + 1 means a full table. The clamp keeps the indexes below within the table.
  std::int32_t aantal = std::clamp<std::int32_t>(rd.AantalSpecificatieregels, 1, kRegels + 1);
  int volgende = 1;
  int verwijderd = 0;
  for (int i = 1; i <= kRegels; ++i) {
    returndata::ConstRecordView oud = rd.SpecificatieRegels.regel(i);
    const bool inGebruik = i < aantal;
    if (overschrijven && inGebruik &&
        std::find(codes.begin(), codes.end(), StrTypes::Trim(oud.get(S::Rubriekcode))) != codes.end()) {
      ++verwijderd;
      continue;
    }
    // The record is copied as raw bytes, so fields this code does not know are kept too. Lines
    // beyond the count are copied as well, because the write at the end replaces the whole table.
    std::copy_n(oud.data(), regelGrootte, tabel.data() + (volgende - 1) * regelGrootte);
    ++volgende;
  }
  aantal -= verwijderd;
  const auto regel = [&](int i) { return RecordView(tabel.data() + (i - 1) * regelGrootte, regelGrootte); };
  // A line at the count that already holds data is taken as a line in use.
  if (aantal <= kRegels && !Leeg(regel(aantal))) {
    regel(aantal).set(S::InGebruik, 1);
    ++aantal;
  }

  // The rows that become lines, counted before anything is written.
  std::size_t nieuw = 0;
  const int c0 = kol[K(BKolom::rubriek)];
  for (std::size_t r = 0; r < n; ++r) {
    const TRij& rij = v.rijen[r];
    if (static_cast<std::size_t>(c0) < rij.cellen.size() &&
        StandaardRubriek(StrTypes::TrimSpaties(rij.cellen[static_cast<std::size_t>(c0)])))
      ++nieuw;
  }
  const int plaats = std::max(0, kRegels + 1 - aantal);
  if (nieuw > static_cast<std::size_t>(plaats))
    return Weiger("Er is plaats voor nog " + std::to_string(plaats) + " specificatieregels; het bestand bevat er " +
                  std::to_string(nieuw) + ". Er is niets ge\xEFmporteerd.");

  TPlan plan;
  for (std::size_t r = 0; r < n; ++r) {
    const TRij& rij = v.rijen[r];
    // Returns null for a missing column or a short row; the matching field then keeps the blank
    // value that clear() gave it.
    const auto cel = [&](BKolom k) -> const std::string* {
      const int c = kol[K(k)];
      if (c < 0 || static_cast<std::size_t>(c) >= rij.cellen.size()) return nullptr;
      return &rij.cellen[static_cast<std::size_t>(c)];
    };
    const std::string code = cel(BKolom::rubriek) ? StrTypes::TrimSpaties(*cel(BKolom::rubriek)) : std::string();
    const std::string wr = "Regel " + std::to_string(rij.regel) + ": ";
    if (code == "300.00") {
      plan.opmerkingen.push_back(wr + "woning (300.00) gevonden; niet ge\xEFmporteerd, vul de woning in op het scherm Bezit");
      continue;
    }
    if (code == "305.00" || code == "325.00") {
      plan.opmerkingen.push_back(wr + "rubriek " + code + " wordt niet ge\xEFmporteerd");
      continue;
    }
    // A row without a rubric cell has an empty code and also ends here, which refuses the whole
    // import.
    if (!StandaardRubriek(code)) return Weiger(wr + "rubriek " + code + " onbekend");
    RecordView l = regel(aantal);
    // Removes leftovers from the copied line, such as a rubric code that Leeg does not look at.
    l.clear();
    l.set(S::Rubriekcode, code);
    std::string fout;
    std::int32_t w = 0;
    if (const std::string* c = cel(BKolom::omschrijving)) l.set(S::Omschrijving, *c);
    if (const std::string* c = cel(BKolom::waarde)) {
      if (!(fout = LeesBedrag(*c, w)).empty()) return Weiger(wr + fout);
      l.set(S::Bedrag, w);
    }
    if (const std::string* c = cel(BKolom::deelsamen)) {
      if (!(fout = LeesGeheelGetal("deelsamen", *c, w)).empty()) return Weiger(wr + fout);
      // The shared part goes to a different field when the estate has a marital community.
      l.set(gemeenschap ? S::RestDeel : S::IngevuldDeel, w);
    }
    if (const std::string* c = cel(BKolom::deelprive)) {
      if (!(fout = LeesGeheelGetal("deelprive", *c, w)).empty()) return Weiger(wr + fout);
      l.set(S::IngevuldDeel, w);
    }
    if (const std::string* c = cel(BKolom::deelanderen)) {
      if (!(fout = LeesGeheelGetal("deelanderen", *c, w)).empty()) return Weiger(wr + fout);
      l.set(S::DeelAnderen, w);
    }
    l.set(S::InGebruik, 1);
    ++aantal;
    plan.opmerkingen.push_back(wr + "standaardrubriek " + code + " ge\xEFmporteerd");
  }
  plan.schrijven.push_back(TSchrijf{rd.SpecificatieRegels.regel(1).data(), std::move(tabel)});
  plan.zetAantalRegels = true;
  plan.aantalRegels = aantal;
  plan.aantalGeimporteerd = static_cast<int>(nieuw);
  plan.ok = true;
  return plan;
}

}  // namespace csvimport
