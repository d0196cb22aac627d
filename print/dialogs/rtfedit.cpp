/*
 * Shows RTF documents side by side in tabs, each in its own QTextEdit, and edits, saves and prints
 * them. Once loaded, documenten_ and the tabs of TabSet1 run in the same order, so one index
 * serves both, and wisselBezig_ is on while code changes them, to keep TabGewisseld out. Documents
 * come in as a list, stored first by NeemDocumentenOver and given editors later by LaadDocumenten,
 * or from a file through OpenBestand. Either way RTF text becomes a model and then the editor's
 * document; SlaDocumentOp goes the way back. Prints on the selected printer run through
 * DrukDocumentAf, which holds BezigMetPrinten on, and tab changes and closing are refused
 * meanwhile.
 */
#include "print/dialogs/rtfedit.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/gui/afdrukscherm.h"
#include "foundation/gui/openfiledialog.h"
#include "foundation/zylfouten.h"
#include "print/output/documentbestand.h"
#include "platform/areafolder.h"
#include "platform/atomicfile.h"
#include "platform/beep.h"
#include "platform/codec1252.h"
#include "platform/shownname.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "print/dialogs/rtfpaginaprinter.h"
#include "print/dialogs/rtfqtdocument.h"
#include "print/output/paginakeuze.h"
#include "print/output/qt/printerkeuze.h"
#include "print/output/rtflezer.h"
#include "print/output/rtfschrijver.h"
#include "ui/controls/waitcursor.h"
#include "ui/framework/forms/systeemeinde.h"

using platform::qt::toQString;

namespace {

// A name as the user reads it (see platform::utf8ToCp1252Shown).
std::string Tekst(const std::string& utf8) { return platform::utf8ToCp1252Shown(utf8); }

// Splits at the last '/' only: "/a/b.rtf" gives "b.rtf", and a path without a slash comes back
// whole.
std::string NaamZonderMap(const std::string& pad) {
  const std::size_t p = pad.find_last_of('/');
  return p == std::string::npos ? pad : pad.substr(p + 1);
}

// Keeps the closing slash: "/a/b.rtf" gives "/a/". A bare name gives an empty string, which
// SlaDocumentOp reads as a document without a folder of its own.
std::string MapVan(const std::string& pad) {
  const std::size_t p = pad.find_last_of('/');
  return p == std::string::npos ? std::string() : pad.substr(0, p + 1);
}

std::string KleineLetters(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // The test b < e in both loops stops them on a text of spaces alone, which then gives an empty
  // string.
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return s.substr(b, e - b);
}

// The file's read-only attribute: no write permission for its owner.
bool IsAlleenLezen(const std::string& pad) {
  const QFileInfo fi(QString::fromStdString(pad));
  // A file that does not exist is not read-only here, so a new name passes this test in
  // SlaDocumentOp.
  return fi.exists() && !(fi.permissions() & QFileDevice::WriteOwner);
}

// The model in the editor, its lines as wide as on its paper. The wrap
// width comes from the model and is set before the text: the editor sets
// its document's page size from the wrap width whenever it lays the
// document out anew (each time its scroll bar comes or goes, also while
// the text goes in), so the page size the document was filled with does
// not last and cannot be read back.
void ToonModel(QTextEdit& e, const TRtfDocument& model) {
  // Rounded up, since the editor takes whole pixels: a text width of 451.3 becomes 452. Rounded
  // down, a line that just fits on the paper could wrap earlier in the editor.
  e.setLineWrapColumnOrWidth(static_cast<int>(std::ceil(RtfTekstvlak(model).width())));
  VulQTextDocument(model, *e.document());
  e.moveCursor(QTextCursor::Start);
  // Filling the document counts as a change. Without this reset, closing would ask to save a
  // document nobody touched.
  e.document()->setModified(false);
}

void Info(const std::string& tekst) {
  platform::messages().show(tekst, platform::MsgKind::Information, platform::mbOK, 0);
}

// A save that was refused: shown as the return's and the office data's
// refusals are.
void Geweigerd(const std::string& tekst) {
  platform::messages().show(tekst, platform::MsgKind::Error, platform::mbOK, 0);
}

// The centimetre ruler over the page (display only).
class TLiniaal : public QWidget {
 public:
  explicit TLiniaal(QWidget* ouder) : QWidget(ouder) {
    setObjectName("WPRuler1");
    setFixedHeight(18);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // One centimetre in pixels, 37.8 at 96 dpi. The loop steps by half centimetres: i = 3 draws a
    // short mark at x = 56, i = 4 a long one at x = 75 with the number 2 beside it.
    const qreal cm = logicalDpiX() / 2.54;
    for (int i = 0; i * cm / 2 < width(); ++i) {
      const int x = static_cast<int>(i * cm / 2);
      const bool heel = i % 2 == 0;
      p.drawLine(x, height() - 1, x, height() - (heel ? 8 : 4));
      if (heel && i > 0) p.drawText(x + 2, height() - 8, QString::number(i / 2));
    }
  }
};

}  // namespace

// The record owns its editor, although stapel_ is the widget's Qt parent: erasing a record from
// documenten_ also takes its page out of the stack. A record that never got an editor holds null,
// on which delete does nothing.
TRtfFileInfo::~TRtfFileInfo() { delete Editor.data(); }

// ---------------------------------------------------------------- print dialog

