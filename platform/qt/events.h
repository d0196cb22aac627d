#pragma once
// The program's private window messages as Qt event types. "Send" delivers
// at once (synchronously), "post" queues the event for the event loop.
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace platform::qt {

enum class Msg : int {
  GridBackToCell = 1426,     // a grid returns to a rejected cell
  ShowRawText = 1427,        // show the current cell's raw text after entering
  ValueChanged = 1428,       // a bound value changed
  CalculatorResult = 1432,   // insert the calculator's result
  UpdateDone = 1436,         // end of an update cycle / grid places its cursor
  Msg1438 = 1438,
  Msg1439 = 1439,
  Msg1440 = 1440,
  ControlFocused = 1442,     // an own input control got the focus
  Msg1443 = 1443,
  ToAllControls1448 = 1448,  // delivered to every control of a form
  ToAllControls1449 = 1449,
  AutoSave = 1455,           // automatic saving
  UpdateDone2 = 1458,        // end of an update cycle
};

inline QEvent::Type eventType(int msg) { return static_cast<QEvent::Type>(QEvent::User + msg); }
inline QEvent::Type eventType(Msg msg) { return eventType(static_cast<int>(msg)); }

// A private message with its two integer parameters.
class MessageEvent : public QEvent {
 public:
  MessageEvent(int msg, qintptr wParam = 0, qintptr lParam = 0)
      : QEvent(eventType(msg)), msg_(msg), wParam_(wParam), lParam_(lParam) {}
  int msg() const { return msg_; }
  qintptr wParam() const { return wParam_; }
  qintptr lParam() const { return lParam_; }
  // The receiver's answer (0 unless a handler sets one).
  qintptr result() const { return result_; }
  void setResult(qintptr result) const { result_ = result; }

 private:
  int msg_;
  qintptr wParam_;
  qintptr lParam_;
  mutable qintptr result_ = 0;
};

// The message number of an event, or 0 when it is not a private message.
int messageOf(const QEvent* e);

// Synchronous delivery; returns whether the receiver accepted it.
bool sendMessage(QObject* receiver, Msg msg, qintptr wParam = 0, qintptr lParam = 0);
bool sendMessage(QObject* receiver, int msg, qintptr wParam = 0, qintptr lParam = 0);
// Synchronous delivery; the answer a handler set with setResult, else 0.
// (A widget's event() reports any private message as handled, so that
// return value says nothing about an answer.)
qintptr sendMessageResult(QObject* receiver, int msg, qintptr wParam = 0, qintptr lParam = 0);
// Queued delivery; the event loop delivers it later.
void postMessage(QObject* receiver, Msg msg, qintptr wParam = 0, qintptr lParam = 0);
void postMessage(QObject* receiver, int msg, qintptr wParam = 0, qintptr lParam = 0);

// A receiving hook for widgets: forwards private messages to a handler.
// Install with `new MessageHook(widget, handler)`; owned by the widget.
class MessageHook : public QObject {
 public:
  using Handler = std::function<bool(const MessageEvent&)>;
  MessageHook(QObject* target, Handler handler);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Handler handler_;
};

}  // namespace platform::qt
