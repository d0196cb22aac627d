#pragma once
// The reference-work link component of the main window: the installed
// titles (TKarvelonTitels), the topic dialog for the page on screen, the
// PDF reader window and the four ways of opening a topic: the local PDF
// document, the infobase viewer, the second product's viewer and the
// online site. Outside programs are started with an argument list, never
// through a shell, and no topic with a double quote or a control
// character reaches one.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "ui/screens/reference/core/karvelontitles.h"
#include "ui/screens/reference/karvelonselectdlg.h"
#include "ui/screens/reference/pdfreaderdlg.h"

class QProcess;
class QWidget;
class TKarvelonSelectDlg;
class TPDFReaderDlg;

class TZylKarvelon : public QObject {
  Q_OBJECT
 public:
  // The opening modes of Execute.
  enum : int { ModusLokaal = 0, ModusPlx = 2, ModusOnline = 3 };

  // Loads the titles (LoadTitles) unless the owner sets them up and loads
  // them itself (laadTitels false). The reader window (owned by eigenaar,
  // the main window) is made when it is first needed.
  explicit TZylKarvelon(QWidget* eigenaar, TKarvelonTitels::TBronnen bronnen = {}, bool laadTitels = true);
  // Ends a still running infobase viewer.
  ~TZylKarvelon() override;

  TKarvelonTitels& Titels() { return titels_; }
  const TKarvelonTitels& Titels() const { return titels_; }
  // The reader window, made on the first call.
  TPDFReaderDlg* PdfReader() const;
  TKarvelonSelectDlg* SelectDlg() const { return dlg_; }

  // Shows the topic dialog for the current page title (PaginaTitel), over
  // the open dialog or else over the main window; nothing without a main
  // window or while the dialog is on screen. Always false.
  bool ToonOnderwerpen();
  // The window the topic dialog and the reader open over: the modal dialog
  // the user works in (whose modality would otherwise block them), else
  // the main window. While they belong to a dialog they stay in front of
  // it and take clicks; when it closes, the topic dialog closes with it
  // and the reader stays open over the main window.
  QWidget* VensterEigenaar() const;
  // Link making is a tool of the maker's own build: says so.
  void MaakKarvelonLinks();

  // Opens the record's topic; true when one of the ways really opened it.
  // Mode 3 throws EZylFouten for a title code under 6 characters.
  bool Execute(TBRQInfo& titel, const TBrqRecord& record, int modus);
  bool ExecutePdf(const TBRQInfo& titel, const TBrqRecord& record);
  bool ExecuteNfo(const TBRQInfo& titel, const TBrqRecord& record);
  bool ExecutePlx(const TBRQInfo& titel, const TBrqRecord& record);
  bool ExecuteKwintor(const TBRQInfo& titel, const TBrqRecord& record);

  // The infobase viewer's arguments for a record (empty: the topic or
  // query cannot be passed on safely).
  static QStringList NfoArgumenten(const TBrqRecord& record, const std::string& infobase);
  // The infobase viewer program from the registry ('' when it is not an
  // absolute path to an existing executable file) and its working folder.
  QString ViewerProgramma() const;
  QString ViewerWerkmap() const;

  // The online site (the build's setting; tests point it elsewhere).
  const std::string& Site() const { return site_; }
  void ZetSite(std::string site) { site_ = std::move(site); }

  // The last started infobase viewer (nullptr when none runs).
  QProcess* ViewerProces() const;
  // Terminates a running viewer (killed after 2 s).
  void StopViewer();

  // Raised when the topic dialog hides.
  std::function<void()> onHideDialog;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The main window, where the reference windows live when no dialog has them.
  QWidget* Thuis() const;
  // Moves the (hidden) topic dialog to the owner.
  void PlaatsDialoog(QWidget* eigenaar);
  void VolgEigenaar(QWidget* eigenaar);

  QPointer<QWidget> hoofd_;
  TKarvelonTitels titels_;
  mutable QPointer<TPDFReaderDlg> reader_;
  PadUtf8 documentRegister_;
  QPointer<TKarvelonSelectDlg> dlg_;
  QPointer<QProcess> viewer_;
  std::string site_;
};

// True when a text may be handed to an outside program as (part of) an
// argument: no double quote and no control character.
bool VeiligArgument(const std::string& tekst1252);

// The program's own link file "Qov2021.BRQ" (any case) lies in the folder.
bool EigenKoppelingAanwezig(const std::string& programmaMap);

// The main window's component (nullptr before it is made); Shift+F1 and the
// dialogs' reference-work buttons reach the topic dialog through it.
TZylKarvelon* HoofdKarvelon();
void ZetHoofdKarvelon(TZylKarvelon* karvelon);
// Shows the topic dialog through the main window's component, when there is one.
void ToonNaslagwerk();
