#pragma once
// The window's next/previous-control request: after the current event has
// been handled, the focus moves to the next (or previous) widget of the
// window's tab chain that takes Tab focus, as Tab would. The sender's own
// children are skipped, so a grid or radio group is left as a whole.
class QWidget;

namespace ZylControls {

void VolgendeControl(QWidget* van, bool vorige = false);

// The widget that request would move to, or nullptr; evaluated at once.
QWidget* VolgendeInTabketen(QWidget* van, bool vorige);

}  // namespace ZylControls
