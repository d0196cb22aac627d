#pragma once
// Waiting in a test for what the user would see: the event loop runs until
// the condition holds, and gives up only after a bound far beyond what a
// small, busy machine needs, so a slow run waits longer instead of failing.
// Acting on the next modal window (a dialog, a message box) from its own
// event loop, with a watch that ends with the test that made it.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Milliseconds a test waits at most for something that should happen soon.
// Every wait for something that must happen uses this bound; only a wait
// that shows something does NOT happen is short, and says so where it is.
inline constexpr int kRuimeWachttijdMs = 60000;

// Milliseconds between two looks of a watch on the modal windows.
inline constexpr int kModaalKijkMs = 10;

// Runs the event loop until `klaar()` is true; false when the bound passed
// first. Use it as ASSERT_TRUE(WachtTot(...)) so a miss fails the test.
template <class Voorwaarde>
[[nodiscard("a wait that timed out must fail the test: ASSERT_TRUE(WachtTot(...))")]] bool WachtTot(
    Voorwaarde&& klaar, int ms = kRuimeWachttijdMs) {
  return QTest::qWaitFor(std::forward<Voorwaarde>(klaar), ms);
}

// The watch on the next modal window that ZodraModaal starts. It belongs
// to the test that holds it: when it goes, the watch ends, whether or not
// the window came, so it can never act on a window of a later test.
// Moving it hands the watch over; assigning another one ends the old one.
class [[nodiscard("the watch ends when this goes: keep it while the window may come")]] ModaalWacht {
 public:
  ModaalWacht() = default;
  ModaalWacht(std::function<bool(QWidget*)> past, std::function<void(QWidget*)> doe)
      : timer_(std::make_unique<QTimer>()), staat_(std::make_shared<Staat>()) {
    staat_->past = std::move(past);
    staat_->doe = std::move(doe);
    staat_->klok.start();
    QObject::connect(timer_.get(), &QTimer::timeout, [timer = timer_.get(), s = staat_] {
      QWidget* w = QApplication::activeModalWidget();
      const bool past = w && w->isVisible() && s->past(w);
      const bool klaar = past && s->gezien == w;
      s->gezien = past ? w : nullptr;
      if (!klaar) {
        if (s->klok.elapsed() >= kRuimeWachttijdMs) timer->stop();
        return;
      }
      timer->stop();
      // From here on only the shared state is touched: the action may end
      // its own watch (the test drops it meanwhile).
      s->bezig = true;
      s->doe(w);
      s->bezig = false;
      s->gedaan = true;
    });
    timer_->start(kModaalKijkMs);
  }
  ModaalWacht(ModaalWacht&&) noexcept = default;
  ModaalWacht& operator=(ModaalWacht&& ander) noexcept {
    if (this != &ander) {
      Stop();
      timer_ = std::move(ander.timer_);
      staat_ = std::move(ander.staat_);
    }
    return *this;
  }
  ModaalWacht(const ModaalWacht&) = delete;
  ModaalWacht& operator=(const ModaalWacht&) = delete;
  ~ModaalWacht() { Stop(); }

  // True once the action ran on a window and returned.
  bool Gedaan() const { return staat_ && staat_->gedaan; }
  // True while the watch still looks for its window.
  bool Kijkt() const { return timer_ && timer_->isActive(); }

 private:
  struct Staat {
    std::function<bool(QWidget*)> past;
    std::function<void(QWidget*)> doe;
    QPointer<QWidget> gezien;
    QElapsedTimer klok;
    bool bezig = false;
    bool gedaan = false;
  };
  void Stop() {
    if (!timer_) return;
    timer_->stop();
    // Dropped from within its own action: the timer is still delivering
    // its tick and goes once that is done.
    if (staat_ && staat_->bezig) timer_.release()->deleteLater();
    timer_.reset();
  }
  std::unique_ptr<QTimer> timer_;
  std::shared_ptr<Staat> staat_;
};

// Runs doe once with the next modal window of class T (that wie accepts,
// when given), from that window's own event loop: the window must have
// been seen on two looks in a row, since a dialog closed while it is still
// being shown would never leave its exec(). The watch ends when doe ran,
// when the returned ModaalWacht goes, or after kRuimeWachttijdMs:
//   ModaalWacht modaal = ZodraModaal<TdlgLand>([&](TdlgLand* d) { ... });
//   ... the command that opens the dialog ...
//   ASSERT_TRUE(WachtTot([&] { return modaal.Gedaan(); }));
template <class T = QWidget>
ModaalWacht ZodraModaal(std::type_identity_t<std::function<void(T*)>> doe,
                        std::type_identity_t<std::function<bool(T*)>> wie = {}) {
  return ModaalWacht(
      [wie = std::move(wie)](QWidget* w) {
        T* t = qobject_cast<T*>(w);
        return t && (!wie || wie(t));
      },
      [doe = std::move(doe)](QWidget* w) { doe(qobject_cast<T*>(w)); });
}

// A watch no longer hangs on an object that may outlive the test: keep the
// returned ModaalWacht instead (ModaalWacht w = ZodraModaal(doe)).
ModaalWacht ZodraModaal(QObject* houder, std::function<void(QWidget*)> doe) = delete;
