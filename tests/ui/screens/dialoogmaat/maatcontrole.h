#pragma once
// Measures a window on the widgets themselves: a window larger than the
// screen area given, two visible controls side by side that overlap, a
// caption that does not fit its control, and an input that can be reached
// neither in the window nor by scrolling a scroll area. Each finding names
// the state (page), the control and the kind.
#include <QRect>
#include <string>
#include <vector>

class QWidget;

namespace maatcontrole {

struct Bevinding {
  std::string toestand;  // the page or state of the window
  std::string control;   // objectName (or class) of the control, "a / b" for a pair
  std::string soort;     // "te groot", "overlap", "afgekapt", "onbereikbaar"
  std::string uitleg;    // the rectangles or widths measured
};

// The window's client part must lie inside gebied (the screen's available
// area less the window frame).
std::vector<Bevinding> Controleer(QWidget& venster, const QRect& gebied, const std::string& toestand);

// One line per finding, for a test's failure message.
std::string Verslag(const std::vector<Bevinding>& bevindingen);

// Saves the window as a PNG into the folder (made when missing); the path.
std::string BewaarPng(QWidget& venster, const std::string& map, const std::string& naam);

}  // namespace maatcontrole
