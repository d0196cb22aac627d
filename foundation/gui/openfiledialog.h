#pragma once
// Qt's open dialog (a file that must exist) says "not found" of every name
// it cannot look at, also of a file behind a folder that keeps the user
// out. The program steps in before that: a chosen name that is there but
// cannot be reached gets the program's refusal (OnbereikbaarReden,
// foundation/sharedfile.h), naming the folder that keeps the user out, its
// owner and whom to ask, or the file's owner and rights, and the dialog
// stays for another name; a name that is really not there is left to the
// dialog, which says so.
#include <QFileDialog>

namespace wtAlg32 {

// In the accept of an open dialog (file mode ExistingFile or
// ExistingFiles): the box for the first chosen name that cannot be
// reached; true when it was shown (the dialog is then not to accept).
bool WeigerOnbereikbareKeuze(const QFileDialog& dialoog);

// Qt's own open dialog (a file that must exist) with that step in its
// accept: never the platform's dialog, which would accept without it.
class OpenBestandsDialoog : public QFileDialog {
 public:
  OpenBestandsDialoog(QWidget* ouder, const QString& titel, const QString& map, const QString& filter);

  void accept() override;
};

}  // namespace wtAlg32
