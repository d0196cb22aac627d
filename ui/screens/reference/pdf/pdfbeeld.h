#pragma once
// The reader's view, with Qt PDF: it lives in the reading module
// (boedix_pdflezer, beside Poppler's reading), so that Qt PDF and the
// libraries it needs are loaded when the reader is first opened, not with
// the program. The program's TPdfViewer holds the module's view as its one
// child and forwards to it; what the view reports comes back through the
// owner's callbacks.
#include <QByteArray>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

#include "ui/screens/reference/pdf/pdfstructuur.h"

class QAbstractScrollArea;
class QKeyEvent;
class QPdfDocument;
class QPdfSelection;
class QPrinter;
class QWidget;

// What the view reports to its owner, and asks of it.
struct TPdfBeeldMeldingen {
  std::function<void(int)> PaginaGewijzigd;
  std::function<void(int)> ZoomGewijzigd;
  std::function<void(int)> ToolGewijzigd;
  std::function<void()> SelectieGewijzigd;
  std::function<void(const QString&)> WebLink;
  // A new document replaced the one shown: the owner reads its structure
  // from the bytes (before the view goes to the first page).
  std::function<void(const QByteArray&)> Geopend;
  // The go-to and web links of a page (0-based), from the structure.
  std::function<std::vector<TPdfLink>(int)> Links;
};

class IPdfBeeld {
 public:
  // The tool values: 1 scrolls, 12 selects text; 11 and 257 are kept but act as 1.
  enum : int { ToolScroll = 1, ToolZoom = 11, ToolTekst = 12, ToolOverig = 257 };

  virtual ~IPdfBeeld() = default;
  // The view itself (a QPdfView), a child of the widget it was made for.
  virtual QAbstractScrollArea* Widget() = 0;

  virtual bool Open(const QByteArray& bytes) = 0;
  virtual bool Geladen() const = 0;
  virtual QPdfDocument* Document() const = 0;
  virtual int PaginaAantal() const = 0;
  virtual int CurrentPage() const = 0;
  virtual void SetCurrentPage(int pagina) = 0;
  virtual int Zoom() const = 0;
  virtual void SetZoom(int procent) = 0;
  virtual int ViewerTool() const = 0;
  virtual void SetViewerTool(int tool) = 0;
  virtual void GaNaarPlek(const TPdfPlek& plek) = 0;
  virtual const TPdfLink* LinkOp(const QPointF& viewportPunt) const = 0;
  virtual void VolgLink(const TPdfLink& link) = 0;
  virtual bool Find(const QString& tekst) = 0;
  virtual bool FindNext() = 0;
  // The last find, nullptr without one.
  virtual const QPdfSelection* Gevonden() const = 0;
  virtual int GevondenPagina() const = 0;
  virtual QString SelectedText() const = 0;
  virtual void SelecteerTussen(const QPoint& van, const QPoint& tot) = 0;
  virtual void WisSelectie() = 0;
  virtual QRectF PaginaRechthoek() const = 0;
  virtual QPointF NaarPagina(const QPointF& viewportPunt) const = 0;
  virtual QPointF NaarViewport(const QPointF& paginaPunt) const = 0;
  virtual bool Print(QPrinter& printer, const std::function<void(int, int)>& voortgang) = 0;
  virtual void VoerToetsUit(int toets, const QString& tekst) = 0;
  // A key the reader leaves to the view as Qt PDF's view takes it.
  virtual void Toets(QKeyEvent* e) = 0;
};

// The module's entry for the view: a new view, a child of the widget given
// and owned by the caller.
extern "C" IPdfBeeld* boedix_maak_pdfbeeld(QWidget* ouder, const TPdfBeeldMeldingen& meldingen);
using TMaakPdfBeeld = IPdfBeeld* (*)(QWidget*, const TPdfBeeldMeldingen&);
