/*
 * Links top-level windows to their forms in one shared table, so that a form can be found from a
 * control inside its window, and passes a form's private messages on to the platform's Qt message
 * functions.
 */
#include "foundation/gui/formkoppeling.h"

#include <unordered_map>

#include "platform/qt/events.h"

namespace ZylForms {

namespace {
std::unordered_map<const QWidget*, IZylForm*>& vensters() {
  static std::unordered_map<const QWidget*, IZylForm*> m;
  return m;
}
}  // namespace

void RegistreerFormVenster(const QWidget* venster, IZylForm* form) {
  // Registering a window again replaces its form.
  if (venster) vensters()[venster] = form;
}

// The pointer serves only as a key and is not followed; an unknown window is ignored.
void AfmeldenFormVenster(const QWidget* venster) { vensters().erase(venster); }

IZylForm* FormVanVenster(const QWidget* venster) {
  const auto it = vensters().find(venster);
  return it == vensters().end() ? nullptr : it->second;
}

IZylForm* TopFormVan(const QWidget* control) {
  return control ? FormVanVenster(control->window()) : nullptr;
}

void WidgetFormKoppeling::SendMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) {
  // Without a form the message is dropped silently.
  if (form_) platform::qt::sendMessage(form_, msg, wParam, lParam);
}

void WidgetFormKoppeling::PostMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) {
  if (form_) platform::qt::postMessage(form_, msg, wParam, lParam);
}

}  // namespace ZylForms
