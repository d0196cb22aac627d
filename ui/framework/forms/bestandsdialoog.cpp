#include "ui/framework/forms/bestandsdialoog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/gui/openfiledialog.h"
#include "platform/areafolder.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "ui/framework/forms/helpviewer.h"

namespace ZylForms {
namespace {

// The folder a file dialog starts in for a storage area (UTF-8 path): the
// area itself, made when it is missing, else the nearest folder above it
// that exists; '' for no area.
QString BeginMap(const std::string& map) {
  if (map.empty()) return {};
  std::filesystem::path p(map);
  std::error_code ec;
  // The program's storage areas are made on first use, as at start-up, and
  // are the office's: started in whoever made them. One behind a link the
  // one rule for links refuses (a link another user put there) is no place
  // to start in, and nothing is made through it: the dialog starts where
  // it would without one.
  platform::AreaFailure waarom;
  const int fd = platform::openAreaFolder(map, true, platform::AreaNeed::Enter, &waarom);
  if (fd >= 0) {
    ::close(fd);
    return QString::fromUtf8(map.c_str());
  }
  if (waarom.kind == platform::AreaFailure::Kind::Refused) return {};
  // A folder that cannot be made: the nearest one above it that exists.
  while (!std::filesystem::is_directory(p, ec) && p.has_parent_path() && p.parent_path() != p) p = p.parent_path();
  if (!std::filesystem::is_directory(p, ec)) return {};
  return QString::fromUtf8(p.string().c_str());
}

// Qt's dialog, which says the program's refusal of a name it will not
// replace, or of a file to open that a folder on the way keeps the user
// from, and stays for another.
class KiesDialoog : public QFileDialog {
 public:
  KiesDialoog(QWidget* ouder, const TBestandsDialoogVraag& v) : QFileDialog(ouder), vraag_(v) {}

  void accept() override {
    if (!vraag_.Opslaan && wtAlg32::WeigerOnbereikbareKeuze(*this)) return;
    if (vraag_.Opslaan && vraag_.Weigering) {
      const QStringList gekozen = selectedFiles();
      const std::string pad = gekozen.size() == 1 ? gekozen.first().toUtf8().toStdString() : std::string();
      struct stat st {};
      std::error_code ec;
      // Something lies under the name (also a link to nothing); a folder
      // the dialog enters instead.
      if (!pad.empty() && ::lstat(pad.c_str(), &st) == 0 && !std::filesystem::is_directory(pad, ec)) {
        if (const std::string weigering = vraag_.Weigering(pad); !weigering.empty()) {
          platform::messages().show(weigering, platform::MsgKind::Error, platform::mbOK, 0);
          return;
        }
      }
    }
    QFileDialog::accept();
  }

 private:
  const TBestandsDialoogVraag& vraag_;
};

class QtBestandsDialoog : public IBestandsDialoog {
 public:
  bool Kies(const TBestandsDialoogVraag& v, std::string& gekozen) override {
    KiesDialoog d(QApplication::activeWindow(), v);
    // Qt's own dialog: the platform's one cannot carry a Help button.
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    d.setAcceptMode(v.Opslaan ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(v.Opslaan ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The question whether to replace a file there is the program's.
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!v.Titel.empty()) d.setWindowTitle(platform::qt::toQString(v.Titel));
    d.setNameFilter(platform::qt::toQString(v.FilterNaam).trimmed());
    d.setDefaultSuffix(QString::fromUtf8(v.StandaardExtensie.c_str()));
    // Never the process's working folder: the storage area of the kind,
    // else (no area, or one refused) the user's home.
    const QString begin = BeginMap(v.Map);
    d.setDirectory(begin.isEmpty() ? QDir::homePath() : begin);
    if (!v.Naam.empty()) d.selectFile(QString::fromUtf8(v.Naam.c_str()));
    if (v.HelpContext != 0)
      if (auto* knoppen = d.findChild<QDialogButtonBox*>()) {
        QPushButton* help = knoppen->addButton(QDialogButtonBox::Help);
        const int context = v.HelpContext;
        QObject::connect(help, &QPushButton::clicked, [context] { HelpViewer().ToonContext(context); });
      }
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
    gekozen = d.selectedFiles().first().toUtf8().toStdString();
    return true;
  }
};

IBestandsDialoog* gDialoog = nullptr;

}  // namespace

bool IBestandsDialoog::MagVervangen(const std::string& naam, int helpContext) {
  return platform::messages().show(naam + " bestaat al." + "\r\n" + "Wilt u het vervangen?",
                                   platform::MsgKind::Confirmation, platform::mbYesNo, helpContext, "",
                                   platform::mrNo) == platform::mrYes;
}

IBestandsDialoog& BestandsDialoog() {
  static QtBestandsDialoog qt;
  return gDialoog ? *gDialoog : qt;
}

void ZetBestandsDialoog(IBestandsDialoog* dialoog) { gDialoog = dialoog; }

}  // namespace ZylForms
