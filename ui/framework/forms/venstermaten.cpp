/*
 * Derives window sizes from screen size and pixel density by overwriting the starting values in up
 * to two passes.
 */
#include "ui/framework/forms/venstermaten.h"

#include "foundation/gui/screen.h"

const char* const kSchermResolutieMelding =
    "Uw computer is ingesteld op een schermresolutie\r\nwaarbij dit programma niet functioneert. "
    "Ga naar\r\nInstellingen/configuratiescherm/beeldscherm/instellingen\r\nen kies voor \"kleine "
    "lettertypen\"";

TVenstermaatUitkomst BerekenVenstermaten(int breedte, int hoogte, int pixelsPerInch,
                                         TVenstermaten start) {
  TVenstermaatUitkomst u;
  u.Maten = std::move(start);
  TVenstermaten& m = u.Maten;
  if (wtAlgAll::SchermKlasseVoor(breedte, hoogte) == 0) {
    u.KleineIndeling = true;
    m.MinVensterBreedte = 640;
    m.MinVensterHoogte = 480;
    m.SchermBreedte = 554;
    m.SchermHoogte = 354;
    if (m.BoomBreedte > 0) m.BoomBreedte = 64;
    m.FontGrootte = 8;
    m.FontNaam = "MS Sans Serif";
  }
  // Runs after the small layout and overrides its sizes and font size, while KleineIndeling and
  // the font name stay as set there.
  if (pixelsPerInch > 96) {
    m.MinVensterBreedte = 865;
    m.MinVensterHoogte = 660;
    m.SchermBreedte = 825;
    m.SchermHoogte = 490;
    if (m.BoomBreedte > 0) m.BoomBreedte = 105;
    m.FontGrootte = 9;
  }
  // Compared with the final minimum: a screen 800 wide at 120 pixels per inch warns, since 800 <
  // 865.
  u.Waarschuwing = breedte < m.MinVensterBreedte;
  return u;
}
