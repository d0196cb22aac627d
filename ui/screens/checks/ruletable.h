#pragma once
// The table of the return checks: one row per rule with its number, its
// kind, its Dutch text and the page it links to. The rule code decides
// only whether a rule fires and which values fill the text; everything the
// user reads comes from here.
//
// Texts are UTF-8 templates in the source; "%1" .. "%9" are filled in by the
// add routine. They are turned into Windows-1252 once, on first use.
#include <cstdint>
#include <span>
#include <string>

namespace checks {

// The kind of a rule. Info, Ongebruikelijk, Waarschuwing and Fout are the
// finding kinds 2, 7, 8 and 9 as they stand; K is 9 before sending and 8
// otherwise; Kv is K, except 7 for an acquirer marked to be skipped now.
enum class RegelSoort : std::uint8_t { Info, Ongebruikelijk, Waarschuwing, Fout, K, Kv };

struct TControleRegel {
  int nummer;
  RegelSoort soort;
  const char* tekst;  // UTF-8 template with %1..%9
  const char* link;   // "Scherm\Pagina", "Verkrijgers" or "" (no link)
};

// All rows, by ascending number: 0 (the closing line with the tax total),
// 1..214, then the program's own additions from 901.
std::span<const TControleRegel> ControleRegels();

// The row of a rule number; platform::ERangeError for a number without row.
const TControleRegel& ControleRegel(int nummer);
bool HeeftControleRegel(int nummer);

// The row's text in Windows-1252 with %1..%9 replaced by delen[0..8]
// (already Windows-1252). A numbered field without a value stays empty.
std::string RegelTekst(int nummer, std::span<const std::string> delen = {});
// The row's link in Windows-1252.
const std::string& RegelLink(int nummer);

}  // namespace checks
