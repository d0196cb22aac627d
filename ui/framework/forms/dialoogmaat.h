#pragma once
// A dialog on the screen: the area its client part may take, and keeping it
// inside that area. Every dialog of the return (TZylDlgForm) is kept inside
// when it is shown; a dialog that builds controls later (a page built when
// first shown) styles them as the dialog's own.
#include <QRect>

class QWidget;

// The available geometry of the dialog's screen less the window frame (its
// own frame once the window manager told it, else the style's title bar and
// border).
QRect DialoogClientGebied(const QWidget* dialoog);
// No larger than the area (as far as the dialog's layout lets it) and moved
// back into it.
void PasDialoogInScherm(QWidget* dialoog, const QRect& gebied);
// Controls made after the dialog was built get what the dialog's own got:
// its font and colour scheme by class, the input fields' borders and the
// year codes replaced.
void MaakDialoogControlsOp(QWidget* dialoog, QWidget* onder);
