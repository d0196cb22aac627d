/*
 * Shows stored PDF documents in a window with an outline tree, a search box and a page history.
 * ShowDocument looks up the entry; a hidden window is then shown, which makes the viewer if needed
 * and loads through FormShow, while a visible one calls LoadDocument directly. LoadDocument opens
 * the file, fills the tree and goes to the destination. The viewer reports page changes back to
 * OnPageChange, which keeps the history the back and forward buttons walk. The flags bezig_,
 * navigeren_, zoeken_ and verhuizen_ tell the handlers that a change comes from the window's own
 * work.
 */
#include "ui/screens/reference/pdfreaderdlg.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "foundation/sharedfile.h"
#include "foundation/gui/screen.h"
#include "foundation/sysinfo.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "ui/screens/reference/lezericonen.h"
#include "ui/screens/reference/naslagtabellen.h"
#include "ui/screens/reference/pdf/pdfmodule.h"
#include "ui/screens/reference/zylscrambler.h"
#include "ui/controls/statusbalk.h"

namespace {

constexpr int kTitelBeeldBreedte = 177;
constexpr int kBovenHoogte = 34;
const QColor kOntwerpTitelKleur(192, 192, 192);  // silver

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// The error_code form keeps a path that cannot be examined from throwing; it counts as not there,
// as does a folder.
bool BestandBestaat(const std::string& pad) {
  std::error_code ec;
  return !pad.empty() && std::filesystem::is_regular_file(pad, ec);
}

QToolButton* Knop(QWidget* ouder, const char* naam, const QString& hint, TLezerIcoon icoon,
                  const QString& tekst = {}) {
  auto* k = new QToolButton(ouder);
  k->setObjectName(QString::fromLatin1(naam));
  k->setToolTip(hint);
  k->setIcon(LezerIcoon(icoon, k));
  if (!tekst.isEmpty()) k->setText(tekst);
  k->setAutoRaise(true);
  // A click leaves the keyboard focus where it was, in the search box, the tree or the document.
  k->setFocusPolicy(Qt::NoFocus);
  return k;
}

}  // namespace

// Used for the tree's texts and for both sides of the comparison in GaNaarBestemming, so a change
// here also changes which topics are found. Each tab or line end becomes one space and runs are
// not shortened; an en dash becomes a hyphen, so a title written with either one matches.
QString OutlineNodeTekst(const QString& titel) {
  QString t = titel.trimmed();
  for (QChar& c : t) {
    if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
      c = QLatin1Char(' ');
    else if (c == QChar(0x2013))
      c = QLatin1Char('-');
  }
  return t;
}

// Mixes each channel linearly by x / breedte. From 0 to 192 over 177 columns, column 88 gives
// 95.46, rounded to 95. Column 0 is exactly begin; the last column drawn, breedte - 1, stays just
// short of eind.
QColor VerloopKleur(const QColor& begin, const QColor& eind, int x, int breedte) {
  if (breedte <= 0) return begin;
  auto kanaal = [x, breedte](int b, int e) {
    const double v = b - static_cast<double>(x) * (b - e) / breedte;
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
  };
  return QColor(kanaal(begin.red(), eind.red()), kanaal(begin.green(), eind.green()),
                kanaal(begin.blue(), eind.blue()));
}

// ------------------------------------------------------------ document entries

TDocumentRegister::TDocumentEntry TPDFReaderDlg::ReadDocumentEntry(const std::string& sleutel) const {
  // The register is made anew for each question, so a change of registerBestand_ counts from the
  // next call.
  const TDocumentRegister documenten =
      registerBestand_.empty() ? TDocumentRegister() : TDocumentRegister(registerBestand_);
  return documenten.ReadDocumentEntry(sleutel);
}

bool TPDFReaderDlg::DocumentAvailable(const std::string& sleutel) const {
  const TDocumentRegister documenten =
      registerBestand_.empty() ? TDocumentRegister() : TDocumentRegister(registerBestand_);
  return documenten.DocumentAvailable(sleutel);
}

// ------------------------------------------------------------------- the window

TPDFReaderDlg::TPDFReaderDlg(QWidget* eigenaar) : QWidget(eigenaar, Qt::Window) {
  setObjectName(QStringLiteral("PDFReaderDlg"));
  Bouw();
}

TPDFReaderDlg::~TPDFReaderDlg() = default;

