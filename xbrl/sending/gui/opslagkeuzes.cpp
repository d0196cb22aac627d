#include "xbrl/sending/gui/opslagkeuzes.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QStringList>

#include "platform/qt/qtcodec.h"

namespace Tvm {
namespace {

QString Q(const std::string& s) { return platform::qt::toQString(s); }
std::string S(const QString& s) { return platform::qt::fromQString(s); }

std::string MetSlash(QString pad) {
  if (!pad.endsWith('/')) pad += '/';
  return S(pad);
}

class QtKeuzes : public IOpslagKeuzes {
 public:
  bool VraagDir(const std::string& titel, const std::string& huidig, const std::string& standaard,
                std::string& gekozen) override {
    const QString start = Q(huidig.empty() ? standaard : huidig);
    const QString map = QFileDialog::getExistingDirectory(QApplication::activeWindow(), Q(titel), start);
    if (map.isEmpty()) return false;
    gekozen = MetSlash(map);
    return true;
  }
  bool ComboKeuze(const std::string& caption, const std::string& titel, const std::string& uitleg,
                  const std::vector<std::string>& lijst, int& index) override {
    QStringList items;
    for (const auto& s : lijst) items << Q(s);
    bool ok = false;
    const QString keuze = QInputDialog::getItem(QApplication::activeWindow(), Q(caption), Q(titel + "\r\n" + uitleg),
                                                items, index < 0 ? 0 : index, false, &ok);
    if (!ok) return false;
    index = static_cast<int>(items.indexOf(keuze));
    return index >= 0;
  }
  bool ZoekDirs(const std::string& caption, const std::string& bestand, std::string& gekozen) override {
    const QString map = QFileDialog::getExistingDirectory(QApplication::activeWindow(), Q(caption), QDir::homePath());
    if (map.isEmpty() || !QFileInfo::exists(map + "/" + Q(bestand))) return false;
    gekozen = MetSlash(map);
    return true;
  }
};

IOpslagKeuzes* geinstalleerd = nullptr;

}  // namespace

void ZetOpslagKeuzes(IOpslagKeuzes* keuzes) { geinstalleerd = keuzes; }

IOpslagKeuzes& OpslagKeuzes() {
  static QtKeuzes standaard;
  return geinstalleerd ? *geinstalleerd : standaard;
}

}  // namespace Tvm