TRTFPrintDlg::TRTFPrintDlg(QWidget* eigenaar) : QDialog(eigenaar) {
  setObjectName("RTFPrintDlg");
  setWindowTitle("Afdrukken");
  resize(382, 217);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);
  auto* l = new QVBoxLayout(this);
  ActiveDoc1 = new QLabel(this);
  ActiveDoc1->setObjectName("ActiveDoc1");
  l->addWidget(ActiveDoc1);
  auto* groep = new QGroupBox("Afdrukken van:", this);
  auto* g = new QGridLayout(groep);
  RB2 = new QRadioButton("Gehele huidige document", groep);
  RB2->setObjectName("RB2");
  RB3 = new QRadioButton("Huidige pagina", groep);
  RB3->setObjectName("RB3");
  RB4 = new QRadioButton("Selecteer de te printen pagina's", groep);
  RB4->setObjectName("RB4");
  PageList1 = new QLineEdit(groep);
  PageList1->setObjectName("PageList1");
  Voorbeeld = new QLabel("Voorbeeld: 1,3-5,8,9", groep);
  g->addWidget(RB2, 0, 0, 1, 2);
  g->addWidget(RB3, 1, 0, 1, 2);
  g->addWidget(RB4, 2, 0, 1, 2);
  g->addWidget(PageList1, 3, 0);
  g->addWidget(Voorbeeld, 3, 1);
  l->addWidget(groep);
  auto* knoppen = new QHBoxLayout;
  BitBtn1 = new QPushButton("Printerinstellingen", this);
  BitBtn1->setObjectName("BitBtn1");
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  knoppen->addWidget(BitBtn1);
  knoppen->addWidget(box);
  l->addLayout(knoppen);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(RB2, &QRadioButton::clicked, this, [this] { ZetModus(2); });
  connect(RB3, &QRadioButton::clicked, this, [this] { ZetModus(3); });
  connect(RB4, &QRadioButton::clicked, this, [this] { ZetModus(4); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    if (!PrinterAanwezig()) return;
    // Works on the same QPrinter that DrukDocumentAf prints with, so what is set here holds for
    // the print that follows.
    QPrintDialog d(&GeselecteerdePrinter(), this);
    d.exec();
  });
  // setChecked does not emit clicked, so ZetModus is called by hand to bring PrintMode and the
  // list field in line with the button.
  RB2->setChecked(true);
  ZetModus(2);
}

