/*
 * Paints the wanted pages of a rich-text document on a paged device. Paper, margins and header
 * come from the frame that DocumentKader reads from the document, while the text is laid out in a
 * clone whose page is just the text area. TelRtfPaginas and DrukRtfPaginas share that layout, so a
 * count and a print agree on where pages break.
 */
#include "print/dialogs/rtfpaginaprinter.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <string>

#include "print/dialogs/rtfqtdocument.h"

namespace {

// The text area's size and its left and top offset on the paper, in layout pixels.
struct TPagina {
  qreal Breedte = 0, Hoogte = 0, Links = 0, Boven = 0;
};

TPagina PaginaVan(const TRtfDocument& k) {
  TPagina p;
  const QSizeF vlak = RtfTekstvlak(k);
  p.Breedte = vlak.width();
  p.Hoogte = vlak.height();
  p.Links = TwipsNaarPixels(k.MargeLinks);
  p.Boven = TwipsNaarPixels(k.MargeBoven);
  return p;
}

// The page size goes on a copy, so a document open in an editor keeps its own layout. The document
// margin is 0 because the printing adds the paper margins itself.
std::unique_ptr<QTextDocument> Kloon(const QTextDocument& document, const TPagina& p) {
  std::unique_ptr<QTextDocument> d(document.clone());
  d->setDocumentMargin(0);
  d->setPageSize(QSizeF(p.Breedte, p.Hoogte));
  return d;
}

}  // namespace

void ZetRtfPapier(const QTextDocument& document, QPagedPaintDevice& apparaat) {
  const TRtfDocument k = DocumentKader(document);
  // The short side is always the width, since the orientation is given separately. Twips divided
  // by 20 are points: 11906 becomes 595.3.
  const qreal b = std::min(k.PapierBreedte, k.PapierHoogte) / 20.0;
  const qreal h = std::max(k.PapierBreedte, k.PapierHoogte) / 20.0;
  const QPageSize maat(QSizeF(b, h), QPageSize::Point, QString(), QPageSize::ExactMatch);
  apparaat.setPageLayout(QPageLayout(maat,
                                     k.PapierBreedte > k.PapierHoogte ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
}

int TelRtfPaginas(const QTextDocument& document) {
  const TPagina p = PaginaVan(DocumentKader(document));
  return Kloon(document, p)->pageCount();
}

int DrukRtfPaginas(const QTextDocument& document, QPagedPaintDevice& apparaat,
                   bool kopOpAllePaginas, const std::vector<int>& paginas) {
  const TRtfDocument kader = DocumentKader(document);
  const TPagina p = PaginaVan(kader);
  std::unique_ptr<QTextDocument> romp = Kloon(document, p);
  const int aantal = romp->pageCount();
  std::vector<int> lijst = paginas;
  if (lijst.empty())
    for (int i = 1; i <= aantal; ++i) lijst.push_back(i);
  // Order and repeats survive: of five pages, the list 3, 9, 3 prints page 3 twice.
  lijst.erase(std::remove_if(lijst.begin(), lijst.end(), [aantal](int n) { return n < 1 || n > aantal; }),
              lijst.end());
  if (lijst.empty()) return 0;

  QPainter painter;
  if (!painter.begin(&apparaat)) return 0;
  // The layout counts 96 units per inch, so a 1200 dpi device gets a scale of 12.5.
  const qreal schaal = apparaat.logicalDpiX() / 96.0;
  int gedrukt = 0;
  for (int n : lijst) {
    // Asked for between printed pages only, so no blank sheet comes before the first or after the
    // last.
    if (gedrukt > 0) apparaat.newPage();
    painter.save();
    painter.scale(schaal, schaal);
    // The test uses the page's own number, so page 3 printed alone still has its header.
    if (!kader.Kop.empty() && (kopOpAllePaginas || n > 1)) {
      // Built again for each page because the page field holds a different number.
      TRtfDocument kop = kader;
      kop.Alineas = kader.Kop;
      kop.Kop.clear();
      for (TRtfAlinea& a : kop.Alineas)
        for (TRtfStuk& s : a.Stukken)
          if (s.PaginaVeld) s.Tekst = std::to_string(n);
      QTextDocument kopDoc;
      VulQTextDocument(kop, kopDoc);
      kopDoc.setTextWidth(p.Breedte);
      const qreal hoogte = kopDoc.size().height();
      // Half an inch (48) from the paper's top, or higher if the header would run into the text.
      // With a top margin of 96, a header 60 high starts at 36; one 120 high starts at 0.
      const qreal boven = std::max<qreal>(0, std::min(TwipsNaarPixels(720), p.Boven - hoogte));
      painter.save();
      painter.translate(p.Links, boven);
      kopDoc.drawContents(&painter, QRectF(0, 0, p.Breedte, hoogte));
      painter.restore();
    }
    // The clone is one tall column. With a page height of 900, page 3 is moved up by 1800.
    painter.translate(p.Links, p.Boven - (n - 1) * p.Hoogte);
    const QRectF deel(0, (n - 1) * p.Hoogte, p.Breedte, p.Hoogte);
    painter.setClipRect(deel);
    // The layout draws the blocks that meet its clip; a block that starts
    // exactly at the next page's top must not count as meeting this page.
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = deel.adjusted(0, 0.5, 0, -0.5);
    context.palette.setColor(QPalette::Text, Qt::black);
    romp->documentLayout()->draw(&painter, context);
    painter.restore();
    ++gedrukt;
  }
  painter.end();
  return gedrukt;
}
