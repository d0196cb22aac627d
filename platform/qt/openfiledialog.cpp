/*
 * Checks the chosen names when an open dialog is accepted, and keeps the dialog open when one is
 * refused. accept() asks refuseUnreachableChoice first, and Qt's own accept runs only when that
 * showed no box.
 */
#include "platform/qt/openfiledialog.h"

#include <string>

#include "platform/messages.h"
#include "platform/unreachablefile.h"

namespace platform::qt {

bool refuseUnreachableChoice(const QFileDialog& dialog) {
  // Other modes, such as AnyFile for a name yet to be made, return before any name is looked at.
  if (dialog.fileMode() != QFileDialog::ExistingFile && dialog.fileMode() != QFileDialog::ExistingFiles) return false;
  for (const QString& gekozen : dialog.selectedFiles()) {
    const std::string weigering = unreachableFileText(gekozen.toUtf8().toStdString());
    if (weigering.empty()) continue;
    messages().show(weigering, MsgKind::Error, mbOK, 0);
    return true;
  }
  return false;
}

OpenFileDialog::OpenFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                               const QString& filter)
    : QFileDialog(parent, caption, directory, filter) {
  setOption(QFileDialog::DontUseNativeDialog, true);
  setAcceptMode(QFileDialog::AcceptOpen);
  setFileMode(QFileDialog::ExistingFile);
}

void OpenFileDialog::accept() {
  if (!refuseUnreachableChoice(*this)) QFileDialog::accept();
}

}  // namespace platform::qt