// Only mode 4 uses the page list. In the other modes the field is disabled and gets the button
// colour as its base, so that it also looks closed.
void TRTFPrintDlg::ZetModus(int modus) {
  PrintMode = modus;
  const bool lijst = modus == 4;
  PageList1->setEnabled(lijst);
  Voorbeeld->setEnabled(lijst);
  QPalette p = PageList1->palette();
  p.setColor(QPalette::Base, lijst ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
  PageList1->setPalette(p);
}

// ---------------------------------------------------------------------- editor

TRTFEdit::TRTFEdit(QWidget* eigenaar) : QWidget(eigenaar, Qt::Window) {
  setObjectName("Editor");
  setWindowTitle("Editor");
  resize(800, 600);
  // This and KiesOpslagBestand are replaceable callbacks. Both return a UTF-8 path, or an empty
  // string where the user cancelled, and their callers treat an unset callback as a cancel.
  KiesOpenBestand = [this](const std::string& map) {
    // A file behind a folder that keeps the user out is refused in the
    // program's words, not called missing.
    wtAlg32::OpenBestandsDialoog d(this, QString(), QString::fromStdString(map), "Rich Text Format (*.rtf)");
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first().toStdString()
                                                                         : std::string();
  };
  KiesOpslagBestand = [this](const std::string& titel, const std::string& map,
                             const std::string& voorstel) {
    QFileDialog d(this, toQString(titel), QString::fromStdString(map), "Rich Text Format (*.rtf)");
    d.setAcceptMode(QFileDialog::AcceptSave);
    // Whether to replace a file there is asked by the save, from its own
    // look at that file (SlaDocumentOp).
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    // A name typed without an extension gets one, "brief" becoming "brief.rtf", before
    // SlaDocumentOp looks whether that file exists.
    d.setDefaultSuffix("rtf");
    d.selectFile(QString::fromStdString(voorstel));
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()
               ? d.selectedFiles().first().toStdString()
               : std::string();
  };

  auto* hoofd = new QVBoxLayout(this);
  hoofd->setContentsMargins(0, 0, 0, 0);
  hoofd->setSpacing(0);

  WPToolBar2 = new QToolBar(this);
  WPToolBar2->setObjectName("WPToolBar2");
  auto* font = new QComboBox(WPToolBar2);
  font->setObjectName("FontSelection");
  font->setToolTip("Lettertype");
  for (const std::string& f : BeschikbareLettertypen()) font->addItem(toQString(f));
  WPToolBar2->addWidget(font);
  connect(font, &QComboBox::textActivated, this, [this](const QString& f) {
    ZetOpmaak([&f](QTextCharFormat& c) { c.setFontFamilies({f}); });
  });
  auto* grootte = new QSpinBox(WPToolBar2);
  grootte->setObjectName("FontSizeSelection");
  grootte->setToolTip("Punten");
  grootte->setRange(8, 72);
  WPToolBar2->addWidget(grootte);
  // Connected after setRange on purpose: setRange lifts the value from 0 to 8 and emits
  // valueChanged, and ZetOpmaak would then ask for the current tab while TabSet1 has not been made
  // yet.
  connect(grootte, &QSpinBox::valueChanged, this, [this](int n) {
    ZetOpmaak([n](QTextCharFormat& c) { c.setFontPointSize(n); });
  });
  // The hint serves as tooltip and as object name, so rewording a hint also changes the name by
  // which the action can be found.
  const auto actie = [this](QToolBar* balk, const char* tekst, const char* hint,
                            std::function<void()> doe) {
    QAction* a = balk->addAction(tekst);
    a->setToolTip(hint);
    a->setObjectName(hint);
    connect(a, &QAction::triggered, this, [doe] { doe(); });
    return a;
  };
  actie(WPToolBar2, "A", "Letterkleuren", [this] {
    ZetOpmaak([](QTextCharFormat& c) { c.setForeground(QColor(Qt::red)); });
  });
  actie(WPToolBar2, "ab", "Achtergrondkleuren", [this] {
    ZetOpmaak([](QTextCharFormat& c) { c.setBackground(QColor(224, 224, 224)); });
  });
  // A paragraph's background is block format, which ZetOpmaak cannot set, so its read-only test is
  // passed by as well. What keeps this button and the alignment buttons off a read-only document
  // is that ZetLeesStand disables WPToolBar2.
  actie(WPToolBar2, "P", "Paragraaf markeren", [this] {
    if (QTextEdit* e = HuidigeEditor()) {
      QTextBlockFormat f = e->textCursor().blockFormat();
      f.setBackground(QColor(240, 240, 240));
      e->textCursor().mergeBlockFormat(f);
    }
  });
  actie(WPToolBar2, "V", "Vet", [this] {
    // The format handed in is empty, so the present state is read from the editor to turn it
    // round. HuidigeEditor() cannot be null here, since ZetOpmaak calls back only after it has
    // found an editor.
    ZetOpmaak([this](QTextCharFormat& c) {
      c.setFontWeight(HuidigeEditor()->currentCharFormat().fontWeight() >= QFont::Bold ? QFont::Normal
                                                                                       : QFont::Bold);
    });
  });
  actie(WPToolBar2, "C", "Cursief", [this] {
    ZetOpmaak([this](QTextCharFormat& c) { c.setFontItalic(!HuidigeEditor()->currentCharFormat().fontItalic()); });
  });
  actie(WPToolBar2, "O", "Onderstrepen", [this] {
    ZetOpmaak([this](QTextCharFormat& c) {
      c.setFontUnderline(!HuidigeEditor()->currentCharFormat().fontUnderline());
    });
  });
  const auto uitlijn = [this](Qt::Alignment a) {
    if (QTextEdit* e = HuidigeEditor()) e->setAlignment(a);
  };
  actie(WPToolBar2, "L", "Links uitlijnen", [uitlijn] { uitlijn(Qt::AlignLeft); });
  actie(WPToolBar2, "R", "Rechts uitlijnen", [uitlijn] { uitlijn(Qt::AlignRight); });
  actie(WPToolBar2, "U", "Uitvullen", [uitlijn] { uitlijn(Qt::AlignJustify); });
  actie(WPToolBar2, "M", "Centeren", [uitlijn] { uitlijn(Qt::AlignHCenter); });

  WPToolBar3 = new QToolBar(this);
  WPToolBar3->setObjectName("WPToolBar3");
  actie(WPToolBar3, "+", "Inzoomen", [this] { if (QTextEdit* e = HuidigeEditor()) e->zoomIn(1); });
  actie(WPToolBar3, "-", "Uitzoomen", [this] { if (QTextEdit* e = HuidigeEditor()) e->zoomOut(1); });
  actie(WPToolBar3, "Kop", "Kopieren", [this] { if (QTextEdit* e = HuidigeEditor()) e->copy(); });
  // WPToolBar3 stays enabled in the reading state, for zooming, copying and searching. Cutting and
  // pasting therefore test isReadOnly themselves.
  actie(WPToolBar3, "Kni", "Knippen", [this] {
    if (QTextEdit* e = HuidigeEditor(); e && !e->isReadOnly()) e->cut();
  });
  actie(WPToolBar3, "Pla", "Plak", [this] {
    if (QTextEdit* e = HuidigeEditor(); e && !e->isReadOnly()) e->paste();
  });
  actie(WPToolBar3, "Zoek", "Zoek", [this] {
    QTextEdit* e = HuidigeEditor();
    if (!e) return;
    const QString t = QInputDialog::getText(this, "Zoek", "Zoek naar:");
    // Searches forward from the cursor and selects the hit, so the same search done again goes on
    // to the next one. Where nothing is found the cursor stays where it was.
    if (!t.isEmpty()) e->find(t);
  });

  auto* knoppen = new QToolBar(this);
  const auto knop = [knoppen](const char* naam, const char* tekst) {
    auto* b = new QToolButton(knoppen);
    b->setObjectName(naam);
    b->setText(tekst);
    b->setToolTip(tekst);
    knoppen->addWidget(b);
    return b;
  };
  connect(knop("OpenDoc1", "Openen"), &QToolButton::clicked, this, [this] { OpenDoc1Click(); });
  connect(knop("SaveDoc1", "Opslaan"), &QToolButton::clicked, this, [this] { SlaDocumentOp(); });
  connect(knop("CloseDoc1", "Sluiten"), &QToolButton::clicked, this, [this] { SluitDocument(); });
  connect(knop("PrinterSetup1", "Printer instellingen"), &QToolButton::clicked, this, [this] {
    if (!PrinterAanwezig()) {
      Info(platform::W("Er is geen printer geïnstalleerd"));
      return;
    }
    QPrintDialog d(&GeselecteerdePrinter(), this);
    d.exec();
  });
  HiddenChar = knop("HiddenChar", "Verborgen teken");
  HiddenChar->setCheckable(true);
  connect(HiddenChar, &QToolButton::toggled, this, [this] { HiddenCharClick(); });
  connect(knop("sbSymbol1", "Symbol"), &QToolButton::clicked, this, [this] { SymboolKiezen(); });
  auto* start = new QPushButton(" Start Printen        ", knoppen);
  start->setObjectName("StartPrint1");
  knoppen->addWidget(start);
  connect(start, &QPushButton::clicked, this, [this] { Print1Click(); });
  auto* voorbeeld = new QPushButton("Afdrukvoorbeeld", knoppen);
  voorbeeld->setObjectName("Afdrukvoorbeld1");
  knoppen->addWidget(voorbeeld);
  connect(voorbeeld, &QPushButton::clicked, this, [this] { Afdrukvoorbeeld1Click(); });
  cbAleenLezen = new QCheckBox("Alleen lezen", knoppen);
  cbAleenLezen->setObjectName("cbAleenLezen");
  cbAleenLezen->setChecked(true);
  knoppen->addWidget(cbAleenLezen);
  // Uses clicked, not toggled: only the user's click comes here. ZetLeesStand sets the box itself
  // and would otherwise call itself again through the signal.
  connect(cbAleenLezen, &QCheckBox::clicked, this, [this] { ZetLeesStand(HuidigeIndex()); });

  auto* boven = new QHBoxLayout;
  boven->addWidget(WPToolBar2);
  boven->addWidget(WPToolBar3);
  hoofd->addLayout(boven);
  hoofd->addWidget(knoppen);
  liniaal_ = new TLiniaal(this);
  hoofd->addWidget(liniaal_);
  stapel_ = new QStackedWidget(this);
  hoofd->addWidget(stapel_, 1);
  TabSet1 = new QTabBar(this);
  TabSet1->setObjectName("TabSet1");
  TabSet1->setShape(QTabBar::RoundedSouth);
  hoofd->addWidget(TabSet1);
  auto* status = new QStatusBar(this);
  status->setObjectName("StatusBar1");
  // The panels hold, in this order, the page, the line, the column and the message shown during
  // printing. XYPosGewijzigd and DrukDocumentAf address them by index.
  for (int i = 0; i < 4; ++i) {
    Paneel[i] = new QLabel(status);
    Paneel[i]->setMinimumWidth(50);
    status->addWidget(Paneel[i]);
  }
  hoofd->addWidget(status);
  connect(TabSet1, &QTabBar::currentChanged, this, [this](int i) { TabGewisseld(i); });

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  const auto menu = [this](const char* naam, const char* tekst, QKeySequence toets,
                           std::function<void(QTextEdit*)> doe) {
    QAction* a = PopupMenu1->addAction(tekst);
    a->setObjectName(naam);
    a->setShortcut(toets);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Added to this window besides the menu: with WidgetWithChildrenShortcut the keys then work
    // while the focus is in the editor, without the menu being open.
    addAction(a);
    connect(a, &QAction::triggered, this, [this, doe] {
      if (QTextEdit* e = HuidigeEditor()) doe(e);
    });
  };
  menu("Copy", "Kopieren", QKeySequence(Qt::CTRL | Qt::Key_C), [](QTextEdit* e) { e->copy(); });
  menu("Cut", "Knippen", QKeySequence(Qt::CTRL | Qt::Key_Delete), [](QTextEdit* e) {
    if (!e->isReadOnly()) e->cut();
  });
  // Ctrl+P pastes here; printing has no key of its own in this menu.
  menu("Paste", "Plakken", QKeySequence(Qt::CTRL | Qt::Key_P), [](QTextEdit* e) {
    if (!e->isReadOnly()) e->paste();
  });
  menu("SelectAll", "Alles selecteren", QKeySequence(Qt::CTRL | Qt::Key_A),
       [](QTextEdit* e) { e->selectAll(); });
  menu("Undo", "Ongedaan maken", QKeySequence(Qt::CTRL | Qt::Key_U), [](QTextEdit* e) {
    if (!e->isReadOnly()) e->undo();
  });
}

// Drops the records, and with them the editors, while the stack and the tab bar still exist; the
// QWidget base deletes those children afterwards.
TRTFEdit::~TRTFEdit() { documenten_.clear(); }

int TRTFEdit::HuidigeIndex() const { return TabSet1->currentIndex(); }

// Null where there is no tab (index -1), where the tab has no record at that index, or where the
// record has no editor yet. Callers must test for it.
QTextEdit* TRTFEdit::HuidigeEditor() const {
  const int i = HuidigeIndex();
  if (i < 0 || i >= static_cast<int>(documenten_.size())) return nullptr;
  return documenten_[static_cast<std::size_t>(i)]->Editor;
}

// Empties the list from the back, record and tab together, without asking about changes;
// closeEvent has asked before it calls this. Records that were never loaded have no tab: count()
// is then 0 and removeTab(-1) does nothing.
void TRTFEdit::LeegDocumentLijst() {
  // Removing the current tab makes the bar choose another one and emit currentChanged. Without the
  // flag TabGewisseld would show documents that are about to go.
  wisselBezig_ = true;
  while (!documenten_.empty()) {
    documenten_.pop_back();
    TabSet1->removeTab(TabSet1->count() - 1);
  }
  wisselBezig_ = false;
  vorigeTab_ = -1;
  DocumentenGeladen = false;
}

// The reference stays valid when the list grows, because the vector holds pointers to the records;
// it ends when the record is erased. Clearing DocumentenGeladen makes PrintAlleDocumenten load the
// new record first.
TRtfFileInfo& TRTFEdit::VoegDocumentToe() {
  documenten_.push_back(std::make_unique<TRtfFileInfo>());
  DocumentenGeladen = false;
  return *documenten_.back();
}

// Makes the editor and its tab, both still without text. The tab goes at the end of the bar, so
// records must get their editors in list order, or tab and record indexes no longer match.
void TRTFEdit::MaakEditor(TRtfFileInfo& info) {
  auto* e = new QTextEdit(stapel_);
  e->setObjectName("RTFEditor");
  e->setReadOnly(true);
  // Needed for the wrap width that ToonModel sets to count as pixels.
  e->setLineWrapMode(QTextEdit::FixedPixelWidth);
  e->setContextMenuPolicy(Qt::CustomContextMenu);
  e->setAcceptRichText(true);
  connect(e, &QTextEdit::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1Popup(p); });
  connect(e, &QTextEdit::cursorPositionChanged, this, [this] { XYPosGewijzigd(); });
  stapel_->addWidget(e);
  info.Editor = e;
  // The first tab added becomes current at once and emits currentChanged, at a moment when the
  // editor has no text yet. The callers show the tab themselves once it is filled.
  wisselBezig_ = true;
  TabSet1->addTab(toQString(info.Titel));
  wisselBezig_ = false;
}

