#pragma once
// The reader window's view of a PDF document: page, zoom and tool, opening
// from memory, finding text, the selected text, printing and links. Qt PDF
// draws, finds, selects and prints, in a view that lives in the reading
// module (IPdfBeeld), loaded when the first viewer is made; this widget
// holds that view as its one child, filling it, and forwards to it. Where
// things are (the outline's places, named destinations, links) comes from
// the document's structure, read with Poppler (TPdfStructuur), as Qt PDF
// tells neither. The viewer takes the keyboard focus for the view: keys
// come to this widget (and to the event filters installed on it).
#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "ui/screens/reference/pdf/pdfbeeld.h"
#include "ui/screens/reference/pdf/pdfstructuur.h"

class QPdfDocument;
class QPdfSelection;
class QPrinter;
class QScrollBar;

class TPdfViewer : public QWidget {
  Q_OBJECT
 public:
  // The tool values: 1 scrolls, 12 selects text; 11 and 257 are kept but act as 1.
  enum : int {
    ToolScroll = IPdfBeeld::ToolScroll,
    ToolZoom = IPdfBeeld::ToolZoom,
    ToolTekst = IPdfBeeld::ToolTekst,
    ToolOverig = IPdfBeeld::ToolOverig
  };

  explicit TPdfViewer(QWidget* parent = nullptr);
  ~TPdfViewer() override;

  // False when the reading module could not be loaded: the viewer then
  // shows and opens nothing.
  bool HeeftWeergave() const { return beeld_ != nullptr; }

  // Opens the document bytes (kept in memory); false when Qt PDF refuses
  // them (or is not there), and the document shown before stays shown. A
  // document whose structure Poppler cannot read is still shown, without
  // outline, named destinations and links.
  bool Open(const QByteArray& bytes);
  bool Geladen() const;
  QPdfDocument* Document() const;
  const TPdfStructuur& Structuur() const { return structuur_; }
  int PaginaAantal() const;

  int CurrentPage() const;
  void SetCurrentPage(int pagina);
  // The zoom percentage.
  int Zoom() const;
  void SetZoom(int procent);
  int ViewerTool() const;
  void SetViewerTool(int tool);

  // The outline walk: the virtual first item, then every item depth-first.
  std::vector<TPdfOutlineItem> Outline() const;
  void GaNaarItem(const TPdfOutlineItem& item);
  // Shows the place's page with the place's top at the top of the view (as
  // far as the page scrolls); nothing for no place.
  void GaNaarPlek(const TPdfPlek& plek);
  // The link under a viewport point, when there is one.
  const TPdfLink* LinkOp(const QPointF& viewportPunt) const;
  // Follows a link: a place in the document is shown, a web address is
  // handed on (WebLink).
  void VolgLink(const TPdfLink& link);

  // Finds the text from the first page (case-insensitive); FindNext goes on
  // after the last find and starts again at the first page once. False when
  // nothing (more) is found.
  bool Find(const QString& tekst);
  bool FindNext();
  // The last find; nullptr without one.
  const QPdfSelection* Gevonden() const;
  int GevondenPagina() const;

  // The selected text (empty without a selection).
  QString SelectedText() const;
  // Selects between two viewport points (the text tool's drag).
  void SelecteerTussen(const QPoint& van, const QPoint& tot);
  void WisSelectie();

  // The page's rectangle in viewport pixels and the mapping both ways.
  QRectF PaginaRechthoek() const;
  QPointF NaarPagina(const QPointF& viewportPunt) const;
  QPointF NaarViewport(const QPointF& paginaPunt) const;

  // Prints the printer's range (all pages without one); the progress gets
  // the page number and the count before each page. False when nothing printed.
  bool Print(QPrinter& printer, const std::function<void(int, int)>& voortgang);

  // A key as the viewer takes it (PgUp, PgDn, Up, Down and the tool letters).
  void VoerToetsUit(int toets, const QString& tekst = {});

  // The view's area the page is drawn in (mouse points are viewport
  // points) and its scroll bars; without the module, this widget and
  // scroll bars of its own that nothing shows.
  QWidget* viewport() const;
  QScrollBar* verticalScrollBar() const;
  QScrollBar* horizontalScrollBar() const;

 signals:
  void PaginaGewijzigd(int pagina);
  void ZoomGewijzigd(int procent);
  void ToolGewijzigd(int tool);
  void SelectieGewijzigd();
  void WebLink(const QString& adres);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QScrollBar* ReserveBalk(Qt::Orientation richting) const;

  // The module's view; nullptr without the module, or once the program's
  // end has ended it.
  std::unique_ptr<IPdfBeeld> beeld_;
  TPdfStructuur structuur_;
  mutable QScrollBar* reserveV_ = nullptr;
  mutable QScrollBar* reserveH_ = nullptr;
};
