#pragma once
// Page metrics of an output: measured from the device (printer or PDF
// device) and the standard font every time an output opens. They fix the
// lines per page, the canvas's column width and the rich-text writer's
// units. The measuring itself is injected: the window side measures with
// the device's font metrics, tests give fixed values.
#include <string>
#include <vector>

#include "print/output/afdruklaag.h"

// What the device reports.
struct TApparaatGegevens {
  int Xres = 600;
  int Yres = 600;
  int Xmarge = 100;
  int Ymarge = 100;
  bool Liggend = false;
  int PaginaWijdte = 4687;
  int PaginaHoogte = 6831;
};

// The standard font measured on screen and, at the device's resolution,
// the width of one column ("88" minus "8").
struct TFontMaten {
  int SchermRegelHoogte = 16;
  int SchermInterlinie = 0;
  int SchermXdpi = 96;
  int SchermYdpi = 96;
  long double PrinterKarWijdte = 46.0L;
};

class TPrinterMeter {
 public:
  virtual ~TPrinterMeter() = default;
  // The device's orientation (also used when the device is not asked).
  virtual bool Liggend() { return false; }
  // The device's resolution, offsets and page; raises on failure.
  virtual TApparaatGegevens Apparaat() = 0;
  // Raises when the font cannot be measured.
  virtual TFontMaten Font(const TLettertype& font, int yres) = 0;
};

// Everything measured when an output opens.
struct TPrinterGegevens {
  TApparaatGegevens Apparaat;
  int SchermXdpi = 96;
  int SchermYdpi = 96;
  long double SchermKarWijdte = 7.36L;
  long double PrinterKarWijdte = 46.0L;
  int SchermRegelHoogte = 16;
  int SchermInterlinie = 0;
  int PrinterRegelHoogte = 100;
  int PrinterInterlinie = 0;
  int SchermPaginaWijdte = 768;
  int SchermPaginaHoogte = 1090;
  int SchermMargeX = 12;
  int SchermMargeY = 16;
  int PaginaLengte = 63;
  // The rich-text writer's units (twips).
  int TwipsPerKolom = 120;
  int TwipsPerRegel = 230;
  int LinkerOffset = 330;
  int BovenOffset = 220;
};

// The metrics of the last opened output.
extern TPrinterGegevens PrinterGegevens;
// The preview's scale in percent (100 at start-up) and its whole-number
// copy; the preview sets them, the canvas font may change them.
extern long double Schaal;
extern int ZoomPercentage;

// The installed measurer (not owned); nullptr: the fixed fallback values.
void ZetPrinterMeter(TPrinterMeter* meter);
TPrinterMeter* HuidigePrinterMeter();

// Measures (wysiwyg: ask the device) and shows what goes wrong; the
// layer's PaginaLengte is not touched.
TPrinterGegevens LeesPrinterGegevens(TPrinterMeter* meter, bool wysiwyg, const TLettertype& standaard);
// LeesPrinterGegevens with the installed measurer and the layer's state,
// stored in PrinterGegevens and PaginaLengte and handed to the writer.
void MeetPagina();

// Delphi's Round: to the nearest whole number, halves to even.
int RondHalfEven(long double x);

// The preview's font zoom: size = whole part of (grootte x zoom / 100 +
// 0.0001) limited to 5..16; Schaal = 100 x size / grootte; when the limit
// applied, the zoom becomes the whole part of (Schaal + 0.0001).
struct TSchaalFont {
  int Grootte;
  long double Schaal;
  int ZoomPercentage;
};
TSchaalFont ZetCanvasFontSchaal(int grootte, int zoomPercentage);

// Checks the font name against the available fonts: the fallback names in
// turn, else the first font of the list; a replacement is confirmed by the
// user (false on Cancel). An empty list gets the fallback names.
bool ControleerLettertype(std::vector<std::string>& fonts, std::string& naam,
                          const std::string& hetFont);
extern const char* const ReserveFonts[6];

namespace test_hooks {
// The warning that the printer could not be asked shows again.
void HerstelPrinterWaarschuwing();
}  // namespace test_hooks
