// The reader's view with Qt PDF, in the reading module: Qt PDF draws,
// finds, selects and prints; where things are (the outline's places, named
// destinations, links) comes from the owner, which reads the document's
// structure, as Qt PDF tells neither. Qt PDF's view shows neither a
// selection nor found text; this view paints both over the page and maps
// mouse points to page points from the view's own geometry (one page at a
// time).
#include "ui/screens/reference/pdf/pdfbeeld.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfSelection>
#include <QPdfView>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

class TPdfBeeld : public QPdfView, public IPdfBeeld {
 public:
  TPdfBeeld(QWidget* ouder, const TPdfBeeldMeldingen& meldingen);
  ~TPdfBeeld() override;

  QAbstractScrollArea* Widget() override { return this; }
  bool Open(const QByteArray& bytes) override;
  bool Geladen() const override;
  QPdfDocument* Document() const override { return document_; }
  int PaginaAantal() const override;
  int CurrentPage() const override;
  void SetCurrentPage(int pagina) override;
  int Zoom() const override;
  void SetZoom(int procent) override;
  int ViewerTool() const override { return tool_; }
  void SetViewerTool(int tool) override;
  void GaNaarPlek(const TPdfPlek& plek) override;
  const TPdfLink* LinkOp(const QPointF& viewportPunt) const override;
  void VolgLink(const TPdfLink& link) override;
  bool Find(const QString& tekst) override;
  bool FindNext() override;
  const QPdfSelection* Gevonden() const override { return gevonden_ ? &*gevonden_ : nullptr; }
  int GevondenPagina() const override { return gevondenPagina_; }
  QString SelectedText() const override { return selectie_ ? selectie_->text() : QString(); }
  void SelecteerTussen(const QPoint& van, const QPoint& tot) override;
  void WisSelectie() override;
  QRectF PaginaRechthoek() const override;
  QPointF NaarPagina(const QPointF& viewportPunt) const override;
  QPointF NaarViewport(const QPointF& paginaPunt) const override;
  bool Print(QPrinter& printer, const std::function<void(int, int)>& voortgang) override;
  void VoerToetsUit(int toets, const QString& tekst) override;
  void Toets(QKeyEvent* e) override { QPdfView::keyPressEvent(e); }

 protected:
  void paintEvent(QPaintEvent* e) override;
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

  TPdfBeeldMeldingen meldingen_;
  // The shown document; it owns the buffer it reads from.
  QPdfDocument* document_ = nullptr;
  // The links of one page, asked for when first needed.
  mutable int linksPagina_ = -1;
  mutable std::vector<TPdfLink> links_;
  int tool_ = ToolScroll;
  std::optional<QPdfSelection> selectie_;
  std::optional<QPdfSelection> gevonden_;
  int gevondenPagina_ = -1;
  QString zoektekst_;
  bool slepen_ = false;
  bool gesleept_ = false;
  QPoint sleepStart_;
  QPoint sleepScroll_;
};

TPdfBeeld::TPdfBeeld(QWidget* ouder, const TPdfBeeldMeldingen& meldingen)
    : QPdfView(ouder), meldingen_(meldingen), document_(new QPdfDocument(this)) {
  setObjectName(QStringLiteral("PDFViewerPagina"));
  setPageMode(PageMode::SinglePage);
  setZoomMode(ZoomMode::Custom);
  setZoomFactor(1.0);
  setDocument(document_);
  viewport()->setMouseTracking(true);
  connect(pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this](int pagina) {
    verticalScrollBar()->setValue(0);
    WisSelectie();
    if (meldingen_.PaginaGewijzigd) meldingen_.PaginaGewijzigd(pagina);
  });
}

TPdfBeeld::~TPdfBeeld() {
  // The document reads from its buffer until it is closed.
  document_->close();
}

