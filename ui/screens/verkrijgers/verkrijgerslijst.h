#pragma once
// The acquirers screen's list, as plain functions of the return: the fixed
// width lines of BoxVerkrijgers, the mapping between list lines and acquirer
// records, the will caption and the compaction of the acquirer list that
// runs when the screen is entered. No Qt: the screen only shows the lines.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "returndata/records/returndata.h"

namespace verkrijgers {

inline constexpr int kHoogsteNummer = 199;
// Width of the two amount columns: the widest 32-bit amount with its
// thousands points ("-2.147.483.648") fits.
inline constexpr int kBedragBreedte = 14;
inline constexpr int kNaamBreedte = 20;

// The first breedte characters of tekst, padded with blanks to exactly
// breedte: in front (right-aligned) when vanLinks, else behind.
std::string VulKolom(const std::string& tekst, int breedte, bool vanLinks);

// Acquirer record n of list 0 is in use: its trimmed name is not empty or
// its taxable amount is not 0.
bool VerkrijgerInGebruik(const returndata::ReturnData& rd, int n);
// The highest acquirer number in use (0 when none).
int HoogsteVerkrijger(const returndata::ReturnData& rd);

// The column header over the list, aligned with the lines.
std::string KopRegel();

// The list lines, in list order: the surviving partner's line when the
// partner counts as acquirer, one line per acquirer record 1..highest in
// use, and the number-only line for a new acquirer unless the list holds
// 199 lines.
std::vector<std::string> LijstRegels(const returndata::ReturnData& rd, bool partnerTelt);

// Line and record: with the partner counting line 0 is the partner (record
// 0 here) and line L is record L; without it line L is record L + 1. A line
// below 0 is no record (-1).
int RegelNaarNummer(int regel, bool partnerTelt);
int NummerNaarRegel(int nummer, bool partnerTelt);
// The line selected after a rebuild: the partner line again when it was
// selected; else the line of the current acquirer number when the list has
// it; else line 0.
int SelectieNaBouwen(int vorigeRegel, int nummer, bool partnerTelt, int aantalRegels);

// The will caption (two lines): entry 9, married or registered, entry 3.
// No value: the caption stays as it was (a will with a settlement kind
// below "3" that is neither "1" nor "2").
std::optional<std::pair<std::string, std::string>> TestamentTekst(const std::string& testament, bool gehuwd,
                                                                   const std::string& verdeling);

// Compacts the acquirer list: the acquirers in use keep their order and
// move down over the empty places of 1..highest in use, each with its
// partner record (list 1); the empty records end behind them. Each slot
// keeps its own list and number bytes. Every reference to an acquirer by
// its list position (the charged legacies of both lists and of the
// surviving partner, the "whole estate to one acquirer" number [314]) is
// renumbered so it names the same acquirer; one to an empty place that was
// closed becomes 0. The result maps old record numbers to new ones
// ([0] unused, 0 = closed, unchanged numbers map to themselves).
std::array<int, 200> CompacteerVerkrijgers(returndata::ReturnData& rd, bool partnerTelt);

}  // namespace verkrijgers