void TPDFReaderDlg::Bouw() {
  resize(757, 538);
  if (const QScreen* scherm = QGuiApplication::primaryScreen()) {
    const QRect r = scherm->availableGeometry();
    move(r.center() - QPoint(757 / 2, 538 / 2));
  }
  auto* hoofd = new QVBoxLayout(this);
  hoofd->setContentsMargins(0, 0, 0, 0);
  hoofd->setSpacing(0);

  // Top bar: the buttons, then the title image and the title panel.
  auto* boven = new QWidget(this);
  boven->setObjectName(QStringLiteral("pTop"));
  boven->setFixedHeight(kBovenHoogte);
  auto* bovenLayout = new QHBoxLayout(boven);
  bovenLayout->setContentsMargins(0, 0, 0, 0);
  bovenLayout->setSpacing(0);
  pKnoppen = new QWidget(boven);
  pKnoppen->setObjectName(QStringLiteral("pKnoppen"));
  pKnoppen->setAutoFillBackground(true);
  auto* knoppen = new QHBoxLayout(pKnoppen);
  knoppen->setContentsMargins(4, 2, 4, 2);
  knoppen->setSpacing(2);
  sbBefore = Knop(pKnoppen, "sbBefore", QStringLiteral("Vorig scherm"), TLezerIcoon::Terug);
  sbNext = Knop(pKnoppen, "sbNext", QStringLiteral("Volgend scherm"), TLezerIcoon::Vooruit);
  bZoomMin = Knop(pKnoppen, "bZoomMin", QStringLiteral("Uitzoomen"), TLezerIcoon::Uitzoomen, QStringLiteral("-"));
  bZoomNormal = Knop(pKnoppen, "bZoomNormal", QStringLiteral("Normaal"), TLezerIcoon::Normaal,
                     QStringLiteral("100%"));
  bZoomPlus = Knop(pKnoppen, "bZoomPlus", QStringLiteral("Inzoomen"), TLezerIcoon::Inzoomen, QStringLiteral("+"));
  sbAfdrukken = Knop(pKnoppen, "sbAfdrukken", QStringLiteral("Printen"), TLezerIcoon::Printen);
  sbScroll = Knop(pKnoppen, "sbScroll", QStringLiteral("Pagina scrollen (Ctrl+H)"), TLezerIcoon::Scrollen);
  sbTextSelect = Knop(pKnoppen, "sbTextSelect", QStringLiteral("Teksten selecteren (Ctrl+T)"),
                      TLezerIcoon::Selecteren);
  sbBefore->setEnabled(false);
  sbNext->setEnabled(false);
  sbScroll->setCheckable(true);
  sbTextSelect->setCheckable(true);
  auto* groep = new QButtonGroup(this);
  // Checking one of the two unchecks the other, which is why the code elsewhere only ever checks
  // the button that applies.
  groep->setExclusive(true);
  groep->addButton(sbScroll);
  groep->addButton(sbTextSelect);
  sbScroll->setChecked(true);
  for (QToolButton* k : {sbBefore, sbNext, bZoomMin, bZoomNormal, bZoomPlus, sbAfdrukken, sbScroll, sbTextSelect})
    knoppen->addWidget(k);
  bovenLayout->addWidget(pKnoppen);
  imTitle = new QLabel(boven);
  imTitle->setObjectName(QStringLiteral("imTitle"));
  imTitle->setFixedWidth(kTitelBeeldBreedte);
  bovenLayout->addWidget(imTitle);
  pTitle = new QLabel(boven);
  pTitle->setObjectName(QStringLiteral("pTitle"));
  pTitle->setAutoFillBackground(true);
  QFont titelFont(QStringLiteral("Times New Roman"));
  titelFont.setPixelSize(21);
  titelFont.setBold(true);
  pTitle->setFont(titelFont);
  QPalette tp = pTitle->palette();
  tp.setColor(QPalette::Window, kOntwerpTitelKleur);
  wtAlgAll::ZetLeesbareKleur(tp, QPalette::WindowText, 0xFFFFFF, wtAlgAll::VanQColor(kOntwerpTitelKleur));
  pTitle->setPalette(tp);
  pTitle->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  // Kept for ToonTitel, which falls back on it when the document's key has no colour of its own.
  ontwerpKleur_ = kOntwerpTitelKleur;
  bovenLayout->addWidget(pTitle, 1);
  hoofd->addWidget(boven);

  // The left pane and the viewer area.
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName(QStringLiteral("Splitter1"));
  auto* links = new QWidget(splitter_);
  links->setObjectName(QStringLiteral("pLinks"));
  auto* linksLayout = new QVBoxLayout(links);
  linksLayout->setContentsMargins(2, 2, 2, 2);
  auto* zoekGroep = new QGroupBox(QStringLiteral("Zoeken"), links);
  zoekGroep->setObjectName(QStringLiteral("gbZoeken"));
  auto* zoekLayout = new QVBoxLayout(zoekGroep);
  zoekLayout->setContentsMargins(0, 0, 0, 0);
  pZoeken = new QWidget(zoekGroep);
  pZoeken->setObjectName(QStringLiteral("Panel5"));
  // This panel has no layout: Panel5Resize places the edit and the button, at the first showing
  // and at each resize seen by eventFilter.
  pZoeken->setFixedHeight(30);
  zoekLayout->addWidget(pZoeken);
  edZoeken = new QLineEdit(pZoeken);
  edZoeken->setObjectName(QStringLiteral("edZoeken"));
  sbZoeken = Knop(pZoeken, "sbZoeken", QStringLiteral("Het volgende voorkomen van de tekst zoeken "),
                  TLezerIcoon::Zoeken);
  linksLayout->addWidget(zoekGroep);
  TreeView1 = new QTreeWidget(links);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setHeaderHidden(true);
  TreeView1->setColumnCount(1);
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QFont boomFont(QStringLiteral("Arial"));
  boomFont.setPointSize(9);  // 12 pixels at 96 dpi
  TreeView1->setFont(boomFont);
  TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
  linksLayout->addWidget(TreeView1, 1);
  pViewer = new QWidget(splitter_);
  pViewer->setObjectName(QStringLiteral("pViewer"));
  auto* viewerLayout = new QVBoxLayout(pViewer);
  viewerLayout->setContentsMargins(0, 0, 0, 0);
  splitter_->addWidget(links);
  splitter_->addWidget(pViewer);
  // Only the viewer has a stretch factor, so a wider window gives its extra width to the document
  // and not to the tree.
  splitter_->setStretchFactor(1, 1);
  splitter_->setSizes({281, 757 - 281});
  hoofd->addWidget(splitter_, 1);

  StatusBar1 = new TStatusBalk(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  status1_ = new QLabel(StatusBar1);
  status1_->setFixedWidth(100);
  status2_ = new QLabel(StatusBar1);
  StatusBar1->addWidget(status1_);
  StatusBar1->addWidget(status2_, 1);
  hoofd->addWidget(StatusBar1);

  // The context menus (the keys themselves run through the window's key preview).
  // The shortcuts are shown in the menus; the window's key preview runs them.
  auto actie = [](QMenu* menu, const char* tekst, const char* naam, const char* toets) {
    QAction* a = menu->addAction(QString::fromLatin1(tekst));
    a->setObjectName(QString::fromLatin1(naam));
    a->setShortcut(QKeySequence(QString::fromLatin1(toets)));
    // Limits the shortcut to the menu that holds the action, so the same key pressed in the window
    // is left to FormKeyDown.
    a->setShortcutContext(Qt::WidgetShortcut);
    return a;
  };
  viewerMenu_ = new QMenu(this);
  viewerMenu_->setObjectName(QStringLiteral("PopupMenu1"));
  aKopie_ = actie(viewerMenu_, "Kopie teksten", "Kopie1", "Ctrl+C");
  aScroll_ = actie(viewerMenu_, "Pagina scrollen", "paginascrollen1", "Ctrl+H");
  aTekst_ = actie(viewerMenu_, "Teksten selecteren", "Tekstenselecteren1", "Ctrl+T");
  treeMenu_ = new QMenu(this);
  treeMenu_->setObjectName(QStringLiteral("PopupMenu2"));
  aGroter_ = actie(treeMenu_, "Grotere letter ", "Grotereletter1", "Ctrl+G");
  aKleiner_ = actie(treeMenu_, "Kleinere letter", "Kleinerletter1", "Ctrl+K");

  connect(sbBefore, &QToolButton::clicked, this, [this] { sbBeforeClick(); });
  connect(sbNext, &QToolButton::clicked, this, [this] { sbNextClick(); });
  for (QToolButton* k : {bZoomMin, bZoomNormal, bZoomPlus})
    connect(k, &QToolButton::clicked, this, [this, k] { bZoomClick(k); });
  connect(sbAfdrukken, &QToolButton::clicked, this, [this] { sbAfdrukkenClick(); });
  connect(sbScroll, &QToolButton::clicked, this, [this] { sbScrollClick(false); });
  connect(sbTextSelect, &QToolButton::clicked, this, [this] { sbScrollClick(true); });
  connect(sbZoeken, &QToolButton::clicked, this, [this] { sbZoekenClick(); });
  connect(aKopie_, &QAction::triggered, this, [this] { Kopie1Click(); });
  connect(aScroll_, &QAction::triggered, this, [this] { sbScrollClick(false); });
  connect(aTekst_, &QAction::triggered, this, [this] { sbScrollClick(true); });
  connect(aGroter_, &QAction::triggered, this, [this] { FontStap(1); });
  connect(aKleiner_, &QAction::triggered, this, [this] { FontStap(-1); });
  connect(viewerMenu_, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
  connect(TreeView1, &QTreeWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { treeMenu_->popup(TreeView1->viewport()->mapToGlobal(p)); });
  // This signal also comes when code moves the highlight, not only when the user does.
  // BuildOutline therefore sets bezig_ and VolgInBoom blocks the tree's signals.
  connect(TreeView1, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* nu, QTreeWidgetItem*) { TreeView1Change(nu); });
  // One filter serves all these widgets, and the viewer joins them in FormShow; eventFilter tells
  // them apart by address.
  edZoeken->installEventFilter(this);
  TreeView1->installEventFilter(this);
  pZoeken->installEventFilter(this);
  installEventFilter(this);
  TekenTitelBeeld();
}

QString TPDFReaderDlg::Titel() const { return pTitle->text(); }

QColor TPDFReaderDlg::TitelKleur() const { return pTitle->palette().color(QPalette::Window); }

QString TPDFReaderDlg::StatusTekst(int paneel) const {
  return paneel == 1 ? status1_->text() : status2_->text();
}

// The members are set before show(), because showing runs FormShow, which loads from entry_ and
// bestemming_. On a window already visible show() would bring no new show event, so the document
// is loaded here. The result says that the entry's file was found and the key is not blank; a
// failed load is reported by LoadDocument itself and does not change it.
bool TPDFReaderDlg::ShowDocument(const std::string& sleutel, const std::string& bestemming) {
  sleutel_ = sleutel;
  bestemming_ = bestemming;
  entry_ = ReadDocumentEntry(sleutel);
  if (!entry_.BestandGevonden) return false;
  if (isVisible()) {
    if (LoadDocument(QString::fromStdString(entry_.Databestand), bestemming_)) ToonTitel();
  } else
    show();
  raise();
  activateWindow();
  return !Trim(sleutel).empty();
}

// Changing the parent hides the window, and showing it again sends a show event. With verhuizen_
// set, those events neither hand the activation to the owner nor run FormShow, which would reset
// the zoom and jump to the destination again. The flags are passed along so that it stays a window
// of its own, and the geometry is put back afterwards.
void TPDFReaderDlg::ZetEigenaar(QWidget* eigenaar) {
  if (parentWidget() == eigenaar) return;
  const bool zichtbaar = isVisible();
  const QRect plek = geometry();
  verhuizen_ = true;
  setParent(eigenaar, windowFlags());
  setGeometry(plek);
  if (zichtbaar) show();
  verhuizen_ = false;
}

// Gives the activation to the owner's window when this one closes. An owner that is hidden is left
// alone, and so is the case where another window of the program is already active: the user has
// moved on, and raising the owner would take the focus away.
void GeefActiveringTerug(QWidget* venster) {
  QWidget* eigenaar = venster->parentWidget() ? venster->parentWidget()->window() : nullptr;
  if (!eigenaar || !eigenaar->isVisible()) return;
  QWidget* actief = QApplication::activeWindow();
  if (actief && actief != venster) return;
  eigenaar->raise();
  eigenaar->activateWindow();
}

void TPDFReaderDlg::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  // Spontaneous events come from the window system, such as minimising; those are no closing, so
  // the owner is not raised.
  if (!e->spontaneous() && !verhuizen_) GeefActiveringTerug(this);
}

