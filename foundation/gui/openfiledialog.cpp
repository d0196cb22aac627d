/*
 * Puts a reachability check between the user's choice and Qt's own acceptance: accept runs the
 * check first and calls the base class only when no refusal box was shown.
 */
#include "foundation/gui/openfiledialog.h"

#include <string>

#include "foundation/sharedfile.h"
#include "platform/messages.h"

namespace wtAlg32 {

bool WeigerOnbereikbareKeuze(const QFileDialog& dialoog) {
  // Other modes may name a folder or a file still to be made, so they pass unchecked.
  if (dialoog.fileMode() != QFileDialog::ExistingFile && dialoog.fileMode() != QFileDialog::ExistingFiles)
    return false;
  for (const QString& gekozen : dialoog.selectedFiles()) {
    const std::string reden = OnbereikbaarReden(gekozen.toUtf8().toStdString());
    if (reden.empty()) continue;
    platform::messages().show(reden, platform::MsgKind::Error, platform::mbOK, 0);
    return true;
  }
  return false;
}

OpenBestandsDialoog::OpenBestandsDialoog(QWidget* ouder, const QString& titel, const QString& map,
                                         const QString& filter)
    : QFileDialog(ouder, titel, map, filter) {
  setOption(QFileDialog::DontUseNativeDialog, true);
  setAcceptMode(QFileDialog::AcceptOpen);
  setFileMode(QFileDialog::ExistingFile);
}

void OpenBestandsDialoog::accept() {
  if (!WeigerOnbereikbareKeuze(*this)) QFileDialog::accept();
}

}  // namespace wtAlg32
