#pragma once
// Layout checks of a page or dialog as the user sees it, measured on the
// widgets: two visible controls that overlap, a caption that does not show
// its whole text, an input that lies outside the window and outside every
// scroll area that could bring it into view, a control cut off by its
// parent. Each finding names the page, the control and the kind, so a
// failing test says where to look.
#include <QRect>
#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace schermindeling {

struct Bevinding {
  std::string pagina;
  std::string control;
  std::string soort;  // "overlap", "afgekapt", "buiten bereik", "te groot"
  std::string detail;
  std::string klasse;  // the Qt class of the control ("QRadioButton", "QLabel", ...)
};

std::string Beschrijf(const Bevinding& b);
std::string Beschrijf(const std::vector<Bevinding>& lijst);

// Checks the visible controls under onder (a page, a dialog). The window
// that holds onder is the visible area; scroll areas reach their whole
// widget. The window must fit scherm (empty: the available geometry of the
// screen it is on).
std::vector<Bevinding> Controleer(const QWidget* onder, const std::string& pagina, QRect scherm = {});

// Saves a picture of the widget as <map>/<naam>.png (the name made safe
// for a file); returns the path.
QString BewaarSchermbeeld(QWidget* w, const QString& map, const std::string& naam);

// The folder for the pictures of a test binary: <build>/schermbeelden/<sub>.
QString SchermbeeldMap(const QString& sub);

}  // namespace schermindeling
