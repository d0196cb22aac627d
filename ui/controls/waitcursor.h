#pragma once
// The hourglass for the length of a scope: the application's override
// cursor is set on construction and restored on destruction, also when an
// exception leaves the scope. Guards nest.
#include <QCursor>
#include <QGuiApplication>

namespace ZylControls {

class TWachtCursor {
 public:
  TWachtCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~TWachtCursor() { QGuiApplication::restoreOverrideCursor(); }
  TWachtCursor(const TWachtCursor&) = delete;
  TWachtCursor& operator=(const TWachtCursor&) = delete;
};

}  // namespace ZylControls
