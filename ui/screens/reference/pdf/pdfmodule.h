#pragma once
// The reference work's reading module, boedix_pdflezer: Poppler (where
// things are in a document) and Qt PDF (the reader's view), with the many
// libraries they need, loaded when the reader is first used rather than
// with the program. The module and the program are built together, with
// the same compiler and Qt, so the module's objects are used through plain
// C++ interfaces.
#include <QByteArray>
#include <QString>
#include <functional>

// The module's function of that name; nullptr when the module cannot be
// loaded (reported once, on stderr) or lacks the function. The program
// loads the module only from its own folder (the folder of the running
// program), and only when neither the module nor that folder can be
// changed by group or others and both belong to this user or root (the
// rule of the sending module's library).
void* PdfModuleFunctie(const char* naam);

// Why the module is not there, in Dutch, for the reader's window and its
// messages ("de module ... ontbreekt naast het programma (...)"); empty
// while it has not been asked for or when it loaded.
QString PdfModuleProbleem();
// The folder that reason names (where the module was looked for); empty
// when it names none.
QString PdfModuleProbleemMap();

// Looks for the module in this file instead (tests and benchmarks, whose
// programs do not lie beside it). Takes effect only before the module is
// first asked for.
void ZetPdfModulePad(const QString& pad);
// The same, by the file system's own bytes for the name.
void ZetPdfModuleBestand(const QByteArray& pad);
// The file the module is (or will be) looked for in.
QString PdfModulePad();

// The module's libraries have static objects that end before the
// program's own (the module is loaded, and they are made, after the
// program started): an object from the module still alive at the
// program's end, one kept in a static object, is ended first, by a handler
// registered when the object is made. An owner registers how to end its
// object once it has made it, and withdraws it when it ends the object
// itself. The ending runs without the lock, so it may withdraw itself.
void PdfModuleLevend(const void* eigenaar, std::function<void()> beeindig);
void PdfModuleBeeindigd(const void* eigenaar);
