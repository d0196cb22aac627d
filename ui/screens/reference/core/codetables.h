#pragma once
// The fixed codes of the reference work's titles: the registry fallback
// for titles registered under another subject code, the legacy title codes
// that have a successor, and the online subject folders. The pairs are
// data in codetables.cpp, one table each.
#include <string>

namespace KarvelonCodes {

// A title whose code contains Bevat() is also looked up in the infobase
// registry under Vervanger() followed by the first run of digits of its
// code.
const char* FallbackBevat();
const char* FallbackVervanger();
// The successor of a legacy title code ('' when the code has none).
std::string Opvolger(const std::string& code);
// The online subject folder of a subject code (lower case); a code not in
// the table is its own folder.
std::string OnlineMap(const std::string& onderwerpcode);

}  // namespace KarvelonCodes