bool TPdfBeeld::Open(const QByteArray& bytes) {
  // The new document is read beside the shown one, which stays until the
  // new one has opened: a document that cannot be read leaves the view as
  // it was.
  auto* nieuw = new QPdfDocument(this);
  auto* buffer = new QBuffer(nieuw);
  buffer->setData(bytes);
  if (buffer->open(QIODevice::ReadOnly)) nieuw->load(buffer);
  if (nieuw->status() != QPdfDocument::Status::Ready || nieuw->pageCount() <= 0) {
    nieuw->close();
    delete nieuw;
    return false;
  }
  QPdfDocument* oud = document_;
  document_ = nieuw;
  setDocument(document_);
  oud->close();
  delete oud;
  linksPagina_ = -1;
  links_.clear();
  selectie_.reset();
  gevonden_.reset();
  gevondenPagina_ = -1;
  zoektekst_.clear();
  if (meldingen_.Geopend) meldingen_.Geopend(bytes);
  pageNavigator()->clear();
  if (pageNavigator()->currentPage() != 0) pageNavigator()->jump(0, {}, 0);
  viewport()->update();
  return true;
}

bool TPdfBeeld::Geladen() const { return document_->status() == QPdfDocument::Status::Ready; }

int TPdfBeeld::PaginaAantal() const { return Geladen() ? document_->pageCount() : 0; }

int TPdfBeeld::CurrentPage() const { return pageNavigator()->currentPage(); }

