/*
 * Turns a rubric record into display strings and a list of grid columns, keeping no state of its
 * own. RubriekPagina builds on RubriekTekst, so a change to that text also changes the page path.
 * RubriekKop1 joins header texts with '~', the separator at which KopDelen cuts them apart again.
 */
#include "returndata/calc/rubrictexts.h"

#include <algorithm>

namespace returndata {

namespace {

std::string bijgeknipt(std::string s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && blank(s[i])) ++i;
  return s.substr(i);
}

}  // namespace

std::string RubriekTekst(const TRubriekRec& rubriek) {
  return rubriek.Code + "  " + rubriek.Titel.substr(0, std::min<std::size_t>(rubriek.Titel.size(), 88));
}

std::string RubriekLijstTekst(const TRubriekRec& rubriek, bool heeftGegevens) {
  std::string t = rubriek.Code + "  " + rubriek.Titel;
  // Pads and cuts in one step, so the marker starts at the same position in every entry and each
  // entry is 77 characters long.
  t.resize(75, ' ');
  return t + (heeftGegevens ? "**" : "  ");
}

std::string RubriekPagina(const TRubriekRec& rubriek) { return "\\Bezit\\" + RubriekTekst(rubriek); }

std::string RubriekKop1(int n, const std::string& kort1, const std::string& kort2) {
  // Rejects n before n - 1 becomes an index; out of range gives an empty header.
  if (n < 1 || n > static_cast<int>(RubriekTabel.size())) return {};
  const TRubriekRec& rubriek = RubriekTabel[static_cast<std::size_t>(n - 1)];
  if (std::find(KopRubrieken.begin(), KopRubrieken.end(), n) == KopRubrieken.end()) return rubriek.Kop;
  return rubriek.Kop + kort1 + (rubriek.Letters.empty() ? kort2 : std::string("~*"));
}

std::vector<TRegelKolom> RegelKolommen(const TRubriekRec& rubriek) {
  std::vector<TRegelKolom> k;
  // The flag decides, not the length: a length explicitly set to 0 stays 0, and 80 applies only
  // when none was set.
  k.push_back({TRegelKolomSoort::Omschrijving, rubriek.OmschrijvingLengteGezet != 0 ? rubriek.OmschrijvingLengte : 80});
  if (rubriek.Kolom1Lengte != 0) k.push_back({TRegelKolomSoort::Tekst2, rubriek.Kolom1Lengte});
  if (rubriek.Kolom2Lengte != 0) k.push_back({TRegelKolomSoort::Tekst3, rubriek.Kolom2Lengte});
  if (rubriek.DatumKolom[0] != 0) k.push_back({TRegelKolomSoort::Datum1, 8});
  if (rubriek.DatumKolom[1] != 0) k.push_back({TRegelKolomSoort::Datum2, 8});
  const TRegelKolomSoort bedragen[4] = {TRegelKolomSoort::Bedrag, TRegelKolomSoort::DeelAnderen,
                                        TRegelKolomSoort::DeelPrive, TRegelKolomSoort::DeelSamen};
  for (std::size_t j = 0; j < 4; ++j) {
    const bool metTotaal = rubriek.Totalen[j] != 0;
    const bool zonder = rubriek.ZonderTotaal[j] != 0;
    if (j < 3 ? !(metTotaal || zonder) : !(metTotaal && zonder)) continue;
    TRegelKolom kolom{bedragen[j]};
    kolom.geheelGetal = rubriek.GeheelGetal[j] == 1;
    kolom.alleenLezen = rubriek.AlleenLezen[j] != 0;
    kolom.totaal = j < 3 ? rubriek.Totalen[j] : 0;
    k.push_back(kolom);
  }
  if (!rubriek.Letters.empty()) k.push_back({TRegelKolomSoort::Letter, 1});
  return k;
}

std::vector<std::string> KopDelen(const std::string& kop, bool ookHekje, std::size_t kolommen) {
  std::vector<std::string> delen;
  if (kolommen == 0) return delen;
  std::size_t van = 0;
  for (;;) {
    const std::size_t tot = kop.find_first_of(ookHekje ? "~#" : "~", van);
    delen.push_back(bijgeknipt(kop.substr(van, tot == std::string::npos ? std::string::npos : tot - van)));
    // Tested after the push, so text past the last wanted column is dropped: "a~b~c" with 2
    // columns gives "a" and "b". An empty header still gives one empty part.
    if (delen.size() == kolommen || tot == std::string::npos) break;
    van = tot + 1;
  }
  return delen;
}

}  // namespace returndata
