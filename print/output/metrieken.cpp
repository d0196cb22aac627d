/*
 * Turns what a printer reports about its page and a font into the measures the layer lays out
 * with: twips per column and line, margins, screen pixels and lines per page. MeetPagina reads the
 * registered meter and passes the results on to the page length and the rich-text writer, so the
 * meter, the paper setting and the standard font must be set before it runs. When measuring fails,
 * fixed values take over and layout goes on. Separate helpers scale a font size to a zoom and
 * replace a font that is not available.
 */
#include "print/output/metrieken.h"

#include <algorithm>
#include <cmath>

#include "foundation/logfile.h"
#include "foundation/strtypes.h"
#include "print/output/winrtf.h"

TPrinterGegevens PrinterGegevens;
long double Schaal = 100.0L;
int ZoomPercentage = 100;

// Order is preference: ControleerLettertype tries these from first to last, and its loop bound of
// 6 must match the array size.
const char* const ReserveFonts[6] = {"Arial",       "Times New Roman", "Tahoma",
                                     "Verdana",     "Courier New",     "Microsoft Sans Serif"};

namespace {

// Not owned: whoever registers a meter keeps it alive until another, or null, is set. Null leads
// to the fixed values.
TPrinterMeter* gMeter = nullptr;
bool gGewaarschuwd = false;

}  // namespace

void ZetPrinterMeter(TPrinterMeter* meter) { gMeter = meter; }
TPrinterMeter* HuidigePrinterMeter() { return gMeter; }

namespace test_hooks {
void HerstelPrinterWaarschuwing() { gGewaarschuwd = false; }
}  // namespace test_hooks

// Under the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RondHalfEven(long double x) { return static_cast<int>(std::nearbyint(x)); }

TPrinterGegevens LeesPrinterGegevens(TPrinterMeter* meter, bool wysiwyg, const TLettertype& standaard) {
  TPrinterGegevens g;
  // 1. The default metrics in the device's orientation.
  TApparaatGegevens a;
  bool liggend = false;
  // Any failure to read the orientation counts as portrait, so the default page below is still
  // usable.
  try {
    liggend = meter && meter->Liggend();
  } catch (...) {
    liggend = false;
  }
  a.Liggend = liggend;
  if (liggend) std::swap(a.PaginaWijdte, a.PaginaHoogte);
  // 2. The device's own values.
  if (wysiwyg && meter) {
    try {
      TApparaatGegevens d = meter->Apparaat();
      // The resolutions are divisors further down, so zero or absurd values must be stopped here.
      if (d.Yres < 72 || d.Yres > 10000) throw EAfdrukFout("De printer geeft een onbruikbare verticale resolutie: " + std::to_string(d.Yres));
      if (d.Xres < 72 || d.Xres > 10000) throw EAfdrukFout("De printer geeft een onbruikbare horizontale resolutie: " + std::to_string(d.Xres));
      if (d.Xmarge < 0) throw EAfdrukFout("De printer geeft een onbruikbare linkermarge: " + std::to_string(d.Xmarge));
      if (d.Ymarge < 0) throw EAfdrukFout("De printer geeft een onbruikbare bovenmarge: " + std::to_string(d.Ymarge));
      if (d.PaginaWijdte <= 0 || d.PaginaHoogte <= 0)
        throw EAfdrukFout("Paginaformaat: " + std::to_string(d.PaginaWijdte) + " x " +
                          std::to_string(d.PaginaHoogte));
      // Copied only after every check has passed; a rejected device leaves the default metrics
      // whole. The orientation now comes from the device too.
      a = d;
    } catch (const std::exception& e) {
      wtAlg32::FoutMelding(std::string("Fout bij ophalen gegevens printer:\r\n") + e.what() +
                               "\r\n\r\nGa naar in menu Bestand naar Afdrukinstellingen, \r\n"
                               "en verwijder het vinkje bij \r\n"
                               "\"De papierafmetingen van de printer gebruiken\"",
                           false);
    }
  }
  g.Apparaat = a;
  // 3.-5. The font on screen and on the device.
  try {
    if (!meter) throw EAfdrukFout("Er is geen printer om te meten");
    const TFontMaten f = meter->Font(standaard, a.Yres);
    // These are divisors or factors below; the negated comparison on the width also refuses a NaN.
    if (f.SchermRegelHoogte <= 0 || f.SchermXdpi <= 0 || f.SchermYdpi <= 0 || !(f.PrinterKarWijdte > 0.0L))
      throw EAfdrukFout("Ongeldige maten van het lettertype " + standaard.Naam);
    g.SchermRegelHoogte = f.SchermRegelHoogte;
    g.SchermInterlinie = f.SchermInterlinie;
    g.SchermXdpi = f.SchermXdpi;
    g.SchermYdpi = f.SchermYdpi;
    g.PrinterKarWijdte = f.PrinterKarWijdte;
    // 1440 twips make an inch: a character 50 dots wide at 600 dpi gives 50 * 1440 / 600 = 120
    // twips. The integer formulas below multiply before dividing too, so precision is lost only in
    // the last step.
    g.TwipsPerKolom = RondHalfEven(g.PrinterKarWijdte * 1440.0L / a.Xres);
    g.TwipsPerRegel = g.SchermRegelHoogte * 1440 / g.SchermYdpi;
    g.LinkerOffset = a.Xmarge * 1440 / a.Xres;
    g.BovenOffset = a.Ymarge * 1440 / a.Yres;
    g.SchermPaginaWijdte = a.PaginaWijdte * g.SchermXdpi / a.Xres;
    g.SchermPaginaHoogte = a.PaginaHoogte * g.SchermYdpi / a.Yres;
    g.SchermMargeX = a.Xmarge * g.SchermXdpi / a.Xres;
    g.SchermMargeY = a.Ymarge * g.SchermYdpi / a.Yres;
    // Whole lines only: a page of 1122 pixels with lines of 16 holds 70.
    g.PaginaLengte = g.SchermPaginaHoogte / g.SchermRegelHoogte;
    g.SchermKarWijdte = g.SchermXdpi * g.PrinterKarWijdte / a.Xres;
    g.PrinterRegelHoogte = g.SchermRegelHoogte * a.Yres / g.SchermYdpi;
    g.PrinterInterlinie = g.SchermInterlinie * a.Yres / g.SchermYdpi;
  } catch (const std::exception& e) {
    // Starts from the structure's own initial values and recomputes just what depends on the
    // device metrics chosen above.
    TPrinterGegevens vast;
    vast.Apparaat = a;
    vast.TwipsPerKolom = RondHalfEven(vast.PrinterKarWijdte * 1440.0L / a.Xres);
    vast.LinkerOffset = a.Xmarge * 1440 / a.Xres;
    vast.BovenOffset = a.Ymarge * 1440 / a.Yres;
    g = vast;
    // One warning per program run, as measuring can be repeated; the metrics still fall back each
    // time.
    if (!gGewaarschuwd) {
      gGewaarschuwd = true;
      platform::messages().show(
          std::string("Kon de printer niet om informatie vragen. De op het scherm of in de \r\n"
                      "editor getoonde tekst zal hierdoor afwijken van de afdruk op papier. \r\n"
                      "Foutmelding: ") +
              e.what(),
          platform::MsgKind::Warning, platform::mbOK, 0);
    }
  }
  return g;
}

