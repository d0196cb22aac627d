#pragma once
// A widget as the current form of the plain layers: private messages to it
// become events of the widget (sent at once or queued).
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

}  // namespace ZylForms
