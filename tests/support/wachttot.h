#pragma once
// Waiting in a test for what the user would see: the event loop runs until
// the condition holds, and gives up only after a bound far beyond what a
// small, busy machine needs, so a slow run waits longer instead of failing.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <utility>

// Milliseconds a test waits at most for something that should happen soon.
inline constexpr int kRuimeWachttijdMs = 60000;

// Runs the event loop until `klaar()` is true; false when the bound passed
// first. Use it as ASSERT_TRUE(WachtTot(...)) so a miss fails the test.
template <class Voorwaarde>
[[nodiscard]] bool WachtTot(Voorwaarde&& klaar, int ms = kRuimeWachttijdMs) {
  return QTest::qWaitFor(std::forward<Voorwaarde>(klaar), ms);
}

// Runs doe once with the next modal window, from that window's own event
// loop: it must have been seen on two ticks, since a dialog closed while it
// is still being shown would never leave its exec(). The watch ends when
// doe ran, when `houder` goes, or after the generous bound.
inline void ZodraModaal(QObject* houder, std::function<void(QWidget*)> doe) {
  auto* timer = new QTimer(houder);
  auto klok = std::make_shared<QElapsedTimer>();
  klok->start();
  auto gezien = std::make_shared<QPointer<QWidget>>();
  QObject::connect(timer, &QTimer::timeout, [timer, klok, gezien, doe = std::move(doe)] {
    QWidget* w = QApplication::activeModalWidget();
    const bool klaar = w && w->isVisible() && *gezien == w;
    *gezien = w;
    if (!klaar && klok->elapsed() < kRuimeWachttijdMs) return;
    timer->stop();
    timer->deleteLater();
    if (klaar) doe(w);
  });
  timer->start(10);
}
