#pragma once
// What the personal-data screen asks of the main window: the screen status
// and currency indicator after a recalculation, the sending menu, the two
// CSV import items and the start of the estate screen. The program's main
// window installs its own; without one, the indicator and menu calls do
// nothing and the estate screen is started through the main-window base.
#include <string>

class QWidget;

namespace personalia {

class IPersonaliaHoofd {
 public:
  virtual ~IPersonaliaHoofd() = default;
  virtual void ToonSchermStatus() = 0;
  virtual void ToonValuta() = 0;
  // The currency indicator (imValuta), or nullptr.
  virtual QWidget* ValutaIndicator() = 0;
  // The menu "Verzenden".
  virtual void ZetVerzendenIngeschakeld(bool aan) = 0;
  // "Importeren Personalia uit CSV ..." and "Importeren Bezit uit CSV ...".
  virtual void ZetImportPersonaliaIngeschakeld(bool aan) = 0;
  virtual void ZetImportBezitIngeschakeld(bool aan) = 0;
  // Starts a screen on a page (the main-window base's StartSubForm).
  virtual void StartSubForm(const std::string& naam, int pagina) = 0;
};

// The installed main window's services (not owned); nullptr restores the
// default.
IPersonaliaHoofd& PersonaliaHoofd();
void ZetPersonaliaHoofd(IPersonaliaHoofd* hoofd);

// After a recalculation on a screen: the main window's state for that
// screen, and its currency indicator moved onto the screen's page (pagina,
// may be nullptr) and brought up to date.
void ToonStatusOpPagina(QWidget* pagina);

}  // namespace personalia
