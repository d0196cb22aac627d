/*
 * Supplies the storage-area choosers as real dialogs, behind an interface whose implementation can
 * be replaced. OpslagKeuzes gives the installed object, or else a shared default. The default's
 * methods write their output argument only when they return true, so a caller's value survives a
 * cancel.
 */
#include "xbrl/sending/gui/opslagkeuzes.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>

#include "platform/qt/qtcodec.h"
#include "ui/framework/dialogs/dirdlg.h"
#include "ui/framework/dialogs/maakkeuze.h"
#include "ui/framework/dialogs/zoekdirs.h"

namespace Tvm {
namespace {

// The form framework's dialogs: the folder chooser, the combo choice
// dialog and the storage-area search.
class FrameworkKeuzes : public IOpslagKeuzes {
 public:
  bool VraagDir(const std::string& titel, const std::string& huidig, const std::string& standaard,
                std::string& gekozen) override {
    std::string map = huidig;
    // The leading :: reaches the framework's function; without it the name would resolve to this
    // method.
    if (!::VraagDir(titel, map, standaard)) return false;
    // A chosen folder ends in a slash, so "D:/data" becomes "D:/data/"; an empty choice stays
    // empty and still counts as accepted.
    if (!map.empty() && map.back() != '/') map += '/';
    gekozen = map;
    return true;
  }
  bool ComboKeuze(const std::string& caption, const std::string& titel, const std::string& uitleg,
                  const std::vector<std::string>& lijst, int& index) override {
    TdlgComboKeuze dlg(QApplication::activeWindow());
    dlg.setWindowTitle(platform::qt::toQString(caption));
    dlg.Keuzes = lijst;
    dlg.ZetTitel(titel);
    dlg.ZetToelichting(uitleg);
    // An index outside the list, such as -1, preselects nothing.
    if (index >= 0 && index < static_cast<int>(lijst.size())) dlg.ZetKeuze(lijst[static_cast<std::size_t>(index)]);
    if (dlg.exec() != QDialog::Accepted) return false;
    const int gekozen = dlg.Combo()->currentIndex();
    // A combo box without a selection reports -1, which is treated like a cancel.
    if (gekozen < 0 || gekozen >= static_cast<int>(lijst.size())) return false;
    index = gekozen;
    return true;
  }
  bool ZoekDirs(const std::string& caption, const std::string& bestand, std::string& gekozen) override {
    TfrmZoekDirs dlg(QApplication::activeWindow());
    dlg.setWindowTitle(platform::qt::toQString(caption));
    dlg.SetZoekBestand(bestand);
    dlg.ZoekNaam = bestand;
    if (dlg.exec() != QDialog::Accepted) return false;
    std::string map;
    dlg.GetGekozenOpslaggebied(map);
    if (map.empty()) return false;
    if (map.back() != '/') map += '/';
    // The folder counts only if bestand exists in it at this moment; the slash added above makes
    // the joined path right.
    if (!QFileInfo::exists(QString::fromStdString(map + bestand))) return false;  // paths are UTF-8
    gekozen = map;
    return true;
  }
};

IOpslagKeuzes* geinstalleerd = nullptr;

}  // namespace

// The caller keeps ownership, so the object must stay alive until another one or nullptr is set
// here.
void ZetOpslagKeuzes(IOpslagKeuzes* keuzes) { geinstalleerd = keuzes; }

IOpslagKeuzes& OpslagKeuzes() {
  static FrameworkKeuzes standaard;
  return geinstalleerd ? *geinstalleerd : standaard;
}

}  // namespace Tvm
