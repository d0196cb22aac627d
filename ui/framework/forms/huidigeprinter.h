#pragma once
// The printer the run prints on: chosen by name at start-up (the key
// HuidigePrinter), asked for by the print settings. The list of installed
// printers sits behind a small interface; tests install a fixed list.
#include <string>
#include <vector>

namespace ZylForms {

class IPrinterLijst {
 public:
  virtual ~IPrinterLijst() = default;
  // The installed printers in the system's order (Windows-1252 names).
  virtual std::vector<std::string> Namen() const = 0;
  // The position of the current printer in Namen(), or -1 when there is
  // none.
  virtual int HuidigeIndex() const = 0;
  // The printer at that position becomes the current one; -1 selects the
  // system's default printer.
  virtual void ZetHuidigeIndex(int index) = 0;
};
// The installed list: the system's printers unless a test installed one.
// A choice put off by KiesPrinterOpNaam is made first.
IPrinterLijst& PrinterLijst();
// Not owned; nullptr restores the system's list. A choice put off for the
// list before it is dropped.
void ZetPrinterLijst(IPrinterLijst* lijst);

// The installed printer of that name becomes the current printer; an empty
// name or one that is not installed selects the default printer. The
// choice is made when the list or the printer is first needed: asking the
// system for its printers can take long, and the start does not wait.
void KiesPrinterOpNaam(const std::string& naam);
// The name of the current printer (the list's entry at the current index);
// empty when no printer is installed.
void GetPrinterNaam(std::string& naam);

}  // namespace ZylForms
