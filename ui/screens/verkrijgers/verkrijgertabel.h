#pragma once
// The page tables of the acquirer dialog TErfVerkDlg: page 0 "Persoon" and
// the acquisition, legacy, fiction, business and tax pages 1..10. Every
// field is one of the current acquirer record (list and number of the
// binding context) unless a row says otherwise.
#include <string>
#include <vector>

#include "ui/screens/paginatabel/tabelscherm.h"

namespace verkrijgers {

inline constexpr int kAantalDialoogPaginas = 11;

// The tab captions, in page order.
const std::vector<std::string>& TabTeksten();
// The pages (name = the page's caption in the form).
std::vector<paginatabel::TPaginaDef> DialoogPaginas();
// Pages 1..10.
std::vector<paginatabel::TPaginaDef> VerdereDialoogPaginas();

// The estates grid of page "Leg 2", which the partner dialog shares: its
// column headings and the rows it shows at a time (the others scroll).
const std::vector<std::string>& LandgoedKoppen();
// The column headings of grids the partner dialog shows as well.
const std::vector<std::string>& UitkeringKoppen();
const std::vector<std::string>& FictieBezitKoppen();
const std::vector<std::string>& LeveringKoppen();
const std::vector<std::string>& OvernamebedingKoppen();
const std::vector<std::string>& EldersKoppen();
inline constexpr int kLandgoedRijenZichtbaar = 7;

// The twelve category labels and their letters, in order "a".."l".
struct TCategorieLabel {
  const char* id;
  const char* tekst;  // UTF-8
  char letter;
};
const std::vector<TCategorieLabel>& CategorieLabels();

}  // namespace verkrijgers
