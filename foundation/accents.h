#pragma once
// Folding of the accented letters of Windows-1252 to plain ASCII letters,
// for search forms and for text fields that may hold no accents.
#include <string>

namespace Accents {

// The unaccented letter; below 128 unchanged, other characters from 128 on
// that have no plain letter become '?'.
char ZonderAccent(char teken);
std::string ZonderAccenten(const std::string& tekst);

}  // namespace Accents
