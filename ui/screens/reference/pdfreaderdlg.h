#pragma once
// The reference work's reader window: a locally installed title read as a
// PDF document. The link component asks it to show a title's document at a
// topic; the window adds the outline tree, the search box, zoom, the page
// history, scrolling or text selection, copying and printing.
#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/screens/reference/core/documentregister.h"
#include "ui/screens/reference/pdfviewer.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QSplitter;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QAction;


// The text of an outline item in the tree: trimmed, tab, LF and CR as
// blanks, the en dash as a hyphen.
QString OutlineNodeTekst(const QString& titel);

// One column of the title image's gradient: each channel is the start
// value minus x * (start - end) / width, rounded to the nearest integer.
QColor VerloopKleur(const QColor& begin, const QColor& eind, int x, int breedte);

// A window of the reference work that closes while the user works in it
// hands the activation back to the window it belongs to (the dialog or the
// main window it opened over).
void GeefActiveringTerug(QWidget* venster);

class TPDFReaderDlg : public QWidget {
  Q_OBJECT
 public:
  explicit TPDFReaderDlg(QWidget* eigenaar);
  ~TPDFReaderDlg() override;

  // The documents are looked up in this settings file; without one, in the
  // shared "Morvane.ini" as it is found at each call.
  void ZetDocumentRegister(PadUtf8 bestand) { registerBestand_ = std::move(bestand); }
  TDocumentRegister::TDocumentEntry ReadDocumentEntry(const std::string& sleutel) const;
  // The trimmed key is not empty and its data file exists.
  bool DocumentAvailable(const std::string& sleutel) const;

  // Moves the window to another owner (a dialog it must open over, or back
  // to the main window), where it stays as it was: shown or not, at its
  // place, with its document, page and zoom.
  void ZetEigenaar(QWidget* eigenaar);

  // Shows the key's document at the destination; false when the key is
  // empty or the shared settings file is missing (nothing shown then).
  bool ShowDocument(const std::string& sleutel, const std::string& bestemming);

  // ---- The window's commands (as the buttons, menus and keys run them) ----
  void bZoomClick(QToolButton* knop);
  void sbZoekenClick();
  void sbScrollClick(bool tekst);
  void sbAfdrukkenClick();
  void sbBeforeClick();
  void sbNextClick();
  void Kopie1Click();
  void FontStap(int stap);
  // The destination (Windows-1252) as a named destination of the document,
  // else as the title of an outline item (the first with that title), else
  // the first page.
  void GaNaarBestemming(const std::string& bestemming);
  // A web link of the document: http, https and mailto addresses go to the
  // desktop; false (and a message when the desktop could not) otherwise.
  bool OpenWebLink(const QString& adres);

  // Replaces the print dialog (tests): gets the printer, true to print.
  void ZetPrintDialoog(std::function<bool(QPrinter&)> dialoog) { printDialoog_ = std::move(dialoog); }

  TPdfViewer* Viewer() const { return viewer_; }
  QTreeWidget* Tree() const { return TreeView1; }
  int ZoomProcent() const { return zoom_; }
  const std::vector<int>& Geschiedenis() const { return geschiedenis_; }
  int GeschiedenisIndex() const { return geschiedenisIndex_; }
  const QString& GeladenBestand() const { return geladenBestand_; }
  QString Titel() const;
  QColor TitelKleur() const;
  QMenu* ViewerMenu() const { return viewerMenu_; }
  QAction* KopieActie() const { return aKopie_; }
  QString StatusTekst(int paneel) const;
  const QImage& TitelBeeld() const { return titelBeeld_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Bouw();
  void FormShow();
  // The title panel, the window title and the title image for the key asked for.
  void ToonTitel();
  bool LoadDocument(const QString& databestand, const std::string& bestemming);
  void BuildOutline();
  void TreeView1Change(QTreeWidgetItem* node);
  // After a jump (to a topic, back or forth in the history) the outline's
  // highlight follows the page jumped to: the item asked for (its index in
  // the outline titles), else the one highlighted when it lies on that
  // page (the node the user chose), else the first item of the nearest
  // page at or before it; none before the first item's page. A node the
  // user chooses keeps the highlight, whatever page the view then reports.
  void VolgInBoom(int pagina, int index = -1);
  void OnPageChange(int pagina);
  void ZetZoom(int procent);
  bool FormKeyDown(QKeyEvent* e);
  void PopupMenu1Popup();
  void TekenTitelBeeld();
  void Panel5Resize();

  QToolButton* sbBefore = nullptr;
  QToolButton* sbNext = nullptr;
  QToolButton* bZoomMin = nullptr;
  QToolButton* bZoomNormal = nullptr;
  QToolButton* bZoomPlus = nullptr;
  QToolButton* sbAfdrukken = nullptr;
  QToolButton* sbScroll = nullptr;
  QToolButton* sbTextSelect = nullptr;
  QWidget* pKnoppen = nullptr;
  QLabel* imTitle = nullptr;
  QLabel* pTitle = nullptr;
  QWidget* pZoeken = nullptr;
  QLineEdit* edZoeken = nullptr;
  QToolButton* sbZoeken = nullptr;
  QTreeWidget* TreeView1 = nullptr;
  QSplitter* splitter_ = nullptr;
  QWidget* pViewer = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* status1_ = nullptr;
  QLabel* status2_ = nullptr;
  QMenu* viewerMenu_ = nullptr;
  QMenu* treeMenu_ = nullptr;
  QAction* aKopie_ = nullptr;
  QAction* aScroll_ = nullptr;
  QAction* aTekst_ = nullptr;
  QAction* aGroter_ = nullptr;
  QAction* aKleiner_ = nullptr;
  TPdfViewer* viewer_ = nullptr;

  int zoom_ = 100;
  std::string sleutel_;
  std::string bestemming_;
  TDocumentRegister::TDocumentEntry entry_;
  PadUtf8 registerBestand_;
  QString titel_;
  QColor ontwerpKleur_;
  QImage titelBeeld_;
  QString geladenBestand_;
  bool bezig_ = true;
  bool verhuizen_ = false;
  QString laatsteZoektekst_;
  std::vector<int> geschiedenis_;
  int geschiedenisIndex_ = -1;
  bool navigeren_ = false;
  bool zoeken_ = false;
  // The raw outline titles; each tree node holds its item's index.
  QStringList outlineTitels_;
  std::vector<TPdfOutlineItem> outline_;
  std::function<bool(QPrinter&)> printDialoog_;
};
