#pragma once
// Printing the image of a window, and the styling of a window's controls by
// class.
#include <QImage>
#include <QRect>
#include <functional>
#include <string>

class QPainter;
class QWidget;

namespace ZylForms {

// The factor that fits an image of iw x ih on 80 % of a page of pw x ph,
// times the square root of p / 100.
double SchaalNaarPagina(double pw, double ph, double iw, double ih, double p);

// Draws the image at (x, y) on the painter (a printer's), each side times
// the factor rounded to the nearest integer (halves to even). Returns the
// rectangle drawn; throws EZylFouten "Fout bij Afdrukken" when nothing could
// be drawn.
QRect DrukBitmap(QPainter& painter, const QImage& beeld, int x, int y, double factor);

// Applies the font (size, name) and the colour scheme to the controls
// under the parent by their class. The styling is installed by the main
// window's settings; until then controls keep their look.
void ZetOpmaak(QWidget* parent, int grootte, const std::string& naam);
using Opmaker = std::function<void(QWidget*, int, const std::string&)>;
void ZetOpmaker(Opmaker opmaker);

}  // namespace ZylForms
