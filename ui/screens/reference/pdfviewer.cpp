/*
 * Wraps a drawing view from a separately loaded module in an ordinary widget. The constructor
 * fetches the module's factory function, makes the view and gives it callbacks that turn its
 * events into this widget's signals; the public calls then mostly go straight to beeld_. The view
 * holds what is drawn, structuur_ the outline and links, and the Geopend callback loads the same
 * bytes into the second. beeld_ can be null from the start or become null at the program's end, so
 * the forwarding methods test it and give a neutral answer.
 */
#include "ui/screens/reference/pdfviewer.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/screens/reference/pdf/pdfmodule.h"

namespace {

// Why the view shows no documents, as rich text for its label. The folder
// the reason names stands on a line of its own with the word before it
// and never breaks: a folder such as /home/jan/boedix-2021 would otherwise
// be cut at its hyphen or slash where the line runs out.
QString MeldingZonderModule() {
  const QString tekst =
      QStringLiteral("Dit naslagwerk kan hier geen documenten tonen: ") + PdfModuleProbleem() + QStringLiteral(".");
  // A blank part yields no paragraph, so nothing after the folder adds no empty line. The text is
  // escaped because the label shows rich text, where an ampersand or angle bracket in a folder
  // name would be read as markup.
  const auto regel = [](const QString& t, bool heel) {
    if (t.trimmed().isEmpty()) return QString();
    return QStringLiteral("<div align=\"center\"") +
           (heel ? QStringLiteral(" style=\"white-space:pre\">") : QStringLiteral(">")) + t.trimmed().toHtmlEscaped() +
           QStringLiteral("</div>");
  };
  const QString map = PdfModuleProbleemMap();
  const qsizetype plek = map.isEmpty() ? -1 : tekst.lastIndexOf(map);
  if (plek < 0) return regel(tekst, false);
  // Starts at plek - 2 to step over the blank right before the folder and find the one before the
  // preceding word. In "staat niet in /a/b klaar." the folder is at 14, the search from 12 finds
  // the blank at 10, and the unbroken part runs from 11 up to 18: "in /a/b". Below 2 there is no
  // search, as a negative start would count from the string's end.
  const qsizetype voor = plek >= 2 ? tekst.lastIndexOf(QLatin1Char(' '), plek - 2) : -1;
  const qsizetype begin = voor < 0 ? 0 : voor + 1;
  qsizetype eind = tekst.indexOf(QLatin1Char(' '), plek + map.size());
  if (eind < 0) eind = tekst.size();
  return regel(tekst.left(begin), false) + regel(tekst.mid(begin, eind - begin), true) + regel(tekst.mid(eind), false);
}

}  // namespace

TPdfViewer::TPdfViewer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PDFViewer"));
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const auto maak = reinterpret_cast<TMaakPdfBeeld>(PdfModuleFunctie("boedix_maak_pdfbeeld"));
  if (!maak) {
    // Without the module the reader's window says why in the view's place.
    auto* melding = new QLabel(this);
    melding->setTextFormat(Qt::RichText);
    melding->setText(MeldingZonderModule());
    melding->setObjectName(QStringLiteral("lbGeenModule"));
    melding->setWordWrap(true);
    melding->setAlignment(Qt::AlignCenter);
    melding->setMargin(24);
    melding->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(melding);
    return;
  }
  TPdfBeeldMeldingen m;
  m.PaginaGewijzigd = [this](int pagina) { emit PaginaGewijzigd(pagina); };
  m.ZoomGewijzigd = [this](int procent) { emit ZoomGewijzigd(procent); };
  m.ToolGewijzigd = [this](int tool) { emit ToolGewijzigd(tool); };
  m.SelectieGewijzigd = [this] { emit SelectieGewijzigd(); };
  m.WebLink = [this](const QString& adres) { emit WebLink(adres); };
  // Keeps the structure on the document the view has opened. The result of structuur_.Open is not
  // used: a document without readable structure still shows.
  m.Geopend = [this](const QByteArray& bytes) {
    structuur_.Sluit();
    structuur_.Open(bytes);
  };
  m.Links = [this](int pagina) { return structuur_.Links(pagina); };
  beeld_.reset(maak(this, m));
  // Without a view from the factory the widget stays empty, with no label, and the methods answer
  // as they do without the module.
  if (!beeld_) return;
  // A view still alive at the program's end is ended before the module's
  // libraries end.
  PdfModuleLevend(this, [this] { beeld_.reset(); });
  QAbstractScrollArea* w = beeld_->Widget();
  // The keys come to this widget: a click in the view gives it the focus.
  w->setFocusPolicy(Qt::NoFocus);
  w->setFocusProxy(this);
  // The view's context menu is this widget's, at the same viewport point.
  w->setContextMenuPolicy(Qt::CustomContextMenu);
  // Passed on only while this widget's own policy asks for custom menus.
  connect(w, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (contextMenuPolicy() == Qt::CustomContextMenu) emit customContextMenuRequested(p);
  });
  layout->addWidget(w);
}

// Ends the view by hand while structuur_ still exists: members are destroyed in reverse order of
// declaration, so structuur_ would otherwise go before beeld_, whose Links callback reads it.
TPdfViewer::~TPdfViewer() {
  PdfModuleBeeindigd(this);
  beeld_.reset();
}