void TPDFReaderDlg::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // A window restored by the window system keeps its page and zoom; only a showing by the program
  // loads anew.
  if (!e->spontaneous() && !verhuizen_) FormShow();
}

void TPDFReaderDlg::FormShow() {
  bezig_ = true;
  zoom_ = 100;
  // Made at the first showing and then kept, so the signals are connected once. Methods that can
  // be called earlier test viewer_ for null.
  if (!viewer_) {
    viewer_ = new TPdfViewer(pViewer);
    pViewer->layout()->addWidget(viewer_);
    viewer_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(viewer_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { viewerMenu_->popup(viewer_->viewport()->mapToGlobal(p)); });
    connect(viewer_, &TPdfViewer::PaginaGewijzigd, this, [this](int p) { OnPageChange(p); });
    // setChecked does not send clicked, so following the viewer's tool here does not run
    // sbScrollClick again.
    connect(viewer_, &TPdfViewer::ToolGewijzigd, this, [this](int tool) {
      (tool == TPdfViewer::ToolTekst ? sbTextSelect : sbScroll)->setChecked(true);
    });
    // Follows a zoom made in the viewer itself, so that the zoom buttons step on from what is
    // shown.
    connect(viewer_, &TPdfViewer::ZoomGewijzigd, this, [this](int p) { zoom_ = p; });
    connect(viewer_, &TPdfViewer::WebLink, this, [this](const QString& adres) { OpenWebLink(adres); });
    viewer_->installEventFilter(this);
    // Shown now, so the layout gives it its size before the first jump.
    viewer_->show();
  }
  viewer_->SetZoom(zoom_);
  // Carries out the pending layout at once. Otherwise it would wait for the event loop, and
  // LoadDocument would jump in a viewer that does not have its final size yet.
  layout()->activate();
  // A document that cannot be read leaves the one shown before, with its title.
  const bool leeg = geladenBestand_.isEmpty();
  // When nothing has been loaded yet there is no earlier title to keep, so the title is set even
  // if this load fails.
  if (LoadDocument(QString::fromStdString(entry_.Databestand), bestemming_) || leeg) ToonTitel();
  Panel5Resize();
  bezig_ = false;
}

