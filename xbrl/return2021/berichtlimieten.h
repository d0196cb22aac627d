#pragma once
// The occurrence limits of the electronic return in the user's words: one
// Dutch message per section of the 2021 return that holds more entries than
// the tax authority's message allows.
#include <string>
#include <vector>

#include "xbrl/engine/occurrences.h"

class TXTree;

// "Er zijn 102 verkrijgers met een aangifte; het elektronische bericht staat
// er ten hoogste 99 toe." (Windows-1252)
std::string LimietMelding(const TXOccursExcess& overschrijding);

// The messages for every exceeded limit of the fact tree, in document order.
std::vector<std::string> LimietMeldingen(const TXTree& wortel);

// The section's name in the user's words, in the plural ("levens- of
// ongevallenverzekeringen"), with the enclosing entry for a nested section
// ("legaten bij één verkrijger"). Windows-1252.
std::string LimietSectie(unsigned conceptId);