void TPdfBeeld::SetCurrentPage(int pagina) {
  if (!Geladen()) return;
  pagina = std::clamp(pagina, 0, document_->pageCount() - 1);
  if (pagina == CurrentPage()) return;
  pageNavigator()->jump(pagina, {}, 0);
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

int TPdfBeeld::Zoom() const { return qRound(zoomFactor() * 100.0); }

void TPdfBeeld::SetZoom(int procent) {
  if (procent <= 0) return;
  const bool anders = procent != Zoom();
  setZoomFactor(procent / 100.0);
  if (anders) {
    // A zoom change takes the viewer back to scrolling.
    SetViewerTool(ToolScroll);
    if (meldingen_.ZoomGewijzigd) meldingen_.ZoomGewijzigd(procent);
  }
}

void TPdfBeeld::SetViewerTool(int tool) {
  if (tool == tool_) return;
  tool_ = tool;
  if (tool_ != ToolTekst) WisSelectie();
  viewport()->setCursor(tool_ == ToolTekst ? Qt::IBeamCursor : Qt::ArrowCursor);
  if (meldingen_.ToolGewijzigd) meldingen_.ToolGewijzigd(tool_);
}

void TPdfBeeld::GaNaarPlek(const TPdfPlek& plek) {
  if (!Geladen() || plek.Pagina < 0 || plek.Pagina >= document_->pageCount()) return;
  SetCurrentPage(plek.Pagina);
  // The page's top lies at the document margin; the view scrolls no
  // further than the page's end. The page's left edge shows.
  const qreal hoogte = document_->pagePointSize(plek.Pagina).height() * Schaal();
  verticalScrollBar()->setValue(documentMargins().top() + qRound(std::clamp(plek.Boven, 0.0, 1.0) * hoogte));
  horizontalScrollBar()->setValue(0);
  viewport()->update();
}

// -------------------------------------------------------------------- links

const std::vector<TPdfLink>& TPdfBeeld::PaginaLinks() const {
  if (linksPagina_ != CurrentPage()) {
    linksPagina_ = CurrentPage();
    links_ = meldingen_.Links ? meldingen_.Links(linksPagina_) : std::vector<TPdfLink>{};
  }
  return links_;
}

const TPdfLink* TPdfBeeld::LinkOp(const QPointF& viewportPunt) const {
  if (!Geladen()) return nullptr;
  const QSizeF punten = document_->pagePointSize(CurrentPage());
  if (punten.width() <= 0 || punten.height() <= 0) return nullptr;
  const QPointF p = NaarPagina(viewportPunt);
  const QPointF fractie(p.x() / punten.width(), p.y() / punten.height());
  for (const TPdfLink& link : PaginaLinks())
    if (link.Gebied.contains(fractie)) return &link;
  return nullptr;
}

void TPdfBeeld::VolgLink(const TPdfLink& link) {
  if (link.Doel.Geldig())
    GaNaarPlek(link.Doel);
  else if (!link.Adres.isEmpty() && meldingen_.WebLink)
    meldingen_.WebLink(link.Adres);
}

void TPdfBeeld::ZetCursor(const QPointF& viewportPunt) {
  const Qt::CursorShape vorm = LinkOp(viewportPunt) ? Qt::PointingHandCursor
                               : tool_ == ToolTekst ? Qt::IBeamCursor
                                                    : Qt::ArrowCursor;
  if (viewport()->cursor().shape() != vorm) viewport()->setCursor(vorm);
}

// ------------------------------------------------------------------ finding

bool TPdfBeeld::Find(const QString& tekst) {
  zoektekst_ = tekst;
  gevonden_.reset();
  gevondenPagina_ = -1;
  if (tekst.isEmpty() || !Geladen()) return false;
  return ZoekVanaf(0, 0, false);
}

bool TPdfBeeld::FindNext() {
  if (zoektekst_.isEmpty() || !Geladen()) return false;
  if (!gevonden_) return ZoekVanaf(0, 0, false);
  return ZoekVanaf(gevondenPagina_, gevonden_->endIndex(), true);
}

bool TPdfBeeld::ZoekVanaf(int pagina, int positie, bool eenRonde) {
  const int aantal = document_->pageCount();
  // With the round, the pages after the start and then the pages before it
  // (and the start page from its beginning) are searched.
  const int stappen = eenRonde ? aantal + 1 : aantal;
  for (int stap = 0; stap < stappen; ++stap) {
    const int p = (pagina + stap) % aantal;
    const int vanaf = stap == 0 ? positie : 0;
    const QString tekst = document_->getAllText(p).text();
    const int ix = tekst.indexOf(zoektekst_, vanaf, Qt::CaseInsensitive);
    if (ix < 0) continue;
    gevonden_ = document_->getSelectionAtIndex(p, ix, int(zoektekst_.size()));
    gevondenPagina_ = p;
    SetCurrentPage(p);
    ToonGevonden();
    viewport()->update();
    return true;
  }
  return false;
}

void TPdfBeeld::ToonGevonden() {
  if (!gevonden_) return;
  // The find's rectangle in the view, then in the scrolled area: a find
  // outside the view (or too near its lower edge) is scrolled into it, a
  // third from the top and, where the page is wider than the view, a
  // little right of the left edge.
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  const QRectF r = gevonden_->boundingRectangle();
  const QPointF linksBoven = NaarViewport(r.topLeft()) + QPointF(h->value(), v->value());
  const QPointF rechtsOnder = NaarViewport(r.bottomRight()) + QPointF(h->value(), v->value());
  const int breedte = viewport()->width();
  const int hoogte = viewport()->height();
  if (linksBoven.y() < v->value() || rechtsOnder.y() > v->value() + hoogte - 20)
    v->setValue(int(linksBoven.y()) - hoogte / 3);
  if (linksBoven.x() < h->value() || rechtsOnder.x() > h->value() + breedte) {
    const int rand = std::min(40, breedte / 6);
    // A find wider than the view shows its beginning.
    if (rechtsOnder.x() - linksBoven.x() > breedte - 2 * rand)
      h->setValue(int(linksBoven.x()) - rand);
    else if (linksBoven.x() < h->value())
      h->setValue(int(linksBoven.x()) - rand);
    else
      h->setValue(int(std::ceil(rechtsOnder.x())) - breedte + rand);
  }
}

// ---------------------------------------------------------------- selection

qreal TPdfBeeld::Schaal() const {
  // As the view lays out its page: points at the screen's logical dpi, times the zoom.
  const QScreen* scherm = QGuiApplication::primaryScreen();
  const qreal dpi = scherm ? scherm->logicalDotsPerInch() : 96.0;
  return dpi / 72.0 * zoomFactor();
}

QRectF TPdfBeeld::PaginaRechthoek() const {
  if (!Geladen()) return {};
  const QSize maat = (document_->pagePointSize(CurrentPage()) * Schaal()).toSize();
  const QMargins m = documentMargins();
  const int breedte = maat.width() + m.left() + m.right();
  const int x = (std::max(breedte, viewport()->width()) - maat.width()) / 2;
  const int y = m.top();
  return QRectF(x - horizontalScrollBar()->value(), y - verticalScrollBar()->value(), maat.width(),
                maat.height());
}

QPointF TPdfBeeld::NaarPagina(const QPointF& punt) const {
  const QRectF r = PaginaRechthoek();
  const QSizeF punten = document_->pagePointSize(CurrentPage());
  if (r.width() <= 0 || r.height() <= 0) return {};
  return QPointF((punt.x() - r.left()) * punten.width() / r.width(),
                 (punt.y() - r.top()) * punten.height() / r.height());
}

QPointF TPdfBeeld::NaarViewport(const QPointF& punt) const {
  const QRectF r = PaginaRechthoek();
  const QSizeF punten = document_->pagePointSize(CurrentPage());
  if (punten.width() <= 0 || punten.height() <= 0) return {};
  return QPointF(r.left() + punt.x() * r.width() / punten.width(),
                 r.top() + punt.y() * r.height() / punten.height());
}

void TPdfBeeld::SelecteerTussen(const QPoint& van, const QPoint& tot) {
  if (!Geladen()) return;
  QPdfSelection s = document_->getSelection(CurrentPage(), NaarPagina(van), NaarPagina(tot));
  if (s.isValid() && !s.text().isEmpty())
    selectie_ = s;
  else
    selectie_.reset();
  viewport()->update();
  if (meldingen_.SelectieGewijzigd) meldingen_.SelectieGewijzigd();
}

void TPdfBeeld::WisSelectie() {
  if (!selectie_) return;
  selectie_.reset();
  viewport()->update();
  if (meldingen_.SelectieGewijzigd) meldingen_.SelectieGewijzigd();
}

void TPdfBeeld::TekenSelectie(QPainter& p, const QPdfSelection& s, const QColor& kleur) const {
  for (const QPolygonF& veelhoek : s.bounds()) {
    QPolygonF v;
    for (const QPointF& punt : veelhoek) v << NaarViewport(punt);
    p.setPen(Qt::NoPen);
    p.setBrush(kleur);
    p.drawPolygon(v);
  }
}

void TPdfBeeld::paintEvent(QPaintEvent* e) {
  QPdfView::paintEvent(e);
  if (!Geladen()) return;
  QPainter p(viewport());
  p.setCompositionMode(QPainter::CompositionMode_Multiply);
  if (gevonden_ && gevondenPagina_ == CurrentPage()) TekenSelectie(p, *gevonden_, QColor(255, 235, 59));
  if (selectie_) TekenSelectie(p, *selectie_, QColor(120, 170, 255));
}

// ----------------------------------------------------------- keys and mouse

void TPdfBeeld::VoerToetsUit(int toets, const QString& tekst) {
  if (!Geladen()) return;
  QScrollBar* v = verticalScrollBar();
  // A page step is the visible height less a line.
  const int stap = std::max(v->singleStep(), viewport()->height() - v->singleStep());
  switch (toets) {
    case Qt::Key_PageDown:
      if (v->value() >= v->maximum()) {
        if (CurrentPage() + 1 < PaginaAantal()) SetCurrentPage(CurrentPage() + 1);
      } else {
        v->setValue(v->value() + stap);
      }
      return;
    case Qt::Key_PageUp:
      if (v->value() <= v->minimum()) {
        if (CurrentPage() > 0) {
          SetCurrentPage(CurrentPage() - 1);
          v->setValue(v->maximum());
        }
      } else {
        v->setValue(v->value() - stap);
      }
      return;
    case Qt::Key_Down:
      v->setValue(v->value() + v->singleStep());
      return;
    case Qt::Key_Up:
      v->setValue(v->value() - v->singleStep());
      return;
    default:
      break;
  }
  const QString t = tekst.toUpper();
  if (t == QLatin1String("T"))
    SetViewerTool(ToolTekst);
  else if (t == QLatin1String("Z"))
    SetViewerTool(ToolZoom);
  else if (t == QLatin1String("G"))
    SetViewerTool(ToolOverig);
}

void TPdfBeeld::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    QPdfView::mousePressEvent(e);
    return;
  }
  // The owner takes the focus for the view (its focus proxy).
  setFocus(Qt::MouseFocusReason);
  slepen_ = true;
  gesleept_ = false;
  sleepStart_ = e->position().toPoint();
  sleepScroll_ = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
  if (tool_ == ToolTekst) WisSelectie();
}

