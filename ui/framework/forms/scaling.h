#pragma once
// Scaling a window's contents for small screens.
class QWidget;

namespace ZylForms {

// Scales the widget by m/d: its size, its font and, where no layout places
// them, the positions and sizes of its children (rounded to nearest).
void SchaalDoor(QWidget* widget, int m, int d);
// Only what SchaalDoor does below the widget: the children's positions and
// sizes where no layout places them (for controls made later under a
// widget that was scaled with the rest).
void SchaalOnderDoor(QWidget* widget, int m, int d);

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

}  // namespace ZylForms
