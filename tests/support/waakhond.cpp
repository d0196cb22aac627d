// The bound on one case of a Qt test program (waakhond.h).
#include "tests/support/waakhond.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A plain window gives only soort and class, such as "window QWidget"; name, title and box text
// are added when there is something to add. The text matters for a QMessageBox, since its class
// alone would not tell two boxes apart.
std::string Beschrijf(QWidget* w, const char* soort) {
  std::string uit = std::string(soort) + " " + w->metaObject()->className();
  if (!w->objectName().isEmpty()) uit += " \"" + w->objectName().toStdString() + "\"";
  if (!w->windowTitle().isEmpty()) uit += " titled \"" + w->windowTitle().toStdString() + "\"";
  if (auto* box = qobject_cast<QMessageBox*>(w)) uit += " saying \"" + box->text().toStdString() + "\"";
  return uit;
}

// The bound of this run: BOEDIX_GEVALGRENS_MS when it holds a number of
// milliseconds, else kGevalGrensMs.
int GevalGrensMs() {
  const char* v = std::getenv("BOEDIX_GEVALGRENS_MS");
  if (!v || !*v) return kGevalGrensMs;
  char* eind = nullptr;
  const long ms = std::strtol(v, &eind, 10);
  // The variable can only shorten the bound. "500" gives 500; "500ms", "0", "-5" and "300000" all
  // give kGevalGrensMs, which is 240000.
  return *eind == '\0' && ms > 0 && ms <= kGevalGrensMs ? static_cast<int>(ms) : kGevalGrensMs;
}

// Two single-shot timers in a row: OnTestStart arms grens_, its expiry arms naGrens_, and
// OnTestEnd stops both. QTimer fires only from a running event loop, so the watch acts from inside
// the very loop the case hangs in.
class Waakhond : public ::testing::EmptyTestEventListener {
 public:
  Waakhond() : grensMs_(GevalGrensMs()) {
    grens_.setSingleShot(true);
    QObject::connect(&grens_, &QTimer::timeout, [this] { GrensBereikt(); });
    naGrens_.setSingleShot(true);
    QObject::connect(&naGrens_, &QTimer::timeout, [this] { NaGrensBereikt(); });
  }

  void OnTestStart(const ::testing::TestInfo& geval) override {
    naam_ = std::string(geval.test_suite_name()) + "." + geval.name();
    naGrens_.stop();
    grens_.start(grensMs_);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    grens_.stop();
    naGrens_.stop();
  }

 private:
  void GrensBereikt() {
    // Listed before SluitOpenVensters() hides the windows; afterwards the list would miss them.
    const std::string open = OpenVensters();
    const std::string grens =
        grensMs_ % 1000 == 0 ? std::to_string(grensMs_ / 1000) + " s" : std::to_string(grensMs_) + " ms";
    const std::string melding = naam_ + " still ran after " + grens + ": a wait nobody ends (a dialog, a box, an event loop); left open: " + open +
                                ". Those windows are hidden now, to end their event loops.";
    // Said on the error stream too: a run that ends after all still names it.
    std::fprintf(stderr, "%s\n", melding.c_str());
    std::fflush(stderr);
    // A non-fatal failure, booked on the case still on the stack, which goes on once its loops
    // end.
    ADD_FAILURE() << melding;
    laatstOpen_ = open;
    // Armed before the hiding, so that whatever the hiding sets off falls under the second bound
    // too.
    naGrens_.start(kNaGrensMs);
    SluitOpenVensters();
  }
  void NaGrensBereikt() {
    std::fprintf(stderr,
                 "%s still ran %d s after its windows were hidden (left open then: %s): an event loop nobody "
                 "leaves; the test program ends here.\n",
                 naam_.c_str(), kNaGrensMs / 1000, laatstOpen_.c_str());
    std::fflush(nullptr);
    // _Exit runs no destructors or exit handlers and flushes nothing itself, hence the
    // fflush(nullptr) just before it.
    std::_Exit(1);
  }
  // Menus first (a menu's exec() ends when it closes), then the modal
  // windows top first: a hidden dialog or box leaves its exec() whatever
  // its close query would say.
  static void SluitOpenVensters() {
    // Each pass asks again, since hiding one window makes the next one active. The count keeps a
    // window that stays or keeps coming back from making this loop endless.
    for (int i = 0; i < 100; ++i) {
      if (QWidget* menu = QApplication::activePopupWidget()) {
        menu->close();
        if (menu->isVisible()) menu->hide();
        continue;
      }
      if (QWidget* modaal = QApplication::activeModalWidget()) {
        modaal->hide();
        continue;
      }
      break;
    }
  }

  const int grensMs_;
  std::string naam_;
  std::string laatstOpen_;
  QTimer grens_;
  QTimer naGrens_;
};

}  // namespace

// Three passes set the order, and gezien keeps a window found in an earlier pass from being listed
// twice: a box over a main window gives "modal ...; window ...".
std::string OpenVensters() {
  std::vector<std::string> delen;
  std::vector<QWidget*> gezien;
  if (QWidget* menu = QApplication::activePopupWidget()) {
    delen.push_back(Beschrijf(menu, "menu"));
    gezien.push_back(menu);
  }
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isModal() && std::find(gezien.begin(), gezien.end(), w) == gezien.end()) {
      delen.push_back(Beschrijf(w, "modal"));
      gezien.push_back(w);
    }
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && std::find(gezien.begin(), gezien.end(), w) == gezien.end())
      delen.push_back(Beschrijf(w, "window"));
  if (delen.empty()) return "none";
  std::string uit;
  for (const std::string& d : delen) uit += (uit.empty() ? "" : "; ") + d;
  return uit;
}

// The listener list takes ownership and deletes the watch.
void InstalleerWaakhond() { ::testing::UnitTest::GetInstance()->listeners().Append(new Waakhond); }
