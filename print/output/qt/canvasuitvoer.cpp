/*
 * Turns the print layer's fields, style codes and line ends into drawing on a canvas, for the
 * screen preview, the printer or a PDF file. A target's OpenUitvoer prepares its device and calls
 * BeginTekenen, which takes a copy of the layer's settings, starts the painter and derives the
 * character width, line height and pen. Veld, Stijl and EindeRegel then work from the canvas pen's
 * y, the running position on the page, and columns become pixels through KolomX. SluitUitvoer ends
 * the painter, and for a PDF only then writes the file. The targets are static objects used again
 * for later jobs, so opening one resets what the last job left.
 */
#include "print/output/qt/canvasuitvoer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPrinterInfo>
#include <cmath>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "foundation/fileutils.h"
#include "foundation/logfile.h"
#include "foundation/storageareas.h"
#include "foundation/strtypes.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/shownname.h"
#include "platform/errors.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "print/output/afdruklaag.h"
#include "print/output/documentbestand.h"
#include "print/output/printerinstellingen.h"
#include "print/output/regelbewerkingen.h"

namespace fs = std::filesystem;
using platform::qt::fromQString;
using platform::qt::toQString;

// Serves as the printer job's document name and as the creator in a PDF, so a change alters the
// PDF's bytes. It is read as Latin-1.
const char* const AfdrukTaakTitel = "Dravik desktop software";

// ---------------------------------------------------------------------------
// Memory for page output.

namespace {

// Qt's PDF engine (also behind the printer on this system) compresses every
// finished page through two work buffers of 10 MB. With the C library's
// default thresholds these go back to the system and are mapped anew for
// every page (a trim of the heap and a page fault for each touched page),
// which cost more than drawing the page. Kept in the heap they are reused;
// what is written does not change. Set once, when the first page output
// opens.
void HoudPaginaBuffersInGeheugen() {
#if defined(__GLIBC__)
  // The static's initialiser runs once, even when several threads get here together. A 10 MB
  // buffer lies under the 32 MB mapping threshold, so it comes from the heap, and up to 128 MB of
  // free heap top is kept before a trim.
  static const bool gezet = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    return true;
  }();
  (void)gezet;
#endif
}

}  // namespace

// ---------------------------------------------------------------------------
// Drawing.

namespace {
// The integers are compared first and the name last, so most differences are found without
// comparing strings.
bool Gelijk(const TLettertype& a, const TLettertype& b) {
  return a.Grootte == b.Grootte && a.Vet == b.Vet && a.Cursief == b.Cursief && a.Onderstreept == b.Onderstreept &&
         a.Naam == b.Naam;
}
}  // namespace

TTekenInstellingen TTekenInstellingen::VanLaag() {
  TTekenInstellingen t;
  t.NeemLaagOver();
  // The device measurements are copied only here: NeemLaagOver leaves them alone and GelijkAanLaag
  // does not compare them. They must therefore be up to date in PrinterGegevens before this call.
  t.Gegevens = PrinterGegevens;
  return t;
}

// Compares exactly the fields that NeemLaagOver copies. A field added to one must be added to the
// other, or a change in the layer goes unnoticed. The :: picks the layer's global where a member
// has the same name.
bool TTekenInstellingen::GelijkAanLaag() const {
  return GrijsNiveau == ::GrijsNiveau && LijnOnderTotaal == ::LijnOnderTotaal && LijnTeken == ::LijnTeken &&
         Gelijk(Standaard, StandaardFont) && Gelijk(GrootVet, GrootVetFont) && Gelijk(Kop1, Kop1Font) &&
         Gelijk(Kop2, Kop2Font) && Gelijk(SubKop, SubKopFont) && Gelijk(PaginaKop, PaginaKopFont);
}

void TTekenInstellingen::NeemLaagOver() {
  Standaard = StandaardFont;
  GrootVet = GrootVetFont;
  Kop1 = Kop1Font;
  Kop2 = Kop2Font;
  SubKop = SubKopFont;
  PaginaKop = PaginaKopFont;
  GrijsNiveau = ::GrijsNiveau;
  LijnOnderTotaal = ::LijnOnderTotaal;
  LijnTeken = ::LijnTeken;
}

