/*
 * Builds the preview of an import from its text lines and offers the column lookup and row removal
 * that work on it. Reading splits each line, takes the first as header, and then removes unknown
 * columns from the header and the rows together, so that a cell's position keeps matching its
 * column. Reading problems do not stop it: those of the header become warnings, those of a row
 * stay with that row.
 */
#include "ui/screens/tools/csv/csvvoorbeeld.h"

#include <algorithm>

namespace csvimport {

std::string Klein(std::string tekst) {
  // Letters outside A to Z, such as accented ones in Windows-1252, keep their case, so the result
  // does not depend on a locale.
  for (char& c : tekst)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return tekst;
}

TLeesUitslag LeesInLijst(const std::vector<TTekstRegel>& regels, char sep, const std::vector<std::string>& bekend,
                         const std::vector<std::string>& verwacht) {
  TLeesUitslag u;
  TVoorbeeld& v = u.voorbeeld;
  bool kop = true;
  for (const TTekstRegel& r : regels) {
    TVelden velden = SplitsRegel(r.tekst, sep);
    // A conversion error takes precedence over a splitting error, so a line reports one reason at
    // most.
    std::string fout = !r.fout.empty() ? r.fout : velden.fout;
    if (kop) {
      kop = false;
      if (!fout.empty()) u.waarschuwingen.push_back("Regel " + std::to_string(r.nummer) + ": " + fout);
      for (std::string& k : velden.velden) v.kolommen.push_back(Klein(k));
      continue;
    }
    TRij rij;
    rij.regel = r.nummer;
    rij.cellen = std::move(velden.velden);
    rij.leesFout = std::move(fout);
    v.rijen.push_back(std::move(rij));
  }
  // Drop the columns the wizard does not know, from the last one down.
  for (int k = static_cast<int>(v.kolommen.size()) - 1; k >= 0; --k) {
    const std::string& naam = v.kolommen[static_cast<std::size_t>(k)];
    if (std::find(bekend.begin(), bekend.end(), naam) != bekend.end()) continue;
    u.waarschuwingen.push_back("Kolom " + naam + " wordt niet ge\xEFmporteerd\r\n\r\nTip: Zie de help bij Onderwerp " +
                               "\"Importeren externe CSV-gegevens\"\r\nonder het kopje \"Eisen aan inleesbestand\"\r\n");
    // Going from the last column down keeps the lower positions valid after an erase. With columns
    // a, x, b and x unknown, position 1 goes from the header and from each row that reaches it; a
    // row with one cell stays as it is.
    v.kolommen.erase(v.kolommen.begin() + k);
    for (TRij& r : v.rijen)
      if (static_cast<std::size_t>(k) < r.cellen.size()) r.cellen.erase(r.cellen.begin() + k);
  }
  for (const std::string& naam : verwacht)
    if (std::find(v.kolommen.begin(), v.kolommen.end(), naam) == v.kolommen.end())
      u.waarschuwingen.push_back("Kolom " + naam + " is niet gevonden");
  return u;
}

std::vector<int> KolomIndex(const TVoorbeeld& v, const std::vector<std::string>& bekend) {
  // When a header repeats a name, the first column wins. Rows may have fewer cells than the
  // header, so an index found here must still be checked against the row's own size.
  std::vector<int> idx(bekend.size(), -1);
  for (std::size_t c = 0; c < v.kolommen.size(); ++c)
    for (std::size_t k = 0; k < bekend.size(); ++k)
      if (idx[k] < 0 && v.kolommen[c] == bekend[k]) idx[k] = static_cast<int>(c);
  return idx;
}

int VerwijderAangevinkt(TVoorbeeld& v) {
  const auto oud = v.rijen.size();
  std::erase_if(v.rijen, [](const TRij& r) { return r.aangevinkt; });
  return static_cast<int>(oud - v.rijen.size());
}

int AantalAangevinkt(const TVoorbeeld& v) {
  return static_cast<int>(std::count_if(v.rijen.begin(), v.rijen.end(), [](const TRij& r) { return r.aangevinkt; }));
}

std::string AantalRecordsTekst(std::size_t aantal) {
  return std::to_string(aantal) + (aantal == 1 ? " record gelezen" : " records gelezen");
}

}  // namespace csvimport
