#pragma once
// The multi-document rich-text editor: one tab per document at the bottom,
// each document a read-only (by default) text edit over the neutral model
// of its rich text; toolbars, a display-only ruler in centimetres, the
// status panels of the cursor's page, line and column, a popup menu, a
// symbol grid, hidden characters, its own print dialog and a preview. The
// print dialog fills it with the documents of a run and shows it, or lets
// it print them all, one printer job per document under a progress window.
#include <QDialog>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "print/dialogs/afdrukrun.h"
#include "ui/controls/eigenwijziging.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;
class QPushButton;

// One document of the editor.
struct TRtfFileInfo {
  QPointer<QTextEdit> Editor;           // none until the document is loaded
  std::string Titel = "Vrije Tekst";    // Windows-1252
  bool AlleenLezenBestand = false;
  std::string RtfRegels;
  bool KopVoetOpAllePaginas = false;
  std::string DocumentBestand;          // UTF-8 path
  std::string PaginaLijst;
  // The document's content as it was loaded or last saved.
  QString AlsBewaard;
  ~TRtfFileInfo();
};

// The editor's print dialog: the whole document, the current page or a
// page list.
class TRTFPrintDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TRTFPrintDlg(QWidget* eigenaar);
  int PrintMode = 2;
  QLabel* ActiveDoc1;
  QRadioButton* RB2;
  QRadioButton* RB3;
  QRadioButton* RB4;
  QLineEdit* PageList1;
  QLabel* Voorbeeld;
  QPushButton* BitBtn1;

 private:
  void ZetModus(int modus);
};

class TRTFEdit : public QWidget, public TRtfAflevering, public ZylForms::IVensterWijziging {
  Q_OBJECT
 public:
  explicit TRTFEdit(QWidget* eigenaar = nullptr);
  ~TRTFEdit() override;

  // ---- For the print dialog ----
  void LeegDocumentLijst();
  TRtfFileInfo& VoegDocumentToe();
  // Empties the list and takes the given documents in.
  void NeemDocumentenOver(const std::vector<TRtfDocumentGegevens>& documenten);
  // Every entry gets its page; an entry whose rich text cannot be read is
  // dropped with the reader's message. False while printing.
  bool LaadDocumenten();
  // Prints every document in turn under a modal progress window.
  void PrintAlleDocumenten();
  // Shown modally until closed.
  void ToonModaal();

  void ToonInEditor(const std::vector<TRtfDocumentGegevens>& documenten) override;
  void PrintAlle(const std::vector<TRtfDocumentGegevens>& documenten) override;
  bool Bezig() const override { return BezigMetPrinten; }
  // A document open in the editor whose content is not as it was loaded
  // or last saved (text typed and erased again is no change).
  bool WijktAfVanGeopend() const override;

  // ---- Commands ----
  // Opens a rich-text file in a new tab; false when it is already open or
  // cannot be read (the message has been shown).
  bool OpenBestand(const std::string& padUtf8);
  bool SlaDocumentOp();
  void SluitDocument();
  // Prints the current document: 2 whole, 3 current page, 4 the page list.
  void DrukHuidigDocument(int modus, const std::string& paginaLijst);
  void ZetLeesStand(int index);

  // File choices (tests replace them): the chosen UTF-8 path or ''.
  std::function<std::string(const std::string& map)> KiesOpenBestand;
  std::function<std::string(const std::string& titel, const std::string& map,
                            const std::string& voorstel)>
      KiesOpslagBestand;

  const std::vector<std::unique_ptr<TRtfFileInfo>>& Documenten() const { return documenten_; }
  int HuidigeIndex() const;
  QTextEdit* HuidigeEditor() const;
  bool DocumentenGeladen = false;
  bool BezigMetPrinten = false;
  int HuidigePagina = 0;

  QTabBar* TabSet1;
  QCheckBox* cbAleenLezen;
  QToolBar* WPToolBar2;
  QToolBar* WPToolBar3;
  QToolButton* HiddenChar;
  QLabel* Paneel[4];
  QMenu* PopupMenu1;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void MaakEditor(TRtfFileInfo& info);
  bool LaadIn(TRtfFileInfo& info);
  void TabGewisseld(int index);
  void ToonTab(int index);
  void XYPosGewijzigd();
  void HiddenCharClick();
  void PopupMenu1Popup(const QPoint& punt);
  void OpenDoc1Click();
  void Print1Click();
  void Afdrukvoorbeeld1Click();
  void SymboolKiezen();
  void ZetOpmaak(const std::function<void(QTextCharFormat&)>& zet);
  void BijwerkenKnoppen();
  int DrukDocumentAf(TRtfFileInfo& info, const std::vector<int>& paginas);

  std::vector<std::unique_ptr<TRtfFileInfo>> documenten_;
  QStackedWidget* stapel_;
  int vorigeTab_ = -1;
  bool wisselBezig_ = false;
  QWidget* liniaal_;
};
