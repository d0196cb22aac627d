/*
 * Holds the one printer the program prints on and measures devices and fonts for the page layout.
 * A pending choice of printer runs when that printer is first asked for, so code that needs it
 * goes through the accessor. Measuring yields a resolution, margins and page size for the device,
 * and a line height and character width for a font: the line height comes from the screen, the
 * character width from the device. Without a printer, an in-memory PDF writer is measured instead.
 */
#include "print/output/qt/printerkeuze.h"

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QScreen>
#include <algorithm>
#include <set>
#include <utility>

#include "platform/qt/qtcodec.h"
#include "print/output/afdrukfout.h"

using platform::qt::fromQString;
using platform::qt::toQString;

namespace {
std::function<void()>& UitgesteldeKeuze() {
  static std::function<void()> keuze;
  return keuze;
}
}  // namespace

void StelPrinterKeuzeUit(std::function<void()> keuze) { UitgesteldeKeuze() = std::move(keuze); }

void MaakUitgesteldePrinterKeuze() {
  if (!UitgesteldeKeuze()) return;
  // Taken first: the choice itself uses the printer.
  const std::function<void()> keuze = std::exchange(UitgesteldeKeuze(), nullptr);
  // The slot is already empty here, so a choice that throws is not tried again.
  keuze();
}

QPrinter& GeselecteerdePrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  // Runs after the static is complete: the choice may call this function again, which would be
  // undefined while the printer was still being constructed.
  MaakUitgesteldePrinterKeuze();
  return printer;
}

bool PrinterAanwezig() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

std::string GetPrinterNaam() {
  // Checked first, so that without a printer no printer object is made and a pending choice stays
  // pending.
  if (!PrinterAanwezig()) return {};
  return fromQString(GeselecteerdePrinter().printerName());
}

bool PrinterLiggend() {
  if (!PrinterAanwezig()) return false;
  return GeselecteerdePrinter().pageLayout().orientation() == QPageLayout::Landscape;
}

std::vector<std::string> BeschikbareLettertypen() {
  std::set<std::string> namen;
  for (const QString& f : QFontDatabase::families()) namen.insert(fromQString(f));
  for (const char* naam : {"Arial", "Times New Roman", "Courier New"}) {
    // QFontInfo tells which font is really matched. When Arial resolves to Liberation Sans,
    // "Arial" is listed too; the set drops a name that was already there.
    const QFontInfo info{QFont(QString::fromLatin1(naam))};
    // fontconfig's metric-compatible replacements
    if (info.family().startsWith(QLatin1String("Liberation")) || info.family() == QLatin1String(naam))
      namen.insert(naam);
  }
  return {namen.begin(), namen.end()};
}

QFont MaakFont(const TLettertype& font, double punten) {
  QFont f(toQString(font.Naam));
  f.setPointSizeF(punten > 0 ? punten : 1.0);
  f.setBold(font.Vet);
  f.setItalic(font.Cursief);
  f.setUnderline(font.Onderstreept);
  // With kerning a text's width would depend on neighbouring letters, while lines are laid out in
  // columns of one fixed width.
  f.setKerning(false);
  return f;
}

namespace {

TFontMaten MeetFont(const TLettertype& font, QPaintDevice* device) {
  TFontMaten m;
  const QFont f = MaakFont(font, font.Grootte);
  QScreen* scherm = QGuiApplication::primaryScreen();
  const int xdpi = scherm ? static_cast<int>(scherm->logicalDotsPerInchX() + 0.5) : 96;
  const int ydpi = scherm ? static_cast<int>(scherm->logicalDotsPerInchY() + 0.5) : 96;
  // The screen's metrics at its own resolution.
  QFont schermFont = f;
  // Points to whole pixels, at least 1: 10 points at 96 dots per inch is 13.33, so 13 pixels.
  schermFont.setPixelSize(std::max(1, static_cast<int>(font.Grootte * ydpi / 72.0 + 0.5)));
  const QFontMetrics sm(schermFont);
  m.SchermRegelHoogte = sm.height() + sm.leading();
  m.SchermInterlinie = sm.leading();
  m.SchermXdpi = xdpi > 0 ? xdpi : 96;
  m.SchermYdpi = ydpi > 0 ? ydpi : 96;
  const QFontMetricsF pm(f, device);
  // The advance one more digit adds, kept fractional: rounding 55.6 to 56 would shift column 80 by
  // 32 dots.
  m.PrinterKarWijdte = static_cast<long double>(pm.horizontalAdvance(QStringLiteral("88"))) -
                       static_cast<long double>(pm.horizontalAdvance(QStringLiteral("8")));
  // Written as a negation so that a NaN width is refused too.
  if (m.SchermRegelHoogte <= 0 || !(m.PrinterKarWijdte > 0.0L))
    throw EAfdrukFout("Kan lettertype " + font.Naam + " niet meten");
  return m;
}

}  // namespace

