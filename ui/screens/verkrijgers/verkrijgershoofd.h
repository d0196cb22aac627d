#pragma once
// What the acquirers screen and the acquirer dialog ask of the main window:
// the current acquirer (list and number), the refresh of the current screen,
// the start of a neighbouring screen, the capitalisation calculator and the
// reference-work topics. The program's main window installs its own; the
// default keeps the current acquirer itself and starts screens through the
// main-window base.
#include <string>

namespace verkrijgers {

class IVerkrijgersHoofd {
 public:
  virtual ~IVerkrijgersHoofd() = default;
  virtual int VerkrijgerGroep() const = 0;
  virtual void ZetVerkrijgerGroep(int groep) = 0;
  virtual int VerkrijgerNummer() const = 0;
  virtual void ZetVerkrijgerNummer(int nummer) = 0;
  // The main window's current screen refreshes after a change in a dialog.
  virtual void VerversHuidigScherm() = 0;
  virtual void StartSubForm(const std::string& naam, int pagina) = 0;
  // Alt+K: the capitalisation calculator.
  virtual void Kapitaliseren() = 0;
  // Shift+F1: the reference-work topics of the acquirer dialog.
  virtual void Naslagwerk() = 0;
};

IVerkrijgersHoofd& VerkrijgersHoofd();
// nullptr restores the default.
void ZetVerkrijgersHoofd(IVerkrijgersHoofd* hoofd);

}  // namespace verkrijgers