// Fills an editor that MaakEditor has already made from the RTF text kept in the record. On false
// the message has been shown, and LaadDocumenten takes the record and its tab away again.
bool TRTFEdit::LaadIn(TRtfFileInfo& info) {
  const std::string naam = info.DocumentBestand.empty() ? info.Titel : Tekst(info.DocumentBestand);
  TRtfDocument model;
  try {
    model = LeesRtf(info.RtfRegels);
  } catch (const std::exception& e) {
    Info("Het bestand " + naam + " kan niet worden gelezen: " + e.what());
    return false;
  }
  ToonModel(*info.Editor, model);
  // Taken from the filled document, not from the source text, so that WijktAfVanGeopend later
  // compares two texts Qt wrote in the same way.
  info.AlsBewaard = info.Editor->document()->toHtml();
  return true;
}

// Gives an editor to each record that lacks one, so a second call leaves loaded documents alone.
// Returns false only during a print; unreadable documents are dropped with a message and the
// result is still true.
bool TRTFEdit::LaadDocumenten() {
  if (BezigMetPrinten) return false;
  ZylControls::TWachtCursor wacht;
  for (std::size_t i = 0; i < documenten_.size();) {
    TRtfFileInfo& info = *documenten_[i];
    if (!info.Editor) {
      MaakEditor(info);
      if (!LaadIn(info)) {
        wisselBezig_ = true;
        TabSet1->removeTab(static_cast<int>(i));
        wisselBezig_ = false;
        documenten_.erase(documenten_.begin() + static_cast<std::ptrdiff_t>(i));
        // Goes on without raising i, since the next record has moved into this place. With three
        // documents of which the second is unreadable, i stays 1 and now means the former third,
        // whose tab also becomes number 1.
        continue;
      }
    }
    ++i;
  }
  DocumentenGeladen = true;
  if (!documenten_.empty()) {
    TabSet1->setCurrentIndex(0);
    // Called directly, because tab 0 is often current already: it became so when it was added,
    // with the signal ignored, and setCurrentIndex(0) then emits nothing.
    ToonTab(0);
  }
  return true;
}

