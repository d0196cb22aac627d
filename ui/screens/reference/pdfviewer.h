#pragma once
// The reader window's view of a PDF document: page, zoom and tool, opening
// from memory, finding text, the selected text, printing and links. Qt PDF
// draws, finds, selects and prints; where things are (the outline's places,
// named destinations, links) comes from the document's structure, read with
// Poppler (TPdfStructuur), as Qt PDF tells neither. Qt PDF's view shows
// neither a selection nor found text; this view paints both over the page
// and maps mouse points to page points from the view's own geometry (one
// page at a time).
#include <QByteArray>
#include <QPdfSelection>
#include <QPdfView>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "ui/screens/reference/pdf/pdfstructuur.h"

class QPdfDocument;
class QPrinter;

class TPdfViewer : public QPdfView {
  Q_OBJECT
 public:
  // The tool values: 1 scrolls, 12 selects text; 11 and 257 are kept but act as 1.
  enum : int { ToolScroll = 1, ToolZoom = 11, ToolTekst = 12, ToolOverig = 257 };

  explicit TPdfViewer(QWidget* parent = nullptr);
  ~TPdfViewer() override;

  // Opens the document bytes (kept in memory); false when Qt PDF refuses
  // them, and the document shown before stays shown. A document whose structure Poppler cannot read is still shown,
  // without outline, named destinations and links.
  bool Open(const QByteArray& bytes);
  bool Geladen() const;
  QPdfDocument* Document() const { return document_; }
  const TPdfStructuur& Structuur() const { return structuur_; }
  int PaginaAantal() const;

  int CurrentPage() const;
  void SetCurrentPage(int pagina);
  // The zoom percentage.
  int Zoom() const;
  void SetZoom(int procent);
  int ViewerTool() const { return tool_; }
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
  const std::optional<QPdfSelection>& Gevonden() const { return gevonden_; }
  int GevondenPagina() const { return gevondenPagina_; }

  // The selected text (empty without a selection).
  QString SelectedText() const { return selectie_ ? selectie_->text() : QString(); }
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

 signals:
  void PaginaGewijzigd(int pagina);
  void ZoomGewijzigd(int procent);
  void ToolGewijzigd(int tool);
  void SelectieGewijzigd();
  void WebLink(const QString& adres);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  qreal Schaal() const;
  void TekenSelectie(QPainter& p, const QPdfSelection& s, const QColor& kleur) const;
  bool ZoekVanaf(int pagina, int positie, bool eenRonde);
  // Scrolls the view both ways until the find lies inside it.
  void ToonGevonden();
  const std::vector<TPdfLink>& PaginaLinks() const;
  void ZetCursor(const QPointF& viewportPunt);

  // The shown document; it owns the buffer it reads from.
  QPdfDocument* document_ = nullptr;
  TPdfStructuur structuur_;
  // The links of one page, read when first asked for.
  mutable int linksPagina_ = -1;
  mutable std::vector<TPdfLink> links_;
  int tool_ = ToolScroll;
  std::optional<QPdfSelection> selectie_;
  std::optional<QPdfSelection> gevonden_;
  int gevondenPagina_ = -1;
  QString zoektekst_;
  int zoekPagina_ = -1;
  int zoekPositie_ = -1;
  bool slepen_ = false;
  bool gesleept_ = false;
  QPoint sleepStart_;
  QPoint sleepScroll_;
};