// Gives the right edge of column k in pixels, k times KarWijdte rounded. Edges within the table
// come from kolomX_, which is refilled once KarWijdte differs from the width it was made for; a k
// outside the table is computed on the spot, so it needs no bounds check by the caller.
int TCanvasUitvoer::KolomX(int k) const {
  if (k < 0 || k >= static_cast<int>(kolomX_.size())) return RondHalfEven(k * KarWijdte);
  if (kolomXBreedte_ != KarWijdte) {
    for (std::size_t i = 0; i < kolomX_.size(); ++i) kolomX_[i] = RondHalfEven(static_cast<int>(i) * KarWijdte);
    kolomXBreedte_ = KarWijdte;
  }
  return kolomX_[static_cast<std::size_t>(k)];
}

// Begins one pixel past the previous column's end, so neighbours neither overlap nor leave a gap:
// with a KarWijdte of 50, column 3 runs from 101 to 150.
int TCanvasUitvoer::KolomBegin(int kolom) const { return KolomX(kolom - 1) + 1; }
int TCanvasUitvoer::KolomEind(int kolom) const { return KolomX(kolom); }

QFont TCanvasUitvoer::CanvasFont(const TLettertype& font, int grootte) const {
  QFont f = MaakFont(font, grootte);
  if (IsScherm()) {
    const int ydpi = inst_.Gegevens.SchermYdpi > 0 ? inst_.Gegevens.SchermYdpi : 96;
    // On screen the size is set in pixels at the preview's own dpi, since BeginTekenen scales the
    // painter from that dpi to the device. 10 points at 96 dpi is 13.33, so 13 pixels. The floor
    // of 1 is there because Qt refuses a pixel size of 0.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(grootte * ydpi / 72.0))));
  }
  return f;
}

void TCanvasUitvoer::ZetCanvasFont(const TLettertype& font) {
  int grootte = font.Grootte;
  if (IsScherm()) {
    // The scaling can change the scale and zoom as well as the size, and all three are taken over.
    // Sizes worked out from Schaal before this call may be out of date after it.
    const TSchaalFont r = ZetCanvasFontSchaal(font.Grootte, ZoomPercentage);
    grootte = r.Grootte;
    Schaal = r.Schaal;
    ZoomPercentage = r.ZoomPercentage;
  }
  lettertypeNu_ = font;
  canvas_.ZetFont(CanvasFont(font, grootte));
  // Remembered as the font's own style: ZetCanvasStijl needs it to know whether an "off" code may
  // take bold or italic away.
  FontVet = font.Vet;
  FontCursief = font.Cursief;
}

void TCanvasUitvoer::BerekenGlobalePrintervariabelen() {
  const TPrinterGegevens& g = inst_.Gegevens;
  auto schermWaarden = [&] {
    // Line height and line spacing are cut to whole pixels, while the character width keeps its
    // fraction so that columns do not drift: a height of 17 at scale 150 is 25.5, so 25.
    KarWijdte = g.SchermKarWijdte * Schaal / 100.0L;
    RegelHoogte = static_cast<int>(std::trunc(g.SchermRegelHoogte * Schaal / 100.0L));
    Interlinie = static_cast<int>(std::trunc(g.SchermInterlinie * Schaal / 100.0L));
  };
  if (IsScherm()) {
    schermWaarden();
  } else {
    KarWijdte = g.PrinterKarWijdte;
    RegelHoogte = g.PrinterRegelHoogte;
    Interlinie = g.PrinterInterlinie;
  }
  ZetCanvasFont(inst_.Standaard);
  // Worked out a second time because ZetCanvasFont may have changed Schaal.
  if (IsScherm()) schermWaarden();
  // The rule width follows the line height: a height of 100 gives 6, or 10 with a bold standard
  // font. Small heights come to 0 and are raised to 1.
  int breedte = RegelHoogte / (inst_.Standaard.Vet ? 10 : 16);
  canvas_.ZetPen(clBlack, breedte < 1 ? 1 : breedte);
}

