#pragma once
// The pictures on the reader window's buttons. Each comes from the
// desktop's icon theme where it has one; without a theme (a bare window
// manager, the offscreen platform) a picture of its own is drawn in the
// button's text colour, so that no two buttons look alike and each shows
// what it does.
#include <QIcon>

class QWidget;

enum class TLezerIcoon {
  Terug,          // the previous page of the history
  Vooruit,        // the next page of the history
  Uitzoomen,
  Normaal,        // back to 100 %
  Inzoomen,
  Printen,
  Scrollen,       // the tool that drags the page
  Selecteren,     // the tool that selects text
  Zoeken,
};

// The picture for the button kind; the widget gives the style and colours.
QIcon LezerIcoon(TLezerIcoon soort, const QWidget* knop);
// The same picture as the program draws it itself (no theme asked).
QIcon EigenLezerIcoon(TLezerIcoon soort, const QWidget* knop);
