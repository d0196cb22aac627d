// A status bar stays a text line high whatever it holds: empty (it asked
// for three pixels, its item frames showing as tick marks), with a message,
// or with labels, also at the bottom of a layout that has no height to
// spare.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "ui/controls/statusbalk.h"

namespace {

TEST(StatusBalk, IsAtLeastALineOfItsTextHighEmptyWithAMessageOrWithLabels) {
  struct Geval {
    const char* wat;
    std::function<void(TStatusBalk&)> vul;
  };
  const Geval gevallen[] = {
      {"empty", [](TStatusBalk&) {}},
      {"a message", [](TStatusBalk& b) { b.showMessage("https://voorbeeld.nl/bericht"); }},
      {"two labels", [](TStatusBalk& b) {
         b.addWidget(new QLabel("Pagina 1 van 3", &b));
         b.addWidget(new QLabel("Bezig", &b), 1);
       }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    QWidget venster;
    auto* l = new QVBoxLayout(&venster);
    l->addWidget(new QPlainTextEdit(&venster), 1);
    auto* balk = new TStatusBalk(&venster);
    g.vul(*balk);
    l->addWidget(balk);
    // A window squeezed to less than it asks for.
    venster.resize(400, 60);
    venster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
    EXPECT_FALSE(balk->isSizeGripEnabled());
    EXPECT_GE(balk->height(), balk->fontMetrics().height() + 2);
  }
}

}  // namespace