void TCanvasUitvoer::ZetCanvasStijl(char code) {
  // A copy of the current font for the codes that change one attribute. The codes that choose a
  // whole font return before the copy is set, since it would otherwise put the old font back. An
  // unknown code changes nothing.
  QFont f = canvas_.Font();
  switch (static_cast<unsigned char>(code)) {
    case 28: ZetCanvasFont(inst_.Standaard); return;
    case 29: ZetCanvasFont(inst_.Kop1); return;
    case 6: ZetCanvasFont(inst_.Kop2); return;
    case 30: ZetCanvasFont(inst_.SubKop); return;
    case 31: ZetCanvasFont(inst_.PaginaKop); return;
    case 1: ZetCanvasFont(inst_.GrootVet); return;
    case 20: f.setItalic(true); break;
    // Italic ends only when the chosen font is not italic itself; code 25 does the same for bold.
    // A heading in an italic font thus stays italic after an inner italic part ends.
    case 21: if (!FontCursief) f.setItalic(false); break;
    case 22: f.setUnderline(true); break;
    case 23: f.setUnderline(false); break;
    case 24: f.setBold(true); break;
    case 25: if (!FontVet) f.setBold(false); break;
    default: return;
  }
  canvas_.ZetFont(f);
}

void TCanvasUitvoer::VulGrijs(int x1, int y1, int x2, int y2) {
  const int grijs = inst_.GrijsNiveau;
  // At 255 the shade would be plain white, so nothing is filled.
  if (grijs >= 255) return;
  canvas_.ZetBrush(MaakRGB(grijs, grijs, grijs));
  canvas_.FillRect(x1, y1, x2, y2);
}

// Draws a horizontal line dy below the current y and then puts the pen width and y back, x at 0.
// PrintText relies on this when it draws two lines from the same y.
void TCanvasUitvoer::Lijn(int x1, int x2, int dy, int breedte) {
  const int y = canvas_.PenY;
  const int oudeBreedte = canvas_.PenBreedte();
  canvas_.ZetPen(clBlack, breedte);
  canvas_.MoveTo(x1, y + dy);
  canvas_.LineTo(x2, y + dy);
  canvas_.ZetPen(clBlack, oudeBreedte);
  canvas_.MoveTo(0, y);
}

void TCanvasUitvoer::PrintText(const std::string& tekst, int beginkolom, bool, TUitlijning uitlijning,
                               int eindkolom) {
  // Text and rules are placed from this y without moving it on, so several fields can share a
  // line; EindeRegel does the moving.
  const int y = canvas_.PenY;
  const int begin = KolomBegin(beginkolom);
  const int eind = KolomEind(eindkolom);
  switch (uitlijning) {
    case TUitlijning::Links:
      canvas_.TextOut(begin, y, StrTypes::TrimRechts(tekst));
      break;
    case TUitlijning::Rechts: {
      std::string t = StrTypes::TrimLinks(tekst);
      // The width is measured with the trailing blanks still in and the text is drawn without
      // them, so an amount that ends in a blank stops that much before the column's edge.
      const int x = eind - static_cast<int>(std::lround(canvas_.TextWidth(t)));
      canvas_.TextOut(x, y, StrTypes::TrimRechts(t));
      break;
    }
    case TUitlijning::Midden: {
      const std::string t = StrTypes::TrimSpaties(tekst);
      const int breedte = static_cast<int>(std::lround(canvas_.TextWidth(t)));
      // With begin 101, end 200 and a text 40 wide, the text starts at 101 + (100 - 40) / 2 = 131.
      canvas_.TextOut(begin + (eind - begin + 1 - breedte) / 2, y, t);
      break;
    }
    case TUitlijning::Lijn: {
      if (tekst.empty()) break;
      const char c = tekst[0];
      const int pen = canvas_.PenBreedte();
      if (c == '-') {
        Lijn(begin, eind, RegelHoogte / 2, pen);
      } else if (c == '=') {
        Lijn(begin, eind, RegelHoogte / 2, 2 * pen);
      } else if (c == inst_.LijnTeken) {
        // Tested after '-' and '=', so those two keep their own rule even when LijnTeken is the
        // same character. Setting 1 gives two thin lines, with a pen of 6 at 0 and 12 below y;
        // setting 2 gives one of double width; another value draws nothing.
        if (inst_.LijnOnderTotaal == 1) {
          Lijn(begin, eind, 0, pen);
          Lijn(begin, eind, 2 * pen, pen);
        } else if (inst_.LijnOnderTotaal == 2) {
          Lijn(begin, eind, 0, 2 * pen);
        }
      } else {
        const int breedte = static_cast<int>(std::lround(canvas_.TextWidth(std::string(1, c))));
        // A character narrower than half a pixel rounds to 0, and the division below would fail.
        // Otherwise whole copies fill the field: 100 pixels with a character of 30 gives 3.
        if (breedte > 0) {
          const int n = (eind - begin + 1) / breedte;
          if (n > 0) canvas_.TextOut(begin, y, std::string(static_cast<std::size_t>(n), c));
        }
      }
      break;
    }
  }
}