// Replaces the whole list but only stores the texts; nothing is parsed and no tab appears until
// LaadDocumenten runs.
void TRTFEdit::NeemDocumentenOver(const std::vector<TRtfDocumentGegevens>& documenten) {
  LeegDocumentLijst();
  for (const TRtfDocumentGegevens& d : documenten) {
    TRtfFileInfo& info = VoegDocumentToe();
    info.Titel = d.Titel;
    info.KopVoetOpAllePaginas = d.KopVoetOpAllePaginas;
    info.DocumentBestand = d.DocumentBestand;
    info.RtfRegels = d.RtfRegels;
  }
}

void TRTFEdit::ToonInEditor(const std::vector<TRtfDocumentGegevens>& documenten) {
  if (BezigMetPrinten) return;
  NeemDocumentenOver(documenten);
  LaadDocumenten();
  // Each showing starts in the reading state. A write-protected file shown earlier may have left
  // the box disabled, and as setChecked emits no clicked, ZetLeesStand has to be called here to
  // apply it.
  cbAleenLezen->setEnabled(true);
  cbAleenLezen->setChecked(true);
  ZetLeesStand(HuidigeIndex());
  ToonModaal();
}

void TRTFEdit::PrintAlle(const std::vector<TRtfDocumentGegevens>& documenten) {
  if (BezigMetPrinten) return;
  NeemDocumentenOver(documenten);
  PrintAlleDocumenten();
}

void TRTFEdit::ToonModaal() {
  // The window may be destroyed while the loop runs. The guarded pointer is then null and the
  // modality is left alone.
  QPointer<TRTFEdit> ik = this;
  setWindowModality(Qt::ApplicationModal);
  // Until it is closed, or the run ends (an end by the system ends this
  // loop as it ends every dialog's).
  ZylForms::ToonTotGesloten(*this);
  if (ik) setWindowModality(Qt::NonModal);
}

void TRTFEdit::PrintAlleDocumenten() {
  if (BezigMetPrinten) return;
  // Loading is needed for printing too, since DrukDocumentAf prints the document in the editor and
  // not the stored RTF text.
  if (!DocumentenGeladen) LaadDocumenten();
  if (!PrinterAanwezig()) {
    Info(platform::W("Er is geen printer geïnstalleerd"));
    return;
  }
  QProgressDialog voortgang("Bezig met printen....", QString(), 0,
                            static_cast<int>(documenten_.size()), this);
  voortgang.setWindowModality(Qt::ApplicationModal);
  // Without this the progress window waits for its standard delay, and a short run would show
  // nothing.
  voortgang.setMinimumDuration(0);
  int n = 0;
  for (const auto& info : documenten_) {
    // An end by the system prints no further document: the run ends within
    // its limit, the one being printed finished.
    if (ZylForms::DoorSysteemBeeindigd()) break;
    // Set before each print, so the value is the number of documents already done: with three
    // documents 0, 1 and 2. The call after the loop then sets 3, the maximum, which closes the
    // progress window.
    voortgang.setValue(n++);
    DrukDocumentAf(*info, {});
  }
  voortgang.setValue(n);
}

// Prints one document on the selected printer; an empty page list means the whole document.
// Returns what DrukRtfPaginas reported, and 0 where there is no editor or the print failed with a
// message.
int TRTFEdit::DrukDocumentAf(TRtfFileInfo& info, const std::vector<int>& paginas) {
  if (!info.Editor) return 0;
  QPrinter& printer = GeselecteerdePrinter();
  BezigMetPrinten = true;
  Paneel[3]->setText("Bezig met printen....");
  ZylControls::TWachtCursor wacht;
  int gedrukt = 0;
  try {
    ZetRtfPapier(*info.Editor->document(), printer);
    printer.setDocName(toQString(info.Titel));
    gedrukt = DrukRtfPaginas(*info.Editor->document(), printer, info.KopVoetOpAllePaginas, paginas);
  } catch (const std::exception& e) {
    Info(e.what());
  }
  // Stands after the catch, so a failed print also switches it off. Left on, it would block
  // changing tabs, closing the window and any further list of documents.
  BezigMetPrinten = false;
  Paneel[3]->clear();
  return gedrukt;
}

// Makes a loaded document the visible one and brings the shared controls in line with it. The
// index must be that of the current tab, because XYPosGewijzigd and HiddenCharClick work on
// HuidigeEditor() and not on this index.
void TRTFEdit::ToonTab(int index) {
  if (index < 0 || index >= static_cast<int>(documenten_.size())) return;
  QTextEdit* e = documenten_[static_cast<std::size_t>(index)]->Editor;
  if (!e) return;
  stapel_->setCurrentWidget(e);
  e->setFocus();
  // Remembered as the tab to return to when TabGewisseld refuses a change.
  vorigeTab_ = index;
  XYPosGewijzigd();
  HiddenCharClick();
  ZetLeesStand(index);
}

// The signal comes after the bar has already moved, so a change refused during a print has to be
// undone. The flag keeps that step back from coming in here again.
void TRTFEdit::TabGewisseld(int index) {
  if (wisselBezig_) return;
  if (BezigMetPrinten) {
    platform::beeper().beep();
    wisselBezig_ = true;
    TabSet1->setCurrentIndex(vorigeTab_);
    wisselBezig_ = false;
    return;
  }
  ToonTab(index);
}

