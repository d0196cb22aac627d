#include "foundation/gui/formkoppeling.h"

#include "platform/qt/events.h"

namespace ZylForms {

void WidgetFormKoppeling::SendMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) {
  if (form_) platform::qt::sendMessage(form_, msg, wParam, lParam);
}

void WidgetFormKoppeling::PostMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) {
  if (form_) platform::qt::postMessage(form_, msg, wParam, lParam);
}

}  // namespace ZylForms
