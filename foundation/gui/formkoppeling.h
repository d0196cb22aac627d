#pragma once
// A widget as the current form of the plain layers: private messages to it
// become events of the widget (sent at once or queued). Also the lookup from
// a form's window to its form, which the screen-wide walks use to find the
// form that answers a year code.
#include <QPointer>
#include <QWidget>

#include "foundation/formservices.h"

namespace ZylForms {

class WidgetFormKoppeling : public IZylForm {
 public:
  explicit WidgetFormKoppeling(QWidget* form) : form_(form) {}
  // Nothing happens once the widget is gone.
  void SendMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) override;
  void PostMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) override;
  QWidget* Form() const { return form_; }

 private:
  QPointer<QWidget> form_;
};

// Every form registers its widget while it lives. Not owned.
void RegistreerFormVenster(const QWidget* venster, IZylForm* form);
void AfmeldenFormVenster(const QWidget* venster);
// The form registered for exactly this widget, or nullptr.
IZylForm* FormVanVenster(const QWidget* venster);
// The form of a control's top-level window (the control's top parent
// form), or nullptr when that window is no registered form.
IZylForm* TopFormVan(const QWidget* control);

}  // namespace ZylForms