void TPdfBeeld::mouseMoveEvent(QMouseEvent* e) {
  const QPoint nu = e->position().toPoint();
  if (!slepen_) {
    ZetCursor(e->position());
    return;
  }
  if ((nu - sleepStart_).manhattanLength() > QApplication::startDragDistance()) gesleept_ = true;
  if (tool_ == ToolTekst) {
    SelecteerTussen(sleepStart_, nu);
  } else {
    // Every other tool drags the page.
    horizontalScrollBar()->setValue(sleepScroll_.x() - (nu.x() - sleepStart_.x()));
    verticalScrollBar()->setValue(sleepScroll_.y() - (nu.y() - sleepStart_.y()));
  }
}

void TPdfBeeld::mouseReleaseEvent(QMouseEvent* e) {
  const bool klik = slepen_ && e->button() == Qt::LeftButton && !gesleept_ &&
                    (e->position().toPoint() - sleepStart_).manhattanLength() <= QApplication::startDragDistance();
  if (slepen_ && tool_ == ToolTekst && e->button() == Qt::LeftButton && !klik)
    SelecteerTussen(sleepStart_, e->position().toPoint());
  slepen_ = false;
  // A click on a link follows it, whichever tool is chosen.
  if (klik) {
    if (const TPdfLink* link = LinkOp(e->position())) {
      const TPdfLink kopie = *link;
      VolgLink(kopie);
    }
  }
  ZetCursor(e->position());
}