void TCanvasUitvoer::Veld(const TVeld& veld) {
  if (veld.Eind < veld.Begin) return;
  VolgLaag();
  if (veld.Gemarkeerd) {
    const int y = canvas_.PenY;
    const int x1 = KolomBegin(veld.Begin);
    const int x2 = KolomEind(veld.Eind);
    VulGrijs(x1, y, x2, y + RegelHoogte - 1);
    if (Interlinie > 0) VulGrijs(x1, y - Interlinie, x2, y - 1);
  }
  PrintText(veld.Tekst, veld.Begin, veld.Gemarkeerd, veld.Uitlijning, veld.Eind);
}

void TCanvasUitvoer::Stijl(char code) {
  VolgLaag();
  ZetCanvasStijl(code);
}
void TCanvasUitvoer::EindeRegel() { canvas_.MoveTo(0, canvas_.PenY + RegelHoogte); }
void TCanvasUitvoer::KleineWitregel() { canvas_.MoveTo(0, canvas_.PenY + RegelHoogte / 3); }

bool TCanvasUitvoer::BeginTekenen(QPaintDevice* device, TPrinterMeter& meter, const QPointF& oorsprong) {
  // Measured before VanLaag, which copies PrinterGegevens into the settings used for drawing.
  // StandaardFont must be final by now, because the measuring uses it.
  PrinterGegevens = LeesPrinterGegevens(&meter, PapierVanPrinter, StandaardFont);
  PaginaLengte = PrinterGegevens.PaginaLengte;
  return BeginTekenen(device, TTekenInstellingen::VanLaag(), oorsprong);
}

bool TCanvasUitvoer::BeginTekenen(QPaintDevice* device, const TTekenInstellingen& instellingen,
                                  const QPointF& oorsprong) {
  inst_ = instellingen;
  // On failure the canvas has not been given the painter, so the caller only has to report it.
  if (!painter_.begin(device)) return false;
  canvas_.ZetPainter(&painter_);
  if (IsScherm()) {
    // White goes on before the scaling, while width and height are still in the device's own
    // units.
    painter_.fillRect(QRect(0, 0, device->width(), device->height()), Qt::white);
    const int xdpi = inst_.Gegevens.SchermXdpi > 0 ? inst_.Gegevens.SchermXdpi : 96;
    const int ydpi = inst_.Gegevens.SchermYdpi > 0 ? inst_.Gegevens.SchermYdpi : 96;
    // The layout is worked out at the preview's dpi: a device of 192 dpi with a preview of 96 is
    // drawn at factor 2.
    painter_.scale(static_cast<double>(device->logicalDpiX()) / xdpi,
                   static_cast<double>(device->logicalDpiY()) / ydpi);
  }
  painter_.translate(oorsprong);
  canvas_.MoveTo(0, 0);
  // Comes after the painter is attached and scaled, since it sets the first font and pen.
  BerekenGlobalePrintervariabelen();
  return true;
}

void TCanvasUitvoer::EindTekenen() {
  // The check allows a call when painting never began.
  if (painter_.isActive()) painter_.end();
  canvas_.ZetPainter(nullptr);
}

// ---------------------------------------------------------------------------
// Screen preview.

bool TSchermUitvoer::OpenUitvoer() {
  if (!device_) {
    wtAlg32::FoutMelding("Het afdrukvoorbeeld kan niet worden getoond: er is geen venster voor.", false);
    return false;
  }
  static TGekozenPrinterMeter standaardMeter;
  TPrinterMeter* meter = HuidigePrinterMeter() ? HuidigePrinterMeter() : &standaardMeter;
  if (!BeginTekenen(device_, *meter, QPointF(0, 0))) {
    wtAlg32::FoutMelding("Het afdrukvoorbeeld kan niet worden getoond: er is geen venster voor.", false);
    return false;
  }
  return true;
}