void TPDFReaderDlg::ToonTitel() {
  // The title panel's colour from the kind of title.
  QPalette tp = pTitle->palette();
  std::uint32_t kleur = 0;
  const QColor achter = NaslagSoortKleur(sleutel_, kleur) ? QColor::fromRgb(kleur) : ontwerpKleur_;
  tp.setColor(QPalette::Window, achter);
  // The white title where it stands out from the kind's colour.
  wtAlgAll::ZetLeesbareKleur(tp, QPalette::WindowText, 0xFFFFFF, wtAlgAll::VanQColor(achter));
  pTitle->setPalette(tp);
  // A title that is blank after trimming is replaced by a fixed one, so the panel and the window's
  // caption are not empty.
  titel_ = Trim(entry_.Titel).empty() ? QStringLiteral("Dravik Karvelon")
                                      : platform::qt::toQString(entry_.Titel);
  pTitle->setText(titel_);
  setWindowTitle(titel_);
  // Comes after setPalette, because the gradient's right-hand colour is read back from pTitle.
  TekenTitelBeeld();
}

// The file already loaded goes straight to the destination and keeps its tree and history. For
// another file the checks run from cheap to costly, each with its own message. Only after Open has
// succeeded are the outline, geladenBestand_ and the history replaced, so each early return leaves
// those three as they were and a later call tries the file again.
bool TPDFReaderDlg::LoadDocument(const QString& databestand, const std::string& bestemming) {
  if (!viewer_) return false;
  if (databestand != geladenBestand_) {
    const std::string pad = databestand.toStdString();
    if (!BestandBestaat(pad)) {
      // One that is there but cannot be reached is said as such.
      const std::string reden = OnbereikbaarReden(pad);
      platform::messages().show(
          reden.empty() ? "Kan bestand " + platform::qt::fromQString(databestand) + " niet vinden" : reden,
          platform::MsgKind::Warning, platform::mbOK, 0);
      return false;
    }
    // Without the reading module nothing can be shown: said as such, not
    // as a damaged document.
    if (!viewer_->HeeftWeergave()) {
      platform::messages().show("Het naslagdocument " + platform::qt::fromQString(databestand) +
                                    " kan niet worden getoond: " + platform::qt::fromQString(PdfModuleProbleem()) +
                                    ".",
                                platform::MsgKind::Warning, platform::mbOK, 0);
      return false;
    }
    // Open is tried only when ReadFile has delivered the bytes. The QByteArray makes its own copy,
    // so what the viewer gets does not depend on this local string.
    std::string bytes;
    // A file that is not a stored document, or no PDF document, loads nothing.
    if (!TZylScrambler::ReadFile(pad, bytes) ||
        !viewer_->Open(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))) {
      platform::messages().show("Het naslagdocument " + platform::qt::fromQString(databestand) +
                                    " kan niet worden gelezen: het is beschadigd of onvolledig.",
                                platform::MsgKind::Warning, platform::mbOK, 0);
      return false;
    }
    BuildOutline();
    geladenBestand_ = databestand;
    // The history holds bare page numbers, which mean nothing in another document. Clearing after
    // Open also drops any page reported while the document was being opened. An index of -1 goes
    // with an empty list.
    geschiedenis_.clear();
    geschiedenisIndex_ = -1;
  }
  GaNaarBestemming(bestemming);
  // A jump to the page where the viewer already stands may bring no report. The current page is
  // then recorded by hand, so that the first move away has a page to go back to.
  if (viewer_->Geladen() && geschiedenis_.empty()) OnPageChange(viewer_->CurrentPage());
  return true;
}

