// The printer the run prints on: chosen at start-up by the key
// HuidigePrinter, asked for by the print settings.
#include "ui/framework/forms/huidigeprinter.h"

#include <gtest/gtest.h>

#include "tests/ui/framework/fakes/bestandshoofd.h"

using fakes::BestandsWereld;

namespace {

// Installed printers "Kantoor" (the default) and "Laser 2".
class VastePrinters : public ZylForms::IPrinterLijst {
 public:
  // Registers itself as the printer list on construction and withdraws on destruction, so a test
  // only has to keep the object alive while printers are asked for.
  explicit VastePrinters(std::vector<std::string> namen, int standaard = 0)
      : namen_(std::move(namen)), standaard_(standaard) {
    ZylForms::ZetPrinterLijst(this);
  }
  ~VastePrinters() override { ZylForms::ZetPrinterLijst(nullptr); }
  std::vector<std::string> Namen() const override { return namen_; }
  int HuidigeIndex() const override { return huidig_; }
  void ZetHuidigeIndex(int index) override {
    // A negative index asks for the default printer: with two names and standaard_ 0, -1 selects
    // index 0. With an empty list it stays -1. An index past the end is stored as given.
    huidig_ = index >= 0 ? index : (namen_.empty() ? -1 : standaard_);
    ++gekozen;
  }
  // Counts each selection, also one that falls back to the default, so a test can tell when and
  // how often a choice was made.
  int gekozen = 0;

 private:
  std::vector<std::string> namen_;
  int standaard_;
  int huidig_ = -1;
};

}  // namespace

TEST(HuidigePrinter, TheStartUpSelectsTheStoredPrinterOrTheDefault) {
  struct Geval {
    const char* opgeslagen;  // nullptr: no key
    const char* verwacht;
  };
  const Geval gevallen[] = {
      {"Laser 2", "Laser 2"},
      {"laser 2", "Kantoor"},  // names compare exactly
      {"Weggehaald", "Kantoor"},
      {"", "Kantoor"},
      {nullptr, "Kantoor"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.opgeslagen ? g.opgeslagen : "(geen sleutel)");
    BestandsWereld w;
    VastePrinters printers({"Kantoor", "Laser 2"});
    if (g.opgeslagen)
      XdgOmgeving::schrijf(w.lokaal(), std::string("[Boedix2021]\nHuidigePrinter=") + g.opgeslagen + "\n");
    w.Start();
    // Chosen on the first need, once.
    EXPECT_EQ(printers.gekozen, 0);
    // The "?" must be overwritten, so a call that leaves its argument alone cannot pass.
    std::string naam = "?";
    ZylForms::GetPrinterNaam(naam);
    EXPECT_EQ(naam, g.verwacht);
    ZylForms::GetPrinterNaam(naam);
    EXPECT_EQ(printers.gekozen, 1);
  }
}

// The stored name has nothing to match and there is no default to fall back on. That still counts
// as success: HaalHuidigePrinter returns true, the name is cleared and no message appears.
TEST(HuidigePrinter, WithoutAnyPrinterTheNameIsEmpty) {
  BestandsWereld w;
  VastePrinters geen({});
  XdgOmgeving::schrijf(w.lokaal(), "[Boedix2021]\nHuidigePrinter=Laser 2\n");
  fakes::BestandsHoofd& h = w.Start();
  EXPECT_TRUE(h.HaalHuidigePrinter());
  std::string naam = "?";
  ZylForms::GetPrinterNaam(naam);
  EXPECT_EQ(naam, "");
  EXPECT_TRUE(w.meldingen.calls().empty());
}