bool TSchermUitvoer::SluitUitvoer() {
  EindTekenen();
  return true;
}

// ---------------------------------------------------------------------------
// Printer.

bool ResetPrinter() {
  try {
    QPrinter& p = GeselecteerdePrinter();
    const std::string naam = fromQString(p.printerName());
    // A null record means that the system does not know this printer's name. The default printer
    // takes its place, or else the first one listed; with none at all the exception ends in the
    // message below.
    if (QPrinterInfo::printerInfo(p.printerName()).isNull()) {
      QPrinterInfo standaard = QPrinterInfo::defaultPrinter();
      if (standaard.isNull()) {
        const QStringList namen = QPrinterInfo::availablePrinterNames();
        if (namen.isEmpty()) throw EPrinterFout("Er is geen printer aanwezig");
        standaard = QPrinterInfo::printerInfo(namen.front());
      }
      p.setPrinterName(standaard.printerName());
    }
    const std::string nu = fromQString(p.printerName());
    // The user is asked only when the name changed. The replacement is already set on the shared
    // printer by then, so Abort stops this job but does not bring the old name back.
    if (nu != naam) {
      const int r = platform::messages().show(
          "De gekozen printer (" + naam + ") is niet beschikbaar.\r\nAfgedrukt wordt op " + nu,
          platform::MsgKind::Warning, platform::mbOK | platform::mbAbort, 0);
      if (r == platform::mrAbort) return false;
    }
    return true;
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding(std::string("De printer kon niet worden gekozen:\r\n") + e.what(), false);
    return false;
  }
}

namespace {

// The standard font checked against the fonts that can be printed; false
// when the user cancels the replacement.
bool ControleerStandaardFont() {
  std::vector<std::string> fonts = BeschikbareLettertypen();
  // Works on a copy of the name, so StandaardFont keeps its font when the user cancels.
  std::string naam = StandaardFont.Naam;
  if (!ControleerLettertype(fonts, naam, PrinterInstellingen.HetFont)) return false;
  StandaardFont.Naam = naam;
  return true;
}

}  // namespace

bool TPrinterUitvoer::OpenUitvoer() {
  afgebroken_ = false;
  if (!PrinterAanwezig()) {
    wtAlg32::FoutMelding(platform::W("Er is geen printer geïnstalleerd"), false);
    return false;
  }
  if (!ResetPrinter()) return false;
  QPrinter& p = GeselecteerdePrinter();
  // Set before the painter begins, as a print job takes its name at the start.
  p.setDocName(QString::fromLatin1(AfdrukTaakTitel));
  if (!ControleerStandaardFont()) return false;
  HoudPaginaBuffersInGeheugen();
  const QRect papier = p.pageLayout().fullRectPixels(p.resolution());
  const QRect print = p.pageLayout().paintRectPixels(p.resolution());
  // The meter gets the distance from the paper's corner to the printable area's corner. Both
  // rectangles are taken at the printer's resolution, so the difference is in its pixels.
  meter_ = std::make_unique<TApparaatMeter>(&p, print.left() - papier.left(), print.top() - papier.top(),
                                            PrinterLiggend());
  if (!BeginTekenen(&p, *meter_, QPointF(0, 0))) {
    wtAlg32::FoutMelding("Kan niet afdrukken op " + fromQString(p.printerName()), false);
    return false;
  }
  return true;
}

void TPrinterUitvoer::NieuwePagina() {
  if (!GeselecteerdePrinter().newPage()) throw EPrinterFout("De printer kan geen nieuwe pagina beginnen");
  // The painter stays active across pages with its font and pen, so only the position goes back to
  // the top.
  canvas_.MoveTo(0, 0);
}

void TPrinterUitvoer::Afbreken() noexcept {
  // Makes SluitUitvoer give false without also reporting a printer error for a job that was
  // stopped on purpose.
  afgebroken_ = true;
  GeselecteerdePrinter().abort();
}

