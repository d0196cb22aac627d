#pragma once
// A page list as the user types it: "1,3-5,8,9". Numbers from 1, ranges
// low to high, separated by commas (blanks allowed around the parts).
// Raises ERtfFout "Ongeldige paginakeuze: <tekst>" for anything else, also
// for an empty list. Pages past the end of a document are skipped by the
// caller.
#include <string>
#include <vector>

#include "print/output/rtfmodel.h"

// The pages in the order typed, without repeats.
std::vector<int> LeesPaginaKeuze(const std::string& tekst);
