#pragma once
// The window-size constants for a screen: the small layout below 800 x 600,
// larger sizes above 96 pixels per inch.
#include <string>

#include "ui/framework/forms/formglobals.h"

struct TVenstermaatUitkomst {
  TVenstermaten Maten;
  bool KleineIndeling = false;  // the main window is scaled by 84/100
  bool Waarschuwing = false;    // the screen is narrower than the minimum width
};

// From the given starting values (normally the program's initial ones).
TVenstermaatUitkomst BerekenVenstermaten(int breedte, int hoogte, int pixelsPerInch,
                                         TVenstermaten start = TVenstermaten{});

// The warning about a screen on which the program does not fit.
extern const char* const kSchermResolutieMelding;
