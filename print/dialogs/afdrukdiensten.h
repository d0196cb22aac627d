#pragma once
// What the main window calls of the printing: the name of the settings
// file, reading the settings, clearing the two groups that the settings
// dialog never shows, the name of the open return (set by the print
// command, at most 40 characters, used in the file names of a run) and the
// two dialogs.
#include <string>

#include "print/dialogs/afdrukdlg.h"
#include "print/dialogs/prins.h"
#include "print/output/printerinstellingen.h"

// The settings file's name ("Boedix2021.prs" once the program has set it).
void ZetPrinterInstellingenNaam(const std::string& naam);
const std::string& PrinterInstellingenNaam();

// Clears the groups of the right-hand header texts and of the office name
// (they stay cleared for the rest of the run).
void WisAfdrukRunVlaggen();

// The open return's file name without folder and extension (Windows-1252,
// cut to 40 characters).
void ZetAangifteNaam(const std::string& naam);
const std::string& GetAangifteNaam();
