/*
 * Finds the folders on a volume that hold a matching entry and lets the user pick or print them.
 * Zoek reads the widgets and starts a worker that runs ZoekMappenMet; the worker touches no widget
 * itself but queues its progress and its result to the GUI thread. There ZoekKlaar joins the
 * worker, fills the list and ends the busy state. The threads share the atomic stop flag, while
 * bezig_ is used on the GUI thread alone.
 */
#include "ui/framework/dialogs/zoekdirs.h"

#include <fnmatch.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <system_error>

#include "foundation/logfile.h"
#include "foundation/zylfouten.h"

namespace fs = std::filesystem;

namespace {

// Lives as long as the program, so a dialog opened later shows the folders an earlier one found.
std::vector<std::string>& laatste() {
  static std::vector<std::string> lijst;
  return lijst;
}

// "/mnt/x" becomes "/mnt/x/" and "/mnt/x/" stays as it is; an empty path becomes "/", the root.
std::string MetSlash(std::string pad) {
  if (pad.empty() || pad.back() != '/') pad += '/';
  return pad;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

namespace ZylForms {

std::vector<std::string> ZoekMappenMet(const std::string& start, const std::string& masker,
                                       const std::atomic<bool>& stoppen,
                                       const std::function<void(const std::string&)>& voortgang) {
  std::vector<std::string> gevonden;
  std::deque<std::string> wachtrij{MetSlash(start)};
  // The stop flag is tested between folders: the folder being read is finished first, and what was
  // found so far is still returned.
  while (!wachtrij.empty() && !stoppen) {
    const std::string map = wachtrij.front();
    wachtrij.pop_front();
    if (voortgang) voortgang(map);
    std::error_code fout;
    fs::directory_iterator it(map, fout);
    if (fout) continue;  // cannot be listed: skipped
    bool heeft = false;
    for (; it != fs::directory_iterator(); it.increment(fout)) {
      if (fout) break;
      const std::string naam = it->path().filename().string();
      // After the first match the test is skipped, but the loop goes on, because later entries may
      // be subfolders to queue. The mask is case-sensitive, and a subfolder's name can match it
      // too.
      if (!heeft && ::fnmatch(masker.c_str(), naam.c_str(), 0) == 0) heeft = true;
      std::error_code f2;
      // The link itself is examined and not its target, so a link back to a parent folder cannot
      // make the walk run in circles.
      const fs::file_status st = it->symlink_status(f2);
      if (!f2 && fs::is_directory(st) && !fs::is_symlink(st)) wachtrij.push_back(map + naam + "/");
    }
    if (heeft) gevonden.push_back(map);
  }
  std::sort(gevonden.begin(), gevonden.end());
  return gevonden;
}

namespace {

TekstAfdrukker& afdrukker() {
  static TekstAfdrukker a;
  return a;
}

// The lines on the default printer, a new page when one is full.
void DrukOpStandaardPrinter(const std::vector<std::string>& regels, const std::string& font,
                            int punten) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) throw EZylFouten("Er is geen printer aanwezig");
  QPrinter printer(info, QPrinter::HighResolution);
  QPainter painter;
  if (!painter.begin(&printer)) throw EZylFouten("De printer kan niet worden gestart");
  QFont f(QString::fromStdString(font));
  f.setPointSize(punten);
  painter.setFont(f);
  // Measured for the printer, so that line heights are in the same device pixels as the page
  // height below.
  const QFontMetrics maten(f, &printer);
  const int hoogte = printer.pageLayout().paintRectPixels(printer.resolution()).height();
  int y = maten.ascent();
  for (const std::string& regel : regels) {
    // y is the baseline of the next line. With a height of 100, an ascent of 10 and a spacing of
    // 12 the baselines run from 10 to 94; the ninth line would be at 106 and goes to a new page at
    // 10.
    if (y > hoogte) {
      printer.newPage();
      y = maten.ascent();
    }
    painter.drawText(0, y, QString::fromStdString(regel));
    y += maten.lineSpacing();
  }
  painter.end();
}

}  // namespace

void ZetTekstAfdrukker(TekstAfdrukker a) { afdrukker() = std::move(a); }

void DrukTekstAf(const std::vector<std::string>& regels, const std::string& font, int punten) {
  if (afdrukker())
    afdrukker()(regels, font, punten);
  else
    DrukOpStandaardPrinter(regels, font, punten);
}

}  // namespace ZylForms

