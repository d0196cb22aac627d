#pragma once
// Waiting in a test for what the user would see: the event loop runs until
// the condition holds, and gives up only after a bound far beyond what a
// small, busy machine needs, so a slow run waits longer instead of failing.
// Acting on the next modal window (a dialog, a message box), or on every
// one, from its own event loop, with a watch that ends with the test that
// made it.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/support/wachttijd.h"

// Milliseconds between two looks of a watch on the modal windows.
inline constexpr int kModaalKijkMs = 10;

// Runs the event loop until `klaar()` is true; false when the bound passed
// first. Use it as ASSERT_TRUE(WachtTot(...)) so a miss fails the test.
template <class Voorwaarde>
[[nodiscard("a wait that timed out must fail the test: ASSERT_TRUE(WachtTot(...))")]] bool WachtTot(
    Voorwaarde&& klaar, int ms = kRuimeWachttijdMs) {
  return QTest::qWaitFor(std::forward<Voorwaarde>(klaar), ms);
}

// The watch on modal windows that ZodraModaal (the next window) and
// ElkModaal (every window) start. It belongs to the test that holds it:
// when it goes, the watch ends, whether or not the window came, so it can
// never act on a window of a later test. Moving it hands the watch over;
// assigning another one ends the old one.
class [[nodiscard("the watch ends when this goes: keep it while the window may come")]] ModaalWacht {
 public:
  enum class Keer { Eenmaal, Telkens };
  ModaalWacht() = default;
  ModaalWacht(std::function<bool(QWidget*)> past, std::function<void(QWidget*)> doe, Keer keer = Keer::Eenmaal)
      : anker_(std::make_unique<QObject>()), staat_(std::make_shared<Staat>()) {
    staat_->past = std::move(past);
    staat_->doe = std::move(doe);
    staat_->keer = keer;
    staat_->klok.start();
    VolgendeKijk(anker_.get(), staat_);
  }
  ModaalWacht(ModaalWacht&&) noexcept = default;
  ModaalWacht& operator=(ModaalWacht&& ander) noexcept {
    if (this != &ander) {
      Stop();
      anker_ = std::move(ander.anker_);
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
  bool Kijkt() const { return anker_ && staat_ && staat_->kijkt; }

 private:
  struct Staat {
    std::function<bool(QWidget*)> past;
    std::function<void(QWidget*)> doe;
    Keer keer = Keer::Eenmaal;
    QPointer<QWidget> gezien;
    QElapsedTimer klok;
    std::vector<QPointer<QWidget>> bij;  // the windows actions run on, the latest last
    bool kijkt = true;
    bool gedaan = false;
  };
  // Each look has a timer of its own, so that the next one also comes
  // while an action runs the event loop of its window (a timer does not
  // fire again inside its own tick). The anchor goes with the watch, and
  // takes the look not yet made with it.
  static void VolgendeKijk(QObject* anker, const std::shared_ptr<Staat>& s) {
    QTimer::singleShot(kModaalKijkMs, anker, [anker, s] { Kijk(anker, s); });
  }
  static void Kijk(QObject* anker, const std::shared_ptr<Staat>& s) {
    // While an action runs, only a window that opens over its window is
    // another one to act on.
    QWidget* w = QApplication::activeModalWidget();
    const bool past = w && w->isVisible() && s->past(w) &&
                      std::find(s->bij.begin(), s->bij.end(), w) == s->bij.end();
    const bool klaar = past && s->gezien == w;
    s->gezien = past ? w : nullptr;
    if (!klaar) {
      if (s->klok.elapsed() < kRuimeWachttijdMs) VolgendeKijk(anker, s);
      else s->kijkt = false;
      return;
    }
    if (s->keer == Keer::Telkens) VolgendeKijk(anker, s);
    else s->kijkt = false;
    // From here on only the shared state is touched: the action may end
    // its own watch (the test drops it meanwhile).
    s->gezien = nullptr;
    s->bij.emplace_back(w);
    s->doe(w);
    s->bij.pop_back();
    s->gedaan = true;
    // The bound counts again for the next window.
    s->klok.restart();
  }
  void Stop() {
    if (staat_) staat_->kijkt = false;
    anker_.reset();
  }
  std::unique_ptr<QObject> anker_;
  std::shared_ptr<Staat> staat_;
};

namespace wachttot_p {
// A watch for windows of class T that wie accepts (every one when not given).
template <class T>
ModaalWacht WachtOp(std::function<void(T*)> doe, std::function<bool(T*)> wie, ModaalWacht::Keer keer) {
  return ModaalWacht(
      [wie = std::move(wie)](QWidget* w) {
        T* t = qobject_cast<T*>(w);
        return t && (!wie || wie(t));
      },
      [doe = std::move(doe)](QWidget* w) { doe(qobject_cast<T*>(w)); }, keer);
}
}  // namespace wachttot_p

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
  return wachttot_p::WachtOp<T>(std::move(doe), std::move(wie), ModaalWacht::Keer::Eenmaal);
}

// Runs doe with every modal window of class T (that wie accepts, when
// given) that shows while the returned ModaalWacht is kept, each from its
// own event loop and seen on two looks in a row as with ZodraModaal; a
// window that opens over the one doe acts on is taken meanwhile. The watch
// ends when the ModaalWacht goes, or after kRuimeWachttijdMs without a
// window:
//   ModaalWacht sluit = ElkModaal<QDialog>([](QDialog* d) { d->reject(); });
//   ... the commands that may open dialogs ...
template <class T = QWidget>
ModaalWacht ElkModaal(std::type_identity_t<std::function<void(T*)>> doe,
                      std::type_identity_t<std::function<bool(T*)>> wie = {}) {
  return wachttot_p::WachtOp<T>(std::move(doe), std::move(wie), ModaalWacht::Keer::Telkens);
}
