#pragma once
// Reads rich text into the neutral model. It takes what the program's
// writer emits and the usual forms of the same things from other word
// processors: the header group anywhere, tables of fonts and colours, page
// set-up, tab stops, character styles, \highlightN and \cbN as background,
// paragraphs, tabs, page breaks, the PAGE field and escapes. Destinations
// marked {\*...}, objects and pictures are skipped; other fields show their
// result; nothing in the file is run.
//
// Bounds: at most 16 MB, groups nested at most 64 deep, control words of at
// most 32 letters, parameters within 32 bits. Anything else raises ERtfFout
// with the reason in Dutch; nothing is half-read.
#include <cstddef>
#include <string_view>

#include "print/output/rtfmodel.h"

inline constexpr std::size_t RtfMaxGrootte = 16u * 1024u * 1024u;
inline constexpr int RtfMaxDiepte = 64;
inline constexpr int RtfMaxWoordLengte = 32;

TRtfDocument LeesRtf(std::string_view rtf);