bool TPrinterUitvoer::SluitUitvoer() {
  bool goed = true;
  // Ending the painter closes the job, and a false result is the last chance to notice that
  // printing failed.
  if (painter_.isActive()) goed = painter_.end();
  canvas_.ZetPainter(nullptr);
  if (!goed && !afgebroken_)
    wtAlg32::FoutMelding(platform::W("Fout bij het beëindigen van het afdrukken:\r\n") +
                             "De printer meldt een fout\r\nHet document is mogelijk niet (helemaal) afgedrukt.",
                         false);
  return goed && !afgebroken_;
}

// ---------------------------------------------------------------------------
// PDF.

bool ControleerPdfDoel(const std::string& doelNaam, TAangifteOpSchijf& gezien) {
  const std::string naam = platform::utf8ToCp1252Shown(doelNaam);
  std::string melding;
  // Filled with what is found under the name now, and handed to SchrijfDocument when the finished
  // PDF is written.
  gezien = {};
  const TDocumentPlek plek =
      StrTypes::Trim(doelNaam).empty() ? TDocumentPlek::Vrij : BekijkDocumentPlek(doelNaam, melding, gezien);
  // An empty name skips the look at the disk, passes as free here and is refused further down with
  // its own message.
  if (plek == TDocumentPlek::Geweigerd) {
    wtAlg32::FoutMelding("Bestand niet aangemaakt: \r\n" + naam + "\r\n" + melding, false);
    return false;
  }
  if (plek == TDocumentPlek::Eigen) {
    const int r = platform::messages().show(
        "Het Pdf-bestand is al aanwezig: \r\n" + naam + "\r\nWilt u dit bestand overschrijven? ",
        platform::MsgKind::Confirmation, platform::mbYesNo, 0);
    if (r != platform::mrYes) return false;
  }
  if (StrTypes::Trim(doelNaam).empty()) {
    wtAlg32::FoutMelding("filenaam niet opgegeven", false);
    return false;
  }
  const fs::path pad(doelNaam);
  const std::string map = pad.parent_path().string();
  // A bare file name has no folder part, and then there is no folder to test.
  if (!map.empty()) {
    std::string melding;
    // A print job (also one of a series, on its own thread) waits on
    // nobody: the write test tries the folder's lock once.
    TTermijn eenPoging = TTermijn::ZonderWachten();
    if (!wtAlg32::OKdir(map + "/", melding, false, &eenPoging)) {
      wtAlg32::FoutMelding(melding, false);
      return false;
    }
  }
  if (!ControleerStandaardFont()) return false;
  HoudPaginaBuffersInGeheugen();
  return true;
}

std::unique_ptr<QPdfWriter> MaakPdfWriter(QIODevice* device, const std::string& doelNaam) {
  auto writer = std::make_unique<QPdfWriter>(device);
  // The resolution and layout are fixed before painting. The page has no margins of its own, so
  // TPdfUitvoer shifts the origin itself, by 100 units at 600 dpi, about 4.2 mm. The device is not
  // owned by the writer and must outlive it.
  writer->setResolution(600);
  writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  writer->setCreator(QString::fromLatin1(AfdrukTaakTitel));
  // Only the last part of the path becomes the title, so the folder does not end up in the
  // document.
  writer->setTitle(toQString(platform::utf8ToCp1252(fs::path(doelNaam).filename().string())));
  return writer;
}

std::string SchrijfPdfBestand(const std::string& doelNaam, const QByteArray& pdf, bool goed,
                              const TAangifteOpSchijf& gezien) {
  // An empty result means success and any other text is the reason for the user. Both exceptions
  // caught below become such a text; others go on to the caller.
  if (!goed || pdf.isEmpty()) return "Het Pdf-bestand kon niet worden geschreven";
  try {
    SchrijfDocument(doelNaam, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())), gezien);
  } catch (const EDocumentVervangen& e) {
    return e.reason() + "\r\nEr is geen Pdf-bestand gemaakt; maak het zo nodig opnieuw.";
  } catch (const platform::EFileWrite& e) {
    return e.reason();
  }
  return {};
}

