#pragma once
// A window on the screen: the area its client part may take, centring it
// and keeping it inside that area, for the dialogs and the main window.
// Every dialog of the return (TZylDlgForm) is kept inside when it is
// shown; a dialog that builds controls later (a page built when first
// shown) styles them as the dialog's own.
#include <QMargins>
#include <QRect>
#include <functional>

class QWidget;
class QWindow;

// The frame around the window's client part: the window manager's once it
// framed the window, before that the one it gave the owner window (when
// that is neither maximized nor full screen), else the style's title bar
// and border (none on the offscreen platform).
QMargins VensterRand(const QWidget* venster);
// The width a window needs for its whole title in the title bar: the
// title in a bold font, the window icon and three title-bar buttons.
int TitelBreedte(const QWidget* venster);
// Widens the dialog (up to the area's width) where its title would be cut.
void VerbreedVoorTitel(QWidget* dialoog, const QRect& gebied);
// Centres the dialog's frame on its owner window's frame, or on the
// screen's available area when it has no shown owner. Every dialog of the
// return is placed so when it is first shown.
void CentreerOpEigenaar(QWidget* dialoog);
// Centres the window's frame (as far as known) on the area: a window that
// the window manager has not framed yet is placed by its client part.
void CentreerIn(QWidget* venster, const QRect& doel);
// Centres the dialog again at each size it takes after it showed (a dialog
// that fits itself to its contents once shown or activated), until the
// user moves it, clicks or types in it, or it is hidden.
void BlijfGecentreerd(QWidget* dialoog);
// Places a dialog as the program opens every dialog: centred on its
// owner's frame (CentreerOpEigenaar), again at each size it takes until
// the user takes it over (BlijfGecentreerd), and inside the screen. Called
// in the dialog's first Show event, before the window system shows it, so
// it shows where it stays; a later call does nothing (a dialog shown again
// stands where it stood).
void PlaatsDialoog(QWidget* dialoog);
// From now on every dialog of the program (file, print and message
// dialogs, the lists and choices made on QDialog) is placed by
// PlaatsDialoog in its first Show event; except a dialog that places
// itself (a window with the property kPlaatstZelf set: the return's
// dialogs, which first widen for their title) and one whose own code put
// it somewhere before it first showed (over a grid, in a corner).
void PlaatsElkeDialoog();
inline constexpr char kPlaatstZelf[] = "zylPlaatstZelf";

// The available geometry of the dialog's screen less its window frame.
QRect DialoogClientGebied(const QWidget* dialoog);
// No larger than the area (as far as the dialog's layout lets it) and moved
// back into it.
void PasDialoogInScherm(QWidget* dialoog, const QRect& gebied);
// Controls made after the dialog was built get what the dialog's own got:
// its font and colour scheme by class, the input fields' borders and the
// year codes replaced.
void MaakDialoogControlsOp(QWidget* dialoog, QWidget* onder);

namespace test_hooks {
// Stands in for a window manager on a platform that frames no window as
// one does (offscreen): the frame it gives a window (none while it has not
// framed it yet), and the style's frame is reckoned with before that, as
// under a window manager. An empty function gives the platform back.
void ZetVensterbeheer(std::function<QMargins(const QWindow&)> kader);
}  // namespace test_hooks