TApparaatMeter::TApparaatMeter(QPaintDevice* device, int offsetX, int offsetY, bool liggend, int aftrekX,
                               int aftrekY)
    : device_(device), offsetX_(offsetX), offsetY_(offsetY), liggend_(liggend), aftrekX_(aftrekX),
      aftrekY_(aftrekY) {}

TApparaatGegevens TApparaatMeter::Apparaat() {
  if (!device_) throw EAfdrukFout("Kon Printer Device Context niet maken:\r\ngeen apparaat");
  TApparaatGegevens a;
  a.Xres = device_->logicalDpiX();
  a.Yres = device_->logicalDpiY();
  a.Xmarge = offsetX_;
  a.Ymarge = offsetY_;
  a.Liggend = liggend_;
  a.PaginaWijdte = device_->width() - aftrekX_;
  a.PaginaHoogte = device_->height() - aftrekY_;
  return a;
}

TFontMaten TApparaatMeter::Font(const TLettertype& font, int) { return MeetFont(font, device_); }

struct TPdfApparaatMeter::PdfApparaat {
  QBuffer buffer;
  // Declared after the buffer, so it is destroyed before the buffer it writes to.
  std::unique_ptr<QPdfWriter> writer;
  PdfApparaat() {
    buffer.open(QIODevice::WriteOnly);
    writer = std::make_unique<QPdfWriter>(&buffer);
    writer->setResolution(600);
    writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  }
};

TPdfApparaatMeter::TPdfApparaatMeter() = default;
TPdfApparaatMeter::~TPdfApparaatMeter() = default;

TApparaatGegevens TPdfApparaatMeter::Apparaat() {
  if (!apparaat_) apparaat_ = std::make_unique<PdfApparaat>();
  // An origin 100 dots in and 200 dots off each dimension leave 100 dots free on every side.
  TApparaatMeter m(apparaat_->writer.get(), 100, 100, false, 200, 200);
  return m.Apparaat();
}

TFontMaten TPdfApparaatMeter::Font(const TLettertype& font, int) {
  if (!apparaat_) apparaat_ = std::make_unique<PdfApparaat>();
  return MeetFont(font, apparaat_->writer.get());
}

// Measures anew on each call, so a changed printer or orientation counts; the next call replaces
// the printer's meter, so don't keep the reference.
TPrinterMeter& TGekozenPrinterMeter::kies() {
  if (!PrinterAanwezig()) return pdf_;
  QPrinter& p = GeselecteerdePrinter();
  const QRect papier = p.pageLayout().fullRectPixels(p.resolution());
  const QRect print = p.pageLayout().paintRectPixels(p.resolution());
  printer_ = std::make_unique<TApparaatMeter>(&p, print.left() - papier.left(), print.top() - papier.top(),
                                              PrinterLiggend());
  return *printer_;
}

bool TGekozenPrinterMeter::Liggend() { return PrinterLiggend(); }
TApparaatGegevens TGekozenPrinterMeter::Apparaat() { return kies().Apparaat(); }
TFontMaten TGekozenPrinterMeter::Font(const TLettertype& font, int yres) { return kies().Font(font, yres); }
