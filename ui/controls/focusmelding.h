#pragma once
// Message 1442: an own input control got the focus. The report goes at once
// to the current form (HuidigForm) with wParam = the control's address; the
// form framework forwards it to the main window, which remembers the control
// and lets the current screen react. Nothing happens without a current form.
#include <cstdint>

class QWidget;

namespace ZylControls {

inline constexpr int WM_CONTROL_FOCUS = 1442;

void MeldControlFocus(QWidget* control);

// The control a message 1442 names (its wParam).
inline QWidget* ControlUitFocusMelding(std::intptr_t wParam) {
  return reinterpret_cast<QWidget*>(wParam);
}

}  // namespace ZylControls