TfrmZoekDirs::TfrmZoekDirs(QWidget* eigenaar, std::unique_ptr<TZylDriveCombo::Bron> stations)
    : QDialog(eigenaar) {
  setWindowTitle("Zoeken opslaggebied");
  resize(453, 381);
  auto* zoekOp = new QLabel("Zoek op:", this);
  zkDrive = new TZylDriveCombo(this, std::move(stations));
  bbZoek = new QPushButton("&Start zoeken", this);
  bbStop = new QPushButton("&Stop  zoeken", this);
  bbStop->hide();
  bbOk = new QPushButton("&Kies opslaggebied", this);
  bbCancel = new QPushButton("&Annuleren", this);
  bbPrint = new QPushButton("&Print opslaggebieden", this);
  rgPrograms = new QGroupBox("Zoeken naar bestanden van:", this);
  rgPrograms->hide();
  LGevonden = new QLabel(this);
  QFont kop = LGevonden->font();
  kop.setBold(true);
  LGevonden->setFont(kop);
  DirListBox = new QListWidget(this);
  DirListBox->setSortingEnabled(true);

  auto* laag = new QVBoxLayout(this);
  laag->addWidget(zoekOp);
  auto* rij = new QHBoxLayout();
  rij->addWidget(zkDrive, 1);
  auto* knoppen = new QVBoxLayout();
  for (QPushButton* k : {bbZoek, bbStop, bbOk, bbCancel, bbPrint}) {
    k->setFixedSize(151, 25);
    knoppen->addWidget(k);
  }
  rij->addLayout(knoppen);
  laag->addLayout(rij);
  laag->addWidget(LGevonden);
  laag->addWidget(DirListBox, 1);
  bbZoek->setDefault(true);

  connect(bbZoek, &QPushButton::clicked, this, [this] { Zoek(); });
  connect(bbStop, &QPushButton::clicked, this, [this] { Stop(); });
  connect(bbOk, &QPushButton::clicked, this, [this] { Kies(); });
  connect(bbCancel, &QPushButton::clicked, this, [this] {
    Stop();
    reject();
  });
  connect(bbPrint, &QPushButton::clicked, this, [this] { PrintOpslaggebieden(); });
  connect(DirListBox, &QListWidget::itemSelectionChanged, this,
          [this] { bbOk->setEnabled(!DirListBox->selectedItems().isEmpty() && !bezig_); });
  connect(DirListBox, &QListWidget::itemDoubleClicked, this, [this] { Kies(); });
}

// Destroying a std::thread that is still joinable ends the program, and the worker uses this
// object's members, so the walk is stopped and joined before they go.
TfrmZoekDirs::~TfrmZoekDirs() {
  stoppen_ = true;
  WachtOpZoeker();
}

void TfrmZoekDirs::WachtOpZoeker() {
  if (zoeker_.joinable()) zoeker_.join();
}

const std::vector<std::string>& TfrmZoekDirs::LaatsteResultaten() { return laatste(); }

void TfrmZoekDirs::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A dialog shown again during a search keeps its progress text and buttons.
  if (bezig_) return;
  DirListBox->clear();
  for (const std::string& m : laatste()) DirListBox->addItem(Q(m));
  rgPrograms->hide();
  LGevonden->clear();
  DirListBox->setFocus();
  bbOk->setEnabled(false);
}

void TfrmZoekDirs::GetGekozenOpslaggebied(std::string& map) const {
  const auto gekozen = DirListBox->selectedItems();
  map = gekozen.isEmpty() ? std::string() : gekozen.front()->text().toStdString();
}

