#pragma once
// The program-wide selected printer, the fonts that can be printed, and
// the measurer that asks a device (a printer or the PDF device) for its
// resolution, page and font widths.
#include <QPaintDevice>
#include <QPrinter>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "print/output/metrieken.h"

// The selected printer of the run (high resolution). A choice put off with
// StelPrinterKeuzeUit is made on the first call after it.
QPrinter& GeselecteerdePrinter();
// Asking the system for its printers can take long (a print server on the
// network): the start leaves its choice to the first use of the printer.
// An empty keuze drops a choice put off before.
void StelPrinterKeuzeUit(std::function<void()> keuze);
// Makes a choice put off now (nothing when there is none).
void MaakUitgesteldePrinterKeuze();
// Its name; '' when no printer is installed.
std::string GetPrinterNaam();
// Whether any printer is installed.
bool PrinterAanwezig();
// The selected printer is set to landscape.
bool PrinterLiggend();

// The font families that can be printed (Windows-1252 names), with
// "Arial", "Times New Roman" and "Courier New" when the system maps them
// to installed fonts, sorted, without duplicates.
std::vector<std::string> BeschikbareLettertypen();

// Measures on a paint device: its resolution and page (less the offsets
// given), and the font on screen and on the device.
class TApparaatMeter : public TPrinterMeter {
 public:
  // device is not owned. offsetX/Y: the physical offsets in dots; the
  // page is the device's size less aftrekX/Y.
  TApparaatMeter(QPaintDevice* device, int offsetX, int offsetY, bool liggend, int aftrekX = 0,
                 int aftrekY = 0);
  bool Liggend() override { return liggend_; }
  TApparaatGegevens Apparaat() override;
  TFontMaten Font(const TLettertype& font, int yres) override;

 private:
  QPaintDevice* device_;
  int offsetX_;
  int offsetY_;
  bool liggend_;
  int aftrekX_;
  int aftrekY_;
};

// The PDF device: A4 portrait at 600 dots per inch, the default offsets of
// 100 dots; used when no printer is installed.
class TPdfApparaatMeter : public TPrinterMeter {
 public:
  TPdfApparaatMeter();
  ~TPdfApparaatMeter() override;
  TApparaatGegevens Apparaat() override;
  TFontMaten Font(const TLettertype& font, int yres) override;

 private:
  struct PdfApparaat;
  std::unique_ptr<PdfApparaat> apparaat_;
};

// Measures on the selected printer, or silently on the PDF device when no
// printer is installed (the rich-text file and the preview).
class TGekozenPrinterMeter : public TPrinterMeter {
 public:
  bool Liggend() override;
  TApparaatGegevens Apparaat() override;
  TFontMaten Font(const TLettertype& font, int yres) override;

 private:
  TPrinterMeter& kies();
  TPdfApparaatMeter pdf_;
  std::unique_ptr<TApparaatMeter> printer_;
};

// The QFont for a layer font at a point size.
class QFont;
QFont MaakFont(const TLettertype& font, double punten);