bool TPdfUitvoer::OpenUitvoer() {
  afgebroken_ = false;
  // The job keeps its own copy of the name, used again when the file is written at the end.
  doelNaam_ = Bestandsnaam;
  const std::string naam = platform::utf8ToCp1252Shown(doelNaam_);
  if (!ControleerPdfDoel(doelNaam_, gezien_)) return false;
  // The same file for the same return: a fixed hash seed while the job runs.
  vastZaad_.emplace();
  // QBuffer ignores setData while it is open, so it is closed first.
  buffer_.close();
  buffer_.setData(QByteArray());
  buffer_.open(QIODevice::WriteOnly);
  geopend_ = true;
  writer_ = MaakPdfWriter(&buffer_, doelNaam_);
  // The 100s match the origin passed to BeginTekenen below; change them together, or the measured
  // page and the drawn one no longer agree.
  meter_ = std::make_unique<TApparaatMeter>(writer_.get(), 100, 100, false, 200, 200);
  canvas_.VormEenmaal = true;
  if (!BeginTekenen(writer_.get(), *meter_, QPointF(100, 100))) {
    // Undoes the steps above, the writer before the buffer it writes to. With geopend_ off, a
    // later SluitUitvoer writes nothing.
    vastZaad_.reset();
    writer_.reset();
    buffer_.close();
    geopend_ = false;
    wtAlg32::FoutMelding("Bestand niet aangemaakt: \r\n" + naam + "\r\nHet bestand kan niet worden geschreven",
                         false);
    return false;
  }
  return true;
}

void TPdfUitvoer::NieuwePagina() {
  if (!writer_ || !writer_->newPage()) throw EPrinterFout("Kan geen nieuwe pagina in het Pdf-bestand beginnen");
  canvas_.MoveTo(0, 0);
}

// A flag is enough: the PDF is still in memory, and SluitUitvoer drops it.
void TPdfUitvoer::Afbreken() noexcept { afgebroken_ = true; }

bool TPdfUitvoer::SluitUitvoer() {
  vastZaad_.reset();
  bool goed = true;
  // Ending the painter completes the PDF in the buffer, so this has to come before the bytes are
  // taken.
  if (painter_.isActive()) goed = painter_.end();
  canvas_.ZetPainter(nullptr);
  writer_.reset();
  meter_.reset();
  // Nothing is open after a failed start or an earlier close, so a second call does not write the
  // file again.
  if (!geopend_) return false;
  geopend_ = false;
  const QByteArray pdf = buffer_.data();
  buffer_.close();
  buffer_.setData(QByteArray());
  // Tested after the clean-up, so an aborted job also leaves an empty buffer for the next one.
  if (afgebroken_) return false;
  const std::string naam = platform::utf8ToCp1252Shown(doelNaam_);
  const std::string reden = SchrijfPdfBestand(doelNaam_, pdf, goed, gezien_);
  std::error_code ec;
  if (!reden.empty()) {
    wtAlg32::FoutMelding("Bestand niet aangemaakt: \r\n" + naam + "\r\n" + reden, false);
    return false;
  }
  return fs::exists(fs::path(doelNaam_), ec);
}

// ---------------------------------------------------------------------------

TSchermUitvoer& SchermUitvoer() {
  // Made at the first call and kept until the program ends, so the pointer given to ZetUitvoerDoel
  // stays valid.
  static TSchermUitvoer u;
  return u;
}
TPrinterUitvoer& PrinterUitvoer() {
  static TPrinterUitvoer u;
  return u;
}
TPdfUitvoer& PdfUitvoer() {
  static TPdfUitvoer u;
  return u;
}

void InstalleerAfdrukUitvoer() {
  ZetUitvoerDoel(0, &SchermUitvoer());
  ZetUitvoerDoel(2, &PrinterUitvoer());
  ZetUitvoerDoel(5, &PdfUitvoer());
  static TGekozenPrinterMeter meter;
  ZetPrinterMeter(&meter);
  ZetBerichtenVerwerker([] {
    static QElapsedTimer klok;
    static bool bezig = false;
    // An event handled below may lead back here; this stops events from being processed within
    // events.
    if (bezig) return;
    // At most one round per 100 ms, so a long document is not slowed by every call. On the first
    // call the clock is not yet valid and the round goes ahead.
    if (klok.isValid() && klok.elapsed() < 100) return;
    bezig = true;
    // Windows are repainted but clicks and keys wait, so the user cannot start something else in
    // the middle of a job.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Restarted after the round, so the 100 ms count from its end however long it took.
    klok.restart();
    bezig = false;
  });
}
