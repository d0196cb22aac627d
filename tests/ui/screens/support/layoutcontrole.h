#pragma once
// Layout checks on a shown window (the main window or a dialog), or on a page
// inside one, measured on the widgets themselves: their rectangles, the
// fonts' metrics and the screen's available geometry. Each finding names the
// page, the control and the kind:
//   overlap       two visible controls cover each other (a label counts with
//                 the rectangle its text or picture takes, not its frame);
//                 controls on one scrolled page are compared on the whole
//                 page, also where it is scrolled out of view;
//   afgekapt      a caption (label, button, radio button, check box, tab,
//                 group title, tool button) does not show its whole text, or
//                 is cut off by a parent on its page; a dialog too narrow
//                 for its title; a tree's caption that its item does not
//                 show whole (ControleerBoomTeksten);
//   onbereikbaar  an input or button lies outside the visible window, or is
//                 cut off by a parent that is not a scroll area reaching it;
//                 a scroll area whose page is larger than its view with the
//                 scroll bar that would reach it switched off; a window that
//                 lies partly beside the available screen area;
//   te groot      the window is larger than the available screen geometry;
//   te laag       a status bar (the program's info bar or a dialog's) lower
//                 than a line of its text; anything along a window's bottom
//                 edge, at least half its width, lower than a line of text;
//   zonder koppen a grid whose page table gives it column headings (the
//                 grid's "kolomkoppen") that shows none over it;
//   niet gecentreerd  a dialog that did not open centred on its owner
//                 window (ControleerGecentreerd);
//   wisselt van maat  a paged dialog whose size differs between its pages
//                 (ControleerVasteMaat).
//
//   auto b = layoutcontrole::Controleer(dialoog, "Verkrijger nr. 2/Algemeen");
//   EXPECT_TRUE(b.empty()) << layoutcontrole::Tekst(b);
//   layoutcontrole::Schermafdruk(dialoog, map, "verkrijger-algemeen");
#include <QRect>
#include <QSize>
#include <string>
#include <utility>
#include <vector>

class QTreeView;
class QWidget;

namespace layoutcontrole {

enum class Soort { Overlap, Afgekapt, Onbereikbaar, TeGroot, TeLaag, ZonderKoppen, NietGecentreerd, MaatWisselt };
const char* SoortNaam(Soort s);

struct Bevinding {
  std::string pagina;
  std::string control;  // for an overlap: both controls, "a | b"
  Soort soort = Soort::Overlap;
  std::string detail;   // the measured sizes, for the reader
};

// Every finding among the controls under onder: a shown top-level window,
// or a page inside one (then only that page's controls are measured, still
// against its window). The available geometry is the window's screen's
// unless given; a test that lets the window stand for the screen passes the
// window's own frame geometry.
std::vector<Bevinding> Controleer(QWidget* onder, const std::string& pagina);
std::vector<Bevinding> Controleer(QWidget* onder, const std::string& pagina, const QRect& beschikbaar);

// Only the window itself: larger than the available area, or partly beside
// it (the first part of Controleer).
std::vector<Bevinding> ControleerVenster(const QWidget* venster, const std::string& pagina, const QRect& beschikbaar);

// A dialog as it has just opened: its frame centred on its owner window's
// frame (within a few pixels), unless the available area around it (given,
// or its screen's) pushed it aside. Nothing for a window without owner.
std::vector<Bevinding> ControleerGecentreerd(QWidget* dialoog, const std::string& pagina);
std::vector<Bevinding> ControleerGecentreerd(QWidget* dialoog, const std::string& pagina, const QRect& beschikbaar);

// The size a paged window had on each of its pages (page name, size): one
// finding for every page whose size differs from the first page's.
std::vector<Bevinding> ControleerVasteMaat(const QWidget* venster,
                                           const std::vector<std::pair<std::string, QSize>>& maten);

// Every caption a tree shows (its branch open), scrolled into view or not,
// that its item does not show whole: laid out as the item paints it (on
// more lines where the tree wraps its captions) it is wider than the room
// beside its indentation and icon, or taller than its row.
std::vector<Bevinding> ControleerBoomTeksten(const QTreeView* boom, const std::string& pagina);

// One line per finding: "pagina | control | soort | detail".
std::string Tekst(const std::vector<Bevinding>& b);

// A control's name for a finding: its object name, or its class and caption,
// after the nearest named ancestor ("pnlKop/QLabel \"Erfbelasting\"").
std::string ControlNaam(const QWidget* w);

// Writes a PNG of the window's contents into map (made when missing) under
// the name with unsafe characters replaced; returns the file's path, empty
// when it could not be written.
std::string Schermafdruk(QWidget* venster, const std::string& map, const std::string& naam);

}  // namespace layoutcontrole