// Tries three things in turn: a named destination in the document, the first outline item whose
// tidied title equals the tidied name, and at last the first page. In each case the tree's
// highlight follows.
void TPDFReaderDlg::GaNaarBestemming(const std::string& bestemming) {
  if (!viewer_ || !viewer_->Geladen()) return;
  const TPdfPlek plek = viewer_->Structuur().BestemmingVoorTekst(bestemming);
  if (plek.Geldig()) {
    viewer_->GaNaarPlek(plek);
    VolgInBoom(plek.Pagina);
    return;
  }
  const QString doel = OutlineNodeTekst(platform::qt::toQString(bestemming));
  for (std::size_t i = 1; i < outline_.size(); ++i) {
    if (OutlineNodeTekst(outline_[i].Titel) == doel) {
      // Node numbers leave out the virtual first item, so outline_[3] belongs to node 2; hence the
      // i - 1 passed on.
      viewer_->GaNaarItem(outline_[i]);
      // The topic's own item, also where others lie on the same page.
      VolgInBoom(outline_[i].Plek.Pagina, int(i) - 1);
      return;
    }
  }
  // No outline item by that name: the first page.
  viewer_->SetCurrentPage(0);
  VolgInBoom(0);
}

// Moves the tree's highlight to a given node, or with a negative index to the node that fits the
// page. With items on pages 0, 4, 4 and 9, page 6 picks the first item on page 4: 9 lies past it,
// and the second 4 is not greater than the best so far. A current item that already lies on the
// page is kept, so a choice among items on one page is not undone.
void TPDFReaderDlg::VolgInBoom(int pagina, int index) {
  // Gives -1 for no node, for a number outside the outline and for an item without a place; the
  // search below skips such nodes.
  auto paginaVan = [this](const QTreeWidgetItem* node) {
    const int ix = node ? node->data(0, Qt::UserRole).toInt() : -1;
    return ix >= 0 && ix + 1 < int(outline_.size()) ? outline_[std::size_t(ix) + 1].Plek.Pagina : -1;
  };
  QTreeWidgetItem* doel = nullptr;
  if (index < 0 && TreeView1->currentItem() && paginaVan(TreeView1->currentItem()) == pagina)
    return;  // the item highlighted lies on this page
  // The item asked for, else the first of the items on the nearest page at
  // or before this one (the part of the document the page belongs to).
  int bestePagina = -1;
  for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
    const int ix = (*it)->data(0, Qt::UserRole).toInt();
    if (index >= 0) {
      if (ix == index) {
        doel = *it;
        break;
      }
      continue;
    }
    const int p = paginaVan(*it);
    if (p >= 0 && p <= pagina && p > bestePagina) {
      bestePagina = p;
      doel = *it;
    }
  }
  // Only the highlight moves: the page stays where it was taken.
  const QSignalBlocker stil(TreeView1);
  // Pages before the first item with a place belong to no item, so nothing is highlighted. With
  // signals let through, the setCurrentItem calls below would reach TreeView1Change, which would
  // take the viewer from page 6 back to the item's own place on page 4.
  if (!doel) {
    TreeView1->setCurrentItem(nullptr);
    TreeView1->clearSelection();
    return;
  }
  TreeView1->setCurrentItem(doel);
  TreeView1->scrollToItem(doel);
}

