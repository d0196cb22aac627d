#pragma once
// The program's one wiring: everything the program installs before its
// main window is made (the platform's services, the dialogs of the plain
// layers, the calculator, the help, the print run's switches, the screens
// and the dialogs of the main window's commands). main() calls it, and so
// do the tests that drive the real main window.
#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>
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
std::unique_ptr<TfErfMain> MaakHoofdvenster(const QByteArrayList& argumenten);

// The last step of the run, once the main window is gone: what a lock
// kept from the settings files is written now, or the user is told. It
// ends the close's command, whose bound it spends from. nietGeopend: the
// arguments of later starts that came as the run ended and were not
// opened; the user is told which. doorSignaal: the system ended the run
// (a logout): what the user would be told goes to the log and the error
// output only, as no box would be answered.
void EindigRun(bool doorSignaal = false, const QList<QByteArrayList>& nietGeopend = {});

// The Dutch message for the arguments of later starts that came as the run
// ended: the files named, or that a start came at all. '' when there were
// none.
QString NietGeopendMelding(const QList<QByteArrayList>& nietGeopend);

// The program's arguments as the start was given them (after Qt took its
// own options): bytes, so that a file name that is not UTF-8 still names
// its file.
QByteArrayList ProgrammaArgumenten(int argc, char** argv);

// The arguments of a later start as the running program must see them:
// file names resolved against the folder the later start was typed in.
// Switches ("/s", "/g") and empty arguments are kept as they are. Names
// and folder are the file system's bytes.
QByteArrayList AbsoluteArgumenten(const QByteArrayList& argumenten, const QByteArray& werkmap);

// The folder the program was started in, as the file system names it;
// empty when it cannot be told (removed meanwhile).
QByteArray Werkmap();

}  // namespace boedix