void TfrmZoekDirs::Zoek() {
  if (bezig_) return;
  // An earlier worker must be joined first: assigning a new thread over a joinable one calls
  // std::terminate.
  WachtOpZoeker();
  bezig_ = true;
  // Cleared before the worker starts; a flag left set by Stop or Kies would end the new walk
  // before its first folder.
  stoppen_ = false;
  LGevonden->setText("Bezig met zoeken..");
  DirListBox->clear();
  bbOk->setEnabled(false);
  bbCancel->setEnabled(false);
  bbPrint->setEnabled(false);
  bbStop->show();
  bbZoek->hide();
  bbZoek->setDefault(false);
  bbOk->setDefault(false);
  bbStop->setDefault(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string station = zkDrive->HuidigStation();
  const std::string masker = zoekBestand_;
  zoeker_ = std::thread([this, station, masker] {
    // Set one second back, so the first folder is reported at once. After that, of folders visited
    // at 0, 20 and 60 ms, the first and the third are shown.
    auto laatstGemeld = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    auto gevonden = ZylForms::ZoekMappenMet(station, masker, stoppen_, [&](const std::string& map) {
      const auto nu = std::chrono::steady_clock::now();
      if (nu - laatstGemeld < std::chrono::milliseconds(50)) return;
      laatstGemeld = nu;
      QMetaObject::invokeMethod(this, [this, map] { if (bezig_) LGevonden->setText(Q(map)); },
                                Qt::QueuedConnection);
    });
    // Posted as the worker's last step, after a stop as well, so ZoekKlaar ends the busy state in
    // both cases.
    QMetaObject::invokeMethod(
        this, [this, gevonden = std::move(gevonden), station] { ZoekKlaar(gevonden, station); },
        Qt::QueuedConnection);
  });
}

void TfrmZoekDirs::ZoekKlaar(const std::vector<std::string>& gevonden, const std::string& station) {
  // This wait is short, since the worker has nothing left to do after posting the call.
  WachtOpZoeker();
  for (const std::string& m : gevonden) DirListBox->addItem(Q(m));
  laatste() = gevonden;
  QApplication::restoreOverrideCursor();
  if (gevonden.empty())
    LGevonden->setText(Q("Geen opslaggebieden " + ZoekNaam + " in " + station + " gevonden."));
  else
    LGevonden->setText(Q("Gevonden opslaggebieden " + ZoekNaam + " in " + station));
  bbCancel->setEnabled(true);
  bbPrint->setEnabled(true);
  bbStop->hide();
  bbZoek->show();
  bbStop->setDefault(false);
  // Must come before the row is selected below: the selection handler disables the OK button while
  // bezig_ is still true.
  bezig_ = false;
  if (gevonden.empty()) {
    bbZoek->setDefault(true);
    bbOk->setEnabled(false);
  } else {
    bbOk->setDefault(true);
    bbOk->setEnabled(true);
    DirListBox->setCurrentRow(0);
    DirListBox->setFocus();
  }
}

void TfrmZoekDirs::Kies() {
  stoppen_ = true;
  if (bezig_) return;  // the running search ends first; its result follows
  accept();
}

void TfrmZoekDirs::PrintOpslaggebieden() {
  std::vector<std::string> regels{
      "     Gevonden opslaggebieden van " + ZoekNaam +
          " op station " + zkDrive->HuidigStation(),
      ""};
  for (int i = 0; i < DirListBox->count(); ++i)
    regels.push_back("     " + DirListBox->item(i)->text().toStdString());
  // An exception may not leave a slot and enter Qt's event loop, so a failed print ends here as a
  // message.
  try {
    ZylForms::DrukTekstAf(regels, "Courier New", 10);
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding(std::string("De lijst van gevonden opslaggebieden kon niet worden afgedrukt:\r\n") + e.what(), false);
  }
}