// ------------------------------------------------------------------ printing

bool TPdfBeeld::Print(QPrinter& printer, const std::function<void(int, int)>& voortgang) {
  if (!Geladen()) return false;
  const int aantal = document_->pageCount();
  int van = 1, tot = aantal;
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    van = std::max(1, printer.fromPage());
    tot = std::min(aantal, printer.toPage() > 0 ? printer.toPage() : aantal);
  }
  if (van > tot) return false;
  QPainter p;
  if (!p.begin(&printer)) return false;
  const int totaal = tot - van + 1;
  for (int pagina = van; pagina <= tot; ++pagina) {
    if (voortgang) voortgang(pagina - van + 1, totaal);
    if (pagina > van) printer.newPage();
    const QRect doel = p.viewport();
    const QSizeF punten = document_->pagePointSize(pagina - 1);
    QSizeF maat = punten * (printer.resolution() / 72.0);
    maat.scale(doel.size(), Qt::KeepAspectRatio);
    // Rendered at no more than 300 dpi and scaled onto the page.
    const qreal dpi = std::min<qreal>(printer.resolution(), 300);
    const QSize beeldMaat = (maat * (dpi / printer.resolution())).toSize();
    const QImage beeld = document_->render(pagina - 1, beeldMaat);
    p.drawImage(QRectF(QPointF(0, 0), maat), beeld);
  }
  p.end();
  return true;
}

}  // namespace

extern "C" IPdfBeeld* boedix_maak_pdfbeeld(QWidget* ouder, const TPdfBeeldMeldingen& meldingen) {
  return new TPdfBeeld(ouder, meldingen);
}
