/*
 * Opens a title of the reference work in the PDF reader window, an external viewer, the title's
 * own program or the browser. Execute picks the way from modus, and a way returns false when the
 * title lacks that form or a check or start fails. The topic list and the reader are made on first
 * use and then placed over the modal dialog in front, if any; eventFilter moves them off again
 * when that dialog hides. One external viewer at a time is held in viewer_.
 */
#include "ui/screens/reference/zylkarvelon.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QProcess>
#include <QWidget>
#include <filesystem>

#include "foundation/sysinfo.h"
#include "foundation/zylfouten.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/reference/core/addresses.h"
#include "ui/screens/reference/karvelonselectdlg.h"
#include "ui/screens/reference/pdfreaderdlg.h"

namespace {

constexpr const char* kViewerSleutel = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\views.Exe";
constexpr const char* kWindowsSleutel = "\\Software\\Microsoft\\Windows\\CurrentVersion";

QString Q(const std::string& tekst1252) { return platform::qt::toQString(tekst1252); }

bool LeegNaTrim(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// Not owned; the destructor clears it when it points to the object being destroyed, so
// ToonNaslagwerk then does nothing.
TZylKarvelon* gHoofdKarvelon = nullptr;

}  // namespace

// Refuses text that would upset the quoted arguments built below: a double quote would end the
// quoted part early. Bytes are read as unsigned for a reason: 0xE9 is 233 and passes, but as a
// signed char it would be -23 and fail the test against 0x20. Empty text passes.
bool VeiligArgument(const std::string& tekst) {
  for (unsigned char c : tekst)
    if (c == '"' || c < 0x20 || c == 0x7F) return false;
  return true;
}

// Looks in the folder itself, not below it, and compares in lower case, so QOV2021.BRQ counts too.
// With the error code a missing or unreadable folder ends the loop and gives false instead of
// throwing.
bool EigenKoppelingAanwezig(const std::string& programmaMap) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(programmaMap, ec), eind; !ec && it != eind; it.increment(ec)) {
    std::string naam = it->path().filename().string();
    for (char& c : naam) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (naam == "qov2021.brq" && it->is_regular_file(ec)) return true;
  }
  return false;
}

TZylKarvelon* HoofdKarvelon() { return gHoofdKarvelon; }
void ZetHoofdKarvelon(TZylKarvelon* karvelon) { gHoofdKarvelon = karvelon; }
void ToonNaslagwerk() {
  if (gHoofdKarvelon) gHoofdKarvelon->ToonOnderwerpen();
}

TZylKarvelon::TZylKarvelon(QWidget* eigenaar, TKarvelonTitels::TBronnen bronnen, bool laadTitels)
    : QObject(eigenaar), hoofd_(eigenaar), titels_(bronnen), site_(KarvelonAdressen::ProfessioneleSite()) {
  setObjectName(QStringLiteral("ZylKarvelon"));
  // The reader looks its documents up where the titles do.
  documentRegister_ = bronnen.DocumentRegister;
  if (laadTitels) titels_.LoadTitles();
}

// The register is passed on only when one was given; otherwise the reader keeps to its shared
// settings file.
TPDFReaderDlg* TZylKarvelon::PdfReader() const {
  if (!reader_) {
    reader_ = new TPDFReaderDlg(hoofd_.data());
    if (!documentRegister_.empty()) reader_->ZetDocumentRegister(documentRegister_);
  }
  return reader_;
}

TZylKarvelon::~TZylKarvelon() {
  StopViewer();
  if (gHoofdKarvelon == this) gHoofdKarvelon = nullptr;
}

// Returns false on each path, also after opening the list, so the result does not tell whether it
// was shown.
bool TZylKarvelon::ToonOnderwerpen() {
  if (!::HoofdForm) return false;
  if (dlg_ && dlg_->isVisible()) return false;
  TKarvelonSelectDlg* d = dlg_;
  if (!d) {
    d = new TKarvelonSelectDlg(::HoofdForm);
    d->Bouw();
    dlg_ = d;
  }
  // The list is made under the main form and moved here over a modal dialog in front, which would
  // otherwise block its input.
  PlaatsDialoog(VensterEigenaar());
  d->ZetKarvelon(this);
  d->ZetTrefwoord(PaginaTitel);
  // Started from the dialog the user is in, the one on top.
  if (TZylDlgForm* actief = ::HoofdForm->BovensteDialoog(); actief && actief != d)
    actief->Activeerdialoog(d, 0, false);
  else
    ::HoofdForm->Activeerdialoog(d, 0, false);
  return false;
}

