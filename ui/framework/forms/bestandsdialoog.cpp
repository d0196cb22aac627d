#include "ui/framework/forms/bestandsdialoog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include "platform/qt/qtcodec.h"
#include "ui/framework/forms/helpviewer.h"

namespace ZylForms {
namespace {

class QtBestandsDialoog : public IBestandsDialoog {
 public:
  bool Kies(const TBestandsDialoogVraag& v, std::string& gekozen) override {
    QFileDialog d(QApplication::activeWindow());
    // Qt's own dialog: the platform's one cannot carry a Help button.
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    d.setAcceptMode(v.Opslaan ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(v.Opslaan ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setOption(QFileDialog::DontConfirmOverwrite, !v.OverschrijfVraag);
    if (!v.Titel.empty()) d.setWindowTitle(platform::qt::toQString(v.Titel));
    d.setNameFilter(platform::qt::toQString(v.FilterNaam).trimmed());
    d.setDefaultSuffix(QString::fromUtf8(v.StandaardExtensie.c_str()));
    if (!v.Map.empty()) d.setDirectory(QString::fromUtf8(v.Map.c_str()));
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

IBestandsDialoog& BestandsDialoog() {
  static QtBestandsDialoog qt;
  return gDialoog ? *gDialoog : qt;
}

void ZetBestandsDialoog(IBestandsDialoog* dialoog) { gDialoog = dialoog; }

namespace {
TMapKiezer& kiezer() {
  static TMapKiezer k;
  return k;
}
bool QtMapKiezer(const std::string& titel, std::string& map, const std::string& standaard) {
  const QString begin = QString::fromUtf8((map.empty() ? standaard : map).c_str());
  const QString gekozen = QFileDialog::getExistingDirectory(
      QApplication::activeWindow(), platform::qt::toQString(titel), begin);
  if (gekozen.isEmpty()) return false;
  map = gekozen.toUtf8().toStdString();
  return true;
}
}  // namespace

const TMapKiezer& MapKiezer() {
  static const TMapKiezer qt = QtMapKiezer;
  return kiezer() ? kiezer() : qt;
}

void ZetMapKiezer(TMapKiezer k) { kiezer() = std::move(k); }

}  // namespace ZylForms