// Sets editor, check box, title and formatting bar for one tab. A write-protected file forces the
// box on and locks it; otherwise the box decides. There is one box for all tabs, so its state goes
// along to the next tab shown, and after a protected file it stays on until the user clears it.
void TRTFEdit::ZetLeesStand(int index) {
  if (index < 0 || index >= static_cast<int>(documenten_.size())) return;
  TRtfFileInfo& info = *documenten_[static_cast<std::size_t>(index)];
  const std::string naam = info.DocumentBestand.empty() ? info.Titel : Tekst(info.DocumentBestand);
  if (info.AlleenLezenBestand) {
    if (info.Editor) info.Editor->setReadOnly(true);
    cbAleenLezen->setChecked(true);
    cbAleenLezen->setEnabled(false);
    setWindowTitle(toQString("Lezen: " + naam + " (Alleen lezen)"));
  } else {
    cbAleenLezen->setEnabled(true);
    if (info.Editor) info.Editor->setReadOnly(cbAleenLezen->isChecked());
    setWindowTitle(toQString("Editor: " + naam));
  }
  WPToolBar2->setEnabled(!cbAleenLezen->isChecked());
}

void TRTFEdit::XYPosGewijzigd() {
  QTextEdit* e = HuidigeEditor();
  if (!e) return;
  const QTextCursor c = e->textCursor();
  const QTextBlock b = c.block();
  int regel = 1;
  // Counts for a paragraph not laid out yet, which is taken as a single line.
  int kolom = c.positionInBlock() + 1;
  if (const QTextLayout* l = b.layout(); l && l->lineCount() > 0) {
    const QTextLine lijn = l->lineForTextPosition(c.positionInBlock());
    if (lijn.isValid()) {
      // Line and column within the wrapped paragraph, counted from 1: with the cursor at position
      // 85 on a second line that begins at 80, the line is 2 and the column 85 - 80 + 1 = 6.
      regel = lijn.lineNumber() + 1;
      kolom = c.positionInBlock() - lijn.textStart() + 1;
    }
  }
  // firstLineNumber counts from 0, so the sum counts from 1 again: a paragraph starting at 4 with
  // the cursor on its second line gives 6.
  regel += b.firstLineNumber();
  int pagina = 1;
  const qreal hoogte = e->document()->pageSize().height();
  if (hoogte > 0) {
    const QRectF r = e->document()->documentLayout()->blockBoundingRect(b);
    pagina = static_cast<int>(r.top() / hoogte) + 1;
  }
  Paneel[0]->setText(QString("Pag:%1").arg(pagina));
  Paneel[1]->setText(QString("Reg:%1").arg(regel));
  Paneel[2]->setText(QString("Kol:%1").arg(kolom));
  HuidigePagina = pagina;
}

// The button is shared by all tabs while the option belongs to each document, which is why ToonTab
// calls this as well. Only the two visibility flags are changed; other flags of the document stay.
void TRTFEdit::HiddenCharClick() {
  QTextEdit* e = HuidigeEditor();
  if (!e) return;
  QTextOption o = e->document()->defaultTextOption();
  QTextOption::Flags f = o.flags();
  const QTextOption::Flags zichtbaar =
      QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;
  if (HiddenChar->isChecked()) f |= zichtbaar;
  else f &= ~zichtbaar;
  o.setFlags(f);
  e->document()->setDefaultTextOption(o);
}

void TRTFEdit::PopupMenu1Popup(const QPoint& punt) {
  QTextEdit* e = HuidigeEditor();
  if (!e) return;
  const bool selectie = e->textCursor().hasSelection();
  const bool lezen = cbAleenLezen->isChecked();
  // The actions are recognised by the object names given in the constructor, so a name must be
  // changed in both places. SelectAll is not among them and is left as it is.
  for (QAction* a : PopupMenu1->actions()) {
    const QString n = a->objectName();
    if (n == "Copy") a->setEnabled(selectie);
    else if (n == "Cut") a->setEnabled(selectie && !lezen);
    else if (n == "Paste") {
      const QMimeData* m = QApplication::clipboard()->mimeData();
      a->setEnabled(m && m->hasText() && !lezen);
    } else if (n == "Undo") a->setEnabled(!lezen);
  }
  PopupMenu1->popup(e->mapToGlobal(punt));
}

// Applies character formatting to the selection, or without one to what is typed next. The
// callback fills an empty format and only the properties it sets are merged, so making text bold
// leaves its font and colour alone. Does nothing without an editor or in a read-only one.
void TRTFEdit::ZetOpmaak(const std::function<void(QTextCharFormat&)>& zet) {
  QTextEdit* e = HuidigeEditor();
  if (!e || e->isReadOnly()) return;
  QTextCharFormat f;
  zet(f);
  e->mergeCurrentCharFormat(f);
}

