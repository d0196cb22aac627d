#pragma once
// The return checks: test the whole return, as the last recalculation left
// it, for missing, contradictory and unusual data. Each finding carries a
// rule number, a kind (2 information, 7 unusual, 8 warning, 9 error) and
// mostly a link to the page where the data is entered. The checks read the
// return and the recalculation's program-wide results and change nothing.
//
// Texts are Windows-1252. Nothing here throws for a return's content: a
// group of rules that fails on an error adds a kind-9 finding (904) and the
// next group runs.
#include <cstdint>
#include <string>
#include <vector>

#include "returndata/records/returndata.h"

namespace checks {

// Why the checks run: on the user's request, before printing, before the
// sending file is made.
enum class Modus : std::int32_t { OpVerzoek = 0, VoorAfdrukken = 1, VoorVerzenden = 2 };

// The finding kinds as the list shows and prints them.
inline constexpr std::uint16_t kSoortInfo = 2;
inline constexpr std::uint16_t kSoortOngebruikelijk = 7;
inline constexpr std::uint16_t kSoortWaarschuwing = 8;
inline constexpr std::uint16_t kSoortFout = 9;

struct Melding {
  int nummer = 0;            // the rule (see ruletable.h)
  std::uint16_t soort = 0;   // 2, 7, 8 or 9
  std::string tekst;         // may hold CR LF
  std::string link;          // "Scherm\Pagina", "Verkrijgers" or empty
};

struct Uitkomst {
  std::vector<Melding> meldingen;      // in the order they were found
  std::int32_t AantalWaarschuwingen = 0;
  bool BlokkerendeFout = false;        // some finding of kind 9
  bool MagVerzenden = true;            // false exactly in mode 2 with a kind 9
};

// Runs every rule group in order and closes with the tax line (rule 0) when
// nothing blocks. vandaag is today's date as ddmmyyyy. Also sets the unit
// state below (AantalWaarschuwingen, BlokkerendeFout; MagVerzenden := false
// in mode 2 when something blocks).
Uitkomst Controleer(const returndata::ReturnData& rd, Modus modus, std::string vandaag);

// The sections of the return that hold more entries than the electronic
// message allows, one Dutch text each; checked in mode 2 only (rule 906).
// Installed by the sending command; null: not checked.
using VerzendLimieten = std::vector<std::string> (*)(const returndata::ReturnData& rd);
void ZetVerzendLimieten(VerzendLimieten bron);

// The state the callers read after the warnings dialog has closed.
extern std::int32_t AantalWaarschuwingen;
extern bool BlokkerendeFout;
// Set to true by the sending command before the dialog opens; false after
// the checks found a blocking error in mode 2.
extern bool MagVerzenden;
// True from the moment the dialog is shown; false only after "Verzenden"
// (the OK button).
extern bool Geannuleerd;

// The mark of a kind in the printed list: "i", "?", "!", "X" (else "").
std::string SoortTeken(std::uint16_t soort);

}  // namespace checks
