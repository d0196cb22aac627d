#pragma once
// The warnings that one recalculation of the return collects: situations in
// which the computation went on with an assumption the user should know of
// (a date of death it could not use, a year without its own figures). The
// texts are Dutch, in Windows-1252. The recalculation driver clears the list
// at the start of each run; the screens and the checks show it afterwards.
// No step shows a message itself.
#include <string>
#include <vector>

// The warnings of the last recalculation, in the order they arose.
const std::vector<std::string>& HerberekeningWaarschuwingen();

// Adds a warning; a text that is already in the list is not added again, so
// a step that runs twice in one recalculation warns once.
void VoegHerberekeningWaarschuwingToe(const std::string& tekst);

// Empties the list (the start of a recalculation).
void WisHerberekeningWaarschuwingen();
