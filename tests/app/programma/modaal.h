#pragma once
// Acting on the program's modal windows from a test: the window is found
// through the application once it shows.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

// Runs doe with the next modal window of class T once it shows and its
// own event loop runs (seen on two ticks of the timer: a dialog closed
// while it is still being shown would never leave its exec()).
// The watch ends by itself after five seconds; a test that does not wait
// for it deletes the timer it returns before its own state goes.
template <class T>
QPointer<QTimer> BijModaal(std::function<void(T*)> doe) {
  auto* timer = new QTimer;
  auto pogingen = std::make_shared<int>(500);
  auto gezien = std::make_shared<QPointer<T>>();
  QObject::connect(timer, &QTimer::timeout, [timer, doe, pogingen, gezien] {
    auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
    if (w && w->isVisible() && *gezien == w) {
      timer->stop();
      timer->deleteLater();
      doe(w);
      return;
    }
    *gezien = w;
    if (--*pogingen <= 0) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(10);
  return timer;
}
