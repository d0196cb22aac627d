/*
 * Lists the printers and reads or sets the current one, over the system's printers or an installed
 * list. KiesPrinterOpNaam only hands its choice to StelPrinterKeuzeUit; PrinterLijst has a
 * postponed choice made before it gives out the list, so GetPrinterNaam reads the name after that.
 */
#include "ui/framework/forms/huidigeprinter.h"

#include <QPrinterInfo>
#include <QStringList>
#include <algorithm>

#include "platform/qt/qtcodec.h"
#include "print/output/qt/printerkeuze.h"

namespace ZylForms {
namespace {

// The system's printers; the current one is the run's selected printer.
class SysteemPrinters : public IPrinterLijst {
 public:
  std::vector<std::string> Namen() const override {
    std::vector<std::string> namen;
    for (const QString& n : QPrinterInfo::availablePrinterNames())
      namen.push_back(platform::qt::fromQString(n));
    return namen;
  }
  int HuidigeIndex() const override {
    const QStringList namen = QPrinterInfo::availablePrinterNames();
    return static_cast<int>(namen.indexOf(GeselecteerdePrinter().printerName()));
  }
  // An index outside the list, such as the -1 Kies passes for an empty or unknown name, selects
  // the system's default printer.
  void ZetHuidigeIndex(int index) override {
    const QStringList namen = QPrinterInfo::availablePrinterNames();
    if (index >= 0 && index < namen.size())
      GeselecteerdePrinter().setPrinterName(namen.at(index));
    else
      GeselecteerdePrinter().setPrinterName(QPrinterInfo::defaultPrinterName());
  }
};

SysteemPrinters gSysteem;
IPrinterLijst* gLijst = nullptr;

void Kies(const std::string& naam) {
  // Picks the list directly, because PrinterLijst() would ask for the postponed choice again while
  // it is being carried out.
  IPrinterLijst& lijst = gLijst ? *gLijst : gSysteem;
  int index = -1;
  if (!naam.empty()) {
    const std::vector<std::string> namen = lijst.Namen();
    const auto it = std::find(namen.begin(), namen.end(), naam);
    if (it != namen.end()) index = static_cast<int>(it - namen.begin());
  }
  lijst.ZetHuidigeIndex(index);
}
}  // namespace

IPrinterLijst& PrinterLijst() {
  MaakUitgesteldePrinterKeuze();
  return gLijst ? *gLijst : gSysteem;
}

void ZetPrinterLijst(IPrinterLijst* lijst) {
  StelPrinterKeuzeUit(nullptr);
  gLijst = lijst;
}

void KiesPrinterOpNaam(const std::string& naam) {
  // The name is captured by value, since the caller's string may be gone when the choice is made.
  StelPrinterKeuzeUit([naam] { Kies(naam); });
}

void GetPrinterNaam(std::string& naam) {
  const IPrinterLijst& lijst = PrinterLijst();
  const std::vector<std::string> namen = lijst.Namen();
  const int index = lijst.HuidigeIndex();
  // Index -1, when the current printer is not in the list, gives an empty name.
  naam = index >= 0 && index < static_cast<int>(namen.size()) ? namen[static_cast<std::size_t>(index)]
                                                              : std::string();
}

}  // namespace ZylForms