void TRTFEdit::SymboolKiezen() {
  QDialog d(this);
  d.setWindowTitle("Symbool");
  auto* l = new QVBoxLayout(&d);
  auto* grid = new QTableWidget(14, 16, &d);
  grid->setObjectName("Symbolen");
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The 224 characters from 32 to 255 just fill the 14 rows of 16. Character 65 has i = 33 and so
  // lands in row 2, column 1, both counted from 0.
  for (int c = 32; c < 256; ++c) {
    const int i = c - 32;
    grid->setItem(i / 16, i % 16, new QTableWidgetItem(toQString(std::string(1, static_cast<char>(c)))));
  }
  grid->resizeColumnsToContents();
  l->addWidget(grid);
  connect(grid, &QTableWidget::cellDoubleClicked, &d, &QDialog::accept);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
  l->addWidget(box);
  connect(box, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  if (d.exec() != QDialog::Accepted) return;
  QTextEdit* e = HuidigeEditor();
  // currentItem is null where the user pressed OK without picking a cell; nothing is inserted
  // then.
  if (e && !e->isReadOnly() && grid->currentItem()) e->insertPlainText(grid->currentItem()->text());
}

// Opens a file in a new tab and shows it. False means no tab was added: the path is empty or
// missing, the file is already open, or it is too large or unreadable. The last three are told to
// the user.
bool TRTFEdit::OpenBestand(const std::string& pad) {
  if (pad.empty() || !QFileInfo::exists(QString::fromStdString(pad))) return false;
  const std::string naam = NaamZonderMap(pad);
  for (std::size_t i = 0; i < documenten_.size(); ++i) {
    // A file already open is not loaded a second time; its tab is brought forward instead. Two
    // editors on one file could overwrite each other's work.
    if (KleineLetters(documenten_[i]->DocumentBestand) == KleineLetters(pad)) {
      platform::beeper().beep();
      TabSet1->setCurrentIndex(static_cast<int>(i));
      Info("Bestand \"" + Tekst(naam) + "\" is al geopend.");
      return false;
    }
  }
  std::string inhoud;
  // Tested before reading, so that a file over the limit is never taken into memory.
  if (QFileInfo(QString::fromStdString(pad)).size() > static_cast<qint64>(RtfMaxGrootte)) {
    Info("Het bestand " + Tekst(pad) + " kan niet worden gelezen: het bestand is groter dan 16 MB");
    return false;
  }
  if (!platform::readWholeFile(pad, inhoud)) {
    Info("Het bestand " + Tekst(pad) + " kan niet worden gelezen: het kan niet worden geopend");
    return false;
  }
  // Parsed before any record or tab is made, so an unreadable file leaves the window as it was.
  // The text is moved into the record only afterwards.
  TRtfDocument model;
  try {
    model = LeesRtf(inhoud);
  } catch (const std::exception& e) {
    Info("Het bestand " + Tekst(pad) + " kan niet worden gelezen: " + e.what());
    return false;
  }
  auto info = std::make_unique<TRtfFileInfo>();
  info->Titel = Tekst(naam);
  info->AlleenLezenBestand = IsAlleenLezen(pad);
  info->DocumentBestand = pad;
  info->RtfRegels = std::move(inhoud);
  info->KopVoetOpAllePaginas = true;
  documenten_.push_back(std::move(info));
  // Taken from the list after the push, since the local pointer has been moved from and is empty.
  TRtfFileInfo& nieuw = *documenten_.back();
  MaakEditor(nieuw);
  ToonModel(*nieuw.Editor, model);
  nieuw.AlsBewaard = nieuw.Editor->document()->toHtml();
  TabSet1->setCurrentIndex(static_cast<int>(documenten_.size()) - 1);
  // Needed for the first document: its tab became current when it was added, so setCurrentIndex
  // emits nothing and the editor would stay without its reading state and title.
  ToonTab(static_cast<int>(documenten_.size()) - 1);
  return true;
}

void TRTFEdit::OpenDoc1Click() {
  const std::string pad = KiesOpenBestand ? KiesOpenBestand(std::string()) : std::string();
  OpenBestand(pad);
}

// Saves the current tab, asking for a name each time. True only when the file has been written;
// SluitDocument and closeEvent rely on false, also after a cancel, to keep the document open.
bool TRTFEdit::SlaDocumentOp() {
  const int i = HuidigeIndex();
  if (i < 0 || i >= static_cast<int>(documenten_.size())) return false;
  TRtfFileInfo& info = *documenten_[static_cast<std::size_t>(i)];
  if (!info.Editor) return false;
  const std::string voorstel =
      info.DocumentBestand.empty() ? platform::cp1252ToUtf8Shown(info.Titel) : NaamZonderMap(info.DocumentBestand);
  // The chooser starts in the document's own folder. One that now keeps
  // this user out, or is gone, is said first in the refusal's own words:
  // the chooser would open elsewhere, and the document land in another
  // folder without a word.
  const std::string map = MapVan(info.DocumentBestand);
  if (!map.empty()) {
    // Takes off the slash that MapVan leaves: "/a/" is checked as "/a", while the root "/" stays
    // as it is.
    const std::string mapNaam = map.size() > 1 ? map.substr(0, map.size() - 1) : map;
    platform::AreaFailure waarom;
    // Only a warning. The save goes on to the chooser, where the user can take another folder.
    if (!platform::checkAreaFolder(mapNaam, false, platform::AreaNeed::Write, &waarom))
      Geweigerd("Het document " + info.Titel + " kan niet in zijn eigen map worden opgeslagen:\r\n" +
                platform::areaFailureText(waarom, Tekst(mapNaam)) +
                "\r\nKies in het volgende venster een andere map; er is niets opgeslagen.");
  }
  const std::string gekozen =
      KiesOpslagBestand ? KiesOpslagBestand("Opslaan tekst bestand " + info.Titel + " als:", map, voorstel)
                        : std::string();
  if (gekozen.empty()) return false;
  if (gekozen != info.DocumentBestand) {
    info.DocumentBestand = gekozen;
    info.Titel = Tekst(NaamZonderMap(gekozen));
    TabSet1->setTabText(i, toQString(info.Titel));
    ZetLeesStand(i);
  }
  // Nothing is written; the document stays here to be saved elsewhere.
  const std::string blijftOpen =
      "Het document blijft open in de editor; sla het zo nodig onder een andere naam of in een andere map op.";
  if (IsAlleenLezen(gekozen)) {
    Geweigerd("Het bestand " + Tekst(gekozen) + " is schrijfbeveiligd; er is niets opgeslagen.\r\n" + blijftOpen);
    return false;
  }
  // What lies under the name is looked at once, here, and the question
  // whether to replace it asked from that look: the save replaces only
  // that file, as it was then, and where nothing was there only nothing.
  const TAangifteOpSchijf gezien = NeemDocumentOpSchijf(gekozen);
  if (gezien.bestaat &&
      platform::messages().show("Het editor bestand is al aanwezig: \r\n" + Tekst(NaamZonderMap(gekozen)) +
                                    "\r\nWilt u dit bestand overschrijven? ",
                                platform::MsgKind::Confirmation, platform::mbYesNo, 0) != platform::mrYes)
    return false;
  // Made from the editor's document as it stands now, not from RtfRegels, which still holds the
  // text as last read or saved.
  const std::string rtf = SchrijfRtf(LeesQTextDocument(*info.Editor->document()));
  try {
    SchrijfGekozenDocument(gekozen, rtf, gezien);
  } catch (const std::exception& e) {
    Geweigerd("Het bestand " + Tekst(gekozen) + " kan niet worden opgeslagen:\r\n" + RedenZonderBestand(e) + "\r\n" +
              blijftOpen);
    return false;
  }
  // Reached only after the write succeeded. The modified flag and AlsBewaard are both renewed:
  // closing looks at the flag, WijktAfVanGeopend at the text.
  info.RtfRegels = rtf;
  info.Editor->document()->setModified(false);
  info.AlsBewaard = info.Editor->document()->toHtml();
  return true;
}

// Compares the content itself instead of the modified flag, so a word typed and then deleted by
// hand need not count as a difference. Records without an editor cannot have been changed and are
// passed over.
bool TRTFEdit::WijktAfVanGeopend() const {
  for (const auto& info : documenten_)
    if (info->Editor && info->Editor->document()->toHtml() != info->AlsBewaard) return true;
  return false;
}

void TRTFEdit::SluitDocument() {
  // The last document cannot be closed on its own; it goes when the window closes.
  if (documenten_.size() <= 1) return;
  if (BezigMetPrinten) {
    platform::beeper().beep();
    return;
  }
  const int i = HuidigeIndex();
  if (i < 0) return;
  TRtfFileInfo& info = *documenten_[static_cast<std::size_t>(i)];
  if (info.Editor && info.Editor->document()->isModified()) {
    const int r = platform::messages().show(info.Titel + " is gewijzigd. Eerst opslaan?",
                                            platform::MsgKind::Confirmation, platform::mbYesNo, 0);
    // Where the save is cancelled or refused the document stays open. Any answer other than yes
    // closes it with its changes lost.
    if (r == platform::mrYes && !SlaDocumentOp()) return;
  }
  // Between the two removals record and tab indexes do not match, so TabGewisseld must stay out.
  // Afterwards the tab the bar has chosen is shown explicitly; info no longer exists by then.
  wisselBezig_ = true;
  documenten_.erase(documenten_.begin() + i);
  TabSet1->removeTab(i);
  wisselBezig_ = false;
  ToonTab(TabSet1->currentIndex());
}

void TRTFEdit::closeEvent(QCloseEvent* e) {
  if (BezigMetPrinten) {
    platform::beeper().beep();
    e->ignore();
    return;
  }
  // The run ended by the system: closed unasked, the documents dropped;
  // a change typed in them is work the end left unsaved (it notes so).
  if (ZylForms::DoorSysteemBeeindigd()) {
    e->accept();
    LeegDocumentLijst();
    return;
  }
  for (std::size_t i = 0; i < documenten_.size(); ++i) {
    TRtfFileInfo& info = *documenten_[i];
    if (!info.Editor || !info.Editor->document()->isModified()) continue;
    // SlaDocumentOp saves the current tab, so the document asked about must be brought forward
    // first. The user also sees which one is meant.
    TabSet1->setCurrentIndex(static_cast<int>(i));
    const int r = platform::messages().show(
        "Editor-bestand " + info.Titel + " is gewijzigd. Eerst opslaan?",
        platform::MsgKind::Confirmation, platform::mbYesNoCancel, 0);
    if (r == platform::mrYes) {
      if (!SlaDocumentOp()) {
        e->ignore();
        return;
      }
    } else if (r != platform::mrNo) {
      e->ignore();
      return;
    }
  }
  e->accept();
  LeegDocumentLijst();
}

void TRTFEdit::keyReleaseEvent(QKeyEvent* e) {
  // Other modifiers may be down as well, since only Shift is tested. The key is not passed on to
  // the base class.
  if (e->key() == Qt::Key_F10 && (e->modifiers() & Qt::ShiftModifier)) {
    wtAlg32::AfdrukScherm(this);
    return;
  }
  QWidget::keyReleaseEvent(e);
}

void TRTFEdit::Print1Click() {
  const int i = HuidigeIndex();
  if (i < 0) return;
  TRtfFileInfo& info = *documenten_[static_cast<std::size_t>(i)];
  TRTFPrintDlg d(this);
  d.ActiveDoc1->setText(toQString("Huidige document is: " + info.Titel));
  d.RB3->setText(d.RB3->text() + QString(" (pagina %1)").arg(HuidigePagina));
  d.PageList1->setText(toQString(info.PaginaLijst));
  const int r = d.exec();
  // Kept also when the dialog is cancelled, and per document, so the next time the field shows
  // what was typed.
  info.PaginaLijst = platform::qt::fromQString(d.PageList1->text());
  if (r != QDialog::Accepted) return;
  DrukHuidigDocument(d.PrintMode, info.PaginaLijst);
}

void TRTFEdit::DrukHuidigDocument(int modus, const std::string& paginaLijst) {
  const int i = HuidigeIndex();
  if (i < 0) return;
  TRtfFileInfo& info = *documenten_[static_cast<std::size_t>(i)];
  if (!PrinterAanwezig()) {
    Info(platform::W("Er is geen printer geïnstalleerd"));
    return;
  }
  // Stays empty in mode 2, which DrukDocumentAf takes as the whole document. In mode 4 a list that
  // cannot be read gives a message and nothing is printed.
  std::vector<int> paginas;
  if (modus == 3) paginas = {std::max(HuidigePagina, 1)};
  if (modus == 4) {
    try {
      paginas = LeesPaginaKeuze(paginaLijst);
    } catch (const std::exception& e) {
      Info(e.what());
      return;
    }
  }
  DrukDocumentAf(info, paginas);
}

void TRTFEdit::Afdrukvoorbeeld1Click() {
  const int i = HuidigeIndex();
  if (i < 0) return;
  TRtfFileInfo& info = *documenten_[static_cast<std::size_t>(i)];
  if (!info.Editor) return;
  // A printer object of its own, so fitting the paper to this document does not touch the selected
  // printer's settings.
  QPrinter printer(QPrinter::HighResolution);
  ZetRtfPapier(*info.Editor->document(), printer);
  QPrintPreviewDialog d(&printer, this);
  d.setWindowTitle(toQString("Afdrukvoorbeeld: " + info.Titel));
  // The preview asks for the pages again whenever its layout changes, so the document is drawn
  // anew each time and the editor is tested each time. The reference to the record holds because
  // exec returns before this method ends.
  connect(&d, &QPrintPreviewDialog::paintRequested, this, [&info](QPrinter* p) {
    if (info.Editor) DrukRtfPaginas(*info.Editor->document(), *p, info.KopVoetOpAllePaginas);
  });
  d.exec();
}
