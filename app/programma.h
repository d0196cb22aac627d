#pragma once
// The program's one wiring: everything the program installs before its
// main window is made (the platform's services, the dialogs of the plain
// layers, the calculator, the help, the print run's switches, the screens
// and the dialogs of the main window's commands). main() calls it, and so
// do the tests that drive the real main window.
#include <QStringList>
#include <memory>

class QApplication;
class TfErfMain;

namespace boedix {

// Installs every service and factory of the program. Safe to call more
// than once (a later call installs the same parts again).
void InstalleerProgramma();

// Loads Qt's own Dutch texts (file dialogs, standard buttons). False when
// the translation file is not installed; the program then starts with the
// English texts.
bool LaadNederlandseVertalingen(QApplication& app);

// Makes the main window as the program does, with the program's arguments
// for the document step of the start-up.
std::unique_ptr<TfErfMain> MaakHoofdvenster(const QStringList& argumenten);

// The arguments of a later start as the running program must see them:
// file names resolved against the folder the later start was typed in.
// Switches ("/s", "/g") and empty arguments are kept as they are.
QStringList AbsoluteArgumenten(const QStringList& argumenten, const QString& werkmap);

}  // namespace boedix
