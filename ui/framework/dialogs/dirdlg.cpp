#include "ui/framework/dialogs/dirdlg.h"

#include <cerrno>
#include <sys/stat.h>
#include <algorithm>

#include <QApplication>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <system_error>

#include "foundation/fileattributes.h"
#include "foundation/formservices.h"
#include "foundation/gui/screen.h"
#include "foundation/inifile.h"
#include "foundation/logfile.h"
#include "foundation/paths.h"
#include "foundation/settingspair.h"
#include "foundation/storageareas.h"
#include "platform/messages.h"
#include "platform/areafolder.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/vensterpositie.h"

namespace {

constexpr int kMaxHistorie = 10;
const char* const kSectie = "Directories";

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

bool Bestaat(const std::string& map) {
  return !map.empty() && wtAlg32::OpslaggebiedBestaat(map);
}

// Something is there under the name, or cannot be looked at: only a name
// missing along the way is a folder that does not exist (and may be made).
bool NietAfwezig(const std::string& map) {
  struct stat st {};
  return ::stat(map.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// The display form: the storage-area notation with a closing '/'.
std::string PadVoorWeergave(const std::string& pad) {
  std::string d = wtAlg32::DisplayPath(wtAlg32::UNCZonderSlash(Trim(pad)));
  if (d.empty() || d.back() != '/') d += '/';
  return d;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

TIniFile* instellingen = nullptr;

ZylForms::TMapKiezer& geinstalleerd() {
  static ZylForms::TMapKiezer k;
  return k;
}

bool MetDialoog(const std::string& titel, std::string& map, const std::string& standaard) {
  // Without settings of its own the chooser keeps its history and
  // placement in the main window's per-user settings.
  TIniFile* ini = instellingen;
  if (!ini && ZylForms::HoofdForm()) ini = ZylForms::HoofdForm()->LokaleIni();
  return ZylForms::VraagDirMetDialoog(titel, map, standaard, ini, QApplication::activeWindow());
}

}  // namespace

bool VraagDir(const std::string& titel, std::string& map, const std::string& standaard) {
  // The chooser works on a copy: whatever it does, a cancel leaves map as
  // it was.
  const ZylForms::TMapKiezer kiezer = ZylForms::MapKiezer();
  std::string gekozen = map;
  if (!kiezer(titel, gekozen, standaard)) return false;
  map = gekozen;
  return true;
}

namespace ZylForms {

const TMapKiezer& MapKiezer() {
  static const TMapKiezer dialoog = MetDialoog;
  return geinstalleerd() ? geinstalleerd() : dialoog;
}
void ZetMapKiezer(TMapKiezer kiezer) { geinstalleerd() = std::move(kiezer); }
void ZetMapKiezerInstellingen(TIniFile* ini) { instellingen = ini; }

bool VraagDirMetDialoog(const std::string& titel, std::string& map, const std::string& standaard,
                        TIniFile* ini, QWidget* eigenaar) {
  try {
    TDirDlg dlg(eigenaar, ini);
    dlg.setWindowTitle(Q(titel));
    dlg.ZetStandaardwaarde(standaard);
    std::string start;
    if (Bestaat(Trim(map)))
      start = map;
    else if (!dlg.Standaardwaarde().empty())
      start = dlg.Standaardwaarde();
    else
      start = wtAlg32::HuidigeDirectory();
    dlg.SetDirectory(start);
    dlg.HaalPrevDirs();
    if (dlg.exec() != QDialog::Accepted) return false;
    map = dlg.HuidigeMap();
    return true;
  } catch (const std::exception& e) {
    wtAlg32::ErrorMessage("Fout bij opvragen opslaggebied\n\r" + PadInMelding(map) + "\n\r" + e.what(),
                          platform::MsgKind::Error, platform::mbOK, 0, false);
    return false;
  }
}

}  // namespace ZylForms

TDirDlg::TDirDlg(QWidget* eigenaar, TIniFile* ini) : QDialog(eigenaar), ini_(ini) {
  setObjectName("DirDlg");
  setWindowTitle("Selecteer opslaggebied");
  resize(592, 566);
  QFont f("Arial");
  f.setPixelSize(13);
  setFont(f);

  ESelectedDir = new QLineEdit(this);
  QFont vet = ESelectedDir->font();
  vet.setBold(true);
  ESelectedDir->setFont(vet);
  auto kop = [this, &vet](const char* tekst) {
    auto* l = new QLabel(tekst, this);
    l->setFont(vet);
    wtAlgAll::ZetLeesbareKleur(l, QPalette::WindowText, 0x800000);  // navy, 0x00BBGGRR
    return l;
  };
  QLabel* lDirectory = kop("Opslaggebied");
  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  model_->setRootPath("/");
  Boom = new QTreeView(this);
  Boom->setModel(model_);
  Boom->setIndentation(19);
  Boom->setDragEnabled(false);
  for (int c = 1; c < model_->columnCount(); ++c) Boom->hideColumn(c);
  Boom->header()->hide();
  QLabel* lHist = kop("Vorige opslaggebieden");
  lbHist = new QListWidget(this);
  lbHist->setSelectionMode(QAbstractItemView::SingleSelection);
  lbHist->setFixedHeight(86);

  OKBtn = new QPushButton("OK", this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("Annuleren", this);
  btnStandaardwaarde = new QPushButton("Standaardwaarde", this);
  btnStandaardwaarde->hide();

  auto* laag = new QVBoxLayout(this);
  laag->addWidget(ESelectedDir);
  laag->addWidget(lDirectory);
  laag->addWidget(Boom, 1);
  laag->addWidget(lHist);
  laag->addWidget(lbHist);
  auto* knoppen = new QHBoxLayout();
  knoppen->addWidget(btnStandaardwaarde);
  knoppen->addStretch(1);
  knoppen->addWidget(OKBtn);
  knoppen->addWidget(CancelBtn);
  laag->addLayout(knoppen);

  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnStandaardwaarde, &QPushButton::clicked, this, [this] { SetDirectory(standaard_); });
  connect(Boom->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { BoomGewijzigd(); });
  connect(lbHist, &QListWidget::itemClicked, this, [this] { HistorieGeklikt(); });
  volgTimer_ = new QTimer(this);
  volgTimer_->setSingleShot(true);
  volgTimer_->setInterval(50);
  connect(volgTimer_, &QTimer::timeout, this, [this] { HuidigeInBeeld(); });
  const auto volg = [this] {
    if (volgHuidige_) volgTimer_->start();
  };
  connect(model_, &QAbstractItemModel::rowsInserted, this, volg);
  connect(model_, &QAbstractItemModel::layoutChanged, this, volg);
  connect(model_, &QFileSystemModel::directoryLoaded, this, volg);
  Boom->viewport()->installEventFilter(this);
  Boom->installEventFilter(this);
  Boom->verticalScrollBar()->installEventFilter(this);

  timer_ = new QTimer(this);
  timer_->setInterval(400);
  connect(timer_, &QTimer::timeout, this, [this] { TimerAfgelopen(); });
  timer_->start();
}

TDirDlg::~TDirDlg() = default;

void TDirDlg::ZetStandaardwaarde(const std::string& standaard) {
  standaard_ = Bestaat(Trim(standaard)) ? Trim(standaard) : std::string();
  btnStandaardwaarde->setVisible(!standaard_.empty());
}

void TDirDlg::SetDirectory(const std::string& invoer) {
  bezig_ = true;
  try {
    const std::string map = Trim(invoer);
    if (map.empty()) {
      huidigeMap_.clear();
      ESelectedDir->clear();
      Boom->setCurrentIndex({});
    } else if (Bestaat(map)) {
      const std::string u = wtAlg32::UNCZonderSlash(map);
      // Folder names differ by case on this system: compared exactly.
      // "Vorige opslaggebieden" lists the stored areas alone: a folder
      // only passed on the way is none (OK stores the one chosen).
      if (u != huidigeMap_) {
        const QString pad = Boom->currentIndex().isValid()
                                ? model_->filePath(Boom->currentIndex())
                                : QString();
        if (!wtAlg32::IsZelfdePad(pad.toStdString(), u)) {
          bool verborgen = false;
          for (std::filesystem::path p = u; !p.empty() && p != p.root_path(); p = p.parent_path())
            if (wtAlgAll::IsVerborgenMap(p.string())) verborgen = true;
          if (verborgen) model_->setFilter(model_->filter() | QDir::Hidden);
          const QModelIndex i = model_->index(Q(u));
          Boom->setCurrentIndex(i);
          Boom->scrollTo(i);
          Boom->expand(i);
          volgHuidige_ = true;
          volgTimer_->start();
        }
        huidigeMap_ = u;
        ESelectedDir->setText(Q(map));
      }
    }
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding("De map " + PadInMelding(Trim(invoer)) + " kon niet in de lijst van mappen worden getoond:\r\n" +
                             e.what(),
                         false);
  }
  bezig_ = false;
}

void TDirDlg::HuidigeInBeeld() {
  const QModelIndex i = Boom->currentIndex();
  if (!volgHuidige_ || !i.isValid()) return;
  for (QModelIndex p = i.parent(); p.isValid(); p = p.parent()) Boom->expand(p);
  Boom->scrollTo(i);
}

bool TDirDlg::eventFilter(QObject* object, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
      volgHuidige_ = false;
      break;
    default:
      break;
  }
  return QDialog::eventFilter(object, event);
}

void TDirDlg::TimerAfgelopen() {
  if (bezig_) return;
  SetDirectory(ESelectedDir->text().toStdString());
}

void TDirDlg::BoomGewijzigd() {
  if (bezig_) return;
  const QModelIndex i = Boom->currentIndex();
  if (i.isValid()) ESelectedDir->setText(model_->filePath(i));
}

void TDirDlg::HistorieGeklikt() {
  QListWidgetItem* item = lbHist->currentItem();
  if (!item) return;
  const QModelIndex i = model_->index(item->text());
  if (i.isValid()) Boom->setCurrentIndex(i);
  Boom->update();
}

void TDirDlg::HaalPrevDirs() {
  historie_.clear();
  if (ini_) {
    // Each folder once, however often the keys name it, and only one that
    // is there now.
    for (int n = 0; n < kMaxHistorie; ++n) {
      const std::string map = ini_->ReadString(kSectie, "PrevDir" + std::to_string(n), "");
      if (!Bestaat(map)) continue;
      const std::string kaal = wtAlg32::UNCZonderSlash(map);
      if (std::find(historie_.begin(), historie_.end(), kaal) == historie_.end()) historie_.push_back(kaal);
    }
  }
  lbHist->clear();
  for (const std::string& h : historie_) lbHist->addItem(Q(PadVoorWeergave(h)));
}

void TDirDlg::SavePrevDirs(TTermijn& termijn) {
  if (!ini_) return;
  // Every key: a list shorter than the one stored (a folder that has gone)
  // leaves none of the old keys past its end behind, which would offer a
  // folder a second time.
  const std::size_t n = std::min<std::size_t>(kMaxHistorie, historie_.size());
  ini_->SchrijfSamen(
      [&] {
        for (std::size_t i = 0; i < static_cast<std::size_t>(kMaxHistorie); ++i) {
          const std::string sleutel = "PrevDir" + std::to_string(i);
          if (i < n)
            ini_->WriteString(kSectie, sleutel, historie_[i], termijn);
          else
            ini_->DeleteKey(kSectie, sleutel, termijn);
        }
      },
      termijn);
}

bool TDirDlg::MagSluiten() {
  const std::string tekst = ESelectedDir->text().toStdString();
  const std::string map = Trim(tekst);
  if (map.empty()) {
    platform::messages().show("Geen geldig opslaggebied gekozen", platform::MsgKind::Information,
                              platform::mbOK, 0);
    return false;
  }
  // The folder is checked as its use will check it: a storage area the
  // program makes files in, used whoever made it, a link on the way only
  // by the one rule for links. One that will not work is refused here,
  // with the reason, never accepted silently.
  platform::AreaFailure waarom;
  if (NietAfwezig(map)) {
    if (platform::checkAreaFolder(map, false, platform::AreaNeed::Write, &waarom)) return true;
    platform::messages().show(platform::areaFailureText(waarom, PadInMelding(map)), platform::MsgKind::Error,
                              platform::mbOK, 0);
    return false;
  }
  const int knop = platform::messages().show("Map " + PadInMelding(map) + " bestaat niet. Map aanmaken?",
                                             platform::MsgKind::Confirmation,
                                             platform::mbOK | platform::mbCancel, 0);
  if (knop != platform::mrOk) return false;
  if (!platform::checkAreaFolder(map, true, platform::AreaNeed::Write, &waarom)) {
    platform::messages().show(platform::areaFailureText(waarom, PadInMelding(map)), platform::MsgKind::Error,
                              platform::mbOK, 0);
    return false;
  }
  huidigeMap_ = tekst;
  return true;
}

void TDirDlg::done(int r) {
  TTermijn termijn;
  if (r == QDialog::Accepted) {
    // A folder typed just before OK becomes current first, so that the
    // result is the folder shown and not the one before it.
    if (!bezig_) SetDirectory(ESelectedDir->text().toStdString());
    // Only a folder the check took is remembered: one it refused would be
    // offered again next time as an earlier choice.
    if (!MagSluiten()) return;
    if (Bestaat(huidigeMap_)) {
      const std::string gekozen = wtAlg32::UNCZonderSlash(huidigeMap_);
      std::erase(historie_, gekozen);
      historie_.insert(historie_.begin(), gekozen);
    }
    SavePrevDirs(termijn);
  }
  timer_->stop();
  if (ini_) ZylForms::BewaarVensterPositie(this, *ini_, "DirDlg", termijn);
  QDialog::done(r);
}

void TDirDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!ini_ || plaatsingHersteld_) return;
  plaatsingHersteld_ = true;
  try {
    ZylForms::HerstelVensterPositie(this, *ini_, "DirDlg");
  } catch (const std::exception& fout) {
    wtAlg32::FoutMelding(std::string("Fout bij opvragen opslaggebied\n\r") + fout.what(), false);
  }
}