void MeetPagina() {
  PrinterGegevens = LeesPrinterGegevens(gMeter, PapierVanPrinter, StandaardFont);
  PaginaLengte = PrinterGegevens.PaginaLengte;
  TWinRtf& rtf = WinRtf();
  rtf.TwipsPerKolom = PrinterGegevens.TwipsPerKolom;
  rtf.TwipsPerRegel = PrinterGegevens.TwipsPerRegel;
  rtf.LinkerOffset = PrinterGegevens.LinkerOffset;
  rtf.BovenOffset = PrinterGegevens.BovenOffset;
  rtf.Liggend = PrinterGegevens.Apparaat.Liggend;
}

TSchaalFont ZetCanvasFontSchaal(int grootte, int zoomPercentage) {
  TSchaalFont r{grootte, 100.0L, zoomPercentage};
  // A size of zero or less comes back unchanged, which also keeps the division for the scale away
  // from zero.
  if (grootte <= 0) return r;
  // The small addition keeps a product that falls just under a whole number from losing a point.
  int g = static_cast<int>(std::trunc(grootte * (zoomPercentage / 100.0L) + 0.0001L));
  bool begrensd = false;
  if (g < 5) {
    g = 5;
    begrensd = true;
  } else if (g > 16) {
    g = 16;
    begrensd = true;
  }
  r.Grootte = g;
  r.Schaal = 100.0L * g / grootte;
  // The zoom is corrected only when the size hit a limit: size 10 at 200% becomes 16, scale and
  // zoom 160. At 125% it becomes 12 with scale 120, while the zoom stays 125.
  if (begrensd) r.ZoomPercentage = static_cast<int>(std::trunc(r.Schaal + 0.0001L));
  return r;
}

bool ControleerLettertype(std::vector<std::string>& fonts, std::string& naam, const std::string& hetFont) {
  auto bevat = [&](const std::string& n) {
    return std::find(fonts.begin(), fonts.end(), n) != fonts.end();
  };
  const std::string oud = naam;
  std::string notitie;
  if (!fonts.empty()) {
    notitie = "Het gekozen lettertype " + naam + " is niet beschikbaar. ";
    // The test comes before each assignment, so an available name is left alone.
    for (int i = 0; i < 6 && !bevat(naam); ++i) naam = ReserveFonts[i];
  } else {
    notitie = "Geen enkel lettertype gevonden. \r\nIs er een printer aangesloten?";
    for (const char* f : ReserveFonts) fonts.emplace_back(f);
  }
  if (!bevat(hetFont) && !fonts.empty()) naam = fonts.front();
  if (naam != oud) {
    const int r = platform::messages().show(notitie + "\r\nAls lettertype wordt gebruikt " + naam,
                                            platform::MsgKind::Warning, platform::mbOKCancel, 0);
    // Cancel reports false, but naam keeps the replacement.
    if (r == platform::mrCancel) return false;
  }
  return true;
}