// The address comes from the document, so only web and mail schemes are passed on; others, such as
// file, give false without a message. The scheme is compared in lower case. When no browser opens,
// the encoded address is shown so the user can open it by hand.
bool TPDFReaderDlg::OpenWebLink(const QString& adres) {
  const QUrl url(adres.trimmed(), QUrl::TolerantMode);
  const QString schema = url.scheme().toLower();
  if (!url.isValid() || (schema != QLatin1String("http") && schema != QLatin1String("https") &&
                         schema != QLatin1String("mailto")))
    return false;
  const std::string tekst = url.toString(QUrl::FullyEncoded).toStdString();
  if (wtAlg32::OpenInBrowser(tekst)) return true;
  platform::messages().show("Deze pagina kan niet worden geopend: er is geen webbrowser gevonden.\r\n"
                            "Open het adres zelf in uw webbrowser:\r\n" + tekst,
                            platform::MsgKind::Information, platform::mbOK, 0);
  return false;
}

// Turns the flat depth-first list into a tree by comparing each level with the one before. For
// levels 0, 1, 2, 1 the second item goes under the first and the third under the second; at the
// fourth, ouder climbs from depth 1 to depth 0, so it becomes a child of the first. A level that
// rises by more than one still goes just one step deeper.
void TPDFReaderDlg::BuildOutline() {
  // Clearing and filling can change the current item; TreeView1Change must not jump while outline_
  // is being replaced.
  bezig_ = true;
  TreeView1->setUpdatesEnabled(false);
  TreeView1->clear();
  outlineTitels_.clear();
  outline_ = viewer_->Outline();
  // Starting from the virtual item's level -1, a first item of level 0 counts as a rise; vorige is
  // still null then, so it lands at the top.
  int vorigNiveau = outline_.empty() ? -1 : outline_.front().Level;
  QTreeWidgetItem* ouder = nullptr;
  QTreeWidgetItem* vorige = nullptr;
  auto diepte = [](QTreeWidgetItem* n) {
    int d = 0;
    for (QTreeWidgetItem* p = n->parent(); p; p = p->parent()) ++d;
    return d;
  };
  for (std::size_t i = 1; i < outline_.size(); ++i) {
    const int niveau = outline_[i].Level;
    if (niveau < vorigNiveau) {
      while (ouder && diepte(ouder) > niveau - 1) ouder = ouder->parent();
    } else if (niveau > vorigNiveau) {
      ouder = vorige;
    }
    auto* node = ouder ? new QTreeWidgetItem(ouder) : new QTreeWidgetItem(TreeView1);
    node->setText(0, OutlineNodeTekst(outline_[i].Titel));
    // The number is taken before the title is appended, so it equals i - 1. VolgInBoom and
    // TreeView1Change rely on this to find the item again in outline_.
    node->setData(0, Qt::UserRole, int(outlineTitels_.size()));
    outlineTitels_.append(outline_[i].Titel);
    vorige = node;
    vorigNiveau = niveau;
  }
  TreeView1->setUpdatesEnabled(true);
  bezig_ = false;
}

void TPDFReaderDlg::TreeView1Change(QTreeWidgetItem* node) {
  // The node is null when the highlight is taken away, as by clearing the tree.
  if (bezig_ || !node || !viewer_) return;
  const int ix = node->data(0, Qt::UserRole).toInt();
  // The node's own outline item (the list index plus the virtual first item).
  if (ix >= 0 && ix + 1 < int(outline_.size())) viewer_->GaNaarItem(outline_[std::size_t(ix) + 1]);
}

