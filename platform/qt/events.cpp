/*
 * Carries private message numbers through Qt's event system, sent directly or queued, and lets a
 * hook hand them to a function. The Msg overloads cast and go through the int ones. The hook
 * recognises its events with messageOf, where 0 means not a private message.
 */
#include "platform/qt/events.h"

#include <QCoreApplication>

namespace platform::qt {

int messageOf(const QEvent* e) {
  if (!e) return 0;
  const int t = static_cast<int>(e->type()) - static_cast<int>(QEvent::User);
  if (t < 1024 || t > 2047) return 0;
  // The type number alone proves nothing, since other code may use the same one; this test is what
  // makes the static_cast in eventFilter valid.
  if (dynamic_cast<const MessageEvent*>(e) == nullptr) return 0;
  return t;
}

bool sendMessage(QObject* receiver, int msg, qintptr wParam, qintptr lParam) {
  if (!receiver) return false;
  MessageEvent ev(msg, wParam, lParam);
  return QCoreApplication::sendEvent(receiver, &ev);
}

qintptr sendMessageResult(QObject* receiver, int msg, qintptr wParam, qintptr lParam) {
  if (!receiver) return 0;
  MessageEvent ev(msg, wParam, lParam);
  QCoreApplication::sendEvent(receiver, &ev);
  return ev.result();
}

bool sendMessage(QObject* receiver, Msg msg, qintptr wParam, qintptr lParam) {
  return sendMessage(receiver, static_cast<int>(msg), wParam, lParam);
}

void postMessage(QObject* receiver, int msg, qintptr wParam, qintptr lParam) {
  if (!receiver) return;
  // Must be on the heap: Qt's queue owns a posted event and deletes it after delivery.
  QCoreApplication::postEvent(receiver, new MessageEvent(msg, wParam, lParam));
}

void postMessage(QObject* receiver, Msg msg, qintptr wParam, qintptr lParam) {
  postMessage(receiver, static_cast<int>(msg), wParam, lParam);
}

MessageHook::MessageHook(QObject* target, Handler handler)
    : QObject(target), handler_(std::move(handler)) {
  target->installEventFilter(this);
}

bool MessageHook::eventFilter(QObject* watched, QEvent* event) {
  if (messageOf(event) != 0 && handler_) {
    return handler_(*static_cast<MessageEvent*>(event));
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace platform::qt
