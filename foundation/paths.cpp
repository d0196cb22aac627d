/*
 * Converts paths between UTF-8 and Windows-1252 by handing each one to the platform's codec
 * functions.
 */
#include "foundation/paths.h"

#include "platform/codec1252.h"
#include "platform/shownname.h"

std::string PadAlsTekst(const PadUtf8& pad) { return platform::utf8ToCp1252(pad); }
std::string PadInMelding(const PadUtf8& pad) { return platform::utf8ToCp1252Shown(pad); }
PadUtf8 TekstAlsPad(const std::string& tekst1252) { return platform::cp1252ToUtf8(tekst1252); }