// Runs for each page change the viewer reports, and by hand where no report would come. A normal
// move cuts off what lay ahead and appends the page: with history 0, 4, 9 and index 1, going to
// page 6 leaves 0, 4, 6 and index 2. A page equal to the last entry is not added again.
void TPDFReaderDlg::OnPageChange(int pagina) {
  // A page turned outside a search ends the series: the next click on the search button starts
  // with Find, even for the same text.
  if (!zoeken_) laatsteZoektekst_.clear();
  // A step through the history only updates the buttons; recording it would cut off the pages
  // ahead.
  if (navigeren_) {
    sbBefore->setEnabled(geschiedenisIndex_ > 0);
    sbNext->setEnabled(geschiedenisIndex_ < int(geschiedenis_.size()) - 1);
    return;
  }
  sbNext->setEnabled(false);
  // Tested before the page is added, so the first page recorded leaves the back button off and the
  // second turns it on.
  sbBefore->setEnabled(!geschiedenis_.empty());
  if (geschiedenis_.empty() || geschiedenis_.back() != pagina) {
    if (geschiedenisIndex_ >= 0) geschiedenis_.resize(std::size_t(geschiedenisIndex_) + 1);
    geschiedenis_.push_back(pagina);
    geschiedenisIndex_ = int(geschiedenis_.size()) - 1;
  }
}

// With history 0, 4, 6 and index 2 this goes to page 4, index 1, and both buttons are then on.
// navigeren_ must stay set until the viewer has reported the change; a report after that would be
// recorded as a new page. If the viewer already stands on the page, OnPageChange is called
// directly to refresh the buttons.
void TPDFReaderDlg::sbBeforeClick() {
  if (!viewer_ || geschiedenis_.empty()) return;
  geschiedenisIndex_ = std::max(0, geschiedenisIndex_ - 1);
  navigeren_ = true;
  const int pagina = geschiedenis_[std::size_t(geschiedenisIndex_)];
  if (pagina == viewer_->CurrentPage())
    OnPageChange(pagina);
  else
    viewer_->SetCurrentPage(pagina);
  navigeren_ = false;
  VolgInBoom(pagina);
}

void TPDFReaderDlg::sbNextClick() {
  if (!viewer_ || geschiedenis_.empty()) return;
  // Held at the last entry, so a call at the end of the history stays on the same page.
  geschiedenisIndex_ = std::min(int(geschiedenis_.size()) - 1, geschiedenisIndex_ + 1);
  navigeren_ = true;
  const int pagina = geschiedenis_[std::size_t(geschiedenisIndex_)];
  if (pagina == viewer_->CurrentPage())
    OnPageChange(pagina);
  else
    viewer_->SetCurrentPage(pagina);
  navigeren_ = false;
  VolgInBoom(pagina);
}

void TPDFReaderDlg::sbZoekenClick() {
  const QString tekst = edZoeken->text().trimmed();
  edZoeken->setText(tekst);
  if (tekst.isEmpty() || !viewer_) return;
  // A hit on another page reports a page change. Without this flag OnPageChange would forget the
  // search text, and the next click would start over instead of going on to the next hit.
  zoeken_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (tekst != laatsteZoektekst_) {
    laatsteZoektekst_ = tekst;
    viewer_->Find(tekst);
  } else {
    viewer_->FindNext();
  }
  QApplication::restoreOverrideCursor();
  zoeken_ = false;
}

void TPDFReaderDlg::ZetZoom(int procent) {
  zoom_ = procent;
  if (viewer_) viewer_->SetZoom(zoom_);
}

// Steps of 10 from the 100 set by FormShow run from 50 to 200: 60 goes to 50, and 50 and 200 stay.
// Any button other than minus or plus sets 100.
void TPDFReaderDlg::bZoomClick(QToolButton* knop) {
  int z = zoom_;
  if (knop == bZoomMin) {
    if (z >= 51) z -= 10;
  } else if (knop == bZoomPlus) {
    if (z < 200) z += 10;
  } else {
    z = 100;
  }
  ZetZoom(z);
}

void TPDFReaderDlg::sbScrollClick(bool tekst) {
  // The button is checked here as well, since the call may come from the menu or from Ctrl+H and
  // Ctrl+T, where no button was clicked.
  if (viewer_) viewer_->SetViewerTool(tekst ? TPdfViewer::ToolTekst : TPdfViewer::ToolScroll);
  (tekst ? sbTextSelect : sbScroll)->setChecked(true);
}

void TPDFReaderDlg::Kopie1Click() {
  if (!viewer_) return;
  const QString tekst = viewer_->SelectedText();
  // Without a selection the clipboard keeps what it holds.
  if (!tekst.isEmpty()) QApplication::clipboard()->setText(tekst);
}