QWidget* TZylKarvelon::Thuis() const {
  return hoofd_ ? hoofd_.data() : static_cast<QWidget*>(::HoofdForm);
}

// The reader and the topic list are left out, as a window cannot be its own owner.
QWidget* TZylKarvelon::VensterEigenaar() const {
  QWidget* modaal = QApplication::activeModalWidget();
  if (modaal && modaal->isVisible() && modaal != reader_ && modaal != dlg_) return modaal;
  return Thuis();
}

// The home window is not watched, since the windows return to it. Qt keeps a filter installed
// twice on one object only once, so repeated calls do not double the handling.
void TZylKarvelon::VolgEigenaar(QWidget* eigenaar) {
  if (eigenaar && eigenaar != Thuis()) eigenaar->installEventFilter(this);
}

void TZylKarvelon::PlaatsDialoog(QWidget* eigenaar) {
  if (!dlg_ || !eigenaar || dlg_->parentWidget() == eigenaar) return;
  // Passing the flags keeps the list a window of its own; setParent with just a parent would embed
  // it as a child.
  dlg_->setParent(eigenaar, dlg_->windowFlags());
  VolgEigenaar(eigenaar);
}

// Qt deletes child windows with their parent, so the list and the reader must leave a dialog when
// it hides, before it is destroyed. The filter comes off here and is installed again at the next
// placing over a dialog.
bool TZylKarvelon::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Hide && o->isWidgetType() && o != Thuis()) {
    o->removeEventFilter(this);
    // The dialog closes (and goes): its topic list closes with it and lives
    // on over the main window; the reader stays open.
    if (dlg_ && dlg_->parentWidget() == o) {
      dlg_->hide();
      dlg_->setParent(Thuis(), dlg_->windowFlags());
    }
    if (reader_ && reader_->parentWidget() == o) {
      // A dialog under the one that closed may still run modally: the
      // reader goes over that one, so that it keeps taking clicks.
      QWidget* volgende = VensterEigenaar();
      // Keeps the reader from going back to the closing dialog, should that still be the active
      // modal one.
      if (volgende == o) volgende = Thuis();
      reader_->ZetEigenaar(volgende);
      VolgEigenaar(volgende);
    }
  }
  return QObject::eventFilter(o, e);
}

void TZylKarvelon::MaakKarvelonLinks() {
  platform::messages().show("Only available when Project Conditional TESTFASE is defined",
                            platform::MsgKind::Information, platform::mbOK, 0);
}

bool TZylKarvelon::Execute(TBRQInfo& titel, const TBrqRecord& record, int modus) {
  // Title libraries are never loaded: always the component's own ways.
  switch (modus) {
    case ModusPlx:
      return ExecutePlx(titel, record);
    case ModusOnline:
      return ExecuteKwintor(titel, record);
    default:
      // The external viewer is tried only when the PDF way gives false, for example for a title
      // without a PDF.
      return ExecutePdf(titel, record) || ExecuteNfo(titel, record);
  }
}

bool TZylKarvelon::ExecutePdf(const TBRQInfo& titel, const TBrqRecord& record) {
  if (!titel.PdfAanwezig) return false;
  QWidget* eigenaar = VensterEigenaar();
  TPDFReaderDlg* lezer = PdfReader();
  lezer->ZetEigenaar(eigenaar);
  VolgEigenaar(eigenaar);
  return lezer->ShowDocument(titel.Code, record.TopicName());
}

// An empty list means refused, and ExecuteNfo then returns false. A topic goes before the query:
// topic "Huur" gives -q and [groep Huur] as two arguments, while without a topic the query "huur"
// gives the single argument -q"huur", quotes included.
QStringList TZylKarvelon::NfoArgumenten(const TBrqRecord& record, const std::string& infobase) {
  const std::string onderwerp = record.TopicName();
  const QString base = QStringLiteral("-i") + QString::fromStdString(infobase);
  const QString taal = QStringLiteral("-l1043");
  const QString sleutel = QStringLiteral("-cSoftware\\zylrom");
  if (!LeegNaTrim(onderwerp)) {
    if (!VeiligArgument(onderwerp)) return {};
    return {QStringLiteral("-q"), QStringLiteral("[groep ") + Q(onderwerp) + QStringLiteral("]"), base, taal,
            sleutel};
  }
  if (!VeiligArgument(record.Zoekvraag)) return {};
  return {QStringLiteral("-q\"") + Q(record.Zoekvraag) + QStringLiteral("\""), base, taal, sleutel};
}