bool TPdfViewer::Open(const QByteArray& bytes) { return beeld_ && beeld_->Open(bytes); }

bool TPdfViewer::Geladen() const { return beeld_ && beeld_->Geladen(); }

QPdfDocument* TPdfViewer::Document() const { return beeld_ ? beeld_->Document() : nullptr; }

int TPdfViewer::PaginaAantal() const { return beeld_ ? beeld_->PaginaAantal() : 0; }

int TPdfViewer::CurrentPage() const { return beeld_ ? beeld_->CurrentPage() : 0; }

void TPdfViewer::SetCurrentPage(int pagina) {
  if (beeld_) beeld_->SetCurrentPage(pagina);
}

int TPdfViewer::Zoom() const { return beeld_ ? beeld_->Zoom() : 100; }

void TPdfViewer::SetZoom(int procent) {
  if (beeld_) beeld_->SetZoom(procent);
}

int TPdfViewer::ViewerTool() const { return beeld_ ? beeld_->ViewerTool() : int(ToolScroll); }

void TPdfViewer::SetViewerTool(int tool) {
  if (beeld_) beeld_->SetViewerTool(tool);
}

// Without a document the list still has one default-made item, so its first entry can be read in
// that case too.
std::vector<TPdfOutlineItem> TPdfViewer::Outline() const {
  if (!Geladen()) return std::vector<TPdfOutlineItem>(1);
  return structuur_.Outline();
}

void TPdfViewer::GaNaarItem(const TPdfOutlineItem& item) {
  if (item.Level < 0) return;
  GaNaarPlek(item.Plek);
}

void TPdfViewer::GaNaarPlek(const TPdfPlek& plek) {
  if (beeld_) beeld_->GaNaarPlek(plek);
}

const TPdfLink* TPdfViewer::LinkOp(const QPointF& viewportPunt) const {
  return beeld_ ? beeld_->LinkOp(viewportPunt) : nullptr;
}

void TPdfViewer::VolgLink(const TPdfLink& link) {
  if (beeld_) beeld_->VolgLink(link);
}

bool TPdfViewer::Find(const QString& tekst) { return beeld_ && beeld_->Find(tekst); }

bool TPdfViewer::FindNext() { return beeld_ && beeld_->FindNext(); }

const QPdfSelection* TPdfViewer::Gevonden() const { return beeld_ ? beeld_->Gevonden() : nullptr; }

int TPdfViewer::GevondenPagina() const { return beeld_ ? beeld_->GevondenPagina() : -1; }

QString TPdfViewer::SelectedText() const { return beeld_ ? beeld_->SelectedText() : QString(); }

void TPdfViewer::SelecteerTussen(const QPoint& van, const QPoint& tot) {
  if (beeld_) beeld_->SelecteerTussen(van, tot);
}

void TPdfViewer::WisSelectie() {
  if (beeld_) beeld_->WisSelectie();
}

QRectF TPdfViewer::PaginaRechthoek() const { return beeld_ ? beeld_->PaginaRechthoek() : QRectF(); }

QPointF TPdfViewer::NaarPagina(const QPointF& viewportPunt) const {
  return beeld_ ? beeld_->NaarPagina(viewportPunt) : QPointF();
}

QPointF TPdfViewer::NaarViewport(const QPointF& paginaPunt) const {
  return beeld_ ? beeld_->NaarViewport(paginaPunt) : QPointF();
}

bool TPdfViewer::Print(QPrinter& printer, const std::function<void(int, int)>& voortgang) {
  return beeld_ && beeld_->Print(printer, voortgang);
}

void TPdfViewer::VoerToetsUit(int toets, const QString& tekst) {
  if (beeld_) beeld_->VoerToetsUit(toets, tekst);
}

QWidget* TPdfViewer::viewport() const {
  return beeld_ ? beeld_->Widget()->viewport() : const_cast<TPdfViewer*>(this);
}

// balk refers to the member itself, so the bar made on the first call is kept and returned again
// later. As a child of this widget it is deleted with it.
QScrollBar* TPdfViewer::ReserveBalk(Qt::Orientation richting) const {
  QScrollBar*& balk = richting == Qt::Vertical ? reserveV_ : reserveH_;
  if (!balk) {
    balk = new QScrollBar(richting, const_cast<TPdfViewer*>(this));
    balk->hide();
  }
  return balk;
}

QScrollBar* TPdfViewer::verticalScrollBar() const {
  return beeld_ ? beeld_->Widget()->verticalScrollBar() : ReserveBalk(Qt::Vertical);
}

QScrollBar* TPdfViewer::horizontalScrollBar() const {
  return beeld_ ? beeld_->Widget()->horizontalScrollBar() : ReserveBalk(Qt::Horizontal);
}

void TPdfViewer::keyPressEvent(QKeyEvent* e) {
  if (!beeld_) {
    // The base class ignores the key, so Qt offers it to the parent widget.
    QWidget::keyPressEvent(e);
    return;
  }
  // Tested before the letters, so that Ctrl+Z or Alt+T reaches the view as a key and is not taken
  // for the plain letter Z or T.
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
    beeld_->Toets(e);
    return;
  }
  switch (e->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_T:
    case Qt::Key_Z:
    case Qt::Key_G:
      VoerToetsUit(e->key(), e->text());
      e->accept();
      return;
    default:
      beeld_->Toets(e);
  }
}
