#pragma once
// Printing an image of a window on the current printer, after asking.
#include <QRect>
#include <QSize>

class QWidget;
class QPrinter;

namespace wtAlg32 {

// Asks "Afdruk scherm naar <printer>?" and on OK prints the window's image
// at the top left of the page: as wide as a portrait page, as high as a
// landscape page, the other side scaled by the same factor.
void AfdrukScherm(QWidget* form);
// The same on a given printer (tests, print-to-file).
void AfdrukScherm(QWidget* form, QPrinter& printer);

// Where the image lands on the page.
QRect AfdrukSchermDoel(QSize beeld, QSize pagina);

}  // namespace wtAlg32
