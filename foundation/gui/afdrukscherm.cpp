/*
 * Prints a picture of a form's window on one page after the user confirms. The short overload
 * supplies the default printer and hands over to the other, which takes the picture, asks, and
 * draws it in the rectangle that AfdrukSchermDoel computes.
 */
#include "foundation/gui/afdrukscherm.h"

#include <cmath>

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include "platform/messages.h"
#include "platform/qt/qtcodec.h"

namespace wtAlg32 {

QRect AfdrukSchermDoel(QSize beeld, QSize pagina) {
  if (beeld.width() <= 0 || beeld.height() <= 0) return {};
  // An image of 500 x 400 on a 1000 x 1400 page gets factor 2 and becomes 1000 x 800; on a 1400 x
  // 1000 page the factor is 2.5, giving 1250 x 1000. A square page follows the landscape rule.
  if (pagina.width() < pagina.height()) {
    const double factor = double(pagina.width()) / beeld.width();
    return QRect(0, 0, pagina.width(), int(std::nearbyint(beeld.height() * factor)));
  }
  const double factor = double(pagina.height()) / beeld.height();
  return QRect(0, 0, int(std::nearbyint(beeld.width() * factor)), pagina.height());
}

void AfdrukScherm(QWidget* form, QPrinter& printer) {
  if (!form) return;
  // The whole window, its frame included when the system draws one.
  QWidget* venster = form->window();
  // Taken before the question, so the print shows the window as it was when asked for.
  QPixmap beeld = venster->grab();
  const std::string printerNaam = platform::qt::fromQString(printer.printerName());
  if (platform::messages().show("Afdruk scherm naar " + printerNaam + "?",
                                platform::MsgKind::Confirmation, platform::mbOKCancel, 0) !=
      platform::mrOk)
    return;
  QPainter painter;
  if (!painter.begin(&printer)) return;
  const QRect pagina = printer.pageLayout().paintRectPixels(printer.resolution());
  painter.drawPixmap(AfdrukSchermDoel(beeld.size(), pagina.size()), beeld);
  painter.end();
}

void AfdrukScherm(QWidget* form) {
  QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  AfdrukScherm(form, printer);
}

}  // namespace wtAlg32
