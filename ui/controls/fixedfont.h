#pragma once
// The fixed-pitch font of the program's lists whose entries are padded
// with blanks into columns (the results window, the estate's rubric list):
// "Courier New" (or the system's typewriter face where it is missing) at
// the size of the font it takes the place of, so the columns line up.
#include <QFont>

QFont VasteBreedteFont(const QFont& basis);
