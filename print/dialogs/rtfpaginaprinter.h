#pragma once
// Prints a rich-text document page by page on a printer or PDF device:
// the document's paper and margins, its header on every page or not on
// the first, the page-number field filled in, only the pages asked for
// (pages past the end are skipped).
#include <QPagedPaintDevice>
#include <QTextDocument>
#include <vector>

// Sets the device's page to the document's paper, without margins of its
// own (the document's margins are drawn).
void ZetRtfPapier(const QTextDocument& document, QPagedPaintDevice& apparaat);
// The number of pages of the document on its paper.
int TelRtfPaginas(const QTextDocument& document);
// Prints the pages (empty list: all); the number of pages printed. The
// device's page must already be set (ZetRtfPapier) and no painter open.
int DrukRtfPaginas(const QTextDocument& document, QPagedPaintDevice& apparaat,
                   bool kopOpAllePaginas, const std::vector<int>& paginas = {});