// The registered path is used only when it is absolute and names an existing, executable file;
// otherwise the result is empty and ExecuteNfo starts nothing.
QString TZylKarvelon::ViewerProgramma() const {
  const std::string pad =
      titels_.Register().ReadString(wtRegister::HKEY_LOCAL_MACHINE, kViewerSleutel, "");
  const QFileInfo info(QString::fromStdString(pad));
  if (pad.empty() || !info.isAbsolute() || !info.isFile() || !info.isExecutable()) return {};
  return info.absoluteFilePath();
}

QString TZylKarvelon::ViewerWerkmap() const {
  const std::string gedeeld =
      titels_.Register().ReadString(wtRegister::HKEY_LOCAL_MACHINE, kWindowsSleutel, "CommonFilesDir");
  if (gedeeld.empty()) return {};
  const QString map = QDir(QString::fromStdString(gedeeld)).filePath(QStringLiteral("Folio Shared"));
  return QFileInfo(map).isDir() ? map : QString();
}

QProcess* TZylKarvelon::ViewerProces() const {
  return viewer_ && viewer_->state() != QProcess::NotRunning ? viewer_.data() : nullptr;
}

// viewer_ is cleared first, so ViewerProces gives null during the wait. The process gets 2 seconds
// to end after terminate, then kill and up to 2 more, so the caller can be held up for about 4
// seconds.
void TZylKarvelon::StopViewer() {
  if (!viewer_) return;
  QProcess* p = viewer_;
  viewer_ = nullptr;
  if (p->state() != QProcess::NotRunning) {
    p->terminate();
    if (!p->waitForFinished(2000)) {
      p->kill();
      p->waitForFinished(2000);
    }
  }
  delete p;
}

bool TZylKarvelon::ExecuteNfo(const TBRQInfo& titel, const TBrqRecord& record) {
  if (!titel.NfoAanwezig) return false;
  // Comes before the checks on the new start, so the earlier viewer is gone even when this call
  // then returns false.
  StopViewer();
  const QString programma = ViewerProgramma();
  if (programma.isEmpty()) return false;
  const QStringList argumenten = NfoArgumenten(record, titel.NfoBestand);
  if (argumenten.isEmpty()) return false;
  auto* p = new QProcess(this);
  p->setProgram(programma);
  p->setArguments(argumenten);
  const QString werkmap = ViewerWerkmap();
  if (!werkmap.isEmpty()) p->setWorkingDirectory(werkmap);
  p->setProcessChannelMode(QProcess::ForwardedChannels);
  p->start();
  // Whether the program started is known only after start() has returned, hence the wait of up to
  // 5 seconds; viewer_ is set only once it has.
  if (!p->waitForStarted(5000)) {
    delete p;
    return false;
  }
  viewer_ = p;
  return true;
}

// The program runs detached: viewer_ does not hold it, so StopViewer leaves it alone. It starts in
// its own folder, and the query "huur" becomes /CIM:"huur".
bool TZylKarvelon::ExecutePlx(const TBRQInfo& titel, const TBrqRecord& record) {
  if (!titel.PlxAanwezig || titel.PlxProgramma.empty()) return false;
  if (!VeiligArgument(record.PlxZoekvraag)) return false;
  const QFileInfo info(QString::fromStdString(titel.PlxProgramma));
  if (!info.isAbsolute() || !info.isFile() || !info.isExecutable()) return false;
  const QStringList argumenten{QStringLiteral("/CIM:\"") + Q(record.PlxZoekvraag) + QStringLiteral("\"")};
  return QProcess::startDetached(info.absoluteFilePath(), argumenten, info.absolutePath());
}

bool TZylKarvelon::ExecuteKwintor(const TBRQInfo& titel, const TBrqRecord& record) {
  // A code under 6 characters throws here, as the online way always did.
  const std::string adres = KarvelonAdressen::KwintorAdres(site_, titel.Code, titel.Jaar, record.TopicName());
  // The address is built from title and topic data, so it must pass this test before the browser
  // gets it.
  if (!KarvelonAdressen::MagOpenen(adres)) return false;
  return wtAlg32::OpenInBrowser(adres);
}
