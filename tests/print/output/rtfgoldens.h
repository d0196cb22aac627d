#pragma once
// Documents as the program's writer emits them (worked out by hand from the
// writer's rules in the writer's own tests): the seeds of the reader's
// tests, its fuzz target and its benchmark.
#include <string>

namespace rtfgoldens {

inline const std::string kPaginaVeld =
    "{\\field{\\*\\fldinst {\\cgrid0  PAGE }}{\\fldrslt {\\lang1024\\cgrid0 1}}}";

inline const std::string kKopRegels =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\ Arial;}{\\f1\\fswiss MS Sans Serif;}\r\n"
    "{\\f2\\fmodern\\fcharset0 Courier New;}{\\f3\\froman\\fcharset0\\fprq2 Times New Roman;}}\r\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red240\\green240\\blue240;\\red224\\green224\\blue224;"
    "\\red192\\green192\\blue192;}\r\n";

// Two pages: a name with escapes, an empty and a small line, a shaded
// amount, a rule, a double strike; the header group at the end.
inline const std::string kDocument =
    kKopRegels +
    "\\paperw11909\\paperh16834\\margl810\\margr810\\margt1140\\margb220\\deflang1033\\pard\\plain\\f0\\fs20\r\n"
    "{\\fs20 \\tx2280 Naam\\tab Jan \\{de\\} V\\\\ries \\'e9\\par}\r\n"
    "{\\fs20 \\par}\r\n"
    "\\fs6  \\par\\fs20\r\n"
    "{\\fs20 \\tx6480\\tqr\\tx7680 Saldo\\tab {\\highlight3\\cb3 \\tab 1.234.567\\cb0}\\par}\r\n"
    "{\\tqr\\tx9120 \\strike \\tab \\strike0 \\par}\r\n"
    "{\\fs20 \\tx6480\\tqr\\tx7680 \\tab \\striked1 \\tab \\striked0\\par}\r\n"
    "\\page\r\n"
    "{\\fs20 Tweede blad\\par}\r\n"
    "{\\header\\f0\\fs20\\i \r\n"
    "{\\fs20 \\par}\r\n"
    "{\\fs20 \\par}\r\n"
    "{\\fs20 Aangifte erfbelasting 2021\\par}\r\n"
    "{\\fs20 \\tqr\\tx9120 \\tab Blad: " + kPaginaVeld + "\\par}\r\n"
    "}\r\n"
    "}\r\n";

// Landscape, headings in bold and underline, centred text, the rules the
// writer draws as paragraph borders and the euro sign.
inline const std::string kLiggend =
    kKopRegels +
    "\\paperw16834\\paperh11909\\landscape\\margl1290\\margr1290\\margt910\\margb220\\deflang1033\\pard\\plain\\f0\\fs20\r\n"
    "{\\fs20 \\tqc\\tx4800 \\tab \\fs28\\b\\ul Titel\\b0 \\par}\r\n"
    "{\\pard\\brdrb\\brdrs\\brdrw15\\brsp20\\par}\r\n"
    "{\\fs20 \\tx1200\\tqr\\tx3600 Bedrag\\tab \\'80\\tab 12\\par}\r\n"
    "{\\pard\\brdrb\\brdrth\\brdrw30\\brsp20\\par}\r\n"
    "{\\fs20 \\endash\\endash\\endash \\i cursief\\i0 \\par}\r\n"
    "}\r\n";

}  // namespace rtfgoldens
