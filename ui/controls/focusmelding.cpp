/*
 * Tells the current form which control took the focus; without a form or a control it does
 * nothing.
 */
#include "ui/controls/focusmelding.h"

#include "foundation/formservices.h"
#include "foundation/valuekinds.h"

namespace ZylControls {

void MeldControlFocus(QWidget* control) {
  if (HuidigForm == nullptr || control == nullptr) return;
  HuidigForm->SendMessage(WM_CONTROL_FOCUS, reinterpret_cast<std::intptr_t>(control), 0);
}

}  // namespace ZylControls
