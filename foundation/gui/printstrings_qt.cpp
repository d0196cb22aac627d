/*
 * Prints text line by line through a QPainter on a QPrinter, either the default printer or a PDF
 * file. Open sets up both objects, the font and the line height; Regel then moves y_ down the page
 * and starts a new page when the line no longer fits. Sluit finishes the job, Afbreken drops it. A
 * live painter_ marks an open job, and it has to go before the printer it draws on.
 */
#include "foundation/gui/printstrings_qt.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>
#include <stdexcept>

#include "platform/qt/qtcodec.h"

namespace StrTypes {

QtTekstPrinter::QtTekstPrinter(std::string uitvoerBestand) : uitvoerBestand_(std::move(uitvoerBestand)) {}

QtTekstPrinter::~QtTekstPrinter() { Afbreken(); }

void QtTekstPrinter::Open(const std::string& fontNaam, int punten) {
  Opruimen();
  if (uitvoerBestand_.empty()) {
    const QPrinterInfo standaard = QPrinterInfo::defaultPrinter();
    if (standaard.isNull()) throw std::runtime_error("Er is geen standaardprinter ingesteld.");
    printer_ = std::make_unique<QPrinter>(standaard, QPrinter::HighResolution);
  } else {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(QString::fromUtf8(uitvoerBestand_.c_str()));
  }
  printer_->setDocName(QStringLiteral("Boedix2021"));
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    Opruimen();
    throw std::runtime_error("De printer kan niet worden geopend.");
  }
  QFont font(platform::qt::toQString(fontNaam));
  font.setPointSize(punten);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  painter_->setFont(font);
  // Measured against the printer, whose resolution differs from the screen's.
  const QFontMetrics maat(painter_->font(), printer_.get());
  regelHoogte_ = std::max(1, maat.lineSpacing());
  y_ = 0;
  paginas_ = 1;
}

void QtTekstPrinter::Regel(const std::string& regel) {
  if (!painter_) throw std::runtime_error("De printer is niet geopend.");
  const int hoogte = painter_->viewport().height();
  // The test on y_ keeps a line taller than the page from leaving an empty page before it.
  if (y_ > 0 && y_ + regelHoogte_ > hoogte) NieuwePagina();
  const QFontMetrics maat(painter_->font(), printer_.get());
  painter_->drawText(0, y_ + maat.ascent(), platform::qt::toQString(regel));
  y_ += regelHoogte_;
}

void QtTekstPrinter::NieuwePagina() {
  if (!painter_) throw std::runtime_error("De printer is niet geopend.");
  if (!printer_->newPage()) throw std::runtime_error("De printer kan geen nieuwe pagina beginnen.");
  y_ = 0;
  ++paginas_;
}

void QtTekstPrinter::Sluit() {
  if (!painter_) return;
  // The result is kept until both objects are gone, so a failed job also leaves the way free for a
  // new Open.
  const bool gelukt = painter_->end();
  painter_.reset();
  printer_.reset();
  if (!gelukt) throw std::runtime_error("Het afdrukken is mislukt.");
}

void QtTekstPrinter::Afbreken() noexcept {
  // The abort has to come before Opruimen, whose end() would complete the job.
  if (printer_ && painter_ && painter_->isActive()) printer_->abort();
  Opruimen();
}

void QtTekstPrinter::Opruimen() noexcept {
  if (painter_ && painter_->isActive()) painter_->end();
  painter_.reset();
  printer_.reset();
}

void InstalleerQtTekstPrinter() {
  static QtTekstPrinter printer;
  ZetTekstPrinter(&printer);
}

}  // namespace StrTypes
