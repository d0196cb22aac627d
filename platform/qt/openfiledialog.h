#pragma once
// Qt's open dialog (a file that must exist) says "not found" of every name
// it cannot look at, also of a file behind a folder that keeps the user
// out. The program steps in before that: a chosen name the system refuses
// gets the program's refusal (platform/unreachablefile.h), naming the
// folder that keeps the user out, its owner and whom to ask, and the
// dialog stays for another name; a name that is really not there is left
// to the dialog, which says so.
#include <QFileDialog>

namespace platform::qt {

// In the accept of an open dialog (file mode ExistingFile or
// ExistingFiles): the box for the first chosen name the system refuses;
// true when it was shown (the dialog is then not to accept).
bool refuseUnreachableChoice(const QFileDialog& dialog);

// Qt's own open dialog (a file that must exist) with that step in its
// accept: never the platform's dialog, which would accept without it.
class OpenFileDialog : public QFileDialog {
 public:
  OpenFileDialog(QWidget* parent, const QString& caption, const QString& directory, const QString& filter);

  void accept() override;
};

}  // namespace platform::qt
