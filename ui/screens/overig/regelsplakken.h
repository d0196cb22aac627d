#pragma once
// Pasting a long text over the free-text lines of a block (the buttons
// "Lange regels plakken over meerdere regels" of the other-questions
// screen). Plain C++: the screen reads the clipboard and writes the lines.
//
// The text (Windows-1252) fills the lines after the last filled one of
// lines 1..17 (an empty block from line 1), one line at a time: a line
// takes the text up to and including the first line break within the first
// 70 characters; else, when more than 70 characters are left, up to the
// last blank within them (a carriage return counts as a blank), or exactly
// 70 characters when there is none; else the rest. Carriage returns and
// line feeds are never stored. Line 18 is never filled.
#include <array>
#include <string>

namespace overig {

inline constexpr int kRegelsPerBlok = 18;
inline constexpr int kLaatstePlakRegel = 17;
inline constexpr int kPlakBreedte = 70;
inline constexpr int kRegelCapaciteit = 79;

// The lines 1..18 of a block, [0] = line 1.
using TBlokRegels = std::array<std::string, kRegelsPerBlok>;

struct TPlakUitslag {
  TBlokRegels regels;
  int eersteRegel = 0;  // the first line written (1-based); 0: none
  int laatsteRegel = 0;
  bool restOver = false;  // text was left that no line took
};

// The line after which the paste starts: the last filled line among 1..17,
// 0 when they are all empty.
int LaatsteGevuldeRegel(const TBlokRegels& regels);

// The paste of the text over the block's lines.
TPlakUitslag PlakOverRegels(const TBlokRegels& regels, const std::string& tekst);

// The message when text was left.
inline constexpr const char* kNietAllesGeplakt = "Niet alle tekst past; de rest is niet geplakt.";

}  // namespace overig
