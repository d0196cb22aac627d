#pragma once
// The rich-text model shown in a QTextDocument and read back from it. The
// document keeps what the model needs beyond the text (font and colour
// tables, page set-up, the header, exact tab positions, the double strike
// and the page-number field) in properties of its formats and of itself,
// so that an unchanged document gives back the same model. A double
// strike is shown single and written back double.
#include <QMetaType>
#include <QSizeF>
#include <QTextDocument>

#include "print/output/rtfmodel.h"

Q_DECLARE_METATYPE(TRtfDocument)

// Replaces the document's contents with the model.
void VulQTextDocument(const TRtfDocument& model, QTextDocument& document);
// The model of the document as it now is.
TRtfDocument LeesQTextDocument(const QTextDocument& document);
// The document's page set-up, tables and header (no paragraphs).
TRtfDocument DocumentKader(const QTextDocument& document);

// Twips to the document's layout units (pixels at 96 per inch).
qreal TwipsNaarPixels(int twips);
// The text area of the document's paper (the paper less its margins, at
// least an inch each way) in layout units: the width its lines are laid
// out in, on paper and in the editor alike.
QSizeF RtfTekstvlak(const TRtfDocument& kader);