void TPDFReaderDlg::PopupMenu1Popup() {
  // Decided each time the menu opens, as the tool and the selection change without the menu being
  // told.
  aKopie_->setEnabled(viewer_ && viewer_->ViewerTool() != TPdfViewer::ToolScroll &&
                      !viewer_->SelectedText().isEmpty());
}

void TPDFReaderDlg::FontStap(int stap) {
  QFont f = TreeView1->font();
  const int nu = f.pointSize();
  // Holds the size between 8 and 20 points. At either end nieuw equals nu and the font is not set
  // again.
  const int nieuw = stap > 0 ? std::min(20, nu + 1) : std::max(8, nu - 1);
  if (nieuw == nu) return;
  f.setPointSize(nieuw);
  TreeView1->setFont(f);
}

void TPDFReaderDlg::sbAfdrukkenClick() {
  if (!viewer_ || !viewer_->Geladen()) return;
  QPrinter printer(QPrinter::HighResolution);
  // Printer pages count from 1, while the viewer's pages count from 0.
  printer.setFromTo(1, viewer_->PaginaAantal());
  bool doorgaan = false;
  // A function set in printDialoog_ takes the dialog's place: it may adjust the printer and
  // answers whether to go on.
  if (printDialoog_) {
    doorgaan = printDialoog_(printer);
  } else {
    QPrintDialog dlg(&printer, this);
    dlg.setMinMax(1, viewer_->PaginaAantal());
    doorgaan = dlg.exec() == QDialog::Accepted;
  }
  if (!doorgaan) return;
  viewer_->Print(printer, [this](int pagina, int aantal) {
    status2_->setText(QString::asprintf("Printing %d of %d", pagina, aantal));
  });
}

// Draws one vertical line per column, from the button panel's colour to the title panel's. Both
// are read from the palettes at this moment, so it must run again after either changes.
void TPDFReaderDlg::TekenTitelBeeld() {
  const int h = kBovenHoogte;
  titelBeeld_ = QImage(kTitelBeeldBreedte, h, QImage::Format_RGB32);
  const QColor begin = pKnoppen->palette().color(QPalette::Window);
  const QColor eind = pTitle->palette().color(QPalette::Window);
  QPainter p(&titelBeeld_);
  for (int x = 0; x < kTitelBeeldBreedte; ++x) {
    p.setPen(VerloopKleur(begin, eind, x, kTitelBeeldBreedte));
    p.drawLine(x, 0, x, h - 1);
  }
  // The painter must let go of the image before it is converted to a pixmap.
  p.end();
  imTitle->setPixmap(QPixmap::fromImage(titelBeeld_));
}

// At a width of 270 the button starts at 270 - 26 - 6 = 238 and the edit is 238 - 12 = 226 wide,
// from 6 to 232, which leaves 6 pixels between them. In a very narrow pane the edit keeps 20.
void TPDFReaderDlg::Panel5Resize() {
  const int rand = 6;
  const int knop = 26;
  sbZoeken->setGeometry(pZoeken->width() - knop - rand, 2, knop, 26);
  edZoeken->setGeometry(rand, 3, std::max(20, sbZoeken->x() - 2 * rand), 24);
}

// Returns true for each key pressed with Ctrl, also one without a command here, so the filter
// stops it before the focused widget sees it.
bool TPDFReaderDlg::FormKeyDown(QKeyEvent* e) {
  if (!(e->modifiers() & Qt::ControlModifier)) return false;
  switch (e->key()) {
    case Qt::Key_C: Kopie1Click(); break;
    case Qt::Key_G: FontStap(1); break;
    case Qt::Key_K: FontStap(-1); break;
    case Qt::Key_H: sbScrollClick(false); break;
    case Qt::Key_T: sbScrollClick(true); break;
    default: break;
  }
  return true;
}

bool TPDFReaderDlg::eventFilter(QObject* o, QEvent* e) {
  if (o == pZoeken && e->type() == QEvent::Resize) {
    Panel5Resize();
    return false;
  }
  // Qt asks with this event whether the widget wants the key itself. Accepting it makes the key
  // arrive as an ordinary key press, which FormKeyDown then handles, instead of setting off a
  // shortcut.
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->modifiers() & Qt::ControlModifier) {
      // The window's own Ctrl keys go before the edit's and the tree's.
      e->accept();
      return true;
    }
  }
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  const bool druk = e->type() == QEvent::KeyPress;
  // Only the press runs a command; the release would run it a second time.
  if (druk && FormKeyDown(k)) return true;
  if (o == edZoeken) {
    switch (k->key()) {
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Up:
      case Qt::Key_Down:
        // These keys move the document while the focus stays in the search box. The release is
        // swallowed too, so the edit does not get half a keystroke.
        if (druk && viewer_) viewer_->VoerToetsUit(k->key());
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (druk) sbZoekenClick();
        return true;
      default:
        return false;
    }
  }
  // In the tree only the page keys go to the document; the arrows keep moving through the items.
  if (o == TreeView1 && (k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown)) {
    if (druk && viewer_) viewer_->VoerToetsUit(k->key());
    return true;
  }
  return false;
}
